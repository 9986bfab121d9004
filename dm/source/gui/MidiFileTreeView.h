#pragma once

#include "dm/source/gui/PcTreeView.h"

namespace kov {
namespace dman {
namespace gui {

// The Standard MIDI Files of the data folder, the drag source of phrase
// conversions.
class MidiFileTreeView : public PcTreeView
{
    Q_OBJECT
public:
    using PcTreeView::PcTreeView;

    QPixmap getDragPixmap(QList<QModelIndex> indexes) override;

public Q_SLOTS:
    // A reload asked for while one runs is ignored.
    void reload() override;

Q_SIGNALS:
    void reloaded();

private:
    bool m_reloading = false;
};

} // namespace gui
} // namespace dman
} // namespace kov
