#pragma once

// What the Table and ExtTbl pages do alike with the controls around their
// curve graphs. Both forms name these controls the same, so the page's form
// object is passed as it is; the pages stay two classes with slots of their
// own names for the First and Last fields.

#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/system/CurveGraph.h"
#include "toneeditor/gui/developer/system/OutputModelNumbers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QSignalBlocker>

#include <functional>

namespace kov {
namespace ted {
namespace gui {

// Calls the page's slot with the text of the item the list now shows.
template <class Page>
void connectItemText(QComboBox *box, Page *page, void (Page::*slot)(QString))
{
    QObject::connect(box, qOverload<int>(&QComboBox::currentIndexChanged), page,
                     [box, slot, page](int index) { (page->*slot)(box->itemText(index)); });
}

// Fills the output model number list and hands the lists' and the First and
// Last fields' changes to the page.
template <class Page, class Form>
void connectCurveControls(Page *page, Form &ui, void (Page::*setFirst)(QString), void (Page::*setLast)(QString))
{
    for (const char *number : kOutputModelNumbers)
        ui.outputCSourceNumberWidget->addItem(QLatin1String(number));
    ui.outputCSourceNumberWidget->setCurrentIndex(0);

    connectItemText(ui.nodeIndexWidget1, page, &Page::changeBlock);
    connectItemText(ui.nodePointMaxWidget, page, &Page::changeNodeCount);
    QObject::connect(ui.firstValueEdit, &QLineEdit::textChanged, page, setFirst);
    QObject::connect(ui.lastValueEdit, &QLineEdit::textChanged, page, setLast);
    connectItemText(ui.nodePointEditWidget, page, qOverload<QString>(&Page::changeNodeEditNum));
    connectItemText(ui.outputCSourceNumberWidget, page, &Page::setOutputCSourceNum);
}

// The start of a page's initialisation once its controls are bound: the
// set's changes go to the graph reload, and the hidden fader shows the entry
// of its block.
template <class Page, class Form>
void followCurveSet(Page *page, Form &ui, data::PsDataContainer *set)
{
    using dman::sysex::BlockNumber;
    using Category = dman::sysex::PS::Category;
    QObject::connect(set, qOverload<Category, uint, const BlockNumber &, uint>(&data::PsDataContainer::changed), page,
                     [page](Category c, uint id, const BlockNumber &, uint) { page->reloadGraph(c, id); });
    page->changeBlock(ui.nodeIndexWidget1->currentText());
    ui.nodeIndexWidget1->hide();
    ui.nodeWidget1->hide();
}

// Keeps the computed curve's nodes with the ELEMENT COUNT selection and the
// First and Last texts in the set.
template <class Form>
void storeCurveOf(data::PsDataContainer *set, unsigned int levelId, int entries, Form &ui, const QList<QPoint> &nodes)
{
    CurveGraph::storeCurve(set, levelId, entries, ui.nodePointMaxWidget->currentText().toInt() + 1,
                           ui.firstValueEdit->text(), ui.lastValueEdit->text(), nodes);
}

// A computation of the page for the shown set alone (computeShown holds
// the links itself), then for each further selected row in the shown set's
// place, as if that row were shown alone: showRow shows the row's stored
// curve and takes the page's settings again, and the node fields keep what
// the user typed over the shown row's node, else they show the row's own.
// Taking the settings moves no node: each computation starts from the
// nodes as they stand, so that Execute right after any computation or
// undo computes the curve the set already holds.
// Only the shown set sends; the page holds the undo step. Without a shown
// set the graph still draws what it computes. True when there were further
// rows: the page then shows again what the shown set's computation left
// (the graph, ELEMENT COUNT, the First and Last fields and the node
// fields), not the set's stored curve, which a graph the user cleared and
// no computation filled again does not show; the page takes its settings
// from there.
template <class Form, class Graph>
bool computeShownThenEachRow(data::PsDataContainer *shown, dman::sysex::PS::Category category, Form &ui, Graph *graph,
                             const std::function<void()> &computeShown,
                             const std::function<void(const data::PsDataContainer &)> &showRow,
                             const std::function<void()> &compute)
{
    if (!shown) {
        compute();
        return false;
    }
    // Read before the links are held: held, a set reaches none.
    QList<QPointer<data::PsDataContainer>> rows;
    for (data::PsDataContainer *row : shown->linksReached()) {
        if (row->category() == category)
            rows.append(row);
    }
    QLineEdit shownX;
    QLineEdit shownY;
    graph->showEditNode(ui.nodePointEditWidget->currentText().toInt(), &shownX, &shownY);
    computeShown();
    if (rows.isEmpty())
        return false;
    const QList<QPoint> nodes = graph->nodes();
    const QList<QPoint> curve = graph->curve();
    const bool drawn = graph->getBezierFlag();
    const int count = ui.nodePointMaxWidget->currentIndex();
    const QString first = ui.firstValueEdit->text();
    const QString last = ui.lastValueEdit->text();
    const QString x = ui.nodePointXValueEdit->text();
    const QString y = ui.nodePointYValueEdit->text();
    for (const QPointer<data::PsDataContainer> &row : std::as_const(rows)) {
        if (!row)
            continue;
        const data::PsDataContainer::StandIn standIn(shown, row.data());
        showRow(*row);
        if (x != shownX.text())
            ui.nodePointXValueEdit->setText(x);
        if (y != shownY.text())
            ui.nodePointYValueEdit->setText(y);
        compute();
    }
    {
        // Quietly: the lists' and fields' own slots would store the count
        // as an edit and move the end nodes.
        const QSignalBlocker quietCount(ui.nodePointMaxWidget);
        const QSignalBlocker quietFirst(ui.firstValueEdit);
        const QSignalBlocker quietLast(ui.lastValueEdit);
        ui.nodePointMaxWidget->setCurrentIndex(count);
        ui.firstValueEdit->setText(first);
        ui.lastValueEdit->setText(last);
    }
    ui.nodePointXValueEdit->setText(x);
    ui.nodePointYValueEdit->setText(y);
    graph->clearAllPoints();
    for (const QPoint &node : nodes)
        graph->addMPoint(node);
    for (const QPoint &point : curve)
        graph->addResPoint(point);
    graph->setBezierFlag(drawn);
    graph->update();
    return true;
}

} // namespace gui
} // namespace ted
} // namespace kov
