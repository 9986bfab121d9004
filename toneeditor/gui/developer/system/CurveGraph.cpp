/*
 * Lets the user place and drag the control nodes of a Bezier curve, computes the curve over them
 * and passes it to the table page around the graph. Clicks fill the node list up to the degree n,
 * Execute appends the end node, and user edits then run through recomputeAsEdit, recompute and
 * setPoints. A flag raised by setPoints or showCurve decides whether releasing a dragged node
 * computes anything. Nodes and curve belong to each widget, but the degree is one file-level value
 * per graph class, so changing it reaches the other graphs of that class too.
 */
#include "toneeditor/gui/developer/system/CurveGraph.h"

#include "toneeditor/gui/developer/system/ExtTblEditorWidget.h"
#include "toneeditor/gui/developer/system/TableEditorWidget.h"
#include "toneeditor/gui/developer/tools/BezierInterpolation.h"
#include "toneeditor/data/PsDataContainer.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace kov {
namespace ted {
namespace gui {

namespace {

// The degrees the curve computation has binomial coefficients for.
constexpr int kMaxDegree = 11;
// How near (in Manhattan pixels) a press must come to pick a node.
constexpr int kHitDistance = 9;

int s_extTblPointMax = 3;
int s_tablePointMax = 2;

// v >> 7 as an arithmetic shift: a division by 128 that rounds down, also
// for the negative numbers a First value of 0 leads to.
int shift7(int v)
{
    // Plain integer division rounds toward zero and would turn -1 into 0. Here -1 gives -((1 +
    // 127) / 128) = -1, -128 gives -1 as well, and -129 gives -2.
    return v >= 0 ? v / 128 : -((-v + 127) / 128);
}

// A computed curve goes to the page with the nodes; then the page's node
// fields follow.
template <class Page>
void handCurveTo(Page *page, const QList<QPoint> &curve, const QList<QPoint> &nodes)
{
    if (!page)
        return;
    page->setPsDataValueFromGraph(curve, nodes);
    page->changeNodeEditNum();
}

// A dropped node goes to the page, which gives each selected row its own
// curve; a graph without a page computes its own.
template <class Page>
void handDropTo(Page *page, CurveGraph *graph, int i, QPoint p)
{
    if (page)
        page->dropNode(i, p);
    else
        graph->dropNode(i, p);
}

} // namespace

const QColor CurveGraph::s_backColor(48, 48, 64);
const QColor CurveGraph::s_lineColor(128, 128, 255);
const QColor CurveGraph::s_nodeColor(255, 255, 0);

CurveGraph::CurveGraph(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(100, 100);
}

CurveGraph::~CurveGraph() = default;

QPoint CurveGraph::getEditNodePoint(int i) const
{
    // With four nodes, indexes 0 to 2 pass. An empty list makes the bound -2, so no index gets
    // through to at().
    if (i < 0 || i > m_nodes.size() - 2)
        return QPoint(-1, -1);
    return m_nodes.at(i);
}

void CurveGraph::setEditNodePoint(QPoint p, int i)
{
    if (i >= 0 && i < m_nodes.size())
        m_nodes[i] = p;
}

int CurveGraph::getPoints(int i) const
{
    // value() answers an index outside the list with a default point, so the result is then 0, the
    // same as for a node at the left edge.
    return m_nodes.value(i).x();
}

void CurveGraph::clearPoints()
{
    clearAllPoints();
    // With the flag down, releasing a dragged node moves it but computes nothing until a curve has
    // been computed or shown again.
    m_bezierFlag = false;
    update();
}

void CurveGraph::clearAllPoints()
{
    m_nodes.clear();
    m_curve.clear();
}

// With n = 3, three placed nodes get the end node as their fourth. Four nodes are computed as they
// stand, so a second Execute appends nothing. Any other count leaves nodes and curve untouched.
void CurveGraph::executePoints()
{
    const int n = pointMax();
    if (m_nodes.size() == n)
        m_nodes.append(endNode());
    else if (m_nodes.size() != n + 1)
        return;
    recomputeAsEdit();
    update();
}

void CurveGraph::straightPoints()
{
    const int n = pointMax();
    const auto [a, b] = lineRows();
    if (n <= 0) {
        // A single node cannot span the line: it stands at its start.
        m_nodes.append(QPoint(0, a));
    } else {
        // The nodes are appended, so the list must be empty beforehand for the line to stand
        // alone. At width 512 with n = 2 and rows 512 and 0 this gives (0, 512), (256, 256) and
        // (512, 0); multiplying before dividing keeps the last node exactly on the end.
        for (int i = 0; i <= n; ++i)
            m_nodes.append(QPoint(width() * i / n, a + i * (b - a) / n));
    }
    recomputeAsEdit();
    update();
}

void CurveGraph::renewNodePoint()
{
    if (m_nodes.isEmpty() || m_curve.isEmpty())
        return;
    // Lowered first and raised again in setPoints, so the flag stays down when the nodes no longer
    // suffice for the degree.
    m_bezierFlag = false;
    recomputeAsEdit();
    update();
}

void CurveGraph::dropNode(int i, QPoint p)
{
    if (i < 0 || i >= m_nodes.size())
        return;
    setEditNodePoint(p, i);
    // No repaint is asked for here: in a drag, mouseReleaseEvent calls update() after the drop has
    // been handed over.
    recomputeAsEdit();
}

void CurveGraph::recompute()
{
    // Emptied before the count is checked, so a curve that no longer matches the nodes does not
    // stay behind when the check fails.
    m_curve.clear();
    // A degree of n reads n + 1 nodes: with fewer (n raised after the nodes
    // were placed, or fewer nodes loaded) there is no curve to compute.
    if (m_nodes.size() < std::min(pointMax(), kMaxDegree) + 1)
        return;
    m_curve = setPoints(m_nodes);
}

// Applies the same node count rule as recompute, but opens no undo step. The flag still goes up,
// so a later drag over this curve is handed to the page. The caller has to repaint.
void CurveGraph::showCurve()
{
    m_curve.clear();
    if (m_nodes.size() < std::min(pointMax(), kMaxDegree) + 1)
        return;
    m_curve = bezierInterpolation(m_nodes, height(), pointMax(), sampleCount());
    m_bezierFlag = true;
}

void CurveGraph::recomputeAsEdit()
{
    // The step lives until this function returns, so whatever the page writes while handToPage
    // runs falls inside it. Without a page the optional stays empty.
    std::optional<EditorWidgetBase::UndoStep> step;
    if (EditorWidgetBase *editor = page())
        step.emplace(editor);
    recompute();
}

QList<QPoint> CurveGraph::setPoints(QList<QPoint> nodes)
{
    const QList<QPoint> curve = bezierInterpolation(nodes, height(), pointMax(), sampleCount());
    // During this call curve() is still empty, as recompute stores the result only after setPoints
    // returns; the page has to work from the arguments.
    handToPage(curve, nodes);
    m_bezierFlag = true;
    return curve;
}

void CurveGraph::showEditNode(int i, QLineEdit *x, QLineEdit *y) const
{
    const QPoint p = getEditNodePoint(i);
    if (p.x() < 0) {
        x->setText(QStringLiteral("//NA"));
        y->setText(QStringLiteral("//NA"));
        return;
    }
    x->setText(QString::number(p.x()));
    // Rows count downwards, the field counts upwards: at height 512, row 100 is shown as 412.
    y->setText(QString::number(height() - p.y()));
}

void CurveGraph::storeCurve(data::PsDataContainer *set, unsigned int levelId, int entries, int count,
                            const QString &first, const QString &last, const QList<QPoint> &nodes)
{
    auto store = [set, levelId](unsigned short block, unsigned int index, const QString &text) {
        set->setData(text, levelId, {block}, index, false);
    };
    // Block 0 also holds node 0's coordinates, kept apart from these three by their element
    // indexes.
    store(0, kCountIndex, QString::number(count));
    store(0, kFirstIndex, first);
    store(0, kLastIndex, last);
    for (int i = 0; i < nodes.size() && i < entries; ++i) {
        store(static_cast<unsigned short>(i), kNodeXIndex, QString::number(nodes.at(i).x()));
        store(static_cast<unsigned short>(i), kNodeYIndex, QString::number(nodes.at(i).y()));
    }
}

void CurveGraph::loadNodes(const data::PsDataContainer &set, unsigned int levelId, int entries)
{
    const int count = set.getData(levelId, {0}, kCountIndex).toInt();
    // A stored count of 3 tries blocks 0 to 3, as far as entries allows. A count text that is no
    // number becomes 0, which still tries block 0. Nodes already in the list stay in front of the
    // loaded ones.
    for (int i = 0; i <= count && i < entries; ++i) {
        const QVector<unsigned short> block{static_cast<unsigned short>(i)};
        if (!set.existData(levelId, block, kNodeXIndex) || !set.existData(levelId, block, kNodeYIndex))
            break;
        addMPoint(QPoint(set.getData(levelId, block, kNodeXIndex).toInt(),
                         set.getData(levelId, block, kNodeYIndex).toInt()));
    }
}

void CurveGraph::editNodes(QPoint pos)
{
    int winner = -1;
    for (int i = 0; i < m_nodes.size(); ++i) {
        const QPoint d = pos - m_nodes.at(i);
        // The loop does not stop at a hit, so among several nodes in reach the last in the list
        // wins. A press 4 pixels beside and 5 below a node still counts (4 + 5 = 9), one 5 and 5
        // away does not.
        if (std::abs(d.x()) + std::abs(d.y()) <= kHitDistance)
            winner = i;
    }
    // indexOf finds the first node with the winner's coordinates: if nodes 1 and 2 share a point,
    // winner 2 is dragged as node 1.
    if (winner >= 0)
        m_editIndex = int(m_nodes.indexOf(m_nodes.at(winner)));
}

void CurveGraph::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // With n = 3 the first click leaves two nodes and the second three; from the third on, a press
    // picks.
    if (m_nodes.size() >= pointMax()) {
        editNodes(pos);
        return;
    }
    if (m_nodes.isEmpty())
        m_nodes.append(startNode());
    m_nodes.append(pos);
    update();
}

void CurveGraph::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Positions outside the widget are skipped, so the node waits at its last place inside until
    // the release clamps it.
    if (m_editIndex < 0 || pos.x() < 0 || pos.x() > width() || pos.y() < 0 || pos.y() > height())
        return;
    m_nodes[m_editIndex] = pos;
    setCursor(Qt::ClosedHandCursor);
    update();
}

void CurveGraph::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_editIndex < 0)
        return;
    const QPoint pos = event->position().toPoint();
    // In a widget of 512 by 512, a release at (530, -4) drops the node at (512, 0).
    const QPoint dropped(std::clamp(pos.x(), 0, width()), std::clamp(pos.y(), 0, height()));
    const int index = m_editIndex;
    m_nodes[index] = dropped;
    setCursor(Qt::ArrowCursor);
    // Ended before the hand-over, which works from the copied index, so no drag is pending while
    // the page computes.
    m_editIndex = -1;
    // The moves drew the node only: the release computes once, so that the
    // whole drag is one edit.
    if (m_bezierFlag)
        handDropToPage(index, dropped);
    update();
}

void CurveGraph::drawNodePoint(QPainter *painter, QPointF point, int kind)
{
    // Kind 0 is a control node, 12 pixels wide and filled with s_lineColor; the curve's points are
    // 4 pixels wide and filled with s_nodeColor.
    const double diameter = kind == 0 ? 12.0 : 4.0;
    painter->setPen(QPen(s_lineColor));
    painter->setBrush(QBrush(kind == 0 ? s_lineColor : s_nodeColor, Qt::SolidPattern));
    painter->drawEllipse(point, diameter / 2, diameter / 2);
}

void CurveGraph::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(0, 0, width(), height(), s_backColor);

    // Ticks every 64 pixels, taller at the quarters and the middle.
    for (int i = 0; i <= 7; ++i) {
        const int penWidth = i % 4 == 0 ? 4 : (i % 2 == 0 ? 2 : 1);
        // Ticks 0 and 4 start at row 490, 2 and 6 at 496, the odd ones at 500. These rows are
        // fixed for a height of 512 and do not follow height().
        const int top = i % 4 == 0 ? 490 : (i % 2 == 0 ? 496 : 500);
        painter.setPen(QPen(QColor(Qt::darkYellow), penWidth));
        painter.drawLine(64 * i, top, 64 * i, 512);
    }
    const int n = pointMax();
    if (m_nodes.size() > n && n >= 0) {
        painter.setPen(QPen(QColor(Qt::darkYellow), 1));
        painter.drawLine(m_nodes.at(0), m_nodes.at(n));
    }
    for (const QPoint &node : std::as_const(m_nodes))
        drawNodePoint(&painter, node, 0);
    for (const QPoint &point : std::as_const(m_curve))
        drawNodePoint(&painter, point, 1);
}

// ---------------------------------------------------------------- ExtTbl

ExtTblGraph::ExtTblGraph(QWidget *parent)
    : CurveGraph(parent)
    , m_page(qobject_cast<ExtTblEditorWidget *>(parent))
{
}

void ExtTblGraph::setNodePoints(int n)
{
    s_extTblPointMax = std::clamp(n, 0, kMaxDegree);
}

int ExtTblGraph::getNodePoints()
{
    return s_extTblPointMax;
}

int ExtTblGraph::firstValue() const
{
    return m_page ? m_page->getExtTblFirstValue() : 0;
}

int ExtTblGraph::lastValue() const
{
    return m_page ? m_page->getExtTblLastValue() : 0;
}

QPoint ExtTblGraph::startNode() const
{
    return QPoint(0, height() + 1 - shift7(firstValue() - 1));
}

QPoint ExtTblGraph::endNode() const
{
    return QPoint(width(), height() - shift7(lastValue() + 1));
}

std::pair<int, int> ExtTblGraph::lineRows() const
{
    // At height 512 a First of 0 gives 513 + 1 = 514, capped at 512, and 65535 gives 513 - 511 =
    // 2, which the next test pulls to 0. A Last of 65535 gives 512 - 512 = 0.
    int a = std::min(height() + 1 - shift7(firstValue() - 1), 512);
    if (a < 3)
        a = 0;
    int b = std::min(height() - shift7(lastValue() + 1), 512);
    if (b <= 0)
        b = 0;
    return {a, b};
}

void ExtTblGraph::handToPage(const QList<QPoint> &curve, const QList<QPoint> &nodes)
{
    handCurveTo(m_page, curve, nodes);
}

EditorWidgetBase *ExtTblGraph::page() const
{
    return m_page;
}

void ExtTblGraph::handDropToPage(int i, QPoint p)
{
    handDropTo(m_page, this, i, p);
}

// ---------------------------------------------------------------- Table

TableGraph::TableGraph(QWidget *parent)
    : CurveGraph(parent)
    , m_page(qobject_cast<TableEditorWidget *>(parent))
{
}

void TableGraph::setNodePoints(int n)
{
    s_tablePointMax = std::clamp(n, 0, kMaxDegree);
}

int TableGraph::nodePoints()
{
    return s_tablePointMax;
}

void TableGraph::execInterpolation()
{
    if (nodes().isEmpty())
        return;
    // Four loaded nodes make the degree 3, for the other Table graphs as well.
    setNodePoints(int(nodes().size()) - 1);
    // Without a repaint of its own: the page that loaded the nodes repaints.
    recompute();
}

void TableGraph::showInterpolation()
{
    if (nodes().isEmpty())
        return;
    setNodePoints(int(nodes().size()) - 1);
    showCurve();
}

int TableGraph::firstValue() const
{
    return m_page ? m_page->getTableFirstValue() : 0;
}

int TableGraph::lastValue() const
{
    return m_page ? m_page->getTableLastValue() : 0;
}

QPoint TableGraph::startNode() const
{
    return QPoint(0, firstValue());
}

QPoint TableGraph::endNode() const
{
    // A last value of 600 puts the node on row 512.
    return QPoint(width(), std::clamp(lastValue(), 0, 512));
}

std::pair<int, int> TableGraph::lineRows() const
{
    return {firstValue(), lastValue()};
}

void TableGraph::handToPage(const QList<QPoint> &curve, const QList<QPoint> &nodes)
{
    handCurveTo(m_page, curve, nodes);
}

EditorWidgetBase *TableGraph::page() const
{
    return m_page;
}

void TableGraph::handDropToPage(int i, QPoint p)
{
    handDropTo(m_page, this, i, p);
}

} // namespace gui
} // namespace ted
} // namespace kov
