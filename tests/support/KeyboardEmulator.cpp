/*
 * Plays the part of a MIDI keyboard on a loopback backend. A message that reaches a port goes to
 * receive(), which logs it, follows channel messages, and hands a framed SysEx message to the
 * handler of its action byte; transmit() sends the replies back, altered by a queued fault if
 * there is one. What the keyboard holds is kept in two layers: whole set images in m_sets, and
 * single parameter writes in m_store, which win over the images until a new image replaces them.
 * One mutex guards this state; methods ending in Locked expect it held, and handlers run without
 * it.
 */
#include "tests/support/KeyboardEmulator.h"

#include "dm/source/midi/sysex/SysExTypes.h"
#include "dm/source/ps/ParameterAttrib.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "tests/support/EmulatorSetLayout.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>

namespace kov {
namespace test {

using kov::dman::sysex::PS::Category;
using kov::dman::sysex::PS::parameterAttribRowCount;
namespace sx = kov::dman::sysex;

namespace {


// The length is tested first, so that the short-circuit keeps the byte reads below off a message
// that is too short or empty.
bool hasFrame(const QByteArray &m)
{
    return m.size() >= sx::BODY_OFFSET + 1 && quint8(m.at(0)) == sx::SYSEX_START
        && quint8(m.at(1)) == sx::MANUFACTURER_ID && quint8(m.at(2)) == sx::PROTOCOL_BYTE_1
        && quint8(m.at(3)) == sx::PROTOCOL_BYTE_2 && quint8(m.back()) == sx::SYSEX_END;
}


// Bits of one value, 0 when (category, id) names no parameter.
int bitWidthOf(int category, int id)
{
    if (!kov::dman::sysex::PS::isCategory(category))
        return 0;
    // The cast turns a negative id into a very large number, so this one comparison refuses ids
    // below the table as well as past its end.
    if (quint32(id) >= parameterAttribRowCount(Category(category)))
        return 0;
    return ::PsGetParameterAttrib(Category(category), quint32(id)).bitWidth;
}

} // namespace

int KeyboardEmulator::read14(const QByteArray &m, int offset)
{
    // Fourteen bits take two data bytes of seven bits each, which is why the numbers of a
    // parameter head stand two bytes apart.
    return int(sx::decodeFrom7bit(m.constData() + offset, 14));
}

// Reads up to byte 23 without a check of its own: the caller must have compared the message's
// length with IP_HEAD_LENGTH first, as sortSent(), answerIpr() and applyIps() do.
KeyboardEmulator::ParameterHead KeyboardEmulator::parseParameterHead(const QByteArray &m)
{
    ParameterHead h;
    h.key.category = quint8(m.at(6));
    h.key.memType = quint8(m.at(7));
    h.key.number = read14(m, 8);
    // Block numbers travel last entry first.
    h.key.blocks = {{read14(m, 16), read14(m, 14), read14(m, 12), read14(m, 10)}};
    h.key.id = read14(m, 18);
    h.key.element = read14(m, 20);
    // The count travels less one: a 0 on the wire means one element, a 2 means three, so a head
    // never names none.
    h.count = read14(m, 22) + 1;
    return h;
}

// Judges a message by its bytes alone, with no emulator state. The bytes B2 07 64 come back as a
// control change on channel 2 (counted from 0), controller 7, value 100. A message no longer than
// the head, or one with another action, keeps the kind that Sent starts with.
KeyboardEmulator::Sent KeyboardEmulator::sortSent(const QByteArray &m)
{
    Sent s;
    if (m.size() == 3 && (quint8(m.at(0)) & 0xF0) == 0xB0) {
        s.kind = Sent::Kind::ControlChange;
        s.channel = quint8(m.at(0)) & 0x0F;
        s.controller = quint8(m.at(1));
        s.value = quint8(m.at(2));
        return s;
    }
    if (m.size() <= sx::IP_HEAD_LENGTH)
        return s;
    const quint8 action = quint8(m.at(sx::ACTION_OFFSET));
    if (action != kActionIps && action != kActionIpr)
        return s;
    s.kind = action == kActionIps ? Sent::Kind::ParameterWrite : Sent::Kind::ParameterRead;
    s.head = parseParameterHead(m);
    return s;
}

KeyboardEmulator::KeyboardEmulator(std::shared_ptr<platform::LoopbackMidiBackend> backend)
    : m_backend(std::move(backend))
{
    m_clock.start();
    // The panel starts on its base screen, where the program can switch the
    // stage setting without pressing the panel's buttons first.
    ParameterKey mode;
    mode.category = dman::sysex::PS::System;
    mode.memType = dman::sysex::PS::Work;
    mode.id = int(sx::PS::Id::System::SYSTEM_UIM_MODE);
    m_store[mode] = BASE_SCREEN;
    // -1 stands for a half of the NRPN number that has not arrived. No controller value is
    // negative, so an incomplete pair cannot match the one that selects a stage setting.
    m_nrpn.fill({-1, -1});
    m_bank.fill({0, 0});
    // The built-in read and write answers sit in the same table that setActionHandler() changes,
    // so they can be replaced like any other.
    m_handlers.insert(kActionIpr, std::make_shared<HandlerSlot>(HandlerSlot{
                                      [this](int port, const QByteArray &m) { return answerIpr(port, m); }, {}}));
    m_handlers.insert(kActionIps, std::make_shared<HandlerSlot>(HandlerSlot{
                                      [this](int port, const QByteArray &m) { return applyIps(port, m); }, {}}));
}

// The backend is shared and may outlive the emulator, while the sinks hold a bare pointer to it,
// so they are taken out here. That happens on a copy of the list with the mutex free, because a
// sink call still running needs the mutex in receive().
KeyboardEmulator::~KeyboardEmulator()
{
    QList<Port> ports;
    {
        QMutexLocker lock(&m_mutex);
        ports = m_ports;
    }
    for (const Port &p : ports)
        m_backend->setDestinationSink(p.destination.id, {});
}

// The returned index stays good for the other port methods, since unplug() marks a port and leaves
// it in the list. The lock ends before plugIn(), which takes the mutex itself.
int KeyboardEmulator::addPort(const QString &destinationName, const QString &sourceName, bool answers)
{
    int index;
    {
        QMutexLocker lock(&m_mutex);
        index = int(m_ports.size());
        Port p;
        p.destinationName = destinationName;
        p.sourceName = sourceName;
        p.answers = answers;
        m_ports.append(p);
    }
    plugIn(index);
    return index;
}

platform::MidiEndpoint KeyboardEmulator::addDecoySource(const QString &name)
{
    return m_backend->addSource(name);
}

platform::MidiEndpoint KeyboardEmulator::addDecoyDestination(const QString &name)
{
    return m_backend->addDestination(name);
}

// The port is marked first and its endpoints removed after, so transmit() already drops replies
// while the backend is still being changed. An unknown port, or one already unplugged, is left
// alone.
void KeyboardEmulator::unplug(int port)
{
    Port p;
    {
        QMutexLocker lock(&m_mutex);
        if (port < 0 || port >= m_ports.size() || !m_ports[port].plugged)
            return;
        m_ports[port].plugged = false;
        p = m_ports[port];
    }
    m_backend->removeSource(p.source.id);
    m_backend->removeDestination(p.destination.id);
}

// Each plugging asks the backend for new endpoints under the port's old names, so an endpoint read
// before an unplug() must be read again. The backend is called between the two locked steps, not
// inside them.
void KeyboardEmulator::plugIn(int port)
{
    QString destinationName, sourceName;
    {
        QMutexLocker lock(&m_mutex);
        if (port < 0 || port >= m_ports.size() || m_ports[port].plugged)
            return;
        destinationName = m_ports[port].destinationName;
        sourceName = m_ports[port].sourceName;
    }
    const platform::MidiEndpoint destination = m_backend->addDestination(
        destinationName, [this, port](const QByteArray &m) { receive(port, m); });
    const platform::MidiEndpoint source = m_backend->addSource(sourceName);
    // Until this step marks the port as plugged, a message that arrives at the new destination is
    // logged and handled, but transmit() sends no reply to it.
    QMutexLocker lock(&m_mutex);
    m_ports[port].destination = destination;
    m_ports[port].source = source;
    m_ports[port].plugged = true;
}

// An index outside the list gives the endpoint of a default Port, not an error.
platform::MidiEndpoint KeyboardEmulator::destinationOf(int port) const
{
    QMutexLocker lock(&m_mutex);
    return m_ports.value(port).destination;
}

platform::MidiEndpoint KeyboardEmulator::sourceOf(int port) const
{
    QMutexLocker lock(&m_mutex);
    return m_ports.value(port).source;
}

// A port that does not answer still logs what it receives, but its channel messages change nothing
// and its SysEx messages reach no handler, so a write through it is not stored either.
void KeyboardEmulator::setAnswers(int port, bool answers)
{
    QMutexLocker lock(&m_mutex);
    if (port >= 0 && port < m_ports.size())
        m_ports[port].answers = answers;
}

// An empty list means one packet per reply. Otherwise the replies are joined into one stream and
// cut to these sizes in turn, the last size serving for all the rest.
void KeyboardEmulator::setPacketSizes(const QList<int> &sizes)
{
    QMutexLocker lock(&m_mutex);
    m_packetSizes = sizes;
}

void KeyboardEmulator::setSeparatePacketLists(bool separate)
{
    QMutexLocker lock(&m_mutex);
    m_separateLists = separate;
}

void KeyboardEmulator::setReplyDelay(int ms)
{
    QMutexLocker lock(&m_mutex);
    m_replyDelay = ms;
}

void KeyboardEmulator::setModelName(const QString &name)
{
    QMutexLocker lock(&m_mutex);
    m_modelName = name;
}

QString KeyboardEmulator::modelName() const
{
    QMutexLocker lock(&m_mutex);
    return m_modelName;
}

void KeyboardEmulator::setFirmwareRevision(unsigned revision)
{
    QMutexLocker lock(&m_mutex);
    m_revision = revision;
}

unsigned KeyboardEmulator::firmwareRevision() const
{
    QMutexLocker lock(&m_mutex);
    return m_revision;
}

quint32 KeyboardEmulator::value(const ParameterKey &key) const
{
    QMutexLocker lock(&m_mutex);
    return valueLocked(key);
}

void KeyboardEmulator::setValue(const ParameterKey &key, quint32 value)
{
    QMutexLocker lock(&m_mutex);
    m_store[key] = value;
}

// Looks in order at the identity, the parameter writes in m_store, and what the key reads as when
// it was never written.
quint32 KeyboardEmulator::valueLocked(const ParameterKey &key) const
{
    // The identity answers for every area: the keyboard has one model name
    // and one firmware, whatever set is selected. Characters past the text
    // read as 0, which ends the text for the program.
    if (key.category == dman::sysex::PS::System && key.id == sx::PS::Id::System::SYSTEM_MODEL_NAME) {
        return key.element < m_modelName.size() ? quint32(m_modelName.at(key.element).unicode() & 0x7F) : 0;
    }
    // The revision is read one decimal digit per element: with revision 105, element 0 gives the
    // character code of "1", which is 49, and element 3 gives 0.
    if (key.category == dman::sysex::PS::System && key.id == kov::dman::sysex::PS::Id::System::SYSTEM_VERSION_IROM_CURRENT_REVISION) {
        const QString digits = QString::number(m_revision);
        return key.element < digits.size() ? quint32(digits.at(key.element).unicode()) : 0;
    }
    auto it = m_store.find(key);
    if (it != m_store.end())
        return it->second;
    return unwrittenValueLocked(key);
}

// Passes over m_store on purpose, so that writtenValues() can set a written value beside what
// would be read without it.
quint32 KeyboardEmulator::unwrittenValueLocked(const ParameterKey &key) const
{
    if (const EmulatorSetLayout *layout = EmulatorSetLayout::of(key.category)) {
        // The stored set, or the empty data a user area nothing was stored
        // in holds; a working copy nothing was stored in, or an area whose
        // empty data the emulator lacks, reads as the keyboard makes a set.
        const SetKey setKey{key.category, key.memType, key.number};
        const auto stored = m_sets.find(setKey);
        QByteArray held = stored != m_sets.end() ? stored->second
            : isWorkingCopy(key.category, key.memType, key.number) ? QByteArray() : emptyDataLocked(setKey);
        if (held.isEmpty())
            held = startImage(key.category);
        const EmulatorSetLayout::Field *field = layout->field(key.id, key.blocks, key.element);
        // An image too short to hold the field's last bit is not read: a field ending at bit 17
        // ends in byte 2 and needs at least three bytes. Such a field, like one the layout does
        // not place, falls through to the parameter table's default.
        if (field && qsizetype(field->lastBit / 8) < held.size())
            return EmulatorSetLayout::read(held, *field);
    }
    if (!dman::sysex::PS::isCategory(key.category) || quint32(key.id) >= parameterAttribRowCount(Category(key.category)))
        return 0;
    return ::PsGetParameterAttrib(Category(key.category), quint32(key.id)).defaultValue;
}

// Relies on ParameterKey sorting by category, memory type and number before the rest, so that the
// writes to one set lie together and the walk can stop at the first key of another. setLocked()
// and dropPlacedWritesLocked() walk the same way.
std::map<KeyboardEmulator::ParameterKey, KeyboardEmulator::WrittenValue>
KeyboardEmulator::writtenValues(int category, int memType, int number) const
{
    QMutexLocker lock(&m_mutex);
    ParameterKey first;
    first.category = category;
    first.memType = memType;
    first.number = number;
    std::map<ParameterKey, WrittenValue> out;
    for (auto it = m_store.lower_bound(first); it != m_store.end() && it->first.category == category
         && it->first.memType == memType && it->first.number == number;
         ++it)
        out.emplace(it->first, WrittenValue{it->second, unwrittenValueLocked(it->first)});
    return out;
}

// The number must lie below the category's count of work areas, and the category must have a set
// layout. isCategory() is asked before the number is cast to Category for the lookup.
bool KeyboardEmulator::isWorkingCopy(int category, int memType, int number)
{
    if (memType != dman::sysex::PS::Work || number < 0 || !dman::sysex::PS::isCategory(category)
        || !EmulatorSetLayout::of(category))
        return false;
    return number < dman::sysex::PS::PsUtility::categoryInfo(Category(category)).work.count;
}

// The placed writes have to go along with the old image: reads look in m_store first, so a
// parameter written before the store would go on hiding the new image's value.
void KeyboardEmulator::storeSet(int category, int memType, int number, const QByteArray &image)
{
    QMutexLocker lock(&m_mutex);
    const SetKey key{category, memType, number};
    m_sets[key] = image;
    dropPlacedWritesLocked(key);
    followSetStoreLocked(key);
}

// Afterwards the area reads as one nothing was ever stored in: a working copy as the start image,
// another area as its empty data where the emulator has them. Writes that no layout field places
// survive.
void KeyboardEmulator::eraseSet(int category, int memType, int number)
{
    QMutexLocker lock(&m_mutex);
    const SetKey key{category, memType, number};
    m_sets.erase(key);
    dropPlacedWritesLocked(key);
}

bool KeyboardEmulator::holdsSet(int category, int memType, int number) const
{
    if (isWorkingCopy(category, memType, number))
        return true;
    QMutexLocker lock(&m_mutex);
    const SetKey key{category, memType, number};
    const QByteArray image = setLocked(key);
    // No image can mean that nothing is known of the area, or that an empty image was stored in
    // it; only the latter has an entry in m_sets and counts as held.
    if (image.isEmpty())
        return m_sets.count(key) != 0;
    // Whether the data were stored or never were, an area whose data are
    // its category's empty data holds nothing.
    const QByteArray empty = emptyDataLocked(key);
    // Without empty data to compare with, any image with bytes in it counts as a held set.
    return empty.isEmpty() || image != empty;
}

// The source is called with the mutex held, so it must not call back into emulator methods that
// lock.
void KeyboardEmulator::setEmptySets(EmptySetSource source)
{
    QMutexLocker lock(&m_mutex);
    m_emptySets = std::move(source);
}

QByteArray KeyboardEmulator::emptyDataLocked(const SetKey &key) const
{
    if (!m_emptySets)
        return {};
    const auto &[category, memType, number] = key;
    return m_emptySets(category, memType, number);
}

// Gives the image as stored, without the parameter writes made since; setLocked() lays those over
// it.
QByteArray KeyboardEmulator::heldImageLocked(const SetKey &key) const
{
    const auto stored = m_sets.find(key);
    if (stored != m_sets.end())
        return stored->second;
    const auto &[category, memType, number] = key;
    if (isWorkingCopy(category, memType, number))
        return startImage(category);
    // A user area nothing was stored in holds its category's empty data, as
    // one that was cleared does.
    return emptyDataLocked(key);
}

QByteArray KeyboardEmulator::userAreaAsPlayedLocked(int category, int number) const
{
    const QByteArray image = setLocked(SetKey{category, dman::sysex::PS::User, number});
    if (!image.isEmpty())
        return image;
    // Without its empty data the emulator plays a user area nothing was
    // stored in as the keyboard makes a set of nothing, the nearest it knows.
    const EmulatorSetLayout *layout = EmulatorSetLayout::of(category);
    // A number outside the category's user areas gives no image, which selectStageSettingLocked()
    // takes as a reason to leave the working copy as it is.
    if (!layout || number < 0 || !dman::sysex::PS::isCategory(category)
        || number >= dman::sysex::PS::PsUtility::categoryInfo(Category(category)).user.count)
        return {};
    return startImage(category);
}

// Compares sizes, not contents: a set of 300 bytes whose empty data take 120 adds 180, and one
// shorter than its empty data lowers the sum. Areas with no entry in m_sets are not counted, and
// without a source of empty data a set counts in full.
qint64 KeyboardEmulator::bytesBeyondEmptyData(int category, int memType) const
{
    QMutexLocker lock(&m_mutex);
    qint64 bytes = 0;
    for (auto it = m_sets.lower_bound(SetKey{category, memType, 0});
         it != m_sets.end() && std::get<0>(it->first) == category && std::get<1>(it->first) == memType; ++it) {
        bytes += setLocked(it->first).size() - emptyDataLocked(it->first).size();
    }
    return bytes;
}

// The working copy is loaded afresh from the user area, so parameter writes that its layout places
// are lost.
void KeyboardEmulator::startFromCurrentAreas()
{
    QMutexLocker lock(&m_mutex);
    ParameterKey current;
    current.category = dman::sysex::PS::Spec;
    current.memType = dman::sysex::PS::Work;
    current.id = int(sx::PS::Id::Spec::SPEC_PATCH_NUMBER);
    // Selecting the current stage setting again loads what it holds.
    selectStageSettingLocked(valueLocked(current));
}

QByteArray KeyboardEmulator::set(int category, int memType, int number) const
{
    QMutexLocker lock(&m_mutex);
    return setLocked(SetKey{category, memType, number});
}

// An empty result can mean that the category has no layout, that its layout carries no name, or
// that there is no image to read one from.
QVector<quint32> KeyboardEmulator::setName(int category, int memType, int number) const
{
    const EmulatorSetLayout *layout = EmulatorSetLayout::of(category);
    if (!layout || !layout->carriesName())
        return {};
    QMutexLocker lock(&m_mutex);
    const QByteArray image = setLocked(SetKey{category, memType, number});
    return image.isEmpty() ? QVector<quint32>() : layout->name(image);
}

// This is the set as it now reads. Parameter writes alone do not make a set: where there is no
// image to lay them on, the result is empty.
QByteArray KeyboardEmulator::setLocked(const SetKey &key) const
{
    const auto &[category, memType, number] = key;
    QByteArray image = heldImageLocked(key);
    if (image.isEmpty())
        return {};
    const EmulatorSetLayout *layout = EmulatorSetLayout::of(category);
    if (!layout)
        return image;
    // The parameter writes since the set was stored, each in its field.
    ParameterKey first;
    first.category = category;
    first.memType = memType;
    first.number = number;
    first.blocks = {{0, 0, 0, 0}};
    first.id = 0;
    first.element = 0;
    for (auto it = m_store.lower_bound(first); it != m_store.end() && it->first.category == category
         && it->first.memType == memType && it->first.number == number;
         ++it) {
        // Writes to parameters outside the layout have no place in the image and stay readable
        // only through m_store.
        if (const EmulatorSetLayout::Field *field = layout->field(it->first.id, it->first.blocks, it->first.element))
            EmulatorSetLayout::write(image, *field, it->second);
    }
    return image;
}

void KeyboardEmulator::dropPlacedWritesLocked(const SetKey &key)
{
    const auto &[category, memType, number] = key;
    const EmulatorSetLayout *layout = EmulatorSetLayout::of(category);
    if (!layout)
        return;
    ParameterKey first;
    first.category = category;
    first.memType = memType;
    first.number = number;
    // There is no step in the loop's head, because erase() already returns the next entry;
    // stepping again would skip one.
    for (auto it = m_store.lower_bound(first); it != m_store.end() && it->first.category == category
         && it->first.memType == memType && it->first.number == number;) {
        if (layout->field(it->first.id, it->first.blocks, it->first.element))
            it = m_store.erase(it);
        else
            ++it;
    }
    // The early return above misses no flag, since isWorkingCopy() is false for a category without
    // a layout.
    lowerEditFlagLocked(key);
}

// A working copy that has just been given a new image has no edits of its own left. For any other
// area, or a category with no flag here, nothing changes.
void KeyboardEmulator::lowerEditFlagLocked(const SetKey &key)
{
    const auto &[category, memType, number] = key;
    if (!isWorkingCopy(category, memType, number))
        return;
    ParameterKey flag;
    flag.category = dman::sysex::PS::System;
    flag.memType = dman::sysex::PS::Work;
    switch (category) {
    case dman::sysex::PS::Patch:
        flag.id = int(sx::PS::Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG);
        break;
    case dman::sysex::PS::Tone:
    case dman::sysex::PS::LayerTone:
    case dman::sysex::PS::Drum:
        // One element per zone; a zone's working tone is the working copy
        // of its number.
        flag.id = int(sx::PS::Id::System::SYSTEM_UIM_TONE_EDIT_FLAG);
        flag.element = number;
        // A working tone whose number lies past the flag's elements has no flag: with four
        // elements, numbers 0 to 3 have one and number 4 returns here.
        if (number >= int(::PsGetParameterAttrib(Category(flag.category), quint32(flag.id)).elementCount))
            return;
        break;
    default:
        return;
    }
    m_store[flag] = 0;
}

// Faults are used up first in, first out, one for each message that gets a reply. A message that
// is answered with nothing, such as a parameter write, leaves the queue as it is.
void KeyboardEmulator::queueFault(Fault fault, int delayMs)
{
    QMutexLocker lock(&m_mutex);
    m_faults.enqueue(FaultSpec{fault, delayMs});
}

int KeyboardEmulator::pendingFaults() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_faults.size());
}

// The hold delays the handler's call, not just its reply, and receive() sleeps with the mutex
// free, so the state stays open to other threads meanwhile.
void KeyboardEmulator::setHold(int ms)
{
    QMutexLocker lock(&m_mutex);
    m_holdMs = qMax(0, ms);
}

// Returns only when no other thread is still inside the old handler, so the caller may then
// destroy what that handler used. An empty handler just removes the action, and its messages are
// then logged without an answer.
void KeyboardEmulator::setActionHandler(quint8 action, ActionHandler handler)
{
    // Released after the lock: what the handler holds goes without it.
    HandlerSlotPointer old;
    QMutexLocker lock(&m_mutex);
    old = m_handlers.take(action);
    // The new handler is in the table before the wait below, which lets go of the mutex, so
    // messages that arrive during it already go to the new one.
    if (handler)
        m_handlers.insert(action, std::make_shared<HandlerSlot>(HandlerSlot{std::move(handler), {}}));
    if (old)
        retireHandlerLocked(*old);
}

// The copy can be called from a handler that replaces this one. Such a call is not counted among
// the slot's callers.
KeyboardEmulator::ActionHandler KeyboardEmulator::actionHandler(quint8 action) const
{
    QMutexLocker lock(&m_mutex);
    const HandlerSlotPointer slot = m_handlers.value(action);
    return slot ? slot->handler : ActionHandler();
}

void KeyboardEmulator::retireHandlerLocked(const HandlerSlot &slot)
{
    const Qt::HANDLE self = QThread::currentThreadId();
    // The calling thread's own entries do not count: a handler that replaces itself would
    // otherwise wait for its own return.
    const auto othersIn = [&] {
        return std::any_of(slot.callers.cbegin(), slot.callers.cend(), [self](Qt::HANDLE t) { return t != self; });
    };
    // One deadline covers the whole wait, so being woken by calls that end does not extend it.
    const QDeadlineTimer deadline(HANDLER_CALL_END_WAIT_MS);
    while (othersIn()) {
        if (!m_handlerCallEnded.wait(&m_mutex, deadline))
            qFatal("A call of a keyboard emulator handler did not end; what it uses cannot go.");
    }
}

QList<KeyboardEmulator::LogEntry> KeyboardEmulator::log() const
{
    QMutexLocker lock(&m_mutex);
    return m_log;
}

QList<KeyboardEmulator::LogEntry> KeyboardEmulator::log(Direction direction) const
{
    QMutexLocker lock(&m_mutex);
    QList<LogEntry> list;
    for (const LogEntry &e : m_log)
        if (e.direction == direction)
            list.append(e);
    return list;
}

// Meant to be paired with toKeyboardSince(): take the count, act, then pass it on. With a count of
// 5 and three messages after it, messages 5 to 7 come back. clearLog() starts the count at 0
// again, which makes an earlier count useless.
int KeyboardEmulator::toKeyboardCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_toKeyboard.size());
}

QList<QByteArray> KeyboardEmulator::toKeyboardSince(int from) const
{
    QMutexLocker lock(&m_mutex);
    return m_toKeyboard.mid(from);
}

void KeyboardEmulator::clearLog()
{
    QMutexLocker lock(&m_mutex);
    m_log.clear();
    m_toKeyboard.clear();
}

// Waits without the mutex, because the messages still on their way need it in receive().
bool KeyboardEmulator::waitUntilDelivered(int timeoutMs)
{
    return m_backend->waitUntilDelivered(timeoutMs);
}

QByteArray KeyboardEmulator::junkBytes()
{
    // Data bytes, a lone F7 and a note-on status: nothing of a message.
    return QByteArray::fromHex("1234f75690407f");
}

// Microseconds since the emulator was constructed, the scale of the log's times.
qint64 KeyboardEmulator::nowUs() const
{
    return m_clock.nsecsElapsed() / 1000;
}

// The caller must hold the mutex. Messages to the keyboard are also kept in a list of their own,
// so that toKeyboardSince() can cut by position without filtering the log.
void KeyboardEmulator::appendLog(Direction direction, int port, const QByteArray &message, qint64 timeUs)
{
    m_log.append(LogEntry{timeUs, direction, port, message});
    if (direction == Direction::ToKeyboard)
        m_toKeyboard.append(message);
}

// Works in stages: the mutex is held to log the message and pick the handler, free while the
// handler runs, since handlers take it themselves, and held again to fetch a fault. The slot
// pointer keeps the handler alive even if it is replaced in the meantime.
void KeyboardEmulator::receive(int port, const QByteArray &message)
{
    HandlerSlotPointer slot;
    bool answers;
    int hold = 0;
    {
        QMutexLocker lock(&m_mutex);
        appendLog(Direction::ToKeyboard, port, message, nowUs());
        answers = m_ports.value(port).answers;
        // Status bytes 80 to EF are channel messages. F0 and above are left out, so SysEx goes on
        // to the frame test.
        if (answers && !message.isEmpty() && quint8(message.at(0)) >= 0x80 && quint8(message.at(0)) < 0xF0)
            takeChannelMessageLocked(message);
        // Anything that is not one of our framed messages goes unanswered.
        if (!answers || !hasFrame(message))
            return;
        // Entered under the lock that replacing the handler takes, so that a
        // call either is counted before the replacement looks or never starts.
        slot = m_handlers.value(quint8(message.at(sx::ACTION_OFFSET)));
        if (slot)
            slot->callers.append(QThread::currentThreadId());
        hold = m_holdMs;
    }
    if (!slot)
        return;
    QList<QByteArray> replies;
    {
        // Signs the call off on every way out of the block, an exception included, and wakes a
        // retireHandlerLocked() that waits for it.
        const auto leave = qScopeGuard([&] {
            QMutexLocker lock(&m_mutex);
            slot->callers.removeOne(QThread::currentThreadId());
            m_handlerCallEnded.wakeAll();
        });
        if (hold > 0)
            QThread::msleep(unsigned(hold));
        replies = slot->handler(port, message);
    }
    // Returning before the queue is looked at saves the fault for a message that does have a reply
    // to spoil.
    if (replies.isEmpty())
        return;
    FaultSpec fault;
    bool hasFault = false;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_faults.isEmpty()) {
            fault = m_faults.dequeue();
            hasFault = true;
        }
    }
    transmit(port, replies, hasFault, fault);
}

void KeyboardEmulator::takeChannelMessageLocked(const QByteArray &message)
{
    // Each part listens on the channel of its number.
    if (message.size() == 3 && (quint8(message.at(0)) & 0xF0) == 0xB0 && quint8(message.at(1)) == 121)
        resetAllControllersLocked(quint8(message.at(0)) & 0x0F);
    ParameterKey basic;
    basic.category = dman::sysex::PS::Spec;
    basic.memType = dman::sysex::PS::Work;
    basic.id = int(sx::PS::Id::Spec::SPEC_BASIC_CH);
    const int channel = quint8(message.at(0)) & 0x0F;
    if (channel != int(valueLocked(basic) & 0x0F))
        return;
    const int status = quint8(message.at(0)) & 0xF0;
    if (status == 0xB0 && message.size() == 3) {
        const int controller = quint8(message.at(1));
        const int value = quint8(message.at(2));
        switch (controller) {
        case 99: m_nrpn[size_t(channel)].first = value; break;
        case 98: m_nrpn[size_t(channel)].second = value; break;
        case 101: // an RPN ends the NRPN
        case 100: m_nrpn[size_t(channel)] = {-1, -1}; break;
        case 0: m_bank[size_t(channel)].first = value; break;
        case 32: m_bank[size_t(channel)].second = value; break;
        case 38:
            // On the basic channel, controller 99 with 36, 98 with 0 and then 38 with 5 selects
            // stage setting 5. The pair is kept afterwards, so a further controller 38 selects
            // again without repeating it.
            if (m_nrpn[size_t(channel)] == std::pair<int, int>(36, 0))
                selectStageSettingLocked(quint32(value));
            break;
        default: break;
        }
    } else if (status == 0xC0 && message.size() == 2) {
        // The other way to select: bank 112 and 0 by controllers 0 and 32, then a program change,
        // whose number is used as it comes, so C0 07 selects number 7 when the basic channel is 0.
        if (m_bank[size_t(channel)] == std::pair<int, int>(112, 0))
            selectStageSettingLocked(quint8(message.at(1)));
    }
}

void KeyboardEmulator::selectStageSettingLocked(quint32 number)
{
    ParameterKey current;
    current.category = dman::sysex::PS::Spec;
    current.memType = dman::sysex::PS::Work;
    current.id = int(sx::PS::Id::Spec::SPEC_PATCH_NUMBER);
    // The number is stored before the area is looked up, so it reads back as selected even when
    // there is no area to load.
    m_store[current] = number;
    // The keyboard plays a stage setting from its working copy, which takes
    // the area as it now reads, parameter writes since its store included; an
    // area nothing was stored in is played as its empty data.
    const QByteArray area = userAreaAsPlayedLocked(dman::sysex::PS::Patch, int(number));
    if (area.isEmpty())
        return;
    const SetKey work{dman::sysex::PS::Patch, dman::sysex::PS::Work, 0};
    m_sets[work] = area;
    // Without this, earlier edits of the working copy would still lie over the area just loaded.
    dropPlacedWritesLocked(work);
    followStageSettingLocked();
}

void KeyboardEmulator::transmit(int port, QList<QByteArray> replies, bool hasFault, FaultSpec fault)
{
    QMutexLocker lock(&m_mutex);
    // The port may have been unplugged while the handler ran. Its replies are then neither sent
    // nor logged, though a fault fetched for them is spent.
    if (port < 0 || port >= m_ports.size() || !m_ports[port].plugged)
        return;
    int delay = m_replyDelay;
    QByteArray junk;
    // Changes the first byte of the element number that parseParameterHead() reads at 20. The mask
    // keeps it a data byte: 7F becomes 00, not 80, which would be a status byte.
    auto wrongEcho = [](QByteArray m) {
        // Another element of the same parameter: same length, other head.
        if (m.size() > 21)
            m[20] = char((quint8(m.at(20)) + 1) & 0x7F);
        return m;
    };
    if (hasFault) {
        switch (fault.fault) {
        case Fault::Silence:
            return;
        case Fault::LateReply:
            delay += fault.delayMs;
            break;
        case Fault::WrongEcho:
            for (QByteArray &m : replies)
                m = wrongEcho(m);
            break;
        case Fault::JunkBeforeF0:
            junk = junkBytes();
            break;
        case Fault::TwoMessagesInOnePacket:
            // The wrong echo goes in front, so the true reply is the second message of the packet.
            replies.prepend(wrongEcho(replies.first()));
            break;
        }
    }
    // Replies are logged now with the time they fall due, 20000 microseconds ahead for a delay of
    // 20 ms. The log's entries can therefore stand out of time order.
    const qint64 due = nowUs() + qint64(delay) * 1000;
    for (const QByteArray &m : replies)
        appendLog(Direction::FromKeyboard, port, m, due);

    QByteArray stream = junk;
    for (const QByteArray &m : replies)
        stream.append(m);
    platform::MidiPacketList packets;
    if (m_packetSizes.isEmpty()) {
        // Only without set packet sizes does this fault decide the packet; otherwise the joined
        // stream is cut by the sizes below.
        if (hasFault && fault.fault == Fault::TwoMessagesInOnePacket) {
            packets.append(stream);
        } else {
            // One packet per message, junk in front of the first.
            if (!junk.isEmpty() && !replies.isEmpty())
                replies.first().prepend(junk);
            packets = replies;
        }
    } else {
        int pos = 0;
        int i = 0;
        // Sizes 3 and 5 cut a stream of 12 bytes into packets of 3, 5 and 4: the last size
        // repeats, and the final packet takes what is left.
        while (pos < stream.size()) {
            // A size of 0 or less counts as 1, because the loop would otherwise never move
            // forward.
            const int size = qMax(1, m_packetSizes.at(qMin(i, int(m_packetSizes.size()) - 1)));
            packets.append(stream.mid(pos, size));
            pos += size;
            ++i;
        }
    }
    const quint64 source = m_ports[port].source.id;
    const bool separate = m_separateLists;
    // What the delivery needs has been copied by now, so the backend is called with the mutex free
    // and a receiver that sends again at once can get into receive().
    lock.unlock();
    if (separate) {
        for (const QByteArray &p : packets)
            m_backend->deliver(source, {p}, delay);
    } else {
        m_backend->deliver(source, packets, delay);
    }
}

QList<QByteArray> KeyboardEmulator::answerIpr(int, const QByteArray &message)
{
    // The keyboard's reaction to a request it cannot answer is not known;
    // the emulator stays silent, so the program runs into its time-out.
    if (message.size() != sx::IP_HEAD_LENGTH + 1)
        return {};
    const ParameterHead head = parseParameterHead(message);
    const int width = bitWidthOf(head.key.category, head.key.id);
    if (width <= 0)
        return {};
    // The reply repeats the request's head with only the action changed, so it names the same
    // parameter, first element and count. A request for three elements from element 4 gets the
    // values of 4, 5 and 6 after it.
    QByteArray reply = message.left(sx::IP_HEAD_LENGTH);
    reply[sx::ACTION_OFFSET] = char(kActionIps);
    {
        QMutexLocker lock(&m_mutex);
        ParameterKey key = head.key;
        for (int i = 0; i < head.count; ++i) {
            key.element = head.key.element + i;
            sx::encodeTo7bit(reply, quint8(width), valueLocked(key));
        }
    }
    reply.append(char(sx::SYSEX_END));
    return {reply};
}

QList<QByteArray> KeyboardEmulator::applyIps(int, const QByteArray &message)
{
    // A write is never answered. One whose length does not add up is
    // ignored whole.
    if (message.size() < sx::IP_HEAD_LENGTH + 1)
        return {};
    const ParameterHead head = parseParameterHead(message);
    const int width = bitWidthOf(head.key.category, head.key.id);
    if (width <= 0)
        return {};
    const int bytes = int(sx::bit2byteLength(quint8(width)));
    // The length must match exactly: if a value takes two bytes, a write of three elements needs
    // six between the head and the end byte. The test comes before the first store, so no write is
    // applied in part.
    if (message.size() != sx::IP_HEAD_LENGTH + bytes * head.count + 1)
        return {};
    // Shifting a 32-bit number by 32 is undefined, so full width has its own case. A width of 7
    // gives the mask 127.
    const quint32 mask = width >= 32 ? 0xFFFFFFFFu : ((1u << width) - 1);
    // Held over all the elements, so no other thread reads a set with only part of the write in
    // it.
    QMutexLocker lock(&m_mutex);
    ParameterKey key = head.key;
    for (int i = 0; i < head.count; ++i) {
        key.element = head.key.element + i;
        const quint32 value =
            sx::decodeFrom7bit(message.constData() + sx::IP_HEAD_LENGTH + i * bytes, quint8(width)) & mask;
        // Called while m_store still holds the old value; followParameterWriteLocked() comes after
        // the store and finds the new one. Swapping these steps would change what each of them
        // sees.
        followWaveChoiceLocked(key, value);
        m_store[key] = value;
        followParameterWriteLocked(key);
    }
    return {};
}

} // namespace test
} // namespace kov
