// The developer window's lists, editing, unsaved buffer and file operations,
// on a Tone window whose page binds the tone level, in a temporary working
// folder with settings the test sets.
#include "tests/developer/shell/ShellFixture.h"
#include "tests/developer/shell/ShellHelpers.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Waits.h"
#include "toneeditor/gui/developer/shell/CategoryWindows.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/SimpleFaderLineEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include <optional>

using namespace kov::test;
using kov::ted::gui::EditorFormBase;
namespace PS = kov::dman::sysex::PS;

namespace {

const QString kNa = QStringLiteral("//NA");

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rows the boxes told cannot be buffered, each box naming its rows.
QStringList rowsNotBuffered(const QStringList &boxes)
{
    const QString head = QStringLiteral("The edits of ");
    const QString tail = QStringLiteral(" cannot be buffered.");
    QStringList rows;
    for (const QString &box : boxes) {
        if (box.startsWith(head) && box.endsWith(tail))
            rows << box.mid(head.size(), box.size() - head.size() - tail.size()).split(QStringLiteral(", "));
    }
    return rows;
}

} // namespace

class TestEditorFormBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lists_data()
    {
        QTest::addColumn<bool>("listFile");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("listAfter");
        QTest::addColumn<bool>("enabled");
        const QStringList five{"A", "B", "C", "D", "E"};
        QTest::newRow("padded to the count") << true << QStringList{"A", "B"} << 4
                                             << QStringList{"A", "B", kNa, kNa} << QStringList{}
                                             << QStringList{"A", "B"} << true;
        QTest::newRow("more names than the count") << true << five << 3 << five
                                                   << QStringList{"Tone PsList is more 2 datas than the number from "
                                                                  "iniFile."}
                                                   << five << true;
        QTest::newRow("missing list written") << false << QStringList{} << 2 << QStringList{kNa, kNa}
                                              << QStringList{} << QStringList{kNa, kNa} << false;
        QTest::newRow("count 0 disables the page") << true << QStringList{"A", "B"} << 0 << QStringList{}
                                                   << QStringList{"Tone PsList is more 2 datas than the number "
                                                                  "from iniFile."}
                                                   << QStringList{"A", "B"} << false;
    }
    void lists()
    {
        QFETCH(bool, listFile);
        QFETCH(QStringList, names);
        QFETCH(int, count);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, listAfter);
        QFETCH(bool, enabled);
        ShellFixture f;
        for (const QString &name : names)
            f.writeToneSet(name, QStringLiteral("10"));
        f.setUp(PS::Tone, count);
        if (listFile)
            f.writeText(QStringLiteral("List/PresetTone.lst"), names);
        auto *window = f.host->openWindow<LevelWindow>();
        QCOMPARE(window->windowTitle(), QStringLiteral("Tone Editor"));
        QCOMPARE(rowNames(window), rows);
        QCOMPARE(window->getBaseNameList(), count == 0 ? names : rows);
        QCOMPARE(f.answers.boxTexts(), boxes);
        QCOMPARE(f.readLines(QStringLiteral("List/PresetTone.lst")), listAfter);
        QCOMPARE(pageEnabled(window), enabled);
        QCOMPARE(currentRow(window), rows.isEmpty() ? -1 : 0);
    }

    // A list with comments or groups cannot be saved without losing them.
    void readOnlyList()
    {
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        auto *window = f.openToneWindow({"$group Pianos", "A", "B"}, 2);
        QCOMPARE(rowNames(window), (QStringList{"A", "B"}));
        QVERIFY(window->findChild<QLabel *>(QStringLiteral("psListLockedLabel"))->isVisibleTo(window));
        QVERIFY(!menuAction(window, QStringLiteral("Create New File"))->isEnabled());
        QVERIFY(!menuAction(window, QStringLiteral("Import Existing File"))->isEnabled());
        QVERIFY(menuAction(window, QStringLiteral("Copy From Existing File"))->isEnabled());
        // Registering a name keeps the file as it was.
        window->registerPsList(QStringLiteral("Z"));
        QCOMPARE(f.readLines(QStringLiteral("List/PresetTone.lst")), (QStringList{"$group Pianos", "A", "B"}));
    }

    void chooser_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("memType");
        QTest::newRow("Preset") << 0 << "P0" << 3 << int(PS::Preset);
        QTest::newRow("Work") << 1 << "W0" << 2 << int(PS::Work);
        QTest::newRow("Preset2") << 2 << "Q0" << 1 << int(PS::Preset2);
    }
    void chooser()
    {
        QFETCH(int, index);
        QFETCH(QString, firstName);
        QFETCH(int, rows);
        QFETCH(int, memType);
        ShellFixture f;
        f.setUp(PS::Tone, 3, 2, 1);
        f.writeText(QStringLiteral("List/PresetTone.lst"), {"P0", "P1", "P2"});
        f.writeText(QStringLiteral("List/WorkTone.lst"), {"W0", "P1"});
        f.writeText(QStringLiteral("List/Preset2Tone.lst"), {"Q0"});
        for (const QString &name : QStringList{"P0", "P1", "P2", "W0", "Q0"})
            f.writeToneSet(name, QStringLiteral("10"));
        auto *window = f.host->openWindow<LevelWindow>();
        window->memTypeComboBox()->setCurrentIndex(index);
        QCOMPARE(window->psTreeWidget()->topLevelItemCount(), rows);
        QCOMPARE(window->getCurrentPsName(), firstName);
        QCOMPARE(int(window->psData()->memType()), memType);
        QCOMPARE(window->psData()->m_areaNumber, 0);
        QCOMPARE(EditorFormBase::memTypeComboBoxTextToMemType(window->memTypeComboBox()->currentText()),
                 PS::MemType(memType));
        if (rows > 1) {
            window->selectPsFile(1);
            QCOMPARE(window->psData()->m_areaNumber, 1);
            // The same name in two lists is the same file.
            QCOMPARE(window->getPsFileFullPath(window->getCurrentPsName()), f.setPath(PS::Tone, QStringLiteral("P1")));
        }
        QVERIFY(f.answers.boxes().isEmpty());
    }

    void editBuffersUntilSavedOrReset()
    {
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("20"));
        auto *window = f.openToneWindow({"A", "B"}, 2);
        SpinControl *level = window->page->control;
        QCOMPARE(level->value(), 10);
        f.host->clear();

        level->setValue(42);
        const auto sent = f.host->messages();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).id, int(PS::Id::Tone::TONE_TONE_LEVEL));
        QCOMPARE(sent.at(0).value(), 42u);
        QCOMPARE(sent.at(0).memType, int(PS::Preset));
        QCOMPARE(sent.at(0).number, 0);
        QCOMPARE(yellowRows(window), QList<int>{0});
        QCOMPARE(window->unsavedFileList(), QStringList{"A"});
        QCOMPARE(f.storedLevel(QStringLiteral("A")), QStringLiteral("10"));

        // Away and back: the buffered edit, not the file.
        window->selectPsFile(1);
        QCOMPARE(level->value(), 20);
        window->selectPsFile(0);
        QCOMPARE(level->value(), 42);
        QCOMPARE(yellowRows(window), QList<int>{0});

        QVERIFY(trigger(window, QStringLiteral("Reset Current Data")));
        QCOMPARE(level->value(), 10);
        QVERIFY(window->unsavedFileList().isEmpty());
        QVERIFY(yellowRows(window).isEmpty());

        level->setValue(43);
        QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
        QCOMPARE(f.storedLevel(QStringLiteral("A")), QStringLiteral("43"));
        QVERIFY(window->unsavedFileList().isEmpty());
        QVERIFY(yellowRows(window).isEmpty());
        QVERIFY(f.answers.boxes().isEmpty());
    }

    void undoAndRedoFromTheMenu()
    {
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        auto *window = f.openToneWindow({"A"}, 1);
        window->page->control->setValue(42);
        f.host->clear();
        QVERIFY(trigger(window, QStringLiteral("Undo")));
        QCOMPARE(window->psData()->getData(ShellFixture::kLevelKey), QStringLiteral("10"));
        QCOMPARE(f.host->messages().size(), 1);
        QVERIFY(trigger(window, QStringLiteral("Redo")));
        QCOMPARE(window->page->control->value(), 42);
    }

    // A window closed while the keyboard still takes its last write (a busy
    // keyboard, a loaded machine): the test's teardown waits for that write
    // and ends cleanly, whatever the keyboard's parts it goes through.
    void closedWhileAWriteIsHeld_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("holdMs");
        QTest::newRow("edit, held 30 ms") << "edit" << 30;
        QTest::newRow("undo, held 300 ms") << "undo" << 300;
    }
    void closedWhileAWriteIsHeld()
    {
        QFETCH(QString, action);
        QFETCH(int, holdMs);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("did not end")));
        {
            ShellFixture f;
            f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
            auto *window = f.openToneWindow({"A"}, 1);
            if (action == QLatin1String("undo"))
                window->page->control->setValue(42);
            f.host->clear();
            KeyboardEmulator &keyboard = f.host->emulator();
            keyboard.setHold(holdMs);
            const auto before = keyboard.log(KeyboardEmulator::Direction::ToKeyboard).size();
            const auto arrived = [&] { return keyboard.log(KeyboardEmulator::Direction::ToKeyboard).size() > before; };
            if (action == QLatin1String("undo"))
                QVERIFY(trigger(window, QStringLiteral("Undo")));
            else
                window->page->control->setValue(42);
            QVERIFY(QTest::qWaitFor(arrived, kov::test::kEventWaitMs));
        }
    }

    // Undo and Redo are offered while the shown row's history has a step
    // to take back or to give again: neither on a fresh window.
    void undoEntriesFollowTheHistory()
    {
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("20"));
        auto *window = f.openToneWindow({"A", "B"}, 2);
        QAction *undo = menuAction(window, QStringLiteral("Undo"));
        QAction *redo = menuAction(window, QStringLiteral("Redo"));
        QVERIFY(undo && redo);
        const auto offered = [&] { return QPair<bool, bool>(undo->isEnabled(), redo->isEnabled()); };
        QCOMPARE(offered(), qMakePair(false, false));

        window->page->control->setValue(42);
        QCOMPARE(offered(), qMakePair(true, false));
        QVERIFY(trigger(window, QStringLiteral("Undo")));
        QCOMPARE(offered(), qMakePair(false, true));
        QVERIFY(trigger(window, QStringLiteral("Redo")));
        QCOMPARE(offered(), qMakePair(true, false));
        QCOMPARE(window->page->control->value(), 42);

        // Another row, another history.
        window->selectPsFile(1);
        QCOMPARE(offered(), qMakePair(false, false));
        window->selectPsFile(0);
        QCOMPARE(offered(), qMakePair(true, false));
    }

    void threeRowsSelectedAreLinked()
    {
        ShellFixture f;
        for (const QString &name : QStringList{"A", "B", "C", "D"})
            f.writeToneSet(name, QStringLiteral("10"));
        auto *window = f.openToneWindow({"A", "B", "C", "D"}, 4);
        auto *list = window->psTreeWidget();
        list->topLevelItem(1)->setSelected(true);
        list->topLevelItem(2)->setSelected(true);
        QCOMPARE(window->getCurrentPsName(), QStringLiteral("A"));
        QCOMPARE(window->linkedPsData().size(), 2);

        window->page->control->setValue(55);
        QCOMPARE(yellowRows(window), (QList<int>{0, 1, 2}));
        QStringList unsaved = window->unsavedFileList();
        unsaved.sort();
        QCOMPARE(unsaved, (QStringList{"A", "B", "C"}));
        for (const QString &name : QStringList{"A", "B", "C"})
            QCOMPARE(f.storedLevel(name), QStringLiteral("10"));

        QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
        QCOMPARE(f.storedLevel(QStringLiteral("A")), QStringLiteral("55"));
        QCOMPARE(f.storedLevel(QStringLiteral("B")), QStringLiteral("10"));
        QCOMPARE(yellowRows(window), (QList<int>{1, 2}));
        // Each linked set saves its own buffer.
        QVERIFY(window->saveUnsavedFile(QStringLiteral("B")));
        QCOMPARE(f.storedLevel(QStringLiteral("B")), QStringLiteral("55"));
        QCOMPARE(yellowRows(window), (QList<int>{2}));
    }

    void saveAsAsksAgainForAnExistingName()
    {
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("20"));
        auto *window = f.openToneWindow({"A", "B"}, 2);
        window->page->control->setValue(42);
        f.answers.text(QStringLiteral("B"));
        f.answers.text(QStringLiteral("Copy"));
        QVERIFY(trigger(window, QStringLiteral("Save As...")));
        QCOMPARE(f.answers.textTitles(), (QStringList{"Save As ...", "Save As ..."}));
        QCOMPARE(f.answers.boxes().size(), 1);
        QCOMPARE(f.answers.boxes().at(0).title, QStringLiteral("warning"));
        QCOMPARE(f.answers.boxes().at(0).text, QStringLiteral("B is already exists."));
        QCOMPARE(f.storedLevel(QStringLiteral("Copy")), QStringLiteral("42"));
        QCOMPARE(f.storedLevel(QStringLiteral("B")), QStringLiteral("20"));
        // Beside the list: the list and the row's mark stay.
        QCOMPARE(rowNames(window), (QStringList{"A", "B"}));
        QCOMPARE(window->unsavedFileList(), QStringList{"A"});
    }

    void createWritesAnEmptySetIntoTheCurrentRow()
    {
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("20"));
        auto *window = f.openToneWindow({"A", "B"}, 2);
        window->selectPsFile(1);
        f.answers.text(QStringLiteral("Fresh"));
        QVERIFY(trigger(window, QStringLiteral("Create New File")));
        QCOMPARE(f.answers.textTitles(), QStringList{"Input New Ps Name"});
        QVERIFY(QFileInfo::exists(f.setPath(PS::Tone, QStringLiteral("Fresh"))));
        QCOMPARE(f.readLines(QStringLiteral("Data/Fresh.tone")), QStringList{});
        QCOMPARE(f.readLines(QStringLiteral("List/PresetTone.lst")), (QStringList{"A", "Fresh"}));
        QCOMPARE(currentRow(window), 1);
        QCOMPARE(window->getCurrentPsName(), QStringLiteral("Fresh"));
        QCOMPARE(window->page->control->value(), 100);
        QVERIFY(pageEnabled(window));
    }

    // A row whose file cannot be read is reported and leaves the page
    // disabled; a name that would leave the data folder is not read.
    void unreadableRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reported");
        QTest::newRow("no file") << "Missing" << "Missing.tone cannot be read.";
        QTest::newRow("leaves the data folder") << "../Outside" << "../Outside cannot be read.";
    }
    void unreadableRow()
    {
        QFETCH(QString, name);
        QFETCH(QString, reported);
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        // A set where the name would lead.
        writeOutside(f);
        auto *window = f.openToneWindow({"A", name}, 2);
        QVERIFY(pageEnabled(window));
        window->selectPsFile(1);
        QVERIFY(!pageEnabled(window));
        QCOMPARE(f.answers.boxes().size(), 1);
        QVERIFY2(f.answers.boxes().at(0).text.endsWith(reported), qPrintable(f.answers.boxes().at(0).text));
        // The set keeps what it had: nothing of the other file came in.
        QCOMPARE(window->psData()->getData(ShellFixture::kLevelKey), QStringLiteral("10"));
        // Every row in turn: each unreadable one reported once more.
        window->testAllPsFileLoading();
        QCOMPARE(f.answers.boxes().size(), 2);
    }

    // A row's file with lines the set cannot hold (no TAB, three fields, a
    // byte that is not UTF-8) loads the rest and says which file lost lines;
    // blank lines lose nothing. A save over a file with such lines, or over
    // one that can no longer be read, asks first; No keeps it as it was.
    void unreadableLinesAreReported_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("unreadable");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("atSave");
        const QStringList garbage{"garbage", "more garbage"};
        const QStringList threeFields{"|TONE_TONE_LEVEL|0\t10", "|TONE_TONE_OCT_SHIFT|0\t3\textra"};
        // Written a byte a character: the name's e acute is one Latin-1 byte.
        const QStringList latin1{"|TONE_TONE_LEVEL|0\t10", QStringLiteral("|TONE_TONE_NAME|0\tCaf\u00e9")};
        const QStringList blank{"", "|TONE_TONE_LEVEL|0\t10", "   ", ""};
        QTest::newRow("garbage: an unchanged save kept") << garbage << 2 << 100 << false << false << "";
        QTest::newRow("garbage: an unchanged save replaces") << garbage << 2 << 100 << false << true << "";
        QTest::newRow("three fields: buffered edits kept") << threeFields << 1 << 10 << true << false << "";
        QTest::newRow("three fields: buffered edits replace") << threeFields << 1 << 10 << true << true << "";
        QTest::newRow("a Latin-1 byte: an unchanged save kept") << latin1 << 1 << 10 << false << false << "";
        QTest::newRow("a Latin-1 byte: buffered edits replace") << latin1 << 1 << 10 << true << true << "";
        QTest::newRow("blank lines and a line of blanks: nothing told or asked")
            << blank << 0 << 10 << true << true << "";
        QTest::newRow("no read permission at the save: an unchanged save kept")
            << threeFields << 1 << 10 << false << false << "no permission";
        QTest::newRow("a link that loops at the save: an unchanged save kept")
            << threeFields << 1 << 10 << false << false << "link loop";
        QTest::newRow("a link that loops at the save: buffered edits replace")
            << threeFields << 1 << 10 << true << true << "link loop";
    }
    void unreadableLinesAreReported()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, unreadable);
        QFETCH(int, level);
        QFETCH(bool, edited);
        QFETCH(bool, replace);
        QFETCH(QString, atSave);
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        const QString path = QDir::toNativeSeparators(f.setPath(PS::Tone, QStringLiteral("B")));
        QFile stored(path);
        QVERIFY(stored.open(QIODevice::WriteOnly));
        for (const QString &line : lines)
            stored.write(line.toLatin1() + '\n');
        stored.close();
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray before = stored.readAll();
        stored.close();
        auto *window = f.openToneWindow({"A", "B"}, 2);
        QVERIFY(f.answers.boxes().isEmpty());
        window->selectPsFile(1);
        QCOMPARE(f.answers.boxTexts(),
                 unreadable == 0 ? QStringList{}
                                 : QStringList{QStringLiteral("Unreadable lines in %1: %2. They are left out of the set.")
                                                   .arg(path)
                                                   .arg(unreadable)});
        QVERIFY(pageEnabled(window));
        QCOMPARE(window->page->control->value(), level);
        f.answers.clear();

        if (edited)
            window->page->control->setValue(42);
        if (!f.makeUnreadable(path, atSave))
            QSKIP("This user reads a file without read permission (root does); the link that loops stands in.");
        const bool asked = unreadable > 0 || !atSave.isEmpty();
        if (asked)
            f.answers.box(replace ? QMessageBox::Yes : QMessageBox::No);
        if (edited)
            QCOMPARE(window->saveUnsavedFile(QStringLiteral("B")), replace);
        else
            QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
        const QString question =
            atSave.isEmpty()
                ? QStringLiteral("Saving writes %1 without its unreadable lines, which are then lost. Save anyway?")
                : QStringLiteral("%1 cannot be read, so what it holds is not known: saving replaces it. Save anyway?");
        QCOMPARE(f.answers.boxTexts(), asked ? QStringList{question.arg(path)} : QStringList{});
        // No Save As is offered: nothing failed.
        QVERIFY(f.answers.textTitles().isEmpty());
        if (replace) {
            QVERIFY(!QFileInfo(path).isSymLink());
            QVERIFY(stored.open(QIODevice::ReadOnly));
            QVERIFY(stored.readAll() != before);
            stored.close();
            QCOMPARE(f.storedLevel(QStringLiteral("B")), edited ? QStringLiteral("42") : QString::number(level));
            QVERIFY(window->unsavedFileList().isEmpty());
            return;
        }
        if (atSave == QLatin1String("link loop")) {
            QVERIFY(QFileInfo(path).isSymLink());
        } else {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QVERIFY(stored.open(QIODevice::ReadOnly));
            QCOMPARE(stored.readAll(), before);
        }
        QCOMPARE(window->unsavedFileList(), edited ? QStringList{"B"} : QStringList{});
    }

    void namesThatLeaveTheDataFolderAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "Grand 1" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("slash") << "sub/Grand" << false;
        QTest::newRow("backslash") << "sub\\Grand" << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("dots inside") << "a..b" << false;
    }
    void namesThatLeaveTheDataFolderAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(EditorFormBase::isValidPsName(name), valid);
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        auto *window = f.openToneWindow({"A"}, 1);
        QCOMPARE(window->getPsFileFullPath(name).isEmpty(), !valid);
        if (valid || name.isEmpty())
            return;
        f.answers.text(name);
        QVERIFY(trigger(window, QStringLiteral("Save As...")));
        QCOMPARE(f.answers.textTitles().size(), 2); // asked again, then cancelled
        QCOMPARE(f.answers.boxTexts(), QStringList{name + QStringLiteral(" is no file name.")});
        QCOMPARE(QDir(f.path(QStringLiteral("Data"))).entryList(QDir::Files), QStringList{"A.tone"});
    }

    // A name the list file would read as a comment, a group or a blank
    // line drops out of the list on the next read, and every later row then
    // edits the area above its own. Such names are refused like names that
    // leave the data folder; a plain new name goes through.
    void namesTheListReadsOtherwiseAreRefused_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        const QStringList actions{"Create New File", "Save As...", "Import Existing File"};
        for (const QString &action : actions) {
            const QByteArray prefix = action.toLatin1() + ": ";
            QTest::newRow(prefix + "plain name") << action << "Fresh" << false;
            QTest::newRow(prefix + "comment") << action << "#x" << true;
            QTest::newRow(prefix + "group") << action << "$group x" << true;
            QTest::newRow(prefix + "blank") << action << " " << true;
            QTest::newRow(prefix + "line break") << action << "Fre\nsh" << true;
        }
    }
    void namesTheListReadsOtherwiseAreRefused()
    {
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(bool, refused);
        ShellFixture f;
        for (const QString &row : QStringList{"A", "B", "C"})
            f.writeToneSet(row, QStringLiteral("10"));
        auto *window = f.openToneWindow({"A", "B", "C"}, 3);
        window->selectPsFile(1);
        const bool import = action == QStringLiteral("Import Existing File");
        if (import) {
            kov::ted::data::PsDataContainer outside(PS::Tone);
            outside.setDumpedData({{ShellFixture::kLevelKey, QStringLiteral("77")}});
            outside.save(f.path(QStringLiteral("elsewhere/") + name + QStringLiteral(".tone")));
            f.answers.file(f.path(QStringLiteral("elsewhere/") + name + QStringLiteral(".tone")));
        } else {
            f.answers.text(name);
        }
        QVERIFY(trigger(window, action));

        const bool listed = !refused && action != QStringLiteral("Save As...");
        const QStringList rows = listed ? QStringList{"A", name, "C"} : QStringList{"A", "B", "C"};
        QCOMPARE(rowNames(window), rows);
        QCOMPARE(f.readLines(QStringLiteral("List/PresetTone.lst")), rows);
        QVERIFY(menuAction(window, QStringLiteral("Create New File"))->isEnabled());
        QStringList files = QDir(f.path(QStringLiteral("Data"))).entryList(QDir::Files);
        files.sort();
        const bool written = !refused && !import;
        QStringList expectedFiles{"A.tone", "B.tone", "C.tone"};
        if (written)
            expectedFiles.append(QStringLiteral("Fresh.tone"));
        QCOMPARE(files, expectedFiles);
        if (refused) {
            QCOMPARE(f.answers.boxTexts(),
                     QStringList{QStringLiteral("\"") + name + QStringLiteral("\" cannot stand in the name list.")});
            // The name dialog asks again (and is cancelled).
            QCOMPARE(f.answers.textTitles().size(), import ? 0 : 2);
        } else {
            QVERIFY(f.answers.boxes().isEmpty());
        }
        // Row C still edits area 2.
        window->selectPsFile(2);
        f.host->clear();
        window->page->control->setValue(55);
        const auto sent = f.host->messages();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).number, 2);
        QStringList unsaved = window->unsavedFileList();
        unsaved.sort();
        QCOMPARE(unsaved, QStringList{"C"} + (import && !refused ? QStringList{name} : QStringList{}));
    }

    // A name whose only copy is the unsaved buffer (an import not saved
    // yet) exists as much as a file does: Save As and Create ask again, and
    // the buffered values stay.
    void bufferedNamesExist_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("title");
        QTest::newRow("Save As") << "Save As..." << "Save As ...";
        QTest::newRow("Create") << "Create New File" << "Input New Ps Name";
    }
    void bufferedNamesExist()
    {
        QFETCH(QString, action);
        QFETCH(QString, title);
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("20"));
        auto *window = f.openToneWindow({"A", "B"}, 2);
        window->selectPsFile(1);
        {
            kov::ted::data::PsDataContainer outside(PS::Tone);
            outside.setDumpedData({{ShellFixture::kLevelKey, QStringLiteral("77")}});
            outside.save(f.path(QStringLiteral("elsewhere/Imp.tone")));
        }
        f.answers.file(f.path(QStringLiteral("elsewhere/Imp.tone")));
        QVERIFY(trigger(window, QStringLiteral("Import Existing File")));
        QCOMPARE(window->unsavedFileList(), QStringList{"Imp"});

        window->selectPsFile(0);
        f.answers.text(QStringLiteral("Imp"));
        f.answers.text(QStringLiteral("Other"));
        QVERIFY(trigger(window, action));
        QCOMPARE(f.answers.textTitles(), (QStringList{title, title}));
        QCOMPARE(f.answers.boxTexts(), QStringList{"Imp is already exists."});
        // The second name is new and goes through.
        QCOMPARE(f.storedLevel(QStringLiteral("Other")),
                 action == QStringLiteral("Save As...") ? QStringLiteral("10") : QStringLiteral("100"));
        QCOMPARE(f.storedLevel(QStringLiteral("Imp")), QStringLiteral("<unreadable>"));
        QCOMPARE(window->unsavedFileList(), QStringList{"Imp"});
        window->selectPsFile(QStringLiteral("Imp"));
        QCOMPARE(window->page->control->value(), 77);

        // Saving another set under the buffered name is refused, not a
        // silent loss of the buffered values.
        window->selectPsFile(0);
        f.answers.clear();
        QVERIFY(!window->savePsFile(QStringLiteral("Imp")));
        QCOMPARE(f.answers.boxTexts(), QStringList{"Imp has unsaved edits and is not overwritten."});
        QCOMPARE(f.storedLevel(QStringLiteral("Imp")), QStringLiteral("<unreadable>"));
        QCOMPARE(window->unsavedFileList(), QStringList{"Imp"});
    }

    // An import whose name is buffered with unsaved edits, or saved in the
    // data folder, asks first; No keeps the set and the rows as they were.
    // A new name asks nothing (importBuffersUnderItsBaseName).
    void importOverUnsavedEditsAsks_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("replace");
        QTest::newRow("no keeps the edits") << true << false;
        QTest::newRow("yes replaces them") << true << true;
        QTest::newRow("saved: no keeps the set") << false << false;
        QTest::newRow("saved: yes replaces it") << false << true;
    }
    void importOverUnsavedEditsAsks()
    {
        QFETCH(bool, edited);
        QFETCH(bool, replace);
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("20"));
        auto *window = f.openToneWindow({"A", "B"}, 2);
        window->selectPsFile(1);
        if (edited)
            window->page->control->setValue(42);
        window->selectPsFile(0);
        {
            kov::ted::data::PsDataContainer outside(PS::Tone);
            outside.setDumpedData({{ShellFixture::kLevelKey, QStringLiteral("77")}});
            outside.save(f.path(QStringLiteral("elsewhere/B.tone")));
        }
        f.answers.file(f.path(QStringLiteral("elsewhere/B.tone")));
        f.answers.box(replace ? QMessageBox::Yes : QMessageBox::No);
        f.host->clear();
        QVERIFY(trigger(window, QStringLiteral("Import Existing File")));
        QCOMPARE(f.answers.boxTexts(), QStringList{edited ? "B has unsaved edits. Replace them with the imported file?"
                                                          : "B is a saved set. Replace its values with the imported "
                                                            "file?"});
        const QStringList rows = replace ? QStringList{"B", "B"} : QStringList{"A", "B"};
        QCOMPARE(rowNames(window), rows);
        QCOMPARE(f.readLines(QStringLiteral("List/PresetTone.lst")), rows);
        QCOMPARE(window->page->control->value(), replace ? 77 : 10);
        QCOMPARE(window->unsavedFileList(), replace || edited ? QStringList{"B"} : QStringList{});
        QCOMPARE(f.storedLevel(QStringLiteral("B")), QStringLiteral("20"));
        window->selectPsFile(1);
        QCOMPARE(window->page->control->value(), replace ? 77 : edited ? 42 : 20);
        QVERIFY(f.host->messages().isEmpty());
    }

    // Import and Create give the current row a new name. Its own unsaved
    // edits (A, 10 edited to 42) would then stay in the buffer with no row
    // to show or save them, so the window asks first: Save writes them to
    // A's file, Discard drops them, Cancel keeps the row as it was. While
    // another row still names A nothing is asked. Afterwards every buffered
    // name is a row's.
    void replacedRowWithUnsavedEditsAsks_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("names");
        // The Work list's rows (two), beside the Preset list shown.
        QTest::addColumn<QStringList>("workNames");
        // The Work list setting names a link to the Preset list file: the
        // same list, whose row is about to change, not another that keeps
        // the name.
        QTest::addColumn<bool>("workLinked");
        const QStringList two{"A", "B"};
        for (const char *action : {"Import Existing File", "Create New File"}) {
            const QString prefix = QString::fromLatin1(action).section(QLatin1Char(' '), 0, 0) + QStringLiteral(": ");
            QTest::newRow(qPrintable(prefix + "save"))
                << action << int(QMessageBox::Save) << two << QStringList{} << false;
            QTest::newRow(qPrintable(prefix + "discard"))
                << action << int(QMessageBox::Discard) << two << QStringList{} << false;
            QTest::newRow(qPrintable(prefix + "cancel"))
                << action << int(QMessageBox::Cancel) << two << QStringList{} << false;
            QTest::newRow(qPrintable(prefix + "the Work list is a link to the Preset list, save"))
                << action << int(QMessageBox::Save) << two << QStringList{} << true;
        }
        QTest::newRow("Import: the Work list is a link to the Preset list, discard")
            << "Import Existing File" << int(QMessageBox::Discard) << two << QStringList{} << true;
        QTest::newRow("Import: another row keeps the name")
            << "Import Existing File" << int(QMessageBox::NoButton) << QStringList{"A", "B", "A"} << QStringList{}
            << false;
        QTest::newRow("Import: the Work list keeps the name")
            << "Import Existing File" << int(QMessageBox::NoButton) << two << QStringList{"B", "A"} << false;
    }
    void replacedRowWithUnsavedEditsAsks()
    {
        QFETCH(QString, action);
        QFETCH(int, answer);
        QFETCH(QStringList, names);
        QFETCH(QStringList, workNames);
        QFETCH(bool, workLinked);
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("20"));
        {
            kov::ted::data::PsDataContainer outside(PS::Tone);
            outside.setDumpedData({{ShellFixture::kLevelKey, QStringLiteral("77")}});
            outside.save(f.path(QStringLiteral("elsewhere/Imp.tone")));
        }
        if (!workNames.isEmpty())
            f.writeText(QStringLiteral("List/WorkTone.lst"), workNames);
        if (workLinked) {
            QDir().mkpath(f.path(QStringLiteral("List")));
            QVERIFY(QFile::link(QStringLiteral("PresetTone.lst"), f.path(QStringLiteral("List/WorkTone.lst"))));
        }
        auto *window = f.openToneWindow(names, int(names.size()));
        window->page->control->setValue(42);
        QCOMPARE(window->unsavedFileList(), QStringList{"A"});
        const bool import = action == QStringLiteral("Import Existing File");
        const QString taken = import ? QStringLiteral("Imp") : QStringLiteral("Fresh");
        f.answers.file(f.path(QStringLiteral("elsewhere/Imp.tone")));
        f.answers.text(taken);
        if (answer != QMessageBox::NoButton)
            f.answers.box(QMessageBox::StandardButton(answer));
        QVERIFY(trigger(window, action));

        QCOMPARE(f.answers.boxTexts(),
                 answer == QMessageBox::NoButton
                     ? QStringList{}
                     : QStringList{"A has unsaved edits that no row shows once this row names " + taken +
                                   ". Save them first?"});
        const bool cancelled = answer == QMessageBox::Cancel;
        QStringList rows = names;
        if (!cancelled)
            rows[0] = taken;
        QCOMPARE(rowNames(window), rows);
        QCOMPARE(f.readLines(QStringLiteral("List/PresetTone.lst")), rows);
        QCOMPARE(QFileInfo::exists(f.setPath(PS::Tone, QStringLiteral("Fresh"))), !import && !cancelled);
        QCOMPARE(f.storedLevel(QStringLiteral("A")), answer == QMessageBox::Save ? QStringLiteral("42")
                                                                                 : QStringLiteral("10"));
        QCOMPARE(window->page->control->value(), cancelled ? 42 : import ? 77 : 100);
        QStringList unsaved = window->unsavedFileList();
        unsaved.sort();
        QStringList expected;
        if (cancelled || names.count(QStringLiteral("A")) > 1 || workNames.contains(QStringLiteral("A")))
            expected.append(QStringLiteral("A"));
        if (import && !cancelled)
            expected.append(QStringLiteral("Imp"));
        QCOMPARE(unsaved, expected);
        for (const QString &name : unsaved) {
            QVERIFY2(rows.contains(name) || workNames.contains(name),
                     qPrintable(name + QStringLiteral(" is buffered with no row")));
        }
        if (names.size() > 2) {
            window->selectPsFile(2);
            QCOMPARE(window->page->control->value(), 42);
        }
        if (!workNames.isEmpty()) {
            window->memTypeComboBox()->setCurrentIndex(1);
            QCOMPARE(rowNames(window), workNames);
            window->selectPsFile(QStringLiteral("A"));
            QCOMPARE(window->page->control->value(), 42);
        }
        if (workLinked) {
            // The Work list reads the rows through its link; a row of it
            // shows what was saved of A, or nothing names A any more.
            QVERIFY(QFileInfo(f.path(QStringLiteral("List/WorkTone.lst"))).isSymLink());
            window->memTypeComboBox()->setCurrentIndex(1);
            QCOMPARE(rowNames(window), rows);
        }
    }

    // After a row fails to load, the window's set still holds the previous
    // row's values: nothing of them is written, undone, sent or buffered
    // under the failed row's name. A readable row works again.
    void failedRowTakesNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("Save Overwrite") << "Save Overwrite";
        QTest::newRow("Undo") << "Undo";
        QTest::newRow("Redo") << "Redo";
    }
    void failedRowTakesNothing()
    {
        QFETCH(QString, action);
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        auto *window = f.openToneWindow({"A", "Missing"}, 2);
        window->page->control->setValue(42);
        window->page->control->setValue(43);
        QVERIFY(trigger(window, QStringLiteral("Undo")));
        window->selectPsFile(1);
        QCOMPARE(f.answers.boxes().size(), 1);
        f.host->clear();
        QVERIFY(trigger(window, action));
        QVERIFY(!QFileInfo::exists(f.setPath(PS::Tone, QStringLiteral("Missing"))));
        QVERIFY(f.host->messages().isEmpty());
        QCOMPARE(window->unsavedFileList(), QStringList{"A"});
        QCOMPARE(f.answers.boxes().size(), 1);

        window->selectPsFile(0);
        QCOMPARE(window->page->control->value(), 42);
        QVERIFY(trigger(window, action));
        if (action == QStringLiteral("Save Overwrite")) {
            QCOMPARE(f.storedLevel(QStringLiteral("A")), QStringLiteral("42"));
            QVERIFY(window->unsavedFileList().isEmpty());
        } else {
            const int level = action == QStringLiteral("Undo") ? 10 : 43;
            QCOMPARE(window->psData()->getData(ShellFixture::kLevelKey), QString::number(level));
            const auto sent = f.host->messages();
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.at(0).number, 0);
            QCOMPARE(sent.at(0).value(), unsigned(level));
        }
    }

    // A Create whose file cannot be written (and whose offered Save As is
    // cancelled) leaves the row's set whole: a later edit and save keeps the
    // row's other values. Once the file can be written, Create works.
    void createThatCannotBeWrittenKeepsTheSet()
    {
        ShellFixture f;
        const QString shiftKey = QStringLiteral("|TONE_TONE_OCT_SHIFT|0");
        {
            kov::ted::data::PsDataContainer set(PS::Tone);
            set.setDumpedData({{ShellFixture::kLevelKey, QStringLiteral("10")}, {shiftKey, QStringLiteral("3")}});
            set.save(f.setPath(PS::Tone, QStringLiteral("A")));
        }
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("20"));
        auto *window = f.openToneWindow({"A", "B"}, 2);
        const QMap<QString, QString> before = window->psData()->dumpedData();
        QCOMPARE(before.value(shiftKey), QStringLiteral("3"));
        // A name too long for the file system: no file has it, none can.
        f.answers.text(QString(300, QLatin1Char('x')));
        QVERIFY(trigger(window, QStringLiteral("Create New File")));
        // The offered Save As is cancelled.
        QCOMPARE(f.answers.textTitles(), (QStringList{"Input New Ps Name", "Save As ..."}));
        QCOMPARE(window->psData()->dumpedData(), before);
        QCOMPARE(rowNames(window), (QStringList{"A", "B"}));
        QCOMPARE(f.readLines(QStringLiteral("List/PresetTone.lst")), (QStringList{"A", "B"}));
        window->page->control->setValue(42);
        QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
        QCOMPARE(f.storedLevel(QStringLiteral("A")), QStringLiteral("42"));
        kov::ted::data::PsDataContainer stored(PS::Tone);
        stored.load(f.setPath(PS::Tone, QStringLiteral("A")), QStringLiteral("A"), PS::Preset, 0);
        QCOMPARE(stored.getData(shiftKey), QStringLiteral("3"));

        f.answers.text(QStringLiteral("Fresh"));
        QVERIFY(trigger(window, QStringLiteral("Create New File")));
        QCOMPARE(rowNames(window), (QStringList{"Fresh", "B"}));
        QCOMPARE(f.readLines(QStringLiteral("Data/Fresh.tone")), QStringList{});
        QCOMPARE(window->page->control->value(), 100);
    }

    // The Part reread the imported name from the data folder, which does
    // not hold it: the import was lost. It waits in the buffer instead.
    void importBuffersUnderItsBaseName()
    {
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("20"));
        auto *window = f.openToneWindow({"A", "B"}, 2);
        window->selectPsFile(1);
        {
            kov::ted::data::PsDataContainer outside(PS::Tone);
            outside.setDumpedData({{ShellFixture::kLevelKey, QStringLiteral("77")}});
            outside.save(f.path(QStringLiteral("elsewhere/Imported.tone")));
        }
        f.answers.file(f.path(QStringLiteral("elsewhere/Imported.tone")));
        QVERIFY(trigger(window, QStringLiteral("Import Existing File")));
        QCOMPARE(f.answers.fileCaptions(), QStringList{"Select Import File"});
        QCOMPARE(f.answers.fileFilters(), QStringList{"ps files (*.tone);;all files (*.*)"});
        QCOMPARE(rowNames(window), (QStringList{"A", "Imported"}));
        QCOMPARE(f.readLines(QStringLiteral("List/PresetTone.lst")), (QStringList{"A", "Imported"}));
        QCOMPARE(window->getCurrentPsName(), QStringLiteral("Imported"));
        QCOMPARE(window->page->control->value(), 77);
        QVERIFY(pageEnabled(window));
        QCOMPARE(window->unsavedFileList(), QStringList{"Imported"});
        QCOMPARE(yellowRows(window), QList<int>{1});
        QVERIFY(f.answers.boxes().isEmpty());
        QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
        QCOMPARE(f.storedLevel(QStringLiteral("Imported")), QStringLiteral("77"));
    }

    // A list file that cannot be written ends Create and Import with the
    // list, the rows, the row's set and the data folder as they were: the
    // name is free for a later Save As. The list cannot be replaced where a
    // folder stands in its place, nor on a full disk, nor on one with room
    // for part of its text only.
    void failedRegistrationLeavesNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("room"); // bytes a file may take; -1: no limit, a folder in the list's place
        for (const char *action : {"Import Existing File", "Create New File"}) {
            const QString name = QString::fromLatin1(action).section(QLatin1Char(' '), 0, 0);
            QTest::addRow("%s", qPrintable(name)) << action << -1;
            QTest::addRow("%s, a full disk", qPrintable(name)) << action << 0;
            QTest::addRow("%s, a nearly full disk", qPrintable(name)) << action << 3;
        }
    }
    void failedRegistrationLeavesNothing()
    {
        QFETCH(QString, action);
        QFETCH(int, room);
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("20"));
        auto *window = f.openToneWindow({"A", "B"}, 2);
        {
            kov::ted::data::PsDataContainer outside(PS::Tone);
            outside.setDumpedData({{ShellFixture::kLevelKey, QStringLiteral("77")}});
            outside.save(f.path(QStringLiteral("elsewhere/Imp.tone")));
        }
        const QString list = f.path(QStringLiteral("List/PresetTone.lst"));
        if (room < 0) {
            QVERIFY(QFile::remove(list));
            QVERIFY(QDir().mkpath(list));
        }
        const QByteArray listBefore = fileBytes(list);
        f.answers.file(f.path(QStringLiteral("elsewhere/Imp.tone")));
        f.answers.text(QStringLiteral("Imp"));
        {
            std::optional<FileSizeLimit> disk;
            if (room >= 0)
                disk.emplace(rlim_t(room));
            QVERIFY(!disk || disk->isSet());
            QVERIFY(trigger(window, action));
        }
        QCOMPARE(fileBytes(list), listBefore);
        QVERIFY(window->unsavedFileList().isEmpty());
        QVERIFY(!QFileInfo::exists(f.setPath(PS::Tone, QStringLiteral("Imp"))));
        QCOMPARE(rowNames(window), (QStringList{"A", "B"}));
        QCOMPARE(window->getCurrentPsName(), QStringLiteral("A"));
        QCOMPARE(window->page->control->value(), 10);
        QCOMPARE(window->psData()->getData(ShellFixture::kLevelKey), QStringLiteral("10"));
        QCOMPARE(f.answers.boxTexts(),
                 QStringList{"List/PresetTone.lst cannot be written; the list and its rows are kept as they were."});

        f.answers.clear();
        f.answers.text(QStringLiteral("Imp"));
        QVERIFY(trigger(window, QStringLiteral("Save As...")));
        QCOMPARE(f.answers.textTitles(), QStringList{"Save As ..."});
        QVERIFY(f.answers.boxes().isEmpty());
        QCOMPARE(f.storedLevel(QStringLiteral("Imp")), QStringLiteral("10"));
    }

    void copyFromTakesValuesUnderTheRowsName()
    {
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("20"));
        auto *window = f.openToneWindow({"A", "B"}, 2);
        f.answers.file(f.setPath(PS::Tone, QStringLiteral("B")));
        QVERIFY(trigger(window, QStringLiteral("Copy From Existing File")));
        QCOMPARE(f.answers.fileCaptions(), QStringList{"Select Copy-Source File"});
        QCOMPARE(window->getCurrentPsName(), QStringLiteral("A"));
        QCOMPARE(window->page->control->value(), 20);
        QCOMPARE(window->unsavedFileList(), QStringList{"A"});
        // A cancelled file dialog changes nothing.
        QVERIFY(trigger(window, QStringLiteral("Copy From Existing File")));
        QCOMPARE(window->page->control->value(), 20);
        QVERIFY(f.answers.boxes().isEmpty());
    }

    // Copy From and Import take a set from a file outside the list: one
    // that holds no set (no line of one, or a folder) or cannot be read is
    // refused and changes nothing, each said as it is; an empty file is the
    // empty set Create writes; lines the set cannot hold are left out and
    // named.
    void outsideFileWithoutASetIsRefused_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("box");
        const QString refused = QStringLiteral("%1 holds no set; nothing was changed.");
        const QString unreadable = QStringLiteral("%1 cannot be read; nothing was changed.");
        const QStringList noSetLine{"hello", "world"};
        const QStringList aSet{"|TONE_TONE_LEVEL|0\t77"};
        const QStringList foreignPairs{"Name\tValue", "volume\t100", "pan\t64"};
        const QString copy = QStringLiteral("Copy From Existing File");
        const QString import = QStringLiteral("Import Existing File");
        QTest::newRow("Copy From: no set line") << copy << noSetLine << "file" << 10 << refused;
        QTest::newRow("Copy From: a folder") << copy << QStringList{} << "folder" << 10 << refused;
        // A TAB alone is a pair without a key, which no parameter has.
        QTest::newRow("Copy From: a lone TAB") << copy << QStringList{"\t"} << "file" << 10 << refused;
        // Pairs whose keys name no parameter are another program's file.
        QTest::newRow("Copy From: keys that name no parameter") << copy << foreignPairs << "file" << 10 << refused;
        QTest::newRow("Copy From: an empty file") << copy << QStringList{} << "file" << 100 << QString();
        QTest::newRow("Copy From: a line with three fields")
            << copy << QStringList{"|TONE_TONE_LEVEL|0\t77", "a\tb\tc"} << "file" << 77
            << QStringLiteral("Unreadable lines in %1: 1. They are left out of the set.");
        QTest::newRow("Copy From: no read permission") << copy << aSet << "no permission" << 10 << unreadable;
        QTest::newRow("Copy From: a path that is gone") << copy << aSet << "gone" << 10 << unreadable;
        QTest::newRow("Copy From: a link that loops") << copy << aSet << "link loop" << 10 << unreadable;
        QTest::newRow("Import: no set line") << import << noSetLine << "file" << 10 << refused;
        QTest::newRow("Import: a folder") << import << QStringList{} << "folder" << 10 << refused;
        QTest::newRow("Import: a lone TAB") << import << QStringList{"\t"} << "file" << 10 << refused;
        QTest::newRow("Import: keys that name no parameter") << import << foreignPairs << "file" << 10 << refused;
        QTest::newRow("Import: no read permission") << import << aSet << "no permission" << 10 << unreadable;
        QTest::newRow("Import: a path that is gone") << import << aSet << "gone" << 10 << unreadable;
    }
    void outsideFileWithoutASetIsRefused()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, lines);
        QFETCH(QString, source);
        QFETCH(int, level);
        QFETCH(QString, box);
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("20"));
        auto *window = f.openToneWindow({"A", "B"}, 2);
        const QString path = f.path(QStringLiteral("elsewhere/Junk.tone"));
        if (source == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else
            f.writeText(QStringLiteral("elsewhere/Junk.tone"), lines);
        if (!f.makeUnreadable(path, source))
            QSKIP("This user reads a file without read permission (root does); the link that loops stands in.");
        f.answers.file(path);
        QVERIFY(trigger(window, action));
        QCOMPARE(window->page->control->value(), level);
        QCOMPARE(window->psData()->getData(ShellFixture::kLevelKey), QString::number(level));
        QCOMPARE(rowNames(window), (QStringList{"A", "B"}));
        QCOMPARE(f.readLines(QStringLiteral("List/PresetTone.lst")), (QStringList{"A", "B"}));
        QCOMPARE(window->unsavedFileList(), level == 10 ? QStringList{} : QStringList{"A"});
        QCOMPARE(f.storedLevel(QStringLiteral("A")), QStringLiteral("10"));
        QCOMPARE(f.answers.boxTexts(),
                 box.isEmpty() ? QStringList{} : QStringList{box.arg(QDir::toNativeSeparators(path))});
    }

    // The buffered copy goes through a save file; a failure is reported and
    // keeps the edits in the buffer and the set file as it was: a folder in
    // the file's place, a full disk, and a disk with room for part of the
    // text (a text this small reaches the disk only when the save file is
    // committed).
    void failedSaveKeepsTheBuffer_data()
    {
        QTest::addColumn<int>("room"); // bytes a file may take; -1: no limit, a folder in the file's place
        QTest::newRow("a folder in the file's place") << -1;
        QTest::newRow("a full disk") << 0;
        QTest::newRow("a nearly full disk") << 8;
    }
    void failedSaveKeepsTheBuffer()
    {
        QFETCH(int, room);
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        auto *window = f.openToneWindow({"A"}, 1);
        window->page->control->setValue(42);
        const QString file = f.setPath(PS::Tone, QStringLiteral("A"));
        if (room < 0) {
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir().mkpath(file));
        }
        const QByteArray before = fileBytes(file);
        QVERIFY(room < 0 || before.size() > room);
        // The edit reaches its temporary file before the disk fills.
        QCoreApplication::processEvents();
        {
            std::optional<FileSizeLimit> disk;
            if (room >= 0)
                disk.emplace(rlim_t(room));
            QVERIFY(!disk || disk->isSet());
            QVERIFY(!window->saveUnsavedFile(QStringLiteral("A")));
            QCOMPARE(f.answers.boxTexts(), QStringList{"A cannot be saved."});
            QCOMPARE(window->unsavedFileList(), QStringList{"A"});
            QCOMPARE(yellowRows(window), QList<int>{0});
            QCOMPARE(fileBytes(file), before);
            // Save Overwrite fails the same way, says so, then asks for
            // another name: the name that cannot be written is refused
            // there, which shows the failure was told first.
            f.answers.clear();
            f.answers.text(QStringLiteral("A"));
            QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
        }
        QCOMPARE(f.answers.textTitles(), (QStringList{"Save As ...", "Save As ..."}));
        QCOMPARE(f.answers.boxTexts(),
                 (QStringList{QDir::toNativeSeparators(file) + QStringLiteral(" cannot be written; nothing was saved."),
                              QStringLiteral("A is already exists.")}));
        QCOMPARE(window->unsavedFileList(), QStringList{"A"});
        QCOMPARE(fileBytes(file), before);
        QCOMPARE(f.storedLevel(QStringLiteral("A")), room < 0 ? QStringLiteral("<unreadable>") : QStringLiteral("10"));
    }

    // An edit made while the disk is full cannot be buffered: the buffer
    // keeps the edits before it whole and the set is not saved from it;
    // once there is room the next save buffers the edit and writes it.
    void editOnAFullDiskKeepsTheBufferedEdits()
    {
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        auto *window = f.openToneWindow({"A"}, 1);
        window->page->control->setValue(42);
        QCoreApplication::processEvents();
        const QString file = f.setPath(PS::Tone, QStringLiteral("A"));
        const QByteArray before = fileBytes(file);
        {
            const FileSizeLimit disk{0};
            QVERIFY(disk.isSet());
            window->page->control->setValue(43);
            QCoreApplication::processEvents();
            QVERIFY(!window->saveUnsavedFile(QStringLiteral("A")));
        }
        QCOMPARE(f.answers.boxTexts(), (QStringList{"The edits of A cannot be buffered.",
                                                    "The edits of A cannot be buffered.", "A cannot be saved."}));
        QCOMPARE(window->unsavedFileList(), QStringList{"A"});
        QCOMPARE(fileBytes(file), before);
        f.answers.clear();
        QVERIFY(window->saveUnsavedFile(QStringLiteral("A")));
        QVERIFY(f.answers.boxTexts().isEmpty());
        QCOMPARE(f.storedLevel(QStringLiteral("A")), QStringLiteral("43"));
        QVERIFY(window->unsavedFileList().isEmpty());
    }

    // A flush the full disk refuses tells of it once, naming every row it
    // holds back, however many rows the edit reached; with room again
    // each row's file gets its edits.
    void fullDiskTellsOncePerFlush_data()
    {
        QTest::addColumn<int>("rows"); // the rows selected, the shown one first
        QTest::newRow("one row") << 1;
        QTest::newRow("four rows") << 4;
    }
    void fullDiskTellsOncePerFlush()
    {
        QFETCH(int, rows);
        ShellFixture f;
        const QStringList names{"A", "B", "C", "D"};
        for (const QString &name : names)
            f.writeToneSet(name, QStringLiteral("10"));
        auto *window = f.openToneWindow(names, int(names.size()));
        for (int row = 1; row < rows; ++row)
            window->psTreeWidget()->topLevelItem(row)->setSelected(true);
        QCOMPARE(window->linkedPsData().size(), rows - 1);
        const QString box = QStringLiteral("The edits of %1 cannot be buffered.").arg(names.mid(0, rows).join(", "));
        {
            const FileSizeLimit disk{0};
            QVERIFY(disk.isSet());
            window->page->control->setValue(50);
            QCoreApplication::processEvents();
            QCOMPARE(f.answers.boxTexts(), QStringList{box});
            window->page->control->setValue(51);
            QCoreApplication::processEvents();
            QCOMPARE(f.answers.boxTexts(), (QStringList{box, box}));
        }
        f.answers.clear();
        for (const QString &name : names.mid(0, rows)) {
            QVERIFY(window->saveUnsavedFile(name));
            QCOMPARE(f.storedLevel(name), QStringLiteral("51"));
        }
        QVERIFY(f.answers.boxTexts().isEmpty());
        QVERIFY(window->unsavedFileList().isEmpty());
    }

    // An edit the full disk kept out of the buffer stays its row's while
    // the window shows another row (the one set of the window then holds
    // that row) or the row's own set is dropped with the selection: shown
    // again, on a disk still full or with room again, the row shows its
    // edit, and a save of it, the row shown or (as the host's close saves
    // them) another shown, writes its edit and never another row's values.
    void unbufferedEditStaysWithItsRow_data()
    {
        QTest::addColumn<bool>("further"); // the edited row is selected with the shown one, not shown itself
        QTest::addColumn<bool>("fullOnReturn"); // the disk is still full when the row is shown again
        QTest::addColumn<bool>("saveShown"); // Save Overwrite with the row shown; else saved with another shown
        QTest::newRow("shown row, room again, Save Overwrite") << false << false << true;
        QTest::newRow("shown row, room again, saved with another row shown") << false << false << false;
        QTest::newRow("shown row, still full, Save Overwrite") << false << true << true;
        QTest::newRow("further row, room again, Save Overwrite") << true << false << true;
        QTest::newRow("further row, still full, saved with another row shown") << true << true << false;
    }
    void unbufferedEditStaysWithItsRow()
    {
        QFETCH(bool, further);
        QFETCH(bool, fullOnReturn);
        QFETCH(bool, saveShown);
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("11"));
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("12"));
        auto *window = f.openToneWindow({"A", "B"}, 2);
        // The edited row, and the row shown while its edit waits.
        const QString edited = further ? QStringLiteral("B") : QStringLiteral("A");
        const QString other = further ? QStringLiteral("A") : QStringLiteral("B");
        if (further)
            window->psTreeWidget()->topLevelItem(1)->setSelected(true);
        QCOMPARE(window->linkedPsData().size(), further ? 1 : 0);
        const QByteArray otherFile = fileBytes(f.setPath(PS::Tone, other));
        {
            std::optional<FileSizeLimit> disk(std::in_place, 0);
            QVERIFY(disk->isSet());
            window->page->control->setValue(66);
            QCoreApplication::processEvents();
            QVERIFY(rowsNotBuffered(f.answers.boxTexts()).contains(edited));
            // The other row alone: a further row's set goes with the selection.
            window->selectPsFile(other);
            QCOMPARE(window->linkedPsData().size(), 0);
            QCOMPARE(window->psData()->getData(ShellFixture::kLevelKey),
                     further ? QStringLiteral("66") : QStringLiteral("12"));
            if (!fullOnReturn)
                disk.reset();
            window->selectPsFile(edited);
            QCOMPARE(window->page->control->value(), 66);
            QCOMPARE(window->psData()->getData(ShellFixture::kLevelKey), QStringLiteral("66"));
            if (!saveShown)
                window->selectPsFile(other);
        }
        QVERIFY(window->unsavedFileList().contains(edited));
        if (saveShown)
            QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
        else
            QVERIFY(window->saveUnsavedFile(edited));
        QCOMPARE(f.storedLevel(edited), QStringLiteral("66"));
        QCOMPARE(fileBytes(f.setPath(PS::Tone, other)), otherFile);
        QVERIFY(!window->unsavedFileList().contains(edited));
        for (const QString &box : f.answers.boxTexts())
            QVERIFY2(box.endsWith(QLatin1String(" cannot be buffered.")), qPrintable(box));
    }

    // Choices where the Part leaves the behaviour open.
    void navigationAtTheEnds()
    {
        ShellFixture f;
        for (const QString &name : QStringList{"A", "B", "C"})
            f.writeToneSet(name, QStringLiteral("10"));
        auto *window = f.openToneWindow({"A", "B", "C"}, 3);
        QVERIFY(trigger(window, QStringLiteral("Set Editing Ps File Up")));
        QCOMPARE(currentRow(window), 0);
        QVERIFY(trigger(window, QStringLiteral("Set Editing Ps File Down")));
        QCOMPARE(currentRow(window), 1);
        window->selectPsFile(QStringLiteral("C"));
        QVERIFY(trigger(window, QStringLiteral("Set Editing Ps File Down")));
        QCOMPARE(currentRow(window), 2);
        QVERIFY(f.answers.boxes().isEmpty());
    }

    void createAndImportWithoutACurrentRowDoNothing()
    {
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        auto *window = f.openToneWindow({"A"}, 1);
        window->psTreeWidget()->setCurrentItem(nullptr);
        f.answers.text(QStringLiteral("Fresh"));
        QVERIFY(trigger(window, QStringLiteral("Create New File")));
        QVERIFY(trigger(window, QStringLiteral("Import Existing File")));
        QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
        QVERIFY(trigger(window, QStringLiteral("Reset Current Data")));
        QVERIFY(f.answers.textTitles().isEmpty());
        QVERIFY(f.answers.fileCaptions().isEmpty());
        QCOMPARE(f.readLines(QStringLiteral("List/PresetTone.lst")), QStringList{"A"});
    }

    void searchAndSelectByName()
    {
        ShellFixture f;
        for (const QString &name : QStringList{"GrandPiano01", "EPiano", "GrandPiano01"})
            f.writeToneSet(name, QStringLiteral("10"));
        auto *window = f.openToneWindow({"EPiano", "GrandPiano01", "GrandPiano01"}, 3);
        window->searchLineEdit()->setText(QStringLiteral("epi"));
        QVERIFY(window->psTreeWidget()->topLevelItem(1)->isHidden());
        window->selectPsFile(QStringLiteral("GrandPiano01"));
        QCOMPARE(currentRow(window), 1);
        QVERIFY(window->searchLineEdit()->text().isEmpty());
        QVERIFY(!window->psTreeWidget()->topLevelItem(1)->isHidden());
        window->selectPsFile(QStringLiteral("Organ"));
        QCOMPARE(currentRow(window), 1);
    }

    // The stored geometry is applied when the window opens; closing stores it.
    void geometryIsKept()
    {
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        f.set(PS::Tone, kov::ted::data::Settings::PsDataType::WindowGeometry, QRect(30, 40, 700, 500));
        auto *window = f.openToneWindow({"A"}, 1);
        QCOMPARE(window->geometry().size(), QSize(700, 500));
        window->show();
        window->resize(720, 510);
        QVERIFY(window->close());
        const QRect stored = f.settings
                                 .value(kov::ted::data::Settings::generatePsDataKey(
                                     PS::Tone, kov::ted::data::Settings::PsDataType::WindowGeometry))
                                 .toRect();
        QCOMPARE(stored.size(), QSize(720, 510));
        // The window keeps its state when closed.
        QCOMPARE(rowNames(window), QStringList{"A"});
    }

    void partsViewModeToggles()
    {
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        auto *window = f.openToneWindow({"A"}, 1);
        QVERIFY(!window->partsViewMode());
        QVERIFY(trigger(window, QStringLiteral("Change Parts View Mode")));
        QVERIFY(window->partsViewMode());
        QVERIFY(trigger(window, QStringLiteral("Change Parts View Mode")));
        QVERIFY(!window->partsViewMode());
    }

    // With every dial's input box shown, the window stays usable: the boxes
    // sit in their dials' places inside the window, the shortcut and the menu
    // still reach it and leave the mode, and closing the window leaves no box.
    void partsViewModeKeepsTheWindowUsable()
    {
        ShellFixture f;
        f.setUp(PS::Tone, 1);
        f.writeText(QStringLiteral("List/PresetTone.lst"), {"T"});
        auto *window = f.host->openWindow<kov::ted::gui::ToneEditor>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, kov::test::kEventWaitMs));
        QVERIFY(trigger(window, QStringLiteral("Change Parts View Mode")));
        QVERIFY(window->partsViewMode());
        const QList<kov::ted::gui::EditorPartsDial2 *> dials =
            window->findChildren<kov::ted::gui::EditorPartsDial2 *>();
        const auto boxesShown = [&dials] {
            int shown = 0;
            for (auto *dial : dials)
                shown += dial->inputBox()->isVisible();
            return shown;
        };
        QVERIFY(boxesShown() > 0);
        for (auto *dial : dials) {
            if (dial->inputBox()->isVisible()) {
                QVERIFY(!dial->inputBox()->isWindow());
                QCOMPARE(dial->inputBox()->window(), window);
            }
        }
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        // A menu of the window opens while the boxes are shown.
        QMenu *menu = nullptr;
        for (QAction *a : window->menuBar()->actions()) {
            if (a->menu() && a->menu()->actions().contains(menuAction(window, QStringLiteral("Change Parts View Mode"))))
                menu = a->menu();
        }
        QVERIFY(menu);
        menu->popup(window->mapToGlobal(QPoint(10, 10)));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activePopupWidget(), menu, kov::test::kEventWaitMs);
        menu->close();
        // The shortcut reaches the window and leaves the mode.
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!window->partsViewMode());
        QCOMPARE(boxesShown(), 0);
        // Back on, then the window closed: no box stays on the screen.
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window->partsViewMode());
        QVERIFY(boxesShown() > 0);
        QVERIFY(window->close());
        QCOMPARE(boxesShown(), 0);
    }

private:
    static void writeOutside(ShellFixture &f)
    {
        kov::ted::data::PsDataContainer set(PS::Tone);
        set.setDumpedData({{ShellFixture::kLevelKey, QStringLiteral("99")}});
        set.save(f.path(QStringLiteral("Outside.tone")));
    }
};

KOV_FAMILY_TEST(TestEditorFormBase)
#include "tst_editorformbase.moc"
