#pragma once

#include "dm/source/ps/ParameterAttrib.h"
#include "dm/source/ps/PsTypes.h"

#include <QString>

namespace kov {
namespace dman {
namespace sysex {
namespace PS {

// One category's display name, area ranges and attribute table. The shared
// record for numbers that name no category has a null attribTable: check it
// (or isValid()) before indexing.
struct PsCategoryInfo {
    Category category = System;
    QString name;
    PsAreaRange preset;
    PsAreaRange user;
    PsAreaRange preset2;
    PsAreaRange work;
    PsAreaRange all;
    const ParameterAttrib *attribTable = nullptr;

    bool isValid() const { return attribTable != nullptr; }

    // The row of id, or the default row for an id beyond the table or for the
    // empty record.
    const ParameterAttrib &attrib(quint32 id) const;

    const PsAreaRange &range(MemType type) const;
};

} // namespace PS
} // namespace sysex
} // namespace dman
} // namespace kov
