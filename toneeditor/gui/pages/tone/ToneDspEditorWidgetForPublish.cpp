/*
 * Trims the inherited DSP block for the tone page: the base initialize() runs first, then the
 * 16-bit group, the group title and the Enable button are taken away.
 */
#include "toneeditor/gui/pages/tone/ToneDspEditorWidgetForPublish.h"

#include "ui_DspEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

ToneDspEditorWidgetForPublish::ToneDspEditorWidgetForPublish(QWidget *parent)
    : ToneDspEditorWidget(parent)
{
}

void ToneDspEditorWidgetForPublish::initialize()
{
    ToneDspEditorWidget::initialize();
    ui->groupBox16bit->hide();
    ui->groupBox7bit->setTitle(QString());
    ui->groupBox7bit->setFixedHeight(ui->groupBox7bit->sizeHint().height());
    ui->enableButton->hide();
}

} // namespace gui
} // namespace ted
} // namespace kov
