#pragma once

#include <QFont>

class QWidget;

namespace kov {

// The fixed-pitch font of data-name fields and data lists: the keyboard shows
// names in a fixed grid, and the lists line them up the same way.
class TypeWriterFontAssigner
{
public:
    static QFont get();
    static void set(QWidget *widget);
};

} // namespace kov
