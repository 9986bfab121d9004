/*
 * Builds the page of settings common to the whole stage, along with thirteen assignment editors:
 * four knobs, six sliders, the wheel and two pedals. Initialization binds the page's own controls,
 * then creates, places and initializes each editor and keeps it in one of two lists. The phrase
 * number lives in a hidden combo box: the visible button hands that combo to DataSelectButton, and
 * a change of the combo's index updates the button's text.
 */
#include "toneeditor/gui/pages/stagesetting/PatchCommonUnitWidget.h"

#include "ui_PatchCommonUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/TypeWriterFontAssigner.h"
#include "toneeditor/gui/pages/stagesetting/DataSelectButton.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonKnobSliEditWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonPedalEditWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

constexpr PartsBinding kCommonBindings[] = {
    {"tempo", Id::PATCH_ETC_TEMPO},
    {"arpCombo", Id::PATCH_ETC_ADDITIONAL_ARPEGGIO_HOLD},
    {"phraseCombo", Id::PATCH_ETC_PHRASE_SEQ_NUMBER},
    {"hammerresponse", Id::PATCH_ETC_HAMMER_RESPONSE},
};

constexpr int kKnobs = 4;
constexpr int kSliders = 6;
constexpr int kSlidersPerRow = 3;
constexpr int kPedals = 2;
constexpr int kPhraseNumbers = 1000;
constexpr int kAreaMargin = 3;

// The constructor installs the layout on area, which then owns it. The area must have no layout
// yet, since Qt does not replace an existing one.
template <class Layout>
Layout *areaLayout(QWidget *area)
{
    auto *layout = new Layout(area);
    layout->setContentsMargins(kAreaMargin, kAreaMargin, kAreaMargin, kAreaMargin);
    return layout;
}

} // namespace

PatchCommonUnitWidget::PatchCommonUnitWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PatchCommonUnitWidget>())
{
    ui->setupUi(this);
    // The combo is still bound to the phrase parameter, so it must exist even though the user sees
    // only phraseButton.
    ui->phraseCombo->hide();
    TypeWriterFontAssigner::set(ui->phraseButton);
}

PatchCommonUnitWidget::~PatchCommonUnitWidget() = default;

EditorWidgetBase::Category PatchCommonUnitWidget::category() const
{
    return PS::Patch;
}

void PatchCommonUnitWidget::initialize()
{
    bindParts(kCommonBindings);

    // Each unit is placed before it is built: it is styled where it stays.

    auto *knobs = areaLayout<QHBoxLayout>(ui->knobEditWidget);
    for (int i = 0; i < kKnobs; ++i) {
        auto *unit = new PatchCommonKnobSliEditWidget(this, i, PatchCommonKnobSliEditWidget::Knob);
        knobs->addWidget(unit);
        initializeSubUnit(unit);
        // The order of appending is what assignEditors promises: knobs at 0 to 3, sliders at 4 to
        // 9, the wheel at 10.
        m_assignEditors.append(unit);
    }
    auto *sliders = areaLayout<QGridLayout>(ui->sliderEditWidget);
    for (int i = 0; i < kSliders; ++i) {
        auto *unit = new PatchCommonKnobSliEditWidget(this, i, PatchCommonKnobSliEditWidget::Slider);
        // Fills row by row: Slider 5 (i = 4) lands in row 1, column 1.
        sliders->addWidget(unit, i / kSlidersPerRow, i % kSlidersPerRow);
        initializeSubUnit(unit);
        m_assignEditors.append(unit);
    }
    auto *modulation = areaLayout<QHBoxLayout>(ui->modEditWidget);
    // The index 0 has no effect for the wheel, whose title, blocks and enable id leave it out.
    auto *wheel = new PatchCommonKnobSliEditWidget(this, 0, PatchCommonKnobSliEditWidget::Modulation);
    modulation->addWidget(wheel);
    initializeSubUnit(wheel);
    m_assignEditors.append(wheel);
    auto *pedals = areaLayout<QHBoxLayout>(ui->pedalEditWidget);
    for (int i = 0; i < kPedals; ++i) {
        auto *unit = new PatchCommonPedalEditWidget(this, i);
        pedals->addWidget(unit);
        initializeSubUnit(unit);
        m_pedalEditors.append(unit);
    }

    ui->scrollArea->updateEventFilters();
    ui->phraseButton->setStyleSheet(panelDataSelectorStyleSheet(QStringLiteral("QToolButton")));
}

void PatchCommonUnitWidget::reloadListItems_Substance()
{
    auto &table = data::PsItemStringTable::s_instance;
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_ADDITIONAL_ARPEGGIO_HOLD),
                 {QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("Hold")});
    QStringList phrases;
    // Counts from 0 to 999, so each row's position equals the phrase number it shows.
    for (int n = 0; n < kPhraseNumbers; ++n)
        phrases << QString::number(n);
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_PHRASE_SEQ_NUMBER), phrases);
}

// No connect call names this slot: setupUi links it through its name, so renaming the slot or the
// button breaks the link without a compile error.
void PatchCommonUnitWidget::on_phraseButton_clicked()
{
    DataSelectButton::exec(PS::PhraseDir, DataSelectButton::dictionaryPresetCount(PS::PhraseDir), ui->phraseCombo);
}

// Qt emits this signal for index changes made by the program as well as by the user, so the
// button's text can follow a loaded value too.
void PatchCommonUnitWidget::on_phraseCombo_currentIndexChanged(int index)
{
    if (!DataSelectButton::labelsShowing(*this, psData()))
        return;
    DataSelectButton::setText(index, PS::PhraseDir, DataSelectButton::dictionaryPresetCount(PS::PhraseDir),
                              ui->phraseButton);
}

} // namespace gui
} // namespace ted
} // namespace kov
