/*
 * Routes command errors and yes/no questions to handlers that the application installs. An error
 * code is first turned into a message kind, and a kind of None ends the request there. Both
 * handlers share one mutex, held only while a handler is stored or copied, so the handler itself
 * runs on the requesting thread with no lock held.
 */
#include "dm/source/comm/MessageRequest.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

namespace kov {
namespace dman {
namespace comm {

namespace {
// Built on first use, so a handler can be installed even during static initialisation of another
// source file.
QMutex &handlerMutex()
{
    static QMutex mutex;
    return mutex;
}
MessageHandler &installedHandler()
{
    static MessageHandler handler;
    return handler;
}
QuestionHandler &installedQuestionHandler()
{
    static QuestionHandler handler;
    return handler;
}
} // namespace

MessageKind::E messageKindFor(CommandErrorCode::T code)
{
    switch (code) {
    case CommandErrorCode::Communication:
    case CommandErrorCode::RetryOver:
        return MessageKind::CommunicationError;
    case CommandErrorCode::MemoryFull:
        return MessageKind::MemoryFull;
    case CommandErrorCode::FileFormat:
        return MessageKind::FileFormatError;
    case CommandErrorCode::FileRead:
        return MessageKind::FileReadError;
    case CommandErrorCode::FileWrite:
        return MessageKind::FileWriteError;
    case CommandErrorCode::DataDifferent:
        return MessageKind::PianoDataIsDifferent;
    case CommandErrorCode::PhraseConvert:
        return MessageKind::PhraseConvertError;
    case CommandErrorCode::SizeOver:
        return MessageKind::FileTooLarge;
    case CommandErrorCode::BulkSessionDisabled:
        return MessageKind::BulkDumpIsDisabled;
    default:
        return MessageKind::None;
    }
}

void setMessageHandler(MessageHandler handler)
{
    QMutexLocker locker(&handlerMutex());
    installedHandler() = std::move(handler);
}

void requestMessage(CommandErrorCode::T code, const QVariant &detail)
{
    const MessageKind::E kind = messageKindFor(code);
    if (kind == MessageKind::None)
        return;
    requestMessage(kind, detail);
}

void setQuestionHandler(QuestionHandler handler)
{
    QMutexLocker locker(&handlerMutex());
    installedQuestionHandler() = std::move(handler);
}

bool requestConfirmation(QuestionKind::E kind)
{
    // The copy lets the lock go before the call: a handler may wait long for the user, or install
    // another handler, without blocking on this non-recursive mutex.
    QuestionHandler handler;
    {
        QMutexLocker locker(&handlerMutex());
        handler = installedQuestionHandler();
    }
    return handler ? handler(kind) : false;
}

void requestMessage(MessageKind::E kind, const QVariant &detail)
{
    if (kind == MessageKind::None)
        return;
    MessageHandler handler;
    {
        QMutexLocker locker(&handlerMutex());
        handler = installedHandler();
    }
    // Calling an empty std::function would throw, hence the test.
    if (handler)
        handler(kind, detail);
    else
        qWarning() << "message kind" << int(kind) << detail;
}

} // namespace comm
} // namespace dman
} // namespace kov
