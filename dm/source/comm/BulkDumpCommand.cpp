/*
 * Holds what bulk sends and receives share: session checks, blocks and their packets, waits,
 * retries, cancel and progress. A message goes out through sendSysEx(), the reply comes from
 * waitSysEx(), and handleError() then decides whether the reply can be used, a retry was requested
 * or the session is over. The wait and the error handling are linked by m_pendingError with its
 * code, m_timer and m_retry, so handleError() has to look at a wait's outcome before the message
 * is used. A cancel becomes an RJC message and a failed status, which setStatus() then leaves
 * alone.
 */
#include "dm/source/comm/BulkDumpCommand.h"

#include "dm/source/comm/DeviceIo_p.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"

#include <QFile>
#include <QIODevice>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <limits>

namespace kov {
namespace dman {
namespace comm {

using namespace sysex;

namespace {

QMutex &timingsMutex()
{
    static QMutex mutex;
    return mutex;
}

BulkTimings &storedTimings()
{
    // Callers hold timingsMutex() while they use the returned reference; both accessors below copy
    // the whole struct under it.
    static BulkTimings timings;
    return timings;
}

bool hasProtocolFrame(const QByteArray &m)
{
    return m.size() > ACTION_OFFSET && quint8(m.at(0)) == SYSEX_START && quint8(m.at(1)) == MANUFACTURER_ID
        && quint8(m.at(2)) == PROTOCOL_BYTE_1 && quint8(m.at(3)) == PROTOCOL_BYTE_2
        && quint8(m.at(4)) == PROTOCOL_BYTE_3;
}

} // namespace

int BulkDumpCommand::s_commonBulkDataLengthPerPacket = 152;
QRecursiveMutex BulkDumpCommand::s_runningMutex;
unsigned int BulkDumpCommand::s_runningCount = 0;

// The packet length and the timings are copied here, so later changes to the shared defaults reach
// new commands but not this one. m_model may be null and is tested before use.
BulkDumpCommand::BulkDumpCommand(midi::DeviceHandler *deviceHandler, PS::Category category, unsigned int number,
                                 QIODevice *device, QObject *parent)
    : SystemParameterCommand(deviceHandler, parent)
    , m_category(category)
    , m_number(number)
    , m_device(device)
    , m_packetLength(s_commonBulkDataLengthPerPacket)
    , m_timings(defaultTimings())
    , m_model(data::KeyboardInfo::sm_nowKeyboard.load())
{
    m_timer.start();
}

BulkDumpCommand::~BulkDumpCommand()
{
    // A command dropped between postStart and preFinish must not leave the
    // running count raised for ever.
    if (m_counted) {
        QMutexLocker locker(&s_runningMutex);
        if (s_runningCount > 0)
            --s_runningCount;
    }
}

void BulkDumpCommand::setDefaultTimings(const BulkTimings &timings)
{
    QMutexLocker locker(&timingsMutex());
    storedTimings() = timings;
}

BulkTimings BulkDumpCommand::defaultTimings()
{
    QMutexLocker locker(&timingsMutex());
    return storedTimings();
}

bool BulkDumpCommand::existRunningBulkDumpCommand()
{
    QMutexLocker locker(&s_runningMutex);
    return s_runningCount > 0;
}

void BulkDumpCommand::postStart()
{
    QMutexLocker locker(&s_runningMutex);
    if (!m_counted) {
        ++s_runningCount;
        m_counted = true;
    }
}

void BulkDumpCommand::preFinish()
{
    QMutexLocker locker(&s_runningMutex);
    if (m_counted) {
        if (s_runningCount > 0)
            --s_runningCount;
        m_counted = false;
    }
}

int BulkDumpCommand::getNextValidBlock(const QList<BulkDumpBlock> &blocks, unsigned int from) const
{
    // Starts at from itself, unlike the overload for sizes, and gives the list size when no block
    // passes, which startAtFirstBlock() takes as a failure.
    for (int i = int(from); i < blocks.size(); ++i) {
        if (checkAppendixValidCondition(blocks.at(i)))
            return i;
    }
    return int(blocks.size());
}

int BulkDumpCommand::getNextValidBlock(const QList<unsigned int> &sizes, unsigned int from) const
{
    // The search begins after from: with sizes 10, 0, 5 it returns 2 for from 0, and 3, the list
    // size, for from 2.
    for (int i = int(from) + 1; i < sizes.size(); ++i) {
        if (sizes.at(i) != 0)
            return i;
    }
    return int(sizes.size());
}

CommandErrorCode::T BulkDumpCommand::bulkSessionEnabled()
{
    const QVector<unsigned int> values = request(0, PS::Id::System::SYSTEM_BULK_SESSION_ENABLE, 0);
    if (values.isEmpty())
        return CommandErrorCode::Communication;
    return values.first() != 0 ? CommandErrorCode::NoError : CommandErrorCode::BulkSessionDisabled;
}

bool BulkDumpCommand::checkBulkSessionEnabledAndChangeStatus()
{
    const CommandErrorCode::T code = bulkSessionEnabled();
    if (code == CommandErrorCode::NoError)
        return true;
    return failSessionKeepingCancel(code);
}

bool BulkDumpCommand::checkSessionPreconditions()
{
    // Cleared before the first request, so that messages left from earlier traffic are not taken
    // for replies to the requests that follow.
    if (deviceHandler())
        deviceHandler()->clear();

    if (!checkBulkSessionEnabledAndChangeStatus())
        return false;

    if (m_expectedUserData.compareRequested) {
        UserDataCompareInfo present;
        present.compareRequested = true;
        if (!getUserDataCompareInfo(present))
            return false;
        if (present.exists != m_expectedUserData.exists || present.name != m_expectedUserData.name
            || present.size != m_expectedUserData.size) {
            return failSession(CommandErrorCode::DataDifferent);
        }
    }
    return true;
}

QList<BulkDumpData> BulkDumpCommand::sessionSets(const QByteArray &mainData) const
{
    QList<BulkDumpData> sets;
    const BulkDumpData mainSet(m_category, m_memType, m_number, mainData);
    if (m_mainFirst) {
        sets.append(mainSet);
        sets.append(m_appendix);
    } else {
        sets.append(m_appendix);
        sets.append(mainSet);
    }
    return sets;
}

void BulkDumpCommand::startBlockListWithImage()
{
    m_blocks.clear();
    const BulkDumpBlock image(BulkDumpBlock::Direction::ComputerSends, LCD_CATEGORY, 0, sysex::PS::Work, lcdResource(),
                              0, unsigned(m_packetLength));
    m_blocks.append(image);
    // The image is counted on both sides of the progress, so that it never
    // passes its total.
    if (checkAppendixValidCondition(image))
        m_bytesTotal += image.data.size();
}

bool BulkDumpCommand::startAtFirstBlock()
{
    m_currentBlock = getNextValidBlock(m_blocks, 0);
    if (m_currentBlock >= m_blocks.size())
        return failSession(CommandErrorCode::FileFormat);
    m_packets = divideData(m_blocks.at(m_currentBlock).data);
    return true;
}

bool BulkDumpCommand::selectSet(sysex::PS::Category category, sysex::PS::MemType memType, unsigned int number)
{
    return sendCategory(category) && sendMemType(memType) && sendNumber(number);
}

// False stands for both an empty area and a failed request. Callers must look at the finished and
// failed states to tell them apart, as getUserDataCompareInfo() does.
bool BulkDumpCommand::checkDataExist()
{
    if (!selectSet(m_category, m_memType, m_number))
        return false;
    const QVector<unsigned int> values = checkDataExistence(m_memType, m_category, int(m_number));
    if (values.isEmpty())
        return failSessionKeepingCancel(CommandErrorCode::Communication);
    return values.first() != 0;
}

bool BulkDumpCommand::getUserDataCompareInfo(UserDataCompareInfo &info)
{
    info.exists = checkDataExist();
    if (isFinished() || m_status == Status::Failed)
        return false;
    if (!info.exists) {
        info.name.clear();
        info.size = 0;
        return true;
    }
    bool ok = false;
    info.name = requestName(&ok);
    if (!ok)
        return failSessionKeepingCancel(CommandErrorCode::Communication);
    const QVector<unsigned int> size = request(0, PS::Id::System::SYSTEM_CURRENT_PS_SIZE, 0);
    if (size.isEmpty())
        return failSessionKeepingCancel(CommandErrorCode::Communication);
    info.size = size.first();
    return true;
}

// An empty path and a file that cannot be opened both give empty data; no error is set here.
QByteArray BulkDumpCommand::lcdResource() const
{
    if (m_lcdPath.isEmpty())
        return {};
    QFile file(m_lcdPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QList<QByteArray> BulkDumpCommand::divideData(const QByteArray &data) const
{
    QList<QByteArray> packets;
    // A length below 1 would keep the loop from advancing. With 152, 400 bytes become packets of
    // 152, 152 and 96; empty data gives no packets.
    const int length = std::max(1, m_packetLength);
    for (int pos = 0; pos < data.size(); pos += length)
        packets.append(data.mid(pos, length));
    return packets;
}

void BulkDumpCommand::setStatus(Status::T status)
{
    // Once an RJC has gone out the status is frozen, so later steps cannot revive a rejected
    // session. Timer and retry count still start afresh, since a new status means a new wait.
    if (!m_rejectSent)
        m_status = status;
    m_timer.restart();
    m_retry = 0;
}

void BulkDumpCommand::resetTimerAndRetry()
{
    m_timer.restart();
    m_retry = 0;
}

const BulkDumpBlock *BulkDumpCommand::currentBlock() const
{
    if (m_currentBlock < 0 || m_currentBlock >= m_blocks.size())
        return nullptr;
    return &m_blocks.at(m_currentBlock);
}

RJCEncoder BulkDumpCommand::currentRejectEncoder() const
{
    // A reject names the block being transferred; when the index is outside the list, the main set
    // stands in.
    if (const BulkDumpBlock *block = currentBlock())
        return RJCEncoder(block->category, block->memType, static_cast<unsigned short>(block->number));
    return RJCEncoder(m_category, m_memType, static_cast<unsigned short>(m_number));
}

// The result is false in every case, so that callers can return it straight from their own bool
// methods. After an RJC the error code is still replaced while the status stays.
bool BulkDumpCommand::failSession(CommandErrorCode::T code)
{
    setErrorCode(code);
    setStatus(Status::Failed);
    return false;
}

bool BulkDumpCommand::failSessionKeepingCancel(CommandErrorCode::T code)
{
    // The qualified call skips the suspension loop that canceled() may run. A canceled command
    // keeps its present error code, since an empty reply may then come from the cancel itself.
    if (AbstractCommand::canceled())
        setStatus(Status::Failed);
    else
        failSession(code);
    return false;
}

bool BulkDumpCommand::rejectIfCanceled()
{
    if (!AbstractCommand::canceled())
        return false;
    QByteArray reject;
    currentRejectEncoder().encode(reject);
    setErrorCode(CommandErrorCode::Canceled);
    if (!m_rejectSent)
        m_status = Status::Failed;
    m_timer.restart();
    m_retry = 0;
    // Set after the status, because from here on setStatus() leaves the status as it is.
    m_rejectSent = true;
    detail::sendThrough(deviceHandler(), reject);
    return true;
}

bool BulkDumpCommand::sendSysEx(const Encoder &encoder)
{
    // canceled() runs the suspension loop of the send and receive commands
    // first; a canceled command sends its RJC in place of every message.
    if (canceled() && rejectIfCanceled())
        return false;

    QByteArray message;
    if (!encoder.encode(message))
        return failSession(CommandErrorCode::Communication);

    // The detour is for SBS on models with the bug flag; everything else, a null model included,
    // is sent as it is.
    const bool workRound = encoder.action() == SBS && m_model && m_model->existPcLinkEnterExitApoAutoResumeBug();
    if (!workRound) {
        if (detail::sendThrough(deviceHandler(), message))
            return true;
        return failSession(CommandErrorCode::Communication);
    }

    // The keyboard leaves its PC-link mode with the auto-power-off setting
    // of auto-resume; set it so around SBS and put it back.
    IPREncoder read(PS::Spec, PS::Work);
    read.setParameterSetNumber(0);
    read.setBlockNumbers(0, 0, 0, 0);
    read.setDataIndexNumber(0);
    read.setDataLength(0);
    read.setParameterID(PS::Id::Spec::SPEC_APO_MODE);
    const QVector<unsigned int> apo = IndividualParameterCommand::request(read);
    if (apo.isEmpty())
        return failSessionKeepingCancel(CommandErrorCode::Communication);
    read.setParameterID(PS::Id::Spec::SPEC_AUTO_RESUME);
    const QVector<unsigned int> resume = IndividualParameterCommand::request(read);
    if (resume.isEmpty())
        return failSessionKeepingCancel(CommandErrorCode::Communication);
    // Goes through sendSysEx() so that a cancel can still stop the sequence before the keyboard's
    // setting has changed. The write is not an SBS and so does not come back to this branch.
    if (!sendSysEx(apoModeWrite(resume.first() != 0)))
        return false;

    // From here the keyboard's setting is changed: it is put back whatever
    // happens to SBS, and neither a cancel (which would turn the message
    // into RJC) nor a failed SBS may skip that.
    const bool sbsSent = detail::sendThrough(deviceHandler(), message);
    QByteArray restore;
    // With apo 0 and resume 1 the keyboard is sent the mode as 1, then SBS, then the mode as 0
    // again.
    if (!apoModeWrite(apo.first() != 0).encode(restore) || !detail::sendThrough(deviceHandler(), restore))
        return failSession(CommandErrorCode::Communication);
    if (!sbsSent)
        return failSession(CommandErrorCode::Communication);
    return true;
}

IPSEncoder BulkDumpCommand::apoModeWrite(bool on)
{
    IPSEncoder write(PS::Spec, PS::Work);
    write.setParameterSetNumber(0);
    write.setBlockNumber({});
    write.setDataIndex(0);
    write.setParameterID(PS::Id::Spec::SPEC_APO_MODE);
    write.setData(on ? 1u : 0u);
    return write;
}

void BulkDumpCommand::rejectAndFail(CommandErrorCode::T code)
{
    if (rejectIfCanceled())
        return;
    QByteArray reject;
    currentRejectEncoder().encode(reject);
    detail::sendThrough(deviceHandler(), reject);
    failSession(code);
}

void BulkDumpCommand::failOnKeyboardReject()
{
    // The keyboard has already abandoned the session: nothing to answer.
    failSession(CommandErrorCode::Communication);
}

// True means the message was dealt with here and must not be used: an error was reported, or the
// session has ended. False means the caller can go on with it.
bool BulkDumpCommand::handleError(const QByteArray &message)
{
    if (rejectIfCanceled())
        return true;
    // A short message has no action byte to read, so it is marked malformed before the lookup
    // below; an empty one falls here too.
    if (!m_pendingError && message.size() <= ACTION_OFFSET) {
        m_pendingError = true;
        m_pendingErrorCode = Malformed;
    }
    if (!m_pendingError) {
        if (quint8(message.at(ACTION_OFFSET)) == RJC) {
            failOnKeyboardReject();
            return true;
        }
        return false;
    }
    // A fault that comes up when MAX_RETRY reports have already been counted since the last reset
    // ends the session.
    if (m_retry >= MAX_RETRY) {
        m_pendingError = false;
        rejectAndFail(CommandErrorCode::RetryOver);
        return true;
    }
    ++m_retry;
    const ERREncoder report(m_pendingErrorCode);
    // Cleared before sending, so the next wait starts without the old error; the restarted timer
    // gives the repeated reply a full time-out.
    m_pendingError = false;
    m_timer.restart();
    // An ERR that cannot leave ends the session: sendSysEx has then set the
    // failed state with its error (or the RJC of a cancel), which the caller
    // must not overwrite by waiting again.
    if (!sendSysEx(report) && m_status != Status::Failed)
        failSession(CommandErrorCode::Communication);
    return true;
}

QByteArray BulkDumpCommand::waitSysEx()
{
    detail::ArrivalWatch watch(deviceHandler(), [this] { wake(); });
    for (;;) {
        // A cancel ends the wait at once; the next message becomes the RJC.
        if (AbstractCommand::canceled()) {
            m_pendingError = true;
            m_pendingErrorCode = NoReply;
            return {};
        }
        // Read before get(): a message arriving between get() and the sleep then moves the count
        // past seen, so waitForWake() can notice it instead of sleeping through.
        const quint64 seen = wakeCount();
        const QByteArray message = deviceHandler() ? deviceHandler()->get() : QByteArray();
        if (!message.isEmpty())
            return message;
        // Time runs from the last timer restart, not from this call. With a time-out of 1000 ms
        // and 400 ms gone, at most 600 ms are slept, and foreign messages do not extend the wait.
        const qint64 left = qint64(m_timings.replyTimeoutMs) - m_timer.elapsed();
        if (left <= 0) {
            m_pendingError = true;
            m_pendingErrorCode = NoReply;
            return {};
        }
        waitForWake(seen, int(left));
    }
}

QByteArray BulkDumpCommand::waitSysEx(const QList<Action> &actions, Action &action)
{
    for (;;) {
        const QByteArray message = waitSysEx();
        if (m_pendingError)
            return message;
        if (message.size() <= ACTION_OFFSET) {
            m_pendingError = true;
            m_pendingErrorCode = Malformed;
            return message;
        }
        // Something of another device or protocol is not an answer.
        if (!hasProtocolFrame(message))
            continue;
        const Action received = Action(quint8(message.at(ACTION_OFFSET)));
        // RJC is let through so that a reject ends the session at once
        // instead of running into the time-out and its retries.
        if (actions.contains(received) || received == RJC) {
            action = received;
            return message;
        }
    }
}

QByteArray BulkDumpCommand::waitSysEx(Action action)
{
    // The received action is not passed on, so an RJC looks like a normal return until
    // handleError() checks the message.
    Action received = action;
    return waitSysEx(QList<Action>{action}, received);
}

void BulkDumpCommand::addProgress(qint64 bytes)
{
    m_bytesDone += bytes;
    // Done is clamped so that it cannot pass the total. A total of 2^32 with 2^31 done is halved
    // twice, to 2^30 and 2^29, which keeps the ratio of one half.
    qint64 done = std::min(m_bytesDone, m_bytesTotal);
    qint64 total = m_bytesTotal;
    // The signal carries ints: a total past their range is reported in
    // coarser steps, never wrapped round.
    while (total > std::numeric_limits<int>::max()) {
        done >>= 1;
        total >>= 1;
    }
    Q_EMIT progress(int(done), int(total));
}

} // namespace comm
} // namespace dman
} // namespace kov
