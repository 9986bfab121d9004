#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <memory>

namespace Ui {
class TvaEnvelopeGraph;
}

class QPainter;

namespace kov {
namespace ted {
namespace gui {

// One step of an envelope: the height of its end point and how far right of
// the previous point it lies (1023: on its x, 0: one whole step width on).
struct TvaEnvelopeStep {
    quint32 level = 0;
    quint32 rate = 0;
};

// What the graph units talk to: the envelope to draw and how to scale it.
// The owner writes the centre-line flag directly and calls update().
class TvaEnvelopeGraphBase : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void setSteps(QList<TvaEnvelopeStep> steps) = 0;
    virtual void setHorzRatio(uint ratio) = 0;
    virtual void setHorzPosition(uint position) = 0;
    virtual void setMaxLevel(uint level) = 0;
    virtual void setSustIndex(uint index) = 0;

    bool m_horzCenterLine = false;
};

// An envelope drawn as a line through its steps' end points, with an
// optional dotted sustain plateau (a repeat of the point before the sustain
// index, one step width further right). It only draws; its setters store and
// the caller repaints.
class TvaEnvelopeGraph : public TvaEnvelopeGraphBase
{
    Q_OBJECT
public:
    // No sustain plateau.
    static constexpr uint kNoSustain = 255;

    explicit TvaEnvelopeGraph(QWidget *parent = nullptr);
    ~TvaEnvelopeGraph() override;

    void setSteps(QList<TvaEnvelopeStep> steps) override { m_steps = steps; }
    void setHorzRatio(uint ratio) override { m_horzRatio = ratio; }
    void setHorzPosition(uint position) override { m_horzPosition = position; }
    void setMaxLevel(uint level) override { m_maxLevel = level; }
    void setSustIndex(uint index) override { m_sustIndex = index; }

    QList<TvaEnvelopeStep> steps() const { return m_steps; }
    uint horzRatio() const { return m_horzRatio; }
    uint horzPosition() const { return m_horzPosition; }
    uint maxLevel() const { return m_maxLevel; }
    uint sustIndex() const { return m_sustIndex; }

    // The points drawn on a surface of that size, in drawing order; the
    // sustain point (when there is one) is at sustIndex().
    QList<QPointF> points(const QSizeF &surface) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TvaEnvelopeGraph> ui;
    QList<TvaEnvelopeStep> m_steps;
    uint m_horzRatio = 10000;
    uint m_horzPosition = 0;
    uint m_maxLevel = 128;
    uint m_sustIndex = 5;
};

// The graph's drawing surface.
class TvaEnvelopeGraphMain : public QWidget
{
    Q_OBJECT
public:
    explicit TvaEnvelopeGraphMain(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawNodePoint(QPainter *painter, QPointF point);

    TvaEnvelopeGraph *m_graph;
};

// Rulers for the graph's axes; no page shows them.
class TvaEnvelopeGraphVRuler : public QWidget
{
    Q_OBJECT
public:
    explicit TvaEnvelopeGraphVRuler(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TvaEnvelopeGraph *m_graph;
};

class TvaEnvelopeGraphHRuler : public QWidget
{
    Q_OBJECT
public:
    explicit TvaEnvelopeGraphHRuler(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TvaEnvelopeGraph *m_graph;
};

} // namespace gui
} // namespace ted
} // namespace kov
