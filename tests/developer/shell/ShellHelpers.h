#pragma once

// Small readers of a developer window's state for the tests.

#include "toneeditor/gui/developer/shell/EditorFormBase.h"
#include "toneeditor/gui/developer/shell/PsListTreeWidget.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTreeWidgetItem>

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

} // namespace test
} // namespace kov
