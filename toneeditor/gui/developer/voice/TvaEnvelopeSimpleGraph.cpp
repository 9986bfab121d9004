/*
 * Draws a tone's amplitude envelope as a line with round nodes, scaled to the widget's current
 * size. setSteps stores the steps and asks for a repaint; paintEvent then has points() turn them
 * into coordinates, so resizing or showing the widget needs no more than an update. Nothing
 * computed is kept between paints.
 */
#include "toneeditor/gui/developer/voice/TvaEnvelopeSimpleGraph.h"

#include <QPainter>

namespace kov {
namespace ted {
namespace gui {

namespace {

const QColor s_backColor(32, 32, 48);
const QColor s_lineColor(128, 128, 255);
const QColor s_frameColor(96, 96, 208);

constexpr int kMinimumSteps = 5;
constexpr double kSegments = 5.0;
constexpr double kFastestRate = 1023.0;
constexpr double kTopLevel = 12287.0;
// The sustain repeats the third step's point.
constexpr int kSustainAfter = 2;

} // namespace

TvaEnvelopeSimpleGraph::TvaEnvelopeSimpleGraph(QWidget *parent)
    : TvaEnvelopeGraphBase(parent)
{
}

void TvaEnvelopeSimpleGraph::setSteps(QList<TvaEnvelopeStep> steps)
{
    m_steps = steps;
    update();
}

// A rate of 1023 gives a step no width and a rate of 0 a full segment; level 12287 lies at the top
// edge and level 0 at the bottom.
QList<QPointF> TvaEnvelopeSimpleGraph::points(const QSizeF &surface) const
{
    QList<QPointF> points;
    if (m_steps.size() < kMinimumSteps)
        return points;
    const double segment = surface.width() / kSegments;
    for (const TvaEnvelopeStep &step : m_steps) {
        points.append(QPointF((kFastestRate - double(step.rate)) * segment / kFastestRate,
                              surface.height() * (kTopLevel - double(step.level)) / kTopLevel));
    }
    points.insert(kSustainAfter + 1, points.at(kSustainAfter));
    // Up to here x is a step's own width; this pass turns the widths into running positions, left
    // to right. At width 500 (segment 100), rates 1023, 0, 1023, 0, 0 give x 0, 100, 100, then 200
    // for the sustain copy, 300 and 400.
    for (int i = 1; i < points.size(); ++i) {
        const double own = i == kSustainAfter + 1 ? segment : points.at(i).x();
        points[i].setX(own + points.at(i - 1).x());
    }
    return points;
}

void TvaEnvelopeSimpleGraph::drawNodePoint(QPainter *painter, QPointF point)
{
    painter->setBrush(QBrush(s_lineColor, Qt::SolidPattern));
    painter->setPen(QPen(s_lineColor));
    painter->drawEllipse(QRectF(point.x() - 6, point.y() - 6, 12, 12));
}

void TvaEnvelopeSimpleGraph::paintEvent(QPaintEvent *event)
{
    TvaEnvelopeGraphBase::paintEvent(event);
    const QList<QPointF> drawn = points(QSizeF(width(), height()));
    // Returns before the background is filled, so too few steps leave what the base class painted.
    if (drawn.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, width(), height()), s_backColor);
    if (m_horzCenterLine) {
        painter.setPen(QPen(s_frameColor, 1, Qt::SolidLine));
        painter.drawLine(0, height() / 2, width(), height() / 2);
    }
    for (int j = 0; j + 1 < drawn.size(); ++j) {
        painter.setPen(QPen(s_lineColor, 4, j == kSustainAfter ? Qt::DotLine : Qt::SolidLine));
        painter.drawLine(drawn.at(j), drawn.at(j + 1));
    }
    // Drawn after the lines so that the discs cover the joints.
    for (const QPointF &point : drawn)
        drawNodePoint(&painter, point);
}

void TvaEnvelopeSimpleGraph::resizeEvent(QResizeEvent *event)
{
    TvaEnvelopeGraphBase::resizeEvent(event);
    update();
}

void TvaEnvelopeSimpleGraph::showEvent(QShowEvent *event)
{
    TvaEnvelopeGraphBase::showEvent(event);
    update();
}

} // namespace gui
} // namespace ted
} // namespace kov
