// The data package list: element lines, the text file and replacing entries.
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/DataPackage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kov::dman::data;

// Checks the text form of a package entry and the list that holds such entries, using the category
// singletons and one fixed keyboard model. Single lines are parsed and printed first, then entries
// are added, replaced and removed in memory, and last the whole list goes through a file and back.
// The accepted area numbers follow the category, and the current model is a shared static that
// must be set before a test runs. Refused input is expected to leave the receiving object's area,
// path or list size as it was.
class TestDataPackage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so a case doesn't depend on
    // what an earlier one left in the static pointer.
    void init() { KeyboardInfo::sm_nowKeyboard = rk586Info(); }

    void elementLine();
    void parseLine_data();
    void parseLine();
    void appendReplacesSameArea();
    void areaFileNameList();
    void saveAndLoad();
    void loadRefusesOtherHeaders_data();
    void loadRefusesOtherHeaders();
};

void TestDataPackage::elementLine()
{
    const DataPackageElement e(melodyDataCategory(), 5, "/tmp/a.ZTN");
    QCOMPARE(e.toString(), QString("MELODY:5:/tmp/a.ZTN"));
    DataPackageElement back;
    QVERIFY(back.fromString(e.toString()));
    // QCOMPARE needs both sides to have the same type, hence the cast. Comparing pointers also
    // shows that parsing finds the shared category object instead of making an equal one.
    QCOMPARE(back.elementCategory, static_cast<const DataCategory *>(melodyDataCategory()));
    QCOMPARE(back.elementAreaNumber, 5);
    QCOMPARE(back.elementFilePath, QString("/tmp/a.ZTN"));
    // An element without a category has no line form and prints as an empty string.
    QVERIFY(DataPackageElement().toString().isEmpty());
}

void TestDataPackage::parseLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    // Areas count from 0: 179 passes and 180 in the next row fails, so a melody list ends at 179.
    QTest::newRow("melody 179") << "MELODY:179:/x.ZTN" << true;
    QTest::newRow("melody 180 past the areas") << "MELODY:180:/x.ZTN" << false;
    QTest::newRow("phrase 999") << "PHRASE:999:/p.ZPH" << true;
    QTest::newRow("negative area") << "DRUM:-1:/d.ZDR" << false;
    QTest::newRow("not a number") << "DRUM:one:/d.ZDR" << false;
    // Three separators give four fields, so a path holding a colon is refused rather than cut
    // short.
    QTest::newRow("path with separator") << "DRUM:1:/a:b.ZDR" << false;
    QTest::newRow("empty path") << "DRUM:1:" << false;
    QTest::newRow("setting has no areas") << "SPEC:0:/s.ZST" << false;
    QTest::newRow("unknown category") << "VOICE:0:/v" << false;
    QTest::newRow("empty line") << "" << false;
}

void TestDataPackage::parseLine()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    // Filled with known values first, so that a refused line can be seen to leave area and path
    // alone.
    DataPackageElement e(drumDataCategory(), 3, "/before");
    QCOMPARE(e.fromString(line), ok);
    if (!ok) {
        QCOMPARE(e.elementAreaNumber, 3);
        QCOMPARE(e.elementFilePath, QString("/before"));
    }
}

void TestDataPackage::appendReplacesSameArea()
{
    DataPackage p;
    p.append(DataPackageElement(drumDataCategory(), 2, "/a.ZDR"));
    p.append(DataPackageElement(melodyDataCategory(), 2, "/m.ZTN"));
    // Same category and area as the first entry, so it takes over index 0 instead of growing the
    // list. The melody entry shares only the number 2 and stays at index 1.
    p.append(DataPackageElement(drumDataCategory(), 2, "/b.ZDR"));
    QCOMPARE(p.packageElements().size(), 2);
    QCOMPARE(p.packageElements().at(0).elementFilePath, QString("/b.ZDR"));
    QCOMPARE(p.findSameAreaElement(melodyDataCategory(), 2), 1);
    QVERIFY(!p.exist(melodyDataCategory(), 3));
    QCOMPARE(p.elements(drumDataCategory()).size(), 1);
    // Removal closes the gap, which moves the melody entry from index 1 to 0; an index found
    // earlier is stale afterwards.
    p.remove(drumDataCategory(), 2);
    QCOMPARE(p.findSameAreaElement(melodyDataCategory(), 2), 0);
    p.clear();
    QVERIFY(p.packageElements().isEmpty());
}

void TestDataPackage::areaFileNameList()
{
    DataPackageElementList list;
    list.append(DataPackageElement(songDataCategory(), 3, "/first"));
    // Unlike DataPackage::append, a later entry for the same area does not win here: both lookups
    // below give "/first".
    list.append(DataPackageElement(songDataCategory(), 3, "/second"));
    list.append(DataPackageElement(songDataCategory(), 10, "/outside"));
    const QStringList names = list.toAreaFileNameList(songDataCategory(), rk586Info());
    // One name per song area of the model, 0 to 9, with blanks for areas without an entry; the
    // entry for area 10 falls outside and is dropped.
    QCOMPARE(names.size(), 10);
    QCOMPARE(names.at(3), QString("/first"));
    QVERIFY(names.at(0).isEmpty());
    DataPackageElement out;
    QVERIFY(list.getElementCopy(songDataCategory(), 3, &out));
    QCOMPARE(out.elementFilePath, QString("/first"));
    QVERIFY(!list.getElementCopy(songDataCategory(), 4, &out));
}

void TestDataPackage::saveAndLoad()
{
    QTemporaryDir dir;
    DataPackage p;
    p.append(DataPackageElement(layerToneDataCategory(), 149, "/l.ZLT"));
    p.append(DataPackageElement(arpeggioDataCategory(), 0, "/a.ZAR"));
    const QString file = dir.filePath("list.txt");
    QVERIFY(p.save(file));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Pins the exact bytes: title, keyboard line, then the entries in the order they were
    // appended, each line ended by a newline.
    QCOMPARE(f.readAll(), QByteArray("MORVE MUSIC DATA PACKAGE 2010\nKEYBOARD:WQ-8D\nLAYERTONE:149:/l.ZLT\nARPEGGIO:0:/a.ZAR\n"));

    DataPackage q;
    QVERIFY(q.load(file));
    QCOMPARE(q.packageKeyboardName(), QString("WQ-8D"));
    QCOMPARE(q.packageElements().size(), 2);
    QCOMPARE(q.packageElements().at(0).elementCategory, static_cast<const DataCategory *>(layerToneDataCategory()));
    QVERIFY(!q.load(dir.filePath("missing.txt")));
    QVERIFY(!p.save(dir.filePath("no/folder/list.txt")));
}

void TestDataPackage::loadRefusesOtherHeaders_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("count");
    QTest::newRow("valid") << QByteArray("MORVE MUSIC DATA PACKAGE 2010\nKEYBOARD:WQ-8D\nDRUM:1:/d\n") << true << 1;
    // The first entry has a separator too many and "X" has no fields, yet loading goes on.
    // "SONG:9:/s" counts although no newline follows it, which gives 1.
    QTest::newRow("bad lines skipped") << QByteArray("MORVE MUSIC DATA PACKAGE 2010\nKEYBOARD:WQ-8D\nDRUM:1:/a:b\nX\nSONG:9:/s") << true << 1;
    QTest::newRow("other title") << QByteArray("MORVE MUSIC DATA PACKAGE 2011\nKEYBOARD:WQ-8D\n") << false << 0;
    QTest::newRow("no keyboard line") << QByteArray("MORVE MUSIC DATA PACKAGE 2010\nMODEL:WQ-8D\n") << false << 0;
    QTest::newRow("empty") << QByteArray() << false << 0;
}

void TestDataPackage::loadRefusesOtherHeaders()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(int, count);
    QTemporaryDir dir;
    QFile f(dir.filePath("p.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    DataPackage p;
    // Uses an area that none of the texts name: if load added to the list instead of replacing it,
    // the valid rows would count 2. After a refused header this entry must remain.
    p.append(DataPackageElement(drumDataCategory(), 0, "/kept"));
    QCOMPARE(p.load(f.fileName()), ok);
    QCOMPARE(p.packageElements().size(), ok ? count : 1);
}

// The class is declared in a .cpp file, so its generated meta-object code has to be included below
// for Q_OBJECT to link.
QTEST_GUILESS_MAIN(TestDataPackage)
#include "tst_datapackage.moc"
