#pragma once

#include "tests/support/KeyboardEmulator.h"

#include <QList>
#include <QMutex>
#include <QPair>
#include <QQueue>
#include <QVector>

#include <functional>
#include <map>

namespace kov {
namespace test {

// The keyboard's memories behind the System parameters that the developer
// monitors use as ports, added to a KeyboardEmulator:
// - DSP memories, an address parameter and a data parameter each: PRAM A
//   58/59, PRAM B 60/61, WRAM 62/63, DRAM 64/65, TRAM 66/67, MPRAM 68/69
//   (2048 elements, the others 256), VARAM 70 with the high word 71 and the
//   low word 72;
// - the resonator arrays 138 to 154 (92 elements, or 1 for the linear biases,
//   attack rates and total volumes) behind the index 137;
// - the four FIR tables of 512 coefficients: target 155, address 156, data 157.
// A write of an address (index, target) selects the element; a write of a
// data parameter stores into it; a read of a data parameter answers the
// element the last address write selected (0 past the end). Every other
// message goes to the handlers it found, which it puts back when destroyed.
//
// Faults on demand, counted over the data reads from the moment they are
// queued: a read that goes unanswered, or one answered with a wrong value.
// Build it after the emulator and destroy it before; while it lives it owns
// the emulator's IPR and IPS handlers, and destroying it waits for a call of
// them under way. GUI-thread callers and the emulator's sender thread share
// its state under one lock.
class EmulatorPortMemory
{
public:
    struct Fault {
        enum Kind { NoAnswer, WrongValue };
        Kind kind = NoAnswer;
        int read = 1;  // the n-th data read from now (1: the next)
        int count = 1; // this many reads in a row
        quint32 value = 0;
    };

    explicit EmulatorPortMemory(KeyboardEmulator &emulator);
    ~EmulatorPortMemory();
    EmulatorPortMemory(const EmulatorPortMemory &) = delete;
    EmulatorPortMemory &operator=(const EmulatorPortMemory &) = delete;

    // The element of the memory behind a data parameter (for VARAM the id of
    // its high or low word; for FIR 157 with the table as selector).
    quint32 value(int dataId, int element, int table = 0) const;
    void setValue(int dataId, int element, quint32 value, int table = 0);
    // The element a data parameter reads next.
    int selected(int dataId) const;

    void queueFault(const Fault &fault);
    // Told true when the next data read is one a fault leaves unanswered
    // (once the read before it is answered, or when the fault is queued for
    // the very next read), false once the last read of such a run has gone
    // unanswered. A test's communicator takes the short reply bound of a
    // silent keyboard in between, so that the reads answered around the run
    // wait as long as a loaded machine needs. Called under the memory's lock,
    // on the emulator's sender thread or the caller's of queueFault().
    void setSilenceNotice(std::function<void(bool silent)> notice);
    // Every port write (address and data), in order, as (id, value).
    QList<QPair<int, quint32>> writes() const;
    int readCount() const;
    void clear();

    // The element count of the memory behind a data parameter; 0 for none.
    static int sizeOf(int dataId);

private:
    QList<QByteArray> onIpr(int port, const QByteArray &message);
    QList<QByteArray> onIps(int port, const QByteArray &message);
    // The address parameter that selects a data parameter's element; -1 when
    // the id is no data port.
    static int addressOf(int dataId);
    QVector<quint32> &memory(int dataId, int table);
    // Whether a fault leaves data read `read` unanswered.
    bool unanswered(int read) const;

    KeyboardEmulator &m_emulator;
    KeyboardEmulator::ActionHandler m_previousIpr;
    KeyboardEmulator::ActionHandler m_previousIps;
    mutable QMutex m_mutex;
    std::map<std::pair<int, int>, QVector<quint32>> m_memories; // (data id, table)
    std::map<int, quint32> m_addresses;                          // address id -> value
    QList<QPair<int, quint32>> m_writes;
    QList<Fault> m_faults; // their reads counted from now
    int m_reads = 0;
    std::function<void(bool)> m_silenceNotice;
};

} // namespace test
} // namespace kov
