/*
 * Tests describe a song as a chain of timed events, wrap the resulting tracks in a MIDI file
 * image, run the engine on it and compare the output with phrase bytes put together by hand. A
 * track turns absolute ticks into delta times as events are added, so its calls must come in time
 * order. MIDI fields are written big-endian, while the 32-bit phrase header fields are
 * little-endian. The engine takes its settings from one global object, so runs must not overlap.
 */
#pragma once

// Builders of Standard MIDI Files and of expected phrase data for the phrase
// converter tests, and a runner of the engine over a file in a temporary
// folder.

#include "dm/source/phrase/Phraseconv.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSet>
#include <QTemporaryDir>

#include <initializer_list>

namespace kov {
namespace test {

// Seven bits go into each byte, lowest group last, with the high bit set on all but the final
// byte: 480 gives 83 60. Zero still gives one byte, because the low group is stored before the
// loop.
inline QByteArray vlq(quint32 value)
{
    QByteArray out(1, char(value & 0x7F));
    while (value >>= 7)
        out.prepend(char(0x80 | (value & 0x7F)));
    return out;
}

inline QByteArray be(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

inline QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// One track's events at absolute ticks, written with delta times.
class Track
{
public:
    // The first event's delta counts from tick 0. An event earlier than the last one aborts the
    // test program, as the unsigned subtraction would otherwise wrap to a huge delta.
    Track &at(quint64 tick, const QByteArray &event)
    {
        if (tick < m_last)
            qFatal("events of a track must come in time order");
        m_data.append(vlq(quint32(tick - m_last)));
        m_data.append(event);
        m_last = tick;
        return *this;
    }
    Track &at(quint64 tick, std::initializer_list<int> event) { return at(tick, bytes(event)); }
    Track &noteOn(quint64 tick, int key, int velocity = 100, int channel = 0)
    {
        // The channel is zero-based and is ORed into the status byte, so it must stay within 0 to
        // 15 or it would change the event type.
        return at(tick, {0x90 | channel, key, velocity});
    }
    Track &noteOff(quint64 tick, int key, int velocity = 64, int channel = 0)
    {
        return at(tick, {0x80 | channel, key, velocity});
    }
    Track &note(quint64 on, quint64 off, int key, int velocity = 100, int release = 64, int channel = 0)
    {
        // Both events are written at once, which moves the track's time to the note's end.
        // Overlapping notes therefore need separate noteOn and noteOff calls in time order.
        return noteOn(on, key, velocity, channel).noteOff(off, key, release, channel);
    }
    Track &cc(quint64 tick, int controller, int value, int channel = 0)
    {
        return at(tick, {0xB0 | channel, controller, value});
    }
    Track &meta(quint64 tick, int type, const QByteArray &data)
    {
        return at(tick, bytes({0xFF, type}) + vlq(quint32(data.size())) + data);
    }
    Track &timeSignature(quint64 tick, int numerator, int denominatorPower)
    {
        // The denominator is given as a power of two, so 4/4 is (4, 2) and 6/8 is (6, 3).
        return meta(tick, 0x58, bytes({numerator, denominatorPower, 24, 8}));
    }
    Track &name(quint64 tick, const QByteArray &text) { return meta(tick, 0x03, text); }
    Track &end(quint64 tick) { return meta(tick, 0x2F, QByteArray()); }
    // The raw event bytes, for what the helpers do not build.
    Track &raw(const QByteArray &data)
    {
        // No delta time is added and the track's time does not move, so the data must carry its
        // own deltas, and later events are still measured from the last at() call.
        m_data.append(data);
        return *this;
    }

    // The length counts the event bytes only, without the 8-byte chunk header. No end-of-track
    // event is added; the caller writes it with end().
    QByteArray chunk() const { return QByteArray("MTrk") + be(quint32(m_data.size()), 4) + m_data; }
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
    quint64 m_last = 0;
};

inline QByteArray smfHeader(int format, int tracks, int division)
{
    return QByteArray("MThd") + be(6, 4) + be(quint32(format), 2) + be(quint32(tracks), 2) + be(quint32(division), 2);
}

inline QByteArray smf(const QList<Track> &tracks, int division = 480, int format = -1)
{
    // A negative format selects one by track count: 1 for several tracks, otherwise 0.
    QByteArray out = smfHeader(format < 0 ? (tracks.size() > 1 ? 1 : 0) : format, int(tracks.size()), division);
    for (const Track &t : tracks)
        out.append(t.chunk());
    return out;
}

// Records of the phrase data.
inline QByteArray record(int b0, int b1, int b2, int b3, int b4)
{
    return bytes({b0, b1, b2, b3, b4});
}
inline QByteArray noteRecord(int delta, int key, int velocity, int duration)
{
    // The duration is stored high byte first with 15 bits, so 384 becomes 01 80, and anything
    // above 32767 loses its top bits.
    return record(delta, key, velocity, (duration >> 8) & 0x7F, duration & 0xFF);
}
inline QByteArray extendedRecord(int delta, int velocityPrefix, int release, int releasePrefix)
{
    return record(delta, 0xAA, velocityPrefix, release, releasePrefix);
}
inline QByteArray ccRecord(int delta, int controller, int value)
{
    return record(delta, 0x80, 0xB0, controller, value);
}
inline QByteArray pitchBendRecord(int delta, int lsb, int msb)
{
    return record(delta, 0x80, 0xE0, lsb, msb);
}
inline QByteArray longDeltaRecord(quint32 delta)
{
    // The lowest byte of the delta sits before the FF marker and the other three follow it, low to
    // high: 384 gives 80 FF 01 00 00.
    return record(int(delta & 0xFF), 0xFF, int((delta >> 8) & 0xFF), int((delta >> 16) & 0xFF), int(delta >> 24));
}
inline QByteArray endRecord(int delta)
{
    return record(delta, 0xFC, 0, 0, 0);
}
// A delta that may need a long-delta record before the record it belongs to.
inline QByteArray withDelta(quint32 delta, const QByteArray &recordWithZeroDelta)
{
    QByteArray r = recordWithZeroDelta;
    // Up to 255 the delta fits the record's own first byte. From 256 on, the long-delta record
    // carries the whole delta and the record itself keeps its zero.
    if (delta > 255)
        return longDeltaRecord(delta) + r;
    r[0] = char(delta);
    return r;
}

inline QByteArray le32(quint32 v)
{
    return bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)});
}

inline QByteArray phrase(quint32 length, int beatLength, int beats, const QList<QByteArray> &records,
                         const QByteArray &name = QByteArray("Untitled    "))
{
    QByteArray body;
    for (const QByteArray &r : records)
        body.append(r);
    QByteArray out("PMOR");
    // The size covers the whole output: 34 header bytes, from the PMOR mark through the 12-byte
    // name, plus the records. Three records give 34 + 15 = 49.
    out.append(le32(quint32(34 + body.size())));
    out.append(le32(1));
    out.append(le32(length));
    out.append(char(0));
    out.append(char(beatLength));
    out.append(char(beats));
    out.append(3, '\0');
    // The name field is fixed at 12 bytes: longer names are cut and shorter ones padded with
    // spaces, which keeps the header at 34 bytes.
    out.append(name.left(12).leftJustified(12, ' '));
    out.append(body);
    return out;
}

inline bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An empty result can mean either an empty file or one that could not be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One quarter note of key 60 at the start of a 4/4 song at 480 ticks a
// quarter, and the phrase of one measure (49 bytes) it gives.
inline QByteArray quarterNoteSong(Track extra = Track())
{
    Track t = extra;
    // The extra events come first in the same track, so those added with at() must lie at tick 0;
    // a later one would make the time signature go back in time and abort.
    t.timeSignature(0, 4, 2).note(0, 480, 60).end(480);
    return smf({t});
}

inline QByteArray quarterNotePhrase()
{
    // The 480-tick quarter becomes 96 units, and four beats of 96 make the length of 384. The note
    // starts at 0, so the long delta of 384 places the end record at the end of the measure.
    return phrase(384, 96, 4, {noteRecord(0, 60, 100, 96), longDeltaRecord(384), endRecord(0)});
}

// The engine's settings for one run.
struct EngineSettings {
    int channel = 0;
    int startMode = 0;
    int endMode = 0;
    int startMeasure = 1;
    int endMeasure = 1;
    bool notes = true;
    bool pitchBend = true;
    QSet<int> blockedControllers;
};

inline EngineSettings modes(int start, int end, int startMeasure = 1, int endMeasure = 1)
{
    EngineSettings s;
    s.startMode = start;
    s.endMode = end;
    s.startMeasure = startMeasure;
    s.endMeasure = endMeasure;
    return s;
}

struct EngineRun {
    // Stays -1 if the temporary folder or input file could not be made and the engine was not run.
    int result = -1;
    QByteArray output;
    // Tells a missing output file from an empty one, since output is empty in both cases.
    bool outputExists = false;
};

// Runs the engine on the bytes as an input file; no trace.
inline EngineRun runEngine(const QByteArray &input, const EngineSettings &settings = EngineSettings())
{
    EngineRun run;
    QTemporaryDir dir;
    if (!dir.isValid())
        return run;
    const QByteArray in = QFile::encodeName(dir.filePath("in.mid"));
    const QByteArray out = QFile::encodeName(dir.filePath("out.dat"));
    QFile file(QString::fromLocal8Bit(in));
    if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
        return run;
    // Closing writes out buffered data, so the engine finds the complete file when it opens it by
    // name.
    file.close();

    Phraseconv_initialize();
    Phraseconv.channel = settings.channel;
    Phraseconv.startMode = settings.startMode;
    Phraseconv.endMode = settings.endMode;
    Phraseconv.startMeasure = settings.startMeasure;
    Phraseconv.endMeasure = settings.endMeasure;
    Phraseconv.notePass = settings.notes ? 1 : 0;
    Phraseconv.pitchBendPass = settings.pitchBend ? 1 : 0;
    // The set lists controllers to block while the engine's table holds those to pass, so
    // membership is inverted here.
    for (int n = 0; n < PHRASECONV_CONTROL_CHANGES; ++n)
        Phraseconv.controlChangePass[n] = settings.blockedControllers.contains(n) ? 0 : 1;
    // These pointers refer to the bytes of in and out, which must stay alive and unchanged during
    // the run.
    Phraseconv.inputFileName = in.constData();
    Phraseconv.outputFileName = out.constData();
    Phraseconv_settracestream(nullptr);
    run.result = Phraseconv_execute();
    Phraseconv_initialize();

    QFile result(QString::fromLocal8Bit(out));
    run.outputExists = result.exists();
    // The output has to be read before returning, because the temporary folder is deleted with its
    // contents when dir goes out of scope.
    if (result.open(QIODevice::ReadOnly))
        run.output = result.readAll();
    return run;
}

} // namespace test
} // namespace kov
