// First half of a conversion: the Standard MIDI File into the event and
// time-signature tables, sorted by time.

#include "dm/source/phrase/Phraseconv_p.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace kov {
namespace dman {
namespace phrase {
namespace engine {

namespace {

constexpr std::uint32_t kMaxTableTime = 0xFFFFFFFFu;
// A delta time of the standard has at most four bytes (28 bits).
constexpr int kMaxVlqBytes = 4;
constexpr int kMetaSequenceName = 0x03;
constexpr int kMetaEndOfTrack = 0x2F;
constexpr int kMetaSmpteOffset = 0x54;
constexpr int kMetaTimeSignature = 0x58;
constexpr int kRunningStatusNone = 0;

// Thrown inside the reader; readSmf turns it into its result.
struct Failure {
    int result;
};

// Buffered bytes of the input with the position counted, so that chunk
// lengths can be kept. Reads past the end of the file or of the current
// bound fail the run with `result`.
class Reader
{
public:
    void reset(FILE *file)
    {
        m_file = file;
        m_length = 0;
        m_at = 0;
        m_position = 0;
        m_bound = UINT64_MAX;
    }

    std::uint64_t position() const { return m_position; }
    void setBound(std::uint64_t bound) { m_bound = bound; }
    void clearBound() { m_bound = UINT64_MAX; }

    // The next byte, or -1 at the end of the file or the bound.
    int peekGet()
    {
        if (m_position >= m_bound)
            return -1;
        if (m_at == m_length && !fill())
            return -1;
        ++m_position;
        return m_buffer[m_at++];
    }

    std::uint8_t get(int result)
    {
        const int c = peekGet();
        if (c < 0)
            throw Failure{result};
        return std::uint8_t(c);
    }

    std::uint32_t be(int bytes, int result)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | get(result);
        return value;
    }

    // A variable-length number: seven bits a byte, most significant first.
    std::uint32_t vlq(int result)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < kMaxVlqBytes; ++i) {
            const std::uint8_t c = get(result);
            value = (value << 7) | (c & 0x7Fu);
            if (!(c & 0x80u))
                return value;
        }
        throw Failure{result};
    }

    void skip(std::uint64_t count, int result)
    {
        while (count > 0) {
            if (m_position >= m_bound)
                throw Failure{result};
            if (m_at == m_length && !fill())
                throw Failure{result};
            std::uint64_t step = std::uint64_t(m_length - m_at);
            if (step > count)
                step = count;
            if (step > m_bound - m_position)
                step = m_bound - m_position;
            m_at += std::size_t(step);
            m_position += step;
            count -= step;
        }
    }

    // Skips to the bound or the end of the file, whichever comes first.
    void skipToBound()
    {
        while (m_position < m_bound) {
            if (m_at == m_length && !fill())
                return;
            std::uint64_t step = std::uint64_t(m_length - m_at);
            if (step > m_bound - m_position)
                step = m_bound - m_position;
            m_at += std::size_t(step);
            m_position += step;
        }
    }

private:
    bool fill()
    {
        m_length = std::fread(m_buffer, 1, sizeof m_buffer, m_file);
        m_at = 0;
        return m_length > 0;
    }

    FILE *m_file = nullptr;
    unsigned char m_buffer[1 << 16];
    std::size_t m_length = 0;
    std::size_t m_at = 0;
    std::uint64_t m_position = 0;
    std::uint64_t m_bound = UINT64_MAX;
};

class InputFile
{
public:
    explicit InputFile(FILE *file) : m_file(file) {}
    ~InputFile()
    {
        if (m_file)
            std::fclose(m_file);
    }
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

private:
    FILE *m_file;
};

bool isPass(int32_t flag)
{
    return flag == 1;
}

bool isChunkIdCharacter(std::uint8_t c)
{
    return c >= 0x20 && c <= 0x7E;
}

std::uint32_t tableTime(std::uint64_t clock)
{
    if (clock > kMaxTableTime)
        throw Failure{PHRASECONV_ERROR_SIZE};
    return std::uint32_t(clock);
}

void keepEvent(std::uint32_t kind, std::uint32_t data1, std::uint32_t data2)
{
    State &s = g_state;
    s.mididata[s.eventCount] = {tableTime(s.nowclock), kind, data1, data2};
    ++s.eventCount;
}

// Reads one data byte of a channel message; a byte with bit 7 set would
// become a record marker in the phrase, so it is a malformed track.
std::uint8_t dataByte(Reader &in, int &pending)
{
    std::uint8_t c;
    if (pending >= 0) {
        c = std::uint8_t(pending);
        pending = -1;
    } else {
        c = in.get(PHRASECONV_ERROR_TRACK);
    }
    if (c & 0x80u)
        throw Failure{PHRASECONV_ERROR_TRACK};
    return c;
}

void readTimeSignature(Reader &in, std::uint32_t length)
{
    State &s = g_state;
    if (length < 4)
        throw Failure{PHRASECONV_ERROR_TRACK};
    const std::uint8_t nn = in.get(PHRASECONV_ERROR_TRACK);
    const std::uint8_t dd = in.get(PHRASECONV_ERROR_TRACK);
    const std::uint8_t cc = in.get(PHRASECONV_ERROR_TRACK);
    const std::uint8_t bb = in.get(PHRASECONV_ERROR_TRACK);
    in.skip(length - 4, PHRASECONV_ERROR_TRACK);
    trace(" %x  %x  %x  %x ", nn, dd, cc, bb);

    // Measure length = nn quarter notes * 4 / 2^dd. A numerator of 0, or a
    // denominator so large that the measure has no tick, would later be a
    // divisor of zero: such a signature is refused.
    const std::uint64_t quarters = std::uint64_t(nn) * s.deltatime * 4u;
    const std::uint64_t measure = dd < 64 ? quarters >> dd : 0;
    if (nn == 0 || measure == 0)
        throw Failure{PHRASECONV_ERROR_TRACK};
    if (s.beatCount >= PHRASECONV_TABLE_SIZE) {
        trace("error!\n");
        throw Failure{PHRASECONV_ERROR_SIZE};
    }
    s.measuretick = std::uint32_t(measure); // below 2^27
    s.beatdata[s.beatCount] = {tableTime(s.nowclock), s.measuretick, (std::uint32_t(nn) << 8) + (1u << dd)};
    ++s.beatCount;
    trace("BeatData -> MeasureTick = %u\n", s.measuretick);
}

// Reads one track chunk's events up to its end of track or the chunk's end.
void readTrack(Reader &in, int index, std::uint64_t chunkEnd)
{
    State &s = g_state;
    const PhraseconvSettings &set = Phraseconv;
    s.nowclock = 0;
    int running = kRunningStatusNone;
    in.setBound(chunkEnd);

    for (;;) {
        if (in.position() >= chunkEnd) {
            // The chunk is used up without an end-of-track event: the track
            // ends with its last event.
            break;
        }
        const std::uint32_t delta = in.vlq(PHRASECONV_ERROR_TRACK);
        s.nowclock += delta;
        trace("CountedClock = %u TotalClock = %" PRIu64 " ", delta, s.nowclock);

        int status = in.get(PHRASECONV_ERROR_TRACK);
        int pending = -1;
        if (status < 0x80) {
            // Running status; no channel message before it is a malformed
            // track.
            if (running == kRunningStatusNone)
                throw Failure{PHRASECONV_ERROR_TRACK};
            pending = status;
            status = running;
        }
        const int high = status & 0xF0;
        const bool ofChannel = (status & 0x0F) == set.channel;
        if (high >= 0x80 && high <= 0xE0)
            running = status;

        bool endOfTrack = false;
        switch (high) {
        case 0x80: {
            const std::uint8_t key = dataByte(in, pending);
            const std::uint8_t velocity = dataByte(in, pending);
            if (!isPass(set.notePass)) {
                trace("Convert Disabled (NoteOff)\n");
            } else if (!ofChannel) {
                trace("Different Channnel (NoteOff)\n");
            } else {
                keepEvent(PHRASECONV_NOTE_OFF, key, velocity);
                s.releaseFlags |= velocity == 0 ? ReleaseZero : velocity == 64 ? ReleaseDefault : ReleaseOther;
                trace("NoteOff Key = %d\n", key);
            }
            break;
        }
        case 0x90: {
            const std::uint8_t key = dataByte(in, pending);
            const std::uint8_t velocity = dataByte(in, pending);
            if (!isPass(set.notePass)) {
                trace("Convert Disabled (NoteOn)\n");
            } else if (!ofChannel) {
                trace("Different Channnel (NoteOn)\n");
            } else {
                // Velocity 0 is a note-off that tells no release velocity.
                keepEvent(velocity == 0 ? PHRASECONV_NOTE_OFF : PHRASECONV_NOTE_ON, key, velocity);
                trace("NoteOn Key = %d Velocity = %d\n", key, velocity);
            }
            break;
        }
        case 0xA0:
            dataByte(in, pending);
            dataByte(in, pending);
            trace("After Touch (Don't Care)\n");
            break;
        case 0xB0: {
            const std::uint8_t controller = dataByte(in, pending);
            const std::uint8_t value = dataByte(in, pending);
            if (!ofChannel) {
                trace("Different Channnel (ControlChange)\n");
            } else if (controller < PHRASECONV_CONTROL_CHANGES && isPass(set.controlChangePass[controller])) {
                keepEvent(PHRASECONV_CONTROL_CHANGE, controller, value);
                trace("Control Change %2d Value = %d\n", controller, value);
            } else {
                trace("Control Change (Don't Care)\n");
            }
            break;
        }
        case 0xC0:
            dataByte(in, pending);
            trace("Program Change (Don't Care)\n");
            break;
        case 0xD0:
            dataByte(in, pending);
            trace("Channel Pressure (Don't Care)\n");
            break;
        case 0xE0: {
            const std::uint8_t lsb = dataByte(in, pending);
            const std::uint8_t msb = dataByte(in, pending);
            if (!isPass(set.pitchBendPass)) {
                trace("Convert Disabled (PitchBend)\n");
            } else if (!ofChannel) {
                trace("Different Channnel (PitchBend)\n");
            } else {
                keepEvent(PHRASECONV_PITCH_BEND, lsb, msb);
                trace("PitchBend LSB = %x MSB = %x\n", lsb, msb);
            }
            break;
        }
        default:
            switch (status) {
            case 0xF0:
            case 0xF7:
                // A system-exclusive message or an escaped packet: its length
                // is a variable-length number.
                in.skip(in.vlq(PHRASECONV_ERROR_TRACK), PHRASECONV_ERROR_TRACK);
                trace("SysEx (Don't Care)\n");
                break;
            case 0xF1:
            case 0xF3:
                in.skip(1, PHRASECONV_ERROR_TRACK);
                trace("\n");
                break;
            case 0xF2:
                in.skip(2, PHRASECONV_ERROR_TRACK);
                trace("\n");
                break;
            case 0xFF: {
                const std::uint8_t type = in.get(PHRASECONV_ERROR_TRACK);
                const std::uint32_t length = in.vlq(PHRASECONV_ERROR_TRACK);
                if (type == kMetaSequenceName) {
                    if (index == 0) {
                        const std::uint32_t kept = std::min<std::uint32_t>(length, PHRASECONV_SONGNAME_LENGTH);
                        std::memset(s.songname, ' ', sizeof s.songname);
                        for (std::uint32_t i = 0; i < kept; ++i)
                            s.songname[i] = char(in.get(PHRASECONV_ERROR_TRACK));
                        in.skip(length - kept, PHRASECONV_ERROR_TRACK);
                        trace("SongName = %.12s\n", s.songname);
                    } else {
                        in.skip(length, PHRASECONV_ERROR_TRACK);
                        trace("TrackName (Don't Care)\n");
                    }
                } else if (type == kMetaEndOfTrack) {
                    in.skip(length, PHRASECONV_ERROR_TRACK);
                    endOfTrack = true;
                } else if (type == kMetaSmpteOffset) {
                    in.skip(length, PHRASECONV_ERROR_TRACK);
                    trace("SMPTE Offset (Don't Care)\n");
                } else if (type == kMetaTimeSignature) {
                    readTimeSignature(in, length);
                } else {
                    // The tempo included: it does not change the phrase.
                    in.skip(length, PHRASECONV_ERROR_TRACK);
                    trace("Ohter Meta Command (Don't Care)\n");
                }
                break;
            }
            default: // 0xF4 to 0xFE carry no data
                trace("\n");
                break;
            }
        }

        if (s.eventCount >= PHRASECONV_TABLE_SIZE) {
            trace("error!\n");
            throw Failure{PHRASECONV_ERROR_SIZE};
        }
        if (endOfTrack) {
            trace("End Of Track %02d\n", index);
            break;
        }
    }

    const std::uint32_t end = tableTime(s.nowclock);
    if (end > s.endtick)
        s.endtick = end;
    // Whatever follows the end of track inside the chunk is not read. A
    // chunk length that runs past the end of the file matters only when
    // another track should follow, and the search for it then fails.
    in.skipToBound();
    in.clearBound();
}

// Skips chunks of unknown kinds up to the next track chunk; its length.
std::uint32_t nextTrackChunk(Reader &in, int index)
{
    for (;;) {
        std::uint8_t id[4];
        for (std::uint8_t &c : id) {
            const int got = in.peekGet();
            if (got < 0) {
                trace("Track%02d Identifier=-> error!(wrong track identifier)\n", index);
                throw Failure{PHRASECONV_ERROR_TRACK};
            }
            c = std::uint8_t(got);
        }
        const std::uint32_t length = in.be(4, PHRASECONV_ERROR_TRACK);
        trace("Track%02d Identifier=%x %x %x %x ", index, id[0], id[1], id[2], id[3]);
        if (std::memcmp(id, "MTrk", 4) == 0) {
            trace("-> OK!\nTrack Length = %u\n", length);
            return length;
        }
        for (std::uint8_t c : id) {
            if (!isChunkIdCharacter(c)) {
                trace("-> error!(wrong track identifier)\n");
                throw Failure{PHRASECONV_ERROR_TRACK};
            }
        }
        // A chunk of a kind this reader does not know is skipped whole, as
        // the standard asks.
        trace("-> skipped\n");
        in.skip(length, PHRASECONV_ERROR_TRACK);
    }
}

// Stable bottom-up merge sort by time; equal times keep their order.
template <typename T>
void stableSortByTime(T *table, int count, T *scratch, bool reportProgress)
{
    int passes = 0;
    for (int width = 1; width < count; width *= 2)
        ++passes;
    T *from = table;
    T *to = scratch;
    int pass = 0;
    for (int width = 1; width < count; width *= 2) {
        for (int lo = 0; lo < count; lo += 2 * width) {
            const int mid = lo + width < count ? lo + width : count;
            const int hi = lo + 2 * width < count ? lo + 2 * width : count;
            int i = lo;
            int j = mid;
            int k = lo;
            while (i < mid && j < hi)
                to[k++] = from[j].time < from[i].time ? from[j++] : from[i++];
            while (i < mid)
                to[k++] = from[i++];
            while (j < hi)
                to[k++] = from[j++];
        }
        T *t = from;
        from = to;
        to = t;
        ++pass;
        if (reportProgress)
            progress(40 + 20ul * unsigned(pass) / unsigned(passes));
    }
    if (from != table)
        std::memcpy(table, from, sizeof(T) * std::size_t(count));
}

PhraseconvEvent s_eventScratch[PHRASECONV_TABLE_SIZE];
PhraseconvBeat s_beatScratch[PHRASECONV_TABLE_SIZE];

void readFile(Reader &in)
{
    State &s = g_state;

    std::uint8_t magic[4] = {0, 0, 0, 0};
    trace("SMF Header Check -> ");
    for (std::uint8_t &c : magic) {
        const int got = in.peekGet();
        c = std::uint8_t(got);
        if (got < 0)
            break;
        trace("%x ", c);
    }
    if (std::memcmp(magic, "MThd", 4) != 0) {
        trace("-> error(not smf file)\n");
        throw Failure{PHRASECONV_ERROR_FORMAT};
    }
    trace("-> OK!\n");
    // A header shorter than its six bytes is no Standard MIDI File; a longer
    // one is read and the rest skipped.
    const std::uint32_t headerLength = in.be(4, PHRASECONV_ERROR_FORMAT);
    if (headerLength < 6)
        throw Failure{PHRASECONV_ERROR_FORMAT};
    s.smftype = int(in.be(2, PHRASECONV_ERROR_FORMAT));
    trace("SMF Format = %d\n", s.smftype);
    if (s.smftype >= 2)
        throw Failure{PHRASECONV_ERROR_FORMAT};
    s.tracknumber = int(in.be(2, PHRASECONV_ERROR_FORMAT));
    trace("Number of Track = %2d\n", s.tracknumber);
    s.deltatime = in.be(2, PHRASECONV_ERROR_FORMAT);
    trace("DeltaTime = %u\n", s.deltatime);
    // Every time of the phrase is divided by the time base.
    if (s.deltatime == 0)
        throw Failure{PHRASECONV_ERROR_FORMAT};
    in.skip(headerLength - 6, PHRASECONV_ERROR_FORMAT);

    std::memcpy(s.songname, "Untitled    ", PHRASECONV_SONGNAME_LENGTH);
    progress(2);

    for (int i = 0; i < s.tracknumber; ++i) {
        const std::uint32_t length = nextTrackChunk(in, i);
        readTrack(in, i, in.position() + length);
        if (s.tracknumber >= 2)
            progress(2 + (38ul / unsigned(s.tracknumber)) * unsigned(i + 1));
    }
}

void printTables()
{
    const State &s = g_state;
    trace("DataArrayCount = %d\n", s.eventCount - 1);
    trace("BeatArrayCount = %d\n", s.beatCount);
    trace("Array Data:\n");
    trace("Count / Time   /Command/Data1 /Data2 \n");
    for (int i = 0; i < s.eventCount; ++i) {
        const PhraseconvEvent &e = s.mididata[i];
        trace("%5d : %6u / 0x%2x  / %3u / %3u \n", i, e.time, e.kind, e.data1, e.data2);
    }
    trace("Beat Array Data\n");
    trace("Time   /MeasureTick\n");
    for (int i = 0; i < s.beatCount; ++i)
        trace("%6u / %5u\n", s.beatdata[i].time, s.beatdata[i].measureTick);
}

} // namespace

int readSmf()
{
    State &s = g_state;
    s.nowclock = 0;
    s.endtick = 0;
    s.eventCount = 0;
    s.beatCount = 0;
    s.releaseFlags = 0;
    s.measuretick = 0;
    s.deltatime = 0;
    progress(0);

    const PhraseconvSettings &set = Phraseconv;
    FILE *file = set.inputFileName ? std::fopen(set.inputFileName, "rb") : nullptr;
    if (!file) {
        trace("error!\n");
        return PHRASECONV_ERROR_OPEN;
    }
    {
        InputFile closer(file);
        static Reader reader;
        reader.reset(file);
        try {
            readFile(reader);
        } catch (const Failure &failure) {
            return failure.result;
        }
    }
    progress(40);

    stableSortByTime(s.mididata, s.eventCount, s_eventScratch, true);
    stableSortByTime(s.beatdata, s.beatCount, s_beatScratch, false);
    s.mididata[s.eventCount] = {s.endtick, PHRASECONV_END_OF_SONG, 0, 0};
    ++s.eventCount;
    printTables();
    progress(60);
    return PHRASECONV_OK;
}

} // namespace engine
} // namespace phrase
} // namespace dman
} // namespace kov
