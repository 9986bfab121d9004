#pragma once

#include <QHash>
#include <QList>
#include <QTabWidget>

#include <functional>

class QAction;
class QLabel;
class QLayout;
class QMenu;

namespace kov {
namespace dman {
namespace etc {
class Settings;
}
namespace gui {

class DetachableWindow;

// A tab widget whose pages the user can take out into windows of their own
// ("Detach" in the tab's context menu) and put back by closing the window.
// The tab stays in the bar and shows "Detached." meanwhile. Tabs are
// identified by index; the widgets of the program never add, remove or move
// tabs once their pages are built.
class DetachableTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit DetachableTabWidget(QWidget *parent = nullptr);
    ~DetachableTabWidget() override;

    // Every live tab widget, in order of construction.
    static QList<DetachableTabWidget *> s_allList;

    void setId(const QString &id);
    QString id() const;
    // identifier, "-" and the tab's text: the name of the tab's saved state.
    QString settingsName(int index) const;

    void setDetachedWindowTitle(QWidget *page, const QString &title);
    void detachTab(int index, bool visible);
    bool isDetached(int index) const { return m_detachedWindows.contains(index); }
    // The detached window while the tab is detached, else the tab's page.
    QWidget *getWidget(int index) const;

    // Saves the state of every tab of every tab widget (the main window's
    // close), and detaches again what was detached (its start), placing each
    // window inside the screen that is there now.
    static void saveAllTabSettings(etc::Settings *settings);
    static void restoreAllTabSettings(etc::Settings *settings);

    // Test seam: answers the context menu instead of running it (the action
    // chosen, or null). Null restores the menu.
    using MenuAnswerer = std::function<QAction *(QMenu &menu)>;
    static void setMenuAnswerer(MenuAnswerer answerer);

public Q_SLOTS:
    void setDetachedWindowVisibles(bool visible);
    void onPopupMenuRequested(const QPoint &pos);
    void restoreTab(QLayout *layout, int index);

private:
    QHash<QWidget *, QString> m_windowTitles;
    QHash<int, DetachableWindow *> m_detachedWindows;
    QHash<DetachableWindow *, QLabel *> m_placeholders;
};

} // namespace gui
} // namespace dman
} // namespace kov
