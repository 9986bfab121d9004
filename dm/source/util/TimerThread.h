#pragma once

#include <QElapsedTimer>
#include <QThread>

namespace kov {
namespace dman {
namespace etc {

// A tick every interval from a thread of its own, with 1 ms resolution: the
// object lives in the thread it runs, and its loop() re-queues itself until
// the thread's event loop is told to quit.
class TimerThread : public QThread
{
    Q_OBJECT

public:
    explicit TimerThread(int intervalMs);

public Q_SLOTS:
    void loop();

Q_SIGNALS:
    void proceed();
    void timeout();

protected:
    void run() override;

private:
    int m_interval;
    QElapsedTimer m_clock;
};

} // namespace etc
} // namespace dman
} // namespace kov
