/*
 * Gives the emulator memories that are reached through an address parameter and a data parameter
 * of the System category. Writing the address selects a cell, and a later read or write of the
 * data parameter works on that cell, so the address has to come first. The class puts itself in
 * front of the IPR and IPS handlers it finds and passes on reads that do not concern it, while
 * every write still goes to the earlier handler or the store. Cells, selected addresses, the write
 * log and the read faults share one mutex.
 */
#include "tests/support/EmulatorPortMemory.h"

#include "dm/source/midi/sysex/SysExTypes.h"
#include "dm/source/ps/PsIds.h"
#include "tests/support/EmulatorSystemChannel.h"

#include <QMutexLocker>

namespace kov {
namespace test {

namespace sx = dman::sysex;
namespace PS = dman::sysex::PS;
namespace Id = PS::Id::System;

namespace {

constexpr int kReso92 = 92;
constexpr int kFirEntries = 512;

bool isIpMessage(const QByteArray &m)
{
    // The size test comes first so that the first and last bytes exist when they are looked at.
    return m.size() >= sx::IP_HEAD_LENGTH + 1 && quint8(m.at(0)) == sx::SYSEX_START
        && quint8(m.at(m.size() - 1)) == sx::SYSEX_END;
}

} // namespace

// The earlier handlers are fetched before the new ones replace them, and the destructor puts them
// back. Objects that wrap the same actions should therefore be destroyed in reverse order of
// construction.
EmulatorPortMemory::EmulatorPortMemory(KeyboardEmulator &emulator)
    : m_emulator(emulator)
    , m_previousIpr(emulator.actionHandler(KeyboardEmulator::kActionIpr))
    , m_previousIps(emulator.actionHandler(KeyboardEmulator::kActionIps))
{
    m_emulator.setActionHandler(KeyboardEmulator::kActionIpr,
                                [this](int port, const QByteArray &m) { return onIpr(port, m); });
    m_emulator.setActionHandler(KeyboardEmulator::kActionIps,
                                [this](int port, const QByteArray &m) { return onIps(port, m); });
}

EmulatorPortMemory::~EmulatorPortMemory()
{
    m_emulator.setActionHandler(KeyboardEmulator::kActionIpr, m_previousIpr);
    m_emulator.setActionHandler(KeyboardEmulator::kActionIps, m_previousIps);
}

// Returns the parameter that selects the cell for a data parameter, or -1 when the id is no such
// data. Callers use the negative result as the test for ids to leave alone.
int EmulatorPortMemory::addressOf(int dataId)
{
    switch (dataId) {
    case Id::SYSTEM_DSP_PARAM_DATA: return Id::SYSTEM_DSP_PARAM_ADRS;
    case Id::SYSTEM_DSP_PBRAM_DATA: return Id::SYSTEM_DSP_PBRAM_ADRS;
    case Id::SYSTEM_DSP_WRAM_DATA: return Id::SYSTEM_DSP_WRAM_ADRS;
    case Id::SYSTEM_DSP_DRAM_DATA: return Id::SYSTEM_DSP_DRAM_ADRS;
    case Id::SYSTEM_DSP_TRAM_DATA: return Id::SYSTEM_DSP_TRAM_ADRS;
    case Id::SYSTEM_DSP_MPRAM_DATA: return Id::SYSTEM_DSP_MPRAM_ADRS;
    case Id::SYSTEM_DSP_VARAM_DATA_H:
    // Both halves share one address, but each has its own cells, because memory() keys them by
    // data id.
    case Id::SYSTEM_DSP_VARAM_DATA_L: return Id::SYSTEM_DSP_VARAM_ADRS;
    case Id::SYSTEM_FIR_DATA: return Id::SYSTEM_FIR_ADRS;
    default:
        if (dataId >= int(Id::SYSTEM_RESO_DAMPER_ENVELOPE_CURRENT) && dataId <= int(Id::SYSTEM_RESO_TOTAL_VOLUME_RATE))
            return Id::SYSTEM_RESO_KEY;
        return -1;
    }
}

int EmulatorPortMemory::sizeOf(int dataId)
{
    switch (dataId) {
    case Id::SYSTEM_DSP_MPRAM_DATA: return 2048;
    case Id::SYSTEM_FIR_DATA: return kFirEntries;
    case Id::SYSTEM_RESO_DAMPER_ENVELOPE_RATE_LINEAR_BIAS:
    case Id::SYSTEM_RESO_DAMPER_ENVELOPE_ATTACK_RATE:
    case Id::SYSTEM_RESO_RESONANCE_ENVELOPE_RATE_LINEAR_BIAS:
    case Id::SYSTEM_RESO_RESONANCE_ENVELOPE_ATTACK_RATE:
    case Id::SYSTEM_RESO_TOTAL_VOLUME_CURRENT:
    case Id::SYSTEM_RESO_TOTAL_VOLUME_TARGET:
    case Id::SYSTEM_RESO_TOTAL_VOLUME_RATE: return 1;
    default:
        // The single-cell ids are listed above because this test would otherwise give an id of the
        // same address group, such as SYSTEM_RESO_TOTAL_VOLUME_RATE, 92 cells.
        if (addressOf(dataId) == int(Id::SYSTEM_RESO_KEY))
            return kReso92;
        return addressOf(dataId) < 0 ? 0 : 256;
    }
}

// Creates the cells, all zero, on first use. The table number counts just for SYSTEM_FIR_DATA; for
// other ids it is replaced with 0, so they keep one memory whatever table is selected. The caller
// holds m_mutex.
QVector<quint32> &EmulatorPortMemory::memory(int dataId, int table)
{
    QVector<quint32> &cells = m_memories[{dataId, dataId == int(Id::SYSTEM_FIR_DATA) ? table : 0}];
    if (cells.isEmpty())
        cells.resize(sizeOf(dataId));
    return cells;
}

quint32 EmulatorPortMemory::value(int dataId, int element, int table) const
{
    QMutexLocker lock(&m_mutex);
    // The cast is needed because even a read may create the memory. An element outside it reads as
    // 0.
    return const_cast<EmulatorPortMemory *>(this)->memory(dataId, table).value(element);
}

void EmulatorPortMemory::setValue(int dataId, int element, quint32 value, int table)
{
    QMutexLocker lock(&m_mutex);
    QVector<quint32> &cells = memory(dataId, table);
    if (element >= 0 && element < cells.size())
        cells[element] = value;
}

int EmulatorPortMemory::selected(int dataId) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_addresses.find(addressOf(dataId));
    // Before the first write of the address, cell 0 is the selected one.
    return it == m_addresses.end() ? 0 : int(it->second);
}

void EmulatorPortMemory::queueFault(const Fault &fault)
{
    QMutexLocker lock(&m_mutex);
    Fault counted = fault;
    // The caller counts from the next read, while the stored number is absolute: after 4 reads, a
    // fault for read 1 is kept as read 5.
    counted.read += m_reads;
    m_faults.append(counted);
    // When the very next read is to be silent, onIpr would be too late to tell, so the notice goes
    // out here, with m_mutex held.
    if (m_silenceNotice && unanswered(m_reads + 1))
        m_silenceNotice(true);
}

void EmulatorPortMemory::setSilenceNotice(std::function<void(bool silent)> notice)
{
    QMutexLocker lock(&m_mutex);
    m_silenceNotice = std::move(notice);
}

bool EmulatorPortMemory::unanswered(int read) const
{
    for (const Fault &fault : m_faults) {
        // The end is exclusive: read 5 with count 2 covers reads 5 and 6.
        if (fault.kind == Fault::NoAnswer && read >= fault.read && read < fault.read + fault.count)
            return true;
    }
    return false;
}

QList<QPair<int, quint32>> EmulatorPortMemory::writes() const
{
    QMutexLocker lock(&m_mutex);
    return m_writes;
}

int EmulatorPortMemory::readCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_reads;
}

void EmulatorPortMemory::clear()
{
    QMutexLocker lock(&m_mutex);
    // Has to come before the faults are cleared, since unanswered() finds nothing afterwards and
    // the listener would go on expecting silence. The read count, the cells and the addresses are
    // kept.
    if (m_silenceNotice && unanswered(m_reads + 1))
        m_silenceNotice(false);
    m_writes.clear();
    m_faults.clear();
}

QList<QByteArray> EmulatorPortMemory::onIpr(int port, const QByteArray &message)
{
    // A read is exactly the head and the closing byte; anything longer goes to the earlier
    // handler. So do reads of several elements, below.
    if (message.size() != sx::IP_HEAD_LENGTH + 1 || !isIpMessage(message))
        return m_previousIpr ? m_previousIpr(port, message) : QList<QByteArray>();
    const KeyboardEmulator::ParameterHead head = KeyboardEmulator::parseParameterHead(message);
    if (head.key.category != PS::System || addressOf(head.key.id) < 0 || head.count != 1)
        return m_previousIpr ? m_previousIpr(port, message) : QList<QByteArray>();

    QMutexLocker lock(&m_mutex);
    const int read = ++m_reads;
    // The address stays where it is after a read, so reading the data again returns the same cell.
    const int address = int(m_addresses[addressOf(head.key.id)]);
    const int table = int(m_addresses[Id::SYSTEM_FIR_TARGET]);
    quint32 v = memory(head.key.id, table).value(address);
    // The next read's command is made once this one has its answer or has
    // been given up on: the notice comes in time for its bound.
    const bool silent = unanswered(read);
    // Tells of changes only. With reads 5 and 6 silent, read 5 sends no notice because the next is
    // silent too, and read 6 announces that answers return.
    if (m_silenceNotice && silent != unanswered(read + 1))
        m_silenceNotice(!silent);
    if (silent)
        return {};
    for (const Fault &fault : std::as_const(m_faults)) {
        // If several faults cover this read, the value of the one queued last is sent. The cell
        // itself keeps its value.
        if (read >= fault.read && read < fault.read + fault.count)
            v = fault.value;
    }
    // The answer reuses the request's head with the action changed to IPS, so it names the same
    // parameter, and then adds the value in 7-bit bytes.
    QByteArray reply = message.left(sx::IP_HEAD_LENGTH);
    reply[sx::ACTION_OFFSET] = char(sx::IPS);
    sx::encodeTo7bit(reply, quint8(sx::parameterBitWidth(PS::System, unsigned(head.key.id))), v);
    reply.append(char(sx::SYSEX_END));
    return {reply};
}

QList<QByteArray> EmulatorPortMemory::onIps(int port, const QByteArray &message)
{
    // The store (and whatever else handled IPS) takes every write as before.
    const QList<QByteArray> none = m_previousIps ? m_previousIps(port, message) : applyIpsToStore(m_emulator, message);
    if (!isIpMessage(message) || message.size() < sx::IP_HEAD_LENGTH + 1)
        return none;
    const KeyboardEmulator::ParameterHead head = KeyboardEmulator::parseParameterHead(message);
    if (head.key.category != PS::System)
        return none;
    const int id = head.key.id;
    // Address parameters are recognised by their data id following directly, within the DSP range.
    // The ones named singly are accepted without that test; SYSTEM_FIR_TARGET selects a table
    // rather than a cell.
    const bool isAddress = id == int(Id::SYSTEM_RESO_KEY) || id == int(Id::SYSTEM_FIR_TARGET)
        || id == int(Id::SYSTEM_FIR_ADRS) || id == int(Id::SYSTEM_DSP_VARAM_ADRS)
        || (addressOf(id + 1) == id && id >= int(Id::SYSTEM_DSP_PARAM_ADRS) && id <= int(Id::SYSTEM_DSP_MPRAM_ADRS));
    if (!isAddress && addressOf(id) < 0)
        return none;
    const quint32 v = m_emulator.value(head.key);
    QMutexLocker lock(&m_mutex);
    // Address and data writes are logged together in order of arrival, including data writes whose
    // address lies past the end of the memory.
    m_writes.append({id, v});
    if (isAddress) {
        m_addresses[id] = v;
    } else {
        QVector<quint32> &cells = memory(id, int(m_addresses[Id::SYSTEM_FIR_TARGET]));
        // After address 17, writing 9 to SYSTEM_DSP_PARAM_DATA puts 9 in cell 17. A second data
        // write replaces it, as the address does not move on.
        const int address = int(m_addresses[addressOf(id)]);
        if (address < cells.size())
            cells[address] = v;
    }
    return none;
}

} // namespace test
} // namespace kov
