// The computer file list: natural sort, renames that keep the type, the
// trash, drops from other programs, package areas written out, and areas
// received from the keyboard emulator into free names.

#include "dm/source/data/DataCategory.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/file/PackageFile.h"
#include "dm/source/gui/DataPackageContentsTreeView.h"
#include "dm/source/gui/KeyboardTreeView.h"
#include "dm/source/gui/LocalTreeView.h"
#include "tests/support/Waits.h"
#include "tests/views/ViewFixture.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kov;
using namespace kov::test;
using namespace kov::dman;
using gui::LocalTreeView;
using gui::LocalTreeViewSortFilterProxyModel;
namespace PS = kov::dman::sysex::PS;

// A computer list over a folder of the test's own; unlike the data folder
// of the settings it is not made again when it goes.
class FolderList : public LocalTreeView
{
    Q_OBJECT
public:
    // Only the path is stored; the folder is neither created nor checked here, so a list can be
    // pointed at a path that does not exist.
    explicit FolderList(const QString &path) : m_folder(path) {}
    // Reads m_folder afresh on every call, so assigning that field redirects a list that already
    // exists.
    QDir dataDirecotry() const override { return m_folder; }
    // Public so that receiveIntoUnwritableFolder can swap it after init() has built the list.
    QDir m_folder;
};

// Drives a LocalTreeView through its own entry points (reload, the item delegate, sendToTrash,
// dropEventProc, receiveFromKeyboard) and then checks the files on disk as well as the rows shown.
// Each test works in a new folder with a new list, while the fixture with its message record and
// keyboard emulator is reached through m_fixture.
class tst_LocalTreeView : public ViewFixtureTest
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after every test function, and again for every
    // data row, so rows never see each other's files.
    void init();
    void cleanup();

    void naturalSort_data();
    void naturalSort();
    void sortedList();
    void rename_data();
    void rename();
    void emptyFolderShowsNoFile();
    void trashMovesSelectedFiles();
    void dropFromOtherPrograms();
    void packageAreasWrittenOut_data();
    void packageAreasWrittenOut();
    void receiveAreasIntoFreeNames();
    void unsavableReceiveOffersRetry();
    void receiveIntoUnwritableFolder();

private:
    QStringList shownNames() const;
    void touch(const QString &name, int size = 1);

    // Declared before m_list so that on destruction the list goes first and its folder after it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FolderList> m_list;
};

void tst_LocalTreeView::init()
{
    // Several tests compare the whole error list, so messages left by an earlier test would make
    // them fail.
    m_fixture->clearMessages();
    m_dir = std::make_unique<QTemporaryDir>();
    m_list = std::make_unique<FolderList>(m_dir->path());
    m_list->setCommunicator(m_fixture->communicator);
    m_list->setSortingEnabled(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void tst_LocalTreeView::cleanup()
{
    // The list is destroyed while its folder still exists; m_dir itself lives on until the next
    // init() replaces it. Only then is the fixture given time to finish outstanding work.
    m_list.reset();
    QVERIFY(m_fixture->waitIdle());
}

// Reads column 0 through the model attached to the view, so the names come in the order shown,
// after sorting. A placeholder row counts as a name too: an empty folder gives "No File".
QStringList tst_LocalTreeView::shownNames() const
{
    QStringList names;
    for (int row = 0; row < m_list->model()->rowCount(); ++row)
        names.append(m_list->model()->index(row, 0).data().toString());
    return names;
}

// Writes size bytes of 'x', which is no real tone data; the tests using it depend only on names
// and sizes. The file is flushed and closed when the QFile goes out of scope.
void tst_LocalTreeView::touch(const QString &name, int size)
{
    QFile file(m_dir->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}

void tst_LocalTreeView::naturalSort_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("order"); // -1 left first, 1 right first
    // Comparing character by character would put 10 first, since '1' sorts before '2'.
    QTest::newRow("2 before 10") << "2.ZTN" << "10.ZTN" << -1;
    QTest::newRow("10 after 9") << "10.ZTN" << "9.ZTN" << 1;
    QTest::newRow("007 next to 7, before 8") << "007.ZTN" << "8.ZTN" << -1;
    // Leading zeros must not count: as text "07" would come before "6".
    QTest::newRow("07 after 6") << "07.ZTN" << "6.ZTN" << 1;
    QTest::newRow("digits before letters") << "10.ZTN" << "Bass.ZTN" << -1;
    QTest::newRow("letters by locale") << "Bass.ZTN" << "piano.ZTN" << -1;
    // These 21-digit numbers exceed the largest unsigned 64-bit value, which has 20 digits, so
    // converting them to an integer could not tell them apart.
    QTest::newRow("longer than 64 bits") << "123456789012345678901.ZTN" << "123456789012345678902.ZTN" << -1;
    // Both numbers are 5, so the rest of the name decides, and b comes after a.
    QTest::newRow("same number, then name") << "5b.ZTN" << "5a.ZTN" << 1;
}

void tst_LocalTreeView::naturalSort()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, order);
    // The sign is folded to -1 or 1, with 0 counted as 1. A tie still fails: if both calls
    // returned 0, both lines would yield 1, while one of them expects -1.
    QCOMPARE(LocalTreeViewSortFilterProxyModel::fileNameCompare(left, right) < 0 ? -1 : 1, order);
    QCOMPARE(LocalTreeViewSortFilterProxyModel::fileNameCompare(right, left) < 0 ? -1 : 1, -order);
}

void tst_LocalTreeView::sortedList()
{
    for (const QString name : {"piano.ZTN", "10.ZTN", "Bass.ZTN", "2.ZTN", "1.ZTN"})
        touch(name);
    // Larger than the one-byte files above, so the size sort further down has a known first and
    // second place: 30 bytes, then 20.
    touch("7.ZTN", 30);
    touch("007.ZTN", 20);
    m_list->reload(data::melodyDataCategory());
    m_list->sortByColumn(0, Qt::AscendingOrder);
    QStringList names = shownNames();
    QCOMPARE(names.indexOf("1.ZTN"), 0);
    QCOMPARE(names.indexOf("2.ZTN"), 1);
    // 7 and 007 are the same number, so either order is accepted as long as they are neighbours.
    // With 1 and 2 in rows 0 and 1, they fill rows 2 and 3, and the remaining three names start at
    // row 4.
    QCOMPARE(qAbs(names.indexOf("7.ZTN") - names.indexOf("007.ZTN")), 1);
    QCOMPARE(names.mid(4), (QStringList{"10.ZTN", "Bass.ZTN", "piano.ZTN"}));
    // By size in bytes, not by the size text.
    m_list->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(shownNames().mid(0, 2), (QStringList{"7.ZTN", "007.ZTN"}));
}

void tst_LocalTreeView::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result"); // empty: nothing renamed
    QTest::newRow("suffix kept") << "Piano 2" << "Piano 2.ZTN";
    // Only the list's own suffix counts as one; ".txt" is treated as part of the name and .ZTN is
    // added after it.
    QTest::newRow("other suffix appended") << "b.txt" << "b.txt.ZTN";
    // The suffix is recognised regardless of case, so nothing is appended and the typed spelling
    // stays.
    QTest::newRow("suffix in another case") << "b.ztn" << "b.ztn";
    // rename() creates Taken.ZTN beside the file being renamed, so this name is already in use.
    QTest::newRow("taken name") << "Taken.ZTN" << "";
    QTest::newRow("hidden name") << ".secret" << "";
    QTest::newRow("into another folder") << "../out" << "";
}

void tst_LocalTreeView::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);
    touch("Piano.ZTN");
    touch("Taken.ZTN");
    m_list->reload(data::melodyDataCategory());
    QSignalSpy renamed(m_list.get(), &LocalTreeView::fileRenamed);
    // The row is looked up by name, so the test does not depend on how the two files are sorted.
    const QModelIndex cell = m_list->model()->index(shownNames().indexOf("Piano.ZTN"), 0);
    QLineEdit editor;
    editor.setText(typed);
    // Commits the text as the view would at the end of an edit, but with a line edit of the test's
    // own, so no editor has to be opened on screen.
    m_list->itemDelegate()->setModelData(&editor, m_list->model(), cell);

    // Hidden files are listed too; otherwise a file wrongly renamed to ".secret" would merely seem
    // to be missing.
    const QStringList files = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
    if (result.isEmpty()) {
        QCOMPARE(renamed.count(), 0);
        QVERIFY(files.contains("Piano.ZTN"));
        // Two files left means that Taken.ZTN was not overwritten and that nothing moved out of
        // the folder.
        QCOMPARE(files.size(), 2);
    } else {
        QCOMPARE(renamed.count(), 1);
        QVERIFY(files.contains(result));
        QVERIFY(!files.contains("Piano.ZTN"));
        QVERIFY(shownNames().contains(result));
    }
}

void tst_LocalTreeView::emptyFolderShowsNoFile()
{
    m_list->reload(data::melodyDataCategory());
    QCOMPARE(shownNames(), QStringList{"No File"});
    const QModelIndex none = m_list->model()->index(0, 0);
    // The "No File" row is a real row in the model, so it must refuse selection, editing and
    // dragging by itself; the null mime data below covers the drag.
    QVERIFY(!(none.flags() & Qt::ItemIsSelectable));
    QVERIFY(!(none.flags() & Qt::ItemIsEditable));
    QVERIFY(!m_list->createMimeData({none}));
}

void tst_LocalTreeView::trashMovesSelectedFiles()
{
    touch("Gone.ZTN");
    touch("Stays.ZTN");
    m_list->reload(data::melodyDataCategory());
    m_list->selectionModel()->select(m_list->model()->index(shownNames().indexOf("Gone.ZTN"), 0),
                                     QItemSelectionModel::Select);
    QSignalSpy deleted(m_list.get(), &LocalTreeView::fileDeleted);
    // Acts on the current selection, which is why the row is selected through the selection model
    // first.
    m_list->sendToTrash();
    QCOMPARE(deleted.count(), 1);
    QVERIFY(!QFile::exists(m_dir->filePath("Gone.ZTN")));
    // The test does not call reload() again, so the row must have gone as part of sendToTrash().
    QCOMPARE(shownNames(), QStringList{"Stays.ZTN"});
    QVERIFY(m_fixture->errors().isEmpty());
}

void tst_LocalTreeView::dropFromOtherPrograms()
{
    QTemporaryDir outside;
    // A folder carrying the right suffix shows that the suffix alone does not qualify an entry for
    // copying.
    QDir(outside.path()).mkdir("folder.ZTN");
    QFile text(outside.filePath("notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    QFile lead(outside.filePath("Lead.ZTN"));
    QVERIFY(lead.open(QIODevice::WriteOnly));
    lead.write("tone");
    lead.close();
    // Occupies the name in the target folder, which forces the dropped Lead.ZTN to become
    // Lead(2).ZTN.
    touch("Lead.ZTN");
    m_list->reload(data::melodyDataCategory());

    QMimeData external;
    external.setUrls(gui::BaseTreeView::makeUrlList(
        {outside.filePath("folder.ZTN"), outside.filePath("notes.txt"), outside.filePath("Lead.ZTN")}));
    // An invalid index stands for a drop on no particular row. The payload is a plain QMimeData
    // with nothing but URLs, as another program would supply.
    m_list->dropEventProc(QModelIndex(), &external);
    // Folders are listed as well, so a copied folder.ZTN would show up and break the comparison.
    const QStringList files = QDir(m_dir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(files, (QStringList{"Lead(2).ZTN", "Lead.ZTN"}));
    QFile copy(m_dir->filePath("Lead(2).ZTN"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("tone"));
}

void tst_LocalTreeView::packageAreasWrittenOut_data()
{
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "Grand.ZTN" << "Grand.ZTN";
    // Only the last path component survives, so the file stays inside the list's folder.
    QTest::newRow("folder parts") << "../../up.ZTN" << "up.ZTN";
    // Each of ':', '*' and '?' becomes an underscore, even inside the suffix.
    QTest::newRow("forbidden characters") << "a:b*c.Z?N" << "a_b_c.Z_N";
    QTest::newRow("hidden") << ".hidden.ZTN" << "_.hidden.ZTN";
    // Windows reserves CON even when a suffix follows, so the underscore goes before the dot.
    QTest::newRow("device name") << "CON.ZTN" << "CON_.ZTN";
}

void tst_LocalTreeView::packageAreasWrittenOut()
{
    QFETCH(QString, displayName);
    QFETCH(QString, written);
    // A package whose index names its one member with the given name.
    QTemporaryDir work;
    QFile source(work.filePath("source.ZTN"));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write("member bytes");
    source.close();
    file::PackageFile package = file::PackageFile::createInitialData({{"MELODY", 2}}, "WQ-8D");
    package.setLocalFileData("MELODY", 1, source.fileName());
    const QString archive = work.filePath("p.ZPK");
    QVERIFY(package.save(archive));
    const auto crafted = QSharedPointer<file::PackageFile>::create();
    QVERIFY(crafted->load(archive));
    // The index holds file names as hex of their UTF-8 bytes. Swapping that hex text changes the
    // displayed name alone; the stored member and its bytes stay as saved.
    QByteArray index = crafted->getControlFileByteArray();
    index.replace(QByteArray("source.ZTN").toHex(), displayName.toUtf8().toHex());
    QVERIFY(crafted->loadController(index));
    // The package hands the name back unaltered, so any change seen in the written file name comes
    // from the step that writes it out.
    QCOMPARE(crafted->getDisplayFileName("MELODY", 1), displayName);

    gui::DataPackageContentsTreeView editor;
    data::MimeData payload(&editor);
    payload.category = data::melodyDataCategory();
    payload.packageFile = crafted;
    payload.setAreaNumList({1});
    m_list->dropEventProc(QModelIndex(), &payload);

    const QStringList files = QDir(m_dir->path()).entryList(QDir::Files);
    QCOMPARE(files, QStringList{written});
    QFile out(m_dir->filePath(written));
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), QByteArray("member bytes"));
    // The work folder still holds just source.ZTN and p.ZPK, so nothing was written next to the
    // package.
    QVERIFY(QDir(work.path()).entryList(QDir::Files).size() == 2);
}

void tst_LocalTreeView::receiveAreasIntoFreeNames()
{
    m_fixture->renewKeyboard();
    const int toneSize = data::melodyDataCategory()->userDataTotalSize();
    QVERIFY(toneSize > 0);
    // All three areas share the name "Lead" but carry different patterns, so the received files
    // can be told apart by content alone.
    for (int area = 0; area < 3; ++area)
        m_fixture->bulk->setStoredSet(PS::Tone, PS::User, area, ViewFixture::pattern(toneSize, area), "Lead");

    gui::KeyboardTreeView keyboard;
    keyboard.setCommunicator(m_fixture->communicator);
    keyboard.resize(300, 300);
    keyboard.show();
    keyboard.reload(data::melodyDataCategory());
    // Size text in the third row shows that the keyboard list has been filled that far; the drag
    // below needs rows 0 to 2.
    QTRY_VERIFY_WITH_TIMEOUT(!keyboard.rowSizeText(2).isEmpty(), kEventWaitMs);
    QVERIFY(m_fixture->waitIdle());
    // Drops the traffic caused by filling the list, so that the count of EBS messages below covers
    // the transfer only.
    m_fixture->emulator->clearLog();

    m_list->reload(data::melodyDataCategory());
    QSignalSpy registered(m_list.get(), &LocalTreeView::newCommandRegistered);
    QSignalSpy finished(m_list.get(), &LocalTreeView::commandFinished);
    QSignalSpy sessionEnd(m_list.get(), &LocalTreeView::multipleBulkSendEndCommandStarted);
    std::unique_ptr<QMimeData> payload(keyboard.createMimeData(
        {keyboard.itemModel()->index(0, 1), keyboard.itemModel()->index(1, 1), keyboard.itemModel()->index(2, 1)}));
    QVERIFY(payload);
    m_list->dropEventProc(QModelIndex(), payload.get());
    // Checked without waiting: all three commands must be registered by the time the drop returns,
    // whereas their completion is awaited.
    QCOMPARE(registered.count(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, kEventWaitMs);
    QVERIFY(m_fixture->waitIdle());
    QCOMPARE(sessionEnd.count(), 1);
    int ebs = 0;
    for (const auto &entry : m_fixture->emulator->log(KeyboardEmulator::Direction::ToKeyboard)) {
        // The length is tested first because at() must not be called beyond the end of a short
        // message.
        if (entry.message.size() > sysex::ACTION_OFFSET
            && quint8(entry.message.at(sysex::ACTION_OFFSET)) == sysex::EBS)
            ++ebs;
    }
    // The three areas share one bulk session, so a single EBS closes it after the last one.
    QCOMPARE(ebs, 1);

    QStringList files = QDir(m_dir->path()).entryList(QDir::Files);
    files.sort();
    QCOMPARE(files, (QStringList{"Lead(2).ZTN", "Lead(3).ZTN", "Lead.ZTN"}));
    // Which area ends up under which name is left open; the bodies are collected and each pattern
    // is then looked for among them.
    QList<QByteArray> bodies;
    for (const QString &name : files) {
        file::JdMelodyDataFile tone;
        QCOMPARE(tone.loadFromFile(m_dir->filePath(name)), file::AbstractFile::Error::None);
        bodies.append(tone.body());
    }
    for (int area = 0; area < 3; ++area)
        QVERIFY(bodies.contains(ViewFixture::pattern(toneSize, area)));
    QVERIFY(m_fixture->errors().isEmpty());
}

void tst_LocalTreeView::unsavableReceiveOffersRetry()
{
    m_fixture->renewKeyboard();
    const int toneSize = data::melodyDataCategory()->userDataTotalSize();
    m_fixture->bulk->setStoredSet(PS::Tone, PS::User, 4, ViewFixture::pattern(toneSize, 9), "Pad");
    m_list->reload(data::melodyDataCategory());

    // The folder vanishes between the write test and the save; the user
    // puts it back and retries.
    const QString folder = m_dir->path();
    int asked = 0;
    // Yes to the first question triggers the retry with the folder back in place. Any further
    // question gets No, so a retry that fails again ends instead of asking forever.
    m_fixture->questionAnswer = [&](const QMessageBox &) {
        ++asked;
        if (asked == 1)
            QDir().mkpath(folder);
        return int(asked == 1 ? QMessageBox::Yes : QMessageBox::No);
    };
    QSignalSpy finished(m_list.get(), &LocalTreeView::commandFinished);
    comm::UserDataCompareInfo record;
    record.exists = true;
    record.name = "Pad";
    record.size = unsigned(toneSize);
    m_list->receiveFromKeyboard(data::melodyDataCategory(), 4, record);
    // Must come after receiveFromKeyboard(), which needs a writable folder to start, and before
    // the wait below, which runs the event loop and lets the transfer proceed.
    QVERIFY(QDir(folder).removeRecursively());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kEventWaitMs);
    // One question means that the first retry succeeded.
    QCOMPARE(asked, 1);
    QVERIFY(m_fixture->questions().first().startsWith("File Write Error\nPad.ZTN"));
    file::JdMelodyDataFile tone;
    QCOMPARE(tone.loadFromFile(QDir(folder).filePath("Pad.ZTN")), file::AbstractFile::Error::None);
    QCOMPARE(tone.body(), ViewFixture::pattern(toneSize, 9));
}

void tst_LocalTreeView::receiveIntoUnwritableFolder()
{
    // A subfolder that is never created, so the write test fails before any command is registered.
    m_list->m_folder = QDir(m_dir->filePath("missing"));
    QSignalSpy registered(m_list.get(), &LocalTreeView::newCommandRegistered);
    m_list->receiveFromKeyboard(data::melodyDataCategory(), 0, comm::UserDataCompareInfo());
    QCOMPARE(registered.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->errors(), QStringList{"File Write Error"}, kov::test::kEventWaitMs);
}

// The class is defined in a .cpp file, so the moc output has to be included below for its slots
// and meta-object to be built.
QTEST_MAIN(tst_LocalTreeView)
#include "tst_localtreeview.moc"
