#pragma once

#include "dm/source/ps/ParameterAttrib.h"
#include "dm/source/ps/PsTypes.h"
#include "toneeditor/data/PsDataSpecifier.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>

#include <cstring>
#include <functional>
#include <memory_resource>
#include <unordered_map>

namespace kov {
namespace ted {
namespace comm {
class KeyboardCommunicatorTed;
}
namespace data {

// One parameter set in memory: parameter key ("block|ID_NAME|element") to
// value text, and where the set lives on the keyboard. Every accepted write
// goes to the keyboard at once as one parameter message. GUI thread only.
class PsDataContainer : public QObject
{
    Q_OBJECT

public:
    using Category = dman::sysex::PS::Category;
    using MemType = dman::sysex::PS::MemType;
    using BlockNumber = dman::sysex::BlockNumber;

    PsDataContainer(Category category, QObject *parent = nullptr);
    ~PsDataContainer() override;

    Category category() const { return m_category; }
    QString name() const { return m_name; }
    MemType memType() const { return m_memType; }

    // Keys
    static QString getKey(Category category, unsigned int id, const QVector<unsigned short> &block, unsigned int index);
    QString getKey(unsigned int id, const QVector<unsigned short> &block, unsigned int index) const;
    static QString blockToString(const QVector<unsigned short> &block);
    // False when the key's ID name is not one of the category's: such a key
    // names no parameter (its id then reads 0, as for a known id 0).
    bool extractPsInfoFromKey(const QString &key, unsigned int &id, QVector<unsigned short> &block,
                              unsigned int &index) const;
    bool extractPsInfoFromKey(const QString &key, PsDataSpecifier &spec) const;
    unsigned int extractPsIdFromKey(const QString &key) const;
    bool existData(const QString &key) const;
    bool existData(unsigned int id, const QVector<unsigned short> &block, unsigned int index) const;
    QList<QPair<QString, QString>> searchLine(const QString &pattern) const;

    // Value conversion
    QString psValueToString(Category category, unsigned int id, unsigned int value,
                            const QVector<unsigned short> &block, unsigned int index) const;
    QString psValueToString(Category category, const QString &key, unsigned int value) const;
    unsigned int stringToPsValue(const QString &text, int id, const QVector<unsigned short> &block, unsigned int index) const;
    unsigned int stringToPsValue(const QString &text, const QString &key) const;
    unsigned int defaultPsValue(const QString &key) const;
    QString defaultPsString(const QString &key) const;

    // Reads; none inserts into the map.
    QString getData(const QString &key) const;
    // Whether the set holds the key itself, rather than reading its default.
    bool holds(const QString &key) const { return m_data.find(key) != m_data.end(); }
    QString getData(unsigned int id, const QVector<unsigned short> &block, unsigned int index) const;
    unsigned int getDataAsPsValue(const QString &key) const;
    // The same for a key the caller has parsed into spec already.
    unsigned int getDataAsPsValue(const QString &key, const PsDataSpecifier &spec) const;
    unsigned int getDataAsPsValue(unsigned int id, const QVector<unsigned short> &block, unsigned int index) const;
    unsigned int getDataAsUInt(unsigned int id, const QVector<unsigned short> &block, unsigned int index) const;

    // Writes and sends
    void setData(const QString &text, unsigned int id, const QVector<unsigned short> &block, unsigned int index, bool send);
    void setData(unsigned int value, unsigned int id, const QVector<unsigned short> &block, unsigned int index, bool send);
    // The key forms skip a key whose ID name the category does not know.
    void setData(const QString &key, const QString &text);
    void setData(unsigned int value, const QString &key);
    // False when the keyboard gave no value: the stored value then stays.
    // The value goes into this set alone, never into the linked sets.
    bool setDataFromKeyboard(unsigned int id, MemType memType, unsigned int area,
                             const QVector<unsigned short> &block, unsigned int index);
    bool setDataFromKeyboard(const QString &key, MemType memType, unsigned int area);
    // Queues the value's parameter message; false when it could not be
    // queued (the value is then not on the keyboard) or the set does not
    // talk to the keyboard.
    bool sendData(const QString &text, unsigned int id, const QVector<unsigned short> &block, unsigned int index);
    bool sendData(const QString &key, const QString &text);
    bool sendCurrentData(unsigned int id, const QVector<unsigned short> &block, unsigned int index);
    bool sendCurrentData(const QString &key);

    // Journal: while one is kept, every write this set takes in records its
    // key with the text it held before the first write and after the last.
    // An undo step is built from it, so that a step holds every key an edit
    // wrote, the mirrors and corrections the edit made on the way included.
    struct JournalEntry {
        QString key;
        QString before;
        QString after;
        // False when the first write created the key; before is then the
        // default text the set read as.
        bool existed = true;
        // A write of it went to the keyboard.
        bool sent = false;
    };
    // Nests; the outermost stop hands the entries over in the order of
    // their first write.
    void startJournal();
    QList<JournalEntry> stopJournal();
    bool isJournaling() const { return m_journalDepth > 0; }
    // Removes a key without sending: an undo of the write that created it.
    void removeData(const QString &key);
    // Puts a key back as undo and redo do, in this set alone, never
    // repeated on the linked sets. held false removes it, so that
    // the set reads its default again, and what goes to the keyboard is
    // what the set then reads: a default that follows another key (a DSP
    // parameter's follows its algorithm) follows the value put back before
    // it, not the one the edit found. send false stores without a message.
    // A removed key that read as the set now reads still changes what a
    // save writes: changed() and changed(name) then go out alone.
    void restoreData(const QString &key, const QString &text, bool held, bool send);

    // While one lives, a write stays in the set it is made to: undo and redo
    // put back each set's own values, and a read from the keyboard fills the
    // set it was made for, which no link may repeat on another.
    class LinksHeld
    {
    public:
        LinksHeld() { ++s_linksHeld; }
        ~LinksHeld() { --s_linksHeld; }
        LinksHeld(const LinksHeld &) = delete;
        LinksHeld &operator=(const LinksHeld &) = delete;
    };
    // While one lives, no set takes a write: an announcement that names no
    // new value (text a field refuses, or its own text entered again) runs
    // whatever code its control reaches, bound or not, and none of it may
    // change a row or make a step of it. A message of what a set holds
    // (sendCurrentData) still goes out.
    class WritesHeld
    {
    public:
        WritesHeld() { ++s_writesHeld; }
        ~WritesHeld() { --s_writesHeld; }
        WritesHeld(const WritesHeld &) = delete;
        WritesHeld &operator=(const WritesHeld &) = delete;
    };
    // The sets a write to this set reaches through its links right now,
    // each once and this set left out; none while links are held.
    QList<PsDataContainer *> linksReached() const;

    // While one lives, the set stands in for one set its writes reach: it
    // keeps, journals and sends none of the writes it takes and passes each
    // on to that set alone, which stores it without a message, as every
    // linked write; editEachReached reaches that set alone. A page's edit
    // path then writes that set as it writes the shown one, each value it
    // derives computed from what that set holds: the synchronizer runs a
    // partner's edit so for each further selected row, with the row's own
    // value for the partner.
    class StandIn
    {
    public:
        StandIn(PsDataContainer *set, PsDataContainer *reached);
        ~StandIn();
        StandIn(const StandIn &) = delete;
        StandIn &operator=(const StandIn &) = delete;

    private:
        QPointer<PsDataContainer> m_set;
    };

    // Whether the keyboard holds this set's values: false while the set
    // stands in for a further selected row, whose values the keyboard
    // never holds. A page's edit path talks to the keyboard only through
    // the set it writes (keyboard()), so that a stand-in holds back every
    // message of the page's own (a channel message, a controller reset, a
    // memory write) and every read-back: what only the keyboard can tell
    // is derived for such a set from the model's own tables.
    bool talksToKeyboard() const { return !m_standingIn; }
    // The editors' communicator for this set's own messages and reads; null
    // where the set does not talk to the keyboard (or none is there).
    comm::KeyboardCommunicatorTed *keyboard() const { return talksToKeyboard() ? keyComm() : nullptr; }

    // The one way to write a value that follows from a set's own other
    // values (one half of a packed pair, one bit of a mask, a block kept
    // aside, a range kept in order): a plain write would give every linked
    // set what was computed from this one. edit runs on this set, then on
    // each set a write to it reaches, with the links held, so that each
    // computes what it stores from what it holds itself. send is true for
    // this set alone: the keyboard holds the shown set's values, and a
    // linked set stores its own without a message, as every linked write.
    // A set standing in is not the shown one: its edit is given false.
    using EachSetEdit = std::function<void(PsDataContainer *set, bool send)>;
    void editEachReached(const EachSetEdit &edit);
    // The common case: the key's new text in each set from the text that
    // set holds there (its default where it holds none). Sets of another
    // category are left alone: the key names nothing of theirs.
    using HeldTextEdit = std::function<QString(const PsDataContainer &set, const QString &held)>;
    void deriveEachReached(const QString &key, const HeldTextEdit &derive);

    // While one lives, the set takes no write: what a control announces
    // while the page refills or shows it is not taken for an edit.
    class Locked
    {
    public:
        explicit Locked(PsDataContainer *set)
            : m_set(set)
        {
            if (m_set)
                m_set->lock();
        }
        ~Locked()
        {
            if (m_set)
                m_set->unlock();
        }
        Locked(const Locked &) = delete;
        Locked &operator=(const Locked &) = delete;

    private:
        QPointer<PsDataContainer> m_set;
    };

    // While one lives, the set holds back its message of one key whose
    // value is not the given one (a control's Default that stores the
    // default's neighbour, which the act then puts right): a later message
    // of the key goes out as usual and stands for the held one; at the end
    // a message still held goes out with what the set then holds, once.
    class MessageHeld
    {
    public:
        MessageHeld(PsDataContainer *set, const QString &key, const QString &unless);
        ~MessageHeld();
        MessageHeld(const MessageHeld &) = delete;
        MessageHeld &operator=(const MessageHeld &) = delete;

    private:
        QPointer<PsDataContainer> m_set;
    };

    // While one lives (they nest), the set's messages wait: an act that
    // writes a key and then puts it right (an end of a range past the other
    // end, which gives way to it) tells the keyboard each key once, with
    // the value the set keeps, in the order the keys were first written,
    // when the outermost ends.
    class MessagesOnce
    {
    public:
        explicit MessagesOnce(PsDataContainer *set);
        ~MessagesOnce();
        MessagesOnce(const MessagesOnce &) = delete;
        MessagesOnce &operator=(const MessagesOnce &) = delete;

    private:
        QPointer<PsDataContainer> m_set;
    };

    // Whole map
    // The data in key order (code unit by code unit).
    const QMap<QString, QString> &dumpedData() const;
    int dataCount() const { return int(m_data.size()); }
    // Whether some key names a parameter of the category: pairs of which
    // none does (another program's "name TAB value" lines) are no set.
    bool holdsParameterKey() const;
    void setDumpedData(const QMap<QString, QString> &data);
    void setDumpedDataWithChangedSignal(const QMap<QString, QString> &data);
    const QMap<QString, QString> &initialData() const { return m_initialData; }
    void setInitialData(const QMap<QString, QString> &data);
    // The initial data from a text file; false (and the initial data empty)
    // when it cannot be read.
    bool setInitialData(const QString &path);
    void clear(bool notify);
    void clearCompetely(bool notify);
    void assign(const PsDataContainer *other);
    void assign(const QList<QPair<QString, QString>> &pairs);

    // State
    void lock();
    void unlock();
    bool isLocked() const;
    bool isBeingFilled() const { return m_fillDepth > 0; }
    int lockCount() const { return m_lockCount; }
    bool loadingState() const { return m_loadingState; }
    void changeLoadingState(bool loading);
    void setPsRelationship(MemType memType, int area);
    QString about() const;
    // Writes to this set are repeated in the linked one, which stores them
    // but never sends them to the keyboard. A link does not own
    // its partner and ends when the partner is destroyed; links may form
    // cycles (two sets linked both ways), which a write passes once.
    void addLinkedContainer(PsDataContainer *other);
    // The linked sets that still exist.
    QList<PsDataContainer *> linkedContainers() const;

    static comm::KeyboardCommunicatorTed *keyComm();
    static const dman::sysex::PS::ParameterAttrib *specialAttribute(const QString &key);
    static void setSpecialAttribute(const QString &key, const dman::sysex::PS::ParameterAttrib &attrib);
    static QString baseNameToFileName(Category category, const QString &base);

    // The text file: "key TAB value" lines in key order, in UTF-8 (load
    // also reads UTF-16 and UTF-32 that begin with a byte order mark). save
    // throws QFile::FileError 2 and load QFile::FileError 1; a failed save
    // leaves the old file as it was, a failed load the container.
    void save(const QString &path) const;
    // The text save() writes.
    QByteArray toText() const;
    void load(const QString &path, const QString &name, MemType memType, int area);
    // A load of a file's text held in memory.
    void loadText(const QByteArray &text, const QString &name, MemType memType, int area);
    // A load of what another set has read from a file (its data and its
    // count of unreadable lines), without reading the file again.
    void load(const PsDataContainer &read, const QString &name, MemType memType, int area);
    // The lines the last load left out because it cannot read them as
    // written: lines that are not blank and hold no one "key TAB value"
    // pair, or that are not text in the file's encoding, hold a NUL or a CR
    // other than the one before their LF. A save writes the set without
    // them.
    int unreadableLines() const { return m_unreadableLines; }
    // The same count for the file as it is now; -1 when it cannot be
    // opened for reading.
    static int countUnreadableLines(const QString &path);

    // Fields the frame, the framework and the pages use directly.
    int m_areaNumber = 0;
    bool m_lockOverride = false;
    int m_sendCounter = 0;
    int m_signalBlockCounter = 0;
    QSet<QString> m_uselessKeys;

Q_SIGNALS:
    void loaded();
    void sent(kov::dman::sysex::PS::Category category, uint id, const kov::dman::sysex::BlockNumber &block,
              uint index);
    void changed();
    void changed(const QString &name);
    void changed(kov::dman::sysex::PS::Category category, uint id, const kov::dman::sysex::BlockNumber &block,
                 uint index);
    void changed(kov::ted::data::PsDataContainer *container, const QString &key);

private:
    // A key's default value; parses the key into spec on the way.
    unsigned int defaultOf(const QString &key, PsDataSpecifier &spec) const;
    unsigned int defaultOfParsed(const QString &key, const PsDataSpecifier &spec, bool named) const;
    // The value a set holds for a parsed key, or the key's default.
    unsigned int valueOfParsed(const QString &key, const PsDataSpecifier &spec, bool named) const;

    friend class PsAllParameterHandler;

    // The central write with its key already built from (id, block, index).
    void writeKeyed(const QString &key, const QString &text, unsigned int id, const QVector<unsigned short> &block,
                    unsigned int index, bool send);
    void dataChanged() { m_orderedValid = false; }
    void journalWrite(const QString &key, const QString &before, const QString &after, bool existed, bool sent);
    void emitChangedSignals(unsigned int id, const QVector<unsigned short> &block, unsigned int index,
                            const QString &key);
    void setDelegateMode(unsigned int id, const QVector<unsigned short> &block, unsigned int index) const;

    Category m_category;
    // Above 0 while a whole-set assignment fills the set: writes from
    // anywhere else (a timer or queued call run while the assignment lets
    // events through) are refused, so they cannot mix into the new data.
    int m_fillDepth = 0;
    // Key to value text. Kept hashed because a whole set is written and read
    // key by key; the ordered view that files and searches need is built
    // when asked for and kept until the next change.
    struct KeyHash {
        // The keys are short ASCII texts; a word-at-a-time mix is enough and
        // costs a fraction of the general string hash. Not noexcept, so that
        // the table keeps each key's hash instead of computing it again
        // while it walks a bucket.
        std::size_t operator()(const QString &key) const
        {
            const char *p = reinterpret_cast<const char *>(key.constData());
            std::size_t n = std::size_t(key.size()) * sizeof(QChar);
            quint64 h = 0x9E3779B97F4A7C15ull ^ n;
            while (n >= 8) {
                quint64 w;
                std::memcpy(&w, p, 8);
                h = (h ^ w) * 0xFF51AFD7ED558CCDull;
                h ^= h >> 32;
                p += 8;
                n -= 8;
            }
            quint64 w = 0;
            std::memcpy(&w, p, n);
            h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
            return std::size_t(h ^ (h >> 29));
        }
    };
    struct KeyEqual {
        bool operator()(const QString &a, const QString &b) const
        {
            // Keys written by the whole-set operations share their text with
            // the key lists: the same buffer is the same key.
            return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
        }
    };
    // Nodes come from a pool the set owns: emptying and refilling a whole
    // set reuses them instead of returning thousands of small blocks to the
    // heap and asking for them again.
    std::pmr::unsynchronized_pool_resource m_pool;
    std::pmr::unordered_map<QString, QString, KeyHash, KeyEqual> m_data{&m_pool};
    mutable QMap<QString, QString> m_ordered;
    mutable bool m_orderedValid = true;
    bool m_loadingState = false;
    int m_unreadableLines = 0;
    QString m_name;
    MemType m_memType = dman::sysex::PS::Work;
    QList<QPointer<PsDataContainer>> m_linkedContainers;
    // Set by a StandIn: the one set this set's writes go to instead of
    // itself and its links (null once that set is gone).
    bool m_standingIn = false;
    QPointer<PsDataContainer> m_standInFor;
    // Set by a MessageHeld: the key, the value its message goes out with
    // at once, and whether a message of another value waits.
    QString m_heldKey;
    QString m_heldUnless;
    bool m_messageHeld = false;
    // Set by MessagesOnce: how many live, and the keys whose messages wait.
    int m_onceDepth = 0;
    QStringList m_waitingKeys;
    // The message of a key held back by a MessageHeld or a MessagesOnce,
    // with what the set holds now.
    void sendWaitingMessage(const QString &key);
    // Keys this set is passing on to its links right now: a write that comes
    // back round a cycle of links finds its key here and stops.
    QSet<QString> m_forwarding;
    int m_lockCount = 1;
    QMap<QString, QString> m_initialData;
    int m_journalDepth = 0;
    QList<JournalEntry> m_journal;
    QHash<QString, qsizetype> m_journalIndex;

    static QHash<QString, dman::sysex::PS::ParameterAttrib> s_specialAttribute;
    static inline int s_linksHeld = 0;
    static inline int s_writesHeld = 0;
};

} // namespace data
} // namespace ted
} // namespace kov
