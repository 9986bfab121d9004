/*
 * Shows the home page, turns clicks on its mixer and setting buttons into tab requests by signal,
 * and stacks the zone strips once initialize() is called.
 */
#include "parameditor/ParameterEditorHomeWidget.h"

#include "parameditor/ParameterEditorHomeZoneWidget.h"

#include "ui_ParameterEditorHomeWidget.h"

#include <QVBoxLayout>

namespace kov {
namespace ped {
namespace gui {

namespace {
// Tab indexes of the parameter-edit root.
constexpr uint kMixerTab = 5;
constexpr uint kSystemSettingTab = 6;
constexpr int kZoneCount = 4;
} // namespace

ParameterEditorHomeWidget::ParameterEditorHomeWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui_ParameterEditorHomeWidget)
{
    // The generated setupUi connects slots such as on_mixerButton_clicked by object name, so
    // renaming a button or slot breaks the link without a compile error.
    m_ui->setupUi(this);
}

ParameterEditorHomeWidget::~ParameterEditorHomeWidget()
{
    delete m_ui;
}

void ParameterEditorHomeWidget::initialize()
{
    // An existing layout marks the strips as made, so a second call adds nothing.
    if (m_ui->zoneWidget->layout())
        return;
    // Passing the widget installs the layout on it, which is what the check above finds next time.
    auto *layout = new QVBoxLayout(m_ui->zoneWidget);
    for (int zone = 0; zone < kZoneCount; ++zone)
        layout->addWidget(new ParameterEditorHomeZoneWidget(zone, m_ui->zoneWidget));
    m_ui->zoneWidget->setContentsMargins(0, 0, 0, 0);
}

void ParameterEditorHomeWidget::on_mixerButton_clicked()
{
    Q_EMIT emitEditorTab(kMixerTab);
}

void ParameterEditorHomeWidget::on_settingButton_clicked()
{
    Q_EMIT emitEditorTab(kSystemSettingTab);
}

// The stage-setting buttons lead nowhere yet: the root has no tab for them.
void ParameterEditorHomeWidget::on_zoneEditButton_clicked() {}
void ParameterEditorHomeWidget::on_systemEffectButton_clicked() {}
void ParameterEditorHomeWidget::on_masterEffectButton_clicked() {}

} // namespace gui
} // namespace ped
} // namespace kov
