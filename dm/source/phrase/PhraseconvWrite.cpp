// Second half of a conversion: from the sorted tables to the phrase data.
// Times of the tables are ticks of the file's time base; the phrase counts 96
// ticks per quarter note. All arithmetic is in 64 bits.

#include "dm/source/phrase/PhraseData.h"
#include "dm/source/phrase/Phraseconv_p.h"

#include <cstdio>
#include <cstring>

namespace kov {
namespace dman {
namespace phrase {
namespace engine {

namespace {

using Tick = std::int64_t;

constexpr int kVelocityPrefixController = 88;
constexpr int kDefaultReleaseVelocity = 64;
constexpr Tick kMaxPhraseField = 0xFFFFFFFFll;

struct Stop {
    int result;
};

class OutputFile
{
public:
    explicit OutputFile(FILE *file) : m_file(file) {}
    ~OutputFile()
    {
        if (m_file)
            std::fclose(m_file);
    }
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    FILE *get() const { return m_file; }
    // Closes the file; false when the last of it could not be written.
    bool close()
    {
        FILE *file = m_file;
        m_file = nullptr;
        return std::fclose(file) == 0;
    }

private:
    FILE *m_file;
};

// The phrase as it is built: header template, then the records. Room for the
// records that reach the limit before the run stops.
class PhraseBuffer
{
public:
    PhraseBuffer() { std::memcpy(m_bytes, PhraseData::kHeaderTemplate, PhraseData::kHeaderSize); }

    int recordBytes() const { return m_recordBytes; }
    const std::uint8_t *bytes() const { return m_bytes; }
    std::uint8_t *header() { return m_bytes; }
    int size() const { return PhraseData::kHeaderSize + m_recordBytes; }

    // Writes one record with its delta, a long-delta record first when the
    // delta does not fit in byte 0.
    void write(Tick delta, const std::uint8_t record[4], const std::uint8_t *second)
    {
        if (delta < 0)
            delta = 0;
        if (delta > kMaxPhraseField)
            throw Stop{PHRASECONV_ERROR_SIZE};
        const std::uint32_t d = std::uint32_t(delta);
        if (d > PhraseData::kMaxDeltaInRecord) {
            const std::uint8_t longDelta[5] = {std::uint8_t(d), PhraseData::kLongDelta, std::uint8_t(d >> 8),
                                               std::uint8_t(d >> 16), std::uint8_t(d >> 24)};
            append(longDelta);
        }
        const std::uint8_t main[5] = {std::uint8_t(d > PhraseData::kMaxDeltaInRecord ? 0 : d), record[0], record[1],
                                      record[2], record[3]};
        append(main);
        checkLimit();
        if (second) {
            const std::uint8_t pair[5] = {0, second[0], second[1], second[2], second[3]};
            append(pair);
            checkLimit();
        }
    }

private:
    void append(const std::uint8_t record[5])
    {
        std::memcpy(m_bytes + PhraseData::kHeaderSize + m_recordBytes, record, PhraseData::kRecordSize);
        m_recordBytes += PhraseData::kRecordSize;
    }

    void checkLimit() const
    {
        if (m_recordBytes >= PhraseData::kRecordBytesLimit)
            throw Stop{PHRASECONV_ERROR_SIZE};
    }

    // At most 8190 bytes pass the check; a long delta, a record and the
    // second half of an extended note may follow them before the next one.
    std::uint8_t m_bytes[PhraseData::kHeaderSize + PhraseData::kRecordBytesLimit + 3 * PhraseData::kRecordSize];
    int m_recordBytes = 0;
};

void putLe32(std::uint8_t *at, std::uint32_t value)
{
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
    at[2] = std::uint8_t(value >> 16);
    at[3] = std::uint8_t(value >> 24);
}

class Writer
{
public:
    Writer()
        : s(g_state)
        , set(Phraseconv)
        , dt(Tick(g_state.deltatime))
        , endIndex(g_state.eventCount - 1)
    {
        startMode = set.startMode >= 1 && set.startMode <= 3 ? set.startMode : 0;
        endMode = set.endMode >= 1 && set.endMode <= 2 ? set.endMode : 0;
        // Measures count from 1; the settings panel offers nothing lower.
        startMeasure = set.startMeasure < 1 ? 1 : set.startMeasure;
        endMeasure = set.endMeasure < 1 ? 1 : set.endMeasure;
        // Selected measure 1 starts where the song starts.
        headerFromPass = startMode == 0 || (startMode == 3 && startMeasure == 1);
    }

    int run(PhraseBuffer &phrase);

private:
    Tick toPhraseTicks(Tick t) const { return t * PhraseData::kTicksPerQuarter / dt; }

    void findStartPoint();
    void takeSignatures(Tick T);
    void reportProgress(int k) const
    {
        progress(60ul + 38ul * unsigned(k) / unsigned(s.eventCount));
    }

    State &s;
    const PhraseconvSettings &set;
    const Tick dt;
    const int endIndex; // the end-of-song event
    int startMode = 0;
    int endMode = 0;
    Tick startMeasure = 1;
    Tick endMeasure = 1;
    bool headerFromPass = true;

    Tick e = 0;       // phrase measure length
    int beatLength = PhraseData::kTicksPerQuarter;
    int beats = 4;
    Tick f = 0;       // end tick, end mode 2
    Tick g = 0;       // phrase start
    int k0 = 0;       // first event of the pass
    Tick c = 0;       // whole measures from the song's tick 0
    Tick h = 0;       // position inside the current measure
    Tick M = 0;       // current measure length
    int a = 0;        // next time-signature entry
    Tick r = 0;       // delta reference: time of the last written record's event
    Tick p = 0;       // measure reference
};

void Writer::findStartPoint()
{
    e = 4 * dt;
    f = endMode == 2 ? endMeasure * e : 0;
    if (headerFromPass) {
        g = 0;
        k0 = 0;
        c = 0;
        h = 0;
        M = e;
        a = 0;
        r = 0;
        return;
    }

    if (startMode == 1) {
        k0 = 0;
        for (int k = 0; k < endIndex; ++k) {
            if (s.mididata[k].kind == PHRASECONV_NOTE_ON) {
                k0 = k;
                break;
            }
        }
        // Events at the tick of the first note belong to the phrase.
        while (k0 > 0 && s.mididata[k0 - 1].time == s.mididata[k0].time)
            --k0;
    } else if (startMode == 2) {
        k0 = 0;
    } else {
        k0 = endIndex;
    }

    const Tick T0 = s.mididata[k0].time;
    Tick w = 0;
    c = 0;
    M = e;
    a = 0;
    for (; a < s.beatCount; ++a) {
        const PhraseconvBeat &entry = s.beatdata[a];
        const Tick G = entry.time;
        if (G > T0)
            break;
        if (startMode == 3 && c + (G - w) / M > startMeasure - 1)
            break;
        c += (G - w) / M;
        M = entry.measureTick;
        const int numerator = int(entry.signature >> 8);
        // The end lies at or after this entry only while its measure count
        // has not passed the end measure; otherwise the end stays where the
        // earlier grid put it.
        if (endMode == 2 && c <= endMeasure)
            f = G + (endMeasure - c) * M;
        beats = numerator;
        beatLength = int((M / numerator) * PhraseData::kTicksPerQuarter / dt);
        w = G;
    }
    e = M;
    s.measuretick = std::uint32_t(M);
    // The end found by the walk already lies on a bar line of its grid; like
    // the pass (takeSignatures), nothing rounds it further.

    if (startMode == 1 || startMode == 2) {
        g = T0;
        c += (T0 - w) / M;
        h = (T0 - w) % M;
        r = T0;
        return;
    }

    // Selected measure (2 or later): its start on the grid of the last entry
    // taken. That entry is not taken up again by the pass: the walk has
    // already set the measure length, the header and the end from it.
    g = w + (startMeasure - 1 - c) * M;
    c = startMeasure - 1;
    h = 0;
    r = g;
    while (k0 > 0 && Tick(s.mididata[k0 - 1].time) >= g)
        --k0;
}

void Writer::takeSignatures(Tick T)
{
    while (a < s.beatCount && Tick(s.beatdata[a].time) <= T) {
        const PhraseconvBeat &entry = s.beatdata[a];
        const Tick G = entry.time;
        // Measures from the reference to the entry; an entry inside a
        // measure starts a new one. Counting from the position inside the
        // measure keeps a bar line from counting twice: when the reference
        // stands on a bar line (h is 0) and the entry on a later one, the
        // span is whole measures and nothing is added for the entry itself.
        const Tick span = h + (G > p ? G - p : 0);
        c += span / M + (span % M != 0 ? 1 : 0);
        M = entry.measureTick;
        // The end is the bar line closing the end measure on this entry's
        // grid, and it stays there: it is not pushed on by its remainder
        // against the phrase measure. That remainder measures another grid
        // (in a 3/4 song the 4/4 default still stands when the first entry
        // is taken), so it would move the end past the bar line, and the
        // padding to whole measures then adds a measure nobody asked for.
        if (endMode == 2 && c <= endMeasure)
            f = G + (endMeasure - c) * M;
        if (headerFromPass && c == 0) {
            const int numerator = int(entry.signature >> 8);
            beats = numerator;
            beatLength = int((M / numerator) * PhraseData::kTicksPerQuarter / dt);
            e = M;
        }
        h = 0;
        p = G;
        ++a;
    }
    if (T > p) {
        const Tick u = T - p;
        c += u / M;
        h += u % M;
        if (h >= M) {
            h -= M;
            c += 1;
        }
        p = T;
    }
}

int Writer::run(PhraseBuffer &phrase)
{
    findStartPoint();
    // A start past the end of the song selects nothing.
    if (g > Tick(s.endtick))
        return PHRASECONV_ERROR_TRACK;
    p = r;
    reportProgress(k0);

    Tick x = 0; // velocity prefix: last control change 88 before a note-on
    Tick y = 0; // release prefix: last control change 88 before its note-off
    bool produced = false;
    bool lastWasNote = false;
    Tick lastNoteDuration = 0;
    Tick phraseLength = 0;

    for (int k = k0; k <= endIndex; ++k) {
        const PhraseconvEvent &event = s.mididata[k];
        std::uint32_t kind = event.kind;
        // Note-offs serve only the pairing with their note-ons.
        if (kind == PHRASECONV_NOTE_OFF)
            continue;
        const Tick t = event.time;

        Tick T;
        Tick D;
        if (kind == PHRASECONV_END_OF_SONG && endMode != 0) {
            // The end follows the last written record (a note with its
            // duration) to the next measure boundary of the phrase.
            const Tick L = r;
            const Tick z = lastWasNote ? L + lastNoteDuration : L;
            const Tick q = (z - g) % e;
            const Tick m = q == 0 ? 0 : e - q;
            T = z + m;
            D = (z - L + m) * PhraseData::kTicksPerQuarter / dt;
        } else {
            T = t;
            D = toPhraseTicks(t) - toPhraseTicks(r);
        }

        takeSignatures(T);

        bool cut = false;
        if (endMode == 2 && f <= T) {
            T = f;
            kind = PHRASECONV_END_OF_SONG;
            D = toPhraseTicks(f) - toPhraseTicks(r);
            cut = true;
        }
        if (kind == PHRASECONV_END_OF_SONG && endMode == 0 && h != 0) {
            const Tick rest = M - h;
            T += rest;
            D += (rest * PhraseData::kTicksPerQuarter + dt - 1) / dt;
            c += 1;
        }

        std::uint8_t record[4] = {0, 0, 0, 0};
        std::uint8_t second[4] = {0, 0, 0, 0};
        bool hasSecond = false;
        if (kind == PHRASECONV_NOTE_ON) {
            const std::uint8_t key = std::uint8_t(event.data1);
            const std::uint8_t velocity = std::uint8_t(event.data2);
            // Its note-off: the first later one of the same key. A note-on
            // without one is closed at the end of the song with the default
            // release velocity.
            Tick off = s.endtick;
            int release = kDefaultReleaseVelocity;
            for (int j = k + 1; j < endIndex; ++j) {
                const PhraseconvEvent &later = s.mididata[j];
                if (later.kind == PHRASECONV_NOTE_OFF && later.data1 == key) {
                    off = later.time;
                    release = int(later.data2);
                    break;
                }
                if (later.kind == PHRASECONV_CONTROL_CHANGE && later.data1 == kVelocityPrefixController)
                    y = later.data2;
            }
            const Tick duration = off - t;
            const Tick P = toPhraseTicks(duration) & PhraseData::kDurationMask;
            bool extended;
            if (release == kDefaultReleaseVelocity)
                extended = x != 0 || y != 0;
            else if (release == 0)
                extended = (s.releaseFlags & (ReleaseDefault | ReleaseOther)) != 0 || x != 0 || y != 0;
            else
                extended = true;
            const std::uint8_t note[4] = {key, velocity, std::uint8_t(P >> 8), std::uint8_t(P)};
            if (extended) {
                record[0] = PhraseData::kExtendedNote;
                record[1] = std::uint8_t(x);
                record[2] = std::uint8_t(release);
                record[3] = std::uint8_t(y);
                std::memcpy(second, note, sizeof note);
                hasSecond = true;
                x = 0;
                y = 0;
            } else {
                std::memcpy(record, note, sizeof note);
            }
            produced = true;
            lastWasNote = true;
            lastNoteDuration = duration;
        } else if (kind == PHRASECONV_CONTROL_CHANGE) {
            if (event.data1 == kVelocityPrefixController) {
                x = event.data2;
                continue;
            }
            record[0] = PhraseData::kChannelMessage;
            record[1] = PHRASECONV_CONTROL_CHANGE;
            record[2] = std::uint8_t(event.data1);
            record[3] = std::uint8_t(event.data2);
            produced = true;
            lastWasNote = false;
        } else if (kind == PHRASECONV_PITCH_BEND) {
            record[0] = PhraseData::kChannelMessage;
            record[1] = PHRASECONV_PITCH_BEND;
            record[2] = std::uint8_t(event.data1);
            record[3] = std::uint8_t(event.data2);
            produced = true;
            lastWasNote = false;
        } else {
            Tick J = toPhraseTicks(T - g);
            if (J < 0)
                J = 0;
            if (!PhraseData::isValidSignature(beatLength, beats)) {
                e = 4 * dt;
                beatLength = PhraseData::kTicksPerQuarter;
                beats = 4;
            }
            const Tick Lm = e * PhraseData::kTicksPerQuarter / dt;
            const Tick pad = J % Lm == 0 ? 0 : Lm - J % Lm;
            D += pad;
            phraseLength = J + pad;
            if (phraseLength > kMaxPhraseField)
                throw Stop{PHRASECONV_ERROR_SIZE};
            record[0] = PhraseData::kEndOfPhrase;
        }

        phrase.write(D, record, hasSecond ? second : nullptr);
        r = cut ? f : t;
        reportProgress(k);
        if (kind == PHRASECONV_END_OF_SONG)
            break;
    }

    if (!produced)
        return PHRASECONV_ERROR_TRACK;

    progress(98);
    std::uint8_t *header = phrase.header();
    putLe32(header + PhraseData::kOffsetFileSize, std::uint32_t(phrase.size()));
    putLe32(header + PhraseData::kOffsetLength, std::uint32_t(phraseLength));
    header[PhraseData::kOffsetBeatLength] = std::uint8_t(beatLength);
    header[PhraseData::kOffsetBeats] = std::uint8_t(beats);
    if (Phraseconv_replacesongname)
        Phraseconv_replacesongname(s.songname, PHRASECONV_SONGNAME_LENGTH);
    std::memcpy(header + PhraseData::kOffsetSongName, s.songname, PhraseData::kSongNameLength);
    return PHRASECONV_OK;
}

} // namespace

int writePhrase()
{
    const PhraseconvSettings &set = Phraseconv;
    FILE *file = set.outputFileName ? std::fopen(set.outputFileName, "wb") : nullptr;
    if (!file) {
        trace("error!\n");
        return PHRASECONV_ERROR_OUTPUT;
    }
    OutputFile out(file);
    if (std::fwrite(PhraseData::kHeaderTemplate, 1, PhraseData::kHeaderSize, out.get()) != PhraseData::kHeaderSize) {
        trace("error!\n");
        return PHRASECONV_ERROR_OUTPUT;
    }

    static PhraseBuffer phrase;
    phrase = PhraseBuffer();
    int result;
    try {
        Writer writer;
        result = writer.run(phrase);
    } catch (const Stop &stop) {
        result = stop.result;
    }
    if (result != PHRASECONV_OK)
        return result;

    // The whole phrase goes out at once, over the template.
    const std::size_t size = std::size_t(phrase.size());
    if (std::fseek(out.get(), 0, SEEK_SET) != 0 || std::fwrite(phrase.bytes(), 1, size, out.get()) != size
        || !out.close()) {
        trace("error!\n");
        return PHRASECONV_ERROR_OUTPUT;
    }
    progress(100);
    return PHRASECONV_OK;
}

} // namespace engine
} // namespace phrase
} // namespace dman
} // namespace kov
