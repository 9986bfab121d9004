#pragma once

// The fixed-pitch data-name font is shared with the editor pages and the
// parameter editor frame, which sit below the shell; it lives with the
// editor framework.
#include "toneeditor/gui/framework/TypeWriterFontAssigner.h"
