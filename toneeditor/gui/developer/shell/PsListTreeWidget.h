#pragma once

#include "toneeditor/gui/developer/shell/PsFileState.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

class QMouseEvent;
class QTreeWidgetItem;

namespace kov {
namespace ted {
namespace gui {

// The file list of a developer window: one row per area, the row number in
// column 0 and the set's file name (no folder, no extension) in column 1.
// Rows whose set has unsaved edits are yellow. The window fills it, colours
// rows as their sets gain or lose edits and filters it by the search text;
// selection follows clicks and keys only, never a drag.
class PsListTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit PsListTreeWidget(QWidget *parent = nullptr);

    // Refills the list; a name the state table holds gets that state.
    void reload(const QStringList &names, const QHash<QString, PsFileState> &states);
    void changeState(QTreeWidgetItem *row, PsFileState state);
    // Every row of exactly that name (case counts).
    void changeState(const QString &name, PsFileState state);

public Q_SLOTS:
    // Shows the rows whose name holds the text, case ignored; hides the rest.
    void changeItemVisibleByName(QString text);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

} // namespace gui
} // namespace ted
} // namespace kov
