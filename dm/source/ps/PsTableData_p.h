#pragma once

// Internal to the dictionary: the constant data behind the lookups.

#include "dm/source/ps/ParameterAttrib.h"

namespace kov {
namespace dman {
namespace sysex {
namespace PS {

struct PsCategoryRecordData {
    Category category;
    const char *name;      // display name
    const char *key;       // upper-case category key, prefix of every ID name
    PsAreaRange preset, user, preset2, work, all;
    const ParameterAttrib *table;
    const char *const *idNames; // one per row, null where the id names nothing
    quint32 rowCount;
};

// The 28 categories in ascending number.
extern const PsCategoryRecordData PsCategoryRecords[28];

// The record of a category, null for a number that names no category.
const PsCategoryRecordData *psCategoryRecord(Category category);

} // namespace PS
} // namespace sysex
} // namespace dman
} // namespace kov
