#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

class QPainter;

namespace kov {
namespace ted {
namespace gui {

// A keyboard of the 128 MIDI keys with consecutive key ranges painted over
// it in translucent colours: range i runs from one key above the border
// before it (key 0 for the first) to border i. It only paints; the wave
// split page hands it the borders and repaints it.
class KeySplitView : public QWidget
{
    Q_OBJECT
public:
    explicit KeySplitView(QWidget *parent = nullptr);

    void setSplitBorders(QList<int> borders) { m_borders = borders; }
    QList<int> splitBorders() const { return m_borders; }
    // The box of one key; empty for a key below 0, which lies off the
    // keyboard.
    QRect getKeyRectangle(int key) const;
    // Sixteen colours, one a range; ranges past the sixteenth reuse them
    // from the first.
    static QList<QColor> splitColors();
    void drawKeyboard(QPainter *painter);

    double whiteKeyWidth() const { return width() / 75.0; }
    double blackKeyWidth() const { return whiteKeyWidth() * 0.7; }

    static bool isWhiteKey(int key);
    static bool isBlackKey(int key);
    static int whiteKeyNumberInOctave(int key);
    static int blackKeyNumberInOctave(int key);
    static int whiteKeyNumber(int key);
    static int blackKeyNumber(int key);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<int> m_borders;
};

} // namespace gui
} // namespace ted
} // namespace kov
