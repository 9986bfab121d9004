#pragma once

#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

namespace Ui {
class ErrorLogForm;
}

namespace kov {
namespace ted {
namespace gui {

// The "Error Log" window. The program only logs through append(), which
// writes to the debug output; the window itself is never shown.
class ErrorLogForm : public QWidget
{
    Q_OBJECT
public:
    explicit ErrorLogForm(QWidget *parent = nullptr);
    ~ErrorLogForm() override;

    static void append(QString incident, QString at);
    static void append(QList<QPair<QString, QString>> entries);
    static void showForm();
    static QSharedPointer<ErrorLogForm> instance();

    Ui::ErrorLogForm *form() const { return ui; }

private Q_SLOTS:
    void on_clearButton_clicked();
    void on_copyButton_clicked();

private:
    Ui::ErrorLogForm *ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
