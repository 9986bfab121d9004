/*
 * Sets up the frameless start-up window and moves its progress bar. The constructor fills in the
 * texts and takes the icon from the first keyboard model, if there is one. Later calls to
 * setProgress() run the event queue themselves, so other handlers can run inside them.
 */
#include "dm/source/gui/SplashWindow.h"

#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/gui/ScreenPlacement.h"
#include "ui_SplashWindow.h"

#include <QCoreApplication>
#include <QStyle>
#include <QStyleFactory>

namespace kov {
namespace dman {
namespace gui {

const QString SplashWindow::s_applicationName = QStringLiteral("MORVE Data Editor for WQ-8D");
const QString SplashWindow::s_applicationVersion = QStringLiteral("1.0.1");

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SplashWindow>())
{
    m_ui->setupUi(this);
    m_barStyle = QStyleFactory::create(QStringLiteral("Fusion"));
    if (m_barStyle) {
        // QWidget::setStyle() takes no ownership, so the window becomes the parent and deletes the
        // style.
        m_barStyle->setParent(this);
        m_ui->progressBar->setStyle(m_barStyle);
    }
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setProgress(0);
    centreOnAvailableScreen(this);
    const QList<data::KeyboardInfo *> models = data::KeyboardInfo::keyboardInfoList();
    if (!models.isEmpty())
        m_ui->icon->setPixmap(QPixmap(models.first()->mainWindowIconResourcePath()));
    m_ui->name->setText(s_applicationName);
    m_ui->version->setText(QStringLiteral("Version ") + s_applicationVersion);
}

SplashWindow::~SplashWindow() = default;

int SplashWindow::progressValue() const
{
    return m_ui->progressBar->value();
}

void SplashWindow::setProgress(double fraction)
{
    // The product is truncated: with a maximum of 100, a fraction of 0.256 gives 25.
    m_ui->progressBar->setValue(int(m_ui->progressBar->maximum() * fraction));
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace gui
} // namespace dman
} // namespace kov
