// The transfer lists' pictures.

#include "tools/icons/IconPainter.h"
#include "tools/icons/IconTable.h"

namespace kov {
namespace tools {
namespace {

using namespace IconPainter;

const IconRows rows{
    // Where a row has no category icon: keeps the names of all rows aligned.
    {"images/space24.png", [] { return plain(24, 24, nullptr); }},
};

} // namespace
} // namespace tools
} // namespace kov
