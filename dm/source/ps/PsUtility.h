#pragma once

#include "dm/source/ps/PsCategoryInfo.h"
#include "dm/source/ps/PsTypes.h"

#include <QList>
#include <QString>

#include <optional>

namespace kov {
namespace dman {
namespace sysex {
namespace PS {

// The parameter-set dictionary. Stateless for its callers; the few tables it
// builds are filled once on first use, safely from any thread, and only read
// afterwards.
class PsUtility
{
public:
    PsUtility() = delete;

    static QString memTypeToString(MemType type);
    static Category stringToCategory(QString key);
    static QString bitPlaceCsvPath(Category category);

    static const PsCategoryInfo &categoryInfo(Category category);
    static QList<PsCategoryInfo> categoryList();
    static PsAreaInfo serialNumberToAreaInfo(Category category, int serial);

    static QString idToString(Category category, unsigned int id);
    // 0 both for id 0 and for a name the category lacks; parsers that must
    // tell them apart use findId.
    static unsigned int stringToId(Category category, QString name);
    static std::optional<unsigned int> findId(Category category, const QString &name);
    static QList<unsigned int> validIdList(Category category);
};

} // namespace PS
} // namespace sysex
} // namespace dman
} // namespace kov
