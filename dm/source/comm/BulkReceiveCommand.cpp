/*
 * Receives parameter sets from the keyboard in one bulk session and delivers them in one result
 * record. processInitial() opens the device, asks for the set sizes and builds the block list.
 * Each keyboard block then runs through SBS, HBR and a row of HBS packets up to the ESS, one step
 * per mainProcess() call, while blocks the computer sends go through the base class handlers. The
 * sets lie one after another in m_device; m_expectedSizes and m_receivedSizes share the set index
 * and tell where to cut and whether a set came whole. processEnd() or processFailed() stores the
 * record, and preFinish() does so when neither ran.
 */
#include "dm/source/comm/BulkReceiveCommand.h"

#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/sysex/Decoder.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/records/SetSizeLimits.h"

#include <QIODevice>

#include <algorithm>

namespace kov {
namespace dman {
namespace comm {

using namespace sysex;

namespace {


// The static local is initialized once even with several threads, so the constructor can call this
// for each command.
void registerReceiveTypes()
{
    static const bool once = [] {
        qRegisterMetaType<BulkReceiveCommandResult>("kov::dman::comm::BulkReceiveCommandResult");
        return true;
    }();
    Q_UNUSED(once);
}

} // namespace

BulkReceiveCommand::BulkReceiveCommand(midi::DeviceHandler *deviceHandler, PS::Category category,
                                       unsigned int number, QIODevice *device, QObject *parent)
    : BulkSendCommand(deviceHandler, category, number, device, parent)
{
    registerReceiveTypes();
    // By default the appendix sets come first and the main set last. processEnd() uses the same
    // flag to find the main set's piece, so it must not change once the session runs.
    m_mainFirst = false;
}

// Invalid until processEndProc() or preFinish() stores a record, unlike the send's result(), which
// builds one at each call.
QVariant BulkReceiveCommand::result() const
{
    return m_result;
}

// The returned names are the sysex enumerators, not those of BulkDumpBlock::Direction, which is a
// separate type.
BulkDumpType BulkReceiveCommand::DirectionToType(BulkDumpBlock::Direction::T direction)
{
    return direction == BulkDumpBlock::Direction::ComputerSends ? ComputerSends : KeyboardSends;
}

// A keyboard block holds no bytes when it is made, so its announced size decides instead. A set
// announced with 0 bytes is skipped, and processEnd() accepts it because 0 bytes were received.
bool BulkReceiveCommand::checkAppendixValidCondition(const BulkDumpBlock &block) const
{
    if (block.direction == BulkDumpBlock::Direction::ComputerSends)
        return !block.data.isEmpty();
    return block.expectedSize != 0;
}

// The chain stops at the first selection that fails, and the name is then empty. After a cancel
// the error code is left alone, so that Communication does not hide the cancel.
QString BulkReceiveCommand::getDataName()
{
    if (!sendMemType(m_memType) || !sendCategory(m_category) || !sendNumber(m_number))
        return {};
    bool ok = false;
    const QString name = requestName(&ok);
    if (!ok && !AbstractCommand::canceled())
        setErrorCode(CommandErrorCode::Communication);
    return name;
}

void BulkReceiveCommand::mainProcess()
{
    // These three states are handled before the block is looked up because they do not depend on
    // one; in Initial m_currentBlock is still -1.
    switch (m_status) {
    case Status::Ended:
        processEnd();
        return;
    case Status::Failed:
        processFailed();
        return;
    case Status::Initial:
        processInitial();
        return;
    default:
        break;
    }
    const BulkDumpBlock *block = currentBlock();
    if (!block) {
        rejectAndFail(CommandErrorCode::Communication);
        return;
    }
    // The ACK to an SBS is handled by direction: here it releases the first packet, while for a
    // keyboard block it leads to the HBR.
    if (block->direction == BulkDumpBlock::Direction::ComputerSends) {
        BulkSendCommand::mainProcess();
        return;
    }
    if (m_status == Status::WaitHbs) {
        processWaitHbs();
    } else if (m_status == Status::WaitAckToSbs) {
        processWaitAckToSbs();
    } else {
        failSession(CommandErrorCode::Communication);
    }
}

// The state moves on only after the SBS has left, so that no round waits for the ACK to a message
// that was not sent.
bool BulkReceiveCommand::sendSbsForCurrentBlock()
{
    const BulkDumpBlock *block = currentBlock();
    if (!block) {
        rejectAndFail(CommandErrorCode::Communication);
        return false;
    }
    if (!sendSysEx(SBSEncoder(DirectionToType(block->direction))))
        return false;
    setStatus(Status::WaitAckToSbs);
    return true;
}

void BulkReceiveCommand::processInitial()
{
    if (!checkSessionPreconditions())
        return;

    if (!m_device) {
        failSession(CommandErrorCode::Communication);
        return;
    }
    // The device is reopened empty because processEnd() cuts it from position 0; older bytes left
    // behind the new ones would end up in the result. It needs both directions, as packets are
    // written now and read back at the end.
    if (m_device->isOpen())
        m_device->close();
    if (!m_device->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        failSession(CommandErrorCode::Communication);
        return;
    }
    m_device->seek(0);

    const QList<BulkDumpData> sets = sessionSets();

    const bool exists = checkDataExist();
    // A false from checkDataExist() can mean a missing set or a failed exchange. The failure has
    // set its own state and error, which must not be replaced below.
    if (isFinished() || m_status == Status::Failed)
        return;
    if (!exists) {
        failSession(CommandErrorCode::Communication);
        return;
    }

    // One size is stored per set, in session order: sets of 100 and 40 bytes give {100, 40} and
    // add 140 to the progress total.
    m_expectedSizes.clear();
    for (const BulkDumpData &set : sets) {
        const QList<unsigned int> size = getBlockSize(set.category, set.number, set.memType);
        if (size.isEmpty()) {
            failSessionKeepingCancel(CommandErrorCode::Communication);
            return;
        }
        // A set is never larger than its category's image: a larger size is
        // a damaged answer, and would have the session fill memory with
        // whatever the keyboard sends.
        if (qint64(size.first()) > PS::maxSetImageSize(set.category)) {
            failSession(CommandErrorCode::Communication);
            return;
        }
        m_expectedSizes.append(size.first());
        m_bytesTotal += size.first();
    }

    startBlockListWithImage();
    // Set i becomes block i + 1 behind the image. processResponseHbsOnWaitHbs() relies on this
    // offset, so nothing may be inserted between them.
    for (int i = 0; i < sets.size(); ++i) {
        const BulkDumpData &set = sets.at(i);
        m_blocks.append(BulkDumpBlock(BulkDumpBlock::Direction::KeyboardSends, set.category, set.number, set.memType,
                                      QByteArray(), m_expectedSizes.at(i), unsigned(m_packetLength)));
    }
    // The zeros let processEnd() notice a set for which no packet came.
    m_receivedSizes = QList<qint64>(sets.size(), 0);

    if (!startAtFirstBlock())
        return;

    // Only the main set is looked at here, not the appendix. The parameter goes out before the
    // SBS, and the session does not start when sending it fails.
    if (m_category == PS::Patch && m_memType == PS::Work) {
        if (!sendSystemParameter(PS::Id::System::SYSTEM_UIM_RENEW_ARPEGGIO, 0))
            return;
    }

    sendSbsForCurrentBlock();
}

// A receive opens each further block with its own SBS, since the direction can change between
// blocks; a plain send goes straight on with packets. Only a computer block has packets to cut.
void BulkReceiveCommand::processStartNextSubsession()
{
    const BulkDumpBlock *block = currentBlock();
    if (!block) {
        rejectAndFail(CommandErrorCode::Communication);
        return;
    }
    if (block->direction == BulkDumpBlock::Direction::ComputerSends)
        m_packets = divideData(block->data);
    sendSbsForCurrentBlock();
}

// The HBR names the wanted set by category, memory type and number; the keyboard answers it with
// packets, so the next state is WaitHbs.
void BulkReceiveCommand::processWaitAckToSbs()
{
    const QByteArray message = waitSysEx(ACK);
    if (handleError(message))
        return;
    const BulkDumpBlock *block = currentBlock();
    if (!sendSysEx(HBREncoder(block->category, block->memType, static_cast<unsigned short>(block->number))))
        return;
    setStatus(Status::WaitHbs);
}

void BulkReceiveCommand::processWaitHbs()
{
    Action action = HBS;
    // The wait puts the kind of message that came into action: HBS brings a further packet, ESS
    // closes the block.
    QByteArray message = waitSysEx({HBS, ESS}, action);
    if (handleError(message))
        return;
    if (action == ESS)
        processResponseEssOnWaitHbs(message);
    else
        processResponseHbsOnWaitHbs(message);
}

void BulkReceiveCommand::processResponseHbsOnWaitHbs(QByteArray &message)
{
    HBSDecoder reader;
    // A message that cannot be decoded becomes a pending fault, which the second handleError()
    // call reports with ERR. Nothing has been written or counted by then, so a repeated packet
    // does not leave its bytes in the device twice.
    try {
        reader.decode(message);
    } catch (const msg_error &e) {
        m_pendingError = true;
        m_pendingErrorCode = e.getErrorCode();
    }
    if (handleError(message))
        return;

    const BulkDumpBlock *block = currentBlock();
    // The image is block 0; the keyboard's blocks follow in set order.
    const int set = m_currentBlock - 1;
    if (!block || set < 0 || set >= m_receivedSizes.size()) {
        rejectAndFail(CommandErrorCode::Communication);
        return;
    }
    const QByteArray data = reader.getData();
    // Never more than announced reaches the device; what arrives is still
    // counted, so that a set of the wrong size fails at the end.
    const qint64 expected = m_expectedSizes.at(set);
    // With 300 bytes announced and 280 received, a packet of 50 leaves room for 20: 20 are
    // written, but the count rises to 330 and the set fails in processEnd(). For a further packet
    // the room is 0, not negative.
    const qint64 room = std::max<qint64>(0, expected - m_receivedSizes.at(set));
    const qint64 taken = std::min<qint64>(room, data.size());
    if (taken > 0 && m_device->write(data.constData(), taken) != taken) {
        rejectAndFail(CommandErrorCode::Communication);
        return;
    }
    m_receivedSizes[set] += data.size();
    addProgress(taken);

    // The ACK follows the write, so a packet that could not be stored is rejected instead of
    // acknowledged.
    if (!sendSysEx(ACKEncoder(block->category, block->memType, static_cast<unsigned short>(block->number))))
        return;
    setStatus(Status::WaitHbs);
}

// Sizes are not compared at the ESS; a short set still lets the session go on, and processEnd()
// finds it after the last block.
void BulkReceiveCommand::processResponseEssOnWaitHbs(QByteArray &)
{
    const BulkDumpBlock *block = currentBlock();
    if (!sendSysEx(ACKEncoder(block->category, block->memType, static_cast<unsigned short>(block->number))))
        return;
    startNextBlockOrEnd();
}

void BulkReceiveCommand::processEnd()
{
    // Every set must have come whole, with or without appendix: a short or
    // long set is a failed receive, never a success with wrong data.
    for (int i = 0; i < m_expectedSizes.size(); ++i) {
        if (qint64(m_expectedSizes.at(i)) != m_receivedSizes.value(i)) {
            setErrorCode(CommandErrorCode::Communication);
            processFailed();
            return;
        }
    }

    BulkReceiveCommandResult record;
    record.succeeded = true;
    record.category = m_category;
    record.number = m_number;
    record.memType = m_memType;

    // ok stays false when a selection fails, so that case and an unanswered name request meet in
    // the same test. The record still gets its data, but is marked as failed.
    bool ok = false;
    QString name;
    if (sendMemType(m_memType) && sendCategory(m_category) && sendNumber(m_number))
        name = requestName(&ok);
    if (!ok && !AbstractCommand::canceled())
        setErrorCode(CommandErrorCode::Communication);
    record.name = name;
    record.errorCode = errorCode();
    // A record with an error is never reported as a success.
    if (record.errorCode != CommandErrorCode::NoError)
        record.succeeded = false;

    m_device->seek(0);
    // Without an appendix the main set is alone in the device, so no cutting is needed.
    if (m_appendix.isEmpty()) {
        record.data = m_device->readAll();
    } else {
        // With sizes {10, 20, 300} and the main set last, mainIndex is 2: bytes 0 to 9 and 10 to
        // 29 go to appendix records 0 and 1, the last 300 to record.data.
        const int mainIndex = m_mainFirst ? 0 : int(m_expectedSizes.size()) - 1;
        int appendixIndex = 0;
        for (int i = 0; i < m_expectedSizes.size(); ++i) {
            const qint64 size = m_expectedSizes.at(i);
            const QByteArray piece = m_device->read(size);
            if (piece.size() < size) {
                setErrorCode(CommandErrorCode::Communication);
                processFailed();
                return;
            }
            if (i == mainIndex) {
                record.data = piece;
            } else {
                // The copy keeps the appendix entry's own description and replaces its data. The
                // index advances only for appendix pieces, so the main set's position does not
                // shift the pairing.
                BulkDumpData other = m_appendix.value(appendixIndex++);
                other.data = piece;
                record.others.append(other);
            }
        }
    }
    processEndProc(record);
}

// Category, memory type and number keep their default values in a failed record, so listeners can
// rely only on the flag and the error code.
void BulkReceiveCommand::processFailed()
{
    BulkReceiveCommandResult record;
    record.succeeded = false;
    record.errorCode = errorCode();
    // A failure always carries a code that its listeners show.
    if (record.errorCode == CommandErrorCode::NoError || record.errorCode == CommandErrorCode::NotExecuted) {
        setErrorCode(CommandErrorCode::Communication);
        record.errorCode = CommandErrorCode::Communication;
    }
    processEndProc(record);
}

// The result must be stored before finish(), because preFinish() takes an invalid result as a sign
// that no handler ran and puts a failed record there.
void BulkReceiveCommand::processEndProc(BulkReceiveCommandResult &record)
{
    m_result = QVariant::fromValue(record);
    if (m_device && m_device->isOpen())
        m_device->close();
    finish();
}

void BulkReceiveCommand::preFinish()
{
    // A read that got no answer, a cancel before the command ran or a missing
    // device end the command without a handler: it still reports a failed
    // record with its error.
    if (!m_result.isValid()) {
        BulkReceiveCommandResult record;
        record.succeeded = false;
        record.errorCode = errorCode();
        if (record.errorCode == CommandErrorCode::NoError || record.errorCode == CommandErrorCode::NotExecuted) {
            setErrorCode(CommandErrorCode::Communication);
            record.errorCode = CommandErrorCode::Communication;
        }
        m_result = QVariant::fromValue(record);
        if (m_device && m_device->isOpen())
            m_device->close();
    }
    // The base part runs last, on both paths, when the record and the error code are settled.
    BulkSendCommand::preFinish();
}

} // namespace comm
} // namespace dman
} // namespace kov
