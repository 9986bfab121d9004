#include "toneeditor/gui/pages/stagesetting/PatchZoneWidget.h"

#include "ui_PatchZoneWidget.h"

#include "toneeditor/gui/pages/stagesetting/PatchZoneSynchronizer.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneUnitWidget.h"

#include <QHBoxLayout>
#include <QScrollBar>

namespace kov {
namespace ted {
namespace gui {

namespace {

// The keyboard under the units: 128 keys from C, white keys 14 by 55 pixels,
// black keys 8 by 35, so that its 75 white keys fill the row of four units.
constexpr int kWhiteKeyWidth = 14;
constexpr int kWhiteKeyLength = 55;
constexpr int kBlackKeyWidth = 8;
constexpr int kBlackKeyLength = 35;

} // namespace

PatchZoneWidget::PatchZoneWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PatchZoneWidget>())
{
    ui->setupUi(this);
}

PatchZoneWidget::~PatchZoneWidget() = default;

EditorWidgetBase::Category PatchZoneWidget::category() const
{
    return dman::sysex::PS::Patch;
}

void PatchZoneWidget::initialize()
{
    // Every unit adopted below shares this synchronizer.
    setSynchronizer(new PatchZoneSynchronizer(psData(), this));

    m_keyWidget = new PatchZoneUnitKeyWidget(this, this, kWhiteKeyWidth, kWhiteKeyLength, kBlackKeyWidth,
                                             kBlackKeyLength, KeyboadWidget::Midi128);
    // Each unit is placed before it is built: it is styled where it stays.
    auto *keyLayout = new QHBoxLayout(ui->keyWidget);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    keyLayout->addWidget(m_keyWidget);
    initializeSubUnit(m_keyWidget);

    auto *unitLayout = new QHBoxLayout(ui->zoneUnit);
    unitLayout->setContentsMargins(0, 0, 0, 0);
    unitLayout->setSpacing(2);
    for (int zone = 0; zone < kZones; ++zone) {
        auto *unit = new PatchZoneUnitWidget(zone, this);
        unitLayout->addWidget(unit);
        initializeSubUnit(unit);
        m_units.append(unit);
    }
    unitLayout->addStretch();

    // The keyboard's row keeps its own height, with room for its scroll bar;
    // the zone units above take the rest of the page.
    QScrollArea *keys = ui->scrollArea_2;
    keys->setFixedHeight(ui->scrollAreaWidgetContents_2->sizeHint().height() + 2 * keys->frameWidth()
                         + keys->horizontalScrollBar()->sizeHint().height());

    ui->scrollArea->updateEventFilters();
    ui->scrollArea_2->updateEventFilters();
}

void PatchZoneWidget::setZoneKeyRangeWithNum(int low, int high, int zone)
{
    m_units.at(zone)->setZoneKeyRange(low, high);
}

void PatchZoneWidget::setZoneKeyRange(int *low, int *high)
{
    for (int zone = 0; zone < kZones; ++zone)
        m_units.at(zone)->setZoneKeyRange(low[zone], high[zone]);
}

void PatchZoneWidget::getZoneKeyRange(int *low, int *high)
{
    for (int zone = 0; zone < m_units.size(); ++zone)
        m_units.at(zone)->getZoneKeyRange(&low[zone], &high[zone]);
}

void PatchZoneWidget::getZoneEnable(bool *enable)
{
    for (int zone = 0; zone < m_units.size(); ++zone)
        enable[zone] = m_units.at(zone)->getZoneEnable();
}

void PatchZoneWidget::keyUpdate()
{
    if (!m_keyWidget)
        return;
    m_keyWidget->requestReload();
    ui->keyWidget->update();
    m_keyWidget->update();
}

bool PatchZoneWidget::getPartResoReturnEnable(unsigned int zone) const
{
    return m_units.at(int(zone))->isResonanceReturnVisible();
}

} // namespace gui
} // namespace ted
} // namespace kov
