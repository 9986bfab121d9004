/*
 * Gathers the unsaved sets of the given windows, lets the user choose among them and has the
 * owning windows save the chosen ones.
 */
#include "toneeditor/gui/developer/shell/UnsavedSetsOnQuit.h"

#include "toneeditor/gui/developer/shell/EditorFormBase.h"
#include "toneeditor/gui/framework/LogForm.h"
#include "toneeditor/gui/framework/ModalDialogs.h"

#include <utility>

namespace kov {
namespace ted {
namespace gui {

bool saveUnsavedSetsBeforeQuit(QWidget *parent, const QList<EditorFormBase *> &windows)
{
    UnsavedFileCheckForm::FileList unsaved;
    // Runs parallel to unsaved: entry i is the window that holds set i. Two sets from one window
    // and one from the next give first, first, second, so both lists must grow together.
    QList<EditorFormBase *> owners;
    for (EditorFormBase *window : windows) {
        if (!window)
            continue;
        QStringList names = window->unsavedFileList();
        names.sort();
        for (const QString &name : std::as_const(names)) {
            unsaved.append(qMakePair(name, window->category()));
            owners.append(window);
        }
    }
    if (unsaved.isEmpty())
        return true;
    UnsavedFileCheckForm dialog(parent);
    dialog.setFileList(unsaved);
    dialog.on_allCheck_clicked();
    if (ModalDialogs::execDialog(dialog) != QDialog::Accepted)
        return false;
    const UnsavedFileCheckForm::FileList checked = dialog.selectedFileList();
    bool saved = true;
    for (int i = 0; i < unsaved.size(); ++i) {
        // A failed save does not end the loop; the remaining checked sets are still tried, and one
        // failure is enough for a false result.
        if (checked.contains(unsaved.at(i)) && !owners.at(i)->saveUnsavedFile(unsaved.at(i).first))
            saved = false;
    }
    return saved;
}

} // namespace gui
} // namespace ted
} // namespace kov
