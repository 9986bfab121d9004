/*
 * Binds two controls to the master volume and pan parameters and keeps them in step with linked
 * sets. A change reported through setPsDataByLink goes to takeOverMasterValue, which filters it,
 * stores it in the unit's own set and reloads the control concerned.
 */
#include "toneeditor/gui/pages/stagesetting/MixerMasterUnitWidget.h"

#include "ui_MixerMasterUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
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

void MixerMasterUnitWidget::setPsDataByLink(data::PsDataContainer *source, QString key)
{
    takeOverMasterValue(this, source, key);
}

// Works on any editor unit, since it relies only on the unit's own set and parts list.
void takeOverMasterValue(EditorWidgetBase *unit, data::PsDataContainer *source, const QString &key)
{
    data::PsDataContainer *own = unit->psData();
    // Both sets must have the same category and area number, otherwise the value belongs to other
    // data.
    if (!own || !source || source == own || source->category() != own->category()
        || source->m_areaNumber != own->m_areaNumber)
        return;
    // Only keys that one of the unit's parts edits are accepted.
    bool bound = false;
    for (EditorPartsMixin *c : unit->allPartsList())
        bound = bound || c->makePsDataKey(own) == key;
    const QString value = source->getData(key);
    // An equal value stops here, so nothing is stored or reloaded twice.
    if (!bound || value.isEmpty() || own->getData(key) == value)
        return;
    own->setData(key, value);
    unit->reloadSpecificWidget(key);
}

} // namespace gui
} // namespace ted
} // namespace kov
