// The Phrase Convert page: the MIDI and phrase file lists with their drops
// and command slots, and the page that wires them, offscreen.
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/comm/PhraseConvertCommand.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/gui/MidiFileTreeView.h"
#include "dm/source/gui/PhraseConverterSettingPanel.h"
#include "dm/source/gui/PhraseConverterWidget.h"
#include "dm/source/gui/PhraseFileTreeView.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/phrase/Phraseconv.h"
#include "tests/comm/TestCommands.h"
#include "tests/gui/PageFixture.h"
#include "tests/phrase/PhraseFixtures.h"
#include "tests/support/Waits.h"
#include "ui_PhraseConverterSettingPanel.h"
#include "ui_PhraseConverterWidget.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using namespace kov::test;
using namespace kov::dman;
using etc::Settings;

namespace {


// The names a file list shows, in row order.
QStringList names(const QTreeView *view)
{
    // An empty list is not without rows: it shows a single row reading "No File", which then
    // appears here as a name.
    QStringList out;
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row, 0).data().toString());
    return out;
}

// Records, in order, each list being filled again and the panel showing
// the settings again.
void recordReloads(gui::PhraseConverterWidget *page, QStringList *order)
{
    Ui_PhraseConverterWidget &ui = *page->ui();
    // A model reset stands for one filling of the list. The lambdas write through the pointer for
    // as long as the page lives, so the caller has to declare the list before the page.
    QObject::connect(ui.pcMidiTreeView->itemModel(), &QAbstractItemModel::modelReset, page,
                     [order] { *order << "midi"; });
    QObject::connect(ui.pcPhraseTreeView->itemModel(), &QAbstractItemModel::modelReset, page,
                     [order] { *order << "phrase"; });
    // The panel has no reload signal in use here; the reset of its list of passing events is taken
    // as the sign that it shows the settings again.
    QObject::connect(ui.setting->ui()->passingEvents->model(), &QAbstractItemModel::modelReset, page,
                     [order] { *order << "panel"; });
}

} // namespace

class TestPhraseConvertPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // lists and page
    void reloadEachListOnceThenThePanel();
    void midiListShowsMidFilesInAnyCase();
    void midiDragImage();
    void mixedDropConvertsAndCopies();
    void baseNameStopsAtTheFirstDot();
    void failedConversionReportedAndCancelsTheRest();
    void refusedConversionIsNotCounted();
    void conversionsUseTheSettingsThePanelShows();
    void commandSlotsRelayAndReport();
    void settingPanelAndMidiListSwitches();

private:
    // Puts values into the sandboxed settings. A test calls it before it creates the page or list
    // that reads them.
    void store(const QVariantMap &values) { m_page->sandbox.store(values); }
    QString dataFolder() const { return m_page->dataFolder(); }

    std::unique_ptr<PageFixture> m_page;
};

void TestPhraseConvertPage::initTestCase()
{
    Phraseconv_settracestream(nullptr);
    data::KeyboardInfo::sm_nowKeyboard = data::rk586v0110Info();
    m_page = std::make_unique<PageFixture>();
    QVERIFY(m_page->communicator);
}

void TestPhraseConvertPage::init()
{
    QVERIFY(m_page->renew());
}

void TestPhraseConvertPage::cleanupTestCase()
{
    m_page.reset();
}

// ---- lists and page -----------------------------------------------------------

void TestPhraseConvertPage::reloadEachListOnceThenThePanel()
{
    QStringList order;
    gui::PhraseConverterWidget page;
    Ui_PhraseConverterWidget &ui = *page.ui();
    recordReloads(&page, &order);
    connect(&page, &gui::PhraseConverterWidget::reloaded, &page, [&] { order << "page"; });

    // Both lists come first, then the panel, and the page's own signal last. The exact comparison
    // also shows that the lists, which reload each other, are each filled only once.
    page.reload();
    QCOMPARE(order, (QStringList{"midi", "phrase", "panel", "page"}));
    order.clear();
    ui.reload->click();
    QCOMPARE(order, (QStringList{"midi", "phrase", "panel", "page"}));
    page.show();
    // Key events for a shortcut need an active window, so the test waits for that and clears the
    // record again before it sends the keys.
    QVERIFY(QTest::qWaitForWindowActive(&page, kov::test::kEventWaitMs));
    order.clear();
    ui.pcMidiTreeView->setFocus();
    QTest::keySequence(ui.pcMidiTreeView, QKeySequence(QStringLiteral("Ctrl+E")));
    // The shortcut animates a click of the button, which lands a moment later.
    QTRY_COMPARE_WITH_TIMEOUT(order, (QStringList{"midi", "phrase", "panel", "page"}), kov::test::kEventWaitMs);

    // Either list reloading reloads the other once, and not the panel.
    order.clear();
    // The link works in both directions and must not echo. An echo would show as a second "phrase"
    // after "midi".
    ui.pcPhraseTreeView->reload();
    QCOMPARE(order, (QStringList{"phrase", "midi"}));
    order.clear();
    ui.pcMidiTreeView->reload();
    QCOMPARE(order, (QStringList{"midi", "phrase"}));
}

void TestPhraseConvertPage::midiListShowsMidFilesInAnyCase()
{
    // The files hold just "x", so the lists must go by the name alone and not look inside.
    for (const char *name : {"a.mid", "B.MID", "c.midi", "d.ZPH", "e.smf"})
        QVERIFY(writeFile(QDir(dataFolder()).filePath(name), "x"));
    // A folder whose name ends in .mid has to stay out of the list, as do the similar suffixes
    // .midi and .smf.
    QVERIFY(QDir(dataFolder()).mkdir("folder.mid"));
    gui::PhraseConverterWidget page;
    page.reload();
    QStringList midi = names(page.ui()->pcMidiTreeView);
    // Sorting without regard to case makes the check independent of the view's own order; by plain
    // character codes "B.MID" would come before "a.mid".
    midi.sort(Qt::CaseInsensitive);
    QCOMPARE(midi, (QStringList{"a.mid", "B.MID"}));
    QCOMPARE(names(page.ui()->pcPhraseTreeView), QStringList{"d.ZPH"});
}

void TestPhraseConvertPage::midiDragImage()
{
    gui::MidiFileTreeView list;
    const QPixmap image = list.getDragPixmap({});
    // Whether an icon can be loaded depends on the environment, so a missing one skips the test
    // instead of failing it.
    if (image.isNull())
        QSKIP("no MIDI file icon in this environment");
    QCOMPARE(image.deviceIndependentSize().toSize(), QSize(24, 24));
    const QImage pixels = image.toImage();
    // The highest alpha is used because an icon may have fully transparent areas. A peak of 127
    // out of 255 means that even its solid parts are drawn at about half strength.
    int maxAlpha = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            maxAlpha = std::max(maxAlpha, qAlpha(pixels.pixel(x, y)));
    QCOMPARE(maxAlpha, 127);
}

void TestPhraseConvertPage::mixedDropConvertsAndCopies()
{
    // The files lie outside the data folder, so the phrase file has to be copied in and the songs
    // have to leave their results there.
    QTemporaryDir outside;
    QVERIFY(writeFile(outside.filePath("A.MID"), quarterNoteSong()));
    QVERIFY(writeFile(outside.filePath("b.mid"), quarterNoteSong()));
    QVERIFY(writeFile(outside.filePath("c.ZPH"), readFile(":/empty/586v0110/Untitled.ZPH")));
    QVERIFY(writeFile(outside.filePath("d.txt"), "skipped"));

    gui::PhraseConverterWidget page;
    page.reload();
    gui::PhraseFileTreeView *list = page.phraseTreeView();
    QSignalSpy registered(list, &gui::LocalTreeView::newCommandRegistered);
    QSignalSpy started(list, &gui::LocalTreeView::commandStarted);
    QSignalSpy finished(list, &gui::LocalTreeView::commandFinished);
    QSignalSpy errors(&page, &gui::PhraseConverterWidget::notifyError);
    QSignalSpy heavy(m_page->communicator, &comm::BaseKeyboardCommunicator::newHeavyCommandRegistered);

    // This drop carries plain file URLs, as one from a file manager does. Drops from the page's
    // own MIDI list use data::MimeData instead.
    QMimeData payload;
    payload.setUrls({QUrl::fromLocalFile(outside.filePath("A.MID")), QUrl::fromLocalFile(outside.filePath("b.mid")),
                     QUrl::fromLocalFile(outside.filePath("c.ZPH")), QUrl::fromLocalFile(outside.filePath("d.txt"))});
    list->dropEventProc(QModelIndex(), &payload);

    // The copy is done and listed before any conversion has run.
    QVERIFY(QFile::exists(QDir(dataFolder()).filePath("c.ZPH")));
    QVERIFY(!QFile::exists(QDir(dataFolder()).filePath("d.txt")));
    QVERIFY(names(list).contains("c.ZPH"));
    // Only the two songs count as commands. The phrase file is copied during the drop itself and
    // the text file is ignored.
    QCOMPARE(registered.size(), 2);
    QCOMPARE(heavy.size(), 2);

    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, kEventWaitMs);
    QCOMPARE(started.at(0).first().toString(), QStringLiteral("Converting A.MID"));
    QCOMPARE(started.at(1).first().toString(), QStringLiteral("Converting b.mid"));
    QCOMPARE(errors.size(), 0);
    QStringList phrases = names(list);
    phrases.sort();
    // The phrase keeps the song's base name with its case, so A.MID gives A.ZPH. The plain sort
    // puts capitals first.
    QCOMPARE(phrases, (QStringList{"A.ZPH", "b.ZPH", "c.ZPH"}));
}

void TestPhraseConvertPage::baseNameStopsAtTheFirstDot()
{
    // Both songs come down to the base name "song": "song.take2.mid" is cut at its first dot, not
    // its last. The second conversion therefore meets a name already in use and gets song(2).ZPH.
    QVERIFY(writeFile(QDir(dataFolder()).filePath("song.take2.mid"), quarterNoteSong()));
    QVERIFY(writeFile(QDir(dataFolder()).filePath("song.mid"), quarterNoteSong()));
    gui::PhraseConverterWidget page;
    page.reload();
    QSignalSpy finished(page.phraseTreeView(), &gui::LocalTreeView::commandFinished);
    // The payload the MIDI list makes for its own rows.
    data::MimeData payload(page.ui()->pcMidiTreeView);
    payload.filePathList = {QDir(dataFolder()).filePath("song.take2.mid"), QDir(dataFolder()).filePath("song.mid")};
    page.phraseTreeView()->dropEventProc(QModelIndex(), &payload);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, kEventWaitMs);
    QStringList phrases = names(page.phraseTreeView());
    phrases.sort();
    QCOMPARE(phrases, (QStringList{"song(2).ZPH", "song.ZPH"}));
}

void TestPhraseConvertPage::failedConversionReportedAndCancelsTheRest()
{
    // The songs play on channel 1; a filter on channel 5 finds no notes.
    store({{"PhraseConverter/Channel", 4}});
    QVERIFY(writeFile(QDir(dataFolder()).filePath("A.MID"), quarterNoteSong()));
    QVERIFY(writeFile(QDir(dataFolder()).filePath("b.mid"), quarterNoteSong()));
    gui::PhraseConverterWidget page;
    page.reload();
    gui::PhraseFileTreeView *list = page.phraseTreeView();
    QSignalSpy finished(list, &gui::LocalTreeView::commandFinished);
    QSignalSpy errors(&page, &gui::PhraseConverterWidget::notifyError);
    data::MimeData payload(page.ui()->pcMidiTreeView);
    payload.filePathList = {QDir(dataFolder()).filePath("A.MID"), QDir(dataFolder()).filePath("b.mid")};
    // The communication thread is held until both conversions are queued, as
    // they are when a drop registers them at once; otherwise a slow test
    // machine could run the first before the second is there to cancel.
    auto gate = QSharedPointer<kov::test::ScriptedCommand>::create(QStringLiteral("gate"), std::make_shared<kov::test::RunLog>());
    gate->holdAtGate();
    QVERIFY(m_page->communicator->registerCommand(gate, 0));
    // Queuing the gate is not enough: the communication thread must have reached it, or the
    // conversions could still be taken up while the drop is adding them.
    QVERIFY(gate->waitUntilAtGate(kEventWaitMs));
    list->dropEventProc(QModelIndex(), &payload);
    gate->release();
    // The canceled conversion finishes as well, so two reports are due although only one of the
    // commands ran its conversion.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, kEventWaitMs);

    // The first failure is reported; it cancels the conversion queued
    // behind it, whose result says so rather than reading as a success.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<comm::CommandErrorCode::T>(), comm::CommandErrorCode::PhraseConvert);
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("A.MID"));
    const auto second = finished.at(1).first().value<comm::PhraseConvertCommandResult>();
    QCOMPARE(second.errorCode, comm::CommandErrorCode::Canceled);
    QCOMPARE(second.fileName, QStringLiteral("b.mid"));
    QCOMPARE(names(list), QStringList{"No File"});
    // The row "No File" says only what the view shows, so the folder is also checked on disk.
    QCOMPARE(QDir(dataFolder()).entryList({"*.ZPH"}, QDir::Files), QStringList());
}

void TestPhraseConvertPage::refusedConversionIsNotCounted()
{
    // A conversion whose cancel source cannot be wired is refused by the
    // queue; counting it would leave the progress indicator waiting for a
    // command that never finishes.
    QVERIFY(writeFile(QDir(dataFolder()).filePath("A.MID"), quarterNoteSong()));
    gui::PhraseConverterWidget page;
    page.reload();
    gui::PhraseFileTreeView *list = page.phraseTreeView();
    // The page does not offer this signal, so connecting the canceler to a queued command fails,
    // and with it the registration.
    list->setCanceler(&page, SIGNAL(cancelPressed()));
    QSignalSpy registered(list, &gui::LocalTreeView::newCommandRegistered);
    QSignalSpy heavy(m_page->communicator, &comm::BaseKeyboardCommunicator::newHeavyCommandRegistered);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QObject::connect: No such")));
    data::MimeData payload(page.ui()->pcMidiTreeView);
    payload.filePathList = {QDir(dataFolder()).filePath("A.MID")};
    list->dropEventProc(QModelIndex(), &payload);
    QCOMPARE(heavy.size(), 0);
    QCOMPARE(registered.size(), 0);
    // The two counts above cover what listeners are told; this checks that the command itself is
    // not waiting in the queue.
    QVERIFY(m_page->communicator->communicationThread()->queue().isEmpty());
}

void TestPhraseConvertPage::conversionsUseTheSettingsThePanelShows()
{
    // Valid and invalid values are mixed. Channel 20 falls back to 0, and the measures 0 and 12000
    // both become 1, so a value that is too high goes to the default and not to the upper limit.
    // The trailing comma leaves an empty last entry.
    store({{"PhraseConverter/Channel", 20},
           {"PhraseConverter/From", 3},
           {"PhraseConverter/FromMeasure", 0},
           {"PhraseConverter/To", 2},
           {"PhraseConverter/ToMeasure", 12000},
           {"PhraseConverter/BlockingEvents", "PitchBend,CC007,"}});
    gui::PhraseFileTreeView list;
    etc::PhraseConverterParameter p;
    list.loadPhraseConverterParameterFromSetting(&p);
    QCOMPARE(p.channel, 0);
    QCOMPARE(int(p.start), 3);
    QCOMPARE(p.fromMeasure, 1);
    QCOMPARE(int(p.end), 2);
    QCOMPARE(p.toMeasure, 1);
    // Exactly two events are expected: the empty text after the last comma must not add the
    // unknown event to the set. Number 9 is CC007.
    QCOMPARE(p.blockingEvents, (QSet<etc::PhraseConvertEvents::E>{etc::PhraseConvertEvents::PitchBend,
                                                                  etc::PhraseConvertEvents::E(9)}));
}

void TestPhraseConvertPage::commandSlotsRelayAndReport()
{
    QStringList order;
    gui::PhraseConverterWidget page;
    gui::PhraseFileTreeView *list = page.phraseTreeView();
    QSignalSpy started(list, &gui::LocalTreeView::commandStarted);
    QSignalSpy progress(list, &gui::LocalTreeView::commandProgress);
    connect(&page, &gui::PhraseConverterWidget::notifyError, &page, [&] { order << "error"; });
    recordReloads(&page, &order);
    connect(list, &gui::LocalTreeView::commandFinished, &page, [&] { order << "finished"; });
    QSignalSpy errors(&page, &gui::PhraseConverterWidget::notifyError);

    // The slots are called by hand with no command behind them, which keeps the order of their
    // effects free of thread timing. The path is cut down to the file name for display.
    list->onStartPhraseConvert(QVariant(QStringLiteral("/some/folder/song.mid")));
    QCOMPARE(started.first().first().toString(), QStringLiteral("Converting song.mid"));
    list->onProgressPhraseConvert(60, 100);
    QCOMPARE(progress.first(), (QList<QVariant>{60, 100}));

    comm::PhraseConvertCommandResult failed;
    failed.errorCode = comm::CommandErrorCode::PhraseConvert;
    failed.fileName = QStringLiteral("song.mid");
    list->onFinishPhraseConvert(QVariant::fromValue(failed));
    // The error goes out first, then the phrase list is filled again and takes the MIDI list with
    // it, and finished comes last. Whoever reacts to finished therefore already sees the new list.
    QCOMPARE(order, (QStringList{"error", "phrase", "midi", "finished"}));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().at(0).value<comm::CommandErrorCode::T>(), comm::CommandErrorCode::PhraseConvert);
    QCOMPARE(errors.first().at(1).toString(), QStringLiteral("song.mid"));

    order.clear();
    // A default-constructed result counts as a success, so the lists reload and no error is
    // reported.
    list->onFinishPhraseConvert(QVariant::fromValue(comm::PhraseConvertCommandResult()));
    QCOMPARE(order, (QStringList{"phrase", "midi", "finished"}));
}

void TestPhraseConvertPage::settingPanelAndMidiListSwitches()
{
    gui::PhraseConverterWidget page;
    Ui_PhraseConverterWidget &ui = *page.ui();
    page.disableSettingPanel();
    QVERIFY(!ui.settings->isEnabled());
    // Disabling the surrounding widget is enough: Qt reports a child as disabled while one of its
    // ancestors is.
    QVERIFY(!ui.setting->ui()->channel->isEnabled());
    QVERIFY(ui.pcMidiTreeView->isEnabled() && ui.pcPhraseTreeView->isEnabled());
    page.enableSettingPanel();
    QVERIFY(ui.setting->ui()->channel->isEnabled());

    // The drag signals are emitted by hand, without a real drag. The MIDI list is closed for as
    // long as a phrase file is being dragged and must open again at the end, or it would stay
    // unusable.
    Q_EMIT ui.pcPhraseTreeView->dragStarted();
    QVERIFY(!ui.pcMidiTreeView->isEnabled());
    Q_EMIT ui.pcPhraseTreeView->dragEnded();
    QVERIFY(ui.pcMidiTreeView->isEnabled());
}

// Widgets need a full QApplication, which this macro creates; the two command-line style tests get
// by with the variant without a GUI.
QTEST_MAIN(TestPhraseConvertPage)
#include "tst_phraseconvertpage.moc"
