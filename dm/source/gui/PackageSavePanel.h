#pragma once

#include <QString>

#include <functional>

class QFileDialog;

namespace kov {
namespace dman {
namespace gui {

// Asks for the name of a package file to save, with the platform's own save
// panel where it has one. The package editor asks through the toolkit's save
// dialog instead; this is the panel for platforms whose panel must be told
// the file type.
class PackageSavePanel
{
public:
    // Opens in the folder of proposedPath with its last component as the
    // proposed name; returns the chosen path, always ending in ".ZPK" (any
    // case), or empty text when the user cancels.
    static QString execute(const QString &proposedPath);

    // Test seam: when set, the panel is handed to the answerer instead of
    // being run; the answerer chooses a file on it and returns
    // QDialog::Accepted or QDialog::Rejected. Null runs the panel again.
    using Answerer = std::function<int(QFileDialog &panel)>;
    static void setAnswerer(Answerer answerer);
};

} // namespace gui
} // namespace dman
} // namespace kov
