#pragma once

#include <QObject>
#include <QVariant>

#include <memory>

namespace kov {
namespace dman {
namespace etc {

// Asked by a bulk send before it replaces an occupied keyboard area. execute
// runs on the communication thread and answers whether to replace; while the
// answer is open the checker emits waitRequired() now and then, and the send
// keeps the keyboard's session alive with one EXI for each.
//
// A checker that asks someone (a person, on the GUI thread) derives from
// this class and implements ask() instead of waiting itself: execute calls
// askAndWait(), which puts the question to ask() on the checker's own thread
// and waits for answer(), bounded by the answer limit and ended at once by
// cancelWait() (the send calls it when it is canceled). So a question left
// open, or a send canceled meanwhile, never holds the communication thread
// for ever.
class GenericChecker : public QObject
{
    Q_OBJECT
public:
    // An open question is taken as "no" after this long.
    static constexpr int DEFAULT_ANSWER_LIMIT_MS = 10 * 60 * 1000;
    // waitRequired() is emitted this often while an answer is awaited: the
    // keyboard ends a bulk session that hears nothing for about a second.
    static constexpr int WAIT_SIGNAL_INTERVAL_MS = 256;

    explicit GenericChecker(QObject *parent = nullptr);
    ~GenericChecker() override;

    virtual bool execute(QVariant info) = 0;

    // Set before the checker is used.
    void setAnswerLimit(int ms);
    int answerLimit() const;

public Q_SLOTS:
    // Ends the wait of the open question, if one is, with "no". Safe from any
    // thread; a later question waits as usual.
    void cancelWait();

Q_SIGNALS:
    void waitRequired();
    // The open question ended, answered or not (emitted on the waiting
    // thread): whoever still shows it can take it down.
    void questionClosed();

protected:
    // Puts the question to ask() on this object's thread (at once when called
    // there) and waits for its answer; emits waitRequired() every
    // WAIT_SIGNAL_INTERVAL_MS meanwhile, on the waiting thread. False when
    // the answer is no, or none came within the answer limit, or the wait
    // was canceled. *question, when given, receives the question's number.
    bool askAndWait(const QVariant &info, quint64 *question = nullptr);
    // Called on this object's thread; gives its answer through answer(),
    // at once or later. The default answers no.
    virtual void ask(quint64 question, const QVariant &info);
    // The answer to a question; an answer to a question no longer open (timed
    // out or canceled) is dropped. Safe from any thread.
    void answer(quint64 question, bool yes);
    // Whether the question still waits for its answer. Safe from any thread.
    bool isQuestionOpen(quint64 question) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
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
