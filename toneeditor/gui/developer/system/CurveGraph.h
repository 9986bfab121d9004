#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QWidget>

#include <utility>

class QLineEdit;
class QPainter;

namespace kov {
namespace ted {
namespace data {
class PsDataContainer;
}
namespace gui {

class EditorWidgetBase;

// The curve graph of a developer table page, in widget pixels (x to the
// right, y downwards). Clicks into an empty graph place control nodes (the
// first click adds the start node too); once n nodes stand, a press picks the
// nearest node for dragging. Execute adds the end node and computes the
// Bezier curve of degree n; after that every release of a dragged node
// has the page recompute it (for each selected row from the row's own
// nodes). Each computed curve goes to the page, which turns it into the
// table's values. ExtTblGraph and TableGraph differ only in the hooks
// below and in their node maximum n, one value per class.
class CurveGraph : public QWidget
{
    Q_OBJECT
public:
    ~CurveGraph() override;

    void setBezierFlag(bool on) { m_bezierFlag = on; }
    bool getBezierFlag() const { return m_bezierFlag; }
    // Every node but the last; (-1, -1) for any other index.
    QPoint getEditNodePoint(int i) const;
    // Any node; an index past the last does nothing. No recomputation.
    void setEditNodePoint(QPoint p, int i);
    int getPoints(int i) const;
    void addMPoint(QPoint p) { m_nodes.append(p); }
    void addResPoint(QPoint p) { m_curve.append(p); }
    void clearPoints();
    void clearAllPoints();
    void executePoints();
    void straightPoints();
    void renewNodePoint();
    // Node i to p and the curve over the nodes computed again, as the
    // user's edit: what the release of a dragged node computes. Nothing
    // where there is no node i: a row with fewer nodes has none to drag.
    void dropNode(int i, QPoint p);
    // Draws the curve over the nodes, when they suffice, without handing it
    // to the page: the curve of values the set holds already.
    void showCurve();

    QList<QPoint> nodes() const { return m_nodes; }
    QList<QPoint> curve() const { return m_curve; }
    int editIndex() const { return m_editIndex; }

    // A page's node fields: node i's x and its height above the graph's
    // bottom, or "//NA" in both for a node that cannot be edited.
    void showEditNode(int i, QLineEdit *x, QLineEdit *y) const;
    // A page keeps its curve as further elements of its table parameter,
    // written without sending: block 0 holds the node count and the First
    // and Last texts, block i node i's coordinates (at most entries nodes).
    static constexpr unsigned int kCountIndex = 3;
    static constexpr unsigned int kFirstIndex = 4;
    static constexpr unsigned int kLastIndex = 5;
    static constexpr unsigned int kNodeXIndex = 1;
    static constexpr unsigned int kNodeYIndex = 2;
    static void storeCurve(data::PsDataContainer *set, unsigned int levelId, int entries, int count,
                           const QString &first, const QString &last, const QList<QPoint> &nodes);
    // Appends a stored curve's nodes, up to its count and entries, stopping
    // at the first node not stored whole.
    void loadNodes(const data::PsDataContainer &set, unsigned int levelId, int entries);

    static const QColor s_backColor;
    static const QColor s_lineColor;
    static const QColor s_nodeColor;

protected:
    explicit CurveGraph(QWidget *parent);

    // ---- what the two graphs differ in
    virtual int pointMax() const = 0;
    // bezierInterpolation's sample count: 128 times the step in pixels.
    virtual int sampleCount() const = 0;
    // The node the first click places in front of the clicked one.
    virtual QPoint startNode() const = 0;
    // The node Execute appends to n placed nodes.
    virtual QPoint endNode() const = 0;
    // The rows of the Linear line at x = 0 and at x = width.
    virtual std::pair<int, int> lineRows() const = 0;
    // Hands a computed curve and the nodes in list order to the page.
    virtual void handToPage(const QList<QPoint> &curve, const QList<QPoint> &nodes) = 0;
    // The page whose set a computation writes; null without one.
    virtual EditorWidgetBase *page() const = 0;
    // Hands the release of dragged node i at p to the page, which computes
    // it for each selected row; without a page dropNode computes it here.
    virtual void handDropToPage(int i, QPoint p) = 0;

    // Computes the curve over the nodes, hands it to the page, sets the flag.
    QList<QPoint> setPoints(QList<QPoint> nodes);
    void editNodes(QPoint pos);
    void drawNodePoint(QPainter *painter, QPointF point, int kind);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // Empties the curve and computes it again when the nodes suffice.
    void recompute();
    // recompute for the user's Execute, Linear, Set or dragged node: the
    // table it writes is one undo step.
    void recomputeAsEdit();

private:
    QList<QPoint> m_nodes;
    QList<QPoint> m_curve;
    int m_editIndex = -1;
    bool m_bezierFlag = false;
};

class ExtTblEditorWidget;
class TableEditorWidget;

// The curve of the ExtTbl page: 256 points two pixels apart; the start and
// end nodes and the Linear line follow the page's 16-bit First and Last
// values, 128 value units a pixel row.
class ExtTblGraph : public CurveGraph
{
    Q_OBJECT
public:
    explicit ExtTblGraph(QWidget *parent = nullptr);

    // The node maximum of every ExtTbl graph, limited to the degrees the
    // curve computation has coefficients for (0 to 11).
    static void setNodePoints(int n);
    static int getNodePoints();

protected:
    int pointMax() const override { return getNodePoints(); }
    int sampleCount() const override { return 256; }
    QPoint startNode() const override;
    QPoint endNode() const override;
    std::pair<int, int> lineRows() const override;
    void handToPage(const QList<QPoint> &curve, const QList<QPoint> &nodes) override;
    EditorWidgetBase *page() const override;
    void handDropToPage(int i, QPoint p) override;

private:
    int firstValue() const;
    int lastValue() const;

    ExtTblEditorWidget *m_page;
};

// The curve of the Table page: 128 points four pixels apart; the page's first
// and last values are pixel rows already.
class TableGraph : public CurveGraph
{
    Q_OBJECT
public:
    explicit TableGraph(QWidget *parent = nullptr);

    // The node maximum of every Table graph, limited to 0 to 11.
    static void setNodePoints(int n);
    static int nodePoints();
    // Takes the loaded nodes' count minus one as the node maximum and
    // computes their curve; nothing without nodes.
    void execInterpolation();
    // The same, drawn only (showCurve).
    void showInterpolation();

protected:
    int pointMax() const override { return nodePoints(); }
    int sampleCount() const override { return 512; }
    QPoint startNode() const override;
    QPoint endNode() const override;
    std::pair<int, int> lineRows() const override;
    void handToPage(const QList<QPoint> &curve, const QList<QPoint> &nodes) override;
    EditorWidgetBase *page() const override;
    void handDropToPage(int i, QPoint p) override;

private:
    int firstValue() const;
    int lastValue() const;

    TableEditorWidget *m_page;
};

} // namespace gui
} // namespace ted
} // namespace kov
