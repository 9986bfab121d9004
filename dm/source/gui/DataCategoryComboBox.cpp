/*
 * Offers one entry per category that the mask does not exclude, each carrying its category pointer
 * as item data. A change of index is translated into currentCategoryChanged(), and the category
 * last announced is remembered. Rebuilding the entries is kept silent, and the choice is announced
 * once at the end.
 */
#include "dm/source/gui/DataCategoryComboBox.h"

#include "dm/source/data/KeyboardInfo.h"

namespace kov {
namespace dman {
namespace gui {

DataCategoryComboBox::DataCategoryComboBox(QWidget *parent)
    : QComboBox(parent)
{
    qRegisterMetaType<const data::DataCategory *>("kov::dman::data::const_DataCategory*");
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            qOverload<int>(&DataCategoryComboBox::emitCurrentCategoryChangedSignal));
}

const data::DataCategory *DataCategoryComboBox::categoryAt(int index) const
{
    return itemData(index, Qt::UserRole).value<const data::DataCategory *>();
}

void DataCategoryComboBox::reload(const data::DataCategoryList &list)
{
    // clear() and the first addItem() change the index too; the flag keeps those changes from
    // being announced.
    m_reloading = true;
    const int current = currentIndex();
    // An empty list gives a null category here, so nothing is selected or announced below.
    const data::DataCategory *keep = current >= 0 && current < list.size() ? list.at(current) : list.value(0);
    clear();
    int keptAt = -1;
    for (const data::DataCategory *category : list) {
        if (!category || m_categoryMask.contains(category->id()))
            continue;
        addItem(category->iconSmall(), category->name(), QVariant::fromValue(category));
        if (category == keep)
            keptAt = count() - 1;
    }
    m_reloading = false;
    if (keptAt >= 0) {
        // Through -1, so that the lists following the box reload even when
        // the index stays the same.
        setCurrentIndex(-1);
        setCurrentIndex(keptAt);
    }
}

void DataCategoryComboBox::reload()
{
    if (const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard)
        reload(model->dataCategoryInfoList.toDataCategoryList());
}

// Index -1 is dropped here. While the signal runs, currentCategory() still returns the previous
// category, so followers must take the new one from the argument.
void DataCategoryComboBox::emitCurrentCategoryChangedSignal(int index)
{
    if (m_reloading || index < 0 || index >= count())
        return;
    const data::DataCategory *category = categoryAt(index);
    Q_EMIT currentCategoryChanged(category);
    m_currentCategory = category;
}

// Announces the current choice again without changing it; if nothing was announced yet, the first
// entry is announced.
void DataCategoryComboBox::emitCurrentCategoryChangedSignal()
{
    if (m_reloading)
        return;
    if (m_currentCategory)
        emitCurrentCategoryChangedSignal(currentIndex());
    else if (count() > 0)
        emitCurrentCategoryChangedSignal(0);
}

} // namespace gui
} // namespace dman
} // namespace kov
