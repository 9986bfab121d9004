// The outputs of a developer window: C-source and group-header names and
// contents, the parameter-list CSV and the bit-placement list.
#include "tests/developer/shell/ShellFixture.h"
#include "tests/developer/shell/ShellHelpers.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/FileSizeLimit.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/shell/CategoryWindows.h"
#include "toneeditor/gui/framework/ModalDialogs.h"

#include <QComboBox>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <optional>

using namespace kov::test;
using kov::ted::data::PsAllParameterHandler;
using kov::ted::data::PsDataContainer;
using kov::ted::data::Settings;
using kov::ted::gui::EditorFormBase;
namespace PS = kov::dman::sysex::PS;

namespace {

// A file that cannot be opened yields a null string, so a missing file and an empty one look alike
// to callers. That suits the checks here: a !isEmpty() check fails for both, and a count of end
// marks finds none.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A key of a Tone parameter shown as an item of a list.
QString listKey()
{
    // Takes the first key, in makeAllKeyList() order, whose parameter id has a non-empty item list
    // in the string table. The parser serves only to turn a key into its id. When no Tone
    // parameter has such a list the result is null, which the caller must check before building a
    // set from it.
    PsDataContainer parser(PS::Tone);
    for (const QString &key : PsAllParameterHandler::makeAllKeyList(PS::Tone)) {
        const unsigned id = parser.extractPsIdFromKey(key);
        if (!kov::ted::data::PsItemStringTable::s_instance.getList(qMakePair(PS::Tone, id)).isEmpty())
            return key;
    }
    return QString();
}

} // namespace

// Each test builds its own ShellFixture, writes the set and list files a window needs, opens the
// window and triggers a menu item by its text. It then judges the result by the files under the
// fixture's folder and by the message boxes gathered in f.answers. Nothing is kept in the class
// between rows, so tests and rows can run in any order. Set-up must be complete before the window
// opens; faults of the disk or keyboard are added after that.
class TestEditorOutputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileNames_data()
    {
        // The enums travel as int, which Qt's metatype system knows without registration, and
        // fileNames() casts them back. QFETCH needs exactly the type declared here.
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("memType");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("header");
        // The two names are built differently. The source puts the memory type before the category
        // and leaves it out for Preset: ps_tone.c, but ps_work_tone.c. The header puts it after
        // the category and names Preset too: ps_tone_preset_group.h.
        QTest::newRow("Tone Preset") << int(PS::Tone) << int(PS::Preset) << "ps_tone.c" << "ps_tone_preset_group.h";
        QTest::newRow("Tone User") << int(PS::Tone) << int(PS::User) << "ps_user_tone.c" << "ps_tone_user_group.h";
        QTest::newRow("Tone Preset2") << int(PS::Tone) << int(PS::Preset2) << "ps_preset2_tone.c"
                                      << "ps_tone_preset2_group.h";
        QTest::newRow("Tone Work") << int(PS::Tone) << int(PS::Work) << "ps_work_tone.c" << "ps_tone_work_group.h";
        QTest::newRow("ExtTbl Preset") << int(PS::ExtTbl) << int(PS::Preset) << "ps_exttbl.c"
                                       << "ps_exttbl_preset_group.h";
        QTest::newRow("ExtTbl Work") << int(PS::ExtTbl) << int(PS::Work) << "ps_work_exttbl.c"
                                     << "ps_exttbl_work_group.h";
    }
    void fileNames()
    {
        QFETCH(int, category);
        QFETCH(int, memType);
        QFETCH(QString, source);
        QFETCH(QString, header);
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("10"));
        // One Tone window serves the ExtTbl rows as well: the names must follow the category and
        // memory type passed in, not the category the window was opened for.
        auto *window = f.openToneWindow({"A"}, 1);
        const QString folder = QDir(f.dir.path()).filePath(QStringLiteral("Source/"));
        QCOMPARE(window->getCSourceFilePath(PS::Category(category), PS::MemType(memType)), folder + source);
        QCOMPARE(window->getGroupHeaderFilePath(PS::Category(category), PS::MemType(memType)), folder + header);
        // The model number of ExtTbl fills as its pattern says.
        QCOMPARE(window->getCSourceFilePath(QStringLiteral("ps_%1_586.c"), PS::ExtTbl, PS::Preset),
                 folder + QStringLiteral("ps_exttbl_586.c"));
    }

    void cSource_data()
    {
        QTest::addColumn<int>("chooserItem");
        QTest::addColumn<bool>("constPresetData");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("declaration");
        QTest::addColumn<bool>("ifndef");
        // Const needs both the setting and a memory type other than Work: item 1 stays plain
        // although its setting is true. In these Tone rows the #ifndef WIN32 part comes and goes
        // with const.
        QTest::newRow("Preset, const") << 0 << true << "ps_tone.c" << "const Tone TonePresetData" << true;
        QTest::newRow("Preset, plain") << 0 << false << "ps_tone.c" << "Tone TonePresetData" << false;
        QTest::newRow("Work: always plain") << 1 << true << "ps_work_tone.c" << "Tone ToneWorkData" << false;
        QTest::newRow("Preset2, const") << 2 << true << "ps_preset2_tone.c" << "const Tone TonePreset2Data" << true;
    }
    void cSource()
    {
        QFETCH(int, chooserItem);
        QFETCH(bool, constPresetData);
        QFETCH(QString, file);
        QFETCH(QString, declaration);
        QFETCH(bool, ifndef);
        ShellFixture f;
        f.setUp(PS::Tone, 2, 2, 2);
        // The setting and all three lists are in place before the window opens. Each list holds
        // the same two sets, so the rows differ only in the chosen memory type and the setting.
        f.set(PS::Tone, Settings::PsDataType::ConstPresetData, constPresetData);
        for (const QString &list : QStringList{"List/PresetTone.lst", "List/WorkTone.lst", "List/Preset2Tone.lst"})
            f.writeText(list, {"A", "B"});
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("11"));
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("22"));
        auto *window = f.host->openWindow<LevelWindow>();
        window->memTypeComboBox()->setCurrentIndex(chooserItem);
        QVERIFY(trigger(window, QStringLiteral("Output C Source")));
        QVERIFY(f.answers.boxes().isEmpty());
        const QString text = readAll(f.path(QStringLiteral("Source/") + file));
        // One end mark is expected for each set, so 2 shows that both A and B were written.
        QCOMPARE(int(text.count(QStringLiteral("//end of Tone"))), 2);
        QVERIFY(text.contains(declaration));
        // The check above cannot tell the two forms apart, as "Tone TonePresetData" is also found
        // inside "const Tone TonePresetData". This one does: a plain row must not have "const "
        // anywhere in the file.
        QCOMPARE(text.contains(QStringLiteral("const ")), declaration.startsWith(QStringLiteral("const")));
        QCOMPARE(text.contains(QStringLiteral("#ifndef WIN32")), ifndef);
        // A list without groups gets no header.
        QCOMPARE(QDir(f.path(QStringLiteral("Source"))).entryList(QDir::Files), QStringList{file});
    }

    void groupHeaderOnlyForGroupedLists()
    {
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("11"));
        f.writeToneSet(QStringLiteral("B"), QStringLiteral("22"));
        // The $group lines are headings, not sets: the list has four lines but the count passed is
        // 2, for A and B. Their presence is what brings the header file, in contrast to the
        // ungrouped lists of cSource().
        auto *window = f.openToneWindow({"$group Pianos", "A", "$group Basses", "B"}, 2);
        QVERIFY(trigger(window, QStringLiteral("Output C Source")));
        QVERIFY(f.answers.boxes().isEmpty());
        QVERIFY(QFileInfo::exists(f.path(QStringLiteral("Source/ps_tone.c"))));
        QVERIFY(!readAll(f.path(QStringLiteral("Source/ps_tone_preset_group.h"))).isEmpty());
    }

    // ExtTbl's Preset data are const with the section attribute always.
    void extTblPresetIsAlwaysConstWithSection()
    {
        ShellFixture f;
        f.setUp(PS::ExtTbl, 1);
        // Turned off on purpose: for a Tone the same setting gives a plain declaration, while here
        // const must appear all the same. Unlike the const Tone output, this one has no #ifndef
        // WIN32.
        f.set(PS::ExtTbl, Settings::PsDataType::ConstPresetData, false);
        f.writeText(QStringLiteral("List/PresetExtTbl.lst"), {"E"});
        // A newly constructed container is enough as set E, since the checks look at the
        // declaration and its attribute and not at parameter values.
        PsDataContainer(PS::ExtTbl).save(f.setPath(PS::ExtTbl, QStringLiteral("E")));
        auto *window = f.host->openWindow<kov::ted::gui::ExtTblEditor>();
        QVERIFY(trigger(window, QStringLiteral("Output C Source")));
        QVERIFY(f.answers.boxes().isEmpty());
        const QString text = readAll(f.path(QStringLiteral("Source/ps_exttbl.c")));
        QVERIFY(text.contains(QStringLiteral("const ExtTbl ExtTblPresetData")));
        QVERIFY(text.contains(QStringLiteral(".const_rw")));
        QVERIFY(!text.contains(QStringLiteral("#ifndef WIN32")));
    }

    // "GenerateSource" false: no C file; the parameter list is still written.
    void generateSourceOff()
    {
        ShellFixture f;
        f.setUp(PS::Tone, 1, 1, 1);
        f.set(PS::Tone, Settings::PsDataType::GenerateSource, false);
        f.writeText(QStringLiteral("List/WorkTone.lst"), {"A"});
        f.writeText(QStringLiteral("List/PresetTone.lst"), {"A"});
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("11"));
        auto *window = f.host->openWindow<LevelWindow>();
        // Item 1 is Work, which is why the CSV looked for below is ParameterList_tone_work.csv.
        window->memTypeComboBox()->setCurrentIndex(1);
        QVERIFY(trigger(window, QStringLiteral("Output C Source")));
        // Not even the folder may appear. The check for boxes at the end covers both triggers, so
        // skipping the source has to be silent.
        QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("Source"))));
        QVERIFY(trigger(window, QStringLiteral("Output ParameterList CSV File")));
        const QString csv = readAll(f.path(QStringLiteral("ParameterList_tone_work.csv")));
        QVERIFY(!csv.isEmpty());
        QVERIFY(f.answers.boxes().isEmpty());
    }

    // Output refuses what the generators would write wrongly or not at all,
    // leaving no file and no new folder, and asks before it leaves out what
    // a set file's unreadable lines held.
    void faultsAreShownAndNothingIsWritten_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("shown");
        // Four faults times two menu items give eight rows; the two write failures after the loop
        // concern the C source alone. The texts shown are fragments, matched with contains(), so
        // that paths and other details may surround them.
        for (const char *item : {"Output C Source", "Output ParameterList CSV File"}) {
            const QString output = QString::fromLatin1(item) == QLatin1String("Output C Source")
                                       ? QStringLiteral("Source/ps_tone.c")
                                       : QStringLiteral("ParameterList_tone_preset.csv");
            QTest::addRow("//NA row, %s", item) << "na" << item << output << "Row 1 has no file (//NA)";
            QTest::addRow("unreadable set, %s", item) << "unreadable" << item << output << "B.tone cannot be read";
            QTest::addRow("value no number nor item, %s", item) << "string" << item << output << "B.tone: ";
            QTest::addRow("unreadable lines, %s", item) << "lines" << item << output << "Unreadable lines in ";
        }
        // The disk refuses the source: the message says why, and the folder
        // made for it goes again; one that was there stays.
        const QString full = QString::fromLocal8Bit(std::strerror(EFBIG));
        QTest::newRow("write failure, Output C Source")
            << "write" << "Output C Source" << "Source/ps_tone.c" << full;
        QTest::newRow("write failure into a folder that was there, Output C Source")
            << "write into folder" << "Output C Source" << "Source/ps_tone.c" << full;
    }
    void faultsAreShownAndNothingIsWritten()
    {
        QFETCH(QString, fault);
        QFETCH(QString, item);
        QFETCH(QString, output);
        QFETCH(QString, shown);
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("11"));
        // Only some faults need a file for B. In the "unreadable" row B is listed but never
        // written, and in the "na" row its place in the list is taken by //NA.
        if (fault == QLatin1String("string")) {
            const QString key = listKey();
            QVERIFY(!key.isEmpty());
            PsDataContainer set(PS::Tone);
            set.setDumpedData({{key, QStringLiteral("NoSuchItem")}});
            set.save(f.setPath(PS::Tone, QStringLiteral("B")));
        }
        if (fault.startsWith(QLatin1String("write")))
            f.writeToneSet(QStringLiteral("B"), QStringLiteral("12"));
        const bool lines = fault == QLatin1String("lines");
        // One line in parameter form and one that is not: the question further down must therefore
        // count exactly 1 unreadable line.
        if (lines)
            f.writeText(QStringLiteral("Data/B.tone"), {"|TONE_TONE_LEVEL|0\t11", "garbage"});
        auto *window = f.openToneWindow({"A", fault == QLatin1String("na") ? QStringLiteral("//NA") : QStringLiteral("B")}, 2);
        // Boxes from before the output are dropped so that the count of 1 below belongs to the
        // output alone. The No is set after this, and only for the fault that asks a question
        // rather than just reporting.
        f.answers.clear();
        if (lines)
            f.answers.box(QMessageBox::No);
        const bool folderThere = fault == QLatin1String("write into folder");
        if (folderThere)
            QVERIFY(QDir().mkpath(f.path(QStringLiteral("Source"))));
        {
            // The limit object lives only for this block. It is created after the sets, the list
            // and the folder have been written, and is gone before the checks and any later
            // writing.
            std::optional<FileSizeLimit> full;
            if (fault.startsWith(QLatin1String("write")))
                full.emplace(100);
            QVERIFY(trigger(window, item));
        }
        QCOMPARE(f.answers.boxes().size(), 1);
        QVERIFY2(f.answers.boxes().at(0).text.contains(shown), qPrintable(f.answers.boxes().at(0).text));
        QVERIFY(!QFileInfo::exists(f.path(output)));
        // Nor the folder it would have been written in, unless it was there.
        if (item == QLatin1String("Output C Source")) {
            // One comparison covers both cases: a folder made for the failed output must be gone,
            // and one that existed must remain.
            QCOMPARE(QFileInfo::exists(f.path(QStringLiteral("Source"))), folderThere);
            // Hidden entries count too, so a leftover temporary file with a dot name would also
            // fail the test.
            if (folderThere)
                QVERIFY(QDir(f.path(QStringLiteral("Source"))).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        }
        if (!lines)
            return;
        // The question names each file with the count it loses, and Yes
        // writes the output of the sets as they were read for the question:
        // each file is read once, so files gone by the answer are not
        // missed.
        QCOMPARE(f.answers.boxTexts(),
                 QStringList{QStringLiteral("Unreadable lines in %1: 1. The output is written without them, with "
                                            "defaults in their place. Write it anyway?")
                                 .arg(QDir::toNativeSeparators(f.setPath(PS::Tone, QStringLiteral("B"))))});
        QStringList asked;
        kov::ted::gui::ModalDialogs::setBoxAnswerer([&](QMessageBox &box) {
            asked.append(box.text());
            QFile::remove(f.setPath(PS::Tone, QStringLiteral("A")));
            QFile::remove(f.setPath(PS::Tone, QStringLiteral("B")));
            return int(QMessageBox::Yes);
        });
        // The No given before must not be remembered: the same output asks again, and exactly
        // once.
        QVERIFY(trigger(window, item));
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.at(0).startsWith(QStringLiteral("Unreadable lines in ")));
        QVERIFY(!readAll(f.path(output)).isEmpty());
    }

    // The bit placement replaces the earlier file only with a whole list:
    // a keyboard that does not answer, or a file that cannot be written (a
    // folder in its place, a full disk, a disk with room for part of the
    // list), keeps it and says so, the disk's reason too.
    void bitPlacementList_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("keyboard answers") << QString();
        QTest::newRow("no keyboard") << "silent";
        QTest::newRow("file cannot be written") << "folder";
        QTest::newRow("a full disk") << "full";
        QTest::newRow("a nearly full disk") << "nearly full";
    }
    void bitPlacementList()
    {
        QFETCH(QString, fault);
        ShellFixture f;
        f.writeToneSet(QStringLiteral("A"), QStringLiteral("11"));
        auto *window = f.openToneWindow({"A"}, 1);
        const QStringList earlier{QStringLiteral("earlier")};
        // A directory named tone.csv cannot be opened as a file for writing, which makes the write
        // fail without any limit on size.
        if (fault == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(f.path(QStringLiteral("tone.csv"))));
        else
            f.writeText(QStringLiteral("tone.csv"), earlier);
        // The keyboard falls silent only after the window is open, so the fault meets the export
        // and not the opening.
        if (fault == QLatin1String("silent")) {
            f.host->expectSilence();
            f.host->emulator().setAnswers(0, false);
        }
        f.answers.clear();
        // Matches both "full" and "nearly full"; the two differ only in the room given below.
        const bool disk = fault.endsWith(QLatin1String("full"));
        {
            std::optional<FileSizeLimit> room;
            // With 0 bytes the first write already fails. With 100 the start of the list fits and
            // the rest does not, which shows that a partly written list does not replace the
            // earlier file.
            if (disk)
                room.emplace(fault == QLatin1String("full") ? 0 : 100);
            // Makes sure the limit took hold before the export runs; without it the export could
            // succeed and the checks below would fail for a misleading reason.
            QVERIFY(!room || room->isSet());
            QVERIFY(trigger(window, QStringLiteral("Get All Parameter Bit Placement")));
        }
        const QStringList keys = PsAllParameterHandler::makeAllKeyList(PS::Tone);
        if (disk) {
            QCOMPARE(f.answers.boxes().size(), 1);
            const QString box = f.answers.boxes().at(0).text;
            QVERIFY2(box.startsWith(f.path(QStringLiteral("tone.csv")) + " cannot be written: ")
                         && box.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                     qPrintable(box));
            QCOMPARE(f.readLines(QStringLiteral("tone.csv")), earlier);
            return;
        }
        if (fault == QLatin1String("silent")) {
            // The count is that of all keys: with no answer at all, every parameter is reported as
            // not received, in a single box.
            QCOMPARE(f.answers.boxTexts(),
                     QStringList{QStringLiteral("%1 parameters were not received; %2 was not written.")
                                     .arg(keys.size())
                                     .arg(QDir::toNativeSeparators(f.path(QStringLiteral("tone.csv"))))});
            QCOMPARE(f.readLines(QStringLiteral("tone.csv")), earlier);
            return;
        }
        if (fault == QLatin1String("folder")) {
            QCOMPARE(f.answers.boxes().size(), 1);
            QVERIFY2(f.answers.boxes().at(0).text.startsWith(f.path(QStringLiteral("tone.csv")) + " cannot be written: "),
                     qPrintable(f.answers.boxes().at(0).text));
            QVERIFY(QFileInfo(f.path(QStringLiteral("tone.csv"))).isDir());
            return;
        }
        // Each fault has returned by now, so from here on only the answering keyboard is left. The
        // file has one line per key in makeAllKeyList() order and no heading line, since the first
        // line already belongs to the first key.
        QVERIFY(f.answers.boxes().isEmpty());
        const QStringList lines = f.readLines(QStringLiteral("tone.csv"));
        QCOMPARE(lines.size(), keys.size());
        QCOMPARE(lines.first(), keys.first() + QStringLiteral(",0,0"));
        // A second export replaces the first.
        QVERIFY(trigger(window, QStringLiteral("Get All Parameter Bit Placement")));
        // The same number of lines as before, not twice as many, shows that the export does not
        // append.
        QCOMPARE(f.readLines(QStringLiteral("tone.csv")).size(), keys.size());
    }
};

// The .moc file is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its generated code compiled where the full definition is visible.
KOV_FAMILY_TEST(TestEditorOutputs)
#include "tst_editoroutputs.moc"
