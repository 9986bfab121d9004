#pragma once

#include "dm/source/comm/CommandTypes.h"
#include "dm/source/ps/PsTypes.h"

#include <QList>
#include <QMetaType>
#include <QVariant>
#include <QString>
#include <QVector>

namespace kov {
namespace dman {
namespace comm {

// What an area query found for one parameter set.
struct AreaData {
    CommandErrorCode::T errorCode = CommandErrorCode::NotExecuted;
    sysex::PS::Category category = sysex::PS::CategoryNone;
    unsigned int number = 0;
    bool exists = false;
    QString name;
    unsigned int size = 0;
};

// Memory use of a category's user area. Its error code is the one listeners
// read; it is kept apart from the command's own.
struct CategoryMemoryCommandResult {
    CommandErrorCode::T errorCode = CommandErrorCode::NotExecuted;
    unsigned int usedSize = 0;
    unsigned int areaSize = 0;
    sysex::PS::Category category = sysex::PS::CategoryNone;
};

// Passed by the keyboard list with every category-memory query.
struct CategoryMemoryCommandInfo {
    qint32 initialSize = 0; // size of one set as first created
    qint32 areaCount = 0;   // number of user areas of the category
};

// Registers every type that commands carry in QVariant or queued signals,
// under the names listeners look them up by. Safe to call often.
void registerCommandMetaTypes();

} // namespace comm
} // namespace dman

namespace ted {
namespace comm {
// The values a parameter read brought back.
using IprExecuteCommandResult = QVector<unsigned int>;
} // namespace comm
} // namespace ted
} // namespace kov

Q_DECLARE_METATYPE(kov::dman::comm::AreaData)
Q_DECLARE_METATYPE(kov::dman::comm::CategoryMemoryCommandResult)
Q_DECLARE_METATYPE(kov::dman::comm::CategoryMemoryCommandInfo)
