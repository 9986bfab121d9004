#pragma once

#include "dm/source/comm/BulkDumpCommand.h"
#include "dm/source/comm/CommandTypes.h"
#include "dm/source/ps/PsTypes.h"

#include <QList>

namespace kov {
namespace dman {
namespace comm {
class BaseKeyboardCommunicator;
}
}
namespace ted {
namespace data {

class PsDataContainer;

// Sends whole parameter sets held in containers as bulk dumps, blocking the
// caller (the GUI thread) until the session has ended: one set, or several
// in one session with the first as the main block. GUI thread only.
class PsBulkSend
{
public:
    using CommandErrorCode = dman::comm::CommandErrorCode;
    using BulkDumpOptions = dman::comm::BulkDumpOptions;
    using MemType = dman::sysex::PS::MemType;

    // One set of a multi-set send.
    struct BulkDumpData {
        PsDataContainer *container = nullptr;
        MemType memType = dman::sysex::PS::User;
        unsigned int area = 0;
    };

    PsBulkSend() = delete;

    // 1 without sending when the container gives no image; otherwise what
    // the session reports.
    static CommandErrorCode::T sendAllByBulkDump(PsDataContainer *container, MemType memType, unsigned int area,
                                                 const BulkDumpOptions &options = {});
    // Nothing is sent, and 1 returned, when any container gives no image.
    static CommandErrorCode::T sendAllByBulkDump(const QList<BulkDumpData> &list,
                                                 const BulkDumpOptions &options = {});

    // The communicator the sends go through; null (the default) means the
    // editors' communicator of the program.
    static void setCommunicator(dman::comm::BaseKeyboardCommunicator *communicator);
};

} // namespace data
} // namespace ted
} // namespace kov
