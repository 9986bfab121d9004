#pragma once

// Pieces of the General-MIDI test panel shared by its source files: the
// lists, the key strip, the connection table and the system-exclusive
// messages. Not for use outside the panel.

#include <QByteArray>
#include <QRect>
#include <QString>

#include <initializer_list>
#include <vector>

class QWidget;

namespace Ui {
class GeneralController;
}

namespace kov {
namespace ted {
namespace gui {

class GeneralController;

// A slider and the spin box of its row share the name after these prefixes.
inline constexpr const char kSpinPrefix[] = "spinBox_";
inline constexpr const char kSliderPrefix[] = "Slider_";

inline constexpr const char kWhiteKeyStyle[] =
    "QPushButton {background-color: #FFFFFF; color: white; border-style: ridge; border-width: 2px; "
    "border-color: #bbbbbb} QPushButton:pressed {background-color: #cccccc} QPushButton:hover "
    "{border-color: #daa520} QPushButton:checked{background-color: #cccccc}";
inline constexpr const char kBlackKeyStyle[] =
    "QPushButton {background-color: #000000; color: black; border-style: ridge; border-width: 3px; "
    "border-color: #444444} QPushButton:pressed {background-color: #999999} QPushButton:hover "
    "{border-color: #daa520} QPushButton:checked{background-color: #999999; border-color: #777777}";

// One key of the strip, in the order the keys are made: the white keys in
// ascending note order, then the black keys, which so lie above them.
struct KeyPlace {
    int note = 0;
    bool black = false;
    QRect geometry;
};
std::vector<KeyPlace> generalControllerKeys();

// A message from its bytes, each 00 to FF.
inline QByteArray midiBytes(std::initializer_list<int> values)
{
    QByteArray message;
    message.reserve(int(values.size()));
    for (int v : values)
        message.append(char(quint8(v)));
    return message;
}

// Fills every combo box and selects its start item.
void fillGeneralControllerLists(Ui::GeneralController *ui);
// Connects every control to its slot, from one table.
void connectGeneralController(GeneralController *panel);

// Sets the spin box mirrored with the slider sliderName to value.
void mirrorToSpinBox(QWidget *panel, const QString &sliderName, int value);

// The system-exclusive messages; each does nothing for a name it does not serve.
void sendGmSystem(GeneralController *panel, const QString &name);
void sendEffectType(GeneralController *panel, const QString &name, int index);
void sendTuning(GeneralController *panel, const QString &name, int value);

} // namespace gui
} // namespace ted
} // namespace kov
