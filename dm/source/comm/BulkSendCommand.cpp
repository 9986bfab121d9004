/*
 * Sends parameter sets and the display image to the keyboard in one bulk session. processInitial()
 * checks the keyboard, asks before an existing set is replaced, builds the block list and sends
 * the SBS. After that each mainProcess() call handles one reply chosen by m_status: an ACK
 * releases the next packet, then the ESS, then the next block or the closing EXI. The handlers
 * share m_currentBlock and m_packets, whose first entry is the packet not yet acknowledged.
 * BulkReceiveCommand reuses them for the blocks the computer sends and overrides the virtual
 * steps.
 */
#include "dm/source/comm/BulkSendCommand.h"

#include "dm/source/comm/DeviceIo_p.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"

#include <QElapsedTimer>
#include <QIODevice>

#include <algorithm>

namespace kov {
namespace dman {
namespace comm {

using namespace sysex;

namespace {

void registerSendTypes()
{
    static const bool once = [] {
        qRegisterMetaType<BulkSendCommandResult>("kov::dman::comm::BulkSendCommandResult");
        qRegisterMetaType<BulkSendCommandInfo>("kov::dman::comm::BulkSendCommandInfo");
        return true;
    }();
    Q_UNUSED(once);
}

} // namespace

BulkSendCommand::BulkSendCommand(midi::DeviceHandler *deviceHandler, PS::Category category, unsigned int number,
                                 QIODevice *data, QObject *parent)
    : BulkDumpCommand(deviceHandler, category, number, data, parent)
{
    registerSendTypes();
}

// This is more than a query: it blocks while the command is suspended. Code that must not wait
// asks AbstractCommand::canceled() instead.
bool BulkSendCommand::canceled() const
{
    // While suspended the session is kept alive with EXI; a cancel ends the
    // suspension at once, so that closing the program never hangs here.
    auto *self = const_cast<BulkSendCommand *>(this);
    bool suspendedOnce = false;
    while (isSuspended() && !AbstractCommand::canceled()) {
        suspendedOnce = true;
        self->sendExi();
        QElapsedTimer round;
        round.start();
        for (;;) {
            // The count is read before the conditions are tested, so that a wake arriving between
            // the test and the wait can be told from one already seen.
            const quint64 seen = self->wakeCount();
            if (!isSuspended() || AbstractCommand::canceled())
                break;
            // A wake that changes nothing only resumes the rest of the round: with an interval of
            // 256 ms and 100 ms elapsed, 156 ms remain. Extra wakes therefore do not cause extra
            // EXI messages.
            const qint64 left = qint64(m_timings.suspendExiIntervalMs) - round.elapsed();
            if (left <= 0)
                break;
            self->waitForWake(seen, int(left));
        }
    }
    // The pause follows a suspension that really took place and ended without a cancel; a cancel
    // during it cuts it short.
    if (suspendedOnce && !AbstractCommand::canceled()) {
        QElapsedTimer pause;
        pause.start();
        for (;;) {
            const quint64 seen = self->wakeCount();
            const qint64 left = qint64(m_timings.resumeDelayMs) - pause.elapsed();
            if (left <= 0 || AbstractCommand::canceled())
                break;
            self->waitForWake(seen, int(left));
        }
    }
    return AbstractCommand::canceled();
}

// The base comes first, so that processInitial() finds the command canceled when the checker
// returns, and does not take the ended wait for a "no". m_asking is null except while the question
// is open.
void BulkSendCommand::cancel()
{
    BulkDumpCommand::cancel();
    if (etc::GenericChecker *checker = m_asking.load())
        checker->cancelWait();
}

// This goes straight to the device handler because sendSysEx() would put an RJC in its place for a
// canceled command. It leaves m_status alone, unlike the EXI that ends the session in
// startNextBlockOrEnd().
void BulkSendCommand::sendExi()
{
    QByteArray message;
    EXIEncoder().encode(message);
    detail::sendThrough(deviceHandler(), message);
}

// Built anew at each call, so the record shows the error code of that moment.
QVariant BulkSendCommand::result() const
{
    BulkSendCommandResult r;
    r.errorCode = errorCode();
    r.category = m_category;
    r.memType = m_memType;
    r.number = m_number;
    return QVariant::fromValue(r);
}

// A block without bytes is passed over, for example the image block when there is no image.
bool BulkSendCommand::checkAppendixValidCondition(const BulkDumpBlock &block) const
{
    return !block.data.isEmpty();
}

void BulkSendCommand::mainProcess()
{
    switch (m_status) {
    case Status::Initial:
        processInitial();
        break;
    case Status::WaitAck:
    // Both states share a handler because either ACK leads to a packet; processWaitAck() uses the
    // status to tell whether a packet was acknowledged.
    case Status::WaitAckToSbs:
        processWaitAck();
        break;
    case Status::WaitAckToEss:
        processWaitAckToEss();
        break;
    case Status::Failed:
        processFailed();
        break;
    case Status::Ended:
        processEnd();
        break;
    case Status::Unused:
    case Status::WaitHbs:
        // No handler of a send waits here; ending is better than a main loop
        // that never moves.
        failSession(CommandErrorCode::Communication);
        break;
    }
}

// The set is selected first because the size request itself names no set. An exact fit passes:
// with 1000 bytes available, 1000 are accepted and 1001 give MemoryFull.
bool BulkSendCommand::checkDataSize(PS::Category category, PS::MemType memType, unsigned int number,
                                    const QByteArray &data)
{
    if (!selectSet(category, memType, number))
        return false;
    const QVector<unsigned int> available = request(0, PS::Id::System::SYSTEM_AVAILABLE_SIZE, 0);
    if (available.isEmpty())
        return failSessionKeepingCancel(CommandErrorCode::Communication);
    if (available.first() < unsigned(data.size()))
        return failSession(CommandErrorCode::MemoryFull);
    return true;
}

void BulkSendCommand::processInitial()
{
    if (!checkSessionPreconditions())
        return;

    const bool exists = checkDataExist();
    if (isFinished() || m_status == Status::Failed)
        return;
    if (exists) {
        // Without a checker nobody agreed to replace the area: the same as
        // a "no".
        if (!m_checker) {
            setStatus(Status::Failed);
            return;
        }
        BulkSendCommandResult question;
        question.errorCode = CommandErrorCode::NotExecuted;
        question.category = m_category;
        question.memType = m_memType;
        question.number = m_number;
        // Each wait signal keeps the session alive, or, once the command is
        // canceled, ends the checker's wait; cancel() ends it at once too.
        etc::GenericChecker *checker = m_checker;
        // The direct connection runs the lambda inside the signal, while execute() is still
        // waiting. A queued call would need an event loop to deliver it and could come too late to
        // keep the session alive.
        const QMetaObject::Connection keepAlive = connect(
            checker, &etc::GenericChecker::waitRequired, this,
            [this, checker] {
                if (AbstractCommand::canceled())
                    checker->cancelWait();
                else
                    sendExi();
            },
            Qt::DirectConnection);
        // The pointer is stored before the cancel test: a cancel that came earlier is seen by the
        // test, a later one finds the checker through m_asking.
        m_asking.store(checker);
        const bool replace = !AbstractCommand::canceled() && checker->execute(QVariant::fromValue(question));
        m_asking.store(nullptr);
        disconnect(keepAlive);
        if (AbstractCommand::canceled()) {
            // Canceled while asked: error 5, nothing written.
            setStatus(Status::Failed);
            return;
        }
        if (!replace) {
            // Refused by the user: ends without error, nothing written.
            setStatus(Status::Failed);
            return;
        }
    }

    startBlockListWithImage();

    QByteArray mainData;
    // A device that was already open stays open for its owner. If it cannot be opened, mainData
    // stays empty and the loop below skips the main set.
    if (m_device) {
        const bool wasOpen = m_device->isOpen();
        if (wasOpen || m_device->open(QIODevice::ReadOnly)) {
            m_device->seek(0);
            mainData = m_device->readAll();
            if (!wasOpen)
                m_device->close();
        }
    }

    bool userTone = false;
    // Each set that has data is checked against the keyboard's memory before the SBS, so a set
    // that does not fit stops the send before the first packet.
    for (const BulkDumpData &set : sessionSets(mainData)) {
        if (set.category == PS::CategoryNone || set.data.isEmpty())
            continue;
        if (!checkDataSize(set.category, set.memType, set.number, set.data))
            return;
        m_blocks.append(BulkDumpBlock(BulkDumpBlock::Direction::ComputerSends, set.category, set.number, set.memType,
                                      set.data, 0, unsigned(m_packetLength)));
        m_bytesTotal += set.data.size();
        if (set.category == PS::Tone && set.memType == PS::User)
            userTone = true;
    }

    if (!startAtFirstBlock())
        return;

    if (userTone) {
        // User tones are made for one model; a keyboard that now reports
        // another model entry must not get them.
        const QString name = getModelName();
        if (isFinished())
            return;
        const unsigned int revision = getModelRevision();
        if (isFinished())
            return;
        if (data::KeyboardInfo::fromNameAndRevision(name, revision) != m_model) {
            failSession(CommandErrorCode::Communication);
            return;
        }
    }

    // This one SBS serves all blocks of a plain send; processStartNextSubsession() does not send
    // another.
    if (!sendSysEx(SBSEncoder(ComputerSends)))
        return;
    setStatus(Status::WaitAckToSbs);
}

// The packet stays at the head of m_packets until its ACK comes, so that a resend can start from
// the same bytes.
void BulkSendCommand::processSendHbsOnWaitAck()
{
    const BulkDumpBlock *block = currentBlock();
    if (!block || m_packets.isEmpty()) {
        rejectAndFail(CommandErrorCode::Communication);
        return;
    }
    HBSEncoder packet(block->category, block->memType, static_cast<unsigned short>(block->number));
    packet.setData(m_packets.first());
    if (!sendSysEx(packet))
        return;
    setStatus(Status::WaitAck);
}

void BulkSendCommand::processWaitAck()
{
    Action action = ACK;
    const QByteArray message = waitSysEx({ACK, ERR}, action);
    if (handleError(message))
        return;

    if (action == ERR) {
        ++m_keyboardErrCount;
        // With the default limit of 8, eight ERR in a row are answered with a resend and the ninth
        // gives RetryOver, unless m_retry reaches its own limit sooner.
        if (m_keyboardErrCount > m_timings.maxKeyboardErrResends || m_retry >= MAX_RETRY) {
            rejectAndFail(CommandErrorCode::RetryOver);
            return;
        }
        // A length of 128 becomes 64, while 40 becomes 32 and not 20. The packets still waiting
        // are joined and cut again, so acknowledged bytes are not sent a second time.
        m_packetLength = std::max(m_packetLength / 2, MIN_PACKET_LENGTH);
        m_packets = divideData(m_packets.join());
        processSendHbsOnWaitAck();
        return;
    }

    m_keyboardErrCount = 0;
    // The ACK to an SBS must not remove anything, since no packet has left yet.
    if (m_status == Status::WaitAck && !m_packets.isEmpty()) {
        // Counted once acknowledged, so that a resent packet is not counted
        // twice.
        addProgress(m_packets.first().size());
        m_packets.removeFirst();
    }
    if (!m_packets.isEmpty()) {
        processSendHbsOnWaitAck();
        return;
    }
    // The zone is written between the last packet's ACK and the ESS; when that fails, no ESS is
    // sent.
    if (!rewriteZulZoneNumber())
        return;
    const BulkDumpBlock *block = currentBlock();
    if (!block) {
        rejectAndFail(CommandErrorCode::Communication);
        return;
    }
    if (!sendSysEx(ESSEncoder(block->category, block->memType, static_cast<unsigned short>(block->number))))
        return;
    setStatus(Status::WaitAckToEss);
}

// Without the option the value is an invalid QVariant, which reads as false, and the send goes on
// unchanged. In the address variant the address must go first, and the zone is not written when
// that step fails.
bool BulkSendCommand::rewriteZulZoneNumber()
{
    if (!m_options.value(BulkDumpEtcParameterId::RewriteZoneNumber).toBool())
        return true;
    const unsigned int zone = m_options.value(BulkDumpEtcParameterId::ZoneNumber).toUInt();
    if (m_options.value(BulkDumpEtcParameterId::RewriteByMemAddress).toBool()) {
        return sendSystemParameter(PS::Id::System::SYSTEM_MEM_ADRS, m_options.value(BulkDumpEtcParameterId::MemAddress).toUInt())
            && sendSystemParameter(PS::Id::System::SYSTEM_MEM_WORD_DATA, zone);
    }
    return sendSystemParameter(PS::Id::System::SYSTEM_UIM_CURRENT_ZONE, zone);
}

// ERR is not among the awaited answers here: the block's packets are acknowledged by now, so there
// is nothing left to cut smaller.
void BulkSendCommand::processWaitAckToEss()
{
    const QByteArray message = waitSysEx(ACK);
    if (handleError(message))
        return;
    startNextBlockOrEnd();
}

void BulkSendCommand::startNextBlockOrEnd()
{
    // An index equal to the list size means that no block is left. With three blocks of which
    // block 1 is empty, the search after block 0 gives 2, and the one after block 2 gives 3 and
    // ends the session.
    const int next = getNextValidBlock(m_blocks, unsigned(m_currentBlock + 1));
    if (next < m_blocks.size()) {
        m_currentBlock = next;
        processStartNextSubsession();
        return;
    }
    // The index stays on a real block, because a canceled command sends an RJC for the current
    // block in place of the EXI.
    m_currentBlock = int(m_blocks.size()) - 1;
    if (!sendSysEx(EXIEncoder()))
        return;
    setStatus(Status::Ended);
}

// In a plain send the next block's first packet follows at once, in the session already open.
// BulkReceiveCommand overrides this to send an SBS first.
void BulkSendCommand::processStartNextSubsession()
{
    const BulkDumpBlock *block = currentBlock();
    if (!block) {
        rejectAndFail(CommandErrorCode::Communication);
        return;
    }
    m_packets = divideData(block->data);
    processSendHbsOnWaitAck();
}

// Nothing is sent here: the step that failed has already dealt with the keyboard, and result()
// picks up the error code it left.
void BulkSendCommand::processFailed()
{
    finish();
}

// The EXI has already left when this state is reached, so only the command itself remains to be
// finished.
void BulkSendCommand::processEnd()
{
    finish();
}

} // namespace comm
} // namespace dman
} // namespace kov
