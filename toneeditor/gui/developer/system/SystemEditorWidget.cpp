#include "toneeditor/gui/developer/system/SystemEditorWidget.h"

#include "ui_SystemEditorWidget.h"

#include "dm/source/ps/PsTypes.h"
#include "toneeditor/gui/developer/system/DspRamMonitorWidget.h"
#include "toneeditor/gui/developer/system/ResoRamMonitorWidget.h"

#include <QLayout>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;

namespace {

// The resonator monitor's seventeen tables want more room than their hint.
constexpr QSize kResoRamMonitorSize(1300, 800);

} // namespace

SystemEditorWidget::SystemEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::SystemEditorWidget>())
    , m_dspRamMonitor(new DspRamMonitorWidget(this))
    , m_resoRamMonitor(new ResoRamMonitorWidget(this))
{
    ui->setupUi(this);
    connect(m_dspRamMonitor, &EditorWidgetBase::closed, ui->dspRamMonitorButton, &QPushButton::setEnabled);
    connect(m_resoRamMonitor, &EditorWidgetBase::closed, ui->resoRamMonitorButton, &QPushButton::setEnabled);
    // A close event reaches a window that was never shown too: both buttons
    // start enabled through the same path as a later close.
    m_dspRamMonitor->close();
    m_resoRamMonitor->close();
}

SystemEditorWidget::~SystemEditorWidget() = default;

EditorWidgetBase::Category SystemEditorWidget::category() const
{
    return PS::System;
}

void SystemEditorWidget::initialize()
{
    initializeSubUnitWindow(m_dspRamMonitor);
    initializeSubUnitWindow(m_resoRamMonitor);
    // Adoption and the window's layout fix its minimum at its hint, which with
    // this platform's fonts is wider than the size it opens at; its tables
    // scroll instead.
    m_resoRamMonitor->setMinimumSize(0, 0);
    if (QLayout *layout = m_resoRamMonitor->layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
}

void SystemEditorWidget::on_dspRamMonitorButton_clicked()
{
    m_dspRamMonitor->show();
    ui->dspRamMonitorButton->setEnabled(false);
}

void SystemEditorWidget::on_resoRamMonitorButton_clicked()
{
    m_resoRamMonitor->show();
    m_resoRamMonitor->resize(kResoRamMonitorSize);
    ui->resoRamMonitorButton->setEnabled(false);
}

} // namespace gui
} // namespace ted
} // namespace kov
