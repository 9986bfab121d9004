// The Transfer, Package Edit, Package Transfer and Preferences pages inside
// the main window, against the keyboard emulator: what a user sees of each
// page once the window has wired the lists, side widgets and services; and
// the Parameter Edit mode's tabs against the tryout's keyboard.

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
#include "parameditor/ParameterEditorPage.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "parameditor/ParameterEditorWidget.h"
#include "tests/support/MainWindowHost.h"
#include "tests/support/ShardedTestMain.h"
#include "tests/support/Waits.h"
#include "toneeditor/data/BitPlaceCsvHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsLineEdit.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/WaitingNotice.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"

#include <QCloseEvent>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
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
using kov::ped::gui::EditDataSelector;
using kov::ped::gui::ParameterEditorWidget;
using kov::test::MainWindowHost;
namespace PS = kov::dman::sysex::PS;

namespace {

using kov::test::kEventWaitMs;

bool rowLoaded(KeyboardTreeView *list, int row)
{
    const QString name = list->rowName(row);
    return !name.isEmpty() && name != KeyboardTreeView::LoadingItemString
           && name != KeyboardTreeView::ReservedItemString && name != KeyboardTreeView::ErrorItemString;
}

// A name as a set's values hold it, one character each, without the blanks
// that fill it up.
QString nameText(const QVector<quint32> &values)
{
    QString text;
    for (quint32 v : values)
        text += QChar(char16_t(v));
    return text.trimmed();
}

// The whole name the tab's data hold, of which its name field shows a part.
QString wholeName(ParameterEditorWidget *tab)
{
    auto *field = qobject_cast<kov::ted::gui::EditorPartsLineEdit *>(tab->currentPage()->dataNameLineEdit);
    return field ? field->boundText() : QString();
}

// Answers the next data selector (the data-select button's, or the user-area
// choice of a store) with a user row of the category.
void answerSelector(PS::Category category, int row)
{
    EditDataSelector::setAnswerer([category, row](EditDataSelector &dialog) {
        EditDataSelector::Data state;
        state.memType = PS::User;
        state.category = category;
        state.row = row;
        dialog.setState(&state);
        dialog.on_ok_clicked();
    });
}

void click(ParameterEditorWidget *tab, const char *button)
{
    QToolButton *b = tab->findChild<QToolButton *>(QLatin1String(button));
    QVERIFY(b && b->isEnabled());
    b->click();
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
    void parameterEditTabsKeepAnEdit_data();
    void parameterEditTabsKeepAnEdit();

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

    QTRY_COMPARE_WITH_TIMEOUT(f.pcTreeView->model()->rowCount(), 1, kov::test::kEventWaitMs);
    QCOMPARE(f.pcTreeView->model()->index(0, 0).data().toString(),
             QStringLiteral("Lead.") + phrase->fileExtension());
    QVERIFY(f.keyboardTreeView->model()->rowCount() > 1);
    QTRY_VERIFY2_WITH_TIMEOUT(rowLoaded(f.keyboardTreeView, 0), qPrintable(f.keyboardTreeView->rowName(0)),
                              kEventWaitMs);
    QCOMPARE(f.keyboardTreeView->rowName(0).trimmed(), QStringLiteral("Intro"));
    QTRY_VERIFY_WITH_TIMEOUT(f.keyboardProgressBar->format() == QStringLiteral("%p% used"), kEventWaitMs);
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
    QTRY_COMPARE_WITH_TIMEOUT(f.keyboardProgressBar->format(), QStringLiteral("<Error>"), kEventWaitMs);
    QCOMPARE(f.keyboardProgressBar->maximum(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_messages, QStringList{MessageDialog::messageText(MessageDialog::Type::CommunicationError)}, kov::test::kEventWaitMs);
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
    QTRY_COMPARE_WITH_TIMEOUT(hided.count(), 1, kov::test::kEventWaitMs);
    QCOMPARE(int(checker->lastSelected()), 0);
}

// The keyboard list's command errors are shown by the message service.
void TestTransferPages::keyboardListErrorsReachTheUser()
{
    MainWindowHost host;
    MainWindow *w = host.window();
    Q_EMIT w->ui().keyboardTreeView->notifyError(kov::dman::comm::CommandErrorCode::MemoryFull, QString());
    QTRY_COMPARE_WITH_TIMEOUT(m_messages.size(), 1, kov::test::kEventWaitMs);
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

// Against the tryout's keyboard, each tab that edits data selects a user
// area, reloads the keyboard's working copy, edits a value, stores the data
// in another user area and saves them to a file: the keyboard's area and
// the file hold the edit, and no box interrupts. Where the keyboard's
// current area is a user area, a Reload before that shows it with what it
// holds.
void TestTransferPages::parameterEditTabsKeepAnEdit_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("selectorCategory");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("key");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("nameKey"); // the data name's first value; empty: no Reload first
    // The whole name of the data the tab reloads, some longer than the name
    // field shows, as a keyboard's may be: the stage settings' are alike in
    // what it shows.
    QTest::addColumn<QString>("name");
    // Tone Z1's whole name after the selection: each stage setting plays
    // tones of its own. Null: unchecked.
    QTest::addColumn<QString>("zoneTone");

    QTest::newRow("Stage Setting") << 0 << int(PS::Patch) << int(PS::Patch) << "|PATCH_MASTER_VOLUME|0" << 90u
                                   << "|PATCH_ETC_NAME|%1" << "Stage Setting 2" << "PNO Tone 04";
    // The tone tab follows the zone's send, and the zone's tone on the
    // keyboard holds it as well when the tone tabs re-read it later.
    QTest::newRow("Stage Setting, a zone's send") << 0 << int(PS::Patch) << int(PS::Patch) << "0|PATCH_PART_REV_SEND|0"
                                                  << 43u << QString() << "Stage Setting 2" << "PNO Tone 04";
    for (int zone = 0; zone < 4; ++zone) {
        QTest::addRow("Tone Z%d", zone + 1) << 1 + zone << int(PS::Melody) << int(PS::Tone)
                                            << "|TONE_TONE_SYS_FX_SEND_REV_SEND|0" << uint(50 + zone) << QString()
                                            << "2 Melody Tone" << QString();
    }
}

void TestTransferPages::parameterEditTabsKeepAnEdit()
{
    QFETCH(int, tab);
    QFETCH(int, selectorCategory);
    QFETCH(int, category);
    QFETCH(QString, key);
    QFETCH(uint, value);
    QFETCH(QString, nameKey);
    QFETCH(QString, name);
    QFETCH(QString, zoneTone);

    constexpr int kSelectedRow = 1;
    constexpr int kStoreRow = 2;
    ParameterEditorWidget::setStoreSettleTimeMs(0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("edited"));
    ParameterEditorWidget::Services services;
    services.dataDirectory = [&folder] { return folder.path(); };
    services.saveFileName = [path](QWidget *, const QString &, const QString &, const QString &) { return path; };
    ParameterEditorWidget::setServices(services);
    const auto restore = qScopeGuard([] {
        ParameterEditorWidget::setServices({});
        ParameterEditorWidget::setStoreSettleTimeMs(1000);
        EditDataSelector::setAnswerer(nullptr);
    });

    MainWindowHost host;
    host.fillUserAreas();
    MainWindow *w = host.window();
    w->ui().toolButtonParameterEdit->click();
    ParameterEditorWidget *t = w->ui().pageParameterEditor->allTabs().at(tab);

    if (!nameKey.isEmpty()) {
        // The keyboard starts on user area 0, its working copy holding it.
        click(t, "reloadData");
        QCOMPARE(int(t->currentMemType()), int(PS::User));
        QCOMPARE(t->currentArea(), 0);
        QVERIFY(!t->isEdited());
        const QVector<quint32> held = host.emulator().setName(category, PS::User, 0);
        QVERIFY(!held.isEmpty());
        for (int i = 0; i < held.size(); ++i)
            QCOMPARE(t->currentPage()->editors.at(0)->psData()->getDataAsPsValue(nameKey.arg(i)), held.at(i));
    }

    answerSelector(PS::Category(selectorCategory), kSelectedRow);
    click(t, "dataSelect");
    QCOMPARE(t->currentArea(), kSelectedRow);
    click(t, "reloadData");
    QCOMPARE(int(t->currentPage()->category()), category);
    QVERIFY(!t->isEdited());
    // The whole name, which the field shows in part: the tab holds the
    // selected area's data, as the keyboard holds them there.
    const DataCategory *data = DataCategory::fromPsId(PS::Category(category), 0);
    const int dataIndex = int(data->psIdList().indexOf(PS::Category(category)));
    const int selected = data->getUserAreaCorresponding(data->uiPsIdIndex(), kSelectedRow).value(dataIndex, -1);
    QCOMPARE(wholeName(t), name);
    QCOMPARE(nameText(host.emulator().setName(category, PS::User, selected)), name);
    QCOMPARE(t->currentPage()->dataNameLineEdit->text().trimmed(),
             name.left(ParameterEditorWidget::kDataNameLength).trimmed());
    if (!zoneTone.isNull()) {
        ParameterEditorWidget *z1 = w->ui().pageParameterEditor->getAllToneTabs().at(0);
        QCOMPARE(wholeName(z1), zoneTone);
        QCOMPARE(nameText(host.emulator().setName(PS::Tone, PS::Work, 0)), zoneTone);
    }
    t->currentPage()->editors.at(0)->psData()->setData(value, key);
    QVERIFY(t->isEdited());

    // The boxes are queued: each step's box shows in the step, not in the
    // next row.
    const auto noBox = [this] {
        QCoreApplication::sendPostedEvents();
        return m_messages.isEmpty();
    };
    answerSelector(PS::Category(selectorCategory), kStoreRow);
    click(t, "saveToMemory");
    QVERIFY2(noBox(), qPrintable(m_messages.join(QLatin1Char('|'))));
    QCOMPARE(t->currentArea(), kStoreRow);
    click(t, "saveToFile");
    QVERIFY2(noBox(), qPrintable(m_messages.join(QLatin1Char('|'))));

    using kov::ted::data::BitPlaceCsvHandler;
    const int number = data->getUserAreaCorresponding(data->uiPsIdIndex(), kStoreRow).value(dataIndex, -1);
    const QByteArray stored = host.bulk().storedSet(category, PS::User, number);
    QCOMPARE(BitPlaceCsvHandler::binaryToPsTableHash(PS::Category(category), stored).value(key), value);
    const QSharedPointer<kov::dman::file::JdFile> file = data->getFileFormatter();
    QCOMPARE(file->loadFromFile(path), kov::dman::file::AbstractFile::Error::None);
    QByteArray saved;
    for (const kov::dman::file::JdFileBody &body : file->dataList()) {
        if (body.category == PS::Category(category))
            saved = body.data;
    }
    QCOMPARE(BitPlaceCsvHandler::binaryToPsTableHash(PS::Category(category), saved).value(key), value);
}

KOV_SHARDED_TEST_MAIN(TestTransferPages)
#include "tst_transferpages.moc"
