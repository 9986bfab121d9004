/*
 * Declares a log view that shows or hides its lines by a pattern, and a dialog that returns the
 * checked entries of a file list. Each owns its generated Ui object through a raw pointer, made in
 * the constructor and deleted in the destructor.
 */
#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QWidget>

class QCheckBox;
class QListWidgetItem;

namespace Ui {
class LogForm;
class UnsavedFileCheckForm;
}

namespace kov {
namespace ted {
namespace gui {

// A filterable list of log lines (text, or bytes in hexadecimal).
class LogForm : public QWidget
{
    Q_OBJECT
public:
    explicit LogForm(QWidget *parent = nullptr);
    ~LogForm() override;

    void filtering(QString pattern, QListWidgetItem *item);
    static bool filterItem(const QRegularExpression &expression, const QString &text);
    Ui::LogForm *form() const { return ui; }

public Q_SLOTS:
    void append(QByteArray bytes);
    void append(QString text);
    // The name ties this slot to a widget and its signal when setupUi() connects slots by name, so
    // renaming either side breaks the link without a compile error.
    void on_filterBehavior_currentIndexChanged(int index);
    void on_clear_clicked();
    void filtering(QString pattern);

private:
    Ui::LogForm *ui;
};

// Lists unsaved parameter-set files with check boxes.
class UnsavedFileCheckForm : public QDialog
{
    Q_OBJECT
public:
    using FileList = QList<QPair<QString, dman::sysex::PS::Category>>;

    explicit UnsavedFileCheckForm(QWidget *parent = nullptr);
    ~UnsavedFileCheckForm() override;

    void setFileList(FileList files);
    FileList selectedFileList() const;
    // These pointers are valid only until the next setFileList(), which deletes the boxes.
    QList<QCheckBox *> checkBoxes() const { return m_checkBoxes; }

public Q_SLOTS:
    void on_invertCheck_clicked();
    void on_allUncheck_clicked();
    void on_allCheck_clicked();
    void on_buttonBox_rejected();
    void on_buttonBox_accepted();

private:
    Ui::UnsavedFileCheckForm *ui;
    QWidget *m_container = nullptr;
    QList<QCheckBox *> m_checkBoxes;
};

} // namespace gui
} // namespace ted
} // namespace kov
