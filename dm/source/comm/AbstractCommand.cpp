#include "dm/source/comm/AbstractCommand.h"

#include "dm/source/comm/CommandResults.h"
#include "dm/source/midi/DeviceHandler.h"

#include <QMutexLocker>

namespace kov {
namespace dman {
namespace comm {

AbstractCommand::AbstractCommand(midi::DeviceHandler *deviceHandler, QObject *parent)
    : QObject(parent)
    , m_deviceHandler(deviceHandler)
{
    registerCommandMetaTypes();
}

AbstractCommand::~AbstractCommand() = default;

QVariant AbstractCommand::startingInfo() const
{
    return m_startingInfo;
}

bool AbstractCommand::canceled() const
{
    return m_canceled.load();
}

void AbstractCommand::cancel()
{
    // A finished command keeps its outcome: the cancels that a later failure
    // spreads through the cancel system must not overwrite the first error.
    if (m_finished.load())
        return;
    m_errorCode.store(CommandErrorCode::Canceled);
    m_canceled.store(true);
    wake();
}

void AbstractCommand::setSuspended(bool suspended)
{
    m_suspended.store(suspended);
    wake();
}

void AbstractCommand::postStart()
{
}

void AbstractCommand::preFinish()
{
}

void AbstractCommand::requestCancelKeepingState()
{
    // The emission reaches this command's own cancel() too when it is joined
    // to the internal cancel system; it keeps the error it really had.
    const int code = m_errorCode.load();
    const bool wasCanceled = m_canceled.load();
    Q_EMIT cancelRequested();
    m_errorCode.store(code);
    m_canceled.store(wasCanceled);
}

void AbstractCommand::finish()
{
    // A command ends once; a second finish must not alarm the cancel system
    // again.
    if (m_finished.load())
        return;
    if (m_errorCode.load() != CommandErrorCode::NoError)
        requestCancelKeepingState();
    m_finished.store(true);
}

bool AbstractCommand::hasOpenDevice() const
{
    return m_deviceHandler && m_deviceHandler->inDevice() && m_deviceHandler->outDevice();
}

bool AbstractCommand::checkMidiDeviceConnection()
{
    if (hasOpenDevice())
        return true;
    m_errorCode.store(CommandErrorCode::Communication);
    finish();
    return false;
}

void AbstractCommand::wake()
{
    QMutexLocker locker(&m_wakeMutex);
    ++m_wakeCount;
    m_wakeCondition.wakeAll();
}

quint64 AbstractCommand::wakeCount() const
{
    QMutexLocker locker(&m_wakeMutex);
    return m_wakeCount;
}

bool AbstractCommand::waitForWake(quint64 seen, int timeoutMs)
{
    QMutexLocker locker(&m_wakeMutex);
    if (m_wakeCount != seen)
        return true;
    if (timeoutMs <= 0)
        return false;
    m_wakeCondition.wait(&m_wakeMutex, QDeadlineTimer(timeoutMs));
    return m_wakeCount != seen;
}

void AbstractCommand::execute()
{
    if (canceled()) {
        // Nothing of the work runs; started and finished are still emitted
        // below so that every listener sees the command end.
        if (m_errorCode.load() != CommandErrorCode::NoError)
            requestCancelKeepingState();
        m_finished.store(true);
    }

    if (isRequiredClearMidiIn() && m_deviceHandler)
        m_deviceHandler->clear();

    // Also for a command canceled while queued: without a device its error
    // becomes 1.
    if (m_deviceHandler && !hasOpenDevice()) {
        m_errorCode.store(CommandErrorCode::Communication);
        requestCancelKeepingState();
        m_finished.store(true);
    }

    Q_EMIT started(startingInfo());
    postStart();
    while (!m_finished.load())
        mainProcess();
    preFinish();

    const QVariant r = result();
    if (r.metaType().id() == QMetaType::QString)
        Q_EMIT finished(r.toString());
    Q_EMIT finished(r);
}

} // namespace comm
} // namespace dman
} // namespace kov
