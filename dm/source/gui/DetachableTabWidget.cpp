/*
 * Moves the content of a tab page into a top-level window and back by handing over the page's
 * layout, while the tab stays in the bar with a label in its place. detachTab builds the window,
 * and the window's closing signal leads to restoreTab, which reverses the step. Two hashes must be
 * kept in step: one finds the window by tab index, the other finds the label by window. The static
 * list lets saving and restoring walk the tab widgets, whose records are named by id and tab text,
 * so ids must be set before either runs.
 */
#include "dm/source/gui/DetachableTabWidget.h"

#include "dm/source/gui/DetachableWindow.h"
#include "dm/source/gui/ScreenPlacement.h"
#include "dm/source/gui/Settings.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QVBoxLayout>

namespace kov {
namespace dman {
namespace gui {

QList<DetachableTabWidget *> DetachableTabWidget::s_allList;

namespace {
const char kIdProperty[] = "ID";
constexpr int kWindowMargin = 120;

DetachableTabWidget::MenuAnswerer &installedMenuAnswerer()
{
    // Empty until setMenuAnswerer fills it, and an empty answerer lets the real menu run.
    static DetachableTabWidget::MenuAnswerer answerer;
    return answerer;
}
} // namespace

DetachableTabWidget::DetachableTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabBar(), &QWidget::customContextMenuRequested, this, &DetachableTabWidget::onPopupMenuRequested);
    s_allList.append(this);
}

DetachableTabWidget::~DetachableTabWidget()
{
    // A destroyed widget must not be visited by the next save.
    s_allList.removeAll(this);
    // Windows still detached hold widgets of our pages; they go with us.
    const QList<DetachableWindow *> windows = m_detachedWindows.values();
    // The hash is emptied and each window disconnected before its delete, so no signal of a dying
    // window can reach restoreTab on a half-destroyed object.
    m_detachedWindows.clear();
    for (DetachableWindow *window : windows) {
        disconnect(window, nullptr, this, nullptr);
        delete window;
    }
}

void DetachableTabWidget::setId(const QString &id)
{
    setProperty(kIdProperty, id);
}

QString DetachableTabWidget::id() const
{
    return property(kIdProperty).toString();
}

QString DetachableTabWidget::settingsName(int index) const
{
    // Id "main" and tab "Tone" give "main-Tone". Two tabs with the same id and text would share
    // one record.
    return id() + QLatin1Char('-') + tabText(index);
}

void DetachableTabWidget::setDetachedWindowTitle(QWidget *page, const QString &title)
{
    // Read when the tab is detached, so a title set later does not change a window that is already
    // out.
    m_windowTitles.insert(page, title);
}

void DetachableTabWidget::setMenuAnswerer(MenuAnswerer answerer)
{
    installedMenuAnswerer() = std::move(answerer);
}

QWidget *DetachableTabWidget::getWidget(int index) const
{
    if (DetachableWindow *window = m_detachedWindows.value(index))
        return window;
    return widget(index);
}

void DetachableTabWidget::detachTab(int index, bool visible)
{
    if (m_detachedWindows.contains(index))
        return;
    QWidget *page = widget(index);
    // The content moves with the page's layout; a page without one has
    // nothing to move.
    if (!page || !page->layout())
        return;

    auto *window = new DetachableWindow(nullptr);
    window->setWindowTitle(m_windowTitles.contains(page) ? m_windowTitles.value(page) : tabText(index));
    // Must come before the placeholder layout is built: it takes the layout off the page, and Qt
    // refuses a second layout on a widget that still has one.
    window->setup(page->layout(), index);
    connect(window, &DetachableWindow::closing, this, &DetachableTabWidget::restoreTab);

    auto *placeholderLayout = new QVBoxLayout(page);
    auto *label = new QLabel(QStringLiteral("Detached."), page);
    placeholderLayout->addWidget(label);
    placeholderLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));

    m_detachedWindows.insert(index, window);
    m_placeholders.insert(window, label);
    // A size hint of 300 by 200 gives a minimum of 420 by 320.
    window->setMinimumSize(minimumSizeHint() + QSize(kWindowMargin, kWindowMargin));
    window->setVisible(visible);
}

void DetachableTabWidget::restoreTab(QLayout *layout, int index)
{
    QWidget *page = widget(index);
    if (!page)
        return;
    // The placeholder layout has to go first, or setLayout would refuse the returned one. Deleting
    // a layout leaves its widgets alive, which is why the label is deleted separately below.
    delete page->layout();
    page->setLayout(layout);
    // The window is only forgotten here; it deletes itself once its close is done.
    DetachableWindow *window = m_detachedWindows.take(index);
    if (QLabel *label = m_placeholders.take(window))
        delete label;
}

void DetachableTabWidget::setDetachedWindowVisibles(bool visible)
{
    for (DetachableWindow *window : qAsConst(m_detachedWindows))
        window->setVisible(visible);
}

void DetachableTabWidget::onPopupMenuRequested(const QPoint &pos)
{
    QMenu menu;
    QAction *detach = menu.addAction(QStringLiteral("Detach"));
    // Gives -1 beside the tabs. No window has that index, so the action stays enabled and the test
    // for tab >= 0 below stops it.
    const int tab = tabBar()->tabAt(pos);
    if (isDetached(tab))
        detach->setEnabled(false);
    const MenuAnswerer &answerer = installedMenuAnswerer();
    QAction *chosen = answerer ? answerer(menu) : menu.exec(QCursor::pos());
    if (chosen == detach && detach->isEnabled() && tab >= 0)
        detachTab(tab, true);
}

void DetachableTabWidget::saveAllTabSettings(etc::Settings *settings)
{
    for (DetachableTabWidget *tabs : qAsConst(s_allList)) {
        for (int i = 0; i < tabs->count(); ++i) {
            etc::DetachableTabSettings record;
            record.name = tabs->settingsName(i);
            record.detached = tabs->isDetached(i);
            const QWidget *w = tabs->getWidget(i);
            record.geometry = w->geometry();
            record.maximized = w->isMaximized();
            settings->saveDetachableTabSettings(record);
        }
    }
}

void DetachableTabWidget::restoreAllTabSettings(etc::Settings *settings)
{
    for (DetachableTabWidget *tabs : qAsConst(s_allList)) {
        for (int i = 0; i < tabs->count(); ++i) {
            etc::DetachableTabSettings record;
            settings->loadDetachableTabSettings(record, tabs->settingsName(i));
            if (!record.detached)
                continue;
            // Detached hidden, so the geometry is set before the window is seen. A page without a
            // layout stays attached, hence the isDetached test that follows.
            tabs->detachTab(i, false);
            // The window was saved on a screen that may be gone or smaller
            // now; never restore it out of reach.
            if (tabs->isDetached(i) && !record.geometry.isNull())
                tabs->getWidget(i)->setGeometry(clampToAvailableScreen(record.geometry));
        }
    }
}

} // namespace gui
} // namespace dman
} // namespace kov
