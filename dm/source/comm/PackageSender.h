#pragma once

#include "dm/source/comm/KeyboardCommunicator.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryFile>



namespace kov {
namespace dman {
namespace file {
class PackageFile;
class PackageFileDataCategory;
}
namespace comm {

// Sends the contents of a package to the keyboard: checks that it was made
// for the connected model and that every category fits, then queues one bulk
// send per stored area in the order the keyboard wants them. Runs on the GUI
// thread and only queues.
class PackageSender : public QObject
{
    Q_OBJECT
public:
    // Return codes of the checks and of send; the caller turns them into
    // messages. 3 is never returned.
    enum Result {
        Done = 0,
        AreaCountMismatch = 1,
        MemoryFull = 2,
        FileOpenError = 4,
        FileFormatError = 5,
        ModelNameMismatch = 6,
        NoCommunicator = 7,
        // The keyboard did not answer a size query, or a send could not be
        // queued (the sends queued before it stand): a communication error.
        CommunicationError = 8
    };

    // The send button passes itself; any QObject will do as parent.
    PackageSender(KeyboardCommunicator *communicator, QObject *parent = nullptr);

    // False when the forwarding of newCommandRegistered() could not be
    // connected; the slot names are checked when each send is queued.
    bool setSignalReceiver(const QObject *receiver, const char *startedSlot, const char *finishedSlot,
                           const char *progressSlot, const char *newCommandRegisteredTarget);
    void setCanceler(const QObject *sender, const char *signal);
    void setSuspender(const QObject *sender, const char *signal);
    void setAlreadyChecked(bool checked) { m_alreadyChecked = checked; }

    int checkPackageFile(const QString &path);
    int send(const QString &path);
    int checkPackageFile(file::PackageFile &package);
    int send(file::PackageFile &package);
    int loadPackageFile(const QString &path, file::PackageFile &package);
    bool checkMemoryFull(const file::PackageFileDataCategory *category, const QList<unsigned int> &sizes,
                         unsigned int capacity, int surplus) const;

    QStringList unreadableFiles() const { return m_unreadableFiles; }
    QStringList checkFailedFiles() const { return m_checkFailedFiles; }

Q_SIGNALS:
    void newCommandRegistered();

private:
    KeyboardCommunicator::ConnectInfo connectInfo() const;

    KeyboardCommunicator *m_communicator;
    const QObject *m_receiver = nullptr;
    const char *m_startedSlot = nullptr;
    const char *m_finishedSlot = nullptr;
    const char *m_progressSlot = nullptr;
    const QObject *m_cancelSender = nullptr;
    const char *m_cancelSignal = nullptr;
    const QObject *m_suspendSender = nullptr;
    const char *m_suspendSignal = nullptr;
    bool m_alreadyChecked = false;
    QTemporaryFile m_temporaryFile;
    QStringList m_unreadableFiles;
    QStringList m_checkFailedFiles;
};

} // namespace comm
} // namespace dman
} // namespace kov
