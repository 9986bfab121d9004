/*
 * Lists the package files of the data folder, all with one icon that the drag picture uses too.
 */
#include "dm/source/gui/DataPackageFileTreeView.h"

#include "dm/source/gui/AlphaPixmapCreator.h"

namespace kov {
namespace dman {
namespace gui {

DataPackageFileTreeView::DataPackageFileTreeView(QWidget *parent)
    : PcTreeView(parent)
    , m_packageIcon(QStringLiteral(":/images/package.png"))
{
}

void DataPackageFileTreeView::reload()
{
    QDir folder = dataDirecotry();
    folder.setNameFilters({QStringLiteral("*.ZPK")});
    // Without QDir::CaseSensitive the filter also takes "*.zpk".
    folder.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    // QDir promises no order here, so code that needs sorted rows must not rely on this list's
    // order.
    folder.setSorting(QDir::Unsorted);
    LocalTreeView::reload(folder.entryInfoList(), m_packageIcon);
}

QPixmap DataPackageFileTreeView::getDragPixmap(QList<QModelIndex>)
{
    return etc::AlphaPixmapCreator::execute(m_packageIcon.pixmap(24, 24), 1.0, 0.5);
}

} // namespace gui
} // namespace dman
} // namespace kov
