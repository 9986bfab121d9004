/*
 * Checks the helpers that list and name mounted volumes, measure disk space, protect audio files
 * and move files to the trash. Real files live in one temporary folder shared by the whole run,
 * and initTestCase() points XDG_DATA_HOME into it before a test can fill the trash. Two tests put
 * a lister or a space probe in place of the real system; both are static, so cleanup() takes them
 * out again. Tests that look at real mounts or FAT attributes also pass on a machine that has
 * neither.
 */
#include "dm/source/util/DiskInformation.h"
#include "dm/source/util/SdCardServices.h"
#include "dm/source/util/TrashBoxSender.h"
#include "platform/FileAttributes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kov::dman::etc::DiskInformation;
using kov::dman::etc::SdAudioFileAttribute;
using kov::dman::etc::SdCardDirectory;
using kov::dman::etc::SdCardVolumeName;
using kov::dman::etc::TrashBoxSender;
namespace platform = kov::platform;

class TestSdCardServices : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    static QFileDevice::Permissions modeWrites(const QString &path)
    {
        // The mode's bits; WriteUser tells what the running user may do,
        // which for root is everything.
        return QFile::permissions(path) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The trash goes into the test's own folder, on the file's volume.
        const QString data = m_dir.filePath(QStringLiteral("share"));
        QVERIFY(QDir().mkpath(data));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    }

    void cleanup()
    {
        SdCardDirectory::setLister({});
        DiskInformation::setSpaceProbe({});
    }

    void volumeName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "/media/user/CARD" << "CARD";
        // The text after the last slash is empty here; the name must still be CARD.
        QTest::newRow("trailing separator") << "/media/user/CARD/" << "CARD";
        QTest::newRow("blank in the label") << "/run/media/u/NO NAME" << "NO NAME";
    }

    void volumeName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(SdCardVolumeName::get(path), name);
    }

    // Reads the real mounts. With no volume mounted the list is empty, the loop does not run and
    // the test passes.
    void mountedVolumesLieUnderTheMountRoots()
    {
        const QStringList roots = SdCardDirectory::mountRoots();
        QString previous;
        for (const QFileInfo &volume : SdCardDirectory::get()) {
            const QString path = volume.absoluteFilePath();
            // The slash is added so that a root /media does not match a path such as /media2/CARD.
            QVERIFY2(std::any_of(roots.cbegin(), roots.cend(),
                                 [&](const QString &root) { return path.startsWith(root + QLatin1Char('/')); }),
                     qPrintable(path));
            // Volumes come sorted by name; equal names under different roots are allowed, hence <=
            // and not <.
            QVERIFY(previous <= volume.fileName());
            previous = volume.fileName();
        }
    }

    void listerStandsInForTheCards()
    {
        SdCardDirectory::setLister([this] { return QFileInfoList{QFileInfo(m_dir.path())}; });
        QCOMPARE(SdCardDirectory::get().size(), 1);
        QCOMPARE(SdCardDirectory::get().first().absoluteFilePath(), QFileInfo(m_dir.path()).absoluteFilePath());
    }

    // Of the current bits only Directory survives; Hidden and ReadOnly come from the wish alone.
    // Archive | System with both wishes true gives Hidden | ReadOnly.
    void fatAttributes_data()
    {
        QTest::addColumn<quint32>("current");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<quint32>("result");
        using namespace platform::FatAttribute;
        QTest::newRow("protect an archived file") << (Archive | System) << true << true << (Hidden | ReadOnly);
        QTest::newRow("folder bit stays") << (Directory | Archive) << true << true << (Directory | Hidden | ReadOnly);
        QTest::newRow("writable stays hidden") << (Hidden | ReadOnly) << true << false << Hidden;
        QTest::newRow("nothing") << (Hidden | ReadOnly | Archive) << false << false << 0u;
    }

    void fatAttributes()
    {
        QFETCH(quint32, current);
        QFETCH(bool, hidden);
        QFETCH(bool, readOnly);
        QFETCH(quint32, result);
        platform::CardFileAttributes wished;
        wished.hidden = hidden;
        wished.readOnly = readOnly;
        QCOMPARE(platform::fatAttributesFor(current, wished), result);
        // Decoding must give the wish back, even when the result also carries the Directory bit.
        QCOMPARE(platform::cardAttributesOf(result), wished);
    }

    void protection()
    {
        const QString path = m_dir.filePath(QStringLiteral("_1234567.WV7"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("audio");
        f.close();
        // A usual umask leaves these two bits off. With them set, attach() has to clear three
        // write bits, and detach() has to give back the owner's alone.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteGroup | QFileDevice::WriteOther);

        SdAudioFileAttribute::attach(path);
        QCOMPARE(modeWrites(path), QFileDevice::Permissions());
        platform::CardFileAttributes attributes;
        // A file system without FAT attributes fails softly, and says so.
        if (platform::readCardFileAttributes(path, &attributes)) {
            QVERIFY(attributes.hidden && attributes.readOnly);
        }
        SdAudioFileAttribute::detach(path);
        QCOMPARE(modeWrites(path), QFileDevice::Permissions(QFileDevice::WriteOwner));
        if (platform::readCardFileAttributes(path, &attributes)) {
            // Only the read-only bit goes with detach(); the file stays hidden.
            QVERIFY(attributes.hidden && !attributes.readOnly);
        }
        QVERIFY(QFile::remove(path));

        // A missing file is left alone.
        SdAudioFileAttribute::attach(path);
        SdAudioFileAttribute::detach(path);
        QVERIFY(!QFile::exists(path));
        QVERIFY(!platform::writeCardFileAttributes(path, attributes));
    }

    void diskInformation()
    {
        const DiskInformation here{QDir(m_dir.path())};
        QVERIFY(here.totalBytes() > 0);
        QVERIFY(here.freeBytes() <= here.totalBytes());
        const DiskInformation nowhere{QDir(m_dir.filePath(QStringLiteral("absent")))};
        QCOMPARE(nowhere.totalBytes(), 0ull);
        QCOMPARE(nowhere.freeBytes(), 0ull);
        // Space takes the free bytes first, then the total. The real readings come before this
        // call, because the probe ignores its folder and answers the same for each.
        DiskInformation::setSpaceProbe([](const QDir &) { return DiskInformation::Space{0, 1000}; });
        const DiskInformation full{QDir(m_dir.path())};
        QCOMPARE(full.freeBytes(), 0ull);
        QCOMPARE(full.totalBytes(), 1000ull);
    }

    void trash()
    {
        const QString path = m_dir.filePath(QStringLiteral("old.wav"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(TrashBoxSender::send(path));
        QVERIFY(!QFile::exists(path));
        // This is the home trash below XDG_DATA_HOME; the name is kept because no other old.wav is
        // there yet.
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("share/Trash/files/old.wav"))));
        QVERIFY(!TrashBoxSender::send(path));
        QVERIFY(!TrashBoxSender::send(QString()));
    }
};

QTEST_GUILESS_MAIN(TestSdCardServices)
#include "tst_sdcardservices.moc"
