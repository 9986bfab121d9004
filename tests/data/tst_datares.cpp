/*
 * Checks the data resources of the 586 keyboard: the files in the source tree, the copies compiled
 * in under :/ and the output of DataResGenerator have to agree, and the content has to keep fixed
 * counts, field layouts and image sizes. The first tests compare whole files with the generator,
 * two more let it write into a temporary folder, and the others parse single tables and images. Qt
 * Test calls the private slots one after another with init() before each, and a slot ending in
 * _data supplies the rows for the slot it is named after.
 */
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "tools/datares/DataResGenerator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using kov::tools::DataResGenerator;
using namespace kov::dman::data;

namespace {

// A file that can't be opened and an empty file both give an empty array. Callers therefore notice
// an absent file through a failed comparison or the check for a final line feed.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both ends are included, so range(300, 319) holds 20 numbers. A first above last gives an empty
// list.
QList<int> range(int first, int last)
{
    QList<int> list;
    for (int i = first; i <= last; ++i)
        list << i;
    return list;
}

} // namespace

class TestDataRes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The selected model is a static shared by the whole process, so it is set again before each
    // test function and each data row.
    void init() { KeyboardInfo::sm_nowKeyboard = rk586Info(); }

    void committedTextMatchesGenerator()
    {
        const QMap<QString, QByteArray> texts = DataResGenerator::textResources();
        // The fixed count is needed because the loop visits what the generator returns: a resource
        // dropped there would otherwise go unnoticed.
        QCOMPARE(texts.size(), 24);
        // The keys are relative paths that fit both the source folder and the :/ root, so one key
        // finds both copies.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            const QString committed = QStringLiteral(KOV_RESOURCES_DIR "/") + it.key();
            QVERIFY2(readFile(committed) == it.value(), qPrintable(committed + " differs from the generator's output"));
            // What the program reads is what is committed.
            QCOMPARE(readFile(QStringLiteral(":/") + it.key()), it.value());
        }
    }

    void committedImagesMatchGenerator()
    {
        const QList<DataResGenerator::Image> images = DataResGenerator::imageResources();
        QCOMPARE(images.size(), 19);
        for (const DataResGenerator::Image &image : images) {
            const QString committed = QStringLiteral(KOV_RESOURCES_DIR "/") + image.path;
            const QImage onDisk(committed);
            QVERIFY2(!onDisk.isNull(), qPrintable(committed));
            // A loaded image may come back in another pixel format than the generator used, which
            // alone makes two QImages unequal. Converting first leaves the pixels as the thing
            // compared.
            QVERIFY2(onDisk.convertToFormat(image.image.format()) == image.image,
                     qPrintable(committed + " differs from the generator's output"));
            // The compiled-in copy just has to load here; its pixels are not compared.
            QVERIFY2(!QImage(QStringLiteral(":/") + image.path).isNull(), qPrintable(image.path));
        }
    }

    void writeAllRoundTrip()
    {
        // The folder and all that was written into it are deleted when this object goes out of
        // scope.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString error;
        QVERIFY2(DataResGenerator::writeAll(dir.path(), &error), qPrintable(error));
        const QMap<QString, QByteArray> texts = DataResGenerator::textResources();
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QCOMPARE(readFile(dir.filePath(it.key())), it.value());
        for (const DataResGenerator::Image &image : DataResGenerator::imageResources())
            QVERIFY(QImage(dir.filePath(image.path)).convertToFormat(image.image.format()) == image.image);
    }

    // Text resources have keys that begin with 586/, so a plain file of that name keeps the folder
    // from being made. The call must then return false and also leave a message.
    void writeFailureIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A file where the generator needs a folder.
        QFile blocker(dir.filePath("586"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        QVERIFY(!DataResGenerator::writeAll(dir.path(), &error));
        QVERIFY(!error.isEmpty());
    }

    // A line holds a key, a count and a list of tone numbers, presets before user areas. DRUM
    // lists 300 to 319 and 550 to 569, so 20 + 20 = 40. The three lists together cover 0 to 719
    // once: 480 + 40 + 200 = 720.
    void toneAreaTable()
    {
        const QList<QByteArray> lines = readFile(":/586/ToneArea.txt").split('\n');
        QCOMPARE(lines.size(), 4); // three lines, each ended by a line feed
        QVERIFY(lines.at(3).isEmpty());

        const QList<QByteArray> keys{"MELODY", "DRUM", "LAYERTONE"};
        const QList<int> counts{480, 40, 200};
        const QList<QList<int>> tones{range(0, 299) + range(370, 549), range(300, 319) + range(550, 569),
                                      range(320, 369) + range(570, 719)};
        for (int i = 0; i < 3; ++i) {
            const QList<QByteArray> fields = lines.at(i).split('\t');
            QCOMPARE(fields.size(), 3);
            QCOMPARE(fields.at(0), keys.at(i));
            QCOMPARE(fields.at(1).toInt(), counts.at(i));
            QVERIFY(fields.at(2).endsWith(','));
            QList<int> listed;
            for (const QByteArray &piece : fields.at(2).split(',')) {
                // The closing comma makes split() return an empty last piece, and toInt() would
                // turn that into a stray 0.
                if (!piece.isEmpty())
                    listed << piece.toInt();
            }
            QCOMPARE(listed, tones.at(i));
        }
    }

    void nameListCounts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("count");
        QTest::newRow("melody") << ":/586/PresetMelodyNameList.txt" << 300;
        QTest::newRow("drum") << ":/586/PresetDrumNameList.txt" << 20;
        QTest::newRow("layertone") << ":/586/PresetLayerNameList.txt" << 50;
        QTest::newRow("arpeggio") << ":/586/PresetArpeggioNameList.txt" << 100;
    }

    void nameListCounts()
    {
        QFETCH(QString, path);
        QFETCH(int, count);
        const QByteArray bytes = readFile(path);
        QVERIFY(bytes.endsWith('\n'));
        // Without the final line feed, split() adds no empty last element, so the number of pieces
        // is the number of names.
        const QList<QByteArray> lines = bytes.left(bytes.size() - 1).split('\n');
        QCOMPARE(lines.size(), count);
        QSet<QByteArray> distinct;
        for (const QByteArray &line : lines) {
            QVERIFY(!line.trimmed().isEmpty());
            // A tone name has room for 16 characters on the keyboard.
            QVERIFY2(line.size() <= 16, line.constData());
            // This is the printable ASCII range. It also rejects a carriage return, so a list
            // saved with CRLF line ends fails.
            for (char c : line)
                QVERIFY(c >= 0x20 && c <= 0x7E);
            distinct.insert(line);
        }
        QCOMPARE(distinct.size(), count);
        // The names the other pages do not name are absent.
        QVERIFY(!QFile::exists(":/586/PresetPatchNameList.txt"));
        QVERIFY(!QFile::exists(":/586/PresetPhraseNameList.txt"));
        QVERIFY(!QFile::exists(":/586/PresetSongNameList.txt"));
    }

    // A row has three tab-separated fields, and the last one is a name of 1 to 12 bytes. The set
    // drops duplicates, so its size equals the row count just when all names differ.
    void drumInstruments()
    {
        const QByteArray bytes = readFile(":/586/DrumInsts.txt");
        QVERIFY(bytes.endsWith('\n'));
        const QList<QByteArray> lines = bytes.left(bytes.size() - 1).split('\n');
        QCOMPARE(lines.size(), 291);
        QSet<QByteArray> names;
        for (const QByteArray &line : lines) {
            const QList<QByteArray> fields = line.split('\t');
            QCOMPARE(fields.size(), 3);
            QVERIFY(!fields.at(2).isEmpty() && fields.at(2).size() <= 12);
            names.insert(fields.at(2));
        }
        QCOMPARE(names.size(), 291);
    }

    // The first field repeats the row's position, so rows can't be moved without renumbering.
    // Names and split numbers must both be unique across the 440 rows.
    void layerToneSplits()
    {
        const QByteArray bytes = readFile(":/586/LayerToneSplits.txt");
        QVERIFY(bytes.endsWith('\n'));
        const QList<QByteArray> lines = bytes.left(bytes.size() - 1).split('\n');
        QCOMPARE(lines.size(), 440);
        QSet<QByteArray> names;
        QSet<int> splits;
        QHash<int, QPair<QByteArray, int>> rows;
        for (int i = 0; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines.at(i).split('\t');
            QCOMPARE(fields.size(), 5);
            QCOMPARE(fields.at(0).toInt(), i);
            QVERIFY(!fields.at(1).isEmpty() && fields.at(1).size() <= 12);
            const int split = fields.at(2).toInt();
            // toInt() gives 0 for text that is no number, and the lower bound of 4 catches that
            // too.
            QVERIFY(split >= 4 && split <= 707);
            QCOMPARE(fields.at(3), QByteArray("0"));
            QCOMPARE(fields.at(4), QByteArray("0"));
            names.insert(fields.at(1));
            splits.insert(split);
            rows.insert(i, {fields.at(1), split});
        }
        QCOMPARE(names.size(), 440);
        QCOMPARE(splits.size(), 440);
        // The checks above would still pass if two rows exchanged their split numbers, so some
        // rows are compared in full.
        QCOMPARE(rows.value(0), qMakePair(QByteArray("GrPiano1-L"), 6));
        QCOMPARE(rows.value(1), qMakePair(QByteArray("GrPiano1-R"), 7));
        QCOMPARE(rows.value(8), qMakePair(QByteArray("PianoAttack1"), 591));
        QCOMPARE(rows.value(437), qMakePair(QByteArray("Pulse Wave10"), 707));
        QCOMPARE(rows.value(438), qMakePair(QByteArray("White Noise"), 4));
        QCOMPARE(rows.value(439), qMakePair(QByteArray("Pink Noise"), 5));
    }

    void initByWave()
    {
        const QByteArray bytes = readFile(rk586Info()->initByWaveResourcePath());
        QVERIFY(bytes.endsWith('\n'));
        const QList<QByteArray> lines = bytes.left(bytes.size() - 1).split('\n');
        QCOMPARE(lines.size(), 800);
        for (const QByteArray &line : lines) {
            QVERIFY(line.endsWith(','));
            // The last comma ends the line, so 39 commas mean 39 values; cutting it off below
            // leaves 38 separators and the same 39 pieces.
            QCOMPARE(line.count(','), 39);
            for (const QByteArray &value : line.left(line.size() - 1).split(',')) {
                bool ok = false;
                // toUInt() also refuses a minus sign, so a value written as -1 fails.
                value.toUInt(&ok);
                QVERIFY(ok);
            }
        }
        QCOMPARE(lines.at(3), QByteArray("127,0,0,64,65133,512,512,512,8192,8192,8192,512,512,512,512,512,512,512,0,0,0,0,0,0,0,0,400,400,400,400,700,500,16256,16256,16256,16256,16256,0,0,"));
        QCOMPARE(lines.at(222), QByteArray("45,8192,0,64,4,512,512,512,8192,8192,8192,0,1020,1008,800,240,40,100,7168,10240,6144,4608,3072,3072,3072,0,1023,288,248,100,660,660,16256,16256,14336,0,0,0,0,"));
    }

    void allDataProgressImages()
    {
        // The keyboard's display image layout: 385 bytes, update byte 0.
        for (bool save : {false, true}) {
            // Starting at -1 lets the first image have no lit bit at all.
            int previousLit = -1;
            const QList<QByteArray> images = rk586Info()->lcdResouceList(save);
            QCOMPARE(images.size(), 8);
            for (const QByteArray &image : images) {
                QCOMPARE(image.size(), 385);
                QCOMPARE(image.at(384), '\0');
                int lit = 0;
                // The update byte at 384 is left out. The cast keeps a byte to its eight bits
                // whatever the sign of char, so 0xFF counts as 8.
                for (int i = 0; i < 384; ++i)
                    lit += qPopulationCount(quint8(image.at(i)));
                QVERIFY(lit > previousLit); // the bar grows with the progress
                previousLit = lit;
            }
            QVERIFY(images.first() != images.last());
        }
        // Catches a list that ignores the save flag.
        QVERIFY(rk586Info()->lcdResouceList(false).first() != rk586Info()->lcdResouceList(true).first());
    }

    // Seven base names in two sizes and five single images make 19 rows, the number of images
    // expected from the generator. The first name becomes :/images/tone24.png.
    void iconSizes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        for (const char *base : {"tone", "layertone", "drum", "phrase", "song", "arpeggiator", "setting"}) {
            QTest::addRow("%s24", base) << QStringLiteral(":/images/%1%2.png").arg(QLatin1String(base)).arg(24) << QSize(24, 24);
            QTest::addRow("%s16", base) << QStringLiteral(":/images/%1%2.png").arg(QLatin1String(base)).arg(16) << QSize(16, 16);
        }
        QTest::newRow("performance24") << ":/images/performance24_586.png" << QSize(24, 24);
        QTest::newRow("performance16") << ":/images/performance16_586.png" << QSize(16, 16);
        QTest::newRow("windowicon") << ":/images/windowicon_586.png" << QSize(64, 64);
        QTest::newRow("keyboard") << ":/images/keyboard_586.png" << QSize(96, 32);
        QTest::newRow("kbdbig") << ":/images/kbdbig_586.png" << QSize(384, 96);
    }

    void iconSizes()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
        QVERIFY(image.hasAlphaChannel());
    }
};

// Supplies main() and the application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDataRes)
#include "tst_datares.moc"
