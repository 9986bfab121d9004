#pragma once

#include "dm/source/audio/WaveFileCopyToSdCommand.h"

#include <QDir>
#include <QString>

namespace kov {
namespace dman {
namespace comm {

// Exports one recording of the SD card to a computer folder as a WAV file
// named after its display name: converted to 44100 Hz, brought to full
// level, without whatever follows the audio data in the card file. Keeps the
// import's run and replaces its steps.
class RecordedAudioExportCommand : public WaveFileCopyToSdCommand
{
    Q_OBJECT
public:
    static constexpr qint64 CopyBlockSize = 1024;
    // Progress of the final copy is reported every this many blocks.
    static constexpr int BlocksPerProgress = 4096;

    RecordedAudioExportCommand(const QString &cardFilePath, const QString &displayName, const QDir &destinationDir,
                               quint64 byteLimit, QObject *parent = nullptr);
    ~RecordedAudioExportCommand() override;

public Q_SLOTS:
    void relayConvertProgressInfo(double fraction) override;

protected:
    void convertWaveFile() override;
    void copyWaveFile() override;
    void updateControlFile(file::WaveFileHeader &header) override;
    QDir outputDir() const override;
    bool isControlFileCountCheckingRequired() const override;
    SpaceNeed spaceNeeded(const file::WaveFileHeader &source) const override;
    void removeDestinationFile() override;

private:
    QString m_displayName;
    QDir m_exportDir;
};

} // namespace comm
} // namespace dman
} // namespace kov
