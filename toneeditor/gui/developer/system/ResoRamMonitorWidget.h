#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class ResoRamMonitorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class ResoRamMonitorUnitWidget;

// The resonator RAM monitor window: one unit for each of the seventeen
// working arrays of the keyboard's resonator engine, grouped by function, and
// the read key number (shown in hexadecimal) from which every unit reads and
// writes. The window itself talks to no keyboard; changing the key number
// rereads nothing.
class ResoRamMonitorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit ResoRamMonitorWidget(QWidget *parent = nullptr);
    ~ResoRamMonitorWidget() override;

    void initialize() override;
    Category category() const override;
    QList<ResoRamMonitorUnitWidget *> units() const { return m_units; }

public Q_SLOTS:
    void setReso_readKey(QString text);

private:
    std::unique_ptr<Ui::ResoRamMonitorWidget> ui;
    QList<ResoRamMonitorUnitWidget *> m_units;
};

} // namespace gui
} // namespace ted
} // namespace kov
