/*
 * Exports a recording from the card as a WAV file in a given folder, by replacing steps of the
 * wave import it derives from. convertWaveFile() passes the audio through temporary files, and
 * copyWaveFile() writes the last of them under a free name. m_sourcePath carries the result from
 * the first to the second, so their order is fixed. m_phase selects the share of the total
 * percentage that a step's progress fills, and failing steps throw an error code.
 */
#include "dm/source/audio/RecordedAudioExportCommand.h"

#include "dm/source/util/AvailableFileName.h"
#include "dm/source/util/DirectoryManager.h"

#include <QDebug>
#include <QFile>
#include <QTemporaryFile>

#include <algorithm>

namespace kov {
namespace dman {
namespace comm {

using file::WaveFileHeader;

namespace {

constexpr quint64 kHeaderBytes = WaveFileHeader::CanonicalHeaderSize;

struct PhaseShare {
    int phase;
    double scale;
    double offset;
};

// The shares join without gaps: 0 to 5, 5 to 75, 75 to 95 and 95 to 100. A change to one scale
// must move the offsets after it.
constexpr PhaseShare kExportShares[] = {{0, 5, 0}, {4, 70, 5}, {5, 20, 75}, {7, 5, 95}};

} // namespace

// The base gets an empty card folder and index -1, since outputDir() and updateControlFile() are
// overridden here.
RecordedAudioExportCommand::RecordedAudioExportCommand(const QString &cardFilePath, const QString &displayName,
                                                       const QDir &destinationDir, quint64 byteLimit,
                                                       QObject *parent)
    : WaveFileCopyToSdCommand(cardFilePath, QDir(), -1, byteLimit, parent)
    , m_displayName(displayName)
    , m_exportDir(destinationDir)
{
}

RecordedAudioExportCommand::~RecordedAudioExportCommand() = default;

QDir RecordedAudioExportCommand::outputDir() const
{
    return m_exportDir;
}

bool RecordedAudioExportCommand::isControlFileCountCheckingRequired() const
{
    return false;
}

void RecordedAudioExportCommand::updateControlFile(WaveFileHeader &)
{
}

void RecordedAudioExportCommand::removeDestinationFile()
{
    if (!m_destinationPath.isEmpty())
        QFile::remove(m_destinationPath);
}

WaveFileCopyToSdCommand::SpaceNeed RecordedAudioExportCommand::spaceNeeded(const WaveFileHeader &source) const
{
    const quint64 frames = source.frames();
    const quint64 outFrames = convertedFrames(frames, source.sampleRate(), CardRate);
    // dataEnd() is the offset of the last audio byte, so one more gives the length: 1043 means
    // 1044 bytes.
    const quint64 copy = quint64(source.dataEnd()) + 1;
    const quint64 converted = kHeaderBytes + outFrames * 4;
    SpaceNeed need;
    need.output = converted;
    // At the card's rate, the copy and the normalized file exist together. Otherwise the larger of
    // two moments counts: rate conversion with the copy still present, or normalizing, when the
    // copy is gone and two converted files remain.
    if (source.sampleRate() == CardRate)
        need.work = copy + converted;
    else
        need.work = std::max(copy + rateConverterWorkBytes(frames, outFrames) + converted, 2 * converted);
    return need;
}

void RecordedAudioExportCommand::convertWaveFile()
{
    m_phase = 1;
    WaveFileHeader header;
    parseWaveWithThrowException(header, m_sourcePath);
    QTemporaryFile *copy = workFile(0);
    if (!copy->open())
        throw CommandErrorCode::FileWrite;
    const QString copyPath = copy->fileName();
    // Closing keeps the temporary file on disk, so copyToNewFile() can open it by path.
    copy->close();
    m_phase = 0;
    // The header and the audio data, without what the card keeps after it.
    const CommandErrorCode::T code = copyToNewFile(m_sourcePath, copyPath, quint64(header.dataEnd()) + 1);
    if (code != CommandErrorCode::NoError)
        throw code;
    const QString rated = convertWaveFileSamplingRate(copyPath, workFile(1));
    // An unchanged path means no rate conversion took place; the copy is then the normalizer's
    // input and must stay.
    if (rated != copyPath)
        workFile(0)->remove();
    m_sourcePath = normlizeWaveFile(rated, workFile(2));
    m_phase = 6;
}

void RecordedAudioExportCommand::copyWaveFile()
{
    const QString name = etc::AvailableFileName::get(m_displayName.trimmed()).trimmed();
    m_destinationPath = etc::DirectoryManager(m_exportDir.absolutePath())
                            .getUniqueFilePath(name, QStringLiteral(".WAV"), true);
    QFile source(m_sourcePath);
    QFile target(m_destinationPath);
    const auto fail = [&](CommandErrorCode::T code) {
        source.close();
        target.close();
        QFile::remove(m_destinationPath);
        throw code;
    };
    if (!source.open(QIODevice::ReadOnly))
        fail(CommandErrorCode::FileRead);
    if (!target.open(QIODevice::ReadWrite | QIODevice::Truncate))
        fail(CommandErrorCode::FileWrite);
    // At least 1, so that an empty source does not divide by zero.
    const double size = double(std::max<qint64>(source.size(), 1));
    char block[CopyBlockSize];
    quint64 copied = 0;
    int fullBlocks = 0;
    for (;;) {
        const qint64 got = source.read(block, CopyBlockSize);
        if (got < 0)
            fail(CommandErrorCode::FileRead);
        if (got > 0 && target.write(block, got) != got)
            fail(CommandErrorCode::FileWrite);
        copied += quint64(got);
        // A short block marks the end. A source that is an exact multiple of the block size takes
        // one more read, which returns 0.
        if (got < CopyBlockSize)
            break;
        if (fullBlocks++ % BlocksPerProgress == 0)
            Q_EMIT progressByDouble(double(copied) / size);
        if (canceled())
            fail(CommandErrorCode::Canceled);
    }
    if (!target.flush())
        fail(CommandErrorCode::FileWrite);
    Q_EMIT progressByDouble(1.0);
    source.close();
    target.close();
}

void RecordedAudioExportCommand::relayConvertProgressInfo(double fraction)
{
    for (const PhaseShare &share : kExportShares) {
        if (share.phase == m_phase) {
            // Halfway through phase 4 this gives 70 * 0.5 + 5 = 40 percent.
            emitPercent(int(share.scale * fraction + share.offset));
            return;
        }
    }
    qDebug() << "ineffective phase: RecordedAudioExportCommand::relayConvertProgressInfo";
}

} // namespace comm
} // namespace dman
} // namespace kov
