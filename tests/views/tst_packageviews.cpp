// The package editor and its neighbours: placing dropped files, the phrase
// capacity, the memory bar, New/Open/Save with the unsaved-changes
// question, the all-categories tree and the package file list, and the
// right-button grab scrolling of the lists and trees of the main window.

#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/file/PackageFile.h"
#include "dm/source/gui/DataCategoryComboBoxForPackage.h"
#include "dm/source/gui/DataPackageAllContentsTreeView.h"
#include "dm/source/gui/DataPackageContentsTreeView.h"
#include "dm/source/gui/DataPackageFileTreeView.h"
#include "dm/source/gui/GrabbableListWidget.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/PackageSavePanel.h"
#include "dm/source/gui/Settings.h"
#include "tests/gui/SettingsSandbox.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Waits.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kov::dman;
using gui::DataPackageContentsTreeView;
namespace PS = kov::dman::sysex::PS;

namespace {

// The package is read with the interpreter at this fixed path; saveGivesAZipOthersRead skips
// itself when nothing is there.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Stamps the body with the current data version of the file's own category and saves it. Success
// gives the path back, so that a call can stand directly in a list of dropped paths; a failed save
// gives a null string in its place.
QString writeFile(const QString &path, kov::dman::file::JdFile &file, const QByteArray &body)
{
    file.setBody(body);
    file.setFileVersion(file::JdFile::currentDataVersion(file.mainCategory()));
    return file.saveToFile(path) == file::AbstractFile::Error::None ? path : QString();
}

// Fills the body with a repeating byte pattern that depends on the seed: seed 1 gives 1, 14, 27
// and so on, seed 2 gives 2, 15, 28. Files with different seeds therefore differ even at equal
// size, and a mix-up shows when bytes are compared. bodySize counts the body alone; the saved file
// is longer by its header.
QString phraseFile(const QString &path, int bodySize, int seed = 1)
{
    file::JdPhraseDataFile file;
    QByteArray body(bodySize, '\0');
    for (int i = 0; i < bodySize; ++i)
        body[i] = char((i * 13 + seed) & 0xFF);
    return writeFile(path, file, body);
}

// The body is the seed repeated 64 times, enough for tests that look at names and placement and
// not at contents.
QString songFile(const QString &path, int seed)
{
    file::JdSongDataFile file;
    QByteArray body(64, char(seed));
    return writeFile(path, file, body);
}

// Takes both the file object and its contents from the melody category: the formatter is loaded
// with the category's empty data instead of a made-up pattern. As in writeFile, a null string
// reports a failed save.
QString melodyFile(const QString &path)
{
    const QSharedPointer<file::JdFile> file = data::melodyDataCategory()->getFileFormatter();
    file->load(data::melodyDataCategory()->emptyData(0));
    return file->saveToFile(path) == file::AbstractFile::Error::None ? path : QString();
}

} // namespace

// Drives a real package view without a user: initTestCase replaces the message boxes and the save
// dialog with callbacks, init gives each case a new view and folder, and drop hands files to the
// view as a drag would. The callbacks write what was asked into the members and answer from
// m_questionAnswer and m_savePath, so a test sets those two before the action and reads the lists
// after it. Results are checked in the package, in the view's signals, or by loading the saved
// file again.
class tst_PackageViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void dropPlacesFiles_data();
    void dropPlacesFiles();
    void phraseCapacityRefused();
    void memoryBar_data();
    void memoryBar();
    void saveGivesAZipOthersRead();
    void openWhoseCopyFailsKeepsThePackage();
    void newAsksOnlyWithUnsavedChanges_data();
    void newAsksOnlyWithUnsavedChanges();
    void fileNameLabel();
    void saveProposesModelAndDate();
    void allContentsTree();
    void packageFileList();
    void rightButtonGrabScrolls_data();
    void rightButtonGrabScrolls();
    void savePanel_data();
    void savePanel();

private:
    void drop(const QStringList &paths, int row);
    int askedQuestions() const { return m_questions.size(); }

    SettingsSandbox m_sandbox;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DataPackageContentsTreeView> m_view;
    // Texts of the boxes that were not questions, in the order shown; comparing the whole list
    // also proves that no further box appeared.
    QStringList m_errors;
    QStringList m_questions;
    // Read at the moment a question appears, so a test can change it up to that point. init puts
    // it back to No.
    int m_questionAnswer = QMessageBox::No;
    // The path the replaced save dialog returns; empty plays the part of a user who cancels. init
    // leaves it as the previous case set it, so a test that saves assigns it first.
    QString m_savePath;
    QStringList m_proposedSavePaths;
};

void tst_PackageViews::initTestCase()
{
    // The keyboard model is a static from which the tests take the capacity, the area count and
    // the model name, so it is chosen before init builds the first view.
    data::KeyboardInfo::sm_nowKeyboard = data::rk586v0110Info();
    gui::MessageDialog::initialize();
    gui::MessageDialog::setEnabled(true);
    // Stands in for running the box, so nothing waits for a click. Questions and other boxes go
    // into separate lists; a box that is not a question is answered with Ok whatever
    // m_questionAnswer holds.
    gui::MessageDialog::setAnswerer([this](QMessageBox &box) {
        if (box.icon() != QMessageBox::Question) {
            m_errors.append(box.text());
            return int(QMessageBox::Ok);
        }
        m_questions.append(box.text());
        return m_questionAnswer;
    });
    // The proposed path is kept for saveProposesModelAndDate; the answer is whatever m_savePath
    // holds when the view asks.
    DataPackageContentsTreeView::setSaveFileChooser([this](QWidget *, const QString &, const QString &proposed,
                                                           const QString &) {
        m_proposedSavePaths.append(proposed);
        return m_savePath;
    });
}

// Both callbacks capture this object, so they are taken out before it goes.
void tst_PackageViews::cleanupTestCase()
{
    gui::MessageDialog::setAnswerer(nullptr);
    DataPackageContentsTreeView::setSaveFileChooser(nullptr);
}

void tst_PackageViews::init()
{
    // Replacing the pointer deletes the previous case's folder. The view that used its files is
    // already gone by then, because cleanup resets it first.
    m_dir = std::make_unique<QTemporaryDir>();
    m_errors.clear();
    m_questions.clear();
    m_proposedSavePaths.clear();
    m_questionAnswer = QMessageBox::No;
    m_view = std::make_unique<DataPackageContentsTreeView>();
    m_view->resize(400, 300);
    m_view->initialize();
}

// The view goes first, then the events still queued are delivered, so that they do not run in the
// middle of the next case.
void tst_PackageViews::cleanup()
{
    m_view.reset();
    QCoreApplication::processEvents();
}

// Calls the view's drop handling directly, with no real drag. The target is the given row in
// column 1, the column that shows the file name. The payload and the widget it is built on live on
// the stack and end with this call, and events are processed before returning so that the test
// sees work the drop has queued.
void tst_PackageViews::drop(const QStringList &paths, int row)
{
    QWidget computerList;
    data::MimeData payload(&computerList);
    payload.filePathList = paths;
    m_view->dropEventProc(m_view->itemModel()->index(row, 1), &payload);
    QCoreApplication::processEvents();
}

void tst_PackageViews::dropPlacesFiles_data()
{
    QTest::addColumn<int>("row");
    // Index of the file in the list of three that gets broken contents; -1 breaks none.
    QTest::addColumn<int>("invalidFile");
    QTest::addColumn<QList<int>>("placed");
    QTest::addColumn<QStringList>("errors");
    // Of ten rows, 8 and 9 take the first two files. The third has no row left and is dropped
    // without a message.
    QTest::newRow("second-to-last row") << 8 << -1 << QList<int>{8, 9} << QStringList();
    // File 0 lands in row 2 and file 1 is refused. File 2 is valid but is not placed either, since
    // the first refusal ends the whole drop.
    QTest::newRow("invalid file stops") << 2 << 1 << QList<int>{2}
                                        << QStringList{QStringLiteral("File Format Error\nsong1.ZSQ")};
}

void tst_PackageViews::dropPlacesFiles()
{
    QFETCH(int, row);
    QFETCH(int, invalidFile);
    QFETCH(QList<int>, placed);
    QFETCH(QStringList, errors);

    m_view->reload(data::songDataCategory());
    // The rows in the data table count on ten areas: row 8 is the second-to-last only then.
    QCOMPARE(m_view->itemModel()->rowCount(), 10);
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        const QString path = m_dir->filePath(QStringLiteral("song%1.ZSQ").arg(i));
        // The broken file keeps the song extension, so it is its contents that get it refused and
        // not its name.
        if (i == invalidFile) {
            QFile bad(path);
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write("not a song");
            paths.append(path);
        } else {
            paths.append(songFile(path, i));
        }
    }
    drop(paths, row);
    QTRY_COMPARE_WITH_TIMEOUT(m_errors, errors, kov::test::kEventWaitMs);
    const file::PackageFileDataCategory *songs = m_view->package()->getCategoryData(QStringLiteral("SONG"));
    QVERIFY(songs);
    // A size of zero or more marks a filled area, a negative one an empty area. Going through the
    // whole category also catches a file that landed in an area it should not have.
    for (int area = 0; area < songs->elements.size(); ++area)
        QCOMPARE(songs->elements.at(area).size >= 0, placed.contains(area));
    // The names come out in drop order: paths 0 and 1 belong to the first and second placed row.
    for (int i = 0; i < placed.size(); ++i)
        QCOMPARE(m_view->itemModel()->item(placed.at(i), 1)->text(), QFileInfo(paths.at(i)).fileName());
    QCOMPARE(m_view->isModified(), true);
}

// Drops two full phrases more than fit and expects one refusal, with the phrases before it kept.
// An empty area already costs its initial size, so a full phrase adds only the difference. With
// made-up numbers, a capacity of 1000, 10 areas, 10 for an empty one and 100 for a full one leave
// 900 to share, at 90 each: 10 phrases fit.
void tst_PackageViews::phraseCapacityRefused()
{
    m_view->reload(data::phraseDataCategory());
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    const qint64 capacity = model->entireDataSizeForPackage(data::phraseDataCategory());
    const qint64 areas = model->getAreaCount(data::phraseDataCategory());
    const int empty = data::phraseDataCategory()->psInitialDataSize();
    const int body = int(model->areaSizeLimit(data::phraseDataCategory()));
    // Full phrases fit while the total, empty areas included, stays within
    // the capacity.
    const int fitting = int((capacity - areas * empty) / (body - empty));
    QStringList paths;
    // Two files too many, while the check below wants a single message: the drop has to stop at
    // the first refusal and not report each remaining file.
    for (int i = 0; i < fitting + 2; ++i)
        paths.append(phraseFile(m_dir->filePath(QStringLiteral("p%1.ZPH").arg(i)), body, i));
    QSignalSpy current(m_view.get(), &DataPackageContentsTreeView::notifyCategoryCurrentMemory);
    drop(paths, 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_errors, QStringList{QStringLiteral("Memory Full")}, kov::test::kEventWaitMs);
    const file::PackageFileDataCategory *phrases = m_view->package()->getCategoryData(QStringLiteral("PHRASE"));
    int held = 0;
    for (const file::PackageFileElement &element : phrases->elements)
        held += element.size >= 0 ? 1 : 0;
    // Both directions matter here: fewer would mean a phrase refused too early, more would mean
    // one accepted past the capacity.
    QCOMPARE(held, fitting);
    // A lower bound and not 100, because the space left over may be too small for one more phrase
    // without being zero.
    QVERIFY(current.last().first().toInt() >= 99);
}

void tst_PackageViews::memoryBar_data()
{
    QTest::addColumn<int>("bodySize");
    QTest::addColumn<int>("percent");
    // -1 means that nothing is dropped, so the percentage comes from the reload alone.
    QTest::newRow("empty package") << -1 << 0;
    // A little data has to show as 1 and not be rounded down to the 0 of an empty package.
    QTest::newRow("a few bytes") << 60 << 1;
}

void tst_PackageViews::memoryBar()
{
    QFETCH(int, bodySize);
    QFETCH(int, percent);
    // Both spies are attached before the reload, as its signals are the ones the empty case
    // checks.
    QSignalSpy current(m_view.get(), &DataPackageContentsTreeView::notifyCategoryCurrentMemory);
    QSignalSpy shown(m_view.get(), &DataPackageContentsTreeView::notifyMemoryDisplayRequired);
    m_view->reload(data::phraseDataCategory());
    if (bodySize >= 0)
        drop({phraseFile(m_dir->filePath("small.ZPH"), bodySize)}, 3);
    QCOMPARE(current.last().first().toInt(), percent);
    QCOMPARE(shown.last().first().toBool(), true);
    // Other categories hide the bar.
    m_view->reload(data::songDataCategory());
    QCOMPARE(shown.last().first().toBool(), false);
}

// Saves three phrases, has Python's zipfile read the archive, then loads it with PackageFile and
// compares the bytes. The first reader shows that the file is an ordinary zip, the second that
// nothing was lost on the way.
void tst_PackageViews::saveGivesAZipOthersRead()
{
    if (!QFile::exists(kPython))
        QSKIP("Python's zipfile is needed to read the package");
    m_view->reload(data::phraseDataCategory());
    const QStringList paths{phraseFile(m_dir->filePath("a.ZPH"), 100, 1), phraseFile(m_dir->filePath("b.ZPH"), 200, 2),
                            phraseFile(m_dir->filePath("c.ZPH"), 300, 3)};
    // Three files dropped at row 4 fill areas 4, 5 and 6, which gives the member names expected
    // below.
    drop(paths, 4);
    m_savePath = m_dir->filePath("saved.ZPK");
    QVERIFY(m_view->save());
    QCOMPARE(m_view->isModified(), false);
    QCOMPARE(m_view->packageFilePath(), m_savePath);

    // testzip reads every member and returns None when the checksums agree. A failed assert ends
    // the script with a nonzero exit code, so that code is checked before the printed names.
    QProcess python;
    python.start(kPython, {"-c", "import sys, zipfile\n"
                                 "z = zipfile.ZipFile(sys.argv[1])\n"
                                 "assert z.testzip() is None\n"
                                 "print(' '.join(z.namelist()))",
                           m_savePath});
    QVERIFY(python.waitForFinished(kov::test::kEventWaitMs));
    QCOMPARE(python.exitCode(), 0);
    // Members are named after their area number, with package.dat in front. The original names are
    // not in the list; they are read back through getDisplayFileName further down.
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), QStringLiteral("package.dat 4.ZPH 5.ZPH 6.ZPH"));

    file::PackageFile reopened;
    QVERIFY(reopened.load(m_savePath));
    reopened.updateFileSizeInfoFromZip(); // false: the empty areas have no member
    // Area 5 holds b.ZPH: 200 bytes of body and 28 more that the saved file has around it, 228 in
    // all. The size is that of the whole file, not of the body.
    QCOMPARE(reopened.getCategoryData(QStringLiteral("PHRASE"))->elements.at(5).size, 200 + 28);
    for (int i = 0; i < 3; ++i) {
        QByteArray bytes;
        // getData returns 0 for success and fills bytes with the stored file, which must equal the
        // dropped one including its header.
        QCOMPARE(reopened.getData(QStringLiteral("PHRASE"), 4 + i, bytes), 0);
        QFile original(paths.at(i));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(bytes, original.readAll());
        QCOMPARE(reopened.getDisplayFileName(QStringLiteral("PHRASE"), 4 + i), QFileInfo(paths.at(i)).fileName());
    }
}

// The temporary folder is full: B cannot be copied, so A stays shown and
// keeps working, and the failure is the write it is.
void tst_PackageViews::openWhoseCopyFailsKeepsThePackage()
{
    m_view->reload(data::phraseDataCategory());
    const QString phraseA = phraseFile(m_dir->filePath("a.ZPH"), 100);
    drop({phraseA}, 2);
    m_savePath = m_dir->filePath("A.ZPK");
    QVERIFY(m_view->save());

    // B holds 300 KB that zip cannot shrink.
    file::JdPhraseDataFile noisy;
    QByteArray body(300 * 1024, '\0');
    // The fixed seed gives the same bytes on each run. fillRange counts in 32-bit words, hence the
    // division by 4: 307200 bytes are 76800 words.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(body.data()), body.size() / 4);
    const QString phraseB = writeFile(m_dir->filePath("b.ZPH"), noisy, body);
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    // B is built as a bare PackageFile, so the view keeps showing A and has no unsaved change when
    // B is opened.
    file::PackageFile b =
        file::PackageFile::createInitialData(model->getCategoryNameAndAreaNumList(), model->modelName());
    b.setLocalFileData(QStringLiteral("PHRASE"), 0, phraseB);
    const QString pathB = m_dir->filePath("B.ZPK");
    QVERIFY(b.save(pathB));
    // Confirms that B stayed larger than 300 KB as an archive; had it shrunk below the limit set
    // later, its copy would succeed and the test would prove nothing.
    QVERIFY(QFileInfo(pathB).size() > 300 * 1024);

    QFile original(phraseA);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytesA = original.readAll();
    {
        // 200 KB lies between the two packages: the copy of B, over 300 KB, breaks off, while A
        // with its one small phrase can still be written.
        kov::test::FileSizeLimit full(200 * 1024);
        if (!full.isSet())
            QSKIP("the file size limit cannot be set");
        m_view->openSpecifiedFile(pathB);
        // m_savePath still names A.ZPK here, so this shows that the failed open did not change the
        // current package.
        QCOMPARE(m_view->packageFilePath(), m_savePath);
        QByteArray stored;
        // The path alone would not prove much; reading the phrase shows that A's data is still
        // reachable after the failure.
        QCOMPARE(m_view->package()->getData(QStringLiteral("PHRASE"), 2, stored), 0);
        QCOMPARE(stored, bytesA);

        // A new name makes the view write a complete second archive, which it can do only with A's
        // data intact. The result is loaded after this block.
        m_savePath = m_dir->filePath("A2.ZPK");
        QVERIFY(m_view->save());
    }
    file::PackageFile saved;
    QVERIFY(saved.load(m_savePath));
    QByteArray stored;
    QCOMPARE(saved.getData(QStringLiteral("PHRASE"), 2, stored), 0);
    QCOMPARE(stored, bytesA);
    // One message for the failed open and none from the later save.
    QCOMPARE(m_errors, QStringList{QStringLiteral("File Write Error")});
}

void tst_PackageViews::newAsksOnlyWithUnsavedChanges_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("startedNew");
    // The prepared answer is Cancel, so a question asked by mistake would also stop the new
    // package and fail the case twice over.
    QTest::newRow("nothing changed") << false << int(QMessageBox::Cancel) << 0 << true;
    QTest::newRow("changed, No") << true << int(QMessageBox::No) << 1 << true;
    // Cancel keeps the package: no reload is asked for and the dropped song stays.
    QTest::newRow("changed, Cancel") << true << int(QMessageBox::Cancel) << 1 << false;
}

void tst_PackageViews::newAsksOnlyWithUnsavedChanges()
{
    QFETCH(bool, edit);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(bool, startedNew);
    m_view->reload(data::songDataCategory());
    if (edit)
        drop({songFile(m_dir->filePath("s.ZSQ"), 5)}, 0);
    m_questionAnswer = answer;
    // Attached after the reload and the drop, so that it counts only what initializeWithConfirm
    // sends.
    QSignalSpy restarted(m_view.get(), &gui::BaseTreeView::allReloadRequired);
    m_view->initializeWithConfirm();
    QCOMPARE(askedQuestions(), questions);
    if (questions)
        QCOMPARE(m_questions.first(), QStringLiteral("Package Data has Changed.\nSave Changes?"));
    QCOMPARE(restarted.count(), startedNew ? 1 : 0);
    // The package still holds something in one case only, edited and then canceled. Without an
    // edit it was empty from the start.
    QCOMPARE(m_view->package()->isEmpty(), startedNew || !edit);
}

void tst_PackageViews::fileNameLabel()
{
    QSignalSpy label(m_view.get(), &DataPackageContentsTreeView::notifyPackageFileName);
    m_view->reload(data::songDataCategory());
    // Until the package has a file, the label shows this fixed text.
    QCOMPARE(label.last().first().toString(), QStringLiteral("Package File"));

    drop({songFile(m_dir->filePath("s.ZSQ"), 7)}, 1);
    m_savePath = m_dir->filePath(QStringLiteral("ABCDEFGHIJKLMNOPQRSTU.ZPK")); // 25 characters
    QVERIFY(m_view->save());
    // 21 letters and the four characters of the type make 25. The label keeps the first 20, A to
    // T, and adds three dots, so the type is cut off too.
    QCOMPARE(label.last().first().toString(), QStringLiteral("ABCDEFGHIJKLMNOPQRST..."));
}

void tst_PackageViews::saveProposesModelAndDate()
{
    const QString folder = kov::dman::etc::Settings::get()->mainDataDirectory();
    const QString base = QStringLiteral("WQ-8D_") + QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    // Occupies the name that would be proposed first, which forces the numbered one: with base.ZPK
    // present, the proposal is base(2).ZPK.
    QFile taken(QDir(folder).filePath(base + ".ZPK"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    m_savePath.clear(); // the user cancels
    // An empty answer from the chooser makes save return false; the proposal has been recorded by
    // then.
    QVERIFY(!m_view->save());
    QCOMPARE(m_proposedSavePaths, QStringList{QDir(folder).filePath(base + "(2).ZPK")});
    // This file lies in the main data directory and not in m_dir, so no temporary folder removes
    // it. Left behind, it would turn up in packageFileList, which lists the same directory.
    taken.remove();
}

void tst_PackageViews::allContentsTree()
{
    gui::DataPackageAllContentsTreeView tree;
    // The tree follows the view through this signal alone, so the connection has to exist before
    // the first reload.
    connect(m_view.get(), &DataPackageContentsTreeView::reloaded, &tree,
            qOverload<QVariant>(&gui::DataPackageAllContentsTreeView::reload));
    m_view->reload(data::phraseDataCategory());
    QStandardItem *top = tree.itemModel()->item(0);
    QVERIFY(top);
    // The package's own row is there from the start, but categories without a filled area get no
    // row.
    QCOMPARE(top->rowCount(), 0);

    drop({phraseFile(m_dir->filePath("p.ZPH"), 80)}, 2);
    // Fetched again after each change: a reload may rebuild the model, and the old item pointer
    // would then be dangling.
    top = tree.itemModel()->item(0);
    QCOMPARE(top->rowCount(), 1);
    QCOMPARE(top->child(0)->text(), data::phraseDataCategory()->name());
    // Collapsed by hand so that the next reload can show that the state survives.
    tree.collapse(top->child(0)->index());

    m_view->reload(data::melodyDataCategory());
    drop({melodyFile(m_dir->filePath("m.ZTN"))}, 0);
    top = tree.itemModel()->item(0);
    // The view now shows melodies only, yet the phrase row remains, because the tree covers the
    // whole package.
    QCOMPARE(top->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const QStandardItem *category = top->child(row);
        // True for the new melody row, false for the phrase row collapsed above. Comparing by name
        // keeps the check independent of the row order.
        QCOMPARE(tree.isExpanded(category->index()), category->text() != data::phraseDataCategory()->name());
    }

    // The category's row goes with its last area.
    m_view->selectionModel()->select(m_view->itemModel()->index(0, 1), QItemSelectionModel::Select);
    m_view->sendToTrash();
    QCOMPARE(tree.itemModel()->item(0)->rowCount(), 1);
    // No category to show: empty and disabled.
    m_view->reload(static_cast<const data::DataCategory *>(nullptr));
    // The cast on the null pointer selects the overload of reload that takes a category.
    QCOMPARE(tree.itemModel()->rowCount(), 0);
    QVERIFY(!tree.isEnabled());
}

void tst_PackageViews::packageFileList()
{
    const QString folder = kov::dman::etc::Settings::get()->mainDataDirectory();
    // Both spellings of the type are to be listed and the melody file left out. The files are
    // empty, so a package is listed here without its contents being readable.
    for (const QString name : {"a.ZPK", "b.zpk", "c.ZTN"}) {
        QFile file(QDir(folder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    gui::DataPackageFileTreeView list;
    list.reload();
    QStringList shown;
    for (int row = 0; row < list.itemModel()->rowCount(); ++row)
        shown.append(list.itemModel()->item(row, 0)->text());
    // Sorted because the order of the list is not what is tested.
    shown.sort();
    QCOMPARE(shown, (QStringList{"a.ZPK", "b.zpk"}));
}

// A drag with the right button held moves the content with the mouse and
// shows the closed hand until the release; a left-button drag selects and
// does not scroll. The same for the phrase converter's event list, the
// package editor's all-contents tree and the data lists (their common base,
// here the package file list).
void tst_PackageViews::rightButtonGrabScrolls_data()
{
    QTest::addColumn<QString>("view");
    QTest::newRow("list widget") << "GrabbableListWidget";
    QTest::newRow("all-contents tree") << "DataPackageAllContentsTreeView";
    QTest::newRow("data list") << "DataPackageFileTreeView";
}

void tst_PackageViews::rightButtonGrabScrolls()
{
    QFETCH(QString, view);
    // Enough rows to make the content far taller than the 300 pixel view, so that there is room to
    // scroll.
    constexpr int kRows = 200;
    std::unique_ptr<QAbstractItemView> area;
    // Stays null for the list widget, which has been given its rows already; the two trees are
    // filled through their models below.
    QStandardItemModel *model = nullptr;
    if (view == QLatin1String("GrabbableListWidget")) {
        auto *list = new gui::GrabbableListWidget;
        for (int row = 0; row < kRows; ++row)
            list->addItem(QStringLiteral("row %1").arg(row));
        area.reset(list);
    } else if (view == QLatin1String("DataPackageAllContentsTreeView")) {
        auto *tree = new gui::DataPackageAllContentsTreeView;
        model = tree->itemModel();
        area.reset(tree);
    } else {
        auto *tree = new gui::DataPackageFileTreeView;
        model = tree->itemModel();
        area.reset(tree);
    }
    if (model) {
        // One column: a left press there is no drag of a file, so the
        // left-button drag below selects.
        for (int row = 0; row < kRows; ++row)
            model->appendRow(new QStandardItem(QStringLiteral("row %1").arg(row)));
    }
    // As the main window's form makes them.
    area->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    area->resize(300, 300);
    area->show();
    QVERIFY(QTest::qWaitForWindowExposed(area.get(), kov::test::kEventWaitMs));
    QWidget *viewport = area->viewport();
    QScrollBar *bar = area->verticalScrollBar();
    // The bar must have more than 40 to go, or the drag would stop at its end and the comparison
    // with 40 would fail.
    QVERIFY(bar->maximum() > 40);
    QCOMPARE(bar->value(), 0);
    const QPoint start = viewport->mapToGlobal(QPoint(40, 100));
    // The cursor itself is moved as well as the events sent, and some platforms ignore the
    // request. The test is skipped there, since cursor and events would disagree.
    QCursor::setPos(start);
    if (QCursor::pos() != start)
        QSKIP("the platform does not move the cursor");
    const Qt::CursorShape normal = area->cursor().shape();

    // Sets the real cursor and sends an event with the same position, so code that reads either
    // one gets the same point. The event goes to the viewport, where an item view receives its
    // mouse input.
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint global) {
        QCursor::setPos(global);
        QMouseEvent e(type, viewport->mapFromGlobal(QPointF(global)), QPointF(global), button, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &e);
    };
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, start);
    send(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, start + QPoint(0, -40));
    // Moving the mouse up by 40 pixels pushes the content up by as much: the bar goes from 0 to
    // 40, one to one because it counts pixels here.
    QCOMPARE(bar->value(), 40);
    QCOMPARE(area->cursor().shape(), Qt::ClosedHandCursor);
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, start + QPoint(0, -40));
    QCOMPARE(area->cursor().shape(), normal);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + QPoint(0, -30));
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, start + QPoint(0, -30));
    // The left-button drag covers 30 pixels, so if it scrolled too, the bar would stand at 70.
    QCOMPARE(bar->value(), 40);
}

// The panel opens in the proposed folder with the proposed name; what the
// user types or picks comes back as a package file, a cancel as nothing.
void tst_PackageViews::savePanel_data()
{
    QTest::addColumn<QString>("typed"); // empty: the proposed name is kept
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("chosen"); // relative to the folder; empty: nothing
    QTest::newRow("proposed name") << QString() << true << "WQ-8D_261213.ZPK";
    QTest::newRow("typed without type") << "live set" << true << "live set.ZPK";
    // The type is recognised regardless of case, and the name is left as typed.
    QTest::newRow("lower-case type kept") << "old.zpk" << true << "old.zpk";
    // A foreign type is not replaced; the package type is added after it.
    QTest::newRow("other type") << "notes.txt" << true << "notes.txt.ZPK";
    QTest::newRow("canceled") << "live set" << false << QString();
}

void tst_PackageViews::savePanel()
{
    QFETCH(QString, typed);
    QFETCH(bool, confirmed);
    QFETCH(QString, chosen);
    const QString folder = m_dir->path();
    QString title;
    QString openedIn;
    QStringList proposedName;
    bool saving = false;
    // Takes the place of running the dialog: it reads how the panel was set up, enters the typed
    // name and returns the button's result. It refers to this method's locals, so it is removed
    // right after the call, before they go.
    gui::PackageSavePanel::setAnswerer([&](QFileDialog &panel) {
        title = panel.windowTitle();
        openedIn = panel.directory().absolutePath();
        proposedName = panel.selectedFiles();
        saving = panel.acceptMode() == QFileDialog::AcceptSave;
        if (!typed.isEmpty())
            panel.selectFile(typed);
        return confirmed ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    const QString path = gui::PackageSavePanel::execute(QDir(folder).filePath("WQ-8D_261213.ZPK"));
    gui::PackageSavePanel::setAnswerer(nullptr);

    QCOMPARE(title, QStringLiteral("Save Package File"));
    QCOMPARE(openedIn, QDir(folder).absolutePath());
    QCOMPARE(proposedName, QStringList{QDir(folder).absoluteFilePath("WQ-8D_261213.ZPK")});
    QVERIFY(saving);
    // A cancel yields an empty path even though a name had been typed.
    QCOMPARE(path, chosen.isEmpty() ? QString() : QDir(folder).absoluteFilePath(chosen));
}

// QTEST_MAIN creates the QApplication that the widgets need. The include after it brings in the
// moc code, required because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_PackageViews)
#include "tst_packageviews.moc"
