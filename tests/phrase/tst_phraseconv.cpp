// The phrase converter engine: Standard MIDI Files built here byte by byte,
// converted, and compared with the phrase data they must give.
#include "dm/source/phrase/Phraseconv.h"
#include "tests/phrase/PhraseFixtures.h"

#include <QtTest>

#include <cstdio>

using namespace kov::test;

// Lets EngineSettings be stored in a QVariant, as a QTest data column and QFETCH need. The macro
// must stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(kov::test::EngineSettings)

namespace {

// Held as a plain int because the result columns and Phraseconv_execute's comparisons use int, and
// QCOMPARE wants the same type on both sides.
constexpr int kOk = PHRASECONV_OK;

// The phrase of one quarter note in 4/4: key 60, velocity 100, duration 96, length 384. Rows that
// add something the engine must ignore expect exactly these bytes. quarterNoteIs49Bytes checks the
// same conversion against literal hex, so that the fixture helpers are not the sole authority.
const QByteArray kQuarterNotePhrase = quarterNotePhrase();

// Filled by recordProgress, a free function that has no test object to write to. A test that reads
// the list clears it first, since it lives as long as the program.
QList<unsigned long> s_progress;
void recordProgress(unsigned long current, unsigned long total)
{
    // Reports with another total are dropped, so the tests below compare values on one scale of 0
    // to 100.
    if (total == 100)
        s_progress.append(current);
}

} // namespace

// Each table test builds a MIDI file with Track and smf, runs it through runEngine, and compares
// the result code and, on success, the whole output with a phrase assembled from records. The
// engine keeps global state (Phraseconv, the notifiers, the trace stream), so tests that call it
// directly set it up with Phraseconv_initialize and call that again at the end.
class TestPhraseconv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before every test function and every data row.
    void init();
    // QtTest pairs a function with its data by the _data suffix, so both names must change
    // together.
    void workedExamples_data();
    void workedExamples();
    void realFiles_data();
    void realFiles();
    void mendedFaults_data();
    void mendedFaults();
    void refusedFiles_data();
    void refusedFiles();
    void quarterNoteIs49Bytes();
    void missingInput();
    void unwritableOutput();
    void recordLimit_data();
    void recordLimit();
    void eventTableLimit_data();
    void eventTableLimit();
    void signatureTableLimit_data();
    void signatureTableLimit();
    void progressReports();
    void progressWithoutNotifier();
    void traceLines();
    void sortedTable();
};

void TestPhraseconv::init()
{
    // A failed QCOMPARE returns from its test at once, so a test cannot be relied on to remove its
    // own notifier. Clearing it here keeps recordProgress out of later tests.
    Phraseconv_setprogressnotifier(nullptr);
    Phraseconv_setphrasenamereplacer(nullptr);
}

// ---- the worked examples -------------------------------------------------

void TestPhraseconv::workedExamples_data()
{
    // The column names and types must stay the same as in mendedFaults_data, because mendedFaults
    // runs the body of workedExamples on its own rows.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<EngineSettings>("settings");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("expected");

    // The file has 480 ticks a quarter and the phrase 96, so file times are divided by 5: the note
    // of 480 ticks lasts 96, and the 4/4 measure of 1920 ticks becomes 384.
    QTest::newRow("quarter note, 4/4") << quarterNoteSong() << EngineSettings() << kOk << kQuarterNotePhrase;

    {
        // The first argument of modes picks the start. From the first note, 960 becomes time 0 and
        // the plain phrase results. From the song start the note keeps its delta of 960 / 5 = 192,
        // and the end record covers the remaining 384 - 192 = 192.
        Track t;
        t.timeSignature(0, 4, 2).note(960, 1440, 60).end(1440);
        QTest::newRow("first note at 960, start at the first note")
            << smf({t}) << modes(1, 0) << kOk << kQuarterNotePhrase;
        QTest::newRow("first note at 960, start of the song")
            << smf({t}) << modes(0, 0) << kOk
            << phrase(384, 96, 4, {noteRecord(192, 60, 100, 96), endRecord(192)});
    }
    {
        // The second argument of modes picks the end. The last event ends at 1440, which rounds up
        // to one measure, 384. The track ends at 5000, which rounds up to three measures, 5760 / 5
        // = 1152; the gap 1152 - 192 = 960 is above 255 and needs a long delta record before the
        // end record.
        Track t;
        t.timeSignature(0, 4, 2).note(960, 1440, 60).end(5000);
        QTest::newRow("end at the last event") << smf({t}) << modes(0, 1) << kOk
                                               << phrase(384, 96, 4, {noteRecord(192, 60, 100, 96), endRecord(192)});
        QTest::newRow("end of the song pads to whole measures")
            << smf({t}) << modes(0, 0) << kOk
            << phrase(1152, 96, 4, {noteRecord(192, 60, 100, 96), longDeltaRecord(960), endRecord(0)});
    }
    {
        // Release velocities earn an extended record when they differ within the song. Here all
        // are 0, so they carry no information.
        Track t;
        t.timeSignature(0, 4, 2).note(0, 480, 60, 100, 0).end(480);
        QTest::newRow("release 0 where every release is 0: plain note")
            << smf({t}) << EngineSettings() << kOk << kQuarterNotePhrase;
    }
    {
        // The release of 0 now differs from the 64 of the second note, so the first note gets an
        // extended record in front of it. The note of release 64 stays plain. The second note
        // starts at 96, which leaves 384 - 96 = 288 to the end.
        Track t;
        t.timeSignature(0, 4, 2).note(0, 480, 60, 100, 0).note(480, 960, 62, 100, 64).end(960);
        QTest::newRow("release 0 beside a release 64: extended note")
            << smf({t}) << EngineSettings() << kOk
            << phrase(384, 96, 4,
                      {extendedRecord(0, 0, 0, 0), noteRecord(0, 60, 100, 96), noteRecord(96, 62, 100, 96),
                       longDeltaRecord(288), endRecord(0)});
    }
    {
        // The value 5 goes into the extended record before the note, and no record for control
        // change 88 itself appears. The record's third argument is the release velocity, 64 by
        // default in these notes.
        Track t;
        t.timeSignature(0, 4, 2).cc(0, 88, 5).note(0, 480, 60).end(480);
        QTest::newRow("control change 88 before a note-on: velocity prefix")
            << smf({t}) << EngineSettings() << kOk
            << phrase(384, 96, 4,
                      {extendedRecord(0, 5, 64, 0), noteRecord(0, 60, 100, 96), longDeltaRecord(384), endRecord(0)});
        EngineSettings blocked;
        blocked.blockedControllers = {88};
        QTest::newRow("control change 88 blocked: plain note") << smf({t}) << blocked << kOk << kQuarterNotePhrase;
    }
    {
        // The same controller between note-on and note-off belongs to the release: its value 9
        // lands in the last argument of the extended record, while the first prefix stays 0.
        Track t;
        t.timeSignature(0, 4, 2).noteOn(0, 60).cc(240, 88, 9).noteOff(480, 60).end(480);
        QTest::newRow("control change 88 inside a note: release prefix")
            << smf({t}) << EngineSettings() << kOk
            << phrase(384, 96, 4,
                      {extendedRecord(0, 0, 64, 9), noteRecord(0, 60, 100, 96), longDeltaRecord(384), endRecord(0)});
    }
    {
        // Control change 7 shares tick 960 with the first note and is kept with delta 0; control
        // change 10 at tick 0 lies before the start and is dropped. Starting at the first event
        // keeps both, 192 apart.
        Track t;
        t.timeSignature(0, 4, 2).cc(0, 10, 64).cc(960, 7, 100).note(960, 1440, 60).end(1440);
        QTest::newRow("start at the first note takes events of its tick")
            << smf({t}) << modes(1, 0) << kOk
            << phrase(384, 96, 4,
                      {ccRecord(0, 7, 100), noteRecord(0, 60, 100, 96), longDeltaRecord(384), endRecord(0)});
        QTest::newRow("start at the first event")
            << smf({t}) << modes(2, 0) << kOk
            << phrase(384, 96, 4,
                      {ccRecord(0, 10, 64), ccRecord(192, 7, 100), noteRecord(0, 60, 100, 96), endRecord(192)});
    }
    {
        // Three beats of 96 give a measure of 288, so the phrase is shorter than in 4/4 and the
        // header carries 3.
        Track t;
        t.timeSignature(0, 3, 2).note(0, 480, 60).end(480);
        QTest::newRow("3/4") << smf({t}) << EngineSettings() << kOk
                             << phrase(288, 96, 3, {noteRecord(0, 60, 100, 96), longDeltaRecord(288), endRecord(0)});
    }
    {
        // The beat is an eighth, 48 ticks, and 6 * 48 = 288: the same length as 3/4 but with other
        // header bytes.
        Track t;
        t.timeSignature(0, 6, 3).note(0, 480, 60).end(480);
        QTest::newRow("6/8") << smf({t}) << EngineSettings() << kOk
                             << phrase(288, 48, 6, {noteRecord(0, 60, 100, 96), longDeltaRecord(288), endRecord(0)});
    }
    {
        // Both signatures have a measure of 1920 file ticks, so just the way the header states it
        // changes.
        Track t;
        t.timeSignature(0, 2, 1).note(0, 480, 60).end(480);
        QTest::newRow("2/2 becomes 4/4") << smf({t}) << EngineSettings() << kOk << kQuarterNotePhrase;
    }
    {
        // A measure of one quarter would end the phrase at 96; the expected length is that of a
        // full 4/4 measure, 384.
        Track t;
        t.timeSignature(0, 1, 2).note(0, 480, 60).end(480);
        QTest::newRow("1/4 becomes 4/4") << smf({t}) << EngineSettings() << kOk << kQuarterNotePhrase;
    }
    {
        // A record's delta is one byte. 300 is 44 + 1 * 256, so a record of kind 255 takes 44 as
        // its delta and 1 as the count of 256s. The note ends at 396, which rounds up to 768, and
        // 768 - 300 = 468 remains.
        Track t;
        t.timeSignature(0, 4, 2).note(1500, 1980, 60).end(1980);
        QTest::newRow("delta of 300 (1500 file ticks)")
            << smf({t}) << EngineSettings() << kOk
            << phrase(768, 96, 4,
                      {record(44, 255, 1, 0, 0), noteRecord(0, 60, 100, 96), longDeltaRecord(468), endRecord(0)});
    }
    {
        // With a time base of 96 file ticks equal phrase ticks, so the limit can be hit exactly.
        // 255 still fits in the note record; 384 - 255 = 129 is left for the end. Without a
        // signature event the engine takes 4/4.
        Track t;
        t.note(255, 351, 60).end(351);
        QTest::newRow("delta 255 in the record")
            << smf({t}, 96) << EngineSettings() << kOk
            << phrase(384, 96, 4, {noteRecord(255, 60, 100, 96), endRecord(129)});
    }
    {
        // One tick more no longer fits in a byte: 256 is 0 + 1 * 256, so the long delta record has
        // delta byte 0, and the note follows with delta 0.
        Track t;
        t.note(256, 352, 60).end(352);
        QTest::newRow("delta 256 needs a long delta")
            << smf({t}, 96) << EngineSettings() << kOk
            << phrase(384, 96, 4, {record(0, 255, 1, 0, 0), noteRecord(0, 60, 100, 96), endRecord(128)});
    }
    // The duration field keeps the low 15 bits: 32767 stays, 32768 becomes 0 and 32769 becomes 1.
    // The phrase length still follows the true duration, rounded up to 86 measures of 384 = 33024.
    for (int duration : {32767, 32768, 32769}) {
        Track t;
        t.note(0, quint64(duration), 60).end(quint64(duration));
        QTest::newRow(qPrintable(QStringLiteral("duration %1 in 15 bits").arg(duration)))
            << smf({t}, 96) << EngineSettings() << kOk
            << phrase(33024, 96, 4,
                      {noteRecord(0, 60, 100, duration & 0x7FFF), longDeltaRecord(33024), endRecord(0)});
    }
    {
        // Measure 2 ends at 3840, or 768 in the phrase. The event on that very tick is excluded,
        // as is the note at 4000. The note at 3000 starts inside and keeps its full duration of
        // 2000 / 5 = 400 although it sounds past the end. Its start is 600, so the end record gets
        // 768 - 600 = 168.
        Track t;
        t.timeSignature(0, 4, 2)
            .note(0, 480, 60)
            .noteOn(1920, 62)
            .noteOff(2400, 62)
            .noteOn(3000, 64)
            .cc(3840, 7, 90)
            .noteOn(4000, 65)
            .noteOff(4480, 65)
            .noteOff(5000, 64)
            .end(5000);
        QTest::newRow("end at selected measure 2")
            << smf({t}) << modes(0, 2, 1, 2) << kOk
            << phrase(768, 96, 4,
                      {noteRecord(0, 60, 100, 96), longDeltaRecord(384), noteRecord(0, 62, 100, 96),
                       noteRecord(216, 64, 100, 400), endRecord(168)});
    }
    {
        // Measures count from 1, so measure 3 starts at 2 * 1920 = 3840. The note at 3940 gets
        // delta 100 / 5 = 20, and the one in measure 1 is dropped.
        Track t;
        t.timeSignature(0, 4, 2).note(0, 480, 48).note(3940, 4420, 60).end(4420);
        QTest::newRow("start at selected measure 3")
            << smf({t}) << modes(3, 0, 3) << kOk
            << phrase(384, 96, 4, {noteRecord(20, 60, 100, 96), longDeltaRecord(364), endRecord(0)});
    }
    {
        // The name field has 12 bytes: a longer name is cut there, and a shorter one, as in the
        // next case, is filled with spaces.
        Track t;
        t.name(0, "ABCDEFGHIJKLMNOPQRST").timeSignature(0, 4, 2).note(0, 480, 60).end(480);
        QTest::newRow("song name of 20 characters")
            << smf({t}) << EngineSettings() << kOk
            << phrase(384, 96, 4, {noteRecord(0, 60, 100, 96), longDeltaRecord(384), endRecord(0)}, "ABCDEFGHIJKL");
    }
    {
        Track t;
        t.name(0, "Piano").timeSignature(0, 4, 2).note(0, 480, 60).end(480);
        QTest::newRow("song name of 5 characters")
            << smf({t}) << EngineSettings() << kOk
            << phrase(384, 96, 4, {noteRecord(0, 60, 100, 96), longDeltaRecord(384), endRecord(0)}, "Piano       ");
    }
    {
        // The name is taken from the first track. That track has none here, so the phrase keeps
        // the default name in kQuarterNotePhrase.
        Track conductor;
        conductor.timeSignature(0, 4, 2).end(0);
        Track second;
        second.name(0, "Second").note(0, 480, 60).end(480);
        QTest::newRow("name of the second track ignored")
            << smf({conductor, second}) << EngineSettings() << kOk << kQuarterNotePhrase;
    }
    {
        Track t;
        t.meta(0, 0x51, bytes({0x03, 0x0D, 0x40}));
        QTest::newRow("tempo changes nothing") << quarterNoteSong(t) << EngineSettings() << kOk << kQuarterNotePhrase;
    }
    {
        // The channel setting is compared with the low four bits of the status byte, so 3 keeps
        // 0x93 and skips 0x92. Running status must also be followed on a skipped channel, or the
        // bytes 62, 0 would be taken for an event of another one.
        Track t;
        t.timeSignature(0, 4, 2)
            .at(0, {0x93, 60, 100})
            .at(0, {0x92, 62, 100})
            .at(480, {62, 0}) // running status of the skipped channel
            .at(480, {0x83, 60, 64})
            .end(480);
        EngineSettings ch3;
        ch3.channel = 3;
        QTest::newRow("channel 3 kept, channel 2 skipped") << smf({t}) << ch3 << kOk << kQuarterNotePhrase;
    }
    {
        // A note-on with velocity 0 ends a note. Both notes end that way here and still come out
        // as plain notes, without extended records.
        Track t;
        t.timeSignature(0, 4, 2)
            .at(0, {0x90, 60, 100})
            .at(0, {64, 100}) // running status: a second note-on
            .at(480, {60, 0})
            .at(480, {64, 0})
            .end(480);
        QTest::newRow("running status of a kept channel")
            << smf({t}) << EngineSettings() << kOk
            << phrase(384, 96, 4,
                      {noteRecord(0, 60, 100, 96), noteRecord(0, 64, 100, 96), longDeltaRecord(384), endRecord(0)});
    }
    {
        Track t;
        t.cc(0, 120, 0);
        QTest::newRow("control change 120 never kept")
            << quarterNoteSong(t) << EngineSettings() << kOk << kQuarterNotePhrase;
    }
    {
        // The bend at 240 gets delta 48 and its two data bytes are copied in file order. The
        // remaining 384 - 48 = 336 runs from the bend, not from the note.
        Track t;
        t.timeSignature(0, 4, 2).noteOn(0, 60).at(240, {0xE0, 0x00, 0x50}).noteOff(480, 60).end(480);
        QTest::newRow("pitch bend") << smf({t}) << EngineSettings() << kOk
                                    << phrase(384, 96, 4,
                                              {noteRecord(0, 60, 100, 96), pitchBendRecord(48, 0x00, 0x50),
                                               longDeltaRecord(336), endRecord(0)});
        EngineSettings noBend;
        noBend.pitchBend = false;
        QTest::newRow("pitch bend blocked") << smf({t}) << noBend << kOk << kQuarterNotePhrase;
    }
    {
        // Blocking notes does not shorten the phrase: the end of track at 480 still rounds up to
        // one measure, so the lone control change is followed by a delta of 384.
        Track t;
        t.cc(0, 7, 100);
        EngineSettings noNotes;
        noNotes.notes = false;
        QTest::newRow("notes blocked, control change kept")
            << quarterNoteSong(t) << noNotes << kOk
            << phrase(384, 96, 4, {ccRecord(0, 7, 100), longDeltaRecord(384), endRecord(0)});
        EngineSettings noVolume;
        noVolume.blockedControllers = {7};
        QTest::newRow("control change 7 blocked") << quarterNoteSong(t) << noVolume << kOk << kQuarterNotePhrase;
    }
    {
        // The note is on the second channel and just a stray note-off is on the first, which the
        // default setting keeps. Nothing can be written, so the result is 2 and no output is
        // compared.
        Track t;
        t.timeSignature(0, 4, 2).note(0, 480, 60, 100, 64, 1).noteOff(480, 60).end(480);
        QTest::newRow("only note-offs of the channel") << smf({t}) << EngineSettings() << 2 << QByteArray();
    }
    {
        // Status bytes hold channels 0 to 15, so 16 can match none.
        EngineSettings ch16;
        ch16.channel = 16;
        QTest::newRow("channel 16 matches nothing") << quarterNoteSong() << ch16 << 2 << QByteArray();
    }
}

void TestPhraseconv::workedExamples()
{
    QFETCH(QByteArray, input);
    QFETCH(EngineSettings, settings);
    QFETCH(int, result);
    QFETCH(QByteArray, expected);

    const EngineRun run = runEngine(input, settings);
    QCOMPARE(run.result, result);
    // Rows with an error result carry an empty placeholder in this column. The hex text makes a
    // differing byte easy to find in the failure message.
    if (result == kOk)
        QCOMPARE(run.output.toHex(' '), expected.toHex(' '));
}

// ---- valid files that a one-byte length reader misparses -----------------

void TestPhraseconv::realFiles_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    {
        // A length above 127 takes two bytes as a variable-length quantity. Read as one byte, the
        // rest of the length and the text would be parsed as events.
        Track t;
        t.meta(0, 0x05, QByteArray(200, 'a'));
        QTest::newRow("lyric of 200 bytes") << quarterNoteSong(t) << kQuarterNotePhrase;
    }
    {
        Track t;
        t.meta(0, 0x7F, QByteArray(300, '\x7F'));
        QTest::newRow("sequencer-specific event of 300 bytes") << quarterNoteSong(t) << kQuarterNotePhrase;
    }
    {
        Track t;
        t.meta(0, 0x01, QByteArray(128, '\x90'));
        QTest::newRow("text of 128 bytes that look like note-ons") << quarterNoteSong(t) << kQuarterNotePhrase;
    }
    {
        // The first message has 131 data bytes and so a two-byte length. The others show that a
        // packet is skipped by its length alone: one has no closing F7, and one starts with F7
        // rather than F0.
        Track t;
        QByteArray sysex(130, '\x10');
        sysex.append('\xF7');
        t.at(0, bytes({0xF0}) + vlq(quint32(sysex.size())) + sysex)
            .at(0, bytes({0xF0, 0x03, 0x43, 0x12, 0x00}))        // first packet, no F7
            .at(0, bytes({0xF7, 0x04, 0x43, 0x12, 0x00, 0xF7})) // continuation
            .at(0, bytes({0xF7, 0x02, 0xF3, 0x01}));            // escape
        QTest::newRow("system exclusive and F7 packets") << quarterNoteSong(t) << kQuarterNotePhrase;
    }
    {
        // The name is 18 + 150 = 168 bytes, so its length takes two bytes. The first 12 characters
        // are kept, the last of which is the space after Piano.
        Track t;
        t.name(0, QByteArray("Grand Piano Layer ") + QByteArray(150, 'x')).timeSignature(0, 4, 2).note(0, 480, 60).end(480);
        QTest::newRow("track name of 168 bytes")
            << smf({t}) << phrase(384, 96, 4, {noteRecord(0, 60, 100, 96), longDeltaRecord(384), endRecord(0)},
                                  "Grand Piano ");
    }
    {
        // The header counts one track, and the foreign chunks do not count towards it. Their
        // contents of M and MTr resemble the start of a track id, so a search for the id instead
        // of a jump by length could be misled.
        Track t;
        t.timeSignature(0, 4, 2).note(0, 480, 60).end(480);
        const QByteArray unknown = QByteArray("XFIH") + be(10, 4) + QByteArray(10, 'M');
        const QByteArray other = QByteArray("Jnk ") + be(3, 4) + QByteArray("MTr");
        QTest::newRow("unknown chunks skipped by their length")
            << QByteArray(smfHeader(0, 1, 480) + unknown + t.chunk() + other) << kQuarterNotePhrase;
    }
    {
        // The declared length of 8 covers two bytes beyond the usual six. The first track is found
        // by that length, not at a fixed offset of 14.
        Track t;
        t.timeSignature(0, 4, 2).note(0, 480, 60).end(480);
        const QByteArray header = QByteArray("MThd") + be(8, 4) + be(0, 2) + be(1, 2) + be(480, 2) + be(0xABCD, 2);
        QTest::newRow("header chunk longer than 6 bytes") << QByteArray(header + t.chunk()) << kQuarterNotePhrase;
    }
    {
        Track t;
        t.timeSignature(0, 4, 2).note(0, 480, 60).end(480);
        QByteArray chunk = t.chunk();
        chunk.append(bytes({0x00, 0x90, 0x10, 0x10})); // after the end of track, inside the chunk
        // The chunk length excludes the id and the length field, 4 + 4 bytes. It is rewritten so
        // that the appended note-on lies inside the chunk, where it must still be ignored.
        const quint32 length = quint32(chunk.size() - 8);
        chunk.replace(4, 4, be(length, 4));
        QTest::newRow("bytes after the end of track inside its chunk")
            << QByteArray(smfHeader(0, 1, 480) + chunk) << kQuarterNotePhrase;
    }
    {
        // The signature stands in the first track and the note in the last, with 127 empty tracks
        // between them. The phrase is right just when every track is read and the results are
        // merged.
        QList<Track> tracks;
        for (int i = 0; i < 129; ++i) {
            Track t;
            if (i == 0)
                t.timeSignature(0, 4, 2);
            if (i == 128)
                t.note(0, 480, 60);
            t.end(i == 128 ? 480 : 0);
            tracks.append(t);
        }
        QTest::newRow("129 tracks, the note in the last") << smf(tracks) << kQuarterNotePhrase;
    }
}

void TestPhraseconv::realFiles()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const EngineRun run = runEngine(input);
    QCOMPARE(run.result, kOk);
    QCOMPARE(run.output.toHex(' '), expected.toHex(' '));
}

// ---- faults of the reading and the end points, mended --------------------

void TestPhraseconv::mendedFaults_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<EngineSettings>("settings");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("expected");

    {
        // The product 50 000 000 * 96 does not fit in 32 bits.
        Track t;
        // 50 000 000 * 96 is 4 800 000 000, above 2^32 = 4 294 967 296. The correct start is 10
        // 000 000; the note ends at 10 000 096, which rounds up to 26 042 measures, 10 000 128.
        t.note(50000000, 50000480, 60).end(50000480);
        QTest::newRow("times whose 96-fold does not fit in 32 bits")
            << smf({t}) << EngineSettings() << kOk
            << phrase(10000128, 96, 4,
                      {longDeltaRecord(10000000), noteRecord(0, 60, 100, 96), endRecord(128)});
    }
    {
        // The open note lasts until the end of track, 960 / 5 = 192.
        Track t;
        t.timeSignature(0, 4, 2).noteOn(0, 60).end(960);
        QTest::newRow("note-on without note-off closed at the end")
            << smf({t}) << EngineSettings() << kOk
            << phrase(384, 96, 4, {noteRecord(0, 60, 100, 192), longDeltaRecord(384), endRecord(0)});
    }
    {
        // 4/4, then 3/4 from measure 3; the event before the change lies on
        // a bar line. Measure 4 ends at 3840 + 2 * 1440.
        Track t;
        // Measure 4 ends at 6720, so control value 3 on that tick is left out. That end is 1344 in
        // the phrase, which is padded to 1536 because the whole phrase is measured in the 4/4 of
        // its start.
        t.timeSignature(0, 4, 2)
            .note(0, 480, 60)
            .timeSignature(3840, 3, 2)
            .cc(3840, 7, 1)
            .cc(6000, 7, 2)
            .cc(6720, 7, 3)
            .note(6800, 6900, 62)
            .end(7000);
        QTest::newRow("end measure counted from a bar line")
            << smf({t}) << modes(0, 2, 1, 4) << kOk
            << phrase(1536, 96, 4,
                      {noteRecord(0, 60, 100, 96), longDeltaRecord(768), ccRecord(0, 7, 1), longDeltaRecord(432),
                       ccRecord(0, 7, 2), longDeltaRecord(336), endRecord(0)});
    }
    {
        // 4/4 for one measure, then 3/4: measure 3 ends at 1920 + 2 * 1440
        // = 4800, which is no multiple of 1440.
        Track t;
        // The phrase starts at the first note, 1920, where 3/4 already holds, so the header says 3
        // and the length is (4800 - 1920) / 5 = 576. The event at 4700 gets 2780 / 5 = 556, and
        // the one at 4800 lies on the end and is dropped.
        t.timeSignature(0, 4, 2)
            .timeSignature(1920, 3, 2)
            .note(1920, 2400, 60)
            .cc(4700, 7, 1)
            .cc(4800, 7, 2)
            .end(5000);
        QTest::newRow("end measure after a change of signature")
            << smf({t}) << modes(1, 2, 1, 3) << kOk
            << phrase(576, 96, 3,
                      {noteRecord(0, 60, 100, 96), longDeltaRecord(556), ccRecord(0, 7, 1), endRecord(20)});
    }
    {
        // 3/4 from tick 0: measure 3 ends at 3 * 1440 = 4320. Rounding the
        // end by its remainder against the 4/4 default would move it to
        // 4800, and the padding would make the phrase four measures long.
        Track t;
        // 4320 / 5 = 864, exactly three measures of 288. The event at 4000 is at 800, which leaves
        // 64 for the end record.
        t.timeSignature(0, 3, 2).note(0, 480, 60).cc(4000, 7, 1).cc(5000, 7, 2).end(6000);
        QTest::newRow("3/4, end measure 3 gives three measures")
            << smf({t}) << modes(0, 2, 1, 3) << kOk
            << phrase(864, 96, 3,
                      {noteRecord(0, 60, 100, 96), longDeltaRecord(800), ccRecord(0, 7, 1), endRecord(64)});
    }
    {
        // 3/4 restated on the bar line at 2880, reached from the event on
        // the bar line at 1440: one measure lies between them, not two, so
        // the end stays at 4320.
        Track t;
        // The event at 4300 is at 860, 4 ticks before the end at 864, and the one at 4400 is past
        // it. Counting a measure too many or too few would drop or add one of them.
        t.timeSignature(0, 3, 2)
            .note(0, 480, 60)
            .cc(1440, 7, 1)
            .timeSignature(2880, 3, 2)
            .cc(2880, 7, 2)
            .cc(4300, 7, 3)
            .cc(4400, 7, 4)
            .end(6000);
        QTest::newRow("3/4 restated on a bar line, end measure 3")
            << smf({t}) << modes(0, 2, 1, 3) << kOk
            << phrase(864, 96, 3,
                      {noteRecord(0, 60, 100, 96), longDeltaRecord(288), ccRecord(0, 7, 1), longDeltaRecord(288),
                       ccRecord(0, 7, 2), longDeltaRecord(284), ccRecord(0, 7, 3), endRecord(4)});
    }
    {
        // The range runs from 1920 to 5280: one 4/4 measure and one 3/4 measure, 3360 / 5 = 672.
        // It is padded to 768, as the signature at the start is 4/4. The note at 2000 gets delta
        // 80 / 5 = 16.
        Track t;
        t.timeSignature(0, 4, 2)
            .note(0, 480, 48)
            .note(2000, 2480, 60)
            .timeSignature(3840, 3, 2)
            .cc(5000, 7, 1)
            .cc(5280, 7, 2)
            .end(6000);
        QTest::newRow("start measure before a change of signature")
            << smf({t}) << modes(3, 2, 2, 3) << kOk
            << phrase(768, 96, 4,
                      {noteRecord(16, 60, 100, 96), longDeltaRecord(600), ccRecord(0, 7, 1), endRecord(152)});
    }
    {
        // Measure 1 starts at tick 0 whatever the first event and the
        // signatures are.
        Track t;
        // The note is at 1000 and the song ends at 1600, rounded up to five measures, 1920. Start
        // modes 3 and 0 must give the same bytes, so both rows share one expected phrase.
        t.note(5000, 5480, 60).timeSignature(7680, 4, 2).end(8000);
        const QByteArray expected =
            phrase(1920, 96, 4, {longDeltaRecord(1000), noteRecord(0, 60, 100, 96), longDeltaRecord(920), endRecord(0)});
        QTest::newRow("selected measure 1 is the song start") << smf({t}) << modes(3, 0, 1) << kOk << expected;
        QTest::newRow("song start, for comparison") << smf({t}) << modes(0, 0) << kOk << expected;
    }
    {
        // The end must come from the note's own duration of 768, not from the extended record in
        // front of it.
        Track t;
        t.timeSignature(0, 4, 2).cc(0, 88, 5).note(0, 3840, 60).end(3840);
        QTest::newRow("last event an extended note of two measures")
            << smf({t}) << modes(0, 1) << kOk
            << phrase(768, 96, 4,
                      {extendedRecord(0, 5, 64, 0), noteRecord(0, 60, 100, 768), longDeltaRecord(768), endRecord(0)});
    }
    {
        // An empty range gives result 2, whether the end precedes the start or the start lies past
        // the song. Measure 2 000 000 000 times 1920 ticks also exceeds 32 bits, so the start must
        // not wrap back into the song. Measures -5 and 0 both count as 1, which leaves the first
        // measure.
        Track t;
        t.timeSignature(0, 4, 2).note(0, 480, 60).note(3840, 4320, 62).end(4320);
        QTest::newRow("end measure before the start measure")
            << smf({t}) << modes(3, 2, 3, 1) << 2 << QByteArray();
        QTest::newRow("start measure past the end of the song")
            << smf({t}) << modes(3, 0, 2000000000) << 2 << QByteArray();
        QTest::newRow("measures below 1 count as 1")
            << smf({t}) << modes(3, 2, -5, 0) << kOk
            << phrase(384, 96, 4, {noteRecord(0, 60, 100, 96), longDeltaRecord(384), endRecord(0)});
    }
}

void TestPhraseconv::mendedFaults()
{
    // QFETCH reads from the data of the test function now running, so the shared body gets the
    // rows of mendedFaults_data here.
    workedExamples();
}

// ---- files refused with a result in bounded time -------------------------

void TestPhraseconv::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("result");

    // good.mid(14) below drops the header chunk, 8 bytes of id and length plus 6 of data, so that
    // a row can put another header before the same track. Header errors give 4, and errors in the
    // chunks after it give 2.
    const QByteArray good = quarterNoteSong();
    QTest::newRow("format 2") << QByteArray(smfHeader(2, 1, 480) + good.mid(14)) << 4;
    // The size is passed explicitly because the literal contains zero bytes, at which the
    // constructor would otherwise stop.
    QTest::newRow("RIFF") << QByteArray("RIFF\x10\0\0\0RMIDdata", 16) << 4;
    QTest::newRow("empty file") << QByteArray() << 4;
    QTest::newRow("header cut short") << good.left(10) << 4;
    QTest::newRow("header length below 6") << QByteArray("MThd\0\0\0\x04\0\0\0\x01", 12) << 4;
    QTest::newRow("time base 0") << QByteArray(smfHeader(0, 1, 0) + good.mid(14)) << 4;
    // The cuts fall after the track id (18), after the track length (22), further on in the track,
    // and before the very last byte. Even one lost byte makes the file invalid, although the note
    // itself may be complete.
    for (int cut : {18, 22, 30, 40, int(good.size()) - 1})
        QTest::newRow(qPrintable(QStringLiteral("cut at byte %1").arg(cut))) << good.left(cut) << 2;
    QTest::newRow("track chunk length past the end")
        << QByteArray(smfHeader(0, 1, 480) + "MTrk" + be(1000000, 4) + bytes({0x00, 0x90, 60, 100})) << 2;
    QTest::newRow("second track missing") << QByteArray(smfHeader(1, 2, 480) + good.mid(14)) << 2;
    // An id that is not text is refused, unlike the readable but unknown ids in realFiles_data,
    // which are skipped.
    QTest::newRow("chunk id not text")
        << QByteArray(smfHeader(1, 2, 480) + good.mid(14) + bytes({0x01, 0x02, 0x03, 0x04, 0, 0, 0, 0})) << 2;
    {
        // Added to a 32-bit position this length would wrap around, and the reader could land back
        // inside the file.
        const QByteArray unknownHuge = QByteArray("Junk") + be(0xFFFFFFFF, 4) + QByteArray(100, 'j');
        QTest::newRow("unknown chunk longer than the file")
            << QByteArray(smfHeader(0, 1, 480) + unknownHuge) << 2;
    }
    {
        // A variable-length quantity has at most four bytes in a Standard MIDI File. The fourth
        // byte here still has its top bit set, which asks for a fifth.
        Track t;
        t.raw(bytes({0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 60, 100}));
        QTest::newRow("delta time of five bytes") << smf({t}) << 2;
    }
    {
        Track t;
        t.raw(bytes({0x00, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
        QTest::newRow("meta length of five bytes") << smf({t}) << 2;
    }
    {
        // The four length bytes are well formed and give 33 554 431, but 16 bytes follow. The
        // length has to be checked against the chunk before it is used.
        Track t;
        t.raw(bytes({0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F}) + QByteArray(16, 'x'));
        QTest::newRow("meta length past the chunk") << smf({t}) << 2;
    }
    {
        Track t;
        t.at(0, {60, 100}).end(0);
        QTest::newRow("running status before any status") << smf({t}) << 2;
    }
    {
        // 0xFC stands where a key belongs, and it is also the kind of the end entry in the event
        // table, as sortedTable shows.
        Track t;
        t.at(0, {0x90, 0xFC, 100}).end(0);
        QTest::newRow("data byte with bit 7 set") << smf({t}) << 2;
    }
    {
        // A numerator of 0 would make a measure of no ticks, to which no end could be rounded.
        Track t;
        t.timeSignature(0, 0, 2).note(0, 480, 60).end(480);
        QTest::newRow("signature numerator 0") << smf({t}) << 2;
    }
    // At 480 ticks a quarter a whole note has 1920 ticks, so a beat of 1/2^13 is already less than
    // one tick. The exponents 40 and 255 also exceed the width of a 32-bit shift.
    for (int dd : {13, 31, 40, 255}) {
        Track t;
        t.timeSignature(0, 4, dd).note(0, 480, 60).end(480);
        QTest::newRow(qPrintable(QStringLiteral("signature denominator 2^%1").arg(dd))) << smf({t}) << 2;
    }
    {
        Track t;
        t.meta(0, 0x58, bytes({4, 2})).note(0, 480, 60).end(480);
        QTest::newRow("signature of 2 bytes") << smf({t}) << 2;
    }
    {
        // Seventeen deltas of 2^28 - 1 pass 2^32 ticks.
        Track t;
        // Sixteen steps reach 4 294 967 280, still 16 below 2^32; the seventeenth passes it. The
        // text events carry the time forward because one delta holds at most 2^28 - 1. The result
        // is 3, not 2, as the file itself is well formed.
        quint64 tick = 0;
        for (int i = 0; i < 17; ++i) {
            tick += 0x0FFFFFFF;
            t.meta(tick, 0x01, "x");
        }
        t.note(tick, tick + 10, 60).end(tick + 10);
        QTest::newRow("note later than 2^32 ticks") << smf({t}) << 3;
    }
}

void TestPhraseconv::refusedFiles()
{
    QFETCH(QByteArray, input);
    QFETCH(int, result);
    const EngineRun run = runEngine(input);
    QCOMPARE(run.result, result);
}

// ---- single cases --------------------------------------------------------

void TestPhraseconv::quarterNoteIs49Bytes()
{
    const EngineRun run = runEngine(quarterNoteSong());
    QCOMPARE(run.result, kOk);
    QCOMPARE(run.output.size(), 49);
    // The first 34 bytes are the header: the length 80 01 is 384 with the low byte first, 60 is
    // the beat of 96, 04 the beats, then the 12-byte name. Three records of 5 bytes follow, 34 +
    // 15 = 49. In the note record the duration 00 60 has its high byte first.
    QCOMPARE(run.output, QByteArray::fromHex("504d4f52 31000000 01000000 80010000 00 60 04 000000"
                                             "556e7469746c656420202020"
                                             "003c640060 80ff010000 00fc000000"));
}

void TestPhraseconv::missingInput()
{
    QTemporaryDir dir;
    // constData points into these arrays, so they are named variables that outlive the call of
    // Phraseconv_execute.
    const QByteArray in = QFile::encodeName(dir.filePath("missing.mid"));
    const QByteArray out = QFile::encodeName(dir.filePath("out.dat"));
    Phraseconv_initialize();
    Phraseconv.inputFileName = in.constData();
    Phraseconv.outputFileName = out.constData();
    Phraseconv_settracestream(nullptr);
    s_progress.clear();
    Phraseconv_setprogressnotifier(&recordProgress);
    QCOMPARE(Phraseconv_execute(), int(PHRASECONV_ERROR_OPEN));
    // A single report of 0 shows that the run started and stopped at the open, before any further
    // progress.
    QCOMPARE(s_progress, QList<unsigned long>{0});
    // The output must not be created before the input has been opened.
    QVERIFY(!QFile::exists(dir.filePath("out.dat")));
    Phraseconv_initialize();
}

void TestPhraseconv::unwritableOutput()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("in.mid"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(quarterNoteSong());
    file.close();
    const QByteArray in = QFile::encodeName(file.fileName());
    // The folder does not exist, so the output cannot be created although the input is good.
    const QByteArray out = QFile::encodeName(dir.filePath("no/such/folder/out.dat"));
    Phraseconv_initialize();
    Phraseconv.inputFileName = in.constData();
    Phraseconv.outputFileName = out.constData();
    Phraseconv_settracestream(nullptr);
    QCOMPARE(Phraseconv_execute(), int(PHRASECONV_ERROR_OUTPUT));
    // On Linux this device can be opened but refuses every write for lack of space. It covers a
    // failure while writing, where the folder above covers a failure to create. The input setting
    // from the first run is reused.
    if (QFile::exists("/dev/full")) {
        Phraseconv.outputFileName = "/dev/full";
        QCOMPARE(Phraseconv_execute(), int(PHRASECONV_ERROR_OUTPUT));
    }
    Phraseconv_initialize();
}

void TestPhraseconv::recordLimit_data()
{
    QTest::addColumn<int>("notes");
    QTest::addColumn<int>("result");
    // Notes one tick apart from tick 29 at 96 ticks a quarter: the end record
    // fits in one record, so n notes give n + 1 records.
    QTest::newRow("1638 records") << 1637 << kOk;
    // The last of 1637 notes starts at 29 + 1636 = 1665, and five measures end at 1920, so the end
    // delta is 255, the most one record holds. One note more gives 1639 records and passes the
    // limit.
    QTest::newRow("1639 records") << 1638 << int(PHRASECONV_ERROR_SIZE);
}

void TestPhraseconv::recordLimit()
{
    QFETCH(int, notes);
    QFETCH(int, result);
    Track t;
    for (int i = 0; i < notes; ++i)
        t.note(quint64(29 + i), quint64(30 + i), 36 + i % 48);
    t.end(quint64(29 + notes));
    const EngineRun run = runEngine(smf({t}, 96));
    QCOMPARE(run.result, result);
    if (result == kOk) {
        // 34 header bytes and 1638 records of 5 bytes, the largest phrase accepted.
        QCOMPARE(run.output.size(), 34 + 8190);
        QCOMPARE(run.output.mid(34, 5), noteRecord(29, 36, 100, 1));
        QCOMPARE(run.output.right(5), endRecord(255));
    }
}

void TestPhraseconv::eventTableLimit_data()
{
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("result");
    // The limit is reached one event early because the engine adds an end entry of its own: 81999
    // kept events fill 82000 places.
    QTest::newRow("81999 events") << 81999 << kOk;
    QTest::newRow("82000 events") << 82000 << int(PHRASECONV_ERROR_SIZE);
}

void TestPhraseconv::eventTableLimit()
{
    QFETCH(int, kept);
    QFETCH(int, result);
    // One note, then note-offs of another key, all with running status.
    Track t;
    t.note(0, 1, 60);
    t.at(1, {0x80, 10, 64});
    QByteArray rest;
    // The note gives two events and the first note-off of key 10 a third, so counting from 3
    // brings the total to kept. The deltas are 0, so the raw bytes leave the time at 1, as end(1)
    // expects.
    for (int i = 3; i < kept; ++i)
        rest.append(bytes({0x00, 10, 64}));
    t.raw(rest);
    t.end(1);
    const EngineRun run = runEngine(smf({t}, 96));
    QCOMPARE(run.result, result);
    if (result == kOk) {
        int count = 0;
        Phraseconv_eventtable(&count);
        // One more than the events in the file, for the end entry.
        QCOMPARE(count, kept + 1);
        QCOMPARE(run.output.mid(34, 5), noteRecord(0, 60, 100, 1));
    } else {
        // Exceeding the table must leave no partial output behind.
        QVERIFY(!run.outputExists);
    }
}

void TestPhraseconv::signatureTableLimit_data()
{
    QTest::addColumn<int>("signatures");
    QTest::addColumn<int>("result");
    // Unlike the event table, this one gets no extra entry, so 82000 signatures fit exactly.
    QTest::newRow("82000 signatures") << 82000 << kOk;
    QTest::newRow("82001 signatures") << 82001 << int(PHRASECONV_ERROR_SIZE);
    QTest::newRow("100000 signatures") << 100000 << int(PHRASECONV_ERROR_SIZE);
}

void TestPhraseconv::signatureTableLimit()
{
    QFETCH(int, signatures);
    QFETCH(int, result);
    Track t;
    QByteArray all;
    // A complete 4/4 signature event with delta 0. All copies lie on tick 0, so the note that
    // follows keeps its place and the phrase stays the same however many there are.
    const QByteArray one = bytes({0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08});
    for (int i = 0; i < signatures; ++i)
        all.append(one);
    t.raw(all).note(0, 480, 60).end(480);
    const EngineRun run = runEngine(smf({t}));
    QCOMPARE(run.result, result);
    if (result == kOk) {
        int count = 0;
        Phraseconv_beattable(&count);
        // Repeated equal signatures are stored one by one, not merged; otherwise the limit could
        // not be reached this way.
        QCOMPARE(count, signatures);
        QCOMPARE(run.output, kQuarterNotePhrase);
    }
}

void TestPhraseconv::progressReports()
{
    Track a;
    a.timeSignature(0, 4, 2).end(0);
    Track b;
    b.note(0, 480, 60).end(480);
    Track c;
    c.note(480, 960, 62).end(960);
    s_progress.clear();
    Phraseconv_setprogressnotifier(&recordProgress);
    QCOMPARE(runEngine(smf({a, b, c})).result, kOk);
    QVERIFY(!s_progress.isEmpty());
    QCOMPARE(s_progress.first(), 0ul);
    QCOMPARE(s_progress.last(), 100ul);
    // With three tracks the values 2, 14, 26 and 38 lie 12 apart. The check asks that these be
    // present and lets others come between them.
    for (unsigned long v : {2ul, 14ul, 26ul, 38ul, 40ul, 60ul, 98ul})
        QVERIFY2(s_progress.contains(v), qPrintable(QString::number(v)));
    // Strictly rising: a value reported twice fails as well as one that goes back.
    for (int i = 1; i < s_progress.size(); ++i)
        QVERIFY(s_progress.at(i) > s_progress.at(i - 1));
}

void TestPhraseconv::progressWithoutNotifier()
{
    // A null notifier is a valid setting, and the run must not call through it.
    Phraseconv_setprogressnotifier(nullptr);
    QCOMPARE(runEngine(quarterNoteSong()).result, kOk);
}

void TestPhraseconv::traceLines()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("in.mid"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    Track conductor;
    conductor.timeSignature(0, 4, 2).end(0);
    Track notes;
    // The program change yields no phrase data, but the trace still has to mention it, as checked
    // below.
    notes.at(0, {0xC0, 5}).note(0, 480, 60).end(480);
    file.write(smf({conductor, notes}));
    file.close();
    const QByteArray in = QFile::encodeName(file.fileName());
    const QByteArray out = QFile::encodeName(dir.filePath("out.dat"));

    FILE *sink = std::tmpfile();
    QVERIFY(sink);
    Phraseconv_initialize();
    Phraseconv.inputFileName = in.constData();
    Phraseconv.outputFileName = out.constData();
    Phraseconv_settracestream(sink);
    const int result = Phraseconv_execute();
    // The stream is detached before the result is compared, so a failing comparison cannot leave
    // the engine writing to sink.
    Phraseconv_settracestream(nullptr);
    Phraseconv_initialize();
    QCOMPARE(result, kOk);

    // The engine wrote through the same FILE, so the position is at the end and must go back
    // before reading.
    std::rewind(sink);
    QByteArray text;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, sink)) > 0)
        text.append(buffer, qsizetype(got));
    std::fclose(sink);
    const QList<QByteArray> lines = text.split('\n');
    // Whole lines are compared, trailing spaces included. The track length of 12 is the
    // conductor's: 8 bytes of signature event and 4 of end of track. The measure tick of 1920 is 4
    // * 480, so the trace speaks in file ticks.
    for (const char *line : {"SMF Header Check -> 4d 54 68 64 -> OK!", "SMF Format = 1", "Number of Track =  2",
                             "DeltaTime = 480", "Track00 Identifier=4d 54 72 6b -> OK!", "Track Length = 12",
                             "DataArrayCount = 2", "BeatArrayCount = 1", "Array Data:",
                             "Count / Time   /Command/Data1 /Data2 ", "    0 :      0 / 0x90  /  60 / 100 ",
                             "Beat Array Data", "Time   /MeasureTick", "     0 /  1920"})
        QVERIFY2(lines.contains(line), line);
    QVERIFY(text.contains("CountedClock = 0 TotalClock = 480 End Of Track 01\n"));
    QVERIFY(text.contains("NoteOn Key = 60 Velocity = 100"));
    QVERIFY(text.contains("Program Change (Don't Care)"));
    QVERIFY(text.contains("BeatData -> MeasureTick = 1920"));
}

void TestPhraseconv::sortedTable()
{
    // Two tracks interleave; events of one tick keep the track order.
    Track a;
    a.cc(0, 1, 1).cc(480, 1, 2).cc(960, 1, 3).end(960);
    Track b;
    b.cc(240, 2, 1).cc(480, 2, 2).cc(1200, 2, 3).end(1200);
    QCOMPARE(runEngine(smf({a, b})).result, kOk);
    int count = 0;
    const PhraseconvEvent *events = Phraseconv_eventtable(&count);
    // Six control changes and one end entry, which takes the later of the two track ends, 1200.
    QCOMPARE(count, 7);
    const QList<QList<quint32>> expected = {{0, 0xB0, 1, 1},    {240, 0xB0, 2, 1}, {480, 0xB0, 1, 2},
                                            {480, 0xB0, 2, 2},  {960, 0xB0, 1, 3}, {1200, 0xB0, 2, 3},
                                            {1200, 0xFC, 0, 0}};
    for (int i = 0; i < count; ++i) {
        // One list per entry makes QCOMPARE check time, kind and both data bytes together. The
        // times are still file ticks, not yet divided by 5.
        const QList<quint32> got = {events[i].time, events[i].kind, events[i].data1, events[i].data2};
        QCOMPARE(got, expected.at(i));
    }
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPhraseconv)
#include "tst_phraseconv.moc"
