// The event vocabulary of the converter's filter and the Qt front that runs
// the process-wide engine: parameters into settings, results, song names,
// progress and one conversion at a time.
#include "dm/source/phrase/PhraseConvertEvents.h"
#include "dm/source/phrase/PhraseConverter.h"
#include "dm/source/phrase/Phraseconv.h"
#include "tests/phrase/PhraseFixtures.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace kov::test;
using kov::dman::etc::PhraseConverter;
using kov::dman::etc::PhraseConverterParameter;
using kov::dman::etc::PhraseConvertEvents;
using Event = PhraseConvertEvents::E;

namespace {

const QByteArray kQuarterNotePhrase = quarterNotePhrase();

} // namespace

// The converter objects are fronts for one engine whose settings sit in the global Phraseconv.
// Whatever a test sets there stays for the next one unless it is initialized again.
class TestPhraseConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void settingTexts_data();
    void settingTexts();
    void displayTexts_data();
    void displayTexts();
    void allEvents();
    void everyEventRoundTrips();
    void parameterIntoSettings_data();
    void parameterIntoSettings();
    void results_data();
    void results();
    void songNameReplacer_data();
    void songNameReplacer();
    void songNameInTheHeader();
    void progressSignal();
    void conversionsFromTwoThreads();
};

void TestPhraseConverter::initTestCase()
{
    Phraseconv_settracestream(nullptr);
}

void TestPhraseConverter::settingTexts_data()
{
    // The event numbers are 0 for notes, 1 for pitch bend, then controller n at n + 2: CC007 is 9
    // and CC101 is 103. The number after that, 104, means unknown.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("event");
    QTest::newRow("Note") << "Note" << 0;
    QTest::newRow("PitchBend") << "PitchBend" << 1;
    QTest::newRow("CC000") << "CC000" << 2;
    QTest::newRow("CC007") << "CC007" << 9;
    QTest::newRow("CC101") << "CC101" << 103;
    // Matching is exact: upper case, three digits, and no controller above 101. "cc101", "CC7" and
    // "CC102" therefore all count as unknown instead of being read generously.
    QTest::newRow("lower case") << "cc101" << 104;
    QTest::newRow("CC") << "CC" << 104;
    QTest::newRow("CC102") << "CC102" << 104;
    QTest::newRow("CC7") << "CC7" << 104;
    QTest::newRow("empty") << "" << 104;
}

void TestPhraseConverter::settingTexts()
{
    QFETCH(QString, text);
    QFETCH(int, event);
    QCOMPARE(int(PhraseConvertEvents::settingTextToEnum(text)), event);
    // The way back is checked for known events only. Many texts lead to unknown, and that value
    // turns into an empty text, as displayTexts() checks.
    if (event != PhraseConvertEvents::Unknown)
        QCOMPARE(PhraseConvertEvents::toSettingText(Event(event)), text);
}

void TestPhraseConverter::displayTexts_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("text");
    QTest::newRow("note") << 0 << "Note On/Off";
    QTest::newRow("pitch bend") << 1 << "Pitch Bend";
    QTest::newRow("bank") << 2 << "CC000:Bank MSB";
    QTest::newRow("modulation") << 3 << "CC001:Modulat";
    // A controller without a name still shows its number and the colon. everyEventRoundTrips()
    // uses that trailing colon to tell named from unnamed ones.
    QTest::newRow("unnamed") << 4 << "CC002:";
    QTest::newRow("porta on/off") << 2 + 65 << "CC065:PortaOn/Off";
    QTest::newRow("88 unnamed") << 2 + 88 << "CC088:";
    QTest::newRow("RPN MSB") << 103 << "CC101:RPN MSB";
    QTest::newRow("unknown") << 104 << "";
    // The number does not belong to an event and is forced into the enum by the cast. The lookup
    // has to return an empty text for it, as it does for 104 at the upper end.
    QTest::newRow("negative") << -1 << "";
}

void TestPhraseConverter::displayTexts()
{
    QFETCH(int, event);
    QFETCH(QString, text);
    QCOMPARE(PhraseConvertEvents::toDisplayText(Event(event)), text);
    if (event < 0 || event > 103)
        QCOMPARE(PhraseConvertEvents::toSettingText(Event(event)), QString());
}

void TestPhraseConverter::allEvents()
{
    const QSet<Event> all = PhraseConvertEvents::allEvents();
    // Notes, pitch bend and the 102 controllers from 0 to 101 make 104; the unknown value is not
    // part of the set.
    QCOMPARE(all.size(), 104);
    QVERIFY(!all.contains(PhraseConvertEvents::Unknown));
    QVERIFY(all.contains(PhraseConvertEvents::Note) && all.contains(PhraseConvertEvents::CC101));
}

void TestPhraseConverter::everyEventRoundTrips()
{
    int named = 0;
    for (int e = 0; e < 104; ++e) {
        const QString text = PhraseConvertEvents::toSettingText(Event(e));
        QCOMPARE(int(PhraseConvertEvents::settingTextToEnum(text)), e);
        // Counting starts at 2 because the labels of notes and pitch bend have no number and
        // colon. Of the 102 controllers 27 have a name, and the other 75 end in a bare colon.
        if (e >= 2 && !PhraseConvertEvents::toDisplayText(Event(e)).endsWith(':'))
            ++named;
    }
    QCOMPARE(named, 27);
}

void TestPhraseConverter::parameterIntoSettings_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<int>>("blocked");
    QTest::addColumn<int>("startMode");
    QTest::addColumn<int>("endMode");
    QTest::addColumn<QList<int>>("closedControllers"); // -1 notes, -2 pitch bend

    QTest::newRow("defaults") << 0 << 0 << QList<int>{} << 0 << 0 << QList<int>{};
    QTest::newRow("selected measures") << 3 << 2 << QList<int>{} << 3 << 2 << QList<int>{};
    // Modes outside the known range fall back to 0, where the row above keeps a start mode of 3
    // and an end mode of 2. Without this the engine would be handed a mode it does not know.
    QTest::newRow("start 7, end 3") << 7 << 3 << QList<int>{} << 0 << 0 << QList<int>{};
    QTest::newRow("negative modes") << -1 << -1 << QList<int>{} << 0 << 0 << QList<int>{};
    // Blocking the unknown event closes no switch. Taken as a controller it would be 104 - 2 =
    // 102, one past the last event, CC101.
    QTest::newRow("unknown text only") << 1 << 1 << QList<int>{104} << 1 << 1 << QList<int>{};
    // Event numbers become controller numbers by taking off 2, so 2 closes controller 0 and 103
    // closes controller 101, the two ends of the range.
    QTest::newRow("CC000 and CC101") << 2 << 1 << QList<int>{2, 103} << 2 << 1 << QList<int>{0, 101};
    QTest::newRow("notes and pitch bend") << 0 << 0 << QList<int>{0, 1} << 0 << 0 << QList<int>{-1, -2};
}

void TestPhraseConverter::parameterIntoSettings()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QList<int>, blocked);
    QFETCH(int, startMode);
    QFETCH(int, endMode);
    QFETCH(QList<int>, closedControllers);

    PhraseConverterParameter p;
    p.channel = 5;
    // The casts let a row put values into the enums that they do not define, such as 7 or -1,
    // which is what the fallback rows need.
    p.start = PhraseConverterParameter::Start(start);
    p.end = PhraseConverterParameter::End(end);
    p.fromMeasure = 12;
    p.toMeasure = 34;
    for (int e : blocked)
        p.blockingEvents.insert(Event(e));
    PhraseConverter converter;
    // The engine's settings are global and may still hold those of an earlier row or test, so they
    // are set to their defaults before the parameter is applied.
    Phraseconv_initialize();
    converter.assignPhraseConveterParameter(&p);
    QCOMPARE(Phraseconv.channel, 5);
    QCOMPARE(Phraseconv.startMode, startMode);
    QCOMPARE(Phraseconv.endMode, endMode);
    // The measures are passed on unchanged whatever the mode, also in the rows where the mode
    // itself fell back to 0.
    QCOMPARE(Phraseconv.startMeasure, 12);
    QCOMPARE(Phraseconv.endMeasure, 34);
    // The parameter lists what is blocked and the engine holds what may pass, so a blocked event
    // has to arrive as 0 and every other as 1.
    QCOMPARE(Phraseconv.notePass, closedControllers.contains(-1) ? 0 : 1);
    QCOMPARE(Phraseconv.pitchBendPass, closedControllers.contains(-2) ? 0 : 1);
    // Every controller is looked at, not just the blocked ones, so a switch closed one place too
    // high or too low is caught.
    for (int n = 0; n < PHRASECONV_CONTROL_CHANGES; ++n)
        QCOMPARE(Phraseconv.controlChangePass[n], closedControllers.contains(n) ? 0 : 1);
    // Leaves the global settings at their defaults, so closed switches do not leak into the
    // conversions of later tests.
    Phraseconv_initialize();
}

void TestPhraseConverter::results_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("writableOutput");
    QTest::addColumn<int>("result");
    QTest::newRow("success") << quarterNoteSong() << 0 << true << 0;
    QTest::newRow("missing input") << QByteArray() << 0 << true << 1;
    // MIDI channels are numbered from 0 to 15 here, so 16 matches no event. The converter takes it
    // as it is and finds nothing; falling back to a valid channel is left to the code that loads
    // the stored settings.
    QTest::newRow("channel 16 matches nothing") << quarterNoteSong() << 16 << true << 2;
    QTest::newRow("not a Standard MIDI File") << QByteArray("RIFF....WAVE") << 0 << true << 4;
    QTest::newRow("output cannot be created") << quarterNoteSong() << 0 << false << 5;
}

void TestPhraseConverter::results()
{
    QFETCH(QByteArray, input);
    QFETCH(int, channel);
    QFETCH(bool, writableOutput);
    QFETCH(int, result);
    QTemporaryDir dir;
    const QString source = dir.filePath("song.mid");
    if (!input.isEmpty())
        QVERIFY(writeFile(source, input));
    // The folder "missing" is never made, so opening the output fails although the input is good.
    const QString destination = writableOutput ? dir.filePath("out.dat") : dir.filePath("missing/out.dat");
    PhraseConverterParameter p;
    p.channel = channel;
    PhraseConverter converter;
    QCOMPARE(converter.execute(&p, source, destination), result);
    // The bytes are compared only on success; the failing rows are judged by their return value
    // alone.
    if (result == 0)
        QCOMPARE(readFile(destination), kQuarterNotePhrase);
    // The engine keeps no pointer into the front's path buffers.
    QCOMPARE(QByteArray(Phraseconv.inputFileName), QByteArray("test.mid"));
}

void TestPhraseConverter::songNameReplacer_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("printable") << QByteArray("Grand Piano!") << QByteArray("Grand Piano!");
    // The literals are split because a hex escape would swallow a following B, C or D as another
    // digit. They hold 11 bytes, and the length of 12 takes in the closing NUL, which becomes the
    // fourth blank at the end of the expected name.
    QTest::newRow("control and high bytes") << QByteArray("A\x01" "B\x7F" "C\xE9" "D\t   ", 12)
                                            << QByteArray("A_B_C_D_    ");
    QTest::newRow("NUL becomes a blank") << QByteArray("AB\0CD\0\0\0\0\0\0\0", 12) << QByteArray("AB CD       ");
}

void TestPhraseConverter::songNameReplacer()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, expected);
    char buffer[13] = {};
    std::memcpy(buffer, name.constData(), 12);
    // The byte after the 12 that may be changed is a guard. A replacement that runs one too far,
    // or adds a terminator, would alter the 'Z'.
    buffer[12] = 'Z';
    replaceSongName(buffer, 12);
    QCOMPARE(QByteArray(buffer, 12), expected);
    QCOMPARE(buffer[12], 'Z');
}

void TestPhraseConverter::songNameInTheHeader()
{
    Track t;
    t.name(0, QByteArray("Song\x01\xFFName!!", 12)).timeSignature(0, 4, 2).note(0, 480, 60).end(480);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("a.mid"), smf({t})));
    PhraseConverterParameter p;
    PhraseConverter converter;
    QCOMPARE(converter.execute(&p, dir.filePath("a.mid"), dir.filePath("a.dat")), 0);
    // The name takes up bytes 22 to 33 of the phrase. Here the replacement is checked through a
    // whole conversion: the two unprintable bytes arrive as underscores.
    QCOMPARE(readFile(dir.filePath("a.dat")).mid(22, 12), QByteArray("Song__Name!!"));
}

void TestPhraseConverter::progressSignal()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("a.mid"), quarterNoteSong()));
    PhraseConverterParameter p;
    PhraseConverter converter;
    QSignalSpy spy(&converter, &PhraseConverter::progress);
    QCOMPARE(converter.execute(&p, dir.filePath("a.mid"), dir.filePath("a.dat")), 0);
    // Five is a lower bound only; just the first and the last report are fixed, at 0 and 100 of
    // 100.
    QVERIFY(spy.size() >= 5);
    QCOMPARE(spy.first(), (QList<QVariant>{0, 100}));
    QCOMPARE(spy.last(), (QList<QVariant>{100, 100}));

    // A converter that is not running gets no report.
    PhraseConverter idle;
    QSignalSpy idleSpy(&idle, &PhraseConverter::progress);
    // This free function is not tied to an object, so it has to find the converter that is
    // running. With none running the call must go nowhere, even though converter objects exist.
    emitCurrentProgress(50, 100);
    QCOMPARE(idleSpy.size(), 0);
}

void TestPhraseConverter::conversionsFromTwoThreads()
{
    // Two files that give different phrases, converted over and over from
    // two threads at once: every conversion sees its own input and output,
    // and no two run at the same time.
    QTemporaryDir dir;
    Track a;
    a.timeSignature(0, 4, 2);
    Track b;
    b.timeSignature(0, 3, 2);
    for (int i = 0; i < 1500; ++i) {
        a.note(quint64(i) * 10, quint64(i) * 10 + 5, 40 + i % 40);
        b.cc(quint64(i) * 7, 7, i % 128);
    }
    a.end(15000);
    b.end(15000);
    QVERIFY(writeFile(dir.filePath("a.mid"), smf({a})));
    QVERIFY(writeFile(dir.filePath("b.mid"), smf({b})));
    PhraseConverterParameter p;
    // Controller 7 is blocked for file a only, which has no controllers. File b consists of
    // nothing else, so if this setting slipped into the other thread's conversion, its phrase
    // would lose its events and no longer match.
    p.blockingEvents = {Event(2 + 7)};
    const QByteArray onlyNotes = [&] {
        PhraseConverter c;
        c.execute(&p, dir.filePath("a.mid"), dir.filePath("expected_a.dat"));
        return readFile(dir.filePath("expected_a.dat"));
    }();
    PhraseConverterParameter q;
    const QByteArray onlyControls = [&] {
        PhraseConverter c;
        c.execute(&q, dir.filePath("b.mid"), dir.filePath("expected_b.dat"));
        return readFile(dir.filePath("expected_b.dat"));
    }();
    // If both references were empty, a failed conversion could look like a match, so they are
    // checked before the threads start.
    QVERIFY(!onlyNotes.isEmpty() && !onlyControls.isEmpty());

    std::atomic<int> running{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> mismatches{0};
    auto work = [&](const PhraseConverterParameter &parameter, const QString &name, const QByteArray &expected) {
        for (int round = 0; round < 6; ++round) {
            PhraseConverter converter;
            // Direct: runs on the converting thread, inside the conversion.
            QObject::connect(&converter, &PhraseConverter::progress, &converter,
                             [&](int current, int) {
                                 // A start that finds the counter at anything but 0 has begun
                                 // before another conversion reported its end. The counter goes up
                                 // at the report of 0 and down at the report of 100.
                                 if (current == 0 && running.fetch_add(1) != 0)
                                     overlaps.fetch_add(1);
                                 if (current == 100)
                                     running.fetch_sub(1);
                             },
                             Qt::DirectConnection);
            // Each round has its own output, a0.dat to a5.dat and b0.dat to b5.dat, so a file left
            // by an earlier round cannot pass for the result of a later one.
            const QString out = dir.filePath(name + QString::number(round) + ".dat");
            // The output is read only if the conversion returned 0; any other return already
            // counts as a mismatch.
            if (converter.execute(&parameter, dir.filePath(name + ".mid"), out) != 0 || readFile(out) != expected)
                mismatches.fetch_add(1);
        }
    };
    // std::thread copies its arguments, and std::cref makes it pass references instead. The
    // referenced objects outlive the threads because both are joined below.
    std::thread first(work, std::cref(p), QStringLiteral("a"), std::cref(onlyNotes));
    std::thread second(work, std::cref(q), QStringLiteral("b"), std::cref(onlyControls));
    first.join();
    second.join();
    QCOMPARE(overlaps.load(), 0);
    QCOMPARE(mismatches.load(), 0);
    // Back at 0, every conversion that reported its start has also reported its end.
    QCOMPARE(running.load(), 0);
}

QTEST_GUILESS_MAIN(TestPhraseConverter)
#include "tst_phraseconverter.moc"
