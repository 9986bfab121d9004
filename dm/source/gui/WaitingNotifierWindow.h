#pragma once

#include <QDialog>

#include <atomic>
#include <memory>

namespace Ui {
class WaitingNotifierWindow;
}

namespace kov {
namespace dman {
namespace gui {

// The "Please Wait ..." window around an operation that blocks the GUI
// thread: construct, display(), do the work, destroy (end of scope).
// Instances nest; only the outermost one shows, none while suppressed. While
// one is shown the main window is locked against closing.
class WaitingNotifierWindow : public QDialog
{
    Q_OBJECT

public:
    explicit WaitingNotifierWindow(QWidget *parent = nullptr);
    ~WaitingNotifierWindow() override;

    void display();
    bool isDisplayable() const { return m_displayable; }

    static void setSuppression(bool suppressed);
    // How many waiting windows exist now, shown or not.
    static int count();

    // True while the outermost waiting window is shown; long loops on the GUI
    // thread then process events now and again to keep it painted.
    static std::atomic<bool> s_displaying;
    // The same as a function, for code below this layer that takes a query
    // (the parameter-set writer's waiting-window query).
    static bool displaying() { return s_displaying.load(); }

    // Locks and unlocks the main window; installed by the main window, which
    // this layer cannot name.
    using LockHandler = void (*)(bool locked);
    static void setLockHandler(LockHandler handler);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::WaitingNotifierWindow> m_ui;
    bool m_displayable = false;
};

} // namespace gui
} // namespace dman
} // namespace kov
