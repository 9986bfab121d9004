/*
 * Connects a text field and a folder button to their own signals: the field passes on each text
 * change, and the button asks for a folder and emits it. The chooser is one shared setting for all
 * buttons, read anew at each request.
 */
#include "dm/source/gui/PathLineEdit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace kov {
namespace dman {
namespace gui {

namespace {
DirectoryDialogToolButton::Chooser &installedChooser()
{
    static DirectoryDialogToolButton::Chooser chooser;
    return chooser;
}
} // namespace

PathLineEdit::PathLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // textChanged also fires for setText(), so setPathText() is announced too, but only when the
    // text really differs.
    connect(this, &QLineEdit::textChanged, this, &PathLineEdit::textChangedOriginal);
}

void PathLineEdit::setPathText(const QString &text)
{
    setText(text);
}

DirectoryDialogToolButton::DirectoryDialogToolButton(QWidget *parent)
    : QToolButton(parent)
{
    connect(this, &QToolButton::clicked, this, &DirectoryDialogToolButton::getDirectoryPath);
}

void DirectoryDialogToolButton::setChooser(Chooser chooser)
{
    installedChooser() = std::move(chooser);
}

void DirectoryDialogToolButton::setDefaultPath(const QString &path)
{
    m_defaultPath = path;
}

QString DirectoryDialogToolButton::getDirectoryPath()
{
    const Chooser &chooser = installedChooser();
    const QString path = chooser ? chooser(this, m_defaultPath)
                                 : QFileDialog::getExistingDirectory(this, QString(), m_defaultPath,
                                                                     QFileDialog::ShowDirsOnly);
    // A canceled or nonexistent folder emits nothing, yet the caller still gets the path as
    // returned. The default path is not changed by a choice.
    if (!path.isEmpty() && QFileInfo(path).isDir())
        Q_EMIT gotDirectoryPath(path);
    return path;
}

} // namespace gui
} // namespace dman
} // namespace kov
