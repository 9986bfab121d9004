/*
 * Lists the wave files of a computer folder and turns card recordings dropped on the list into
 * copy or export jobs. A drop is split into records, which go by type to hooks that the .wav and
 * .wv7 views fill in differently. A hook that handles its type ends in queueJob, which checks the
 * source file's header and hands the job to the communicator. When the job ends, a finish slot
 * removes what a failed job left behind, reports the result and asks for a reload.
 */
#include "dm/source/gui/AbstractWaveFileTreeView.h"

#include "dm/source/audio/FileCopyCommand.h"
#include "dm/source/audio/WaveFileHeader.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/file/CardAudioControlFile.h"
#include "dm/source/gui/AlphaPixmapCreator.h"
#include "dm/source/gui/CardAudioTreeView.h"
#include "dm/source/gui/IconProvider.h"
#include "dm/source/gui/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace kov {
namespace dman {
namespace gui {

using comm::CommandErrorCode;
using file::CardAudioInfo;

namespace {

// Upper case and with the dot, because the extension is upper-cased before the comparison: ".wav"
// matches, "wav" does not.
const QString WaveFileExtension = QStringLiteral(".WAV");

// Gives null for an empty signal name. The pointer leads into the source's own byte array, so the
// source must stay alive while the text is in use.
const char *signalText(const BaseTreeView::SignalSource &source)
{
    return source.second.isEmpty() ? nullptr : source.second.constData();
}

} // namespace

// ---- AbstractWaveFileTreeView -----------------------------------------------

QDir AbstractWaveFileTreeView::dataDirecotry() const
{
    return QDir(etc::Settings::get()->mainDataDirectory());
}

bool AbstractWaveFileTreeView::isAcceptableFileExtension(QString extension)
{
    return extension.toUpper() == WaveFileExtension;
}

QString AbstractWaveFileTreeView::dataSizeString(unsigned long long size) const
{
    return QLocale().toString(CardAudioTreeView::megabytes(size)) + QStringLiteral(" MB");
}

void AbstractWaveFileTreeView::reload()
{
    const QDir folder = dataDirecotry();
    // Without QDir::CaseSensitive the filters ignore case.
    QFileInfoList files = folder.entryInfoList(fileFilters(), QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Shown a card's own audio folder, the list leaves out the files the
    // card's control file owns.
    const QString controlPath = folder.filePath(file::CardAudioControlFile::FileName);
    // Both the folder name and the control file must be there. If the control file does not load,
    // the list stays unfiltered.
    if (folder.dirName() == data::Common::musicDatDirName && QFileInfo(controlPath).isFile()) {
        file::CardAudioControlFile control;
        if (control.loadFromFile(controlPath) == file::AbstractFile::Error::None) {
            QSet<QString> owned;
            for (const CardAudioInfo &record : control.records())
                owned.insert(record.fullFileName());
            // The names are compared exactly, including case, unlike the file filters above.
            files.erase(std::remove_if(files.begin(), files.end(),
                                       [&owned](const QFileInfo &info) { return owned.contains(info.fileName()); }),
                        files.end());
        }
    }
    LocalTreeView::reload(files, icon());
}

void AbstractWaveFileTreeView::sendToTrash()
{
    LocalTreeView::sendToTrash();
    Q_EMIT allReloadRequired();
}

// Drops that are not the program's own card payload go to the base class. Records and paths are
// parallel lists, record i belonging to path i, so a difference in their lengths rejects the whole
// drop instead of pairing a record with the wrong file.
void AbstractWaveFileTreeView::dropEventProc(QModelIndex, const QMimeData *data)
{
    const auto *payload = qobject_cast<const data::MimeData *>(data);
    if (!payload) {
        LocalTreeView::dropEventProc(QModelIndex(), data);
        return;
    }
    const QList<CardAudioInfo> &records = payload->cardAudioInfoList;
    if (records.isEmpty() || records.size() != payload->filePathList.size() || !communicator())
        return;
    // Each record becomes a job of its own. A file with a bad header is reported by queueJob, and
    // the loop goes on with the next one.
    for (int i = 0; i < records.size(); ++i) {
        const QString &path = payload->filePathList.at(i);
        switch (records.at(i).type) {
        case CardAudioInfo::PlayOnly441: dropPlayOnly441ItemEvent(path, records.at(i)); break;
        case CardAudioInfo::PlayOnly428: dropPlayOnly428ItemEvent(path, records.at(i)); break;
        case CardAudioInfo::Recordable: dropRecordableItemEvent(path, records.at(i)); break;
        default: break;
        }
    }
}

// Gives the count of bytes from the start of the file through the end of its data, so a dataEnd of
// 1043 yields 1044. Failures are thrown as command error codes, which the caller has to catch. A
// header that parses but is not usable on the device counts as a format error too.
quint64 AbstractWaveFileTreeView::getRecordedDataLength(const QString &path)
{
    file::WaveFileHeader header;
    switch (header.parse(path)) {
    case file::WaveFileHeader::ParseResult::OpenError: throw CommandErrorCode::FileRead;
    case file::WaveFileHeader::ParseResult::FormatError: throw CommandErrorCode::FileFormat;
    default: break;
    }
    if (!header.availableInRk472())
        throw CommandErrorCode::FileFormat;
    return quint64(header.dataEnd()) + 1;
}

// Holds the steps shared by the copy and the export job. The begin functor is called before this
// returns and is not kept, which is why the callers' lambdas may capture their arguments by
// reference.
template <typename Begin>
void AbstractWaveFileTreeView::queueJob(const QString &path, const char *finishedSlot, Begin begin)
{
    quint64 length = 0;
    try {
        length = getRecordedDataLength(path);
    } catch (CommandErrorCode::T code) {
        // No job exists yet whose finish slot could report the error, so it is reported here.
        Q_EMIT notifyError(code, QString());
        Q_EMIT allReloadRequired();
        return;
    }
    // These local copies keep the signal texts alive through the begin call, since signalText
    // returns pointers into them.
    const SignalSource cancel = canceler();
    const SignalSource suspend = suspender();
    if (begin(length, SIGNAL(commandStarted(QVariant)), finishedSlot, SIGNAL(commandProgress(int,int)), cancel.first,
              signalText(cancel), suspend.first, signalText(suspend)))
        Q_EMIT newCommandRegistered();
}

void AbstractWaveFileTreeView::executeRecordedAudioExport(const QString &path, const CardAudioInfo &record,
                                                          const QString &title)
{
    // The slot is named by text, so renaming it without changing this string still compiles and
    // fails only at run time.
    queueJob(path, SLOT(onFinishFileAudioExportCommand(QVariant)),
             [&](quint64 length, const char *started, const char *finished, const char *progress,
                 const QObject *canceler, const char *cancelSignal, const QObject *suspender,
                 const char *suspendSignal) {
                 return communicator()->beginRecordedAudioExport(path, record.displayName, dataDirecotry(), length,
                                                                 title, this, started, finished, progress, canceler,
                                                                 cancelSignal, suspender, suspendSignal);
             });
}

void AbstractWaveFileTreeView::executeWaveDataCopy(const QString &path, const CardAudioInfo &record,
                                                   const QString &extension, const QString &title)
{
    queueJob(path, SLOT(onFinishFileCopyCommand(QVariant)),
             [&](quint64 length, const char *started, const char *finished, const char *progress,
                 const QObject *canceler, const char *cancelSignal, const QObject *suspender,
                 const char *suspendSignal) {
                 return communicator()->beginFileCopy(path, record.displayName, extension, dataDirecotry(), length,
                                                      title, this, started, finished, progress, canceler,
                                                      cancelSignal, suspender, suspendSignal);
             });
}

void AbstractWaveFileTreeView::onFinishFileAudioExportCommand(QVariant result)
{
    onFinishFileCopyCommand(result);
}

// The order matters: the leftover file is deleted first and the reload is requested last, so a
// list rebuilt from the folder does not show the deleted file.
void AbstractWaveFileTreeView::onFinishFileCopyCommand(QVariant result)
{
    const auto outcome = result.value<comm::FileCopyCommandResult>();
    // What a failed or canceled job wrote is not a file the user wanted.
    if (outcome.errorCode != CommandErrorCode::NoError && !outcome.destinationPath.isEmpty()
        && QFileInfo::exists(outcome.destinationPath))
        QFile::remove(outcome.destinationPath);
    // Every result is passed on; the message service shows nothing for 0.
    Q_EMIT notifyError(outcome.errorCode, QString());
    Q_EMIT commandFinished(result);
    Q_EMIT allReloadRequired();
}

// ---- WaveFileTreeView -------------------------------------------------------

QStringList WaveFileTreeView::fileFilters() const
{
    return {QStringLiteral("*.wav")};
}

QIcon WaveFileTreeView::icon() const
{
    return etc::IconProvider::waveFileIcon();
}

QPixmap WaveFileTreeView::getDragPixmap(QList<QModelIndex>)
{
    return etc::AlphaPixmapCreator::execute(icon().pixmap(24, 24, QIcon::Normal, QIcon::Off), 1.0, 0.5);
}

// Blanks around the display name are dropped: "Take 1  " gives the title Exporting "Take 1".
QString WaveFileTreeView::exportTitle(const CardAudioInfo &record)
{
    return QStringLiteral("Exporting \"") + record.displayName.trimmed() + QLatin1Char('"');
}

void WaveFileTreeView::dropRecordableItemEvent(const QString &path, const CardAudioInfo &record)
{
    executeRecordedAudioExport(path, record, exportTitle(record));
}

// Nothing is queued and no message appears for this type here; Wv7FileTreeView is the view that
// copies it.
void WaveFileTreeView::dropPlayOnly428ItemEvent(const QString &, const CardAudioInfo &)
{
}

// Goes through the plain copy job, while recordable data go through the export job.
void WaveFileTreeView::dropPlayOnly441ItemEvent(const QString &path, const CardAudioInfo &record)
{
    executeWaveDataCopy(path, record, QStringLiteral(".wav"), exportTitle(record));
}

// ---- Wv7FileTreeView --------------------------------------------------------

QStringList Wv7FileTreeView::fileFilters() const
{
    return {QStringLiteral("*.wv7")};
}

QIcon Wv7FileTreeView::icon() const
{
    return QIcon(QStringLiteral(":/images/tonewave.png"));
}

// Copies with the .wv7 extension and an empty title, where the .wav view starts an export for the
// same record.
void Wv7FileTreeView::dropRecordableItemEvent(const QString &path, const CardAudioInfo &record)
{
    executeWaveDataCopy(path, record, QStringLiteral(".wv7"), QString());
}

void Wv7FileTreeView::dropPlayOnly428ItemEvent(const QString &path, const CardAudioInfo &record)
{
    dropRecordableItemEvent(path, record);
}

// The mirror case of the .wav view: this type is ignored here and copied there.
void Wv7FileTreeView::dropPlayOnly441ItemEvent(const QString &, const CardAudioInfo &)
{
}

} // namespace gui
} // namespace dman
} // namespace kov
