#pragma once

#include "dm/source/comm/CommandTypes.h"
#include "dm/source/data/CardAudioInfo.h"
#include "dm/source/gui/LocalTreeView.h"

#include <QIcon>
#include <QVariant>

namespace kov {
namespace dman {
namespace gui {

// The audio files of the user's data folder beside the SD card's list. Card
// records dragged onto it come back to the computer: each kind of record
// does what the subclass chooses (export with conversion, plain copy or
// nothing); WAV files dropped from other programs are copied in.
class AbstractWaveFileTreeView : public LocalTreeView
{
    Q_OBJECT

public:
    using LocalTreeView::LocalTreeView;

    void dropEventProc(QModelIndex target, const QMimeData *data) override;
    // Whole megabytes, a non-empty file at least 1.
    QString dataSizeString(unsigned long long size) const override;
    bool isAcceptableFileExtension(QString extension) override;
    QDir dataDirecotry() const override;

    virtual QStringList fileFilters() const = 0;
    virtual QIcon icon() const = 0;
    // What a dropped card record of each kind does; path is the card file.
    virtual void dropRecordableItemEvent(const QString &path, const file::CardAudioInfo &record) = 0;
    virtual void dropPlayOnly428ItemEvent(const QString &path, const file::CardAudioInfo &record) = 0;
    virtual void dropPlayOnly441ItemEvent(const QString &path, const file::CardAudioInfo &record) = 0;

    // Queue the export of a recording, or a plain copy, of at most the card
    // file's audio; a card file that cannot be measured queues nothing and is
    // reported.
    void executeRecordedAudioExport(const QString &path, const file::CardAudioInfo &record, const QString &title);
    void executeWaveDataCopy(const QString &path, const file::CardAudioInfo &record, const QString &extension,
                             const QString &title);

    // Bytes from the start of a card file to the end of its audio. Throws
    // the error code: FileRead when it cannot be opened, FileFormat when it
    // is not a WAV file in the card's format.
    static quint64 getRecordedDataLength(const QString &path);

public Q_SLOTS:
    void reload() override;
    void onFinishFileAudioExportCommand(QVariant result);
    void onFinishFileCopyCommand(QVariant result);
    void sendToTrash() override;

Q_SIGNALS:
    void notifyError(kov::dman::comm::CommandErrorCode::T code, QString text);

private:
    // Measures the card file, then queues the job with this list's targets
    // and its cancel and suspend sources.
    template <typename Begin>
    void queueJob(const QString &path, const char *finishedSlot, Begin begin);
};

// The WAV files of the data folder, the list the SD-card page shows.
class WaveFileTreeView : public AbstractWaveFileTreeView
{
    Q_OBJECT

public:
    using AbstractWaveFileTreeView::AbstractWaveFileTreeView;

    QStringList fileFilters() const override;
    QIcon icon() const override;
    QPixmap getDragPixmap(QList<QModelIndex> indexes) override;
    // Recordings are exported, 44100 Hz imports copied back; 42819 Hz
    // imports have no WAV form here and are ignored.
    void dropRecordableItemEvent(const QString &path, const file::CardAudioInfo &record) override;
    void dropPlayOnly428ItemEvent(const QString &path, const file::CardAudioInfo &record) override;
    void dropPlayOnly441ItemEvent(const QString &path, const file::CardAudioInfo &record) override;

    // "Exporting" and the record's display name, without its padding, quoted.
    static QString exportTitle(const file::CardAudioInfo &record);
};

// The card's own audio files kept on the computer as they are; nothing in
// the program builds it.
class Wv7FileTreeView : public AbstractWaveFileTreeView
{
    Q_OBJECT

public:
    using AbstractWaveFileTreeView::AbstractWaveFileTreeView;

    QStringList fileFilters() const override;
    QIcon icon() const override;
    void dropRecordableItemEvent(const QString &path, const file::CardAudioInfo &record) override;
    void dropPlayOnly428ItemEvent(const QString &path, const file::CardAudioInfo &record) override;
    void dropPlayOnly441ItemEvent(const QString &path, const file::CardAudioInfo &record) override;
};

} // namespace gui
} // namespace dman
} // namespace kov
