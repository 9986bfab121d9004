#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

class QMouseEvent;
class QPaintEvent;

namespace Ui {
class KeyboadWidget;
}

namespace kov {
namespace ted {
namespace gui {

// A piano keyboard of fixed key sizes, drawn white keys touching from column
// 0, black keys from the top edge on the borders between white keys. It maps
// key numbers to columns and columns (or points) back to keys. An editor unit
// without parameters of its own; subclasses name the category.
class KeyboadWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    enum KeyType {
        Piano88 = 1,  // keys 0 to 87, key 0 an A, 52 white keys
        Midi128 = 2   // keys 0 to 127 (MIDI note numbers), key 0 a C, 75 white keys
    };

    KeyboadWidget(QWidget *parent, int whiteKeyWidth, int whiteKeyLength, int blackKeyWidth, int blackKeyLength,
                  KeyType type);
    ~KeyboadWidget() override;

    // Makes the key current; subclasses choose what a click does.
    virtual void clickKey(int key);
    // Stores the current key; nothing is repainted.
    virtual void setKeyNum(int key);

    // Turns the current-key highlight on and counts the white keys of the
    // type. Must run before the first paint.
    void initialize() override;

    // The key's left column; *isBlack tells whether it is a black key. A
    // negative key sits where key 0 does.
    int getXfromKeyNumber(int key, bool *isBlack) const;
    // The key under column x along the top edge (where black keys lie): a
    // column on a boundary belongs to the key on its left, the first key owns
    // everything left of it and the last key everything right. -1 only for
    // an unknown key type.
    int getKeyNumberfromX(int x) const;
    // The key whose drawn area holds the point (black keys over the white
    // ones in their rows); -1 outside every key.
    int keyAt(const QPoint &point) const;

    int keyNum() const { return m_keyNum; }
    KeyType keyType() const { return m_keyType; }
    int whiteKeyCount() const { return m_whiteKeyCount; }
    int lastKey() const;
    bool highlight() const { return m_highlight != 0; }

protected:
    // Makes the key under the press current through clickKey.
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    void setHighlight(bool on) { m_highlight = on ? 1 : 0; }
    int whiteKeyWidth() const { return m_whiteKeyWidth; }
    int whiteKeyLength() const { return m_whiteKeyLength; }
    int blackKeyWidth() const { return m_blackKeyWidth; }
    int blackKeyLength() const { return m_blackKeyLength; }
    // The key's width: the black or the white width.
    int keyWidth(int key) const;

private:
    // Within an octave: whether position p is black and the index of its
    // white key (for a black key, the white key before it).
    struct OctavePosition {
        bool black;
        int white;
    };
    const OctavePosition *octaveTable() const;
    // Whether a black key follows the white key of that index in an octave.
    bool blackAfterWhite(int whiteIndexInOctave) const;
    // The key of the white key with that overall index.
    int whiteKeyNumber(int whiteIndex) const;
    // The rightmost column a key owns along the top edge.
    int rightBoundary(int key) const;

    std::unique_ptr<Ui::KeyboadWidget> ui;
    // No key is current until one is set: nothing is highlighted before.
    int m_keyNum = -1;
    int m_whiteKeyWidth;
    int m_whiteKeyLength;
    int m_blackKeyWidth;
    int m_blackKeyLength;
    int m_highlight = 0;
    int m_whiteKeyCount = 0;
    KeyType m_keyType;
};

} // namespace gui
} // namespace ted
} // namespace kov
