#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;

namespace kov {
namespace ted {
namespace data {

class HeavyProcessMessenger;

// One file of the wave-memory image and the most bytes it may hold.
struct WaveDataDivisionInfo {
    QString fileName;
    quint64 maxSize = 0;
};

// The kind of a wave's data: the suffix of its data file and the fill its
// start needs.
class WaveDataInfo
{
public:
    virtual ~WaveDataInfo() = default;
    virtual QString suffix() const = 0;
    // Writes fill bytes before the wave's data; returns how many.
    virtual qint64 padding(QIODevice *device) const = 0;
};

class EdpcmWaveDataInfo : public WaveDataInfo
{
public:
    QString suffix() const override { return QStringLiteral("_e"); }
    qint64 padding(QIODevice *) const override { return 0; }
};

// Lossless waves start on 512-byte boundaries.
class LosslessWaveDataInfo : public WaveDataInfo
{
public:
    QString suffix() const override { return QStringLiteral("_l"); }
    qint64 padding(QIODevice *device) const override;
};

class EtcWaveDataInfo : public WaveDataInfo
{
public:
    QString suffix() const override { return QString(); }
    qint64 padding(QIODevice *) const override { return 0; }
};

// Lays the waves described by WaveParam files end to end into the wave-memory
// image, keeping every wave inside one 64 MB bank and lossless waves on
// 512-byte boundaries, and writes the firmware's WaveData table (address and
// size of every wave) as C source and a log of every fill.
class WaveDataGenerator
{
public:
    static constexpr int kBankBits = 26;
    static constexpr quint64 kBankSize = quint64(1) << kBankBits;

    WaveDataGenerator() = delete;

    static const QList<WaveDataDivisionInfo> s_divInfo;

    // The image's first address in the wave memory: the "WaveDataOffsetAdr"
    // setting as hexadecimal, 0 when missing or malformed.
    static quint32 getWaveDataOffsetAdr();
    static quint32 getWaveDataOffsetBank() { return getWaveDataOffsetAdr() >> kBankBits; }
    static quint32 currentBankNumber(quint64 p) { return quint32(p >> kBankBits); }
    static quint32 nextBankStartAddress(quint64 p);
    static bool isSameBank(quint64 a, quint64 b);

    static std::shared_ptr<WaveDataInfo> infoForFormat(const QString &formatText);

    // Throws the integer 1 when an image file cannot be written, 3 when the
    // log cannot be written, and a QString when an input cannot be read, the
    // waves do not fit the image files or the C source cannot be written.
    // The work folder is removed in every case.
    static void execute(const QStringList &waveParamFiles, const QString &waveDataDir, const QString &outputDir,
                        const QString &cSourcePath, const QString &logPath, HeavyProcessMessenger *messenger);
    // The same, with the image files and offset given (for tests).
    static void execute(const QStringList &waveParamFiles, const QString &waveDataDir, const QString &outputDir,
                        const QString &cSourcePath, const QString &logPath, HeavyProcessMessenger *messenger,
                        const QList<WaveDataDivisionInfo> &division, quint32 offset);
};

} // namespace data
} // namespace ted
} // namespace kov
