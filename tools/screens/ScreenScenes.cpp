#include "tools/screens/ScreenScenes.h"

#include "dm/source/gui/MainWindow.h"
#include "tests/support/MainWindowHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTextStream>
#include <QWidget>

#include <algorithm>

namespace kov {
namespace tools {

ScreenShots::ScreenShots(const QString &folder)
    : m_folder(folder)
{
}

ScreenShots::~ScreenShots() = default;

test::MainWindowHost &ScreenShots::host()
{
    if (!m_host)
        m_host = std::make_unique<test::MainWindowHost>();
    return *m_host;
}

dman::gui::MainWindow *ScreenShots::mainWindow()
{
    dman::gui::MainWindow *window = host().window();
    if (!window->isVisible()) {
        window->resize(1024, 720);
        window->show();
    }
    return window;
}

bool ScreenShots::shoot(QWidget *widget, const QString &name)
{
    QTextStream err(stderr);
    if (!widget) {
        err << name << ": no widget\n";
        return false;
    }
    // Layouts and queued updates settle before the picture is taken.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    if (!widget->grab().toImage().save(path, "PNG")) {
        err << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

QList<ScreenScene> &ScreenScenes::registry()
{
    // Scenes register from static objects of several files, so the list is
    // made on first use, whatever order those files are initialised in.
    static QList<ScreenScene> scenes;
    return scenes;
}

ScreenScenes::ScreenScenes(std::initializer_list<ScreenScene> scenes)
{
    registry().append(QList<ScreenScene>(scenes));
}

QList<ScreenScene> ScreenScenes::all()
{
    QList<ScreenScene> out = registry();
    std::sort(out.begin(), out.end(), [](const ScreenScene &a, const ScreenScene &b) { return a.name < b.name; });
    return out;
}

} // namespace tools
} // namespace kov
