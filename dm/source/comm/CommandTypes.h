#pragma once

#include <QMetaType>

namespace kov {
namespace dman {
namespace comm {

// The outcome of a command. The numbers travel in result records and reach
// the message service, so they are fixed.
struct CommandErrorCode {
    enum T : int {
        NoError = 0,
        Communication = 1,    // no device, no reply in time, wrong reply, rejected
        MemoryFull = 2,
        FileFormat = 3,       // also: nothing to transfer
        RetryOver = 4,        // reported like Communication
        Canceled = 5,
        FileRead = 6,
        FileWrite = 7,
        DataDifferent = 8,    // the keyboard's user data changed since listed
        PhraseConvert = 9,
        SizeOver = 10,
        OtherFile = 11,
        BulkSessionDisabled = 12,
        NotExecuted = 13      // initial value of some result records
    };
};

// The index of the queue a command goes into; the lowest number is served
// first.
struct CommandQueue {
    enum Priority : int {
        BulkSessionEnd = 0, // reject and end-of-bulk-session
        ModelName = 1,
        Unused = 2,
        Normal = 3,         // single parameters, channel messages, queries
        Heavy = 4,          // bulk transfers, packages, file jobs
        HighestPriority = Heavy
    };
};

} // namespace comm
} // namespace dman
} // namespace kov

Q_DECLARE_METATYPE(kov::dman::comm::CommandErrorCode::T)
Q_DECLARE_METATYPE(kov::dman::comm::CommandQueue::Priority)
