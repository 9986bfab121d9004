#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QVector>

namespace kov {
namespace ted {
namespace data {

// The byte size of each category's struct, from ":/AllPsStructSizes.txt".
class PsStructSizeHandler
{
public:
    PsStructSizeHandler() = delete;

    // 0 for a number without a size (or outside the list).
    static unsigned int get(dman::sysex::PS::Category category);

    // The sizes of a size list: line i (from 0) is the size of category i;
    // each line trimmed, reading stops at the first empty line, a line that
    // is not an unsigned decimal number gives 0.
    static QVector<unsigned int> parse(const QByteArray &text);
};

} // namespace data
} // namespace ted
} // namespace kov
