/*
 * Edits one split on a page of bound controls and opens five further windows on the same data set.
 * Most values pass straight between control and set through the base class; fine pitch and
 * resonance are converted on the way, in setPsDataValueFromParts when edited and in reloadWidget
 * when shown. A button shows its window and disables itself, and the window's closed signal sets
 * the button's state again. The set is handed to the windows before the page itself takes it.
 */
#include "toneeditor/gui/developer/instrument/SplitEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/instrument/EnvelopeKinds.h"
#include "toneeditor/gui/developer/instrument/InstrumentFaders.h"
#include "toneeditor/gui/developer/instrument/WaveSplitEditorWidget.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include "ui_SplitEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
namespace Id = dman::sysex::PS::Id::Split;

// Fine pitch and resonance are bound here like the rest; only their values need the special
// handling further down.
constexpr PartsBinding kSplitBindings[] = {
    {"dcoFine", Id::SPLIT_PITCH_KEYCENT_PITCH_CENT},
    {"dcoCoarse", Id::SPLIT_PITCH_KEYCENT_PITCH_KEY},
    {"dcoCentPerKey", Id::SPLIT_CENT_PER_KEY},
    {"kffFilterType", Id::SPLIT_KFF_FILTER_TYPE},
    {"kffFilterGain", Id::SPLIT_KFF_GAIN},
    {"kffFilterCutoff", Id::SPLIT_KFF_CUTOFF},
    {"kffFilterTouchDepth", Id::SPLIT_KFF_TOUCHDEPTH},
    {"kffFilterTouchDepthTable", Id::SPLIT_KFF_TOUCH_TBL},
    {"kffFilterCutoffTable", Id::SPLIT_KFF_CUTOFF_KEYSCALING_TBL},
    {"kffDecayRateKsTable", Id::SPLIT_KFF_DECAYRATE_KEYSCALING_TBL},
    {"kffGainKsTable", Id::SPLIT_KFF_GAIN_KEYSCALING_TBL},
    {"tvfFilterType", Id::SPLIT_TVF_FILTER_TYPE},
    {"tvfFilterCutoff", Id::SPLIT_TVF_CUTOFF},
    {"tvfFilterCutoffTable", Id::SPLIT_TVF_CUTOFF_KEYSCALING_TBL},
    {"tvfFilterResonance", Id::SPLIT_TVF_RESONANCE},
    {"tvfFilterTouchDepth", Id::SPLIT_TVF_TOUCHDEPTH},
    {"tvfFilterTouchDepthTable", Id::SPLIT_TVF_TOUCH_TBL},
    {"tvfDecayRateKsTable", Id::SPLIT_TVF_DECAYRATE_KEYSCALING_TBL},
    {"ampVolume", Id::SPLIT_VOLUME},
    {"ampPan", Id::SPLIT_PAN},
    {"ampTouchDepth", Id::SPLIT_AMP_TOUCHDEPTH},
    {"ampTouchDepthTable", Id::SPLIT_AMP_TOUCH_TBL},
    {"ampKsTable", Id::SPLIT_AMP_KEYSCALING_TBL},
    {"tvaAttackRateTouchTable", Id::SPLIT_TVF_TVA_ATTACK_RATE_TOUCH_TBL},
    {"tvaDecayRateKsTable", Id::SPLIT_TVA_DECAYRATE_KEYSCALING_TBL},
};

// Every table parameter of the set lists the key and velocity tables.
constexpr unsigned int kTableIds[] = {
    Id::SPLIT_AMP_KEYSCALING_TBL,        Id::SPLIT_AMP_TOUCH_TBL,
    Id::SPLIT_KFF_TOUCH_TBL,             Id::SPLIT_KFF_CUTOFF_KEYSCALING_TBL,
    Id::SPLIT_KFF_GAIN_KEYSCALING_TBL,   Id::SPLIT_KFF_DECAYRATE_KEYSCALING_TBL,
    Id::SPLIT_TVF_TVA_ATTACK_RATE_TOUCH_TBL, Id::SPLIT_TVF_DECAYRATE_KEYSCALING_TBL,
    Id::SPLIT_TVF_TOUCH_TBL,             Id::SPLIT_TVF_CUTOFF_KEYSCALING_TBL,
    Id::SPLIT_TVA_TOUCH_TBL,             Id::SPLIT_TVA_DECAYRATE_KEYSCALING_TBL,
};

} // namespace

// The windows are created as children of the page, so Qt deletes them with it and the plain
// pointers need no cleanup.
SplitEditorWidget::SplitEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::SplitEditorWidget>())
    , m_waveSplit(new WaveSplitEditorWidget(this))
    , m_kff(new SplitKffEnvelopeEditorWidget(this))
    , m_tva(new SplitTvaEnvelopeEditorWidget(this))
    , m_tvf(new SplitTvfEnvelopeEditorWidget(this))
    , m_pitch(new SplitPitchEnvelopeEditorWidget(this))
{
    ui->setupUi(this);
    // The buttons exist only once setupUi has run, so the connections have to follow it. The
    // signal's argument becomes the button's enabled state.
    connect(m_waveSplit, &EditorWidgetBase::closed, ui->waveSplitButton, &QWidget::setEnabled);
    connect(m_kff, &EditorWidgetBase::closed, ui->kffEnvButton, &QWidget::setEnabled);
    connect(m_tva, &EditorWidgetBase::closed, ui->tvaEnvButton, &QWidget::setEnabled);
    connect(m_tvf, &EditorWidgetBase::closed, ui->tvfEnvButton, &QWidget::setEnabled);
    connect(m_pitch, &EditorWidgetBase::closed, ui->dcoPitchEnvButton, &QWidget::setEnabled);
    // No window is open until its button is pressed.
    for (EditorWidgetBase *window : windows())
        window->close();
}

SplitEditorWidget::~SplitEditorWidget() = default;

// The constructor, setPsData and initialize all go through this list, so a new window has to be
// added here to be closed at the start, given the set and initialized.
QList<EditorWidgetBase *> SplitEditorWidget::windows() const
{
    return {m_waveSplit, m_kff, m_tva, m_tvf, m_pitch};
}

void SplitEditorWidget::setPsData(data::PsDataContainer *set)
{
    // The windows switch first and without reloading, so that nothing the base call sets off for
    // the page meets a window still on the old set.
    for (EditorWidgetBase *window : windows())
        window->setPsDataWithoutReload(set);
    EditorWidgetBase::setPsData(set);
}

void SplitEditorWidget::reloadListItems_Substance()
{
    // The ids include SPLIT_TVA_TOUCH_TBL, which has no control among the page's bindings.
    for (unsigned int id : kTableIds)
        data::PsItemStringTable::s_instance.assignTableList(qMakePair(PS::Split, id));
}

void SplitEditorWidget::initialize()
{
    bindParts(kSplitBindings);
    // The fader is first set up from the parameter's attributes, and setupCents then adapts it to
    // signed cents.
    ui->dcoFine->setupByPsAttribute(PS::PsUtility::categoryInfo(PS::Split).attrib(Id::SPLIT_PITCH_KEYCENT_PITCH_CENT));
    InstrumentFaders::setupCents(ui->dcoFine);
    // One position stands for 128 stored steps, so the control runs from 0 to 127 and not over the
    // stored range.
    ui->tvfFilterResonance->setMinMax(0, 127);
    for (EditorWidgetBase *window : windows())
        initializeSubUnitWindow(window);
    // The last argument is a regular expression that picks parameters by name; ".+" takes in any
    // name.
    addCopyPasteMenuItem(this, QStringLiteral("All Split"), QStringLiteral(".+"));
    addCopyPasteMenuItem(ui->dcoGroupBox, QStringLiteral("Dco"), QStringLiteral("(SPLIT_PITCH)|(SPLIT_CENT_PER_KEY)"));
    addCopyPasteMenuItem(ui->filterGroupBox, QStringLiteral("Filter"),
                         QStringLiteral("(SPLIT_KFF_GAIN)|(SPLIT_TVF_CUTOFF)|(SPLIT_TVF_TOUCHDEPTH)|(SPLIT_TVF_TOUCH_"
                                        "TBL)|(SPLIT_TVF_FILTER_TBL)|(SPLIT_TVF_ENV_)|(SPLIT_LOOP_ENV_CONTROL_TVF)"));
    addCopyPasteMenuItem(ui->waveSplitGroupBox, QStringLiteral("WaveSplit"), QStringLiteral("SPLIT_WAVE_SPLITS_"));
    // Qt menus read a single & as a shortcut mark, so && is needed to display one. SPLIT_TVF_TVA_
    // is listed here, which puts the attack rate touch table with the amplifier although its name
    // starts like the filter's.
    addCopyPasteMenuItem(ui->ampTvaGroupBox, QStringLiteral("Amp&&Tva"),
                         QStringLiteral("(SPLIT_VOLUME)|(SPLIT_PAN)|(SPLIT_AMP_)|(SPLIT_TVF_TVA_)|(SPLIT_TVA_)|(SPLIT_"
                                        "LOOP_ENV_CONTROL_TVA_)"));
}

// The fine pitch is taken from the fader itself, not from the text passed in, while the resonance
// is converted from the text. Each conversion has its counterpart in reloadWidget; changing one
// side alone would make a stored value come back as a different one.
void SplitEditorWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    if (widget == ui->dcoFine) {
        ui->dcoFine->setValueToPsData(m_psData, InstrumentFaders::centsToStore(ui->dcoFine));
    } else if (widget == ui->tvfFilterResonance) {
        ui->tvfFilterResonance->setValueToPsData(m_psData, InstrumentFaders::resonanceToStore(value));
    } else {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
    }
}

void SplitEditorWidget::reloadWidget(EditorPartsMixin *control)
{
    // The base class would show the raw stored number, so these two controls are caught before it.
    if (control == ui->dcoFine)
        InstrumentFaders::showCents(ui->dcoFine, getPsData(control));
    else if (control == ui->tvfFilterResonance)
        InstrumentFaders::showResonance(ui->tvfFilterResonance, getPsData(control));
    else
        EditorWidgetBase::reloadWidget(control);
}

// Qt connects this slot by its name, on_, the button's object name and the signal, when setupUi
// runs. Renaming the button in the form without renaming the slot leaves the button without
// effect. The same holds for the four slots that follow.
void SplitEditorWidget::on_dcoPitchEnvButton_clicked()
{
    m_pitch->setVisible(true);
    // The button stays disabled until the window's closed signal sets it again.
    ui->dcoPitchEnvButton->setEnabled(false);
}

void SplitEditorWidget::on_kffEnvButton_clicked()
{
    m_kff->setVisible(true);
    ui->kffEnvButton->setEnabled(false);
}

void SplitEditorWidget::on_tvfEnvButton_clicked()
{
    m_tvf->setVisible(true);
    ui->tvfEnvButton->setEnabled(false);
}

void SplitEditorWidget::on_tvaEnvButton_clicked()
{
    m_tva->setVisible(true);
    ui->tvaEnvButton->setEnabled(false);
}

void SplitEditorWidget::on_waveSplitButton_clicked()
{
    m_waveSplit->setVisible(true);
    ui->waveSplitButton->setEnabled(false);
}

// Does directly what the closed signal of the wave split window does through its connection, and
// leaves the window as it is.
void SplitEditorWidget::enableWaveSplitButton()
{
    ui->waveSplitButton->setEnabled(true);
}

} // namespace gui
} // namespace ted
} // namespace kov
