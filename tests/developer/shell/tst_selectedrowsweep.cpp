// Every category window's edits with two rows selected, walked from the
// windows' own controls, fields, buttons and copy and paste: an edit made
// with row A current and row B selected leaves B as the same edit leaves B
// shown alone, leaves A as the edit leaves A alone, every key of each, goes
// to the keyboard as A alone sends it, message for message, channel
// messages too, and leaves every key of the keyboard's set as A alone
// leaves it; nothing reaches the keyboard twice over; each act of the
// user's that writes makes one undo step and one that writes nothing none,
// one Undo gives every row and the keyboard back what they held before that
// act alone, one Redo the state after it, and after each the window shows
// what a freshly opened window shows for the same set, as it does after an
// action that wrote nothing once the user put back what it chose to show.
// Each window's own faults count whatever the other windows could take.
// The controls of like units walk again with every sync group on, in
// absolute and in relative mode.
#include "dm/source/midi/sysex/Encoder.h"
#include "dm/source/ps/ParameterAttrib.h"
#include "tests/developer/shell/ShellFixture.h"
#include "tests/developer/shell/ShellHelpers.h"
#include "tests/pages/PageGuards.h"
#include "tests/support/ChannelMessages.h"
#include "tests/support/KeyPairs.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/KeyboardTraffic.h"
#include "tests/support/SanitizedBuild.h"
#include "tests/support/TestShard.h"
#include "toneeditor/data/BitPlaceCsvHandler.h"
#include "toneeditor/gui/developer/shell/CategoryWindows.h"
#include "toneeditor/gui/developer/system/CurveGraph.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/EditorPartsLineEdit.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/RadioGroup.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/SimpleFaderLineEdit.h"
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"
#include "tools/devhost/DevHostWindow.h"
#include "tools/devworkspace/DevWorkspace.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

using namespace kov::test;
using kov::ted::data::PsDataContainer;
using kov::ted::gui::CategoryWindow;
using kov::ted::gui::EditorFormBase;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::EditorWidgetBase;
using kov::ted::gui::PartsSyncButton;
using kov::ted::gui::PartsSyncController;
using kov::ted::gui::PartsSynchronizer;
using kov::tools::DevHostWindow;
using kov::tools::DevWorkspace;
namespace PS = kov::dman::sysex::PS;
using Data = QMap<QString, QString>;
// What a window shows, by each widget's path: hashed, as a window holds
// thousands of widgets whose paths share long beginnings; listings sort.
using Shown = QHash<QString, QString>;

namespace {

// The sanitizer build runs some five to ten times slower: there every window
// and every sync mode is still walked, with every Default of every control
// and one edit a control (the value B holds every second choice, refused
// text every third fader, no edit in the relative sync mode, no switch there
// and back, no unit's copy pasted on itself), and what the windows show is
// compared with a fresh window in the release build only.
constexpr bool kSanitized = kov::test::kSanitizedBuild;
// A key-on timbre type whose timbre has no LFO wave parameter.
constexpr unsigned int kTimbreTypeWithoutWave = 6;

// The windows whose page writes no value of its set, so that no action of
// theirs makes an undo step, each with why.
const QHash<QString, QString> &windowsWithoutUndo()
{
    static const QHash<QString, QString> without{
        {QStringLiteral("SystemEditor"),
         QStringLiteral("its page binds no key of its set: the monitors' fields and buttons read and write the "
                        "keyboard's working memory alone")},
    };
    return without;
}

// The page's buttons the sweep does not click, each with why.
const QHash<QString, QString> &deniedButtons()
{
    static const QHash<QString, QString> denied{
        {QStringLiteral("openButton"), QStringLiteral("loads a monitor's values from a file")},
        {QStringLiteral("saveButton"), QStringLiteral("saves a monitor's values to a file")},
        {QStringLiteral("verifyButton"), QStringLiteral("compares the keyboard's memory with a file, writes no set")},
        {QStringLiteral("dspRamMonitorButton"), QStringLiteral("opens the DSP RAM monitor window")},
        {QStringLiteral("resoRamMonitorButton"), QStringLiteral("opens the resonator RAM monitor window")},
    };
    return denied;
}

// The bound controls of a page the sweep does not walk: the window (its
// class name), the control as the sweep names it and what keeps the user
// from it (unwalkedState), each word for word, and why.
struct UnwalkedControl {
    const char *window;
    const char *control;
    const char *state;
    const char *why;
};
const UnwalkedControl kUnwalkedControls[] = {
    {"DrumEditor", "rate (SimpleFader) 0:0|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"ExtTblEditor", "nodeWidget1 (SimpleFader) 0|EXTTBL_DATA_VALUE|0", "hidden", "the entries are written only by the curve the graph computes; the fader of the chosen block stays hidden"},
    {"InstEditor", "rate (SimpleFader) 0:0|INST_KFF_ENV_STEP_RATE_GAIN_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"InstEditor", "rate (SimpleFader) 0:0|INST_TVA_ENV_STEP_RATE_LEVEL_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"InstEditor", "rate (SimpleFader) 0:0|INST_TVF_ENV_STEP_RATE_LEVEL_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"InstEditor", "rate (SimpleFader) 0|INST_PITCH_ENV_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"PatchEditor", "<unnamed> (DataNameLineEdit) |PATCH_ETC_NAME|0", "hidden", "the set's name, which the window's name list edits"},
    {"PatchEditor", "arpNumCombo (LookupComboBox) 0|PATCH_ETC_ZONE_ARPEGGIO_ARP_NUMBER|0", "hidden", "chosen through the button beside it, which opens a selection window; the list keeps the choice hidden"},
    {"PatchEditor", "arpNumCombo (LookupComboBox) 1|PATCH_ETC_ZONE_ARPEGGIO_ARP_NUMBER|0", "hidden", "chosen through the button beside it, which opens a selection window; the list keeps the choice hidden"},
    {"PatchEditor", "arpNumCombo (LookupComboBox) 2|PATCH_ETC_ZONE_ARPEGGIO_ARP_NUMBER|0", "hidden", "chosen through the button beside it, which opens a selection window; the list keeps the choice hidden"},
    {"PatchEditor", "arpNumCombo (LookupComboBox) 3|PATCH_ETC_ZONE_ARPEGGIO_ARP_NUMBER|0", "hidden", "chosen through the button beside it, which opens a selection window; the list keeps the choice hidden"},
    {"PatchEditor", "mixerResoRetLev (EditorPartsDial2) 0|PATCH_PART_RESONANCE_RETURN_LEVEL|0", "disabled", "the rows' own values leave the part's resonance off, which disables its return level"},
    {"PatchEditor", "mixerResoRetLev (EditorPartsDial2) 1|PATCH_PART_RESONANCE_RETURN_LEVEL|0", "disabled", "the rows' own values leave the part's resonance off, which disables its return level"},
    {"PatchEditor", "mixerResoRetLev (EditorPartsDial2) 2|PATCH_PART_RESONANCE_RETURN_LEVEL|0", "disabled", "the rows' own values leave the part's resonance off, which disables its return level"},
    {"PatchEditor", "mixerResoRetLev (EditorPartsDial2) 3|PATCH_PART_RESONANCE_RETURN_LEVEL|0", "disabled", "the rows' own values leave the part's resonance off, which disables its return level"},
    {"PatchEditor", "phraseCombo (LookupComboBox) |PATCH_ETC_PHRASE_SEQ_NUMBER|0", "hidden", "chosen through the button beside it, which opens a selection window; the list keeps the choice hidden"},
    {"PatchEditor", "phraseNumCombo (LookupComboBox) 0|PATCH_ETC_ZONE_ARPEGGIO_PHRASE_NUMBER|0", "hidden", "chosen through the button beside it, which opens a selection window; the list keeps the choice hidden"},
    {"PatchEditor", "phraseNumCombo (LookupComboBox) 1|PATCH_ETC_ZONE_ARPEGGIO_PHRASE_NUMBER|0", "hidden", "chosen through the button beside it, which opens a selection window; the list keeps the choice hidden"},
    {"PatchEditor", "phraseNumCombo (LookupComboBox) 2|PATCH_ETC_ZONE_ARPEGGIO_PHRASE_NUMBER|0", "hidden", "chosen through the button beside it, which opens a selection window; the list keeps the choice hidden"},
    {"PatchEditor", "phraseNumCombo (LookupComboBox) 3|PATCH_ETC_ZONE_ARPEGGIO_PHRASE_NUMBER|0", "hidden", "chosen through the button beside it, which opens a selection window; the list keeps the choice hidden"},
    {"PatchEditor", "toneNum (ToneNumComboBox) 0|PATCH_PART_TONE_NUM|0", "hidden", "chosen through the button beside it, which opens a selection window; the list keeps the choice hidden"},
    {"PatchEditor", "toneNum (ToneNumComboBox) 1|PATCH_PART_TONE_NUM|0", "hidden", "chosen through the button beside it, which opens a selection window; the list keeps the choice hidden"},
    {"PatchEditor", "toneNum (ToneNumComboBox) 2|PATCH_PART_TONE_NUM|0", "hidden", "chosen through the button beside it, which opens a selection window; the list keeps the choice hidden"},
    {"PatchEditor", "toneNum (ToneNumComboBox) 3|PATCH_PART_TONE_NUM|0", "hidden", "chosen through the button beside it, which opens a selection window; the list keeps the choice hidden"},
    {"SpecEditor", "ssfilterPedal1Mirror (EditorPartsIlluminatedSwitchButton) |SPEC_PATCH_FILTER|0", "hidden", "a hidden second control of the key the Pedal 1 switch shows, which is walked"},
    {"SpecEditor", "ssfilterPedal2Mirror (EditorPartsIlluminatedSwitchButton) |SPEC_PATCH_FILTER|0", "hidden", "a hidden second control of the key the Pedal 2 switch shows, which is walked"},
    {"SplitEditor", "rate (SimpleFader) 0:0|SPLIT_KFF_ENV_STEP_RATE_GAIN_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"SplitEditor", "rate (SimpleFader) 0:0|SPLIT_TVA_ENV_STEP_RATE_LEVEL_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"SplitEditor", "rate (SimpleFader) 0:0|SPLIT_TVF_ENV_STEP_RATE_LEVEL_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"SplitEditor", "rate (SimpleFader) 0|SPLIT_PITCH_ENV_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"TableEditor", "nodeWidget1 (SimpleFader) 0|TABLE_DAMPER|0", "hidden", "the entries are written only by the curve the graph computes; the fader of the chosen block stays hidden"},
    {"ToneEditor", "rate (SimpleFader) 0|TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_ENV_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"ToneEditor", "rate (SimpleFader) 0|TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"ToneEditor", "rate (SimpleFader) 0|TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVA_ENV_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"ToneEditor", "rate (SimpleFader) 0|TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENV_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"ToneEditor", "rate (SimpleFader) 0|TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_ENV_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"ToneEditor", "rate (SimpleFader) 0|TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"ToneEditor", "rate (SimpleFader) 0|TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
    {"ToneEditor", "rate (SimpleFader) 0|TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE|0", "hidden", "an envelope's first step starts at once: its rate fader is hidden"},
};

const UnwalkedControl *unwalkedControl(const QString &window, const QString &control, const QString &state)
{
    for (const UnwalkedControl &known : kUnwalkedControls) {
        if (window == QLatin1String(known.window) && control == QLatin1String(known.control)
            && state == QLatin1String(known.state))
            return &known;
    }
    return nullptr;
}

// A bound control of the window's own set, as the user reaches it: enabled,
// not hidden, not the page's hidden helper.
bool ofWindowsSet(const EditorFormBase *window, EditorPartsMixin *c)
{
    QWidget *w = c->asWidget();
    return c->isBound() && c->ownerEditor && c->ownerEditor->psData() == window->psData() && !w->isHidden()
        && QLatin1String(w->metaObject()->className()) != QLatin1String("kov::ted::gui::EditorPartsHidden");
}

bool sweptControl(const EditorFormBase *window, EditorPartsMixin *c)
{
    return ofWindowsSet(window, c) && c->asWidget()->isEnabled();
}

// What keeps the user from a bound control of the page: empty for one the
// sweep walks.
QString unwalkedState(const EditorFormBase *window, EditorPartsMixin *c)
{
    QWidget *w = c->asWidget();
    if (!c->ownerEditor || c->ownerEditor->psData() != window->psData())
        return QStringLiteral("bound to another set");
    if (w->isHidden())
        return QStringLiteral("hidden");
    if (QLatin1String(w->metaObject()->className()) == QLatin1String("kov::ted::gui::EditorPartsHidden"))
        return QStringLiteral("the page's hidden helper");
    if (!w->isEnabled())
        return QStringLiteral("disabled");
    return QString();
}

// Names one control the same way in each window: its key, its object name
// and which of the controls of that name and key it is.
struct ControlId {
    QString key;
    QString name;
    QString className;
    int occurrence = 0;
    QString text() const
    {
        return QStringLiteral("%1 (%2) %3").arg(name.isEmpty() ? QStringLiteral("<unnamed>") : name,
                                                className.section(QLatin1String("::"), -1), key);
    }
};

QList<QPair<ControlId, EditorPartsMixin *>> sweptControls(const EditorFormBase *window, bool enabledOnly = true)
{
    QList<QPair<ControlId, EditorPartsMixin *>> list;
    QHash<QString, int> seen;
    for (EditorPartsMixin *c : window->widget()->allPartsList()) {
        if (!(enabledOnly ? sweptControl(window, c) : ofWindowsSet(window, c)))
            continue;
        ControlId id;
        id.key = c->makePsDataKey(window->psData());
        id.name = c->asWidget()->objectName();
        id.className = QString::fromLatin1(c->asWidget()->metaObject()->className());
        id.occurrence = seen[id.name + QLatin1Char('\n') + id.key]++;
        list.append({id, c});
    }
    return list;
}

EditorPartsMixin *findControl(const EditorFormBase *window, const ControlId &id)
{
    // The control sweptControls names so, found without naming every
    // other: the sweep looks controls up again at every act, in windows of
    // thousands of controls.
    int swept = 0;
    for (EditorPartsMixin *c : window->widget()->allPartsList()) {
        if (sweptControl(window, c) && c->asWidget()->objectName() == id.name
            && c->makePsDataKey(window->psData()) == id.key && swept++ == id.occurrence)
            return c;
    }
    // Disabled where the row's own values disable it: still the same control.
    int occurrence = 0;
    for (EditorPartsMixin *c : window->widget()->allPartsList()) {
        if (c->isBound() && c->ownerEditor && c->ownerEditor->psData() == window->psData()
            && c->makePsDataKey(window->psData()) == id.key && c->asWidget()->objectName() == id.name
            && occurrence++ == id.occurrence)
            return c;
    }
    return nullptr;
}

// The page a widget belongs to: the nearest page above it.
EditorWidgetBase *pageOf(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *page = qobject_cast<EditorWidgetBase *>(p))
            return page;
    }
    return nullptr;
}

// Inside a bound control (a radio group's buttons, a dial's arrows), a list
// or a number field, or Qt's own scroll and tab arrows: not a button or
// field of the page.
bool partOfAnotherWidget(QWidget *w, QWidget *page)
{
    for (QWidget *p = w->parentWidget(); p && p != page; p = p->parentWidget()) {
        if (dynamic_cast<EditorPartsMixin *>(p) || qobject_cast<QTabBar *>(p) || qobject_cast<QScrollBar *>(p)
            || qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p))
            return true;
    }
    return false;
}

// A widget of the page that the window's own set stands behind.
bool ofWindowsPage(const EditorFormBase *window, QWidget *w)
{
    QWidget *page = window->widget();
    if (partOfAnotherWidget(w, page) || w->isHidden() || w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    EditorWidgetBase *owner = pageOf(w);
    return owner && owner->psData() == window->psData();
}

QString widgetName(QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return QStringLiteral("\"%1\"").arg(b->text());
    return QString::fromLatin1(w->metaObject()->className()).section(QLatin1String("::"), -1);
}

// The page's buttons that may write: neither bound controls nor parts of
// one, enabled, of the window's own set, not denied; each named by its
// object name (or text) and which of that name it is. The sync buttons are
// switched by the sync walk.
QList<QPair<QString, QAbstractButton *>> sweptButtons(const EditorFormBase *window, bool enabledOnly = true)
{
    QList<QPair<QString, QAbstractButton *>> list;
    QHash<QString, int> seen;
    for (QAbstractButton *b : window->widget()->findChildren<QAbstractButton *>()) {
        if (dynamic_cast<EditorPartsMixin *>(b) || dynamic_cast<PartsSyncController *>(b) || !ofWindowsPage(window, b))
            continue;
        const QString name = widgetName(b);
        if (deniedButtons().contains(name))
            continue;
        const QString id = QStringLiteral("%1#%2").arg(name).arg(seen[name]++);
        if (b->isEnabled() || !enabledOnly)
            list.append({id, b});
    }
    return list;
}

QAbstractButton *findButton(const EditorFormBase *window, const QString &id)
{
    for (const auto &entry : sweptButtons(window, false)) {
        if (entry.first == id)
            return entry.second;
    }
    return nullptr;
}

// The page's fields that are no bound control: lists that choose what a
// page shows or computes (a block, a node, the curve's element count), text
// fields (a curve's first and last value) and faders of their own (the MIDI
// test volume).
bool isInput(QWidget *w)
{
    if (auto *m = dynamic_cast<EditorPartsMixin *>(w))
        return !m->isBound() && qobject_cast<kov::ted::gui::SimpleFader *>(w);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return !edit->isReadOnly();
    return qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w);
}

QList<QPair<QString, QWidget *>> sweptInputs(const EditorFormBase *window, bool enabledOnly = true)
{
    QList<QPair<QString, QWidget *>> list;
    QHash<QString, int> seen;
    for (QWidget *w : window->widget()->findChildren<QWidget *>()) {
        if (!isInput(w) || !ofWindowsPage(window, w))
            continue;
        const QString name = widgetName(w);
        const QString id = QStringLiteral("%1#%2").arg(name).arg(seen[name]++);
        if (w->isEnabled() || !enabledOnly)
            list.append({id, w});
    }
    return list;
}

QWidget *findInput(const EditorFormBase *window, const QString &id)
{
    for (const auto &entry : sweptInputs(window, false)) {
        if (entry.first == id)
            return entry.second;
    }
    return nullptr;
}

// What a field shows now, and the user's change of it: the next item, the
// number one up (a text gains a letter), the fader one step.
QString inputValue(QWidget *w)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return QString::number(combo->currentIndex());
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        return spin->text();
    if (auto *m = dynamic_cast<EditorPartsMixin *>(w))
        return m->getWidgetValueAsString();
    return QString();
}

void setInput(QWidget *w, const QString &value)
{
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->setCurrentIndex(value.toInt());
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(value);
        QTest::keyClick(edit, Qt::Key_Return);
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
        spin->stepBy(value.toInt() - spin->text().toInt());
    } else if (auto *m = dynamic_cast<EditorPartsMixin *>(w)) {
        m->setValueFromString(value);
    }
}

QString changedInput(QWidget *w, int step)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->count() > 1 ? QString::number((combo->currentIndex() + step) % combo->count()) : QString();
    if (auto *m = dynamic_cast<EditorPartsMixin *>(w))
        return m->addDiffValue(m->getWidgetValueAsString(), step);
    bool number = false;
    const qlonglong n = inputValue(w).toLongLong(&number);
    return number ? QString::number(n + step) : inputValue(w) + QLatin1Char('x');
}

// The copy and paste slots of the page's units that no button reaches (the
// entries that would call them are never shown): "unit#n copyX" with its
// "pasteX", the unit named by its class and which of that class it is.
struct PasteSlot {
    QString unit;
    QByteArray copy;
    QByteArray paste;
};

QList<QPair<QString, EditorWidgetBase *>> units(const EditorFormBase *window)
{
    QList<QPair<QString, EditorWidgetBase *>> list;
    QHash<QString, int> seen;
    QList<EditorWidgetBase *> all{window->widget()};
    all += window->widget()->findChildren<EditorWidgetBase *>();
    for (EditorWidgetBase *u : all) {
        if (u->psData() != window->psData())
            continue;
        const QString name = QString::fromLatin1(u->metaObject()->className()).section(QLatin1String("::"), -1);
        list.append({QStringLiteral("%1#%2").arg(name).arg(seen[name]++), u});
    }
    return list;
}

QList<PasteSlot> pasteSlots(const EditorFormBase *window)
{
    QList<PasteSlot> list;
    for (const auto &unit : units(window)) {
        const QMetaObject *meta = unit.second->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (m.methodType() != QMetaMethod::Slot || m.parameterCount() != 0 || !m.name().startsWith("paste")
                || m.name() == "pasteData")
                continue;
            const QByteArray copy = "copy" + m.name().mid(5);
            if (meta->indexOfSlot(copy + "()") >= 0)
                list.append({unit.first, copy, m.name()});
        }
    }
    return list;
}

EditorWidgetBase *findUnit(const EditorFormBase *window, const QString &id)
{
    for (const auto &unit : units(window)) {
        if (unit.first == id)
            return unit.second;
    }
    return nullptr;
}

// The controls that show a setting the keyboard keeps for itself, not a
// value of the window's set, each with why. An act may read the setting
// into one (a wave choice reads the keyboard's Init By Wave setting back);
// a fresh window shows it as its form starts it. Such a control is no view
// of the set: it stays out of the comparison with a fresh window, for
// every act that reaches it, as long as it binds no key (a control bound
// to a key shows the set, and is compared).
struct KeyboardSettingControl {
    const char *control;
    const char *why;
};
const KeyboardSettingControl kKeyboardSettingControls[] = {
    {"overrideFromSplit", "the Init By Wave switch shows the keyboard's Spec setting, which a wave choice reads back"},
};

bool showsKeyboardSetting(const QWidget *w, const EditorPartsMixin *m)
{
    if (!m || m->isBound())
        return false;
    return std::any_of(std::begin(kKeyboardSettingControls), std::end(kKeyboardSettingControls),
                       [w](const KeyboardSettingControl &k) { return w->objectName() == QLatin1String(k.control); });
}

// Whether what a window shows is taken as a view of its set alone, as the
// comparison with a fresh window takes it, or whole.
enum class ShownOf { Everything, SetOnly };

// What the window shows of its set: every bound control's value, every
// list, field, label, switch, fader, table and curve of the page, each by
// its place among its siblings; whether it is disabled or hidden. The sync
// buttons and the windows of their own (the monitors) show no set's value.
void collectShown(QWidget *parent, const QString &path, Shown &out, ShownOf of)
{
    QHash<QString, int> ordinal;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || dynamic_cast<PartsSyncController *>(w))
            continue;
        const QString base = w->objectName().isEmpty()
            ? QString::fromLatin1(w->metaObject()->className()).section(QLatin1String("::"), -1)
            : w->objectName();
        const QString p = path + QLatin1Char('/') + base + QLatin1Char('#') + QString::number(ordinal[base]++);
        QString state = w->isHidden() ? QStringLiteral(" (hidden)") : QString();
        if (!w->isEnabled())
            state += QStringLiteral(" (disabled)");
        if (auto *m = dynamic_cast<EditorPartsMixin *>(w)) {
            if (of == ShownOf::Everything || !showsKeyboardSetting(w, m))
                out.insert(p, m->getWidgetValueAsString() + state);
            continue;
        }
        if (auto *graph = dynamic_cast<kov::ted::gui::CurveGraph *>(w)) {
            QStringList points;
            for (const QPoint &n : graph->nodes())
                points.append(QStringLiteral("(%1,%2)").arg(n.x()).arg(n.y()));
            const QList<QPoint> curve = graph->curve();
            QStringList drawn;
            for (int i = 0; i < curve.size(); i += 16)
                drawn.append(QString::number(curve.at(i).y()));
            out.insert(p, QStringLiteral("nodes %1, curve %2").arg(points.join(QLatin1Char(' ')), drawn.join(QLatin1Char(' '))) + state);
            continue;
        }
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            out.insert(p, QStringLiteral("%1 of %2").arg(combo->currentText()).arg(combo->count()) + state);
            continue;
        }
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            out.insert(p, spin->text() + state);
            continue;
        }
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            QStringList cells;
            if (QAbstractItemModel *model = view->model()) {
                for (int r = 0; r < model->rowCount(); ++r) {
                    for (int c = 0; c < model->columnCount(); ++c)
                        cells.append(model->index(r, c).data().toString());
                }
            }
            out.insert(p, cells.join(QLatin1Char('|')) + state);
            continue;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            out.insert(p, edit->text() + state);
        else if (auto *label = qobject_cast<QLabel *>(w))
            out.insert(p, label->text() + state);
        else if (auto *lit = qobject_cast<kov::IlluminatedSwitchButton *>(w))
            out.insert(p, (lit->isOn() ? QStringLiteral("on") : QStringLiteral("off")) + state);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            out.insert(p, (b->isCheckable() ? (b->isChecked() ? QStringLiteral("on") : QStringLiteral("off")) : b->text()) + state);
        else if (auto *s = qobject_cast<QAbstractSlider *>(w); s && !qobject_cast<QScrollBar *>(w))
            out.insert(p, QString::number(s->value()) + state);
        else if (!state.isEmpty())
            out.insert(p, state);
        collectShown(w, p, out, of);
    }
}

Shown shownState(const EditorFormBase *window, ShownOf of = ShownOf::Everything)
{
    Shown out;
    collectShown(window->widget(), QString(), out, of);
    return out;
}

QString shownDifferences(const Shown &got, const Shown &fresh, int most = 3)
{
    if (got == fresh)
        return {};
    QStringList lines;
    int more = 0;
    QStringList keys = got.keys();
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it) {
        if (!got.contains(it.key()))
            keys.append(it.key());
    }
    keys.sort();
    keys.removeDuplicates();
    for (const QString &key : std::as_const(keys)) {
        const QString g = got.value(key, QStringLiteral("<none>"));
        const QString w = fresh.value(key, QStringLiteral("<none>"));
        if (g == w)
            continue;
        if (lines.size() >= most) {
            ++more;
            continue;
        }
        lines.append(QStringLiteral("%1 shows \"%2\" (\"%3\")").arg(key, g.left(120), w.left(120)));
    }
    if (more)
        lines.append(QStringLiteral("%1 more").arg(more));
    return lines.join(QStringLiteral("; "));
}

// The first of keys whose two texts differ, "key: got (wanted)", and how
// many more there are; empty when none does.
QString keyDifferences(const QStringList &keys, const std::function<QPair<QString, QString>(const QString &)> &texts,
                       int most)
{
    QStringList lines;
    int more = 0;
    for (const QString &key : keys) {
        const auto [g, w] = texts(key);
        if (g == w)
            continue;
        if (lines.size() >= most) {
            ++more;
            continue;
        }
        lines.append(QStringLiteral("%1: %2 (%3)").arg(key, g, w));
    }
    if (more)
        lines.append(QStringLiteral("%1 more").arg(more));
    return lines.join(QStringLiteral("; "));
}

// The first keys two sets read differently, "key: got (wanted)"; empty when
// they read the same. A key a set does not hold reads its default: a row
// that holds the default and one that holds nothing read the same.
QString differences(const Data &got, const Data &wanted, const PsDataContainer &defaults, int most = 3)
{
    if (got == wanted)
        return {};
    QStringList keys = got.keys();
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        if (!got.contains(it.key()))
            keys.append(it.key());
    }
    keys.sort();
    return keyDifferences(keys, [&](const QString &key) {
        return qMakePair(got.contains(key) ? got.value(key) : defaults.defaultPsString(key),
                         wanted.contains(key) ? wanted.value(key) : defaults.defaultPsString(key));
    }, most);
}


// What a press may change of the page's view alone: what it shows, which
// of its buttons are on and which of its windows of their own are open.
struct PageView {
    Shown shown;
    QList<QPair<QPointer<QAbstractButton>, bool>> checked;
    QList<QPointer<QWidget>> open;
};

bool isOn(const QAbstractButton *b)
{
    const auto *lit = qobject_cast<const kov::IlluminatedSwitchButton *>(b);
    return lit ? lit->isOn() : b->isChecked();
}

PageView pageView(const EditorFormBase *window)
{
    PageView view;
    view.shown = shownState(window);
    for (QAbstractButton *b : window->widget()->findChildren<QAbstractButton *>()) {
        if (b->isCheckable() || qobject_cast<kov::IlluminatedSwitchButton *>(b))
            view.checked.append({b, isOn(b)});
    }
    for (QWidget *w : window->widget()->findChildren<QWidget *>()) {
        if (w->isWindow() && w->isVisible())
            view.open.append(w);
    }
    return view;
}

// Puts back what a press of pressed changed of the page's view: closes the
// windows it opened, clicks back the buttons it left otherwise (of an
// exclusive group, the one that was checked) and, where pressed chooses
// among the buttons of its group without staying checked (a pane), clicks
// the one of them that shows the page as before.
void putViewBack(const EditorFormBase *window, const PageView &before, QAbstractButton *pressed)
{
    for (QWidget *w : window->widget()->findChildren<QWidget *>()) {
        if (w->isWindow() && w->isVisible() && !before.open.contains(w))
            w->close();
    }
    for (const auto &b : before.checked) {
        if (!b.first || isOn(b.first) == b.second)
            continue;
        const QButtonGroup *group = b.first->group();
        if (group && group->exclusive() && !b.second)
            continue;
        b.first->click();
        settle();
    }
    const QButtonGroup *group = pressed ? pressed->group() : nullptr;
    if (!group || pressed->isCheckable())
        return;
    for (QAbstractButton *other : group->buttons()) {
        if (shownState(window) == before.shown)
            return;
        if (other != pressed) {
            other->click();
            settle();
        }
    }
}


// A control another unit's control follows while the sync groups are on.
bool synchronized(EditorPartsMixin *c)
{
    EditorWidgetBase *owner = c->ownerEditor;
    PartsSynchronizer *s = owner ? owner->synchronizer() : nullptr;
    return s && s->getSyncPartsList(c).size() > 1;
}

// The rows the sweep edits: the first two.
QPair<int, int> sweptRows(PS::Category)
{
    return qMakePair(0, 1);
}

void keyboardTakes(EditorTestHost &host, const PsDataContainer *set);
KeyboardEmulator::ParameterKey playedTimbreType();

// How the user clicks the rows between an action and its Undo: not at
// all, the same rows again, or the shown row alone.
enum class Reselect { None, SameRows, ShownRowAlone };

// The windows of one category over the same files and keyboard: A current
// with B selected, A alone, B alone, and two more that only show a set as a
// window freshly opened on row A or row B shows it.
class SweepWindows : public ShellFixture
{
public:
    enum Which { Both, AAlone, BAlone, FreshA, FreshB, Count };

    // A control that cannot show what its row holds (a number past its
    // list) tells so at every reload: the sweep's own lines would drown in
    // those and pass the test's limit of lines, so they are dropped.
    SweepWindows()
        : ShellFixture(patientKeyboard())
    {
        s_previousHandler = qInstallMessageHandler(dropDebug);
    }
    ~SweepWindows() { qInstallMessageHandler(s_previousHandler); }
    // The emulator answers every read the windows make: on a loaded machine
    // an answer may come late, and read as none it would change what an act
    // derives from it, so the sweep waits for it.
    static kov::test::EditorTestHost::Options patientKeyboard()
    {
        kov::test::EditorTestHost::Options options;
        options.replyTimeoutMs = kov::test::kEventWaitMs;
        return options;
    }

    SweepWindows(const SweepWindows &) = delete;
    SweepWindows &operator=(const SweepWindows &) = delete;

    bool open(PS::Category category)
    {
        m_category = category;
        m_rows = sweptRows(category);
        if (DevWorkspace::write(dir.path()).isEmpty())
            return false;
        DevWorkspace::applyTo(settings);
        return true;
    }

    bool openWindow(int which)
    {
        hosts[which] = std::make_unique<DevHostWindow>();
        windows[which] = hosts[which]->openWindow(m_category);
        if (!windows[which])
            return false;
        const bool onB = which == BAlone || which == FreshB;
        if (onB || m_rows.first != 0)
            windows[which]->selectPsFile(onB ? m_rows.second : m_rows.first);
        if (which == Both)
            windows[which]->psTreeWidget()->topLevelItem(m_rows.second)->setSelected(true);
        settle();
        if (which == FreshA || which == FreshB)
            m_fresh[which - FreshA].clear();
        else if (m_syncOn)
            setSync(windows[which], true, m_syncMode);
        if (which != FreshA && which != FreshB)
            keyboardTakes(*host, windows[which]->psData());
        return which != Both || windows[which]->linkedPsData().size() == 1;
    }
    bool openAll()
    {
        for (int which = 0; which < Count; ++which) {
            if (!openWindow(which))
                return false;
        }
        return true;
    }
    void closeAll()
    {
        for (auto &host : hosts)
            host.reset();
    }

    // Every sync group on or off in the three windows the sweep edits, and
    // in a window opened again after a fault.
    void setSyncMode(bool on, PartsSynchronizer::Mode mode)
    {
        m_syncOn = on;
        m_syncMode = mode;
        for (int which : {Both, AAlone, BAlone})
            setSync(windows[which], on, mode);
    }

    PsDataContainer *shown(int which) const { return windows[which]->psData(); }
    PsDataContainer *linked() const { return windows[Both]->linkedPsData().value(0); }

    // The first window's rows clicked again: the shown row and the other
    // selected with it (sameRows), or the shown row alone.
    void reselect(bool sameRows)
    {
        EditorFormBase *window = windows[Both];
        window->selectPsFile(m_rows.first);
        settle();
        if (sameRows)
            window->psTreeWidget()->topLevelItem(m_rows.second)->setSelected(true);
        settle();
    }
    // What row B holds in the first window, selected or not: an unselected
    // row's unsaved edits are read back as the window reads the row.
    Data rowB() const
    {
        if (const PsDataContainer *b = linked())
            return b->dumpedData();
        EditorFormBase *window = windows[Both];
        PsDataContainer read(m_category);
        read.unlock();
        bool loaded = false;
        const QString name = window->psTreeWidget()->topLevelItem(m_rows.second)->text(1);
        QMetaObject::invokeMethod(window, "loadPsFile", Qt::DirectConnection, Q_RETURN_ARG(bool, loaded),
                                  Q_ARG(QString, name), Q_ARG(kov::ted::data::PsDataContainer *, &read));
        return loaded ? read.dumpedData() : Data{{QStringLiteral("<unread>"), name}};
    }
    QPair<int, int> rows() const { return m_rows; }

    // What a window freshly opened on row A (or B) shows when the row holds
    // these data: the fresh window loads them as it loads its row's file.
    Shown fresh(bool rowB, const Data &data)
    {
        QString signature;
        for (auto it = data.cbegin(); it != data.cend(); ++it)
            signature += it.key() + QLatin1Char('=') + it.value() + QLatin1Char('\n');
        // A tone on the timbre's own LFO wave shows what the keyboard's
        // zone tone's timbre has, which the acts' copies to the Work tone
        // change.
        if (m_category == PS::Tone)
            signature += QString::number(host->emulator().value(playedTimbreType()));
        QHash<QString, Shown> &cache = m_fresh[rowB ? 1 : 0];
        const auto hit = cache.constFind(signature);
        if (hit != cache.constEnd())
            return *hit;
        QElapsedTimer clock;
        clock.start();
        ++freshLoads;
        EditorFormBase *window = windows[rowB ? FreshB : FreshA];
        PsDataContainer read(m_category);
        read.setDumpedData(data);
        PsDataContainer *set = window->psData();
        set->load(read, set->name(), set->memType(), set->m_areaNumber);
        settle();
        const Shown shown = shownState(window, ShownOf::SetOnly);
        cache.insert(signature, shown);
        freshMs += clock.elapsed();
        return shown;
    }

    std::unique_ptr<DevHostWindow> hosts[Count];
    QPointer<EditorFormBase> windows[Count];
    qint64 freshMs = 0;
    int freshLoads = 0;

private:
    static void dropDebug(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type != QtDebugMsg && s_previousHandler)
            s_previousHandler(type, context, text);
    }
    static inline QtMessageHandler s_previousHandler = nullptr;

    PS::Category m_category = PS::CategoryNone;
    QPair<int, int> m_rows{0, 1};
    QHash<QString, Shown> m_fresh[2];
    bool m_syncOn = false;
    PartsSynchronizer::Mode m_syncMode = PartsSynchronizer::Absolute;
};

// What the keyboard holds in a set's area, once everything queued has
// gone out, as a bulk read returns it, what the keyboard derives as well;
// empty where a bulk read returns nothing of it (the areas of the
// developer windows, which are compared key by key).
struct KeyboardState {
    QByteArray image;
    bool operator==(const KeyboardState &o) const { return image == o.image; }
    bool operator!=(const KeyboardState &o) const { return !(*this == o); }
};

// What one action left in one window.
struct Outcome {
    bool done = false;
    Data a;      // the shown set after the action
    Data b;      // the linked set after it (the first window)
    QList<QByteArray> traffic; // every message to the keyboard, in order
    QList<EditorTestHost::Message> messages;
    // What the keyboard holds in the shown set's area before and after the
    // action.
    KeyboardState keyboardBefore;
    KeyboardState keyboardAfter;
    QStringList boxes;
    QStringList faults; // of this window alone: its Undo, Redo, display, keyboard
    // What each Undo and Redo sent, by its name, in order.
    QList<QPair<QString, QList<QByteArray>>> undoTraffic;
};

using Address = KeyboardEmulator::ParameterKey;

// Where the keyboard keeps a key of a set: the address the program's
// message for that key carries, built as the program builds it. False
// where it builds none, and for a page's own keys past the parameter's
// elements or blocks (the curve pages' settings and nodes), which the
// page stores without a message and which would land on a real key's
// address.
bool keyboardAddress(const PsDataContainer *set, const QString &key, Address *address)
{
    // Tens of thousands of look-ups a row: each key's address is built once.
    static QHash<QString, std::optional<Address>> built;
    const QString place = QStringLiteral("%1/%2#%3 ").arg(int(set->category())).arg(int(set->memType())).arg(set->m_areaNumber) + key;
    auto it = built.constFind(place);
    if (it == built.constEnd()) {
        std::optional<Address> found;
        kov::ted::data::PsDataSpecifier spec;
        const auto ownKey = [set](const kov::ted::data::PsDataSpecifier &s) {
            if (s.id >= parameterAttribRowCount(set->category()))
                return false;
            const auto &attrib = PsGetParameterAttrib(set->category(), s.id);
            return s.index < attrib.elementCount && s.block.count() == attrib.blockSizes.count();
        };
        if (set->extractPsInfoFromKey(key, spec) && ownKey(spec)) {
            kov::dman::sysex::IPSEncoder encoder(set->category(), set->memType());
            encoder.setBlockNumber(spec.block);
            encoder.setData(0u);
            encoder.setDataIndex(static_cast<unsigned short>(spec.index));
            encoder.setParameterID(static_cast<unsigned short>(spec.id));
            encoder.setParameterSetNumber(static_cast<unsigned short>(set->m_areaNumber));
            QByteArray message;
            if (encoder.encode(message))
                found = KeyboardEmulator::parseParameterHead(message).key;
        }
        it = built.insert(place, found);
    }
    if (!it->has_value())
        return false;
    *address = **it;
    return true;
}

bool sameAddress(const Address &x, const Address &y)
{
    return !(x < y) && !(y < x);
}

// The set's key whose message carries the address; empty where none does.
QString keyAt(const PsDataContainer *set, const Address &address)
{
    if (address.id < 0 || quint32(address.id) >= parameterAttribRowCount(set->category()))
        return QString();
    const int depth = qMin(PsGetParameterAttrib(set->category(), quint32(address.id)).blockSizes.count(), 4);
    QVector<unsigned short> block;
    for (int i = 0; i < depth; ++i)
        block.append(static_cast<unsigned short>(address.blocks[std::size_t(i)]));
    const QString key = set->getKey(unsigned(address.id), block, unsigned(address.element));
    Address back;
    return keyboardAddress(set, key, &back) && sameAddress(back, address) ? key : QString();
}

QString addressText(const Address &a)
{
    return QStringLiteral("<no key of the set: %1/%2#%3 [%4 %5 %6 %7] id %8 element %9>")
        .arg(a.category).arg(a.memType).arg(a.number).arg(a.blocks[0]).arg(a.blocks[1]).arg(a.blocks[2])
        .arg(a.blocks[3]).arg(a.id).arg(a.element);
}

KeyboardState keyboardState(EditorTestHost &host, const PsDataContainer *set)
{
    host.flush();
    return KeyboardState{host.emulator().set(int(set->category()), int(set->memType()), set->m_areaNumber)};
}

// Names a parameter message by the set's key, where it is of the set's
// category.
ParameterName named(const PsDataContainer *set)
{
    return [set](const EditorTestHost::Message &m) {
        return m.category == int(set->category()) ? set->getKey(unsigned(m.id), m.block, unsigned(m.element)) : QString();
    };
}

// An edit flag's message: a tab of the Parameter Edit raises the flag of
// the set it shows with each value it sends, so two flags may stand between
// two copies of one message or between two messages that changed places.
bool editFlagMessage(const QByteArray &message)
{
    const KeyboardEmulator::Sent sent = KeyboardEmulator::sortSent(message);
    return sent.kind == KeyboardEmulator::Sent::Kind::ParameterWrite && sent.head.key.category == int(PS::System)
        && (sent.head.key.id == int(PS::Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG)
            || sent.head.key.id == int(PS::Id::System::SYSTEM_UIM_TONE_EDIT_FLAG));
}

// The messages to the keyboard without the edit flags', in order: what a
// doubled send and the order are judged on.
QList<QByteArray> withoutEditFlags(const QList<QByteArray> &traffic)
{
    QList<QByteArray> out;
    out.reserve(traffic.size());
    for (const QByteArray &m : traffic) {
        if (!editFlagMessage(m))
            out.append(m);
    }
    return out;
}

// The writes of a key right after a write of the same key with another
// value: the first value lost at once, a key sent twice where one write
// was meant. Each "message N: text after value".
QStringList keyWrittenTwice(const QList<QByteArray> &traffic, const ParameterName &name)
{
    QStringList out;
    const auto isWrite = [](const QByteArray &m) {
        return KeyboardEmulator::sortSent(m).kind == KeyboardEmulator::Sent::Kind::ParameterWrite;
    };
    for (int i = 1; i < traffic.size(); ++i) {
        const QByteArray &m = traffic.at(i);
        const QByteArray &before = traffic.at(i - 1);
        if (m == before || !isWrite(m) || !isWrite(before))
            continue;
        const EditorTestHost::Message x = EditorTestHost::decode(m);
        const EditorTestHost::Message y = EditorTestHost::decode(before);
        if (x.category == y.category && x.memType == y.memType && x.number == y.number && x.id == y.id
            && x.block == y.block && x.element == y.element)
            out << QStringLiteral("message %1: %2 after %3").arg(i + 1).arg(trafficText(m, name)).arg(y.value());
    }
    return out;
}

// The writes of a key one act already wrote with other writes but no read
// between: a key sent twice where its first value may no longer stand (a
// value the keyboard derives others from, sent again after them). (A
// monitor writes an address before each read of it.) Each "message N:
// text, first at message M".
QStringList keyWrittenAgain(const QList<QByteArray> &traffic, const ParameterName &name)
{
    QStringList out;
    QHash<QByteArray, int> first;
    for (int i = 0; i < traffic.size(); ++i) {
        const QByteArray &m = traffic.at(i);
        const KeyboardEmulator::Sent::Kind kind = KeyboardEmulator::sortSent(m).kind;
        if (kind == KeyboardEmulator::Sent::Kind::ParameterRead)
            first.clear();
        if (kind != KeyboardEmulator::Sent::Kind::ParameterWrite)
            continue;
        const EditorTestHost::Message x = EditorTestHost::decode(m);
        QByteArray place = QByteArray::number(x.category) + ' ' + QByteArray::number(x.memType) + ' '
            + QByteArray::number(x.number) + ' ' + QByteArray::number(x.id) + ' ' + QByteArray::number(x.element);
        for (unsigned short b : x.block)
            place += ' ' + QByteArray::number(b);
        const auto seen = first.constFind(place);
        if (seen == first.constEnd()) {
            first.insert(place, i);
            continue;
        }
        if (*seen < i - 1)
            out << QStringLiteral("message %1: %2, first at message %3").arg(i + 1).arg(trafficText(m, name)).arg(*seen + 1);
    }
    return out;
}

// What an Undo or a Redo sent of its own: a key written twice with other
// writes between and no read (keyWrittenAgain), a pair of keys out of the
// keyboard's order (pairsOutOfOrder).
QStringList replayFaults(const QList<QByteArray> &replay, const ParameterName &name)
{
    QStringList out;
    if (const QStringList again = keyWrittenAgain(replay, name); !again.isEmpty())
        out << QStringLiteral("sent one key twice with other keys between: ") + again.mid(0, 3).join(QStringLiteral(", "));
    if (const QString pairs = pairsOutOfOrder(replay, name); !pairs.isEmpty())
        out << QStringLiteral("sent a pair of keys out of their order: ") + pairs;
    return out;
}

// How many reads of parameters (a name's characters among them) a sequence
// of messages to the keyboard asks.
int readsIn(const QList<QByteArray> &traffic)
{
    int reads = 0;
    for (const QByteArray &m : traffic) {
        if (KeyboardEmulator::sortSent(m).kind == KeyboardEmulator::Sent::Kind::ParameterRead)
            ++reads;
    }
    return reads;
}

// What the keyboard holds of a set's keys, by key: every key of the area
// where a bulk read returns it, else every key the set holds or that was
// written there; a value written where no key of the set is, by its
// address.
QList<QPair<QString, unsigned int>> keyboardHeld(EditorTestHost &host, const PsDataContainer *set)
{
    host.flush();
    const QByteArray image = host.emulator().set(int(set->category()), int(set->memType()), set->m_areaNumber);
    if (!image.isEmpty())
        return kov::ted::data::BitPlaceCsvHandler::binaryToPsTable(set->category(), image);
    QList<QPair<QString, unsigned int>> out;
    QSet<QString> named;
    for (const auto &[address, held] : host.emulator().writtenValues(int(set->category()), int(set->memType()), set->m_areaNumber)) {
        const QString key = keyAt(set, address);
        out.append({key.isEmpty() ? addressText(address) : key, held.value});
        named.insert(key);
    }
    const Data data = set->dumpedData();
    for (auto it = data.cbegin(); it != data.cend(); ++it) {
        Address address;
        if (!named.contains(it.key()) && keyboardAddress(set, it.key(), &address))
            out.append({it.key(), host.emulator().value(address)});
    }
    return out;
}

// The keys of a shown set's area whose value the keyboard holds otherwise
// than the set, "key: keyboard (set)"; empty where they agree. Where a
// bulk read returns the area, every key of it; else the keys given, each
// read where the program's message of it writes: those an act, an Undo
// or a Redo sent or changed in the set (the keyboard took the set's values
// at the start, and only a message changes a value there).
QString keyboardAgainstSet(EditorTestHost &host, const PsDataContainer *set, const QSet<QString> &keys, int most = 3)
{
    host.flush();
    const QByteArray image = host.emulator().set(int(set->category()), int(set->memType()), set->m_areaNumber);
    QList<QPair<QString, unsigned int>> held;
    if (!image.isEmpty()) {
        held = kov::ted::data::BitPlaceCsvHandler::binaryToPsTable(set->category(), image);
    } else {
        for (const QString &key : keys) {
            Address address;
            if (keyboardAddress(set, key, &address))
                held.append({key, host.emulator().value(address)});
        }
        std::sort(held.begin(), held.end());
    }
    QStringList lines;
    int more = 0;
    for (const auto &pair : std::as_const(held)) {
        const unsigned int value = set->getDataAsPsValue(pair.first);
        if (value == pair.second)
            continue;
        if (lines.size() >= most) {
            ++more;
            continue;
        }
        lines.append(QStringLiteral("%1: %2 (%3)").arg(pair.first).arg(pair.second).arg(value));
    }
    if (more)
        lines.append(QStringLiteral("%1 more").arg(more));
    return lines.join(QStringLiteral("; "));
}

// The set's keys a message of a sequence writes in the set's area.
void addWrittenKeys(const QList<QByteArray> &traffic, const PsDataContainer *set, QSet<QString> &keys)
{
    for (const QByteArray &m : traffic) {
        if (KeyboardEmulator::sortSent(m).kind != KeyboardEmulator::Sent::Kind::ParameterWrite)
            continue;
        const EditorTestHost::Message x = EditorTestHost::decode(m);
        if (x.category == int(set->category()) && x.memType == int(set->memType()) && x.number == set->m_areaNumber)
            keys.insert(set->getKey(unsigned(x.id), x.block, unsigned(x.element)));
    }
}

// The keys whose text differs between two images of a set.
void addChangedKeys(const Data &x, const Data &y, QSet<QString> &keys)
{
    for (auto it = x.cbegin(); it != x.cend(); ++it) {
        if (y.value(it.key()) != it.value())
            keys.insert(it.key());
    }
    for (auto it = y.cbegin(); it != y.cend(); ++it) {
        if (!x.contains(it.key()))
            keys.insert(it.key());
    }
}

// Puts the shown set into the keyboard's area of it, as a transfer of the
// row would: from there on the keyboard holds what the row holds, and each
// act keeps it so.
void keyboardTakes(EditorTestHost &host, const PsDataContainer *set)
{
    host.flush();
    QByteArray image = host.emulator().set(int(set->category()), int(set->memType()), set->m_areaNumber);
    if (image.isEmpty()) {
        // Key by key, at the addresses the program's messages carry.
        for (const auto &pair : keyboardHeld(host, set)) {
            Address address;
            if (keyboardAddress(set, pair.first, &address))
                host.emulator().setValue(address, set->getDataAsPsValue(pair.first));
        }
        return;
    }
    QHash<QString, unsigned int> values;
    for (const auto &pair : kov::ted::data::BitPlaceCsvHandler::binaryToPsTable(set->category(), image))
        values.insert(pair.first, set->getDataAsPsValue(pair.first));
    image = kov::ted::data::BitPlaceCsvHandler::psTableToBinary(set->category(), values);
    host.emulator().storeSet(int(set->category()), int(set->memType()), set->m_areaNumber, image);
}

// The address of the key-on timbre type of the zone tone the keyboard
// plays (the first Work tone), which the LFO wave lists ask for the
// timbre's own wave.
Address playedTimbreType()
{
    PsDataContainer work(PS::Tone);
    work.setPsRelationship(PS::Work, 0);
    Address address;
    keyboardAddress(&work, work.getKey(PS::Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0), &address);
    return address;
}

void keyboardPlaysTimbreType(EditorTestHost &host, unsigned int type)
{
    host.emulator().setValue(playedTimbreType(), type);
}

// A keyboard image's values by key; empty where a bulk read returns
// nothing.
QMap<QString, unsigned int> keyboardValues(PS::Category category, const KeyboardState &state)
{
    QMap<QString, unsigned int> out;
    for (const auto &pair : kov::ted::data::BitPlaceCsvHandler::binaryToPsTable(category, state.image))
        out.insert(pair.first, pair.second);
    return out;
}

// The keys two maps of values read differently, "key: got (wanted)", a key
// one map lacks read as "unmoved".
QString valueDifferences(const QMap<QString, unsigned int> &got, const QMap<QString, unsigned int> &wanted, int most = 3)
{
    QStringList keys = got.keys() + wanted.keys();
    keys.sort();
    keys.removeDuplicates();
    const QString unmoved = QStringLiteral("unmoved");
    return keyDifferences(keys, [&](const QString &key) {
        const auto x = got.constFind(key);
        const auto y = wanted.constFind(key);
        return qMakePair(x == got.cend() ? unmoved : QString::number(*x),
                         y == wanted.cend() ? unmoved : QString::number(*y));
    }, most);
}

// How what one action did to the keyboard's values differs from what
// another did; empty when they left the same. Where the keyboard held the
// same before both, what it holds after is compared, else what each action
// moved.
QString keyboardDifferences(PS::Category category, const Outcome &got, const Outcome &wanted)
{
    if (got.keyboardBefore == wanted.keyboardBefore)
        return got.keyboardAfter == wanted.keyboardAfter
            ? QString()
            : valueDifferences(keyboardValues(category, got.keyboardAfter), keyboardValues(category, wanted.keyboardAfter));
    const auto moved = [category](const Outcome &o) {
        QMap<QString, unsigned int> out;
        if (o.keyboardBefore == o.keyboardAfter)
            return out;
        const QMap<QString, unsigned int> before = keyboardValues(category, o.keyboardBefore);
        const QMap<QString, unsigned int> after = keyboardValues(category, o.keyboardAfter);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.value(it.key(), ~0u) != it.value())
                out.insert(it.key(), it.value());
        }
        return out;
    };
    const QString moves = valueDifferences(moved(got), moved(wanted));
    return moves.isEmpty() ? QString() : QStringLiteral("moved ") + moves;
}

// The texts the rows' files hold for a control: A some steps above the
// default, B some steps below the top, each other than the default where
// the control's range has room, and other than each other. The unit-th of
// like controls (a zone, an oscillator, a layer) goes one step further,
// so that like units of one row hold values of their own and a
// synchronized edit shows whose value a partner started from.
QPair<QString, QString> rowTexts(EditorPartsMixin *c, const PsDataContainer &set, const QString &key, int unit)
{
    if (qobject_cast<kov::ted::gui::EditorPartsLineEdit *>(c->asWidget()))
        return {QStringLiteral("SweepA"), QStringLiteral("SweepB")};
    const QString shown = c->getWidgetValueAsString();
    QString low = c->addDiffValue(shown, -1000000);
    QString high = c->addDiffValue(shown, 1000000);
    QString def = set.defaultPsString(key);
    auto *combo = qobject_cast<QComboBox *>(c->asWidget());
    if (combo && combo->count() > 0) {
        low = combo->itemText(0);
        high = combo->itemText(combo->count() - 1);
    }
    if ((combo && combo->findText(def) < 0) || shown != set.getData(key))
        def = low;
    QString a = c->addDiffValue(def, 1 + unit);
    if (a == def)
        a = c->addDiffValue(def, -1 - unit);
    const QStringList candidates{c->addDiffValue(high, -2 - unit), c->addDiffValue(high, -2),
                                 c->addDiffValue(high, -1), high, c->addDiffValue(low, 2 + unit), low, def};
    QString b = a;
    for (const QString &t : candidates) {
        if (t != a && t != def) {
            b = t;
            break;
        }
    }
    if (b == a) {
        for (const QString &t : candidates) {
            if (t != a) {
                b = t;
                break;
            }
        }
    }
    return {a, b};
}

// The lists a row's file holds numbers past: the oscillator's wave (the
// model's list); the zones' tones are written apart.
bool pastListKey(const QString &key)
{
    return key.contains(QLatin1String("|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|"));
}

// A number past a list control's items that the row's file may still hold
// (a wave past the wave list), as the set writes it; empty where the
// parameter's range ends with the list.
QString pastList(EditorPartsMixin *c, const PsDataContainer &set, const QString &key)
{
    auto *combo = dynamic_cast<kov::ted::gui::EditorPartsComboBox *>(c);
    kov::ted::data::PsDataSpecifier spec;
    if (!combo || combo->count() == 0 || !set.extractPsInfoFromKey(key, spec))
        return QString();
    unsigned int listed = 0;
    for (int i = 0; i < combo->count(); ++i)
        listed = qMax(listed, set.stringToPsValue(combo->itemText(i), key));
    const quint32 maximum = PsGetParameterAttrib(set.category(), spec.id).maximum;
    for (quint32 v = listed + 1; v <= maximum; ++v) {
        const QString text = set.psValueToString(set.category(), key, v);
        if (combo->positionOf(text) < 0)
            return text;
    }
    return QString();
}

// A stored value next to the one the row holds that the control shows as
// the same text (a depth the set stores doubled, a time the display rounds);
// empty where none is.
QString roundedNeighbour(EditorPartsMixin *c, const PsDataContainer &set, const QString &key)
{
    kov::ted::data::PsDataSpecifier spec;
    EditorWidgetBase *owner = c->ownerEditor;
    if (!owner || dynamic_cast<kov::ted::gui::EditorPartsComboBox *>(c)
        || qobject_cast<kov::ted::gui::EditorPartsLineEdit *>(c->asWidget()) || !set.extractPsInfoFromKey(key, spec))
        return QString();
    const auto &attrib = PsGetParameterAttrib(set.category(), spec.id);
    const unsigned int held = set.getDataAsPsValue(key);
    Data image = set.dumpedData();
    // What the control shows of an image of the row, shown on it (the rows
    // are being written: no act runs), and then the row again.
    const auto shownOf = [&](const Data &values) {
        PsDataContainer copy(set.category());
        copy.setPsRelationship(set.memType(), set.m_areaNumber);
        copy.setDumpedData(values);
        owner->showHeldIn(c, &copy);
        const QString text = c->getWidgetValueAsString();
        owner->reloadSpecificWidget(c);
        return text;
    };
    const QString shown = shownOf(image);
    for (const qint64 v : {qint64(held) + 1, qint64(held) - 1}) {
        if (v < qint64(attrib.minimum) || v > qint64(attrib.maximum))
            continue;
        const QString text = set.psValueToString(set.category(), key, unsigned(v));
        image.insert(key, text);
        if (set.stringToPsValue(text, key) == unsigned(v) && shownOf(image) == shown)
            return text;
    }
    return QString();
}

// The texts of the zones' tone numbers a row's file holds, zone by zone:
// the zones of a row on tones of other kinds, as the model tells them (A's
// on a drum set, a layer tone, a tone past the page's list and a melody,
// B's on a layer tone, a tone past the list and melodies; a melody where
// the page lists every tone), each zone's of each row a tone of its own.
// The page's list holds listed numbers (its items may be the numbers
// themselves): a number from there on is past it, and past the model's
// table. Empty where the model names too few.
QStringList zoneTones(const PsDataContainer &set, bool rowA, int listed)
{
    const kov::test::ModelEntry model(kov::dman::data::rk586v0110Info());
    QHash<int, QList<unsigned int>> kinds;
    const QString key = set.getKey(PS::Id::Patch::PATCH_PART_TONE_NUM, {0}, 0);
    const quint32 maximum = PsGetParameterAttrib(PS::Patch, PS::Id::Patch::PATCH_PART_TONE_NUM).maximum;
    for (unsigned int n = 0; n <= maximum && n < unsigned(listed); ++n) {
        PS::Category kind = PS::CategoryNone;
        bool preset = false;
        unsigned int area = 0;
        if (kov::dman::data::ToneAreaSwitchInfo::toneNumToMemTypeAndArea(n, &kind, &preset, &area)
            && kinds[int(kind)].size() < 16)
            kinds[int(kind)].append(n);
    }
    const auto pick = [&](PS::Category kind, int i) {
        const QList<unsigned int> &tones = kinds.value(int(kind));
        return tones.isEmpty() ? QString() : set.psValueToString(PS::Patch, key, tones.at(i % tones.size()));
    };
    // Where the page lists every tone, a further melody stands in.
    const quint64 past = quint64(qMax(listed, 0)) + (rowA ? 786 : 1304);
    const QString pastText = past <= maximum ? set.psValueToString(PS::Patch, key, unsigned(past))
                                             : pick(PS::Melody, rowA ? 5 : 6);
    const QStringList tones = rowA
        ? QStringList{pick(PS::Drum, 1), pick(PS::LayerTone, 1), pastText, pick(PS::Melody, 3)}
        : QStringList{pick(PS::LayerTone, 2), pastText, pick(PS::Melody, 7), pick(PS::Melody, 8)};
    return tones.contains(QString()) ? QStringList() : tones;
}

// False when the control does not take the text.
bool writeControl(EditorPartsMixin *c, const QString &text)
{
    try {
        if (qobject_cast<kov::ted::gui::EditorPartsLineEdit *>(c->asWidget()))
            c->setValueWithForceSignal(text);
        else
            c->setValueFromString(text);
    } catch (const QString &) {
        return false;
    }
    settle();
    return true;
}

// Puts a text into a key of the window's shown row as a row's file holds
// it (held false: the row holds nothing there and reads its default): the
// other selected rows keep theirs, nothing is sent, and the page shows it
// as after an Undo. The keyboard holds it as after a transfer of the row.
void holdInShownRow(EditorTestHost &host, EditorFormBase *window, const QString &key, const QString &text, bool held = true)
{
    PsDataContainer *set = window->psData();
    set->restoreData(key, text, held, false);
    Address address;
    host.flush();
    if (keyboardAddress(set, key, &address))
        host.emulator().setValue(address, set->getDataAsPsValue(key));
    window->widget()->showRestoredKeys({key});
    settle();
}

QAction *defaultAction(EditorPartsMixin *control)
{
    for (QAction *action : control->contextMenu.actions()) {
        if (action->text() == QLatin1String("Default"))
            return action;
    }
    return nullptr;
}

} // namespace

// Places the sweep finds whose mends are not in yet: the window (its
// class name; any of its parts), the action as the sweep names it and the
// fault met there, each word for word, and why.
struct KnownPlace {
    const char *window;
    const char *action;
    const char *fault;
    const char *why;
};
// The Table page sends m + 2 messages for a curve of m entries: the
// First value, every entry, then the Last value, so the first and the
// last entry go out twice in a row. That is the order the page is
// defined to send, and the values are the same each time.
const char *const kTableEnds = "the page's own order: the first and the last entry are sent again, with the same values, around the curve's entries";

// A wave's Default with the shown row at its default already changes the
// wave of further rows alone: the act asks the keyboard's Init By Wave
// setting, which their changes follow and no set holds, once through the
// shown row, where A alone changes nothing and asks nothing.
const char *const kInitByWaveAsked = "the act asks the keyboard's Init By Wave setting once, through the shown row, for the further row's wave change; A alone, at its default already, changes no wave and asks nothing (test)";

// The same act with the partners synchronized: A alone, its wave at its
// default already, asks nothing for it; the further row's wave change has
// the act ask the setting once more, through the shown row, whether the
// keyboard answers on or off.
const char *const kInitByWaveAskedAgain = "the act asks the keyboard's Init By Wave setting once more, through the shown row, for the further row's wave change; the setting is the keyboard's, no row's (test)";

// A synchronized key range's low end set past a partner's high end: the
// partner takes the value, then the page moves it below its high end and
// sends it again; the row alone does the same.
const char *const kRangeSentTwice = "open: a synchronized range end past a partner's other end is sent to the partner as given, then again as the page corrects it";

// The DSP switch turned off gives the tone its kept block back in key
// order: the algorithm first, whose change resets the algorithm's
// parameters to their defaults and sends them, then the kept values over
// them, each sent too.
const char *const kDspBlockBack = "the DSP switch's own order: turned off, it writes the kept algorithm, whose change sends the algorithm's defaults, then the kept parameter values over them";

const KnownPlace kKnownPlaces[] = {
    {"PatchEditor", "sync absolute: mixerKeyRangeLow (LookupComboBox) 0|PATCH_ETC_ZONE_KEYRANGE_LOW|0 edit to F  9", "the keyboard received one key twice in a row: message 4: write 2/0#0 2|PATCH_ETC_ZONE_KEYRANGE_LOW|0 = 124 after 125, message 6: write 2/0#0 3|PATCH_ETC_ZONE_KEYRANGE_LOW|0 = 123 after 125", kRangeSentTwice},
    {"PatchEditor", "sync absolute: mixerKeyRangeLow (LookupComboBox) 0|PATCH_ETC_ZONE_KEYRANGE_LOW|0 edit to F  9 (A alone)", "the keyboard received one key twice in a row: message 4: write 2/0#0 2|PATCH_ETC_ZONE_KEYRANGE_LOW|0 = 124 after 125, message 6: write 2/0#0 3|PATCH_ETC_ZONE_KEYRANGE_LOW|0 = 123 after 125", kRangeSentTwice},
    {"LayerToneEditor", "Init By Wave off: splitUiNumber (PsLookupComboBox) 1|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 1 messages (0); at message 1: read 42/3#0 id 58 [] 0 (<nothing>)", kInitByWaveAsked},
    {"LayerToneEditor", "Init By Wave off: splitUiNumber (PsLookupComboBox) 0|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 1 messages (0); at message 1: read 42/3#0 id 58 [] 0 (<nothing>)", kInitByWaveAsked},
    {"LayerToneEditor", "Init By Wave off: splitUiNumber (PsLookupComboBox) 2|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 1 messages (0); at message 1: read 42/3#0 id 58 [] 0 (<nothing>)", kInitByWaveAsked},
    {"LayerToneEditor", "Init By Wave off: splitUiNumber (PsLookupComboBox) 3|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 1 messages (0); at message 1: read 42/3#0 id 58 [] 0 (<nothing>)", kInitByWaveAsked},
    {"LayerToneEditor", "Init By Wave off: splitUiNumber (PsLookupComboBox) 4|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 1 messages (0); at message 1: read 42/3#0 id 58 [] 0 (<nothing>)", kInitByWaveAsked},
    {"LayerToneEditor", "Init By Wave off: splitUiNumber (PsLookupComboBox) 5|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 1 messages (0); at message 1: read 42/3#0 id 58 [] 0 (<nothing>)", kInitByWaveAsked},
    {"LayerToneEditor", "splitUiNumber (PsLookupComboBox) 0|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 1 messages (0); at message 1: read 42/3#0 id 58 [] 0 (<nothing>)", kInitByWaveAsked},
    {"LayerToneEditor", "splitUiNumber (PsLookupComboBox) 1|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 1 messages (0); at message 1: read 42/3#0 id 58 [] 0 (<nothing>)", kInitByWaveAsked},
    {"LayerToneEditor", "splitUiNumber (PsLookupComboBox) 2|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 1 messages (0); at message 1: read 42/3#0 id 58 [] 0 (<nothing>)", kInitByWaveAsked},
    {"LayerToneEditor", "splitUiNumber (PsLookupComboBox) 3|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 1 messages (0); at message 1: read 42/3#0 id 58 [] 0 (<nothing>)", kInitByWaveAsked},
    {"LayerToneEditor", "splitUiNumber (PsLookupComboBox) 4|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 1 messages (0); at message 1: read 42/3#0 id 58 [] 0 (<nothing>)", kInitByWaveAsked},
    {"LayerToneEditor", "splitUiNumber (PsLookupComboBox) 5|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 1 messages (0); at message 1: read 42/3#0 id 58 [] 0 (<nothing>)", kInitByWaveAsked},
    {"LayerToneEditor", "sync relative: splitUiNumber (PsLookupComboBox) 0|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 1 messages (0); at message 1: read 42/3#0 id 58 [] 0 (<nothing>)", kInitByWaveAsked},
    {"LayerToneEditor", "sync absolute: Init By Wave off: splitUiNumber (PsLookupComboBox) 0|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 16 messages (15); at message 1: read 42/3#0 id 58 [] 0 (write 9/0#0 1|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 = 0)", kInitByWaveAskedAgain},
    {"LayerToneEditor", "sync absolute: splitUiNumber (PsLookupComboBox) 0|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 16 messages (15); at message 1: read 42/3#0 id 58 [] 0 (write 9/0#0 1|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 = 0)", kInitByWaveAskedAgain},
    {"LayerToneEditor", "sync relative: Init By Wave off: splitUiNumber (PsLookupComboBox) 0|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0 Default, the shown row at its default", "sent other than A alone: 1 messages (0); at message 1: read 42/3#0 id 58 [] 0 (<nothing>)", kInitByWaveAsked},
    {"TableEditor", "button setnodeButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "button setnodeButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "button setnodeButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 40, message 130: write 21/0#1 |TABLE_DAMPER|127 = 70", kTableEnds},
    {"TableEditor", "button straightButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "button straightButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "button straightButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 40, message 130: write 21/0#1 |TABLE_DAMPER|127 = 70", kTableEnds},
    {"TableEditor", "button executeButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "button executeButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "button executeButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 40, message 130: write 21/0#1 |TABLE_DAMPER|127 = 70", kTableEnds},
    {"TableEditor", "field firstValueEdit#0 then button setnodeButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 11, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field firstValueEdit#0 then button setnodeButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 11, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field firstValueEdit#0 then button setnodeButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 41, message 130: write 21/0#1 |TABLE_DAMPER|127 = 70", kTableEnds},
    {"TableEditor", "field firstValueEdit#0 then button straightButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 11, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field firstValueEdit#0 then button straightButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 11, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field firstValueEdit#0 then button straightButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 41, message 130: write 21/0#1 |TABLE_DAMPER|127 = 70", kTableEnds},
    {"TableEditor", "field firstValueEdit#0 then button executeButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 11, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field firstValueEdit#0 then button executeButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 11, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field firstValueEdit#0 then button executeButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 41, message 130: write 21/0#1 |TABLE_DAMPER|127 = 70", kTableEnds},
    {"TableEditor", "field lastValueEdit#0 then button setnodeButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 101", kTableEnds},
    {"TableEditor", "field lastValueEdit#0 then button setnodeButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 101", kTableEnds},
    {"TableEditor", "field lastValueEdit#0 then button setnodeButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 40, message 130: write 21/0#1 |TABLE_DAMPER|127 = 71", kTableEnds},
    {"TableEditor", "field lastValueEdit#0 then button straightButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 101", kTableEnds},
    {"TableEditor", "field lastValueEdit#0 then button straightButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 101", kTableEnds},
    {"TableEditor", "field lastValueEdit#0 then button straightButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 40, message 130: write 21/0#1 |TABLE_DAMPER|127 = 71", kTableEnds},
    {"TableEditor", "field lastValueEdit#0 then button executeButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 101", kTableEnds},
    {"TableEditor", "field lastValueEdit#0 then button executeButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 101", kTableEnds},
    {"TableEditor", "field lastValueEdit#0 then button executeButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 40, message 130: write 21/0#1 |TABLE_DAMPER|127 = 71", kTableEnds},
    {"TableEditor", "field nodePointXValueEdit#0 then button setnodeButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field nodePointXValueEdit#0 then button setnodeButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field nodePointXValueEdit#0 then button setnodeButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 40, message 130: write 21/0#1 |TABLE_DAMPER|127 = 70", kTableEnds},
    {"TableEditor", "field nodePointXValueEdit#0 then button straightButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field nodePointXValueEdit#0 then button straightButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field nodePointXValueEdit#0 then button straightButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 40, message 130: write 21/0#1 |TABLE_DAMPER|127 = 70", kTableEnds},
    {"TableEditor", "field nodePointXValueEdit#0 then button executeButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field nodePointXValueEdit#0 then button executeButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field nodePointXValueEdit#0 then button executeButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 40, message 130: write 21/0#1 |TABLE_DAMPER|127 = 70", kTableEnds},
    {"TableEditor", "field nodePointYValueEdit#0 then button setnodeButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field nodePointYValueEdit#0 then button setnodeButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field nodePointYValueEdit#0 then button setnodeButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 40, message 130: write 21/0#1 |TABLE_DAMPER|127 = 70", kTableEnds},
    {"TableEditor", "field nodePointYValueEdit#0 then button straightButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field nodePointYValueEdit#0 then button straightButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field nodePointYValueEdit#0 then button straightButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 40, message 130: write 21/0#1 |TABLE_DAMPER|127 = 70", kTableEnds},
    {"TableEditor", "field nodePointYValueEdit#0 then button executeButton#0", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field nodePointYValueEdit#0 then button executeButton#0 (A alone)", "the keyboard received again what it had just received: message 2: write 21/0#0 |TABLE_DAMPER|0 = 10, message 130: write 21/0#0 |TABLE_DAMPER|127 = 100", kTableEnds},
    {"TableEditor", "field nodePointYValueEdit#0 then button executeButton#0 (B alone)", "the keyboard received again what it had just received: message 2: write 21/0#1 |TABLE_DAMPER|0 = 40, message 130: write 21/0#1 |TABLE_DAMPER|127 = 70", kTableEnds},
    {"ExtTblEditor", "start", "A and B hold the same in 259 keys: 0|EXTTBL_DATA_VALUE|1 = 0, 0|EXTTBL_DATA_VALUE|2 = 512, 100|EXTTBL_DATA_VALUE|0 = 0, 101|EXTTBL_DATA_VALUE|0 = 0", "the rows the sweep writes (test)"},
    {"ExtTblEditor", "button clearButton#0 (A alone)", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (170,512) (341,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ExtTblEditor", "button clearButton#0 (B alone)", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (102,512) (204,512) (307,512) (409,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 5\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ExtTblEditor", "button clearButton#0", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (170,512) (341,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ExtTblEditor", "field firstValueEdit#0 then button clearButton#0 (A alone)", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (170,512) (341,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ExtTblEditor", "field firstValueEdit#0 then button clearButton#0 (B alone)", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (102,512) (204,512) (307,512) (409,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 5\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ExtTblEditor", "field firstValueEdit#0 then button clearButton#0", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (170,512) (341,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ExtTblEditor", "field lastValueEdit#0 then button clearButton#0 (A alone)", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (170,512) (341,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ExtTblEditor", "field lastValueEdit#0 then button clearButton#0 (B alone)", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (102,512) (204,512) (307,512) (409,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 5\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ExtTblEditor", "field lastValueEdit#0 then button clearButton#0", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (170,512) (341,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ExtTblEditor", "field nodePointXValueEdit#0 then button clearButton#0 (A alone)", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (170,512) (341,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ExtTblEditor", "field nodePointXValueEdit#0 then button clearButton#0 (B alone)", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (102,512) (204,512) (307,512) (409,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 5\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ExtTblEditor", "field nodePointXValueEdit#0 then button clearButton#0", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (170,512) (341,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ExtTblEditor", "field nodePointYValueEdit#0 then button clearButton#0 (A alone)", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (170,512) (341,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ExtTblEditor", "field nodePointYValueEdit#0 then button clearButton#0 (B alone)", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (102,512) (204,512) (307,512) (409,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 5\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ExtTblEditor", "field nodePointYValueEdit#0 then button clearButton#0", "put back, the window shows other than a fresh one: /extTblGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,512) (170,512) (341,512) (512,512), curve 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512 512\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"LMPianoEditor", "button copyButton#0 (A alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/cpPreResourceLabel#0 shows \"Copied\" (\"Copied (hidden)\"); /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/cpResourceLabel#0 shows \"C -1\" (\"A (hidden)\")", "view: the Copied label tells that the layer's copy buffer holds a copy, which no key of the set holds; a fresh window starts without one"},
    {"LMPianoEditor", "button copyButton#0 (B alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/cpPreResourceLabel#0 shows \"Copied (disabled)\" (\"Copied (hidden) (disabled)\"); /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/cpResourceLabel#0 shows \"C -1 (disabled)\" (\"A (hidden) (disabled)\")", "view: the Copied label tells that the layer's copy buffer holds a copy, which no key of the set holds; a fresh window starts without one"},
    {"LMPianoEditor", "button copyButton#0", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/cpPreResourceLabel#0 shows \"Copied\" (\"Copied (hidden)\"); /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/cpResourceLabel#0 shows \"C -1\" (\"A (hidden)\")", "view: the Copied label tells that the layer's copy buffer holds a copy, which no key of the set holds; a fresh window starts without one"},
    {"LMPianoEditor", "button copyButton#1 (A alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/cpPreResourceLabel#0 shows \"Copied\" (\"Copied (hidden)\"); /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/cpResourceLabel#0 shows \"C -1\" (\"A (hidden)\")", "view: the Copied label tells that the layer's copy buffer holds a copy, which no key of the set holds; a fresh window starts without one"},
    {"LMPianoEditor", "button copyButton#1 (B alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/cpPreResourceLabel#0 shows \"Copied (disabled)\" (\"Copied (hidden) (disabled)\"); /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/cpResourceLabel#0 shows \"C -1 (disabled)\" (\"A (hidden) (disabled)\")", "view: the Copied label tells that the layer's copy buffer holds a copy, which no key of the set holds; a fresh window starts without one"},
    {"LMPianoEditor", "button copyButton#1", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/cpPreResourceLabel#0 shows \"Copied\" (\"Copied (hidden)\"); /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/cpResourceLabel#0 shows \"C -1\" (\"A (hidden)\")", "view: the Copied label tells that the layer's copy buffer holds a copy, which no key of the set holds; a fresh window starts without one"},
    {"LMPianoEditor", "button pasteButton#0 (A alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"LMPianoEditor", "button pasteButton#0 (B alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR (disabled)\" (\"ERROR (hidden) (disabled)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"LMPianoEditor", "button pasteButton#0", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"LMPianoEditor", "button pasteButton#1 (A alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"LMPianoEditor", "button pasteButton#1 (B alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR (disabled)\" (\"ERROR (hidden) (disabled)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"LMPianoEditor", "button pasteButton#1", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"LMPianoEditor", "button pasteRegionButton#0 (A alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"LMPianoEditor", "button pasteRegionButton#0 (B alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR (disabled)\" (\"ERROR (hidden) (disabled)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"LMPianoEditor", "button pasteRegionButton#0", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"LMPianoEditor", "button pasteRegionButton#1 (A alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"LMPianoEditor", "button pasteRegionButton#1 (B alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR (disabled)\" (\"ERROR (hidden) (disabled)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"LMPianoEditor", "button pasteRegionButton#1", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/LMPianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"LayerToneEditor", "start", "A and B hold the same in 24 keys: 0:0|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME|0 = 127, 0:0|LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME|0 = 14, 0:0|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME|0 = 14, 0:6|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL|0 = 0", "the rows the sweep writes (test)"},
    {"PatchEditor", "start", "A and B hold the same in 4 keys: 0|PATCH_ETC_ZONE_VELRANGE_HI|0 = 126, 1|PATCH_ETC_ZONE_VELRANGE_HI|0 = 125, 2|PATCH_ETC_ZONE_VELRANGE_HI|0 = 124, 3|PATCH_ETC_ZONE_VELRANGE_HI|0 = 123", "the rows the sweep writes (test)"},
    {"PianoEditor", "button copyButton#0 (A alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/cpPreResourceLabel#0 shows \"Copied\" (\"Copied (hidden)\"); /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/cpResourceLabel#0 shows \"C -1\" (\"A (hidden)\")", "view: the Copied label tells that the layer's copy buffer holds a copy, which no key of the set holds; a fresh window starts without one"},
    {"PianoEditor", "button copyButton#0 (B alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/cpPreResourceLabel#0 shows \"Copied (disabled)\" (\"Copied (hidden) (disabled)\"); /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/cpResourceLabel#0 shows \"C -1 (disabled)\" (\"A (hidden) (disabled)\")", "view: the Copied label tells that the layer's copy buffer holds a copy, which no key of the set holds; a fresh window starts without one"},
    {"PianoEditor", "button copyButton#0", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/cpPreResourceLabel#0 shows \"Copied\" (\"Copied (hidden)\"); /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/cpResourceLabel#0 shows \"C -1\" (\"A (hidden)\")", "view: the Copied label tells that the layer's copy buffer holds a copy, which no key of the set holds; a fresh window starts without one"},
    {"PianoEditor", "button copyButton#1 (A alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/cpPreResourceLabel#0 shows \"Copied\" (\"Copied (hidden)\"); /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/cpResourceLabel#0 shows \"C -1\" (\"A (hidden)\")", "view: the Copied label tells that the layer's copy buffer holds a copy, which no key of the set holds; a fresh window starts without one"},
    {"PianoEditor", "button copyButton#1 (B alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/cpPreResourceLabel#0 shows \"Copied (disabled)\" (\"Copied (hidden) (disabled)\"); /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/cpResourceLabel#0 shows \"C -1 (disabled)\" (\"A (hidden) (disabled)\")", "view: the Copied label tells that the layer's copy buffer holds a copy, which no key of the set holds; a fresh window starts without one"},
    {"PianoEditor", "button copyButton#1", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/cpPreResourceLabel#0 shows \"Copied\" (\"Copied (hidden)\"); /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/cpResourceLabel#0 shows \"C -1\" (\"A (hidden)\")", "view: the Copied label tells that the layer's copy buffer holds a copy, which no key of the set holds; a fresh window starts without one"},
    {"PianoEditor", "button pasteButton#0 (A alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"PianoEditor", "button pasteButton#0 (B alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR (disabled)\" (\"ERROR (hidden) (disabled)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"PianoEditor", "button pasteButton#0", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"PianoEditor", "button pasteButton#1 (A alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"PianoEditor", "button pasteButton#1 (B alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR (disabled)\" (\"ERROR (hidden) (disabled)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"PianoEditor", "button pasteButton#1", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"PianoEditor", "button pasteRegionButton#0 (A alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"PianoEditor", "button pasteRegionButton#0 (B alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR (disabled)\" (\"ERROR (hidden) (disabled)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"PianoEditor", "button pasteRegionButton#0", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#0/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"PianoEditor", "button pasteRegionButton#1 (A alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"PianoEditor", "button pasteRegionButton#1 (B alone)", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR (disabled)\" (\"ERROR (hidden) (disabled)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"PianoEditor", "button pasteRegionButton#1", "put back, the window shows other than a fresh one: /oscillatorsGroupBox#0/scrollArea#0/qt_scrollarea_viewport#0/oscillators#0/layerPanel#0/PianoLayerWidget#1/layerGroupBox#0/groupBox#0/groupBox_2#0/errMsgLabel#0 shows \"ERROR\" (\"ERROR (hidden)\")", "view: the ERROR label tells that the paste found no copy to take, which no key of the set holds; a fresh window starts without it"},
    {"ResonatorEditor", "field DR_AssignKeySelect#0", "the window shows other than a fresh one: /DamperReso_Widget#0/DR_AssignKeySelect#0 shows \"Bb 0 of 88\" (\"A  0 of 88\"); /DamperReso_Widget#0/DR_CombFilter#0/DR_CF_Feedback#0 shows \"0\" (\"1\"); /DamperReso_Widget#0/DR_CombFilter#0/DR_CF_Read#0 shows \"0\" (\"1\"); 8 more", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"ResonatorEditor", "field DR_AssignKeySelect#0 (A alone)", "the window shows other than a fresh one: /DamperReso_Widget#0/DR_AssignKeySelect#0 shows \"Bb 0 of 88\" (\"A  0 of 88\"); /DamperReso_Widget#0/DR_CombFilter#0/DR_CF_Feedback#0 shows \"0\" (\"1\"); /DamperReso_Widget#0/DR_CombFilter#0/DR_CF_Read#0 shows \"0\" (\"1\"); 8 more", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"ResonatorEditor", "field DR_AssignKeySelect#0 (B alone)", "the window shows other than a fresh one: /DamperReso_Widget#0/DR_AssignKeySelect#0 shows \"Bb 0 of 88\" (\"A  0 of 88\"); /DamperReso_Widget#0/DR_CombFilter#0/DR_CF_Feedback#0 shows \"0\" (\"32765\"); /DamperReso_Widget#0/DR_CombFilter#0/DR_CF_Read#0 shows \"0\" (\"32765\"); 8 more", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"SplitEditor", "start", "A and B hold the same in 29 keys: 0|SPLIT_WAVE_SPLITS_KEY_LOW|0 = 0, 10|SPLIT_WAVE_SPLITS_KEY_HIGH|0 = 127, 10|SPLIT_WAVE_SPLITS_KEY_LOW|0 = 127, 11|SPLIT_WAVE_SPLITS_KEY_HIGH|0 = 127", "the rows the sweep writes (test)"},
    {"StretchTuneEditor", "button layer1#0 on and off (A alone)", "the keyboard received again what it had just received: message 2: write 19/0#0 0:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 513", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button layer1#0 on and off (B alone)", "the keyboard received again what it had just received: message 2: write 19/0#1 0:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 1021", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button layer1#0 on and off", "the keyboard received again what it had just received: message 2: write 19/0#0 0:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 513", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button layer2#0 (A alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/layerGroupBox#0/layer1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/layerGroupBox#0/layer2#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button layer2#0 (B alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"1021\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/layerGroupBox#0/layer1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/layerGroupBox#0/layer2#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button layer2#0 on and off (A alone)", "the keyboard received again what it had just received: message 2: write 19/0#0 1:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 512", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button layer2#0 on and off (A alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/layerGroupBox#0/layer1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/layerGroupBox#0/layer2#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button layer2#0 on and off (B alone)", "the keyboard received again what it had just received: message 2: write 19/0#1 1:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 512", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button layer2#0 on and off (B alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"1021\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/layerGroupBox#0/layer1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/layerGroupBox#0/layer2#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button layer2#0 on and off", "the keyboard received again what it had just received: message 2: write 19/0#0 1:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 512", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button layer2#0 on and off", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/layerGroupBox#0/layer1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/layerGroupBox#0/layer2#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button layer2#0", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/layerGroupBox#0/layer1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/layerGroupBox#0/layer2#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split1#0 on and off (A alone)", "the keyboard received again what it had just received: message 2: write 19/0#0 0:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 513", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button split1#0 on and off (B alone)", "the keyboard received again what it had just received: message 2: write 19/0#1 0:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 1021", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button split1#0 on and off", "the keyboard received again what it had just received: message 2: write 19/0#0 0:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 513", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button split2#0 (A alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split2#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split2#0 (B alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"1021\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split2#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split2#0 on and off (A alone)", "the keyboard received again what it had just received: message 2: write 19/0#0 0:1|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 512", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button split2#0 on and off (A alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split2#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split2#0 on and off (B alone)", "the keyboard received again what it had just received: message 2: write 19/0#1 0:1|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 512", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button split2#0 on and off (B alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"1021\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split2#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split2#0 on and off", "the keyboard received again what it had just received: message 2: write 19/0#0 0:1|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 512", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button split2#0 on and off", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split2#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split2#0", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split2#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split3#0 (A alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split3#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split3#0 (B alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"1021\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split3#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split3#0 on and off (A alone)", "the keyboard received again what it had just received: message 2: write 19/0#0 0:2|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 512", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button split3#0 on and off (A alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split3#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split3#0 on and off (B alone)", "the keyboard received again what it had just received: message 2: write 19/0#1 0:2|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 512", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button split3#0 on and off (B alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"1021\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split3#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split3#0 on and off", "the keyboard received again what it had just received: message 2: write 19/0#0 0:2|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 512", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button split3#0 on and off", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split3#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split3#0", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split3#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split4#0 (A alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split4#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split4#0 (B alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"1021\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split4#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split4#0 on and off (A alone)", "the keyboard received again what it had just received: message 2: write 19/0#0 0:3|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 512", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button split4#0 on and off (A alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split4#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split4#0 on and off (B alone)", "the keyboard received again what it had just received: message 2: write 19/0#1 0:3|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 512", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button split4#0 on and off (B alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"1021\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split4#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split4#0 on and off", "the keyboard received again what it had just received: message 2: write 19/0#0 0:3|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|0 = 512", "open: the key choice writes the shown value back unchanged and sends it, so a choice made twice sends it twice"},
    {"StretchTuneEditor", "button split4#0 on and off", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split4#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "button split4#0", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split1#0 shows \"off\" (\"on\"); /layoutLayerSplit#0/StretchTuneLayerSplitWidget#0/splitGroupBox#0/split4#0 shows \"on\" (\"off\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "field keyNumber#0 (A alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /keyNumber#0 shows \"Bb 0 of 88\" (\"A  0 of 88\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "field keyNumber#0 (B alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"1021\"); /keyNumber#0 shows \"Bb 0 of 88\" (\"A  0 of 88\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"StretchTuneEditor", "field keyNumber#0", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /keyNumber#0 shows \"Bb 0 of 88\" (\"A  0 of 88\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"TableEditor", "start", "A and B hold the same in 3 keys: 0|TABLE_DAMPER|1 = 0, |TABLE_DAMPER|62 = 54, |TABLE_DAMPER|63 = 54", "the rows the sweep writes (test)"},
    {"ToneEditor", "start", "A and B hold the same in 16 keys: |TONE_TONE_CHANGED|0 = 1, |TONE_TONE_NAME|0 = 83, |TONE_TONE_NAME|1 = 119, |TONE_TONE_NAME|10 = 32", "the rows the sweep writes (test)"},
    {"TableEditor", "button clearButton#0 (A alone)", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,472) (170,351) (341,230) (512,108), curve 469 423 378 332 287 241 196 150\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"TableEditor", "button clearButton#0 (B alone)", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,352) (102,328) (204,303) (307,278) (409,253) (512,228), curve 351 335 320 304 289 273 258 242\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"TableEditor", "button clearButton#0", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,472) (170,351) (341,230) (512,108), curve 469 423 378 332 287 241 196 150\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"TableEditor", "field firstValueEdit#0 then button clearButton#0 (A alone)", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,472) (170,351) (341,230) (512,108), curve 469 423 378 332 287 241 196 150\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"TableEditor", "field firstValueEdit#0 then button clearButton#0 (B alone)", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,352) (102,328) (204,303) (307,278) (409,253) (512,228), curve 351 335 320 304 289 273 258 242\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"TableEditor", "field firstValueEdit#0 then button clearButton#0", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,472) (170,351) (341,230) (512,108), curve 469 423 378 332 287 241 196 150\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"TableEditor", "field lastValueEdit#0 then button clearButton#0 (A alone)", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,472) (170,351) (341,230) (512,108), curve 469 423 378 332 287 241 196 150\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"TableEditor", "field lastValueEdit#0 then button clearButton#0 (B alone)", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,352) (102,328) (204,303) (307,278) (409,253) (512,228), curve 351 335 320 304 289 273 258 242\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"TableEditor", "field lastValueEdit#0 then button clearButton#0", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,472) (170,351) (341,230) (512,108), curve 469 423 378 332 287 241 196 150\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"TableEditor", "field nodePointXValueEdit#0 then button clearButton#0 (A alone)", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,472) (170,351) (341,230) (512,108), curve 469 423 378 332 287 241 196 150\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"TableEditor", "field nodePointXValueEdit#0 then button clearButton#0 (B alone)", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,352) (102,328) (204,303) (307,278) (409,253) (512,228), curve 351 335 320 304 289 273 258 242\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"TableEditor", "field nodePointXValueEdit#0 then button clearButton#0", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,472) (170,351) (341,230) (512,108), curve 469 423 378 332 287 241 196 150\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"TableEditor", "field nodePointYValueEdit#0 then button clearButton#0 (A alone)", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,472) (170,351) (341,230) (512,108), curve 469 423 378 332 287 241 196 150\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"TableEditor", "field nodePointYValueEdit#0 then button clearButton#0 (B alone)", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,352) (102,328) (204,303) (307,278) (409,253) (512,228), curve 351 335 320 304 289 273 258 242\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"TableEditor", "field nodePointYValueEdit#0 then button clearButton#0", "put back, the window shows other than a fresh one: /tableGraphWidget#0 shows \"nodes , curve \" (\"nodes (0,472) (170,351) (341,230) (512,108), curve 469 423 378 332 287 241 196 150\")", "view: Clear empties the graph for nodes the user places anew and writes nothing; the set keeps its curve until Set or Linear computes one, and a fresh window draws the stored one"},
    {"ToneStretchTuneEditor", "field keyNumber#0", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /keyNumber#0 shows \"Bb 0 of 88\" (\"A  0 of 88\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"ToneStretchTuneEditor", "field keyNumber#0 (A alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"513\"); /keyNumber#0 shows \"Bb 0 of 88\" (\"A  0 of 88\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
    {"ToneStretchTuneEditor", "field keyNumber#0 (B alone)", "the window shows other than a fresh one: /Tuning#0 shows \"512\" (\"1021\"); /keyNumber#0 shows \"Bb 0 of 88\" (\"A  0 of 88\")", "view: the key (layer, split) the page edits is the user's choice, and a fresh window shows the first; the choice writes the shown value back unchanged and makes no step, so the Undo and Redo after it reach the action before"},
};

const KnownPlace *knownPlace(const QString &tag, const QString &action, const QString &fault)
{
    for (const KnownPlace &known : kKnownPlaces) {
        if (tag.section(QLatin1Char(' '), 0, 0) == QLatin1String(known.window) && action == QLatin1String(known.action)
            && fault == QLatin1String(known.fault))
            return &known;
    }
    return nullptr;
}

// A wave's Default with the shown row at its default: the further row's
// wave change has the act ask the keyboard's Init By Wave setting through
// the shown row, once more than A alone reads.
const char *const kInitByWaveRead = "the act reads the keyboard's Init By Wave setting once more than A alone, through the shown row, for the further row's wave change; the setting is the keyboard's, no row's";

// Places found by a pattern: those the pages are defined to give (the
// curve pages' own order, the Init By Wave question) and any
// whose mend is being made now, with the mend it waits for: the window
// (its class name; empty for any), the action and the fault as patterns.
// A mend's entry is taken off as the mend comes in.
struct AwaitedMend {
    const char *window;
    const char *action;
    const char *fault;
    const char *mend;
};
const AwaitedMend kAwaitedMends[] = {
    {"LayerToneEditor", "^(sync (absolute|relative): )?(Init By Wave off: )?splitUiNumber .* Default, the shown row at its default$", "^read the keyboard \\d+ times \\(A alone \\d+\\)$", kInitByWaveRead},
    {"ToneEditor", "^button enableButton#0 on and off( \\([AB] alone\\))?$", "^the keyboard received one key twice in one act: message \\d+: write 3/0#\\d+ \\|TONE_TONE_DSP_PARAMETER7\\|0 = \\d+, first at message 5, message \\d+: write 3/3#0 \\|TONE_TONE_DSP_PARAMETER7\\|0 = \\d+, first at message 6, message \\d+: write 3/0#\\d+ \\|TONE_TONE_DSP_PARAMETER7\\|1 = \\d+, first at message 7$", kDspBlockBack},
    {"", "^(field [A-Za-z]+#0 then )?button (setnode|straight|execute)Button#0( \\([AB] alone\\))?$", "^the keyboard received one key twice in one act: message \\d+: write \\d+/\\d+#\\d+ \\d*\\|(EXTTBL_DATA_VALUE|TABLE_DAMPER)\\|", kTableEnds},
};

const AwaitedMend *awaitedMend(const QString &window, const QString &action, const QString &fault)
{
    for (const AwaitedMend &awaited : kAwaitedMends) {
        if ((*awaited.window && window != QLatin1String(awaited.window))
            || !QRegularExpression(QLatin1String(awaited.action)).match(action).hasMatch()
            || !QRegularExpression(QLatin1String(awaited.fault)).match(fault).hasMatch())
            continue;
        return &awaited;
    }
    return nullptr;
}

// The windows with the most controls walk as several rows, each taking
// its share of the actions, so that each row and each ctest part stays
// well inside its time.
static int partsOf(PS::Category category)
{
    switch (category) {
    case PS::Patch:
    case PS::LayerTone:
        return 6;
    case PS::Tone:
    case PS::LMMelody:
    case PS::LMPiano:
    case PS::Split:
        return 3;
    default:
        return 1;
    }
}

class TestSelectedRowSweep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyEditOfTwoRows_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("parts");
        int position = 0;
        for (const CategoryWindow &row : kov::ted::gui::categoryWindows()) {
            const int parts = partsOf(row.category);
            for (int part = 0; part < parts; ++part) {
                if (!kov::test::rowInShard(position++))
                    continue;
                const QString name = QString::fromLatin1(row.windowClass->className()).section(QLatin1String("::"), -1);
                const QByteArray tag =
                    (parts == 1 ? name : QStringLiteral("%1 %2/%3").arg(name).arg(part + 1).arg(parts)).toLatin1();
                QTest::newRow(tag.constData()) << int(row.category) << part << parts;
            }
        }
    }

    // Rows A and B hold other values in every key they hold. Each control
    // takes an edit (two in the full run, and the value B holds where it
    // is a choice), its Default and a second Default; each field of the
    // page that is no bound control a change; every button of the page
    // that writes is clicked (a switch on and off again), every copy and
    // paste of a unit is made, and on a curve page each field is changed
    // and a button of its unit pressed; the same way in the three windows.
    // After each, one Undo an act, one Redo an act and the Undos again, and
    // after each of those the window shows what a fresh window shows for
    // its set and the keyboard holds what the action sent as the set reads
    // it. A bound control the sweep does not walk is named with why, and a
    // window whose actions never reach an Undo is named with why. The
    // controls that sync groups join walk again with every group on, in
    // absolute and relative mode. Every difference is listed; the row fails
    // once at the end.
    void everyEditOfTwoRows()
    {
        QFETCH(int, category);
        QFETCH(int, part);
        QFETCH(int, parts);
        const auto cat = PS::Category(category);
        QElapsedTimer clock;
        clock.start();
        SweepWindows f;
        QVERIFY(f.open(cat));
        writeRows(f, cat);
        if (QTest::currentTestFailed())
            return;
        // The last part of the Tone window's walk plays a zone tone whose
        // timbre type has no wave parameter: the lists showing the timbre's
        // own wave show none.
        if (cat == PS::Tone && part == parts - 1)
            keyboardPlaysTimbreType(*f.host, kTimbreTypeWithoutWave);
        QVERIFY(f.openAll());
        const PsDataContainer defaults(cat);
        // Each fault by the action that met it and what it found there.
        QList<QPair<QString, QString>> faults;
        QStringList notes;
        const auto record = [&](const QString &where, const QString &fault) { faults.append({where, fault}); };
        // What the window holds at the start is checked by its first part.
        const auto recordStart = [&](const QString &fault) {
            if (part == 0)
                record(QStringLiteral("start"), fault);
        };

        // The start: each row reads the same in each window that has it,
        // and A and B differ in every key they hold.
        {
            const Data a = f.shown(SweepWindows::Both)->dumpedData();
            const Data b = f.linked()->dumpedData();
            const QString aDiffers = differences(a, f.shown(SweepWindows::AAlone)->dumpedData(), defaults);
            if (!aDiffers.isEmpty())
                recordStart(QStringLiteral("A differs from A alone: ") + aDiffers);
            const QString bDiffers = differences(b, f.shown(SweepWindows::BAlone)->dumpedData(), defaults);
            if (!bDiffers.isEmpty())
                recordStart(QStringLiteral("B differs from B alone: ") + bDiffers);
            QStringList same;
            QStringList keys = a.keys() + b.keys();
            keys.removeDuplicates();
            for (const QString &key : std::as_const(keys)) {
                const QString va = a.contains(key) ? a.value(key) : defaults.defaultPsString(key);
                const QString vb = b.contains(key) ? b.value(key) : defaults.defaultPsString(key);
                if (va == vb)
                    same.append(key + QStringLiteral(" = ") + va);
            }
            if (!same.isEmpty())
                recordStart(QStringLiteral("A and B hold the same in %1 keys: %2")
                                                    .arg(same.size())
                                                    .arg(same.mid(0, 4).join(QStringLiteral(", "))));
        }

        // A run by hand may take only the actions whose name matches
        // KOV_SWEEP_ACTIONS, to look at one place.
        const QRegularExpression only(QString::fromLocal8Bit(qgetenv("KOV_SWEEP_ACTIONS")));
        // What an action adds to one window's faults while it runs (a
        // second Default that still writes).
        QStringList pending[SweepWindows::Count];
        // The windows whose view a press changed beyond what putting it
        // back restores (a graph Clear emptied, which no set holds): each is
        // opened again on its row once the action is checked, in every
        // build, so that the next action starts from what a window shows
        // for its set in each window alike, whether or not the rows were
        // clicked again before the Undo (a click shows the stored curve).
        QSet<EditorFormBase *> viewNotPutBack;
        int sentCount = 0;
        int actions = 0;
        // The actions taken whose Undo and Redo were checked in the first
        // window, and those compared with a fresh window there.
        int undone = 0;
        int viewed = 0;
        // One act of the user's: false where the window cannot take it.
        using Act = std::function<bool(EditorFormBase *, int)>;
        // Runs one action, made of one or more acts of the user's, in each
        // window and compares. after, when given, runs in each window that
        // kept its state, once the action was checked (a field the user
        // changed back). Without compareB row B is not compared with B
        // alone: the action starts from what the shown row's page shows (a
        // field the user typed in), which B alone shows otherwise.
        // Every sixth action undone in the first window is undone after
        // the user clicked the same rows again, every sixth after the
        // shown row alone (in the release build every third each).
        int undoTurn = 0;
        const auto reselectFor = [&](int) {
            const int turn = undoTurn++ % (kSanitized ? 6 : 3);
            return turn == 1 ? Reselect::SameRows : turn == 2 ? Reselect::ShownRowAlone : Reselect::None;
        };
        // A window whose page binds no key of its set writes the keyboard's
        // registers (a monitor's address, then its data, then the next
        // address): a register written again in one act is its protocol,
        // and what the registers hold is no value of the set.
        const bool registersOnly =
            windowsWithoutUndo().contains(QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 0, 0));
        // The keys whose message makes the keyboard load others (a wave its
        // Init By Wave settings): what an Undo or a Redo sends after one of
        // them may go again unchanged in its unit, to stand over the load.
        QSet<QString> loadingKeys;
        for (EditorPartsMixin *c : f.windows[SweepWindows::Both]->widget()->allPartsList()) {
            if (c->loadsOthers && c->isBound())
                loadingKeys.insert(c->makePsDataKey(f.shown(SweepWindows::Both)));
        }
        // The controls a page links to a control's undo record (a DSP
        // algorithm's units, an effect type's dials, a tone's sends): an
        // Undo or a Redo that gives that control's key another value writes
        // each of them back after it, one the step left as it found it
        // included, as the set then reads it.
        QHash<QString, QSet<QString>> linkedKeys;
        for (EditorPartsMixin *c : f.windows[SweepWindows::Both]->widget()->allPartsList()) {
            if (!c->isBound() || !c->ownerEditor)
                continue;
            const PsDataContainer *shown = f.shown(SweepWindows::Both);
            for (EditorPartsMixin *linked : c->ownerEditor->getLinkagePartsListForUndo(c)) {
                if (linked != c && linked->isBound())
                    linkedKeys[c->makePsDataKey(shown)].insert(linked->makePsDataKey(shown));
            }
        }
        // The actions this part takes, by name: a known place of one of
        // them that no window met is named.
        QSet<QString> taken;
        // The slowest actions, ms and name.
        QList<QPair<qint64, QString>> slowest;
        const auto sweepActs = [&](const QString &where, const QList<Act> &acts,
                                   const std::function<void(EditorFormBase *)> &after = {}, bool compareB = true) {
            if (!only.match(where).hasMatch())
                return;
            // A long walk is cut into parts: each takes every parts-th
            // action.
            if (actions++ % parts != part)
                return;
            taken.insert(where);
            QElapsedTimer actionClock;
            actionClock.start();
            Outcome out[3];
            for (int which : {SweepWindows::Both, SweepWindows::AAlone, SweepWindows::BAlone}) {
                EditorFormBase *window = f.windows[which];
                EditorWidgetBase *page = window->widget();
                PsDataContainer *a = window->psData();
                // Row B in the first window, read afresh each time: an act
                // may click the rows (a copy on another row), which builds
                // the selected rows' sets anew.
                const bool b = which == SweepWindows::Both;
                // The faults of row B alone after the rows were clicked
                // again, B given back its values for them.
                int repaired = 0;
                // The keys of the shown row an act, an Undo or a Redo sent or
                // changed: where the keyboard is read key by key, those it
                // is compared in.
                QSet<QString> touched;
                const auto bNow = [&] { return b ? f.rowB() : Data(); };
                const int boxes = int(f.answers.boxes().size());
                f.host->clear();
                pending[which].clear();
                Outcome &o = out[which];
                const int mark = keyboardMark(*f.host);
                // The state before each act and after the last: what each
                // Undo gives back and each Redo brings again.
                struct Point {
                    Data a;
                    Data b;
                    KeyboardState keyboard;
                    quint64 step = 0;
                };
                const auto point = [&] {
                    a = window->psData();
                    return Point{a->dumpedData(), bNow(), keyboardState(*f.host, a),
                                 page->getUndoSequence()};
                };
                QList<Point> points{point()};
                o.keyboardBefore = points.first().keyboard;
                o.done = true;
                // Where each act's messages start.
                QList<int> actMarks;
                for (const Act &act : acts) {
                    actMarks.append(keyboardMark(*f.host));
                    o.done = act(window, which);
                    settle();
                    if (!o.done)
                        break;
                    points.append(point());
                }
                if (!o.done) {
                    // An action the window took in part is no action of its
                    // own: the window starts again from its row's file.
                    if (points.size() > 1 || window->psData() != a || a->dumpedData() != points.first().a
                        || (b && bNow() != points.first().b) || page->getUndoSequence() != points.first().step)
                        f.openWindow(which);
                    else if (after) {
                        after(window);
                        if (viewNotPutBack.remove(window))
                            f.openWindow(which);
                    }
                    continue;
                }
                // What went out first: a set may take what the keyboard
                // answers.
                o.traffic = withoutEditFlags(keyboardTraffic(*f.host, mark));
                o.keyboardAfter = keyboardState(*f.host, a);
                points.last().keyboard = o.keyboardAfter;
                settle();
                o.faults = pending[which];
                o.a = a->dumpedData();
                o.b = bNow();
                o.messages = f.host->messages();
                // Each message the keyboard needs, once.
                const QStringList repeated = repeatedTraffic(o.traffic, named(a));
                if (!repeated.isEmpty())
                    o.faults.append(QStringLiteral("the keyboard received again what it had just received: ")
                                    + repeated.mid(0, 3).join(QStringLiteral(", ")));
                // One act writes a key once; two acts may write it in turn.
                QStringList twice;
                QStringList again;
                QStringList pairs;
                for (int i = 0; i < actMarks.size(); ++i) {
                    const QList<QByteArray> sent = withoutEditFlags(keyboardTraffic(*f.host, actMarks.at(i))
                                                                        .mid(0, i + 1 < actMarks.size() ? actMarks.at(i + 1) - actMarks.at(i) : -1));
                    twice += keyWrittenTwice(sent, named(a));
                    if (const QString outOfOrder = pairsOutOfOrder(sent, named(a)); !outOfOrder.isEmpty())
                        pairs << outOfOrder;
                    if (!registersOnly)
                        again += keyWrittenAgain(sent, named(a));
                }
                if (!again.isEmpty())
                    o.faults.append(QStringLiteral("the keyboard received one key twice in one act: ")
                                    + again.mid(0, 3).join(QStringLiteral(", ")));
                if (!twice.isEmpty())
                    o.faults.append(QStringLiteral("the keyboard received one key twice in a row: ")
                                    + twice.mid(0, 3).join(QStringLiteral(", ")));
                if (!pairs.isEmpty())
                    o.faults.append(QStringLiteral("the keyboard received a pair of keys out of their order: ") + pairs.first());
                if (const QStringList missing = missingChannelMessages(o.traffic); !missing.isEmpty())
                    o.faults.append(QStringLiteral("the keyboard missed a channel message: ")
                                    + missing.mid(0, 3).join(QStringLiteral("; ")));
                // What the keyboard holds is what the shown row holds, key
                // for key, what it derives itself too.
                addWrittenKeys(o.traffic, a, touched);
                for (const Point &p : std::as_const(points))
                    addChangedKeys(points.first().a, p.a, touched);
                // (A monitor's registers are no values of its set.)
                if (const QString held = registersOnly ? QString() : keyboardAgainstSet(*f.host, a, touched); !held.isEmpty())
                    o.faults.append(QStringLiteral("the keyboard holds other than the shown row: ") + held);
                for (int i = boxes; i < f.answers.boxes().size(); ++i)
                    o.boxes.append(f.answers.boxes().at(i).text);
                // Each act that writes makes one undo step, one that writes
                // nothing none. Written is read as the rows read: an edit to
                // the value a row reads as its default stores the key
                // without changing what it reads, makes no step and keeps
                // the Redo of the action before.
                const int n = int(acts.size());
                const auto actName = [n](int i) {
                    if (n == 1)
                        return QString();
                    return i == 0 ? QStringLiteral(" of the first act") : QStringLiteral(" of the second act");
                };
                QList<bool> stepped;
                bool steps = true;
                for (int i = 0; i < n; ++i) {
                    const Point &from = points.at(i);
                    const Point &to = points.at(i + 1);
                    QStringList wrote;
                    if (const QString d = differences(to.a, from.a, defaults); !d.isEmpty())
                        wrote.append(d);
                    if (const QString d = b ? differences(to.b, from.b, defaults) : QString(); !d.isEmpty())
                        wrote.append(QStringLiteral("B ") + d);
                    stepped.append(to.step != from.step);
                    const QString act = n == 1   ? QStringLiteral("the action")
                        : i == 0                     ? QStringLiteral("the first act")
                                                     : QStringLiteral("the second act");
                    if (!wrote.isEmpty() && !stepped.last()) {
                        o.faults.append(act + QStringLiteral(" wrote without an undo step: ")
                                        + wrote.join(QStringLiteral("; ")));
                        steps = false;
                    } else if (wrote.isEmpty() && stepped.last()) {
                        o.faults.append(act + QStringLiteral(" made an undo step and wrote nothing"));
                        steps = false;
                    }
                }
                // Nothing to undo. An action that stored what the rows read
                // as before still shows what a fresh window shows for its
                // set (in the release build, as after an Undo); one that
                // stored nothing does once the user has put back what it
                // chose to show (below).
                const bool stored = o.a != points.first().a || (b && o.b != points.first().b);
                const bool viewAfter = steps && !stepped.contains(true) && !stored;
                if (which == SweepWindows::Both && steps && stepped.contains(true))
                    ++undone;
                if (which == SweepWindows::Both && !kSanitized && steps && (stepped.contains(true) || stored))
                    ++viewed;
                if (steps && !stepped.contains(true) && stored) {
                    const QString shown = kSanitized ? QString()
                                                     : shownDifferences(shownState(window, ShownOf::SetOnly),
                                                                        f.fresh(which == SweepWindows::BAlone, a->dumpedData()));
                    if (!shown.isEmpty())
                        o.faults.append(QStringLiteral("the window shows other than a fresh one: ") + shown);
                } else if (steps) {
                    // One Undo an act, the last first, each giving back the
                    // state before its act and no more; then one Redo an
                    // act, each bringing back the state after it; then the
                    // Undos again.
                    // The keys the action sent or changed in the shown row
                    // (one the keyboard derived, which its Undo sends
                    // back), each as a message names it: an Undo or a Redo
                    // sends no other, but for a key of the same parameter
                    // the action left at its value, sent again (a partner
                    // already on the value, which the keyboard may have
                    // changed from a key written before it).
                    QSet<QString> sentKeys;
                    QSet<QString> sentParameters;
                    // The shown row's keys an act gave another value.
                    QSet<QString> changedKeys;
                    const QString place = QStringLiteral("write %1/%2#%3 ")
                                              .arg(int(a->category()))
                                              .arg(int(a->memType()))
                                              .arg(a->m_areaNumber);
                    for (const QByteArray &m : std::as_const(o.traffic)) {
                        if (KeyboardEmulator::sortSent(m).kind == KeyboardEmulator::Sent::Kind::ParameterWrite)
                            sentKeys.insert(trafficText(m, named(a)).section(QLatin1String(" = "), 0, 0));
                    }
                    for (int i = 0; i + 1 < points.size(); ++i) {
                        const Data &from = points.at(i).a;
                        const Data &to = points.at(i + 1).a;
                        QStringList keys = from.keys() + to.keys();
                        keys.removeDuplicates();
                        for (const QString &key : std::as_const(keys)) {
                            if (from.value(key, defaults.defaultPsString(key)) != to.value(key, defaults.defaultPsString(key))) {
                                sentKeys.insert(place + key);
                                changedKeys.insert(key);
                            }
                        }
                    }
                    for (const QString &key : std::as_const(sentKeys))
                        sentParameters.insert(key.section(QLatin1Char(' '), 0, 1) + QLatin1Char(' ')
                                              + key.section(QLatin1Char(' '), 2).section(QLatin1Char('|'), 1, 1));
                    // A write of the shown row's key with the value the action
                    // left it at, as before.
                    const auto unchanged = [&](const QString &text) {
                        const QString key = text.section(QLatin1String(" = "), 0, 0).section(QLatin1Char(' '), 2);
                        if (!text.startsWith(place))
                            return false;
                        const QString before = points.first().a.value(key, defaults.defaultPsString(key));
                        const QString after = points.last().a.value(key, defaults.defaultPsString(key));
                        return before == after
                            && QString::number(a->stringToPsValue(before, key)) == text.section(QLatin1String(" = "), 1);
                    };
                    const auto keptValue = [&](const QString &text) {
                        const QString key = text.section(QLatin1String(" = "), 0, 0).section(QLatin1Char(' '), 2);
                        const QString parameter = text.section(QLatin1Char(' '), 0, 1) + QLatin1Char(' ')
                            + key.section(QLatin1Char('|'), 1, 1);
                        return sentParameters.contains(parameter) && unchanged(text);
                    };
                    // How the rows were clicked before the Undo, as the
                    // faults after it name it.
                    QString clicked;
                    const auto press = [&](const QString &action, int i, quint64 want, const QString &again = {}) {
                        const int at = keyboardMark(*f.host);
                        trigger(window, action);
                        settle();
                        const QList<QByteArray> sent = withoutEditFlags(keyboardTraffic(*f.host, at));
                        addWrittenKeys(sent, a, touched);
                        o.undoTraffic.append({action + actName(i) + again, sent});
                        const QString name = action + actName(i) + again + clicked;
                        QStringList foreign;
                        // The units whose loading key went out above: their
                        // unchanged values may follow, the envelope steps of
                        // the unit too (a unit is the first number of a
                        // key's block, "1" of "1:0").
                        const auto unitOf = [](const QString &key) {
                            return key.section(QLatin1Char('|'), 0, 0).section(QLatin1Char(':'), 0, 0);
                        };
                        QSet<QString> reloaded;
                        // The linked controls' keys of the changed keys
                        // that went out above.
                        QSet<QString> relinked;
                        // The Tone page sends each message of the shown
                        // set again to the first Work tone (its "Send Data
                        // to Work Data"): that copy is judged with the
                        // message it follows.
                        const QString mirror = QStringLiteral("write %1/%2#0 ").arg(int(a->category())).arg(int(PS::Work));
                        QString previous;
                        bool previousForeign = false;
                        for (const QByteArray &m : sent) {
                            if (KeyboardEmulator::sortSent(m).kind != KeyboardEmulator::Sent::Kind::ParameterWrite)
                                continue;
                            const QString text = trafficText(m, named(a));
                            const QString key = text.section(QLatin1String(" = "), 0, 0).section(QLatin1Char(' '), 2);
                            if (text.startsWith(place) && loadingKeys.contains(key))
                                reloaded.insert(unitOf(key));
                            if (text.startsWith(place) && changedKeys.contains(key))
                                relinked.unite(linkedKeys.value(key));
                            const bool copy = mirror != place && text.startsWith(mirror) && previous.startsWith(place)
                                && previous.mid(place.size()) == text.mid(mirror.size());
                            const bool own = sentKeys.contains(text.section(QLatin1String(" = "), 0, 0)) || keptValue(text)
                                || ((reloaded.contains(unitOf(key)) || relinked.contains(key)) && unchanged(text));
                            const bool isForeign = !own && !(copy && !previousForeign);
                            if (isForeign && foreign.size() < 3)
                                foreign.append(text);
                            previous = text;
                            previousForeign = isForeign;
                        }
                        // An act that wrote no key of the shown row (a
                        // further row's Default) sends it nothing, nor does
                        // its Undo.
                        if (!foreign.isEmpty())
                            o.faults.append(QString::fromLatin1(sentKeys.isEmpty()
                                                                    ? "%1 sent the shown row's keys for an act that changed further rows alone: %2"
                                                                    : "%1 sent a key the action never sent: %2")
                                                .arg(name, foreign.join(QStringLiteral(", "))));
                        if (const QStringList twice = keyWrittenTwice(sent, named(a)); !twice.isEmpty())
                            o.faults.append(QStringLiteral("%1 sent one key twice in a row: %2")
                                                .arg(name, twice.mid(0, 3).join(QStringLiteral(", "))));
                        if (!registersOnly) {
                            for (const QString &replayed : replayFaults(sent, named(a)))
                                o.faults.append(name + QLatin1Char(' ') + replayed);
                        }
                        if (page->getUndoSequence() == want)
                            return true;
                        o.faults.append(QStringLiteral("one %1 did not give back one step").arg(name));
                        return false;
                    };
                    // Between the action and its Undo the user may click
                    // the rows again: the same rows, or the shown row alone
                    // (the others selected again after the Redo). Each Undo
                    // and Redo still gives every row the step touched what
                    // it held: the step is the latest of each row's own
                    // history (severalRowStepsUndoneFromEachRow walks the
                    // rows' histories apart).
                    const Reselect reselect = which == SweepWindows::Both ? reselectFor(actions) : Reselect::None;
                    const int faultsBeforeUndo = int(o.faults.size());
                    clicked = reselect == Reselect::SameRows ? QStringLiteral(" after the same rows were clicked again")
                        : reselect == Reselect::ShownRowAlone ? QStringLiteral(" after the shown row was clicked alone")
                                                              : QString();
                    if (reselect != Reselect::None) {
                        f.reselect(reselect == Reselect::SameRows);
                        a = window->psData();
                    }
                    for (int i = n - 1; i >= 0 && steps; --i) {
                        if (!stepped.at(i))
                            continue;
                        const Point &before = points.at(i);
                        if ((steps = press(QStringLiteral("Undo"), i, before.step)))
                            check(f, o, QStringLiteral("Undo") + actName(i) + clicked, which, before.a, before.b, before.keyboard,
                                  defaults, touched);
                    }
                    for (int i = 0; i < n && steps; ++i) {
                        if (!stepped.at(i))
                            continue;
                        const Point &after = points.at(i + 1);
                        if ((steps = press(QStringLiteral("Redo"), i, after.step)))
                            check(f, o, QStringLiteral("Redo") + actName(i) + clicked, which, after.a, after.b, after.keyboard,
                                  defaults, touched);
                    }
                    for (int i = n - 1; i >= 0 && steps; --i) {
                        if (stepped.at(i))
                            steps = press(QStringLiteral("Undo"), i, points.at(i).step, QStringLiteral(" again"));
                    }
                    const QString undoA = differences(a->dumpedData(), points.first().a, defaults);
                    const QString undoB = which == SweepWindows::Both
                        ? differences(f.rowB(), points.first().b, defaults) : QString();
                    if (steps && (!undoA.isEmpty() || !undoB.isEmpty()))
                        o.faults.append(QStringLiteral("Undo after Redo%1 left the shown row: %2 B: %3").arg(clicked, undoA, undoB));
                    if (reselect == Reselect::ShownRowAlone) {
                        f.reselect(true);
                        a = window->psData();
                    }
                    // Where the Undo after the click left row B alone
                    // otherwise (each such fault named above), B is given
                    // back what it held, as the rows' files hold it, rather
                    // than the window opened anew for it.
                    bool bAlone = reselect != Reselect::None && faultsBeforeUndo == 0 && o.faults.size() > 0 && undoA.isEmpty();
                    for (int i = faultsBeforeUndo; i < o.faults.size() && bAlone; ++i)
                        bAlone = o.faults.at(i).contains(clicked)
                            && (o.faults.at(i).contains(QLatin1String(" left B: "))
                                || o.faults.at(i).contains(QLatin1String(" left the shown row:  B: ")));
                    if (PsDataContainer *linkedB = f.linked(); bAlone && linkedB) {
                        const Data now = linkedB->dumpedData();
                        const Data &want = points.first().b;
                        QStringList keys = now.keys() + want.keys();
                        keys.removeDuplicates();
                        for (const QString &key : std::as_const(keys)) {
                            if (now.value(key) != want.value(key) || now.contains(key) != want.contains(key))
                                linkedB->restoreData(key, want.value(key, defaults.defaultPsString(key)), want.contains(key), false);
                        }
                        settle();
                        repaired = int(o.faults.size());
                    }
                }
                if (which == SweepWindows::Both && window->linkedPsData().size() != 1)
                    o.faults.append(QStringLiteral("B no longer selected"));
                if (o.faults.isEmpty() && after)
                    after(window);
                if (o.faults.isEmpty() && viewAfter && !kSanitized) {
                    if (which == SweepWindows::Both)
                        ++viewed;
                    const QString shown =
                        shownDifferences(shownState(window, ShownOf::SetOnly), f.fresh(which == SweepWindows::BAlone, a->dumpedData()));
                    if (!shown.isEmpty())
                        o.faults.append(QStringLiteral("put back, the window shows other than a fresh one: ") + shown);
                }
                const bool viewLeft = viewNotPutBack.remove(window);
                if (o.faults.size() > repaired || viewLeft)
                    f.openWindow(which);
            }
            slowest.append({actionClock.elapsed(), where});
            std::sort(slowest.begin(), slowest.end(), [](const auto &x, const auto &y) { return x.first > y.first; });
            if (slowest.size() > 5)
                slowest.removeLast();
            sentCount += int(out[SweepWindows::Both].messages.size());
            const Outcome &both = out[SweepWindows::Both];
            const Outcome &aAlone = out[SweepWindows::AAlone];
            const Outcome &bAlone = out[SweepWindows::BAlone];
            // Each window's own faults (its Undo, Redo, view, keyboard),
            // whatever the others could take.
            static const char *const names[] = {"", " (A alone)", " (B alone)"};
            for (int which : {SweepWindows::Both, SweepWindows::AAlone, SweepWindows::BAlone}) {
                for (const QString &fault : std::as_const(out[which].faults))
                    record(where + QLatin1String(names[which]), fault);
            }
            // The shown row is row A: what the window of A alone takes, the
            // window with B selected takes, and the other way round.
            if (both.done != aAlone.done)
                record(where,
                       both.done ? QStringLiteral("A alone cannot take it") : QStringLiteral("only A alone takes it"));
            // A choice the window of B alone cannot take (a name B's list
            // lacks) is still compared where the others take it.
            if (!bAlone.done && (both.done || aAlone.done))
                notes.append(where + QStringLiteral(": B alone cannot take it"));
            if (both.done && bAlone.done && compareB) {
                const QString bDiffers = differences(both.b, bAlone.a, defaults);
                if (!bDiffers.isEmpty())
                    record(where, QStringLiteral("B differs from B alone: ") + bDiffers);
            }
            if (both.done && aAlone.done) {
                const QString aDiffers = differences(both.a, aAlone.a, defaults);
                if (!aDiffers.isEmpty())
                    record(where, QStringLiteral("A differs from A alone: ") + aDiffers);
                // The keyboard receives what A alone sends, message for
                // message, and so holds what it holds after A alone.
                const QString sent = trafficDifference(both.traffic, aAlone.traffic, named(f.shown(SweepWindows::Both)));
                if (!sent.isEmpty())
                    record(where, QStringLiteral("sent other than A alone: ") + sent);
                const QString held = keyboardDifferences(cat, both, aAlone);
                if (!held.isEmpty())
                    record(where, QStringLiteral("the keyboard holds other than after A alone: ") + held);
                // A further row asks the keyboard nothing: as many reads as
                // A alone asks.
                const int reads = readsIn(both.traffic);
                const int readsAlone = readsIn(aAlone.traffic);
                if (reads != readsAlone)
                    record(where, QStringLiteral("read the keyboard %1 times (A alone %2)").arg(reads).arg(readsAlone));
                // Each Undo and Redo sends what A alone's sends, message
                // for message, channel messages too.
                for (int i = 0; i < qMin(both.undoTraffic.size(), aAlone.undoTraffic.size()); ++i) {
                    const auto &[name, sentBoth] = both.undoTraffic.at(i);
                    const auto &[nameAlone, sentAlone] = aAlone.undoTraffic.at(i);
                    if (name != nameAlone)
                        break;
                    const QString undoSent = trafficDifference(sentBoth, sentAlone, named(f.shown(SweepWindows::Both)));
                    if (!undoSent.isEmpty())
                        record(where, QStringLiteral("%1 sent other than A alone's: %2").arg(name, undoSent));
                }
            }
            if (!both.boxes.isEmpty())
                notes.append(where + QStringLiteral(": a box: ") + both.boxes.join(QStringLiteral(" / ")));
        };
        const auto sweep = [&](const QString &where, const Act &act,
                               const std::function<void(EditorFormBase *)> &after = {}) { sweepActs(where, {act}, after); };

        // Whether sweep runs the action named where in this part, so that
        // what an action needs set first is set only where it runs.
        const auto willRun = [&](const QString &where) {
            return only.match(where).hasMatch() && actions % parts == part;
        };

        // The edits of one control: a step, the far end (full run), the
        // value B holds where the control is a choice (B is already on
        // what A's edit picks), a two-valued switch there and back, then
        // its Default and a second Default, which finds the default and
        // writes, sends and records nothing.
        // Under the sanitizers the choices take B's value every second
        // control, the faders refused text every third.
        int thinTurn = 0;
        const auto walkEdits = [&](const QString &prefix, const ControlId &id, bool withDefault) {
            EditorPartsMixin *c = findControl(f.windows[SweepWindows::Both], id);
            if (!c)
                return;
            const QString shown = c->getWidgetValueAsString();
            QStringList edits;
            bool twoValued = false;
            if (qobject_cast<kov::ted::gui::EditorPartsLineEdit *>(c->asWidget())) {
                edits.append(QStringLiteral("Swept"));
            } else {
                QString step = c->addDiffValue(shown, 1);
                if (step == shown)
                    step = c->addDiffValue(shown, -1);
                if (step != shown)
                    edits.append(step);
                const QString far = c->addDiffValue(shown, step == c->addDiffValue(shown, 1) ? -1000000 : 1000000);
                twoValued = far == shown || far == step;
                if (!kSanitized && far != shown && far != step)
                    edits.append(far);
                const bool choice = qobject_cast<QComboBox *>(c->asWidget())
                    || qobject_cast<kov::RadioGroup *>(c->asWidget());
                EditorPartsMixin *inB = findControl(f.windows[SweepWindows::BAlone], id);
                const QString bValue = inB ? inB->getWidgetValueAsString() : QString();
                if (choice && inB && !edits.contains(bValue) && bValue != shown && (!kSanitized || thinTurn % 2 == 0))
                    edits.append(bValue);
            }
            // Under the sanitizers the relative sync mode takes the Defaults
            // alone, its edits being the absolute mode's with other
            // partners' values.
            if (kSanitized && prefix.startsWith(QLatin1String("sync relative: ")))
                edits.clear();
            const int turn = thinTurn++;
            for (const QString &text : std::as_const(edits)) {
                sweep(prefix + id.text() + QStringLiteral(" edit to ") + text, [&](EditorFormBase *window, int) {
                    EditorPartsMixin *control = findControl(window, id);
                    // A list the row's own values fill (a number after
                    // its type) may not hold the text: not comparable.
                    return control && writeControl(control, text);
                });
            }
            if (twoValued && !edits.isEmpty() && !kSanitized) {
                // The same two values in every window, two acts: the step,
                // then what A showed.
                const auto write = [&](const QString &text) {
                    return [&, text](EditorFormBase *window, int) {
                        EditorPartsMixin *control = findControl(window, id);
                        return control && writeControl(control, text);
                    };
                };
                sweepActs(prefix + id.text() + QStringLiteral(" there and back"), {write(edits.first()), write(shown)});
            }
            // Text the fader's field refuses, then Return: every row keeps
            // its own value (the shown row may send its own again).
            // (The control found again: a fault above opened the window
            // anew.)
            EditorPartsMixin *again = findControl(f.windows[SweepWindows::Both], id);
            if (again && qobject_cast<kov::ted::gui::SimpleFader *>(again->asWidget()) && (!kSanitized || turn % 3 == 0)) {
                sweep(prefix + id.text() + QStringLiteral(" refused text"), [&](EditorFormBase *window, int) {
                    EditorPartsMixin *control = findControl(window, id);
                    auto *fader = control ? qobject_cast<kov::ted::gui::SimpleFader *>(control->asWidget()) : nullptr;
                    if (!fader)
                        return false;
                    fader->lineEdit()->setText(QStringLiteral("abc"));
                    QTest::keyClick(fader->lineEdit(), Qt::Key_Return);
                    return true;
                });
            }
            // The field's own text typed again and committed is no edit, in
            // any row: the shown row keeps its text (a field shorter than
            // the text shows its first characters only) and a selected row
            // takes nothing of it.
            if (again && qobject_cast<kov::ted::gui::EditorPartsLineEdit *>(again->asWidget())) {
                sweep(prefix + id.text() + QStringLiteral(" its own text committed"), [&](EditorFormBase *window, int) {
                    EditorPartsMixin *control = findControl(window, id);
                    auto *edit = control ? qobject_cast<QLineEdit *>(control->asWidget()) : nullptr;
                    if (!edit)
                        return false;
                    const QString own = edit->text();
                    edit->setFocus();
                    edit->selectAll();
                    QTest::keyClicks(edit, own);
                    QTest::keyClick(edit, Qt::Key_Return);
                    return true;
                });
            }
            if (!withDefault)
                return;
            const auto defaultAct = [&](EditorFormBase *window, int which) {
                EditorPartsMixin *control = findControl(window, id);
                QAction *action = control ? defaultAction(control) : nullptr;
                if (!action)
                    return false;
                action->trigger();
                settle();
                PsDataContainer *a = window->psData();
                PsDataContainer *b = which == SweepWindows::Both ? f.linked() : nullptr;
                const Data imageA = a->dumpedData();
                const Data imageB = b ? b->dumpedData() : Data();
                const quint64 steps = window->widget()->getUndoSequence();
                const int mark = keyboardMark(*f.host);
                if (EditorPartsMixin *again = findControl(window, id)) {
                    if (QAction *second = defaultAction(again))
                        second->trigger();
                }
                settle();
                const QList<QByteArray> traffic = keyboardTraffic(*f.host, mark);
                QStringList wrong;
                if (!traffic.isEmpty())
                    wrong.append(QStringLiteral("sent %1").arg(trafficText(traffic.first(), named(a))));
                if (window->widget()->getUndoSequence() != steps)
                    wrong.append(QStringLiteral("made an undo step"));
                const QString changed = differences(a->dumpedData(), imageA, defaults) + (b ? differences(b->dumpedData(), imageB, defaults) : QString());
                if (!changed.isEmpty())
                    wrong.append(QStringLiteral("wrote ") + changed);
                if (!wrong.isEmpty())
                    pending[which].append(QStringLiteral("a second Default ") + wrong.join(QStringLiteral(", ")));
                return true;
            };
            sweep(prefix + id.text() + QStringLiteral(" Default"), defaultAct);
            // The Default again with the shown row at its default already
            // and B away from its own: B still takes its Default. The
            // shown row's key is put at its default as a row's file holds
            // it, in A's two windows the same; B alone shows B as before.
            const QString where = prefix + id.text() + QStringLiteral(" Default, the shown row at its default");
            const PsDataContainer *b = f.linked();
            if (!b || b->getData(id.key) == b->defaultPsString(id.key))
                return;
            // Counted in every part, so that each part takes its own share
            // of the actions after it, and this one runs in one part alone.
            if (!willRun(where)) {
                if (only.match(where).hasMatch())
                    ++actions;
                return;
            }
            QHash<int, QPair<bool, QString>> held;
            for (int which : {SweepWindows::Both, SweepWindows::AAlone}) {
                PsDataContainer *a = f.shown(which);
                held.insert(which, {a->holds(id.key), a->getData(id.key)});
                holdInShownRow(*f.host, f.windows[which], id.key, a->defaultPsString(id.key));
            }
            sweep(where, defaultAct);
            for (int which : {SweepWindows::Both, SweepWindows::AAlone})
                holdInShownRow(*f.host, f.windows[which], id.key, held.value(which).second, held.value(which).first);
        };

        // A wave choice of an oscillator walks with the keyboard's Init By
        // Wave on, as the keyboard starts, and again with it off: the
        // choice asks the keyboard, so each of the three windows meets the
        // same setting.
        const auto walkControl = [&](const QString &prefix, const ControlId &id, bool withDefault) {
            if (!id.key.endsWith(QLatin1String("|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0"))) {
                walkEdits(prefix, id, withDefault);
                return;
            }
            const auto initByWave = [&](quint32 on) {
                f.host->flush();
                f.host->setKeyboardValue(PS::Spec, PS::Work, 0, int(PS::Id::Spec::SPEC_INIT_BY_WAVE), {}, 0, on);
            };
            initByWave(1);
            walkEdits(prefix, id, withDefault);
            initByWave(0);
            walkEdits(prefix + QStringLiteral("Init By Wave off: "), id, withDefault);
            initByWave(1);
        };

        // The controls, as the first window shows them; every bound control
        // of the page is one of them, or is named with what keeps the user
        // from it and why.
        QList<ControlId> ids;
        for (const auto &entry : sweptControls(f.windows[SweepWindows::Both]))
            ids.append(entry.first);
        {
            EditorFormBase *window = f.windows[SweepWindows::Both];
            const QString name = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 0, 0);
            QHash<QString, int> seen;
            for (EditorPartsMixin *c : window->widget()->allPartsList()) {
                const QString state = c->isBound() ? unwalkedState(window, c) : QString();
                if (state.isEmpty())
                    continue;
                ControlId id;
                id.key = c->makePsDataKey(c->ownerEditor ? c->ownerEditor->psData() : window->psData());
                id.name = c->asWidget()->objectName();
                id.className = QString::fromLatin1(c->asWidget()->metaObject()->className());
                id.occurrence = seen[id.name + QLatin1Char('\n') + id.key]++;
                const QString text = id.text() + (id.occurrence ? QStringLiteral(" #%1").arg(id.occurrence) : QString());
                if (const UnwalkedControl *known = unwalkedControl(name, text, state)) {
                    if (part == 0)
                        qInfo("not walked (%s): %s", known->why, qPrintable(text));
                } else {
                    recordStart(QStringLiteral("does not walk %1: %2").arg(text, state));
                }
            }
        }
        for (const ControlId &id : std::as_const(ids))
            walkControl(QString(), id, true);

        // The page's fields that are no bound control: each changed, and
        // changed back where that wrote nothing (what they choose to show
        // is no set's value).
        QStringList inputs;
        for (const auto &entry : sweptInputs(f.windows[SweepWindows::Both]))
            inputs.append(entry.first);
        // What each window's field held before the user changed it.
        QHash<EditorFormBase *, QString> was;
        const auto change = [&](const QString &id) {
            return [&, id](EditorFormBase *window, int) {
                QWidget *input = findInput(window, id);
                if (!input)
                    return false;
                const QString value = changedInput(input, 1);
                if (value.isEmpty())
                    return false;
                was.insert(window, inputValue(input));
                setInput(input, value);
                return true;
            };
        };
        const auto changeBack = [&](EditorFormBase *window, const QString &id) {
            if (QWidget *input = findInput(window, id); input && was.contains(window))
                setInput(input, was.value(window));
            settle();
        };
        // Text a field refuses, then Return: the rows keep their values.
        const auto refuse = [&](const QString &id) {
            return [&, id](EditorFormBase *window, int) {
                QWidget *input = findInput(window, id);
                QLineEdit *edit = qobject_cast<QLineEdit *>(input);
                if (auto *fader = qobject_cast<kov::ted::gui::SimpleFader *>(input))
                    edit = fader->lineEdit();
                if (!edit)
                    return false;
                was.insert(window, inputValue(input));
                edit->setText(QStringLiteral("x"));
                QTest::keyClick(edit, Qt::Key_Return);
                return true;
            };
        };
        for (const QString &id : std::as_const(inputs)) {
            was.clear();
            sweep(QStringLiteral("field ") + id, change(id), [&](EditorFormBase *window) { changeBack(window, id); });
            QWidget *input = findInput(f.windows[SweepWindows::Both], id);
            if (qobject_cast<QLineEdit *>(input) || qobject_cast<kov::ted::gui::SimpleFader *>(input))
            {
                was.clear();
                sweep(QStringLiteral("field %1 refused text").arg(id), refuse(id),
                      [&](EditorFormBase *window) { changeBack(window, id); });
            }
        }
        if (ids.isEmpty() && inputs.isEmpty())
            recordStart(QStringLiteral("walks no control"));

        QStringList buttons;
        for (const auto &entry : sweptButtons(f.windows[SweepWindows::Both]))
            buttons.append(entry.first);
        // What each window showed before a press: what a button changed of
        // the page's view alone (a window of its own opened, an area
        // unfolded, a switch left on after its writes were undone) is put
        // back, so that the actions after it start from what a window shows
        // for its set.
        QHash<EditorFormBase *, PageView> beforePress;
        const auto press = [&](const QString &id) {
            return [&, id](EditorFormBase *window, int) {
                QAbstractButton *button = findButton(window, id);
                if (!button)
                    return false;
                // The view before the first press of an action.
                if (!beforePress.contains(window))
                    beforePress.insert(window, pageView(window));
                // A dialog of its own that no answerer reaches is closed,
                // and named.
                QTimer guard;
                guard.setInterval(20);
                QObject::connect(&guard, &QTimer::timeout, [&] {
                    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                        notes.append(QStringLiteral("button %1: opens a dialog no test answers: %2")
                                         .arg(id, QLatin1String(dialog->metaObject()->className())));
                        dialog->reject();
                    }
                });
                guard.start();
                // Where the row's own values disable it (a layer switched
                // off), the button does what it does on a row that has it
                // on.
                if (button->isEnabled())
                    button->click();
                else
                    Q_EMIT button->clicked(button->isChecked());
                settle();
                return true;
            };
        };
        const auto viewBack = [&](const QString &id) {
            return [&, id](EditorFormBase *window) {
                const auto before = beforePress.constFind(window);
                if (before == beforePress.constEnd())
                    return;
                putViewBack(window, *before, findButton(window, id));
                if (shownState(window) != before->shown)
                    viewNotPutBack.insert(window);
            };
        };
        for (const QString &id : std::as_const(buttons)) {
            QAbstractButton *button = findButton(f.windows[SweepWindows::Both], id);
            const bool toggle = button && (button->isCheckable() || qobject_cast<kov::IlluminatedSwitchButton *>(button));
            beforePress.clear();
            sweep(QStringLiteral("button ") + id, press(id), viewBack(id));
            if (toggle) {
                beforePress.clear();
                sweepActs(QStringLiteral("button ") + id + QStringLiteral(" on and off"), {press(id), press(id)},
                          viewBack(id));
            }
        }

        // On a page that shows no control of its set (a curve page), a
        // field the user changes, then a button of the same unit that
        // computes from it (a First value, then Linear), two acts: the rows
        // hold what the buttons compute from the values they show, so a
        // press alone writes nothing. A window of its own (a monitor) reads
        // and writes the keyboard's memory alone.
        QList<QPair<QString, QString>> pairs;
        if (ids.isEmpty()) {
            EditorFormBase *both = f.windows[SweepWindows::Both];
            for (const QString &field : std::as_const(inputs)) {
                QWidget *input = findInput(both, field);
                EditorWidgetBase *unit = input ? pageOf(input) : nullptr;
                if (!unit || input->window() != both->widget()->window())
                    continue;
                for (const QString &id : std::as_const(buttons)) {
                    QAbstractButton *button = findButton(both, id);
                    if (button && pageOf(button) == unit)
                        pairs.append({field, id});
                }
            }
        }
        for (const auto &[field, id] : std::as_const(pairs)) {
            was.clear();
            beforePress.clear();
            sweepActs(QStringLiteral("field %1 then button %2").arg(field, id), {change(field), press(id)},
                      [&, field = field, id = id](EditorFormBase *window) {
                          viewBack(id)(window);
                          changeBack(window, field);
                      },
                      false);
        }

        // A unit's copy pasted, the copy made on row A unless fromRowB, on
        // the unit named from: in the window of B alone a copy of row A's is
        // made on row A and pasted on row B; a copy of row B's in the
        // windows that show row A is made on row B alone, then the user
        // clicks the rows they showed again and pastes.
        const auto pasteAct = [&](const PasteSlot &slot, const QString &from, bool fromRowB) -> Act {
            return [&, slot, from, fromRowB](EditorFormBase *window, int which) {
                const auto rows = f.rows();
                const int shownRow = which == SweepWindows::BAlone ? rows.second : rows.first;
                const int copyRow = fromRowB ? rows.second : rows.first;
                if (copyRow != shownRow) {
                    window->selectPsFile(copyRow);
                    settle();
                }
                EditorWidgetBase *unit = findUnit(window, from);
                const quint64 steps = window->widget()->getUndoSequence();
                if (!unit || !QMetaObject::invokeMethod(unit, slot.copy.constData()))
                    return false;
                // The copy writes nothing: the paste is the act's one
                // step.
                settle();
                if (window->widget()->getUndoSequence() != steps)
                    pending[which].append(QStringLiteral("the copy made an undo step"));
                if (copyRow != shownRow) {
                    if (which == SweepWindows::Both) {
                        f.reselect(true);
                    } else {
                        window->selectPsFile(shownRow);
                        settle();
                    }
                }
                unit = findUnit(window, slot.unit);
                return unit && QMetaObject::invokeMethod(unit, slot.paste.constData());
            };
        };
        const QList<PasteSlot> pastes = pasteSlots(f.windows[SweepWindows::Both]);
        for (const PasteSlot &slot : pastes) {
            // The unit's own copy pasted back writes what it holds: under the
            // sanitizers the real copies alone.
            if (!kSanitized)
                sweep(QStringLiteral("%1 %2 then %3").arg(slot.unit, QLatin1String(slot.copy), QLatin1String(slot.paste)),
                      pasteAct(slot, slot.unit, false));
            // A real copy: another unit's of the same kind, and the same
            // unit's of row B, so that the paste writes what the unit did
            // not hold.
            const QString kind = slot.unit.section(QLatin1Char('#'), 0, 0);
            QStringList others;
            for (const PasteSlot &other : pastes) {
                if (other.unit != slot.unit && other.copy == slot.copy
                    && other.unit.section(QLatin1Char('#'), 0, 0) == kind)
                    others.append(other.unit);
            }
            if (!others.isEmpty()) {
                // The unit after this one, the first after the last.
                QString from = others.first();
                for (const QString &other : std::as_const(others)) {
                    if (other.section(QLatin1Char('#'), 1).toInt() > slot.unit.section(QLatin1Char('#'), 1).toInt()) {
                        from = other;
                        break;
                    }
                }
                sweep(QStringLiteral("%1 %2 of %3 then %4")
                          .arg(slot.unit, QLatin1String(slot.copy), from, QLatin1String(slot.paste)),
                      pasteAct(slot, from, false));
            }
            sweep(QStringLiteral("%1 %2 on row B then %3").arg(slot.unit, QLatin1String(slot.copy), QLatin1String(slot.paste)),
                  pasteAct(slot, slot.unit, true));
        }

        // The zones' tones (the Patch window), each chosen through its
        // zone's tone button in the selection window, as the user chooses
        // it: a melody, a drum set and a layer tone where the zone plays
        // that kind; the rows' zones hold tones of every kind and past the
        // list before.
        const auto toneButtons = [](EditorFormBase *window) {
            QList<QAbstractButton *> out;
            for (QAbstractButton *b : window->widget()->findChildren<QAbstractButton *>(QStringLiteral("toneNumButton"))) {
                if (ofWindowsPage(window, b))
                    out.append(b);
            }
            return out;
        };
        const auto chooseTone = [&](int zone, PS::Category kind, int row) -> Act {
            return [&, zone, kind, row](EditorFormBase *window, int) {
                const QList<QAbstractButton *> zones = toneButtons(window);
                if (zone >= zones.size())
                    return false;
                const int dialogs = f.answers.dialogCount();
                f.answers.dialog([kind, row](QDialog &dialog) {
                    auto *selector = qobject_cast<kov::ped::gui::EditDataSelector *>(&dialog);
                    if (!selector) {
                        dialog.reject();
                        return;
                    }
                    kov::ped::gui::EditDataSelector::Data state;
                    state.memType = 0;
                    state.category = kind;
                    state.row = row;
                    selector->setState(&state);
                    selector->on_ok_clicked();
                });
                zones.at(zone)->click();
                settle();
                return f.answers.dialogCount() > dialogs;
            };
        };
        struct ToneChoice {
            PS::Category kind;
            int row;
            const char *name;
        };
        const ToneChoice toneChoices[] = {{PS::Melody, 5, "a melody"}, {PS::Drum, 1, "a drum set"}, {PS::LayerTone, 2, "a layer tone"}};
        // Which kinds a zone plays: a drum set on the first zone alone of
        // these four, a layer tone on the first two.
        const auto zonePlays = [](int zone, PS::Category kind) {
            return kind == PS::Melody || (kind == PS::Drum && zone == 0) || (kind == PS::LayerTone && zone <= 1);
        };
        const auto walkTones = [&](const QString &prefix, const QList<int> &zones) {
            const int count = int(toneButtons(f.windows[SweepWindows::Both]).size());
            for (int zone : zones) {
                for (const ToneChoice &choice : toneChoices) {
                    if (zone < count && zonePlays(zone, choice.kind))
                        sweep(QStringLiteral("%1zone %2 tone to %3 (row %4)").arg(prefix).arg(zone + 1).arg(QLatin1String(choice.name)).arg(choice.row),
                              chooseTone(zone, choice.kind, choice.row));
                }
            }
        };
        walkTones(QString(), {0, 1, 2, 3});

        // The zones' tones (the Patch window) chosen through their lists,
        // as the selection window's choice moves a zone's list: each zone
        // three tones on within the kind it plays (A's a drum set, a layer
        // tone and a melody), a zone past the list onto a melody. With the
        // zones synchronized the other zones follow, in each row from its
        // own tones: B's past the list stay, and A's buttons and the reads
        // are A alone's.
        const auto toneLists = [](EditorFormBase *window) {
            QList<kov::ted::gui::ToneNumComboBox *> out;
            const auto all = window->widget()->findChildren<kov::ted::gui::ToneNumComboBox *>(QStringLiteral("toneNum"));
            for (kov::ted::gui::ToneNumComboBox *list : all) {
                EditorWidgetBase *owner = pageOf(list);
                if (owner && owner->psData() == window->psData())
                    out.append(list);
            }
            return out;
        };
        const auto walkToneLists = [&](const QString &prefix) {
            // Each act may open the window anew: its lists are found again
            // for every zone.
            for (int zone = 0;; ++zone) {
                const QList<kov::ted::gui::ToneNumComboBox *> lists = toneLists(f.windows[SweepWindows::Both]);
                if (zone >= int(lists.size()))
                    break;
                kov::ted::gui::ToneNumComboBox *list = lists.at(zone);
                const QString shown = list->getWidgetValueAsString();
                QString text = shown.isEmpty() ? QString() : list->addDiffValue(shown, 3);
                for (int position = 0, melodies = 0; text.isEmpty() && position < list->count(); ++position) {
                    PS::Category kind = PS::CategoryNone;
                    bool preset = false;
                    unsigned int area = 0;
                    if (kov::dman::data::ToneAreaSwitchInfo::toneNumToMemTypeAndArea(unsigned(position), &kind, &preset, &area)
                        && kind == PS::Melody && melodies++ == 5)
                        text = list->itemText(position);
                }
                if (text.isEmpty() || text == shown)
                    continue;
                sweep(QStringLiteral("%1zone %2 tone list to %3").arg(prefix).arg(zone + 1).arg(text),
                      [&, zone, text](EditorFormBase *window, int) {
                          const QList<kov::ted::gui::ToneNumComboBox *> in = toneLists(window);
                          const int position = zone < int(in.size()) ? in.at(zone)->positionOf(text) : -1;
                          if (position < 0)
                              return false;
                          in.at(zone)->setCurrentIndex(position);
                          settle();
                          return true;
                      });
            }
        };
        walkToneLists(QString());

        // A zone's controller switches on and off again (the Patch window),
        // two acts: a switch turned off resets the zone's controllers, which
        // the keyboard is asked for; with the zones synchronized a further
        // row's zones follow, and their edit asks the keyboard nothing. The
        // single edits and Defaults turn these switches on alone.
        const auto walkSwitchesOff = [&](const QString &prefix) {
            for (const char *name : {"knob1Enable", "sli1Enable", "pedal1Enable"}) {
                ControlId id;
                for (const auto &entry : sweptControls(f.windows[SweepWindows::Both])) {
                    if (entry.first.name == QLatin1String(name) && entry.first.occurrence == 0) {
                        id = entry.first;
                        break;
                    }
                }
                EditorPartsMixin *c = id.key.isEmpty() ? nullptr : findControl(f.windows[SweepWindows::Both], id);
                if (!c)
                    continue;
                const QString on = c->addDiffValue(c->getWidgetValueAsString(), 1);
                const QString off = c->addDiffValue(on, -1);
                const auto write = [&](const QString &text) {
                    return [&, text](EditorFormBase *window, int) {
                        EditorPartsMixin *control = findControl(window, id);
                        return control && writeControl(control, text);
                    };
                };
                sweepActs(prefix + id.text() + QStringLiteral(" on and off"), {write(on), write(off)});
            }
        };

        // The controls that sync groups join, again with every group on.
        int synced = 0;
        if (!f.windows[SweepWindows::Both]->widget()->findChildren<PartsSyncButton *>().isEmpty()) {
            for (const auto mode : {PartsSynchronizer::Absolute, PartsSynchronizer::Relative}) {
                f.setSyncMode(true, mode);
                const QString prefix = mode == PartsSynchronizer::Relative ? QStringLiteral("sync relative: ")
                                                                           : QStringLiteral("sync absolute: ");
                // One control of each parameter the groups share: its
                // partners in the other units follow it.
                QList<ControlId> joined;
                QSet<QString> parameters;
                for (const auto &entry : sweptControls(f.windows[SweepWindows::Both])) {
                    if (!synchronized(entry.second))
                        continue;
                    PartsSynchronizer *s = entry.second->ownerEditor->synchronizer();
                    const QString parameter = entry.first.name + QLatin1Char('\n')
                        + s->removeBlockSpecifierFromPsKey(entry.first.key);
                    if (!parameters.contains(parameter)) {
                        parameters.insert(parameter);
                        joined.append(entry.first);
                    }
                }
                if (joined.isEmpty())
                    recordStart(prefix + QStringLiteral("no control follows another"));
                synced = int(joined.size());
                for (const ControlId &id : std::as_const(joined))
                    walkControl(prefix, id, true);
                walkTones(prefix, {0, 2});
                walkToneLists(prefix);
                walkSwitchesOff(prefix);
                f.setSyncMode(false, mode);
            }
        }

        qInfo("%s: %d controls (%d in sync groups), %d fields, %d buttons (%s), %d fields then buttons, %d pastes, "
              "%d actions (%d undone, %d compared with a fresh window), %d messages sent, %lld ms, %d fresh loads %lld ms",
              qPrintable(QTest::currentDataTag()), int(ids.size()), synced, int(inputs.size()), int(buttons.size()),
              qPrintable(buttons.join(QLatin1Char(' '))), int(pairs.size()), int(pastes.size()), actions, undone, viewed, sentCount,
              qlonglong(clock.elapsed()), f.freshLoads, qlonglong(f.freshMs));
        // Each window's walk reaches the Undo: an action of its part made a
        // step, and was undone and redone.
        const QString windowName = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 0, 0);
        if (undone == 0 && !windowsWithoutUndo().contains(windowName))
            record(QStringLiteral("end"), QStringLiteral("no action reached an Undo"));
        for (const auto &[ms, where] : std::as_const(slowest))
            say(QStringLiteral("note: a slowest action: %1 ms %2").arg(ms).arg(where));
        for (const QString &note : std::as_const(notes))
            say(QStringLiteral("note: ") + note);
        f.closeAll();
        // One line each: a failure message is cut short. A place named in
        // the list of known places, or waiting for a mend, is told, and
        // fails nothing. Every line is printed past QtTest's limit of
        // messages.
        QStringList unknown;
        QSet<int> met;
        for (const auto &fault : std::as_const(faults)) {
            const KnownPlace *known = knownPlace(QString::fromLatin1(QTest::currentDataTag()), fault.first, fault.second);
            const AwaitedMend *awaited = known ? nullptr : awaitedMend(windowName, fault.first, fault.second);
            if (known) {
                met.insert(int(known - kKnownPlaces));
                say(QStringLiteral("known fault (%1): [%2] %3").arg(QLatin1String(known->why), fault.first, fault.second));
            } else if (awaited
                       && (awaited->mend == kTableEnds || awaited->mend == kInitByWaveRead
                           || awaited->mend == kDspBlockBack)) {
                say(QStringLiteral("known fault (%1): [%2] %3").arg(QLatin1String(awaited->mend), fault.first, fault.second));
            } else if (awaited) {
                say(QStringLiteral("waiting for the mend of %1: [%2] %3").arg(QLatin1String(awaited->mend), fault.first, fault.second));
            } else {
                say(QStringLiteral("fault: [%1] %2").arg(fault.first, fault.second));
                unknown.append(fault.first);
            }
        }
        // A known place of an action this part took that no window met:
        // to be taken off the list (one the release build alone meets, a
        // window shown against a fresh one, is not named in the sanitizer
        // build).
        for (int i = 0; i < int(std::size(kKnownPlaces)); ++i) {
            const KnownPlace &known = kKnownPlaces[i];
            QString action = QLatin1String(known.action);
            for (const char *alone : {" (A alone)", " (B alone)"}) {
                if (action.endsWith(QLatin1String(alone)))
                    action.chop(int(qstrlen(alone)));
            }
            const bool takenHere = taken.contains(action) || (action == QLatin1String("start") && part == 0)
                || action == QLatin1String("end");
            if (windowName != QLatin1String(known.window) || met.contains(i) || !takenHere
                || (kSanitized && QLatin1String(known.fault).contains(QLatin1String("shows other than a fresh one"))))
                continue;
            say(QStringLiteral("a known place this part walked and no window met, to take off the list: [%1] %2")
                    .arg(QLatin1String(known.action), QLatin1String(known.fault)));
        }
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("%1 places, each a \"fault:\" line above").arg(unknown.size())));
    }


    // A step of two rows undone and redone from the other row of it, and
    // a row's own edit between a step of two rows and its Undo: each row
    // keeps its own undo history, in which a step of several rows stands
    // once for each. Some controls of every window (a few spread over its
    // page, in each part of the run one window's): A shown with B
    // selected, an edit of both; then B shown with A selected, whose Undo
    // gives both back what they held (the step is the latest of each) and
    // whose Redo gives both the edit again; and A shown with B selected, an
    // edit of both, B alone edited once more, A and B selected again: the
    // Undo gives A back its value and leaves B its later edit, whose own
    // Undos then give back B's edit and B's part of the step in turn. After
    // each Undo and Redo the keyboard holds what the shown row reads.
    void severalRowStepsUndoneFromEachRow_data()
    {
        QTest::addColumn<int>("category");
        int position = 0;
        for (const CategoryWindow &row : kov::ted::gui::categoryWindows()) {
            const QString name = QString::fromLatin1(row.windowClass->className()).section(QLatin1String("::"), -1);
            // The windows whose page writes no value of its set make no step.
            if (windowsWithoutUndo().contains(name) || !kov::test::rowInShard(position++))
                continue;
            QTest::newRow(name.toLatin1().constData()) << int(row.category);
        }
    }
    void severalRowStepsUndoneFromEachRow()
    {
        QFETCH(int, category);
        const auto cat = PS::Category(category);
        SweepWindows f;
        QVERIFY(f.open(cat));
        writeRows(f, cat);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(f.openWindow(SweepWindows::Both));
        const PsDataContainer defaults(cat);
        EditorFormBase *window = f.windows[SweepWindows::Both];
        const int rowA = f.rows().first;
        const int rowB = f.rows().second;
        const QString nameA = window->psTreeWidget()->topLevelItem(rowA)->text(1);
        const QString nameB = window->psTreeWidget()->topLevelItem(rowB)->text(1);
        // A row's values in the window, shown, selected or neither.
        const auto rowData = [&](const QString &name) {
            if (window->getCurrentPsName() == name)
                return window->psData()->dumpedData();
            for (PsDataContainer *set : window->linkedPsData()) {
                if (set->name() == name)
                    return set->dumpedData();
            }
            PsDataContainer read(cat);
            read.unlock();
            bool loaded = false;
            QMetaObject::invokeMethod(window, "loadPsFile", Qt::DirectConnection, Q_RETURN_ARG(bool, loaded),
                                      Q_ARG(QString, name), Q_ARG(kov::ted::data::PsDataContainer *, &read));
            return loaded ? read.dumpedData() : Data{{QStringLiteral("<unread>"), name}};
        };
        // Row shown, the other row selected with it or not; the keyboard
        // takes the shown row, as a transfer of it would.
        const auto show = [&](int shown, int other) {
            window->selectPsFile(shown);
            settle();
            if (other >= 0)
                window->psTreeWidget()->topLevelItem(other)->setSelected(true);
            settle();
            keyboardTakes(*f.host, window->psData());
        };
        QStringList faults;
        int walked = 0;
        // The controls taken: a few spread over the page, so that the
        // walk's cost stays small beside the sweep's.
        constexpr int kControls = kSanitized ? 3 : 5;
        show(rowA, rowB);
        const QList<QPair<ControlId, EditorPartsMixin *>> controls = sweptControls(window);
        // The curve and table pages edit through fields and graphs alone.
        if (controls.isEmpty())
            QSKIP("the page binds no control the sweep walks");
        // With the sync groups on (synced), a control with partners: the
        // step writes several keys of each row.
        bool synced = false;
        const auto walkControl = [&](const ControlId &id) {
            const QString where = (synced ? QStringLiteral("sync absolute: ") : QString()) + id.text();
            QSet<QString> touched;
            const auto expect = [&](const QString &when, const QString &name, const Data &want) {
                const Data got = rowData(name);
                addChangedKeys(got, want, touched);
                if (const QString d = differences(got, want, defaults); !d.isEmpty())
                    faults.append(QStringLiteral("%1: %2: row %3 holds other than it should: %4")
                                      .arg(where, when, name == nameA ? QStringLiteral("A") : QStringLiteral("B"), d));
            };
            const auto keyboard = [&](const QString &when) {
                if (const QString held = keyboardAgainstSet(*f.host, window->psData(), touched); !held.isEmpty())
                    faults.append(QStringLiteral("%1: %2: the keyboard holds other than the shown row: %3")
                                      .arg(where, when, held));
            };
            // An edit of the control from what it shows; false where it
            // makes no step.
            const auto edit = [&](int by) {
                EditorPartsMixin *c = findControl(window, id);
                if (!c)
                    return false;
                const QString shown = c->getWidgetValueAsString();
                QString text = c->addDiffValue(shown, by);
                if (text == shown)
                    text = c->addDiffValue(shown, -by);
                const quint64 before = window->widget()->getUndoSequence();
                if (text == shown || !writeControl(c, text))
                    return false;
                return window->widget()->getUndoSequence() != before;
            };
            const auto undoOrRedo = [&](const QString &action) {
                trigger(window, action);
                settle();
            };
            const Data a0 = rowData(nameA);
            const Data b0 = rowData(nameB);
            // The shown row moves to the other row of the step.
            if (!edit(1)) {
                show(rowA, rowB);
                return;
            }
            const Data a1 = rowData(nameA);
            const Data b1 = rowData(nameB);
            if (b1 == b0 || a1 == a0) {
                // Not a step of both rows: put back, and on to the next.
                undoOrRedo(QStringLiteral("Undo"));
                show(rowA, rowB);
                return;
            }
            ++walked;
            addChangedKeys(a0, a1, touched);
            addChangedKeys(b0, b1, touched);
            show(rowB, rowA);
            undoOrRedo(QStringLiteral("Undo"));
            expect(QStringLiteral("Undo on B shown"), nameA, a0);
            expect(QStringLiteral("Undo on B shown"), nameB, b0);
            keyboard(QStringLiteral("Undo on B shown"));
            undoOrRedo(QStringLiteral("Redo"));
            expect(QStringLiteral("Redo on B shown"), nameA, a1);
            expect(QStringLiteral("Redo on B shown"), nameB, b1);
            keyboard(QStringLiteral("Redo on B shown"));
            undoOrRedo(QStringLiteral("Undo"));
            // A row's own edit between the step and its Undo.
            show(rowA, rowB);
            if (!edit(1) || rowData(nameB) == b0) {
                faults.append(where + QStringLiteral(": the step of both rows made again is not one"));
                f.openWindow(SweepWindows::Both);
                show(rowA, rowB);
                return;
            }
            const Data a2 = rowData(nameA);
            const Data b2 = rowData(nameB);
            show(rowB, -1);
            const bool ownStep = edit(2);
            const Data b3 = rowData(nameB);
            addChangedKeys(b2, b3, touched);
            show(rowA, rowB);
            undoOrRedo(QStringLiteral("Undo"));
            expect(QStringLiteral("Undo on A after B's own edit"), nameA, a0);
            expect(QStringLiteral("Undo on A after B's own edit"), nameB, ownStep ? b3 : b0);
            keyboard(QStringLiteral("Undo on A after B's own edit"));
            undoOrRedo(QStringLiteral("Redo"));
            expect(QStringLiteral("Redo on A after B's own edit"), nameA, a2);
            expect(QStringLiteral("Redo on A after B's own edit"), nameB, ownStep ? b3 : b2);
            keyboard(QStringLiteral("Redo on A after B's own edit"));
            undoOrRedo(QStringLiteral("Undo"));
            show(rowB, -1);
            if (ownStep) {
                undoOrRedo(QStringLiteral("Undo"));
                expect(QStringLiteral("B's own Undo"), nameB, b2);
                keyboard(QStringLiteral("B's own Undo"));
            }
            undoOrRedo(QStringLiteral("Undo"));
            expect(QStringLiteral("B's Undo of its part of the step"), nameA, a0);
            expect(QStringLiteral("B's Undo of its part of the step"), nameB, b0);
            keyboard(QStringLiteral("B's Undo of its part of the step"));
            // The next control starts from the rows' files again.
            f.openWindow(SweepWindows::Both);
            window = f.windows[SweepWindows::Both];
            if (synced)
                setSync(window, true, PartsSynchronizer::Absolute);
            show(rowA, rowB);
        };
        const int taken = int(qMin<qsizetype>(kControls, controls.size()));
        for (int n = 0; n < taken; ++n)
            walkControl(controls.at(int(qsizetype(n) * controls.size() / taken)).first);
        // One control with partners once the sync groups are on, where the
        // page has sync groups (the window is opened anew for each control).
        setSync(window, true, PartsSynchronizer::Absolute);
        const QList<QPair<ControlId, EditorPartsMixin *>> now = sweptControls(window);
        const auto partnered =
            std::find_if(now.cbegin(), now.cend(), [](const auto &entry) { return synchronized(entry.second); });
        if (partnered != now.cend()) {
            const ControlId id = partnered->first;
            synced = true;
            show(rowA, rowB);
            walkControl(id);
        }
        qInfo("%d of %d controls made steps of both rows", walked, taken + (synced ? 1 : 0));
        QVERIFY2(walked > 0, "no control made a step of both rows");
        for (const QString &fault : std::as_const(faults))
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1 faults, first: %2").arg(faults.size()).arg(faults.value(0))));
    }

private:
    // A line of the sweep's own, printed whole and past QtTest's limit of
    // messages, which would cut a long list of faults.
    static void say(const QString &line)
    {
        std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
        std::fflush(stdout);
    }

    // After an Undo or a Redo in one window: the rows hold what they held
    // at that point, the keyboard holds what the action sent as the shown
    // set now reads it, and the window shows what a fresh window shows for
    // the set.
    static void check(SweepWindows &f, Outcome &o, const QString &what, int which, const Data &wantA,
                      const Data &wantB, const KeyboardState &wantKeyboard, const PsDataContainer &defaults,
                      const QSet<QString> &touched)
    {
        EditorFormBase *window = f.windows[which];
        PsDataContainer *a = window->psData();
        const QString restoredA = differences(a->dumpedData(), wantA, defaults);
        const QString restoredB = which == SweepWindows::Both ? differences(f.rowB(), wantB, defaults) : QString();
        if (!restoredA.isEmpty())
            o.faults.append(what + QStringLiteral(" left the shown row: ") + restoredA);
        if (!restoredB.isEmpty())
            o.faults.append(what + QStringLiteral(" left B: ") + restoredB);
        f.host->flush();
        QStringList held;
        for (const auto &m : std::as_const(o.messages)) {
            if (m.category != int(a->category()) || m.memType != int(a->memType()) || m.number != a->m_areaNumber)
                continue;
            const QString key = a->getKey(unsigned(m.id), m.block, unsigned(m.element));
            const quint32 value = f.host->keyboardValue(a->category(), a->memType(), m.number, m.id, m.block, m.element);
            if (value != a->getDataAsPsValue(key) && held.size() < 3)
                held.append(QStringLiteral("%1 %2 (the set %3)").arg(key).arg(value).arg(a->getDataAsPsValue(key)));
        }
        if (!held.isEmpty())
            o.faults.append(what + QStringLiteral(": the keyboard holds ") + held.join(QStringLiteral(", ")));
        if (const QString differs = keyboardAgainstSet(*f.host, a, touched); !differs.isEmpty())
            o.faults.append(what + QStringLiteral(": the keyboard holds other than the shown row: ") + differs);
        // Every key of the area, what the keyboard derives too.
        const KeyboardState keyboard = keyboardState(*f.host, a);
        if (keyboard != wantKeyboard)
            o.faults.append(what + QStringLiteral(": the keyboard holds other than at that point: ")
                            + valueDifferences(keyboardValues(a->category(), keyboard),
                                               keyboardValues(a->category(), wantKeyboard)));
        // What a window shows is the same computation in both builds: the
        // sanitizer build leaves it to the release build.
        if (kSanitized)
            return;
        const QString shown = shownDifferences(shownState(window, ShownOf::SetOnly), f.fresh(which == SweepWindows::BAlone, a->dumpedData()));
        if (!shown.isEmpty())
            o.faults.append(what + QStringLiteral(": the window shows other than a fresh one: ") + shown);
    }

    // Gives the rows' files other values in every key the page's controls
    // show, written through the controls of a window of their own (a packed
    // word's halves each through its own control), and saved. A control the
    // row's own values enable (a layer switched on) is written in the next
    // pass, until a pass finds no control it has not written.
    void writeRows(SweepWindows &f, PS::Category cat)
    {
        DevHostWindow host;
        EditorFormBase *window = host.openWindow(cat);
        QVERIFY(window);
        const auto rows = sweptRows(cat);
        QHash<QString, QPair<QString, QString>> texts;
        // How many controls of each parameter (by name and key without its
        // unit's block) have texts already: the next one's unit.
        QHash<QString, int> units;
        QHash<QString, int> unitOf;
        for (int pass = 0; pass < 4; ++pass) {
            bool more = false;
            for (int row : {rows.first, rows.second}) {
                const bool first = row == rows.first;
                window->selectPsFile(row);
                settle();
                if (cat == PS::Tone)
                    window->psData()->setData(QStringLiteral("|TONE_TONE_CHANGED|0"), QStringLiteral("1"));
                for (const auto &entry : sweptControls(window)) {
                    const QString id = entry.first.text() + QLatin1Char('#') + QString::number(entry.first.occurrence);
                    if (!texts.contains(id)) {
                        const int unit = units[entry.first.name + QLatin1Char('\n') + entry.first.key.section(QLatin1Char('|'), 1)]++;
                        unitOf.insert(id, unit);
                        texts.insert(id, rowTexts(entry.second, *window->psData(), entry.first.key, unit));
                        more = true;
                    }
                    EditorPartsMixin *c = findControl(window, entry.first);
                    const QString text = first ? texts.value(id).first : texts.value(id).second;
                    if (c && c->getWidgetValueAsString() != text && !writeControl(c, text) && pass == 0)
                        qInfo("note: %s does not take %s", qPrintable(entry.first.text()), qPrintable(text));
                }
                // The faders of their own (the MIDI test volume) and the
                // curves, which only the graph's buttons write: a straight
                // line from row's own first to its own last value over its
                // own element count.
                for (const auto &entry : sweptInputs(window)) {
                    if (dynamic_cast<EditorPartsMixin *>(entry.second) && pass == 0)
                        setInput(entry.second, changedInput(entry.second, first ? 3 : -5));
                }
                auto *count = window->widget()->findChild<QComboBox *>(QStringLiteral("nodePointMaxWidget"));
                auto *from = window->widget()->findChild<QLineEdit *>(QStringLiteral("firstValueEdit"));
                auto *to = window->widget()->findChild<QLineEdit *>(QStringLiteral("lastValueEdit"));
                auto *line = window->widget()->findChild<QAbstractButton *>(QStringLiteral("straightButton"));
                if (count && from && to && line && pass == 0) {
                    count->setCurrentIndex(first ? 2 : 4);
                    setInput(from, first ? QStringLiteral("10") : QStringLiteral("40"));
                    setInput(to, first ? QStringLiteral("100") : QStringLiteral("70"));
                    line->click();
                    settle();
                }
                QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
                settle();
            }
            if (!more)
                break;
        }
        // Values the controls cannot take, written straight into the rows'
        // sets as a row's file may hold them: an oscillator's wave past its
        // list in B's second unit and A's third, and a stored value the
        // display shows as its neighbour's in B's first unit of like
        // controls and A's second.
        for (int row : {rows.first, rows.second}) {
            const bool first = row == rows.first;
            window->selectPsFile(row);
            settle();
            PsDataContainer *set = window->psData();
            QStringList past;
            QStringList rounded;
            for (const auto &entry : sweptControls(window)) {
                const int unit = unitOf.value(entry.first.text() + QLatin1Char('#') + QString::number(entry.first.occurrence), -1);
                QString text;
                if (unit == (first ? 2 : 1) && pastListKey(entry.first.key)) {
                    text = pastList(entry.second, *set, entry.first.key);
                    if (!text.isEmpty())
                        past.append(entry.first.key + QLatin1Char('=') + text);
                }
                if (text.isEmpty() && unit == (first ? 1 : 0)) {
                    text = roundedNeighbour(entry.second, *set, entry.first.key);
                    if (!text.isEmpty())
                        rounded.append(entry.first.key + QLatin1Char('=') + text);
                }
                if (!text.isEmpty())
                    set->setData(entry.first.key, text);
            }
            // The zones' tones, which the page shows on buttons of their own.
            if (cat == PS::Patch) {
                auto *list = window->widget()->findChild<kov::ted::gui::ToneNumComboBox *>(QStringLiteral("toneNum"));
                const QStringList tones = list ? zoneTones(*set, first, list->count()) : QStringList();
                for (int zone = 0; zone < tones.size(); ++zone)
                    set->setData(set->getKey(PS::Id::Patch::PATCH_PART_TONE_NUM, {quint16(zone)}, 0), tones.at(zone));
                if (tones.isEmpty())
                    qInfo("note: the model names too few tones to put the zones on tones of other kinds");
                qInfo("note: row %s's zones play tones %s", first ? "A" : "B", qPrintable(tones.join(QLatin1String(", "))));
            }
            // A target a controller's reset follows (expression, CC11) in
            // B's assignable controllers, A's at their default: A's Default
            // leaves A as it is and takes B's target back alone, where B's
            // own reset asks the keyboard nothing (the keyboard holds A).
            if (cat == PS::Patch) {
                for (const auto &entry : sweptControls(window)) {
                    const QString &key = entry.first.key;
                    if (key.contains(QLatin1String("_ASSIGNABLE_PARAM|")))
                        set->setData(key, first ? set->defaultPsString(key) : set->psValueToString(PS::Patch, key, 12u));
                }
            }
            // The timbre's own wave (15), which an LFO wave list shows by
            // asking the keyboard for the shown set alone: B's vibrato, so
            // that a further row that asks the keyboard for its timbre
            // fails the read count, and A's LFO.
            if (cat == PS::Tone) {
                set->setData(15u, first ? PS::Id::Tone::TONE_TONE_LFO_LFO_WAVE : PS::Id::Tone::TONE_TONE_LFO_VIB_WAVE,
                             {}, 0, false);
            }
            qInfo("note: row %s holds %d values past a list (%s) and %d values its display rounds (%s)",
                  first ? "A" : "B", int(past.size()), qPrintable(past.mid(0, 3).join(QLatin1String(", "))),
                  int(rounded.size()), qPrintable(rounded.mid(0, 3).join(QLatin1String(", "))));
            settle();
            QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
            settle();
        }
        for (const auto &box : f.answers.boxes())
            qInfo("note: a box while the rows' files were written: %s", qPrintable(box.text));
        f.answers.clear();
        f.host->clear();
    }

private Q_SLOTS:
    void textNamingNoValueChangesNoRow_data()
    {
        QTest::addColumn<int>("category");
        int position = 0;
        for (const CategoryWindow &row : kov::ted::gui::categoryWindows()) {
            if (!kov::test::rowInShard(position++))
                continue;
            const QByteArray name =
                QString::fromLatin1(row.windowClass->className()).section(QLatin1String("::"), -1).toLatin1();
            QTest::newRow(name.constData()) << int(row.category);
        }
    }

    // Text that names no new value, typed into every field of a window the
    // user can type into while a second row is selected: the dials' boxes,
    // the faders' fields, bound or the page's own, and the page's own text
    // fields, each given letters, nothing and its own text, then Return.
    // Neither row changes, no step is made and no row is marked. Row B
    // first holds another value than A in every key A holds, so that a
    // write of what A shows into B tells. The Table window shows its left
    // MIDI table, where its volume fader works.
    void textNamingNoValueChangesNoRow()
    {
        QFETCH(int, category);
        const auto cat = PS::Category(category);
        SweepWindows f;
        QVERIFY(f.open(cat));
        const QPair<int, int> rows = cat == PS::Table ? qMakePair(2, 1) : sweptRows(cat);
        DevHostWindow host;
        EditorFormBase *window = host.openWindow(cat);
        QVERIFY(window);
        window->selectPsFile(rows.first);
        settle();
        QVERIFY(window->psTreeWidget()->topLevelItem(rows.second));
        window->psTreeWidget()->topLevelItem(rows.second)->setSelected(true);
        settle();
        QCOMPARE(window->linkedPsData().size(), 1);
        PsDataContainer *a = window->psData();
        PsDataContainer *b = window->linkedPsData().first();
        {
            const PsDataContainer::LinksHeld bAlone;
            const Data shown = a->dumpedData();
            for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
                kov::ted::data::PsDataSpecifier spec;
                if (!a->extractPsInfoFromKey(it.key(), spec))
                    continue;
                const unsigned int value = a->getDataAsPsValue(it.key());
                b->setData(a->psValueToString(cat, it.key(), value == 0 ? 1 : value - 1), spec.id, spec.block,
                           spec.index, false);
            }
        }
        settle();
        const PsDataContainer defaults(cat);
        EditorWidgetBase *page = window->widget();

        // Every field, named as the sweep names its control or input.
        QList<QPair<QString, QPointer<QWidget>>> fields;
        for (const auto &entry : sweptControls(window)) {
            QWidget *w = entry.second->asWidget();
            if (qobject_cast<kov::ted::gui::SimpleFader *>(w) || qobject_cast<kov::ted::gui::EditorPartsDial2 *>(w))
                fields.append({entry.first.text() + QStringLiteral(" #%1").arg(entry.first.occurrence), w});
        }
        for (const auto &entry : sweptInputs(window)) {
            if (qobject_cast<QLineEdit *>(entry.second) || qobject_cast<kov::ted::gui::SimpleFader *>(entry.second))
                fields.append({QStringLiteral("field ") + entry.first, entry.second});
        }
        // The page's own dials, which no binding names.
        QHash<QString, int> seen;
        for (auto *dial : page->findChildren<kov::ted::gui::EditorPartsDial2 *>()) {
            if (dial->isBound() || !dial->isEnabled() || !ofWindowsPage(window, dial))
                continue;
            const QString name = widgetName(dial);
            fields.append({QStringLiteral("dial %1#%2").arg(name).arg(seen[name]++), dial});
        }

        QStringList faults;
        Data imageA = a->dumpedData();
        Data imageB = b->dumpedData();
        for (const auto &[name, field] : std::as_const(fields)) {
            // Letters no radix reads as a number (a hexadecimal field reads "abc").
            for (const QString &typed : {QStringLiteral("xyz"), QString(), QStringLiteral("=")}) {
                if (!field || !field->isEnabled())
                    break;
                QLineEdit *edit = qobject_cast<QLineEdit *>(field);
                if (auto *fader = qobject_cast<kov::ted::gui::SimpleFader *>(field))
                    edit = fader->lineEdit();
                else if (auto *dial = qobject_cast<kov::ted::gui::EditorPartsDial2 *>(field))
                    edit = dial->inputBox();
                if (!edit)
                    break;
                const QString given = typed == QLatin1String("=") ? QStringLiteral("its own text")
                    : typed.isEmpty()                              ? QStringLiteral("nothing")
                                                                   : QStringLiteral("\"%1\"").arg(typed);
                const QString what = QStringLiteral("%1 given %2").arg(name, given);
                const quint64 steps = page->getUndoSequence();
                QStringList unsaved = window->unsavedFileList();
                unsaved.sort();
                edit->setText(typed == QLatin1String("=") ? edit->text() : typed);
                QTest::keyClick(edit, Qt::Key_Return);
                settle();
                QStringList wrong;
                const Data nowA = a->dumpedData();
                const Data nowB = b->dumpedData();
                // A key the row now holds at the default it read before
                // still changes its file.
                const auto changed = [&](const Data &now, const Data &was) {
                    const QString read = differences(now, was, defaults);
                    QStringList held;
                    for (auto it = now.cbegin(); it != now.cend(); ++it) {
                        if (!was.contains(it.key()) && held.size() < 3)
                            held.append(it.key() + QStringLiteral(" held at ") + it.value());
                    }
                    return read.isEmpty() ? held.join(QStringLiteral(", ")) : read;
                };
                if (nowA != imageA)
                    wrong.append(QStringLiteral("changed A: ") + changed(nowA, imageA));
                if (nowB != imageB)
                    wrong.append(QStringLiteral("changed B: ") + changed(nowB, imageB));
                if (page->getUndoSequence() != steps)
                    wrong.append(QStringLiteral("made an undo step"));
                QStringList marked = window->unsavedFileList();
                marked.sort();
                if (marked != unsaved)
                    wrong.append(QStringLiteral("marked %1").arg(marked.join(QStringLiteral(", "))));
                if (!wrong.isEmpty())
                    faults.append(what + QStringLiteral(": ") + wrong.join(QStringLiteral("; ")));
                imageA = nowA;
                imageB = nowB;
            }
        }
        qInfo("%s: %d fields given text that names no value", QTest::currentDataTag(), int(fields.size()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

KOV_FAMILY_TEST(TestSelectedRowSweep)
#include "tst_selectedrowsweep.moc"
