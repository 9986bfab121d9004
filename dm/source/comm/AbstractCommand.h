#pragma once

#include "dm/source/comm/CommandTypes.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWaitCondition>

#include <atomic>

namespace kov {
namespace dman {
namespace midi {
class DeviceHandler;
}
namespace comm {

// Base of every exchange with the keyboard and every long job: created on the
// caller's thread, queued, run once by the communication thread, reporting
// only through signals. The flags that another thread writes (cancel,
// suspend) or reads (finished, error) are atomics; waits inside a command
// sleep on the command's own condition, which cancel() and arriving data
// wake, so a command never spins and a cancel ends any wait at once.
class AbstractCommand : public QObject
{
    Q_OBJECT
public:
    // How long one reply is awaited.
    static constexpr int DEFAULT_REPLY_TIMEOUT_MS = 1500;

    AbstractCommand(midi::DeviceHandler *deviceHandler, QObject *parent = nullptr);
    ~AbstractCommand() override;

    // Runs the whole command on the calling (communication) thread.
    void execute();

    virtual QVariant startingInfo() const;
    void setStartingInfo(const QVariant &info) { m_startingInfo = info; }

    virtual bool canceled() const;
    bool isFinished() const { return m_finished.load(); }
    bool isSuspended() const { return m_suspended.load(); }

    CommandErrorCode::T errorCode() const { return CommandErrorCode::T(m_errorCode.load()); }
    void setErrorCode(CommandErrorCode::T code) { m_errorCode.store(code); }

    int replyTimeout() const { return m_replyTimeout; }
    // Set before the command is queued.
    void setReplyTimeout(int ms) { m_replyTimeout = ms; }

    midi::DeviceHandler *deviceHandler() const { return m_deviceHandler; }

    virtual QVariant result() const = 0;
    virtual bool isRequiredClearMidiIn() const = 0;
    // False for work done on the computer alone (converting, copying to a
    // card), which closing the keyboard's ports leaves running.
    virtual bool needsKeyboard() const { return true; }

    // Wakes a wait of the command (waitForWake) at once. Safe from any thread.
    void wake();

Q_SIGNALS:
    void progress(int done, int total);
    void started(QVariant info);
    void finished(QVariant result);
    void finished(QString text);
    void cancelRequested();

public Q_SLOTS:
    virtual void cancel();
    void setSuspended(bool suspended);

protected:
    virtual void postStart();
    virtual void preFinish();
    // One step of the work; called until the command is finished.
    virtual void mainProcess() = 0;

    // Marks the command finished; a command that ends with an error first
    // tells the internal cancel system, keeping its own error and flag.
    void finish();
    // True when the handler has an input and an output; otherwise error 1,
    // finished, and the cancel system is told.
    bool checkMidiDeviceConnection();
    bool hasOpenDevice() const;

    // The wake counter as it stands; pass it to waitForWake so that a wake
    // that came in between is not missed.
    quint64 wakeCount() const;
    // Sleeps until wake() is called after `seen` was read, or timeoutMs
    // passes. False on time-out.
    bool waitForWake(quint64 seen, int timeoutMs);

private:
    void requestCancelKeepingState();

    midi::DeviceHandler *m_deviceHandler;
    std::atomic<bool> m_finished{false};
    QVariant m_startingInfo;
    std::atomic<int> m_errorCode{CommandErrorCode::NoError};
    std::atomic<bool> m_canceled{false};
    std::atomic<bool> m_suspended{false};
    int m_replyTimeout = DEFAULT_REPLY_TIMEOUT_MS;

    mutable QMutex m_wakeMutex;
    QWaitCondition m_wakeCondition;
    quint64 m_wakeCount = 0;
};

} // namespace comm
} // namespace dman
} // namespace kov
