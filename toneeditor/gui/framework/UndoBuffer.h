#pragma once

#include "toneeditor/data/PsDataContainer.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>

class QButtonGroup;

namespace kov {

// Three texts; in paste records: parameter key, value before, value after.
struct StringTrio {
    QString first;
    QString second;
    QString third;
};

namespace ted {
namespace gui {

class EditorPartsMixin;
class EditorWidgetBase;
class PartsSyncButton;
class UndoBuffer;

// One undoable step. A buffer keeps its own copy (clone) of what it is
// given, stamped with the time and with a process-wide sequence number:
// records made within the same millisecond still order by the sequence.
class UndoBufferItem
{
public:
    UndoBufferItem() = default;
    virtual ~UndoBufferItem();
    virtual UndoBufferItem *clone() const = 0;
    // redo true applies the record's new state, false its previous state.
    virtual void assignToCurrent(bool redo) const = 0;
    virtual bool bufferAppendable() const;
    // True when the record only puts keys of a set back: made within an edit
    // step, the step's own record, which holds every key the edit wrote,
    // takes its place. A page's record that does more stands for the step.
    virtual bool keysOnly() const;
    // The rows (parameter sets, by name) whose values the record puts back,
    // the row it was made on first; empty: the row of the history that
    // holds it alone. The record stands in the history of each.
    virtual QStringList rows() const;
    // The undo roots of other pages whose sets the step reached through the
    // frame's links, after the root it was made on; empty when it reached
    // none. The record stands in the current history of each too.
    virtual QList<EditorWidgetBase *> historyRoots() const;
    // Applies the record to every row of it but those named, and to the
    // sets of every root but those named: a row or page edited since keeps
    // its later values. The base applies the whole record.
    virtual void assignToRows(bool redo, const QSet<QString> &leftAlone,
                              const QSet<const EditorWidgetBase *> &rootsLeftAlone = {}) const;

    QDateTime dateTime() const { return m_dateTime.toLocalTime(); }
    // 0 until the record is appended; then larger for every later record.
    quint64 sequence() const { return m_sequence; }
    UndoBuffer *buffer() const { return m_buffer; }
    // True in the history the step was made in; false in the copies that
    // stand for it in the histories of the other sets it wrote.
    bool madeHere() const { return m_madeHere; }

protected:
    UndoBufferItem(const UndoBufferItem &) = default;
    UndoBufferItem &operator=(const UndoBufferItem &) = default;
    void lockOwner() const;
    void unlockOwner() const;

private:
    friend class UndoBuffer;
    QDateTime m_dateTime;
    quint64 m_sequence = 0;
    UndoBuffer *m_buffer = nullptr;
    bool m_madeHere = false;
};

class NullUndoBufferItem : public UndoBufferItem
{
public:
    NullUndoBufferItem() = default;
    UndoBufferItem *clone() const override;
    void assignToCurrent(bool redo) const override;
};

// One control's change within an edit. The key is the parameter the control
// was bound to when the edit was made: a page that rebinds the control later
// (another block or element shown by the same control) must not have the
// record's values written to what the control shows now.
struct EditorPartsValueTransition {
    EditorPartsMixin *control = nullptr;
    QString previousValue;
    QString newValue;
    QString key;
};

// One edit's undo step: every key the edit wrote, with its text before and
// after, and the before and after texts of the controls it changed (what
// the step shows). Undo and redo write the keys back one by one through the
// set (stored and sent), whatever the controls show now, and then show the
// stored values on the controls. A record made without keys (outside an
// edit) writes through the control while it still shows the recorded key;
// once a page has rebound it, the recorded key is written through the set.
class EditorPartsUndoBufferItem : public UndoBufferItem
{
public:
    EditorPartsUndoBufferItem() = default;
    UndoBufferItem *clone() const override;
    void assignToCurrent(bool redo) const override;
    void assignToRows(bool redo, const QSet<QString> &leftAlone,
                      const QSet<const EditorWidgetBase *> &rootsLeftAlone = {}) const override;
    QStringList rows() const override;
    QList<EditorWidgetBase *> historyRoots() const override;
    // The row the edit was made on (the name of the set the page showed);
    // its keys are written into the set of that name where the record is
    // applied. Set once: a held drag keeps the row it began on.
    void setHomeRow(const QString &row)
    {
        if (!m_homeSet)
            m_homeRow = row;
        m_homeSet = true;
    }
    // False when a control refuses recording (a drag under way) or when
    // nothing changes: no key changed, or, for a record made without keys,
    // no control's transition.
    bool bufferAppendable() const override;
    bool keysOnly() const override;

    // Records the control's key in its owner editor's set as it is now.
    void append(EditorPartsMixin *control, const QString &previous, const QString &next);
    void reserve(qsizetype count);
    // Each control's transition, in the order appended.
    QList<EditorPartsValueTransition> transitions() const;
    bool isEmpty() const { return m_entries.isEmpty() && m_keys.isEmpty(); }

    // A key the edit wrote in that set; a key met again keeps its first
    // text before and takes the later text after. linked: the set took the
    // key in through a link from the edited set; its messages went where
    // the edited set's go (a window loads the sets of its further selected
    // rows for the current row's place), so undo and redo store its values
    // without sending them, lest they stand on the keyboard for the edited
    // set's. Such a set lives only as long as the selection that linked it:
    // the record keeps its name too, and undo and redo reach the row by it
    // (EditorWidgetBase::furtherRowSet) once the set is gone.
    void appendKey(data::PsDataContainer *set, const data::PsDataContainer::JournalEntry &entry,
                   bool linked = false);
    // A key another page's set took in through the frame's link from a set
    // the edit wrote: the same value of the keyboard, kept by that page
    // (root) in its own set. Undo and redo leave it to the link, as the
    // edit did, but where the edited page is left alone (edited since):
    // then it takes its own value back and tells the keyboard.
    void appendMirrorKey(data::PsDataContainer *set, const data::PsDataContainer::JournalEntry &entry,
                         EditorWidgetBase *root);
    // The keys in the order of their first write.
    QList<data::PsDataContainer::JournalEntry> keys() const;
    // The editor whose controls show the keys after undo and redo.
    void setReloadEditor(EditorWidgetBase *editor) { m_reloadEditor = editor; }
    // The step is a paste: its undo and redo show that editor's whole page
    // again, as the paste itself does at its end. A control may show more
    // than its own key (a wave list shows the split its oscillator plays),
    // and a paste may change that other key alone.
    void setShowsWholePage() { m_showsWholePage = true; }
    // Takes in what a later part of the same edit changed; a control
    // already listed takes the later text after.
    void mergeLater(const EditorPartsUndoBufferItem &later);
    // Takes in the keys and further controls of what nested or earlier
    // parts of the same edit recorded; the controls listed keep their texts.
    void mergeNested(const EditorPartsUndoBufferItem &nested);
    // Leaves out the keys that hold again what they held before, but for
    // one the edit wrote after a changed key it sent: the keyboard may have
    // derived another value for it from that key (see the .cpp).
    void dropUnchangedKeys();
    // True while a control of the record refuses recording (a drag under way).
    bool refusedByControl() const;
    // A drag that the page's switch to another set ended while it was still
    // held: the record stands for what it wrote so far.
    void endDrag() { m_dragEnded = true; }

    static bool isAssigning() { return s_assigning; }

private:
    struct KeyChange {
        QPointer<data::PsDataContainer> set;
        data::PsDataContainer::JournalEntry entry;
        bool linked = false;
        // The name of a linked set: the row it was loaded for.
        QString row;
        // Held unchanged, stored unsent after a changed key the edit sent,
        // beside a copy stored there that changed: the page's copy of what
        // the keyboard derives from that key. The undo sends it (the
        // keyboard derives it afresh from the value put back); the redo
        // finds the keyboard deriving it as the edit did.
        bool derived = false;
        // Taken in by another page's set through the frame's link: the
        // root of that page (null once it is gone).
        bool mirrored = false;
        QPointer<EditorWidgetBase> mirror;
    };
    // The row a key change belongs to.
    QString rowOf(const KeyChange &k) const { return k.linked ? k.row : m_homeRow; }
    void appendKey(const KeyChange &change);
    // The set a key change is to be written into now; null when neither
    // the set nor, for a linked one, its row is there any more.
    data::PsDataContainer *setOf(const KeyChange &k, data::PsDataContainer *shown) const;
    // The one path of an Undo's and a Redo's writes and sends: every set
    // the record reaches, a row's or another page's, takes its keys in
    // keyboardOrder().
    void writeKeys(bool redo, const QSet<QString> &leftAlone, const QSet<const EditorWidgetBase *> &rootsLeftAlone) const;
    // One write of writeKeys: a set's own key (the edited page's or a
    // further row's), another page's copy of one, or, after a key the
    // keyboard derives others from, those pages' copies of them again.
    struct Write {
        enum Kind { Own, Copy, CopiesDeriveAgain };
        const KeyChange *change;
        Kind kind;
    };
    QList<Write> keyboardOrder() const;
    void merge(const EditorPartsUndoBufferItem &other, bool otherWins);
    // A history keeps its records for good, and one edit may reach a hundred
    // controls, often two in a row showing the same element: a change is
    // kept once for such a run, and each control names its own.
    struct Change {
        QString previousValue;
        QString newValue;
        QString key;
    };
    struct Entry {
        EditorPartsMixin *control;
        qsizetype change;
    };
    qsizetype changeOf(const QString &previous, const QString &next, const QString &key);

    QList<Entry> m_entries;
    QList<Change> m_changes;
    QList<KeyChange> m_keys;
    // Keys were written, though dropUnchangedKeys may have left none.
    bool m_wroteKeys = false;
    QPointer<EditorWidgetBase> m_reloadEditor;
    QString m_homeRow;
    bool m_homeSet = false;
    bool m_showsWholePage = false;
    bool m_dragEnded = false;
    static bool s_assigning;
};

// The keys a paste wrote, with their values before and after.
class CopyAndPasteUndoBufferItem : public UndoBufferItem
{
public:
    explicit CopyAndPasteUndoBufferItem(EditorWidgetBase *editor) : m_editor(editor) {}
    UndoBufferItem *clone() const override;
    void assignToCurrent(bool redo) const override;
    bool keysOnly() const override;

    void append(const QString &key, const QString &before, const QString &after);
    const QList<StringTrio> &entries() const { return m_entries; }

private:
    EditorWidgetBase *m_editor;
    QList<StringTrio> m_entries;
};

// A switch of the drum key shown by the drum page's units.
class DrumAssignKeyUndoBufferItem : public UndoBufferItem
{
public:
    DrumAssignKeyUndoBufferItem(QButtonGroup *group, int idBefore, int idAfter)
        : m_group(group), m_idBefore(idBefore), m_idAfter(idAfter) {}
    UndoBufferItem *clone() const override;
    void assignToCurrent(bool redo) const override;

private:
    QButtonGroup *m_group;
    int m_idBefore;
    int m_idAfter;
};

class SynchronizerUndoBufferItem : public UndoBufferItem
{
public:
    SynchronizerUndoBufferItem() = default;
    UndoBufferItem *clone() const override;
    void assignToCurrent(bool redo) const override;

    QHash<PartsSyncButton *, bool> statesBefore;
    QHash<PartsSyncButton *, bool> statesAfter;
};

// The undo history of one parameter set: record 0 is always the shared null
// record, the position is the record applied last. No limit on its length.
//
// The rules of undo, for every page (a developer window, a Parameter Edit
// tab; each an undo root, EditorWidgetBase) and every set (a row's file, by
// name: rows that name one file share its one set; a tab's set):
// - Histories. A page keeps one history per set. A step (one act of the
//   user that changed a value some set reads; an act that only stored a
//   key a set lacked, with the value it read as, is none) is one record,
//   standing under one sequence in the history of every set it wrote: the
//   row shown, each further selected row, and each other page whose set it
//   reached through the frame's links (a zone and its Mixer part are one
//   value of the keyboard). A new step drops the redo tail of each history
//   it stands in, and of no other.
// - Reach. An Undo on a row or page gives back the latest record r of the
//   shown set's history (a Redo: the next one), in the shown set. Each other
//   set of r takes its part back, and its history steps with it, only where
//   r is its latest (next) record too and the set was not replaced since r;
//   otherwise it keeps its values and its history stands.
// - Ends. A set replaced whole (its file read back, another copied or
//   imported over it, left by every row that named it) holds no part of an
//   earlier step for an Undo or Redo made on another row; its own history
//   is kept across the replacement and still gives its part back where the
//   set is shown. A page that clears its history (a whole set loaded into
//   a tab) takes each step made on it out of every other history it stands
//   in; the other pages' own steps stay in theirs.
// - Sends. Each shown set sends the keys the Undo or Redo changed in it,
//   judged by its own values and never by what another set sent; every
//   other set stores its keys unsent and buffers them for its row. Keys go
//   in the keyboard's order: a key before the keys the keyboard derives
//   from it, and those after it again though unchanged (a Mixer part's bend
//   range before its zone's limits). A set's copy of what the keyboard
//   derives (stored unsent after the key it follows) that an act changed
//   since the record left it keeps its value: the keyboard derives it
//   afresh from the keys put back. No key goes out twice in one act.
class UndoBuffer : public QObject
{
    Q_OBJECT
public:
    explicit UndoBuffer(QObject *parent = nullptr);
    ~UndoBuffer() override;

    // Records a copy; the caller keeps what it passes. Dropped while a lock
    // is held or when the item is not appendable.
    void append(const UndoBufferItem *item);
    // Records a copy of a record another row's history holds, with that
    // record's time and sequence: the same step in this row's history.
    void appendAs(const UndoBufferItem *item, const UndoBufferItem *recorded);
    UndoBufferItem *back();
    UndoBufferItem *next();
    UndoBufferItem *current();
    UndoBufferItem *peek(int index);
    UndoBufferItem *peekPrevious();
    UndoBufferItem *peekNext();
    UndoBufferItem *select(int index);
    bool isBeginIndex() const;
    bool isEndIndex() const;
    int position() const { return m_position; }
    int count() const { return int(m_records.size()); }

    void clear();
    void removeAfterCurrent();
    void remove(int index);
    void replace(int index, const UndoBufferItem *item);
    // The index of the record of that sequence; -1 when none.
    int indexOf(quint64 sequence) const;
    // The sequence of the latest record appended to any history; 0: none yet.
    static quint64 lastSequence() { return s_sequence; }

    void lock();
    void unlock();
    bool isLocked() const;
    // Every buffer drops appends while the global count is above 0. A count,
    // because the frame's broadcasts nest.
    static void lockGlobal();
    static void unlockGlobal();
    static bool isLockedGlobal();

    UndoBufferItem *nullItem() const;

Q_SIGNALS:
    void appended();
    void changed();

private:
    void dropAfterPosition();

    QList<QSharedPointer<UndoBufferItem>> m_records;
    int m_position = 0;
    int m_lockCount = 0;
    static int s_lockCountGlobal;
    static quint64 s_sequence;
};

} // namespace gui
} // namespace ted
} // namespace kov
