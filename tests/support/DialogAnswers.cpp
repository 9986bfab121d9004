/*
 * Hands ModalDialogs four callbacks that record each question and answer it from a queue the test
 * filled beforehand. Each kind of question has its own queue, so order matters within a kind but
 * not between kinds.
 */
#include "tests/support/DialogAnswers.h"

#include "toneeditor/gui/framework/ModalDialogs.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>

namespace kov {
namespace test {

using ted::gui::ModalDialogs;

DialogAnswers::DialogAnswers()
{
    ModalDialogs::setBoxAnswerer([this](QMessageBox &box) {
        m_boxes.append(Box{box.windowTitle(), box.text()});
        if (!m_buttons.isEmpty())
            return int(m_buttons.dequeue());
        // With nothing queued the first button's standard value is returned; a button that is not
        // a standard one gives NoButton.
        const QList<QAbstractButton *> buttons = box.buttons();
        return buttons.isEmpty() ? int(QMessageBox::NoButton) : int(box.standardButton(buttons.first()));
    });
    ModalDialogs::setTextAnswerer([this](const QString &title, const QString &) -> std::optional<QString> {
        m_textTitles.append(title);
        return m_texts.isEmpty() ? std::nullopt : m_texts.dequeue();
    });
    ModalDialogs::setFileAnswerer(
        [this](ModalDialogs::FileKind, const QString &caption, const QString &, const QString &filter) {
            m_fileCaptions.append(caption);
            m_fileFilters.append(filter);
            return m_files.isEmpty() ? QString() : m_files.dequeue();
        });
    ModalDialogs::setDialogAnswerer([this](QDialog &dialog) {
        ++m_dialogs;
        // An answer leaves the queue before it runs, so a dialog that it opens in turn takes the
        // next one.
        if (m_dialogAnswers.isEmpty())
            dialog.reject();
        else
            m_dialogAnswers.dequeue()(dialog);
    });
}

// The callbacks capture this object, so they must be gone before its queues are.
DialogAnswers::~DialogAnswers()
{
    ModalDialogs::setBoxAnswerer({});
    ModalDialogs::setTextAnswerer({});
    ModalDialogs::setFileAnswerer({});
    ModalDialogs::setDialogAnswerer({});
}

void DialogAnswers::text(std::optional<QString> answer)
{
    m_texts.enqueue(std::move(answer));
}

void DialogAnswers::file(const QString &path)
{
    m_files.enqueue(path);
}

void DialogAnswers::box(QMessageBox::StandardButton button)
{
    m_buttons.enqueue(button);
}

void DialogAnswers::dialog(std::function<void(QDialog &)> answer)
{
    m_dialogAnswers.enqueue(std::move(answer));
}

// Does nothing when the dialog has no such button box or button, which leaves the dialog open.
void DialogAnswers::click(QDialog &dialog, QDialogButtonBox::StandardButton button)
{
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (QPushButton *b = buttons ? buttons->button(button) : nullptr)
        b->click();
}

void DialogAnswers::selection(int memTypeItem, quint64 number)
{
    // Captured by value, since the answer runs after this call has returned. A control that is not
    // found is skipped and OK is still clicked.
    dialog([memTypeItem, number](QDialog &d) {
        if (auto *memType = d.findChild<QComboBox *>(QStringLiteral("memType")))
            memType->setCurrentIndex(memTypeItem);
        if (auto *fader = d.findChild<ted::gui::SimpleFader *>(QStringLiteral("number")))
            fader->setValue(number);
        click(d, QDialogButtonBox::Ok);
    });
}

void DialogAnswers::accept()
{
    dialog([](QDialog &d) { click(d, QDialogButtonBox::Ok); });
}

void DialogAnswers::reject()
{
    dialog([](QDialog &d) { click(d, QDialogButtonBox::Cancel); });
}

QStringList DialogAnswers::boxTexts() const
{
    QStringList texts;
    for (const Box &b : m_boxes)
        texts.append(b.text);
    return texts;
}

// Forgets only what was recorded; answers still queued stay in place for later questions.
void DialogAnswers::clear()
{
    m_boxes.clear();
    m_textTitles.clear();
    m_fileCaptions.clear();
    m_fileFilters.clear();
    m_dialogs = 0;
}

} // namespace test
} // namespace kov
