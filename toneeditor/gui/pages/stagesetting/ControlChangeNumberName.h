#pragma once

#include <QStringList>

namespace kov {
namespace ted {
namespace data {

// The display names of MIDI control-change numbers ("CC07:Volume"), from
// which the controller assignment editors build their target lists. The
// position in a list is the control-change number.
class ControlChangeNumberName
{
public:
    enum NumberNameType {
        TwoDigit = 1,   // "CC00:" to "CC97:"
        ThreeDigit = 2  // "CC000:" to "CC101:"
    };

    // A copy of the kind's list, built once; empty for any other kind.
    static QStringList get(NumberNameType kind);
};

} // namespace data
} // namespace ted
} // namespace kov
