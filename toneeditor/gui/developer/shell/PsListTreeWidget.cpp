/*
 * Shows numbered set names, marks unsaved ones by row colour and filters them by text. A reload
 * builds each row apart from the tree, colours it through the same changeState that later updates
 * use, and then adds all rows at once. Names are looked up in column 1, so nothing depends on a
 * row's position after the reload.
 */
#include "toneeditor/gui/developer/shell/PsListTreeWidget.h"

#include <QFontMetrics>
#include <QHeaderView>

namespace kov {
namespace ted {
namespace gui {

PsListTreeWidget::PsListTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(2);
    header()->setSectionsMovable(false);
}

void PsListTreeWidget::reload(const QStringList &names, const QHash<QString, PsFileState> &states)
{
    // Painting is paused until the list and its column widths are complete; the matching call at
    // the end must be reached, or the widget stays frozen.
    setUpdatesEnabled(false);
    clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        auto *row = new QTreeWidgetItem;
        row->setText(0, QString::number(i));
        row->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        row->setText(1, names.at(i));
        const auto state = states.constFind(names.at(i));
        if (state != states.constEnd())
            changeState(row, *state);
        rows.append(row);
    }
    addTopLevelItems(rows);
    // One digit of spare room beside the widest number: 120 names give 3 digits, so the column
    // takes 4 times the width of an "8".
    const int digits = int(QString::number(names.size()).size());
    const int numbers = (digits + 1) * fontMetrics().horizontalAdvance(QLatin1Char('8'));
    // The style's minimum would widen a short number column.
    header()->setMinimumSectionSize(qMin(header()->minimumSectionSize(), numbers));
    // Room for the numbers alone can be narrower than the column's title
    // where the list holds few rows; the title keeps its room.
    const int width = qMax(numbers, header()->sectionSizeHint(0));
    header()->setSectionResizeMode(0, QHeaderView::Fixed);
    setColumnWidth(0, width);
    header()->setSectionResizeMode(1, QHeaderView::Interactive);
    setUpdatesEnabled(true);
}

void PsListTreeWidget::changeState(QTreeWidgetItem *row, PsFileState state)
{
    if (!row)
        return;
    // An untouched row supplies the default brushes, so a saved row goes back to the view's own
    // colours instead of a fixed white.
    const QTreeWidgetItem fresh;
    for (int column = 0; column < columnCount(); ++column) {
        if (state.isUnsaved()) {
            row->setBackground(column, QBrush(Qt::yellow, Qt::SolidPattern));
        } else {
            row->setBackground(column, fresh.background(column));
            row->setForeground(column, fresh.foreground(column));
        }
    }
}

void PsListTreeWidget::changeState(const QString &name, PsFileState state)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = topLevelItem(i);
        if (row->text(1) == name)
            changeState(row, state);
    }
}

void PsListTreeWidget::changeItemVisibleByName(QString text)
{
    // Both sides are lowered, so "pia" finds "Piano". An empty text is part of every name and
    // shows all rows again.
    const QString wanted = text.toLower();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = topLevelItem(i);
        row->setHidden(!row->text(1).toLower().contains(wanted));
    }
}

void PsListTreeWidget::mouseMoveEvent(QMouseEvent *) {}

} // namespace gui
} // namespace ted
} // namespace kov
