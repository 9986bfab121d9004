/*
 * Packs wave data files one behind another into one or more image files and records where each one
 * landed. For each wave, execute picks a kind from the format text, reads the matching data file,
 * writes 0xFF fill where the image size, the bank or the kind calls for it, rewrites the bytes and
 * stores address and size in a small table file. All of this follows the write position of the
 * current image, so fills must be written before the address is taken. After the last wave the
 * images are committed, then the log and the C source are made.
 */
#include "toneeditor/gui/developer/tools/WaveDataGenerator.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "dm/source/util/SaveFile.h"
#include "toneeditor/data/CSourceGenerator.h"
#include "toneeditor/data/HeavyProcessMessenger.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <limits>
#include <memory>
#include <vector>

namespace kov {
namespace ted {
namespace data {

using namespace dman::sysex::PS;

namespace {

constexpr char kFill = char(0xFF);

// Writes count fill bytes; false when the device refuses them.
bool writeFill(QIODevice *device, quint64 count)
{
    const QByteArray chunk(64 * 1024, kFill);
    while (count > 0) {
        // Large fills go out in pieces of at most 65536 bytes: 150000 takes two full pieces and
        // one of 18928.
        const qint64 part = qint64(std::min<quint64>(count, quint64(chunk.size())));
        if (device->write(chunk.constData(), part) != part)
            return false;
        count -= quint64(part);
    }
    return true;
}

// Works on byte pairs, so an odd last byte is dropped: 5 bytes in give 4 out. Formats without PCM
// in their text keep their data whole.
QByteArray rewriteBytes(const QByteArray &data, const QString &format)
{
    // "EDPCM" also contains "PCM", so it has to be told apart first.
    const bool edpcm = format.contains(QLatin1String("EDPCM"));
    if (!edpcm && !format.contains(QLatin1String("PCM")))
        return data;
    QByteArray out(data.size() & ~qsizetype(1), '\0');
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const uchar a = uchar(data.at(i));
        const uchar b = uchar(data.at(i + 1));
        if (edpcm) {
            // Only the lowest bits of the two bytes change places: 0x12 0x35 becomes 0x13 0x34.
            out[i] = char((a & 0xFE) | (b & 1));
            out[i + 1] = char((b & 0xFE) | (a & 1));
        } else {
            out[i] = char(b);
            out[i + 1] = char(a);
        }
    }
    return out;
}

} // namespace

// With a single image of the largest possible size, the size test in execute never asks for a
// second file.
const QList<WaveDataDivisionInfo> WaveDataGenerator::s_divInfo = {
    {QStringLiteral("wavedata.bin"), std::numeric_limits<quint64>::max()},
};

// Fills up to the next multiple of 512 in the image: position 1000 takes 24 bytes, position 1024
// none. A failed write gives -1, because 0 is a valid count.
qint64 LosslessWaveDataInfo::padding(QIODevice *device) const
{
    const qint64 position = device->pos();
    const qint64 count = (512 - position % 512) % 512;
    return writeFill(device, quint64(count)) ? count : -1;
}

// The setting is read as hexadecimal, so "1000" means 4096; without settings or with unreadable
// text the offset is 0.
quint32 WaveDataGenerator::getWaveDataOffsetAdr()
{
    if (!Settings::s_current)
        return 0;
    bool ok = false;
    const uint value = Settings::s_current->text(QStringLiteral("WaveDataOffsetAdr")).toUInt(&ok, 16);
    return ok ? value : 0;
}

// Bank boundaries lie in addresses with the offset added, and the result is given without it. An
// address already on a bank start yields the start of the following bank. The mask needs kBankSize
// to be a power of two.
quint32 WaveDataGenerator::nextBankStartAddress(quint64 p)
{
    const quint32 o = getWaveDataOffsetAdr();
    return ((quint32(p) + o) & ~quint32(kBankSize - 1)) + quint32(kBankSize) - o;
}

bool WaveDataGenerator::isSameBank(quint64 a, quint64 b)
{
    const quint32 o = getWaveDataOffsetAdr();
    return ((quint32(a) + o) >> kBankBits) == ((quint32(b) + o) >> kBankBits);
}

// The first match wins, and a text with neither word, even an empty one, gets the Etc kind.
std::shared_ptr<WaveDataInfo> WaveDataGenerator::infoForFormat(const QString &formatText)
{
    if (formatText.contains(QLatin1String("EDPCM")))
        return std::make_shared<EdpcmWaveDataInfo>();
    if (formatText.contains(QLatin1String("Lossless")))
        return std::make_shared<LosslessWaveDataInfo>();
    return std::make_shared<EtcWaveDataInfo>();
}

void WaveDataGenerator::execute(const QStringList &waveParamFiles, const QString &waveDataDir, const QString &outputDir,
                                const QString &cSourcePath, const QString &logPath, HeavyProcessMessenger *messenger)
{
    execute(waveParamFiles, waveDataDir, outputDir, cSourcePath, logPath, messenger, s_divInfo,
            getWaveDataOffsetAdr());
}

// Throws 1 when an image cannot be opened, filled, written or committed or when division is empty,
// 3 when the log fails, and a QString for unreadable input.
void WaveDataGenerator::execute(const QStringList &waveParamFiles, const QString &waveDataDir, const QString &outputDir,
                                const QString &cSourcePath, const QString &logPath, HeavyProcessMessenger *messenger,
                                const QList<WaveDataDivisionInfo> &division, quint32 offset)
{
    // Image files replace the old ones only when the whole image is written.
    std::vector<std::unique_ptr<QSaveFile>> images;
    for (const WaveDataDivisionInfo &info : division) {
        auto file = std::make_unique<QSaveFile>(QDir(outputDir).filePath(info.fileName));
        if (!file->open(QIODevice::WriteOnly))
            throw 1;
        images.push_back(std::move(file));
    }
    if (images.empty())
        throw 1;

    PsDataContainer waveParam(WaveParam);
    // Removed with everything in it however the run ends.
    QTemporaryDir work;
    if (!work.isValid())
        throw QStringLiteral("Cannot create a work folder: %1").arg(work.errorString());

    const QString dataSuffix = QLatin1Char('.') + PsUtility::categoryInfo(WaveData).name.toLower();
    const QString formatKey = PsDataContainer::getKey(WaveParam, Id::WaveParam::WAVEPARAM_WAVE_FORMAT, {}, 0);
    size_t current = 0;
    QStringList log;
    QStringList tables;

    for (int i = 0; i < waveParamFiles.size(); ++i) {
        const QString &path = waveParamFiles.at(i);
        const QString baseName = QFileInfo(path).baseName();
        try {
            waveParam.load(path, baseName, Preset, i);
        } catch (...) {
            throw QStringLiteral("Cannot read \"%1\".").arg(path);
        }
        const QString format = waveParam.getData(formatKey);
        const std::shared_ptr<WaveDataInfo> kind = infoForFormat(format);

        QFile dataFile(QDir(waveDataDir).filePath(baseName + kind->suffix() + dataSuffix));
        if (!dataFile.open(QIODevice::ReadOnly))
            throw QStringLiteral("Cannot read \"%1\": %2").arg(dataFile.fileName(), dataFile.errorString());
        QByteArray data = dataFile.readAll();
        // readAll reports no failure itself; without this test a partly read file would go in as a
        // short wave.
        if (dataFile.error() != QFileDevice::NoError)
            throw QStringLiteral("Cannot read \"%1\": %2").arg(dataFile.fileName(), dataFile.errorString());
        const quint64 length = quint64(data.size());

        QSaveFile *image = images[current].get();
        const quint64 maxSize = division.at(int(current)).maxSize;
        // With maxSize 1000, position 900 and a wave of 200 bytes, 100 fill bytes bring this image
        // to its full size and the wave goes to the next one.
        if (maxSize < quint64(image->pos()) + length) {
            if (current + 1 >= images.size())
                throw QStringLiteral("\"%1\" does not fit into the image files.").arg(baseName);
            const quint64 fill = maxSize - quint64(image->pos());
            if (!writeFill(image, fill))
                throw 1;
            if (fill)
                log << QStringLiteral("%1\tbyBinDiv\t%2\n").arg(baseName).arg(fill);
            image = images[++current].get();
        }

        const quint64 p = quint64(image->pos());
        // The end is taken one past the last byte, so a wave that would end exactly on a bank
        // boundary moves on too.
        if (((p + offset) >> kBankBits) != ((p + length + offset) >> kBankBits)) {
            const quint64 extra = format.contains(QLatin1String("Lossless")) ? 512 : 8;
            const quint64 nextBank = (((p + offset) >> kBankBits) + 1) << kBankBits;
            // The wave starts extra bytes past the bank start: with offset 0 and p 100 bytes
            // before the boundary, the fill is 108, or 612 for Lossless.
            const quint64 fill = nextBank - offset - p + extra;
            if (!writeFill(image, fill))
                throw 1;
            log << QStringLiteral("%1\tbyBank\t%2\n").arg(baseName).arg(fill);
        }

        if (baseName != QLatin1String("NA")) {
            // Has to follow the bank fill, which moves the position that padding measures.
            const qint64 fill = kind->padding(image);
            if (fill < 0)
                throw 1;
            if (fill)
                log << QStringLiteral("%1\tbyLossless\t%2\n").arg(baseName).arg(fill);
        }

        data = rewriteBytes(data, format);

        PsDataContainer entry(WaveData);
        entry.unlock();
        // The address counts from the start of the current image, without the offset; the size is
        // that of the rewritten bytes.
        entry.setData(uint(image->pos()), Id::WaveData::WAVEDATA_INFO_ADDRESS, {}, 0, false);
        entry.setData(uint(data.size()), Id::WaveData::WAVEDATA_INFO_SIZE, {}, 0, false);
        // Named by index, so waves with equal base names keep separate tables.
        const QString table = work.filePath(QString::number(i));
        try {
            entry.save(table);
        } catch (...) {
            throw QStringLiteral("Cannot write \"%1\".").arg(table);
        }
        tables << table;

        if (image->write(data) != data.size())
            throw 1;
        // The last of four waves reports 0.75; 1.0 is sent only after the C source step.
        if (messenger)
            Q_EMIT messenger->progressSignal(double(i) / waveParamFiles.size());
    }
    // If the log fails after this loop, the new images are already in place.
    for (const auto &image : images) {
        if (!dman::etc::commitSaveFile(*image))
            throw 1;
    }

    QSaveFile logFile(logPath);
    if (!logFile.open(QIODevice::WriteOnly))
        throw 3;
    const QByteArray logText = log.join(QString()).toUtf8();
    if (!dman::etc::writeAndCommit(logFile, logText))
        throw 3;

    QSaveFile cSource(cSourcePath);
    // The tables are passed as paths into the work folder, so work must still be alive here.
    CSourceGenerator::generate(WaveData, Preset, tables, &cSource, 1);
    if (messenger)
        Q_EMIT messenger->progressSignal(1.0);
}

} // namespace data
} // namespace ted
} // namespace kov
