#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>

namespace kov {
namespace dman {
namespace comm {

// One parameter set of a bulk transfer. A plain record with no behaviour, so
// that the data model can build transfer lists without depending on the
// communication layer that sends them.
struct BulkDumpData {
    sysex::PS::Category category = sysex::PS::CategoryNone;
    sysex::PS::MemType memType = sysex::PS::MemTypeNone;
    unsigned int number = 0;
    QByteArray data; // the parameter-set image; empty in a receive request

    BulkDumpData() = default;
    BulkDumpData(sysex::PS::Category c, sysex::PS::MemType m, unsigned int n, const QByteArray &d = {})
        : category(c), memType(m), number(n), data(d) {}

    QList<BulkDumpData> toSingleList() const { return {*this}; }

    bool operator==(const BulkDumpData &o) const
    {
        return category == o.category && memType == o.memType && number == o.number && data == o.data;
    }
    bool operator!=(const BulkDumpData &o) const { return !(*this == o); }
};

} // namespace comm
} // namespace dman
} // namespace kov

Q_DECLARE_METATYPE(kov::dman::comm::BulkDumpData)
