#pragma once

#include <QString>

namespace kov {
namespace ted {
namespace data {

// The lines of a parameter-set text file that PsDataContainer::load leaves
// out: lines that are not blank and hold no one "key TAB value" pair. -1
// when the file cannot be opened for reading.
int unreadableSetFileLines(const QString &path);

} // namespace data
} // namespace ted
} // namespace kov
