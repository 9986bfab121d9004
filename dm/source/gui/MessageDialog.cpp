/*
 * Shows the application's error and question boxes and lets code on other threads ask for them.
 * Errors enter through the request overloads, travel as queued signals to one shared object and
 * become boxes in that object's thread. Questions run their box inside the call, except
 * confirmReplace, which hands its question to the shared object and blocks until an answer is
 * stored. Each box ends in execBox, where an installed answerer can reply in place of a user.
 * initialize has to run first, in the thread that is to show the boxes; until then error requests
 * are dropped and replace questions are answered No.
 */
#include "dm/source/gui/MessageDialog.h"

#include "dm/source/gui/ErrorConverter.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>

#include <atomic>

namespace kov {
namespace dman {
namespace gui {

namespace {

// Starts as true, so MessageDialog shows no errors and gives its questions their refusing answer
// until setEnabled(true) is called. Atomic because any thread may read it.
std::atomic<bool> s_disabled{true};

QMutex &answererMutex()
{
    static QMutex mutex;
    return mutex;
}

MessageDialog::Answerer &installedAnswerer()
{
    static MessageDialog::Answerer answerer;
    return answerer;
}

// The index of a row is the number of the message kind, so a new kind needs its row at the
// matching position. showsDetail decides whether messageText appends the caller's detail.
struct KindInfo {
    const char *text;
    bool showsDetail;
};

const KindInfo kKinds[] = {
    {"", false},
    {"Communication Error", false},
    {"File Read Error", true},
    {"File Write Error", true},
    {"File Format Error", true},
    {"Already Running", false},
    {"Memory Full", false},
    {"Model Name Mismatch", true},
    {"File Too Large", true},
    {"Piano Data is Different", false},
    {"Phrase Convert Error", true},
    {"Bulk Dump is Disabled", false},
};
constexpr int kKindCount = int(sizeof(kKinds) / sizeof(kKinds[0]));

// Only a click on Yes gives true. No is the default button, so a stray Enter refuses, and a
// disabled dialog refuses without showing anything.
bool question(const QString &text)
{
    if (!MessageDialog::isEnabled())
        return false;
    QMessageBox box(QMessageBox::Question, MessageDialog::s_confirmTitle, text, QMessageBox::NoButton);
    box.addButton(QMessageBox::Yes);
    box.setDefaultButton(box.addButton(QMessageBox::No));
    return MessageDialog::execBox(box) == QMessageBox::Yes;
}

} // namespace

std::shared_ptr<MessageDialog> MessageDialog::s_entity;
// The prefix must stay defined above the two titles: statics of one source file are initialised in
// order of definition, and both titles are built from it.
const QString MessageDialog::s_titlePrefix;
const QString MessageDialog::s_errorTitle = MessageDialog::s_titlePrefix + QStringLiteral("Error");
const QString MessageDialog::s_confirmTitle = MessageDialog::s_titlePrefix + QStringLiteral("Confirmation");

// Creates the shared object once; later calls return early, which also keeps the signals from
// being connected twice. The object belongs to the calling thread, and queued slots run there.
void MessageDialog::initialize()
{
    if (s_entity)
        return;
    qRegisterMetaType<QVariant>("QVariant");
    s_entity.reset(new MessageDialog);
    MessageDialog *self = s_entity.get();
    // Queued even within one thread, so a request returns at once and the box opens later from the
    // event loop, not in the middle of the code that failed.
    connect(self, qOverload<int>(&MessageDialog::requested),
            self, qOverload<int>(&MessageDialog::show), Qt::QueuedConnection);
    connect(self, qOverload<int, const QVariant &>(&MessageDialog::requested),
            self, qOverload<int, const QVariant &>(&MessageDialog::show), Qt::QueuedConnection);
    // These two use the automatic connection type: a question from another thread is queued to
    // this object's thread, while one from the same thread is answered before the emit returns.
    connect(self, &MessageDialog::requestedConfirmReplace, self, &MessageDialog::confirmReplaceEntity);
    connect(self, &MessageDialog::confirmReplaceFinished, self, &MessageDialog::setConfirmReplaceResult);

    // The communication layer has no windows of its own; its error requests
    // arrive here as message kinds with the same numbers.
    comm::setMessageHandler([](comm::MessageKind::E kind, const QVariant &detail) {
        MessageDialog::request(int(kind), detail);
    });
    // Unlike errors, a question needs its answer at once, so the box runs within the handler's
    // call. A kind the switch does not know counts as refused.
    comm::setQuestionHandler([](comm::QuestionKind::E kind) {
        switch (kind) {
        case comm::QuestionKind::CurrentDataReset:
            return MessageDialog::confirmCurrentDataReset();
        }
        return false;
    });
}

MessageDialog *MessageDialog::instance()
{
    return s_entity.get();
}

void MessageDialog::setEnabled(bool enabled)
{
    s_disabled = !enabled;
}

bool MessageDialog::isEnabled()
{
    return !s_disabled;
}

// Replaces the answerer for all later boxes. An empty one makes execBox run the real box again.
void MessageDialog::setAnswerer(Answerer answerer)
{
    QMutexLocker locker(&answererMutex());
    installedAnswerer() = std::move(answerer);
}

int MessageDialog::execBox(QMessageBox &box)
{
    // The answerer is copied under the lock and called after its release, so it can call
    // setAnswerer or open another box without deadlocking.
    Answerer answerer;
    {
        QMutexLocker locker(&answererMutex());
        answerer = installedAnswerer();
    }
    if (answerer) {
        const int answer = answerer(box);
        // RunBox is the answerer's way to decline; the real box then runs as if none were
        // installed.
        if (answer != RunBox)
            return answer;
    }
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // A box closed by reject() from a signal has no clicked button and yields NoButton, so callers
    // must treat that value as an answer too.
    return clicked ? int(box.standardButton(clicked)) : int(QMessageBox::NoButton);
}

void MessageDialog::request(int kind, const QVariant &detail)
{
    MessageDialog *self = instance();
    if (!self)
        return;
    // A null detail takes the one-argument signal, whose slot supplies an empty QVariant itself.
    if (detail.isNull())
        Q_EMIT self->requested(kind);
    else
        Q_EMIT self->requested(kind, detail);
}

// A file error that maps to None is still queued and then ignored in showErrorStatic; the overload
// for command codes filters None before queuing.
void MessageDialog::request(file::AbstractFile::Error::E error, const QVariant &detail)
{
    request(int(etc::ErrorConverter::AbstractFileErrorToMessageDialogType(error)), detail);
}

void MessageDialog::request(comm::CommandErrorCode::T code, const QVariant &detail)
{
    // The kinds that a code without a detail of its own maps to never show
    // one, so the detail can always go along.
    const Type::E kind = comm::messageKindFor(code);
    if (kind != Type::None)
        request(int(kind), detail);
}

void MessageDialog::errorFileRead(const QVariant &detail) { request(int(Type::FileReadError), detail); }
void MessageDialog::errorFileWrite(const QVariant &detail) { request(int(Type::FileWriteError), detail); }
void MessageDialog::errorFileFormat(const QVariant &detail) { request(int(Type::FileFormatError), detail); }
void MessageDialog::errorSizeOver(const QVariant &detail) { request(int(Type::FileTooLarge), detail); }
void MessageDialog::errorPhraseConvert(const QVariant &detail) { request(int(Type::PhraseConvertError), detail); }

// For example, kind 2 with the detail "a.mid" gives "File Read Error", a line break and "a.mid",
// while kind 5 gives "Already Running" whatever the detail. Numbers outside the table, such as -1
// or 12, give an empty string.
QString MessageDialog::messageText(int kind, const QVariant &detail)
{
    if (kind < 0 || kind >= kKindCount)
        return QString();
    QString text = QString::fromLatin1(kKinds[kind].text);
    if (kKinds[kind].showsDetail) {
        const QString extra = detail.toString();
        if (!extra.isEmpty())
            text += QLatin1Char('\n') + extra;
    }
    return text;
}

void MessageDialog::show(int kind)
{
    showErrorStatic(Type::E(kind), QVariant());
}

void MessageDialog::show(int kind, const QVariant &detail)
{
    showErrorStatic(Type::E(kind), detail);
}

void MessageDialog::showErrorStatic(Type::E kind, const QVariant &detail)
{
    // Checked when the box is due, not when it was requested, so a request still queued when the
    // dialogs are disabled shows nothing.
    if (!isEnabled() || kind == Type::None)
        return;
    // Communication errors take their own path because they can arrive in bursts; the other kinds
    // open one box per request.
    if (kind == Type::CommunicationError) {
        showCommunicationErrorStatic();
        return;
    }
    QMessageBox box(QMessageBox::Warning, s_errorTitle, messageText(int(kind), detail), QMessageBox::Ok);
    execBox(box);
}

void MessageDialog::showCommunicationErrorStatic()
{
    if (!isEnabled())
        return;
    // The box runs its own event loop; further communication errors queued
    // meanwhile find the mutex held and are dropped, so one failing run of
    // commands shows one box.
    static QMutex mutex;
    if (!mutex.tryLock())
        return;
    QMessageBox box(QMessageBox::Warning, s_errorTitle, messageText(int(Type::CommunicationError)), QMessageBox::Ok);
    execBox(box);
    mutex.unlock();
}

bool MessageDialog::confirm(const QString &text)
{
    return question(text);
}

bool MessageDialog::confirmExitAppOnProcessing()
{
    return confirm(QStringLiteral("Exit?"));
}

bool MessageDialog::confirmCurrentDataReset()
{
    return confirm(QStringLiteral("Reset Current Data,\nSure?"));
}

bool MessageDialog::confirmMidiOutCalibrate()
{
    return confirm(QStringLiteral("Calibrate MIDI OUT Interval,\nSure?"));
}

bool MessageDialog::confirmPackageSend(const QString &name)
{
    return confirm(QStringLiteral("Send Package \"") + name + QStringLiteral("\",\nSure?"));
}

bool MessageDialog::confirmBackupSend(const QString &name)
{
    return confirm(QStringLiteral("Restore from \"") + name + QStringLiteral("\",\nSure?"));
}

// Returns Yes, No or Cancel, never NoButton. While disabled the answer is Cancel, so that data is
// neither saved nor discarded without a decision.
QMessageBox::StandardButton MessageDialog::confirmModifiedDataSave(const QString &text)
{
    if (!isEnabled())
        return QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, s_confirmTitle, text, QMessageBox::NoButton);
    box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::No);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    const int answer = execBox(box);
    // Closing the box without a button is no decision to save or discard.
    return answer == QMessageBox::NoButton ? QMessageBox::Cancel : QMessageBox::StandardButton(answer);
}

QMessageBox::StandardButton MessageDialog::confirmModifiedPackageSave()
{
    return confirmModifiedDataSave(QStringLiteral("Package Data has Changed.\nSave Changes?"));
}

QMessageBox::StandardButton MessageDialog::confirmModifiedZwtSave()
{
    return confirmModifiedDataSave(QStringLiteral("User Wave Tone Data has Changed.\nSave Changes?"));
}

// When sender emits signal, the box closes by itself, for instance once there is nothing left to
// cancel. reject() clicks no button, so the result is then false, as it is for No.
bool MessageDialog::confirmCancel(QObject *sender, const char *signal)
{
    if (!isEnabled())
        return false;
    QMessageBox box(QMessageBox::Question, s_confirmTitle, QStringLiteral("Cancel?"), QMessageBox::NoButton);
    box.addButton(QMessageBox::Yes);
    box.setDefaultButton(box.addButton(QMessageBox::No));
    QMetaObject::Connection closer;
    if (sender && signal)
        closer = QObject::connect(sender, signal, &box, SLOT(reject()));
    const int answer = execBox(box);
    // Without a sender the connection is empty, and disconnecting it does nothing.
    QObject::disconnect(closer);
    return answer == QMessageBox::Yes;
}

QMessageBox::StandardButton MessageDialog::confirmReplace(const QString &target)
{
    MessageDialog *self = instance();
    if (!self)
        return QMessageBox::No;
    // One question at a time; the replace checker serialises its callers too.
    static QMutex serial;
    QMutexLocker serialLocker(&serial);

    // 0 means "not answered yet", and askReplace never returns it. The reset must come before the
    // emit: an old answer would end the wait at once, and a later reset would wipe an answer given
    // directly during the emit.
    self->m_replaceAnswer.storeRelease(0);
    Q_EMIT self->requestedConfirmReplace(target);

    // Locked only after the emit. In the object's own thread the emit runs setConfirmReplaceResult
    // directly, which takes this same mutex and would deadlock if it were already held.
    QMutexLocker locker(&self->m_replaceMutex);
    while (self->m_replaceAnswer.loadAcquire() == 0) {
        // A quit while the question is pending must not leave this thread
        // waiting for an answer that no event loop will produce.
        if (QCoreApplication::closingDown()) {
            self->m_replaceAnswer.storeRelease(QMessageBox::No);
            break;
        }
        // Each wait lasts at most 10 ms. A timeout leads to waitRequired, emitted with the mutex
        // released so that the answer can be stored meanwhile; the loop condition then sees it
        // even though the wake-up was missed.
        if (self->m_replaceAnswered.wait(&self->m_replaceMutex, 10))
            continue;
        locker.unlock();
        Q_EMIT self->waitRequired();
        locker.relock();
    }
    return QMessageBox::StandardButton(self->m_replaceAnswer.loadAcquire());
}

void MessageDialog::confirmReplaceEntity(const QString &target)
{
    // The waiting thread needs an answer in every case.
    Q_EMIT confirmReplaceFinished(askReplace(target));
}

// Offers the "to all" answers but does not remember them; that is left to the caller. A closer's
// signal ends the box early, which counts as No.
QMessageBox::StandardButton MessageDialog::askReplace(const QString &target, QObject *closer, const char *signal)
{
    if (!isEnabled())
        return QMessageBox::No;
    QMessageBox box(QMessageBox::Question, s_confirmTitle, QStringLiteral("Replace ") + target + QStringLiteral(",\nSure?"),
                    QMessageBox::NoButton);
    box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::YesToAll);
    box.setDefaultButton(box.addButton(QMessageBox::No));
    box.addButton(QMessageBox::NoToAll);
    QMetaObject::Connection taker;
    if (closer && signal)
        taker = QObject::connect(closer, signal, &box, SLOT(reject()));
    const int answer = execBox(box);
    QObject::disconnect(taker);
    switch (answer) {
    case QMessageBox::Yes:
    case QMessageBox::YesToAll:
    case QMessageBox::NoToAll:
        return QMessageBox::StandardButton(answer);
    // No, a closed box and unexpected values all become No. This also keeps 0 out of the result,
    // on which the wait in confirmReplace depends.
    default:
        return QMessageBox::No;
    }
}

// Storing under the mutex keeps the answer from slipping in between the waiter's check and its
// wait, where the wake-up would be lost.
void MessageDialog::setConfirmReplaceResult(QMessageBox::StandardButton answer)
{
    QMutexLocker locker(&m_replaceMutex);
    m_replaceAnswer.storeRelease(int(answer));
    m_replaceAnswered.wakeAll();
}

// Connects or disconnects a receiver by SIGNAL and SLOT strings, so a misspelt name shows up only
// at run time as false. False also means that initialize has not run.
bool MessageDialog::setConnection(bool connect, const char *signal, QObject *receiver, const char *method)
{
    MessageDialog *self = instance();
    if (!self)
        return false;
    if (connect)
        return bool(QObject::connect(self, signal, receiver, method));
    return QObject::disconnect(self, signal, receiver, method);
}

MultiYesNoMessageBox::MultiYesNoMessageBox(QWidget *parent)
    : m_parent(parent)
{
}

// A "to all" answer lasts as long as this object, so use one object per batch. With three items
// and Yes to All on the first, the second and third return true without a box.
bool MultiYesNoMessageBox::show(const QString &title, const QString &text)
{
    if (m_yesToAll)
        return true;
    if (m_noToAll)
        return false;
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, m_parent);
    box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::YesToAll);
    box.setDefaultButton(box.addButton(QMessageBox::No));
    box.addButton(QMessageBox::NoToAll);
    switch (MessageDialog::execBox(box)) {
    case QMessageBox::YesToAll:
        m_yesToAll = true;
        return true;
    case QMessageBox::NoToAll:
        m_noToAll = true;
        return false;
    case QMessageBox::Yes:
        return true;
    default:
        return false;
    }
}

} // namespace gui
} // namespace dman
} // namespace kov
