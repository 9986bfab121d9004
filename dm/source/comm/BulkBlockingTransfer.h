#pragma once

#include "dm/source/comm/BulkDumpCommand.h"
#include "dm/source/records/BulkDumpData.h"
#include "dm/source/comm/CommandTypes.h"
#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QList>

namespace kov {
namespace dman {
namespace comm {
class BaseKeyboardCommunicator;
}
}
namespace ted {
namespace comm {

// The editors' bulk transfers that block the calling (GUI) thread until the
// session has ended: the communicator forwards its sendBulkData and
// receiveBulkData here. Each queues its command at priority 3 and, whatever
// the outcome, the end-of-session command at priority 0 after it. The wait
// is bounded by what the session could take with every retry; past that the
// command is canceled.
using dman::comm::BulkDumpData;
using dman::comm::BulkDumpOptions;
using dman::comm::CommandErrorCode;

// The first element is the main set, the others travel in the same session.
CommandErrorCode::T sendBulkData(dman::comm::BaseKeyboardCommunicator *communicator, const QList<BulkDumpData> &list,
                                 const BulkDumpOptions &options);
CommandErrorCode::T sendBulkData(dman::comm::BaseKeyboardCommunicator *communicator,
                                 dman::sysex::PS::Category category, const QByteArray &data, unsigned int number,
                                 dman::sysex::PS::MemType memType, const BulkDumpOptions &options);

// The last element is the main set; the answer holds the others in their
// order followed by the main set, or nothing after an error.
QList<BulkDumpData> receiveBulkData(dman::comm::BaseKeyboardCommunicator *communicator, CommandErrorCode::T *error,
                                    const QList<BulkDumpData> &list);
QByteArray receiveBulkData(dman::comm::BaseKeyboardCommunicator *communicator, CommandErrorCode::T *error,
                           dman::sysex::PS::Category category, unsigned int number, dman::sysex::PS::MemType memType);

// Queued at priority 0; true when queued.
bool registerRejectCommand(dman::comm::BaseKeyboardCommunicator *communicator, dman::sysex::PS::Category category,
                           unsigned int number);
bool registerMultipleBulkSendEndCommandInternal(dman::comm::BaseKeyboardCommunicator *communicator,
                                                dman::sysex::PS::Category category, unsigned int number,
                                                dman::sysex::PS::MemType memType);

} // namespace comm
} // namespace ted
} // namespace kov
