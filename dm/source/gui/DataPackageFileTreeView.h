#pragma once

#include "dm/source/gui/PcTreeView.h"

#include <QIcon>

namespace kov {
namespace dman {
namespace gui {

// The package files (".ZPK") of the data folder, from which the user picks
// the package to send.
class DataPackageFileTreeView : public PcTreeView
{
    Q_OBJECT

public:
    explicit DataPackageFileTreeView(QWidget *parent = nullptr);

    QPixmap getDragPixmap(QList<QModelIndex> indexes) override;

public Q_SLOTS:
    void reload() override;

private:
    QIcon m_packageIcon;
};

} // namespace gui
} // namespace dman
} // namespace kov
