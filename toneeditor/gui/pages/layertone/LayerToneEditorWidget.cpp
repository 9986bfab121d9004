/*
 * Builds and runs the editor page of one layer tone. initialize() binds the page's own controls,
 * then creates the oscillator units and the two LFO wave selectors and places them in the form;
 * reloadListItems_Substance() fills the shared string table with the choices they show. The split
 * list behind the wave choice is loaded once and shared by all pages through statics. The
 * Init-By-Wave part sends the switch to the keyboard and remembers the last answer together with
 * the user act it belongs to.
 */
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "toneeditor/data/MidiNoteName.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/TabWidgetServices.h"
#include "toneeditor/gui/pages/layertone/LayerToneOscUnitWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/LFOWaveSelectWidget.h"

#include "ui_LayerToneEditorWidget.h"

#include <QFile>
#include <QHBoxLayout>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
using namespace PS::Id::LayerTone;

// The layer tone's own controls, in binding order.
constexpr PartsBinding kPageBindings[] = {
    {"volume", LAYERTONE_LAYERTONE_VOLUME},
    {"lfoVibRate", LAYERTONE_LAYERTONE_LFO_VIB_RATE},
    {"lfoVibAutoDelay", LAYERTONE_LAYERTONE_LFO_VIB_AUTO_DELAY},
    {"lfoVibAutoRise", LAYERTONE_LAYERTONE_LFO_VIB_AUTO_RISE},
    {"lfoVibAutoDepth", LAYERTONE_LAYERTONE_LFO_VIB_AUTO_DEPTH},
    {"lfoVibModDepth", LAYERTONE_LAYERTONE_LFO_VIB_MOD_DEPTH},
    {"lfoVibAfterDepth", LAYERTONE_LAYERTONE_LFO_VIB_AFTER_DEPTH},
    {"lfoAmpRate", LAYERTONE_LAYERTONE_LFO_LFO_RATE},
    {"lfoAmpAutoDelay", LAYERTONE_LAYERTONE_LFO_LFO_AMP_AUTO_DELAY},
    {"lfoAmpAutoRise", LAYERTONE_LAYERTONE_LFO_LFO_AMP_AUTO_RISE},
    {"lfoAmpAutoDepth", LAYERTONE_LAYERTONE_LFO_LFO_AMP_AUTO_DEPTH},
    {"lfoAmpModDepth", LAYERTONE_LAYERTONE_LFO_LFO_AMP_MOD_DEPTH},
    {"lfoAmpAfterDepth", LAYERTONE_LAYERTONE_LFO_LFO_AMP_AFTER_DEPTH},
    {"lfoFilterAutoDelay", LAYERTONE_LAYERTONE_LFO_LFO_FIL_AUTO_DELAY},
    {"lfoFilterAutoRise", LAYERTONE_LAYERTONE_LFO_LFO_FIL_AUTO_RISE},
    {"lfoFilterAutoDepth", LAYERTONE_LAYERTONE_LFO_LFO_FIL_AUTO_DEPTH},
    {"lfoFilterModDepth", LAYERTONE_LAYERTONE_LFO_LFO_FIL_MOD_DEPTH},
    {"lfoFilterAfterDepth", LAYERTONE_LAYERTONE_LFO_LFO_FIL_AFTER_DEPTH},
    {"pitch1and2Lock", LAYERTONE_LAYERTONE_PITCH_LOCK, {}, 0},
    {"pitch3and4Lock", LAYERTONE_LAYERTONE_PITCH_LOCK, {}, 1},
    {"pitch5and6Lock", LAYERTONE_LAYERTONE_PITCH_LOCK, {}, 2},
    {"detuneNumber", LAYERTONE_LAYERTONE_DETUNE_NUMBER},
};

// The oscillator parameters that show note names.
constexpr unsigned int kNoteNameIds[] = {
    LAYERTONE_LAYERTONE_OSC_KEY_RANGE_LOW,
    LAYERTONE_LAYERTONE_OSC_KEY_RANGE_HIGH,
    LAYERTONE_LAYERTONE_OSC_PITCH_KEY_FOLLOW_BASE,
    LAYERTONE_LAYERTONE_OSC_FILTER_KEY_FOLLOW_BASE,
    LAYERTONE_LAYERTONE_OSC_AMP_KEY_FOLLOW_BASE,
    LAYERTONE_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW_BASE,
    LAYERTONE_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW_BASE,
};

constexpr int kTopBoxHeight = 90;


// The split list of the run, read by the first page that asks.
struct LoadedSplitList {
    QStringList names;
    QList<unsigned int> listNumbers;
};
std::atomic<int> s_splitListReads{0};

// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised. The reference is writable: reloadListItems_OscSplit() fills the list
// through it.
LoadedSplitList &loadedSplitList()
{
    static LoadedSplitList list;
    return list;
}

} // namespace

// Stays empty until the first reloadListItems_OscSplit() fills it along with the names and list
// numbers.
QHash<unsigned int, unsigned int> LayerToneEditorWidget::s_layerSplitActualNumbers;

// ---------------------------------------------------------------- synchronizer

bool LayerTonePartsSynchronizer::isSkip(EditorPartsMixin *, EditorPartsMixin *)
{
    // Excludes no pair of controls from synchronising.
    return false;
}

// A key needs ENVELOPE together with LEVEL or TIME to count as an envelope step; other envelope
// keys take the base class's rule. A step key without a colon has no block to cut off and is
// returned whole.
QString LayerTonePartsSynchronizer::removeBlockSpecifierFromPsKey(QString key)
{
    if (key.contains(QLatin1String("ENVELOPE"))
        && (key.contains(QLatin1String("LEVEL")) || key.contains(QLatin1String("TIME")))) {
        const int colon = key.indexOf(QLatin1Char(':'));
        return colon < 0 ? key : key.mid(colon + 1);
    }
    return PartsSynchronizer::removeBlockSpecifierFromPsKey(key);
}

// ---------------------------------------------------------------- page

LayerToneEditorWidget::LayerToneEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::LayerToneEditorWidget>())
{
    ui->setupUi(this);
    // The replacement must be stored back in ui, because this page and its subclass reach the tabs
    // through that pointer from here on.
    ui->tabWidget = replaceWithServiceTabWidget(ui->tabWidget);
    ui->tabWidget->setCurrentIndex(0);
}

LayerToneEditorWidget::~LayerToneEditorWidget() = default;

EditorWidgetBase::Category LayerToneEditorWidget::category() const
{
    return PS::LayerTone;
}

void LayerToneEditorWidget::convOutPsData() {}

void LayerToneEditorWidget::initialize()
{
    setSynchronizer(new LayerTonePartsSynchronizer(psData(), this));
    bindParts(kPageBindings);

    // Each unit is built whole before it meets the page's widgets, so that
    // the style it gets there is worked out once per unit.
    auto *layout = new QHBoxLayout;
    for (int osc = 0; osc < kOscillators; ++osc) {
        auto *unit = new LayerToneOscUnitWidgetForPublish(osc, this);
        m_oscUnits.append(unit);
        initializeSubUnit(unit);
        layout->addWidget(unit, 0);
    }
    // The layout has no widget while it is being filled, so the units remain children of the page
    // until this call; installing the layout then moves them under testWidget. m_oscUnits keeps
    // the pointers in oscillator order.
    ui->testWidget->setLayout(layout);
    ui->testWidget->setContentsMargins(0, 0, 0, 0);

    // The holder must not have a layout yet, since a widget accepts only one. As the new layout
    // belongs to the holder from the start, addWidget() moves the selector into it at once, which
    // is why the selector is initialised first.
    const auto placeWave = [this](unsigned int id, QWidget *holder) {
        auto *wave = new LFOWaveSelectWidget(PS::LayerTone, int(id), this);
        initializeSubUnit(wave);
        auto *waveLayout = new QHBoxLayout(holder);
        waveLayout->addWidget(wave);
        holder->setContentsMargins(0, 0, 0, 0);
    };
    placeWave(LAYERTONE_LAYERTONE_LFO_VIB_WAVE, ui->lfoVibWave);
    placeWave(LAYERTONE_LAYERTONE_LFO_LFO_WAVE, ui->lfoAmpWave);

    addCopyPasteMenuItem(this, QStringLiteral("All Layertone"), QStringLiteral(".+"));
    ui->scrollArea->updateEventFilters();
    // Equal minimum and maximum heights fix both boxes at the same height, whatever their contents
    // ask for.
    for (QWidget *box : {static_cast<QWidget *>(ui->generalGroupBox), static_cast<QWidget *>(ui->pitchLockGroupBox)}) {
        box->setMinimumHeight(kTopBoxHeight);
        box->setMaximumHeight(kTopBoxHeight);
    }
}

QList<EditorWidgetBase *> LayerToneEditorWidget::getUnitPartsList()
{
    // Empty until initialize() has created the units.
    return m_oscUnits;
}

// ---------------------------------------------------------------- item lists

void LayerToneEditorWidget::reloadListItems_Substance()
{
    // This call is virtual, so a subclass can supply its own split lists while the rest of the
    // reload stays the same.
    reloadListItems_OscSplit();
    data::PsItemStringTable &table = data::PsItemStringTable::s_instance;
    table.assignLfoWaveList({PS::LayerTone, LAYERTONE_LAYERTONE_LFO_VIB_WAVE});
    table.assignLfoWaveList({PS::LayerTone, LAYERTONE_LAYERTONE_LFO_LFO_WAVE});
    const QStringList notes = data::MidiNoteName::get();
    for (unsigned int id : kNoteNameIds)
        table.assign({PS::LayerTone, id}, notes);
}

// Reads the given file afresh on each call and leaves the shared split list untouched; only the
// read counter changes.
LayerToneEditorWidget::SplitList LayerToneEditorWidget::readSplitList(const QString &path)
{
    ++s_splitListReads;
    return data::LayerToneSplits::read(path);
}

int LayerToneEditorWidget::splitListReads()
{
    return s_splitListReads;
}

QStringList LayerToneEditorWidget::splitNames()
{
    return loadedSplitList().names;
}

QList<unsigned int> LayerToneEditorWidget::splitListNumbers()
{
    return loadedSplitList().listNumbers;
}

void LayerToneEditorWidget::reloadListItems_OscSplit()
{
    static bool init = false;
    static QMutex m;
    if (!init) {
        QMutexLocker locker(&m);
        // Tested again under the lock, because another caller may have loaded the list while this
        // one was waiting.
        if (!init) {
            // The model's list, read once a run: a further selected row's
            // split is derived from the same list.
            ++s_splitListReads;
            const SplitList &read = data::LayerToneSplits::model();
            loadedSplitList().names = read.names;
            loadedSplitList().listNumbers = read.listNumbers;
            s_layerSplitActualNumbers = read.splitNumbers;
            init = true;
        }
    }
    // Loading happens once, but the assignments below run on every reload, so they restore these
    // two entries if something else has replaced them since.
    data::PsItemStringTable &table = data::PsItemStringTable::s_instance;
    // The choice by name carries list numbers as its values, not split numbers;
    // s_layerSplitActualNumbers translates from one to the other.
    table.assign({PS::LayerTone, LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER}, loadedSplitList().names,
                 loadedSplitList().listNumbers);
    table.assignPsList({PS::LayerTone, LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER}, PS::Split);
}

// ---------------------------------------------------------------- Init By Wave

bool LayerToneEditorWidget::isCheckOverride()
{
    return ui->overrideFromSplit->isOn();
}

void LayerToneEditorWidget::setCheckOverride(bool on)
{
    ui->overrideFromSplit->setOnOff(on);
}

// The name follows Qt's on_object_signal pattern, by which setupUi() connects slots. Renaming the
// button in the form or this slot would break the link without a compile error.
void LayerToneEditorWidget::on_overrideFromSplit_clicked()
{
    sendInitByWave(ui->overrideFromSplit->isOn());
}

void LayerToneEditorWidget::sendInitByWave(bool on)
{
    // isVisible() is also false while a parent is hidden, so nothing is sent from a page that is
    // not on show. Without a communicator the request is dropped as well.
    if (!ui->overrideFromSplit->isVisible())
        return;
    if (comm::KeyboardCommunicatorTed *comm = data::PsDataContainer::keyComm())
        comm->sendParameter(PS::Spec, PS::Id::Spec::SPEC_INIT_BY_WAVE, on ? 1 : 0, 0, 0, {}, PS::Work);
}

// The answer depends on which set asks. Say the shown set is told "on" in act 7: a further row
// changed in act 7 then gets true, but in act 8 it gets none until the shown set has asked again.
// So within an act the shown set has to be handled first.
std::optional<bool> LayerToneEditorWidget::initByWaveFor(const data::PsDataContainer *set)
{
    const quint64 act = actUnderWay();
    if (set->talksToKeyboard()) {
        // With no keyboard there, the switch holds the user's own setting.
        bool on = isCheckOverride();
        if (comm::KeyboardCommunicatorTed *comm = set->keyboard()) {
            bool ok = false;
            on = comm->receiveParameter(PS::Spec, PS::Id::Spec::SPEC_INIT_BY_WAVE, 0, 0, {}, PS::Work, &ok) != 0;
            // The value alone cannot tell "off" from no answer, so ok decides. Returning here
            // leaves the switch and the remembered act and answer as they were.
            if (!ok)
                return std::nullopt;
            setCheckOverride(on);
        }
        // Act and answer are stored as a pair, and also when the value came from the switch
        // because there is no keyboard, so further rows follow the shown one in that case too.
        m_initByWaveAct = act;
        m_initByWave = on;
        return on;
    }
    // An act of 0 means none is under way. It needs its own test because m_initByWaveAct also
    // starts at 0 and would otherwise match, handing out an answer that was never given.
    if (act == 0 || m_initByWaveAct != act)
        return std::nullopt;
    return m_initByWave;
}

// Also true when the switch stood in for an absent keyboard. A request the keyboard failed to
// answer does not count as asked.
bool LayerToneEditorWidget::initByWaveAskedInAct() const
{
    const quint64 act = actUnderWay();
    return act != 0 && m_initByWaveAct == act;
}

// ---------------------------------------------------------------- envelope areas

template <class Change>
void LayerToneEditorWidget::changeAllEnvelopeSizes(Change change)
{
    // Change is a pointer to a member function of LayerToneOscUnitWidget, called on each unit of
    // that type; others are skipped. qAsConst keeps the loop from detaching the shared list.
    for (EditorWidgetBase *unit : qAsConst(m_oscUnits)) {
        if (auto *osc = qobject_cast<LayerToneOscUnitWidget *>(unit))
            (osc->*change)();
    }
    // Done once after the loop, when all units have changed, so that the container's height is set
    // for their new state.
    setWidgetSizeMinimumHeight(ui->testWidget);
}

// This and the two methods below differ only in the unit method they pass on, so a change to the
// common steps belongs in changeAllEnvelopeSizes().
void LayerToneEditorWidget::changeAllAmpEnvelopeWidgetSize()
{
    changeAllEnvelopeSizes(&LayerToneOscUnitWidget::execAmpEnvelopeWidgetSizeChange);
}

void LayerToneEditorWidget::changeAllFilterEnvelopeWidgetSize()
{
    changeAllEnvelopeSizes(&LayerToneOscUnitWidget::execFilterEnvelopeWidgetSizeChange);
}

void LayerToneEditorWidget::changeAllPitchEnvelopeWidgetSize()
{
    changeAllEnvelopeSizes(&LayerToneOscUnitWidget::execPitchEnvelopeWidgetSizeChange);
}

// ---------------------------------------------------------------- members nothing calls

EditorWidgetBase *LayerToneEditorWidget::createOscUnitWidget(int osc)
{
    // Makes the plain unit type, while initialize() builds the ForPublish one. The result is
    // neither initialised nor added to m_oscUnits, so the envelope size changes would not reach
    // it.
    auto *unit = new LayerToneOscUnitWidget(osc, this);
    unit->setParent(this);
    return unit;
}

QLayout *LayerToneEditorWidget::createOscWidgetLayout(QWidget *parent)
{
    return new QHBoxLayout(parent);
}

void LayerToneEditorWidget::addOscWidgetToLayout(QLayout *layout, QWidget *unit, int stretch)
{
    // Any other kind of layout is left as it is and the unit is not added, because the stretch
    // argument needs a box layout.
    if (auto *box = qobject_cast<QHBoxLayout *>(layout))
        box->addWidget(unit, stretch);
}

void LayerToneEditorWidget::createScrollAreaLayout()
{
    setWidgetSizeMinimumHeight(ui->testWidget);
}

void LayerToneEditorWidget::resetWidgetTabPosition()
{
    ui->tabWidget->setCurrentIndex(0);
}

} // namespace gui
} // namespace ted
} // namespace kov
