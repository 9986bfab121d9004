/*
 * Turns parameter reads, parameter writes and MIDI channel messages into commands for the
 * communication queue. Parameter calls fill an encoder, try it out once and hand it to a command;
 * writes and begin-style reads return after registering it, while the plain reads block the caller
 * in runBlocking until there is a result or the wait limit ends it. Controller messages run
 * through sendCc, which clamps every byte, and then through sendMidiMessage. Bulk calls are passed
 * on to free functions that take this object as their communicator. A nesting lock count makes the
 * blocking reads return empty at once while it is above zero.
 */
#include "dm/source/comm/KeyboardCommunicatorTed.h"

#include "dm/source/comm/BulkBlockingTransfer.h"
#include "dm/source/comm/CommandResults.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/comm/SystemParameterCommand.h"
#include "dm/source/comm/TedCommands.h"
#include "dm/source/midi/sysex/Encoder.h"
#include "dm/source/ps/PsIds.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>

namespace kov {
namespace ted {
namespace comm {

using namespace dman::sysex;

namespace {

// MIDI status bytes and controllers of the channel messages.
constexpr int kStatusControlChange = 0xB0;
// The part is added to the status byte as the channel number, so part 3 gives 0xE3.
constexpr int kStatusPitchBend = 0xE0;
// The largest number that fits in the channel bits. One more would carry into the message type:
// 0xB0 + 16 is 0xC0, a program change instead of a control change.
constexpr int kMaxPart = 15;
constexpr int kMax7bit = 127;
// The two halves form a 14-bit value, 64 * 128 + 0 = 8192, the middle of 0 to 16383.
constexpr int kBendCentreMsb = 64;
constexpr int kBendCentreLsb = 0;
constexpr int kCcModulation = 1;
constexpr int kCcExpression = 11;
constexpr int kCcHold1 = 64;
constexpr int kCcSostenuto = 66;
constexpr int kCcSoft = 67;
constexpr int kCcAllSoundOff = 120;
constexpr int kCcResetAllControllers = 121;

// Lets callers give fewer block numbers than the read encoder takes. A list holding only 5 is read
// as 5, 0, 0, 0, and an empty list as four zeros.
unsigned short blockAt(const QVector<unsigned short> &blocks, int i)
{
    return i < blocks.size() ? blocks.at(i) : 0;
}

} // namespace

KeyboardCommunicatorTed::KeyboardCommunicatorTed(QObject *parent)
    : BaseKeyboardCommunicator(parent)
{
}

KeyboardCommunicatorTed *KeyboardCommunicatorTed::instance()
{
    // Made as the data manager's communicator, which is also the editors':
    // the class must not depend on which part of the program asks first.
    return dman::comm::KeyboardCommunicator::instance();
}

// Wraps the value in a list of one, so that single and multiple writes share the same encoding and
// the same check.
bool KeyboardCommunicatorTed::sendParameter(Category category, unsigned short id, unsigned int value,
                                            unsigned short dataIndex, unsigned short setNumber,
                                            const QVector<unsigned short> &blocks, MemType memType)
{
    return sendParameters(category, id, QVector<unsigned int>{value}, dataIndex, setNumber, blocks, memType);
}

bool KeyboardCommunicatorTed::sendParameters(Category category, unsigned short id, const QVector<unsigned int> &values,
                                             unsigned short dataIndex, unsigned short setNumber,
                                             const QVector<unsigned short> &blocks, MemType memType)
{
    IPSEncoder encoder(category, memType);
    encoder.setBlockNumber(blocks);
    encoder.setData(values);
    encoder.setDataIndex(dataIndex);
    encoder.setParameterID(id);
    encoder.setParameterSetNumber(setNumber);
    // A message the keyboard cannot take is not queued at all.
    QByteArray probe;
    if (!encoder.encode(probe))
        return false;
    // The command gets the encoder, not the probe's bytes, which served only for the check.
    // Nothing here waits for the keyboard, so true does not mean that it has taken the value.
    return registerCommand(makeCommand<IpsExecuteCommand>(deviceHandler(), encoder), CommandQueue::Normal);
}

// Blocks the calling thread. An empty result can mean that the lock is held, that the request
// could not be encoded or that the command did not succeed in time; the caller cannot tell these
// apart.
QVector<unsigned int> KeyboardCommunicatorTed::receiveParameters(Category category, unsigned short id,
                                                                 unsigned short dataIndex, unsigned short dataLength,
                                                                 unsigned short setNumber,
                                                                 const QVector<unsigned short> &blocks,
                                                                 MemType memType)
{
    // Tested before anything is built or queued, so a locked read costs no traffic and no waiting.
    // m_lockBypass lets reads through even while the count is above zero.
    if (isLocked_receiveParameter() && !m_lockBypass)
        return {};
    const QSharedPointer<IprExecuteCommand> command =
        makeReadCommand(category, id, dataIndex, dataLength, setNumber, blocks, memType);
    if (!command)
        return {};
    QVariant result;
    if (!runBlocking(command, CommandQueue::Normal, blockingWaitLimitMs(), &result))
        return {};
    // If the variant holds some other type, value() yields a default-constructed result instead of
    // failing.
    return result.value<IprExecuteCommandResult>();
}

// Shared by the blocking and the begin-style read. Null means that the request cannot be encoded,
// so both callers test the pointer before they use the command.
QSharedPointer<IprExecuteCommand> KeyboardCommunicatorTed::makeReadCommand(Category category, unsigned short id,
                                                                          unsigned short dataIndex,
                                                                          unsigned short dataLength,
                                                                          unsigned short setNumber,
                                                                          const QVector<unsigned short> &blocks,
                                                                          MemType memType)
{
    IPREncoder encoder(category, memType);
    encoder.setParameterSetNumber(setNumber);
    encoder.setBlockNumbers(blockAt(blocks, 0), blockAt(blocks, 1), blockAt(blocks, 2), blockAt(blocks, 3));
    encoder.setParameterID(id);
    encoder.setDataIndexNumber(dataIndex);
    encoder.setDataLength(dataLength);
    QByteArray probe;
    if (!encoder.encode(probe))
        return {};
    return makeCommand<IprExecuteCommand>(deviceHandler(), encoder);
}

// Returns without waiting; the answer arrives through the command's finished signal. Unlike
// receiveParameters, this does not consult the receive lock. Without a receiver or slot the read
// is still queued, but nobody is told its result.
bool KeyboardCommunicatorTed::beginReceiveParameters(Category category, unsigned short id, unsigned short dataIndex,
                                                     unsigned short dataLength, unsigned short setNumber,
                                                     const QVector<unsigned short> &blocks, MemType memType,
                                                     const QObject *receiver, const char *slot)
{
    const QSharedPointer<IprExecuteCommand> command =
        makeReadCommand(category, id, dataIndex, dataLength, setNumber, blocks, memType);
    if (!command)
        return false;
    // Connected before the command is registered, because the communication thread may run it at
    // once and a signal emitted before the connection exists would be lost.
    if (receiver && slot)
        QObject::connect(command.data(), SIGNAL(finished(QVariant)), receiver, slot);
    return registerCommand(command, CommandQueue::Normal);
}

// Returns the first value of the answer: 5 and 9 give 5. An empty answer gives 0, which is also a
// legal value, so a caller that must tell the two apart has to pass ok.
unsigned int KeyboardCommunicatorTed::receiveParameter(Category category, unsigned short id,
                                                       unsigned short dataIndex, unsigned short setNumber,
                                                       const QVector<unsigned short> &blocks, MemType memType, bool *ok)
{
    const QVector<unsigned int> values = receiveParameters(category, id, dataIndex, 0, setNumber, blocks, memType);
    if (ok)
        *ok = !values.isEmpty();
    return values.isEmpty() ? 0 : values.first();
}

// Short form for parameters addressed by category and id alone: data index 0, set number 0, no
// blocks, in PS::Work.
unsigned int KeyboardCommunicatorTed::receiveParameter(bool *ok, Category category, unsigned short id)
{
    return receiveParameter(category, id, 0, 0, {}, PS::Work, ok);
}

// Blocks like any other synchronous read. While the receive lock is held without the bypass, the
// read comes back empty and this reports Communication, although the keyboard was never asked.
dman::comm::CommandErrorCode::T KeyboardCommunicatorTed::checkBulkSessionEnabled()
{
    bool ok = false;
    const unsigned int value = receiveParameter(&ok, PS::System, PS::Id::System::SYSTEM_BULK_SESSION_ENABLE);
    if (!ok)
        return CommandErrorCode::Communication;
    return value == 0 ? CommandErrorCode::BulkSessionDisabled : CommandErrorCode::NoError;
}

// Locks nest, so each call needs its own unlock: after two locks and one unlock the count is 1 and
// reads are still refused.
void KeyboardCommunicatorTed::lock_receiveParameter()
{
    ++m_receiveLockCount;
}

void KeyboardCommunicatorTed::unlock_receiveParameter()
{
    // Held at zero so that a surplus unlock has no effect. A count of -1 would let the next lock
    // bring it only to 0, leaving reads open.
    m_receiveLockCount = std::max(0, m_receiveLockCount - 1);
}

bool KeyboardCommunicatorTed::isLocked_receiveParameter() const
{
    return m_receiveLockCount > 0;
}

// The pause is itself a command, so the time is spent when the queue reaches it and not in the
// caller.
bool KeyboardCommunicatorTed::registerWaitCommand(unsigned int ms, CommandQueue::Priority priority)
{
    return registerCommand(makeCommand<WaitCommand>(ms), priority);
}

// Refuses an empty message but does not look at the bytes otherwise. Callers must pass a complete
// message with data bytes of at most 127, as sendCc and sendBender do by clamping.
bool KeyboardCommunicatorTed::sendMidiMessage(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    return registerCommand(makeCommand<MidiOutCommand>(deviceHandler(), bytes), CommandQueue::Normal);
}

// Clamps instead of refusing: 16 becomes 15 and -1 becomes 0, so a wrong part still reaches a
// channel.
int KeyboardCommunicatorTed::checkPart(int part)
{
    return std::clamp(part, 0, kMaxPart);
}

int KeyboardCommunicatorTed::checkCcNumber(int controller)
{
    return std::clamp(controller, 0, kMax7bit);
}

// A negative value asks for the default, and larger ones are cut to 127. With a default of 127, -1
// gives 127, 0 stays 0 and 200 gives 127.
int KeyboardCommunicatorTed::check7bitValue(int value, int defaultValue)
{
    // A default outside the data range would put a status byte on the wire.
    return std::clamp(value < 0 ? defaultValue : value, 0, kMax7bit);
}

// Builds the three bytes of a control change. Part 2, controller 64 and value 127 give 0xB2 0x40
// 0x7F.
bool KeyboardCommunicatorTed::sendCc(int part, int controller, int value, int defaultValue)
{
    QByteArray bytes;
    bytes.append(char(kStatusControlChange + checkPart(part)));
    bytes.append(char(checkCcNumber(controller)));
    bytes.append(char(check7bitValue(value, defaultValue)));
    return sendMidiMessage(bytes);
}

bool KeyboardCommunicatorTed::sendBender(int part, int msb, int lsb)
{
    // One negative half centres both, since a given half combined with a default one would be a
    // bend nobody asked for: msb 100 with lsb -1 sends 64 and 0.
    if (msb < 0 || lsb < 0) {
        msb = kBendCentreMsb;
        lsb = kBendCentreLsb;
    }
    QByteArray bytes;
    bytes.append(char(kStatusPitchBend + checkPart(part)));
    // The low half goes first, as MIDI requires, so the centre on part 0 is 0xE0 0x00 0x40. Only
    // the upper bound needs a check, because negatives were replaced above.
    bytes.append(char(std::min(lsb, kMax7bit)));
    bytes.append(char(std::min(msb, kMax7bit)));
    return sendMidiMessage(bytes);
}

// A negative value sends 127, the full level. The other controller senders fall back to 0, since
// resting there means off.
bool KeyboardCommunicatorTed::sendExpression(int part, int value)
{
    return sendCc(part, kCcExpression, value, kMax7bit);
}

bool KeyboardCommunicatorTed::sendModulation(int part, int value)
{
    return sendCc(part, kCcModulation, value, 0);
}

bool KeyboardCommunicatorTed::sendHold1(int part, int value)
{
    return sendCc(part, kCcHold1, value, 0);
}

bool KeyboardCommunicatorTed::sendSostenuto(int part, int value)
{
    return sendCc(part, kCcSostenuto, value, 0);
}

bool KeyboardCommunicatorTed::sendSoft(int part, int value)
{
    return sendCc(part, kCcSoft, value, 0);
}

// Puts one controller back to its resting value. These values match the defaults of the send
// functions above, so change both together. A controller without a known resting value is refused
// and nothing is queued.
bool KeyboardCommunicatorTed::resetCc(int part, int controller)
{
    switch (controller) {
    case kCcExpression:
        return sendCc(part, controller, kMax7bit, kMax7bit);
    case kCcModulation:
    case kCcHold1:
    case kCcSostenuto:
    case kCcSoft:
        return sendCc(part, controller, 0, 0);
    default:
        return false;
    }
}

bool KeyboardCommunicatorTed::sendResetAllController(int part)
{
    return sendCc(part, kCcResetAllControllers, 0, 0);
}

bool KeyboardCommunicatorTed::sendAllSoundOff(int part)
{
    return sendCc(part, kCcAllSoundOff, 0, 0);
}

dman::comm::CommandErrorCode::T KeyboardCommunicatorTed::sendBulkData(const QList<dman::comm::BulkDumpData> &list,
                                                                        const dman::comm::BulkDumpOptions &options)
{
    // The qualifier is needed: inside the class the plain name finds the member overloads first,
    // and these take no communicator argument.
    return comm::sendBulkData(this, list, options);
}

dman::comm::CommandErrorCode::T KeyboardCommunicatorTed::sendBulkData(Category category, const QByteArray &data,
                                                                        unsigned int number, MemType memType,
                                                                        const dman::comm::BulkDumpOptions &options)
{
    return comm::sendBulkData(this, category, data, number, memType, options);
}

QList<dman::comm::BulkDumpData> KeyboardCommunicatorTed::receiveBulkData(CommandErrorCode::T *error,
                                                                         const QList<dman::comm::BulkDumpData> &list)
{
    return comm::receiveBulkData(this, error, list);
}

QByteArray KeyboardCommunicatorTed::receiveBulkData(CommandErrorCode::T *error, Category category,
                                                    unsigned int number, MemType memType)
{
    return comm::receiveBulkData(this, error, category, number, memType);
}

bool KeyboardCommunicatorTed::registerRejectCommand(Category category, unsigned int number)
{
    return comm::registerRejectCommand(this, category, number);
}

// Passes the request straight on, with no test here of what is queued or running.
bool KeyboardCommunicatorTed::registerMultipleBulkSendEndCommandInternal(Category category, unsigned int number,
                                                                         MemType memType)
{
    return comm::registerMultipleBulkSendEndCommandInternal(this, category, number, memType);
}

} // namespace comm
} // namespace ted
} // namespace kov
