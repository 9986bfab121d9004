/*
 * Makes the types that commands carry known to Qt's meta-object system by name, which queued
 * signals and lookups by name rely on.
 */
#include "dm/source/comm/CommandResults.h"

#include "dm/source/records/BulkDumpData.h"

namespace kov {
namespace dman {
namespace comm {

void registerCommandMetaTypes()
{
    // The initialiser of a local static runs on the first call only, and C++ holds back other
    // threads until it is done, so later or simultaneous calls register nothing twice.
    static const bool once = [] {
        qRegisterMetaType<QVariant>("QVariant");
        qRegisterMetaType<CommandErrorCode::T>("kov::dman::comm::CommandErrorCode::T");
        qRegisterMetaType<CommandQueue::Priority>("kov::dman::comm::CommandQueue::Priority");
        qRegisterMetaType<AreaData>("kov::dman::comm::AreaData");
        qRegisterMetaType<CategoryMemoryCommandResult>("kov::dman::comm::CategoryMemoryCommandResult");
        qRegisterMetaType<CategoryMemoryCommandInfo>("kov::dman::comm::CategoryMemoryCommandInfo");
        qRegisterMetaType<ted::comm::IprExecuteCommandResult>("kov::ted::comm::IprExecuteCommandResult");
        qRegisterMetaType<QList<unsigned int>>("QList<unsigned int>");
        qRegisterMetaType<BulkDumpData>("kov::dman::comm::BulkDumpData");
        return true;
    }();
    Q_UNUSED(once);
}

} // namespace comm
} // namespace dman
} // namespace kov
