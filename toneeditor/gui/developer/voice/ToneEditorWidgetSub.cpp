/*
 * Connects a page of tone controls to their parameters and opens a separate DSP editor window. The
 * tables at the top drive the work: initialize() binds the controls, adjusts two dials and fills
 * the wave selector placeholders, while reloadListItems_Substance() supplies the lists for wave
 * and touch-table parameters. The DSP editor is created with the page and shares its data. Its
 * button is disabled while the window is open and follows the window's closed signal.
 */
#include "toneeditor/gui/developer/voice/ToneEditorWidgetSub.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/voice/WaveSelectors.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/pages/dsp/DspEditorWidget.h"

#include "ui_ToneEditorWidgetSub.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
using namespace PS::Id::Tone;

// Every bound control, in the order of the page's parts list.
constexpr PartsBinding kBindings[] = {
    {"level", TONE_TONE_LEVEL},
    {"tvfTouchSense", TONE_TONE_KEYON_PRONOUNCE_TVF_TOUCH_SENS},
    {"tvaTouchSense", TONE_TONE_KEYON_PRONOUNCE_TVA_TOUCH_SENS},
    {"octaveShift", TONE_TONE_OCT_SHIFT},
    {"chorusSend", TONE_TONE_SYS_FX_SEND_CHO_SEND},
    {"reverbSend", TONE_TONE_SYS_FX_SEND_REV_SEND},
    {"delaySend", TONE_TONE_SYS_FX_SEND_DEL_SEND},
    {"lfoVibRate", TONE_TONE_LFO_VIB_RATE},
    {"lfoVibAutoDelay", TONE_TONE_LFO_VIB_AUTO_DELAY},
    {"lfoVibAutoRise", TONE_TONE_LFO_VIB_AUTO_RISE},
    {"lfoVibAutoDepth", TONE_TONE_LFO_VIB_AUTO_DEPTH},
    {"lfoVibModDepth", TONE_TONE_LFO_VIB_MOD_DEPTH},
    {"lfoVibAfterDepth", TONE_TONE_LFO_VIB_AFTER_DEPTH},
    {"tvfCutoff", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_CUTOFF},
    {"tvfResonance", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_RESONANCE},
    {"tvfEnvelopeDepth", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH},
    {"lfoAmpRate", TONE_TONE_LFO_LFO_RATE},
    {"lfoAmpAutoDelay", TONE_TONE_LFO_LFO_AMP_AUTO_DELAY},
    {"lfoAmpAutoRise", TONE_TONE_LFO_LFO_AMP_AUTO_RISE},
    {"lfoAmpAutoDepth", TONE_TONE_LFO_LFO_AMP_AUTO_DEPTH},
    {"lfoAmpModDepth", TONE_TONE_LFO_LFO_AMP_MOD_DEPTH},
    {"lfoAmpAfterDepth", TONE_TONE_LFO_LFO_AMP_AFTER_DEPTH},
    {"lfoFilterAutoDelay", TONE_TONE_LFO_LFO_FIL_AUTO_DELAY},
    {"lfoFilterAutoRise", TONE_TONE_LFO_LFO_FIL_AUTO_RISE},
    {"lfoFilterAutoDepth", TONE_TONE_LFO_LFO_FIL_AUTO_DEPTH},
    {"lfoFilterModDepth", TONE_TONE_LFO_LFO_FIL_MOD_DEPTH},
    {"lfoFilterAfterDepth", TONE_TONE_LFO_LFO_FIL_AFTER_DEPTH},
    {"stretchTuning", TONE_TONE_STRETCH_TUNING},
    {"keyOnKffTouchSense", TONE_TONE_KEYON_PRONOUNCE_KFF_TOUCH_SENS},
    {"keyOffKffTouchSense", TONE_TONE_KEYOFF_PRONOUNCE_KFF_TOUCH_SENS},
    {"keyOffTvfTouchSense", TONE_TONE_KEYOFF_PRONOUNCE_TVF_TOUCH_SENS},
    {"keyOffTvaTouchSense", TONE_TONE_KEYOFF_PRONOUNCE_TVA_TOUCH_SENS},
    {"kffCutoff", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_CUTOFF},
    {"kffGain", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_GAIN},
    {"kffKeyOffDepth", TONE_TONE_KFF_RATE_KEYOFF_DEPTH},
    {"kffKeyOffTouchTable", TONE_TONE_KFF_KEYOFF_TOUCH_TBL},
    {"tvfKeyOffDepth", TONE_TONE_TVF_RATE_KEYOFF_DEPTH},
    {"tvfKeyOffTouchTable", TONE_TONE_TVF_KEYOFF_TOUCH_TBL},
    {"tvaKeyOffDepth", TONE_TONE_TVA_RATE_KEYOFF_DEPTH},
    {"tvaKeyOffTouchTable", TONE_TONE_TVA_KEYOFF_TOUCH_TBL},
    {"tvfKeyOffCutoff", TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_CUTOFF},
    {"tvfKeyOffResonance", TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_RESONANCE},
    {"tvfKeyOffEnvelopeDepth", TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH},
    {"kffKeyOffCutoff", TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_CUTOFF},
    {"kffKeyOffGain", TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_GAIN},
    {"dynamicPan", TONE_TONE_DYNAMIC_PANNING},
    {"postDSP", TONE_TONE_DSPPAN},
    {"portamento", TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF},
    {"legato", TONE_TONE_ADDITIONAL_LEGATO_ONOFF},
    {"monoMode", TONE_TONE_ADDITIONAL_MONOMODE_ONOFF},
    {"portamentoTime", TONE_TONE_ADDITIONAL_PORTAMENTO_TIME},
};

// The key-off depths of filter and amp are shown as stored, 0 to 127; the
// key-follow filter's keeps the centre of its row.
const char *const kUncentredDials[] = {"tvfKeyOffDepth", "tvaKeyOffDepth"};

// The wave selectors, pitch LFO first, and the placeholder each fills.
constexpr WaveSelectorPlace kWaveSelectors[] = {
    {TONE_TONE_LFO_VIB_WAVE, "lfoVibWave"},
    {TONE_TONE_LFO_LFO_WAVE, "lfoAmpWave"},
};

// These ids are also bound to controls in kBindings. A touch table entered only there would get no
// list from reloadListItems_Substance().
constexpr unsigned int kTouchTables[] = {
    TONE_TONE_KFF_KEYOFF_TOUCH_TBL,
    TONE_TONE_TVF_KEYOFF_TOUCH_TBL,
    TONE_TONE_TVA_KEYOFF_TOUCH_TBL,
};

} // namespace

ToneEditorWidgetSub::ToneEditorWidgetSub(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::ToneEditorWidgetSub>())
    , m_dspEditor(new ToneDspEditorWidget(this))
{
    // Must come first: the connection below needs the button that this call creates.
    ui->setupUi(this);
    // The signal's argument goes straight to setEnabled(), so the window itself tells the button
    // which state to take.
    connect(m_dspEditor, &EditorWidgetBase::closed, ui->dspEditButton, &QWidget::setEnabled);
    // Closed after the connection is made, so that a closed signal from this call would already
    // reach the button.
    m_dspEditor->close();
}

ToneEditorWidgetSub::~ToneEditorWidgetSub() = default;

EditorWidgetBase::Category ToneEditorWidgetSub::category() const
{
    return PS::Tone;
}

void ToneEditorWidgetSub::reloadListItems_Substance()
{
    // One static table, so the lists assigned here are seen by whatever else reads the same
    // category and id.
    data::PsItemStringTable &lists = data::PsItemStringTable::s_instance;
    // The same table places the selectors in initialize(), so a selector added to it gets both its
    // list and its place.
    for (const WaveSelectorPlace &selector : kWaveSelectors)
        lists.assignLfoWaveList({PS::Tone, selector.psId});
    for (unsigned int id : kTouchTables)
        lists.assignTableList({PS::Tone, id});
}

void ToneEditorWidgetSub::initialize()
{
    bindParts(kBindings);
    // The dials are found by object name and used without a null check. Both names must therefore
    // match an EditorPartsDial2 on this page, and renaming one in the form means changing the
    // table too.
    for (const char *name : kUncentredDials)
        findChild<EditorPartsDial2 *>(QLatin1String(name))->setDisplayOffset(0);
    // Hidden rather than deleted, so the controls inside it still exist and can be found by name.
    ui->groupBoxPanMode->hide();

    // The window gets its data first, without a reload, then its lists, and is initialized last,
    // so both are in place when its setup runs. m_psData has to be set on this page before
    // initialize() is called.
    m_dspEditor->setPsDataWithoutReload(m_psData);
    m_dspEditor->reloadListItems();
    initializeSubUnitWindow(m_dspEditor);

    placeWaveSelectors(this, kWaveSelectors);
}

// The name follows Qt's on_object_signal pattern, by which setupUi() connects slots to the form's
// widgets. Renaming the button or this slot would break the link without a compile error.
void ToneEditorWidgetSub::on_dspEditButton_clicked()
{
    m_dspEditor->show();
    // Stays off until the window's closed signal sets it again, so the button cannot be clicked
    // while the editor is open.
    ui->dspEditButton->setEnabled(false);
}

} // namespace gui
} // namespace ted
} // namespace kov
