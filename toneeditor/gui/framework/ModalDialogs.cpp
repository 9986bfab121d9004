/*
 * Sends each modal question either to a replacement function held in one process-wide set or,
 * where that slot is empty, to the matching Qt call. The setters fill the slots, and each later
 * call looks its slot up afresh, so an answerer must be in place before the code that asks.
 */
#include "toneeditor/gui/framework/ModalDialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>

namespace kov {
namespace ted {
namespace gui {

namespace {

struct Answerers {
    ModalDialogs::BoxAnswerer box;
    ModalDialogs::TextAnswerer text;
    ModalDialogs::FileAnswerer file;
    ModalDialogs::DialogAnswerer dialog;
};

Answerers &answerers()
{
    // Built on first use, with all four slots empty; an empty std::function tests false, which
    // selects the Qt path.
    static Answerers a;
    return a;
}

} // namespace

void ModalDialogs::setBoxAnswerer(BoxAnswerer answerer)
{
    // Passing an empty function clears the slot and brings the Qt box back.
    answerers().box = std::move(answerer);
}

void ModalDialogs::setTextAnswerer(TextAnswerer answerer)
{
    answerers().text = std::move(answerer);
}

void ModalDialogs::setFileAnswerer(FileAnswerer answerer)
{
    answerers().file = std::move(answerer);
}

void ModalDialogs::setDialogAnswerer(DialogAnswerer answerer)
{
    answerers().dialog = std::move(answerer);
}

int ModalDialogs::execBox(QMessageBox &box)
{
    if (answerers().box)
        return answerers().box(box);
    box.exec();
    // Mapped from the clicked button because exec() returns an opaque value for a custom button;
    // here that gives NoButton.
    return box.standardButton(box.clickedButton());
}

void ModalDialogs::showBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    execBox(box);
}

QString ModalDialogs::getText(QWidget *parent, const QString &title, const QString &label, bool *ok)
{
    if (answerers().text) {
        const std::optional<QString> answer = answerers().text(title, label);
        if (ok)
            *ok = answer.has_value();
        // Cancelling gives ok false and a null string; an empty text that was accepted gives ok
        // true.
        return answer.value_or(QString());
    }
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, QString(), ok);
}

QString ModalDialogs::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter)
{
    if (answerers().file)
        return answerers().file(FileKind::Open, caption, dir, filter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString ModalDialogs::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter)
{
    if (answerers().file)
        return answerers().file(FileKind::Save, caption, dir, filter);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

int ModalDialogs::execDialog(QDialog &dialog)
{
    if (answerers().dialog) {
        answerers().dialog(dialog);
        // The answerer returns nothing, so the outcome is read from the dialog; a fresh one left
        // open reads as Rejected, its initial result of 0.
        return dialog.result();
    }
    return dialog.exec();
}

} // namespace gui
} // namespace ted
} // namespace kov
