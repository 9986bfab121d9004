#pragma once

#include <QMetaType>
#include <QString>

namespace kov {
namespace dman {
namespace comm {

// What a list last showed for a keyboard area, carried by a transfer so that
// it can find out whether the area changed meanwhile. A plain record shared by
// the lists, the drag payload and the bulk commands.
struct UserDataCompareInfo {
    bool compareRequested = false;
    bool exists = false;
    QString name;
    unsigned int size = 0;

    bool operator==(const UserDataCompareInfo &o) const
    {
        return compareRequested == o.compareRequested && exists == o.exists && name == o.name && size == o.size;
    }
    bool operator!=(const UserDataCompareInfo &o) const { return !(*this == o); }
};

} // namespace comm
} // namespace dman
} // namespace kov

Q_DECLARE_METATYPE(kov::dman::comm::UserDataCompareInfo)
