/*
 * Runs one import as a chain of checks, conversions and a copy, where each step hands the next a
 * file path and reports failure by throwing a CommandErrorCode that mainProcess catches. The path
 * travels in m_sourcePath, which starts as the user's file and becomes a work file after
 * convertWaveFile, so the original is kept in m_droppedFilePath for the display name. m_phase must
 * be set before a stage reports progress, because it selects the slice of the percentage that the
 * stage fills. The control file is written last, once the audio it names is on the card.
 */
#include "dm/source/audio/WaveFileCopyToSdCommand.h"

#include "dm/source/audio/SamplingFormatConverter.h"
#include "dm/source/util/AvailableFileName.h"
#include "dm/source/util/DirectoryManager.h"
#include "dm/source/util/DiskInformation.h"
#include "dm/source/util/SdCardServices.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <algorithm>

namespace kov {
namespace dman {
namespace comm {

using audio::WaveConverter;
using file::AbstractFile;
using file::CardAudioControlFile;
using file::CardAudioInfo;
using file::WaveFileHeader;

namespace {

// Also the interval at which the canonical copy reports progress and looks for a cancel.
constexpr qint64 kCanonicalCopyBlock = 1024;
constexpr quint64 kHeaderBytes = WaveFileHeader::CanonicalHeaderSize;
// Padding the rate converter adds to each of its two padded channels; needed here only to work out
// their size.
constexpr int kSamplingPoints = audio::SamplingFormatConverter::WaveConverterPoints;

// Maps a stage's own fraction, 0 to 1, to scale * fraction + offset percent. Phase numbers are
// labels, not an order: the import runs 0, 3, 2, 4, 7.
struct PhaseShare {
    int phase;
    double scale;
    double offset;
};

// Where each conversion stage of the import sits in its percentage.
constexpr PhaseShare kImportShares[] = {{0, 10, 0}, {3, 10, 10}, {2, 15, 20}, {4, 50, 35}, {7, 15, 85}};

} // namespace

CommandErrorCode::T fileErrorToCommandError(AbstractFile::Error::E error)
{
    switch (error) {
    case AbstractFile::Error::None:
        return CommandErrorCode::NoError;
    case AbstractFile::Error::Read:
        return CommandErrorCode::FileRead;
    case AbstractFile::Error::Write:
        return CommandErrorCode::FileWrite;
    case AbstractFile::Error::Format:
        return CommandErrorCode::FileFormat;
    default:
        return CommandErrorCode::OtherFile;
    }
}

// No destination is handed to the base class, since the name on the card is drawn only in
// copyWaveFile.
WaveFileCopyToSdCommand::WaveFileCopyToSdCommand(const QString &sourcePath, const QDir &cardAudioDir,
                                                 int playOnlyIndex, quint64 byteLimit, QObject *parent)
    : FileCopyCommand(sourcePath, QString(), QString(), QDir(), byteLimit, parent)
    , m_cardAudioDir(cardAudioDir)
    , m_playOnlyIndex(playOnlyIndex)
{
    // Creating the objects puts nothing on disk; a file appears when one is opened and goes with
    // its object. The import uses indexes 0 to 3.
    for (int i = 0; i < WorkFileCount; ++i)
        m_workFiles.push_back(std::make_unique<QTemporaryFile>());
    m_waveConverter.setProgressSlot(this, SLOT(relayConvertProgressInfo(double)));
    m_waveConverter.init();
    // Direct, so the slot runs inside the emit, while m_phase still belongs to the stage that
    // reported. A queued call could arrive after the phase has moved on and land in the wrong
    // slice.
    connect(this, &FileCopyCommand::progressByDouble, this, &WaveFileCopyToSdCommand::relayConvertProgressInfo,
            Qt::DirectConnection);
}

WaveFileCopyToSdCommand::~WaveFileCopyToSdCommand() = default;

// at() throws on an index outside the list, which mainProcess turns into OtherFile. The list keeps
// ownership of the file.
QTemporaryFile *WaveFileCopyToSdCommand::workFile(int index) const
{
    return m_workFiles.at(std::size_t(index)).get();
}

// The canonical copy polls canceled(), while the conversion steps look at the converter's own
// flag, so both have to be told. That flag stays set, so a step that begins after the cancel stops
// as well, at its first progress point.
void WaveFileCopyToSdCommand::cancel()
{
    FileCopyCommand::cancel();
    m_waveConverter.setCanceled(true);
}

QDir WaveFileCopyToSdCommand::outputDir() const
{
    return m_cardAudioDir;
}

bool WaveFileCopyToSdCommand::isControlFileCountCheckingRequired() const
{
    return true;
}

void WaveFileCopyToSdCommand::removeDestinationFile()
{
    // The path is empty until a name on the card has been chosen, so a failure in the checks or
    // conversions removes nothing.
    if (m_destinationPath.isEmpty())
        return;
    // The copy may have protected the file already; unprotected first, it
    // leaves nothing hidden and undeletable on the card.
    etc::SdAudioFileAttribute::detach(m_destinationPath);
    QFile::remove(m_destinationPath);
}

// Puts the cheap checks first, so that a missing source, an unwritable folder or a full control
// file is found before any conversion work. Success and failure both end in setErrorCode and then
// finish.
void WaveFileCopyToSdCommand::mainProcess()
{
    CommandErrorCode::T code = CommandErrorCode::NoError;
    try {
        {
            QFile source(m_sourcePath);
            if (!source.open(QIODevice::ReadOnly))
                throw CommandErrorCode::FileRead;
        }
        {
            // Creating a file is the test of whether the output folder can be written; the probe
            // is deleted again at the closing brace.
            QTemporaryFile probe(outputDir().filePath(QStringLiteral("qt_temp.XXXXXX")));
            if (!probe.open())
                throw CommandErrorCode::FileWrite;
        }
        // The control file is read only if the count matters to this job. loadCacf can throw here
        // too, which ends the run with the code of its file error.
        if (isControlFileCountCheckingRequired() && loadCacf().count() >= CardAudioControlFile::MaxRecordCount)
            throw CommandErrorCode::FileWrite;

        WaveFileHeader source;
        parseWaveWithThrowException(source, m_sourcePath);
        if (!source.availablePlayTimeInRk472())
            throw CommandErrorCode::FileFormat;
        // Must be saved before convertWaveFile, which points m_sourcePath at a work file whose
        // name means nothing to the user.
        m_droppedFilePath = m_sourcePath;
        checkFreeSpace(source);

        convertWaveFile();

        // Parsed again because rate, width and channels may have changed; this header, not the
        // source's, goes into the control file.
        WaveFileHeader converted;
        parseWaveWithThrowException(converted, m_sourcePath);
        if (!converted.availableInRk472())
            throw CommandErrorCode::FileFormat;
        m_phase = 7;
        copyWaveFile();
        updateControlFile(converted);
    } catch (CommandErrorCode::T thrown) {
        code = thrown;
        removeDestinationFile();
    } catch (...) {
        code = CommandErrorCode::OtherFile;
        removeDestinationFile();
    }
    setErrorCode(code);
    finish();
}

void WaveFileCopyToSdCommand::parseWaveWithThrowException(WaveFileHeader &header, const QString &path)
{
    switch (header.parse(path)) {
    case WaveFileHeader::ParseResult::Success:
        return;
    case WaveFileHeader::ParseResult::FormatError:
        throw CommandErrorCode::FileFormat;
    case WaveFileHeader::ParseResult::OpenError:
        throw CommandErrorCode::FileRead;
    }
    // Reached only by a result the switch does not list.
    throw CommandErrorCode::OtherFile;
}

// NothingToDo counts as success: convertStep then carries on with the step's input.
void WaveFileCopyToSdCommand::throwConvertError(WaveConverter::Result::E result)
{
    switch (result) {
    case WaveConverter::Result::Converted:
    case WaveConverter::Result::NothingToDo:
        return;
    case WaveConverter::Result::Canceled:
        throw CommandErrorCode::Canceled;
    case WaveConverter::Result::FormatError:
    case WaveConverter::Result::Unsupported:
        throw CommandErrorCode::FileFormat;
    case WaveConverter::Result::InputError:
        throw CommandErrorCode::FileRead;
    case WaveConverter::Result::OutputError:
        throw CommandErrorCode::FileWrite;
    }
    throw CommandErrorCode::OtherFile;
}

// Rounds to the nearest frame and adds one. For 1000 frames from 22050 to 44100 the step is 0.5,
// so 2000.5 is cut to 2000 and the result is 2001. Equal rates need no conversion, and a zero rate
// returns early instead of dividing by zero.
quint64 WaveFileCopyToSdCommand::convertedFrames(quint64 frames, quint32 inRate, quint32 outRate)
{
    if (inRate == outRate || inRate == 0 || outRate == 0)
        return frames;
    const double step = double(inRate) / double(outRate);
    return quint64(double(frames) / step + 0.5) + 1;
}

quint64 WaveFileCopyToSdCommand::rateConverterWorkBytes(quint64 frames, quint64 outFrames)
{
    // Interleaved 16-bit samples, a scratch channel, two padded channels and
    // two channels, all as long as the longer of input and output.
    const quint64 cap = std::max(frames, outFrames);
    // Comes to 44 bytes for each frame of cap, plus 16 for each padding point.
    return 2 * sizeof(qint16) * cap + sizeof(double) * cap + 2 * sizeof(double) * (cap + kSamplingPoints)
        + 2 * sizeof(double) * cap;
}

// Follows the sizes through the steps of convertWaveFile; a step that will not run counts as 0 and
// its input size carries on. Example: 1000 frames of 24-bit mono at 44100 Hz give canonical 3044,
// stereo 6044, wide16 4044 and rate 0. The pairs are 9088, 10088 and 4044, so work is 10088 and
// output 4044.
WaveFileCopyToSdCommand::SpaceNeed WaveFileCopyToSdCommand::spaceNeeded(const WaveFileHeader &source) const
{
    const quint64 frames = source.frames();
    const quint64 outFrames = convertedFrames(frames, source.sampleRate(), CardRate);
    const quint64 canonical = kHeaderBytes + source.dataSize();
    const quint64 stereo = source.channels() == 2 ? 0 : kHeaderBytes + frames * source.bytesPerSample() * 2;
    const quint64 afterStereo = stereo ? stereo : canonical;
    // Four bytes a frame, because the file is already stereo when its width changes.
    const quint64 wide16 = source.bitsPerSample() == 16 ? 0 : kHeaderBytes + frames * 4;
    const quint64 afterBits = wide16 ? wide16 : afterStereo;
    const quint64 rate = source.sampleRate() == CardRate
        ? 0
        : rateConverterWorkBytes(frames, outFrames) + kHeaderBytes + outFrames * 4;
    SpaceNeed need;
    need.output = kHeaderBytes + outFrames * 4;
    // Each sum is one step's input and output existing together. This holds only while
    // convertWaveFile removes the earlier work files after each step; keeping them longer would
    // make the peak too low.
    need.work = std::max({canonical + stereo, afterStereo + wide16, afterBits + rate});
    return need;
}

void WaveFileCopyToSdCommand::checkFreeSpace(const WaveFileHeader &source)
{
    // The output can be larger than the input (a rate or a width goes up),
    // and the work files need room of their own until the copy is done.
    const SpaceNeed need = spaceNeeded(source);
    const QDir output = outputDir();
    const QDir work(QDir::tempPath());
    const etc::DiskInformation outputDisk(output);
    const etc::DiskInformation workDisk(work);
    const bool sameVolume = QStorageInfo(output.absolutePath()) == QStorageInfo(work.absolutePath());
    // On one volume both needs draw on the same free bytes, so they are added: 14132 in the
    // example of spaceNeeded. On two volumes each is held against its own disk.
    if (sameVolume) {
        if (outputDisk.freeBytes() < need.output + need.work)
            throw CommandErrorCode::FileWrite;
        return;
    }
    if (outputDisk.freeBytes() < need.output || workDisk.freeBytes() < need.work)
        throw CommandErrorCode::FileWrite;
}

// Each step returns the path of its work file, or its input path if there was nothing to do, so
// comparing paths tells whether a new file was written. The rate conversion comes last because it
// takes 16-bit stereo only.
void WaveFileCopyToSdCommand::convertWaveFile()
{
    m_phase = 0;
    const QString canonical = getUniformedWaveFile(m_sourcePath, workFile(0));
    const QString stereo = stereoizeWaveFile(canonical, workFile(1));
    if (stereo == workFile(1)->fileName())
        workFile(0)->remove();
    const QString bits = convertWaveFileBitRate(stereo, workFile(2));
    // Either of the two files may have been the input; the other is already removed or was left
    // empty.
    if (bits == workFile(2)->fileName()) {
        workFile(0)->remove();
        workFile(1)->remove();
    }
    m_sourcePath = convertWaveFileSamplingRate(bits, workFile(3));
    // Phase 6 has no share in the table, so it marks the gap between conversion and copy without
    // moving the percentage.
    m_phase = 6;
}

// Writes a fresh header followed by the samples unchanged, so later steps need not deal with other
// chunks of the source. It always writes a copy, so the steps after it never work on the user's
// file.
QString WaveFileCopyToSdCommand::getUniformedWaveFile(const QString &sourcePath, QTemporaryFile *work)
{
    WaveFileHeader header;
    parseWaveWithThrowException(header, sourcePath);
    if (!work->open())
        throw CommandErrorCode::FileWrite;
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        work->close();
        throw CommandErrorCode::FileRead;
    }
    // Does not return: it closes both files and throws, which is why the checks below need no
    // else.
    const auto fail = [&](CommandErrorCode::T code) {
        source.close();
        work->close();
        throw code;
    };
    const QByteArray head =
        WaveFileHeader::createHeader(header.dataSize(), header.sampleRate(), header.bitsPerSample(), header.channels());
    if (work->write(head) != head.size())
        fail(CommandErrorCode::FileWrite);
    if (!source.seek(header.dataStart()))
        fail(CommandErrorCode::FileRead);
    // Only the audio data: whatever follows it in the source is not audio.
    const quint64 length = header.dataSize();
    quint64 copied = 0;
    char block[kCanonicalCopyBlock];
    while (copied < length) {
        // The last block may be shorter: 2500 bytes go as 1024, 1024 and 452. A read that falls
        // short means the file ends before the length its header gives, and is an error.
        const qint64 want = qint64(std::min<quint64>(length - copied, quint64(kCanonicalCopyBlock)));
        if (source.read(block, want) != want)
            fail(CommandErrorCode::FileRead);
        if (work->write(block, want) != want)
            fail(CommandErrorCode::FileWrite);
        copied += quint64(want);
        Q_EMIT progressByDouble(double(copied) / double(length));
        if (canceled())
            fail(CommandErrorCode::Canceled);
    }
    // Forces out buffered bytes, so that a write failure shows here and not after the path has
    // been passed on.
    if (!work->flush())
        fail(CommandErrorCode::FileWrite);
    // With no audio data the loop never runs, and this is the only report.
    Q_EMIT progressByDouble(1.0);
    source.close();
    work->close();
    return work->fileName();
}

// The work file is opened just to create it and obtain its name, then closed so that the operation
// can open that path itself. The file stays on disk after close.
template <typename Operation>
QString WaveFileCopyToSdCommand::convertStep(int phase, const QString &input, QTemporaryFile *work,
                                             Operation operation)
{
    m_phase = phase;
    if (!work->open())
        throw CommandErrorCode::FileWrite;
    const QString output = work->fileName();
    work->close();
    const WaveConverter::Result::E result = operation(input, output);
    throwConvertError(result);
    return result == WaveConverter::Result::NothingToDo ? input : output;
}

QString WaveFileCopyToSdCommand::stereoizeWaveFile(const QString &input, QTemporaryFile *work)
{
    return convertStep(3, input, work,
                       [this](const QString &in, const QString &out) { return m_waveConverter.stereoize(in, out); });
}

QString WaveFileCopyToSdCommand::convertWaveFileBitRate(const QString &input, QTemporaryFile *work)
{
    return convertStep(2, input, work, [this](const QString &in, const QString &out) {
        return m_waveConverter.convertBitRate(in, out, 16);
    });
}

QString WaveFileCopyToSdCommand::convertWaveFileSamplingRate(const QString &input, QTemporaryFile *work)
{
    return convertStep(4, input, work, [this](const QString &in, const QString &out) {
        return m_waveConverter.convertSamplingRate(in, out, CardRate);
    });
}

// Phase 5 has no share in kImportShares, so this class's relay gives no percentage for it.
QString WaveFileCopyToSdCommand::normlizeWaveFile(const QString &input, QTemporaryFile *work)
{
    return convertStep(5, input, work,
                       [this](const QString &in, const QString &out) { return m_waveConverter.normalize(in, out); });
}

void WaveFileCopyToSdCommand::copyWaveFile()
{
    m_cardFileName = etc::DirectoryManager(m_cardAudioDir)
                         .getRandomUniqueFileName(QStringLiteral("WV7"), false, QStringLiteral("_"));
    // Set before the copy starts, so that removeDestinationFile can find a partial file if the
    // copy fails.
    m_destinationPath = m_cardAudioDir.absoluteFilePath(m_cardFileName);
    const CommandErrorCode::T code = copyToNewFile(m_sourcePath, m_destinationPath, m_byteLimit);
    if (code != CommandErrorCode::NoError)
        throw code;
    // Only after the copy has succeeded, as the file must stay writable until then.
    etc::SdAudioFileAttribute::attach(m_destinationPath);
}

QString WaveFileCopyToSdCommand::controlFilePath() const
{
    return m_cardAudioDir.absoluteFilePath(CardAudioControlFile::FileName);
}

// Reads the file anew at each call, so updateControlFile works on the present contents and not on
// those seen by the early count check.
CardAudioControlFile WaveFileCopyToSdCommand::loadCacf()
{
    CardAudioControlFile cacf;
    const AbstractFile::Error::E error = cacf.loadFromFile(controlFilePath());
    if (error != AbstractFile::Error::None)
        throw fileErrorToCommandError(error);
    return cacf;
}

void WaveFileCopyToSdCommand::saveCacf(CardAudioControlFile cacf)
{
    const AbstractFile::Error::E error = cacf.saveToFileWithPermissionControl(controlFilePath());
    if (error != AbstractFile::Error::None)
        throw fileErrorToCommandError(error);
}

// The mainProcess test as a yes or no answer, though an unreadable control file still throws.
bool WaveFileCopyToSdCommand::checkControlFileCount()
{
    if (!isControlFileCountCheckingRequired())
        return true;
    return loadCacf().count() < CardAudioControlFile::MaxRecordCount;
}

void WaveFileCopyToSdCommand::setupCardAudioInfo(CardAudioInfo &info, const QString &displayName,
                                                 const QString &cardFileName, const WaveFileHeader &header)
{
    const QFileInfo card(cardFileName);
    // The name splits at its last dot: "_ABCDEFG.WV7" gives "_ABCDEFG" and "WV7".
    info.fileName = card.completeBaseName();
    info.extension = card.suffix();
    info.type = header.audioType();
    info.dataSize = header.dataSize();
    // Whole seconds, rounded down: 441000 bytes at 4 bytes a frame and 44100 Hz are 2.5 seconds,
    // stored as 2. A zero block size or rate gives 0 instead of a division by zero.
    info.playTime = header.blockAlign() && header.sampleRate()
        ? header.dataSize() / header.blockAlign() / header.sampleRate()
        : 0;
    info.displayName = displayName;
}

void WaveFileCopyToSdCommand::appendCardAudioInfo(CardAudioControlFile &cacf, const CardAudioInfo &info)
{
    cacf.append(info);
}

void WaveFileCopyToSdCommand::replaceCardAudioInfo(CardAudioControlFile &cacf, int playOnlyIndex,
                                                   const CardAudioInfo &info)
{
    cacf.replacePlayOnlyData(playOnlyIndex, info);
}

void WaveFileCopyToSdCommand::updateControlFile(WaveFileHeader &header)
{
    CardAudioControlFile cacf = loadCacf();
    // baseName stops at the first dot, so "a.b.wav" is shown as "a".
    const QString baseName = QFileInfo(m_droppedFilePath).baseName();
    // Cut or padded with spaces to exactly DisplayNameLength before the control file is asked for
    // a unique form.
    QString displayName = etc::AvailableFileName::toAvailableDataName(baseName)
                              .leftJustified(CardAudioInfo::DisplayNameLength, QLatin1Char(' '), true);
    displayName = cacf.getUniqueDisplayName(displayName);

    CardAudioInfo info;
    setupCardAudioInfo(info, displayName, m_cardFileName, header);
    QString replacedFile;
    if (const auto old = cacf.getPlayOnlyData(m_playOnlyIndex)) {
        // Noted before the record is overwritten, since the name is needed again after the save.
        replacedFile = old->fullFileName();
        replaceCardAudioInfo(cacf, m_playOnlyIndex, info);
    } else {
        appendCardAudioInfo(cacf, info);
    }
    // If this throws, mainProcess removes the new audio, while the file of the old record has not
    // been touched.
    saveCacf(cacf);
    // The replaced audio goes only once the control file no longer names it.
    if (!replacedFile.isEmpty()) {
        const QString path = m_cardAudioDir.absoluteFilePath(replacedFile);
        etc::SdAudioFileAttribute::detach(path);
        QFile::remove(path);
    }
}

// m_lastPercent starts at -1, so a first report of 0 gets through.
void WaveFileCopyToSdCommand::emitPercent(int percent)
{
    // One report per percent: the copy loops report every kilobyte.
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    Q_EMIT progress2(percent, 100);
}

// Looks up the current phase and scales the fraction into its slice, dropping decimals: phase 4 at
// 0.5 gives 50 * 0.5 + 35 = 60. A phase without a share leaves the percentage where it was and
// only logs.
void WaveFileCopyToSdCommand::relayConvertProgressInfo(double fraction)
{
    for (const PhaseShare &share : kImportShares) {
        if (share.phase == m_phase) {
            emitPercent(int(share.scale * fraction + share.offset));
            return;
        }
    }
    qDebug() << "ineffective phase: WaveFileCopyToSdCommand::relayConvertProgressInfo";
}

} // namespace comm
} // namespace dman
} // namespace kov
