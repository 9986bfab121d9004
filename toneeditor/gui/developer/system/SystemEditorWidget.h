#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class SystemEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class DspRamMonitorWidget;
class ResoRamMonitorWidget;

// The System window's page: no bound controls, two buttons that open the DSP
// RAM monitor and the resonator RAM monitor. Both monitors are made once with
// the page, adopted as detached sub-unit windows on the page's System set
// (they start hidden), and only hidden when closed, so that they keep their
// tables between openings. A button is disabled while its window is shown.
class SystemEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit SystemEditorWidget(QWidget *parent = nullptr);
    ~SystemEditorWidget() override;

    void initialize() override;
    Category category() const override;

    DspRamMonitorWidget *dspRamMonitor() const { return m_dspRamMonitor; }
    ResoRamMonitorWidget *resoRamMonitor() const { return m_resoRamMonitor; }

public Q_SLOTS:
    void on_dspRamMonitorButton_clicked();
    void on_resoRamMonitorButton_clicked();

private:
    std::unique_ptr<Ui::SystemEditorWidget> ui;
    DspRamMonitorWidget *m_dspRamMonitor;
    ResoRamMonitorWidget *m_resoRamMonitor;
};

} // namespace gui
} // namespace ted
} // namespace kov
