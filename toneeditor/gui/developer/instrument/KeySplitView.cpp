/*
 * Paints a piano keyboard and tints ranges of keys on it. Octave tables turn a key number into a
 * white or black position, getKeyRectangle turns that into pixels at the current widget size, and
 * drawKeyboard joins the boxes of each range into a clip region and fills it.
 */
#include "toneeditor/gui/developer/instrument/KeySplitView.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QRegion>

#include <atomic>
#include <cmath>

namespace kov {
namespace ted {
namespace gui {

namespace {

constexpr int kLastKey = 127;
constexpr int kColourCount = 16;

int roundHalfUp(double x)
{
    return int(std::floor(x + 0.5));
}

} // namespace

KeySplitView::KeySplitView(QWidget *parent)
    : QWidget(parent)
{
}

bool KeySplitView::isWhiteKey(int key)
{
    return whiteKeyNumberInOctave(key) >= 0;
}

bool KeySplitView::isBlackKey(int key)
{
    return blackKeyNumberInOctave(key) >= 0;
}

// Key 0 is a C. Negative keys are caught first because % keeps the sign in C++ and would index
// before the table.
int KeySplitView::whiteKeyNumberInOctave(int key)
{
    static const int numbers[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
    return key < 0 ? -1 : numbers[key % 12];
}

int KeySplitView::blackKeyNumberInOctave(int key)
{
    static const int numbers[12] = {-1, 0, -1, 1, -1, -1, 2, -1, 3, -1, 4, -1};
    return key < 0 ? -1 : numbers[key % 12];
}

// Key 127 gives 10 * 7 + 4 = 74, the last of the 75 white keys by which whiteKeyWidth divides.
int KeySplitView::whiteKeyNumber(int key)
{
    const int n = whiteKeyNumberInOctave(key);
    return n < 0 ? -1 : (key / 12) * 7 + n;
}

int KeySplitView::blackKeyNumber(int key)
{
    const int n = blackKeyNumberInOctave(key);
    return n < 0 ? -1 : (key / 12) * 5 + n;
}

// The recursion ends after one step, as the key below a black key is white. At width 750, key 1
// starts at 0 + 10 - 4 = 6 and is 7 wide.
QRect KeySplitView::getKeyRectangle(int key) const
{
    if (key < 0)
        return QRect();
    const double kw = whiteKeyWidth();
    if (isWhiteKey(key))
        return QRect(roundHalfUp(whiteKeyNumber(key) * kw), 0, roundHalfUp(kw), height());
    // A black key sits across the right edge of the white key below it.
    const QRect below = getKeyRectangle(key - 1);
    const double bw = blackKeyWidth();
    return QRect(below.left() + below.width() - roundHalfUp(bw / 2), 0, roundHalfUp(bw), roundHalfUp(0.6 * height()));
}

QList<QColor> KeySplitView::splitColors()
{
    static std::atomic<bool> filled{false};
    static QMutex mutex;
    static QList<QColor> colours;
    // The acquire load pairs with the release store below, so a thread that sees true also sees
    // the full list.
    if (!filled.load(std::memory_order_acquire)) {
        QMutexLocker lock(&mutex);
        if (!filled.load(std::memory_order_relaxed)) {
            // Every third colour shifts the hue: i = 3 gives 382 % 360 = 22.
            for (int i = 0; i < kColourCount; ++i)
                colours.append(QColor::fromHsv(int(i * 120 + (i / 3) * 22.5) % 360, 255, 255, 255));
            filled.store(true, std::memory_order_release);
        }
    }
    return colours;
}

void KeySplitView::drawKeyboard(QPainter *painter)
{
    const int w = width();
    const int h = height();
    const double kw = whiteKeyWidth();
    const double bw = blackKeyWidth();
    QPen pen(Qt::SolidLine);
    pen.setColor(Qt::black);
    QBrush brush(Qt::white, Qt::SolidPattern);
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->fillRect(0, 0, w, h, Qt::white);
    painter->drawRect(0, 0, w - 1, h - 1);
    for (int i = 1; i < 75; ++i) {
        const int x = int(i * kw);
        painter->drawLine(x, 0, x, h);
        // No black key between E and F or between B and C.
        if (i % 7 != 0 && i % 7 != 3)
            painter->drawRect(int(x - bw / 2), 0, int(bw), int(0.6 * h) + 1);
    }

    const QList<QColor> colours = splitColors();
    int last = 0;
    for (int i = 0; i < m_borders.size() && last < kLastKey; ++i) {
        const int start = i == 0 ? 0 : m_borders.at(i - 1) + 1;
        const int end = m_borders.at(i);
        // A repeated border gives an empty range that still uses up its colour: with 59, 59, 127
        // the last range takes colour 2.
        if (end < start)
            continue;
        QRegion region;
        for (int key = start; key <= end; ++key)
            region += getKeyRectangle(key);
        // A black key below or above a white end key covers part of it.
        if (isWhiteKey(start))
            region -= getKeyRectangle(start - 1);
        // Key 128 would count as black and cut into key 127, though it is not drawn.
        if (isWhiteKey(end) && end != kLastKey)
            region -= getKeyRectangle(end + 1);
        // This replaces the clip of the range before, so the full-size rectangle below tints this
        // range alone. The last clip stays set on the painter.
        painter->setClipRegion(region);
        QColor colour = colours.at(i % kColourCount);
        colour.setAlpha(128);
        brush.setColor(colour);
        painter->setBrush(brush);
        painter->drawRect(0, 0, w, h);
        last = end;
    }
}

void KeySplitView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    drawKeyboard(&painter);
}

} // namespace gui
} // namespace ted
} // namespace kov
