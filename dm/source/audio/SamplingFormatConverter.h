#pragma once

#include "dm/source/audio/MemoryLikeFile.h"
#include "dm/source/audio/WaveConverter.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <vector>

class QTemporaryFile;

namespace kov {
namespace dman {
namespace audio {

// The work arrays of a conversion: 32768 elements a window.
constexpr quint64 kWorkWindow = quint64(1) << 15;
template <typename T>
using WorkArray = etc::MemoryLikeFile<T, kWorkWindow>;

// The Lagrange coefficients that lagcoef() computed last; coefficient j at
// index j. One process-wide table: one sampling-rate conversion runs at a
// time.
constexpr int kLagcSize = 1024;
extern double lagc[kLagcSize];

// Fills lagc[0..points-1] with the Lagrange basis polynomials of the nodes
// -points/2+1 .. points/2 at x = numerator / denominator. Points must be even
// and at most 1024; other counts leave the table as it was.
int lagcoef(int points, int denominator, int numerator);

// A second-order Butterworth low-pass filter (the biquad of the Audio EQ
// Cookbook), run forward once in direct form I from a zero state.
class CLpf
{
public:
    // The filter running over one stream from a zero state, a value at a
    // time, so that a pass can filter while it does other work.
    class Run
    {
    public:
        explicit Run(const CLpf &filter)
            : m_b0(filter.b0 / filter.a0)
            , m_b1(filter.b1 / filter.a0)
            , m_b2(filter.b2 / filter.a0)
            , m_a1(filter.a1 / filter.a0)
            , m_a2(filter.a2 / filter.a0)
        {
        }

        double operator()(double x)
        {
            const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
            m_x2 = m_x1;
            m_x1 = x;
            m_y2 = m_y1;
            m_y1 = y;
            return y;
        }

    private:
        double m_b0, m_b1, m_b2, m_a1, m_a2;
        double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
    };

    void calc_coeffs(double samplingRate, double cutoff, double q);
    // Filters the first count values of in into out; in and out may be the
    // same array.
    int operate(WorkArray<double> &in, WorkArray<double> &out, int count);
    int operate(WorkArray<double> &in, WorkArray<double> &out, quint64 count);

    double a0 = 0, a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;
};

// Converts a 16-bit stereo PCM WAV file to another sampling rate by Lagrange
// interpolation, with the low-pass filter before the interpolation when the
// rate goes down and after it when it goes up. Every intermediate array lives
// in a temporary file behind a file-backed window. Stage lines go to the
// standard output.
class SamplingFormatConverter : public QObject
{
    Q_OBJECT
public:
    class Stage
    {
    public:
        enum E {
            Setup = 0,
            ReadInput = 1,
            SplitChannels = 2,
            Pad = 3,
            Interpolate = 4,
            SecondFilter = 5,
            WriteOutput = 6
        };
    };

    static constexpr quint64 CopyBlockSize = 1u << 20;
    // The interpolation points the wave converter asks for; the
    // interpolation has a loop of its own for them.
    static constexpr int WaveConverterPoints = 8;
    static constexpr double ButterworthQ = 0.7071067811865475;

    explicit SamplingFormatConverter(QObject *parent = nullptr);
    ~SamplingFormatConverter() override;

    // 0 done; 3 or 4 when the input header does not parse; 4 when the input
    // cannot be read; 5 when the output or a work file cannot be written; 6
    // for an input that is not 16-bit stereo or rates that make no
    // conversion; 2 when canceled.
    WaveConverter::Result::E convert(const QString &input, const QString &output, int points, int outputRate);

    // Reports every 65536th index (and index 0); waits while suspended and
    // throws CommandErrorCode::Canceled once canceled.
    void emitProgress(Stage::E stage, double fraction, quint64 index);

    bool isCanceled() const { return m_canceled.load(); }

Q_SIGNALS:
    void progress(double fraction);

public Q_SLOTS:
    void cancel();
    void suspendChangeRequired(bool suspended);

private:
    WaveConverter::Result::E run(const QString &input, const QString &output, int points, int outputRate);

    std::atomic<bool> m_canceled{false};
    std::atomic<bool> m_suspended{false};
    QMutex m_mutex;
    QWaitCondition m_resumed;
    std::vector<char> m_copyBuffer;
};

} // namespace audio
} // namespace dman
} // namespace kov
