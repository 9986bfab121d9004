// A random walk over the Parameter Edit tabs (the Stage Setting, the four
// tone tabs, the Mixer and the System tab) against the keyboard emulator,
// held act by act against the reference model of the undo rules: edits of
// bound controls and Defaults on every tab, Undo and Redo on any tab, and
// (in the rows with loads) the tab-wide acts that assign a set whole:
// Reload, Save File (which reads the keyboard first), Open File of a file
// the tab saved, and the Stage Setting's Store. The model learns each
// edit's record from the tabs' sets before and after it; the keys a tab
// shows that another tab's set holds in the same place of the keyboard (a
// zone and its Mixer part, the stage setting's master values, a tone's
// sends and its zone's) are linked: whatever writes one writes the other.
// A load clears the histories of the tabs it assigned (the loading tab,
// and every tab whose set the act read from the keyboard or, for a stage
// setting's file, every zone's tab and the Mixer) and takes the records
// made on those tabs out of every other history; another tab's own steps
// stay in its history. After every act each tab's set holds in the keys
// its controls show what the model says, the keyboard holds, key by key,
// what every tab's bound controls show, an edit, Undo or Redo sends no key
// twice, and a key the keyboard derives from another goes out after it.
// The walk ends at its first mismatch and names the acts that led to it.

#include "dm/source/ps/PsIds.h"
#include "parameditor/ParameterEditorPage.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "parameditor/ParameterEditorWidget.h"
#include "tests/parameditor/FrameFixture.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/KeyPairs.h"
#include "tests/support/KeyboardTraffic.h"
#include "tests/support/SanitizedBuild.h"
#include "tests/support/UndoModel.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using kov::ped::gui::ParameterEditorPage;
using kov::ped::gui::ParameterEditorWidget;
using kov::ted::data::PsDataContainer;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::EditorWidgetBase;
using kov::test::FrameFixture;
using kov::test::UndoModel;
using namespace kov::dman::sysex::PS;

namespace {

constexpr bool kSanitized = kov::test::kSanitizedBuild;
// The sanitizer build walks a few short seeds, a minute or so in all.
constexpr int kSeeds = 16;
constexpr int kActs = kSanitized ? 80 : 150;

// The tabs in the root's order, by the names the acts give them.
const char *const kTabNames[] = {"Stage Setting", "Tone 1", "Tone 2", "Tone 3", "Tone 4", "Mixer", "System"};
constexpr int kStageTab = 0;
constexpr int kMixerTab = 5;
constexpr int kTabs = 7;

QString tabName(int tab)
{
    return QLatin1String(kTabNames[tab]);
}

// Keys a walked edit leaves alone: a zone's tone (and a tone's kind) give
// the tone tab another set or page, which the walk does not follow, and a
// name is what Save File and Store check against the keyboard's.
bool walkedKey(const QString &key)
{
    static const QRegularExpression left(QStringLiteral("TONE_NUM|TIMBRE_TYPE|_NAME\\||PHRASE|ARP_NUM"));
    return !left.match(key).hasMatch();
}

// The keys the walk edits more often, so that steps of two tabs meet: zone
// 1's values its Mixer part shares, their bend limits and range,
// the zone's own octave shift, and the tones' sends.
bool focusKey(const QString &key)
{
    static const QRegularExpression focus(QStringLiteral(
        "^0\\|PATCH_(PART_(PAN|VOLUME|BEND_RANGE|CHO_SEND|REV_SEND)|ETC_ZONE_(BENDRANGE_LOW|BENDRANGE_HI|OCTAVESHIFT))\\|"
        "|TONE_TONE_SYS_FX_SEND_"));
    return focus.match(key).hasMatch();
}

// Whether the widget and its parents up to the tab are shown, a page of a
// tab widget counting as shown (the user brings it up with its tab).
bool shownOnTab(const QWidget *widget, const QWidget *tab)
{
    for (const QWidget *w = widget; w && w != tab; w = w->parentWidget()) {
        if (!w->isHidden())
            continue;
        const QWidget *parent = w->parentWidget();
        if (!(parent && qobject_cast<const QStackedWidget *>(parent) && qobject_cast<const QTabWidget *>(parent->parentWidget())))
            return false;
    }
    return true;
}

QString nameOf(const PsDataContainer *set, unsigned int id)
{
    QString name;
    for (unsigned int i = 0; i < 16; ++i)
        name.append(QChar(char(set->getDataAsPsValue(id, {}, i))));
    return name;
}

// A set's key as the walk names it in a tab: "<category>#<area> <key>".
QString placedKey(const PsDataContainer *set, const QString &key)
{
    return QStringLiteral("%1#%2 %3").arg(int(set->category())).arg(set->m_areaNumber).arg(key);
}

// Whether two keys of two tabs' sets are one value of the keyboard: the
// same key of the same place, or a tone's send and its zone's part send.
bool oneValue(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    static const QRegularExpression toneSend(QStringLiteral("^%1#(\\d+) \\|TONE_TONE_SYS_FX_SEND_(\\w+_SEND)\\|0$").arg(int(Tone)));
    static const QRegularExpression partSend(QStringLiteral("^%1#0 (\\d+)\\|PATCH_PART_(\\w+_SEND)\\|0$").arg(int(Patch)));
    const auto joined = [](const QString &tone, const QString &part) {
        const QRegularExpressionMatch t = toneSend.match(tone);
        const QRegularExpressionMatch p = partSend.match(part);
        return t.hasMatch() && p.hasMatch() && t.captured(1) == p.captured(1) && t.captured(2) == p.captured(2);
    };
    return joined(a, b) || joined(b, a);
}

class TabWalk
{
public:
    // loads: whether the walk takes the acts that assign a tab's set
    // whole too, besides edits, Defaults, Undo and Redo.
    TabWalk(FrameFixture &f, quint32 seed, bool loads)
        : m_f(f)
        , m_random(seed)
        , m_loads(loads)
    {
        ParameterEditorWidget::Services services;
        services.dataDirectory = [] { return QDir::tempPath(); };
        services.openFileName = [this](QWidget *, const QString &, const QString &, const QString &) { return m_open; };
        services.saveFileName = [this](QWidget *, const QString &, const QString &, const QString &) { return m_save; };
        ParameterEditorWidget::setServices(services);
    }

    ~TabWalk() { ParameterEditorWidget::setServices({}); }

    // Walks the acts; the first mismatch ends the walk, with the acts
    // before it.
    QString run(int acts)
    {
        // Every tab reads the keyboard first, as at the user's first Reload.
        for (int t = 0; t < kTabs; ++t) {
            if (!m_f.tab(t)->reloadKeyboardToPc())
                return QStringLiteral("%1 could not read the keyboard").arg(tabName(t));
        }
        m_model = UndoModel(sets());
        linkShared();
        // Each set's copies of what the keyboard derives: the Stage
        // Setting's part ranges from its zones' limits, the Mixer's zone
        // limits from its parts' ranges.
        for (int zone = 0; zone < 4; ++zone) {
            const QString at = QStringLiteral("%1#0 %2").arg(int(Patch)).arg(zone);
            m_model.derived(tabName(kStageTab), at + QStringLiteral("|PATCH_PART_BEND_RANGE|0"));
            m_model.derived(tabName(kMixerTab), at + QStringLiteral("|PATCH_ETC_ZONE_BENDRANGE_HI|0"));
            m_model.derived(tabName(kMixerTab), at + QStringLiteral("|PATCH_ETC_ZONE_BENDRANGE_LOW|0"));
            // Limits put back give the part the larger of the two.
            for (int tab : {kStageTab, kMixerTab})
                m_model.derivedMax(tabName(tab), at + QStringLiteral("|PATCH_PART_BEND_RANGE|0"),
                                   {at + QStringLiteral("|PATCH_ETC_ZONE_BENDRANGE_LOW|0"),
                                    at + QStringLiteral("|PATCH_ETC_ZONE_BENDRANGE_HI|0")});
        }
        m_f.messages.clear();
        if (const QString fault = check(QStringLiteral("the start"), {}); !fault.isEmpty())
            return fault;
        for (int i = 0; i < acts; ++i) {
            const QString fault = act();
            if (!fault.isEmpty())
                return QStringLiteral("%1\nacts:\n  %2\nhistories: %3")
                    .arg(fault, m_acts.join(QStringLiteral("\n  ")), m_model.describe());
        }
        return {};
    }

private:
    struct Known {
        PsDataContainer *set;
        QString key;
    };

    // Every tab's set: the keys of its page's editors, those a set no
    // longer holds (or does not hold yet) at their defaults.
    UndoModel::Sets sets()
    {
        UndoModel::Sets out;
        for (int t = 0; t < kTabs; ++t) {
            UndoModel::Values &values = out[tabName(t)];
            QHash<QString, Known> &known = m_known[t];
            for (EditorWidgetBase *editor : m_f.tab(t)->currentPage()->editors) {
                PsDataContainer *set = editor->psData();
                if (!set)
                    continue;
                const QMap<QString, QString> &dumped = set->dumpedData();
                for (auto it = dumped.cbegin(); it != dumped.cend(); ++it) {
                    const QString key = placedKey(set, it.key());
                    values.insert(key, it.value());
                    if (!known.contains(key))
                        known.insert(key, Known{set, it.key()});
                }
            }
            for (auto it = known.cbegin(); it != known.cend(); ++it) {
                if (!values.contains(it.key()))
                    values.insert(it.key(), it->set->getData(it->key));
            }
        }
        return out;
    }

    // The keys a tab's controls show, as the walk names them.
    QSet<QString> shownKeys(int t) const
    {
        QSet<QString> out;
        for (EditorPartsMixin *c : controls(t))
            out.insert(placedKey(c->ownerEditor->psData(), c->makePsDataKey(c->ownerEditor->psData())));
        return out;
    }

    // A key one tab shows and another tab's set holds too, in the same
    // place of the keyboard (a zone's values and its Mixer part's, the
    // stage setting's master values on the Mixer and the System tab, a
    // tone's sends and its zone's), is one value: the frame's links share
    // it between the two sets.
    void linkShared()
    {
        const UndoModel::Sets all = sets();
        for (int a = 0; a < kTabs; ++a) {
            for (const QString &key : shownKeys(a)) {
                for (int b = 0; b < kTabs; ++b) {
                    if (b == a)
                        continue;
                    const UndoModel::Values &other = all[tabName(b)];
                    if (other.contains(key)) {
                        m_model.link(tabName(a), key, tabName(b), key);
                        continue;
                    }
                    for (auto it = other.cbegin(); it != other.cend(); ++it) {
                        if (it.key().contains(QLatin1String("_SEND|")) && oneValue(key, it.key()))
                            m_model.link(tabName(a), key, tabName(b), it.key());
                    }
                }
            }
        }
    }

    // Keys met first after the act: before it they held their defaults.
    void completeBefore(UndoModel::Sets &before, const UndoModel::Sets &after)
    {
        for (int t = 0; t < kTabs; ++t) {
            UndoModel::Values &was = before[tabName(t)];
            const UndoModel::Values &now = after.value(tabName(t));
            for (auto it = now.cbegin(); it != now.cend(); ++it) {
                if (!was.contains(it.key())) {
                    const Known k = m_known[t].value(it.key());
                    was.insert(it.key(), k.set ? k.set->defaultPsString(k.key) : QString());
                }
            }
        }
    }

    // The bound controls of a tab's page the user reaches.
    QList<EditorPartsMixin *> controls(int t) const
    {
        QList<EditorPartsMixin *> out;
        ParameterEditorWidget *tab = m_f.tab(t);
        for (EditorWidgetBase *editor : tab->currentPage()->editors) {
            for (EditorPartsMixin *c : editor->allPartsList()) {
                if (c->isBound() && c->ownerEditor && c->ownerEditor->psData() && shownOnTab(c->asWidget(), tab))
                    out << c;
            }
        }
        return out;
    }

    QString controlName(EditorPartsMixin *c) const
    {
        return QStringLiteral("%1 [%2]").arg(c->asWidget()->objectName(), c->makePsDataKey(c->ownerEditor->psData()));
    }

    template <typename T>
    const T &pick(const QList<T> &list)
    {
        return list.at(int(m_random.bounded(quint32(list.size()))));
    }

    QString act()
    {
        // The Stage Setting and the Mixer, whose sets share the most, take
        // most acts.
        const quint32 place = m_random.bounded(10u);
        const int t = place < 7 ? (place % 2 ? kStageTab : kMixerTab) : int(m_random.bounded(quint32(kTabs)));
        const quint32 roll = m_random.bounded(100u);
        if (roll < 40)
            return edit(t, false);
        if (roll < 50)
            return edit(t, true);
        if (roll < 72)
            return undoRedo(t, true);
        if (roll < 84 || !m_loads)
            return undoRedo(t, false);
        const quint32 load = m_random.bounded(4u);
        // Files and stores of the stage setting and the zones' tones.
        const bool filed = t <= 4;
        if (load == 0 || !filed)
            return loadAct(t, Reload);
        if (load == 1 || !m_saved.contains(t))
            return loadAct(t, SaveFile);
        if (load == 2)
            return loadAct(t, OpenFile);
        return loadAct(t == kStageTab ? t : kStageTab, Store);
    }

    QString edit(int t, bool toDefault)
    {
        QList<EditorPartsMixin *> candidates;
        QList<EditorPartsMixin *> focused;
        for (EditorPartsMixin *c : controls(t)) {
            if (!c->asWidget()->isEnabled())
                continue;
            PsDataContainer *set = c->ownerEditor->psData();
            const QString key = c->makePsDataKey(set);
            if (!walkedKey(key))
                continue;
            if (toDefault && (!c->defaultable() || set->getData(key) == set->defaultPsString(key)))
                continue;
            candidates << c;
            if (focusKey(key))
                focused << c;
        }
        if (candidates.isEmpty())
            return undoRedo(t, true);
        EditorPartsMixin *c = !focused.isEmpty() && m_random.bounded(4u) ? pick(focused) : pick(candidates);
        QString text;
        if (!toDefault) {
            const QString shown = c->getWidgetValueAsString();
            int steps = 1 + int(m_random.bounded(4u));
            if (m_random.bounded(2u))
                steps = -steps;
            text = c->addDiffValue(shown, steps);
            if (text == shown)
                text = c->addDiffValue(shown, -steps);
            if (text == shown)
                return undoRedo(t, false);
        }
        const QString what = QStringLiteral("%1: %2 %3")
                                 .arg(tabName(t), toDefault ? QStringLiteral("Default of") : QStringLiteral("edit"), controlName(c))
                                 + (toDefault ? QString() : QStringLiteral(" = ") + text);
        m_acts << what;
        UndoModel::Sets before = sets();
        const int mark = kov::test::keyboardMark(*m_f.host);
        if (toDefault)
            c->ownerEditor->partsToDefault(c);
        else
            c->setValueFromString(text);
        const UndoModel::Sets after = sets();
        completeBefore(before, after);
        m_model.recordStep(before, after, {}, tabName(t));
        return check(what, kov::test::keyboardTraffic(*m_f.host, mark));
    }

    QString undoRedo(int t, bool undo)
    {
        const QString what = QStringLiteral("%1: %2").arg(tabName(t), undo ? QStringLiteral("Undo") : QStringLiteral("Redo"));
        m_acts << what;
        const int mark = kov::test::keyboardMark(*m_f.host);
        if (undo) {
            m_f.tab(t)->on_undo_clicked();
            m_model.undo(tabName(t));
        } else {
            m_f.tab(t)->on_redo_clicked();
            m_model.redo(tabName(t));
        }
        return check(what, kov::test::keyboardTraffic(*m_f.host, mark));
    }

    enum Load { Reload, SaveFile, OpenFile, Store };

    QString loadAct(int t, Load load)
    {
        static const char *const kLoads[] = {"Reload", "Save File", "Open File", "Store"};
        ParameterEditorWidget *tab = m_f.tab(t);
        const QString what = QStringLiteral("%1: %2").arg(tabName(t), QLatin1String(kLoads[load]));
        m_acts << what;
        // Save File and Store check that the keyboard's working copy is the
        // tab's by its name.
        if (load == SaveFile || load == Store) {
            if (t == kStageTab)
                m_f.nameWork(Patch, 0, nameOf(FrameFixture::set(tab), Id::Patch::PATCH_ETC_NAME));
            else
                m_f.nameWork(Tone, t - 1, nameOf(FrameFixture::set(tab), Id::Tone::TONE_TONE_NAME));
        }
        const int mark = kov::test::keyboardMark(*m_f.host);
        m_f.messages.clear();
        // The tabs whose sets the act assigns whole, and what each then
        // holds: Reload, Save File and Store read the tab's own set back
        // from the keyboard; Open File gives the file's, and a stage
        // setting's file gives every zone's tab the tone it plays and the
        // Mixer, which edits the same stage setting, the file's.
        QList<int> assigned{t};
        UndoModel::Values wanted = m_model.expectedSet(tabName(t));
        switch (load) {
        case Reload:
            if (!tab->reloadKeyboardToPc())
                return QStringLiteral("%1: the tab could not read the keyboard").arg(what);
            break;
        case SaveFile:
            m_save = m_dir.filePath(QStringLiteral("tab%1-%2").arg(t).arg(m_acts.size()));
            tab->findChild<QToolButton *>(QStringLiteral("saveToFile"))->click();
            if (!QFileInfo::exists(m_save))
                return QStringLiteral("%1: no file written (messages %2)").arg(what).arg(m_f.messages.size());
            m_saved.insert(t, qMakePair(m_save, wanted));
            break;
        case OpenFile:
            m_open = m_saved.value(t).first;
            wanted = m_saved.value(t).second;
            m_acts.last() += QStringLiteral(" (the file of act %1)").arg(m_open.section(QLatin1Char('-'), -1));
            tab->findChild<QToolButton *>(QStringLiteral("loadFromFile"))->click();
            if (t == kStageTab)
                assigned << 1 << 2 << 3 << 4 << kMixerTab;
            break;
        case Store:
            if (!tab->storeToUserArea(Patch, User, 4))
                return QStringLiteral("%1: the store failed (messages %2)").arg(what).arg(m_f.messages.size());
            break;
        }
        if (!m_f.messages.isEmpty())
            return QStringLiteral("%1: message %2 shown").arg(what).arg(m_f.messages.first());
        const UndoModel::Sets after = sets();
        // The tab holds in the keys its controls show what it read. (A
        // stage setting's set also holds the Mixer's own parts and the
        // tones the zones carry, which it takes as it reads them.)
        const QSet<QString> shown = shownKeys(t);
        QStringList differing;
        const UndoModel::Values now = after.value(tabName(t));
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            if (shown.contains(it.key()) && wanted.contains(it.key()) && wanted.value(it.key()) != it.value())
                differing << QStringLiteral("%1: %2 (wanted %3)").arg(it.key(), it.value(), wanted.value(it.key()));
        }
        if (!differing.isEmpty())
            return QStringLiteral("%1: %2 holds otherwise than it read in %3 keys: %4")
                .arg(what, tabName(t))
                .arg(differing.size())
                .arg(differing.mid(0, 4).join(QStringLiteral("; ")));
        // And the tabs the act had read their sets from the keyboard (a
        // stage setting read anew has every zone's tab read its tone).
        const QList<QByteArray> traffic = kov::test::keyboardTraffic(*m_f.host, mark);
        for (int a : readTabs(traffic)) {
            if (!assigned.contains(a))
                assigned << a;
        }
        UndoModel::Sets loaded;
        for (int a : std::as_const(assigned))
            loaded.insert(tabName(a), after.value(tabName(a)));
        m_model.loaded(loaded);
        return check(what, traffic, false);
    }

    // The tabs whose sets a bulk request of the traffic asked for: a tone's
    // working copy is its zone's tab's, the system's the System tab's. (A
    // stage setting's is the Stage Setting's and the Mixer's alike: the act
    // names which.)
    static QList<int> readTabs(const QList<QByteArray> &traffic)
    {
        QList<int> out;
        for (const QByteArray &m : traffic) {
            if (m.size() < 11 || quint8(m.at(kov::dman::sysex::ACTION_OFFSET)) != kov::dman::sysex::HBR
                || quint8(m.at(7)) != quint8(Work))
                continue;
            const int category = quint8(m.at(6));
            const int number = kov::test::KeyboardEmulator::read14(m, 8);
            int tab = -1;
            if ((category == int(Tone) || category == int(LayerTone) || category == int(Drum)) && number >= 0 && number < 4)
                tab = 1 + number;
            else if (category == int(Spec))
                tab = kTabs - 1;
            if (tab >= 0 && !out.contains(tab))
                out << tab;
        }
        return out;
    }

    // After an act: every tab's set is the model's, the keyboard holds what
    // every tab's bound controls show, the act sent no key twice and every
    // derived key after the key it derives from.
    QString check(const QString &what, const QList<QByteArray> &traffic, bool once = true)
    {
        const UndoModel::Sets got = sets();
        const UndoModel::Sets wanted = m_model.expectedSets();
        QStringList differing;
        for (int t = 0; t < kTabs; ++t) {
            const UndoModel::Values g = got.value(tabName(t));
            const UndoModel::Values w = wanted.value(tabName(t));
            const QSet<QString> shown = shownKeys(t);
            for (auto it = g.cbegin(); it != g.cend(); ++it) {
                if (shown.contains(it.key()) && w.contains(it.key()) && w.value(it.key()) != it.value())
                    differing << QStringLiteral("%1 %2: %3 (the model %4)").arg(tabName(t), it.key(), it.value(), w.value(it.key()));
            }
        }
        if (!differing.isEmpty())
            return QStringLiteral("after %1: the sets differ from the model's in %2 keys: %3")
                .arg(what)
                .arg(differing.size())
                .arg(differing.mid(0, 6).join(QStringLiteral("; ")));

        QStringList keyboard;
        for (int t = 0; t < kTabs; ++t) {
            for (EditorPartsMixin *c : controls(t)) {
                PsDataContainer *set = c->ownerEditor->psData();
                const quint32 held = set->getDataAsPsValue(c->psId(), c->getPsBlock(), c->psIndex());
                const quint32 played = m_f.host->keyboardValue(set->category(), Work, set->m_areaNumber, int(c->psId()),
                                                               c->getPsBlock(), int(c->psIndex()));
                if (held != played)
                    keyboard << QStringLiteral("%1 %2: %3, the keyboard %4").arg(tabName(t), controlName(c)).arg(held).arg(played);
            }
        }
        keyboard.removeDuplicates();
        if (!keyboard.isEmpty())
            return QStringLiteral("after %1: the keyboard differs from the tabs in %2 keys: %3")
                .arg(what)
                .arg(keyboard.size())
                .arg(keyboard.mid(0, 6).join(QStringLiteral("; ")));

        // A load may write a key of the keyboard's settings around its
        // bulk session and give it back after: its sends are judged by
        // what the keyboard holds after it.
        QHash<QString, int> writes;
        for (int i = 0; once && i < traffic.size(); ++i) {
            const kov::test::KeyboardEmulator::Sent sent = kov::test::KeyboardEmulator::sortSent(traffic.at(i));
            if (sent.kind != kov::test::KeyboardEmulator::Sent::Kind::ParameterWrite)
                continue;
            const kov::test::EditorTestHost::Message m = kov::test::EditorTestHost::decode(traffic.at(i));
            // The edit flags and the picks of the set a read asks about.
            if (m.category == int(System))
                continue;
            const QString place = kov::test::trafficText(traffic.at(i)).section(QStringLiteral(" = "), 0, 0);
            if (writes.contains(place))
                return QStringLiteral("after %1: message %2 (%3) writes the key of message %4 again")
                    .arg(what)
                    .arg(i + 1)
                    .arg(kov::test::trafficText(traffic.at(i)))
                    .arg(writes.value(place) + 1);
            writes.insert(place, i);
        }
        if (const QString order = kov::test::pairsOutOfOrder(traffic); !order.isEmpty())
            return QStringLiteral("after %1: out of the keyboard's order: %2").arg(what, order);
        return {};
    }

    FrameFixture &m_f;
    QRandomGenerator m_random;
    const bool m_loads;
    UndoModel m_model;
    QStringList m_acts;
    QHash<QString, Known> m_known[kTabs];
    QTemporaryDir m_dir;
    QString m_open;
    QString m_save;
    QHash<int, QPair<QString, UndoModel::Values>> m_saved; // tab -> file, the set it holds
};

} // namespace

class TestTabUndoWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void walk_data();
    void walk();
};

void TestTabUndoWalk::walk_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("loads");
    // KOV_TAB_WALK_SEEDS walks that many seeds instead.
    const bool asked = qEnvironmentVariableIsSet("KOV_TAB_WALK_SEEDS");
    if (kSanitized && !asked) {
        // Two walks whose acts soon meet a load that clears a tab's steps
        // from the other's history, and a step of two tabs undone on the
        // one left alone.
        QTest::addRow("seed 6") << 6u << true;
        QTest::addRow("seed 10, no loads") << 10u << false;
        return;
    }
    const int seeds = asked ? qEnvironmentVariableIntValue("KOV_TAB_WALK_SEEDS") : kSeeds;
    for (quint32 seed = 1; seed <= quint32(seeds); ++seed)
    {
        QTest::addRow("seed %u", seed) << seed << true;
        // Steps and their Undo and Redo alone meet more often.
        QTest::addRow("seed %u, no loads", seed) << seed << false;
    }
}

void TestTabUndoWalk::walk()
{
    QFETCH(quint32, seed);
    QFETCH(bool, loads);
    FrameFixture f;
    TabWalk walk(f, seed, loads);
    const QString fault = walk.run(kActs);
    // The acts go out line by line: a failure's own message is cut short.
    if (!fault.isEmpty()) {
        for (const QString &line : fault.split(QLatin1Char('\n')))
            qInfo().noquote() << line;
    }
    QVERIFY2(fault.isEmpty(), qPrintable(fault.section(QLatin1Char('\n'), 0, 0)));
}

QTEST_MAIN(TestTabUndoWalk)
#include "tst_tabundowalk.moc"
