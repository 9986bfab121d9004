#pragma once

#include "dm/source/comm/CommandTypes.h"

#include <QVariant>

#include <functional>

namespace kov {
namespace dman {
namespace comm {

// The message kinds of the application's message service, as numbers.
struct MessageKind {
    enum E : int {
        None = 0,
        CommunicationError = 1,
        FileReadError = 2,
        FileWriteError = 3,
        FileFormatError = 4,
        AlreadyRunning = 5,
        MemoryFull = 6,
        ModelNameMismatch = 7,
        FileTooLarge = 8,
        PianoDataIsDifferent = 9,
        PhraseConvertError = 10,
        BulkDumpIsDisabled = 11
    };
};

// The box a command error code shows; None for the codes that show nothing
// (no error, cancel, other file error, not executed) and unknown ones.
MessageKind::E messageKindFor(CommandErrorCode::T code);

// Where command errors go. The communication layer has no windows: the
// application installs a handler that shows the box on the GUI thread; until
// then a request is only logged. Callable from any thread.
using MessageHandler = std::function<void(MessageKind::E kind, const QVariant &detail)>;
void setMessageHandler(MessageHandler handler);
void requestMessage(CommandErrorCode::T code, const QVariant &detail = QVariant());
// A box of the given kind; None shows nothing.
void requestMessage(MessageKind::E kind, const QVariant &detail = QVariant());

// Yes/no questions of the layers below the windows, put to the user on the
// GUI thread by the handler the application installs. Without a handler the
// answer is no, so that nothing irreversible happens unasked.
struct QuestionKind {
    enum E : int {
        CurrentDataReset = 0 // "Reset Current Data,\nSure?"
    };
};
using QuestionHandler = std::function<bool(QuestionKind::E kind)>;
void setQuestionHandler(QuestionHandler handler);
bool requestConfirmation(QuestionKind::E kind);

} // namespace comm
} // namespace dman
} // namespace kov
