#include "dm/source/comm/PhraseConvertCommand.h"

#include "dm/source/data/DataCategory.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/phrase/PhraseConverter.h"
#include "dm/source/phrase/Phraseconv.h"
#include "dm/source/util/DirectoryManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QTemporaryFile>

namespace kov {
namespace dman {
namespace comm {

namespace {

using ConvertFailure = QPair<CommandErrorCode::T, QString>;

// The message service's own mapping sits above this layer.
CommandErrorCode::T fileErrorToCommandErrorCode(file::AbstractFile::Error::E error)
{
    switch (error) {
    case file::AbstractFile::Error::None: return CommandErrorCode::NoError;
    case file::AbstractFile::Error::Read: return CommandErrorCode::FileRead;
    case file::AbstractFile::Error::Write: return CommandErrorCode::FileWrite;
    case file::AbstractFile::Error::Format: return CommandErrorCode::FileFormat;
    default: return CommandErrorCode::OtherFile;
    }
}

void registerResultType()
{
    static const bool once = [] {
        qRegisterMetaType<PhraseConvertCommandResult>("kov::dman::comm::PhraseConvertCommandResult");
        return true;
    }();
    Q_UNUSED(once);
}

} // namespace

PhraseConvertCommand::PhraseConvertCommand(QObject *parent)
    : AbstractCommand(nullptr, parent)
{
    registerResultType();
}

QVariant PhraseConvertCommand::result() const
{
    // A command canceled before it ran (by the user, or by a failure of a
    // command queued before it) made no file: it must not read as a success.
    if (!m_ran) {
        PhraseConvertCommandResult notRun;
        notRun.errorCode = CommandErrorCode::Canceled;
        notRun.fileName = QFileInfo(m_sourcePath).fileName();
        return QVariant::fromValue(notRun);
    }
    return QVariant::fromValue(m_result);
}

bool PhraseConvertCommand::isRequiredClearMidiIn() const
{
    return false;
}

CommandErrorCode::T PhraseConvertCommand::converterResultToErrorCode(int result)
{
    switch (result) {
    case PHRASECONV_OK: return CommandErrorCode::NoError;
    case PHRASECONV_ERROR_OPEN: return CommandErrorCode::FileRead;
    case PHRASECONV_ERROR_TRACK: return CommandErrorCode::PhraseConvert;
    case PHRASECONV_ERROR_SIZE: return CommandErrorCode::SizeOver;
    case PHRASECONV_ERROR_FORMAT: return CommandErrorCode::FileFormat;
    case PHRASECONV_ERROR_OUTPUT: return CommandErrorCode::FileWrite;
    default: return CommandErrorCode::PhraseConvert;
    }
}

void PhraseConvertCommand::mainProcess()
{
    m_ran = true;
    m_result = PhraseConvertCommandResult();
    try {
        mainProcess2();
    } catch (const ConvertFailure &failure) {
        setErrorCode(failure.first);
        m_result.errorCode = failure.first;
        m_result.fileName = failure.second;
    }
    finish();
}

void PhraseConvertCommand::mainProcess2()
{
    const QString sourceName = QFileInfo(m_sourcePath).fileName();
    const QFileInfo destination(m_destinationPath);
    const QString destinationName = destination.fileName();

    QTemporaryFile temporary;
    if (!temporary.open())
        throw ConvertFailure(CommandErrorCode::FileWrite, sourceName);
    temporary.close();

    etc::PhraseConverter converter;
    connect(&converter, &etc::PhraseConverter::progress, this, &PhraseConvertCommand::progress, Qt::DirectConnection);
    const int converted = converter.execute(&m_parameter, m_sourcePath, temporary.fileName());
    const CommandErrorCode::T code = converterResultToErrorCode(converted);
    if (code != CommandErrorCode::NoError)
        throw ConvertFailure(code, sourceName);

    QByteArray phrase;
    if (temporary.open()) {
        phrase = temporary.readAll();
        temporary.close();
    }
    if (phrase.isEmpty())
        throw ConvertFailure(CommandErrorCode::FileRead, sourceName);

    // The base name stops at the first dot; an existing phrase file is never
    // overwritten.
    const QString suffix = destination.completeSuffix();
    // The chosen name is taken at once by an empty file, so that a second
    // job cannot lose it.
    const QString path = etc::DirectoryManager(destination.absoluteDir())
                             .getUniqueFilePath(destination.baseName(),
                                                suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix, true);
    const QSharedPointer<file::JdFile> file = data::phraseDataCategory()->getFileFormatter();
    file->setBody(phrase);
    const file::AbstractFile::Error::E saved = file->saveToFile(path);
    if (saved != file::AbstractFile::Error::None) {
        // The name was reserved with an empty file; a phrase file that holds
        // nothing must not stay listed.
        if (QFileInfo(path).size() == 0)
            QFile::remove(path);
        throw ConvertFailure(fileErrorToCommandErrorCode(saved), destinationName);
    }
}

} // namespace comm
} // namespace dman
} // namespace kov
