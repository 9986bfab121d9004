/*
 * Binds the tempo control to patch data, and gives the arpeggio and phrase key-range boxes a
 * strict order should one of their edits arrive. Separately, it translates between one running
 * index, which counts presets first and user areas after them, and the pair of area and memory
 * type. The label and index helpers count presets in the dictionary while the dialog path counts
 * them in the model, so an index must be read with the same count it was made with.
 */
#include "toneeditor/gui/developer/stage/PatchEtcSequencesUnitWidget.h"

#include "ui_PatchEtcSequencesUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/gui/developer/stage/StrictKeyRange.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"
#include "toneeditor/gui/pages/stagesetting/DataSelectButton.h"

#include <memory>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

constexpr PartsBinding kSequencesBindings[] = {
    {"tempo", Id::PATCH_ETC_TEMPO},
};

} // namespace

PatchEtcSequencesUnitWidget::PatchEtcSequencesUnitWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PatchEtcSequencesUnitWidget>())
{
    ui->setupUi(this);
    ui->stepSeqNumber->hide();
    ui->arpeggioType->hide();
    ui->phraseNumber->hide();
}

// Defaulted here and not in the header, because deleting the form through the unique_ptr needs the
// complete Ui class, which the header only declares.
PatchEtcSequencesUnitWidget::~PatchEtcSequencesUnitWidget() = default;

EditorWidgetBase::Category PatchEtcSequencesUnitWidget::category() const
{
    return PS::Patch;
}

void PatchEtcSequencesUnitWidget::initialize()
{
    bindParts(kSequencesBindings);
    ui->looperBase->hide();
}

void PatchEtcSequencesUnitWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    // The qualified call goes straight to the base; an unqualified one would re-enter this
    // override without end. Capturing by reference is enough because the helper runs it before
    // returning, if at all.
    const auto write = [&] { EditorWidgetBase::setPsDataValueFromParts(widget, value); };
    // The key-range boxes are bound to nothing yet, so only the tempo's edits
    // reach this; a binding of them gets the strict order.
    if (widget == ui->arpeggioKeyRangeLow || widget == ui->arpeggioKeyRangeHigh)
        keepKeyRangeStrict(widget, ui->arpeggioKeyRangeLow, ui->arpeggioKeyRangeHigh, write);
    else if (widget == ui->phraseKeyRangeLow || widget == ui->phraseKeyRangeHigh)
        keepKeyRangeStrict(widget, ui->phraseKeyRangeLow, ui->phraseKeyRangeHigh, write);
    else
        write();
}

void PatchEtcSequencesUnitWidget::indexToAreaAndMemType(Category category, int index, int &area, MemType &memType)
{
    DataSelectButton::indexToAreaAndMemType(index, DataSelectButton::dictionaryPresetCount(category), area, memType);
}

void PatchEtcSequencesUnitWidget::setDataSelectButtonText(int index, Category category, QToolButton *button)
{
    DataSelectButton::setText(index, category, DataSelectButton::dictionaryPresetCount(category), button);
}

void PatchEtcSequencesUnitWidget::execDataSelect(Category category, QComboBox *box)
{
    // The dialog's rows are the model's list; counting the presets there on
    // the way back too keeps the chosen row the index the box gets.
    const int presets = DataSelectButton::modelPresetCount(category);
    int area = 0;
    MemType memType = PS::Preset;
    DataSelectButton::indexToAreaAndMemType(box->currentIndex(), presets, area, memType);
    // The dialog goes with its temporary parent when this ends.
    auto holder = std::make_unique<QWidget>();
    auto *dialog = new ped::gui::EditDataSelector(holder.get());
    ped::gui::EditDataSelector::Data state;
    // The dialog's state codes memory as 0 for preset and 1 otherwise; the choice is read back
    // below in the same coding.
    state.memType = memType == PS::Preset ? 0 : 1;
    state.category = category;
    state.row = area;
    dialog->setState(&state);
    if (dialog->exec() != QDialog::Accepted)
        return;
    const ped::gui::EditDataSelector::Data &chosen = dialog->lastState();
    // Preset rows keep their number and user rows follow them: with 100 presets, preset row 5
    // gives index 5 and user row 5 gives index 105. The state is read while the holder still keeps
    // the dialog alive.
    box->setCurrentIndex(chosen.memType == 0 ? chosen.row : chosen.row + presets);
}

void PatchEtcSequencesUnitWidget::on_stepSeqNumberButton_clicked() {}
void PatchEtcSequencesUnitWidget::on_arpeggioTypeButton_clicked() {}
void PatchEtcSequencesUnitWidget::on_phraseNumberButton_clicked() {}
void PatchEtcSequencesUnitWidget::on_stepSeqNumber_currentIndexChanged(int) {}
void PatchEtcSequencesUnitWidget::on_arpeggioType_currentIndexChanged(int) {}
void PatchEtcSequencesUnitWidget::on_phraseNumber_currentIndexChanged(int) {}

} // namespace gui
} // namespace ted
} // namespace kov
