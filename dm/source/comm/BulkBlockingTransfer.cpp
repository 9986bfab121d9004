/*
 * Turns queued bulk commands into plain function calls: a command is built and configured, handed
 * to runBlocking, and its result is read when that call reports success. Both directions take a
 * list in which one set is the main set and the rest are the appendix: the first is main when
 * sending, the last when receiving. The single-set overloads wrap their set in a list of one and
 * use the same path. Once a command has been built, an end-of-session command is registered after
 * the blocking call, even if that call failed.
 */
#include "dm/source/comm/BulkBlockingTransfer.h"

#include "dm/source/comm/BaseKeyboardCommunicator.h"
#include "dm/source/comm/BulkReceiveCommand.h"
#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/comm/MultipleBulkSendEndCommand.h"
#include "dm/source/comm/RejectCommand.h"

#include <QBuffer>
#include <QSharedPointer>

#include <limits>

namespace kov {
namespace ted {
namespace comm {

using namespace dman::comm;
namespace PS = dman::sysex::PS;

namespace {

// The display images of the editors' transfers.
const char *const kLoadingImage = ":/lcd/loading.lcd";
const char *const kSavingImage = ":/lcd/saving.lcd";
// Blocks of the image beside the sets.
constexpr int kImagePackets = 3;

// Longest time a session may take: every packet and every block message
// awaited with all its retries, on top of the communicator's own limit for
// the commands queued before.
int sessionLimitMs(const BaseKeyboardCommunicator *communicator, qint64 bytes, int blocks)
{
    // Data packets are counted at the minimum length, which gives the highest count. Fixed extras
    // follow: for 2 blocks, 4 * 2 + 8 messages plus the 3 of the image make 19 on top of the data.
    const BulkTimings t = BulkDumpCommand::defaultTimings();
    const qint64 packets = bytes / BulkDumpCommand::MIN_PACKET_LENGTH + kImagePackets + 4 * qint64(blocks) + 8;
    // The first try and the MAX_RETRY repeats can each use up the full reply time-out.
    const qint64 perMessage = qint64(t.replyTimeoutMs) * (BulkDumpCommand::MAX_RETRY + 1);
    const qint64 limit = qint64(communicator->blockingWaitLimitMs()) + packets * perMessage;
    // The sum is kept in 64 bits and capped, so that a long transfer cannot wrap into a negative
    // or short wait.
    return int(qMin<qint64>(limit, std::numeric_limits<int>::max()));
}

} // namespace

CommandErrorCode::T sendBulkData(BaseKeyboardCommunicator *communicator, const QList<BulkDumpData> &list,
                                 const BulkDumpOptions &options)
{
    if (!communicator || list.isEmpty())
        return CommandErrorCode::Communication;
    const BulkDumpData &main = list.first();

    // The buffer is made without a parent because its owner, the command, needs it in its
    // constructor; setParent below ties its life to the command.
    auto *buffer = new QBuffer;
    buffer->setData(main.data);
    QSharedPointer<BulkSendCommand> command(
        new BulkSendCommand(communicator->deviceHandler(), main.category, main.number, buffer));
    buffer->setParent(command.data());
    command->setReplyTimeout(communicator->replyTimeoutMs());
    command->setMemType(main.memType);
    // The checker is the command's child and answers yes without asking, so an occupied area is
    // replaced with no question to the user while this call blocks.
    command->setChecker(new dman::etc::AlwaysYesChecker(command.data()));
    command->setLcdResourcePath(QString::fromLatin1(kLoadingImage));
    command->setAppendix(list.mid(1));
    command->setMainFirst(true);
    command->setOptions(options);

    qint64 bytes = 0;
    for (const BulkDumpData &d : list)
        bytes += d.data.size();
    // Stays in place when runBlocking returns false, so a session that did not complete is
    // reported as a communication error.
    CommandErrorCode::T error = CommandErrorCode::Communication;
    // A canceled session ends at its next message: wait for that too.
    if (communicator->runBlocking(command, CommandQueue::Normal, sessionLimitMs(communicator, bytes, int(list.size())),
                                  nullptr, communicator->blockingWaitLimitMs())) {
        error = command->result().value<BulkSendCommandResult>().errorCode;
    }
    // The keyboard's session is ended whatever the outcome.
    registerMultipleBulkSendEndCommandInternal(communicator, main.category, main.number, main.memType);
    return error;
}

CommandErrorCode::T sendBulkData(BaseKeyboardCommunicator *communicator, PS::Category category,
                                 const QByteArray &data, unsigned int number, PS::MemType memType,
                                 const BulkDumpOptions &options)
{
    return sendBulkData(communicator, BulkDumpData(category, memType, number, data).toSingleList(), options);
}

QList<BulkDumpData> receiveBulkData(BaseKeyboardCommunicator *communicator, CommandErrorCode::T *error,
                                    const QList<BulkDumpData> &list)
{
    if (!communicator || list.isEmpty()) {
        if (error)
            *error = CommandErrorCode::Communication;
        return {};
    }
    const BulkDumpData &main = list.last();

    auto *buffer = new QBuffer;
    QSharedPointer<BulkReceiveCommand> command(
        new BulkReceiveCommand(communicator->deviceHandler(), main.category, main.number, buffer));
    buffer->setParent(command.data());
    command->setReplyTimeout(communicator->replyTimeoutMs());
    command->setMemType(main.memType);
    // Sets A, B, C give the appendix A, B and the main set C. Main-first is switched off to match,
    // so the answer can be put together in the same order.
    command->setAppendix(list.mid(0, list.size() - 1));
    command->setMainFirst(false);
    command->setLcdResourcePath(QString::fromLatin1(kSavingImage));

    // Sizes are not known before the session: allow the largest image the
    // size field of a set can announce, per set.
    BulkReceiveCommandResult record;
    record.errorCode = CommandErrorCode::Communication;
    // Three sets, for example, are allowed 3 * 65536 = 196608 bytes.
    const int limitMs = sessionLimitMs(communicator, 64 * 1024 * qint64(list.size()), int(list.size()));
    if (communicator->runBlocking(command, CommandQueue::Normal, limitMs, nullptr,
                                  communicator->blockingWaitLimitMs())) {
        record = command->result().value<BulkReceiveCommandResult>();
    }
    // Unlike the send, this passes MemTypeNone instead of the main set's memory type.
    registerMultipleBulkSendEndCommandInternal(communicator, main.category, main.number, PS::MemTypeNone);

    if (error)
        *error = record.errorCode;
    // The list also stays empty when the record does not say succeeded, so a caller should test
    // the list as well as the error code.
    if (record.errorCode != CommandErrorCode::NoError || !record.succeeded)
        return {};
    QList<BulkDumpData> answer = record.others;
    // The main set takes its category, memory type and number from the record, not from the
    // request.
    answer.append(BulkDumpData(record.category, record.memType, record.number, record.data));
    return answer;
}

QByteArray receiveBulkData(BaseKeyboardCommunicator *communicator, CommandErrorCode::T *error,
                           PS::Category category, unsigned int number, PS::MemType memType)
{
    const QList<BulkDumpData> answer =
        receiveBulkData(communicator, error, BulkDumpData(category, memType, number).toSingleList());
    return answer.isEmpty() ? QByteArray() : answer.first().data;
}

bool registerRejectCommand(BaseKeyboardCommunicator *communicator, PS::Category category, unsigned int number)
{
    if (!communicator)
        return false;
    QSharedPointer<RejectCommand> command(new RejectCommand(communicator->deviceHandler(), category, number));
    command->setReplyTimeout(communicator->replyTimeoutMs());
    return communicator->registerCommand(command, CommandQueue::BulkSessionEnd);
}

bool registerMultipleBulkSendEndCommandInternal(BaseKeyboardCommunicator *communicator, PS::Category category,
                                                unsigned int number, PS::MemType memType)
{
    if (!communicator)
        return false;
    QSharedPointer<MultipleBulkSendEndCommand> command(
        new MultipleBulkSendEndCommand(communicator->deviceHandler(), category, number));
    command->setReplyTimeout(communicator->replyTimeoutMs());
    command->setMemType(memType);
    return communicator->registerCommand(command, CommandQueue::BulkSessionEnd);
}

} // namespace comm
} // namespace ted
} // namespace kov
