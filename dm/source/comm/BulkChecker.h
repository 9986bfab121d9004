#pragma once

#include <QObject>
#include <QVariant>

namespace kov {
namespace dman {
namespace etc {

// Asked by a bulk send before it replaces an occupied keyboard area. execute
// runs on the communication thread and answers whether to replace; while the
// answer is open the checker emits waitRequired() now and then, and the send
// keeps the keyboard's session alive with one EXI for each.
class GenericChecker : public QObject
{
    Q_OBJECT
public:
    explicit GenericChecker(QObject *parent = nullptr) : QObject(parent) {}
    virtual bool execute(QVariant info) = 0;

Q_SIGNALS:
    void waitRequired();
};

// Answers yes at once and never asks for a wait.
class AlwaysYesChecker : public GenericChecker
{
    Q_OBJECT
public:
    explicit AlwaysYesChecker(QObject *parent = nullptr) : GenericChecker(parent) {}
    bool execute(QVariant) override { return true; }

    // The one the program's senders share (clears, package sends); it lives
    // until the program ends.
    static AlwaysYesChecker *shared()
    {
        static AlwaysYesChecker *const checker = new AlwaysYesChecker;
        return checker;
    }
};

} // namespace etc
} // namespace dman
} // namespace kov
