/*
 * Builds two dials in the constructor, binds them to the Patch set's master values in
 * initialize(), and derives the useless keys by taking those two values' keys out of the full
 * Patch key list.
 */
#include "toneeditor/gui/pages/stagesetting/SpecPatchEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/pages/stagesetting/MixerMasterUnitWidget.h"

#include <QStringList>

namespace kov {
namespace ted {
namespace gui {

using namespace dman::sysex::PS;

// The dials start as children of this editor; a layout that later takes them in reparents them, so
// nothing here deletes them.
SpecPatchEditorWidget::SpecPatchEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , m_masterVolume(new EditorPartsDial2(this))
    , m_masterPan(new EditorPartsDial2(this))
{
    m_masterVolume->setObjectName(QStringLiteral("masterVolume"));
    m_masterPan->setObjectName(QStringLiteral("masterPan"));
}

void SpecPatchEditorWidget::initialize()
{
    // Block {} and index 0 must match the keys spared in uselessKeys().
    setupParts(m_masterVolume, Id::Patch::PATCH_MASTER_VOLUME, {}, 0);
    setupParts(m_masterPan, Id::Patch::PATCH_MASTER_PAN, {}, 0);
}

QSet<QString> SpecPatchEditorWidget::uselessKeys()
{
    // Computed once for every instance; a function-local static is built
    // under the language's own lock, so concurrent first calls compute it
    // once.
    static const QSet<QString> useless = [] {
        QStringList keys = data::PsAllParameterHandler::makeAllKeyList(Patch);
        // A further control bound in initialize() needs its key removed here too, or it stays
        // listed as useless.
        keys.removeAll(data::PsDataContainer::getKey(Patch, Id::Patch::PATCH_MASTER_VOLUME, {}, 0));
        keys.removeAll(data::PsDataContainer::getKey(Patch, Id::Patch::PATCH_MASTER_PAN, {}, 0));
        return QSet<QString>(keys.cbegin(), keys.cend());
    }();
    return useless;
}

EditorWidgetBase::Category SpecPatchEditorWidget::category() const
{
    return Patch;
}

void SpecPatchEditorWidget::setPsDataByLink(data::PsDataContainer *source, QString key)
{
    // Neither source nor key is checked before this call.
    takeOverMasterValue(this, source, key);
}

} // namespace gui
} // namespace ted
} // namespace kov
