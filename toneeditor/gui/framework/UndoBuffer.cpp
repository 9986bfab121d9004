#include "toneeditor/gui/framework/UndoBuffer.h"

#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/WaitingNotice.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSet>

#include <algorithm>

namespace kov {
namespace ted {
namespace gui {

int UndoBuffer::s_lockCountGlobal = 0;
quint64 UndoBuffer::s_sequence = 0;
bool EditorPartsUndoBufferItem::s_assigning = false;

namespace {

const QSharedPointer<UndoBufferItem> &sharedNullItem()
{
    static const QSharedPointer<UndoBufferItem> item(new NullUndoBufferItem);
    return item;
}

// Whether the key names a value the keyboard holds. Pages keep keys of
// their own beside the parameters (a curve's nodes under block paths the
// parameter does not have, elements past its count), stored unsent: a
// message for one would land on another value of the keyboard. Undo sends
// such a key only where the edit sent it.
bool namesKeyboardValue(const data::PsDataContainer &set, const QString &key)
{
    unsigned int id = 0;
    QVector<unsigned short> block;
    unsigned int index = 0;
    if (!set.extractPsInfoFromKey(key, id, block, index))
        return false;
    const auto category = set.category();
    if (dman::sysex::PS::PsUtility::idToString(category, id).isEmpty())
        return false;
    const dman::sysex::PS::ParameterAttrib &row = dman::sysex::PS::PsUtility::categoryInfo(category).attrib(id);
    if (block.size() != row.blockSizes.count() || index >= row.elementCount)
        return false;
    for (int i = 0; i < block.size(); ++i) {
        if (block.at(i) >= row.blockSizes.at(i))
            return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- records

UndoBufferItem::~UndoBufferItem() = default;

bool UndoBufferItem::bufferAppendable() const
{
    return true;
}

bool UndoBufferItem::keysOnly() const
{
    return false;
}

QStringList UndoBufferItem::rows() const
{
    return {};
}

QList<EditorWidgetBase *> UndoBufferItem::historyRoots() const
{
    return {};
}

void UndoBufferItem::assignToRows(bool redo, const QSet<QString> &, const QSet<const EditorWidgetBase *> &) const
{
    assignToCurrent(redo);
}

bool EditorPartsUndoBufferItem::keysOnly() const
{
    return true;
}

bool CopyAndPasteUndoBufferItem::keysOnly() const
{
    return true;
}

void UndoBufferItem::lockOwner() const
{
    if (m_buffer)
        m_buffer->lock();
}

void UndoBufferItem::unlockOwner() const
{
    if (m_buffer)
        m_buffer->unlock();
}

UndoBufferItem *NullUndoBufferItem::clone() const
{
    return new NullUndoBufferItem;
}

void NullUndoBufferItem::assignToCurrent(bool) const {}

UndoBufferItem *EditorPartsUndoBufferItem::clone() const
{
    auto *c = new EditorPartsUndoBufferItem;
    c->m_entries = m_entries;
    c->m_changes = m_changes;
    c->m_keys = m_keys;
    c->m_wroteKeys = m_wroteKeys;
    c->m_reloadEditor = m_reloadEditor;
    c->m_homeRow = m_homeRow;
    c->m_homeSet = m_homeSet;
    c->m_showsWholePage = m_showsWholePage;
    c->m_dragEnded = m_dragEnded;
    // The copy is the one kept: without the room an edit reserved.
    if (c->m_entries.capacity() > c->m_entries.size())
        c->m_entries.squeeze();
    if (c->m_changes.capacity() > c->m_changes.size())
        c->m_changes.squeeze();
    return c;
}

void EditorPartsUndoBufferItem::reserve(qsizetype count)
{
    m_entries.reserve(count);
    m_changes.reserve(count);
}

void EditorPartsUndoBufferItem::append(EditorPartsMixin *control, const QString &previous, const QString &next)
{
    QString key;
    if (control && control->ownerEditor)
        key = control->undoKey(control->ownerEditor->psData());
    m_entries.append(Entry{control, changeOf(previous, next, key)});
}

qsizetype EditorPartsUndoBufferItem::changeOf(const QString &previous, const QString &next, const QString &key)
{
    // Controls that show one element are listed side by side and give it
    // the same texts, read from one entry of the set: shared texts need no
    // reading, and the texts were read long before the record is made.
    const auto same = [](const QString &a, const QString &b) { return a.isSharedWith(b) || a == b; };
    if (!m_changes.isEmpty()) {
        const Change &c = m_changes.constLast();
        if (c.key == key && same(c.previousValue, previous) && same(c.newValue, next))
            return m_changes.size() - 1;
    }
    m_changes.append(Change{previous, next, key});
    return m_changes.size() - 1;
}

QList<EditorPartsValueTransition> EditorPartsUndoBufferItem::transitions() const
{
    QList<EditorPartsValueTransition> list;
    list.reserve(m_entries.size());
    for (const Entry &e : m_entries) {
        const Change &c = m_changes.at(e.change);
        list.append(EditorPartsValueTransition{e.control, c.previousValue, c.newValue, c.key});
    }
    return list;
}

void EditorPartsUndoBufferItem::appendKey(data::PsDataContainer *set, const data::PsDataContainer::JournalEntry &entry,
                                          bool linked)
{
    KeyChange change;
    change.set = set;
    change.entry = entry;
    change.linked = linked;
    if (linked && set)
        change.row = set->name();
    appendKey(change);
}

void EditorPartsUndoBufferItem::appendMirrorKey(data::PsDataContainer *set,
                                                const data::PsDataContainer::JournalEntry &entry, EditorWidgetBase *root)
{
    KeyChange change;
    change.set = set;
    change.entry = entry;
    change.mirrored = true;
    change.mirror = root;
    appendKey(change);
}

QList<EditorWidgetBase *> EditorPartsUndoBufferItem::historyRoots() const
{
    QList<EditorWidgetBase *> roots;
    for (const KeyChange &k : m_keys) {
        if (k.mirror && !roots.contains(k.mirror.data()))
            roots.append(k.mirror.data());
    }
    if (!roots.isEmpty() && m_reloadEditor)
        roots.prepend(m_reloadEditor->undoRoot());
    return roots;
}

void EditorPartsUndoBufferItem::appendKey(const KeyChange &change)
{
    for (KeyChange &k : m_keys) {
        // A linked set that is gone is known by its row.
        const bool sameSet = k.linked && (!k.set || !change.set) ? change.linked && k.row == change.row
                                                                  : k.set == change.set;
        if (sameSet && k.entry.key == change.entry.key) {
            k.entry.after = change.entry.after;
            k.entry.sent = k.entry.sent || change.entry.sent;
            return;
        }
    }
    m_keys.append(change);
    m_wroteKeys = true;
}

data::PsDataContainer *EditorPartsUndoBufferItem::setOf(const KeyChange &k, data::PsDataContainer *shown) const
{
    if (!m_reloadEditor || !m_reloadEditor->reachesRows() || !m_homeSet) {
        // A host of one set: the keys go where they were written.
        if (k.set || !k.linked || k.row.isEmpty() || !m_reloadEditor)
            return k.set;
        return m_reloadEditor->furtherRowSet(k.row);
    }
    // A host of rows shows one row at a time in one set: each key goes to
    // its own row, shown now or not, whichever row was shown at the edit.
    const QString row = rowOf(k);
    if (shown && shown->name() == row)
        return shown;
    if (k.set && k.set != shown && k.set->name() == row)
        return k.set;
    return m_reloadEditor->furtherRowSet(row);
}

QStringList EditorPartsUndoBufferItem::rows() const
{
    if (!m_homeSet)
        return {};
    QStringList list{m_homeRow};
    for (const KeyChange &k : m_keys) {
        if (k.linked && !k.row.isEmpty() && !list.contains(k.row))
            list.append(k.row);
    }
    return list;
}

QList<data::PsDataContainer::JournalEntry> EditorPartsUndoBufferItem::keys() const
{
    QList<data::PsDataContainer::JournalEntry> list;
    list.reserve(m_keys.size());
    for (const KeyChange &k : m_keys)
        list.append(k.entry);
    return list;
}

void EditorPartsUndoBufferItem::mergeLater(const EditorPartsUndoBufferItem &later)
{
    merge(later, true);
}

void EditorPartsUndoBufferItem::mergeNested(const EditorPartsUndoBufferItem &nested)
{
    merge(nested, false);
}

void EditorPartsUndoBufferItem::merge(const EditorPartsUndoBufferItem &other, bool otherWins)
{
    for (const KeyChange &k : other.m_keys)
        appendKey(k);
    const QList<EditorPartsValueTransition> mine = transitions();
    for (const EditorPartsValueTransition &t : other.transitions()) {
        const auto same = std::find_if(mine.cbegin(), mine.cend(), [&t](const EditorPartsValueTransition &m) {
            return m.control == t.control && m.key == t.key;
        });
        if (same == mine.cend()) {
            m_entries.append(Entry{t.control, changeOf(t.previousValue, t.newValue, t.key)});
        } else if (otherWins) {
            const qsizetype at = same - mine.cbegin();
            m_changes.append(Change{same->previousValue, t.newValue, t.key});
            m_entries[at].change = m_changes.size() - 1;
        }
    }
    if (!m_reloadEditor)
        m_reloadEditor = other.m_reloadEditor;
    if (!m_homeSet && other.m_homeSet)
        setHomeRow(other.m_homeRow);
    m_showsWholePage = m_showsWholePage || other.m_showsWholePage;
}

void EditorPartsUndoBufferItem::dropUnchangedKeys()
{
    // A key the edit sent unchanged after a changed key it sent stays: the
    // keyboard may have derived another value for it from that key (a wave
    // gives its oscillator the wave's split) and the edit's own message gave
    // it back; undo and redo send it again after the same key.
    // What the edit stored without a message after a changed key it sent is
    // the page's copy of what the keyboard derives from that key (a part's
    // bend range sets both of its zone's limits). Where the edit changed one
    // such copy, the keyboard derives the copies afresh from the value the
    // undo puts back, which need not give what a copy the edit left as it
    // was held before (a limit set after the range): such a copy stays too,
    // and the undo sends it after that key. Where the edit changed none, the
    // keyboard derives them as they were.
    const auto unchanged = [](const KeyChange &k) { return k.entry.existed && k.entry.before == k.entry.after; };
    const auto sent = [](const KeyChange &k) { return !k.linked && !k.mirrored && k.entry.sent; };
    // Another page's copy is the link's, never the page's copy of what the
    // keyboard derives.
    const auto copy = [](const KeyChange &k) { return !k.linked && !k.mirrored && !k.entry.sent; };
    // Each key's place after the last changed key the edit sent before it
    // (-1: none), and those places after which a copy changed.
    QList<qsizetype> after(m_keys.size(), -1);
    QSet<qsizetype> copiesChanged;
    qsizetype last = -1;
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        const KeyChange &k = m_keys.at(i);
        after[i] = last;
        if (last >= 0 && copy(k) && !unchanged(k))
            copiesChanged.insert(last);
        if (sent(k) && !unchanged(k))
            last = i;
    }
    QList<KeyChange> kept;
    kept.reserve(m_keys.size());
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        const KeyChange &k = m_keys.at(i);
        if (!unchanged(k) || (sent(k) && after.at(i) >= 0)) {
            kept.append(k);
        } else if (copy(k) && copiesChanged.contains(after.at(i))) {
            kept.append(k);
            kept.last().derived = true;
        }
    }
    m_keys = kept;
}

bool EditorPartsUndoBufferItem::refusedByControl() const
{
    if (m_dragEnded)
        return false;
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [](const Entry &e) { return e.control && !e.control->undoBufferAppendable(); });
}

void EditorPartsUndoBufferItem::writeKeys(bool redo, const QSet<QString> &leftAlone,
                                          const QSet<const EditorWidgetBase *> &rootsLeftAlone) const
{
    // Both ways the keys go out in the edit's order: what the edit sent goes
    // again, a value that makes the keyboard load others (an effect type)
    // first. The values the edit stored after such a key without a message
    // (the page's copy of what the keyboard loads) go too: they override
    // what the load put in their place. What the edit stored before any
    // message stays unsent, as the edit left it. A key the edit created
    // reads as its default again.
    // In a host of rows the row shown now is the one whose keys go out,
    // whichever row the edit was made on: a further row of the edit shown
    // now sends the keys the edit sent in its own row; the edit's own row,
    // shown no more, stores its values unsent.
    bool afterSent = false;
    bool anySent = false;
    const bool byRow = m_reloadEditor && m_reloadEditor->reachesRows() && m_homeSet;
    data::PsDataContainer *shownSet = byRow ? m_reloadEditor->psData() : nullptr;
    // Each set with the keys it took: a key a further row wrote is no
    // reason to leave the shown row's control unsent below.
    QSet<QPair<const data::PsDataContainer *, QString>> written;
    QSet<QPair<const data::PsDataContainer *, QString>> sent;
    QSet<QString> shown;
    // Another page's copies follow the edited set's keys through the link,
    // as at the edit. Where the edited page is left alone (edited since),
    // each page stepped with the record takes its own values back instead,
    // those that differ, and tells the keyboard: the link gives the edited
    // set the same values, its own later edits kept.
    const bool homeLeftAlone = m_reloadEditor && rootsLeftAlone.contains(m_reloadEditor->undoRoot());
    QHash<EditorWidgetBase *, QSet<QString>> mirrorsShown;
    // A further row shown now sends what changed in its own set: its kept
    // keys all changed. What the edit stored without a message in its own
    // row, changing it (a page's copy), stays unsent there too, unless it
    // follows a key that went out. A key the edit's row took unsent at the
    // value it read already (a Default of a key it read as its default) is
    // no copy: the row had nothing to tell the keyboard.
    QSet<QString> storedUnsent;
    for (const KeyChange &k : m_keys) {
        if (!k.linked && !k.mirrored && !k.entry.sent && k.entry.before != k.entry.after)
            storedUnsent.insert(k.entry.key);
    }
    // Where the edited page is left alone, each page stepped with the
    // record takes its own copies back, those that differ, and tells the
    // keyboard; a key the edit left as it was after such a key (the edited
    // page's derived copy) goes out again after it on an Undo, as the
    // keyboard derives it afresh from the value put back.
    const auto stepped = [&rootsLeftAlone](const KeyChange &k) {
        return k.mirror && k.set && !rootsLeftAlone.contains(k.mirror.data());
    };
    QSet<QPair<const data::PsDataContainer *, QString>> copiesSent;
    const auto restoreCopy = [&](const KeyChange &k) {
        const QString &value = redo ? k.entry.after : k.entry.before;
        if (k.set->getData(k.entry.key) == value)
            return;
        const bool send =
            namesKeyboardValue(*k.set, k.entry.key) && !copiesSent.contains(qMakePair(k.set.data(), k.entry.key));
        k.set->restoreData(k.entry.key, value, true, send);
        if (send)
            copiesSent.insert(qMakePair(k.set.data(), k.entry.key));
        mirrorsShown[k.mirror.data()].insert(k.entry.key);
    };
    const auto copiesDeriveAgain = [&](const KeyChange &home) {
        QHash<data::PsDataContainer *, EditorWidgetBase *> told;
        for (const KeyChange &k : m_keys) {
            if (k.mirrored && stepped(k) && copiesSent.contains(qMakePair(k.set.data(), k.entry.key)))
                told.insert(k.set.data(), k.mirror.data());
        }
        for (auto t = told.cbegin(); t != told.cend(); ++t) {
            data::PsDataContainer *set = t.key();
            if (copiesSent.contains(qMakePair(static_cast<const data::PsDataContainer *>(set), home.entry.key))
                || !namesKeyboardValue(*set, home.entry.key))
                continue;
            set->restoreData(home.entry.key, set->getData(home.entry.key), true, true);
            copiesSent.insert(qMakePair(static_cast<const data::PsDataContainer *>(set), home.entry.key));
            mirrorsShown[t.value()].insert(home.entry.key);
        }
    };
    for (const Write &w : keyboardOrder()) {
        const KeyChange &k = *w.change;
        if (w.kind == Write::Copy) {
            if (homeLeftAlone && stepped(k))
                restoreCopy(k);
            continue;
        }
        if (w.kind == Write::CopiesDeriveAgain) {
            if (homeLeftAlone && !redo)
                copiesDeriveAgain(k);
            continue;
        }
        if (homeLeftAlone || leftAlone.contains(rowOf(k)) || (k.derived && redo))
            continue;
        // Looked up for each key: a row read afresh for one key may be
        // gone by the next, its values buffered.
        data::PsDataContainer *set = setOf(k, shownSet);
        if (!set)
            continue;
        // The page's copy of what the keyboard derives from a key sent
        // before it (stored unsent after it) that an act changed since the
        // record left it (the other end of a pair edited on another tab) is
        // left as it is: its recorded value is stale, and the keyboard
        // derives it afresh from the keys put back.
        if (!k.linked && !k.entry.sent && afterSent
            && set->getData(k.entry.key) != (redo ? k.entry.before : k.entry.after))
            continue;
        const bool goesOut = byRow ? set == shownSet : !k.linked;
        const bool sentByEdit = k.linked
            ? !storedUnsent.contains(k.entry.key) && namesKeyboardValue(*set, k.entry.key)
            : k.entry.sent;
        const bool send
            = goesOut && (sentByEdit || (afterSent && namesKeyboardValue(*set, k.entry.key)));
        set->restoreData(k.entry.key, redo ? k.entry.after : k.entry.before, redo || k.entry.existed, send);
        anySent = anySent || send;
        afterSent = afterSent || (goesOut && sentByEdit);
        written.insert(qMakePair(set, k.entry.key));
        if (send)
            sent.insert(qMakePair(set, k.entry.key));
        shown.insert(k.entry.key);
    }
    // A control of the record whose key kept its value sends it again: the
    // keyboard may have loaded another value for it from a key sent above.
    // Where nothing went out (the step changed further rows alone), the
    // keyboard loaded nothing and hears nothing. A unit whose own loading
    // control is in the record (an oscillator's wave) is loaded over only
    // when that control's key went out: where it stayed unsent (a
    // synchronized oscillator on the wave already, or the shown one where a
    // Default changed its partners alone), the keyboard loaded nothing into
    // the unit, which hears nothing. A control whose own message loads
    // others (a synchronized part's tone number its tone kind kept from the
    // edit) is left alone: sent again, it would load afresh what the
    // keyboard holds. Then every control shows what its set now holds: the
    // controls of the record that still show their key, and every control
    // showing a key written.
    // Two controls that show one key (a dial and its list) send it once.
    using Unit = QPair<const data::PsDataContainer *, const EditorWidgetBase *>;
    QSet<Unit> reloaded;
    QSet<Unit> unloaded;
    for (const Entry &e : m_entries) {
        EditorPartsMixin *control = e.control;
        if (!control || !control->loadsOthers || !control->ownerEditor || !control->ownerEditor->psData())
            continue;
        const data::PsDataContainer *set = control->ownerEditor->psData();
        const QString &key = m_changes.at(e.change).key;
        (sent.contains(qMakePair(set, key)) ? reloaded : unloaded).insert(Unit(set, control->ownerEditor));
    }
    QSet<QPair<const data::PsDataContainer *, QString>> resent;
    // The controls' texts are the edit's row's: where another row is shown
    // now, or that row is left alone, the controls show what their set
    // holds and no text of the record goes anywhere.
    const bool homeShown = !homeLeftAlone
        && (!byRow || (shownSet && shownSet->name() == m_homeRow && !leftAlone.contains(m_homeRow)));
    for (const Entry &e : m_entries) {
        EditorPartsMixin *control = e.control;
        if (!control || !control->ownerEditor || !homeShown)
            continue;
        const Change &t = m_changes.at(e.change);
        data::PsDataContainer *set = control->ownerEditor->psData();
        if (!set || (!t.key.isEmpty() && control->undoKey(set) != t.key))
            continue;
        const Unit unit(set, control->ownerEditor);
        const bool loadedOver = reloaded.contains(unit) || (anySent && !unloaded.contains(unit));
        if (loadedOver && !t.key.isEmpty() && !written.contains(qMakePair(set, t.key)) && t.previousValue == t.newValue
            && !control->loadsOthers
            && !resent.contains(qMakePair(set, t.key))) {
            resent.insert(qMakePair(set, t.key));
            // A key the set read as its default stays unheld: the message
            // goes out, the set is left as the edit found it.
            const bool held = set->holds(t.key);
            control->setValueToPsData(set, t.newValue);
            if (!held)
                set->removeData(t.key);
        }
        control->ownerEditor->reloadSpecificWidget(control);
    }
    for (auto m = mirrorsShown.cbegin(); m != mirrorsShown.cend(); ++m)
        m.key()->showRestoredKeys(m.value());
    if (homeLeftAlone)
        return;
    if (m_reloadEditor && m_showsWholePage)
        m_reloadEditor->reload();
    else if (m_reloadEditor)
        m_reloadEditor->showRestoredKeys(shown);
}

QList<EditorPartsUndoBufferItem::Write> EditorPartsUndoBufferItem::keyboardOrder() const
{
    // Each key of the edited page is followed by the other pages' copies of
    // it, whichever order their sets took them in through the link: a key
    // the keyboard derives others from goes before them on every page.
    QList<Write> order;
    order.reserve(m_keys.size() * 2);
    QSet<const KeyChange *> placed;
    for (const KeyChange &k : m_keys) {
        if (k.mirrored)
            continue;
        order.append({&k, Write::Own});
        if (k.linked)
            continue;
        for (const KeyChange &copy : m_keys) {
            if (copy.mirrored && !placed.contains(&copy) && copy.entry.key == k.entry.key) {
                placed.insert(&copy);
                order.append({&copy, Write::Copy});
            }
        }
        if (k.derived)
            order.append({&k, Write::CopiesDeriveAgain});
    }
    for (const KeyChange &copy : m_keys) {
        if (copy.mirrored && !placed.contains(&copy))
            order.append({&copy, Write::Copy});
    }
    return order;
}

void EditorPartsUndoBufferItem::assignToCurrent(bool redo) const
{
    assignToRows(redo, {}, {});
}

void EditorPartsUndoBufferItem::assignToRows(bool redo, const QSet<QString> &leftAlone,
                                             const QSet<const EditorWidgetBase *> &rootsLeftAlone) const
{
    bool notice = false;
    for (const Entry &e : m_entries)
        notice = notice || (e.control && e.control->needsWaitingNotice);
    WaitingNotice waiting(notice);

    s_assigning = true;
    const data::PsDataContainer::LinksHeld ownValuesOnly;
    lockOwner();
    if (!m_keys.isEmpty()) {
        writeKeys(redo, leftAlone, rootsLeftAlone);
        unlockOwner();
        s_assigning = false;
        return;
    }
    for (const Entry &e : m_entries) {
        EditorPartsMixin *control = e.control;
        if (!control || !control->ownerEditor)
            continue;
        const Change &t = m_changes.at(e.change);
        EditorWidgetBase *editor = control->ownerEditor;
        data::PsDataContainer *set = editor->psData();
        const QString &value = redo ? t.newValue : t.previousValue;
        if (t.key.isEmpty() || !set || control->undoKey(set) == t.key) {
            control->setValueToPsData(set, value);
            editor->reloadSpecificWidget(control);
        } else {
            set->setData(t.key, value);
            editor->reloadSpecificWidget(t.key);
        }
    }
    unlockOwner();
    s_assigning = false;
}

bool EditorPartsUndoBufferItem::bufferAppendable() const
{
    if (refusedByControl())
        return false;
    // An edit whose keys all hold again what they held (a rule took it
    // back, a drag came back to where it began) changed nothing, whatever
    // its controls passed through.
    if (!m_keys.isEmpty() || m_wroteKeys) {
        return std::any_of(m_keys.cbegin(), m_keys.cend(), [](const KeyChange &k) {
            return k.entry.before != k.entry.after;
        });
    }
    // The controls' changes as they stand: a control a later part of the
    // edit set back (merge) no longer names the change it had first.
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [this](const Entry &e) {
        const Change &c = m_changes.at(e.change);
        return c.previousValue != c.newValue;
    });
}

UndoBufferItem *CopyAndPasteUndoBufferItem::clone() const
{
    auto *c = new CopyAndPasteUndoBufferItem(m_editor);
    c->m_entries = m_entries;
    return c;
}

void CopyAndPasteUndoBufferItem::append(const QString &key, const QString &before, const QString &after)
{
    m_entries.append(StringTrio{key, before, after});
}

void CopyAndPasteUndoBufferItem::assignToCurrent(bool redo) const
{
    if (!m_editor)
        return;
    const data::PsDataContainer::LinksHeld ownValuesOnly;
    lockOwner();
    if (data::PsDataContainer *set = m_editor->psData()) {
        for (const StringTrio &e : m_entries)
            set->setData(e.first, redo ? e.third : e.second);
    }
    m_editor->reload();
    unlockOwner();
}

UndoBufferItem *DrumAssignKeyUndoBufferItem::clone() const
{
    return new DrumAssignKeyUndoBufferItem(m_group, m_idBefore, m_idAfter);
}

void DrumAssignKeyUndoBufferItem::assignToCurrent(bool redo) const
{
    if (!m_group)
        return;
    lockOwner();
    if (QAbstractButton *button = m_group->button(redo ? m_idAfter : m_idBefore))
        button->click();
    unlockOwner();
}

UndoBufferItem *SynchronizerUndoBufferItem::clone() const
{
    auto *c = new SynchronizerUndoBufferItem;
    c->statesBefore = statesBefore;
    c->statesAfter = statesAfter;
    return c;
}

void SynchronizerUndoBufferItem::assignToCurrent(bool redo) const
{
    lockOwner();
    const QHash<PartsSyncButton *, bool> &states = redo ? statesAfter : statesBefore;
    for (auto it = states.constBegin(); it != states.constEnd(); ++it)
        it.key()->setOnOff(it.value());
    unlockOwner();
}

// ---------------------------------------------------------------- buffer

UndoBuffer::UndoBuffer(QObject *parent)
    : QObject(parent)
{
    clear();
}

UndoBuffer::~UndoBuffer() = default;

UndoBufferItem *UndoBuffer::nullItem() const
{
    return sharedNullItem().data();
}

void UndoBuffer::dropAfterPosition()
{
    while (m_records.size() > m_position + 1)
        m_records.removeLast();
}

void UndoBuffer::append(const UndoBufferItem *item)
{
    if (!item || m_lockCount > 0 || s_lockCountGlobal > 0 || !item->bufferAppendable())
        return;
    dropAfterPosition();
    UndoBufferItem *c = item->clone();
    // Local time is worked out when asked for.
    c->m_dateTime = QDateTime::currentDateTimeUtc();
    c->m_sequence = ++s_sequence;
    c->m_buffer = this;
    c->m_madeHere = true;
    m_records.append(QSharedPointer<UndoBufferItem>(c));
    m_position = int(m_records.size()) - 1;
    Q_EMIT appended();
}

UndoBufferItem *UndoBuffer::current()
{
    if (m_position < 0) {
        m_position = 0;
        return nullItem();
    }
    if (m_position >= m_records.size()) {
        m_position = int(m_records.size()) - 1;
        return nullItem();
    }
    return m_records.at(m_position).data();
}

UndoBufferItem *UndoBuffer::back()
{
    UndoBufferItem *r = current();
    --m_position;
    if (m_position < 0)
        m_position = 0;
    return r;
}

UndoBufferItem *UndoBuffer::next()
{
    ++m_position;
    return current();
}

UndoBufferItem *UndoBuffer::peek(int index)
{
    const int kept = m_position;
    m_position = index;
    UndoBufferItem *r = current();
    m_position = kept;
    return r;
}

UndoBufferItem *UndoBuffer::peekPrevious()
{
    return peek(m_position - 1);
}

UndoBufferItem *UndoBuffer::peekNext()
{
    return peek(m_position + 1);
}

UndoBufferItem *UndoBuffer::select(int index)
{
    m_position = index;
    return current();
}

bool UndoBuffer::isBeginIndex() const
{
    return m_position == 0;
}

bool UndoBuffer::isEndIndex() const
{
    return m_records.size() == m_position + 1;
}

void UndoBuffer::clear()
{
    m_records.clear();
    m_position = 0;
    m_records.append(sharedNullItem());
    Q_EMIT changed();
}

void UndoBuffer::removeAfterCurrent()
{
    dropAfterPosition();
    Q_EMIT changed();
}

void UndoBuffer::remove(int index)
{
    if (index >= m_records.size())
        return;
    // Record 0 is the null record and stays.
    if (index >= 1)
        m_records.removeAt(index);
    if (m_position >= index && m_position > 0)
        --m_position;
    Q_EMIT changed();
}

void UndoBuffer::appendAs(const UndoBufferItem *item, const UndoBufferItem *recorded)
{
    if (!item || !recorded || m_lockCount > 0 || s_lockCountGlobal > 0)
        return;
    dropAfterPosition();
    UndoBufferItem *c = item->clone();
    c->m_dateTime = recorded->m_dateTime;
    c->m_sequence = recorded->m_sequence;
    c->m_buffer = this;
    m_records.append(QSharedPointer<UndoBufferItem>(c));
    m_position = int(m_records.size()) - 1;
    Q_EMIT appended();
}

int UndoBuffer::indexOf(quint64 sequence) const
{
    for (int i = 1; i < m_records.size(); ++i) {
        if (m_records.at(i)->m_sequence == sequence)
            return i;
    }
    return -1;
}

void UndoBuffer::replace(int index, const UndoBufferItem *item)
{
    if (!item || index < 1 || index >= m_records.size())
        return;
    UndoBufferItem *c = item->clone();
    c->m_dateTime = m_records.at(index)->m_dateTime;
    c->m_sequence = m_records.at(index)->m_sequence;
    c->m_madeHere = m_records.at(index)->m_madeHere;
    c->m_buffer = this;
    m_records[index] = QSharedPointer<UndoBufferItem>(c);
    Q_EMIT changed();
}

void UndoBuffer::lock()
{
    ++m_lockCount;
}

void UndoBuffer::unlock()
{
    if (m_lockCount > 0)
        --m_lockCount;
}

bool UndoBuffer::isLocked() const
{
    return m_lockCount > 0;
}

void UndoBuffer::lockGlobal()
{
    ++s_lockCountGlobal;
}

void UndoBuffer::unlockGlobal()
{
    if (s_lockCountGlobal > 0)
        --s_lockCountGlobal;
}

bool UndoBuffer::isLockedGlobal()
{
    return s_lockCountGlobal > 0;
}

} // namespace gui
} // namespace ted
} // namespace kov
