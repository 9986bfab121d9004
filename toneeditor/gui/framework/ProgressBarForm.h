#pragma once

#include "toneeditor/data/HeavyProcessMessenger.h"

#include <QWidget>

#include <functional>

namespace Ui {
class ProgressBarForm;
}

namespace kov {
namespace ted {

namespace gui {

// A small window with a progress bar and a Cancel button that asks first.
class ProgressBarForm : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressBarForm(QWidget *parent = nullptr);
    ~ProgressBarForm() override;

    QString subject() const;
    int progress() const;
    bool cancelable() const;
    void connectToMessenger(data::HeavyProcessMessenger *messenger);

    // Answers "Cancel ?" in place of the question box (true: Yes). Tests
    // set it; null restores the box.
    using Answerer = std::function<bool()>;
    static void setQuestionAnswerer(Answerer answerer);

Q_SIGNALS:
    void cancelClicked();

public Q_SLOTS:
    void setProgress(int value);
    void setProgress(double fraction);
    void setSubject(QString text);
    void setCancelable(bool on);
    void setAutoDeleteOnClose(bool on) { m_autoDeleteOnClose = on; }
    void on_cancel_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Ui::ProgressBarForm *ui;
    bool m_autoDeleteOnClose = false;
};

} // namespace gui
} // namespace ted
} // namespace kov
