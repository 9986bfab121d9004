#pragma once

#include "dm/source/audio/WaveFileHeader.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWaitCondition>

#include <atomic>

namespace kov {
namespace dman {
namespace audio {

class SamplingFormatConverter;

// Turns a PCM WAV file into another, one property at a time: two channels,
// another sample width, another sampling rate, full level. Each operation
// reads one file and writes another through file-backed windows, so files of
// any length take a fixed amount of memory. Operations run on the
// communication thread inside the SD-card jobs; cancel and suspend arrive
// from the GUI thread and are seen at the progress points, every 1 MiB of
// input.
class WaveConverter : public QObject
{
    Q_OBJECT
public:
    class Result
    {
    public:
        enum E {
            Converted = 0,
            NothingToDo = 1,  // the input has the property already; no output written
            Canceled = 2,
            FormatError = 3,  // the input is not a WAV file we accept
            InputError = 4,   // the input cannot be opened or read
            OutputError = 5,  // the output cannot be opened, sized or written
            Unsupported = 6   // the input's format is not one the operation takes
        };
    };

    static const qint64 m_sampleValueMax;
    static const qint64 m_sampleValueMin;
    // Bytes of input between two progress points.
    static constexpr quint64 ProgressInterval = 1u << 20;

    explicit WaveConverter(QObject *parent = nullptr);
    ~WaveConverter() override;

    // Scales the samples so that the largest magnitude reaches full scale,
    // with a gain of at most 3.5.
    Result::E normalize(const QString &input, const QString &output);
    // Mono gives both channels the sample; more than two channels keep the
    // first two.
    Result::E stereoize(const QString &input, const QString &output);
    // Widths 8, 16, 24 and 32 bits.
    Result::E convertBitRate(const QString &input, const QString &output, int bits);
    // 16-bit stereo input only.
    Result::E convertSamplingRate(const QString &input, const QString &output, unsigned int rate);

    static double upBitRate(long long value, int from, int to);
    // The random offset spreads the rounding error; r is a draw in
    // 0..2147483647.
    static double downBitRate(long long value, int from, int to, quint32 r);
    double downBitRate(long long value, int from, int to);

    // The sample codec: ceil(bits / 8) bytes, least significant first;
    // 8-bit samples are offset binary, wider ones two's complement.
    static long long read1Sample(const unsigned char *bytes, int bits);
    // Truncates toward zero.
    static void write1Sample(unsigned char *bytes, double value, int bits);

    static Result::E WfhResultToWcResult(file::WaveFileHeader::ParseResult::E result);

    // Seeds the random offsets of narrowing from the clock.
    void init();
    void seed(quint32 value);

    void setProgressSlot(const QObject *receiver, const char *slot);
    // The sender and signal (Qt's SIGNAL() text) whose emission cancels or
    // suspends the running operation, the sampling-rate conversion included.
    void setCancelSource(const QObject *sender, const char *signal);
    void setSuspendSource(const QObject *sender, const char *signal);

    // Once set, every later operation stops at its first progress point.
    void setCanceled(bool canceled);
    bool isCanceled() const { return m_canceled.load(); }
    bool isSuspended() const { return m_suspended.load(); }

Q_SIGNALS:
    void progress(double fraction);

public Q_SLOTS:
    void suspendChangeRequired(bool suspended);
    void cancel();

private:
    // Emits the progress, waits while suspended; false when canceled.
    bool checkPoint(double fraction);

    std::atomic<bool> m_canceled{false};
    QPointer<const QObject> m_cancelSender;
    QByteArray m_cancelSignal;
    std::atomic<bool> m_suspended{false};
    QPointer<const QObject> m_suspendSender;
    QByteArray m_suspendSignal;

    QMutex m_mutex;
    QWaitCondition m_resumed;
    SamplingFormatConverter *m_running = nullptr; // guarded by m_mutex
    quint32 m_random = 1; // xorshift state, never 0
};

} // namespace audio
} // namespace dman
} // namespace kov
