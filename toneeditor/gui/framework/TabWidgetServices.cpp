/*
 * Keeps one set of shell-supplied functions for the whole program and routes tab widget work
 * through it. Each function is tested before use, so a partly filled set works: a missing one
 * means plain Qt behaviour or no action.
 */
#include "toneeditor/gui/framework/TabWidgetServices.h"

#include <QIcon>
#include <QLayout>
#include <QTabWidget>

namespace kov {
namespace ted {
namespace gui {

namespace {

TabWidgetServices &installed()
{
    // Built on first use, with all functions empty until setTabWidgetServices copies a set in.
    static TabWidgetServices services;
    return services;
}

} // namespace

void setTabWidgetServices(const TabWidgetServices &services)
{
    installed() = services;
}

const TabWidgetServices &tabWidgetServices()
{
    return installed();
}

QTabWidget *replaceWithServiceTabWidget(QTabWidget *plain)
{
    const TabWidgetServices &services = installed();
    if (!services.create || !plain)
        return plain;
    QWidget *parent = plain->parentWidget();
    QTabWidget *tabs = services.create(parent);
    tabs->setObjectName(plain->objectName());
    tabs->setStyleSheet(plain->styleSheet());
    tabs->setIconSize(plain->iconSize());
    tabs->setProperty("ID", plain->property("ID"));
    // Removing a tab shifts the rest down, so index 0 is always next; text and icon must be read
    // before the tab goes.
    while (plain->count() > 0) {
        QWidget *page = plain->widget(0);
        const QString text = plain->tabText(0);
        const QIcon icon = plain->tabIcon(0);
        plain->removeTab(0);
        tabs->addTab(page, icon, text);
    }
    tabs->setCurrentIndex(0);
    // replaceWidget hands back the old layout item, which the caller must delete.
    if (parent && parent->layout())
        delete parent->layout()->replaceWidget(plain, tabs);
    else
        tabs->setGeometry(plain->geometry());
    // Last, since its properties, pages and geometry are read above; callers must use the returned
    // pointer from here on.
    delete plain;
    return tabs;
}

QWidget *tabPage(QTabWidget *tabs, int index)
{
    const TabWidgetServices &services = installed();
    return services.getWidget ? services.getWidget(tabs, index) : tabs->widget(index);
}

void setDetachedWindowTitle(QTabWidget *tabs, QWidget *page, const QString &title)
{
    const TabWidgetServices &services = installed();
    if (services.setDetachedWindowTitle)
        services.setDetachedWindowTitle(tabs, page, title);
}

void setDetachedWindowVisibles(QTabWidget *tabs, bool visible)
{
    const TabWidgetServices &services = installed();
    if (services.setDetachedWindowVisibles)
        services.setDetachedWindowVisibles(tabs, visible);
}

} // namespace gui
} // namespace ted
} // namespace kov
