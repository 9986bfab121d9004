#pragma once

#include "dm/source/comm/CommandTypes.h"
#include "dm/source/file/AbstractFile.h"
#include "dm/source/gui/MessageDialog.h"

namespace kov {
namespace dman {
namespace etc {

// Turns a file error into the outcome a command records and into the box the
// message service shows.
class ErrorConverter
{
public:
    static comm::CommandErrorCode::T AbstractFileErrorToCommandErrorCode(file::AbstractFile::Error::E error);
    static gui::MessageDialog::Type::E AbstractFileErrorToMessageDialogType(file::AbstractFile::Error::E error);
};

} // namespace etc
} // namespace dman
} // namespace kov
