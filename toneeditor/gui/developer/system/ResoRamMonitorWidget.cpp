/*
 * Hands one key number to all the array units of the window, so that they read and write from the
 * same element on. The fader's text signal leads to setReso_readKey, which stores the number in
 * each unit; the keyboard is accessed only when a unit's own Read or Write is pressed.
 */
#include "toneeditor/gui/developer/system/ResoRamMonitorWidget.h"

#include "ui_ResoRamMonitorWidget.h"

#include "dm/source/ps/PsTypes.h"
#include "toneeditor/gui/developer/system/ResoRamMonitorUnitWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;

namespace {

// One key past the last element: every 92-element array then refuses to read.
constexpr quint64 kMaxKey = 92;

} // namespace

ResoRamMonitorWidget::ResoRamMonitorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::ResoRamMonitorWidget>())
{
    ui->setupUi(this);
    connect(ui->resoReadKey, qOverload<QString>(&SimpleFader::valueChanged), this,
            &ResoRamMonitorWidget::setReso_readKey);
}

ResoRamMonitorWidget::~ResoRamMonitorWidget() = default;

EditorWidgetBase::Category ResoRamMonitorWidget::category() const
{
    return PS::System;
}

void ResoRamMonitorWidget::initialize()
{
    setWindowTitle(QStringLiteral("Reso Ram Monitor"));
    ui->resoReadKey->m_displayRadix = 1;
    ui->resoReadKey->setMaximum(kMaxKey);
    ui->resoReadKey->setValue(0);
    // The list must be complete before the loop below and setReso_readKey, since a unit left out
    // would be neither initialized nor given a new key number.
    m_units = {ui->damperEnvCurWidget, ui->damperEnvTarWidget, ui->damperEnvRateWidget,
               ui->damperEnvAtkWidget, ui->damperEnvLinearWidget, ui->resoEnvCurWidget,
               ui->resoEnvTarWidget,   ui->resoEnvRateWidget,     ui->resoEnvAtkWidget,
               ui->resoEnvLinearWidget, ui->highPassFilterWidget, ui->totalVolumeCurWidget,
               ui->totalVolumeTarWidget, ui->totalVolumeRateWidget, ui->combFilterWriteWidget,
               ui->combFilterReadWidget, ui->combFilterFeedbackWidget};
    for (ResoRamMonitorUnitWidget *unit : std::as_const(m_units))
        initializeSubUnit(unit);
    // Called directly because the fader was set to 0 before the list was filled.
    setReso_readKey(QStringLiteral("0"));
}

// Tables are not read again here: rows already shown keep their old headers, while the next write
// starts at the new key.
void ResoRamMonitorWidget::setReso_readKey(QString text)
{
    // The fader shows hexadecimal but emits decimal text.
    const int key = int(text.toUInt());
    for (ResoRamMonitorUnitWidget *unit : std::as_const(m_units))
        unit->renewKeyNum(key);
}

} // namespace gui
} // namespace ted
} // namespace kov
