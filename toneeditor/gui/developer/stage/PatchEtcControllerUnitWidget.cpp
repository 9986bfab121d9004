#include "toneeditor/gui/developer/stage/PatchEtcControllerUnitWidget.h"

#include "ui_PatchEtcControllerUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/gui/framework/PartsBinding.h"

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// The four knob boxes. The parameter also has an assignment level in the
// set's image; these boxes name the knob alone, so their keys stand apart
// from the image's: a value chosen here is sent and kept under its own key,
// and a set filled from an image leaves the boxes at the default.
constexpr PartsBinding kControllerBindings[] = {
    {"knob1Target", Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM, {0}},
    {"knob2Target", Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM, {1}},
    {"knob3Target", Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM, {2}},
    {"knob4Target", Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM, {3}},
};

} // namespace

PatchEtcControllerUnitWidget::PatchEtcControllerUnitWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PatchEtcControllerUnitWidget>())
{
    ui->setupUi(this);
}

PatchEtcControllerUnitWidget::~PatchEtcControllerUnitWidget() = default;

EditorWidgetBase::Category PatchEtcControllerUnitWidget::category() const
{
    return PS::Patch;
}

void PatchEtcControllerUnitWidget::initialize()
{
    // Bound one by one: bindParts refuses keys outside the set's image.
    for (const PartsBinding &row : kControllerBindings)
        setupParts(findParts(QLatin1String(row.objectName)), row.psId, row.block.toVector(), row.index);
}

} // namespace gui
} // namespace ted
} // namespace kov
