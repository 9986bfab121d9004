#pragma once

#include <QObject>

namespace kov {
namespace ted {
namespace data {

// Carries a long job's progress to whoever shows it, and a cancel request
// back. The job emits progressSignal with the fraction done (0 to 1); a
// progress window calls emitCancel.
class HeavyProcessMessenger : public QObject
{
    Q_OBJECT
public:
    explicit HeavyProcessMessenger(QObject *parent = nullptr) : QObject(parent) {}

    // Before a new job.
    void initialize() { cancelled = false; }
    void emitCancel()
    {
        cancelled = true;
        Q_EMIT cancelSignal();
    }

    bool cancelled = false;

Q_SIGNALS:
    void progressSignal(double fraction);
    void cancelSignal();
};

} // namespace data
} // namespace ted
} // namespace kov
