#pragma once

#include "dm/source/data/DataCategory.h"

#include <QComboBox>
#include <QStringList>

namespace kov {
namespace dman {
namespace gui {

// The data-category selector of a transfer page; the lists of the page
// follow its choice.
class DataCategoryComboBox : public QComboBox
{
    Q_OBJECT
    // Category ids not offered ("ALL" in the form, which no category has).
    Q_PROPERTY(QStringList categoryMask READ categoryMask WRITE setCategoryMask)

public:
    explicit DataCategoryComboBox(QWidget *parent = nullptr);

    QStringList categoryMask() const { return m_categoryMask; }
    void setCategoryMask(const QStringList &mask) { m_categoryMask = mask; }
    const data::DataCategory *currentCategory() const { return m_currentCategory; }
    const data::DataCategory *categoryAt(int index) const;

public Q_SLOTS:
    void reload(const kov::dman::data::DataCategoryList &list);
    // The categories of the current keyboard model.
    virtual void reload();
    void emitCurrentCategoryChangedSignal(int index);
    void emitCurrentCategoryChangedSignal();

Q_SIGNALS:
    void currentCategoryChanged(const kov::dman::data::DataCategory *category);

private:
    const data::DataCategory *m_currentCategory = nullptr;
    QStringList m_categoryMask;
    bool m_reloading = false;
};

} // namespace gui
} // namespace dman
} // namespace kov

Q_DECLARE_METATYPE(const kov::dman::data::DataCategory *)
