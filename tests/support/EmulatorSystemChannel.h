#pragma once

#include "dm/source/ps/PsTypes.h"
#include "tests/support/KeyboardEmulator.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QVector>

#include <map>
#include <tuple>

namespace kov {
namespace test {

// The System parameters that the keyboard offers as a command channel, added
// to a KeyboardEmulator: writes of 167 (category), 168 (memory type) and 169
// (number) select a set; reads of 175 (exists), 176 (size), 177 (name), 179
// (area size), 181 (free size), 182 (highest number) and 183 (bulk sessions
// enabled) describe the selection. Every other parameter message is answered
// from the emulator's store as before.
//
// A set is described as the emulator's memory holds it (its size, and the
// name inside its data where its category's sets carry one), unless a test
// described it with setSet: that description wins until removeSet, so that a
// listing can tell what the data do not (a name, a size that does not
// answer, an area that does not exist).
//
// The free size follows what is stored: a set stored or cleared after the
// area was described takes or gives back the bytes by which it differs from
// what its area held (an area the user never stored to holds its category's
// empty data, which count as used). The phrase memory is described from the
// start as the keyboard reports it: 1048572 bytes less 4 for each of its
// 1000 areas, of which the 44 bytes of every area's empty phrase are used.
//
// Choices where the protocol leaves the keyboard's behaviour open:
// - a read about a set that does not exist answers 0 for its size and a name
//   of sixteen 0 values;
// - a category without configured sizes (all but the phrases) answers 0 for
//   area, free size and highest number;
// - the selection starts at category 49, memory type 4, number 0.
//
// Build it after the emulator and destroy it before; while it lives it owns
// the emulator's IPR and IPS handlers, and destroying it waits for a call of
// them under way. Its state is guarded by its own lock, since the emulator
// answers on the sender's thread.
class EmulatorSystemChannel
{
public:
    static constexpr int NAME_LENGTH = 16;

    struct Selection {
        int category = dman::sysex::PS::CategoryNone;
        int memType = dman::sysex::PS::MemTypeNone;
        int number = 0;
    };

    struct SetInfo {
        bool exists = true;
        QVector<quint32> name; // up to 16 values; padded with blanks
        quint32 size = 0;
        bool sizeAnswers = true; // false: a read of its size is not answered
        // Reads of name elements from this index on are not answered.
        int nameAnsweredElements = NAME_LENGTH;
    };

    explicit EmulatorSystemChannel(KeyboardEmulator &emulator);
    ~EmulatorSystemChannel();
    EmulatorSystemChannel(const EmulatorSystemChannel &) = delete;
    EmulatorSystemChannel &operator=(const EmulatorSystemChannel &) = delete;

    // The name text becomes one value per character.
    void setSet(int category, int memType, int number, const QString &name, quint32 size, bool exists = true);
    void setSet(int category, int memType, int number, const SetInfo &info);
    void removeSet(int category, int memType, int number);

    // The category's user area as the keyboard holds it now: its size and
    // its free size; later stores and clears change the free size.
    void setAreaSize(int category, quint32 areaSize, quint32 freeSize);
    static constexpr int PHRASE_AREAS = 1000;
    static constexpr quint32 PHRASE_EMPTY_SIZE = 44;
    static constexpr quint32 PHRASE_AREA_SIZE = 1048572u - 4u * PHRASE_AREAS;
    void setMaxNumber(int category, quint32 count);
    void setBulkSessionEnable(quint32 value);

    Selection selection() const;
    // Every write to the channel (167 to 169 and any other System id), in
    // order, as (id, value).
    QList<QPair<int, quint32>> channelWrites() const;
    // How many reads of the id were answered or refused.
    int readCount(int id) const;
    void clearCounters();

    static QVector<quint32> nameValues(const QString &text);

private:
    using SetKey = std::tuple<int, int, int>;

    QList<QByteArray> onIpr(int port, const QByteArray &message);
    QList<QByteArray> onIps(int port, const QByteArray &message);
    // The selected set as a test described it, else as the keyboard's
    // memory holds it.
    SetInfo selectedSet() const;
    // False: no answer. Otherwise the value of element `element` of `id`.
    bool channelValue(int id, int element, const SetInfo &set, quint32 *value) const;

    KeyboardEmulator &m_emulator;
    mutable QMutex m_mutex;
    Selection m_selection;
    std::map<SetKey, SetInfo> m_sets;
    struct Area {
        quint32 size = 0;
        quint32 free = 0;  // when described
        qint64 held = 0;   // the stored sets' bytes beyond their empty data then
    };
    std::map<int, Area> m_areas;
    std::map<int, quint32> m_maxNumbers;
    quint32 m_bulkEnable = 1;
    QList<QPair<int, quint32>> m_writes;
    std::map<int, int> m_reads;
};

// The emulator's plain parameter answers, for handlers that take over IPR and
// IPS and pass on what they do not handle.
QList<QByteArray> answerIprFromStore(KeyboardEmulator &emulator, const QByteArray &message);
QList<QByteArray> applyIpsToStore(KeyboardEmulator &emulator, const QByteArray &message);

} // namespace test
} // namespace kov
