#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

namespace Ui {
class ProgressBarForm;
}

namespace kov {
namespace ted {
namespace data {

// How a long job of the developer tools reports progress and hears of a
// cancel.
class HeavyProcessMessenger : public QObject
{
    Q_OBJECT
public:
    explicit HeavyProcessMessenger(QObject *parent = nullptr);

    void initialize() { m_cancelled = false; }
    void emitCancel();
    bool isCancelled() const { return m_cancelled; }

Q_SIGNALS:
    void progressSignal(double fraction);
    void cancelSignal();

private:
    bool m_cancelled = false;
};

} // namespace data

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
