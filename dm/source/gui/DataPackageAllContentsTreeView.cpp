/*
 * Shows a package as a read-only tree: the keyboard model at the root, its categories below, and
 * under each the area and display name of its filled elements. A reload builds all items anew, so
 * the expanded state is stored before the old ones are cleared and put back once the new ones are
 * in the model. A drag with the right button is handed to the grab mixin.
 */
#include "dm/source/gui/DataPackageAllContentsTreeView.h"

#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/PackageFile.h"
#include "dm/source/gui/BaseTreeView.h"
#include "dm/source/gui/MessageDialog.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace kov {
namespace dman {
namespace gui {

namespace PS = sysex::PS;

namespace {

constexpr int kIconSide = 26;

} // namespace

DataPackageAllContentsTreeView::DataPackageAllContentsTreeView(QWidget *parent)
    : QTreeView(parent)
    , GrabbableScrollAreaMixin(this)
    , m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    header()->setSectionsMovable(false);
    setIconSize(QSize(kIconSide, kIconSide));
}

void DataPackageAllContentsTreeView::reload(QVariant package)
{
    if (package.canConvert<file::PackageFile>()) {
        // A named copy is needed, since the other overload takes a reference that cannot bind to a
        // temporary.
        file::PackageFile copy = package.value<file::PackageFile>();
        reload(copy);
        return;
    }
    // Any other value empties and disables the view.
    m_model->clear();
    setEnabled(false);
}

void DataPackageAllContentsTreeView::reload(file::PackageFile &package)
{
    // Has to come before clear(), which destroys the items whose state is read.
    storeTreeState();
    m_model->clear();
    setEnabled(true);
    const data::KeyboardInfo *model = data::KeyboardInfo::fromName(package.modelName());
    // With an unknown model the view stays enabled but empty after the message.
    if (!model) {
        MessageDialog::errorFileFormat(package.path());
        return;
    }

    auto *top = BaseTreeView::readOnlyItem(package.modelName());
    top->setIcon(QIcon(model->smallKeyboardIconResourcePath()));
    top->setColumnCount(2);
    // The rows follow the order of the model's categories, not that of the package; categories the
    // package lacks are skipped.
    for (const data::KeyboardDataCategoryInfo &row : model->dataCategoryInfoList) {
        const data::DataCategory *category = row.category;
        const file::PackageFileDataCategory *entry = category ? package.getCategoryData(category->id()) : nullptr;
        if (!entry)
            continue;
        QStandardItem *categoryRow = nullptr;
        for (int i = 0; i < entry->elements.size(); ++i) {
            const file::PackageFileElement &element = entry->elements.at(i);
            // A negative size marks a place without data, while size 0 is still listed. The index
            // runs on over skipped places: with elements 0 and 2 filled, the area texts are made
            // from 0 and 2, not from 0 and 1.
            if (element.size < 0)
                continue;
            // Created at the first filled element, so a category without one gets no row.
            if (!categoryRow) {
                categoryRow = BaseTreeView::readOnlyItem(category->name());
                top->appendRow(categoryRow);
            }
            auto *name = BaseTreeView::readOnlyItem(element.displayName);
            name->setIcon(category->icon());
            categoryRow->appendRow({BaseTreeView::readOnlyItem(model->areaNumberToUiString(category->psId(), PS::User, i)), name});
        }
    }
    m_model->appendRow(top);
    // clear() removed the labels as well, so they are set on each reload. They also bring the
    // model to two columns, which must exist before the resize mode of section 1 can be set.
    m_model->setHorizontalHeaderLabels({QStringLiteral("Area"), QStringLiteral("File Name")});
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    recallTreeState();
}

// Remembers the collapsed categories by name, as the items do not survive a reload, so a category
// that appears for the first time opens expanded. If there is no root row, as after the view was
// emptied, the names are forgotten and m_rootExpanded keeps its last value.
void DataPackageAllContentsTreeView::storeTreeState()
{
    m_collapsedCategoryNames.clear();
    const QStandardItem *top = m_model->item(0);
    if (!top)
        return;
    m_rootExpanded = isExpanded(top->index());
    for (int row = 0; row < top->rowCount(); ++row) {
        const QStandardItem *category = top->child(row);
        if (!isExpanded(category->index()))
            m_collapsedCategoryNames.append(category->text());
    }
}

void DataPackageAllContentsTreeView::recallTreeState()
{
    const QStandardItem *top = m_model->item(0);
    if (!top)
        return;
    setExpanded(top->index(), m_rootExpanded);
    for (int row = 0; row < top->rowCount(); ++row) {
        const QStandardItem *category = top->child(row);
        setExpanded(category->index(), !m_collapsedCategoryNames.contains(category->text()));
    }
}

void DataPackageAllContentsTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepted so that the moves that follow come to this view, where they are ignored and nothing
    // can be dropped.
    event->accept();
}

void DataPackageAllContentsTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    event->ignore();
}

void DataPackageAllContentsTreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->ignore();
}

void DataPackageAllContentsTreeView::mousePressEvent(QMouseEvent *event)
{
    QTreeView::mousePressEvent(event);
    // button() is the one just pressed and buttons() all that are held, so a grab starts only with
    // the right button alone.
    if (event->button() == Qt::RightButton && event->buttons() == Qt::RightButton)
        startGrab();
}

void DataPackageAllContentsTreeView::mouseMoveEvent(QMouseEvent *event)
{
    QTreeView::mouseMoveEvent(event);
    // A move event has no button() of its own, so the held ones are tested.
    if (event->buttons() == Qt::RightButton)
        grabbing();
}

void DataPackageAllContentsTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    // The released button is no longer among buttons(), so button() is tested here.
    if (event->button() == Qt::RightButton)
        endGrab();
}

} // namespace gui
} // namespace dman
} // namespace kov
