// The SD-card audio page and its computer-side WAV list, offscreen, against
// temporary folders standing in for the mounted cards and the data folder:
// the card selector and its setting, reloads, the memory bar, imports and
// deletions through the job queue, exports and copies of dropped records.
#include "dm/source/audio/FileCopyCommand.h"
#include "dm/source/audio/WaveFileHeader.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/file/CardAudioControlFile.h"
#include "dm/source/gui/AbstractWaveFileTreeView.h"
#include "dm/source/gui/CardAudioTreeView.h"
#include "dm/source/gui/CardAudioWidget.h"
#include "dm/source/gui/SdDirSelectToolButton.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/util/DiskInformation.h"
#include "dm/source/util/SdCardServices.h"
#include "tests/gui/PageFixture.h"
#include "tests/support/Waits.h"
#include "ui_CardAudioWidget.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kov::dman;
using comm::CommandErrorCode;
using etc::Settings;
using file::AbstractFile;
using file::CardAudioControlFile;
using file::CardAudioInfo;
using gui::CardAudioWidget;
using gui::WaveFileTreeView;

namespace {

using kov::test::kEventWaitMs;

// Replaces the file's content and reports true when all bytes were taken. It makes no folders, so
// the path's folder must exist.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A WAV file: header and frames of silence-free samples.
QByteArray wave(quint32 dataBytes, quint32 rate, quint16 bits, quint16 channels, quint32 padding = 0)
{
    // The header declares dataBytes alone, so the padding lies behind the audio it describes. With
    // its 44 bytes, 8000 bytes of audio make a file of 8044.
    return file::WaveFileHeader::createHeader(dataBytes, rate, bits, channels) + QByteArray(int(dataBytes), '\x10')
        + QByteArray(int(padding), '\0');
}

// The first column of the top-level rows. They are sorted so that the checks do not depend on the
// view's order; capitals sort before small letters, so "B.WAV" comes before "a.wav".
QStringList names(const QTreeView *view)
{
    QStringList out;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        out.append(view->model()->index(row, 0).data().toString());
    out.sort();
    return out;
}

} // namespace

// The cases share one communicator and one set of folders, and init() brings folders, settings and
// mounted cards back to the same start. A case then writes control files, stores the chosen card,
// and builds the page or a single list, which reads all of that. Jobs end through the event loop,
// so their results are waited for.
class TestCardAudioWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // page
    void startUpSelectsTheStoredCard_data();
    void startUpSelectsTheStoredCard();
    void choosingACardStoresIt();
    void removedCardReadsSelectAndKeepsTheStoredCard();
    void memoryBarFollowsTheCard();
    void commandWidgetsAndErrors();
    void droppedWaveImportedThenDeleted();

    // computer-side list
    void listShowsWaveFilesButNotTheCardsOwn();
    void sizes_data();
    void sizes();
    void droppedRecordsQueueTheirJobs();
    void cardFileListCopiesRecordingsAsTheyAre();
    void unmeasurableCardFileQueuesNothing_data();
    void unmeasurableCardFileQueuesNothing();
    void payloadsThatDoNothing();
    void failedJobLeavesNoFile();
    void filesFromOutsideCopiedWhenWav();

private:
    // A path and no promise: the folder need not exist, which the case with CARD_GONE relies on.
    QString card(const QString &name) const { return QDir(m_volumes.path()).filePath(name); }
    QString audio(const QString &name) const { return QDir(card(name)).filePath(data::Common::musicDatDirName); }
    QString dataFolder() const { return m_page->dataFolder(); }
    void writeControlFile(const QString &cardName, const QList<CardAudioInfo> &records);
    void dropCardRecords(gui::BaseTreeView *list, const QStringList &order);
    // Must come before the page is built, because the page picks its card from the settings as it
    // starts.
    void storeCard(const QString &path) { m_page->sandbox.store({{QStringLiteral("SdCardDirectory"), path}}); }

    // A pointer and not a plain member, because the fixture has to be built in initTestCase() and
    // not along with the test object.
    std::unique_ptr<kov::test::PageFixture> m_page;
    QTemporaryDir m_volumes;
    // The names the card lister reports, read anew at each call. Changing the list mounts or
    // unmounts a card without touching its folder.
    QStringList m_mounted;
};

void TestCardAudioWidget::initTestCase()
{
    m_page = std::make_unique<kov::test::PageFixture>();
    QVERIFY(m_page->communicator);
    QVERIFY(m_volumes.isValid());
    // The lister is shared by the whole process and holds this object, so cleanupTestCase() has to
    // take it back.
    etc::SdCardDirectory::setLister([this] {
        QFileInfoList list;
        for (const QString &name : qAsConst(m_mounted))
            list.append(QFileInfo(card(name)));
        return list;
    });
}

void TestCardAudioWidget::init()
{
    // Comes first because it reloads the settings, dropping whatever card or data folder the case
    // before had chosen.
    QVERIFY(m_page->renew());
    m_mounted = {QStringLiteral("CARD_A"), QStringLiteral("CARD_B")};
    for (const QString &name : qAsConst(m_mounted)) {
        // Emptied and made again, so that no control file of an earlier case is found on a card.
        QDir(card(name)).removeRecursively();
        QVERIFY(QDir().mkpath(card(name)));
    }
    // The first number is the free space, 30 MB, which the memory bar adds to the audio on the
    // card.
    etc::DiskInformation::setSpaceProbe(
        [](const QDir &) { return etc::DiskInformation::Space{quint64(30) << 20, quint64(100) << 20}; });
}

void TestCardAudioWidget::cleanup()
{
    etc::DiskInformation::setSpaceProbe({});
}

void TestCardAudioWidget::cleanupTestCase()
{
    etc::SdCardDirectory::setLister({});
    m_page.reset();
}

void TestCardAudioWidget::writeControlFile(const QString &cardName, const QList<CardAudioInfo> &records)
{
    // Makes the card's audio folder, and the card's own folder too if it is gone.
    QVERIFY(QDir().mkpath(audio(cardName)));
    CardAudioControlFile control;
    for (const CardAudioInfo &record : records)
        control.append(record);
    QCOMPARE(control.saveToFileWithPermissionControl(QDir(audio(cardName)).filePath(CardAudioControlFile::FileName)),
             AbstractFile::Error::None);
}

// Writes onto CARD_A a recording with padding after its audio (REC00001,
// "TAKE 1"), an import at 44100 Hz (_0000001, "PIANO") and one at 42819 Hz
// (_0000002, "OLD"), and drops them on the list in the given order.
void TestCardAudioWidget::dropCardRecords(gui::BaseTreeView *list, const QStringList &order)
{
    // Writes an empty control file, and with it the audio folder the files below need. The records
    // themselves travel in the payload and are never put on the card's list.
    writeControlFile("CARD_A", {});
    // The size fields differ by kind: the recording's 4512 is 4000 of audio and 512 of padding
    // without the header, the imports' 8044 is 8000 of audio and the 44 of the header.
    const QMap<QString, QPair<QByteArray, CardAudioInfo>> records{
        {"REC00001", {wave(4000, 44100, 16, 2, 512), CardAudioInfo("REC00001", "WV7", 0, 4512, 1, "TAKE 1")}},
        {"_0000001", {wave(8000, 44100, 16, 2), CardAudioInfo("_0000001", "WV7", 2, 8044, 1, "PIANO")}},
        {"_0000002", {wave(8000, 42819, 16, 2), CardAudioInfo("_0000002", "WV7", 1, 8044, 1, "OLD")}},
    };
    data::MimeData payload(nullptr);
    for (const QString &name : order) {
        const QString path = QDir(audio("CARD_A")).filePath(name + ".WV7");
        QVERIFY(writeFile(path, records.value(name).first));
        // Path and record are appended together, because the list pairs the two by position and
        // turns down a payload whose counts differ.
        payload.filePathList.append(path);
        payload.cardAudioInfoList.append(records.value(name).second);
    }
    // The payload dies when this helper returns, while the callers wait for the jobs only
    // afterwards.
    list->dropEventProc(QModelIndex(), &payload);
}

// ---- page -------------------------------------------------------------------

void TestCardAudioWidget::startUpSelectsTheStoredCard_data()
{
    // The row count is 1 in every case, since a list without a card shows one row as well. The
    // enabled state and the title are what tell the cases apart.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<int>("rows");
    QTest::newRow("mounted card") << "CARD_B" << "CARD_B  " << 1;
    QTest::newRow("nothing stored") << "" << "Select  " << 1;
    QTest::newRow("card not mounted") << "CARD_GONE" << "Select  " << 1;
}

void TestCardAudioWidget::startUpSelectsTheStoredCard()
{
    QFETCH(QString, stored);
    QFETCH(QString, buttonText);
    QFETCH(int, rows);
    // The data sits on the second mounted card, so a page that simply took the first one would be
    // noticed.
    writeControlFile("CARD_B", {CardAudioInfo("_0000001", "WV7", 2, 1 << 20, 6, "PIANO")});
    // An empty name needs its own branch: card("") would give the folder that holds the cards
    // instead of nothing.
    storeCard(stored.isEmpty() ? QString() : card(stored));
    // Taken after the card is stored and before the page exists. A file that cannot be opened
    // counts as empty, both here and in the comparison at the end.
    const QByteArray before = [this] {
        QFile f(m_page->sandbox.settingsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // The selection happens in the constructor; the page is neither shown nor reloaded before the
    // checks.
    CardAudioWidget page;
    Ui_CardAudioWidget &ui = *page.ui();
    QCOMPARE(ui.sdDirSelectButton->text(), buttonText);
    QCOMPARE(ui.cardAudioPlayOnlyTreeView->itemModel()->rowCount(), rows);
    const bool loaded = stored == QLatin1String("CARD_B");
    QCOMPARE(ui.cardAudioPlayOnlyTreeView->isEnabled(), loaded);
    if (loaded)
        QCOMPARE(ui.cardAudioPlayOnlyTreeView->itemModel()->item(0, 1)->text(), QStringLiteral("PIANO       "));
    // The start-up selection writes nothing.
    QFile f(m_page->sandbox.settingsFile());
    QCOMPARE(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), before);
}

void TestCardAudioWidget::choosingACardStoresIt()
{
    CardAudioWidget page;
    gui::SdDirSelectToolButton *selector = page.ui()->sdDirSelectButton;
    // Fills the menu from the lister, in the lister's order, so the first action is CARD_A.
    selector->setSdDirToMenu();
    QCOMPARE(selector->volumeMenu()->actions().size(), 2);
    selector->volumeMenu()->actions().at(0)->trigger();
    QCOMPARE(selector->text(), QStringLiteral("CARD_A  "));
    // A fresh settings object has to get the path from the settings file, so this proves that the
    // choice was written and not just remembered.
    QCOMPARE(Settings().m_sdCardDirectory, QDir(card("CARD_A")).absolutePath());

    // With nothing mounted the menu offers only "<Not Found>", which changes
    // nothing.
    m_mounted.clear();
    // The menu keeps its old entries until it is filled again, so the unmounting shows up only
    // after this call.
    selector->setSdDirToMenu();
    selector->volumeMenu()->actions().at(0)->trigger();
    QCOMPARE(selector->text(), QStringLiteral("CARD_A  "));
    QCOMPARE(Settings().m_sdCardDirectory, QDir(card("CARD_A")).absolutePath());
}

void TestCardAudioWidget::removedCardReadsSelectAndKeepsTheStoredCard()
{
    writeControlFile("CARD_A", {});
    storeCard(card("CARD_A"));
    CardAudioWidget page;
    Ui_CardAudioWidget &ui = *page.ui();
    // The menu is used as the page filled it while being built.
    ui.sdDirSelectButton->volumeMenu()->actions().at(0)->trigger();
    QVERIFY(ui.cardAudioPlayOnlyTreeView->isEnabled());

    // The folder goes but the lister still reports the card, so the page has to notice the missing
    // folder itself.
    QVERIFY(QDir(card("CARD_A")).removeRecursively());
    page.reload();
    QCOMPARE(ui.sdDirSelectButton->text(), QStringLiteral("Select  "));
    QVERIFY(!ui.cardAudioPlayOnlyTreeView->isEnabled());
    // The empty selection is no card: the working folder is not stored in
    // its place, and the card is found again at the next start.
    QCOMPARE(Settings().m_sdCardDirectory, QDir(card("CARD_A")).absolutePath());
}

void TestCardAudioWidget::memoryBarFollowsTheCard()
{
    // Just the 5 MB of the play-only record count for the bar. The 7 MB recording is left out, so
    // the maximum is 5 + 30 free = 35.
    writeControlFile("CARD_A", {CardAudioInfo("_0000001", "WV7", 2, 5 << 20, 30, "PIANO"),
                                CardAudioInfo("REC00001", "WV7", 0, 7 << 20, 40, "TAKE")});
    storeCard(card("CARD_A"));
    CardAudioWidget page;
    // Needed for the visibility checks: a child of a window that is not shown never counts as
    // visible.
    page.show();
    QProgressBar *bar = page.ui()->sdProgressBar;
    // The sizes arrive queued: the played-only audio and the free space.
    QTRY_COMPARE_WITH_TIMEOUT(bar->maximum(), 35, kov::test::kEventWaitMs);
    QCOMPARE(bar->value(), 5);
    QCOMPARE(bar->text(), QStringLiteral("5MB / 35MB"));
    QVERIFY(bar->isVisible());

    QVERIFY(QDir(card("CARD_A")).removeRecursively());
    // Here the card also leaves the lister, as a real removal would have it.
    m_mounted.removeOne(QStringLiteral("CARD_A"));
    page.reload();
    QVERIFY(!bar->isVisible());
    QVERIFY(!page.ui()->cardAudioPlayOnlyTreeView->isEnabled());
    // The computer's list does not depend on a card and stays usable without one.
    QVERIFY(page.ui()->pcWaveFileTreeView->isEnabled());

    writeControlFile("CARD_B", {});
    // CARD_B is the only card left, so it is now the first action of the menu.
    page.ui()->sdDirSelectButton->setSdDirToMenu();
    page.ui()->sdDirSelectButton->volumeMenu()->actions().at(0)->trigger();
    QVERIFY(bar->isVisible());
    QVERIFY(page.ui()->cardAudioPlayOnlyTreeView->isEnabled());
}

void TestCardAudioWidget::commandWidgetsAndErrors()
{
    CardAudioWidget page;
    // The order is fixed, the computer's list first and the card's list second.
    const QList<QObject *> widgets = page.commandWidgets();
    QCOMPARE(widgets.size(), 2);
    QCOMPARE(widgets.at(0), static_cast<QObject *>(page.ui()->pcWaveFileTreeView));
    QCOMPARE(widgets.at(1), static_cast<QObject *>(page.ui()->cardAudioPlayOnlyTreeView));

    QSignalSpy errors(&page, &CardAudioWidget::notifyError);
    // The list's signal is sent by hand, so this tests the page's forwarding alone: one signal
    // out, with code and text unchanged.
    Q_EMIT page.ui()->pcWaveFileTreeView->notifyError(CommandErrorCode::FileFormat, QStringLiteral("x"));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().at(0).value<CommandErrorCode::T>(), CommandErrorCode::FileFormat);
    QCOMPARE(errors.first().at(1).toString(), QStringLiteral("x"));
}

void TestCardAudioWidget::droppedWaveImportedThenDeleted()
{
    writeControlFile("CARD_A", {CardAudioInfo("REC00001", "WV7", 0, 100, 1, "TAKE")});
    storeCard(card("CARD_A"));
    QVERIFY(writeFile(QDir(dataFolder()).filePath("Song.wav"), wave(4000, 22050, 16, 2)));
    CardAudioWidget page;
    // Without a communicator a drop has no queue to put its job in, so it is set before the first
    // one.
    page.setKeyboardCommunicator(m_page->communicator);
    Ui_CardAudioWidget &ui = *page.ui();
    page.reload();
    QCOMPARE(names(ui.pcWaveFileTreeView), QStringList{"Song.wav"});

    gui::CardAudioPlayOnlyTreeView *cardList = ui.cardAudioPlayOnlyTreeView;
    QSignalSpy registered(cardList, &gui::CardAudioTreeView::newCommandRegistered);
    QSignalSpy finished(cardList, &gui::CardAudioTreeView::commandFinished);
    // This signal comes from the communicator and the other two from the list, so a job the list
    // counts has also been taken by the queue.
    QSignalSpy heavy(m_page->communicator, &comm::BaseKeyboardCommunicator::newHeavyCommandRegistered);
    // The payload the computer list makes for its row.
    ui.pcWaveFileTreeView->selectAll();
    // The caller owns the payload. It is the one a real drag from the computer's list would carry,
    // so both ends of the drag are tested together.
    std::unique_ptr<QMimeData> payload(
        ui.pcWaveFileTreeView->createMimeData(ui.pcWaveFileTreeView->selectionModel()->selectedIndexes()));
    QVERIFY(payload);
    cardList->dropEventProc(QModelIndex(), payload.get());
    // Checked before the event loop runs: the drop registers its job at once and does not wait for
    // the copy.
    QCOMPARE(registered.size(), 1);
    QCOMPARE(heavy.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kEventWaitMs);
    // The end signal also comes for failed jobs, so the code inside the result has to be looked
    // at.
    QCOMPARE(finished.first().first().value<comm::FileCopyCommandResult>().errorCode, CommandErrorCode::NoError);
    // The job's end reloads the page: the card lists its new record.
    QCOMPARE(cardList->itemModel()->rowCount(), 1);
    QCOMPARE(cardList->itemModel()->item(0, 1)->text(), QStringLiteral("Song        "));

    // Row 0 is the imported song; the recording is not in this list and cannot be selected here.
    cardList->selectionModel()->select(cardList->itemModel()->index(0, 0), QItemSelectionModel::Select);
    cardList->sendToTrash();
    QCOMPARE(registered.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, kEventWaitMs);
    page.reload();
    QCOMPARE(cardList->itemModel()->item(0, 1)->text(), QStringLiteral("No Data"));
    // The recording is left alone.
    CardAudioControlFile control;
    // Read from the disk and not from a view, to see what the deletion really left in the control
    // file.
    QCOMPARE(control.loadFromFile(QDir(audio("CARD_A")).filePath(CardAudioControlFile::FileName)),
             AbstractFile::Error::None);
    QCOMPARE(control.count(), 1);
    // Tells that the one record left is the recording and not the import.
    QVERIFY(control.records().first().isRecordable());
}

// ---- computer-side list -------------------------------------------------------

void TestCardAudioWidget::listShowsWaveFilesButNotTheCardsOwn()
{
    // The content is a single byte, so the lists must go by the file name. Of these, .wav in
    // either case belongs to the WAV list and .wv7 to the other; .wave and .mid belong to neither.
    for (const char *name : {"a.wav", "B.WAV", "c.wave", "d.mid", "e.wv7"})
        QVERIFY(writeFile(QDir(dataFolder()).filePath(name), "x"));
    WaveFileTreeView list;
    list.reload();
    QCOMPARE(names(&list), (QStringList{"B.WAV", "a.wav"}));
    gui::Wv7FileTreeView cardFiles;
    cardFiles.reload();
    QCOMPARE(names(&cardFiles), QStringList{"e.wv7"});

    // The data folder is a card's audio folder: the files its control file
    // owns are not listed, other WAV files are.
    writeControlFile("CARD_A", {CardAudioInfo("_0000001", "WAV", 2, 100, 1, "ONE"),
                                CardAudioInfo("REC00001", "WV7", 0, 100, 1, "TAKE")});
    // The control file owns "_0000001.WAV" in capitals. The comparison minds the case, so the file
    // with the small extension is listed. This needs a file system that keeps both names apart.
    for (const char *name : {"_0000001.WAV", "_0000001.wav", "REC00001.WV7", "mine.wav"})
        QVERIFY(writeFile(QDir(audio("CARD_A")).filePath(name), "x"));
    // Changed in memory only. The load() after the two reloads brings the stored folder back
    // before anything is compared, so a failed check cannot leave it behind.
    Settings::get()->m_dataDirectory = audio("CARD_A");
    list.reload();
    cardFiles.reload();
    Settings::get()->load();
    QCOMPARE(names(&list), (QStringList{"_0000001.wav", "mine.wav"}));
    // The only .WV7 file belongs to the card, so the list falls back to its placeholder row.
    QCOMPARE(names(&cardFiles), QStringList{"No File"});
}

// Below one megabyte a file that is not empty shows as 1 MB; above, the rest is cut off, so
// 3145735 bytes read "3 MB".
void TestCardAudioWidget::sizes_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << quint64(0) << "0 MB";
    QTest::newRow("500000 bytes") << quint64(500000) << "1 MB";
    QTest::newRow("3 MB and a few bytes") << quint64((3 << 20) + 7) << "3 MB";
}

void TestCardAudioWidget::sizes()
{
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    // Zeros and no header: the shown size is that of the file and needs no valid WAV inside.
    QVERIFY(writeFile(QDir(dataFolder()).filePath("x.wav"), QByteArray(int(bytes), '\0')));
    WaveFileTreeView list;
    list.reload();
    QCOMPARE(list.model()->index(0, 1).data().toString(), text);
}

void TestCardAudioWidget::droppedRecordsQueueTheirJobs()
{
    WaveFileTreeView list;
    list.setCommunicator(m_page->communicator);
    QSignalSpy registered(&list, &gui::LocalTreeView::newCommandRegistered);
    QSignalSpy started(&list, &gui::LocalTreeView::commandStarted);
    QSignalSpy finished(&list, &gui::LocalTreeView::commandFinished);
    QSignalSpy errors(&list, &gui::AbstractWaveFileTreeView::notifyError);
    QSignalSpy reloads(&list, &gui::BaseTreeView::allReloadRequired);
    // Three records go in and two jobs come out. The 42819 Hz import "OLD" is passed over, and its
    // place in the middle shows that the records after it are still handled.
    dropCardRecords(&list, {"REC00001", "_0000002", "_0000001"});
    // A failed check inside the helper ends just the helper, so the case has to stop by itself.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(registered.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, kEventWaitMs);
    // The jobs start in the order of the drop, each under its record's title.
    QCOMPARE(started.at(0).first().toString(), QStringLiteral("Exporting \"TAKE 1\""));
    QCOMPARE(started.at(1).first().toString(), QStringLiteral("Exporting \"PIANO\""));
    // Every result is passed on, success included; each asks for a reload.
    QCOMPARE(errors.size(), 2);
    for (const QList<QVariant> &error : errors)
        QCOMPARE(error.at(0).value<CommandErrorCode::T>(), CommandErrorCode::NoError);
    QCOMPARE(reloads.size(), 2);
    list.reload();
    // The titles become the file names; the import gets a small extension and the recording a
    // capital one.
    QCOMPARE(names(&list), (QStringList{"PIANO.wav", "TAKE 1.WAV"}));
    // The copy stops at the end of the audio.
    QCOMPARE(QFileInfo(QDir(dataFolder()).filePath("PIANO.wav")).size(), qint64(8044));
    file::WaveFileHeader exported;
    QCOMPARE(exported.parse(QDir(dataFolder()).filePath("TAKE 1.WAV")), file::WaveFileHeader::ParseResult::Success);
    // The 512 bytes of padding are gone: the exported header declares 4000 bytes and not the 4512
    // of the record.
    QCOMPARE(exported.dataSize(), 4000u);
}

// The list of card audio files takes recordings and 42819 Hz imports as
// they are, without conversion and without a title; 44100 Hz imports have
// their WAV form and are left to the WAV list.
void TestCardAudioWidget::cardFileListCopiesRecordingsAsTheyAre()
{
    gui::Wv7FileTreeView list;
    list.setCommunicator(m_page->communicator);
    QSignalSpy registered(&list, &gui::LocalTreeView::newCommandRegistered);
    QSignalSpy started(&list, &gui::LocalTreeView::commandStarted);
    QSignalSpy finished(&list, &gui::LocalTreeView::commandFinished);
    // The 44100 Hz import "PIANO" lies between the other two and gets no job, so two of three are
    // registered.
    dropCardRecords(&list, {"REC00001", "_0000001", "_0000002"});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(registered.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, kEventWaitMs);
    for (const QList<QVariant> &title : started)
        QCOMPARE(title.first().toString(), QString());
    list.reload();
    QCOMPARE(names(&list), (QStringList{"OLD.wv7", "TAKE 1.wv7"}));
    // Copied up to the end of the audio, the padding left behind.
    QCOMPARE(QFileInfo(QDir(dataFolder()).filePath("TAKE 1.wv7")).size(), qint64(4044));
    // This file had no padding, so its end of audio is the end of the file and all 8044 bytes are
    // copied.
    QCOMPARE(QFileInfo(QDir(dataFolder()).filePath("OLD.wv7")).size(), qint64(8044));
}

// A file that cannot be read and one with the wrong content give different codes. The last three
// rows each leave 44100 Hz, 16 bit, stereo in a single point, so each condition is tested by
// itself. The code travels as an int, which a test column takes without registration.
void TestCardAudioWidget::unmeasurableCardFileQueuesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("code");
    QTest::newRow("missing") << QByteArray() << false << int(CommandErrorCode::FileRead);
    QTest::newRow("not a WAV file") << QByteArray(100, 'x') << true << int(CommandErrorCode::FileFormat);
    QTest::newRow("mono") << wave(400, 44100, 16, 1) << true << int(CommandErrorCode::FileFormat);
    QTest::newRow("8 bit") << wave(400, 44100, 8, 2) << true << int(CommandErrorCode::FileFormat);
    QTest::newRow("48000 Hz") << wave(400, 48000, 16, 2) << true << int(CommandErrorCode::FileFormat);
}

void TestCardAudioWidget::unmeasurableCardFileQueuesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(int, code);
    // The file lies in the card's top folder; the list opens the path of the payload and does not
    // look for the audio folder.
    const QString path = QDir(card("CARD_A")).filePath("REC00009.WV7");
    if (exists)
        QVERIFY(writeFile(path, content));
    WaveFileTreeView list;
    list.setCommunicator(m_page->communicator);
    QSignalSpy registered(&list, &gui::LocalTreeView::newCommandRegistered);
    QSignalSpy errors(&list, &gui::AbstractWaveFileTreeView::notifyError);
    QSignalSpy reloads(&list, &gui::BaseTreeView::allReloadRequired);
    data::MimeData payload(nullptr);
    payload.filePathList = {path};
    payload.cardAudioInfoList = {CardAudioInfo("REC00009", "WV7", 0, 400, 1, "TAKE")};
    list.dropEventProc(QModelIndex(), &payload);
    // The file is examined during the drop, so there is no job to wait for. The user still gets
    // one error, without a text, and the lists are asked to reload.
    QCOMPARE(registered.size(), 0);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(int(errors.first().at(0).value<CommandErrorCode::T>()), code);
    QCOMPARE(errors.first().at(1).toString(), QString());
    QCOMPARE(reloads.size(), 1);
}

void TestCardAudioWidget::payloadsThatDoNothing()
{
    const QString take = QDir(card("CARD_A")).filePath("REC00001.WV7");
    // The file itself could be exported, so nothing but the payload or the absent communicator can
    // be the reason that no job comes.
    QVERIFY(writeFile(take, wave(400, 44100, 16, 2)));
    const CardAudioInfo record("REC00001", "WV7", 0, 444, 1, "TAKE");
    struct Case {
        QStringList paths;
        QList<CardAudioInfo> records;
        bool communicator;
    };
    // Each entry breaks one condition: two paths against one record, a path with no record, and a
    // good pair with no queue to go to.
    const QList<Case> cases{
        {{take, take}, {record}, true},      // counts differ
        {{take}, {}, true},                  // another list's payload
        {{take}, {record}, false},           // no communicator
    };
    for (const Case &c : cases) {
        // A new list each time, since a communicator set in one round would carry over to the last
        // one, which needs none.
        WaveFileTreeView list;
        if (c.communicator)
            list.setCommunicator(m_page->communicator);
        QSignalSpy registered(&list, &gui::LocalTreeView::newCommandRegistered);
        QSignalSpy errors(&list, &gui::AbstractWaveFileTreeView::notifyError);
        data::MimeData payload(nullptr);
        payload.filePathList = c.paths;
        payload.cardAudioInfoList = c.records;
        list.dropEventProc(QModelIndex(), &payload);
        QCOMPARE(registered.size(), 0);
        // Unlike a card file that cannot be measured, these payloads are dropped silently.
        QCOMPARE(errors.size(), 0);
    }
    // init() left the folder empty, so any file here would have come from one of the drops.
    QCOMPARE(QDir(dataFolder()).entryList(QDir::Files), QStringList());
}

void TestCardAudioWidget::failedJobLeavesNoFile()
{
    const QString left = QDir(dataFolder()).filePath("half.wav");
    // Stands for what a cancelled copy has written so far; no job runs in this case.
    QVERIFY(writeFile(left, "partial"));
    WaveFileTreeView list;
    QSignalSpy errors(&list, &gui::AbstractWaveFileTreeView::notifyError);
    QSignalSpy finished(&list, &gui::LocalTreeView::commandFinished);
    comm::FileCopyCommandResult result;
    result.errorCode = CommandErrorCode::Canceled;
    result.destinationPath = left;
    // The handler is called directly with a made-up result. It finds the file to remove by the
    // result's destination path.
    list.onFinishFileCopyCommand(QVariant::fromValue(result));
    QVERIFY(!QFile::exists(left));
    QCOMPARE(errors.first().at(0).value<CommandErrorCode::T>(), CommandErrorCode::Canceled);
    // The end is announced for a cancelled job too, so that whoever counted its start can also
    // count its end.
    QCOMPARE(finished.size(), 1);

    // A finished job keeps its file.
    QVERIFY(writeFile(left, "whole"));
    result.errorCode = CommandErrorCode::NoError;
    // The second handler, for exports, takes the same result type. With NoError the file has to
    // stay.
    list.onFinishFileAudioExportCommand(QVariant::fromValue(result));
    QVERIFY(QFile::exists(left));
}

void TestCardAudioWidget::filesFromOutsideCopiedWhenWav()
{
    QTemporaryDir outside;
    for (const char *name : {"Mixed.WaV", "notes.txt", "song.mid"})
        QVERIFY(writeFile(outside.filePath(name), "x"));
    WaveFileTreeView list;
    // A plain payload with file addresses, as another program would give it, and not the program's
    // own type with paths and records.
    QMimeData payload;
    payload.setUrls({QUrl::fromLocalFile(outside.filePath("Mixed.WaV")), QUrl::fromLocalFile(outside.filePath("notes.txt")),
                     QUrl::fromLocalFile(outside.filePath("song.mid"))});
    // No communicator is set: files from outside are copied within the drop itself, so the results
    // can be checked straight away.
    list.dropEventProc(QModelIndex(), &payload);
    // The extension is matched without regard to case, and the copy keeps the name as it was
    // written.
    QCOMPARE(QDir(dataFolder()).entryList(QDir::Files), QStringList{"Mixed.WaV"});
    // The new file is listed although the test asked for no reload.
    QCOMPARE(names(&list), QStringList{"Mixed.WaV"});
}

QTEST_MAIN(TestCardAudioWidget)
#include "tst_cardaudiowidget.moc"
