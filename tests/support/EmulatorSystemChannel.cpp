/*
 * Takes over the emulator's IPR and IPS handlers to keep a selected set and answer questions about
 * it. A System write is recorded and may move the selection, and then goes on to the emulator's
 * store like other writes. A read of a channel id is computed from the selection, from what a test
 * described and from the emulator's memory; other reads are answered from the store. The selection
 * must therefore be written before the reads that depend on it. One mutex guards the state shared
 * by test calls and handlers.
 */
#include "tests/support/EmulatorSystemChannel.h"

#include "dm/source/midi/sysex/SysExTypes.h"
#include "dm/source/ps/PsIds.h"

#include <QMutexLocker>

#include <limits>

namespace kov {
namespace test {

namespace sx = dman::sysex;
using namespace dman::sysex::PS;

namespace {

constexpr quint32 kNamePadding = 32;


// The length is tested first, so the first and last bytes exist and the head can be parsed
// afterwards. The shortest message accepted is a head and the end byte.
bool isIpMessage(const QByteArray &m)
{
    return m.size() >= sx::IP_HEAD_LENGTH + 1 && quint8(m.at(0)) == sx::SYSEX_START
        && quint8(m.at(m.size() - 1)) == sx::SYSEX_END;
}

// The ids that onIpr() answers itself. Keep the list in step with the switch in channelValue(): an
// id added only here would get no reply.
bool isChannelId(int id)
{
    switch (id) {
    case Id::System::SYSTEM_CURRENT_PS_EXISTENCE: case Id::System::SYSTEM_CURRENT_PS_SIZE: case Id::System::SYSTEM_CURRENT_PS_NAME: case Id::System::SYSTEM_AREA_SIZE: case Id::System::SYSTEM_FREE_SIZE:
    case Id::System::SYSTEM_MAX_PS_NUMBER: case Id::System::SYSTEM_BULK_SESSION_ENABLE:
        return true;
    default:
        return false;
    }
}

// Writes of one message: (id, element, value) each; empty when its length
// does not add up.
QList<std::tuple<KeyboardEmulator::ParameterHead, int, quint32>> decodeWrite(const QByteArray &m)
{
    QList<std::tuple<KeyboardEmulator::ParameterHead, int, quint32>> out;
    if (!isIpMessage(m))
        return out;
    const KeyboardEmulator::ParameterHead head = KeyboardEmulator::parseParameterHead(m);
    const int width = sx::parameterBitWidth(head.key.category, unsigned(head.key.id));
    if (width <= 0)
        return out;
    const int bytes = int(sx::bit2byteLength(quint8(width)));
    // The length must match exactly: two values of two bytes each need the head, four bytes and
    // the end byte. A message that is too short or too long yields no writes at all, not a part of
    // them.
    if (m.size() != sx::IP_HEAD_LENGTH + bytes * head.count + 1)
        return out;
    // Shifting a 32-bit value by 32 is undefined in C++, so the full width gets its mask as a
    // constant. A width of 7 gives 0x7F.
    const quint32 mask = width >= 32 ? 0xFFFFFFFFu : ((1u << width) - 1);
    for (int i = 0; i < head.count; ++i) {
        const quint32 v = sx::decodeFrom7bit(m.constData() + sx::IP_HEAD_LENGTH + i * bytes, quint8(width)) & mask;
        out.append({head, head.key.element + i, v});
    }
    return out;
}

} // namespace

// A request carries no values, so it is exactly a head and the end byte. The reply reuses that
// head with only the action byte changed, so it names the same parameter and count as the request.
// An empty list means no answer.
QList<QByteArray> answerIprFromStore(KeyboardEmulator &emulator, const QByteArray &message)
{
    if (message.size() != sx::IP_HEAD_LENGTH + 1 || !isIpMessage(message))
        return {};
    const KeyboardEmulator::ParameterHead head = KeyboardEmulator::parseParameterHead(message);
    const int width = sx::parameterBitWidth(head.key.category, unsigned(head.key.id));
    if (width <= 0)
        return {};
    QByteArray reply = message.left(sx::IP_HEAD_LENGTH);
    reply[sx::ACTION_OFFSET] = char(sx::IPS);
    KeyboardEmulator::ParameterKey key = head.key;
    for (int i = 0; i < head.count; ++i) {
        key.element = head.key.element + i;
        sx::encodeTo7bit(reply, quint8(width), emulator.value(key));
    }
    reply.append(char(sx::SYSEX_END));
    return {reply};
}

// A malformed message decodes to no writes and leaves the store as it was. A write gets no reply
// in either case.
QList<QByteArray> applyIpsToStore(KeyboardEmulator &emulator, const QByteArray &message)
{
    for (const auto &[head, element, value] : decodeWrite(message)) {
        KeyboardEmulator::ParameterKey key = head.key;
        key.element = element;
        emulator.writeParameter(key, value);
    }
    return {};
}

EmulatorSystemChannel::EmulatorSystemChannel(KeyboardEmulator &emulator)
    : m_emulator(emulator)
{
    // The size is 1048572 - 4000 = 1044572 and the free size 1044572 - 44000 = 1000572. The area
    // is set before the handlers go in, since a message can reach them on the sender's thread from
    // then on.
    m_areas[PhraseDir] = Area{PHRASE_AREA_SIZE, PHRASE_AREA_SIZE - PHRASE_EMPTY_SIZE * PHRASE_AREAS,
                              m_emulator.bytesBeyondEmptyData(PhraseDir, User)};
    m_emulator.setActionHandler(KeyboardEmulator::kActionIpr,
                                [this](int port, const QByteArray &m) { return onIpr(port, m); });
    m_emulator.setActionHandler(KeyboardEmulator::kActionIps,
                                [this](int port, const QByteArray &m) { return onIps(port, m); });
}

// The replacement handlers outlive this object, so they capture the emulator and not this. The
// mutex is not taken here: a handler call under way may need it to finish, and replacing the
// handler waits for that call.
EmulatorSystemChannel::~EmulatorSystemChannel()
{
    KeyboardEmulator *emulator = &m_emulator;
    m_emulator.setActionHandler(KeyboardEmulator::kActionIpr,
                                [emulator](int, const QByteArray &m) { return answerIprFromStore(*emulator, m); });
    m_emulator.setActionHandler(KeyboardEmulator::kActionIps,
                                [emulator](int, const QByteArray &m) { return applyIpsToStore(*emulator, m); });
}

// Gives exactly 16 values: "AB" becomes 65, 66 and fourteen times 32, and text past the sixteenth
// character is dropped.
QVector<quint32> EmulatorSystemChannel::nameValues(const QString &text)
{
    QVector<quint32> values;
    for (QChar c : text.left(NAME_LENGTH))
        values.append(c.unicode() & 0x7F);
    while (values.size() < NAME_LENGTH)
        values.append(kNamePadding);
    return values;
}

void EmulatorSystemChannel::setSet(int category, int memType, int number, const QString &name, quint32 size,
                                   bool exists)
{
    SetInfo info;
    info.exists = exists;
    info.name = nameValues(name);
    info.size = size;
    setSet(category, memType, number, info);
}

void EmulatorSystemChannel::setSet(int category, int memType, int number, const SetInfo &info)
{
    QMutexLocker lock(&m_mutex);
    SetInfo stored = info;
    // Pads a short name so that its missing elements read as blanks; channelValue() would answer 0
    // for them otherwise.
    while (stored.name.size() < NAME_LENGTH)
        stored.name.append(kNamePadding);
    m_sets[{category, memType, number}] = stored;
}

// Drops only the test's description. The emulator's memory is untouched and describes the set
// again from the next read on.
void EmulatorSystemChannel::removeSet(int category, int memType, int number)
{
    QMutexLocker lock(&m_mutex);
    m_sets.erase({category, memType, number});
}

void EmulatorSystemChannel::setAreaSize(int category, quint32 areaSize, quint32 freeSize)
{
    // The baseline for the free size: channelValue() later charges only the difference between
    // this figure and what is stored then.
    const qint64 held = m_emulator.bytesBeyondEmptyData(category, User);
    QMutexLocker lock(&m_mutex);
    m_areas[category] = Area{areaSize, freeSize, held};
}

void EmulatorSystemChannel::setMaxNumber(int category, quint32 count)
{
    QMutexLocker lock(&m_mutex);
    m_maxNumbers[category] = count;
}

void EmulatorSystemChannel::setBulkSessionEnable(quint32 value)
{
    QMutexLocker lock(&m_mutex);
    m_bulkEnable = value;
}

EmulatorSystemChannel::Selection EmulatorSystemChannel::selection() const
{
    QMutexLocker lock(&m_mutex);
    return m_selection;
}

QList<QPair<int, quint32>> EmulatorSystemChannel::channelWrites() const
{
    QMutexLocker lock(&m_mutex);
    return m_writes;
}

int EmulatorSystemChannel::readCount(int id) const
{
    QMutexLocker lock(&m_mutex);
    auto it = m_reads.find(id);
    return it == m_reads.end() ? 0 : it->second;
}

// Forgets the recorded writes and read counts, but keeps the selection and everything a test
// described.
void EmulatorSystemChannel::clearCounters()
{
    QMutexLocker lock(&m_mutex);
    m_writes.clear();
    m_reads.clear();
}

// The caller must hold m_mutex. It is not recursive, so locking it again here would deadlock.
EmulatorSystemChannel::SetInfo EmulatorSystemChannel::selectedSet() const
{
    const auto described = m_sets.find({m_selection.category, m_selection.memType, m_selection.number});
    if (described != m_sets.end())
        return described->second;
    // Otherwise the keyboard's memory describes the set: its size, and the
    // name its data hold.
    SetInfo info;
    const QByteArray image = m_emulator.set(m_selection.category, m_selection.memType, m_selection.number);
    // Size and name are filled in even when the set is not held; channelValue() turns both into 0
    // in that case.
    info.exists = m_emulator.holdsSet(m_selection.category, m_selection.memType, m_selection.number);
    info.size = quint32(image.size());
    info.name = m_emulator.setName(m_selection.category, m_selection.memType, m_selection.number);
    while (info.name.size() < NAME_LENGTH)
        info.name.append(kNamePadding);
    return info;
}

// Called with m_mutex held. The set argument matters only for the existence, size and name ids;
// for the others onIpr() passes a default one.
bool EmulatorSystemChannel::channelValue(int id, int element, const SetInfo &set, quint32 *value) const
{
    const auto area = m_areas.find(m_selection.category);
    switch (id) {
    case Id::System::SYSTEM_CURRENT_PS_EXISTENCE:
        *value = set.exists ? 1 : 0;
        return true;
    case Id::System::SYSTEM_CURRENT_PS_SIZE:
        if (set.exists && !set.sizeAnswers)
            return false;
        *value = set.exists ? set.size : 0;
        return true;
    case Id::System::SYSTEM_CURRENT_PS_NAME:
        // With nameAnsweredElements at 8, elements 0 to 7 are answered and 8 is refused. A set
        // that does not exist skips this test and answers 0 for each element.
        if (set.exists && element >= set.nameAnsweredElements)
            return false;
        *value = set.exists && element < set.name.size() ? set.name.at(element) : 0;
        return true;
    case Id::System::SYSTEM_AREA_SIZE:
        *value = area == m_areas.end() ? 0 : area->second.size;
        return true;
    case Id::System::SYSTEM_FREE_SIZE: {
        if (area == m_areas.end()) {
            *value = 0;
            return true;
        }
        // Described with 1000 free while 200 bytes were held, an area whose sets now hold 260
        // answers 1000 + 200 - 260 = 940, and 1050 once they hold 150. The sum is signed and 64
        // bits wide so that it can pass below 0 or above the 32-bit range before it is clamped.
        const qint64 free = qint64(area->second.free) + area->second.held
            - m_emulator.bytesBeyondEmptyData(m_selection.category, User);
        *value = quint32(qBound<qint64>(0, free, std::numeric_limits<quint32>::max()));
        return true;
    }
    case Id::System::SYSTEM_MAX_PS_NUMBER: {
        const auto max = m_maxNumbers.find(m_selection.category);
        *value = max == m_maxNumbers.end() ? 0 : max->second;
        return true;
    }
    case Id::System::SYSTEM_BULK_SESSION_ENABLE:
        *value = m_bulkEnable;
        return true;
    default:
        return false;
    }
}

QList<QByteArray> EmulatorSystemChannel::onIpr(int, const QByteArray &message)
{
    if (message.size() != sx::IP_HEAD_LENGTH + 1 || !isIpMessage(message))
        return {};
    const KeyboardEmulator::ParameterHead head = KeyboardEmulator::parseParameterHead(message);
    if (head.key.category != System || !isChannelId(head.key.id))
        return answerIprFromStore(m_emulator, message);

    const int width = sx::parameterBitWidth(System, unsigned(head.key.id));
    if (width <= 0)
        return {};
    QByteArray reply = message.left(sx::IP_HEAD_LENGTH);
    reply[sx::ACTION_OFFSET] = char(sx::IPS);
    QMutexLocker lock(&m_mutex);
    // Counted before the answer is known, so refused reads count too. A message asking for several
    // elements counts once.
    ++m_reads[head.key.id];
    const bool aboutTheSet = head.key.id == Id::System::SYSTEM_CURRENT_PS_EXISTENCE
        || head.key.id == Id::System::SYSTEM_CURRENT_PS_SIZE || head.key.id == Id::System::SYSTEM_CURRENT_PS_NAME;
    // Fetched once before the loop, so the elements of a name in one reply come from the same
    // description.
    const SetInfo set = aboutTheSet ? selectedSet() : SetInfo();
    for (int i = 0; i < head.count; ++i) {
        quint32 v = 0;
        // One refused element drops the whole reply, including the values already encoded.
        if (!channelValue(head.key.id, head.key.element + i, set, &v))
            return {};
        sx::encodeTo7bit(reply, quint8(width), v);
    }
    reply.append(char(sx::SYSEX_END));
    return {reply};
}

QList<QByteArray> EmulatorSystemChannel::onIps(int, const QByteArray &message)
{
    const auto writes = decodeWrite(message);
    // The writes decoded from one message share its head, so the first one tells the category for
    // all of them.
    if (!writes.isEmpty() && std::get<0>(writes.first()).key.category == System) {
        QMutexLocker lock(&m_mutex);
        for (const auto &[head, element, value] : writes) {
            // Each value gets its own entry. If a message carries several values for a selection
            // id, the last one stays selected.
            m_writes.append({head.key.id, value});
            if (head.key.id == Id::System::SYSTEM_PS_CATEGORY)
                m_selection.category = int(value);
            else if (head.key.id == Id::System::SYSTEM_PS_MEMORY)
                m_selection.memType = int(value);
            else if (head.key.id == Id::System::SYSTEM_PS_NUMBER)
                m_selection.number = int(value);
            Q_UNUSED(element);
        }
    }
    // Runs after the lock is released. The selection writes are stored as well, because a read of
    // those ids is not a channel read and onIpr() answers it from the store.
    return applyIpsToStore(m_emulator, message);
}

} // namespace test
} // namespace kov
