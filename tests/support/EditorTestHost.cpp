/*
 * Runs editor pages either against an emulated keyboard on a loopback MIDI backend or against a
 * link that refuses every transfer. Each watched set's sent signal is recorded as a write, while
 * messages pass through the communicator's queue into the emulator's log, from which they are
 * filtered and decoded. That queue empties on its own time, so the log is flushed before it is
 * read or marked. Clear the host before the edit under test, or earlier traffic counts as its own.
 */
#include "tests/support/EditorTestHost.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/comm/TedCommands.h"
#include "dm/source/midi/sysex/SysExTypes.h"
#include "dm/source/ps/ParameterAttrib.h"
#include "platform/LoopbackMidiBackend.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/PsKeyboardLink.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QTest>

namespace kov {
namespace test {

using dman::comm::BaseKeyboardCommunicator;
using dman::comm::CommunicatorEnvironment;
namespace sx = dman::sysex;

namespace {

// Copies at most four block numbers, and those not given keep the key's defaults: {2, 5} sets the
// first two only.
KeyboardEmulator::ParameterKey keyOf(int category, int memType, int number, int id,
                                     const QVector<unsigned short> &block, int element)
{
    KeyboardEmulator::ParameterKey k;
    k.category = category;
    k.memType = memType;
    k.number = number;
    for (int i = 0; i < block.size() && i < 4; ++i)
        k.blocks[std::size_t(i)] = block.at(i);
    k.id = id;
    k.element = element;
    return k;
}

} // namespace

// Stands in for the keyboard when a test wants none, so that no
// communicator on the system's MIDI is made behind the test's back.
class EditorTestHost::Unplugged : public ted::data::PsKeyboardLink
{
public:
    Unplugged() { install(this); }
    ~Unplugged() override { install(nullptr); }
    bool sendParameter(Category, unsigned short, unsigned int, unsigned short, unsigned short,
                       QVector<unsigned short>, MemType) override
    {
        return false;
    }
    bool receiveParameter(Category, unsigned short, unsigned short, unsigned short, QVector<unsigned short>,
                          MemType, unsigned int *) override
    {
        return false;
    }
};

EditorTestHost::EditorTestHost()
{
    start(Options());
}

EditorTestHost::EditorTestHost(const Options &options)
{
    start(options);
}

void EditorTestHost::start(const Options &options)
{
    ted::data::PsItemStringTable::s_instance.initialize();
    // Returning here leaves the backend, emulator and communicator null, which is why the other
    // methods test for them.
    if (!options.withKeyboard) {
        m_unplugged = std::make_unique<Unplugged>();
        return;
    }
    m_backend = std::make_shared<platform::LoopbackMidiBackend>();
    m_emulator = std::make_unique<KeyboardEmulator>(m_backend);
    // The port is added before the communicator exists, because searchAtStart has it look for the
    // keyboard as it starts.
    m_emulator->addPort();
    CommunicatorEnvironment env;
    env.midiBackend = m_backend;
    env.replyTimeoutMs = options.replyTimeoutMs;
    env.blockingWaitLimitMs = options.replyTimeoutMs * 10;
    env.searchAtStart = true;
    // The emulator answers the probe at once, so the bound costs nothing
    // here; on a loaded machine a tight one left the keyboard unfound and
    // every later message went nowhere.
    env.probeTimeoutMs = kEventWaitMs;
    // Set before instance() is called, so that the communicator starts on the loopback backend
    // with these timeouts.
    BaseKeyboardCommunicator::setEnvironment(env);
    m_communicator = ted::comm::KeyboardCommunicatorTed::instance();
    // The search itself may have left messages in the log; the log is emptied and the mark set to
    // match.
    m_logStart = 0;
    if (m_emulator)
        m_emulator->clearLog();
}

EditorTestHost::~EditorTestHost()
{
    // Pages before the sets they show; the communicator before the emulator
    // it talks to.
    m_windows.clear();
    m_pages.clear();
    m_sets.clear();
    delete m_communicator.data();
    // Puts the defaults back so that a communicator made later does not get this host's backend
    // and timeouts.
    BaseKeyboardCommunicator::setEnvironment(CommunicatorEnvironment());
    m_emulator.reset();
    m_backend.reset();
    m_unplugged.reset();
}

// The host owns the set, so the returned pointer is good until the host is destroyed. The raw
// pointer is taken first because the move empties the unique_ptr.
ted::data::PsDataContainer *EditorTestHost::createSet(Category category, int area)
{
    auto set = std::make_unique<ted::data::PsDataContainer>(category);
    ted::data::PsDataContainer *p = set.get();
    p->m_areaNumber = area;
    m_sets.push_back(std::move(set));
    watch(p);
    return p;
}

// Key and value are read back from the set when the signal arrives, so a write shows what was
// stored and not what was typed. Watching a set twice would record each write twice.
void EditorTestHost::watch(ted::data::PsDataContainer *set)
{
    connect(set, &ted::data::PsDataContainer::sent, this,
            [this, set](Category category, uint id, const dman::sysex::BlockNumber &block, uint index) {
                Write w;
                w.category = category;
                w.id = id;
                w.block = block;
                w.index = index;
                w.key = set->getKey(id, block, index);
                w.value = set->getData(w.key);
                m_writes.append(w);
            });
}

// The page gets its set before it is asked for its keys, lists and initial state; unlocking comes
// last, once the page is filled.
void EditorTestHost::open(ted::gui::EditorWidgetBase *page, ted::data::PsDataContainer *set)
{
    page->setPsData(set);
    set->m_uselessKeys = page->uselessKeys();
    page->reloadListItems();
    page->initialize();
    set->unlock();
}

bool EditorTestHost::flush(int timeoutMs)
{
    if (!m_communicator)
        return true;
    // Commands of one priority run in the order they were queued: once a
    // marker queued behind them has run, they have all gone out.
    const bool done = m_communicator->runBlocking(
        dman::comm::CommandPointer(new ted::comm::WaitCommand(0)), dman::comm::CommandQueue::Normal, timeoutMs);
    // Leaving the queue is not yet arriving, so delivery is awaited as well. Each wait has the
    // full limit: with 1000 ms the call can take about 2000.
    return done && m_emulator->waitUntilDelivered(timeoutMs);
}

void EditorTestHost::disconnectKeyboard()
{
    if (!m_communicator)
        return;
    m_communicator->communicationThread()->clear();
    m_communicator->cancelAllCommands();
    m_communicator->close();
}

// Calls qVerify directly because the QVERIFY macro returns without a value, which does not compile
// in a function that returns a list. A failed flush therefore fails the test, but the list is
// still built.
QList<EditorTestHost::Message> EditorTestHost::received(quint8 action)
{
    QList<Message> list;
    if (!m_emulator)
        return list;
    // Taken before the queue emptied, the list would lack what is still to go
    // out, and a test expecting nothing sent would pass on it.
    QTest::qVerify(flush(), "flush()", "every queued command went out before the list was taken", __FILE__,
                   __LINE__);
    for (const QByteArray &m : m_emulator->toKeyboardSince(m_logStart)) {
        // The length is tested before the action byte is read, and messages with nothing after the
        // head are left out.
        if (m.size() > sx::ACTION_OFFSET && quint8(m.at(sx::ACTION_OFFSET)) == action
            && m.size() >= sx::IP_HEAD_LENGTH + 1)
            list.append(decode(m));
    }
    return list;
}

QList<EditorTestHost::Message> EditorTestHost::messages()
{
    return received(KeyboardEmulator::kActionIps);
}

QList<EditorTestHost::Message> EditorTestHost::reads()
{
    return received(KeyboardEmulator::kActionIpr);
}

void EditorTestHost::clearMessages()
{
    if (!m_emulator)
        return;
    // Without the flush, messages still queued from an earlier edit would land behind the mark and
    // be taken for the next edit's.
    flush();
    m_logStart = m_emulator->toKeyboardCount();
}

void EditorTestHost::clear()
{
    clearWrites();
    clearMessages();
}

// Takes the address from the message, but the block depth and value width from the dictionary row
// it names. Input shorter than a head comes back with only its bytes filled in.
EditorTestHost::Message EditorTestHost::decode(const QByteArray &bytes)
{
    Message m;
    m.bytes = bytes;
    if (bytes.size() < sx::IP_HEAD_LENGTH)
        return m;
    const KeyboardEmulator::ParameterHead head = KeyboardEmulator::parseParameterHead(bytes);
    m.category = head.key.category;
    m.memType = head.key.memType;
    m.number = head.key.number;
    m.id = head.key.id;
    m.element = head.key.element;
    const dman::sysex::PS::ParameterAttrib &row =
        PsGetParameterAttrib(dman::sysex::PS::Category(m.category), quint32(m.id));
    const int depth = qMin(row.blockSizes.count(), 4);
    for (int i = 0; i < depth; ++i)
        m.block.append(static_cast<unsigned short>(head.key.blocks[std::size_t(i)]));
    const int width = row.bitWidth;
    const int size = int(sx::bit2byteLength(quint8(width)));
    // Only parameter writes have their values decoded; for other actions the list stays empty.
    if (bytes.at(sx::ACTION_OFFSET) == char(KeyboardEmulator::kActionIps) && size > 0) {
        for (int i = 0; i < head.count; ++i) {
            const int at = sx::IP_HEAD_LENGTH + i * size;
            // Stops when a value would reach the message's last byte, which in a SysEx message is
            // the end mark. With size 2 and five bytes after the head, values at 0 and 2 are read
            // and one at 4 is not, whatever the count says.
            if (at + size >= bytes.size())
                break;
            m.values.append(sx::decodeFrom7bit(bytes.constData() + at, quint8(width)));
        }
    }
    return m;
}

void EditorTestHost::setKeyboardValue(Category category, MemType memType, int number, int id,
                                      const QVector<unsigned short> &block, int element, quint32 value)
{
    if (m_emulator)
        m_emulator->setValue(keyOf(category, memType, number, id, block, element), value);
}

// Without an emulator this gives 0, which looks the same as a stored 0.
quint32 EditorTestHost::keyboardValue(Category category, MemType memType, int number, int id,
                                      const QVector<unsigned short> &block, int element) const
{
    return m_emulator ? m_emulator->value(keyOf(category, memType, number, id, block, element)) : 0;
}

} // namespace test
} // namespace kov
