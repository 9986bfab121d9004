// The zip handler and the package file: the index rules, member lookups,
// saving and its failures, and archives read back by independent tools.
#include "dm/source/records/FileLimits.h"
#include "dm/source/file/PackageFile.h"
#include "dm/source/util/ZipHandler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <minizip/unzip.h>
#include <minizip/zip.h>

using kov::dman::etc::ZipHandler;
using kov::dman::file::PackageFile;
using kov::dman::file::PackageFileDataCategory;
using kov::dman::file::PackageFileElement;

namespace {

// Exercises the zip handler and the package file built on it, using real archives in a temporary
// folder. Tests write an archive with chosen members through minizip, open it, change areas in
// memory, save to another path and reload the result to compare index and bytes. A package keeps
// its index in the member "package.dat"; area data stays in the archive or in a local file until
// it is asked for or saved. That is why many cases remove or damage the source between loading and
// saving, and check that a failed save leaves an existing target alone.
struct Member {
    QByteArray name;
    QByteArray data;
};

// Writes an archive with minizip directly, so that tests choose names,
// methods and contents the package file itself would never write.
bool writeZip(const QString &path, const QList<Member> &members, int method = Z_DEFLATED)
{
    zipFile zip = zipOpen(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    for (const Member &m : members) {
        zip_fileinfo info = {};
        // Method 0 stores the bytes uncompressed, and the level is then 0 as well. Some tests need
        // this to find a member's content in the archive's raw bytes.
        if (zipOpenNewFileInZip(zip, m.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                method ? Z_DEFAULT_COMPRESSION : 0) != ZIP_OK)
            return false;
        if (zipWriteInFileInZip(zip, m.data.constData(), unsigned(m.data.size())) != ZIP_OK)
            return false;
        zipCloseFileInZip(zip);
    }
    // Closing writes the central directory, without which the archive can't be opened, so its
    // result counts as part of the write.
    return zipClose(zip, nullptr) == ZIP_OK;
}

// Member names in archive order, as an independent reader lists them.
QStringList memberNames(const QString &path)
{
    QStringList names;
    unzFile zip = unzOpen(QFile::encodeName(path).constData());
    if (!zip)
        return names;
    // The end of the list and a read error both stop the loop; a damaged archive thus yields a
    // short list, which fails the caller's comparison.
    for (int step = unzGoToFirstFile(zip); step == UNZ_OK; step = unzGoToNextFile(zip)) {
        // Zero-filled and read with one byte less than its size, so the name is terminated even if
        // it is cut.
        char name[256] = {};
        unz_file_info info;
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        names.append(QString::fromLatin1(name));
    }
    unzClose(zip);
    return names;
}

// Gives empty bytes when the file can't be opened. An absent file and an empty one look the same
// here, so tests that care about absence ask QFile::exists.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The added newline ends the last line too, as in the index a package writes itself.
QByteArray indexText(const QStringList &lines)
{
    return lines.join('\n').toUtf8() + '\n';
}

// First line of a valid index; any other title makes the load fail.
const QString kTitle = QStringLiteral("MORVE KOV DATAMANAGER PACKAGE FILE");

} // namespace

class TestPackage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    // zip handler
    void memberLookupIgnoresCase_data();
    void memberLookupIgnoresCase();
    void damagedMemberLeavesOutputUnchanged();
    void emptyMemberAndMissingArchive();
    void oversizedMemberIsRefused();
    void unzipOneToFile();
    void unzipAllKeepsToTargetFolder_data();
    void unzipAllKeepsToTargetFolder();

    // index
    void newPackage();
    void categoryLine();
    void indexRules_data();
    void indexRules();
    void byteArrayToStringListStopsAtEmptyLine();

    // package file
    void loadReadsIndexOnly();
    void setLocalFileData();
    void saveAndReloadRoundTrip();
    void newPackageWritesOnlyLocalFiles();
    void suffixlessFileKeepsBareName();
    void suffixCannotBreakIndex();
    void indexMemberNamesIgnoreCase();
    void getDataResults();
    void saveKeepsAreaWithoutDisplayName_data();
    void saveKeepsAreaWithoutDisplayName();
    void saveReadsMovedAreasByMemberName();
    void saveAgainCopiesCheckedMembers_data();
    void saveAgainCopiesCheckedMembers();
    void saveWithoutArchiveFails();
    void saveFailsWhenAreaDataMissing();
    void saveFailsWhenLocalFileVanished();
    void saveIntoMissingFolderFails();
    void cleanInvalidLocalFile();

    // independent readers
    void pythonReadsSavedPackage();
    void unzipTestsSavedPackage();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString makeStoredPackage(const QString &name);

    // Replaced in init(), which deletes the previous folder with everything in it. Files therefore
    // don't carry over from one test or data row to the next.
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestPackage::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// A package as the keyboard's editor writes one: DRUM with area 1 filled and
// MELODY with area 0 filled.
QString TestPackage::makeStoredPackage(const QString &name)
{
    const QString file = path(name);
    // After the category id come pairs of member name and hex label, one pair per area. The drum
    // line has 7 fields, so 1 + 3 × 2: three areas with only the middle one filled. The melody
    // line has a single area.
    const QByteArray index = indexText({kTitle, "VERSION:1", "MODELNAME:WQ-8D",
                                        "DRUM:::1.ZDR:" + QString("Kick Set.ZDR").toUtf8().toHex() + "::",
                                        "MELODY:0.ZTN:" + QString("Grand.ZTN").toUtf8().toHex()});
    // The contents are filler of one repeated letter, different for each member, so a mix-up shows
    // in the bytes. The sizes 7388 and 440 are checked later.
    writeZip(file, {{"package.dat", index}, {"1.ZDR", QByteArray(7388, 'd')}, {"0.ZTN", QByteArray(440, 'm')}});
    return file;
}

void TestPackage::memberLookupIgnoresCase_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::newRow("same") << "0.ZTN" << "0.ZTN";
    QTest::newRow("lower asked") << "0.ZTN" << "0.ztn";
    QTest::newRow("upper asked") << "3.zdr" << "3.ZDR";
    QTest::newRow("mixed") << "package.dat" << "Package.DAT";
}

void TestPackage::memberLookupIgnoresCase()
{
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    const QString zip = path("case.zip");
    // A different member comes first, so the lookup has to walk past it rather than take whatever
    // is at the front.
    QVERIFY(writeZip(zip, {{"other", "x"}, {stored.toLatin1(), "content"}}));
    QByteArray data;
    QCOMPARE(ZipHandler::unzipOne(zip, asked, data), int(ZipHandler::Error::None));
    QCOMPARE(data, QByteArray("content"));
}

void TestPackage::damagedMemberLeavesOutputUnchanged()
{
    const QString zip = path("damaged.zip");
    const QByteArray content("0123456789ABCDEFGHIJ-member-content");
    // Stored without compression, so the content can be found and altered in the raw archive
    // bytes.
    QVERIFY(writeZip(zip, {{"0.ZTN", content}}, 0));
    QByteArray bytes = readFile(zip);
    const int at = bytes.indexOf(content);
    QVERIFY(at > 0);
    bytes[at + 3] = 'X'; // the stored CRC no longer matches
    QVERIFY(writeFile(zip, bytes));

    // Preset so that the check can tell an untouched buffer from one that was cleared or partly
    // filled before the checksum failed.
    QByteArray out("unchanged");
    QCOMPARE(ZipHandler::unzipOne(zip, "0.ZTN", out), int(ZipHandler::Error::ArchiveRead));
    QCOMPARE(out, QByteArray("unchanged"));

    const QString target = path("target.ZTN");
    QVERIFY(writeFile(target, "old"));
    // The overload that writes a file keeps the same rule: an existing target is replaced only
    // once the member has proved intact.
    QCOMPARE(ZipHandler::unzipOne(zip, "0.ZTN", target), int(ZipHandler::Error::ArchiveRead));
    QCOMPARE(readFile(target), QByteArray("old"));
}

void TestPackage::emptyMemberAndMissingArchive()
{
    const QString zip = path("empty-member.zip");
    QVERIFY(writeZip(zip, {{"empty", QByteArray()}}));
    // Starts non-empty because success on an empty member must clear the buffer. An empty result
    // is thus distinct from a member that isn't there, which returns an error.
    QByteArray data("x");
    QCOMPARE(ZipHandler::unzipOne(zip, "empty", data), int(ZipHandler::Error::None));
    QVERIFY(data.isEmpty());
    QCOMPARE(ZipHandler::unzipOne(zip, "absent", data), int(ZipHandler::Error::ArchiveRead));
    QCOMPARE(ZipHandler::unzipOne(path("no-such.zip"), "empty", data), int(ZipHandler::Error::ArchiveRead));
    // Begins with the letters of a zip signature but holds no archive. It gives the same error as
    // an absent file or member, so callers can't tell these apart by the code.
    QVERIFY(writeFile(path("not-a.zip"), "PK but not really"));
    QCOMPARE(ZipHandler::unzipOne(path("not-a.zip"), "empty", data), int(ZipHandler::Error::ArchiveRead));
}

void TestPackage::oversizedMemberIsRefused()
{
    // Deflates to a few kilobytes, but claims more than any user-data file.
    const QString zip = path("big.zip");
    const qint64 limit = kov::dman::file::kMaxUserDataFileSize;
    // The limit itself is allowed: one byte more is refused and exactly the limit is read. Both
    // members sit in one archive, so an oversized one doesn't spoil its neighbour.
    QVERIFY(writeZip(zip, {{"big", QByteArray(int(limit + 1), '\0')}, {"fits", QByteArray(int(limit), '\0')}}));
    QByteArray data("unchanged");
    QCOMPARE(ZipHandler::unzipOne(zip, "big", data), int(ZipHandler::Error::ArchiveRead));
    QCOMPARE(data, QByteArray("unchanged"));
    QCOMPARE(ZipHandler::unzipOne(zip, "fits", data), int(ZipHandler::Error::None));
    QCOMPARE(data.size(), int(limit));
}

void TestPackage::unzipOneToFile()
{
    const QString zip = path("one.zip");
    QVERIFY(writeZip(zip, {{"5.ZPH", "phrase bytes"}}));
    QCOMPARE(ZipHandler::unzipOne(zip, "5.zph", path("out.ZPH")), int(ZipHandler::Error::None));
    QCOMPARE(readFile(path("out.ZPH")), QByteArray("phrase bytes"));
    // The member is readable and the folder is missing, so the code names the target rather than
    // the archive. The folder is not created.
    QCOMPARE(ZipHandler::unzipOne(zip, "5.ZPH", path("no/folder/out.ZPH")), int(ZipHandler::Error::TargetWrite));
}

void TestPackage::unzipAllKeepsToTargetFolder_data()
{
    QTest::addColumn<QByteArray>("hostileName");
    QTest::newRow("parent folder") << QByteArray("../escaped.txt");
    QTest::newRow("absolute") << QByteArray("/tmp/escaped-absolute.txt");
    // Refused although it would stay below the target: extraction takes flat names only, not
    // paths.
    QTest::newRow("sub folder") << QByteArray("sub/inner.txt");
    QTest::newRow("backslash") << QByteArray("..\\escaped.txt");
    QTest::newRow("dot dot") << QByteArray("..");
}

void TestPackage::unzipAllKeepsToTargetFolder()
{
    QFETCH(QByteArray, hostileName);
    const QString zip = path("hostile.zip");
    // The harmless member comes first and is expected on disk afterwards, so the error does not
    // undo what was already extracted.
    QVERIFY(writeZip(zip, {{"fine.txt", "ok"}, {hostileName, "escaped"}}));
    // The target is one level below the temporary folder, so "../escaped.txt" would land exactly
    // where the check below looks.
    QDir(m_dir->path()).mkdir("out");
    const QDir out(path("out"));
    QCOMPARE(ZipHandler::unzipAll(zip, out), int(ZipHandler::Error::ArchiveRead));
    QCOMPARE(readFile(out.filePath("fine.txt")), QByteArray("ok"));
    QVERIFY(!QFile::exists(path("escaped.txt")));
    QVERIFY(!QFile::exists("/tmp/escaped-absolute.txt"));
    // Lists hidden entries and folders too, so neither "sub" nor a file with a backslash in its
    // name could slip through.
    QCOMPARE(out.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"fine.txt"});

    // Writes over the same archive, now with plain names, to show that the refusal came from the
    // name and not from the folder or the archive path.
    QVERIFY(writeZip(zip, {{"a.ZTN", "1"}, {"b.ZDR", "2"}}));
    QCOMPARE(ZipHandler::unzipAll(zip, out), int(ZipHandler::Error::None));
    QCOMPARE(readFile(out.filePath("b.ZDR")), QByteArray("2"));
}

void TestPackage::newPackage()
{
    // A category with zero areas is left out entirely, while DRUM gets two empty ones and so
    // prints as its id followed by four separators.
    const PackageFile p = PackageFile::createInitialData({{"DRUM", 2}, {"SONG", 0}}, "WQ-8D");
    QCOMPARE(p.categories().keys(), QStringList{"DRUM"});
    QCOMPARE(p.categories().value("DRUM").elements.size(), 2);
    QCOMPARE(p.categories().value("DRUM").toString(), QString("DRUM::::"));
    QVERIFY(p.isEmpty());
    QVERIFY(p.path().isEmpty());
    // Spaces around the asked name are ignored, but the rest must match in full; a longer name
    // with the same start is another model.
    QVERIFY(p.isModelMatched(" WQ-8D "));
    QVERIFY(!p.isModelMatched("WQ-8D2"));
    QCOMPARE(p.getControlFileByteArray(),
             QByteArray("MORVE KOV DATAMANAGER PACKAGE FILE\nVERSION:1\nMODELNAME:WQ-8D\nDRUM::::\n"));
}

void TestPackage::categoryLine()
{
    PackageFileDataCategory drum;
    drum.categoryId = "DRUM";
    drum.elements.resize(3);
    drum.elements[1].memberName = "1.ZDR";
    drum.elements[1].displayName = "Kick Set.ZDR";
    // The label is written as the hex of its UTF-8 bytes, so a colon or newline in it can't
    // disturb the line format. The member name stands as plain text.
    QCOMPARE(drum.toString(), QString("DRUM:::1.ZDR:4b69636b205365742e5a4452::"));
    QCOMPARE(drum.toString().count(':') + 1, 7); // always odd

    PackageFileDataCategory parsed;
    QVERIFY(parsed.fromString(drum.toString()));
    QCOMPARE(parsed.categoryId, QString("DRUM"));
    QCOMPARE(parsed.elements.size(), 3);
    QCOMPARE(parsed.elements.at(1).memberName, QString("1.ZDR"));
    QCOMPARE(parsed.elements.at(1).displayName, QString("Kick Set.ZDR"));
    QVERIFY(parsed.elements.at(1).storedInPackage);
    // -1 means the size is not known yet: the index doesn't carry sizes, and
    // updateFileSizeInfoFromZip fills them in later.
    QCOMPARE(parsed.elements.at(1).size, -1);
    QVERIFY(parsed.elements.at(0).displayName.isEmpty());

    QCOMPARE(parsed.getFileNameForArchive(1), QString("1.ZDR"));
    QVERIFY(parsed.getFileNameForArchive(0).isEmpty());
    // Positions past the end or below zero give an empty name, just like an empty area, so callers
    // need no range check of their own.
    QVERIFY(parsed.getFileNameForArchive(3).isEmpty());
    QVERIFY(parsed.getFileNameForArchive(-1).isEmpty());
}

void TestPackage::indexRules_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<QStringList>("categories");

    // Seven fields, hence three areas, with "61" as the hex label of the middle one. The line is
    // reused so that a row's outcome hangs on its other lines.
    const QString drum = "DRUM:::1.ZDR:" + QString::fromLatin1(QByteArray("a").toHex()) + "::";
    QTest::newRow("valid") << indexText({kTitle, "VERSION:1", "MODELNAME:WQ-8D", drum}) << true << "WQ-8D"
                           << QStringList{"DRUM"};
    QTest::newRow("version 2") << indexText({kTitle, "VERSION:2", "MODELNAME:WQ-8D", drum}) << false << "" << QStringList{};
    QTest::newRow("empty model name") << indexText({kTitle, "VERSION:1", "MODELNAME:", drum}) << false << ""
                                      << QStringList{};
    QTest::newRow("model name with separator") << indexText({kTitle, "VERSION:1", "MODELNAME:WQ:8D", drum}) << false
                                               << "" << QStringList{};
    QTest::newRow("other title") << indexText({"MORVE PACKAGE", "VERSION:1", "MODELNAME:WQ-8D"}) << false << ""
                                 << QStringList{};
    QTest::newRow("version key lower case") << indexText({kTitle, "version:1", "MODELNAME:WQ-8D"}) << false << ""
                                            << QStringList{};
    // Title, version and model name are all required; without the third line there is no package,
    // even an empty one.
    QTest::newRow("two lines") << indexText({kTitle, "VERSION:1"}) << false << "" << QStringList{};
    QTest::newRow("model name kept untrimmed") << indexText({kTitle, "VERSION:1", "MODELNAME: WQ-8D "}) << true
                                               << " WQ-8D " << QStringList{};
    // Two fields leave the area's pair incomplete. Only that line is lost: the drum line after it
    // still loads, unlike a fault in the first three lines, which refuses the index.
    QTest::newRow("even field count skipped")
        << indexText({kTitle, "VERSION:1", "MODELNAME:WQ-8D", "SONG:0.ZSQ", drum}) << true << "WQ-8D"
        << QStringList{"DRUM"};
    QTest::newRow("empty line ends the index")
        << indexText({kTitle, "VERSION:1", "MODELNAME:WQ-8D", drum, "", "SONG:0.ZSQ:61"}) << true << "WQ-8D"
        << QStringList{"DRUM"};
    // The file order is SONG, DRUM, ARPEGGIO, but the keys come out sorted by id. Saved archives
    // follow the same order.
    QTest::newRow("categories by id") << indexText({kTitle, "VERSION:1", "MODELNAME:WQ-8D", "SONG::", drum, "ARPEGGIO::"})
                                      << true << "WQ-8D" << QStringList{"ARPEGGIO", "DRUM", "SONG"};
    QString tooMany = "PHRASE";
    // The "<=" is intended: it adds kMaxAreaCount + 1 pairs, one area too many, and the whole
    // category is skipped instead of being cut to the limit.
    for (int i = 0; i <= PackageFileDataCategory::kMaxAreaCount; ++i)
        tooMany += "::";
    QTest::newRow("more areas than any model has")
        << indexText({kTitle, "VERSION:1", "MODELNAME:WQ-8D", tooMany, drum}) << true << "WQ-8D" << QStringList{"DRUM"};
}

void TestPackage::indexRules()
{
    QFETCH(QByteArray, index);
    QFETCH(bool, loads);
    QFETCH(QString, modelName);
    QFETCH(QStringList, categories);

    // Through a real archive, as a package is opened.
    const QString zip = path("index.ZPK");
    QVERIFY(writeZip(zip, {{"package.dat", index}}));
    // Starts with other contents, so that a refused index can be seen to leave model name and
    // categories untouched.
    PackageFile p = PackageFile::createInitialData({{"MELODY", 1}}, "before");
    QCOMPARE(p.load(zip), loads);
    // A readable index always names the package's path, valid or not.
    QCOMPARE(p.path(), zip);
    if (loads) {
        QCOMPARE(p.modelName(), modelName);
        QCOMPARE(p.categories().keys(), categories);
    } else {
        QCOMPARE(p.modelName(), QString("before"));
        QCOMPARE(p.categories().keys(), QStringList{"MELODY"});
    }
}

void TestPackage::byteArrayToStringListStopsAtEmptyLine()
{
    QCOMPARE(PackageFile::byteArrayToStringList("a\nb\n\nc\n"), (QStringList{"a", "b"}));
    // A last line without a newline still counts. Empty input gives an empty list, not a list with
    // one blank line.
    QCOMPARE(PackageFile::byteArrayToStringList("a\nb"), (QStringList{"a", "b"}));
    QCOMPARE(PackageFile::byteArrayToStringList(""), QStringList{});
}

void TestPackage::loadReadsIndexOnly()
{
    const QString zip = makeStoredPackage("stored.ZPK");
    PackageFile p;
    QVERIFY(!p.load(path("missing.ZPK")));
    // With no archive to read, the path stays empty, in contrast to an archive whose index is read
    // and then refused.
    QVERIFY(p.path().isEmpty());
    QVERIFY(writeZip(path("noindex.ZPK"), {{"0.ZTN", "x"}}));
    QVERIFY(!p.load(path("noindex.ZPK")));

    QVERIFY(p.load(zip));
    QCOMPARE(p.modelName(), QString("WQ-8D"));
    QCOMPARE(p.getCategoryData("DRUM")->elements.at(1).size, -1);
    // Emptiness goes by known sizes, so a freshly loaded package reports empty even though two
    // areas are filled. The size update has to run before this answer means anything.
    QVERIFY(p.isEmpty());
    // The result is false as soon as some area finds no member, yet the other sizes are filled in
    // all the same. False is therefore normal for a package with empty areas.
    QVERIFY(!p.updateFileSizeInfoFromZip()); // empty areas have no member
    QCOMPARE(p.getCategoryData("DRUM")->elements.at(1).size, 7388);
    QCOMPARE(p.getCategoryData("DRUM")->elements.at(0).size, -1);
    QCOMPARE(p.getCategoryData("MELODY")->elements.at(0).size, 440);
    QVERIFY(!p.isEmpty());
    QCOMPARE(p.getDisplayFileName("DRUM", 1), QString("Kick Set.ZDR"));
    QVERIFY(p.getDisplayFileName("DRUM", 0).isEmpty());
    QVERIFY(p.getDisplayFileName("SONG", 0).isEmpty());
    QVERIFY(p.getCategoryData("SONG") == nullptr);
}

void TestPackage::setLocalFileData()
{
    const QString local = path("Piano One.ZTN");
    QVERIFY(writeFile(local, QByteArray(440, 'p')));
    PackageFile p = PackageFile::createInitialData({{"DRUM", 2}}, "WQ-8D");

    p.setLocalFileData("MELODY", 5, path("absent.ZTN"));
    // A path that names no file must not create a category as a side effect.
    QVERIFY(p.getCategoryData("MELODY") == nullptr);

    p.setLocalFileData("MELODY", 5, local);
    const PackageFileDataCategory *melody = p.getCategoryData("MELODY");
    QVERIFY(melody);
    // The category was not there before: it is created and grown just far enough for position 5,
    // which gives 6 areas, the first five of them empty.
    QCOMPARE(melody->elements.size(), 6);
    for (int i = 0; i < 5; ++i)
        QVERIFY(melody->elements.at(i).displayName.isEmpty());
    // Taken as a copy, so the checks below look at one fixed state of the area.
    const PackageFileElement e = melody->elements.at(5);
    QCOMPARE(e.localFilePath, local);
    QVERIFY(!e.storedInPackage);
    QVERIFY(e.memberName.isEmpty());
    QCOMPARE(e.displayName, QString("Piano One.ZTN"));
    QCOMPARE(e.size, 440);
    // For a local file this returns the full path, not the short label in displayName. A stored
    // area gives its label instead.
    QCOMPARE(p.getDisplayFileName("MELODY", 5), local);
    // Built from the position and the file's suffix; the user's own file name appears only in the
    // label.
    QCOMPARE(melody->getFileNameForArchive(5), QString("5.ZTN"));
    QVERIFY(!p.isEmpty());

    // A path that names no file empties an existing area.
    p.setLocalFileData("MELODY", 5, path("absent.ZTN"));
    QVERIFY(p.getCategoryData("MELODY")->elements.at(5).displayName.isEmpty());
    // Positions outside any model's areas are ignored rather than grown to.
    p.setLocalFileData("MELODY", -1, local);
    // Positions run from 0 to kMaxAreaCount - 1, so this value is the first one too high.
    p.setLocalFileData("MELODY", PackageFileDataCategory::kMaxAreaCount, local);
    QCOMPARE(p.getCategoryData("MELODY")->elements.size(), 6);
}

void TestPackage::saveAndReloadRoundTrip()
{
    const QString stored = makeStoredPackage("stored.ZPK");
    PackageFile p;
    QVERIFY(p.load(stored));
    p.updateFileSizeInfoFromZip();

    // The characters lie outside ASCII to show that the label survives through its hex form, while
    // the member is plainly named "2.ZTN".
    const QString nonAscii = QString::fromUtf8("Flügel – 鍵盤 ♫.ZTN");
    QVERIFY(writeFile(path(nonAscii), QByteArray(440, 'n')));
    p.setLocalFileData("MELODY", 2, path(nonAscii));
    const QString saved = path("saved.ZPK");
    QVERIFY(p.save(saved));
    // The object itself is left as it was.
    QCOMPARE(p.path(), stored);
    // Saving writes a new archive but does not turn the local area into a stored one; the object
    // keeps pointing at its old source until it is loaded again.
    QVERIFY(!p.getCategoryData("MELODY")->elements.at(2).storedInPackage);

    PackageFile q;
    QVERIFY(q.load(saved));
    QVERIFY(q.updateFileSizeInfoFromZip() == false);
    QCOMPARE(q.getCategoryData("MELODY")->elements.size(), 3);
    QCOMPARE(q.getDisplayFileName("MELODY", 2), nonAscii);
    QCOMPARE(q.getCategoryData("MELODY")->elements.at(2).memberName, QString("2.ZTN"));
    QCOMPARE(q.getDisplayFileName("DRUM", 1), QString("Kick Set.ZDR"));
    QByteArray data;
    QCOMPARE(q.getData("MELODY", 2, data), 0);
    QCOMPARE(data, QByteArray(440, 'n'));
    QCOMPARE(q.getData("DRUM", 1, data), 0);
    QCOMPARE(data, QByteArray(7388, 'd'));
    QCOMPARE(q.getData("MELODY", 0, data), 0);
    QCOMPARE(data, QByteArray(440, 'm'));

    // Saving the reloaded package over its own archive keeps everything.
    QVERIFY(q.save(saved));
    PackageFile r;
    QVERIFY(r.load(saved));
    // Comparing the index text covers model name, area counts, member names and labels in one
    // step.
    QCOMPARE(r.getControlFileByteArray(), q.getControlFileByteArray());
}

void TestPackage::newPackageWritesOnlyLocalFiles()
{
    QVERIFY(writeFile(path("Lead.ZTN"), QByteArray(440, 'l')));
    PackageFile p = PackageFile::createInitialData({{"MELODY", 3}, {"DRUM", 2}}, "WQ-8D");
    // Fills one of five areas. The other four must still appear in the index, so that the area
    // counts survive a reload.
    p.setLocalFileData("MELODY", 1, path("Lead.ZTN"));
    const QString saved = path("new.ZPK");
    QVERIFY(p.save(saved));
    QVERIFY(p.path().isEmpty());
    // The index first, then the one area that holds a file; empty areas add
    // no member.
    QCOMPARE(memberNames(saved), (QStringList{"package.dat", "1.ZTN"}));

    PackageFile q;
    QVERIFY(q.load(saved));
    QCOMPARE(q.getCategoryData("DRUM")->elements.size(), 2);
    QCOMPARE(q.getCategoryData("MELODY")->elements.size(), 3);
    QCOMPARE(q.getCategoryData("MELODY")->elements.at(1).memberName, QString("1.ZTN"));
    QCOMPARE(q.getDisplayFileName("MELODY", 1), QString("Lead.ZTN"));
    QVERIFY(q.getCategoryData("MELODY")->elements.at(2).memberName.isEmpty());
    QVERIFY(!q.updateFileSizeInfoFromZip()); // the empty areas have no member
    QCOMPARE(q.getCategoryData("MELODY")->elements.at(1).size, 440);
    QVERIFY(!q.isEmpty());
}

void TestPackage::suffixlessFileKeepsBareName()
{
    QVERIFY(writeFile(path("noext"), "bytes"));
    PackageFile p = PackageFile::createInitialData({}, "WQ-8D");
    p.setLocalFileData("PHRASE", 7, path("noext"));
    // An empty suffix leaves the dot in place. The index and the archive must agree on this odd
    // name, or the data couldn't be found again after loading.
    QCOMPARE(p.getCategoryData("PHRASE")->getFileNameForArchive(7), QString("7."));
    QVERIFY(p.save(path("bare.ZPK")));
    PackageFile q;
    QVERIFY(q.load(path("bare.ZPK")));
    QCOMPARE(q.getCategoryData("PHRASE")->elements.at(7).memberName, QString("7."));
    QByteArray data;
    QCOMPARE(q.getData("PHRASE", 7, data), 0);
    QCOMPARE(data, QByteArray("bytes"));
}

void TestPackage::suffixCannotBreakIndex()
{
    // A suffix holding the index separator would split the category line and
    // lose the whole category at the next load.
    QVERIFY(writeFile(path("odd.Z:PH"), "phrase"));
    PackageFile p = PackageFile::createInitialData({}, "WQ-8D");
    p.setLocalFileData("PHRASE", 1, path("odd.Z:PH"));
    QVERIFY(p.save(path("odd.ZPK")));
    PackageFile q;
    QVERIFY(q.load(path("odd.ZPK")));
    QVERIFY(q.getCategoryData("PHRASE"));
    // The colon survives in the label, which is kept in hex. Only the member name, written as
    // plain text, has to do without it.
    QCOMPARE(q.getDisplayFileName("PHRASE", 1), QString("odd.Z:PH"));
    QByteArray data;
    QCOMPARE(q.getData("PHRASE", 1, data), 0);
    QCOMPARE(data, QByteArray("phrase"));
}

void TestPackage::indexMemberNamesIgnoreCase()
{
    const QString zip = path("case.ZPK");
    // The member number 3 belongs to the area at position 1: the place in the line decides the
    // position, and the member name is just a key into the archive.
    QVERIFY(writeZip(zip, {{"package.dat", indexText({kTitle, "VERSION:1", "MODELNAME:WQ-8D",
                                                      "DRUM:::3.zdr:" + QString("x").toUtf8().toHex()})},
                           {"3.ZDR", "drum"}}));
    PackageFile p;
    QVERIFY(p.load(zip));
    QVERIFY(p.updateFileSizeInfoFromZip() == false);
    QCOMPARE(p.getCategoryData("DRUM")->elements.at(1).size, 4);
    QByteArray data;
    QCOMPARE(p.getData("DRUM", 1, data), 0);
    QCOMPARE(data, QByteArray("drum"));
}

void TestPackage::getDataResults()
{
    const QString zip = path("results.ZPK");
    // Area 0 has a label but no member name, and area 1 names "1.ZSQ", which the archive doesn't
    // contain. The two lead to different results below.
    QVERIFY(writeZip(zip, {{"package.dat", indexText({kTitle, "VERSION:1", "MODELNAME:WQ-8D",
                                                      "SONG::" + QString("a").toUtf8().toHex() + ":1.ZSQ:"
                                                          + QString("b").toUtf8().toHex()})}}));
    PackageFile p;
    QVERIFY(p.load(zip));
    QByteArray data("unchanged");
    // The results are 0 for data read, 1 for an area without data and 2 for data that should be
    // there but can't be read. The buffer is left alone on 1 and 2.
    QCOMPARE(p.getData("SONG", 0, data), 1); // stored, no member name
    QCOMPARE(data, QByteArray("unchanged"));
    QCOMPARE(p.getData("SONG", 1, data), 2); // listed member missing
    QCOMPARE(data, QByteArray("unchanged"));

    PackageFile fresh = PackageFile::createInitialData({{"SONG", 1}}, "WQ-8D");
    QCOMPARE(fresh.getData("SONG", 0, data), 1);
    QVERIFY(writeFile(path("song.ZSQ"), "song"));
    // Only the path is remembered, not the bytes: getData opens the file when asked, which is why
    // removing it later changes the result.
    fresh.setLocalFileData("SONG", 0, path("song.ZSQ"));
    QCOMPARE(fresh.getData("SONG", 0, data), 0);
    QCOMPARE(data, QByteArray("song"));
    // A computer file that went away is an error, not an empty area.
    QVERIFY(QFile::remove(path("song.ZSQ")));
    QCOMPARE(fresh.getData("SONG", 0, data), 2);
}

void TestPackage::saveKeepsAreaWithoutDisplayName_data()
{
    QTest::addColumn<bool>("local");
    QTest::newRow("stored area") << false;
    QTest::newRow("computer file") << true;
}

void TestPackage::saveKeepsAreaWithoutDisplayName()
{
    // The shown name is only a label: an area whose label is empty still
    // holds data, and the saved index lists it.
    QFETCH(bool, local);
    const QString zip = path("unnamed.ZPK");
    QVERIFY(writeZip(zip, {{"package.dat", indexText({kTitle, "VERSION:1", "MODELNAME:WQ-8D", "MELODY:0.ZTN:"})},
                           {"0.ZTN", QByteArray(440, 'u')}}));
    PackageFile p;
    QVERIFY(p.load(zip));
    QVERIFY(p.getDisplayFileName("MELODY", 0).isEmpty());
    if (local) {
        QVERIFY(writeFile(path("Lead.ZTN"), QByteArray(440, 'l')));
        p.setLocalFileData("MELODY", 0, path("Lead.ZTN"));
        // Cleared through the pointer into the package, since setLocalFileData fills the label
        // from the file name.
        p.getCategoryData("MELODY")->elements[0].displayName.clear();
    }
    const QString saved = path("saved.ZPK");
    QVERIFY(p.save(saved));

    PackageFile q;
    QVERIFY(q.load(saved));
    QCOMPARE(q.getCategoryData("MELODY")->elements.at(0).memberName, QString("0.ZTN"));
    QByteArray data;
    QCOMPARE(q.getData("MELODY", 0, data), 0);
    // With a local file set, its bytes replace the stored ones under the same position; otherwise
    // the stored bytes come through.
    QCOMPARE(data, QByteArray(440, local ? 'l' : 'u'));
}

void TestPackage::saveReadsMovedAreasByMemberName()
{
    // The package editor's drag and drop swaps stored areas in memory; each
    // must keep its own bytes under its new position.
    const QString zip = path("swap.ZPK");
    QVERIFY(writeZip(zip, {{"package.dat", indexText({kTitle, "VERSION:1", "MODELNAME:WQ-8D",
                                                      "MELODY:0.ZTN:" + QString("A.ZTN").toUtf8().toHex() + ":1.ZTN:"
                                                          + QString("B.ZTN").toUtf8().toHex()})},
                           {"0.ZTN", QByteArray(440, 'a')},
                           {"1.ZTN", QByteArray(440, 'b')}}));
    PackageFile p;
    QVERIFY(p.load(zip));
    QList<PackageFileElement> &elements = p.getCategoryData("MELODY")->elements;
    // Whole elements trade places, so each member name moves along with its label. Position 0 now
    // refers to "1.ZTN"; reading by position instead would put the 'a' bytes under the label
    // "B.ZTN".
    elements.swapItemsAt(0, 1);
    const QString saved = path("swapped.ZPK");
    QVERIFY(p.save(saved));

    PackageFile q;
    QVERIFY(q.load(saved));
    QByteArray data;
    QCOMPARE(q.getDisplayFileName("MELODY", 0), QString("B.ZTN"));
    QCOMPARE(q.getData("MELODY", 0, data), 0);
    QCOMPARE(data, QByteArray(440, 'b'));
    QCOMPARE(q.getDisplayFileName("MELODY", 1), QString("A.ZTN"));
    QCOMPARE(q.getData("MELODY", 1, data), 0);
    QCOMPARE(data, QByteArray(440, 'a'));
}

void TestPackage::saveAgainCopiesCheckedMembers_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("deflated") << int(Z_DEFLATED) << false;
    QTest::newRow("stored") << 0 << false;
    QTest::newRow("deflated, damaged") << int(Z_DEFLATED) << true;
    QTest::newRow("stored, damaged") << 0 << true;
}

// A loaded package saved again carries its stored areas over as they are
// stored, but only members that read whole and intact: a damaged one fails
// the save, as reading it would, and leaves no file behind.
void TestPackage::saveAgainCopiesCheckedMembers()
{
    QFETCH(int, method);
    QFETCH(bool, damaged);
    QByteArray melody(440, 'm');
    // Every seventh byte gets a varying letter, so a shifted or shortened copy can't pass as equal
    // the way it might with uniform bytes.
    for (int i = 0; i < melody.size(); i += 7)
        melody[i] = char('a' + i % 26);
    const QString zip = path("again.ZPK");
    QVERIFY(writeZip(zip, {{"package.dat", indexText({kTitle, "VERSION:1", "MODELNAME:WQ-8D",
                                                      "MELODY:0.ZTN:" + QString("Grand.ZTN").toUtf8().toHex()})},
                           {"0.ZTN", melody}},
                     method));
    if (damaged) {
        QByteArray bytes = readFile(zip);
        // Starts searching past "package.dat" in the first local header (11 is that name's
        // length), so the next signature found belongs to "0.ZTN".
        const int header = bytes.indexOf(QByteArray("PK\x03\x04", 4), bytes.indexOf("package.dat") + 11);
        QVERIFY(header > 0);
        // A local header has 30 fixed bytes, then the name, 5 bytes for "0.ZTN", and no extra
        // field here; + 3 then lands inside the member's data. XOR with a non-zero value is
        // certain to change the byte.
        bytes[header + 30 + 5 + 3] = char(bytes.at(header + 30 + 5 + 3) ^ 0x55);
        QVERIFY(writeFile(zip, bytes));
    }
    PackageFile p;
    // Loading still succeeds for a damaged area, because only the index is read; the damage must
    // come to light in the save.
    QVERIFY(p.load(zip));
    const QString saved = path("again-saved.ZPK");
    QCOMPARE(p.save(saved), !damaged);
    QCOMPARE(QFileInfo::exists(saved), !damaged);
    if (damaged)
        return;

    // Saved from the saved one once more: still the same bytes.
    PackageFile q;
    QVERIFY(q.load(saved));
    const QString twice = path("again-twice.ZPK");
    QVERIFY(q.save(twice));
    PackageFile r;
    QVERIFY(r.load(twice));
    QByteArray data;
    QCOMPARE(r.getData("MELODY", 0, data), 0);
    QCOMPARE(data, melody);
    QCOMPARE(r.getDisplayFileName("MELODY", 0), QString("Grand.ZTN"));
}

void TestPackage::saveWithoutArchiveFails()
{
    const QString stored = makeStoredPackage("gone.ZPK");
    PackageFile p;
    QVERIFY(p.load(stored));
    // Loading took just the index, so the area bytes existed only in this archive and the save has
    // nothing to copy from.
    QVERIFY(QFile::remove(stored));
    const QString target = path("target.ZPK");
    QVERIFY(writeFile(target, "previous"));
    QVERIFY(!p.save(target));
    QCOMPARE(readFile(target), QByteArray("previous"));
}

void TestPackage::saveFailsWhenAreaDataMissing()
{
    // The index lists 1.ZDR, but the archive lacks the member: a new archive
    // would list a member it does not hold.
    const QString zip = path("missing-member.ZPK");
    QVERIFY(writeZip(zip, {{"package.dat", indexText({kTitle, "VERSION:1", "MODELNAME:WQ-8D",
                                                      "DRUM:::1.ZDR:" + QString("k").toUtf8().toHex()})}}));
    // Loading doesn't check that listed members exist, so the gap must be caught when saving.
    PackageFile p;
    QVERIFY(p.load(zip));
    const QString target = path("target.ZPK");
    QVERIFY(writeFile(target, "previous"));
    QVERIFY(!p.save(target));
    // The failure turns up while the new archive is being made, so the old target must not be
    // touched before everything is ready.
    QCOMPARE(readFile(target), QByteArray("previous"));
}

void TestPackage::saveFailsWhenLocalFileVanished()
{
    QVERIFY(writeFile(path("a.ZTN"), "a"));
    PackageFile p = PackageFile::createInitialData({{"MELODY", 2}}, "WQ-8D");
    p.setLocalFileData("MELODY", 1, path("a.ZTN"));
    // Removed after it was set, because setLocalFileData ignores a path that names no file.
    QVERIFY(QFile::remove(path("a.ZTN")));
    QVERIFY(!p.save(path("target.ZPK")));
    QVERIFY(!QFile::exists(path("target.ZPK")));
    // The editor empties such areas before it saves; then the save succeeds.
    p.cleanInvalidLocalFile();
    QVERIFY(p.save(path("target.ZPK")));
}

void TestPackage::saveIntoMissingFolderFails()
{
    PackageFile p = PackageFile::createInitialData({{"MELODY", 2}}, "WQ-8D");
    // The package holds no area data, so the missing folder is all that can make this fail.
    QVERIFY(!p.save(path("no/such/folder/x.ZPK")));
    QVERIFY(!QFileInfo::exists(path("no")));
}

void TestPackage::cleanInvalidLocalFile()
{
    QVERIFY(writeFile(path("keep.ZAR"), "k"));
    QVERIFY(writeFile(path("drop.ZAR"), "d"));
    const QString stored = makeStoredPackage("clean.ZPK");
    PackageFile p;
    QVERIFY(p.load(stored));
    // The loaded package has no ARPEGGIO category yet; this adds one, so stored and local areas
    // sit side by side for the cleanup.
    p.setLocalFileData("ARPEGGIO", 0, path("keep.ZAR"));
    p.setLocalFileData("ARPEGGIO", 1, path("drop.ZAR"));
    QVERIFY(QFile::remove(path("drop.ZAR")));
    // Checks local areas against the disk and empties those whose file is gone; "keep.ZAR" stays
    // because it still exists.
    p.cleanInvalidLocalFile();
    QCOMPARE(p.getDisplayFileName("ARPEGGIO", 0), path("keep.ZAR"));
    QVERIFY(p.getDisplayFileName("ARPEGGIO", 1).isEmpty());
    QCOMPARE(p.getDisplayFileName("DRUM", 1), QString("Kick Set.ZDR")); // stored areas untouched
}

void TestPackage::pythonReadsSavedPackage()
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    const QString stored = makeStoredPackage("stored.ZPK");
    PackageFile p;
    QVERIFY(p.load(stored));
    QVERIFY(writeFile(path("x.ZPH"), QByteArray(72, 'x')));
    p.setLocalFileData("PHRASE", 3, path("x.ZPH"));
    const QString saved = path("py.ZPK");
    QVERIFY(p.save(saved));

    // Prints four lines: the checksum verdict for all members, the names in archive order, the
    // length of one member and the index's compression type. testzip gives the first bad name, or
    // None if there is none.
    const char *script =
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "bad = z.testzip()\n"
        "print('bad' if bad else 'ok')\n"
        "print(','.join(z.namelist()))\n"
        "print(len(z.read('3.ZPH')))\n"
        "print(z.getinfo('package.dat').compress_type)\n";
    QProcess proc;
    proc.start(python, {"-c", script, saved});
    QVERIFY(proc.waitForFinished());
    QCOMPARE(proc.exitCode(), 0);
    // Trimming drops the final newline first; otherwise the split would add an empty fifth entry
    // and the count below would fail.
    const QList<QByteArray> lines = proc.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QByteArray("ok"));
    // The index first, then categories by id and areas by position.
    QCOMPARE(lines.at(1), QByteArray("package.dat,1.ZDR,0.ZTN,3.ZPH"));
    QCOMPARE(lines.at(2), QByteArray("72"));
    QCOMPARE(lines.at(3), QByteArray("8")); // deflate
}

void TestPackage::unzipTestsSavedPackage()
{
    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (unzip.isEmpty())
        QSKIP("unzip is not installed");
    const QString stored = makeStoredPackage("stored.ZPK");
    PackageFile p;
    QVERIFY(p.load(stored));
    QVERIFY(p.save(path("t.ZPK")));
    QProcess proc;
    // With -t, unzip reads each member and checks it against its checksum without writing files.
    proc.start(unzip, {"-t", path("t.ZPK")});
    QVERIFY(proc.waitForFinished());
    QCOMPARE(proc.exitCode(), 0);
    // Looks for the tool's own summary line besides the exit code, so a run that tested nothing
    // doesn't pass unnoticed.
    QVERIFY(proc.readAllStandardOutput().contains("No errors detected"));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
