/*
 * Builds the zone units when initialize() runs, not in the constructor, and stacks them in a
 * vertical layout, each one initialised before it is placed.
 */
#include "toneeditor/gui/developer/stage/PatchEtcZoneUnitContainerWidget.h"

#include "dm/source/ps/PsTypes.h"
#include "toneeditor/gui/developer/stage/PatchEtcZoneUnitWidget.h"

#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

constexpr int kZones = 4;

} // namespace

PatchEtcZoneUnitContainerWidget::PatchEtcZoneUnitContainerWidget(QWidget *parent)
    : EditorWidgetBase(parent)
{
}

EditorWidgetBase::Category PatchEtcZoneUnitContainerWidget::category() const
{
    return dman::sysex::PS::Patch;
}

void PatchEtcZoneUnitContainerWidget::initialize()
{
    auto *layout = new QVBoxLayout(this);
    for (int zone = 0; zone < kZones; ++zone) {
        // The container is the Qt parent and so deletes the unit. Zones count from 0 here; the
        // unit adds one for its title.
        auto *unit = new PatchEtcZoneUnitWidget(zone, this);
        initializeSubUnit(unit);
        layout->addWidget(unit, 0);
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
