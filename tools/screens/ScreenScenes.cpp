#include "tools/screens/ScreenScenes.h"

#include "dm/source/gui/MainWindow.h"
#include "tests/support/MainWindowHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextStream>
#include <QWidget>

#include <algorithm>

namespace kov {
namespace tools {

// Scenes change the working directory (the developer windows run inside a
// workspace of their own), so a folder given relative to where the run
// started is fixed now.
ScreenShots::ScreenShots(const QString &folder)
    : m_folder(QDir(folder).absolutePath())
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

bool ScreenShots::showWhole(QWidget *window, const QString &name)
{
    // Lists and values shown while the window is built reach the size hints
    // once the layouts have run.
    auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    window->show();
    settle();
    window->resize(window->size().expandedTo(window->sizeHint()));
    settle();
    QList<QScrollArea *> areas = window->findChildren<QScrollArea *>();
    if (auto *self = qobject_cast<QScrollArea *>(window))
        areas.prepend(self);
    // Areas side by side or one above the other: grow by the largest
    // shortfall and look again.
    for (int round = 0; round < 4; ++round) {
        QSize missing(0, 0);
        for (QScrollArea *area : qAsConst(areas)) {
            if (area->widget() && area->isVisibleTo(window))
                missing = missing.expandedTo(area->widget()->sizeHint() - area->viewport()->size());
        }
        if (missing.isNull())
            break;
        window->resize(window->size() + missing);
        settle();
    }
    for (QScrollArea *area : qAsConst(areas)) {
        if (area->isVisibleTo(window)
            && (area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())) {
            QTextStream(stderr) << name << ": " << area->objectName() << " still scrolls at "
                                << window->width() << 'x' << window->height() << '\n';
            return false;
        }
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
