/*
 * Runs WaveDataGenerator on small waves in a temporary folder and checks what it writes: the
 * binary image, the C table of addresses and sizes, and the log of fill bytes. Constructing a Run
 * writes the input files for a list of Wave values; a test may then alter them, calls execute, and
 * reads the results back while the Run is alive. Failures are expected as thrown QString values.
 * An offset just below a bank boundary lets waves of a few bytes meet the bank rules without large
 * files.
 */
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/HeavyProcessMessenger.h"
#include "toneeditor/gui/developer/tools/WaveDataGenerator.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using kov::ted::data::HeavyProcessMessenger;
using kov::ted::data::WaveDataDivisionInfo;
using kov::ted::data::WaveDataGenerator;

namespace {

// A bank is 2^26 = 67108864 bytes, so shifting an address right by 26 gives its bank number.
constexpr quint64 kBank = quint64(1) << 26;

struct Wave {
    QString name;
    QString format; // "EDPCM", "Lossless", "PCM", "Store"
    QByteArray data;
};

// The suffix belongs to the data file's name: "Strings" in Lossless is stored as
// "Strings_l.wavedata". It has to agree with the name the generator looks for, or the wave counts
// as missing. Plain PCM and Store have no suffix.
QString suffixFor(const QString &format)
{
    if (format.contains(QLatin1String("EDPCM")))
        return QStringLiteral("_e");
    if (format.contains(QLatin1String("Lossless")))
        return QStringLiteral("_l");
    return QString();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // The marker keeps a missing file apart from an empty one; emptyList depends on this, as it
    // expects an image and a log that exist with no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Owns the temporary folder, which is deleted with its contents when the Run is destroyed.
struct Run {
    QTemporaryDir dir;
    QStringList params;
    QString dataDir() const { return dir.filePath(QStringLiteral("data")); }
    QString image() const { return dir.filePath(QStringLiteral("out/wavedata.bin")); }
    QString cSource() const { return dir.filePath(QStringLiteral("out/wavedata.c")); }
    QString log() const { return dir.filePath(QStringLiteral("out/fill.log")); }

    explicit Run(const QList<Wave> &waves)
    {
        // QFile doesn't create folders, so they must exist before any input or output file is
        // opened.
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        QDir(dir.path()).mkpath(QStringLiteral("params"));
        QDir(dir.path()).mkpath(QStringLiteral("out"));
        for (const Wave &wave : waves) {
            const QString param = dir.filePath(QStringLiteral("params/%1.waveparam").arg(wave.name));
            writeBytes(param, QStringLiteral("|WAVEPARAM_WAVE_FORMAT|0\t%1\n").arg(wave.format).toUtf8());
            writeBytes(QDir(dataDir()).filePath(wave.name + suffixFor(wave.format) + QStringLiteral(".wavedata")), wave.data);
            // The order of the waves becomes the order of the parameter files, and the tests
            // compare table rows with waves by index.
            params << param;
        }
    }
    void execute(quint32 offset, HeavyProcessMessenger *messenger = nullptr)
    {
        WaveDataGenerator::execute(params, dataDir(), dir.filePath(QStringLiteral("out")), cSource(), log(), messenger,
                                   WaveDataGenerator::s_divInfo, offset);
    }
    // (address, size) of every entry of the C table, in order.
    QList<QPair<quint64, quint64>> table() const
    {
        // Relies on the comments written into the C source; \s* also spans its line breaks. If the
        // generator's wording changes, no rows are found and no error is raised here.
        static const QRegularExpression entry(QStringLiteral("\\{ //WaveData\\s*(\\d+), // WAVEDATA_INFO_ADDRESS\\s*(\\d+), // WAVEDATA_INFO_SIZE"));
        QList<QPair<quint64, quint64>> rows;
        auto it = entry.globalMatch(QString::fromLatin1(readBytes(cSource())));
        while (it.hasNext()) {
            const auto match = it.next();
            rows.append({match.captured(1).toULongLong(), match.captured(2).toULongLong()});
        }
        return rows;
    }
};

} // namespace

class TestWaveDataGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fills_data();
    void fills();
    void byteRewrites_data();
    void byteRewrites();
    void layoutHoldsItsRules();
    void emptyList();
    void missingDataIsAnError();
    void unreadableParameterFileIsAnError();
    void progress();
    void bankHelpers();
};

// The offset stands the image where the examples need it in the wave memory,
// so the bank rules work on small files.
void TestWaveDataGenerator::fills_data()
{
    // The offset plus a position in the image gives the wave memory address used for the bank
    // rules; start is the position in the image alone. In "crosses a bank" the second wave would
    // begin at kBank - 50 and run over the boundary. 50 fill bytes reach the boundary and 8 more
    // follow, so 58 are logged and the wave starts at 108.
    QTest::addColumn<quint32>("offset");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("leading");   // bytes before the wave
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<int>("start");

    // A first wave of 50 bytes ends 50 bytes before a bank boundary.
    QTest::newRow("crosses a bank") << quint32(kBank - 100) << "Store" << "Piano01" << 50
                                    << "Piano01\tbyBank\t58\n" << 50 + 58;
    // Its last byte is the bank's last byte: moved all the same.
    QTest::newRow("ends on the boundary") << quint32(kBank - 150) << "Store" << "Piano01" << 50
                                          << "Piano01\tbyBank\t108\n" << 50 + 108;
    // 512 after the bank's start, then aligned in the image file.
    QTest::newRow("lossless crosses") << quint32(kBank - 100) << "Lossless" << "Strings" << 50
                                      << "Strings\tbyBank\t562\nStrings\tbyLossless\t412\n" << 1024;
    // 1000 is rounded up to 1024, the next multiple of 512, which takes 24 fill bytes.
    QTest::newRow("lossless aligned") << quint32(0) << "Lossless" << "Strings" << 1000
                                      << "Strings\tbyLossless\t24\n" << 1024;
    // A lossless wave with this name is exempt from the alignment: it stays at 1000 and nothing is
    // logged.
    QTest::newRow("lossless named NA") << quint32(0) << "Lossless" << "NA" << 1000 << "" << 1000;
    QTest::newRow("no fill") << quint32(0) << "EDPCM" << "Bass" << 1000 << "" << 1000;
}

void TestWaveDataGenerator::fills()
{
    QFETCH(quint32, offset);
    QFETCH(QString, format);
    QFETCH(QString, name);
    QFETCH(int, leading);
    QFETCH(QString, logLine);
    QFETCH(int, start);

    // The wave, the leading bytes and the fill have three different values, so a shifted or
    // overwritten region shows in the comparison.
    const QByteArray wave(100, char(0x11));
    Run run({{QStringLiteral("First"), QStringLiteral("Store"), QByteArray(leading, char(0x22))}, {name, format, wave}});
    run.execute(offset);

    QCOMPARE(QString::fromUtf8(readBytes(run.log())), logLine);
    const QByteArray image = readBytes(run.image());
    QCOMPARE(image.size(), start + 100);
    QCOMPARE(image.mid(leading, start - leading), QByteArray(start - leading, char(0xFF)));
    // The table holds positions in the image, without the offset added.
    QCOMPARE(run.table(), (QList<QPair<quint64, quint64>>{{0, quint64(leading)}, {quint64(start), 100}}));
}

void TestWaveDataGenerator::byteRewrites_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    // The low bits of 0x01 and 0x02 are 1 and 0; exchanged, they give 0x00 and 0x03. The explicit
    // length is needed because a zero byte would otherwise end the text.
    QTest::newRow("EDPCM swaps the low bits") << "EDPCM" << QByteArray("\x01\x02", 2) << QByteArray("\x00\x03", 2);
    QTest::newRow("PCM swaps the bytes") << "PCM" << QByteArray("\x01\x02", 2) << QByteArray("\x02\x01", 2);
    QTest::newRow("EDPCM drops an odd byte") << "EDPCM" << QByteArray("\x01\x02\x05", 3) << QByteArray("\x00\x03", 2);
    QTest::newRow("PCM drops an odd byte") << "PCM" << QByteArray("\x01\x02\x05", 3) << QByteArray("\x02\x01", 2);
    QTest::newRow("Store as it is") << "Store" << QByteArray("\x01\x02\x05", 3) << QByteArray("\x01\x02\x05", 3);
}

void TestWaveDataGenerator::byteRewrites()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    Run run({{QStringLiteral("W"), format, in}});
    run.execute(0);
    QCOMPARE(readBytes(run.image()), out);
    // The table must give the size after the rewrite, so three bytes of PCM are listed as 2.
    QCOMPARE(run.table(), (QList<QPair<quint64, quint64>>{{0, quint64(out.size())}}));
}

// Checked from the image and the table alone: no wave crosses a bank, lossless
// waves start on 512 bytes, everything between waves is 0xFF, and the table
// accounts for every byte of the image.
void TestWaveDataGenerator::layoutHoldsItsRules()
{
    // Only 3000 bytes are left in the first bank, while the sizes run from 300 to 1367 and add up
    // to 10002, so the layout has to deal with the boundary.
    const quint32 offset = quint32(kBank - 3000);
    QList<Wave> waves;
    const char *formats[] = {"EDPCM", "Lossless", "PCM", "Store"};
    for (int i = 0; i < 12; ++i) {
        QByteArray data(300 + 97 * i, char(0x10 + i));
        waves.append({QStringLiteral("W%1").arg(i), QString::fromLatin1(formats[i % 4]), data});
    }
    Run run(waves);
    run.execute(offset);

    const QByteArray image = readBytes(run.image());
    const auto table = run.table();
    QCOMPARE(table.size(), waves.size());
    quint64 covered = 0;
    quint64 end = 0;
    for (int i = 0; i < table.size(); ++i) {
        const quint64 address = table.at(i).first;
        const quint64 size = table.at(i).second;
        // Must hold before the subtraction below, because the values are unsigned and a smaller
        // address would wrap round to a huge gap.
        QVERIFY(address >= end);
        QCOMPARE(image.mid(qsizetype(end), qsizetype(address - end)), QByteArray(qsizetype(address - end), char(0xFF)));
        // Compares the banks of the first and last byte; the - 1 keeps the first byte after the
        // wave out of the check.
        QCOMPARE((address + offset) >> 26, (address + size - 1 + offset) >> 26);
        if (waves.at(i).format == QLatin1String("Lossless"))
            QCOMPARE(address % 512, 0u);
        // "EDPCM" contains "PCM", so this covers both formats that work on byte pairs. For those,
        // & ~1 rounds an odd size down, 3 to 2 for example.
        const bool pairs = waves.at(i).format.contains(QLatin1String("PCM"));
        QCOMPARE(size, quint64(pairs ? waves.at(i).data.size() & ~1 : waves.at(i).data.size()));
        // Adds the gap before the wave and the wave itself. Stray bytes after the last wave would
        // leave the sum short of the image size.
        covered += address - end + size;
        end = address + size;
    }
    QCOMPARE(covered, quint64(image.size()));
}

void TestWaveDataGenerator::emptyList()
{
    Run run({});
    run.execute(0);
    // With no waves the files are still written: an empty image, an empty log and a C source
    // without entries.
    QCOMPARE(readBytes(run.image()), QByteArray());
    QCOMPARE(readBytes(run.log()), QByteArray());
    QVERIFY(run.table().isEmpty());
    QVERIFY(QFileInfo::exists(run.cSource()));
}

void TestWaveDataGenerator::missingDataIsAnError()
{
    Run run({{QStringLiteral("A"), QStringLiteral("Store"), QByteArray(10, 'a')},
             {QStringLiteral("B"), QStringLiteral("Store"), QByteArray(10, 'b')}});
    writeBytes(run.image(), "previous image");
    // A is still present, so the error comes from the second wave, and nothing of A may have
    // replaced the earlier image by then.
    QVERIFY(QFile::remove(QDir(run.dataDir()).filePath(QStringLiteral("B.wavedata"))));
    try {
        run.execute(0);
        QFAIL("no error for a missing wave");
    } catch (const QString &error) {
        QVERIFY2(error.contains(QLatin1String("B.wavedata")), qPrintable(error));
    }
    QCOMPARE(readBytes(run.image()), QByteArray("previous image"));
    // The C source must not appear either, as it would describe an image that was not written.
    QVERIFY(!QFileInfo::exists(run.cSource()));
}

void TestWaveDataGenerator::unreadableParameterFileIsAnError()
{
    Run run({{QStringLiteral("A"), QStringLiteral("Store"), QByteArray(10, 'a')}});
    // This path is added after the Run has written its files, so it names a parameter file that
    // doesn't exist.
    run.params << run.dir.filePath(QStringLiteral("params/none.waveparam"));
    QVERIFY_THROWS_EXCEPTION(QString, run.execute(0));
}

void TestWaveDataGenerator::progress()
{
    Run run({{QStringLiteral("A"), QStringLiteral("Store"), QByteArray(10, 'a')},
             {QStringLiteral("B"), QStringLiteral("Store"), QByteArray(10, 'b')}});
    HeavyProcessMessenger messenger;
    // The spy has to be connected before execute, or it would miss the signal for 0.
    QSignalSpy spy(&messenger, &HeavyProcessMessenger::progressSignal);
    run.execute(0, &messenger);
    // Two waves give three signals, one at the start and one after each further half: 0, 0.5 and
    // 1.
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy.at(0).at(0).toDouble(), 0.0);
    QCOMPARE(spy.at(1).at(0).toDouble(), 0.5);
    QCOMPARE(spy.at(2).at(0).toDouble(), 1.0);
}

void TestWaveDataGenerator::bankHelpers()
{
    // kBank * 3 + 5 lies five bytes into the bank numbered 3, as banks count from 0.
    QCOMPARE(WaveDataGenerator::currentBankNumber(kBank * 3 + 5), 3u);
    QCOMPARE(WaveDataGenerator::nextBankStartAddress(100), quint32(kBank));
    QVERIFY(WaveDataGenerator::isSameBank(0, kBank - 1));
    // These two addresses are neighbours, but the first is the last byte of bank 0 and the second
    // the first byte of bank 1.
    QVERIFY(!WaveDataGenerator::isSameBank(kBank - 1, kBank));
}

KOV_FAMILY_TEST(TestWaveDataGenerator)
#include "tst_wavedatagenerator.moc"
