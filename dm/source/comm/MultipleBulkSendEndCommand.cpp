/*
 * Sends a single EBS message and finishes at once, choosing the memory type itself when none was
 * set.
 */
#include "dm/source/comm/MultipleBulkSendEndCommand.h"

#include "dm/source/ps/PsUtility.h"

namespace kov {
namespace dman {
namespace comm {

using namespace sysex;

MultipleBulkSendEndCommand::MultipleBulkSendEndCommand(midi::DeviceHandler *deviceHandler, PS::Category category,
                                                       unsigned int number, QObject *parent)
    : BulkDumpCommand(deviceHandler, category, number, nullptr, parent)
{
    m_memType = PS::MemTypeNone;
}

void MultipleBulkSendEndCommand::mainProcess()
{
    PS::MemType memType = m_memType;
    // Without a set memory type, a category whose user count is not 0 is closed as User, any other
    // as Work.
    if (memType == PS::MemTypeNone)
        memType = PS::PsUtility::categoryInfo(m_category).user.count != 0 ? PS::User : PS::Work;
    sendSysEx(EBSEncoder(m_category, memType, static_cast<unsigned short>(m_number)));
    finish();
}

} // namespace comm
} // namespace dman
} // namespace kov
