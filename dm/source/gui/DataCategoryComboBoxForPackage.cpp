/*
 * Fills the category box from the keyboard model named in the package, not from the current
 * keyboard; without a package or a known model the entries stay as they are.
 */
#include "dm/source/gui/DataCategoryComboBoxForPackage.h"

#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/PackageFile.h"

namespace kov {
namespace dman {
namespace gui {

DataCategoryComboBoxForPackage::DataCategoryComboBoxForPackage(QWidget *parent)
    : DataCategoryComboBox(parent)
{
}

void DataCategoryComboBoxForPackage::reload()
{
    if (!m_packageFile)
        return;
    if (const data::KeyboardInfo *model = data::KeyboardInfo::fromName(m_packageFile->modelName()))
        DataCategoryComboBox::reload(model->dataCategoryInfoList.toDataCategoryList());
}

} // namespace gui
} // namespace dman
} // namespace kov
