#pragma once

#include <QList>
#include <QWidget>

class QTimer;

namespace kov {
namespace ted {
namespace gui {

// A row of vertical level bars, 24 pixels a column; pressing or dragging the
// left button sets a column's level. Changes reach the owner through
// valueChanged, at most once per column every 50 ms.
class LevelMeter : public QWidget
{
    Q_OBJECT
public:
    struct Column {
        int level = 0;
        QTimer *sendTimer = nullptr;
    };

    explicit LevelMeter(QWidget *parent = nullptr);
    ~LevelMeter() override;

    void setColumnCount(int count);
    int columnCount() const { return int(m_columns.size()); }
    int level(int column) const;
    int maximumLevel() const { return m_maximumLevel; }
    int hoveredColumn() const { return m_hoveredColumn; }

    void setValue(int column, int value);
    void setValueWithTimer(int column, int value);
    void startSendTimer(int column);
    void clear();
    int columnFromPos(QPoint pos) const;
    void setValueFromPos(QPoint pos);

    static int itemWidth() { return 24; }
    static int itemLeft(int i) { return 24 * i; }
    static int itemTop() { return 0; }
    int itemHeight() const { return height(); }

Q_SIGNALS:
    void valueChanged(int column, int value);

public Q_SLOTS:
    void sendTimerSlot();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Column *> m_columns;
    int m_maximumLevel = 127;
    int m_hoveredColumn = -1;
};

} // namespace gui
} // namespace ted
} // namespace kov
