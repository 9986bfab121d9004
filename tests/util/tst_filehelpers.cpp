// The platform file helpers: copying dropped files under free names, renames
// within a folder (letter case only included), the default data root, and the
// single-instance lock.

#include "dm/source/util/MultipleRunDetector.h"
#include "dm/source/util/PlatformFileHelpers.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using kov::dman::etc::DefaultDataRootPath;
using kov::dman::etc::FileRenamer;
using kov::dman::etc::MultipleRunDetector;
using kov::dman::etc::ShellFileCopy;

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList names(const QDir &dir)
{
    return dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestFileHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyNames_data();
    void copyNames();
    void copyEmptyListCopiesNothing();
    void copyReportsAFailedFile();
    void rename_data();
    void rename();
    void renameCaseOnlyWithTemporaryNameTaken();
    void renameNeverReplacesAFile();
    void defaultDataRoot();
    void secondRunIsRefused();
};

void TestFileHelpers::copyNames_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free name") << "Tone.ZTN" << QStringList{} << "Tone.ZTN";
    QTest::newRow("third copy") << "Tone.ZTN" << QStringList{"Tone.ZTN", "Tone(2).ZTN"} << "Tone(3).ZTN";
    QTest::newRow("base up to the first dot") << "a.b.ZTN" << QStringList{} << "a.ZTN";
    QTest::newRow("gap is filled") << "Song.ZSQ" << QStringList{"Song.ZSQ", "Song(3).ZSQ"} << "Song(2).ZSQ";
}

void TestFileHelpers::copyNames()
{
    QFETCH(QString, source);
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    QTemporaryDir from;
    QTemporaryDir to;
    write(from.filePath(source), "payload");
    for (const QString &name : present)
        write(to.filePath(name), "old");

    QVERIFY(ShellFileCopy::execute({QFileInfo(from.filePath(source))}, QDir(to.path())));
    QCOMPARE(read(to.filePath(expected)), QByteArray("payload"));
    for (const QString &name : present)
        QCOMPARE(read(to.filePath(name)), QByteArray("old"));
    QCOMPARE(names(QDir(to.path())).size(), present.size() + 1);
}

void TestFileHelpers::copyEmptyListCopiesNothing()
{
    QTemporaryDir to;
    QVERIFY(!ShellFileCopy::execute({}, QDir(to.path())));
    QVERIFY(names(QDir(to.path())).isEmpty());
}

void TestFileHelpers::copyReportsAFailedFile()
{
    // A failed copy is reported, and the files that can be copied still are.
    QTemporaryDir from;
    QTemporaryDir to;
    write(from.filePath("Good.ZTN"), "good");
    const QFileInfo missing(from.filePath("Gone.ZTN"));
    QVERIFY(!ShellFileCopy::execute({missing, QFileInfo(from.filePath("Good.ZTN"))}, QDir(to.path())));
    QCOMPARE(read(to.filePath("Good.ZTN")), QByteArray("good"));
    QCOMPARE(names(QDir(to.path())), QStringList{"Good.ZTN"});

    // A destination that does not exist fails the same way.
    QVERIFY(!ShellFileCopy::execute({QFileInfo(from.filePath("Good.ZTN"))}, QDir(to.filePath("nowhere"))));
}

void TestFileHelpers::rename_data()
{
    QTest::addColumn<QString>("to");     // relative to the folder
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("present"); // the file's name afterwards
    QTest::newRow("new name") << "Grand.ZTN" << true << "Grand.ZTN";
    QTest::newRow("letter case only") << "Piano.ZTN" << true << "Piano.ZTN";
    QTest::newRow("unchanged") << "piano.ZTN" << false << "piano.ZTN";
    QTest::newRow("hidden name") << ".piano.ZTN" << false << "piano.ZTN";
    QTest::newRow("other folder") << "sub/piano2.ZTN" << false << "piano.ZTN";
    QTest::newRow("empty name") << "" << false << "piano.ZTN";
}

void TestFileHelpers::rename()
{
    QFETCH(QString, to);
    QFETCH(bool, result);
    QFETCH(QString, present);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    write(dir.filePath("piano.ZTN"), "tone");
    const QString target = to.isEmpty() ? dir.path() + QLatin1Char('/') : dir.filePath(to);
    QCOMPARE(FileRenamer::execute(dir.filePath("piano.ZTN"), target), result);
    // The folder holds exactly the one file, by its expected name, and no
    // temporary file is left behind.
    QCOMPARE(names(QDir(dir.path())), QStringList{present});
    QCOMPARE(read(dir.filePath(present)), QByteArray("tone"));
    QVERIFY(names(QDir(dir.filePath("sub"))).isEmpty());
}

void TestFileHelpers::renameCaseOnlyWithTemporaryNameTaken()
{
    // A file that happens to carry the name a fixed temporary name would use
    // is never touched.
    QTemporaryDir dir;
    write(dir.filePath("piano.ZTN"), "tone");
    write(dir.filePath(".morve_tmp"), "someone else's");
    QVERIFY(FileRenamer::execute(dir.filePath("piano.ZTN"), dir.filePath("Piano.ZTN")));
    QCOMPARE(read(dir.filePath(".morve_tmp")), QByteArray("someone else's"));
    QCOMPARE(read(dir.filePath("Piano.ZTN")), QByteArray("tone"));
    QCOMPARE(names(QDir(dir.path())), (QStringList{".morve_tmp", "Piano.ZTN"}));
}

void TestFileHelpers::renameNeverReplacesAFile()
{
    QTemporaryDir dir;
    write(dir.filePath("a.ZTN"), "a");
    write(dir.filePath("b.ZTN"), "b");
    QVERIFY(!FileRenamer::execute(dir.filePath("a.ZTN"), dir.filePath("b.ZTN")));
    QCOMPARE(read(dir.filePath("a.ZTN")), QByteArray("a"));
    QCOMPARE(read(dir.filePath("b.ZTN")), QByteArray("b"));
    // A missing source moves nothing.
    QVERIFY(!FileRenamer::execute(dir.filePath("c.ZTN"), dir.filePath("d.ZTN")));
    QVERIFY(!QFile::exists(dir.filePath("d.ZTN")));
}

void TestFileHelpers::defaultDataRoot()
{
    const QByteArray oldHome = qgetenv("HOME");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QCOMPARE(DefaultDataRootPath::get(), QDir(home.path()).absoluteFilePath("Music"));
    qputenv("HOME", oldHome);
}

void TestFileHelpers::secondRunIsRefused()
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QVERIFY(MultipleRunDetector::lockFilePath().startsWith(runtime.path()));

    // Another copy of the program holds the lock (QLockFile refuses a second
    // holder in the same process as it would in another).
    {
        QLockFile other(MultipleRunDetector::lockFilePath());
        QVERIFY(other.tryLock(0));
        QVERIFY(MultipleRunDetector::multipleRun());
    }
    // It ended: this copy runs, and asking again does not refuse itself.
    QVERIFY(!MultipleRunDetector::multipleRun());
    QVERIFY(!MultipleRunDetector::multipleRun());
    QLockFile third(MultipleRunDetector::lockFilePath());
    QVERIFY(!third.tryLock(0));
}

QTEST_GUILESS_MAIN(TestFileHelpers)
#include "tst_filehelpers.moc"
