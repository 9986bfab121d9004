#pragma once

// Small readers of a developer window's state for the tests.

#include "toneeditor/gui/developer/shell/EditorFormBase.h"
#include "toneeditor/gui/developer/shell/PsListTreeWidget.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTreeWidgetItem>

#include <memory>

namespace kov {
namespace test {

inline QStringList rowNames(const ted::gui::EditorFormBase *window)
{
    QStringList names;
    const auto *list = window->psTreeWidget();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names.append(list->topLevelItem(i)->text(1));
    return names;
}

inline QList<int> yellowRows(const ted::gui::EditorFormBase *window)
{
    QList<int> rows;
    const auto *list = window->psTreeWidget();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->background(1).color() == QColor(Qt::yellow))
            rows.append(i);
    }
    return rows;
}

inline int currentRow(const ted::gui::EditorFormBase *window)
{
    const auto *list = window->psTreeWidget();
    return list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
}

inline QAction *menuAction(const ted::gui::EditorFormBase *window, const QString &text)
{
    for (QAction *menu : window->menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction *a : menu->menu()->actions()) {
            if (a->text() == text)
                return a;
        }
    }
    return nullptr;
}

// Runs a menu item as the user would; false when there is no such item.
inline bool trigger(ted::gui::EditorFormBase *window, const QString &text)
{
    QAction *a = menuAction(window, text);
    if (!a)
        return false;
    a->trigger();
    return true;
}

inline bool pageEnabled(const ted::gui::EditorFormBase *window)
{
    const auto *holder = window->findChild<QWidget *>(QStringLiteral("widget"));
    return holder && holder->isEnabled();
}

// Lets what the last act queued run out.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Every sync group of the page on (or off) and the mode, through the sync
// buttons' menus as the user sets them.
inline void setSync(ted::gui::EditorFormBase *window, bool on, ted::gui::PartsSynchronizer::Mode mode)
{
    QSet<ted::gui::PartsSynchronizer *> done;
    for (ted::gui::PartsSyncButton *button : window->widget()->findChildren<ted::gui::PartsSyncButton *>()) {
        if (done.contains(button->synchronizer()))
            continue;
        done.insert(button->synchronizer());
        std::unique_ptr<QMenu> menu(button->buildContextMenu(nullptr));
        const QString all = on ? QStringLiteral("Sync All On") : QStringLiteral("Sync All Off");
        const QString chosen = mode == ted::gui::PartsSynchronizer::Relative ? QStringLiteral("Relative Mode")
                                                                            : QStringLiteral("Absolute Mode");
        for (QAction *action : menu->actions()) {
            if (action->text() == all || action->text() == chosen)
                action->trigger();
        }
    }
    settle();
}

} // namespace test
} // namespace kov
