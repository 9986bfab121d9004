/*
 * Runs a save dialog preset with the folder and name of a proposed path and turns the user's
 * choice into a path with the package suffix. An installed answerer takes the place of the
 * dialog's own event loop, while the handling of the choice afterwards is the same for both.
 */
#include "dm/source/gui/PackageSavePanel.h"

#include <QFileDialog>
#include <QFileInfo>

namespace kov {
namespace dman {
namespace gui {

namespace {

const QString kPackageSuffix = QStringLiteral("ZPK");

// Kept as a local static, so it is constructed on first use and does not depend on the
// initialization order of other globals.
PackageSavePanel::Answerer &installedAnswerer()
{
    static PackageSavePanel::Answerer answerer;
    return answerer;
}

} // namespace

void PackageSavePanel::setAnswerer(Answerer answerer)
{
    installedAnswerer() = std::move(answerer);
}

QString PackageSavePanel::execute(const QString &proposedPath)
{
    const QFileInfo proposed(proposedPath);
    QFileDialog panel(nullptr, QStringLiteral("Save Package File"), proposed.absolutePath(),
                      QStringLiteral("*.") + kPackageSuffix);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    panel.setDefaultSuffix(kPackageSuffix);
    panel.selectFile(proposed.fileName());

    const Answerer &answerer = installedAnswerer();
    const int result = answerer ? answerer(panel) : panel.exec();
    const QStringList chosen = panel.selectedFiles();
    if (result != QDialog::Accepted || chosen.isEmpty() || chosen.first().isEmpty())
        return QString();
    // The default suffix only fills in a missing one; a name typed with
    // another type still becomes a package file.
    QString path = chosen.first();
    // "Song.zpk" stays as it is, while "Song.mid" becomes "Song.mid.ZPK": the suffix is appended,
    // not exchanged.
    if (QFileInfo(path).suffix().compare(kPackageSuffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + kPackageSuffix;
    return path;
}

} // namespace gui
} // namespace dman
} // namespace kov
