#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QByteArray>

namespace kov {
namespace dman {
namespace file {

// One body of a user-data file: a parameter-set image and its category. A
// plain record, so that the data model can read the bodies of a file without
// depending on the file classes.
struct JdFileBody {
    sysex::PS::Category category = sysex::PS::CategoryNone;
    QByteArray data;

    JdFileBody() = default;
    JdFileBody(sysex::PS::Category c, const QByteArray &d) : category(c), data(d) {}
    bool operator==(const JdFileBody &other) const
    {
        return category == other.category && data == other.data;
    }
    bool operator!=(const JdFileBody &other) const { return !(*this == other); }
};

} // namespace file
} // namespace dman
} // namespace kov
