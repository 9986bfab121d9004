#pragma once

#include <QObject>
#include <QVariant>

#include <memory>

namespace kov {
namespace dman {
namespace comm {
class AbstractCommand;
}
}
namespace ted {
namespace comm {

// Lets a caller on one thread wait for a command that runs on another. The
// wait sleeps on a condition that the command's finished(QVariant) wakes,
// and is always bounded. The state is shared with the connection, so a
// waiter that gave up may go away while the command still runs.
class FinishWaiter : public QObject
{
    Q_OBJECT
public:
    explicit FinishWaiter(QObject *parent = nullptr);
    ~FinishWaiter() override;

    // Connects the command's finished(QVariant) directly to this waiter.
    void watch(dman::comm::AbstractCommand *command);

    // Blocks until the result came or timeoutMs passed; true when it came.
    bool wait(int timeoutMs);
    bool isFinished() const;
    QVariant result() const;

public Q_SLOTS:
    void finishSlot(QVariant result);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace comm
} // namespace ted
} // namespace kov
