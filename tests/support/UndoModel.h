#pragma once

// What the undo rules say a page must hold, kept apart from the program's own
// undo classes: walks act on a page, tell the model what each act wrote,
// and compare the page with what the model predicts.
//
// A page holds named parameter sets (a developer window: one set per file
// its rows name; a Parameter Edit: one set per tab). Every set has a history
// of its own. A step that wrote several sets (the selected rows, or tabs a
// link reaches) is one record standing in each of their histories under one
// sequence number. An Undo on a set takes that set's latest record; the
// record's part in another set is undone only while it is that set's latest
// record too and the set was not replaced since the record was made. A load
// that clears a history takes the records made on that set out of every
// other history; a record made on another set leaves the cleared one only.
//
//   UndoModel model(setsOf(window));            // set id -> key -> value
//   model.setShown({"Grand"});
//   const UndoModel::Sets before = setsOf(window);
//   ... an edit ...
//   model.recordStep(before, setsOf(window));   // learns what the edit wrote
//   ... Undo in the window ...
//   model.undo("Grand");
//   QCOMPARE(setsOf(window), model.expectedSets());
//
// A set id is any text: a file's base name, a tab's name.

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace kov {
namespace test {

class UndoModel
{
public:
    using Values = QMap<QString, QString>; // key -> value
    using Sets = QMap<QString, Values>;    // set id -> its values
    using Change = QPair<QString, QString>; // before, after; null where the set lacks the key

    UndoModel() = default;
    explicit UndoModel(const Sets &sets) : m_sets(sets) {}

    // The sets as the page holds them now, without touching histories:
    // sets the model has not met yet are taken as they are.
    void learnSets(const Sets &sets)
    {
        for (auto it = sets.constBegin(); it != sets.constEnd(); ++it) {
            if (!m_sets.contains(it.key()))
                m_sets.insert(it.key(), it.value());
        }
    }

    // The sets the page shows (the keyboard holds them).
    void setShown(const QStringList &ids) { m_shown = ids; }
    QStringList shown() const { return m_shown; }

    // The sets some row or tab still names; the others are reached by no
    // Undo or Redo. Until this is called every set is named.
    void setNamed(const QStringList &ids)
    {
        m_named = QSet<QString>(ids.cbegin(), ids.cend());
        m_namedGiven = true;
    }
    bool isNamed(const QString &id) const { return !m_namedGiven || m_named.contains(id); }

    // One step from the sets before and after it: every set whose values
    // changed takes the record, and so does every set of reached (a selected
    // row the edit reached without changing it). madeOn: the set shown
    // where the step was made (by default the first of reached). Returns
    // the record's sequence, 0 when the step wrote nothing.
    int recordStep(const Sets &before, const Sets &after, const QStringList &reached = {}, const QString &madeOn = {})
    {
        m_lastChanges.clear();
        Record record;
        Sets all = before;
        all.insert(after);
        for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
            const QMap<QString, Change> part = difference(before.value(it.key()), after.value(it.key()));
            if (!part.isEmpty())
                record.parts.insert(it.key(), part);
        }
        // A step that wrote nothing is none.
        if (record.parts.isEmpty())
            return 0;
        for (const QString &id : reached) {
            if (!record.parts.contains(id))
                record.parts.insert(id, {});
        }
        record.madeOn = madeOn.isEmpty() ? reached.value(0) : madeOn;
        record.sequence = ++m_sequence;
        m_records.insert(record.sequence, record);
        for (auto it = record.parts.constBegin(); it != record.parts.constEnd(); ++it) {
            History &history = m_histories[it.key()];
            history.records = history.records.mid(0, history.position); // the redo tail goes
            history.records.append(record.sequence);
            history.position = history.records.size();
            apply(it.key(), it.value(), false);
        }
        return record.sequence;
    }

    // Undo (Redo) with that set shown: its latest (next) record, and that
    // record's part in every other set that may still take it. Returns the
    // ids of the sets whose values changed.
    QStringList undo(const QString &id) { return step(id, true); }
    QStringList redo(const QString &id) { return step(id, false); }

    bool canUndo(const QString &id) const { return m_histories.value(id).position > 0; }
    bool canRedo(const QString &id) const
    {
        const History history = m_histories.value(id);
        return history.position < history.records.size();
    }

    // The set was replaced (Reset Current Data, Copy From, Import or Create
    // on its row, a reload of its file) and now holds values: its history
    // stays for its own Undo, but no Undo or Redo on another set reaches it
    // with a record made before now. unsaved: whether it is marked after.
    void replaced(const QString &id, const Values &values, bool unsaved)
    {
        m_replacedAt[id] = ++m_sequence;
        m_sets[id] = values;
        if (unsaved)
            m_unsaved.insert(id);
        else
            m_unsaved.remove(id);
    }
    void replaced(const QString &id) { replaced(id, m_sets.value(id), m_unsaved.contains(id)); }

    // The page wrote these values into the set outside any step (what a
    // page marks in the set it comes to show): no record; a changed value
    // marks the set unsaved.
    void written(const QString &id, const Values &values)
    {
        if (m_sets.value(id) == values)
            return;
        m_sets[id] = values;
        m_unsaved.insert(id);
    }

    // A load cleared these histories: every record made on one of these
    // sets leaves every other history too; a record made on another set
    // leaves the cleared histories only (its own set keeps it, and its part
    // in a cleared set is no longer that set's to give back).
    void cleared(const QStringList &historyIds)
    {
        QSet<int> gone;
        for (const QString &id : historyIds) {
            const History history = m_histories.value(id);
            for (int sequence : history.records) {
                if (historyIds.contains(m_records.value(sequence).madeOn))
                    gone.insert(sequence);
            }
            m_histories.remove(id);
        }
        QSet<int> held;
        for (auto it = m_histories.begin(); it != m_histories.end(); ++it) {
            History &history = it.value();
            for (int i = history.records.size() - 1; i >= 0; --i) {
                if (!gone.contains(history.records.at(i))) {
                    held.insert(history.records.at(i));
                    continue;
                }
                history.records.removeAt(i);
                if (i < history.position)
                    --history.position;
            }
        }
        for (auto it = m_records.begin(); it != m_records.end();) {
            if (held.contains(it.key()))
                ++it;
            else
                it = m_records.erase(it);
        }
    }

    // Keys two sets share through a link (in the Parameter Edit a zone and its
    // Mixer part are one value of the keyboard): whatever writes one of them
    // (a step, an Undo or Redo reaching its set or not, a load) writes the
    // other too, and neither history moves for it.
    void link(const QString &id, const QString &key, const QString &otherId, const QString &otherKey)
    {
        if (id == otherId && key == otherKey)
            return;
        m_links[Place(id, key)].insert(Place(otherId, otherKey));
        m_links[Place(otherId, otherKey)].insert(Place(id, key));
    }
    bool linked(const QString &id, const QString &key) const { return m_links.contains(Place(id, key)); }

    // A key the set keeps as its copy of what the keyboard derives from its
    // other keys (a Mixer part's bend range from its zone's limits, and the
    // limits from the range): an Undo or Redo gives back its recorded value
    // only where the set still holds what the record left there. Changed
    // since (the other end edited on another tab), the recorded value is
    // stale and the copy keeps what it holds.
    void derived(const QString &id, const QString &key) { m_derived.insert(Place(id, key)); }
    // The keyboard derives the key from others as the largest of them (a
    // zone's bend range from its two limits): where an Undo or Redo writes
    // one of them, the set's copy takes that value, and its links follow.
    void derivedMax(const QString &id, const QString &key, const QStringList &from)
    {
        m_derivedMax.append({id, key, from});
    }

    // A load assigned these sets whole, with these values (a Parameter Edit
    // tab's Open File, Reload or Store, or a tab the frame gave a set):
    // their histories are cleared, the records made on them leave every
    // other history, and the sets linked to them take the loaded values of the
    // keys they share.
    void loaded(const Sets &sets)
    {
        cleared(sets.keys());
        for (auto it = sets.constBegin(); it != sets.constEnd(); ++it)
            replaced(it.key(), it.value(), false);
        for (auto it = sets.constBegin(); it != sets.constEnd(); ++it) {
            for (auto value = it->constBegin(); value != it->constEnd(); ++value) {
                for (const Place &partner : m_links.value(Place(it.key(), value.key()))) {
                    if (!sets.contains(partner.first))
                        m_sets[partner.first].insert(partner.second, value.value());
                }
            }
        }
    }

    // Save Overwrite: the file now equals the set and the mark goes.
    void saved(const QString &id) { m_unsaved.remove(id); }
    void setUnsaved(const QString &id, bool unsaved)
    {
        if (unsaved)
            m_unsaved.insert(id);
        else
            m_unsaved.remove(id);
    }

    Sets expectedSets() const { return m_sets; }
    Values expectedSet(const QString &id) const { return m_sets.value(id); }
    QStringList expectedUnsaved() const
    {
        QStringList out(m_unsaved.cbegin(), m_unsaved.cend());
        out.sort();
        return out;
    }

    // The keys of a set the last Undo or Redo changed, with their new values:
    // for a shown set, what that act must send.
    Values lastChanges(const QString &id) const { return m_lastChanges.value(id); }

    // Every history, "id: 3 5 | 7" (records before the position, then after),
    // for a failure message.
    QString describe() const
    {
        QStringList lines;
        for (auto it = m_histories.constBegin(); it != m_histories.constEnd(); ++it) {
            QStringList done;
            QStringList undone;
            for (int i = 0; i < it->records.size(); ++i)
                (i < it->position ? done : undone) << QString::number(it->records.at(i));
            lines << QStringLiteral("%1: %2 | %3").arg(it.key(), done.join(QLatin1Char(' ')),
                                                      undone.join(QLatin1Char(' ')));
        }
        return lines.join(QStringLiteral("; "));
    }

private:
    using Place = QPair<QString, QString>; // set id, key
    struct Record {
        int sequence = 0;
        QString madeOn; // the set shown where the step was made
        QMap<QString, QMap<QString, Change>> parts; // set id -> key -> before, after
    };
    struct History {
        QList<int> records;
        int position = 0; // records before it are done, from it on undone
    };

    static QMap<QString, Change> difference(const Values &before, const Values &after)
    {
        QMap<QString, Change> out;
        Values all = before;
        all.insert(after);
        for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
            const QString a = before.value(it.key());
            const QString b = after.value(it.key());
            if (a != b || before.contains(it.key()) != after.contains(it.key()))
                out.insert(it.key(), Change(a, b));
        }
        return out;
    }

    // Puts the text under the key (a null text: the set lacks the key, as
    // it did before the step that added it); true when the set changed.
    bool put(const QString &id, const QString &key, const QString &value)
    {
        Values &values = m_sets[id];
        if (values.contains(key) == !value.isNull() && values.value(key) == value)
            return false;
        if (value.isNull())
            values.remove(key);
        else
            values.insert(key, value);
        m_lastChanges[id].insert(key, value);
        return true;
    }

    // Writes a part's before (undo) or after values into the set; true when
    // a value changed, which marks the set unsaved. stepped: an Undo or
    // Redo, which leaves a derived copy changed since as it is.
    bool apply(const QString &id, const QMap<QString, Change> &part, bool undo, bool stepped = false)
    {
        bool changed = false;
        for (auto it = part.constBegin(); it != part.constEnd(); ++it) {
            const QString value = undo ? it->first : it->second;
            const QString left = undo ? it->second : it->first;
            if (stepped && m_derived.contains(Place(id, it.key())) && m_sets.value(id).value(it.key()) != left)
                continue;
            if (!put(id, it.key(), value))
                continue;
            changed = true;
            for (const Place &partner : m_links.value(Place(id, it.key()))) {
                if (put(partner.first, partner.second, value))
                    m_unsaved.insert(partner.first);
            }
        }
        if (changed)
            m_unsaved.insert(id);
        return changed;
    }

    QStringList step(const QString &id, bool undo)
    {
        m_lastChanges.clear();
        if (!isNamed(id) || (undo ? !canUndo(id) : !canRedo(id)))
            return {};
        History &own = m_histories[id];
        const int sequence = own.records.at(undo ? own.position - 1 : own.position);
        const Record record = m_records.value(sequence);
        for (auto it = record.parts.constBegin(); it != record.parts.constEnd(); ++it) {
            History &history = m_histories[it.key()];
            if (it.key() != id) {
                const int at = undo ? history.position - 1 : history.position;
                if (!isNamed(it.key()) || at < 0 || at >= history.records.size()
                    || history.records.at(at) != sequence || m_replacedAt.value(it.key()) > sequence)
                    continue;
            }
            history.position += undo ? -1 : 1;
            apply(it.key(), it.value(), undo, true);
        }
        for (const DerivedMax &rule : std::as_const(m_derivedMax)) {
            const Values changed = m_lastChanges.value(rule.id);
            if (std::none_of(rule.from.cbegin(), rule.from.cend(), [&](const QString &k) { return changed.contains(k); }))
                continue;
            int largest = 0;
            for (const QString &k : rule.from)
                largest = std::max(largest, m_sets.value(rule.id).value(k).toInt());
            apply(rule.id, {{rule.key, Change(m_sets.value(rule.id).value(rule.key), QString::number(largest))}}, false);
        }
        return m_lastChanges.keys();
    }

    Sets m_sets;
    QMap<QString, History> m_histories;
    QMap<int, Record> m_records;
    QHash<Place, QSet<Place>> m_links;
    QSet<Place> m_derived;
    struct DerivedMax {
        QString id;
        QString key;
        QStringList from;
    };
    QList<DerivedMax> m_derivedMax;
    QMap<QString, int> m_replacedAt; // sequence of the latest replacement
    QSet<QString> m_unsaved;
    QStringList m_shown;
    QSet<QString> m_named;
    bool m_namedGiven = false;
    QMap<QString, Values> m_lastChanges;
    int m_sequence = 0;
};

} // namespace test
} // namespace kov
