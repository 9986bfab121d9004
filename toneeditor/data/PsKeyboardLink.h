#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QVector>

namespace kov {
namespace ted {
namespace data {

// The one way from a parameter set to the keyboard: the parameter writes and
// reads of the editors' communicator. Tests install a recorder in its place.
class PsKeyboardLink
{
public:
    virtual ~PsKeyboardLink() = default;

    // Queues one parameter message and returns at once; false when it could
    // not be queued (no keyboard link, or a message the keyboard cannot take).
    virtual bool sendParameter(dman::sysex::PS::Category category, unsigned short id, unsigned int value,
                               unsigned short dataIndex, unsigned short setNumber,
                               QVector<unsigned short> blocks, dman::sysex::PS::MemType memType) = 0;
    // Blocks until the keyboard answers or the read times out; true and the
    // value when one came back.
    virtual bool receiveParameter(dman::sysex::PS::Category category, unsigned short id,
                                  unsigned short dataIndex, unsigned short setNumber,
                                  QVector<unsigned short> blocks, dman::sysex::PS::MemType memType,
                                  unsigned int *value) = 0;

    // The installed link, else the one over the editors' communicator.
    static PsKeyboardLink *current();
    // Not owned; null restores the communicator.
    static void install(PsKeyboardLink *link);
};

} // namespace data
} // namespace ted
} // namespace kov
