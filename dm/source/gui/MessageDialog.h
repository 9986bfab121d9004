#pragma once

#include "dm/source/comm/CommandTypes.h"
#include "dm/source/comm/MessageRequest.h"
#include "dm/source/file/AbstractFile.h"

#include <QAtomicInt>
#include <QMessageBox>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWaitCondition>

#include <functional>
#include <memory>

namespace kov {
namespace dman {
namespace gui {

// The one place through which the program tells the user about errors and
// asks yes/no questions. Error requests may come from any thread; they are
// queued to the GUI thread and shown there. Questions run on the GUI thread,
// except confirmReplace(), which the communication thread asks and waits for.
class MessageDialog : public QObject
{
    Q_OBJECT

public:
    // The message kinds; the communication layer requests them by the same
    // numbers, so there is one list of them.
    using Type = comm::MessageKind;

    // Creates the instance on the calling (GUI) thread and routes the
    // communication layer's error requests here. Later calls do nothing.
    static void initialize();
    static void setEnabled(bool enabled);
    static bool isEnabled();

    // Callable from any thread; return at once.
    static void request(int kind, const QVariant &detail = QVariant());
    static void request(file::AbstractFile::Error::E error, const QVariant &detail = QVariant());
    static void request(comm::CommandErrorCode::T code, const QVariant &detail = QVariant());
    static void errorFileRead(const QVariant &detail);
    static void errorFileWrite(const QVariant &detail);
    static void errorFileFormat(const QVariant &detail);
    static void errorSizeOver(const QVariant &detail);
    static void errorPhraseConvert(const QVariant &detail);

    // The text of a kind's box: the kind's message, and for the kinds that
    // show a detail a line break and the detail when it is not empty.
    static QString messageText(int kind, const QVariant &detail = QVariant());

    // GUI thread only: modal boxes.
    static void showErrorStatic(Type::E kind, const QVariant &detail = QVariant());
    static void showCommunicationErrorStatic();
    static bool confirm(const QString &text);
    static bool confirmExitAppOnProcessing();
    static bool confirmCurrentDataReset();
    static bool confirmMidiOutCalibrate();
    static bool confirmPackageSend(const QString &name);
    static bool confirmBackupSend(const QString &name);
    static QMessageBox::StandardButton confirmModifiedDataSave(const QString &text);
    static QMessageBox::StandardButton confirmModifiedPackageSave();
    static QMessageBox::StandardButton confirmModifiedZwtSave();
    // "Cancel?"; the box closes as refused when signal of sender fires.
    static bool confirmCancel(QObject *sender, const char *signal);

    // Asked from the communication thread: blocks it until the user answered
    // on the GUI thread, emitting waitRequired() about every 10 ms meanwhile.
    // While messages are disabled the answer is No.
    static QMessageBox::StandardButton confirmReplace(const QString &target);
    // GUI thread: the replace question itself, "Replace <target>,\nSure?"
    // with Yes, Yes to All, No (the default) and No to All. A signal of
    // closer, when given, takes the box down (answer No): the asker stopped
    // waiting. No while messages are off, since nobody could answer.
    static QMessageBox::StandardButton askReplace(const QString &target, QObject *closer = nullptr,
                                                  const char *signal = nullptr);

    // Connects or disconnects a signal of the instance (SIGNAL() text form).
    static bool setConnection(bool connect, const char *signal, QObject *receiver, const char *method);

    static MessageDialog *instance();

    // Test seam: every box is handed to the answerer instead of being run.
    // The answerer returns the button that answers it, or RunBox to run the
    // box's own event loop after all (it may arrange for the box to close
    // itself). Null restores the normal behaviour.
    static constexpr int RunBox = -1;
    using Answerer = std::function<int(QMessageBox &box)>;
    static void setAnswerer(Answerer answerer);
    // Runs a box through the answerer when one is set, else its own event
    // loop; the standard button that closed it (NoButton when none did).
    static int execBox(QMessageBox &box);

    static const QString s_titlePrefix;
    static const QString s_errorTitle;
    static const QString s_confirmTitle;

public Q_SLOTS:
    void show(int kind);
    void show(int kind, const QVariant &detail);
    void confirmReplaceEntity(const QString &target);
    void setConfirmReplaceResult(QMessageBox::StandardButton answer);

Q_SIGNALS:
    void requested(int kind);
    void requested(int kind, const QVariant &detail);
    void requestedConfirmReplace(const QString &target);
    void confirmReplaceFinished(QMessageBox::StandardButton answer);
    void waitRequired();

private:
    MessageDialog() = default;

    // The replace answer crosses threads: written on the GUI thread, awaited
    // on the communication thread. 0 means no answer yet.
    QAtomicInt m_replaceAnswer{0};
    QMutex m_replaceMutex;
    QWaitCondition m_replaceAnswered;

    static std::shared_ptr<MessageDialog> s_entity;
};

// A yes/no question that remembers "Yes to All" and "No to All".
class MultiYesNoMessageBox
{
public:
    explicit MultiYesNoMessageBox(QWidget *parent);
    bool show(const QString &title, const QString &text);

private:
    bool m_yesToAll = false;
    bool m_noToAll = false;
    QWidget *m_parent;
};

} // namespace gui
} // namespace dman
} // namespace kov
