/*
 * Records what a page edits, the rule it follows and the matching preset names.
 */
#include "parameditor/ParameterEditorPage.h"

#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"

namespace kov {
namespace ped {
namespace gui {

ParameterEditorPage::ParameterEditorPage(QWidget *parent)
    : QWidget(parent)
{
}

void ParameterEditorPage::setPsIndividualInfo(Category category, dman::data::AreaSwitchInfo *rule)
{
    const dman::data::KeyboardInfo *model = dman::data::KeyboardInfo::sm_nowKeyboard;
    const dman::data::DataCategory *dataCategory = dman::data::DataCategory::fromPsId(category, 0);
    // Without a current model or a matching data category the list becomes empty, so names from an
    // earlier call never remain.
    m_presetDataNames = model && dataCategory ? model->getPresetDataList(dataCategory) : QStringList();
    m_category = category;
    m_rule = rule;
}

} // namespace gui
} // namespace ped
} // namespace kov
