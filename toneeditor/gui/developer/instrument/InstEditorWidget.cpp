/*
 * Runs the page for one instrument's parameters and owns four envelope windows, which are built
 * hidden and opened by buttons. A table binds controls to parameter ids by object name; initialize
 * then corrects the few whose range or meaning differs from the plain binding. Edits and reloads
 * pass through two overrides that convert the pitch pair and the resonance and leave the other
 * controls to the base class. The windows are given the same parameter set as the page, so both
 * sides edit the same data.
 */
#include "toneeditor/gui/developer/instrument/InstEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/instrument/EnvelopeKinds.h"
#include "toneeditor/gui/developer/instrument/InstrumentFaders.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include "ui_InstEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
namespace Id = dman::sysex::PS::Id::Inst;

// In binding order; the coarse and fine faders share the pitch word and
// are set up after binding.
constexpr PartsBinding kInstBindings[] = {
    {"dcoCoarse", Id::INST_PITCH_KEYCENT_PITCH_KEY_CENT},
    {"dcoFine", Id::INST_PITCH_KEYCENT_PITCH_KEY_CENT},
    {"waveNumber", Id::INST_WAVE_NUMBER},
    {"waveStartType", Id::INST_WAVE_START_TYPE},
    {"waveLoopType", Id::INST_WAVE_LOOP_TYPE},
    {"kffFilterGain", Id::INST_KFF_GAIN},
    {"kffFilterType", Id::INST_KFF_FILTER_TYPE},
    {"kffFilterTouchDepth", Id::INST_KFF_TOUCHDEPTH},
    {"kffFilterTouchDepthTable", Id::INST_KFF_TOUCH_TBL},
    {"tvfFilterType", Id::INST_TVF_FILTER_TYPE},
    {"tvfFilterResonance", Id::INST_TVF_RESONANCE},
    {"tvfFilterTouchDepth", Id::INST_TVF_TOUCHDEPTH},
    {"tvfFilterTouchDepthTable", Id::INST_TVF_TOUCH_TBL},
    {"kffFilterCutoff", Id::INST_KFF_CUTOFF},
    {"tvfFilterCutoff", Id::INST_TVF_CUTOFF},
    {"ampVolume", Id::INST_VOLUME},
    {"ampTouchDepth", Id::INST_AMP_TOUCHDEPTH},
    {"ampTouchTable", Id::INST_AMP_TOUCH_TBL},
    {"tvaTouchDepth", Id::INST_TVA_TOUCH_DEPTH},
    {"tvaTouchDepthTable", Id::INST_TVA_TOUCH_TBL},
    {"tvaAttackRateTouchTable", Id::INST_TVF_TVA_ATTACK_RATE_TOUCH_TBL},
};

// Faders that take range, default and display offset from the category's
// own row once more, over any per-key row the binding found.
constexpr struct {
    // Has to name a SimpleFader of the form, because initialize uses the pointer it finds
    // directly.
    const char *objectName;
    unsigned int id;
} kCategoryRows[] = {
    {"tvfFilterCutoff", Id::INST_TVF_CUTOFF},
    {"tvfFilterTouchDepth", Id::INST_TVF_TOUCHDEPTH},
    {"ampVolume", Id::INST_VOLUME},
    {"ampTouchDepth", Id::INST_AMP_TOUCHDEPTH},
};

// Parameters whose choices are tables; reloadListItems_Substance assigns each of them a table
// list.
constexpr unsigned int kTableIds[] = {Id::INST_KFF_TOUCH_TBL, Id::INST_TVF_TOUCH_TBL,
                                      Id::INST_TVF_TVA_ATTACK_RATE_TOUCH_TBL, Id::INST_TVA_TOUCH_TBL,
                                      Id::INST_AMP_TOUCH_TBL};

} // namespace

InstEditorWidget::InstEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::InstEditorWidget>())
    , m_kff(new InstKffEnvelopeEditorWidget(this))
    , m_tva(new InstTvaEnvelopeEditorWidget(this))
    , m_tvf(new InstTvfEnvelopeEditorWidget(this))
    , m_pitch(new InstPitchEnvelopeEditorWidget(this))
{
    ui->setupUi(this);
    // Hidden explicitly, so that they stay closed until a button slot shows them. As children of
    // the page they are deleted with it.
    for (EditorWidgetBase *window : windows())
        window->hide();
}

InstEditorWidget::~InstEditorWidget() = default;

// The one list behind hiding, set changes and initialization; a window left out of it would miss
// all three.
QList<EditorWidgetBase *> InstEditorWidget::windows() const
{
    return {m_kff, m_tva, m_tvf, m_pitch};
}

void InstEditorWidget::setPsData(data::PsDataContainer *set)
{
    // The windows are moved to the new set first and without a reload, so whatever the base call
    // below sets off finds page and windows on the same set.
    for (EditorWidgetBase *window : windows())
        window->setPsDataWithoutReload(set);
    EditorWidgetBase::setPsData(set);
}

void InstEditorWidget::reloadListItems_Substance()
{
    auto &table = data::PsItemStringTable::s_instance;
    // The wave number's choices are the entries of the WaveParam category. Keys pair the category
    // with the id, so an equal id in another category keeps its own list.
    table.assignPsList(qMakePair(PS::Inst, Id::INST_WAVE_NUMBER), PS::WaveParam);
    for (unsigned int id : kTableIds)
        table.assignTableList(qMakePair(PS::Inst, id));
}

void InstEditorWidget::initialize()
{
    // Must come first: the calls after it replace ranges and settings that the binding has just
    // made.
    bindParts(kInstBindings);
    InstrumentFaders::setupKeyCent(ui->dcoCoarse, ui->dcoFine);
    // The fader runs in its own 0 to 127 scale; the two resonance helpers convert to and from the
    // stored value.
    ui->tvfFilterResonance->setMinMax(0, 127);
    const auto &info = PS::PsUtility::categoryInfo(PS::Inst);
    for (const auto &row : kCategoryRows)
        findChild<SimpleFader *>(QLatin1String(row.objectName))->setupByPsAttribute(info.attrib(row.id));
    ui->waveNumber->editorCategory = PS::WaveParam;
    // Passes the control's request for another editor on as the page's own signal. The signature
    // is matched as text at run time, so a misspelling would still compile.
    ui->waveNumber->connectSlot(this, SIGNAL(otherEditorRequired(int,QString)));
    for (EditorWidgetBase *window : windows())
        initializeSubUnitWindow(window);
    // The last argument is a pattern over parameter names, and ".+" takes them all. The attack
    // rate touch table shared by TVF and TVA goes with the amp group through its TVF_TVA
    // alternative; the filter pattern doesn't list it. The doubled ampersand shows as a single
    // one, since a lone one marks a menu shortcut.
    addCopyPasteMenuItem(this, QStringLiteral("All Inst"), QStringLiteral(".+"));
    addCopyPasteMenuItem(ui->dcoGroupBox, QStringLiteral("DCO"), QStringLiteral("INST_PITCH_"));
    addCopyPasteMenuItem(ui->filterGroupBox, QStringLiteral("Filter"),
                         QStringLiteral("INST_((KFF)|(LOOP_ENV_CONTROL_TVF)|(TVF_((TOUCH)|(FILTER)|(CUTOFF)|(ENV))))"));
    addCopyPasteMenuItem(ui->waveGroupBox, QStringLiteral("Wave"), QStringLiteral("INST_WAVE_"));
    addCopyPasteMenuItem(ui->ampTvaGroupBox, QStringLiteral("Amp&&TVA"),
                         QStringLiteral("INST_((VOLUME)|(AMP)|(TVF_TVA)|(TVA)|(LOOP_ENV_CONTROL_TVA))"));
}

void InstEditorWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    if (widget == ui->dcoCoarse || widget == ui->dcoFine) {
        // Both faders make one pitch word, whichever moved.
        InstrumentFaders::writeKeyCent(this, ui->dcoCoarse, ui->dcoFine, static_cast<SimpleFader *>(widget));
    } else if (widget == ui->tvfFilterResonance) {
        // Converted before storing, because the fader's number is not the one the set holds.
        ui->tvfFilterResonance->setValueToPsData(m_psData, InstrumentFaders::resonanceToStore(value));
    } else {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
    }
}

void InstEditorWidget::reloadWidget(EditorPartsMixin *control)
{
    // Both faders read the same pitch word, so the helper is told whether to show the coarse or
    // the fine part of it. The cast is sound because the comparison has already identified the
    // control.
    if (control == ui->dcoCoarse || control == ui->dcoFine)
        InstrumentFaders::showKeyCent(static_cast<SimpleFader *>(control->asWidget()), control == ui->dcoCoarse,
                                      getPsData(control));
    else if (control == ui->tvfFilterResonance)
        InstrumentFaders::showResonance(ui->tvfFilterResonance, getPsData(control));
    else
        EditorWidgetBase::reloadWidget(control);
}

void InstEditorWidget::on_kffEnvButton_clicked()
{
    // The window was bound to the set together with the page, so showing it is enough. The slot is
    // connected through its name, and renaming the button in the form would cut that link without
    // a compile error.
    m_kff->setVisible(true);
}

void InstEditorWidget::on_tvaEnvButton_clicked()
{
    m_tva->setVisible(true);
}

void InstEditorWidget::on_pitchEnvButton_clicked()
{
    m_pitch->setVisible(true);
}

void InstEditorWidget::on_tvfEnvButton_clicked()
{
    // Opening a window leaves the others as they are, so several envelopes can be edited side by
    // side.
    m_tvf->setVisible(true);
}

} // namespace gui
} // namespace ted
} // namespace kov
