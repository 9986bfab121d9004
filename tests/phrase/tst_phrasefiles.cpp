// Standard MIDI Files made by independent writers (csvmidi from committed
// text, mido from a committed script), read by the phrase converter and by
// midicsv: the events the converter keeps must be those midicsv lists, and
// every phrase it writes must keep the invariants of the phrase format.
#include "dm/source/phrase/PhraseConverter.h"
#include "dm/source/phrase/Phraseconv.h"
#include "tests/phrase/PhraseFixtures.h"
#include "tests/support/Waits.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>

using namespace kov::test;

namespace {

const QString kFixtures = QStringLiteral(KOV_SOURCE_DIR "/tests/phrase/fixtures");
const QString kPython = QStringLiteral("/usr/bin/python3");

// A tool that cannot be started, runs past kEventWaitMs, crashes or exits with a code other than 0
// gives false, and *out is then left untouched.
bool runTool(const QString &program, const QStringList &arguments, QByteArray *out = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kEventWaitMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return false;
    if (out)
        *out = process.readAllStandardOutput();
    return true;
}

// Rows are flat lists so that the tests can compare them directly with rows built from the
// converter's tables. The time must stay first, since the sorting below looks at element 0 only.
struct Listing {
    QList<QList<quint32>> events; // time, kind, data 1, data 2, sorted, end of song last
    QList<QList<quint32>> beats;  // time, measure length, signature
    int division = 0;
};

// What the converter must keep of a file, from midicsv's reading of it.
Listing listingFromMidicsv(const QByteArray &csv, int channel)
{
    Listing out;
    quint32 endTick = 0;
    for (const QByteArray &rawLine : csv.split('\n')) {
        const QList<QByteArray> f = rawLine.split(',');
        if (f.size() < 3)
            continue;
        const QByteArray type = f.at(2).trimmed();
        auto num = [&f](int i) { return f.at(i).trimmed().toUInt(); };
        const quint32 time = num(1);
        if (type == "Header") {
            out.division = int(num(5));
        } else if (type == "End_track") {
            // Tracks may end at different times; the song ends with the latest of them.
            endTick = std::max(endTick, time);
        } else if (type == "Time_signature") {
            // midicsv gives the denominator as a power of two, so 7/8 at division 96 has num(4) =
            // 3: 7 * 96 * 4 = 2688, shifted right by 3, is 336 ticks a measure, and the signature
            // is 7 * 256 + 8 = 1800. The division must already have been read from the Header
            // record.
            const quint32 measure = (num(3) * quint32(out.division) * 4u) >> num(4);
            out.beats.append({time, measure, num(3) * 256u + (1u << num(4))});
        } else if (type.endsWith("_c") && int(num(3)) == channel) {
            // A note on with velocity 0 means note off in MIDI and is listed as 0x80. Controllers
            // above 101 and other channel messages match no branch and are left out. A bend is a
            // 14-bit number split into 7-bit halves, low half first: the centre, 8192, becomes 0
            // and 64.
            if (type == "Note_on_c")
                out.events.append({time, num(5) == 0 ? 0x80u : 0x90u, num(4), num(5)});
            else if (type == "Note_off_c")
                out.events.append({time, 0x80u, num(4), num(5)});
            else if (type == "Control_c" && num(4) <= 101)
                out.events.append({time, 0xB0u, num(4), num(5)});
            else if (type == "Pitch_bend_c")
                out.events.append({time, 0xE0u, num(4) & 0x7F, num(4) >> 7});
        }
    }
    auto byTime = [](const QList<quint32> &a, const QList<quint32> &b) { return a.at(0) < b.at(0); };
    // midicsv lists one track after another, so the rows are merged by time. The sort has to be
    // stable to keep events of the same tick in the order of their tracks and of the file.
    std::stable_sort(out.events.begin(), out.events.end(), byTime);
    std::stable_sort(out.beats.begin(), out.beats.end(), byTime);
    // Added after the sort, so that it stays last even when other events fall on the same tick.
    out.events.append({endTick, 0xFCu, 0, 0});
    return out;
}

// The invariants of phrase data; an empty text when they hold.
QString phraseViolation(const QByteArray &p)
{
    // 39 bytes are the header of 34 and one record of 5. This comes first because the fixed
    // offsets read below rely on it.
    if (p.size() < 39 || p.left(4) != "PMOR")
        return "no header";
    // Little-endian. The casts to quint8 matter where char is signed: without them a byte of 0x80
    // or more would set all the higher bits.
    auto le = [&p](int at) {
        return quint32(quint8(p[at])) | quint32(quint8(p[at + 1])) << 8 | quint32(quint8(p[at + 2])) << 16
               | quint32(quint8(p[at + 3])) << 24;
    };
    const int records = (p.size() - 34) / 5;
    if ((p.size() - 34) % 5 != 0 || le(4) != quint32(p.size()) || p.size() >= 34 + 8192)
        return "size";
    if (le(8) != 1 || p[16] != 0 || p[19] != 0 || p[20] != 0 || p[21] != 0)
        return "fixed fields";
    const int beatLength = quint8(p[17]);
    const int beats = quint8(p[18]);
    if (!((beatLength == 96 && beats >= 2 && beats <= 8) || (beatLength == 48 && beats >= 2 && beats <= 16)))
        return "signature";
    const quint32 length = le(12);
    // The signature check has already ruled out a zero divisor. Beats of 48 with 7 to the measure
    // give 336, so a length of 1008 passes as three measures.
    if (length == 0 || length % quint32(beatLength * beats) != 0)
        return "length not whole measures";
    for (int i = 22; i < 34; ++i) {
        if (quint8(p[i]) < 0x20 || quint8(p[i]) > 0x7E)
            return "song name";
    }
    quint64 deltas = 0;
    for (int r = 0; r < records; ++r) {
        const char *rec = p.constData() + 34 + 5 * r;
        const quint8 kind = quint8(rec[1]);
        // Fails both for an end record before the last place and for a last record of another
        // kind, so exactly one is accepted.
        if ((kind == 0xFC) != (r == records - 1))
            return QStringLiteral("end record at %1").arg(r);
        if (kind == 0xFF) {
            // A long delta keeps its low byte in the usual delta place and the three higher ones
            // after the kind: 508 is 252 in rec[0] and 1 in rec[2], or 252 + 256.
            deltas += quint8(rec[0]) | quint32(quint8(rec[2])) << 8 | quint32(quint8(rec[3])) << 16
                      | quint32(quint8(rec[4])) << 24;
            if (r + 1 >= records || rec[5] != 0)
                return QStringLiteral("long delta at %1 not followed by delta 0").arg(r);
            continue;
        }
        deltas += quint8(rec[0]);
        if (kind == 0xAA) {
            // rec[5] and rec[6] are the delta and kind of the next record, read only once r shows
            // that there is one. The extended record carries the delta for the pair, hence the 0
            // in the note.
            if (r + 1 >= records || rec[5] != 0 || quint8(rec[6]) >= 0x80)
                return QStringLiteral("extended note at %1 not followed by a note").arg(r);
        } else if (kind == 0x80) {
            if (quint8(rec[2]) != 0xB0 && quint8(rec[2]) != 0xE0)
                return QStringLiteral("channel message at %1").arg(r);
        } else if (kind < 0x80) {
            if (quint8(rec[2]) == 0 || quint8(rec[2]) > 127 || quint8(rec[3]) > 0x7F)
                return QStringLiteral("note at %1").arg(r);
        } else if (kind != 0xFC) {
            return QStringLiteral("kind %1 at %2").arg(kind).arg(r);
        }
    }
    // Deltas and length round each quotient separately: they may differ by
    // the rounding of the two ends.
    if (deltas + 2 < length || deltas > quint64(length) + 2)
        return QStringLiteral("deltas %1 against length %2").arg(deltas).arg(length);
    // With a length of 1008, any sum of deltas from 1006 to 1010 gets here.
    return {};
}

} // namespace

// The order matters: initTestCase fills m_files or sets m_missing before the first data function
// runs. The rows are built from m_files, and the tests skip when m_missing has text.
class TestPhraseFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsLikeMidicsv_data();
    void readsLikeMidicsv();
    void phraseInvariants_data();
    void phraseInvariants();
    void csvFormat0Phrase();
    void allProducersRan();

private:
    QTemporaryDir m_dir;
    QStringList m_files;
    QString m_missing;
};

void TestPhraseFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    Phraseconv_setprogressnotifier(nullptr);
    Phraseconv_setphrasenamereplacer(nullptr);
    if (QStandardPaths::findExecutable("csvmidi").isEmpty() || QStandardPaths::findExecutable("midicsv").isEmpty()) {
        // Returning without a failure lets the later tests run and skip with this text; a failure
        // here would stop them.
        m_missing = "midicsv is not installed (the test command installs it)";
        return;
    }
    for (const QString &csv : QDir(kFixtures).entryList({"*.csv"}, QDir::Files, QDir::Name)) {
        const QString mid = m_dir.filePath(QFileInfo(csv).completeBaseName() + ".mid");
        QVERIFY2(runTool("csvmidi", {QDir(kFixtures).filePath(csv), mid}), qPrintable(csv));
        m_files.append(mid);
    }
    // Without mido the files of csvmidi are still read; the missing ones are
    // reported by the test that counts them.
    if (QFile::exists(kPython)
        && runTool(kPython, {QDir(kFixtures).filePath("make_mido_fixtures.py"), m_dir.path()})) {
        // The pattern separates the script's files from those already listed; a csv fixture named
        // mido_ something would be taken in twice.
        for (const QString &mid : QDir(m_dir.path()).entryList({"mido_*.mid"}, QDir::Files, QDir::Name))
            m_files.append(m_dir.filePath(mid));
    }
}

void TestPhraseFiles::readsLikeMidicsv_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("channel");
    for (const QString &file : m_files) {
        for (int channel = 0; channel < 4; ++channel)
            QTest::newRow(qPrintable(QFileInfo(file).fileName() + " channel " + QString::number(channel)))
                << file << channel;
    }
}

void TestPhraseFiles::readsLikeMidicsv()
{
    // This comes before QFETCH because without files the table has no rows to fetch from.
    if (!m_missing.isEmpty())
        QSKIP(qPrintable(m_missing));
    QFETCH(QString, file);
    QFETCH(int, channel);
    QByteArray csv;
    QVERIFY(runTool("midicsv", {file}, &csv));
    const Listing expected = listingFromMidicsv(csv, channel);

    EngineSettings settings;
    settings.channel = channel;
    const EngineRun run = runEngine(readFile(file), settings);
    // A channel without notes, controllers or bends converts to nothing.
    const bool nothing = std::none_of(expected.events.begin(), expected.events.end() - 1,
                                      [](const QList<quint32> &e) { return e.at(1) != 0x80; });
    // Note offs do not count as content, so a channel with nothing but note offs is expected to
    // give the track error too.
    QCOMPARE(run.result, nothing ? int(PHRASECONV_ERROR_TRACK) : int(PHRASECONV_OK));

    int count = 0;
    // Read after a track error as well: the tables must hold the file's events and beats even when
    // there is nothing to convert.
    const PhraseconvEvent *events = Phraseconv_eventtable(&count);
    QCOMPARE(count, int(expected.events.size()));
    for (int i = 0; i < count; ++i) {
        const QList<quint32> got = {events[i].time, events[i].kind, events[i].data1, events[i].data2};
        if (got != expected.events.at(i))
            QFAIL(qPrintable(QStringLiteral("event %1 differs").arg(i)));
    }
    int beatCount = 0;
    const PhraseconvBeat *beats = Phraseconv_beattable(&beatCount);
    QCOMPARE(beatCount, int(expected.beats.size()));
    for (int i = 0; i < beatCount; ++i) {
        const QList<quint32> got = {beats[i].time, beats[i].measureTick, beats[i].signature};
        QCOMPARE(got, expected.beats.at(i));
    }
}

void TestPhraseFiles::phraseInvariants_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("fromMeasure");
    QTest::addColumn<int>("toMeasure");
    const QList<QList<int>> ranges = {{0, 0, 1, 1}, {1, 0, 1, 1}, {2, 1, 1, 1}, {1, 1, 1, 1},
                                      {3, 0, 2, 1}, {3, 2, 2, 4}, {0, 2, 1, 3}, {1, 2, 1, 5}};
    for (const QString &file : m_files) {
        // The row name puts each measure beside its own choice, unlike the list: {3, 2, 2, 4}
        // becomes start 3/2 end 2/4.
        for (const QList<int> &r : ranges)
            QTest::newRow(qPrintable(QStringLiteral("%1 start %2/%3 end %4/%5")
                                         .arg(QFileInfo(file).fileName())
                                         .arg(r[0])
                                         .arg(r[2])
                                         .arg(r[1])
                                         .arg(r[3])))
                << file << r[0] << r[1] << r[2] << r[3];
    }
}

void TestPhraseFiles::phraseInvariants()
{
    if (!m_missing.isEmpty())
        QSKIP(qPrintable(m_missing));
    QFETCH(QString, file);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, fromMeasure);
    QFETCH(int, toMeasure);
    // The front's name replacer keeps the song name printable.
    Phraseconv_setphrasenamereplacer(&replaceSongName);
    const EngineRun run = runEngine(readFile(file), modes(start, end, fromMeasure, toMeasure));
    // Reset before any check can leave the function, so that later runs go without the replacer:
    // csvFormat0Phrase expects the name bytes 0x01 and 0xFF unchanged.
    Phraseconv_setphrasenamereplacer(nullptr);
    if (run.result == int(PHRASECONV_ERROR_SIZE))
        return; // a dense file may well be too long for one phrase
    QCOMPARE(run.result, int(PHRASECONV_OK));
    const QString violation = phraseViolation(run.output);
    QVERIFY2(violation.isEmpty(), qPrintable(violation));
}

void TestPhraseFiles::csvFormat0Phrase()
{
    if (!m_missing.isEmpty())
        QSKIP(qPrintable(m_missing));
    const QString file = m_dir.filePath("format0_prefixes.mid");
    const EngineRun run = runEngine(readFile(file));
    QCOMPARE(run.result, int(PHRASECONV_OK));
    // 7/8 at 96 ticks a quarter: measures of 336 ticks and beats of 48.
    const QByteArray expected =
        phrase(1008, 48, 7,
               {extendedRecord(0, 3, 0, 0), noteRecord(0, 48, 100, 48), extendedRecord(48, 0, 0, 7),
                noteRecord(0, 50, 101, 48), extendedRecord(96, 7, 0, 0), noteRecord(0, 52, 60, 56),
                noteRecord(156, 55, 90, 700), ccRecord(100, 1, 64), pitchBendRecord(100, 0, 32),
                longDeltaRecord(508), endRecord(0)},
               QByteArray("Format0\x01\xFFNam", 12));
    // The deltas add up to the length: 48 + 96 + 156 + 100 + 100 + 508 = 1008, three measures of
    // 336. Hex text makes a difference readable in the failure message.
    QCOMPARE(run.output.toHex(' '), expected.toHex(' '));
}

void TestPhraseFiles::allProducersRan()
{
    if (!m_missing.isEmpty())
        QSKIP(qPrintable(m_missing));
    // Two files come from csvmidi and two from the mido script. A new csv fixture changes both
    // numbers here, a new file from the script only the total of 4.
    if (m_files.size() == 2)
        QSKIP("python3-mido is not installed (the test command installs it)");
    QCOMPARE(m_files.size(), 4);
}

QTEST_GUILESS_MAIN(TestPhraseFiles)
#include "tst_phrasefiles.moc"
