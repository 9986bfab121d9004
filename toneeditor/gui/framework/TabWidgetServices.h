#pragma once

#include <QString>

#include <functional>

class QTabWidget;
class QWidget;

namespace kov {
namespace ted {
namespace gui {

// What the application shell adds to the tab widgets of the parameter editor
// and of its pages: tabs that the user takes out into windows of their own,
// whose state survives a restart under the tab widget's identifier, its
// dynamic property "ID". The shell sits above the editor, so it hands these
// in at start-up; without them (tests, tools) the tabs stay plain.
//
//   // in a page's constructor, after setupUi(this):
//   ui->tabWidget = replaceWithServiceTabWidget(ui->tabWidget);
//   ui->tabWidget->setProperty("ID", QStringLiteral("ToneEdit0"));
struct TabWidgetServices {
    std::function<QTabWidget *(QWidget *parent)> create;
    std::function<void(QTabWidget *, QWidget *page, const QString &title)> setDetachedWindowTitle;
    std::function<QWidget *(QTabWidget *, int index)> getWidget;
    std::function<void(QTabWidget *, bool visible)> setDetachedWindowVisibles;
};

void setTabWidgetServices(const TabWidgetServices &services);
const TabWidgetServices &tabWidgetServices();

// Moves the tabs of a form's plain tab widget (pages, texts, icons, object
// name, style sheet, icon size, "ID") into a tab widget the shell creates,
// puts that in the plain one's place in its parent's layout, deletes the
// plain one and returns the new one, on its first tab. Without the shell's
// services it returns the plain tab widget untouched.
QTabWidget *replaceWithServiceTabWidget(QTabWidget *plain);

// The page of tab i, also while it is detached into a window of its own.
QWidget *tabPage(QTabWidget *tabs, int index);
// The title of the window a tab page gets when it is detached; nothing
// without the shell.
void setDetachedWindowTitle(QTabWidget *tabs, QWidget *page, const QString &title);
// Shows or hides the windows detached from the tab widget; nothing without
// the shell.
void setDetachedWindowVisibles(QTabWidget *tabs, bool visible);

} // namespace gui
} // namespace ted
} // namespace kov
