/*
 * Implements a log list with a live filter and a dialog for picking unsaved files. New log lines
 * pass through the same per-item filtering() that a changed pattern applies to the whole list. The
 * dialog keeps each file's base name and category as properties on its check box, and
 * selectedFileList() rebuilds the entries from the boxes that are checked.
 */
#include "toneeditor/gui/framework/LogForm.h"

#include "dm/source/ps/PsUtility.h"

#include "ui_LogForm.h"
#include "ui_UnsavedFileCheckForm.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

// ---------------------------------------------------------------- LogForm

LogForm::LogForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LogForm)
{
    ui->setupUi(this);
    // textEdited fires only for the user's typing; setting the filter text from code does not
    // filter the list again.
    connect(ui->filter, &QLineEdit::textEdited, this, qOverload<QString>(&LogForm::filtering));
}

LogForm::~LogForm()
{
    delete ui;
}

bool LogForm::filterItem(const QRegularExpression &expression, const QString &text)
{
    return expression.match(text).hasMatch();
}

void LogForm::filtering(QString pattern, QListWidgetItem *item)
{
    if (!item || !item->listWidget())
        return;
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    // An invalid expression is found nowhere.
    const bool found = re.isValid() && filterItem(re, item->text());
    const bool exclude = ui->filterBehavior->currentIndex() == 0;
    // At index 0 the lines that do not match are hidden, at another index those that do. An empty
    // pattern matches everything, so index 0 then shows the whole list. An invalid one counts as
    // no match and hides it.
    item->setHidden(exclude != found);
}

void LogForm::filtering(QString pattern)
{
    for (int i = 0; i < ui->log->count(); ++i)
        filtering(pattern, ui->log->item(i));
}

void LogForm::append(QString text)
{
    // Giving the list as parent also inserts the item, which filtering() requires: it ignores
    // items that belong to no list.
    auto *item = new QListWidgetItem(text, ui->log);
    filtering(ui->filter->text(), item);
    if (ui->followNewLogCheckBox->isChecked())
        ui->log->scrollToBottom();
}

void LogForm::append(QByteArray bytes)
{
    QString text;
    // The cast to quint8 keeps bytes from 0x80 up from turning negative where char is signed. The
    // bytes F0 41 0A become "F0 41 0A", with the last blank trimmed.
    for (char c : bytes)
        text += QStringLiteral("%1 ").arg(quint8(c), 2, 16, QLatin1Char('0')).toUpper();
    append(text.trimmed());
}

void LogForm::on_filterBehavior_currentIndexChanged(int)
{
    filtering(ui->filter->text());
}

void LogForm::on_clear_clicked()
{
    ui->log->clear();
}

// ---------------------------------------------------------------- UnsavedFileCheckForm

UnsavedFileCheckForm::UnsavedFileCheckForm(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::UnsavedFileCheckForm)
{
    ui->setupUi(this);
}

UnsavedFileCheckForm::~UnsavedFileCheckForm()
{
    delete ui;
}

void UnsavedFileCheckForm::setFileList(FileList files)
{
    // Deletes the old check boxes along with their parent, so the list of pointers to them has to
    // be emptied as well. On the first call the pointer is null and nothing happens.
    delete m_container;
    m_checkBoxes.clear();
    m_container = new QWidget(this);
    auto *layout = new QVBoxLayout(m_container);
    for (const auto &entry : files) {
        const QString name = dman::sysex::PS::PsUtility::categoryInfo(entry.second).name.toLower();
        auto *box = new QCheckBox(entry.first + QLatin1Char('.') + name, m_container);
        box->setProperty("baseName", entry.first);
        // Stored as a plain int, which selectedFileList() casts back to the category.
        box->setProperty("category", int(entry.second));
        layout->addWidget(box);
        m_checkBoxes.append(box);
    }
    // The scroll area deletes the widget it showed before (the form's empty
    // contents); it notices that an earlier container is already gone.
    ui->scrollArea->setWidget(m_container);
}

UnsavedFileCheckForm::FileList UnsavedFileCheckForm::selectedFileList() const
{
    FileList list;
    for (QCheckBox *box : m_checkBoxes) {
        if (box->isChecked())
            list.append(qMakePair(box->property("baseName").toString(),
                                  dman::sysex::PS::Category(box->property("category").toInt())));
    }
    return list;
}

void UnsavedFileCheckForm::on_invertCheck_clicked()
{
    for (QCheckBox *box : qAsConst(m_checkBoxes))
        box->setChecked(!box->isChecked());
}

void UnsavedFileCheckForm::on_allUncheck_clicked()
{
    for (QCheckBox *box : qAsConst(m_checkBoxes))
        box->setChecked(false);
}

void UnsavedFileCheckForm::on_allCheck_clicked()
{
    for (QCheckBox *box : qAsConst(m_checkBoxes))
        box->setChecked(true);
}

void UnsavedFileCheckForm::on_buttonBox_rejected()
{
    reject();
}

void UnsavedFileCheckForm::on_buttonBox_accepted()
{
    // Only closes the dialog with the accepted result; acting on selectedFileList() is left to the
    // caller.
    accept();
}

} // namespace gui
} // namespace ted
} // namespace kov
