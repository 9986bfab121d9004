#pragma once

// The keyboard's empty data for the emulator (KeyboardEmulator::setEmptySets):
// each user area's data category's empty data of the current keyboard model,
// cut into sets as a clear sends them. Header only, for the fixtures that link
// the data categories and their file classes; the emulator itself does not.

#include "dm/source/data/DataCategory.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/ps/PsTypes.h"
#include "dm/source/ps/PsUtility.h"
#include "tests/support/KeyboardEmulator.h"

#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <memory>
#include <tuple>

namespace kov {
namespace test {

// Each set is read from its empty file once and kept; the source is called
// from whichever thread sends to the keyboard.
inline KeyboardEmulator::EmptySetSource programEmptySets()
{
    struct Cache {
        QMutex mutex;
        std::map<std::tuple<int, int, int>, QByteArray> sets;
    };
    auto cache = std::make_shared<Cache>();
    return [cache](int category, int memType, int number) {
        namespace PS = dman::sysex::PS;
        const std::tuple<int, int, int> key{category, memType, number};
        QMutexLocker lock(&cache->mutex);
        const auto known = cache->sets.find(key);
        if (known != cache->sets.end())
            return known->second;
        QByteArray data;
        // Past the category's last user area there is no area, so no empty
        // data either: a switch to such a number changes nothing.
        const bool exists = PS::isCategory(category) && number >= 0
            && number < PS::PsUtility::categoryInfo(PS::Category(category)).user.count;
        const dman::data::DataCategory *d =
            exists ? dman::data::DataCategory::fromPsId(PS::Category(category), number) : nullptr;
        if (d && int(d->transferModeTargetMemType()) == memType) {
            // The number is one of the category's own sets: a drum's or a
            // layer tone's number is not a Tone number.
            const int index = int(d->psIdList().indexOf(PS::Category(category)));
            const int area = index < 0 ? -1 : d->getUserAreaCorresponding(index, number).value(d->uiPsIdIndex(), -1);
            const QSharedPointer<dman::file::JdFile> file = d->getFileFormatter();
            if (area >= 0 && file && file->load(d->emptyData(area)) == dman::file::AbstractFile::Error::None) {
                for (const dman::comm::BulkDumpData &set : d->jdFileToBulkDumpDataList(file.data(), area)) {
                    if (int(set.category) == category && int(set.memType) == memType && int(set.number) == number)
                        data = set.data;
                }
            }
        }
        cache->sets[key] = data;
        return data;
    };
}

} // namespace test
} // namespace kov
