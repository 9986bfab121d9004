#include "toneeditor/gui/pages/stagesetting/MixerMasterUnitWidget.h"

#include "ui_MixerMasterUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/gui/framework/PartsBinding.h"

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;

namespace {

constexpr PartsBinding kMasterBindings[] = {
    {"volume", PS::Id::Patch::PATCH_MASTER_VOLUME},
    {"pan", PS::Id::Patch::PATCH_MASTER_PAN},
};

} // namespace

MixerMasterUnitWidget::MixerMasterUnitWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::MixerMasterUnitWidget>())
{
    ui->setupUi(this);
}

MixerMasterUnitWidget::~MixerMasterUnitWidget() = default;

EditorWidgetBase::Category MixerMasterUnitWidget::category() const
{
    return PS::Patch;
}

void MixerMasterUnitWidget::initialize()
{
    bindParts(kMasterBindings);
}

} // namespace gui
} // namespace ted
} // namespace kov
