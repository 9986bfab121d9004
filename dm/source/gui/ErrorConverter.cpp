/*
 * Translates a file error through two independent switches without any state, one for the
 * command's outcome and one for the message box.
 */
#include "dm/source/gui/ErrorConverter.h"

namespace kov {
namespace dman {
namespace etc {

using FileError = file::AbstractFile::Error;
using comm::CommandErrorCode;
using Type = gui::MessageDialog::Type;

CommandErrorCode::T ErrorConverter::AbstractFileErrorToCommandErrorCode(FileError::E error)
{
    switch (error) {
    case FileError::None:
        return CommandErrorCode::NoError;
    case FileError::Read:
        return CommandErrorCode::FileRead;
    case FileError::Write:
        return CommandErrorCode::FileWrite;
    case FileError::Format:
        return CommandErrorCode::FileFormat;
    // ModelNameMismatch and TooLarge have no command code of their own and end here, as a newly
    // added error would.
    default:
        return CommandErrorCode::OtherFile;
    }
}

Type::E ErrorConverter::AbstractFileErrorToMessageDialogType(FileError::E error)
{
    switch (error) {
    case FileError::Read:
        return Type::FileReadError;
    case FileError::Write:
        return Type::FileWriteError;
    case FileError::Format:
        return Type::FileFormatError;
    case FileError::ModelNameMismatch:
        return Type::ModelNameMismatch;
    case FileError::TooLarge:
        return Type::FileTooLarge;
    // No error and errors without a box of their own both give None, so a new error needs a case
    // above to get its own message.
    default:
        return Type::None;
    }
}

} // namespace etc
} // namespace dman
} // namespace kov
