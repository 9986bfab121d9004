/*
 * Checks the 32-byte records of a card's audio control file, the sentinel that ends them and the
 * list operations on top. record() lays out raw bytes by hand, so loading is compared with bytes
 * the tested classes did not produce, while sentinel() starts from the library's constant, which
 * sentinelConstant() pins down byte by byte. Slots ending in _data supply rows to the slot of the
 * same name. Tests that save to disk share one temporary directory and may replace the free-space
 * probe, which is reset after each test.
 */
#include "dm/source/data/CardAudioInfo.h"
#include "dm/source/file/CardAudioControlFile.h"
#include "dm/source/util/DiskInformation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kov::dman::etc::DiskInformation;
using kov::dman::file::AbstractFile;
using kov::dman::file::CardAudioControlFile;
using kov::dman::file::CardAudioInfo;
using kov::dman::file::CardAudioInfoSentinel;

namespace {

// Layout: name at 0 to 7, extension at 8 to 10, type at 11, size at 12 and time at 16 as
// little-endian 32-bit numbers, display name at 20 to 31. Names shorter than their field leave
// zero bytes behind them. A name over 8 or an extension over 3 characters would spill into the
// next field.
QByteArray record(const char *name, const char *ext, quint8 type, quint32 size, quint32 time, const char *display)
{
    QByteArray r(32, '\0');
    r.replace(0, int(qstrlen(name)), name);
    r.replace(8, int(qstrlen(ext)), ext);
    r[11] = char(type);
    qToLittleEndian<quint32>(size, r.data() + 12);
    qToLittleEndian<quint32>(time, r.data() + 16);
    // The display name is padded with blanks, unlike the other two texts. The true argument also
    // cuts a longer text, so exactly 12 bytes go into the last field.
    QByteArray d = QByteArray(display).leftJustified(12, ' ', true);
    r.replace(20, 12, d);
    return r;
}

// Byte 20 holds the format and byte 21 the count of recordable files: 0x00 and 0x63 read as format
// 0 with 99 files. The defaults put back the two 0xFF of the plain sentinel. The edits go to a
// local copy, so the shared constant stays as it is.
QByteArray sentinel(quint8 b20 = 0xFF, quint8 b21 = 0xFF)
{
    QByteArray s = CardAudioInfoSentinel::sentinel073();
    s[20] = char(b20);
    s[21] = char(b21);
    return s;
}

// Type 0 makes a recordable record, 1 and 2 a play-only one. The fixed extension means that a
// record named P1 belongs to the file P1.WV7.
CardAudioInfo info(const QString &name, int type, const QString &display, quint32 size = 100)
{
    return CardAudioInfo(name, QStringLiteral("WV7"), type, size, 1, display);
}

} // namespace

class TestCardAudioFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // The probe is set through a static call, so it would outlive the test that set it. QtTest
    // runs cleanup() after each test function and each data row, also after a failed one.
    void cleanup() { DiskInformation::setFreeBytesProbe({}); }

    void sentinelConstant()
    {
        const QByteArray &s = CardAudioInfoSentinel::sentinel073();
        QCOMPARE(s.size(), 32);
        QCOMPARE(s.left(12), QByteArray(12, char(0xFF)));
        QCOMPARE(s.mid(12, 8), QByteArray(8, '\0'));
        QCOMPARE(s.mid(20), QByteArray(12, char(0xFF)));
        QVERIFY(CardAudioInfoSentinel::isSentinelData(s));
        // Odd input falls back instead of being refused: a count of 150 is held to 99, the unknown
        // format 7 turns into Plain, and so do 31 bytes, one short of a whole sentinel.
        QCOMPARE(CardAudioInfoSentinel(CardAudioInfoSentinel::WithRecordableCount, 150).recordableFileCount(), 99u);
        QCOMPARE(CardAudioInfoSentinel(CardAudioInfoSentinel::Format(7), 3).format(), CardAudioInfoSentinel::Plain);
        QCOMPARE(CardAudioInfoSentinel(QByteArray(31, '\0')).format(), CardAudioInfoSentinel::Plain);
        QVERIFY(CardAudioInfoSentinel(sentinel(0, 5)).match(sentinel(0, 5)));
    }

    // The result column is the error as a number, 0 for success and 3 for a refused image. The
    // records column counts what the object holds afterwards, which after an error can be more
    // than none.
    void load_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("count");

        const QByteArray a = record("_0000001", "WV7", 2, 1000, 1, "A");
        const QByteArray b = record("REC00001", "WV7", 0, 2000, 2, "B");
        const int plain = CardAudioInfoSentinel::Plain;
        QTest::newRow("empty file") << QByteArray() << 0 << 0 << plain << 0;
        // 33 is no multiple of 32, and the whole image is refused: even the complete first record
        // is not kept.
        QTest::newRow("33 bytes") << a + "x" << 3 << 0 << plain << 0;
        QTest::newRow("sentinel first") << sentinel() + a << 0 << 0 << plain << 0;
        // The first sentinel ends the list, so the third record behind it is ignored without an
        // error.
        QTest::newRow("sentinel in the middle") << a + b + sentinel() + a << 0 << 2 << plain << 0;
        QTest::newRow("no sentinel") << a + b << 0 << 2 << plain << 0;
        QTest::newRow("count 0x63") << a + sentinel(0x00, 0x63) << 0 << 1 << 0 << 99;
        QTest::newRow("count 0x00") << sentinel(0x00, 0x00) << 0 << 0 << 0 << 0;
        // 0x64 is 100, one above the highest count. The record before the bad sentinel stays
        // loaded, but format and count keep their plain values.
        QTest::newRow("count 0x64") << a + sentinel(0x00, 0x64) << 3 << 1 << plain << 0;
        QTest::newRow("0xFF then 0x00") << sentinel(0xFF, 0x00) << 3 << 0 << plain << 0;
        // Loading stops at the first bad record: the one before it stays, and the good one after
        // it is not reached.
        QTest::newRow("type 3") << a + record("X", "WV7", 3, 1, 1, "X") + b << 3 << 1 << plain << 0;
    }

    void load()
    {
        QFETCH(QByteArray, image);
        QFETCH(int, result);
        QFETCH(int, records);
        QFETCH(int, format);
        QFETCH(int, count);
        CardAudioControlFile file;
        QCOMPARE(int(file.load(image)), result);
        QCOMPARE(file.count(), records);
        QCOMPARE(int(file.sentinel().format()), format);
        QCOMPARE(int(file.sentinel().recordableFileCount()), count);
    }

    void saveWritesBack_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray a = record("_0000001", "WV7", 2, 1000, 1, "A");
        const QByteArray b = record("REC00001", "WV7", 0, 2000, 2, "B");
        QTest::newRow("count 99 kept") << a + sentinel(0x00, 0x63) << a + sentinel(0x00, 0x63);
        QTest::newRow("no sentinel gets the plain one") << a + b << a + b + sentinel();
        // Whatever followed the sentinel on loading is not carried over to the saved image.
        QTest::newRow("after the sentinel is gone") << a + sentinel(0, 3) + b << a + sentinel(0, 3);
        // Fields filled to their last byte have no terminator, so reading must stop at the field
        // width or the name would run into the extension.
        QTest::newRow("full-width fields") << record("ABCDEFGH", "WV7", 1, 5, 6, "ABCDEFGHIJKL") + sentinel()
                                           << record("ABCDEFGH", "WV7", 1, 5, 6, "ABCDEFGHIJKL") + sentinel();
    }

    void saveWritesBack()
    {
        QFETCH(QByteArray, image);
        QFETCH(QByteArray, saved);
        CardAudioControlFile file;
        QCOMPARE(file.load(image), AbstractFile::Error::None);
        // The old content shows that save() replaces the array rather than appending to it.
        QByteArray out("stale");
        QCOMPARE(file.save(out), AbstractFile::Error::None);
        QCOMPARE(out, saved);
    }

    void recordLayout()
    {
        // Each byte of the two numbers differs, so a swapped byte order would show: 0x01020304
        // must be stored as 04 03 02 01.
        const CardAudioInfo in(QStringLiteral("AB"), QStringLiteral("W"), 2, 0x01020304u, 0x0A0B0C0Du,
                               QStringLiteral("Name"));
        const QByteArray bytes = in.toByteArray();
        QCOMPARE(bytes.size(), 32);
        // The explicit length is needed because a QByteArray made from a plain literal ends at the
        // first zero byte.
        QCOMPARE(bytes.left(8), QByteArray("AB\0\0\0\0\0\0", 8));
        QCOMPARE(bytes.mid(8, 3), QByteArray("W\0\0", 3));
        QCOMPARE(quint8(bytes.at(11)), quint8(2));
        QCOMPARE(bytes.mid(12, 4), QByteArray("\x04\x03\x02\x01", 4));
        QCOMPARE(bytes.mid(16, 4), QByteArray("\x0D\x0C\x0B\x0A", 4));
        QCOMPARE(bytes.mid(20), QByteArray("Name        "));
        CardAudioInfo out;
        QVERIFY(out.fromByteArray(bytes));
        QCOMPARE(out.fileName, QStringLiteral("AB"));
        QCOMPARE(out.extension, QStringLiteral("W"));
        QCOMPARE(out.fullFileName(), QStringLiteral("AB.W"));
        // Read back, the display name keeps its padding.
        QCOMPARE(out.displayName, QStringLiteral("Name        "));
        QCOMPARE(out.dataSize, 0x01020304u);
        // A record of the wrong length is refused before any field is touched, so the name from
        // the earlier read is still there.
        QVERIFY(!out.fromByteArray(QByteArray(31, 'x')));
        QCOMPARE(out.fileName, QStringLiteral("AB"));
    }

    // Each row breaks one rule only: 12 characters for the display name, types 0 to 2, 8
    // characters for the file name and 3 for the extension.
    void invalidRecordsAreLeftOut_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("display");
        QTest::newRow("13-character name") << "A" << "WV7" << 1 << "ABCDEFGHIJKLM";
        QTest::newRow("type 3") << "A" << "WV7" << 3 << "A";
        QTest::newRow("type -1") << "A" << "WV7" << -1 << "A";
        QTest::newRow("9-character file name") << "ABCDEFGHI" << "WV7" << 1 << "A";
        QTest::newRow("4-character extension") << "A" << "WAVE" << 1 << "A";
    }

    void invalidRecordsAreLeftOut()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, extension);
        QFETCH(int, type);
        QFETCH(QString, display);
        const CardAudioInfo bad(fileName, extension, type, 1, 1, display);
        QVERIFY(!bad.verifyData());
        // An invalid record turns into no bytes at all, which is how it drops out of a saved image
        // without leaving a gap.
        QVERIFY(bad.toByteArray().isEmpty());
        CardAudioControlFile file;
        file.append(info(QStringLiteral("GOOD"), 1, QStringLiteral("G")));
        file.append(bad);
        QVERIFY(!file.verifyData());
        QByteArray out;
        file.save(out);
        // 64 bytes are expected, the good record and the sentinel, although the list still holds
        // two records.
        QCOMPARE(out, info(QStringLiteral("GOOD"), 1, QStringLiteral("G")).toByteArray() + sentinel());
    }

    void uniqueDisplayNames_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("result");
        QTest::newRow("free") << QStringList{"PIANO"} << "ORGAN" << "ORGAN";
        QTest::newRow("blank-padded clash") << QStringList{"PIANO       "} << "PIANO       " << "PIANO(2)";
        QTest::newRow("padding does not count") << QStringList{"PIANO"} << "PIANO   " << "PIANO(2)";
        // Name and suffix must fit in 12 characters together. "(2)" takes three, which leaves nine
        // of the name, and as that result is taken too, the counter moves on to 3.
        QTest::newRow("full width, two taken") << QStringList{"ABCDEFGHIJKL", "ABCDEFGHI(2)"} << "ABCDEFGHIJKL"
                                               << "ABCDEFGHI(3)";
        // The full name and the suffixes 2 to 9 are all taken. "(10)" needs four characters, so
        // the name is cut to eight.
        QStringList nine{"ABCDEFGHIJKL"};
        for (int n = 2; n <= 9; ++n)
            nine << QStringLiteral("ABCDEFGHI(%1)").arg(n);
        QTest::newRow("counter 10") << nine << "ABCDEFGHIJKL" << "ABCDEFGH(10)";
        QTest::newRow("case counts") << QStringList{"Piano"} << "PIANO" << "PIANO";
        // Blanks are trimmed on both sides once a suffix is needed; a name that is free comes back
        // untouched.
        QTest::newRow("leading blanks are cut for the suffix") << QStringList{"  X"} << "  X" << "X(2)";
    }

    void uniqueDisplayNames()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, wanted);
        QFETCH(QString, result);
        CardAudioControlFile file;
        int n = 0;
        // The numbered file names keep the records apart, so that only their display names can
        // clash.
        for (const QString &name : existing)
            file.append(info(QStringLiteral("_%1").arg(n++), 2, name));
        QCOMPARE(file.getUniqueDisplayName(wanted), result);
        // The two methods must agree: a name is changed exactly when it is already in use.
        QCOMPARE(file.isExistSameDisplayName(wanted), result != wanted);
    }

    // Recordable records stay as they are, whatever the play-only operations
    // do around them.
    void indexKindsAndRecordables()
    {
        QTemporaryDir card;
        CardAudioControlFile file;
        file.append(info(QStringLiteral("REC1"), 0, QStringLiteral("R1")));
        file.append(info(QStringLiteral("P1"), 2, QStringLiteral("P1")));
        file.append(info(QStringLiteral("REC2"), 0, QStringLiteral("R2")));
        file.append(info(QStringLiteral("P2"), 1, QStringLiteral("P2")));
        // The list is REC1, P1, REC2, P2. Counting only play-only records, 0 is global index 1 and
        // 1 is global index 3; a position past the last one gives -1.
        QCOMPARE(file.getGlobalIndexFromPlayOnlyDataIndex(0), 1);
        QCOMPARE(file.getGlobalIndexFromPlayOnlyDataIndex(1), 3);
        QCOMPARE(file.getGlobalIndexFromPlayOnlyDataIndex(2), -1);
        QCOMPARE(file.getGlobalIndexFromRecordableDataIndex(1), 2);
        QCOMPARE(file.getGlobalIndex(-1, true), -1);
        QCOMPARE(file.getPlayOnlyData(1)->fileName, QStringLiteral("P2"));
        QCOMPARE(file.getRecordableData(0)->fileName, QStringLiteral("REC1"));
        QVERIFY(!file.getRecordableData(2));

        // Indexes 0 and 2 are recordable records and 99 is out of range, so all three calls must
        // do nothing.
        file.replaceData(0, info(QStringLiteral("NEW"), 2, QStringLiteral("N")));
        file.removeData(2);
        file.remove(99);
        QCOMPARE(file.count(), 4);
        QCOMPARE(file.getData(0).fileName, QStringLiteral("REC1"));
        QVERIFY(!file.deleteDataFile(QDir(card.path()), 0));

        file.replacePlayOnlyData(1, info(QStringLiteral("P3"), 2, QStringLiteral("P3")));
        QCOMPARE(file.getData(3).fileName, QStringLiteral("P3"));
        // There are just two play-only records; a replacement at position 5 is dropped, not
        // appended.
        file.replacePlayOnlyData(5, info(QStringLiteral("P4"), 2, QStringLiteral("P4")));
        QCOMPARE(file.count(), 4);

        // Only P1's file exists: P3 goes, the recordings stay though their
        // files are missing.
        QVERIFY(QFile(QDir(card.path()).filePath(QStringLiteral("P1.WV7"))).open(QIODevice::WriteOnly));
        file.clearNoExistPlayOnlyFileInfos(QDir(card.path()));
        QCOMPARE(file.count(), 3);
        QCOMPARE(file.getData(0).fileName, QStringLiteral("REC1"));
        QCOMPARE(file.getData(1).fileName, QStringLiteral("P1"));
        QCOMPARE(file.getData(2).fileName, QStringLiteral("REC2"));

        // With P3 gone, P1 is the only play-only record, so position 1 no longer exists.
        QVERIFY(!file.deletePlayOnlyDataFile(QDir(card.path()), 1));
        // Deleting the file leaves its record in the list. Removing the record is a separate call,
        // and only that one brings the count down to 2.
        QVERIFY(file.deletePlayOnlyDataFile(QDir(card.path()), 0));
        QVERIFY(!QFile::exists(QDir(card.path()).filePath(QStringLiteral("P1.WV7"))));
        QCOMPARE(file.count(), 3);
        file.removePlayOnlyData(0);
        QCOMPARE(file.count(), 2);
        // The search compares name and extension together, so the same name with another extension
        // is not found.
        QCOMPARE(file.searchIndexByFileName(QStringLiteral("REC2.WV7")), 1);
        QCOMPARE(file.searchIndexByFileName(QStringLiteral("REC2.WAV")), -1);
        QVERIFY(file.searchByFileName(QStringLiteral("REC1.WV7")));
    }

    void saveWithPermissionControl()
    {
        const QString path = m_dir.filePath(CardAudioControlFile::FileName);
        CardAudioControlFile file;
        file.append(info(QStringLiteral("_0000001"), 2, QStringLiteral("ONE")));
        QCOMPARE(file.saveToFileWithPermissionControl(path), AbstractFile::Error::None);
        // The bits of the file's mode; WriteUser says what the running user
        // may do, which for root is everything.
        const QFileDevice::Permissions writes =
            QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        QCOMPARE(QFile::permissions(path) & writes, QFileDevice::Permissions());
        // The next save lifts the protection for itself.
        file.append(info(QStringLiteral("_0000002"), 2, QStringLiteral("TWO")));
        QCOMPARE(file.saveToFileWithPermissionControl(path), AbstractFile::Error::None);
        CardAudioControlFile again;
        // A fresh object reads the file back, which proves that the second save reached the disk
        // and not just the list in memory.
        QCOMPARE(again.loadFromFile(path), AbstractFile::Error::None);
        QCOMPARE(again.count(), 2);
        QCOMPARE(QFile::permissions(path) & writes, QFileDevice::Permissions());
    }

    void failedSaveLeavesOldFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("full.DIR"));
        CardAudioControlFile file;
        file.append(info(QStringLiteral("_0000001"), 2, QStringLiteral("ONE")));
        QCOMPARE(file.saveToFileWithPermissionControl(path), AbstractFile::Error::None);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        // Set only after the first save, which needs room itself. Two records and the sentinel
        // make 96 bytes. 40 would cover the 32 bytes of growth, but not the whole new image, so
        // the save must fail.
        DiskInformation::setFreeBytesProbe([](const QDir &) { return quint64(40); });
        file.append(info(QStringLiteral("_0000002"), 2, QStringLiteral("TWO")));
        QCOMPARE(file.saveToFileWithPermissionControl(path), AbstractFile::Error::Write);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The old image must survive byte for byte, so the lack of room has to be noticed before
        // the file is emptied.
        QCOMPARE(f.readAll(), before);
    }

    void missingFileIsAReadError()
    {
        CardAudioControlFile file;
        QCOMPARE(file.loadFromFile(m_dir.filePath(QStringLiteral("absent.DIR"))), AbstractFile::Error::Read);
    }
};

QTEST_GUILESS_MAIN(TestCardAudioFile)
#include "tst_cardaudiofile.moc"
