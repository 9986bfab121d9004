#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace kov {
namespace test {

// Whether this run takes the row at that position of a long table. ctest
// runs a walk that takes minutes as several programs side by side (the
// SHARDS of kov_add_test), each given KOV_TEST_SHARD "k/n": the rows whose
// position modulo n is k. Unset or unreadable, every row: a run by hand
// walks the whole table.
inline bool rowInShard(int position)
{
    const QByteArray shard = qgetenv("KOV_TEST_SHARD");
    const int slash = shard.indexOf('/');
    bool okIndex = false;
    bool okCount = false;
    const int index = shard.left(slash).toInt(&okIndex);
    const int count = shard.mid(slash + 1).toInt(&okCount);
    if (slash < 0 || !okIndex || !okCount || count <= 0 || index < 0 || index >= count)
        return true;
    return position % count == index;
}

} // namespace test
} // namespace kov
