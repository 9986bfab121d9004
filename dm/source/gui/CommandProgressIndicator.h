#pragma once

#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <memory>

class QStyle;

namespace Ui {
class CommandProgressIndicator;
}

namespace kov {
namespace dman {
namespace gui {

// The strip at the foot of the main window that shows the heavy commands
// while they run: how many of the registered commands are done, the title and
// progress of the running one, and Cancel. It hides itself 500 ms after the
// last registered command finished; its hided() ends a run of commands.
class CommandProgressIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit CommandProgressIndicator(QWidget *parent = nullptr);
    ~CommandProgressIndicator() override;

    static constexpr int kHideDelayMs = 500;

    // What the strip shows, for tests and the main window.
    int registeredCount() const { return m_registered; }
    int finishedCount() const { return m_finished; }
    int progressValue() const;
    QString totalText() const;
    QString currentText() const;
    bool isTotalProgressShown() const;
    bool isCancelEnabled() const;

public Q_SLOTS:
    void start(const QString &title);
    void start(const QVariant &title);
    void startWithoutTotalProgress(const QString &title);
    void startWithoutTotalProgress(const QVariant &title);
    void setProgressValue(int current, int maximum);
    void setProgressValue(int value);
    void incrementCommandCountMax();
    void incrementCommandCountCurrent();
    void resetCommandCount();
    void setCommandCount(int finished, int registered);
    void hideWithDelay(int ms = kHideDelayMs);
    void showTotalProgress();
    void hideTotalProgress();
    void requestCancel();
    void requestCancelWithoutConfirm();
    void disableCancel();

Q_SIGNALS:
    void cancelRequested();
    void suspendChangeRequested(bool suspended);
    void showed();
    void hided();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void startDisplay(const QString &title);
    void setTotalProgressShown(bool shown);

    std::unique_ptr<Ui::CommandProgressIndicator> m_ui;
    QStyle *m_barStyle = nullptr;
    int m_registered = 0;
    int m_finished = 0;
    QTimer m_hideTimer;
};

} // namespace gui
} // namespace dman
} // namespace kov
