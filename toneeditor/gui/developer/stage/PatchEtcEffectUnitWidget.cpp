/*
 * Runs the effect page: binds the reverb type, passes the DSP button's click on as a signal and
 * keeps that button's text in step with the hidden DSP list. When the host sets a DSP number, the
 * list's index change updates the text, so the number is held in one place only. The connections
 * are made in initialize, so the text follows the list only from then on.
 */
#include "toneeditor/gui/developer/stage/PatchEtcEffectUnitWidget.h"

#include "ui_PatchEtcEffectUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

constexpr PartsBinding kEffectBindings[] = {
    {"revType", Id::PATCH_SYS_REV_TYPE},
};

} // namespace

PatchEtcEffectUnitWidget::PatchEtcEffectUnitWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PatchEtcEffectUnitWidget>())
{
    ui->setupUi(this);
    // Hidden, yet still in use: its current index is the DSP number, and changing it emits the
    // signal that relabels the button.
    ui->dspSetup->hide();
}

PatchEtcEffectUnitWidget::~PatchEtcEffectUnitWidget() = default;

EditorWidgetBase::Category PatchEtcEffectUnitWidget::category() const
{
    return PS::Patch;
}

void PatchEtcEffectUnitWidget::initialize()
{
    bindParts(kEffectBindings);
    if (psData())
        connect(psData(), &data::PsDataContainer::sent, this, &PatchEtcEffectUnitWidget::onSentPsData);
    connect(ui->dspSelect, &QToolButton::clicked, this, &PatchEtcEffectUnitWidget::onDspSelectClicked);
    connect(ui->dspSetup, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PatchEtcEffectUnitWidget::updateDspSelectorButtonText);
}

void PatchEtcEffectUnitWidget::onSentPsData(PS::Category, uint, const dman::sysex::BlockNumber &, uint) {}

void PatchEtcEffectUnitWidget::setDspNumberWithoutSend(int number)
{
    data::PsDataContainer *set = psData();
    // The counter is one lower only while the control changes, so 1 becomes 0 and then 1 again.
    // Both steps go through the same pointer and must stay paired, or the set's counter remains
    // shifted. Without a set, just the control changes.
    if (set)
        --set->m_sendCounter;
    ui->dspSetup->setCurrentIndex(number);
    if (set)
        ++set->m_sendCounter;
}

void PatchEtcEffectUnitWidget::setDspLineWithoutSend(bool on)
{
    data::PsDataContainer *set = psData();
    if (set)
        --set->m_sendCounter;
    // Must stay between the two counter steps, as in setDspNumberWithoutSend, so that whatever the
    // switch triggers directly runs under the lowered count.
    ui->lineSelect->setOnOff(on);
    if (set)
        ++set->m_sendCounter;
}

void PatchEtcEffectUnitWidget::onDspSelectClicked()
{
    Q_EMIT dspSelectRequired();
}

void PatchEtcEffectUnitWidget::updateDspSelectorButtonText()
{
    const int index = ui->dspSetup->currentIndex();
    if (index < 0) {
        ui->dspSelect->setText(QString());
        return;
    }
    if (index == 0) {
        ui->dspSelect->setText(QStringLiteral("ton"));
        return;
    }
    // Index 0 is taken by "ton", so user areas start one later in the list: index 1 is area 0 and
    // index 3 is area 2. The two returned texts become the button's two lines.
    const QPair<QString, QString> text =
        ped::gui::EditDataSelector::getDataSelectorButtonText(PS::Dsp, PS::User, index - 1);
    ui->dspSelect->setText(text.first + QLatin1Char('\n') + text.second);
}

} // namespace gui
} // namespace ted
} // namespace kov
