/*
 * Shows the progress of a long job and turns a confirmed press of the cancel button into a request
 * to stop it. A connected messenger's progress signal drives the bar, and cancelClicked goes back
 * to that messenger. The answerer that can replace the question box is shared by all forms.
 */
#include "toneeditor/gui/framework/ProgressBarForm.h"

#include "ui_ProgressBarForm.h"

#include <QCloseEvent>
#include <QMessageBox>

namespace kov {
namespace ted {

namespace gui {

namespace {

ProgressBarForm::Answerer &answerer()
{
    static ProgressBarForm::Answerer a;
    return a;
}

} // namespace

ProgressBarForm::ProgressBarForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ProgressBarForm)
{
    ui->setupUi(this);
}

ProgressBarForm::~ProgressBarForm()
{
    delete ui;
}

void ProgressBarForm::setQuestionAnswerer(Answerer a)
{
    answerer() = std::move(a);
}

QString ProgressBarForm::subject() const
{
    return ui->subject->text();
}

void ProgressBarForm::setSubject(QString text)
{
    ui->subject->setText(text);
}

int ProgressBarForm::progress() const
{
    return ui->progressBar->value();
}

void ProgressBarForm::setProgress(int value)
{
    ui->progressBar->setValue(value);
}

void ProgressBarForm::setProgress(double fraction)
{
    // The fraction is of the bar's maximum and is truncated: with a maximum of 100, 0.459 gives
    // 45.
    ui->progressBar->setValue(int(ui->progressBar->maximum() * fraction));
    // Draws at once, since a busy caller may not return to the event loop for a while.
    repaint();
}

bool ProgressBarForm::cancelable() const
{
    return ui->cancel->isEnabled();
}

void ProgressBarForm::setCancelable(bool on)
{
    ui->cancel->setEnabled(on);
}

void ProgressBarForm::connectToMessenger(data::HeavyProcessMessenger *messenger)
{
    connect(messenger, &data::HeavyProcessMessenger::progressSignal, this,
            qOverload<double>(&ProgressBarForm::setProgress));
    connect(this, &ProgressBarForm::cancelClicked, messenger, &data::HeavyProcessMessenger::cancelSignal);
}

// Connected by name in setupUi, so renaming this slot or the button breaks the link.
void ProgressBarForm::on_cancel_clicked()
{
    const bool yes = answerer() ? answerer()()
                                : QMessageBox::question(this, QStringLiteral("Question"), QStringLiteral("Cancel ?"),
                                                        QMessageBox::Yes | QMessageBox::No)
                                      == QMessageBox::Yes;
    if (!yes)
        return;
    Q_EMIT cancelClicked();
    close();
}

void ProgressBarForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Deletion waits for the event loop, so on_cancel_clicked can still return through this object
    // after close().
    if (m_autoDeleteOnClose)
        deleteLater();
}

} // namespace gui
} // namespace ted
} // namespace kov
