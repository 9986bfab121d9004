/*
 * Converts a part's fine tune between the dial's whole cents and the set's text, with ZulCentPitch
 * used in both directions so that showing and storing agree.
 */
#include "toneeditor/gui/pages/stagesetting/PartFineTune.h"

#include "toneeditor/data/PsDataConverter.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

constexpr int kFineTuneCents = 99;

} // namespace

void PartFineTune::setupDial(EditorPartsDial2 *dial)
{
    dial->setMinimum(-kFineTuneCents);
    dial->setMaximum(kFineTuneCents);
    dial->setDisplayOffset(0);
    dial->setValue(0);
    dial->updateMoveRange();
}

void PartFineTune::show(EditorPartsDial2 *dial, const QString &stored)
{
    // Text that is no number, empty text included, is converted as pitch 0.
    dial->setValue(data::PsDataConverter::ZulCentPitch::fromPs(stored.toUInt()));
}

QString PartFineTune::shownCents(const EditorPartsDial2 *dial, const QString &stored)
{
    // Held to the dial's own limits: with the range from setupDial, a pitch worth 105 cents would
    // read 99.
    return QString::number(
        qBound(dial->minimum(), int(data::PsDataConverter::ZulCentPitch::fromPs(stored.toUInt())), dial->maximum()));
}

QString PartFineTune::toStore(const EditorPartsDial2 *dial)
{
    return QString::number(data::PsDataConverter::ZulCentPitch::toPs(dial->value()));
}

} // namespace gui
} // namespace ted
} // namespace kov
