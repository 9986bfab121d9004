#include "dm/source/gui/PhraseFileTreeView.h"

#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/comm/PhraseConvertCommand.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/gui/PhraseConverterSettingPanel.h"
#include "dm/source/gui/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

namespace kov {
namespace dman {
namespace gui {

namespace {

const QString kMidiSuffix = QStringLiteral("MID");

} // namespace

void PhraseFileTreeView::reload()
{
    if (m_reloading)
        return;
    const QScopedValueRollback<bool> guard(m_reloading, true);
    LocalTreeView::reload(data::phraseDataCategory());
    Q_EMIT reloaded();
}

void PhraseFileTreeView::loadPhraseConverterParameterFromSetting(etc::PhraseConverterParameter *parameter)
{
    *parameter = PhraseConverterSettingPanel::parameterFromSettings(*etc::Settings::get());
}

void PhraseFileTreeView::dropEventProc(QModelIndex, const QMimeData *payload)
{
    QStringList paths;
    if (const auto *own = qobject_cast<const data::MimeData *>(payload))
        paths = own->filePathList;
    else
        paths = getFilePathListFromExternalMimeData(payload, QStringList());

    QStringList midiPaths;
    QStringList otherPaths;
    for (const QString &path : paths)
        (QFileInfo(path).suffix().toUpper() == kMidiSuffix ? midiPaths : otherPaths).append(path);

    if (!otherPaths.isEmpty()) {
        copyDroppedFiles(otherPaths);
        reload();
    }
    if (midiPaths.isEmpty())
        return;

    comm::KeyboardCommunicator *communicator = comm::KeyboardCommunicator::instance();
    if (!communicator)
        return;
    const comm::KeyboardCommunicator::ConnectInfo info =
        connectInfo(this, SLOT(onStartPhraseConvert(QVariant)), SLOT(onFinishPhraseConvert(QVariant)),
                    SLOT(onProgressPhraseConvert(int,int)));
    // One reading of the settings for the whole drop.
    etc::PhraseConverterParameter parameter;
    loadPhraseConverterParameterFromSetting(&parameter);
    const QDir folder(etc::Settings::get()->mainDataDirectory());
    const QString extension = data::phraseDataCategory()->fileExtension();
    for (const QString &path : midiPaths) {
        // The base name stops at the first dot: song.take2.mid becomes song.ZPH.
        const QString destination = folder.absoluteFilePath(QFileInfo(path).baseName() + extension);
        // A conversion the queue refused never finishes: counting it would
        // keep the progress indicator, and the locked settings, up for good.
        if (communicator->registerPhraseConvertCommand(path, destination, parameter, info))
            Q_EMIT newCommandRegistered();
    }
}

void PhraseFileTreeView::onStartPhraseConvert(QVariant info)
{
    Q_EMIT commandStarted(QVariant(QStringLiteral("Converting ") + QFileInfo(info.toString()).fileName()));
}

void PhraseFileTreeView::onProgressPhraseConvert(int current, int total)
{
    Q_EMIT commandProgress(current, total);
}

void PhraseFileTreeView::onFinishPhraseConvert(QVariant result)
{
    const auto outcome = result.value<comm::PhraseConvertCommandResult>();
    // Conversions canceled before they ran (by the user, or after an earlier
    // one failed and was reported) are not reported one by one.
    if (outcome.errorCode != comm::CommandErrorCode::NoError && outcome.errorCode != comm::CommandErrorCode::Canceled)
        Q_EMIT notifyError(outcome.errorCode, outcome.fileName);
    reload();
    Q_EMIT commandFinished(result);
}

} // namespace gui
} // namespace dman
} // namespace kov
