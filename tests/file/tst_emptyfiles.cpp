// The empty ("Untitled") user-data files among the resources: regenerated
// and compared byte for byte, with their headers and sizes checked.
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/JdFile.h"
#include "toneeditor/data/BitPlaceCsvHandler.h"
#include "tools/emptyfiles/EmptyFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace kov::dman;
using kov::tools::EmptyFile;

namespace {

// Holds the shipped empty data files to what the generator makes, and checks that the file classes
// can read them for the keyboard models they serve. One group of tests compares generator output
// with the source tree and with the copies compiled in as resources; the other reads the
// resources, checks header, sizes and bodies, and looks up single default values. Loading depends
// on the static current model, so tests set it before they load and clear it at the end. A file
// that can't be opened reads as empty bytes and so shows up as a mismatch.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Path in the source tree, fixed at build time. Paths that start with ":/" instead name the copies
// built into the program.
const QString kResources = QStringLiteral(KOV_SOURCE_DIR "/resources");

} // namespace

class TestEmptyFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void generatedEqualsCommitted();
    void noOtherFiles();
    void headerAndSizes_data();
    void headerAndSizes();
    void emptyPhrase();
    void bodiesHoldTheDefaults_data();
    void bodiesHoldTheDefaults();
};

void TestEmptyFiles::generatedEqualsCommitted()
{
    const QList<EmptyFile> files = kov::tools::makeEmptyFiles();
    // Twelve files in each of two folders: six plain "Untitled" ones and six melody tones named by
    // type.
    QCOMPARE(files.size(), 24);
    for (const EmptyFile &entry : files) {
        QByteArray image;
        QCOMPARE(entry.file->save(image), file::AbstractFile::Error::None);
        const QByteArray committed = readAll(kResources + "/" + entry.relativePath);
        if (committed != image)
            QFAIL(qPrintable(entry.relativePath + " differs from what tools/emptyfiles makes; rerun it"));
        // The embedded copy must match as well; a file left out of the resource list reads as
        // empty and fails here.
        QCOMPARE(readAll(":/" + entry.relativePath), image);
    }
}

void TestEmptyFiles::noOtherFiles()
{
    QStringList expected;
    for (const EmptyFile &entry : kov::tools::makeEmptyFiles())
        expected.append(entry.relativePath);
    QStringList found;
    // Walks the tree on disk, so a leftover file that the generator no longer makes is found too.
    // Paths are taken relative to the resources folder to match relativePath.
    QDirIterator it(kResources + "/empty", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(kResources).relativeFilePath(it.next()));
    // Directory iteration has no promised order, so both lists are sorted before they are
    // compared.
    expected.sort();
    found.sort();
    QCOMPARE(found, expected);
}

void TestEmptyFiles::headerAndSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("bodySizes");
    QTest::addColumn<QList<int>>("categories");

    // The size is the header plus the bodies: 28 bytes come before a single body, 40 before two.
    // The layer tone shows the latter: 40 + 412 + 536 = 988.
    QTest::newRow("stage setting") << "Untitled.ZPF" << 28 + 11612 << QList<int>{11612} << QList<int>{2};
    QTest::newRow("phrase") << "Untitled.ZPH" << 28 + 44 << QList<int>{44} << QList<int>{35};
    QTest::newRow("layer tone") << "Untitled.ZLT" << 988 << QList<int>{412, 536} << QList<int>{3, 9};
    QTest::newRow("drum tone") << "Untitled.ZDR" << 40 + 412 + 6936 << QList<int>{412, 6936} << QList<int>{3, 6};
    QTest::newRow("song") << "Untitled.ZSQ" << 28 + 24 << QList<int>{24} << QList<int>{36};
    QTest::newRow("arpeggio") << "Untitled.ZAR" << 28 + 24 << QList<int>{24} << QList<int>{34};
    for (const char *type : {"Piano", "EPiano", "Organ", "Strings", "Guitar", "Various"})
        QTest::newRow(type) << QString("Untitled_%1.ZTN").arg(type) << 28 + 412 << QList<int>{412} << QList<int>{3};
}

void TestEmptyFiles::headerAndSizes()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QList<int>, bodySizes);
    QFETCH(QList<int>, categories);

    struct Folder {
        const char *dir;
        data::KeyboardInfo *model;
        quint32 version;
    };
    // Two models share the "586" folder and its version 3, while the third has its own folder with
    // version 4. Each file is therefore loaded under three models.
    const Folder folders[] = {{"586", data::rk586Info(), 3},
                              {"586", data::rk586v0100Info(), 3},
                              {"586v0110", data::rk586v0110Info(), 4}};
    for (const Folder &folder : folders) {
        const QByteArray image = readAll(QString(":/empty/%1/%2").arg(folder.dir, name));
        QCOMPARE(image.size(), size);
        // Expected start for "Untitled.ZPF": a zero byte, "ZPF", "F" and three zero bytes. The
        // explicit lengths are needed because a zero byte would otherwise end the literal.
        QCOMPARE(image.left(8), QByteArray(1, '\0') + name.right(3).toLatin1() + QByteArray("F\0\0\0", 4));
        QCOMPARE(file::JdFile::readUnsigned(image, 16), folder.version);

        // The model's own category finds it and loads it.
        data::KeyboardInfo::sm_nowKeyboard = folder.model;
        // Chooses the number to look up: with two bodies the second one's, so {3, 9} gives 9; a
        // lone body 3 is looked up as 5; others use their own number, so {35} gives 35.
        const data::DataCategory *category = data::DataCategory::fromPsId(
            sysex::PS::Category(categories.size() == 2 ? categories.at(1) : categories.at(0) == 3 ? 5 : categories.at(0)),
            0);
        QVERIFY(category);
        const auto f = category->getFileFormatter();
        QCOMPARE(f->load(image), file::AbstractFile::Error::None);
        QVERIFY(f->verifyData());
        // What is not body must be exactly the surplus the formatter reports, 28 or 40 bytes here,
        // so no stray bytes go unnoticed.
        QCOMPARE(f->surplusSize() + std::accumulate(bodySizes.begin(), bodySizes.end(), 0), size);
        const QList<file::JdFileBody> bodies = f->dataList();
        QCOMPARE(bodies.size(), bodySizes.size());
        for (int i = 0; i < bodies.size(); ++i) {
            QCOMPARE(int(bodies.at(i).category), categories.at(i));
            QCOMPARE(bodies.at(i).data.size(), bodySizes.at(i));
        }
        // The six typed melody tones belong to one category, so emptyData(0) is compared only for
        // categories with a single empty file.
        if (!name.startsWith("Untitled_"))
            QCOMPARE(category->emptyData(0), image);
    }
    // Clears the static model so that a later test can't lean on the last folder's.
    data::KeyboardInfo::sm_nowKeyboard = nullptr;
}

void TestEmptyFiles::emptyPhrase()
{
    const QByteArray p = kov::tools::emptyPhrase();
    // 34 bytes up to the end of the name plus 10 bytes of events. The size field checked below
    // repeats this total, so a change to the events must change both.
    QCOMPARE(p.size(), 44);
    QCOMPARE(p.left(4), QByteArray("PMOR"));
    QCOMPARE(file::JdFile::readUnsigned(p, 4), 44u);    // file size
    QCOMPARE(file::JdFile::readUnsigned(p, 8), 1u);
    // Four beats of 96 ticks make 384, which ties this field to the beat values checked next and
    // to the delta at the end.
    QCOMPARE(file::JdFile::readUnsigned(p, 12), 384u);  // one 4/4 measure
    QCOMPARE(quint8(p.at(17)), quint8(96));             // quarter-note beat
    QCOMPARE(quint8(p.at(18)), quint8(4));
    // The name field is twelve characters wide: "Untitled" has eight, and spaces fill the rest.
    QCOMPARE(p.mid(22, 12), QByteArray("Untitled    "));
    // A long delta of 384 ticks, then the end of the phrase.
    QCOMPARE(p.mid(34).toHex(' '), QByteArray("80 ff 01 00 00 00 fc 00 00 00"));
}

void TestEmptyFiles::bodiesHoldTheDefaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("body");
    QTest::addColumn<int>("category");
    // A key has three parts split by "|": a position, which may be empty, the attribute name and a
    // trailing index.
    QTest::addColumn<QString>("key");
    QTest::addColumn<uint>("value");
    // Attribute defaults, read back through the bit-placement tables.
    QTest::newRow("stage setting noise volume") << "Untitled.ZPF" << 0 << 2
                                                << "|PATCH_ETC_ADDITIONAL_DAMPER_RESONANCE_NOISE_VOLUME|0" << 8u;
    // 32 is the code of a space, so the name rows expect blanks, here at index 15 of zone 3's
    // name.
    QTest::newRow("stage setting zone 3 tone name") << "Untitled.ZPF" << 0 << 2 << "3|PATCH_TONE_NAME|15" << 32u;
    QTest::newRow("melody tone name") << "Untitled_Piano.ZTN" << 0 << 3 << "|TONE_TONE_NAME|0" << 32u;
    QTest::newRow("melody octave shift") << "Untitled_Organ.ZTN" << 0 << 3 << "|TONE_TONE_OCT_SHIFT|0" << 4u;
    QTest::newRow("layer tone's tone") << "Untitled.ZLT" << 0 << 3 << "|TONE_TONE_NAME|15" << 32u;
    QTest::newRow("drum instrument pitch envelope")
        << "Untitled.ZDR" << 1 << 6 << "127:2|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL|0" << 128u;
}

void TestEmptyFiles::bodiesHoldTheDefaults()
{
    QFETCH(QString, name);
    QFETCH(int, body);
    QFETCH(int, category);
    QFETCH(QString, key);
    QFETCH(uint, value);
    const QPair<const char *, data::KeyboardInfo *> folders[] = {{"586", data::rk586Info()},
                                                                 {"586v0110", data::rk586v0110Info()}};
    for (const auto &folder : folders) {
        // The data version a file must carry is the current model's.
        data::KeyboardInfo::sm_nowKeyboard = folder.second;
        const QByteArray image = readAll(QString(":/empty/%1/%2").arg(folder.first, name));
        QSharedPointer<file::JdFile> file;
        // The class is picked by suffix, and drum is the fallback. A new data row with another
        // suffix needs its own branch, or it would be loaded as a drum file.
        if (name.endsWith(".ZPF"))
            file.reset(new file::JdPerformanceDataFile);
        else if (name.endsWith(".ZTN"))
            file.reset(new file::JdMelodyDataFile);
        else if (name.endsWith(".ZLT"))
            file.reset(new file::JdLayerToneDataFile);
        else
            file.reset(new file::JdDrumDataFile);
        QCOMPARE(file->load(image), file::AbstractFile::Error::None);
        // Bodies exist only after a successful load, so the check above has to come before this
        // index.
        const file::JdFileBody b = file->dataList().at(body);
        QCOMPARE(int(b.category), category);
        const auto table = kov::ted::data::BitPlaceCsvHandler::binaryToPsTableHash(b.category, b.data);
        // Checked before the value, because looking up an absent key yields a default value and a
        // mistyped key would then look like a wrong number.
        QVERIFY2(table.contains(key), qPrintable(key));
        QCOMPARE(table.value(key), value);
    }
    data::KeyboardInfo::sm_nowKeyboard = nullptr;
}

QTEST_GUILESS_MAIN(TestEmptyFiles)
#include "tst_emptyfiles.moc"
