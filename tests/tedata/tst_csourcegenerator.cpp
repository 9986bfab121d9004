// The C-source generator: a golden Tone export, the header forms, the group
// header and the failure paths.
#include "toneeditor/data/CSourceGenerator.h"
#include "toneeditor/data/PsDataList.h"
#include "toneeditor/data/PsItemStringTable.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kov::ted::data;
using namespace kov::dman::sysex::PS;

namespace {

// The folder comes from a macro that the build must define as a string literal.
const QString kFixtures = QStringLiteral(KOV_TEDATA_FIXTURES);

// A file that cannot be opened gives an empty array, the same as an empty file, so a caller that
// needs the content must check for emptiness itself.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The two slashes and 78 equals signs make a rule of 80 characters, which frames the title in the
// expected headers below.
const QByteArray kRule = "//" + QByteArray(78, '=');

} // namespace

// Runs the generator against files, memory buffers and a device that cannot be opened. The devices
// are handed over unopened: the generator opens them, and several cases check that it has closed
// them again, also after an exception. Qt Test calls initTestCase before the other slots and skips
// them if it fails.
class TestCSourceGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void goldenToneExport();
    void generateOneHasNoHeader();
    void declarations_data();
    void declarations();
    void emptyFileList();
    void unreadableFileThrowsAfterEarlierSets();
    void failedExportKeepsOldFile();
    void deviceThatCannotOpen();
    void groupHeader();
    void groupHeaderWithoutGroups();
};

void TestCSourceGenerator::initTestCase()
{
    // The string table is one shared instance, so filling it here serves the later cases as well.
    PsItemStringTable::s_instance.initialize();
    // The C templates are compiled in: a missing one is a fault.
    QVERIFY2(!CSourceGenerator::getTemplateData(Tone).isEmpty(), "the C templates are not among the resources");
}

void TestCSourceGenerator::goldenToneExport()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("tone.c"));
    // QSaveFile writes to a temporary file and puts it in place on commit, so reading the path
    // back below also proves that the generator committed.
    QSaveFile file(out);
    CSourceGenerator::generate(Tone, Preset, {kFixtures + QStringLiteral("/tone_set.tone")}, &file, 1);
    // With this environment variable set, the run replaces the fixture by the new output and then
    // skips, so nothing is compared. Inspect the changed fixture before relying on it.
    if (qEnvironmentVariableIsSet("KOV_UPDATE_GOLDEN")) {
        // QFile::copy does not overwrite an existing file, so the old one has to go first.
        QFile::remove(kFixtures + QStringLiteral("/tone_set.c"));
        QVERIFY(QFile::copy(out, kFixtures + QStringLiteral("/tone_set.c")));
        QSKIP("golden file rewritten");
    }
    const QByteArray golden = readAll(kFixtures + QStringLiteral("/tone_set.c"));
    // readAll gives an empty array for a missing file; without this check, a missing fixture and
    // an empty export would count as equal.
    QVERIFY(!golden.isEmpty());
    QCOMPARE(readAll(out), golden);
    // What the golden file shows: the name is always blanks, the data version
    // always 1, list items become their numbers, stored values stand, keys the
    // set lacks get their defaults.
    const QByteArray text = readAll(out);
    // The comparison above cannot catch this if the golden file was itself rewritten with such a
    // marker in it.
    QVERIFY(!text.contains("$$"));
}

void TestCSourceGenerator::generateOneHasNoHeader()
{
    QBuffer buffer;
    CSourceGenerator::generateOne(Tone, Preset, kFixtures + QStringLiteral("/tone_set.tone"), &buffer, 1);
    const QByteArray text = buffer.data();
    QVERIFY(!buffer.isOpen());
    // A single set starts directly with its own comment, numbered 0, where generate would first
    // write the title, the includes and the array declaration.
    QVERIFY(text.startsWith("// Tone 0  " + QByteArray(50, '-') + "\n{ //Tone\n"));
    QVERIFY(text.endsWith("}, //end of Tone\n\n"));
    // This would be the end of the array, which belongs to generate.
    QVERIFY(!text.contains("};"));
    QCOMPARE(text.count("\n{ //Tone\n"), 1);
}

// The mode picks the form of the array declaration: 0 a plain writable array, 1 a const array with
// the section attribute left out under WIN32, 2 a const array with the attribute and no condition.
// The memory type travels as an int and is cast back in declarations().
void TestCSourceGenerator::declarations_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<int>("memType");
    QTest::addColumn<QByteArray>("declarations");
    QTest::newRow("mode 0, work") << 0u << int(Work)
        << QByteArray("Tone ToneWorkData[PS_TONE_WORK_NUM]  = {\n");
    QTest::newRow("mode 1, preset") << 1u << int(Preset)
        << QByteArray("#ifndef WIN32\n"
                      "const Tone TonePresetData[PS_TONE_PRESET_NUM] __attribute__ ((section (\".const_rw\"))) = {\n"
                      "#else\n"
                      "const Tone TonePresetData[PS_TONE_PRESET_NUM] = {\n"
                      "#endif\n");
    QTest::newRow("mode 2, preset2") << 2u << int(Preset2)
        << QByteArray("const Tone TonePreset2Data[PS_TONE_PRESET2_NUM] __attribute__ ((section (\".const_rw\"))) = {\n");
}

void TestCSourceGenerator::declarations()
{
    QFETCH(uint, mode);
    QFETCH(int, memType);
    QFETCH(QByteArray, declarations);
    QBuffer buffer;
    // Without files the output is just the frame, so the whole text can be compared: title,
    // includes, declaration and the closing brace.
    CSourceGenerator::generate(Tone, MemType(memType), {}, &buffer, mode);
    const QByteArray mem = memType == Work ? "Work" : memType == Preset ? "Preset" : "Preset2";
    QCOMPARE(buffer.data(), kRule + "\n// Tone Parameter Set " + mem + " Data.\n"
                                + "// This file is auto-generated. Don't edit!\n" + kRule + "\n\n"
                                + "#include \"psdir.h\"\n#include \"ps_tone.h\"\n\n" + declarations + "};\n");
}

void TestCSourceGenerator::emptyFileList()
{
    QBuffer buffer;
    // The last argument, false, makes an empty list write nothing. declarations() leaves it out
    // and gets the full frame from an empty list.
    CSourceGenerator::generate(Spec, Work, {}, &buffer, 0, false);
    QVERIFY(buffer.data().isEmpty());
}

// Sets are written as they are read, so a failure in the middle leaves a partial text in the
// device. The heading of the failing set, Tone 1, is already there, while the third set and the
// closing brace are not.
void TestCSourceGenerator::unreadableFileThrowsAfterEarlierSets()
{
    QBuffer buffer;
    const QString good = kFixtures + QStringLiteral("/tone_set.tone");
    bool thrown = false;
    try {
        CSourceGenerator::generate(Tone, Preset, {good, QStringLiteral("/nonexistent.tone"), good}, &buffer, 1);
    } catch (QFile::FileError e) {
        thrown = true;
        QCOMPARE(e, QFile::ReadError);
    }
    QVERIFY(thrown);
    QVERIFY(!buffer.isOpen());
    const QByteArray text = buffer.data();
    QVERIFY(text.contains("// Tone 0  "));
    QVERIFY(text.contains("// Tone 1  "));
    QVERIFY(!text.contains("// Tone 2  "));
    QVERIFY(!text.endsWith("};\n"));
}

void TestCSourceGenerator::failedExportKeepsOldFile()
{
    QTemporaryDir dir;
    // The inner block closes this file, and so flushes its text, before the QSaveFile is aimed at
    // the same path.
    const QString out = dir.filePath(QStringLiteral("keep.c"));
    {
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\n");
    }
    QSaveFile file(out);
    bool thrown = false;
    try {
        CSourceGenerator::generate(Tone, Preset, {QStringLiteral("/nonexistent.tone")}, &file, 1);
    } catch (QFile::FileError) {
        thrown = true;
    }
    QVERIFY(thrown);
    // A QSaveFile that is never committed leaves its target alone, so the exception must come
    // before any commit.
    QCOMPARE(readAll(out), QByteArray("old\n"));
}

void TestCSourceGenerator::deviceThatCannotOpen()
{
    QFile folder(QDir::tempPath()); // a folder cannot be opened for writing
    bool thrown = false;
    try {
        CSourceGenerator::generateOne(Tone, Preset, kFixtures + QStringLiteral("/tone_set.tone"), &folder, 1);
    } catch (const QString &text) {
        thrown = true;
        QVERIFY(!text.isEmpty());
    }
    QVERIFY(thrown);
}

// A group is stored with its first index only. Its end is one less than the next group's start,
// here 10 - 1 = 9, and the last group ends at the last name, 14 - 1 = 13. Group names are put in
// upper case but otherwise kept, dots and blanks included, and the final entry has no comma.
void TestCSourceGenerator::groupHeader()
{
    PsDataList list;
    for (int i = 0; i < 14; ++i)
        list.m_names.append(QStringLiteral("n%1").arg(i));
    // A "%1" in a group name is text, never a place for a number.
    list.m_groups = {{0, QStringLiteral("Piano")}, {10, QStringLiteral("E.Organ %1")}};
    QBuffer buffer;
    CSourceGenerator::generateGroupHeader(Tone, Preset, list, &buffer);
    QCOMPARE(buffer.data(), kRule + "\n// Tone Parameter Set Preset Group Indices.\n"
                                + "// This file is auto-generated. Don't edit!\n" + kRule + "\n\nenum {\n"
                                + "    PS_TONE_PRESET_GROUP_PIANO_BEGIN = 0,\n"
                                + "    PS_TONE_PRESET_GROUP_PIANO_END = 9,\n"
                                + "    PS_TONE_PRESET_GROUP_E.ORGAN %1_BEGIN = 10,\n"
                                + "    PS_TONE_PRESET_GROUP_E.ORGAN %1_END = 13\n"
                                + "};\n\n");
}

// Names alone are not enough: without a group not even the title or an empty enum is written.
void TestCSourceGenerator::groupHeaderWithoutGroups()
{
    PsDataList list;
    list.m_names = QStringList{"a"};
    QBuffer buffer;
    CSourceGenerator::generateGroupHeader(Tone, Preset, list, &buffer);
    QVERIFY(!buffer.isOpen());
    QVERIFY(buffer.data().isEmpty());
}

QTEST_GUILESS_MAIN(TestCSourceGenerator)
#include "tst_csourcegenerator.moc"
