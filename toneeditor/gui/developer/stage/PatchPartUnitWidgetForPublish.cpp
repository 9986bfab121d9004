/*
 * Puts a button in front of the tone list, which stays hidden but still holds the tone. A click
 * runs the selector, the chosen tone moves the list, and the list's text change relabels the
 * button; a tone set by code takes the same route, so the label follows the list. In the other
 * direction, the set's signals are filtered by zone and passed on as part1ToneSent and
 * part1234Changed. All this is connected only under a published editor.
 */
#include "toneeditor/gui/developer/stage/PatchPartUnitWidgetForPublish.h"

#include "ui_PatchPartUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/TypeWriterFontAssigner.h"
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"
#include "toneeditor/gui/pages/stagesetting/DataSelectButton.h"
#include "toneeditor/gui/pages/stagesetting/PatchEditorWidgetForPublish.h"

#include <QFontMetrics>


namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// The tone button is as wide as twelve "M" of its font and a margin.
constexpr int kButtonLetters = 12;
// Added once to the letters' width: if an "M" is 8 pixels wide, the button becomes 12 * 8 + 10 =
// 106 pixels.
constexpr int kButtonMargin = 10;
// The parts of the four zones.
constexpr int kZoneParts = 4;

} // namespace

PatchPartUnitWidgetForPublish::PatchPartUnitWidgetForPublish(int part, PatchEditorWidget *editor)
    : PatchPartUnitWidget(part, editor)
{
}

void PatchPartUnitWidgetForPublish::initialize()
{
    QToolButton *button = getUi()->toneSelect;
    // The font goes on before the width is measured, since the measurement uses the button's
    // current font.
    TypeWriterFontAssigner::set(button);
    button->setFixedWidth(kButtonLetters * QFontMetrics(button->font()).horizontalAdvance(QLatin1Char('M'))
                          + kButtonMargin);
    PatchPartUnitWidget::initialize();
    // The parent is the editor given to the constructor. If it is of another kind, the tone list
    // stays visible and the button stays hidden, as the base constructor left them.
    if (!qobject_cast<PatchEditorWidgetForPublish *>(parent()))
        return;
    getUi()->tone->hide();
    button->show();
    connect(button, &QToolButton::clicked, this, &PatchPartUnitWidgetForPublish::onToneSelectClick);
    connect(getUi()->tone, &QComboBox::currentTextChanged, this,
            &PatchPartUnitWidgetForPublish::onToneComboBoxIndexChanged);
    // The connections go to the set present at this moment; without one, neither report is
    // connected.
    if (data::PsDataContainer *set = psData()) {
        connect(set, &data::PsDataContainer::sent, this, &PatchPartUnitWidgetForPublish::onSentPsData);
        connect(set, qOverload<PS::Category, uint, const dman::sysex::BlockNumber &, uint>(&data::PsDataContainer::changed),
                this, &PatchPartUnitWidgetForPublish::onChangedPsData);
    }
    // The list may already stand on the set's tone: label the button now,
    // not only at the list's next move.
    onToneComboBoxIndexChanged(getUi()->tone->currentText());
}

QPair<QString, QString> PatchPartUnitWidgetForPublish::toneNumToAreaAndNameText(unsigned int toneNumber)
{
    PS::Category category = PS::Melody;
    bool preset = true;
    unsigned int area = 0;
    // A number outside the table, say 5000, comes back as "5000" with an empty name, so the button
    // reads "5000" above an empty line.
    if (!dman::data::ToneAreaSwitchInfo::toneNumToMemTypeAndArea(toneNumber, &category, &preset, &area))
        return {QString::number(toneNumber), QString()};
    return ped::gui::EditDataSelector::getDataSelectorButtonText(category, preset ? PS::Preset : PS::User, int(area));
}

unsigned int PatchPartUnitWidgetForPublish::toneNumberOf(const QString &text) const
{
    data::PsDataContainer *set = psData();
    ToneNumComboBox *tone = getUi()->tone;
    // Without a set the text cannot be converted, so the list's current index stands in as the
    // tone number.
    return set ? set->stringToPsValue(text, tone->makePsDataKey(set)) : unsigned(tone->currentIndex());
}

void PatchPartUnitWidgetForPublish::onToneComboBoxIndexChanged(QString toneText)
{
    const QPair<QString, QString> text = toneNumToAreaAndNameText(toneNumberOf(toneText));
    getUi()->toneSelect->setText(text.first + QLatin1Char('\n') + text.second);
}

void PatchPartUnitWidgetForPublish::setPart1ToneAreaWithoutSend(int toneNumber)
{
    data::PsDataContainer *set = psData();
    if (zone() != 0 || !set)
        return;
    --set->m_sendCounter;
    // The tone number serves directly as the list index. Moving the list also relabels the button,
    // and the counter must be raised again afterwards.
    getUi()->tone->setCurrentIndex(toneNumber);
    ++set->m_sendCounter;
}

void PatchPartUnitWidgetForPublish::onToneSelectClick()
{
    const int tone = DataSelectButton::execTone(toneNumberOf(getUi()->tone->currentText()), unsigned(zone()));
    // A negative result means there is no tone to take over. The session check comes after the
    // dialog, and a refusal leaves the list where it was.
    if (tone < 0 || !checkBulkSessionEnabled())
        return;
    getUi()->tone->setCurrentIndex(tone);
}

void PatchPartUnitWidgetForPublish::onSelectTone(bool isPreset, PS::Category category, int row, QString)
{
    if (row < 0)
        return;
    // The row counts within one category and one memory type, so it is converted to an overall
    // tone number before it can index the list.
    getUi()->tone->setCurrentIndex(int(DataSelectButton::toneOfChoice(isPreset ? PS::Preset : PS::User, category, row)));
}

void PatchPartUnitWidgetForPublish::onSentPsData(PS::Category category, uint id,
                                                 const dman::sysex::BlockNumber &block, uint)
{
    // The set announces sends for other zones too, so both this unit and the block must be zone 0.
    // The empty test has to precede at(0), which needs an element.
    if (category == PS::Patch && id == Id::PATCH_PART_TONE_NUM && zone() == 0 && !block.isEmpty() && block.at(0) == 0)
        Q_EMIT part1ToneSent();
}

void PatchPartUnitWidgetForPublish::onChangedPsData(PS::Category category, uint id,
                                                    const dman::sysex::BlockNumber &block, uint index)
{
    data::PsDataContainer *set = psData();
    if (!set || category != PS::Patch || zone() >= kZoneParts || block.isEmpty() || block.at(0) != zone())
        return;
    // The signal carries no value, so it is read back from the set. Any patch id under this zone's
    // block is reported, zone settings included, while setPart1234DataWithoutSend() accepts only
    // the part values it lists.
    Q_EMIT part1234Changed(uint(zone()), id, set->getData(id, block, index));
}

} // namespace gui
} // namespace ted
} // namespace kov
