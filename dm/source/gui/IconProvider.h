#pragma once

#include <QIcon>
#include <QString>

namespace kov {
namespace dman {
namespace etc {

// The icons the desktop shows for files of a suffix, looked up once per
// suffix and cached for the life of the process.
class IconProvider
{
public:
    static QIcon associatedFileIcon(const QString &suffix);
    static QIcon midiFileIcon();
    static QIcon waveFileIcon();
    // How many suffixes were looked up on the desktop so far.
    static int lookupCount();
};

} // namespace etc
} // namespace dman
} // namespace kov
