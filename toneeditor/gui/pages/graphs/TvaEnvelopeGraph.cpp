/*
 * Draws an envelope and two axis rulers. The graph widget holds the steps and scaling values, and
 * points() turns them into pixel positions for the size it is given; the drawing surface asks for
 * them at its own size on each paint and joins them up. Surface and rulers find the graph by
 * casting their parent at construction, so they must be created as its direct children. Without a
 * graph the surface paints just its background, and the horizontal ruler falls back to default
 * scaling.
 */
#include "toneeditor/gui/pages/graphs/TvaEnvelopeGraph.h"

#include "ui_TvaEnvelopeGraph.h"

#include <QPainter>

namespace kov {
namespace ted {
namespace gui {

namespace {

const QColor s_backColor(32, 32, 48);
const QColor s_lineColor(128, 128, 255);
const QColor s_frameColor(96, 96, 208);

// The rate that puts a step's end point on the previous point's x.
constexpr double kFullRate = 1023.0;

TvaEnvelopeGraph *graphOf(QWidget *parent)
{
    return qobject_cast<TvaEnvelopeGraph *>(parent);
}

} // namespace

TvaEnvelopeGraph::TvaEnvelopeGraph(QWidget *parent)
    : TvaEnvelopeGraphBase(parent)
    , ui(std::make_unique<Ui::TvaEnvelopeGraph>())
{
    ui->setupUi(this);
    setMinimumSize(100, 100);
}

// Defaulted here because unique_ptr needs the complete form class to delete it, and the header
// only forward-declares that class.
TvaEnvelopeGraph::~TvaEnvelopeGraph() = default;

QList<QPointF> TvaEnvelopeGraph::points(const QSizeF &surface) const
{
    QList<QPointF> points;
    if (m_steps.isEmpty())
        return points;
    // At first x holds just the step's own offset. With a width of 300 and 3 steps, rate 1023
    // gives 0 and rate 0 gives 100; y runs downwards, so the maximum level lands at 0.
    const double stepWidth = surface.width() / m_steps.size();
    const double maxLevel = m_maxLevel;
    for (const TvaEnvelopeStep &step : m_steps)
        points.append(QPointF((kFullRate - step.rate) * stepWidth / kFullRate,
                              surface.height() * (maxLevel - step.level) / maxLevel));

    // A sustain index of 0 or past the end has no point before it to repeat:
    // no graph unit gives one, and it is drawn without a plateau.
    const int sustain = m_sustIndex == kNoSustain ? -1 : int(m_sustIndex);
    const bool plateau = sustain > 0 && sustain <= points.size();
    if (plateau)
        points.insert(sustain, points.at(sustain - 1));
    // Sums the offsets into positions, so it must run upwards; the copied sustain point takes a
    // whole step width instead of its copied offset. Offsets 0, 100, 0 with sustain 2 become 0,
    // 100, 100, 0 and end as 0, 100, 200, 200.
    for (int i = 1; i < points.size(); ++i) {
        const double from = points.at(i - 1).x();
        points[i].setX(from + (plateau && i == sustain ? stepWidth : points.at(i).x()));
    }
    return points;
}

void TvaEnvelopeGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

void TvaEnvelopeGraph::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    update();
}

TvaEnvelopeGraphMain::TvaEnvelopeGraphMain(QWidget *parent)
    : QWidget(parent)
    , m_graph(graphOf(parent))
{
}

void TvaEnvelopeGraphMain::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect(), s_backColor);
    if (!m_graph)
        return;

    if (m_graph->m_horzCenterLine) {
        painter.setPen(QPen(s_frameColor, 1));
        painter.drawLine(QPointF(0, height() / 2), QPointF(width(), height() / 2));
    }

    const QList<QPointF> points = m_graph->points(QSizeF(size()));
    const uint sustain = m_graph->sustIndex();
    QPen line(s_lineColor, 4);
    for (int i = 1; i < points.size(); ++i) {
        // The segment that ends at the sustain index is the plateau. Index 0 or one past the end
        // matches nothing here, as i starts at 1 and stays below the point count.
        line.setStyle(uint(i) == sustain ? Qt::DotLine : Qt::SolidLine);
        painter.setPen(line);
        painter.drawLine(points.at(i - 1), points.at(i));
    }
    for (const QPointF &point : points)
        drawNodePoint(&painter, point);
}

void TvaEnvelopeGraphMain::drawNodePoint(QPainter *painter, QPointF point)
{
    painter->setBrush(QBrush(s_lineColor, Qt::SolidPattern));
    painter->setPen(QPen(s_lineColor));
    painter->drawEllipse(QRectF(point.x() - 6, point.y() - 6, 12, 12));
}

TvaEnvelopeGraphVRuler::TvaEnvelopeGraphVRuler(QWidget *parent)
    : QWidget(parent)
    , m_graph(graphOf(parent))
{
}

void TvaEnvelopeGraphVRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::darkGray);
    painter.setPen(QPen(Qt::white, 2));
    for (int i = 0; i < 10; ++i) {
        const int y = height() * i / 10;
        painter.drawLine(width(), y, width() - 5, y);
    }
}

TvaEnvelopeGraphHRuler::TvaEnvelopeGraphHRuler(QWidget *parent)
    : QWidget(parent)
    , m_graph(graphOf(parent))
{
}

void TvaEnvelopeGraphHRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect(), Qt::darkGray);
    painter.setPen(QPen(Qt::white, 2));
    const int position = m_graph ? int(m_graph->horzPosition()) : 0;
    const double ratio = m_graph && m_graph->horzRatio() ? m_graph->horzRatio() : 10000.0;
    for (int t = 0;; t += 50) {
        const int x = t - position;
        // A tick slightly left of the edge is still drawn because its label may reach into view:
        // at position 120, t = 0 falls at -120 and is skipped, while t = 50 at -70 is drawn.
        if (x < -100)
            continue;
        if (x > width())
            break;
        painter.drawLine(x, 0, x, 5);
        painter.drawText(QRect(x + 4, 0, width(), height()), 0, QString::number(t / ratio, 'f', 3));
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
