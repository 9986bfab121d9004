#pragma once

#include "toneeditor/gui/framework/GrabbableScrollArea.h"

#include <QStringList>
#include <QTreeView>
#include <QVariant>

class QStandardItemModel;

namespace kov {
namespace dman {
namespace file {
class PackageFile;
}
namespace gui {

// The read-only overview of the package being edited: every category that
// holds data with its areas. Branches the user collapsed stay collapsed
// across edits. A drag with the right button scrolls it, as the data lists
// beside it scroll.
class DataPackageAllContentsTreeView : public QTreeView, public ted::gui::GrabbableScrollAreaMixin
{
    Q_OBJECT

public:
    explicit DataPackageAllContentsTreeView(QWidget *parent = nullptr);

    QStandardItemModel *itemModel() const { return m_model; }

    void reload(file::PackageFile &package);
    void storeTreeState();
    void recallTreeState();

public Q_SLOTS:
    void reload(QVariant package);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStandardItemModel *m_model;
    QStringList m_collapsedCategoryNames;
    bool m_rootExpanded = true;
};

} // namespace gui
} // namespace dman
} // namespace kov
