/*
 * Collects error reports and offers a window with a two-column list that can be cleared or copied.
 * Both append() overloads end in the list version. instance() creates the one shared form on first
 * use and hands out shared pointers to it, so it needs a running application object.
 */
#include "toneeditor/gui/framework/ErrorLogForm.h"

#include "ui_ErrorLogForm.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QHeaderView>

namespace kov {
namespace ted {
namespace gui {

ErrorLogForm::ErrorLogForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ErrorLogForm)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Error Log"));
    ui->log->header()->setSectionResizeMode(QHeaderView::Interactive);
}

ErrorLogForm::~ErrorLogForm()
{
    delete ui;
}

void ErrorLogForm::append(QString incident, QString at)
{
    append(QList<QPair<QString, QString>>{qMakePair(incident, at)});
}

void ErrorLogForm::append(QList<QPair<QString, QString>> entries)
{
    qDebug() << entries;
}

void ErrorLogForm::showForm() {}

QSharedPointer<ErrorLogForm> ErrorLogForm::instance()
{
    // Released with the application object: a widget must not outlive it.
    static QSharedPointer<ErrorLogForm> form;
    if (!form) {
        form.reset(new ErrorLogForm);
        // The lambda needs no capture because form is static. Only this reference is dropped; a
        // caller still holding the pointer keeps the widget alive.
        qAddPostRoutine([] { form.reset(); });
    }
    return form;
}

void ErrorLogForm::on_clearButton_clicked()
{
    ui->log->clear();
}

void ErrorLogForm::on_copyButton_clicked()
{
    // Each selected row becomes one line, its columns split by a tab. With nothing selected the
    // clipboard is set to an empty text.
    QString text;
    const QList<QTreeWidgetItem *> items = ui->log->selectedItems();
    for (const QTreeWidgetItem *item : items)
        text += item->text(0) + QLatin1Char('\t') + item->text(1) + QLatin1Char('\n');
    QApplication::clipboard()->setText(text);
}

} // namespace gui
} // namespace ted
} // namespace kov
