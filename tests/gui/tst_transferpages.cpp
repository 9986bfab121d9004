// The Transfer, Package Edit, Package Transfer and Preferences pages inside
// the main window, against the keyboard emulator: what a user sees of each
// page once the window has wired the lists, side widgets and services.

#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/gui/CommandProgressIndicator.h"
#include "dm/source/gui/DataReplaceUserConfirmChecker.h"
#include "dm/source/gui/MainWindow.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/gui/WaitingNotifierWindow.h"
#include "dm/source/midi/sysex/SysExTypes.h"
#include "tests/support/MainWindowHost.h"
#include "toneeditor/gui/framework/WaitingNotice.h"

#include <QCloseEvent>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using kov::dman::comm::BulkSendCommandResult;
using kov::dman::data::DataCategory;
using kov::dman::gui::CommandProgressIndicator;
using kov::dman::gui::DataReplaceUserConfirmChecker;
using kov::dman::gui::KeyboardTreeView;
using kov::dman::gui::MainWindow;
using kov::dman::gui::MessageDialog;
using kov::dman::gui::WaitingNotifierWindow;
using kov::dman::etc::Settings;
using kov::test::MainWindowHost;
namespace PS = kov::dman::sysex::PS;

namespace {

constexpr int kWaitMs = 20000;

bool rowLoaded(KeyboardTreeView *list, int row)
{
    const QString name = list->rowName(row);
    return !name.isEmpty() && name != KeyboardTreeView::LoadingItemString
           && name != KeyboardTreeView::ReservedItemString && name != KeyboardTreeView::ErrorItemString;
}

// A user-data file of the category that the file classes accept.
void writeUserFile(const DataCategory *category, const QString &path)
{
    const QSharedPointer<kov::dman::file::JdFile> file = category->getFileFormatter();
    QVERIFY(file);
    QCOMPARE(int(file->saveToFile(path)), 0);
}

} // namespace

class TestTransferPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void transferPageShowsBothSides();
    void unreadableMemoryShowsTheErrorBar();
    void packageEditPageStartsAnEmptyPackage();
    void packageTransferSelectionEnablesTheSend_data();
    void packageTransferSelectionEnablesTheSend();
    void preferencePageListsThePorts();
    void poweredByQtShowsQtsAboutBox();
    void toAllAnswerLastsUntilTheStripHides();
    void keyboardListErrorsReachTheUser();
    void closeAsksForTheModifiedPackage_data();
    void closeAsksForTheModifiedPackage();
    void editorsShowTheWaitingWindow();

private:
    QDir dataFolder() const { return QDir(Settings::get()->mainDataDirectory()); }

    QStringList m_messages;
    int m_answer = QMessageBox::Ok;
};

void TestTransferPages::initTestCase()
{
    MainWindowHost::prepareProcess();
    MessageDialog::initialize();
    MessageDialog::setAnswerer([this](QMessageBox &box) {
        m_messages.append(box.text());
        return m_answer;
    });
}

void TestTransferPages::init()
{
    m_messages.clear();
    m_answer = QMessageBox::Ok;
    Settings *settings = Settings::get();
    settings->m_autoSearch = true;
    QVERIFY(QDir().mkpath(settings->mainDataDirectory()));
}

void TestTransferPages::cleanup()
{
    QDir folder = dataFolder();
    for (const QString &name : folder.entryList(QDir::Files))
        folder.remove(name);
}

// Entering the Transfer mode fills the computer list from the data folder and
// the keyboard list from the keyboard, with the memory bar of the category.
void TestTransferPages::transferPageShowsBothSides()
{
    const DataCategory *phrase = kov::dman::data::phraseDataCategory();
    writeUserFile(phrase, dataFolder().filePath(QStringLiteral("Lead.") + phrase->fileExtension()));
    MainWindowHost host;
    host.bulk().setStoredSet(PS::PhraseDir, PS::User, 0, QByteArray(64, '\x01'), QStringLiteral("Intro"));
    // The phrase memory as the keyboard reports it: the empty areas' own
    // bytes and room for phrases.
    host.channel().setAreaSize(PS::PhraseDir, 44u * 1000u + 100000u, 90000u);
    MainWindow *w = host.window();
    QVERIFY(w->isDeviceConnected());
    Ui_MainWindow &f = w->ui();
    f.toolButtonTransfer->click();
    QVERIFY(f.comboBoxNormal->count() > 0);
    const int index = f.comboBoxNormal->findText(phrase->name());
    QVERIFY(index >= 0);
    f.comboBoxNormal->setCurrentIndex(index);
    w->show();

    QTRY_COMPARE(f.pcTreeView->model()->rowCount(), 1);
    QCOMPARE(f.pcTreeView->model()->index(0, 0).data().toString(),
             QStringLiteral("Lead.") + phrase->fileExtension());
    QVERIFY(f.keyboardTreeView->model()->rowCount() > 1);
    QTRY_VERIFY2_WITH_TIMEOUT(rowLoaded(f.keyboardTreeView, 0), qPrintable(f.keyboardTreeView->rowName(0)), kWaitMs);
    QCOMPARE(f.keyboardTreeView->rowName(0).trimmed(), QStringLiteral("Intro"));
    QTRY_VERIFY_WITH_TIMEOUT(f.keyboardProgressBar->format() == QStringLiteral("%p% used"), kWaitMs);
    QVERIFY(m_messages.isEmpty());
}

// A keyboard whose phrase memory report gives no usable figure (less room
// than its empty areas' own data): after the list's retries the bar reads
// "<Error>" and one message says so.
void TestTransferPages::unreadableMemoryShowsTheErrorBar()
{
    MainWindowHost host;
    host.channel().setAreaSize(PS::PhraseDir, 100u, 0u);
    MainWindow *w = host.window();
    Ui_MainWindow &f = w->ui();
    f.toolButtonTransfer->click();
    const int index = f.comboBoxNormal->findText(kov::dman::data::phraseDataCategory()->name());
    QVERIFY(index >= 0);
    f.comboBoxNormal->setCurrentIndex(index);
    w->show();
    QTRY_COMPARE_WITH_TIMEOUT(f.keyboardProgressBar->format(), QStringLiteral("<Error>"), kWaitMs);
    QCOMPARE(f.keyboardProgressBar->maximum(), 1);
    QTRY_COMPARE(m_messages, QStringList{MessageDialog::messageText(MessageDialog::Type::CommunicationError)});
}

// The package editor starts with an empty package whose categories the
// package's category box lists; the label names the package.
void TestTransferPages::packageEditPageStartsAnEmptyPackage()
{
    MainWindowHost host;
    MainWindow *w = host.window();
    Ui_MainWindow &f = w->ui();
    f.toolButtonPackageEdit->click();
    QVERIFY(f.comboBoxPackage->count() > 0);
    QCOMPARE(f.tabWidgetPackage->currentWidget(), f.tabPackageCurrent);
    QVERIFY(f.treeViewPackageContents->model()->rowCount() > 0);
    QVERIFY(!f.label_5->text().isEmpty());
    QVERIFY(f.label_5->text() != QStringLiteral("Package"));
    QVERIFY(!f.treeViewPackageContents->isModified());
    QVERIFY(f.treeViewPackageAllContents->model() && f.treeViewPackageAllContents->model()->rowCount() > 0);
    QVERIFY(m_messages.isEmpty());
}

void TestTransferPages::packageTransferSelectionEnablesTheSend_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("nothing selected") << 0 << false;
    QTest::newRow("one package") << 1 << true;
    QTest::newRow("two packages") << 2 << false;
}

// Entering the Package Transfer mode lists the packages of the data folder;
// the send button follows the selection.
void TestTransferPages::packageTransferSelectionEnablesTheSend()
{
    QFETCH(int, selected);
    QFETCH(bool, enabled);
    for (const QString &name : {QStringLiteral("A.ZPK"), QStringLiteral("B.ZPK")}) {
        QFile file(dataFolder().filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    MainWindowHost host;
    MainWindow *w = host.window();
    Ui_MainWindow &f = w->ui();
    f.toolButtonPackageTransfer->click();
    QCOMPARE(f.dataPackageFileTreeView->model()->rowCount(), 2);
    QVERIFY(!f.sendPackageButton->isEnabled());
    for (int row = 0; row < selected; ++row)
        f.dataPackageFileTreeView->selectionModel()->select(f.dataPackageFileTreeView->model()->index(row, 0),
                                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(f.sendPackageButton->isEnabled(), enabled);
}

// Entering the Preferences mode lists the MIDI ports by name.
void TestTransferPages::preferencePageListsThePorts()
{
    MainWindowHost host;
    MainWindow *w = host.window();
    w->ui().toolButtonPreference->click();
    const QList<QComboBox *> boxes = w->ui().pagePreference->findChildren<QComboBox *>();
    int withKeyboard = 0;
    for (QComboBox *box : boxes) {
        if (box->findText(QStringLiteral("MORVE USB-MIDI")) >= 0)
            ++withKeyboard;
    }
    QCOMPARE(withKeyboard, 2);
}

// The preference page's "Powered by Qt" button opens Qt's About box.
void TestTransferPages::poweredByQtShowsQtsAboutBox()
{
    MainWindowHost host;
    MainWindow *w = host.window();
    w->show();
    w->ui().toolButtonPreference->click();
    auto *button = w->ui().pagePreference->findChild<QPushButton *>(QStringLiteral("aboutQtButton"));
    QVERIFY(button);
    QString shown;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->windowTitle();
            box->close();
        }
    });
    closer.start(10);
    button->click();
    QVERIFY(shown.contains(QStringLiteral("Qt")));
}

// The window's one replace checker is the keyboard list's; a "to all"
// answer is forgotten when the progress strip hides after the batch.
void TestTransferPages::toAllAnswerLastsUntilTheStripHides()
{
    MainWindowHost host;
    MainWindow *w = host.window();
    const QList<DataReplaceUserConfirmChecker *> checkers = w->findChildren<DataReplaceUserConfirmChecker *>();
    QCOMPARE(checkers.size(), 1);
    DataReplaceUserConfirmChecker *checker = checkers.constFirst();

    BulkSendCommandResult target;
    target.category = PS::PhraseDir;
    target.memType = PS::User;
    target.number = 3;
    m_answer = QMessageBox::YesToAll;
    QVERIFY(checker->execute(QVariant::fromValue(target)));
    QCOMPARE(checker->lastSelected(), QMessageBox::YesToAll);

    w->show();
    CommandProgressIndicator *strip = w->ui().commandProgressIndicator;
    QSignalSpy hided(strip, &CommandProgressIndicator::hided);
    strip->incrementCommandCountMax();
    strip->start(QVariant(QStringLiteral("Sending")));
    strip->incrementCommandCountCurrent();
    QTRY_COMPARE(hided.count(), 1);
    QCOMPARE(int(checker->lastSelected()), 0);
}

// The keyboard list's command errors are shown by the message service.
void TestTransferPages::keyboardListErrorsReachTheUser()
{
    MainWindowHost host;
    MainWindow *w = host.window();
    Q_EMIT w->ui().keyboardTreeView->notifyError(kov::dman::comm::CommandErrorCode::MemoryFull, QString());
    QTRY_COMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.constFirst(), MessageDialog::messageText(MessageDialog::Type::MemoryFull));
}

void TestTransferPages::closeAsksForTheModifiedPackage_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("cancel keeps the window") << int(QMessageBox::Cancel) << false;
    QTest::newRow("no closes without saving") << int(QMessageBox::No) << true;
}

void TestTransferPages::closeAsksForTheModifiedPackage()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    const DataCategory *phrase = kov::dman::data::phraseDataCategory();
    const QString path = dataFolder().filePath(QStringLiteral("Lead.") + phrase->fileExtension());
    writeUserFile(phrase, path);
    MainWindowHost host;
    MainWindow *w = host.window();
    Ui_MainWindow &f = w->ui();
    f.toolButtonPackageEdit->click();
    const int index = f.comboBoxPackage->findText(phrase->name());
    QVERIFY(index >= 0);
    f.comboBoxPackage->setCurrentIndex(index);
    kov::dman::data::MimeData payload(f.treeViewPackageEditPcFile);
    payload.filePathList = QStringList{path};
    f.treeViewPackageContents->dropEventProc(f.treeViewPackageContents->itemModel()->index(0, 1), &payload);
    QVERIFY(f.treeViewPackageContents->isModified());
    QVERIFY(m_messages.isEmpty());

    m_answer = answer;
    QCloseEvent close;
    QCoreApplication::sendEvent(w, &close);
    QCOMPARE(m_messages, QStringList{QStringLiteral("Package Data has Changed.\nSave Changes?")});
    QCOMPARE(close.isAccepted(), closes);
}

// The editors' "Please Wait" notice is the shell's waiting window.
void TestTransferPages::editorsShowTheWaitingWindow()
{
    MainWindowHost host;
    host.window();
    QCOMPARE(WaitingNotifierWindow::count(), 0);
    {
        kov::ted::gui::WaitingNotice notice(true);
        QCOMPARE(WaitingNotifierWindow::count(), 1);
        QVERIFY(WaitingNotifierWindow::displaying());
    }
    QCOMPARE(WaitingNotifierWindow::count(), 0);
    QVERIFY(!WaitingNotifierWindow::displaying());
}

QTEST_MAIN(TestTransferPages)
#include "tst_transferpages.moc"
