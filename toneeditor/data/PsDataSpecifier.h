#pragma once

#include <QVector>

namespace kov {
namespace dman {
namespace sysex {
// A block path: the indexes of the arrays that enclose a parameter,
// outermost first.
using BlockNumber = QVector<unsigned short>;
} // namespace sysex
} // namespace dman

namespace ted {
namespace data {

// The parsed form of a parameter key.
struct PsDataSpecifier {
    unsigned int id = 0;
    dman::sysex::BlockNumber block;
    unsigned int index = 0;

    bool operator==(const PsDataSpecifier &o) const { return id == o.id && block == o.block && index == o.index; }
    bool operator!=(const PsDataSpecifier &o) const { return !(*this == o); }
};

} // namespace data
} // namespace ted
} // namespace kov
