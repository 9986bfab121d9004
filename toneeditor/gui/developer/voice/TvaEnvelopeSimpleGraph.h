#pragma once

#include "toneeditor/gui/pages/graphs/TvaEnvelopeGraph.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace kov {
namespace ted {
namespace gui {

// A small envelope graph at fixed scales: levels 0 to 12287 over the
// height, each step at most a fifth of the width, a dotted sustain segment
// of a fifth after the third step, on a dark background with a disc on
// every point. Fewer than five steps draw nothing. It keeps no ratio,
// position or maximum; a concrete graph supplies the sustain index.
class TvaEnvelopeSimpleGraph : public TvaEnvelopeGraphBase
{
    Q_OBJECT
public:
    explicit TvaEnvelopeSimpleGraph(QWidget *parent = nullptr);

    void setSteps(QList<TvaEnvelopeStep> steps) override;
    void setHorzRatio(uint) override {}
    void setHorzPosition(uint) override {}
    void setMaxLevel(uint) override {}

    QList<TvaEnvelopeStep> steps() const { return m_steps; }
    // The points drawn on a surface of that size, the sustain copy at 3;
    // none under five steps.
    QList<QPointF> points(const QSizeF &surface) const;
    void drawNodePoint(QPainter *painter, QPointF point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QList<TvaEnvelopeStep> m_steps;
};

} // namespace gui
} // namespace ted
} // namespace kov
