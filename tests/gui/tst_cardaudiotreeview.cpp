// The card lists against a temporary folder standing in for the card.
#include "dm/source/audio/FileCopyCommand.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/file/CardAudioControlFile.h"
#include "dm/source/gui/CardAudioTreeView.h"
#include "dm/source/util/DiskInformation.h"
#include "dm/source/audio/WaveFileHeader.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "tests/support/LoopbackCommunicator.h"
#include "tests/support/Waits.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using kov::dman::data::MimeData;
using kov::dman::etc::DiskInformation;
using kov::dman::file::AbstractFile;
using kov::dman::file::CardAudioControlFile;
using kov::dman::file::CardAudioInfo;
using kov::dman::gui::CardAudioPlayOnlyTreeView;
using kov::dman::gui::CardAudioRecordableTreeView;
using kov::dman::gui::CardAudioTreeView;

// Each case that reads the card first writes the control file it needs, then loads a list from the
// folder and looks at the rows, the signals and the payloads. The two cases with jobs add a
// loopback communicator, whose queue the list uses for imports and deletions.
class TestCardAudioTreeView : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole class, so files of an earlier case may still lie there; the
    // control file is what decides the rows.
    QTemporaryDir m_card;

    QString audio() const { return QDir(m_card.path()).filePath(QStringLiteral("MUSICDAT")); }

    // A failed comparison in here returns from the helper and not from the calling case.
    void writeControlFile(const QList<CardAudioInfo> &records)
    {
        QDir().mkpath(audio());
        CardAudioControlFile file;
        for (const CardAudioInfo &r : records)
            file.append(r);
        QCOMPARE(file.saveToFileWithPermissionControl(QDir(audio()).filePath(CardAudioControlFile::FileName)),
                 AbstractFile::Error::None);
    }

    // The texts of one row from left to right: number, title, size.
    static QStringList row(const CardAudioTreeView &view, int r)
    {
        QStringList texts;
        for (int c = 0; c < view.itemModel()->columnCount(); ++c)
            texts.append(view.itemModel()->item(r, c)->text());
        return texts;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_card.isValid()); }
    // The probe is shared by the whole process, so it is taken back after every case, including
    // one that failed half-way.
    void cleanup() { DiskInformation::setSpaceProbe({}); }

    void rowsOfTheirKind()
    {
        // The first number after the extension tells the kinds apart: the two records with 0 go to
        // the recordings' list and the one with 2 to the play-only list.
        writeControlFile({CardAudioInfo("REC00001", "WV7", 0, 100, 0, "R1"),
                          CardAudioInfo("REC00002", "WV7", 0, 0, 0, "R2"),
                          CardAudioInfo("_0000001", "WV7", 2, 1572864, 9, "PIANO")});
        // The first number is the free space, 10 MB, which enters the total checked below.
        DiskInformation::setSpaceProbe([](const QDir &) { return DiskInformation::Space{10 << 20, 20 << 20}; });
        CardAudioPlayOnlyTreeView list;
        QSignalSpy ok(&list, &CardAudioTreeView::cardLoadSucceeded);
        QSignalSpy total(&list, &CardAudioTreeView::notifyAudioSizeTotal);
        QSignalSpy current(&list, &CardAudioTreeView::notifyAudioSizeCurrent);
        list.reload(QDir(m_card.path()));
        QCOMPARE(ok.count(), 1);
        QVERIFY(list.isEnabled());
        QCOMPARE(list.itemModel()->rowCount(), 1);
        // The number is the record's place in the control file, 3, and not its row in this list.
        // The title is padded to 12 characters, and 1572864 bytes, one and a half MB, read as 1
        // MB.
        QCOMPARE(row(list, 0), (QStringList{"3", "PIANO       ", "1 MB"}));
        QCOMPARE(current.first().at(0).toInt(), 1);
        // Total is the list's own audio plus the free space: 1 + 10 = 11.
        QCOMPARE(total.first().at(0).toInt(), 11);

        CardAudioRecordableTreeView recordings;
        recordings.reload(QDir(m_card.path()));
        QCOMPARE(recordings.itemModel()->rowCount(), 2);
        // An empty recording is not dragged; a recording is not deletable.
        QMimeData *payload = recordings.createMimeData({recordings.itemModel()->index(0, 0),
                                                        recordings.itemModel()->index(1, 0)});
        auto *ours = qobject_cast<MimeData *>(payload);
        QVERIFY(ours);
        QCOMPARE(ours->cardAudioInfoList.size(), 1);
        QVERIFY(!ours->deletable);
        // The payload belongs to the caller, as no drag has taken it over.
        delete payload;
        // With nothing left to drag there is no payload at all, rather than an empty one.
        QVERIFY(!recordings.createMimeData({recordings.itemModel()->index(1, 0)}));
    }

    // A card without audio and a card that is not there both end in a one-row list; the failure
    // signal and the disabled list mark the second.
    void emptyAndMissingCards()
    {
        writeControlFile({});
        CardAudioPlayOnlyTreeView list;
        QSignalSpy current(&list, &CardAudioTreeView::notifyAudioSizeCurrent);
        list.reload(QDir(m_card.path()));
        QCOMPARE(row(list, 0), (QStringList{"-", "No Data", "-"}));
        QCOMPARE(current.first().at(0).toInt(), 0);

        QSignalSpy failed(&list, &CardAudioTreeView::cardLoadFailed);
        list.reload(QDir(m_card.filePath("absent")));
        QCOMPARE(failed.count(), 1);
        QVERIFY(!list.isEnabled());
        QCOMPARE(list.itemModel()->rowCount(), 1);
    }

    // Dropped WAV files become import jobs; deleting goes through the same
    // queue and leaves the recordings alone.
    void importAndDelete()
    {
        writeControlFile({CardAudioInfo("REC00001", "WV7", 0, 100, 0, "R1")});
        using namespace kov::dman::comm;
        // QPointer does not own the communicator, so the case deletes it itself at the end, after
        // both jobs have finished.
        QPointer<KeyboardCommunicator> communicator = kov::test::newLoopbackCommunicator();
        QVERIFY(communicator);

        const QString wave = m_card.filePath("Song.wav");
        QFile f(wave);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A real header and 400 data bytes, that is 100 frames of 16-bit stereo, since the import
        // has to read the file as WAV.
        f.write(kov::dman::file::WaveFileHeader::createHeader(400, 22050, 16, 2) + QByteArray(400, '\x10'));
        f.close();

        CardAudioPlayOnlyTreeView list;
        list.setKeyboardCommunicator(communicator);
        list.reload(QDir(m_card.path()));
        QSignalSpy registered(&list, &CardAudioTreeView::newCommandRegistered);
        QSignalSpy finished(&list, &CardAudioTreeView::commandFinished);
        QSignalSpy reloads(&list, &CardAudioTreeView::allReloadRequired);
        MimeData payload(nullptr);
        payload.filePathList = QStringList{wave};
        // The drop handler is called directly with an invalid index, a drop on no particular row,
        // which spares a drag through the window system.
        list.dropEventProc(QModelIndex(), &payload);
        // Registration happens within the call; the end of the job needs the event loop, which the
        // waiting comparison below keeps running.
        QCOMPARE(registered.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kov::test::kEventWaitMs);
        QCOMPARE(reloads.count(), 1);
        // The list asks for a reload but stands alone here, so the test does it. Without an
        // argument the folder given before is read again.
        list.reload();
        QCOMPARE(list.itemModel()->rowCount(), 1);
        QCOMPARE(list.itemModel()->item(0, 1)->text(), QString("Song        "));

        list.selectionModel()->select(list.itemModel()->index(0, 0), QItemSelectionModel::Select);
        list.sendToTrash();
        // The spies are not cleared, so the counts run on: the import was the first job and the
        // deletion is the second.
        QCOMPARE(registered.count(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kov::test::kEventWaitMs);
        list.reload();
        QCOMPARE(row(list, 0), (QStringList{"-", "No Data", "-"}));
        // A second list reads the same control file and still finds R1.
        CardAudioRecordableTreeView recordings;
        recordings.reload(QDir(m_card.path()));
        QCOMPARE(recordings.itemModel()->rowCount(), 1);
        delete communicator.data();
    }

    void refusedJobsAreNotCounted_data()
    {
        QTest::addColumn<bool>("deletion");
        QTest::newRow("import") << false;
        QTest::newRow("deletion") << true;
    }

    // A job whose cancel source cannot be wired is refused by the queue and
    // must not be counted: the progress indicator would wait for it forever.
    void refusedJobsAreNotCounted()
    {
        QFETCH(bool, deletion);
        writeControlFile({CardAudioInfo("_0000001", "WV7", 2, 100, 9, "PIANO")});
        using namespace kov::dman::comm;
        std::unique_ptr<KeyboardCommunicator> communicator(kov::test::newLoopbackCommunicator());
        QVERIFY(communicator);

        CardAudioPlayOnlyTreeView list;
        list.setKeyboardCommunicator(communicator.get());
        list.reload(QDir(m_card.path()));
        QVERIFY(list.isEnabled());
        // The list has no such signal, so connecting it fails when the job is queued. That is how
        // the refusal is brought about.
        list.setCanceler(&list, SIGNAL(cancelPressed()));
        QSignalSpy registered(&list, &CardAudioTreeView::newCommandRegistered);
        QSignalSpy heavy(communicator.get(), &BaseKeyboardCommunicator::newHeavyCommandRegistered);
        // Qt's own complaint about the failed connection is expected, and the case fails if it
        // does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QObject::connect: No such")));
        if (deletion) {
            list.selectionModel()->select(list.itemModel()->index(0, 0), QItemSelectionModel::Select);
            list.sendToTrash();
        } else {
            MimeData payload(nullptr);
            payload.filePathList = QStringList{m_card.filePath("Song.wav")};
            list.dropEventProc(QModelIndex(), &payload);
        }
        // Three places are looked at: the communicator announced no job, the list counted none,
        // and the queue holds nothing.
        QCOMPARE(heavy.count(), 0);
        QCOMPARE(registered.count(), 0);
        QVERIFY(communicator->communicationThread()->queue().isEmpty());
        // Nothing ran: the record and its entry are still there.
        list.reload();
        QCOMPARE(row(list, 0).at(1), QStringLiteral("PIANO       "));
    }

    // Sizes are whole megabytes rounded down, except that anything above zero shows at least 1 MB:
    // 1 byte gives "1 MB", and so do 1572864 bytes.
    void sizes_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << quint64(0) << "0 MB";
        QTest::newRow("1 byte") << quint64(1) << "1 MB";
        QTest::newRow("1.5 MB") << quint64(1572864) << "1 MB";
        QTest::newRow("3 MB") << quint64(3 << 20) << "3 MB";
    }

    void sizes()
    {
        QFETCH(quint64, bytes);
        QFETCH(QString, text);
        CardAudioPlayOnlyTreeView list;
        QCOMPARE(list.dataSizeString(bytes), text);
    }
};

QTEST_MAIN(TestCardAudioTreeView)
#include "tst_cardaudiotreeview.moc"
