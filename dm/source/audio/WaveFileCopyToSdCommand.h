#pragma once

#include "dm/source/audio/FileCopyCommand.h"
#include "dm/source/audio/WaveConverter.h"
#include "dm/source/audio/WaveFileHeader.h"
#include "dm/source/file/CardAudioControlFile.h"

#include <QDir>
#include <QString>

#include <memory>
#include <vector>

class QTemporaryFile;

namespace kov {
namespace dman {
namespace comm {

// Imports one WAV file into the SD card's audio folder: checks the file, the
// card and its control file, converts a copy to the card's format (16-bit
// stereo at 44100 Hz behind a canonical header), copies it onto the card
// under a random "_XXXXXXX.WV7" name, protects it and records it as a
// play-only entry of the control file. The run is a fixed sequence of checks
// and virtual steps that the recorded-audio export replaces.
class WaveFileCopyToSdCommand : public FileCopyCommand
{
    Q_OBJECT
public:
    static constexpr int WorkFileCount = 10;
    static constexpr quint32 CardRate = file::WaveFileHeader::CardRate441;

    // playOnlyIndex: the play-only record to replace, or -1 to add one.
    WaveFileCopyToSdCommand(const QString &sourcePath, const QDir &cardAudioDir, int playOnlyIndex,
                            quint64 byteLimit, QObject *parent = nullptr);
    ~WaveFileCopyToSdCommand() override;

    audio::WaveConverter *waveConverter() { return &m_waveConverter; }
    QString cardFileName() const { return m_cardFileName; }
    int phase() const { return m_phase; }

    // The free bytes a job needs, from its source's header: on the volume it
    // writes its result to, and at the peak of its work files.
    struct SpaceNeed {
        quint64 output = 0;
        quint64 work = 0;
    };
    // Frames the sampling-rate converter makes of frames at inRate.
    static quint64 convertedFrames(quint64 frames, quint32 inRate, quint32 outRate);
    // Bytes of the converter's work arrays for that conversion.
    static quint64 rateConverterWorkBytes(quint64 frames, quint64 outFrames);

public Q_SLOTS:
    void cancel() override;
    virtual void relayConvertProgressInfo(double fraction);

Q_SIGNALS:
    // Percent done, out of 100.
    void progress2(int percent, int total);

protected:
    void mainProcess() override;

    virtual void convertWaveFile();
    virtual void copyWaveFile();
    virtual void updateControlFile(file::WaveFileHeader &header);
    virtual QDir outputDir() const;
    virtual bool isControlFileCountCheckingRequired() const;
    virtual SpaceNeed spaceNeeded(const file::WaveFileHeader &source) const;
    // Removes what a failed run left at the destination.
    virtual void removeDestinationFile();

    // The canonical copy: a 44-byte header and the audio data alone.
    QString getUniformedWaveFile(const QString &source, QTemporaryFile *workFile);
    QString stereoizeWaveFile(const QString &input, QTemporaryFile *workFile);
    QString convertWaveFileBitRate(const QString &input, QTemporaryFile *workFile);
    QString convertWaveFileSamplingRate(const QString &input, QTemporaryFile *workFile);
    QString normlizeWaveFile(const QString &input, QTemporaryFile *workFile);

    void parseWaveWithThrowException(file::WaveFileHeader &header, const QString &path);
    void throwConvertError(audio::WaveConverter::Result::E result);
    void checkFreeSpace(const file::WaveFileHeader &source);
    void emitPercent(int percent);

    void setupCardAudioInfo(file::CardAudioInfo &info, const QString &displayName, const QString &cardFileName,
                            const file::WaveFileHeader &header);
    void appendCardAudioInfo(file::CardAudioControlFile &cacf, const file::CardAudioInfo &info);
    void replaceCardAudioInfo(file::CardAudioControlFile &cacf, int playOnlyIndex, const file::CardAudioInfo &info);
    QString controlFilePath() const;
    file::CardAudioControlFile loadCacf();
    void saveCacf(file::CardAudioControlFile cacf);
    bool checkControlFileCount();

    QTemporaryFile *workFile(int index) const;

    QDir m_cardAudioDir;
    QString m_cardFileName;
    int m_playOnlyIndex;
    QString m_droppedFilePath;
    audio::WaveConverter m_waveConverter;
    int m_phase = 0;

private:
    template <typename Operation>
    QString convertStep(int phase, const QString &input, QTemporaryFile *workFile, Operation operation);

    std::vector<std::unique_ptr<QTemporaryFile>> m_workFiles;
    int m_lastPercent = -1;
};

// A file error turned into the outcome a job records: read 6, write 7,
// format 3, anything else 11.
CommandErrorCode::T fileErrorToCommandError(file::AbstractFile::Error::E error);

} // namespace comm
} // namespace dman
} // namespace kov
