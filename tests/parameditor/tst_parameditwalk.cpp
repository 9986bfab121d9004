// A walk over the Parameter Edit tabs against the keyboard emulator, from
// where users are: every set the tabs show first holds a value away from its
// default in every key, the units of a set (zones, oscillators, parts)
// values unlike each other's, and some keys a value their control cannot
// show as it is (its list lacks it, or the display rounds it), loaded into
// the keyboard and read back by every tab, so that page, set and keyboard
// agree before the first action; the zones play a drum set, a layer tone and
// melody tones at once. Every bound control the page lets the user reach is
// edited and set to its Default (from a value that is not the default; a
// second Default, on the default, sends nothing), every button of the page
// that may write is pressed, and the controls a pressed button brings up
// are walked after it; a unit's copy is pasted onto another unit of its
// kind; the wave choices are walked again with Init By Wave the other way.
// With every sync switch of the walked tab and of the stage setting on
// (absolute and relative mode) the controls that have a synchronized
// partner are walked again, each shared parameter from one of its units,
// and each partner must take the action as the synchronizer gives it, a
// Default also from a source at its default already; a partner whose part
// may not play the tone it is offered keeps its own, by the walk's own
// statement of the rule. An action that writes makes one undo step. After
// each action, undo and redo every set a tab shows holds what the keyboard
// holds in every key a control of the tab binds, shown or hidden by its
// page, and every set of any tab in each key the action changed in some
// set; after each action every tab whose sets changed shows what it shows
// when it shows its sets anew; no message reached the keyboard twice in
// an act with nothing between that has it load anew (a parameter written
// twice over, a channel message twice), the edit flags taken out; an undo or a redo sends no key its action never sent and
// every kind of channel message the action sent, a redo in the action's
// order. Text a control's field refuses changes no set and sends at most
// the control's own value again. With the switches on, each partner takes
// what the unit alone takes when given what the synchronizer gives it, and
// the synchronized action asks the keyboard (reads, name queries) no more
// than the units alone. One undo takes the step back and gives back
// the walked tab's data,
// what its controls show and the keyboard exactly, one redo the action's;
// after each undo and redo every tab shows what a freshly opened tab shows
// for the same sets, given the user's choices of view (the drum octave, an
// assignable's pane, the open envelope areas): its bound controls and every
// list, text, switch and envelope graph. (Tabs that show after an undo just what they showed
// before the action, when that was what fresh tabs showed, need no fresh
// tab to judge them.) The controls and buttons come from the pages themselves;
// a tab that walks no control, or leaves a control the user reaches
// unwalked, fails; the ones the page hides or disables for the values shown
// are named.
//
// Every fault met is collected, so one run names them all; the places whose
// mends are not in yet are listed in kExpectedFaults.

#include "dm/source/ps/PsIds.h"
#include "parameditor/ParameterEditorPage.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "parameditor/ParameterEditorWidget.h"
#include "tests/parameditor/FrameFixture.h"
#include "tests/support/ChannelMessages.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/KeyPairs.h"
#include "tests/support/KeyboardTraffic.h"
#include "tests/support/SanitizedBuild.h"
#include "tests/support/TestShard.h"
#include "tests/support/UndoChecks.h"
#include "dm/source/ps/ParameterAttrib.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"
#include "toneeditor/gui/pages/graphs/TvaEnvelopeGraph.h"
#include "toneeditor/gui/pages/stagesetting/MixerEditorWidget.h"
#include "toneeditor/gui/pages/stagesetting/MixerPartUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonKnobSliEditWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonPedalEditWidget.h"
#include "toneeditor/gui/pages/tone/DrumEditorWidgetForPublish.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QStringList>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVarLengthArray>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <typeinfo>
#include <vector>

// Under the sanitizers every action costs many times more: every third
// control is walked with one edited value instead of every control with
// two, and each Undo and Redo is held against what the tabs showed before
// and after the action instead of fresh tabs; every control's Default (the
// path where most faults lived), its refused text, every tab and every sync
// mode all the same.
constexpr bool kSanitized = kov::test::kSanitizedBuild;

using kov::ped::gui::ParameterEditorPage;
using kov::ped::gui::ParameterEditorWidget;
using kov::ped::gui::ParameterEditorRootWidget;
using kov::ted::data::PsAllParameterHandler;
using kov::ted::data::PsDataContainer;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::EditorWidgetBase;
using kov::ted::gui::PartsSyncButton;
using kov::ted::gui::PartsSynchronizer;
using kov::test::FrameFixture;
using namespace kov::dman::sysex::PS;

namespace {

constexpr int kValuesPerControl = kSanitized ? 1 : 2;
constexpr int kFirstPresetDrum = 300;
constexpr int kFirstPresetLayerTone = 320;
// A preset melody tone none of the zones starts on.
constexpr int kOtherPresetMelody = 5;

// How the walked tab's sync switches stand: all off, or all on in one mode.
enum SyncMode { SyncOff = -1, SyncAbsolute = PartsSynchronizer::Absolute, SyncRelative = PartsSynchronizer::Relative };

// Buttons of the pages the walk leaves alone, by object name: each opens a
// data selector whose choice lands in the hidden list it stands for, and
// that list is walked as a bound control.
const QStringList kDeniedButtons{
    QStringLiteral("toneNumButton"),   // a zone's tone (toneNum)
    QStringLiteral("arpNumButton"),    // a zone's arpeggio (arpNumCombo)
    QStringLiteral("phraseNumButton"), // a zone's phrase (phraseNumCombo)
    QStringLiteral("toneSelect"),      // a mixer part's tone (tone)
    QStringLiteral("phraseButton"),    // the stage setting's phrase (phraseCombo)
};

// Places where the walk still meets a fault whose mend is not in yet, by
// the row, the action as the walk names it and the fault met there, each
// word for word: each is reported as an expected failure; every other fault
// fails the row. One no longer met is named, to be taken off the list. The
// sanitizer build walks fewer values and holds an Undo against the tabs
// before the action instead of fresh tabs: a fault that only one build's
// walk can meet names that build.
enum class Build { Both, Release, Sanitized };

struct ExpectedFault {
    const char *row;
    const char *action;
    const char *fault;
    const char *why;
    Build build = Build::Both;
};

constexpr Build kThisBuild = kSanitized ? Build::Sanitized : Build::Release;
// The mend of these places is under way on its own branch; each entry goes
// when its mend is merged into main.
const std::vector<ExpectedFault> kExpectedFaults = {};

// Whether the widget itself is hidden, a page of a tab widget counting as
// shown: the user brings it up with its tab.
bool hiddenOffTab(const QWidget *w)
{
    if (!w->isHidden())
        return false;
    const QWidget *parent = w->parentWidget();
    return !(parent && qobject_cast<const QStackedWidget *>(parent)
             && qobject_cast<const QTabWidget *>(parent->parentWidget()));
}

// Whether the widget and every parent up to the tab are shown.
bool shownOnTab(const QWidget *widget, const QWidget *tab)
{
    for (const QWidget *w = widget; w && w != tab; w = w->parentWidget()) {
        if (hiddenOffTab(w))
            return false;
    }
    return true;
}

// The parents of a tab's widgets up to the tab, each parent a node once,
// so that at a check point each is looked at once: the controls of a page
// share most of their parents. A node keeps the parent it was found with,
// and a widget moved since is climbed afresh.
class TabChains
{
public:
    explicit TabChains(const QWidget *tab)
        : m_tab(tab)
    {
    }

    int size() const { return int(m_nodes.size()); }

    // The widget's node; -1 for the tab itself, which is always shown.
    int node(const QWidget *widget)
    {
        if (widget == m_tab)
            return -1;
        const auto found = m_nodeOf.constFind(widget);
        if (found != m_nodeOf.constEnd())
            return *found;
        const QWidget *parent = widget->parentWidget();
        const int up = parent ? node(parent) : -1;
        m_nodes.append(Node{widget, parent, up});
        m_nodeOf.insert(widget, int(m_nodes.size()) - 1);
        return int(m_nodes.size()) - 1;
    }

    // Whether widgets are shown on the tab at one point, each node decided
    // once.
    class Now
    {
    public:
        explicit Now(const TabChains &chains)
            : m_chains(chains)
        {
        }

        bool operator()(int node)
        {
            if (m_known.size() < std::size_t(m_chains.size()))
                m_known.resize(std::size_t(m_chains.size()), -1);
            QVarLengthArray<int, 32> climbed;
            bool shown = true;
            for (int n = node; n >= 0;) {
                if (m_known[std::size_t(n)] >= 0) {
                    shown = m_known[std::size_t(n)] != 0;
                    break;
                }
                climbed.append(n);
                const Node &at = m_chains.m_nodes.at(n);
                if (at.widget->parentWidget() != at.parent) {
                    shown = shownOnTab(at.widget, m_chains.m_tab);
                    break;
                }
                if (hiddenOffTab(at.widget)) {
                    shown = false;
                    break;
                }
                n = at.up;
            }
            for (int n : climbed)
                m_known[std::size_t(n)] = shown ? 1 : 0;
            return shown;
        }

    private:
        const TabChains &m_chains;
        std::vector<signed char> m_known;
    };

private:
    struct Node {
        const QWidget *widget;
        const QWidget *parent;
        int up;
    };
    const QWidget *m_tab;
    QList<Node> m_nodes;
    QHash<const QWidget *, int> m_nodeOf;
};

EditorPartsMixin *boundOf(QObject *object)
{
    auto *control = dynamic_cast<EditorPartsMixin *>(object);
    return control && control->isBound() && control->ownerEditor ? control : nullptr;
}

// The synchronizers of a page's editors, each once.
QList<PartsSynchronizer *> synchronizersOf(ParameterEditorPage *page)
{
    QList<PartsSynchronizer *> out;
    for (EditorWidgetBase *editor : page->editors) {
        QList<EditorWidgetBase *> pending{editor};
        while (!pending.isEmpty()) {
            EditorWidgetBase *e = pending.takeFirst();
            if (e->synchronizer() && !out.contains(e->synchronizer()))
                out.append(e->synchronizer());
            pending.append(e->subUnits());
        }
    }
    return out;
}

// Whether an edit of the control is repeated on a partner now.
bool synchronized(EditorPartsMixin *c)
{
    PartsSynchronizer *sync = c->ownerEditor ? c->ownerEditor->synchronizer() : nullptr;
    return sync && sync->getSyncPartsList(c).size() > 1;
}

// What a widget shows of a set's value, as text; null for a widget that
// shows nothing of it (a frame, a layout's holder, a sync switch). An
// envelope graph is compared by the envelope it draws.
// What kind of widget shownState sees, by the widget's class: the casts
// cost more than the rest of a walk's view of a page.
enum class WidgetKind { Other, Silent, Label, LineEdit, ComboBox, Button, Slider, SpinBox, ItemView, Envelope };
struct KindOfClass {
    bool control = false;
    WidgetKind kind = WidgetKind::Other;
};

KindOfClass kindOf(QWidget *w)
{
    // By the class's type_info itself: a type_index hashes and compares
    // the class's name. A class met under two type_infos is judged twice,
    // alike.
    static QHash<const std::type_info *, KindOfClass> known;
    const std::type_info *type = &typeid(*w);
    const auto found = known.constFind(type);
    if (found != known.constEnd())
        return *found;
    KindOfClass k;
    k.control = dynamic_cast<EditorPartsMixin *>(w) != nullptr;
    if (qobject_cast<PartsSyncButton *>(w) || qobject_cast<QScrollBar *>(w))
        k.kind = WidgetKind::Silent;
    else if (qobject_cast<QLabel *>(w))
        k.kind = WidgetKind::Label;
    else if (qobject_cast<QLineEdit *>(w))
        k.kind = WidgetKind::LineEdit;
    else if (qobject_cast<QComboBox *>(w))
        k.kind = WidgetKind::ComboBox;
    else if (qobject_cast<QAbstractButton *>(w))
        k.kind = WidgetKind::Button;
    else if (qobject_cast<QAbstractSlider *>(w))
        k.kind = WidgetKind::Slider;
    else if (qobject_cast<QAbstractSpinBox *>(w))
        k.kind = WidgetKind::SpinBox;
    else if (qobject_cast<QAbstractItemView *>(w))
        k.kind = WidgetKind::ItemView;
    else if (dynamic_cast<kov::ted::gui::TvaEnvelopeGraph *>(w))
        k.kind = WidgetKind::Envelope;
    known.insert(type, k);
    return k;
}

// What shownState reads of a widget, and the text it made of that: a
// widget that shows what it showed before gives the same text, without
// writing it anew (the walk asks every shown widget of every tab several
// times an action).
struct ShownInput {
    enum Kind { Bound, Text, Combo, Button, Slider } kind;
    QString input;
    int a = 0;
    int b = 0;
    bool enabled = true;
    bool operator==(const ShownInput &o) const
    {
        return kind == o.kind && a == o.a && b == o.b && enabled == o.enabled && input == o.input;
    }
};

QString shownState(QWidget *w)
{
    static QHash<const QWidget *, QPair<ShownInput, QString>> made;
    const KindOfClass k = kindOf(w);
    EditorPartsMixin *c = k.control ? dynamic_cast<EditorPartsMixin *>(w) : nullptr;
    // The text the widget shows, from what is read of it now.
    const auto shown = [w](const ShownInput &in, const auto &make) {
        auto known = made.find(w);
        if (known != made.end() && known->first == in)
            return known->second;
        QString text = make();
        if (!in.enabled)
            text += QStringLiteral(" (disabled)");
        made.insert(w, qMakePair(in, text));
        return text;
    };
    if (c && c->isBound()) {
        const ShownInput in{ShownInput::Bound, c->getWidgetValueAsString(), 0, 0, w->isEnabled()};
        return shown(in, [&in] { return QStringLiteral("value ") + in.input; });
    } else if (k.kind == WidgetKind::Silent) {
        // A sync switch shows no set's value, a scroll bar where the page
        // was scrolled to.
        return QString();
    } else if (k.kind == WidgetKind::Label) {
        const ShownInput in{ShownInput::Text, static_cast<QLabel *>(w)->text(), 0, 0, w->isEnabled()};
        return shown(in, [&in] { return QStringLiteral("text ") + in.input; });
    } else if (k.kind == WidgetKind::LineEdit) {
        const ShownInput in{ShownInput::Text, static_cast<QLineEdit *>(w)->text(), 0, 0, w->isEnabled()};
        return shown(in, [&in] { return QStringLiteral("text ") + in.input; });
    } else if (k.kind == WidgetKind::ComboBox) {
        auto *combo = static_cast<QComboBox *>(w);
        const ShownInput in{ShownInput::Combo, combo->currentText(), combo->currentIndex(), combo->count(), w->isEnabled()};
        return shown(in, [&in] { return QStringLiteral("item %1 of %2: %3").arg(in.a).arg(in.b).arg(in.input); });
    } else if (k.kind == WidgetKind::Button) {
        // A tab bar's arrows show where the bar was scrolled to.
        if (qobject_cast<const QTabBar *>(w->parentWidget()))
            return QString();
        auto *button = static_cast<QAbstractButton *>(w);
        const ShownInput in{ShownInput::Button, button->text(), button->isChecked() ? 1 : 0, 0, w->isEnabled()};
        return shown(in, [&in] {
            return QStringLiteral("button %1%2").arg(in.input, in.a ? QStringLiteral(" on") : QString());
        });
    } else if (k.kind == WidgetKind::Slider) {
        const ShownInput in{ShownInput::Slider, QString(), static_cast<QAbstractSlider *>(w)->value(), 0, w->isEnabled()};
        return shown(in, [&in] { return QStringLiteral("at %1").arg(in.a); });
    } else if (k.kind == WidgetKind::SpinBox) {
        const ShownInput in{ShownInput::Text, static_cast<QAbstractSpinBox *>(w)->text(), 0, 0, w->isEnabled()};
        return shown(in, [&in] { return QStringLiteral("text ") + in.input; });
    }
    QString text;
    if (k.kind == WidgetKind::ItemView) {
        auto *view = static_cast<QAbstractItemView *>(w);
        QStringList rows;
        if (QAbstractItemModel *model = view->model()) {
            for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
                rows << model->index(r, 0, view->rootIndex()).data().toString();
        }
        text = QStringLiteral("rows %1, current %2").arg(rows.join(QLatin1Char('/'))).arg(view->currentIndex().row());
    } else if (k.kind == WidgetKind::Envelope) {
        // An envelope by what it draws: its steps and scales.
        auto *graph = dynamic_cast<kov::ted::gui::TvaEnvelopeGraph *>(w);
        QStringList steps;
        for (const kov::ted::gui::TvaEnvelopeStep &step : graph->steps())
            steps << QStringLiteral("%1/%2").arg(step.level).arg(step.rate);
        text = QStringLiteral("envelope %1, ratio %2, at %3, top %4, sustain %5")
                   .arg(steps.join(QLatin1Char(' ')))
                   .arg(graph->horzRatio())
                   .arg(graph->horzPosition())
                   .arg(graph->maxLevel())
                   .arg(graph->sustIndex());
    } else {
        return QString();
    }
    if (!w->isEnabled())
        text += QStringLiteral(" (disabled)");
    return text;
}

// Everything the tab's page shows of its sets: the shown widgets, a page of
// a tab widget counting as shown, in the order of the widget tree, which
// two roots built alike share. Paths are made only to name a difference.
struct Shown {
    QList<const QWidget *> widgets;
    QStringList states;
    bool operator==(const Shown &other) const { return states == other.states; }
};

void collectShown(const QWidget *parent, Shown &out)
{
    // Whether the parent holds a tab widget's pages is asked only of a
    // parent with a hidden child: most have none.
    int tabPages = -1;
    for (QObject *o : parent->children()) {
        if (!o->isWidgetType())
            continue;
        auto *w = static_cast<QWidget *>(o);
        if (w->isHidden()) {
            if (tabPages < 0)
                tabPages = qobject_cast<const QStackedWidget *>(parent)
                    && qobject_cast<const QTabWidget *>(parent->parentWidget());
            if (!tabPages)
                continue;
        }
        const QString state = shownState(w);
        if (!state.isNull()) {
            out.widgets << w;
            out.states << state;
        }
        collectShown(w, out);
    }
}

Shown visibleState(ParameterEditorWidget *tab)
{
    // The lists grow to about the size they had the last time: a tab
    // shows much the same widgets from one check point to the next.
    static QHash<const ParameterEditorWidget *, qsizetype> sizes;
    Shown out;
    ParameterEditorPage *page = tab->currentPage();
    if (!page)
        return out;
    const qsizetype expected = sizes.value(tab) + 16;
    out.widgets.reserve(expected);
    out.states.reserve(expected);
    out.widgets << nullptr;
    out.states << QStringLiteral("page %1").arg(int(page->category()));
    for (EditorWidgetBase *editor : page->editors) {
        out.widgets << editor;
        out.states << QStringLiteral("editor");
        collectShown(editor, out);
    }
    sizes.insert(tab, out.widgets.size());
    return out;
}

// The shown states by the widgets' paths below their page's editors.
QMap<QString, QString> byPath(const Shown &shown)
{
    QMap<QString, QString> out;
    const QWidget *editor = nullptr;
    int editors = 0;
    for (int i = 0; i < shown.widgets.size(); ++i) {
        const QWidget *w = shown.widgets.at(i);
        if (!w) {
            out.insert(QStringLiteral("page"), shown.states.at(i));
            continue;
        }
        if (shown.states.at(i) == QLatin1String("editor")) {
            editor = w;
            ++editors;
            continue;
        }
        QString path;
        for (const QWidget *p = w; p && p != editor; p = p->parentWidget())
            path.prepend(QLatin1Char('/')
                         + (p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName()));
        path.prepend(QString::number(editors - 1));
        QString key = path;
        for (int n = 2; out.contains(key); ++n)
            key = path + QLatin1Char('#') + QString::number(n);
        out.insert(key, shown.states.at(i));
    }
    return out;
}

// What every tab of a root shows, tab by tab.
QList<Shown> allTabsShown(ParameterEditorRootWidget &root)
{
    QCoreApplication::processEvents();
    QList<Shown> out;
    for (ParameterEditorWidget *tab : root.allTabs())
        out << visibleState(tab);
    return out;
}

// What every tab's sets hold.
QList<QMap<QString, QString>> allTabsSets(ParameterEditorRootWidget &root)
{
    QList<QMap<QString, QString>> out;
    for (ParameterEditorWidget *tab : root.allTabs()) {
        if (ParameterEditorPage *page = tab->currentPage()) {
            for (EditorWidgetBase *editor : page->editors)
                out << (editor->psData() ? editor->psData()->dumpedData() : QMap<QString, QString>());
        }
    }
    return out;
}

// The sets a tab's page shows, by name, and what they hold.
struct TabSets {
    QStringList sets;
    QList<QMap<QString, QString>> values;
};
QList<TabSets> setsOfEachTab(ParameterEditorRootWidget &root)
{
    QList<TabSets> out;
    for (ParameterEditorWidget *tab : root.allTabs()) {
        TabSets t;
        if (ParameterEditorPage *page = tab->currentPage()) {
            for (EditorWidgetBase *editor : page->editors) {
                t.sets << (editor->psData() ? editor->psData()->name() : QString());
                t.values << (editor->psData() ? editor->psData()->dumpedData() : QMap<QString, QString>());
            }
        }
        out << t;
    }
    return out;
}

// Where a set lands in the keyboard: "category/number".
QString placeOf(const PsDataContainer *set)
{
    return QStringLiteral("%1/%2").arg(int(set->category())).arg(set->m_areaNumber);
}

// Every set the tabs show, by where it lands in the keyboard (category and
// number), each set once.
using SetsByPlace = QMultiHash<QString, QMap<QString, QString>>;
SetsByPlace setsByPlace(ParameterEditorRootWidget &root)
{
    SetsByPlace out;
    QSet<const PsDataContainer *> seen;
    for (ParameterEditorWidget *tab : root.allTabs()) {
        if (ParameterEditorPage *page = tab->currentPage()) {
            for (EditorWidgetBase *editor : page->editors) {
                const PsDataContainer *set = editor->psData();
                if (!set || seen.contains(set))
                    continue;
                seen.insert(set);
                out.insert(placeOf(set), set->dumpedData());
            }
        }
    }
    return out;
}

// Each set, as "tab N set", that holds otherwise than wanted, of the tabs
// that show the same sets in both.
QStringList differingSets(const QList<TabSets> &got, const QList<TabSets> &wanted)
{
    QStringList out;
    for (int t = 0; t < got.size() && t < wanted.size(); ++t) {
        if (got.at(t).sets != wanted.at(t).sets)
            continue;
        for (int i = 0; i < got.at(t).values.size(); ++i) {
            if (got.at(t).values.at(i) != wanted.at(t).values.at(i))
                out << QStringLiteral("tab %1 %2").arg(t).arg(got.at(t).sets.at(i));
        }
    }
    return out;
}

// A parameter as a write names it, in any unit: category and number of its
// set, its id and element, without the blocks that pick the unit.
QString parameterOf(int category, int number, unsigned int id, unsigned int element)
{
    return QStringLiteral("%1/%2 %3:%4").arg(category).arg(number).arg(id).arg(element);
}

QString parameterOf(const QByteArray &message)
{
    const kov::test::EditorTestHost::Message m = kov::test::EditorTestHost::decode(message);
    return parameterOf(m.category, m.number, unsigned(m.id), unsigned(m.element));
}

// Calls take(place, key) for every key some set holds otherwise after than
// before (a key a set no longer holds included); a set still sharing its map
// is unchanged.
template <typename Take>
void forEachChangedKey(const SetsByPlace &before, const SetsByPlace &after, Take take)
{
    for (const QString &place : after.uniqueKeys()) {
        const QList<QMap<QString, QString>> was = before.values(place);
        const QList<QMap<QString, QString>> now = after.values(place);
        for (int i = 0; i < now.size(); ++i) {
            const QMap<QString, QString> a = i < was.size() ? was.at(i) : QMap<QString, QString>();
            const QMap<QString, QString> &b = now.at(i);
            if (a.isSharedWith(b))
                continue;
            for (auto it = b.cbegin(); it != b.cend(); ++it) {
                if (a.value(it.key()) != it.value())
                    take(place, it.key());
            }
            for (auto it = a.cbegin(); it != a.cend(); ++it) {
                if (!b.contains(it.key()))
                    take(place, it.key());
            }
        }
    }
}

// The parameters whose value some set holds otherwise after than before.
QSet<QString> changedParameters(const SetsByPlace &before, const SetsByPlace &after)
{
    QSet<QString> out;
    // One set of each category reads its keys: building one costs more than
    // reading every key an action changed.
    std::map<int, std::unique_ptr<PsDataContainer>> readers;
    forEachChangedKey(before, after, [&out, &readers](const QString &place, const QString &key) {
        const int category = place.section(QLatin1Char('/'), 0, 0).toInt();
        const int number = place.section(QLatin1Char('/'), 1, 1).toInt();
        std::unique_ptr<PsDataContainer> &reader = readers[category];
        if (!reader)
            reader = std::make_unique<PsDataContainer>(Category(category));
        unsigned int id = 0;
        unsigned int element = 0;
        QVector<unsigned short> block;
        if (reader->extractPsInfoFromKey(key, id, block, element))
            out.insert(parameterOf(category, number, id, element));
    });
    return out;
}

// The keys some set holds otherwise after than before, each as "category/
// number key".
QSet<QString> changedKeys(const SetsByPlace &before, const SetsByPlace &after)
{
    QSet<QString> out;
    forEachChangedKey(before, after,
                      [&out](const QString &place, const QString &key) { out.insert(place + QLatin1Char(' ') + key); });
    return out;
}

// How one tab's view differs from another view of it: "tab N in M
// places: path: got -> wanted; ..."; empty when they are the same.
QString tabChange(int tab, const Shown &got, const Shown &wanted)
{
    if (got == wanted)
        return QString();
    const QStringList differing = kov::test::imageDifference(byPath(got), byPath(wanted));
    return QStringLiteral("tab %1 in %2 places: %3").arg(tab).arg(differing.size()).arg(differing.mid(0, 3).join(QStringLiteral("; ")));
}

// The tabs whose views differ, each with its first places.
QStringList shownChanges(const QList<Shown> &got, const QList<Shown> &wanted)
{
    QStringList out;
    for (int i = 0; i < got.size() && i < wanted.size(); ++i) {
        const QString change = tabChange(i, got.at(i), wanted.at(i));
        if (!change.isEmpty())
            out << change;
    }
    return out;
}

// What an act sent the keyboard, sorted as the walk judges it. The edit
// flags are taken out first: every tab that shows a set raises its flag
// with each value the set sends, so a flag may stand between two copies of
// one message or between two messages sent in another order.
struct Traffic {
    // Everything but the edit flags, in order: reads stand between writes.
    QList<QByteArray> sequence;
    // The parameter writes and channel messages that change the keyboard,
    // in order: no flag, no read, no pick of the area a read asks about.
    QList<QByteArray> changes;
    // Where each change lands, without its value: a write's key, a channel
    // message's channel and controller.
    QList<QString> places;
    // What asks the keyboard: the reads, and the writes that pick the area
    // whose name a read then asks for.
    int queries = 0;
};

// A write of a parameter the keyboard's System set holds, of these ids.
bool systemWrite(const kov::test::KeyboardEmulator::Sent &sent, std::initializer_list<unsigned int> ids)
{
    if (sent.kind != kov::test::KeyboardEmulator::Sent::Kind::ParameterWrite || sent.head.key.category != System)
        return false;
    return std::find(ids.begin(), ids.end(), unsigned(sent.head.key.id)) != ids.end();
}

Traffic sortTraffic(const QList<QByteArray> &sent)
{
    using Kind = kov::test::KeyboardEmulator::Sent::Kind;
    Traffic t;
    for (const QByteArray &m : sent) {
        const kov::test::KeyboardEmulator::Sent s = kov::test::KeyboardEmulator::sortSent(m);
        if (systemWrite(s, {Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG, Id::System::SYSTEM_UIM_TONE_EDIT_FLAG}))
            continue;
        t.sequence << m;
        // The Init By Wave setting goes ahead of each wave a step writes: it
        // tells the keyboard what that wave brings, not a value of its own.
        if (s.kind == Kind::ParameterWrite && s.head.key.category == Spec
            && s.head.key.id == int(Id::Spec::SPEC_INIT_BY_WAVE))
            continue;
        if (s.kind == Kind::ParameterRead
            || systemWrite(s, {Id::System::SYSTEM_PS_MEMORY, Id::System::SYSTEM_PS_CATEGORY, Id::System::SYSTEM_PS_NUMBER})) {
            ++t.queries;
            continue;
        }
        const int status = m.isEmpty() ? 0 : quint8(m.at(0));
        if (s.kind != Kind::ParameterWrite && !(status >= 0x80 && status < 0xF0))
            continue;
        const QString text = kov::test::trafficText(m);
        QString place = text.section(QStringLiteral(" = "), 0, 0);
        if (s.kind == Kind::ControlChange)
            place = text.section(QLatin1Char('='), 0, 0);
        else if (s.kind != Kind::ParameterWrite)
            place = text.section(QLatin1Char(' '), 0, 2);
        t.changes << m;
        t.places << place;
    }
    return t;
}

struct ShownKey {
    PsDataContainer *set;
    QString key;
    unsigned int id;
    QVector<unsigned short> block;
    unsigned int index;
};

// What one check compares: the walked tab's sets and shown values, and the
// keyboard's values of the keys every tab shows.
struct State {
    QList<QMap<QString, QString>> images;
    QStringList shown;
    QMap<QString, quint32> keyboard;
};

// Carries the user's view choices from one tab onto another tab of the
// same page: the octave of drum keys shown, which of an assignable's two
// parameters is shown, which envelope areas are open. No set holds them,
// and a fresh tab opens on the first octave, the first parameter and the
// amp envelopes: given the user's choices, a fresh tab differs only where
// what the sets hold is shown otherwise. True when the other tab changed.
template <class T>
QList<QPair<T *, T *>> pairedChildren(QWidget *from, QWidget *to, const QRegularExpression &name = {})
{
    const QList<T *> a = name.pattern().isEmpty() ? from->findChildren<T *>() : from->findChildren<T *>(name);
    const QList<T *> b = name.pattern().isEmpty() ? to->findChildren<T *>() : to->findChildren<T *>(name);
    QList<QPair<T *, T *>> out;
    for (int i = 0; i < a.size() && i < b.size(); ++i)
        out << qMakePair(a.at(i), b.at(i));
    return out;
}

bool carryViewChoices(QWidget *from, QWidget *to)
{
    using kov::ted::gui::DrumEditorWidgetForPublish;
    bool changed = false;
    for (const auto &[a, b] : pairedChildren<DrumEditorWidgetForPublish>(from, to)) {
        if (a->currentOctave() != b->currentOctave()) {
            b->changeInstNumber(a->currentOctave());
            changed = true;
        }
    }
    // An assignable's panes: its second pane shown or not, chosen by its
    // buttons "1" and "2".
    const auto carryPane = [&changed](QWidget *a, QWidget *b, const char *second) {
        QWidget *shownA = a->findChild<QWidget *>(QLatin1String(second));
        QWidget *shownB = b->findChild<QWidget *>(QLatin1String(second));
        if (!shownA || !shownB || shownA->isHidden() == shownB->isHidden())
            return;
        const QString button = shownA->isHidden() ? QStringLiteral("pushButton_1") : QStringLiteral("pushButton_2");
        if (auto *choice = b->findChild<QAbstractButton *>(button)) {
            choice->click();
            changed = true;
        }
    };
    for (const auto &[a, b] : pairedChildren<kov::ted::gui::PatchCommonKnobSliEditWidget>(from, to))
        carryPane(a, b, "parameter2");
    for (const auto &[a, b] : pairedChildren<kov::ted::gui::PatchCommonPedalEditWidget>(from, to))
        carryPane(a, b, "targetwidget2");
    // An envelope button opens or closes its area on every unit of the
    // page: each pair is asked after the clicks before it.
    static const QRegularExpression envelopeButton(QStringLiteral("^(pitch|filter|amp)EnvelopeButton$"));
    for (const auto &[a, b] : pairedChildren<QAbstractButton>(from, to, envelopeButton)) {
        if (a->isChecked() != b->isChecked()) {
            b->click();
            changed = true;
        }
    }
    return changed;
}

// Roots opened afresh that show the walked root's sets as they are now.
// Kept roots make it quick, one for the states before the actions and one
// for the states after them, which each stay much the same from one action
// to the next: each set the walked root changed since is assigned to the
// same tab as a read from the keyboard assigns it, and a tab whose page
// changed (a zone given a tone of another kind) reads the keyboard as it
// does. Where a tab differs from a kept root, a root opened just now
// decides, and the kept root that showed otherwise is named too.
class FreshRoot
{
public:
    enum Slot { Before, After, SlotCount };

    FreshRoot(FrameFixture &f)
        : m_f(f)
    {
        for (Kept &k : m_kept)
            k.root = open();
    }

    // The tabs that show otherwise than a fresh tab, each with its first
    // differences. A tab is compared when its sets changed since it was
    // last compared in that slot, and the walked tab always.
    QStringList differences(int walkedTab, Slot slot)
    {
        Kept &k = m_kept[slot];
        const QList<int> tabs = follow(k, walkedTab);
        carryViews(k, tabs);
        const QStringList kept = compare(tabs, states(*m_f.root, tabs), keptStates(k, tabs));
        if (kept.isEmpty())
            return {};
        // The same difference as the last one a root opened just now
        // confirmed: no need to open another.
        if (kept == k.confirmed)
            return k.reported;
        Kept now;
        now.root = open();
        follow(now, -1);
        carryViews(now, tabs);
        const QMap<int, Shown> fresh = states(*now.root, tabs);
        QStringList out = compare(tabs, states(*m_f.root, tabs), fresh);
        for (const QString &d : compare(tabs, keptStates(k, tabs), fresh))
            out << QStringLiteral("a tab that read the sets again: ") + d;
        now.compared = k.compared;
        k = std::move(now);
        k.confirmed = compare(tabs, states(*m_f.root, tabs), keptStates(k, tabs));
        k.reported = out;
        return out;
    }

private:
    struct Kept {
        std::unique_ptr<ParameterEditorRootWidget> root;
        QHash<EditorWidgetBase *, QByteArray> assigned;
        QHash<int, QByteArray> compared;
        QMap<int, Shown> states;
        QStringList confirmed;
        QStringList reported;
    };

    std::unique_ptr<ParameterEditorRootWidget> open()
    {
        auto root = std::make_unique<ParameterEditorRootWidget>();
        root->initialize();
        for (ParameterEditorWidget *tab : root->allTabs())
            tab->reloadKeyboardToPc();
        m_f.host->flush();
        return root;
    }

    static QMap<int, Shown> states(ParameterEditorRootWidget &root, const QList<int> &tabs)
    {
        // Drawings follow their sets at the next turn of the event loop, as
        // the user sees them.
        QCoreApplication::processEvents();
        QMap<int, Shown> out;
        for (int i : tabs)
            out.insert(i, visibleState(root.allTabs().at(i)));
        return out;
    }

    // What a kept root shows changes only when it is given sets.
    static QMap<int, Shown> keptStates(Kept &k, const QList<int> &tabs)
    {
        QList<int> missing;
        for (int i : tabs) {
            if (!k.states.contains(i))
                missing << i;
        }
        if (!missing.isEmpty())
            k.states.insert(states(*k.root, missing));
        return k.states;
    }

    static QStringList compare(const QList<int> &tabs, const QMap<int, Shown> &shown, const QMap<int, Shown> &fresh)
    {
        QStringList out;
        for (int i : tabs) {
            const QString change = tabChange(i, shown.value(i), fresh.value(i));
            if (!change.isEmpty())
                out << change;
        }
        return out;
    }

    // Gives the root's tabs the walked tabs' view choices: a tab given
    // another view is looked at anew.
    void carryViews(Kept &k, const QList<int> &tabs)
    {
        const QList<ParameterEditorWidget *> walked = m_f.root->allTabs();
        for (int i : tabs) {
            if (carryViewChoices(walked.at(i), k.root->allTabs().at(i)))
                k.states.remove(i);
        }
    }

    // Gives the kept root the walked root's sets; the tabs whose sets
    // changed since they were last compared, and the walked one (every tab
    // for walkedTab -1).
    QList<int> follow(Kept &k, int walkedTab)
    {
        QList<int> changed;
        const QList<ParameterEditorWidget *> walked = m_f.root->allTabs();
        for (int i = 0; i < walked.size(); ++i) {
            ParameterEditorPage *page = walked.at(i)->currentPage();
            ParameterEditorWidget *fresh = k.root->allTabs().at(i);
            if (!page)
                continue;
            if (!fresh->currentPage() || fresh->currentPage()->category() != page->category()
                || fresh->currentPage()->editors.size() != page->editors.size()) {
                k.states.clear();
                fresh->reloadKeyboardToPc();
                m_f.host->flush();
            }
            QByteArray shown = QByteArray::number(int(page->category()));
            for (int e = 0; e < page->editors.size(); ++e) {
                const QByteArray image = PsAllParameterHandler::psDataToBinary(page->editors.at(e)->psData());
                shown += image;
                if (!fresh->currentPage() || fresh->currentPage()->editors.size() != page->editors.size())
                    continue;
                EditorWidgetBase *editor = fresh->currentPage()->editors.at(e);
                if (k.assigned.value(editor) == image)
                    continue;
                k.assigned.insert(editor, image);
                k.states.clear();
                fresh->assignBulkData(image, editor);
            }
            if (walkedTab < 0 || i == walkedTab || k.compared.value(i) != shown)
                changed << i;
            if (walkedTab >= 0)
                k.compared.insert(i, shown);
        }
        m_f.host->flush();
        return changed;
    }

    FrameFixture &m_f;
    Kept m_kept[SlotCount];
};

class Walk
{
public:
    // A long walk is cut into parts: part takes every parts-th control's
    // actions, and every part presses the buttons, which bring up controls.
    Walk(FrameFixture &f, int tabIndex, SyncMode sync, FreshRoot *fresh, int part = 0, int parts = 1)
        : m_f(f)
        , m_tab(f.tab(tabIndex))
        , m_tabIndex(tabIndex)
        , m_sync(sync)
        , m_fresh(fresh)
        , m_part(part)
        , m_parts(parts)
    {
    }

    // Each fault by the action that met it and what it found there.
    QList<QPair<QString, QString>> faults;

    static QString keyOf(EditorPartsMixin *c) { return c->makePsDataKey(c->ownerEditor->psData()); }

    // Every bound control of the walked tab's page, each once.
    QList<EditorPartsMixin *> boundControls() const
    {
        QList<EditorPartsMixin *> all;
        QSet<EditorPartsMixin *> seen;
        for (EditorWidgetBase *editor : m_tab->currentPage()->editors) {
            for (EditorPartsMixin *c : editor->allPartsList()) {
                if (boundOf(c->asWidget()) && !seen.contains(c)) {
                    seen.insert(c);
                    all.append(c);
                }
            }
        }
        return all;
    }

    // The controls the user reaches on the walked tab's page: shown ones,
    // and a hidden list that a shown button stands for (no shown control
    // of the page has its key).
    // With the sync switches on, only the controls that have a synchronized
    // partner: the others behave as with the switches off.
    QList<EditorPartsMixin *> walkedControls() const
    {
        const QList<EditorPartsMixin *> all = boundControls();
        QSet<QString> shownKeys;
        for (EditorPartsMixin *c : all) {
            if (shownOnTab(c->asWidget(), m_tab))
                shownKeys.insert(keyOf(c));
        }
        QList<EditorPartsMixin *> walked;
        for (EditorPartsMixin *c : all) {
            QWidget *w = c->asWidget();
            if (!w->isEnabledTo(m_tab))
                continue;
            const bool standIn = w->isHidden() && w->parentWidget() && shownOnTab(w->parentWidget(), m_tab)
                && !shownKeys.contains(keyOf(c));
            if ((shownOnTab(w, m_tab) || standIn) && (m_sync == SyncOff || synchronized(c)))
                walked.append(c);
        }
        return walked;
    }

    // The page's buttons that are no bound control nor part of one, shown
    // and enabled, less the denied ones.
    QList<QAbstractButton *> walkedButtons() const
    {
        QList<QAbstractButton *> buttons;
        for (EditorWidgetBase *editor : m_tab->currentPage()->editors) {
            for (QAbstractButton *b : editor->findChildren<QAbstractButton *>()) {
                if (buttons.contains(b) || kDeniedButtons.contains(b->objectName()) || !shownOnTab(b, m_tab)
                    || !b->isEnabledTo(m_tab))
                    continue;
                bool inControl = false;
                for (QObject *o = b; o && !inControl; o = o->parent())
                    inControl = boundOf(o) != nullptr;
                if (!inControl)
                    buttons.append(b);
            }
        }
        return buttons;
    }

    // Texts other than the shown one: the next step, then the far end.
    static QStringList editedValues(EditorPartsMixin *c)
    {
        constexpr int kBeyond = 1 << 24;
        const QString shown = c->getWidgetValueAsString();
        QStringList values;
        QString next = c->addDiffValue(shown, 1);
        if (next == shown)
            next = c->addDiffValue(shown, -1);
        if (next != shown)
            values << next;
        if (values.size() < kValuesPerControl) {
            QString far = c->addDiffValue(shown, kBeyond);
            if (far == shown || far == next)
                far = c->addDiffValue(shown, -kBeyond);
            if (far != shown && far != next)
                values << far;
        }
        return values;
    }

    // The controls and buttons walked so far.
    QSet<EditorPartsMixin *> walkedSoFar;
    QSet<QAbstractButton *> pressedSoFar;
    // With the switches on: the shared parameters walked so far.
    QSet<QString> walkedParameters;

    // A synchronized control's parameter: its name and its key without
    // the unit's block.
    static QString syncParameter(EditorPartsMixin *c)
    {
        return c->asWidget()->objectName() + QLatin1Char('\n')
            + c->ownerEditor->synchronizer()->removeBlockSpecifierFromPsKey(keyOf(c));
    }

    // The reachable controls not walked yet; then, with the switches off,
    // the buttons not pressed yet. A button that brings up other controls
    // (a pane's switch) makes them reachable for the next round.
    void walkAll()
    {
        for (int round = 0; round < 4; ++round) {
            const int before = int(walkedSoFar.size() + pressedSoFar.size());
            walkControls();
            if (m_sync == SyncOff)
                walkButtons();
            if (int(walkedSoFar.size() + pressedSoFar.size()) == before)
                break;
        }
        walkWavesWithInitByWave();
        if (m_sync == SyncOff && m_part == 0)
            walkPastes();
        walkTextNamingNoValue();
    }

    void walkControls()
    {
        // A run by hand may walk only the controls whose name matches
        // KOV_WALK_CONTROLS, to look at one place.
        const QRegularExpression only(QString::fromLocal8Bit(qgetenv("KOV_WALK_CONTROLS")));
        for (EditorPartsMixin *c : walkedControls()) {
            if (walkedSoFar.contains(c) || !only.match(nameOf(c)).hasMatch())
                continue;
            // With the switches on, a parameter the units share is walked
            // from one of them: its partners in the others follow it.
            if (m_sync != SyncOff) {
                const QString parameter = syncParameter(c);
                if (walkedParameters.contains(parameter))
                    continue;
                walkedParameters.insert(parameter);
            }
            walkedSoFar.insert(c);
            if (m_controlsMet++ % m_parts != m_part)
                continue;
            m_walkedHere.append(c);
            walkControl(c, QString());
        }
    }

    // The control's edits and its Default; when names the state the page
    // was put in for them.
    void walkControl(EditorPartsMixin *c, const QString &when)
    {
        const QString name = nameOf(c) + when;
        const QStringList values = editedValues(c);
        if (when.isEmpty())
            walkRefusedText(c, name);
        // Under the sanitizers every third control's edited value is walked,
        // every control's Default; with the switches on, every zone's and
        // part's tone too, whose partners a tone they may not play leaves
        // where they are.
        const bool edits = !kSanitized || m_controlsWalked++ % 3 == 0
            || (m_sync != SyncOff && c->ownerEditor->psData()->category() == Patch
                && c->psId() == Id::Patch::PATCH_PART_TONE_NUM);
        for (const QString &value : edits ? values : QStringList()) {
            const QString what = QStringLiteral("%1 set to %2").arg(name, value);
            PartnerState partners = partnerState(c, value);
            act(what, [c, value] { c->setValueFromString(value); },
                [this, c, &partners] { partners.record(c, lastQueries, m_sync == SyncRelative); });
            checkPartners(what, c, partners, nullptr);
        }
        QAction *reset = nullptr;
        for (QAction *a : c->contextMenu.actions()) {
            if (a->text() == QLatin1String("Default"))
                reset = a;
        }
        if (!reset)
            return;
        // A Default is walked from a value that is not the default: a
        // control the fill could not move is first moved away from it,
        // and back after.
        PsDataContainer *set = c->ownerEditor->psData();
        const QString key = keyOf(c);
        const bool atDefault = set->getData(key) == set->defaultPsString(key);
        if (atDefault && !values.isEmpty()) {
            c->setValueFromString(values.first());
            m_f.host->flush();
            m_anchored = false;
            checkAgreement(name + QStringLiteral(" moved from its default"));
        }
        // A second Default, on the default now, writes and sends
        // nothing: it makes no second step, nor does the keyboard load
        // a tone afresh.
        const QString what = QStringLiteral("%1 Default").arg(name);
        PartnerState partners = partnerState(c);
        act(
            what,
            [this, reset, name] {
                reset->trigger();
                const int mark = kov::test::keyboardMark(*m_f.host);
                reset->trigger();
                const QList<QByteArray> sent = kov::test::keyboardTraffic(*m_f.host, mark);
                if (!sent.isEmpty())
                    fault(name + QStringLiteral(" Default"),
                          QStringLiteral("a second Default, on the default, sent %1 messages, first %2")
                              .arg(sent.size())
                              .arg(kov::test::trafficText(sent.first(), keyName)));
            },
            [this, c, &partners] { partners.record(c, lastQueries, m_sync == SyncRelative); });
        checkPartners(what, c, partners, reset);
        if (atDefault && !values.isEmpty()) {
            m_tab->on_undo_clicked();
            m_f.host->flush();
            m_anchored = false;
        }
        if (m_sync != SyncOff && synchronized(c))
            walkDefaultFromDefault(c, reset, name);
    }

    // Text the control's field refuses, typed and entered: no set changes,
    // no step is made, and at most the control's own value as its set holds
    // it is sent again (with the switches on, no partner moves): the
    // fields of faders and dials. A name field takes any text, and a list's
    // search field searches its items as the text is typed.
    void walkRefusedText(EditorPartsMixin *c, const QString &name)
    {
        QWidget *w = c->asWidget();
        // A dial's box comes up when the user types into the dial.
        QLineEdit *field = nullptr;
        if (auto *dial = qobject_cast<kov::ted::gui::EditorPartsDial2 *>(w))
            field = dial->inputBox();
        else if (auto *fader = qobject_cast<kov::ted::gui::SimpleFader *>(w))
            field = fader->isHidden() ? nullptr : fader->lineEdit();
        if (!field || field->isReadOnly())
            return;
        const QString what = name + QStringLiteral(" given refused text");
        checkTakenNowhere(what, c, [field] {
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("abc"));
            QTest::keyClick(field, Qt::Key_Return);
        });
        m_anchored = false;
        checkAgreement(what);
        // Under the sanitizers the tab shown anew waits for the next action.
        if (!kSanitized)
            checkShownAnew(what);
    }

    // Text that names no new value besides letters: nothing, and the
    // field's own text, entered into the fields of this part's share of the
    // faders and dials the user reaches, and letters, nothing and its own
    // text into every field of the tab's page that no binding names (a
    // fader or dial of the page's own, a text field). No set changes, no
    // step is made, and at most a walked control's own value as its set
    // holds it is sent again. Under the sanitizers every third control.
    void walkTextNamingNoValue()
    {
        QElapsedTimer clock;
        clock.start();
        int entered = 0;
        const auto fieldOf = [](QWidget *w) -> QLineEdit * {
            if (auto *dial = qobject_cast<kov::ted::gui::EditorPartsDial2 *>(w))
                return dial->inputBox();
            if (auto *fader = qobject_cast<kov::ted::gui::SimpleFader *>(w))
                return fader->isHidden() ? nullptr : fader->lineEdit();
            return nullptr;
        };
        int share = 0;
        int turn = 0;
        for (EditorPartsMixin *c : walkedControls()) {
            QLineEdit *field = fieldOf(c->asWidget());
            if (!field || field->isReadOnly() || share++ % m_parts != m_part || (kSanitized && turn++ % 3 != 0))
                continue;
            for (const QString &typed : {QString(), QStringLiteral("=")})
                enterTextNamingNoValue(field, typed, nameOf(c), c);
            ++entered;
        }
        if (m_part != 0 || m_sync != SyncOff) {
            qInfo("text naming no value entered into %d walked fields in %lld ms", entered, clock.elapsed());
            return;
        }
        QList<QPair<QString, QLineEdit *>> own;
        QHash<QString, int> seen;
        for (EditorWidgetBase *editor : m_tab->currentPage()->editors) {
            for (QWidget *w : editor->findChildren<QWidget *>()) {
                auto *mixin = dynamic_cast<EditorPartsMixin *>(w);
                QLineEdit *field = mixin ? (mixin->isBound() ? nullptr : fieldOf(w)) : qobject_cast<QLineEdit *>(w);
                if (!field || field->isReadOnly() || !shownOnTab(w, m_tab) || !w->isEnabledTo(m_tab))
                    continue;
                // The fields inside a control (a list's search field, a
                // fader's own) are the control's.
                bool inside = false;
                for (QWidget *p = w->parentWidget(); p && p != editor && !inside; p = p->parentWidget())
                    inside = dynamic_cast<EditorPartsMixin *>(p) || qobject_cast<QComboBox *>(p)
                        || qobject_cast<QAbstractSpinBox *>(p);
                if (inside)
                    continue;
                const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                               : w->objectName();
                const QString id = QStringLiteral("%1#%2").arg(name).arg(seen[name]++);
                if (!std::any_of(own.cbegin(), own.cend(), [field](const auto &e) { return e.second == field; }))
                    own.append({id, field});
            }
        }
        for (const auto &[id, field] : std::as_const(own)) {
            // Letters no radix reads as a number (a hexadecimal field reads "abc").
            for (const QString &typed : {QStringLiteral("xyz"), QString(), QStringLiteral("=")})
                enterTextNamingNoValue(field, typed, QStringLiteral("page's own ") + id, nullptr);
        }
        qInfo("text naming no value entered into %d walked fields and %d of the page's own in %lld ms", entered,
              int(own.size()), clock.elapsed());
    }

    // typed ("=": the field's own text) entered into the field and Return.
    void enterTextNamingNoValue(QLineEdit *field, const QString &typed, const QString &name, EditorPartsMixin *c)
    {
        const QString what = QStringLiteral("%1 given %2")
                                 .arg(name, typed == QLatin1String("=") ? QStringLiteral("its own text")
                                                : typed.isEmpty()       ? QStringLiteral("nothing")
                                                                        : QStringLiteral("\"%1\"").arg(typed));
        if (checkTakenNowhere(what, c, [field, typed] {
                field->setText(typed == QLatin1String("=") ? field->text() : typed);
                QTest::keyClick(field, Qt::Key_Return);
            }))
            m_anchored = false;
    }

    // Text typed into a field that names no new value: no set changes, no
    // step is made, and nothing is sent but c's own value as its set holds
    // it (nothing at all for a field of no control). A step made is undone.
    // Whether anything changed.
    bool checkTakenNowhere(const QString &what, EditorPartsMixin *c, const std::function<void()> &type)
    {
        m_f.host->flush();
        const QList<QMap<QString, QString>> setsBefore = allTabsSets(*m_f.root);
        const quint64 sequence = latestSequence();
        const int mark = kov::test::keyboardMark(*m_f.host);
        closeDialogsDuring(what, type);
        const Traffic sent = checkTraffic(what, mark);
        QStringList others;
        for (const QByteArray &m : sent.changes) {
            bool own = false;
            if (c) {
                const PsDataContainer *set = c->ownerEditor->psData();
                const kov::test::EditorTestHost::Message d = kov::test::EditorTestHost::decode(m);
                own = d.category == int(set->category()) && d.memType == int(Work)
                    && d.number == set->m_areaNumber && d.id == int(c->psId()) && d.element == int(c->psIndex())
                    && d.block == c->getPsBlock().mid(0, d.block.size())
                    && d.value() == set->getDataAsPsValue(c->psId(), c->getPsBlock(), c->psIndex());
            }
            if (!own)
                others << kov::test::trafficText(m, keyName);
        }
        if (!others.isEmpty())
            fault(what, QStringLiteral("sent %1 messages other than its own value, first %2")
                            .arg(others.size())
                            .arg(others.mid(0, 3).join(QStringLiteral(", "))));
        bool changed = false;
        const QList<QMap<QString, QString>> setsAfter = allTabsSets(*m_f.root);
        if (setsAfter != setsBefore) {
            QStringList differences;
            for (int i = 0; i < setsAfter.size() && i < setsBefore.size(); ++i)
                differences << kov::test::imageDifference(setsBefore.at(i), setsAfter.at(i));
            fault(what, QStringLiteral("changed %1 values: %2")
                            .arg(differences.size())
                            .arg(differences.mid(0, 4).join(QStringLiteral("; "))));
            changed = true;
        }
        if (latestSequence() != sequence) {
            fault(what, QStringLiteral("made an undo step"));
            m_tab->on_undo_clicked();
            m_f.host->flush();
            changed = true;
        }
        return changed;
    }

    // A synchronized Default with the source at its default already while
    // a partner is not: the partners still take the Default as the
    // synchronizer gives it (their defaults, or in relative mode the
    // source's step, none).
    void walkDefaultFromDefault(EditorPartsMixin *c, QAction *reset, const QString &name)
    {
        PartsSynchronizer *sync = c->ownerEditor->synchronizer();
        const auto away = [](EditorPartsMixin *p) {
            const PsDataContainer *set = p->ownerEditor->psData();
            return set->getData(keyOf(p)) != set->defaultPsString(keyOf(p));
        };
        bool partnerAway = false;
        for (EditorPartsMixin *p : sync->getSyncPartsList(c))
            partnerAway = partnerAway || (p != c && away(p));
        if (!partnerAway)
            return;
        const quint64 mark = latestSequence();
        if (away(c)) {
            // The source alone to its default, its partners left as they are.
            sync->disableSync();
            reset->trigger();
            sync->enableSync();
            m_f.host->flush();
            m_anchored = false;
            checkAgreement(name + QStringLiteral(" set to its default alone"));
        }
        const QString what = QStringLiteral("%1 Default, at the default").arg(name);
        PartnerState partners = partnerState(c);
        act(what, [reset] { reset->trigger(); }, [this, c, &partners] { partners.record(c, lastQueries, m_sync == SyncRelative); });
        checkPartners(what, c, partners, reset);
        if (latestSequence() != mark) {
            m_tab->on_undo_clicked();
            m_f.host->flush();
            m_anchored = false;
        }
    }

    // The wave choices walked again with Init By Wave the other way, which
    // decides whether a chosen wave brings its split's settings.
    void walkWavesWithInitByWave()
    {
        EditorPartsMixin *initByWave = nullptr;
        for (EditorPartsMixin *c : boundControls()) {
            if (c->ownerEditor->psData()->category() == Spec && c->psId() == Id::Spec::SPEC_INIT_BY_WAVE)
                initByWave = c;
        }
        QList<EditorPartsMixin *> waves;
        for (EditorPartsMixin *c : qAsConst(m_walkedHere)) {
            if (c->asWidget()->objectName() == QLatin1String("splitUiNumber"))
                waves << c;
        }
        if (!initByWave || waves.isEmpty())
            return;
        const QStringList other = editedValues(initByWave);
        if (other.isEmpty())
            return;
        const quint64 mark = latestSequence();
        initByWave->setValueFromString(other.first());
        m_f.host->flush();
        m_anchored = false;
        const QString when = QStringLiteral(", Init By Wave %1").arg(initByWave->getWidgetValueAsString());
        checkAgreement(QStringLiteral("Init By Wave set to ") + initByWave->getWidgetValueAsString());
        for (EditorPartsMixin *c : qAsConst(waves))
            walkControl(c, when);
        if (latestSequence() != mark) {
            m_tab->on_undo_clicked();
            m_f.host->flush();
            m_anchored = false;
        }
    }

    // Each unit's copy pasted onto another unit of its kind, which holds
    // other values, as one action: one step that one undo takes back. The
    // units' copy and paste slots are reached by name (their context
    // entries are never shown).
    void walkPastes()
    {
        QList<EditorWidgetBase *> pending(m_tab->currentPage()->editors.cbegin(), m_tab->currentPage()->editors.cend());
        QMap<QByteArray, QList<EditorWidgetBase *>> byKind;
        while (!pending.isEmpty()) {
            EditorWidgetBase *unit = pending.takeFirst();
            byKind[QByteArray(unit->metaObject()->className())].append(unit);
            pending.append(unit->subUnits());
        }
        for (auto kind = byKind.constBegin(); kind != byKind.constEnd(); ++kind) {
            if (kind->size() < 2)
                continue;
            const QMetaObject *meta = kind->first()->metaObject();
            QSet<QByteArray> seen;
            for (int i = 0; i < meta->methodCount(); ++i) {
                const QMetaMethod m = meta->method(i);
                if (m.methodType() != QMetaMethod::Slot || m.parameterCount() != 0 || !m.name().startsWith("paste")
                    || m.name() == "pasteData" || seen.contains(m.name()))
                    continue;
                seen.insert(m.name());
                const QByteArray paste = m.name();
                const QByteArray copy = "copy" + paste.mid(5);
                if (meta->indexOfSlot(copy + "()") < 0)
                    continue;
                // The last two units: the zones there play melody tones.
                const int n = int(kind->size());
                const QPointer<EditorWidgetBase> from(kind->at(n - 2));
                const QPointer<EditorWidgetBase> onto(kind->at(n - 1));
                const QString what = QStringLiteral("%1 of %2 %3 then %4 onto %5")
                                         .arg(QLatin1String(copy),
                                              QString::fromLatin1(kind.key()).section(QStringLiteral("::"), -1))
                                         .arg(n - 1)
                                         .arg(QLatin1String(paste))
                                         .arg(n);
                const bool stepped = act(what, [from, onto, copy, paste] {
                    if (from && onto && QMetaObject::invokeMethod(from, copy.constData()))
                        QMetaObject::invokeMethod(onto, paste.constData());
                });
                if (!stepped)
                    fault(what, QStringLiteral("a paste onto a unit of other values made no undo step"));
            }
        }
    }

    void walkButtons()
    {
        for (QAbstractButton *b : walkedButtons()) {
            if (pressedSoFar.contains(b))
                continue;
            pressedSoFar.insert(b);
            const QPointer<QAbstractButton> button(b);
            const QString name = QStringLiteral("button %1 (%2)")
                                     .arg(b->objectName(), QLatin1String(b->metaObject()->className()));
            const bool stepped = act(name, [button] {
                if (button)
                    button->click();
            });
            // A switch that wrote nothing (a sync button) goes back as it was.
            if (!stepped && button && button->isCheckable()) {
                button->click();
                m_anchored = false;
            }
        }
    }

    // The action, then the checks (and judge's, right after the action);
    // back to the state before it. True when the action made an undo step,
    // which must be one step.
    bool act(const QString &what, const std::function<void()> &action, const std::function<void()> &judge = {})
    {
        m_f.host->flush();
        int stepsBefore = undoSteps();
        const QList<quint64> doneBefore = doneSequences();
        const State before = state();
        const QList<Shown> shownBefore = allTabsShown(*m_f.root);
        const QList<QMap<QString, QString>> setsBefore = m_fresh ? QList<QMap<QString, QString>>() : allTabsSets(*m_f.root);
        const quint64 sequenceBefore = latestSequence();
        const SetsByPlace placesBefore = setsByPlace(*m_f.root);
        const QList<TabSets> tabsBefore = setsOfEachTab(*m_f.root);
        int mark = kov::test::keyboardMark(*m_f.host);
        closeDialogsDuring(what, action);
        // A tab the action loaded anew (a zone's tone tab, for its new tone)
        // takes the steps made on it out of this tab's history.
        const QList<quint64> doneNow = doneSequences();
        for (quint64 done : doneBefore)
            stepsBefore -= doneNow.contains(done) ? 0 : 1;
        const Traffic sentAct = checkTraffic(what, mark);
        judgeActionMessages(what, sentAct);
        // What the sets took from the action, sent or not: the page's copies
        // of what the keyboard loads; below, what the keyboard derived.
        const SetsByPlace placesAfter = setsByPlace(*m_f.root);
        const QSet<QString> changedBySets = changedParameters(placesBefore, placesAfter);
        const QSet<QString> keysChanged = changedKeys(placesBefore, placesAfter);
        lastQueries = sentAct.queries;
        // The judge only reads: the keys shown after the action serve the
        // check and the state after it alike.
        const QList<ShownKey> keysAfter = shownKeys();
        checkAgreement(what, keysAfter);
        checkEverySet(what, keysChanged);
        if (judge)
            judge();
        checkShownAnew(what);
        const State after = state(keysAfter);
        // Asked only of a step that writes a key its action did not send.
        std::optional<QSet<QString>> derived;
        const auto changedByAct = [&](const QString &parameter) {
            if (changedBySets.contains(parameter))
                return true;
            if (!derived) {
                derived.emplace();
                for (const ShownKey &k : keysAfter) {
                    const QString name = categoryName(k.set) + QLatin1Char(' ') + k.key;
                    const auto was = before.keyboard.constFind(name);
                    if (was != before.keyboard.constEnd() && *was != after.keyboard.value(name, *was))
                        derived->insert(parameterOf(int(k.set->category()), k.set->m_areaNumber, k.id, k.index));
                }
            }
            return derived->contains(parameter);
        };
        const quint64 sequenceAfter = latestSequence();
        const bool stepped = sequenceAfter != sequenceBefore && sequenceAfter != 0;
        if (stepped && undoSteps() != stepsBefore + 1)
            fault(what, QStringLiteral("made %1 undo steps, not one").arg(undoSteps() - stepsBefore));
        // A button that brings up other controls changes what is shown,
        // not the data: only the keys shown before and after count.
        const bool changed = after.images != before.images || !sameCommonKeys(before.keyboard, after.keyboard);
        if (!stepped) {
            if (changed)
                fault(what, QStringLiteral("changed the data without an undo step: %1").arg(difference(before, after)));
            // What the tabs show now has not been held against a fresh tab.
            m_anchored = m_anchored && !changed && allTabsShown(*m_f.root) == shownBefore;
            return false;
        }
        // A step that reached another tab's set stands in that tab's history
        // too: its Redo and the last Undo are made there, as a user who moved
        // to that tab would, and must give what the walked tab's would. A
        // tone tab that read the tone the keyboard loaded took no edit.
        bool loaded = false;
        for (const QByteArray &m : sentAct.changes)
            loaded = loaded || loadsAnew(m);
        ParameterEditorWidget *stepper = m_tab;
        const QList<TabSets> tabsAfter = setsOfEachTab(*m_f.root);
        for (int i = 0; i < tabsAfter.size() && stepper == m_tab; ++i) {
            ParameterEditorWidget *tab = m_f.root->allTabs().at(i);
            const bool reached = tabsAfter.at(i).sets == tabsBefore.at(i).sets
                && tabsAfter.at(i).values != tabsBefore.at(i).values;
            if (tab != m_tab && reached && !(loaded && m_f.root->getAllToneTabs().contains(tab)))
                stepper = tab;
        }
        const QString elsewhere = stepper == m_tab ? QString() : QStringLiteral(" on ") + tabName(stepper);
        // Without fresh tabs to judge a Redo by, what the tabs showed after
        // the action does.
        const QList<Shown> shownAfter = m_fresh ? QList<Shown>() : allTabsShown(*m_f.root);
        mark = kov::test::keyboardMark(*m_f.host);
        m_tab->on_undo_clicked();
        const Traffic sentUndo = checkTraffic(what + QStringLiteral(", undone"), mark);
        const QList<Unsent> unsentUndone = checkReplay(what + QStringLiteral(", undone"), sentAct, sentUndo, changedByAct);
        judgeReplay(what + QStringLiteral(", undone"), sentUndo);
        const QList<ShownKey> keysUndone = shownKeys();
        checkAgreement(what + QStringLiteral(", undone"), keysUndone);
        checkEverySet(what + QStringLiteral(", undone"), keysChanged);
        if (undoSteps() != stepsBefore)
            fault(what + QStringLiteral(", undone"),
                  QStringLiteral("one undo left the history %1 steps from where it was")
                      .arg(undoSteps() - stepsBefore));
        const State undone = state(keysUndone);
        const bool exact = undone.images == before.images && undone.shown == before.shown
            && sameCommonKeys(undone.keyboard, before.keyboard);
        if (!exact)
            fault(what, QStringLiteral("one undo is not the state before: %1").arg(difference(before, undone)));
        // Tabs that show just what they showed before the action, over sets
        // that hold just what they held, show what fresh tabs show, as they
        // did then: only a change needs a fresh tab to judge it.
        const QList<Shown> shownUndone = allTabsShown(*m_f.root);
        if (!(m_anchored && exact && shownUndone == shownBefore)) {
            // An undone tone number has the keyboard load the tone afresh,
            // which the tone tabs then read: where tabs hold other sets than
            // before, what they showed before is no measure, and only a
            // fresh tab is (the release build opens one).
            if (m_fresh)
                checkFresh(what + QStringLiteral(", undone"), FreshRoot::Before);
            else if (allTabsSets(*m_f.root) == setsBefore)
                checkShown(what + QStringLiteral(", undone"), shownUndone, shownBefore, QStringLiteral("before the action"));
        }
        if (stepper != m_tab && !holdsStep(stepper, sequenceAfter, true))
            fault(what + QStringLiteral(", undone"),
                  QStringLiteral("left %1 nothing of the step to redo").arg(tabName(stepper)));
        mark = kov::test::keyboardMark(*m_f.host);
        stepper->on_redo_clicked();
        const QString inRedo = QStringLiteral(", redone") + elsewhere;
        const Traffic sentRedo = checkTraffic(what + inRedo, mark);
        judgeReplay(what + inRedo, sentRedo);
        judgeUnsent(what + QStringLiteral(", undone"), unsentUndone);
        const QList<Unsent> unsentRedone = checkReplay(what + inRedo, sentAct, sentRedo, changedByAct);
        // A redo sends what the action sent, in its order: a swap of two
        // messages is a keyboard that derives otherwise.
        if (sentRedo.changes != sentAct.changes) {
            QList<QByteArray> a = sentAct.changes;
            QList<QByteArray> b = sentRedo.changes;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            if (a == b)
                fault(what + inRedo,
                      QStringLiteral("sent the action's messages in another order: %1")
                          .arg(kov::test::trafficDifference(sentRedo.changes, sentAct.changes, keyName)));
        }
        checkAgreement(what + inRedo);
        checkEverySet(what + inRedo, keysChanged);
        if (m_fresh)
            checkFresh(what + inRedo, FreshRoot::After);
        else
            checkShown(what + inRedo, allTabsShown(*m_f.root), shownAfter, QStringLiteral("after the action"));
        const State redone = state();
        if (redone.images != after.images || redone.shown != after.shown
            || !sameCommonKeys(redone.keyboard, after.keyboard))
            fault(what, QStringLiteral("one redo is not the state after: %1").arg(difference(after, redone)));
        stepper->on_undo_clicked();
        m_f.host->flush();
        judgeUnsent(what + inRedo, unsentRedone);
        const QList<Shown> shownFinal = allTabsShown(*m_f.root);
        checkShown(what + QStringLiteral(", undone after the redo") + elsewhere, shownFinal, shownUndone,
                   QStringLiteral("after the first undo"));
        if (undoSteps() != stepsBefore || (stepper != m_tab && holdsStep(stepper, sequenceAfter)))
            fault(what + QStringLiteral(", undone after the redo") + elsewhere,
                  QStringLiteral("left the step in a history it stands in"));
        m_anchored = shownFinal == shownUndone;
        // Under the sanitizers every third such step.
        if (stepper != m_tab && (!kSanitized || m_ownEditsBetween % 3 == 0))
            checkOwnEditBetween(what, stepper, sequenceAfter, stepsBefore, keysChanged);
        if (stepper != m_tab)
            ++m_ownEditsBetween;
        return true;
    }

    // The step redone, then an edit of the tab it reached, on a key of the
    // tab's own that the step left, before the step's Undo on the walked
    // tab: the tab keeps its later edit, its own Undo gives that edit back,
    // and its next Undo reaches its part of the step, which the walked
    // tab's Undo already gave back and which changes nothing now. Every
    // tab ends as before the step, with the step to redo in both histories.
    void checkOwnEditBetween(const QString &act, ParameterEditorWidget *stepper, quint64 step, int stepsBefore,
                             const QSet<QString> &keysChanged)
    {
        // What the tabs held with the step undone: a tone tab holds what
        // the keyboard loaded, which a tone number undone has it load anew.
        const QList<TabSets> tabsBefore = setsOfEachTab(*m_f.root);
        m_tab->on_redo_clicked();
        m_f.host->flush();
        m_anchored = false;
        QSet<const PsDataContainer *> walkedSets;
        for (EditorWidgetBase *editor : m_tab->currentPage()->editors)
            walkedSets.insert(editor->psData());
        const QList<Bound> bound = boundOnPage(stepper, stepper->currentPage());
        // A set whose edit stood in another history than the step's.
        QSet<const PsDataContainer *> otherHistory;
        for (int n = 0; n < bound.size(); ++n) {
            const Bound &b = bound.at((n + m_ownEditsBetween * 37) % bound.size());
            EditorPartsMixin *c = b.control;
            QWidget *w = c->asWidget();
            PsDataContainer *set = b.key.set;
            if (!shownOnTab(w, stepper) || !w->isEnabledTo(stepper) || c->loadsOthers || walkedSets.contains(set)
                || otherHistory.contains(set) || keysChanged.contains(placeOf(set) + QLatin1Char(' ') + b.key.key))
                continue;
            const QStringList values = editedValues(c);
            if (values.isEmpty())
                continue;
            const quint32 keyboardBefore = keyboardHolds(b.key);
            const QString setBefore = set->getData(b.key.key);
            const QList<TabSets> tabsStepped = setsOfEachTab(*m_f.root);
            c->setValueFromString(values.first());
            m_f.host->flush();
            const quint64 own = c->ownerEditor->getUndoSequence();
            if (own <= step)
                continue; // the text named no other value
            const bool inOtherHistory = holdsStep(stepper, step);
            if (inOtherHistory)
                otherHistory.insert(set);
            if (inOtherHistory || latestSequence() != step) {
                // The edit reached the walked tab too, or stands in another
                // history of the tab than the step: no later edit of that
                // history's own.
                stepper->on_undo_clicked();
                m_f.host->flush();
                continue;
            }
            const QString what = QStringLiteral("%1, redone, then %2 set to %3 on %4, then undone")
                                     .arg(act, nameOf(c), values.first(), tabName(stepper));
            const quint32 keyboardEdited = keyboardHolds(b.key);
            const QString setEdited = set->getData(b.key.key);
            const QList<TabSets> tabsEdited = setsOfEachTab(*m_f.root);
            m_tab->on_undo_clicked();
            m_f.host->flush();
            checkAgreement(what);
            if (set->getData(b.key.key) != setEdited || keyboardHolds(b.key) != keyboardEdited
                || c->ownerEditor->getUndoSequence() != own)
                fault(what, QStringLiteral("%1 lost its later edit: set %2 (%3), keyboard %4 (%5), latest step %6")
                                .arg(tabName(stepper), set->getData(b.key.key), setEdited)
                                .arg(keyboardHolds(b.key))
                                .arg(keyboardEdited)
                                .arg(c->ownerEditor->getUndoSequence() == own ? QStringLiteral("its own")
                                                                               : QStringLiteral("another")));
            // Only the edit's keys differ from before the step, in every
            // tab the edit reached.
            QList<TabSets> wanted = tabsBefore;
            for (int t = 0; t < wanted.size(); ++t) {
                if (wanted.at(t).sets != tabsEdited.at(t).sets || tabsStepped.at(t).sets != tabsEdited.at(t).sets)
                    continue;
                for (int i = 0; i < wanted.at(t).values.size(); ++i) {
                    const QMap<QString, QString> &was = tabsStepped.at(t).values.at(i);
                    const QMap<QString, QString> &edited = tabsEdited.at(t).values.at(i);
                    QMap<QString, QString> &into = wanted[t].values[i];
                    for (auto k = edited.constBegin(); k != edited.constEnd(); ++k) {
                        if (was.value(k.key()) != k.value())
                            into.insert(k.key(), k.value());
                    }
                }
            }
            if (const QStringList differ = differingSets(setsOfEachTab(*m_f.root), wanted); !differ.isEmpty())
                fault(what, QStringLiteral("not the sets before the step with the edit kept: %1")
                                .arg(differ.join(QStringLiteral(", "))));
            stepper->on_undo_clicked();
            m_f.host->flush();
            checkAgreement(what + QStringLiteral(", its own undone"));
            if (set->getData(b.key.key) != setBefore || keyboardHolds(b.key) != keyboardBefore)
                fault(what + QStringLiteral(", its own undone"),
                      QStringLiteral("its own Undo did not give its edit back: set %1 (%2), keyboard %3 (%4)")
                          .arg(set->getData(b.key.key), setBefore)
                          .arg(keyboardHolds(b.key))
                          .arg(keyboardBefore));
            if (!holdsStep(stepper, step))
                fault(what + QStringLiteral(", its own undone"),
                      QStringLiteral("%1 holds nothing of the step to undo").arg(tabName(stepper)));
            const int mark = kov::test::keyboardMark(*m_f.host);
            stepper->on_undo_clicked();
            const Traffic sent = checkTraffic(what + QStringLiteral(", its part undone"), mark);
            if (!sent.changes.isEmpty())
                fault(what + QStringLiteral(", its part undone"),
                      QStringLiteral("sent %1 messages for a part already given back, first %2")
                          .arg(sent.changes.size())
                          .arg(kov::test::trafficText(sent.changes.first(), keyName)));
            if (const QStringList differ = differingSets(setsOfEachTab(*m_f.root), tabsBefore); !differ.isEmpty())
                fault(what + QStringLiteral(", its part undone"),
                      QStringLiteral("not the sets before the step: %1").arg(differ.join(QStringLiteral(", "))));
            checkAgreement(what + QStringLiteral(", its part undone"));
            if (undoSteps() != stepsBefore || holdsStep(stepper, step) || !holdsStep(stepper, step, true)
                || !holdsStep(m_tab, step, true))
                fault(what + QStringLiteral(", its part undone"),
                      QStringLiteral("the step is not the next to redo in both histories"));
            return;
        }
        // No control of that tab's own to edit: the step goes back as the
        // walk left it.
        m_tab->on_undo_clicked();
        m_f.host->flush();
    }

    // What reached the keyboard since the mark holds each write it needs
    // once: none comes right after the same write, the edit flags taken out
    // (every tab that shows a set raises its flag with each value the set
    // sends, so a flag may stand between two copies of one write), nor comes
    // again later in the same act with nothing between that has the keyboard
    // load or derive anew. The reads and name queries are counted.
    Traffic checkTraffic(const QString &what, int mark)
    {
        const Traffic sent = sortTraffic(kov::test::keyboardTraffic(*m_f.host, mark));
        QStringList repeated;
        for (int i = 0; i < sent.changes.size(); ++i) {
            for (int j = i + 1; j < sent.changes.size(); ++j) {
                if (sent.changes.at(j) == sent.changes.at(i)) {
                    repeated << kov::test::trafficText(sent.changes.at(j), keyName) + QStringLiteral(" twice");
                    break;
                }
                if (loadsAnew(sent.changes.at(j)))
                    break;
            }
        }
        if (!repeated.isEmpty())
            fault(what, QStringLiteral("the keyboard received again what it had just received: %1")
                            .arg(repeated.mid(0, 3).join(QStringLiteral(", "))));
        queriesTotal += sent.queries;
        queriesMost = qMax(queriesMost, sent.queries);
        return sent;
    }

    // Whether a message has the keyboard load data or derive values anew,
    // after which the same write may be needed again: a zone's tone, a
    // channel's program or bank.
    static bool loadsAnew(const QByteArray &m)
    {
        const kov::test::KeyboardEmulator::Sent s = kov::test::KeyboardEmulator::sortSent(m);
        if (s.kind == kov::test::KeyboardEmulator::Sent::Kind::ParameterWrite)
            return s.head.key.category == Patch && s.head.key.id == int(Id::Patch::PATCH_PART_TONE_NUM);
        const int status = m.isEmpty() ? 0 : quint8(m.at(0));
        return (status & 0xF0) == 0xC0 || (s.kind == kov::test::KeyboardEmulator::Sent::Kind::ControlChange
                                           && (s.controller == 0 || s.controller == 32));
    }

    // The action's pairs of keys in the keyboard's order (pairsOutOfOrder)
    // and the channel messages it owed the keyboard (missingChannelMessages).
    void judgeActionMessages(const QString &what, const Traffic &sent)
    {
        if (const QString pairs = kov::test::pairsOutOfOrder(sent.sequence, keyName); !pairs.isEmpty())
            fault(what, QStringLiteral("sent a pair of keys out of their order: %1").arg(pairs));
        const QStringList missing = kov::test::missingChannelMessages(sent.sequence);
        if (!missing.isEmpty())
            fault(what, QStringLiteral("the keyboard missed a channel message: %1").arg(missing.mid(0, 3).join(QStringLiteral("; "))));
    }

    // An undo or a redo sends a pair of keys in the keyboard's order
    // (pairsOutOfOrder), and each key once: a key written again with other
    // messages between and nothing since that has the keyboard load or
    // answer anew leaves the keyboard on a value it held only in passing.
    void judgeReplay(const QString &what, const Traffic &replay)
    {
        if (const QString pairs = kov::test::pairsOutOfOrder(replay.sequence, keyName); !pairs.isEmpty())
            fault(what, QStringLiteral("sent a pair of keys out of their order: %1").arg(pairs));
        using Kind = kov::test::KeyboardEmulator::Sent::Kind;
        QHash<QString, int> written;
        QStringList again;
        for (int i = 0; i < replay.sequence.size(); ++i) {
            const QByteArray &m = replay.sequence.at(i);
            const Kind kind = kov::test::KeyboardEmulator::sortSent(m).kind;
            if (kind == Kind::ParameterRead || loadsAnew(m)) {
                written.clear();
                continue;
            }
            if (kind != Kind::ParameterWrite)
                continue;
            const QString place = kov::test::trafficText(m, keyName).section(QStringLiteral(" = "), 0, 0);
            const auto seen = written.constFind(place);
            if (seen != written.constEnd() && *seen < i - 1)
                again << QStringLiteral("message %1: %2, first at message %3").arg(i + 1).arg(kov::test::trafficText(m, keyName)).arg(*seen + 1);
            written.insert(place, i);
        }
        if (!again.isEmpty())
            fault(what, QStringLiteral("sent one key twice with other messages between: %1").arg(again.mid(0, 3).join(QStringLiteral(", "))));
    }

    // A key an undo or a redo wrote that its action neither sent nor changed
    // in a set, with the value the keyboard held for it right after.
    // The bound controls of every tab's page, by parameter: those whose
    // message makes the keyboard load others, and the parameters each
    // page links to a control's undo record.
    struct Controls {
        QSet<QString> loading;
        QHash<QString, QSet<QString>> linked;
    };
    const Controls &pageControls()
    {
        // A tone tab shows another page for another kind of tone.
        QList<ParameterEditorPage *> pages;
        for (ParameterEditorWidget *tab : m_f.root->allTabs())
            pages << tab->currentPage();
        if (pages == m_controlsPages)
            return m_controls;
        m_controlsPages = pages;
        m_controls = {};
        const auto parameterOfControl = [](EditorPartsMixin *c) {
            const PsDataContainer *set = c->ownerEditor->psData();
            return parameterOf(int(set->category()), set->m_areaNumber, c->psId(), c->psIndex());
        };
        for (ParameterEditorWidget *tab : m_f.root->allTabs()) {
            for (EditorWidgetBase *editor : tab->currentPage()->editors) {
                for (EditorPartsMixin *c : editor->allPartsList()) {
                    if (!c->isBound() || !c->ownerEditor || !c->ownerEditor->psData())
                        continue;
                    const QString parameter = parameterOfControl(c);
                    if (c->loadsOthers)
                        m_controls.loading.insert(parameter);
                    for (EditorPartsMixin *linked : c->ownerEditor->getLinkagePartsListForUndo(c)) {
                        if (linked != c && linked->isBound() && linked->ownerEditor && linked->ownerEditor->psData())
                            m_controls.linked[parameter].insert(parameterOfControl(linked));
                    }
                }
            }
        }
        return m_controls;
    }
    Controls m_controls;
    QList<ParameterEditorPage *> m_controlsPages;

    struct Unsent {
        QString text;
        kov::test::EditorTestHost::Message message;
        quint32 held = 0;
    };

    quint32 keyboardHolds(const kov::test::EditorTestHost::Message &m) const
    {
        return m_f.host->keyboardValue(Category(m.category), MemType(m.memType), m.number, m.id, m.block, m.element);
    }

    // Such a key is the step's to send only where the keyboard takes it
    // otherwise one way than the other (a value the keyboard derives from
    // a wave or an algorithm the step sends, put back over the derived
    // one): judged after the next step the other way.
    void judgeUnsent(const QString &what, const QList<Unsent> &unsent)
    {
        QStringList foreign;
        for (const Unsent &u : unsent) {
            if (keyboardHolds(u.message) == u.held)
                foreign << u.text;
        }
        if (!foreign.isEmpty())
            fault(what, QStringLiteral("sent %1 keys its action neither sent nor changed, first %2")
                            .arg(foreign.size())
                            .arg(foreign.mid(0, 3).join(QStringLiteral(", "))));
    }

    // An undo or a redo writes no set its action never wrote, and sends
    // every channel message the action sent of a kind (a channel's
    // controller, its program, its bend). Within a set a step writes the
    // parameters its action sent, in one unit or another (a synchronized
    // partner found on the value already is sent again), or that took
    // another value with the action in a set (the page's copies of what the
    // keyboard loads) or in the keyboard (what it derives from a wave, an
    // algorithm, a tone); any other key it writes is returned, for
    // judgeUnsent.
    QList<Unsent> checkReplay(const QString &what, const Traffic &action, const Traffic &replay,
                              const std::function<bool(const QString &)> &changed)
    {
        using Kind = kov::test::KeyboardEmulator::Sent::Kind;
        QSet<QString> sentParameters;
        for (const QByteArray &m : action.changes) {
            if (kov::test::KeyboardEmulator::sortSent(m).kind == Kind::ParameterWrite)
                sentParameters.insert(parameterOf(m));
        }
        // A step puts the page's values back over what the keyboard loaded
        // or derived from a key it sent (a tone, a wave, an algorithm or
        // type): after a loading control's key, the other keys of its unit
        // (the first number of the block) may go again unchanged; after a
        // changed key, the keys its page links to its undo record (an
        // effect type's dials, a tone's sends). No other key.
        const Controls &controls = pageControls();
        QSet<QString> reloaded;
        QSet<QString> relinked;
        QList<Unsent> unsent;
        for (const QByteArray &m : replay.changes) {
            if (kov::test::KeyboardEmulator::sortSent(m).kind != Kind::ParameterWrite)
                continue;
            const QString parameter = parameterOf(m);
            const kov::test::EditorTestHost::Message message = kov::test::EditorTestHost::decode(m);
            const QString unit = QStringLiteral("%1/%2 %3").arg(message.category).arg(message.number).arg(message.block.value(0));
            const bool own = sentParameters.contains(parameter) || changed(parameter);
            const bool over = reloaded.contains(unit) || relinked.contains(parameter);
            if (controls.loading.contains(parameter))
                reloaded.insert(unit);
            if (changed(parameter))
                relinked.unite(controls.linked.value(parameter));
            if (own || over)
                continue;
            Unsent u;
            u.text = kov::test::trafficText(m, keyName);
            u.message = kov::test::EditorTestHost::decode(m);
            u.held = keyboardHolds(u.message);
            unsent << u;
        }
        const auto setOf = [](const QString &place) {
            return place.startsWith(QLatin1String("write ")) ? place.section(QLatin1Char(' '), 0, 1) : place;
        };
        QSet<QString> written;
        for (const QString &place : action.places)
            written.insert(setOf(place));
        QStringList foreign;
        for (int i = 0; i < replay.places.size(); ++i) {
            if (!written.contains(setOf(replay.places.at(i))))
                foreign << kov::test::trafficText(replay.changes.at(i), keyName);
        }
        if (!foreign.isEmpty())
            fault(what, QStringLiteral("sent %1 messages to sets or channels its action never sent to, first %2")
                            .arg(foreign.size())
                            .arg(foreign.mid(0, 3).join(QStringLiteral(", "))));
        QStringList missing;
        for (const QString &place : action.places) {
            if (place.startsWith(QLatin1String("ch ")) && !replay.places.contains(place) && !missing.contains(place))
                missing << place;
        }
        if (!missing.isEmpty())
            fault(what, QStringLiteral("sent none of the channel messages %1 that its action sent")
                            .arg(missing.join(QStringLiteral(", "))));
        return unsent;
    }

    // The reads and name queries of the last action, of all and the most one
    // check point asked.
    int lastQueries = 0;
    qint64 queriesTotal = 0;
    int queriesMost = 0;

    // A parameter message's key, as a set of its category names it.
    static QString keyName(const kov::test::EditorTestHost::Message &m)
    {
        const PsDataContainer set{Category(m.category)};
        return set.getKey(unsigned(m.id), m.block, unsigned(m.element));
    }

    // Every tab shows what it showed at an earlier point of the same sets.
    void checkShown(const QString &what, const QList<Shown> &got, const QList<Shown> &wanted, const QString &when)
    {
        const QStringList differing = shownChanges(got, wanted);
        if (!differing.isEmpty())
            fault(what, QStringLiteral("shows otherwise than %1: %2").arg(when, differing.join(QStringLiteral(" | "))));
    }

    // The keyboard holds, for every key a tab shows, what that tab's set
    // holds.
    void checkAgreement(const QString &what) { checkAgreement(what, shownKeys()); }

    // The same, given the keys shown at this point.
    void checkAgreement(const QString &what, const QList<ShownKey> &keys)
    {
        QStringList differing;
        for (const ShownKey &k : keys) {
            const quint32 held = keyboardHolds(k);
            const quint32 shown = shownValue(k);
            if (held != shown)
                differing << QStringLiteral("%1 %2: page %3, keyboard %4")
                                 .arg(categoryName(k.set))
                                 .arg(k.key)
                                 .arg(shown)
                                 .arg(held);
        }
        const QStringList fresh = namedAnew(differing, m_differing);
        if (!fresh.isEmpty())
            fault(what, QStringLiteral("page and keyboard differ in %1 keys: %2")
                            .arg(fresh.size())
                            .arg(fresh.mid(0, 4).join(QStringLiteral("; "))));
        checkSetsWhole(what);
    }

    quint32 keyboardHolds(const ShownKey &k) const
    {
        return m_f.host->keyboardValue(k.set->category(), Work, k.set->m_areaNumber, int(k.id), k.block,
                                       int(k.index));
    }

    // The differences not among those named before.
    static QStringList notNamedBefore(const QStringList &differing, const QSet<QString> &named)
    {
        QStringList fresh;
        for (const QString &d : differing) {
            if (!named.contains(d))
                fresh << d;
        }
        return fresh;
    }

    // A difference is named by the action that made it, not again by every
    // action after it while it stays: the ones not named last time, and
    // the ones now standing become the ones named.
    static QStringList namedAnew(const QStringList &differing, QSet<QString> &named)
    {
        const QStringList fresh = notNamedBefore(differing, named);
        named = QSet<QString>(differing.cbegin(), differing.cend());
        return fresh;
    }

    // Every set a tab shows holds what the keyboard holds in every key a
    // control of the tab's page binds whose place the tab shows, the control
    // itself hidden (a list a button stands for, a parameter the page hides
    // for the values shown): the keys the tabs read from the keyboard and
    // write to it. (checkAgreement compares the keys shown.)
    void checkSetsWhole(const QString &what)
    {
        QStringList differing;
        QSet<int> seen;
        for (ParameterEditorWidget *tab : m_f.root->allTabs()) {
            TabChains::Now shown(chainsOf(tab));
            for (const Bound &b : boundOnPage(tab, tab->currentPage())) {
                const QWidget *place = b.control->asWidget()->parentWidget();
                if (seen.contains(b.number) || shown(b.node) || !place || !shown(chainsOf(tab).node(place)))
                    continue;
                seen.insert(b.number);
                const ShownKey &k = b.key;
                const quint32 held = keyboardHolds(k);
                const quint32 own = shownValue(k);
                if (held != own)
                    differing << QStringLiteral("%1 %2: keyboard %3, set %4")
                                     .arg(categoryName(k.set), k.key)
                                     .arg(held)
                                     .arg(own);
            }
        }
        const QStringList fresh = namedAnew(differing, m_wholeDiffering);
        if (!fresh.isEmpty())
            fault(what, QStringLiteral("set and keyboard differ in %1 keys no control shows: %2")
                            .arg(fresh.size())
                            .arg(fresh.mid(0, 4).join(QStringLiteral("; "))));
    }
    QSet<QString> m_wholeDiffering;

    // Every set of every tab that holds a key some set took from the action
    // (category/number key, as changedKeys names them) holds what the
    // keyboard holds: a key two tabs' sets hold (the stage setting's master
    // volume in the Mixer's set and the System Setting tab's) is each set's
    // own, and a set whose control its page hides is compared here alone
    // (checkAgreement compares the shown ones, checkShownAnew what a tab
    // shows of its sets; a hidden control shows nothing, and some show one
    // part of their key, a pedal's bit of a filter). A difference is named
    // once.
    void checkEverySet(const QString &what, const QSet<QString> &keys)
    {
        if (keys.isEmpty())
            return;
        QStringList differing;
        QSet<int> seen;
        for (ParameterEditorWidget *tab : m_f.root->allTabs()) {
            TabChains::Now shown(chainsOf(tab));
            for (const Bound &b : boundOnPage(tab, tab->currentPage())) {
                const ShownKey &k = b.key;
                // The keys shown are compared after every action.
                if (seen.contains(b.number) || shown(b.node)
                    || !keys.contains(categoryName(k.set) + QLatin1Char(' ') + k.key))
                    continue;
                seen.insert(b.number);
                const quint32 held = keyboardHolds(k);
                const quint32 own = shownValue(k);
                if (held != own)
                    differing << QStringLiteral("%1 %2 (%3): keyboard %4, set %5")
                                     .arg(categoryName(k.set), k.key, b.control->asWidget()->objectName())
                                     .arg(held)
                                     .arg(own);
            }
        }
        const QStringList fresh = notNamedBefore(differing, m_everySetDiffering);
        m_everySetDiffering.unite(QSet<QString>(differing.cbegin(), differing.cend()));
        if (!fresh.isEmpty())
            fault(what, QStringLiteral("a set no tab shows differs from the keyboard in %1 keys the action "
                                       "changed: %2")
                            .arg(fresh.size())
                            .arg(fresh.mid(0, 4).join(QStringLiteral("; "))));
    }
    QSet<QString> m_everySetDiffering;

    // Every tab whose sets changed since it was last looked at shows what
    // its page shows when it shows its sets anew, without asking the
    // keyboard: every list, field, switch and graph.
    void checkShownAnew(const QString &what)
    {
        QStringList differing;
        const QList<ParameterEditorWidget *> tabs = m_f.root->allTabs();
        QCoreApplication::processEvents();
        for (int i = 0; i < tabs.size(); ++i) {
            ParameterEditorPage *page = tabs.at(i)->currentPage();
            if (!page)
                continue;
            // The sets hand out the same maps while they stay the same.
            QList<QMap<QString, QString>> sets;
            for (EditorWidgetBase *editor : page->editors)
                sets << (editor->psData() ? editor->psData()->dumpedData() : QMap<QString, QString>());
            const auto known = m_shownAnew.constFind(i);
            bool same = known != m_shownAnew.constEnd() && known->first == page && known->second.size() == sets.size();
            for (int e = 0; same && e < sets.size(); ++e)
                same = known->second.at(e).isSharedWith(sets.at(e));
            if (i != m_tabIndex && same)
                continue;
            m_shownAnew.insert(i, qMakePair(page, sets));
            const Shown now = visibleState(tabs.at(i));
            for (EditorWidgetBase *editor : page->editors)
                editor->reload();
            QCoreApplication::processEvents();
            const QString change = tabChange(i, now, visibleState(tabs.at(i)));
            if (!change.isEmpty())
                differing << change;
        }
        if (!differing.isEmpty())
            fault(what, QStringLiteral("shows otherwise than its sets shown anew: %1")
                            .arg(differing.join(QStringLiteral(" | "))));
    }
    QHash<int, QPair<ParameterEditorPage *, QList<QMap<QString, QString>>>> m_shownAnew;

    // Every tab shows what a freshly opened tab shows for the same sets.
    void checkFresh(const QString &what, FreshRoot::Slot slot)
    {
        if (!m_fresh)
            return;
        const QStringList differing = m_fresh->differences(m_tabIndex, slot);
        const QStringList fresh = namedAnew(differing, m_freshDiffering[slot]);
        if (!fresh.isEmpty())
            fault(what, QStringLiteral("shows otherwise than a fresh tab: %1").arg(fresh.join(QStringLiteral(" | "))));
    }

private:
    FrameFixture &m_f;
    ParameterEditorWidget *m_tab;
    int m_tabIndex;
    SyncMode m_sync;
    FreshRoot *m_fresh;
    int m_part;
    int m_parts;
    int m_controlsMet = 0;
    int m_controlsWalked = 0;
    int m_ownEditsBetween = 0;
    // What the tabs show was last found to be what fresh tabs show for the
    // same sets (or no fresh tab judges at all).
    bool m_anchored = true;
    // The controls this part walked, in turn.
    QList<EditorPartsMixin *> m_walkedHere;
    QSet<QString> m_differing;
    QSet<QString> m_freshDiffering[FreshRoot::SlotCount];

    // Made once per set's place: the state names every shown key by it.
    static QString categoryName(const PsDataContainer *set)
    {
        static QHash<QPair<int, int>, QString> names;
        const auto place = qMakePair(int(set->category()), set->m_areaNumber);
        auto found = names.constFind(place);
        if (found == names.constEnd())
            found = names.insert(place, QStringLiteral("%1/%2").arg(place.first).arg(place.second));
        return *found;
    }

    QString nameOf(EditorPartsMixin *c) const
    {
        return QStringLiteral("%1 (%2)").arg(c->asWidget()->objectName(), keyOf(c));
    }

    void fault(const QString &what, const QString &text) { faults.append({what, text}); }

    // A dialog the action opens is closed at once and noted: the walk
    // never waits on a person.
    void closeDialogsDuring(const QString &what, const std::function<void()> &action)
    {
        QTimer closer;
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [this, what] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                fault(what, QStringLiteral("opened the dialog %1").arg(dialog->windowTitle()));
                dialog->reject();
            }
        });
        closer.start();
        action();
    }

    // The steps the walked tab's page holds: each editor's history of the
    // set it shows, up to where undo and redo stand.
    // The sequences of the steps the tab's histories hold to undo.
    QList<quint64> doneSequences() const
    {
        QSet<kov::ted::gui::UndoBuffer *> seen;
        QList<quint64> done;
        for (EditorWidgetBase *editor : m_tab->currentPage()->editors) {
            kov::ted::gui::UndoBuffer *history = editor->getCurrentUndoBuffer();
            if (!history || seen.contains(history))
                continue;
            seen.insert(history);
            for (int i = 1; i <= history->position(); ++i)
                done.append(history->peek(i)->sequence());
        }
        return done;
    }

    int undoSteps() const
    {
        QSet<kov::ted::gui::UndoBuffer *> seen;
        int steps = 0;
        for (EditorWidgetBase *editor : m_tab->currentPage()->editors) {
            kov::ted::gui::UndoBuffer *history = editor->getCurrentUndoBuffer();
            if (history && !seen.contains(history)) {
                seen.insert(history);
                steps += history->position();
            }
        }
        return steps;
    }

    // Whether the key is one end of a range whose other end its set holds
    // (a low and a high key, a low and a high follow base).
    static bool rangeEnd(const PsDataContainer *set, const QString &key)
    {
        static const QPair<QString, QString> ends[] = {
            {QStringLiteral("_LOW"), QStringLiteral("_HIGH")},
            {QStringLiteral("_LOW"), QStringLiteral("_HI")},
            {QStringLiteral("_HIGH"), QStringLiteral("_LOW")},
            {QStringLiteral("_HI"), QStringLiteral("_LOW")},
            {QStringLiteral("_ADDITIONAL_FILTER_HIGH_KEY_"), QStringLiteral("_FILTER_KEY_")},
            {QStringLiteral("_ADDITIONAL_AMP_HIGH_KEY_"), QStringLiteral("_AMP_KEY_")},
            {QStringLiteral("_FILTER_KEY_FOLLOW_BASE"), QStringLiteral("_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW_BASE")},
            {QStringLiteral("_AMP_KEY_FOLLOW_BASE"), QStringLiteral("_ADDITIONAL_AMP_HIGH_KEY_FOLLOW_BASE")},
        };
        for (const auto &end : ends) {
            if (!key.contains(end.first))
                continue;
            QString other = key;
            other.replace(end.first, end.second);
            if (set->existData(other))
                return true;
        }
        return false;
    }

    // With the switches on, the source's partners and what each showed
    // before an action on the source, and after it.
    struct PartnerState {
        QString source;
        // The text the action gives the source; null for its Default.
        QString given;
        QList<EditorPartsMixin *> partners;
        QStringList shown;
        bool acted = false;
        QString sourceAfter;
        QStringList after;
        int queries = 0;
        // What the source's set held of the source's key at each write
        // during the action, as the source shows it: a page that stored the
        // text given and then took it on to another value made two edits,
        // one that wrote nothing for the given text (moving the control
        // instead, whose new value passes) made one.
        std::shared_ptr<QStringList> writing;
        std::shared_ptr<QObject> watching; // the writes are heard while it lives
        QStringList written;
        // The partners whose part may not play the tone the act gives it,
        // which keep their own (the rule itself, toneLeftOut).
        QList<bool> vetoed;
        void record(EditorPartsMixin *c, int asked, bool relative)
        {
            acted = true;
            sourceAfter = c->getWidgetValueAsString();
            watching.reset();
            written = writing ? *writing : QStringList();
            after.clear();
            vetoed.clear();
            const int step = c->getValueDiff(source, sourceAfter);
            for (int i = 0; i < partners.size(); ++i) {
                EditorPartsMixin *p = partners.at(i);
                after << p->getWidgetValueAsString();
                // In absolute mode every partner is offered the source's
                // tone, in relative mode its own moved by the source's step.
                vetoed << toneLeftOut(p, relative ? p->addDiffValue(shown.at(i), step) : sourceAfter);
            }
            queries = asked;
        }
    };

    // Whether a synchronized tone change leaves the partner where it is: a
    // drum set goes to the first zone (the Mixer's part 1) and to the
    // Mixer's parts 5 to 16, a layer tone to the first two zones only, any
    // other tone everywhere. The kinds by the keyboard's tone numbers:
    // presets 0 to 299 melody, 300 to 319 drum, 320 to 369 layer; user
    // tones 370 to 549 melody, 550 to 569 drum, 570 to 719 layer; a number
    // past them is of no kind. The other parameters a page leaves alone on
    // some partners (a resonance a part has not, a drum key the octave
    // hides) have no control the user reaches there: the unit alone keeps
    // its own as well.
    static bool toneLeftOut(EditorPartsMixin *partner, const QString &tone)
    {
        const PsDataContainer *set = partner->ownerEditor->psData();
        if (set->category() != Patch || partner->psId() != Id::Patch::PATCH_PART_TONE_NUM || tone.isNull())
            return false;
        const unsigned int number = set->stringToPsValue(tone, keyOf(partner));
        const bool drum = (number >= 300 && number <= 319) || (number >= 550 && number <= 569);
        const bool layer = (number >= 320 && number <= 369) || (number >= 570 && number <= 719);
        const int part = partner->getPsBlock().value(0, 0);
        return (drum && part >= 1 && part <= 3) || (layer && part >= 2);
    }
    PartnerState partnerState(EditorPartsMixin *c, const QString &given = QString()) const
    {
        PartnerState s;
        PartsSynchronizer *sync = c->ownerEditor->synchronizer();
        if (m_sync == SyncOff || !sync)
            return s;
        s.source = c->getWidgetValueAsString();
        s.given = given;
        if (m_sync == SyncRelative && !given.isNull()) {
            s.writing = std::make_shared<QStringList>();
            PsDataContainer *set = c->ownerEditor->psData();
            s.watching = std::make_shared<QObject>();
            QObject::connect(
                set, qOverload<PsDataContainer *, const QString &>(&PsDataContainer::changed), s.watching.get(),
                [writing = s.writing, c, key = keyOf(c)](PsDataContainer *of, const QString &changed) {
                    if (changed == key)
                        writing->append(c->ownerEditor->textOf(c, *of));
                });
        }
        // The same control of the other units: another control of the
        // source's key (a coarse and a fine dial) shows it otherwise.
        for (EditorPartsMixin *p : sync->getSyncPartsList(c)) {
            if (p != c && p->asWidget()->objectName() == c->asWidget()->objectName()) {
                s.partners << p;
                s.shown << p->getWidgetValueAsString();
            }
        }
        return s;
    }

    static QAction *defaultOf(EditorPartsMixin *c)
    {
        for (QAction *a : c->contextMenu.actions()) {
            if (a->text() == QLatin1String("Default"))
                return a;
        }
        return nullptr;
    }

    // Each partner took the action as the synchronizer gives it, measured on
    // the units alone: from the state before the action, with the switches
    // off, each unit given by itself what the synchronizer gives it (the
    // source's text, or its own Default, in absolute mode; the source's step
    // from its own value in relative mode) shows what it showed after the
    // synchronized action. A partner whose part may not play the tone it is
    // offered keeps its own (toneLeftOut: the source's tone in absolute
    // mode, in relative mode the partner's own moved by the step). Nor did
    // the synchronized action ask the keyboard more (reads and name
    // queries) than the units alone did together.
    void checkPartners(const QString &what, EditorPartsMixin *c, const PartnerState &s, QAction *reset)
    {
        if (s.partners.isEmpty() || !s.acted)
            return;
        PartsSynchronizer *sync = c->ownerEditor->synchronizer();
        const int step = c->getValueDiff(s.source, s.sourceAfter);
        int asked = 0;
        const auto alone = [this, &asked](EditorPartsMixin *u, const std::function<void()> &edit) {
            const quint64 sequence = latestSequence();
            const int mark = kov::test::keyboardMark(*m_f.host);
            try {
                edit();
            } catch (...) {
                // A unit that cannot show the value keeps its own.
            }
            asked += sortTraffic(kov::test::keyboardTraffic(*m_f.host, mark)).queries;
            const QString shows = u->getWidgetValueAsString();
            // A unit given two edits made up to two steps.
            for (int undo = 0; undo < 2 && latestSequence() != sequence; ++undo) {
                m_tab->on_undo_clicked();
                m_f.host->flush();
            }
            return shows;
        };
        sync->disableSync();
        alone(c, [c, reset, &s] {
            if (reset)
                reset->trigger();
            else
                c->setValueFromString(s.given);
        });
        // In relative mode each edit of the source is a step of its own,
        // from the value each partner then holds: where the source's set took
        // the text given and the page then took it on to another value (a
        // range end set past its other end gives way to it), the partner
        // takes both steps.
        QList<int> steps{step};
        if (m_sync == SyncRelative && !s.given.isNull() && s.given != s.sourceAfter && s.written.contains(s.given)
            && s.written.lastIndexOf(s.sourceAfter) > s.written.indexOf(s.given)) {
            const int edit = c->getValueDiff(s.source, s.given);
            const int correction = c->getValueDiff(s.given, s.sourceAfter);
            if (edit != 0 && correction != 0)
                steps = {edit, correction};
        }
        QStringList wrong;
        for (int i = 0; i < s.partners.size(); ++i) {
            EditorPartsMixin *p = s.partners.at(i);
            const QString was = s.shown.at(i);
            const QString stepped = p->addDiffValue(was, step);
            if (s.vetoed.at(i)) {
                if (s.after.at(i) != was)
                    wrong << QStringLiteral("%1 shows %2, left out %3").arg(nameOf(p), s.after.at(i), was);
                continue;
            }
            const QString wanted = alone(p, [this, p, reset, stepped, was, &steps, &s] {
                // A unit whose control the page disables for its values,
                // or hides with its frame, takes no edit of the user's (a
                // hidden list in a shown frame is reached through the
                // button that stands for it).
                const QWidget *w = p->asWidget();
                const QWidget *frame = w->isHidden() ? w->parentWidget() : w;
                if (!w->isEnabledTo(m_tab) || !frame || !shownOnTab(frame, m_tab))
                    return;
                if (m_sync == SyncRelative && steps.size() == 1) {
                    p->setValueFromString(stepped);
                } else if (m_sync == SyncRelative) {
                    QString from = was;
                    for (const int each : steps) {
                        p->setValueFromString(p->addDiffValue(from, each));
                        from = p->getWidgetValueAsString();
                    }
                } else if (!reset)
                    p->setValueFromString(s.sourceAfter);
                else if (QAction *own = defaultOf(p))
                    own->trigger();
            });
            if (s.after.at(i) != wanted)
                wrong << QStringLiteral("%1 shows %2, alone %3").arg(nameOf(p), s.after.at(i), wanted);
        }
        sync->enableSync();
        m_f.host->flush();
        m_anchored = false;
        if (!wrong.isEmpty())
            fault(what, QStringLiteral("the synchronized partners took otherwise than each unit alone: %1")
                            .arg(wrong.mid(0, 3).join(QStringLiteral("; "))));
        if (s.queries > asked)
            fault(what, QStringLiteral("asked the keyboard %1 times (reads and name queries), the units alone %2")
                            .arg(s.queries)
                            .arg(asked));
    }

    // Whether the tab's page holds the step as the latest it undoes, or
    // with redo as the next it redoes.
    static bool holdsStep(ParameterEditorWidget *tab, quint64 sequence, bool redo = false)
    {
        for (EditorWidgetBase *editor : tab->currentPage()->editors) {
            if ((redo ? editor->getRedoSequence() : editor->getUndoSequence()) == sequence)
                return true;
        }
        return false;
    }

    static QString tabName(const ParameterEditorWidget *tab) { return tab->objectName(); }

    quint64 latestSequence() const
    {
        quint64 latest = 0;
        for (EditorWidgetBase *editor : m_tab->currentPage()->editors)
            latest = qMax(latest, editor->getUndoSequence());
        return latest;
    }

    // The value the set holds for a shown key. A set's value reads the same
    // while the set hands out the same map as when it was read (a value's
    // text is read by the set's own values only): the set builds a new map
    // for every change while the one kept here is held.
    quint32 shownValue(const ShownKey &k)
    {
        const QMap<QString, QString> &dumped = k.set->dumpedData();
        Values &known = m_values[k.set];
        if (!known.dumped.isSharedWith(dumped)) {
            known.dumped = dumped;
            known.values.clear();
        }
        const auto found = known.values.constFind(k.key);
        if (found != known.values.constEnd() && found->id == k.id && found->index == k.index && found->block == k.block)
            return found->value;
        const quint32 value = k.set->getDataAsPsValue(k.id, k.block, k.index);
        known.values.insert(k.key, Value{k.id, k.block, k.index, value});
        return value;
    }
    struct Value {
        unsigned int id;
        QVector<unsigned short> block;
        unsigned int index;
        quint32 value;
    };
    struct Values {
        QMap<QString, QString> dumped;
        QHash<QString, Value> values;
    };
    QHash<const PsDataContainer *, Values> m_values;

    // Every key a bound control of a tab's shown page shows, once.
    // Asked once per check point: a check and the state at the same point
    // share it.
    QList<ShownKey> shownKeys() const
    {
        const QList<ParameterEditorWidget *> tabs = m_f.root->allTabs();
        QList<QList<Bound>> bound;
        for (ParameterEditorWidget *tab : tabs)
            bound << boundOnPage(tab, tab->currentPage());
        QList<ShownKey> keys;
        std::vector<bool> seen(std::size_t(m_keyNumbers.size()), false);
        for (int t = 0; t < tabs.size(); ++t) {
            TabChains::Now shown(chainsOf(tabs.at(t)));
            for (const Bound &b : bound.at(t)) {
                if (seen[std::size_t(b.number)] || !shown(b.node))
                    continue;
                seen[std::size_t(b.number)] = true;
                keys.append(b.key);
            }
        }
        return keys;
    }

    struct Bound {
        EditorPartsMixin *control;
        ShownKey key;
        // The set's key as a number, the same for every control of the
        // set's key on every page.
        int number;
        // The control's node in its tab's chains.
        int node;
    };
    // The bound controls of a page with their keys; a page binds its
    // controls once.
    QList<Bound> boundOnPage(const QWidget *tab, ParameterEditorPage *page) const
    {
        auto found = m_bound.constFind(page);
        if (found != m_bound.constEnd())
            return *found;
        QList<Bound> list;
        for (EditorWidgetBase *editor : page->editors) {
            for (EditorPartsMixin *c : editor->allPartsList()) {
                if (!boundOf(c->asWidget()))
                    continue;
                PsDataContainer *set = c->ownerEditor->psData();
                const QString key = c->makePsDataKey(set);
                const auto place = qMakePair(set, key);
                auto number = m_keyNumbers.constFind(place);
                if (number == m_keyNumbers.constEnd())
                    number = m_keyNumbers.insert(place, int(m_keyNumbers.size()));
                list.append(Bound{c, ShownKey{set, key, c->psId(), c->getPsBlock(), c->psIndex()}, *number,
                                  chainsOf(tab).node(c->asWidget())});
            }
        }
        m_bound.insert(page, list);
        return list;
    }
    mutable QHash<ParameterEditorPage *, QList<Bound>> m_bound;
    mutable QHash<QPair<PsDataContainer *, QString>, int> m_keyNumbers;
    mutable std::map<const QWidget *, TabChains> m_chains;
    TabChains &chainsOf(const QWidget *tab) const { return m_chains.try_emplace(tab, tab).first->second; }

    State state() const { return state(shownKeys()); }

    // The state, given the keys shown at this point.
    State state(const QList<ShownKey> &keys) const
    {
        State s;
        TabChains &chains = chainsOf(m_tab);
        TabChains::Now shownOnTab(chains);
        QList<PsDataContainer *> sets;
        for (EditorWidgetBase *editor : m_tab->currentPage()->editors) {
            for (EditorPartsMixin *c : editor->allPartsList()) {
                PsDataContainer *set = c->ownerEditor ? c->ownerEditor->psData() : nullptr;
                if (set && !sets.contains(set))
                    sets.append(set);
            }
            for (EditorPartsMixin *c : editor->allPartsList()) {
                if (shownOnTab(chains.node(c->asWidget())))
                    s.shown << c->asWidget()->objectName() + QLatin1Char('=') + c->getWidgetValueAsString();
            }
        }
        // A key the set lacks reads its default: the same value as the
        // default stored.
        for (PsDataContainer *set : sets)
            s.images << imageOf(set);
        for (const ShownKey &k : keys) {
            if (!sets.contains(k.set))
                continue;
            s.keyboard.insert(categoryName(k.set) + QLatin1Char(' ') + k.key,
                              keyboardHolds(k));
        }
        return s;
    }

    // A set's values less those at their defaults. A set's image is the
    // same while the set hands out the same map: the set builds a new map
    // for every change while the one kept here is held (a default depends
    // on the set's own values only), and most actions leave most sets as
    // they were.
    QMap<QString, QString> imageOf(const PsDataContainer *set) const
    {
        const QMap<QString, QString> &dumped = set->dumpedData();
        Image &known = m_images[set];
        if (known.valid && known.dumped.isSharedWith(dumped))
            return known.image;
        QMap<QString, QString> image = dumped;
        for (auto it = image.begin(); it != image.end();) {
            if (it.value() == set->defaultPsString(it.key()))
                it = image.erase(it);
            else
                ++it;
        }
        known = Image{dumped, image, true};
        return image;
    }
    struct Image {
        QMap<QString, QString> dumped;
        QMap<QString, QString> image;
        bool valid = false;
    };
    mutable QHash<const PsDataContainer *, Image> m_images;

    static bool sameCommonKeys(const QMap<QString, quint32> &a, const QMap<QString, quint32> &b)
    {
        for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
            const auto other = b.constFind(it.key());
            if (other != b.constEnd() && *other != it.value())
                return false;
        }
        return true;
    }

    static QString difference(const State &a, const State &b)
    {
        QStringList out;
        for (int i = 0; i < qMin(a.images.size(), b.images.size()); ++i) {
            QMap<QString, QString> all = a.images.at(i);
            all.insert(b.images.at(i));
            for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
                const QString x = a.images.at(i).value(it.key(), QStringLiteral("<none>"));
                const QString y = b.images.at(i).value(it.key(), QStringLiteral("<none>"));
                if (x != y)
                    out << QStringLiteral("set %1 %2").arg(it.key(), x + QStringLiteral("->") + y);
            }
        }
        for (auto it = a.keyboard.constBegin(); it != a.keyboard.constEnd(); ++it) {
            if (b.keyboard.contains(it.key()) && b.keyboard.value(it.key()) != it.value())
                out << QStringLiteral("keyboard %1 %2->%3").arg(it.key()).arg(it.value()).arg(b.keyboard.value(it.key()));
        }
        for (int i = 0; i < qMin(a.shown.size(), b.shown.size()); ++i) {
            if (a.shown.at(i) != b.shown.at(i))
                out << QStringLiteral("shown %1->%2").arg(a.shown.at(i), b.shown.at(i));
        }
        return QStringLiteral("%1 differences, first: %2").arg(out.size()).arg(out.mid(0, 4).join(QStringLiteral("; ")));
    }
};

// The value a filled set holds in a key: steps away from the default as a
// control of the key offers them (back from the end of its range), or the
// parameter's value that many steps away where no control shows the key.
unsigned int filledValue(const PsDataContainer &set, const QString &key, EditorPartsMixin *control, int steps)
{
    const unsigned int def = set.defaultPsValue(key);
    if (control) {
        const QString shown = set.defaultPsString(key);
        QString next = control->addDiffValue(shown, steps);
        if (next == shown)
            next = control->addDiffValue(shown, -steps);
        return set.stringToPsValue(next, key);
    }
    const kov::dman::sysex::PS::ParameterAttrib *special = PsDataContainer::specialAttribute(key);
    const kov::dman::sysex::PS::ParameterAttrib &row
        = special ? *special : PsGetParameterAttrib(set.category(), set.extractPsIdFromKey(key));
    if (qint64(def) + steps <= qint64(row.maximum))
        return def + unsigned(steps);
    if (qint64(def) - steps >= qint64(row.minimum))
        return def - unsigned(steps);
    if (def < row.maximum)
        return def + 1;
    return def > row.minimum ? def - 1 : def;
}

// A value away from the default that the key's control cannot show as it
// is: its list lacks the set's text for it, or the text stands for another
// value (the display rounds). The highest such value; 0 with found false
// where the control shows every value.
unsigned int unshownValue(const PsDataContainer &set, const QString &key, EditorPartsMixin *control, bool *found)
{
    *found = false;
    const kov::dman::sysex::PS::ParameterAttrib *special = PsDataContainer::specialAttribute(key);
    const kov::dman::sysex::PS::ParameterAttrib &row
        = special ? *special : PsGetParameterAttrib(set.category(), set.extractPsIdFromKey(key));
    const auto *list = qobject_cast<const QComboBox *>(control->asWidget());
    const unsigned int def = set.defaultPsValue(key);
    PsDataContainer scratch(set.category());
    scratch.unlock();
    --scratch.m_sendCounter;
    // A few hundred values from the top: a list shorter than the range
    // lacks its top values.
    constexpr unsigned int kTried = 300;
    for (qint64 v = row.maximum, tried = 0; v >= qint64(row.minimum) && tried < kTried; --v, ++tried) {
        if (v == qint64(def))
            continue;
        scratch.setData(unsigned(v), key);
        const QString text = scratch.getData(key);
        if ((list && list->findText(text) < 0) || qint64(scratch.stringToPsValue(text, key)) != v) {
            *found = true;
            return unsigned(v);
        }
    }
    return 0;
}

// Fills the keyboard's working copy of every set a tab shows, each key away
// from its default, then every tab reads it as its Reload does. Kept as
// they are: a zone's tone number the walk chose and its tone's timbre type
// (they choose the tone tab's page), and the switch that lets the keyboard
// take bulk sessions.
void fillKeyboard(FrameFixture &f)
{
    QHash<QPair<int, int>, PsDataContainer *> sets;
    QHash<QString, EditorPartsMixin *> controls;
    for (ParameterEditorWidget *tab : f.root->allTabs()) {
        for (EditorWidgetBase *editor : tab->currentPage()->editors) {
            PsDataContainer *set = editor->psData();
            // The first tab that shows a set speaks for it: the stage
            // setting's holds the zones' tone numbers the walk chose.
            if (!sets.contains({int(set->category()), set->m_areaNumber}))
                sets.insert({int(set->category()), set->m_areaNumber}, set);
            for (EditorPartsMixin *c : editor->allPartsList()) {
                const QString key = placeOf(set) + QLatin1Char(' ') + c->makePsDataKey(set);
                if (boundOf(c->asWidget()) && !controls.contains(key))
                    controls.insert(key, c);
            }
        }
    }
    // The keyboard joins each zone's part sends with its working tone's,
    // the set stored last deciding: the stage setting goes last, so that
    // the zones' sends are unlike each other's (every tone's stand one step
    // away), and every run fills alike, whatever order the hash keeps.
    QList<QPair<int, int>> places = sets.keys();
    std::sort(places.begin(), places.end(), [](const QPair<int, int> &a, const QPair<int, int> &b) {
        return std::make_tuple(a.first == int(Patch), a.first, a.second)
            < std::make_tuple(b.first == int(Patch), b.first, b.second);
    });
    for (const QPair<int, int> &place : qAsConst(places)) {
        const PsDataContainer *shown = sets.value(place);
        PsDataContainer filled(shown->category());
        filled.unlock();
        --filled.m_sendCounter;
        const QString prefix = QStringLiteral("%1/%2 ").arg(place.first).arg(place.second);
        int position = 0;
        for (const QString &key : PsAllParameterHandler::makeAllKeyList(shown->category())) {
            const unsigned int id = filled.extractPsIdFromKey(key);
            // The units of a set (zones, oscillators, parts) hold values
            // unlike each other's: unit n's keys are n % 4 + 1 steps away.
            const QString blockText = key.section(QLatin1Char('|'), 0, 0);
            const int unit = blockText.isEmpty() ? 0 : blockText.section(QLatin1Char(':'), 0, 0).toInt();
            EditorPartsMixin *control = controls.value(prefix + key);
            const bool zoneTone = shown->category() == Patch && id == Id::Patch::PATCH_PART_TONE_NUM
                && key.section(QLatin1Char('|'), 0, 0).toInt() < 4 && shown->getData(key) != shown->defaultPsString(key);
            const bool kept = zoneTone || (shown->category() == Tone && id == Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE)
                || (shown->category() == System && id == Id::System::SYSTEM_BULK_SESSION_ENABLE);
            unsigned int value = kept ? shown->getDataAsPsValue(key) : filledValue(filled, key, control, 1 + unit % 4);
            // The second unit's keys, and every fourth key of the rest, hold
            // a value their control cannot show as it is, where it has one.
            bool unshown = false;
            if (!kept && control && (unit == 1 || (blockText.isEmpty() && position % 4 == 1))) {
                const unsigned int other = unshownValue(filled, key, control, &unshown);
                if (unshown)
                    value = other;
            }
            ++position;
            filled.setData(value, key);
        }
        // A part's bend range is the larger of its zone's two limits, as
        // the pages keep it: the keyboard holds no other.
        if (shown->category() == Patch) {
            for (unsigned short part = 0; part < 4; ++part) {
                const QVector<unsigned short> block{part};
                filled.setData(std::max(filled.getDataAsPsValue(Id::Patch::PATCH_ETC_ZONE_BENDRANGE_LOW, block, 0),
                                        filled.getDataAsPsValue(Id::Patch::PATCH_ETC_ZONE_BENDRANGE_HI, block, 0)),
                               Id::Patch::PATCH_PART_BEND_RANGE, block, 0, false);
            }
        }
        f.storeWork(shown->category(), place.second, PsAllParameterHandler::psDataToBinary(&filled));
    }
    for (ParameterEditorWidget *tab : f.root->allTabs())
        tab->reloadKeyboardToPc();
    f.host->flush();
}

} // namespace

namespace {

struct WalkRow {
    QByteArray name;
    int tab;
    int zoneTone;
    int sync;
    int part;
    int parts;
};

QList<WalkRow> walkRows(QList<int> *costs);

} // namespace

class TestParamEditWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every row an expected fault names is one of the walk's.
    void rowsNamedByExpectations();
    void walk_data();
    void walk();
};

void TestParamEditWalk::rowsNamedByExpectations()
{
    QSet<QByteArray> names;
    for (const WalkRow &row : walkRows(nullptr))
        names.insert(row.name);
    QStringList unknown;
    for (const ExpectedFault &e : kExpectedFaults) {
        if (!names.contains(QByteArray(e.row)))
            unknown << QLatin1String(e.row);
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("expected faults name rows the walk has not: ")
                                               + unknown.join(QStringLiteral(", "))));
}

namespace {

// Every row of the walk, and what each costs.
QList<WalkRow> walkRows(QList<int> *costs)
{
    // Each tab with sync switches once with them off and once in each
    // mode. The rows take very unlike times: the longest walk as several
    // rows, each taking its share of the controls, and the parts of a
    // sharded run share the rows by the seconds each takes in the release
    // build, as measured (with the switches on, in either mode; the
    // sanitizer build takes many times as long in much the same
    // proportions), so that the parts end near together.
    const struct {
        const char *name;
        int tab;
        int zoneTone;
        bool synchronized;
        int seconds;
        int parts;
        int syncSeconds;
    } rows[] = {
        {"tone z1 layer tone", 1, kFirstPresetLayerTone, true, 182, 2, 35},
        {"tone z2 layer tone", 2, kFirstPresetLayerTone, true, 202, 2, 40},
        {"tone z1 drum", 1, kFirstPresetDrum, true, 355, 4, 44},
        {"stage setting", 0, -1, true, 511, 6, 80},
        {"mixer", 5, -1, true, 201, 2, 40},
        {"tone z1", 1, -1, false, 24, 1, 0},
        {"tone z2", 2, -1, false, 28, 1, 0},
        {"tone z3", 3, -1, false, 28, 1, 0},
        {"tone z4", 4, -1, false, 25, 1, 0},
        {"system", 6, -1, false, 16, 1, 0},
    };
    QList<WalkRow> all;
    QList<int> shares;
    for (const auto &row : rows) {
        for (int part = 0; part < row.parts; ++part) {
            const QByteArray name = row.parts == 1 ? QByteArray(row.name)
                                                   : QByteArray(row.name) + ' ' + QByteArray::number(part + 1) + '/'
                    + QByteArray::number(row.parts);
            all.append({name, row.tab, row.zoneTone, int(SyncOff), part, row.parts});
            shares.append(row.seconds / row.parts);
        }
    }
    for (const auto &row : rows) {
        if (!row.synchronized)
            continue;
        all.append({QByteArray(row.name) + ", sync absolute", row.tab, row.zoneTone, int(SyncAbsolute), 0, 1});
        all.append({QByteArray(row.name) + ", sync relative", row.tab, row.zoneTone, int(SyncRelative), 0, 1});
        shares << row.syncSeconds << row.syncSeconds;
    }
    if (costs)
        *costs = shares;
    return all;
}

} // namespace

void TestParamEditWalk::walk_data()
{
    QList<int> costs;
    const QList<WalkRow> all = walkRows(&costs);
    QTest::addColumn<int>("tab");
    // The tone a zone tab's zone plays first, so that the tab shows the
    // page of its timbre; -1: the preset melody tone it starts with.
    QTest::addColumn<int>("zoneTone");
    QTest::addColumn<int>("sync");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("parts");
    for (int position = 0; position < all.size(); ++position) {
        const WalkRow &row = all.at(position);
        if (kov::test::rowInShard(position, costs))
            QTest::newRow(row.name.constData()) << row.tab << row.zoneTone << row.sync << row.part << row.parts;
    }
}

void TestParamEditWalk::walk()
{
    QFETCH(int, tab);
    QFETCH(int, zoneTone);
    QFETCH(int, sync);
    QFETCH(int, part);
    QFETCH(int, parts);
    QElapsedTimer clock;
    clock.start();
    FrameFixture f;
    kov::test::DialogAnswers answers;
    kov::ped::gui::EditDataSelector::setAnswerer([](kov::ped::gui::EditDataSelector &) {});
    // Every tab first shows what the keyboard holds, as its Reload does.
    for (ParameterEditorWidget *each : f.root->allTabs())
        each->reloadKeyboardToPc();
    // The zones play tones of every kind at once, as far as the keyboard
    // lets them (a drum set only on the first zone, a layer tone on the
    // first two): the walked zone the row's tone, the first a drum set,
    // the second a layer tone and the others melody tones of their own.
    {
        const int walkedZone = tab >= 1 && tab <= 4 ? tab - 1 : -1;
        EditorWidgetBase *zones = f.tab(0)->currentPage()->editors.at(0);
        for (int zone = 0; zone < 4; ++zone) {
            const int tone = zone == walkedZone ? zoneTone
                : zone == 0                     ? kFirstPresetDrum + 1
                : zone == 1                     ? kFirstPresetLayerTone + 1
                                                : kOtherPresetMelody + zone;
            if (tone < 0)
                continue;
            EditorPartsMixin *number = nullptr;
            for (EditorPartsMixin *c : zones->allPartsList()) {
                if (c->asWidget()->objectName() == QLatin1String("toneNum") && c->getPsBlock().value(0) == zone)
                    number = c;
            }
            QVERIFY(number);
            number->setValueFromString(QString::number(tone));
            f.host->flush();
            if (tone >= kFirstPresetDrum)
                QVERIFY(f.tab(1 + zone)->currentPage()->category() != Tone);
        }
    }
    QList<int> pages;
    for (ParameterEditorWidget *each : f.root->allTabs())
        pages << int(each->currentPage()->category());
    fillKeyboard(f);
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(int(f.tab(i)->currentPage()->category()), pages.at(i));
    // The zones' tones carry edits of the user's that every tab shows: an
    // action that makes the keyboard load a zone's tone afresh drops them.
    for (int zone = 0; zone < 4; ++zone) {
        EditorWidgetBase *tone = f.toneTab(zone)->currentPage()->editors.at(0);
        EditorPartsMixin *level = tone->findParts(QStringLiteral("level"));
        EditorPartsMixin *send = tone->findParts(QStringLiteral("reverbSend"));
        if (level && send && tone->category() == Tone) {
            level->setValueFromString(QStringLiteral("102"));
            send->setValueFromString(QStringLiteral("42"));
        }
    }
    // Two of the Mixer's further parts play a layer tone and a drum set: a
    // step of the parts' tones with the switches on in relative mode leaves
    // the layer tone where it is, and moves the drum set.
    for (const auto &[part, tone] : {std::pair{4, kFirstPresetLayerTone + 2}, std::pair{5, kFirstPresetDrum + 2}}) {
        EditorPartsMixin *number = f.root->mixerEditor()->partUnits().at(part)->findParts(QStringLiteral("tone"));
        QVERIFY(number);
        number->setValueFromString(QString::number(tone));
    }
    f.host->flush();
    // Under the sanitizers no fresh tab is opened: each Undo and Redo is
    // held against what the tabs showed before and after the action.
    std::unique_ptr<FreshRoot> fresh;
    if (!kSanitized)
        fresh = std::make_unique<FreshRoot>(f);
    Walk walk(f, tab, SyncMode(sync), fresh.get(), part, parts);
    walk.checkAgreement(QStringLiteral("before the walk"));
    walk.checkShownAnew(QStringLiteral("before the walk"));
    walk.checkFresh(QStringLiteral("before the walk"), FreshRoot::Before);
    // The walked tab's keys start away from their defaults.
    QStringList atDefault;
    for (EditorPartsMixin *c : walk.boundControls()) {
        PsDataContainer *set = c->ownerEditor->psData();
        const QString key = Walk::keyOf(c);
        if (set->getData(key) == set->defaultPsString(key) && !atDefault.contains(key))
            atDefault << key;
    }
    if (!atDefault.isEmpty())
        qInfo("%d keys at their default after the fill: %s", int(atDefault.size()), qPrintable(atDefault.mid(0, 20).join(QLatin1Char(' '))));
    if (sync != SyncOff) {
        // Every sync switch of the walked tab and of the stage setting, on
        // whatever page of it, in the walked mode.
        QVERIFY2(!synchronizersOf(f.tab(tab)->currentPage()).isEmpty(), "the tab has no sync switch");
        QList<PartsSynchronizer *> synchronizers;
        for (ParameterEditorWidget *each : {f.tab(tab), f.tab(0)}) {
            const QList<PartsSynchronizer *> found
                = synchronizersOf(each->currentPage()) + each->findChildren<PartsSynchronizer *>();
            for (PartsSynchronizer *s : found) {
                if (!synchronizers.contains(s))
                    synchronizers.append(s);
            }
        }
        int switched = 0;
        for (PartsSynchronizer *s : synchronizers) {
            if (s->controllers.isEmpty())
                continue;
            ++switched;
            s->controllers.first()->setMode(PartsSynchronizer::Mode(sync));
            s->controllers.first()->setAllSyncState(true);
        }
        qInfo("%d synchronizers switched on, %d of the walked tab", switched,
              int(synchronizersOf(f.tab(tab)->currentPage()).size()));
    }
    QVERIFY2(!walk.walkedControls().isEmpty(), "no control to walk");
    walk.walkAll();
    qInfo("walked %d controls and %d buttons in %lld ms", int(walk.walkedSoFar.size()), int(walk.pressedSoFar.size()),
          qlonglong(clock.elapsed()));
    // Every bound control the user reaches is walked (with the switches on,
    // every one that has a synchronized partner). The page hides or
    // disables the others for the values it shows (another effect type's
    // parameters, a part without resonance): they are named.
    QStringList unreachable;
    for (EditorPartsMixin *c : walk.boundControls()) {
        if (walk.walkedSoFar.contains(c)
            || (sync != SyncOff && (!synchronized(c) || walk.walkedParameters.contains(Walk::syncParameter(c)))))
            continue;
        const bool shown = shownOnTab(c->asWidget(), f.tab(tab));
        const bool enabled = c->asWidget()->isEnabledTo(f.tab(tab));
        const QString name = QStringLiteral("%1 (%2)").arg(c->asWidget()->objectName(), Walk::keyOf(c));
        if (shown && enabled && qEnvironmentVariableIsEmpty("KOV_WALK_CONTROLS"))
            walk.faults.append({name, QStringLiteral("a bound control the user reaches is not walked")});
        else
            unreachable << name + (shown ? QStringLiteral(" disabled") : QStringLiteral(" hidden"));
    }
    if (!unreachable.isEmpty() && qEnvironmentVariableIsEmpty("KOV_WALK_CONTROLS"))
        qInfo("%d bound controls the page hides or disables for these values: %s", int(unreachable.size()),
              qPrintable(unreachable.join(QStringLiteral("; "))));
    kov::ped::gui::EditDataSelector::setAnswerer(nullptr);
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    QStringList unexpected;
    QStringList expected;
    QSet<int> met;
    for (const auto &fault : walk.faults) {
        const QString text = QStringLiteral("[%1] %2").arg(fault.first, fault.second);
        int found = -1;
        for (int i = 0; i < int(std::size(kExpectedFaults)) && found < 0; ++i) {
            const ExpectedFault &e = kExpectedFaults[i];
            if (row == QLatin1String(e.row) && fault.first == QLatin1String(e.action)
                && fault.second == QLatin1String(e.fault))
                found = i;
        }
        if (found < 0) {
            unexpected << text;
            qWarning("%s", qPrintable(text));
        } else {
            met.insert(found);
            expected << text;
            qInfo("expected: %s (%s)", qPrintable(text), kExpectedFaults[found].why);
        }
    }
    // Each row is walked by one part of a sharded run, which names the
    // places of that row no longer met; rowsNamedByExpectations finds a row
    // no part walks.
    QStringList stale;
    for (int i = 0; i < int(std::size(kExpectedFaults)); ++i) {
        const ExpectedFault &e = kExpectedFaults[i];
        if (row == QLatin1String(e.row) && !met.contains(i) && (e.build == Build::Both || e.build == kThisBuild)) {
            stale << QStringLiteral("[%1] %2").arg(QLatin1String(e.action), QLatin1String(e.fault));
            qWarning("an expected fault no longer met, to take off the list: [%s] %s", e.action, e.fault);
        }
    }
    qInfo("asked the keyboard %lld times (reads and name queries), at most %d in one act, undo or redo",
          walk.queriesTotal, walk.queriesMost);
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("%1 faults, first: %2")
                                                  .arg(unexpected.size())
                                                  .arg(unexpected.mid(0, 3).join(QStringLiteral(" | ")))));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("%1 expected faults no longer met, first: %2")
                                             .arg(stale.size())
                                             .arg(stale.mid(0, 3).join(QStringLiteral(" | ")))));
    if (!expected.isEmpty()) {
        QEXPECT_FAIL("", "faults whose mends are under way (kExpectedFaults)", Continue);
        QVERIFY2(expected.isEmpty(), qPrintable(QStringLiteral("%1 expected faults").arg(expected.size())));
    }
}

// Every fault a walk meets is printed: QtTest's limit on a test's messages
// would cut a long list short.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestParamEditWalk test;
    QTEST_SET_MAIN_SOURCE_PATH
    QByteArray maxWarnings("-maxwarnings");
    QByteArray unlimited("0");
    std::vector<char *> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, {maxWarnings.data(), unlimited.data()});
    return QTest::qExec(&test, int(arguments.size()), arguments.data());
}
#include "tst_parameditwalk.moc"
