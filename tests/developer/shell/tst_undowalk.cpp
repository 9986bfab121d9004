// A random walk of every developer window against the reference of the
// undo rules (tests/support/UndoModel.h): edits with rows selected (a
// control's value, its Default, a paste, a synchronized group in either
// mode), changes of the selection, Reset, Copy From, Import, Create, Save
// Overwrite, and Undo and Redo on any row, drawn from a seed, on a list that
// may name one file in two rows. After every act every set equals the
// model's, rows naming one file hold one set, the keyboard holds the shown
// set, the unsaved marks and the Undo and Redo items are the model's, no key
// goes out twice and a saved file equals its set. A failure names the seed
// and the acts that led to it.
//
// KOV_UNDO_WALK_SEEDS="1-40" and KOV_UNDO_WALK_ACTS=200 walk more.
#include "tests/developer/shell/ShellFixture.h"
#include "tests/developer/shell/ShellHelpers.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/KeyPairs.h"
#include "tests/support/KeyboardTraffic.h"
#include "tests/support/SanitizedBuild.h"
#include "tests/support/TestShard.h"
#include "tests/support/UndoModel.h"
#include "toneeditor/gui/developer/shell/CategoryWindows.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "tools/devhost/DevHostWindow.h"
#include "tools/devworkspace/DevWorkspace.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QMenu>
#include <QMetaMethod>
#include <QPointer>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>

using namespace kov::test;
using kov::ted::data::PsDataContainer;
using kov::ted::gui::CategoryWindow;
using kov::ted::gui::EditorFormBase;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::EditorWidgetBase;
using kov::ted::gui::PartsSyncButton;
using kov::ted::gui::PartsSynchronizer;
using kov::tools::DevHostWindow;
using kov::tools::DevWorkspace;
namespace PS = kov::dman::sysex::PS;
using Settings = kov::ted::data::Settings;

namespace {

const QString kNa = QStringLiteral("//NA");

// The windows the walk leaves out, each with why.
const QHash<PS::Category, const char *> kUnwalked{
    {PS::System, "its page binds no key of its set: the monitors read and write the keyboard's working memory"},
};

// The keys a page writes into the set it comes to show, each window's with
// why: neither a step of the user's nor buffered (a save writes them), so
// the walk leaves them out of every set it compares.
const QHash<PS::Category, QStringList> kShownWrites{
    // The tone page marks the set it shows as changed.
    {PS::Tone, {QStringLiteral("|TONE_TONE_CHANGED|0")}},
    // The MIDI tables store the volume they show.
    {PS::Table, {QStringLiteral("0|TABLE_DAMPER|6")}},
};

// Seeds and acts of one walk: a few short ones under the sanitizers, more
// in the release build; the environment may ask for others.
QList<quint32> walkSeeds()
{
    const QByteArray asked = qgetenv("KOV_UNDO_WALK_SEEDS");
    if (!asked.isEmpty()) {
        const QList<QByteArray> ends = asked.split('-');
        const quint32 first = ends.first().toUInt();
        const quint32 last = ends.last().toUInt();
        QList<quint32> seeds;
        for (quint32 s = first; s <= last; ++s)
            seeds.append(s);
        return seeds;
    }
    // Each seed here catches a mend of the undo model put back: 1 (a list
    // naming one file in two rows) the rows' one set; 2 a set replaced by
    // Copy From, and the set a renamed row left; 10 a set reset; 49 a
    // further row's Undo that sends what changed in its own set.
    return {1, 2, 10, 49};
}

int walkActs()
{
    const int asked = qEnvironmentVariableIntValue("KOV_UNDO_WALK_ACTS");
    // Seed 2 meets a replaced set's earlier step at its twentieth act.
    return asked > 0 ? asked : 40;
}


// Texts a control takes: up to four numbers of its range or items of its list.
QStringList textsOf(QWidget *widget)
{
    QStringList texts;
    const auto numbers = [&texts](qint64 from, qint64 to) {
        const qint64 span = to - from;
        for (qint64 v : {from, from + span / 3, from + 2 * span / 3, to}) {
            if (!texts.contains(QString::number(v)))
                texts.append(QString::number(v));
        }
    };
    if (auto *slider = qobject_cast<QAbstractSlider *>(widget))
        numbers(slider->minimum(), slider->maximum());
    else if (auto *spin = qobject_cast<QSpinBox *>(widget))
        numbers(spin->minimum(), spin->maximum());
    else if (auto *fader = qobject_cast<kov::ted::gui::SimpleFader *>(widget))
        numbers(qint64(fader->m_minimum), qint64(qMin<quint64>(fader->m_maximum, INT_MAX)));
    else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        for (int i = 0; i < combo->count() && texts.size() < 4; ++i)
            texts.append(combo->itemText(i));
    }
    return texts;
}

// A unit's copy slot with its paste slot ("copyX", "pasteX").
struct PasteSlot {
    EditorWidgetBase *from;
    EditorWidgetBase *to;
    QByteArray copy;
    QByteArray paste;
};

// Ends an act with the fault when the condition fails.
#define QVERIFY_FAULT(condition, text)                                                                             \
    if (!(condition))                                                                                              \
        return QStringLiteral(text);

class UndoWalk
{
public:
    UndoWalk(PS::Category category, quint32 seed)
        : m_category(category)
        , m_seed(seed)
        , m_random(seed)
    {
    }

    // Opens the window on the workspace; with twice, its Preset list names
    // its second file in a fourth row too.
    bool open(bool twice)
    {
        if (DevWorkspace::write(f.dir.path()).isEmpty())
            return false;
        DevWorkspace::applyTo(f.settings);
        m_twice = twice;
        if (twice) {
            const QStringList names = DevWorkspace::presetNames(m_category);
            const QString list = f.settings.m_values
                                     .value(Settings::generatePsDataKey(m_category, Settings::PsDataType::PresetList))
                                     .toString();
            f.writeText(list, {names.at(0), names.at(1), names.at(2), names.at(1)});
            f.set(m_category, Settings::PsDataType::PresetNumber, 5);
        }
        m_devHost = std::make_unique<DevHostWindow>();
        m_window = m_devHost->openWindow(m_category);
        if (!m_window)
            return false;
        settle();
        m_window->selectPsFile(0);
        settle();
        pickControls();
        m_pastes = pasteSlots();
        m_synchronized = !m_window->widget()->findChildren<PartsSyncButton *>().isEmpty();
        QStringList faults;
        m_model = UndoModel(sets(&faults));
        m_model.setNamed(namedSets());
        for (const QString &name : m_window->unsavedFileList())
            m_model.setUnsaved(name, true);
        m_model.setShown({m_window->getCurrentPsName()});
        for (const Control &c : std::as_const(m_controls))
            m_keys.insert(c.key);
        m_seenSets = m_model.expectedSets();
        keyboardTakesTheShownSet();
        return faults.isEmpty() && !m_controls.isEmpty();
    }

    QString controlsSeen() const { return m_seen; }

    // Walks the acts; the first mismatch, with the acts that led to it.
    QString walk(int acts)
    {
        for (int n = 0; n < acts; ++n) {
            // A list that names one file in two rows is walked from both
            // rows selected beside the first: they share one set.
            const QString fault = n == 0 && m_twice ? select(0, {1, 3}) : act();
            if (!fault.isEmpty())
                return QStringLiteral("seed %1, act %2: %3\nacts:\n  %4\nhistories: %5")
                    .arg(m_seed)
                    .arg(m_acts.size())
                    .arg(fault, m_acts.join(QStringLiteral("\n  ")), m_model.describe());
        }
        return QString();
    }

private:
    struct Control {
        EditorPartsMixin *control;
        QString key;
        QStringList texts;
    };

    int draw(int bound) { return int(m_random.bounded(quint32(bound))); }

    QStringList rows() const { return rowNames(m_window); }
    QList<int> walkedRows() const
    {
        QList<int> out;
        const QStringList names = rows();
        for (int i = 0; i < names.size(); ++i) {
            if (names.at(i) != kNa)
                out.append(i);
        }
        return out;
    }
    QStringList namedSets() const
    {
        QStringList out;
        for (const QString &name : rows()) {
            if (name != kNa && !out.contains(name))
                out.append(name);
        }
        return out;
    }
    QStringList selectedSets() const
    {
        QStringList out{m_window->getCurrentPsName()};
        for (PsDataContainer *set : m_window->linkedPsData()) {
            if (!out.contains(set->name()))
                out.append(set->name());
        }
        return out;
    }
    QString rowsText() const
    {
        QStringList selected;
        for (QTreeWidgetItem *item : m_window->psTreeWidget()->selectedItems())
            selected.append(QString::number(m_window->psTreeWidget()->indexOfTopLevelItem(item)));
        selected.sort();
        return QStringLiteral("row %1 shown, rows %2 selected").arg(currentRow(m_window)).arg(selected.join(QLatin1Char(',')));
    }

    // The bound controls of the window's own set that show its stored text,
    // each with its texts; a few drawn, so that the acts meet on their keys.
    void pickControls()
    {
        PsDataContainer *set = m_window->psData();
        QList<Control> all;
        QSet<QString> keys;
        for (EditorPartsMixin *c : m_window->widget()->allPartsList()) {
            QWidget *w = c->asWidget();
            if (!c->isBound() || !c->ownerEditor || c->ownerEditor->psData() != set || !w->isEnabled()
                || !w->isVisibleTo(m_window))
                continue;
            const QString key = c->makePsDataKey(set);
            if (keys.contains(key) || c->getWidgetValueAsString() != set->getData(key))
                continue;
            const QStringList texts = textsOf(w);
            if (texts.size() < 2)
                continue;
            keys.insert(key);
            all.append({c, key, texts});
            m_seen += QStringLiteral(" %1").arg(w->objectName());
        }
        // Synchronized controls first among the drawn, where there are any.
        std::stable_partition(all.begin(), all.end(), [](const Control &c) {
            PartsSynchronizer *s = c.control->ownerEditor->synchronizer();
            return s && s->getSyncPartsList(c.control).size() > 1;
        });
        const int synchronizedCount = int(std::count_if(all.cbegin(), all.cend(), [](const Control &c) {
            PartsSynchronizer *s = c.control->ownerEditor->synchronizer();
            return s && s->getSyncPartsList(c.control).size() > 1;
        }));
        if (synchronizedCount > 0)
            m_controls.append(all.at(draw(synchronizedCount)));
        while (m_controls.size() < 4 && !all.isEmpty()) {
            const Control c = all.takeAt(draw(int(all.size())));
            if (!std::any_of(m_controls.cbegin(), m_controls.cend(), [&c](const Control &k) { return k.key == c.key; }))
                m_controls.append(c);
        }
    }

    QList<PasteSlot> pasteSlots() const
    {
        QList<PasteSlot> list;
        QHash<QByteArray, QList<EditorWidgetBase *>> byClass;
        for (EditorWidgetBase *u : m_window->widget()->findChildren<EditorWidgetBase *>()) {
            if (u->psData() == m_window->psData())
                byClass[u->metaObject()->className()].append(u);
        }
        for (const QList<EditorWidgetBase *> &units : std::as_const(byClass)) {
            if (units.size() < 2)
                continue;
            const QMetaObject *meta = units.first()->metaObject();
            for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
                const QMetaMethod m = meta->method(i);
                if (m.methodType() != QMetaMethod::Slot || m.parameterCount() != 0 || !m.name().startsWith("paste")
                    || m.name() == "pasteData")
                    continue;
                const QByteArray copy = "copy" + m.name().mid(5);
                if (meta->indexOfSlot(copy + "()") >= 0)
                    list.append({units.at(0), units.at(1), copy, m.name()});
            }
        }
        return list;
    }

    // A set read as the window reads a row it loads: from its buffered
    // edits, else from its file.
    QMap<QString, QString> readRow(const QString &name) const
    {
        PsDataContainer read(m_category);
        read.unlock();
        bool loaded = false;
        QMetaObject::invokeMethod(m_window, "loadPsFile", Qt::DirectConnection, Q_RETURN_ARG(bool, loaded),
                                  Q_ARG(QString, name), Q_ARG(kov::ted::data::PsDataContainer *, &read));
        return loaded ? compared(read.dumpedData()) : QMap<QString, QString>{{QStringLiteral("<unread>"), name}};
    }
    QMap<QString, QString> readFile(const QString &path) const
    {
        PsDataContainer read(m_category);
        try {
            read.load(path, QStringLiteral("Read"), PS::Preset, 0);
        } catch (...) {
            return {{QStringLiteral("<unread>"), path}};
        }
        return compared(read.dumpedData());
    }
    QMap<QString, QString> compared(QMap<QString, QString> values) const
    {
        for (const QString &key : kShownWrites.value(m_category))
            values.remove(key);
        return values;
    }
    bool hasFile(const QString &name) const { return QFileInfo::exists(f.setPath(m_category, name)); }
    // The named sets that have a file in the data folder (an imported set
    // has none until it is saved).
    QStringList filedSets() const
    {
        QStringList out;
        for (const QString &name : namedSets()) {
            if (hasFile(name))
                out.append(name);
        }
        return out;
    }

    // Every set a row names: the shown set, a selected row's set, else what
    // the window reads for the row. Sets of one name that differ (two
    // selected rows of one file, a set and its buffered edits) are faults.
    UndoModel::Sets sets(QStringList *faults) const
    {
        UndoModel::Sets out;
        for (const QString &name : namedSets()) {
            QList<const PsDataContainer *> held;
            if (m_window->getCurrentPsName() == name)
                held.append(m_window->psData());
            for (PsDataContainer *set : m_window->linkedPsData()) {
                if (set->name() == name)
                    held.append(set);
            }
            // Rows that name one file share its one set.
            if (held.size() > 1)
                faults->append(QStringLiteral("the selected rows naming %1 hold %2 sets").arg(name).arg(held.size()));
            const QMap<QString, QString> buffered = readRow(name);
            out.insert(name, held.isEmpty() ? buffered : compared(held.first()->dumpedData()));
            for (const PsDataContainer *set : std::as_const(held)) {
                if (compared(set->dumpedData()) != out.value(name))
                    faults->append(QStringLiteral("two sets of %1 hold other values: %2").arg(name, difference(compared(set->dumpedData()), out.value(name))));
            }
            if (buffered != out.value(name))
                faults->append(QStringLiteral("%1 buffers other values than it holds: %2").arg(name, difference(buffered, out.value(name))));
        }
        return out;
    }

    // Whether some set reads another value after than before: a key a set
    // lacked reads as its default.
    bool readsChanged(const UndoModel::Sets &before, const UndoModel::Sets &after) const
    {
        PsDataContainer *shown = m_window->psData();
        for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
            const QMap<QString, QString> was = before.value(it.key());
            if (was == it.value())
                continue;
            PsDataContainer a(m_category);
            PsDataContainer b(m_category);
            a.setPsRelationship(shown->memType(), shown->m_areaNumber);
            b.setPsRelationship(shown->memType(), shown->m_areaNumber);
            a.setDumpedData(was);
            b.setDumpedData(it.value());
            QMap<QString, QString> keys = was;
            keys.insert(it.value());
            for (auto k = keys.constBegin(); k != keys.constEnd(); ++k) {
                if (a.getData(k.key()) != b.getData(k.key()))
                    return true;
            }
        }
        return false;
    }

    static QString difference(const QMap<QString, QString> &got, const QMap<QString, QString> &wanted)
    {
        QStringList out;
        QMap<QString, QString> all = got;
        all.insert(wanted);
        for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
            const QString g = got.value(it.key(), QStringLiteral("<none>"));
            const QString w = wanted.value(it.key(), QStringLiteral("<none>"));
            if (g != w)
                out << QStringLiteral("%1 %2 (%3)").arg(it.key(), g, w);
        }
        return out.mid(0, 4).join(QStringLiteral("; ")) + (out.size() > 4 ? QStringLiteral("; ...") : QString());
    }

    // The place of a key of the shown set in the keyboard.
    KeyboardEmulator::ParameterKey keyboardKey(const QString &key, bool *ok) const
    {
        PsDataContainer *shown = m_window->psData();
        unsigned int id = 0;
        QVector<unsigned short> block;
        unsigned int index = 0;
        KeyboardEmulator::ParameterKey at;
        *ok = shown->extractPsInfoFromKey(key, id, block, index);
        at.category = int(m_category);
        at.memType = int(shown->memType());
        at.number = shown->m_areaNumber;
        for (int i = 0; i < block.size() && i < 4; ++i)
            at.blocks[std::size_t(i)] = block.at(i);
        at.id = int(id);
        at.element = int(index);
        return at;
    }
    // What the keyboard holds in the shown row's place, once everything
    // queued has gone out: taken before every act, so that a key the walk
    // meets first after the act shows whether the act, or the keyboard
    // deriving from what it sent, wrote it.
    int markKeyboard()
    {
        const int mark = keyboardMark(m_host());
        PsDataContainer *shown = m_window->psData();
        m_keyboardBefore = m_host().emulator().writtenValues(int(m_category), int(shown->memType()), shown->m_areaNumber);
        return mark;
    }
    // The places the act since the mark wrote in the keyboard: those it
    // sent, and those the keyboard derived from what it sent (an
    // oscillator's wave loads the wave's settings) or that took another
    // value.
    std::set<KeyboardEmulator::ParameterKey> keyboardWrites(int mark)
    {
        std::set<KeyboardEmulator::ParameterKey> out;
        PsDataContainer *shown = m_window->psData();
        for (const auto &[at, held] :
             m_host().emulator().writtenValues(int(m_category), int(shown->memType()), shown->m_areaNumber)) {
            const auto before = m_keyboardBefore.find(at);
            if (before == m_keyboardBefore.end() || before->second.value != held.value)
                out.insert(at);
        }
        for (const QByteArray &m : keyboardTraffic(m_host(), mark)) {
            if (KeyboardEmulator::sortSent(m).kind != KeyboardEmulator::Sent::Kind::ParameterWrite)
                continue;
            const EditorTestHost::Message d = EditorTestHost::decode(m);
            KeyboardEmulator::ParameterKey sent;
            sent.category = d.category;
            sent.memType = d.memType;
            sent.number = d.number;
            for (int i = 0; i < d.block.size() && i < 4; ++i)
                sent.blocks[std::size_t(i)] = d.block.at(i);
            sent.id = d.id;
            sent.element = d.element;
            out.insert(sent);
        }
        return out;
    }

    // Loading a row sends nothing (the user sends a whole set with Send All
    // Parameters): once a row is shown, or its set read anew, the keyboard is
    // taken to hold what it shows, and every later act is held to that.
    void keyboardHolds(const QString &key, const QString &text)
    {
        PsDataContainer *shown = m_window->psData();
        unsigned int id = 0;
        QVector<unsigned short> block;
        unsigned int index = 0;
        if (shown->extractPsInfoFromKey(key, id, block, index))
            m_host().setKeyboardValue(m_category, shown->memType(), shown->m_areaNumber, int(id), block, int(index),
                                      shown->stringToPsValue(text, key));
    }
    void keyboardTakesTheShownSet()
    {
        PsDataContainer *shown = m_window->psData();
        for (const QString &key : std::as_const(m_keys)) {
            unsigned int id = 0;
            QVector<unsigned short> block;
            unsigned int index = 0;
            if (shown->extractPsInfoFromKey(key, id, block, index))
                m_host().setKeyboardValue(m_category, shown->memType(), shown->m_areaNumber, int(id), block,
                                          int(index), shown->getDataAsPsValue(key));
        }
    }

    QString act()
    {
        const QStringList kinds{"edit", "edit", "edit", "edit", "edit", "select", "select", "select", "undo", "undo",
                                "undo", "redo", "redo", "save", "reset", "copy", "import", "create", "sync", "paste"};
        QString kind = kinds.at(draw(int(kinds.size())));
        if ((kind == QLatin1String("sync") && !m_synchronized) || (kind == QLatin1String("paste") && m_pastes.isEmpty()))
            kind = QStringLiteral("edit");
        if (kind == QLatin1String("undo") || kind == QLatin1String("redo")) {
            // Shown first with other rows, or alone, or as it is.
            if (draw(3) > 0) {
                if (const QString fault = select(); !fault.isEmpty())
                    return fault;
            }
            return undo(kind == QLatin1String("undo"));
        }
        if (kind == QLatin1String("edit"))
            return edit();
        if (kind == QLatin1String("select"))
            return select();
        if (kind == QLatin1String("save"))
            return save();
        if (kind == QLatin1String("reset") || kind == QLatin1String("copy"))
            return replace(kind == QLatin1String("reset"));
        if (kind == QLatin1String("import") || kind == QLatin1String("create"))
            return rename(kind == QLatin1String("import"));
        if (kind == QLatin1String("sync"))
            return sync();
        return paste();
    }

    // The checks after every act: a fault, or empty.
    // shownAnew: the act showed a row or read its set anew.
    QString check(int mark, bool shownAnew = false)
    {
        QStringList faults;
        const UndoModel::Sets now = sets(&faults);
        if (!faults.isEmpty())
            return faults.join(QStringLiteral("; "));
        for (const QString &name : namedSets()) {
            if (now.value(name) != m_model.expectedSet(name))
                faults << QStringLiteral("%1 holds other values than the rules give: %2")
                              .arg(name, difference(now.value(name), m_model.expectedSet(name)));
        }
        // Keys the walk has seen change, at the shown row's place: one seen
        // first held there what the shown set held before the act, unless
        // the act wrote it there (the messages may have been taken before
        // the walk looks: what they wrote stays).
        QVERIFY_FAULT(m_host().flush(), "the keyboard did not take the messages");
        PsDataContainer *shown = m_window->psData();
        const std::set<KeyboardEmulator::ParameterKey> actWrote =
            shownAnew ? std::set<KeyboardEmulator::ParameterKey>() : keyboardWrites(mark);
        for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
            const QMap<QString, QString> before = m_seenSets.value(it.key());
            for (auto k = it->constBegin(); k != it->constEnd(); ++k) {
                if (before.value(k.key()) == k.value() || m_keys.contains(k.key()))
                    continue;
                m_keys.insert(k.key());
                bool ok = false;
                if (!shownAnew && !actWrote.count(keyboardKey(k.key(), &ok)))
                    keyboardHolds(k.key(), m_seenSets.value(shown->name()).value(k.key(), shown->defaultPsString(k.key())));
            }
        }
        m_seenSets = now;
        if (shownAnew)
            keyboardTakesTheShownSet();
        for (const QString &key : std::as_const(m_keys)) {
            unsigned int id = 0;
            QVector<unsigned short> block;
            unsigned int index = 0;
            if (!shown->extractPsInfoFromKey(key, id, block, index))
                continue;
            const quint32 held = m_host().keyboardValue(m_category, shown->memType(), shown->m_areaNumber, int(id), block, int(index));
            if (held != shown->getDataAsPsValue(key))
                faults << QStringLiteral("the keyboard holds %1 in %2, the shown %3 %4")
                              .arg(held)
                              .arg(key, shown->name())
                              .arg(shown->getDataAsPsValue(key));
        }
        const QList<QByteArray> traffic = keyboardTraffic(m_host(), mark);
        QHash<QString, int> written;
        for (const QByteArray &m : traffic) {
            if (KeyboardEmulator::sortSent(m).kind != KeyboardEmulator::Sent::Kind::ParameterWrite)
                continue;
            const EditorTestHost::Message decoded = EditorTestHost::decode(m);
            if (decoded.category == int(m_category) && decoded.memType == int(shown->memType())
                && decoded.number != shown->m_areaNumber)
                faults << QStringLiteral("sent to another row: %1").arg(trafficText(m));
            QStringList place{QString::number(decoded.category), QString::number(decoded.memType),
                              QString::number(decoded.number), QString::number(decoded.id),
                              QString::number(decoded.element)};
            for (unsigned short b : decoded.block)
                place << QString::number(b);
            // The Tone window's copy of the shown tone in the first Work
            // tone sends a key twice as a row is shown (reported apart).
            if (m_category == PS::Tone && decoded.memType != int(shown->memType()))
                continue;
            if (++written[place.join(QLatin1Char(' '))] == 2)
                faults << QStringLiteral("a key went out twice: %1").arg(trafficText(m));
        }
        if (const QString order = pairsOutOfOrder(traffic); !order.isEmpty())
            faults << QStringLiteral("keys out of order: ") + order;
        QStringList unsaved = m_window->unsavedFileList();
        unsaved.sort();
        if (unsaved != m_model.expectedUnsaved())
            faults << QStringLiteral("unsaved %1, the rules give %2")
                          .arg(unsaved.join(QLatin1Char(',')), m_model.expectedUnsaved().join(QLatin1Char(',')));
        const QString current = m_window->getCurrentPsName();
        const bool undoOn = menuAction(m_window, QStringLiteral("Undo"))->isEnabled();
        const bool redoOn = menuAction(m_window, QStringLiteral("Redo"))->isEnabled();
        if (undoOn != m_model.canUndo(current) || redoOn != m_model.canRedo(current))
            faults << QStringLiteral("Undo %1 and Redo %2 enabled, the rules give %3 and %4")
                          .arg(undoOn)
                          .arg(redoOn)
                          .arg(m_model.canUndo(current))
                          .arg(m_model.canRedo(current));
        for (const DialogAnswers::Box &box : f.answers.boxes()) {
            if (!m_expectedBoxes.contains(box.title))
                faults << QStringLiteral("a box asked: %1: %2").arg(box.title, box.text);
        }
        f.answers.clear();
        m_expectedBoxes.clear();
        return faults.join(QStringLiteral("; "));
    }

    EditorTestHost &m_host() { return *f.host; }

    QString select()
    {
        const QList<int> walked = walkedRows();
        const int shown = walked.at(draw(int(walked.size())));
        QList<int> further;
        for (int n = draw(3); n > 0; --n) {
            const int row = walked.at(draw(int(walked.size())));
            if (row != shown && !further.contains(row))
                further.append(row);
        }
        return select(shown, further);
    }
    QString select(int shown, const QList<int> &further)
    {
        const int mark = markKeyboard();
        m_window->selectPsFile(shown);
        settle();
        for (int row : std::as_const(further))
            m_window->psTreeWidget()->topLevelItem(row)->setSelected(true);
        settle();
        m_acts << QStringLiteral("select: ") + rowsText();
        m_model.setShown({m_window->getCurrentPsName()});
        return check(mark, true);
    }

    QString edit()
    {
        const Control c = m_controls.at(draw(int(m_controls.size())));
        QWidget *w = c.control->asWidget();
        if (!w->isEnabled() || !w->isVisibleTo(m_window) || c.control->makePsDataKey(m_window->psData()) != c.key)
            return select();
        const bool toDefault = draw(4) == 0;
        QStringList texts = c.texts;
        texts.removeAll(c.control->getWidgetValueAsString());
        if (texts.isEmpty())
            return select();
        const QString text = toDefault ? QStringLiteral("Default") : texts.at(draw(int(texts.size())));
        m_acts << QStringLiteral("edit %1 (%2) = %3, %4").arg(w->objectName(), c.key, text, rowsText());
        return step([&]() {
            if (toDefault)
                c.control->ownerEditor->partsToDefault(c.control);
            else
                c.control->setValueFromString(text);
        });
    }

    QString paste()
    {
        const PasteSlot &p = m_pastes.at(draw(int(m_pastes.size())));
        const bool backwards = draw(2) == 0;
        EditorWidgetBase *from = backwards ? p.to : p.from;
        EditorWidgetBase *to = backwards ? p.from : p.to;
        m_acts << QStringLiteral("%1 of %2 pasted on %3, %4")
                      .arg(QString::fromLatin1(p.copy), QString::fromLatin1(from->metaObject()->className()),
                           backwards ? QStringLiteral("the first") : QStringLiteral("the second"), rowsText());
        QMetaObject::invokeMethod(from, p.copy.constData(), Qt::DirectConnection);
        return step([&]() { QMetaObject::invokeMethod(to, p.paste.constData(), Qt::DirectConnection); });
    }

    // An act of the user's on the page: one step of every selected set it
    // wrote, and of none other.
    QString step(const std::function<void()> &doIt)
    {
        QStringList faults;
        const UndoModel::Sets before = sets(&faults);
        const QStringList selected = selectedSets();
        const int steps = m_window->widget()->getCurrentUndoBuffer()->count();
        const int mark = markKeyboard();
        doIt();
        settle();
        const UndoModel::Sets after = sets(&faults);
        if (!faults.isEmpty())
            return faults.join(QStringLiteral("; "));
        for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
            if (!selected.contains(it.key()) && it.value() != before.value(it.key()))
                return QStringLiteral("the edit wrote %1, which is not selected: %2")
                    .arg(it.key(), difference(it.value(), before.value(it.key())));
        }
        // An act that changed no value a set reads is no step, though it
        // may have stored a key a set lacked, with the value the set read
        // as (its default): the set holds it now, unsaved.
        if (!readsChanged(before, after)) {
            if (m_window->widget()->getCurrentUndoBuffer()->count() != steps)
                return QStringLiteral("an edit that changed no value made a step");
            for (auto it = after.constBegin(); it != after.constEnd(); ++it)
                m_model.written(it.key(), it.value());
            return check(mark);
        }
        // The shown row takes the step also where the step left its set as
        // it was; a further selected row the step left as it was does not.
        m_model.recordStep(before, after, {m_window->getCurrentPsName()});
        return check(mark);
    }

    QString undo(bool undo)
    {
        const QString shown = m_window->getCurrentPsName();
        m_acts << QStringLiteral("%1 on %2, %3").arg(undo ? QStringLiteral("Undo") : QStringLiteral("Redo"), shown, rowsText());
        const int mark = markKeyboard();
        if (!trigger(m_window, undo ? QStringLiteral("Undo") : QStringLiteral("Redo")))
            return QStringLiteral("no Undo or Redo item");
        settle();
        if (undo)
            m_model.undo(shown);
        else
            m_model.redo(shown);
        return check(mark);
    }

    QString save()
    {
        const QString shown = m_window->getCurrentPsName();
        m_acts << QStringLiteral("Save Overwrite of %1, %2").arg(shown, rowsText());
        const int mark = markKeyboard();
        QVERIFY_FAULT(trigger(m_window, QStringLiteral("Save Overwrite")), "no Save Overwrite item");
        settle();
        m_model.saved(shown);
        const QMap<QString, QString> file = readFile(f.setPath(m_category, shown));
        if (file != m_model.expectedSet(shown))
            return QStringLiteral("the saved file of %1 holds other than the set: %2")
                .arg(shown, difference(file, m_model.expectedSet(shown)));
        return check(mark);
    }

    // Reset Current Data, or Copy From Existing File of a row's file.
    QString replace(bool reset)
    {
        const QString shown = m_window->getCurrentPsName();
        const QStringList filed = filedSets();
        // Every row names an imported set not saved yet: no file to read.
        if (filed.isEmpty())
            return save();
        const QString source = filed.at(draw(int(filed.size())));
        // An imported set not saved yet has no file to read back.
        if (reset && !hasFile(shown))
            return save();
        const QString path = reset ? f.setPath(m_category, shown) : f.setPath(m_category, source);
        m_acts << (reset ? QStringLiteral("Reset Current Data of %1, %2").arg(shown, rowsText())
                         : QStringLiteral("Copy From %1's file into %2, %3").arg(source, shown, rowsText()));
        const QMap<QString, QString> values = readFile(path);
        const int mark = markKeyboard();
        if (!reset)
            f.answers.file(path);
        QVERIFY_FAULT(trigger(m_window, reset ? QStringLiteral("Reset Current Data") : QStringLiteral("Copy From Existing File")),
                      "no Reset or Copy From item");
        settle();
        m_model.replaced(shown, values, !reset);
        return check(mark, true);
    }

    // Import Existing File (a copy of a row's file under a new name, outside
    // the data folder) or Create New File on the shown row.
    QString rename(bool import)
    {
        const int row = currentRow(m_window);
        const QString left = m_window->getCurrentPsName();
        const QString name = QStringLiteral("%1Walk%2").arg(import ? QStringLiteral("Import") : QStringLiteral("New")).arg(++m_fresh);
        const QStringList filed = filedSets();
        if (filed.isEmpty())
            return save();
        const QString source = filed.at(draw(int(filed.size())));
        const QString outside = f.path(QStringLiteral("Outside/") + PsDataContainer::baseNameToFileName(m_category, name));
        QDir().mkpath(QFileInfo(outside).absolutePath());
        QFile::copy(f.setPath(m_category, source), outside);
        // Edits of the left name that no row shows after are saved or dropped.
        const bool asked = m_model.expectedUnsaved().contains(left) && rows().count(left) == 1;
        const bool keep = draw(2) == 0;
        m_acts << (import ? QStringLiteral("Import of %1's file as %2 into %3, %4").arg(source, name, left, rowsText())
                          : QStringLiteral("Create New File %1 on %2, %3").arg(name, left, rowsText()))
                      + (asked ? (keep ? QStringLiteral(", the edits of %1 saved").arg(left)
                                       : QStringLiteral(", the edits of %1 dropped").arg(left))
                               : QString());
        if (asked) {
            f.answers.box(keep ? QMessageBox::Save : QMessageBox::Discard);
            m_expectedBoxes << QStringLiteral("Unsaved Edits");
        }
        const int mark = markKeyboard();
        if (import)
            f.answers.file(outside);
        else
            f.answers.text(name);
        QVERIFY_FAULT(trigger(m_window, import ? QStringLiteral("Import Existing File") : QStringLiteral("Create New File")),
                      "no Import or Create item");
        settle();
        if (rows().value(row) != name)
            return QStringLiteral("the row does not name %1: %2").arg(name, rows().join(QLatin1Char(',')));
        if (asked && keep)
            m_model.saved(left);
        // The set the row named before is replaced only where no other row
        // still names it: a row that still shows it shows it unchanged, and
        // the set's steps stay reachable from there.
        if (asked && !keep)
            m_model.replaced(left, readFile(f.setPath(m_category, left)), false);
        else if (!rows().contains(left))
            m_model.replaced(left);
        m_model.replaced(name, import ? readFile(outside) : readFile(f.setPath(m_category, name)), import);
        m_model.setNamed(namedSets());
        m_model.setShown({name});
        return check(mark, true);
    }

    // Every sync group on or off, in either mode, through the sync buttons'
    // menus as the user sets them: an act that writes nothing.
    QString sync()
    {
        const bool on = draw(3) > 0;
        const auto mode = draw(2) == 0 ? PartsSynchronizer::Relative : PartsSynchronizer::Absolute;
        m_acts << QStringLiteral("sync %1, %2 mode")
                      .arg(on ? QStringLiteral("on") : QStringLiteral("off"),
                           mode == PartsSynchronizer::Relative ? QStringLiteral("relative") : QStringLiteral("absolute"));
        const int mark = markKeyboard();
        setSync(m_window, on, mode);
        return check(mark);
    }

    PS::Category m_category;
    quint32 m_seed;
    QRandomGenerator m_random;
    ShellFixture f;
    std::unique_ptr<DevHostWindow> m_devHost;
    QPointer<EditorFormBase> m_window;
    UndoModel m_model;
    QList<Control> m_controls;
    QList<PasteSlot> m_pastes;
    bool m_synchronized = false;
    QString m_seen;
    QStringList m_acts;
    QSet<QString> m_keys;
    UndoModel::Sets m_seenSets;
    QStringList m_expectedBoxes;
    int m_fresh = 0;
    bool m_twice = false;
    std::map<KeyboardEmulator::ParameterKey, KeyboardEmulator::WrittenValue> m_keyboardBefore;
};

} // namespace

class TestUndoWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowsFollowTheUndoRules_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<quint32>("seed");
        int position = 0;
        for (const CategoryWindow &row : kov::ted::gui::categoryWindows()) {
            if (kUnwalked.contains(row.category))
                continue;
            const QString name = QString::fromLatin1(row.windowClass->className()).section(QLatin1String("::"), -1);
            for (quint32 seed : walkSeeds()) {
                if (!rowInShard(position++))
                    continue;
                QTest::addRow("%s, seed %u", qPrintable(name), seed) << int(row.category) << seed;
            }
        }
    }
    void windowsFollowTheUndoRules()
    {
        QFETCH(int, category);
        QFETCH(quint32, seed);
        UndoWalk walk(PS::Category(category), seed);
        // Odd seeds walk a list that names one file in two rows.
        const bool opened = walk.open(seed % 2 == 1);
        // The ExtTbl window's entries are written by the curve its graph
        // computes, and the Table window's controls do not show the stored
        // text as it is: neither has a bound control the walk can set.
        if (!opened && walk.controlsSeen().isEmpty())
            QSKIP("the window has no bound control that shows its stored text");
        QVERIFY2(opened, "the window did not open");
        const QString fault = walk.walk(walkActs());
        // QtTest cuts a long message: the acts go out whole before it.
        if (!fault.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(fault));
        QVERIFY2(fault.isEmpty(), qPrintable(fault.section(QLatin1Char('\n'), 0, 0)));
    }
};

KOV_FAMILY_TEST(TestUndoWalk)
#include "tst_undowalk.moc"
