#pragma once

#include <QWidget>

#include <memory>

class QStyle;

namespace Ui {
class SplashWindow;
}

namespace kov {
namespace dman {
namespace gui {

// The start-up window with the application's name, version and progress,
// shown while the main window builds its pages.
class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    // The parent is only the owner; the window is top-level.
    explicit SplashWindow(QWidget *parent = nullptr);
    ~SplashWindow() override;

    static const QString s_applicationName;
    static const QString s_applicationVersion;

    int progressValue() const;

public Q_SLOTS:
    // fraction of the bar, 0 to 1; repaints at once, as the start-up does not
    // return to the event loop in between.
    void setProgress(double fraction);

private:
    std::unique_ptr<Ui::SplashWindow> m_ui;
    QStyle *m_barStyle = nullptr;
};

} // namespace gui
} // namespace dman
} // namespace kov
