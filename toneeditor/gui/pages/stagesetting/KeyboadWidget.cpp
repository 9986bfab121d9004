/*
 * Lays out a piano keyboard from five constructor values, four key sizes and a key type, and
 * hit-tests and paints it with the same arithmetic. An octave table gives each of twelve positions
 * its colour and white-key index; getXfromKeyNumber turns that into a column, and the boundary,
 * hit-test and highlight code build on it. A press goes through keyAt to clickKey and then
 * setKeyNum, which stores the key that paintEvent highlights. initialize must run first, because
 * the white-key count it sets bounds both painting and hit-testing.
 */
#include "toneeditor/gui/pages/stagesetting/KeyboadWidget.h"

#include "ui_KeyboadWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace kov {
namespace ted {
namespace gui {

namespace {

constexpr int kKeysPerOctave = 12;
constexpr int kWhitePerOctave = 7;

} // namespace

KeyboadWidget::KeyboadWidget(QWidget *parent, int whiteKeyWidth, int whiteKeyLength, int blackKeyWidth,
                             int blackKeyLength, KeyType type)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::KeyboadWidget>())
    , m_whiteKeyWidth(whiteKeyWidth)
    , m_whiteKeyLength(whiteKeyLength)
    , m_blackKeyWidth(blackKeyWidth)
    , m_blackKeyLength(blackKeyLength)
    , m_keyType(type)
{
    ui->setupUi(this);
}

// Defined here, where the Ui class is complete, because the unique_ptr in the header sees only its
// forward declaration.
KeyboadWidget::~KeyboadWidget() = default;

void KeyboadWidget::clickKey(int key)
{
    // setKeyNum is virtual, so a subclass that overrides it also receives clicks.
    setKeyNum(key);
}

void KeyboadWidget::setKeyNum(int key)
{
    m_keyNum = key;
}

void KeyboadWidget::initialize()
{
    m_highlight = 1;
    // Midi128 has ten full octaves of 7 white keys plus C, D, E, F and G, so 75; Piano88 has seven
    // octaves plus A, B and C, so 52.
    if (m_keyType == Midi128)
        m_whiteKeyCount = 75;
    else if (m_keyType == Piano88)
        m_whiteKeyCount = 52;
}

int KeyboadWidget::lastKey() const
{
    switch (m_keyType) {
    case Piano88:
        return 87;
    case Midi128:
        return 127;
    }
    return -1;
}

// The table starts at the note of key 0, so key % 12 indexes it directly. An unknown type gives
// nullptr, which callers must check.
const KeyboadWidget::OctavePosition *KeyboadWidget::octaveTable() const
{
    // From A: A A# B C C# D D# E F F# G G#.
    static constexpr OctavePosition kFromA[kKeysPerOctave] = {
        {false, 0}, {true, 0}, {false, 1}, {false, 2}, {true, 2}, {false, 3},
        {true, 3},  {false, 4}, {false, 5}, {true, 5}, {false, 6}, {true, 6},
    };
    // From C: C C# D D# E F F# G G# A A# B.
    static constexpr OctavePosition kFromC[kKeysPerOctave] = {
        {false, 0}, {true, 0}, {false, 1}, {true, 1}, {false, 2}, {false, 3},
        {true, 3},  {false, 4}, {true, 4}, {false, 5}, {true, 5}, {false, 6},
    };
    switch (m_keyType) {
    case Piano88:
        return kFromA;
    case Midi128:
        return kFromC;
    }
    return nullptr;
}

bool KeyboadWidget::blackAfterWhite(int whiteIndexInOctave) const
{
    const OctavePosition *table = octaveTable();
    if (!table)
        return false;
    for (int p = 0; p < kKeysPerOctave; ++p) {
        if (table[p].black && table[p].white == whiteIndexInOctave)
            return true;
    }
    return false;
}

// Inverse of the table lookup for white keys: in Midi128, white index 36 is octave 5, white 1,
// found at position 2, so key 62.
int KeyboadWidget::whiteKeyNumber(int whiteIndex) const
{
    const OctavePosition *table = octaveTable();
    const int inOctave = whiteIndex % kWhitePerOctave;
    for (int p = 0; table && p < kKeysPerOctave; ++p) {
        if (!table[p].black && table[p].white == inOctave)
            return whiteIndex / kWhitePerOctave * kKeysPerOctave + p;
    }
    return -1;
}

int KeyboadWidget::keyWidth(int key) const
{
    bool black = false;
    getXfromKeyNumber(key, &black);
    return black ? m_blackKeyWidth : m_whiteKeyWidth;
}

int KeyboadWidget::getXfromKeyNumber(int key, bool *isBlack) const
{
    bool black = false;
    int x = 0;
    // A key below 0 (a selector with no current item) sits where key 0 does.
    const int k = qMax(key, 0);
    const int octave = k / kKeysPerOctave;
    const OctavePosition *table = octaveTable();
    if (!table) {
        x = kWhitePerOctave * octave * m_whiteKeyWidth;
    } else {
        const OctavePosition &at = table[k % kKeysPerOctave];
        if (at.black) {
            black = true;
            // Centres the black key on the border after its white key. In Midi128 with widths 20
            // and 12, key 61 is octave 5, white 0, so x = 36 * 20 - 6 = 714.
            x = (kWhitePerOctave * octave + at.white + 1) * m_whiteKeyWidth - m_blackKeyWidth / 2;
        } else {
            x = (kWhitePerOctave * octave + at.white) * m_whiteKeyWidth;
        }
    }
    if (isBlack)
        *isBlack = black;
    return x;
}

// A white key ends where the following black key starts, or at its own right edge if none follows.
// With Midi128 and widths 20 and 12, key 60 ends at 714 and key 64 at 760.
int KeyboadWidget::rightBoundary(int key) const
{
    bool black = false;
    const int left = getXfromKeyNumber(key, &black);
    if (black)
        return left + m_blackKeyWidth;
    // A white key's left column is an exact multiple of the white width, so this division recovers
    // its overall index.
    const int whiteIndex = left / m_whiteKeyWidth;
    // Both layouts end on a white key whose table entry has a black neighbour (C or G), so the
    // last key must be excluded here.
    if (blackAfterWhite(whiteIndex % kWhitePerOctave) && key < lastKey())
        return getXfromKeyNumber(key + 1, nullptr);
    return (whiteIndex + 1) * m_whiteKeyWidth;
}

int KeyboadWidget::getKeyNumberfromX(int x) const
{
    const int last = lastKey();
    if (last < 0)
        return -1;
    // The outer half of each end key is settled first, which also catches columns beyond the
    // keyboard.
    if (x <= m_whiteKeyWidth / 2)
        return 0;
    if (x >= m_whiteKeyCount * m_whiteKeyWidth - m_whiteKeyWidth / 2)
        return last;
    // Right boundaries rise with the key number, so the first one not left of x identifies the
    // owner.
    for (int key = 0; key < last; ++key) {
        if (x <= rightBoundary(key))
            return key;
    }
    return last;
}

int KeyboadWidget::keyAt(const QPoint &point) const
{
    const int x = point.x();
    const int y = point.y();
    if (y < 0 || y >= m_whiteKeyLength || x < 0 || x >= m_whiteKeyCount * m_whiteKeyWidth || lastKey() < 0)
        return -1;
    // Black keys overlap the white ones in these rows, so they are tested first; a miss falls
    // through to the white key.
    if (y < m_blackKeyLength) {
        for (int key = 0; key <= lastKey(); ++key) {
            bool black = false;
            const int left = getXfromKeyNumber(key, &black);
            if (black && x >= left && x < left + m_blackKeyWidth)
                return key;
        }
    }
    return whiteKeyNumber(x / m_whiteKeyWidth);
}

void KeyboadWidget::mousePressEvent(QMouseEvent *event)
{
    // The hit test follows the widget's own layout, so a keyboard of either
    // type reports the key that is drawn under the pointer.
    const int key = keyAt(event->position().toPoint());
    if (key >= 0)
        clickKey(key);
}

void KeyboadWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 2));

    bool currentBlack = false;
    const int currentX = getXfromKeyNumber(m_keyNum, &currentBlack);
    // The range check is needed because getXfromKeyNumber places key -1 at key 0's column, which
    // would highlight the first key.
    const bool showCurrent = m_highlight && m_keyNum >= 0 && m_keyNum <= lastKey();
    const int width = m_whiteKeyCount * m_whiteKeyWidth;

    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    for (int x = 0; x < width; x += m_whiteKeyWidth)
        painter.drawRect(x, 0, m_whiteKeyWidth, m_whiteKeyLength);

    // Painted before the black keys, so that they still cover the corners of a highlighted white
    // key.
    if (showCurrent && !currentBlack) {
        painter.setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
        painter.drawRect(currentX, 0, m_whiteKeyWidth, m_whiteKeyLength);
    }

    if (octaveTable()) {
        painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
        int whiteIndex = 0;
        // Stopping before the last white key's left edge leaves out the black key that would hang
        // over the keyboard's right end.
        for (int x = m_whiteKeyWidth - m_blackKeyWidth / 2; x < (m_whiteKeyCount - 1) * m_whiteKeyWidth;
             x += m_whiteKeyWidth, ++whiteIndex) {
            if (blackAfterWhite(whiteIndex % kWhitePerOctave))
                painter.drawRect(x, 0, m_blackKeyWidth, m_blackKeyLength);
        }
    }

    if (showCurrent && currentBlack) {
        painter.setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
        painter.drawRect(currentX, 0, m_blackKeyWidth, m_blackKeyLength);
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
