/*
 * Edits a drum set: the LFO controls that belong to the whole drum, and one instrument at a time,
 * chosen in the key list. The constant tables tie control names to parameter ids, and initialize()
 * binds them. Picking another key runs changeInstBlock(), which moves the instrument controls and
 * the separate pitch envelope window to that instrument's block. The coarse and fine pitch faders
 * share one stored value, so their reading and writing take a path of their own. Copying an
 * instrument handles its common part and its splits as separate pieces.
 */
#include "toneeditor/gui/developer/instrument/DrumEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/MidiNoteName.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/instrument/EnvelopeKinds.h"
#include "toneeditor/gui/developer/instrument/InstrumentFaders.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/pages/tone/LFOWaveSelectWidget.h"

#include "ui_DrumEditorWidget.h"

#include <QHBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
namespace Id = dman::sysex::PS::Id::Drum;

// Must equal the number of rows in kSplitBindings, because copy and paste loop over it.
constexpr int kSplits = 4;

// The drum-wide LFO controls.
constexpr PartsBinding kLfoBindings[] = {
    {"lfoVibRate", Id::DRUM_DRUM_LFO_VIB_RATE},
    {"lfoVibAutoDelay", Id::DRUM_DRUM_LFO_VIB_AUTO_DELAY},
    {"lfoVibAutoRise", Id::DRUM_DRUM_LFO_VIB_AUTO_RISE},
    {"lfoVibAutoDepth", Id::DRUM_DRUM_LFO_VIB_AUTO_DEPTH},
    {"lfoVibModDepth", Id::DRUM_DRUM_LFO_VIB_MOD_DEPTH},
    {"lfoVibAfterDepth", Id::DRUM_DRUM_LFO_VIB_AFTER_DEPTH},
    {"lfoAmpRate", Id::DRUM_DRUM_LFO_LFO_RATE},
    {"lfoAmpAutoDelay", Id::DRUM_DRUM_LFO_LFO_AMP_AUTO_DELAY},
    {"lfoAmpAutoRise", Id::DRUM_DRUM_LFO_LFO_AMP_AUTO_RISE},
    {"lfoAmpAutoDepth", Id::DRUM_DRUM_LFO_LFO_AMP_AUTO_DEPTH},
    {"lfoAmpModDepth", Id::DRUM_DRUM_LFO_LFO_AMP_MOD_DEPTH},
    {"lfoAmpAfterDepth", Id::DRUM_DRUM_LFO_LFO_AMP_AFTER_DEPTH},
    {"lfoFilterAutoDelay", Id::DRUM_DRUM_LFO_LFO_FIL_AUTO_DELAY},
    {"lfoFilterAutoRise", Id::DRUM_DRUM_LFO_LFO_FIL_AUTO_RISE},
    {"lfoFilterAutoDepth", Id::DRUM_DRUM_LFO_LFO_FIL_AUTO_DEPTH},
    {"lfoFilterModDepth", Id::DRUM_DRUM_LFO_LFO_FIL_MOD_DEPTH},
    {"lfoFilterAfterDepth", Id::DRUM_DRUM_LFO_LFO_FIL_AFTER_DEPTH},
};

// The instrument controls, at block {instrument}; the pitch faders are
// bound after them with the pitch set-up.
constexpr PartsBinding kInstrumentBindings[] = {
    {"lineSelect", Id::DRUM_DRUM_INSTRUMENTS_LINE_SELECT, {0}},
    {"rxNoteOff", Id::DRUM_DRUM_INSTRUMENTS_RX_NOTEOFF, {0}},
    {"volume", Id::DRUM_DRUM_INSTRUMENTS_VOLUME, {0}},
    {"reverbSend", Id::DRUM_DRUM_INSTRUMENTS_REVERB_SEND, {0}},
    {"assignGroup", Id::DRUM_DRUM_INSTRUMENTS_ASSIGN_GROUP, {0}},
    {"pan", Id::DRUM_DRUM_INSTRUMENTS_PAN, {0}},
    {"chorusSend", Id::DRUM_DRUM_INSTRUMENTS_CHORUS_SEND, {0}},
    {"delaySend", Id::DRUM_DRUM_INSTRUMENTS_DELAY_SEND, {0}},
    {"dspButton", Id::DRUM_DRUM_INSTRUMENTS_DSP, {0}},
    {"tvfCutOff", Id::DRUM_DRUM_INSTRUMENTS_TVF_CUTOFF, {0}},
    {"tvfResonance", Id::DRUM_DRUM_INSTRUMENTS_TVF_RESONANCE, {0}},
    {"tvfEnvelopeDepth", Id::DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_DEPTH, {0}},
    {"tvfInitLevel", Id::DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_INIT_LEVEL, {0}},
    {"tvfAttackTime", Id::DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_TIME, {0}},
    {"tvfAttackLevel", Id::DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_LEVEL, {0}},
    {"tvfDecayTime", Id::DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_DECAY_TIME, {0}},
    {"tvfDecayLevel", Id::DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_DECAY_LEVEL, {0}},
    {"tvaInitLevel", Id::DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_INIT_LEVEL, {0}},
    {"tvaAttackTime", Id::DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_ATTACK_TIME, {0}},
    {"tvaAttackLevel", Id::DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_ATTACK_LEVEL, {0}},
    {"tvaDecayTime", Id::DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_TIME, {0}},
    {"tvaDecayLevel", Id::DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_LEVEL, {0}},
};

// Both rows carry the same id: one stored value holds the coarse and the fine part, so neither
// fader can be handled like an ordinary control. See reloadWidget() and setPsDataValueFromParts().
constexpr PartsBinding kPitchBindings[] = {
    {"dcoCoarse", Id::DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT, {0}},
    {"dcoFine", Id::DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT, {0}},
};

// Each split's "Inst Select" names the Inst set that split plays: the
// split number at {instrument, split}, listed by Inst name.
constexpr PartsBinding kSplitBindings[] = {
    {"splitUiNumber0", Id::DRUM_DRUM_INSTRUMENTS_SPLITS_NUMBER, {0, 0}},
    {"splitUiNumber1", Id::DRUM_DRUM_INSTRUMENTS_SPLITS_NUMBER, {0, 1}},
    {"splitUiNumber2", Id::DRUM_DRUM_INSTRUMENTS_SPLITS_NUMBER, {0, 2}},
    {"splitUiNumber3", Id::DRUM_DRUM_INSTRUMENTS_SPLITS_NUMBER, {0, 3}},
};

// Copy and paste have to use the same names, since a paste asks for its piece by name alone.
const QString kCommonCopy = QStringLiteral("InstrumentsCommon");

QString splitCopyName(int n)
{
    return QStringLiteral("Split%1").arg(n);
}

} // namespace

DrumEditorWidget::DrumEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::DrumEditorWidget>())
    , m_pitchWindow(new DrumPitchEnvelopeEditorWidget(this))
{
    ui->setupUi(this);
    connect(ui->assignKeySelect, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DrumEditorWidget::changeInstBlock);
    // The bool that the signal carries goes straight into setEnabled(), which undoes the disabling
    // done in on_pitchEnvButton_clicked().
    connect(m_pitchWindow, &EditorWidgetBase::closed, ui->pitchEnvButton, &QWidget::setEnabled);
    m_pitchWindow->close();
}

DrumEditorWidget::~DrumEditorWidget() = default;

// The list position serves as the instrument's block number. With nothing selected Qt reports -1,
// which is raised to 0 here; cast to quint16 it would otherwise become 65535.
int DrumEditorWidget::currentInstrument() const
{
    return qMax(0, ui->assignKeySelect->currentIndex());
}

// The pitch window edits an instrument of the same set, so it has to be handed the new set too.
void DrumEditorWidget::setPsData(data::PsDataContainer *set)
{
    m_pitchWindow->setPsDataWithoutReload(set);
    EditorWidgetBase::setPsData(set);
}

void DrumEditorWidget::reloadListItems_Inst()
{
    data::PsItemStringTable::s_instance.assignPsList(qMakePair(PS::Drum, Id::DRUM_DRUM_INSTRUMENTS_SPLITS_NUMBER),
                                                     PS::Inst);
}

// Fills the shared string table with the choices the drum's controls offer. Assign group texts and
// values are paired by position, so they must grow together: 0 reads OFF, and 1 to 15 read as
// their own number.
void DrumEditorWidget::reloadListItems_Substance()
{
    reloadListItems_Inst();
    auto &table = data::PsItemStringTable::s_instance;
    table.assignLfoWaveList(qMakePair(PS::Drum, Id::DRUM_DRUM_LFO_VIB_WAVE));
    table.assignLfoWaveList(qMakePair(PS::Drum, Id::DRUM_DRUM_LFO_LFO_WAVE));
    QStringList groups{QStringLiteral("OFF")};
    QList<unsigned int> values{0};
    for (unsigned int n = 1; n < 16; ++n) {
        groups.append(QString::number(n));
        values.append(n);
    }
    table.assign(qMakePair(PS::Drum, Id::DRUM_DRUM_INSTRUMENTS_ASSIGN_GROUP), groups, values);
}

void DrumEditorWidget::initialize()
{
    bindParts(kLfoBindings);
    bindParts(kInstrumentBindings);
    initializeSubUnitWindow(m_pitchWindow);

    const struct {
        QWidget *holder;
        unsigned int id;
    } waves[] = {{ui->lfoVibWave, Id::DRUM_DRUM_LFO_VIB_WAVE}, {ui->lfoAmpWave, Id::DRUM_DRUM_LFO_LFO_WAVE}};
    // The wave selectors have no row in the binding tables; each gets its id through its
    // constructor. Adding one to the layout reparents it from this widget to its holder.
    for (const auto &w : waves) {
        auto *selector = new LFOWaveSelectWidget(PS::Drum, int(w.id), this);
        initializeSubUnit(selector);
        auto *layout = new QHBoxLayout(w.holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(selector, 0);
    }

    bindParts(kSplitBindings);
    // A signal is passed where a slot is expected, so a combo's request is sent on as this
    // widget's own otherEditorRequired. The string is matched at run time, so its argument list
    // must agree with the declaration.
    for (PsLookupComboBox *combo : {ui->splitUiNumber0, ui->splitUiNumber1, ui->splitUiNumber2, ui->splitUiNumber3}) {
        combo->editorCategory = PS::Split;
        combo->connectSlot(this, SIGNAL(otherEditorRequired(int,QString)));
    }

    bindParts(kPitchBindings);
    InstrumentFaders::setupKeyCent(ui->dcoCoarse, ui->dcoFine, 0);

    // The last argument is a pattern for parameter names, so a shorter prefix covers more:
    // DRUM_DRUM_LFO_ takes in both groups below it. The amp and filter LFO ids share the LFO_LFO_
    // prefix, so the LFO Amp entry covers the filter values too.
    addCopyPasteMenuItem(this, QStringLiteral("All Drum"), QStringLiteral(".+"));
    addCopyPasteMenuItem(ui->lfoWidget, QStringLiteral("LFO"), QStringLiteral("DRUM_DRUM_LFO_"));
    addCopyPasteMenuItem(ui->lfoVibratoGroupBox, QStringLiteral("LFO Vibrato"), QStringLiteral("DRUM_DRUM_LFO_VIB_"));
    addCopyPasteMenuItem(ui->lfoAmpGroupBox, QStringLiteral("LFO Amp"), QStringLiteral("DRUM_DRUM_LFO_LFO_"));
    addCopyPasteMenuItem(ui->instGroupBox, QStringLiteral("All Inst Block"), QStringLiteral("DRUM_DRUM_INSTRUMENTS_"));
    // These slots are looked up by name at run time: renaming one without changing the string
    // still compiles, but the menu entry stops working.
    addContextMenuItem(QStringLiteral("Copy Current Inst Block"), SLOT(copyCurrentInstBlock()), ui->instGroupBox);
    addContextMenuItem(QStringLiteral("Paste Current Inst Block"), SLOT(pasteCurrentInstBlock()), ui->instGroupBox);

    // Filled after the binding, because Qt selects the first item added to an empty combo box, and
    // that change of index runs changeInstBlock().
    ui->assignKeySelect->addItems(data::MidiNoteName::get());
    ui->splitWidget->hide();
}

// Collects the controls that follow the selected instrument. The LFO controls are left out because
// they belong to the whole drum. Names for which findParts() gives null are dropped, so callers
// get usable pointers.
QList<EditorPartsMixin *> DrumEditorWidget::instrumentControls() const
{
    QList<EditorPartsMixin *> controls;
    for (const PartsBinding &row : kInstrumentBindings)
        controls.append(findParts(QLatin1String(row.objectName)));
    for (const PartsBinding &row : kPitchBindings)
        controls.append(findParts(QLatin1String(row.objectName)));
    for (const PartsBinding &row : kSplitBindings)
        controls.append(findParts(QLatin1String(row.objectName)));
    controls.removeAll(nullptr);
    return controls;
}

// Runs on each change of the key list, also with -1 when the selection is cleared, which counts as
// instrument 0. The pitch window must get its block number before it reloads, or it would show the
// previous instrument.
void DrumEditorWidget::changeInstBlock(int instrument)
{
    const quint16 block = quint16(qMax(0, instrument));
    InstrumentFaders::switchFirstBlock(this, instrumentControls(), block);
    m_pitchWindow->drumInstBlock = block;
    m_pitchWindow->reload();
}

// The splits sit one address level deeper, so the lookahead (?!SPLITS) keeps them out of the
// common piece and the loop copies them one by one. For instrument 36, {36} is stored as
// InstrumentsCommon, then {36, 0} to {36, 3} as Split0 to Split3.
void DrumEditorWidget::copyCurrentInstBlock()
{
    const quint16 i = quint16(currentInstrument());
    copyFromSelectedBlock({i}, QStringLiteral("DRUM_DRUM_INSTRUMENTS_(?!SPLITS)"), kCommonCopy);
    for (int n = 0; n < kSplits; ++n)
        copyFromSelectedBlock({i, quint16(n)}, QStringLiteral("DRUM_DRUM_INSTRUMENTS_SPLITS_"), splitCopyName(n));
}

void DrumEditorWidget::pasteCurrentInstBlock()
{
    // The instrument's block and its splits are pasted as one step.
    const UndoStep step(this);
    // The target is the instrument selected now, not the one copied from, which is how a block is
    // moved from one key to another. One reload after the five pastes shows the result.
    const quint16 i = quint16(currentInstrument());
    pasteToSelectedBlock({i}, kCommonCopy);
    for (int n = 0; n < kSplits; ++n)
        pasteToSelectedBlock({i, quint16(n)}, splitCopyName(n));
    reload();
}

// The button stays disabled while the window is open; the connection to closed made in the
// constructor enables it again.
void DrumEditorWidget::on_pitchEnvButton_clicked()
{
    m_pitchWindow->show();
    ui->pitchEnvButton->setEnabled(false);
}

// These controls are hidden but stay bound: their rows remain in kInstrumentBindings, so they
// still follow the selected instrument.
void DrumEditorWidget::setupForPublish()
{
    ui->chorusSend->hide();
    ui->chorusSendLabel->hide();
    ui->lineSelect->hide();
    ui->lineSelectLabel->hide();
    EditorWidgetBase::setupForPublish();
}

// Moving either pitch fader rewrites the combined value, which needs the positions of both, so the
// value argument is not used for them. The cast holds because the widget has just been compared
// with the two faders.
void DrumEditorWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    if (widget == ui->dcoCoarse || widget == ui->dcoFine)
        InstrumentFaders::writeKeyCent(this, ui->dcoCoarse, ui->dcoFine, static_cast<SimpleFader *>(widget));
    else
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
}

// A reload of either pitch fader refreshes both from a single read, since they share an id. The
// flag tells showKeyCent() which part to show: true for coarse, false for fine.
void DrumEditorWidget::reloadWidget(EditorPartsMixin *control)
{
    if (control == ui->dcoCoarse || control == ui->dcoFine) {
        const QString stored = getPsData(control);
        InstrumentFaders::showKeyCent(ui->dcoCoarse, true, stored);
        InstrumentFaders::showKeyCent(ui->dcoFine, false, stored);
    } else {
        EditorWidgetBase::reloadWidget(control);
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
