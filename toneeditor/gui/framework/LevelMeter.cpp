/*
 * Draws level bars and turns mouse positions into levels. The mouse handlers call
 * setValueFromPos(), which stores the level at once and starts the column's timer; sendTimerSlot()
 * then reports it on a tick, so quick changes collapse into the latest one. setValue() and clear()
 * skip the timers and emit directly. The columns and their timers are plain pointers owned by this
 * widget, created and freed in setColumnCount().
 */
#include "toneeditor/gui/framework/LevelMeter.h"

#include <QDebug>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace kov {
namespace ted {
namespace gui {

LevelMeter::LevelMeter(QWidget *parent)
    : QWidget(parent)
{
    setMinimumHeight(50);
    setMouseTracking(true);
    setColumnCount(16);
}

LevelMeter::~LevelMeter()
{
    // Shrinking to zero frees the columns together with their timers, which have no parent to
    // delete them.
    setColumnCount(0);
}

void LevelMeter::setColumnCount(int count)
{
    while (m_columns.size() < count) {
        auto *c = new Column;
        c->sendTimer = new QTimer;
        c->sendTimer->setInterval(50);
        // Lets the one shared slot tell which column a timer serves. The number stays right
        // because columns are added and removed only at the end.
        c->sendTimer->setProperty("column", int(m_columns.size()));
        connect(c->sendTimer, &QTimer::timeout, this, &LevelMeter::sendTimerSlot);
        m_columns.append(c);
    }
    while (m_columns.size() > count && !m_columns.isEmpty()) {
        Column *c = m_columns.takeLast();
        delete c->sendTimer;
        delete c;
    }
}

int LevelMeter::level(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column)->level : 0;
}

void LevelMeter::setValue(int column, int value)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns.at(column)->level = value;
    Q_EMIT valueChanged(column, value);
}

void LevelMeter::setValueWithTimer(int column, int value)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns.at(column)->level = value;
    startSendTimer(column);
}

void LevelMeter::startSendTimer(int column)
{
    if (column < 0 || column >= m_columns.size())
        return;
    QTimer *t = m_columns.at(column)->sendTimer;
    // A running timer is left alone: starting it again would restart its 50 ms, and a steady drag
    // could hold back the report until the mouse rests.
    if (!t->isActive())
        t->start();
}

void LevelMeter::clear()
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // Stopped first, so that no further tick follows; the zero is reported directly below.
        m_columns.at(i)->sendTimer->stop();
        m_columns.at(i)->level = 0;
        Q_EMIT valueChanged(i, 0);
    }
    update();
}

int LevelMeter::columnFromPos(QPoint pos) const
{
    // Truncation toward zero: -23..-1 still belong to column 0.
    const int column = pos.x() / itemWidth();
    // With 16 columns, x = 383 gives column 15, while 384 gives 16 and is rejected, as is -24. The
    // vertical position is not checked.
    if (pos.x() < -(itemWidth() - 1) || column >= m_columns.size())
        return -1;
    return column;
}

void LevelMeter::setValueFromPos(QPoint pos)
{
    const int column = columnFromPos(pos);
    if (column < 0 || height() <= 0)
        return;
    // The top is the maximum: at height 100, y = 25 gives 0.75 and a level of int(95.25) = 95. A
    // drag above or below the widget is held at 127 or 0.
    const double f = qBound(0.0, 1.0 - double(pos.y()) / double(height()), 1.0);
    m_columns.at(column)->level = int(m_maximumLevel * f);
    startSendTimer(column);
}

void LevelMeter::sendTimerSlot()
{
    // sender() is null when the slot is called directly and not by a signal.
    auto *timer = qobject_cast<QTimer *>(sender());
    if (!timer)
        return;
    const int column = timer->property("column").toInt();
    if (column < 0 || column >= m_columns.size())
        return;
    const int level = m_columns.at(column)->level;
    const QVariant prev = timer->property("prev");
    // "prev" holds the level seen at the timer's previous tick. It is unset before the first one,
    // so that tick reports even a level of 0.
    if (!prev.isValid() || prev.toInt() != level)
        Q_EMIT valueChanged(column, level);
    timer->setProperty("prev", level);
}

void LevelMeter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setValueFromPos(event->position().toPoint());
    update();
}

void LevelMeter::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const bool held = event->buttons() & Qt::LeftButton;
    if (held)
        setValueFromPos(pos);
    // Mouse tracking delivers moves without a button too; those repaint only when the hovered
    // column changes.
    const int column = columnFromPos(pos);
    const bool moved = column != m_hoveredColumn;
    m_hoveredColumn = column;
    if (held || moved) {
        update();
        qDebug() << pos;
    }
}

void LevelMeter::leaveEvent(QEvent *)
{
    m_hoveredColumn = -1;
    update();
}

void LevelMeter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(Qt::NoPen);
    const int h = height();
    for (int i = 0; i < m_columns.size(); ++i) {
        const int left = itemLeft(i);
        QLinearGradient back(left, 0, left + itemWidth() - 1, 0);
        back.setColorAt(0, Qt::black);
        back.setColorAt(1, Qt::darkGray);
        p.setBrush(back);
        p.drawRect(left, 0, itemWidth(), h);
        // Level 127 gives top 0, a full bar. At height 100, level 64 gives int(49.6) = 49 and a
        // bar 51 high.
        const int top = int(h * (1.0 - double(m_columns.at(i)->level) / m_maximumLevel));
        QLinearGradient bar(left, 0, left + itemWidth() - 1, 0);
        bar.setColorAt(0, QColor(0, 255, 0));
        bar.setColorAt(1, QColor(0, 160, 0));
        p.setBrush(bar);
        p.drawRect(left, top, itemWidth(), h - top);
    }
    // Drawn last, as a translucent layer over the bar. The upper check matters because the column
    // count can shrink while a column is hovered.
    if (m_hoveredColumn >= 0 && m_hoveredColumn < m_columns.size()) {
        p.setBrush(QColor(255, 255, 255, 48));
        p.drawRect(itemLeft(m_hoveredColumn), 0, itemWidth(), h);
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
