/*
 * Pins down how arbitrary text becomes a usable file name or data name, and how free names are
 * found, reserved, copied to and cleaned up in a folder. The name rules are plain text in, text
 * out, while the folder tests work on real files in temporary directories of their own. Looking
 * for a free name and taking it are separate steps, chosen by a flag, and the tests check that a
 * mere search creates nothing. The temporary-file test also uses the application's shared
 * temporary directory and removes it at the end.
 */
#include "dm/source/util/AvailableFileName.h"
#include "dm/source/util/DirectoryManager.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using kov::dman::etc::AvailableFileName;
using kov::dman::etc::DirectoryManager;

namespace {

// Creates an empty file, or empties one that exists; the folder must already be there. A failed
// check marks the test as failed but returns only from this helper.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestFileNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void get_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "_";
        QTest::newRow("dot") << "." << "_";
        QTest::newRow("dot dot") << ".." << "_";
        QTest::newRow("hidden") << ".hidden" << "_hidden";
        // Only the leading dot is replaced, so two dots remain. The names "." and ".." are
        // different: each becomes a single "_" as a whole.
        QTest::newRow("three dots") << "..." << "_..";
        QTest::newRow("colon and slash") << "a:b/c" << "a_b_c";
        // Nine characters in, nine underscores out: each forbidden character is replaced singly,
        // and runs are not merged.
        QTest::newRow("every forbidden") << "*?|\\/\":><" << "_________";
        QTest::newRow("con.txt whole text compared") << "con.txt" << "con.txt";
        // Reserved names are matched whatever their letter case and get an underscore at the end,
        // keeping their own spelling. The whole text is compared, so an extension is enough to
        // avoid the match.
        QTest::newRow("CON") << "CON" << "CON_";
        QTest::newRow("Lpt1") << "Lpt1" << "Lpt1_";
        QTest::newRow("aux") << "aux" << "aux_";
        QTest::newRow("com10 not reserved") << "com10" << "com10";
        QTest::newRow("blanks kept") << " Grand Piano " << " Grand Piano ";
        QTest::newRow("non-ASCII kept") << QString::fromUtf8("Flügel.v2") << QString::fromUtf8("Flügel.v2");
    }

    void get()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(AvailableFileName::get(name), expected);
    }

    void toAvailableDataName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("printable ASCII") << "Piano 1 ~!" << "Piano 1 ~!";
        QTest::newRow("accented") << QString::fromUtf8("Flügel") << "Fl_gel";
        // Joined from pieces because a string literal would end at the NUL. NUL turns into a
        // blank, while the tab and DEL in the next row turn into underscores.
        QTest::newRow("NUL") << QString("ab") + QChar(0) + "c" << "ab c";
        QTest::newRow("tab and DEL") << QString("a\tb") + QChar(0x7f) << "a_b_";
    }

    void toAvailableDataName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QString result = AvailableFileName::toAvailableDataName(name);
        QCOMPARE(result, expected);
        // One character out for each one in: "Flügel" stays six long as "Fl_gel".
        QCOMPARE(result.size(), name.size());
    }

    void sets()
    {
        QCOMPARE(AvailableFileName::unavailableFileBaseNameSet().size(), 22);
        QCOMPARE(AvailableFileName::unavailableFileNameSet(), (QSet<QString>{".", ".."}));
        QCOMPARE(AvailableFileName::unavailableFileNameCharSet().size(), 9);
        const QString chars = AvailableFileName::availableDataNameCharSet();
        // Printable ASCII without the blank runs from '!' to '~', 94 characters at positions 0 to
        // 93; the blank comes last, at 94, which makes 95.
        QCOMPARE(chars.size(), 95);
        QCOMPARE(chars.front(), QChar('!'));
        QCOMPARE(chars.at(93), QChar('~'));
        QCOMPARE(chars.back(), QChar(' '));
    }

    void uniqueNames_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList{} << "Data.ZST";
        QTest::newRow("taken") << QStringList{"Data.ZST"} << "Data(2).ZST";
        QTest::newRow("two taken") << QStringList{"Data.ZST", "Data(2).ZST"} << "Data(3).ZST";
        // The lowest free number wins, not the highest plus one: with (3) taken and (2) free, the
        // answer is (2).
        QTest::newRow("gap reused") << QStringList{"Data.ZST", "Data(3).ZST"} << "Data(2).ZST";
        // A trailing slash makes the test create a folder; a folder blocks a name just as a file
        // does.
        QTest::newRow("folder blocks") << QStringList{"Data.ZST/"} << "Data(2).ZST";
        QTest::newRow("other extension") << QStringList{"Data.ZTN"} << "Data.ZST";
        QTest::newRow("past nine") << QStringList{"Data.ZST", "Data(2).ZST", "Data(3).ZST", "Data(4).ZST", "Data(5).ZST",
                                                  "Data(6).ZST", "Data(7).ZST", "Data(8).ZST", "Data(9).ZST"}
                                   << "Data(10).ZST";
    }

    void uniqueNames()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        for (const QString &name : existing) {
            if (name.endsWith('/'))
                QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
            else
                touch(dir.filePath(name));
        }
        const DirectoryManager manager(dir.path());
        // Counted before the two searches and compared after them, to show that passing false
        // leaves the folder as it was. These searches must come before the reserving call, which
        // changes the answer.
        const int before = QDir(dir.path()).count();
        QCOMPARE(manager.getUniqueFilePath("Data", ".ZST", false), QDir(dir.path()).absoluteFilePath(expected));
        QCOMPARE(manager.getUniqueFileName("Data", ".ZST", false), expected);
        QCOMPARE(int(QDir(dir.path()).count()), before);

        // Taking the name reserves it: the next search moves on.
        const QString taken = manager.getUniqueFilePath("Data", ".ZST", true);
        QVERIFY(QFileInfo(taken).isFile());
        QCOMPARE(QFileInfo(taken).size(), 0);
        // In the "free" row the reserved name is Data.ZST, so the next search has to come up with
        // another one.
        QVERIFY(manager.getUniqueFilePath("Data", ".ZST", false) != taken);
    }

    void randomNames_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("pattern");
        // Prefix and digits together fill eight characters: "_" leaves seven digits and "ab" six.
        // A prefix of ten would leave none, yet four digits are still added. The extension is
        // passed without its dot here, unlike ".ZST" above.
        QTest::newRow("no prefix") << "" << "^[0-9A-F]{8}\\.dummy$";
        QTest::newRow("underscore") << "_" << "^_[0-9A-F]{7}\\.dummy$";
        QTest::newRow("lower prefix upper-cased") << "ab" << "^AB[0-9A-F]{6}\\.dummy$";
        QTest::newRow("long prefix keeps digits") << "LONGPREFIX" << "^LONGPREFIX[0-9A-F]{4}\\.dummy$";
    }

    void randomNames()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, pattern);
        QTemporaryDir dir;
        const DirectoryManager manager(QDir(dir.path()));
        const QString name = manager.getRandomUniqueFileName("dummy", false, prefix);
        QVERIFY2(QRegularExpression(pattern).match(name).hasMatch(), qPrintable(name));
        QCOMPARE(QDir(dir.path()).count(), 2u); // "." and ".." only: nothing created
        // This call draws a new random name, so only the file's existence and folder are checked,
        // not that it equals the first name.
        const QString path = manager.getRandomUniqueFilePath("dummy", true, prefix);
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
    }

    void copyFile()
    {
        QTemporaryDir source;
        QTemporaryDir target;
        touch(source.filePath("a.tar.gz"));
        QVERIFY(DirectoryManager::copyFile(source.filePath("a.tar.gz"), QDir(target.path())));
        QVERIFY(DirectoryManager::copyFile(source.filePath("a.tar.gz"), QDir(target.path())));
        QVERIFY(QFile::exists(target.filePath("a.tar.gz")));
        // The number goes before the first dot, so the compound ending "tar.gz" stays whole.
        QVERIFY(QFile::exists(target.filePath("a(2).tar.gz")));

        // Three refusals: a source that does not exist, a folder as source, and a target folder
        // that does not exist.
        QVERIFY(!DirectoryManager::copyFile(source.filePath("missing"), QDir(target.path())));
        QVERIFY(!DirectoryManager::copyFile(source.path(), QDir(target.path())));
        QVERIFY(!DirectoryManager::copyFile(source.filePath("a.tar.gz"), QDir(target.filePath("nowhere"))));

        // The member forms go on with the same numbering, (3) and then (4). copyFileFrom() copies
        // into the manager's folder; copyFileTo() takes a name inside it and copies out.
        const DirectoryManager into(target.path());
        QVERIFY(into.copyFileFrom(source.filePath("a.tar.gz")));
        QVERIFY(QFile::exists(target.filePath("a(3).tar.gz")));
        QVERIFY(DirectoryManager(source.path()).copyFileTo("a.tar.gz", QDir(target.path())));
        QVERIFY(QFile::exists(target.filePath("a(4).tar.gz")));
    }

    void cleanDirectory()
    {
        QTemporaryDir dir;
        QTemporaryDir outside;
        touch(outside.filePath("keep"));
        QVERIFY(QDir(dir.path()).mkpath("x/y/z"));
        touch(dir.filePath("x/y/z/f"));
        // A hidden file left behind would keep its folder from being removed, so the check that
        // "x" is gone covers this file as well.
        touch(dir.filePath("x/.hidden"));
        touch(dir.filePath("top"));
        QVERIFY(QFile::link(outside.path(), dir.filePath("link")));
        DirectoryManager::cleanDirectory(QDir(dir.path()));
        // The contents go, but the folder itself stays.
        QVERIFY(QDir(dir.path()).exists());
        QVERIFY(!QFileInfo::exists(dir.filePath("x")));
        QVERIFY(!QFileInfo::exists(dir.filePath("top")));
        // A link is never followed: what it points at survives.
        QVERIFY(QFile::exists(outside.filePath("keep")));
    }

    void temporaryFiles()
    {
        QTemporaryDir dir;
        touch(dir.filePath("song.mid"));
        const DirectoryManager manager(dir.path());
        // That folder need not exist: only the file name counts, and it is looked up in the
        // manager's own folder.
        const QString copy = manager.createTemporaryFile("/elsewhere/song.mid");
        QCOMPARE(QFileInfo(copy).absolutePath(), DirectoryManager::getTemporaryDirectory().absolutePath());
        QVERIFY(QFile::exists(copy));
        // The same path comes back the second time, not a numbered one as with copyFile().
        QCOMPARE(manager.createTemporaryFile("song.mid"), copy); // a stale copy does not block
        // An empty path is how a failed copy is reported.
        QVERIFY(manager.createTemporaryFile("missing.mid").isEmpty());
        const QString empty = DirectoryManager::createTemporaryFile();
        QVERIFY(empty.endsWith(".tmp"));
        QVERIFY(QFile::exists(empty));
        // Has to come last, since it removes the directory that holds both files made above.
        // Unlike cleanDirectory(), it takes the directory away too.
        DirectoryManager::cleanTemporaryDirectory();
        QVERIFY(!DirectoryManager::getTemporaryDirectory().exists());
    }
};

QTEST_MAIN(TestFileNames)
#include "tst_filenames.moc"
