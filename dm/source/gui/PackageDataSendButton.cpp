/*
 * Takes one package file from the click to the result of its last bulk send. beginSend() settles
 * the path, asks the communicator and then the user, has the sender check the file and queue its
 * sends, and reports what went wrong in those steps. Each newCommandRegistered() raises
 * m_pendingSends and each result lowers it in onCommandFinish(), which registers the end or the
 * reject of the session. m_sendFailed ties the results of a run together: after the first error,
 * later ones are only counted and passed on.
 */
#include "dm/source/gui/PackageDataSendButton.h"

#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/comm/PackageSender.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/WaitingNotifierWindow.h"

#include <QApplication>
#include <QFileInfo>

namespace kov {
namespace dman {
namespace gui {

using comm::CommandErrorCode;
using comm::PackageSender;

PackageDataSendButton::PackageDataSendButton(QWidget *parent)
    : AbstractCommandButton(parent)
{
    connect(this, &QToolButton::clicked, this, qOverload<>(&PackageDataSendButton::beginSend));
    connect(this, &AbstractCommandButton::newCommandRegistered, this, [this] { ++m_pendingSends; });
}

void PackageDataSendButton::fileSelected(QStringList paths)
{
    // Only a single selection can be sent. For none or several the path is emptied as well, so
    // beginSend() cannot pick up an earlier choice.
    if (paths.size() == 1) {
        m_selectedPackagePath = QFileInfo(paths.first()).absoluteFilePath();
        setEnabled(true);
    } else {
        m_selectedPackagePath.clear();
        setEnabled(false);
    }
}

void PackageDataSendButton::beginSend()
{
    // Looked up again at the click, because the file may have been removed since it was selected.
    const QFileInfo file(m_selectedPackagePath);
    if (!m_selectedPackagePath.isEmpty() && file.exists())
        beginSend(file.absoluteFilePath());
    else
        MessageDialog::request(MessageDialog::Type::FileReadError);
}

void PackageDataSendButton::beginSend(QString path)
{
    m_sendFailed = false;
    if (!m_communicator)
        return;
    const CommandErrorCode::T enabled = m_communicator->checkBulkSessionEnabled();
    if (enabled != CommandErrorCode::NoError) {
        MessageDialog::request(enabled);
        return;
    }
    const QString fileName = QFileInfo(path).fileName();
    if (!MessageDialog::confirmPackageSend(fileName))
        return;

    PackageSender sender(m_communicator, this);
    sender.setSignalReceiver(this, SLOT(onCommandStart(QVariant)), SLOT(onCommandFinish(QVariant)),
                             SIGNAL(commandProgress(int,int)), SIGNAL(newCommandRegistered()));
    sender.setCanceler(cancelSender(), cancelSignal());
    sender.setSuspender(suspendSender(), suspendSignal());
    sender.setAlreadyChecked(true);

    int result = PackageSender::Done;
    {
        // The block ends the waiting window together with the check: the cursor is restored and
        // the window destroyed before the send starts or a message box opens.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        WaitingNotifierWindow waiting(this);
        waiting.display();
        result = sender.checkPackageFile(path);
        QApplication::restoreOverrideCursor();
    }
    if (result == PackageSender::Done)
        result = sender.send(path);

    switch (result) {
    case PackageSender::AreaCountMismatch:
    case PackageSender::CommunicationError:
        MessageDialog::request(MessageDialog::Type::CommunicationError);
        break;
    case PackageSender::MemoryFull:
    case 3:
        MessageDialog::request(MessageDialog::Type::MemoryFull);
        break;
    case PackageSender::FileOpenError:
        MessageDialog::errorFileRead(fileName);
        break;
    case PackageSender::FileFormatError:
        MessageDialog::errorFileFormat(fileName);
        break;
    case PackageSender::ModelNameMismatch:
        MessageDialog::request(MessageDialog::Type::ModelNameMismatch);
        break;
    default:
        break;
    }
    // Single files the sender could not read or refused are named in addition to the box for the
    // overall result, one request per file.
    for (const QString &unreadable : sender.unreadableFiles())
        MessageDialog::errorFileRead(unreadable);
    for (const QString &refused : sender.checkFailedFiles())
        MessageDialog::errorFileFormat(refused);
}

void PackageDataSendButton::onCommandStart(QVariant info)
{
    Q_EMIT commandStarted(QVariant(info.value<comm::BulkSendCommandInfo>().dataName));
}

void PackageDataSendButton::onCommandFinish(QVariant result)
{
    m_pendingSends = qMax(0, m_pendingSends - 1);
    if (!m_sendFailed && m_communicator) {
        const comm::BulkSendCommandResult sent = result.value<comm::BulkSendCommandResult>();
        // With three sends queued, successful results take the count from 3 to 2, 1 and 0, and
        // only the one that reaches 0 registers the end command.
        if (sent.errorCode == CommandErrorCode::NoError) {
            if (m_pendingSends == 0)
                m_communicator->registerMultipleBulkSendEndCommand(sent.category, sent.number);
        } else if (sent.errorCode == CommandErrorCode::Canceled) {
            m_communicator->registerRejectCommand(sent.category, sent.number);
        } else {
            // Set before the message and the cancel request, so that results arriving from then on
            // register nothing and show no further box.
            m_sendFailed = true;
            m_communicator->registerRejectCommand(sent.category, sent.number);
            MessageDialog::request(sent.errorCode);
            Q_EMIT cancelRequested();
        }
    }
    Q_EMIT commandFinished(result);
}

} // namespace gui
} // namespace dman
} // namespace kov
