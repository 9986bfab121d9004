/*
 * Checks the CSV parameter tables that ParameterListGenerator fills from one template per
 * category, and the templates themselves. The template tests compare bytes with files under
 * KOV_RESOURCES_DIR and sizes with kTemplateSizes. The generation tests write small parameter sets
 * into a temporary folder with writeSet, run the generator into a memory buffer through generate,
 * and compare the resulting text. Errors are expected as thrown QString values. Each test builds
 * its own input, so none relies on another having run first.
 */
#include "tests/support/FamilyTest.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/tools/ParameterListGenerator.h"
#include "tools/paramlists/ParameterListTemplateWriter.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <iterator>

using namespace kov::dman::sysex::PS;
using kov::ted::data::ParameterListGenerator;
using kov::tools::ParameterListTemplateWriter;

namespace {

// An unopenable file and an empty one both give an empty array, so a caller that cares about the
// difference has to check for it.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each pair becomes one line of key, tab and value, such as "|WAVEDATA_INFO_SIZE|0", a tab and
// "7". The QFile closes on return, which flushes the text before the generator opens the path. If
// the file can't be opened, the path returned is null.
QString writeSet(const QTemporaryDir &dir, const QString &name, const QList<QPair<QString, QString>> &values)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    for (const auto &value : values)
        file.write((value.first + QLatin1Char('\t') + value.second + QLatin1Char('\n')).toUtf8());
    return path;
}

QByteArray generate(Category category, const QStringList &files)
{
    QBuffer buffer;
    ParameterListGenerator::generate(category, Preset, files, &buffer);
    // The generator has to open and close the device itself. If it leaves the buffer open, this
    // marker text matches none of the expected tables and the calling test fails. data() can still
    // be read after the close.
    if (buffer.isOpen())
        return "device left open";
    return buffer.data();
}

// The sizes of every category's template: data lines, columns (the cells of
// the heading line) and placeholders, the two file placeholders included.
struct TemplateSize {
    Category category;
    int lines, columns, placeholders;
};

// Rows are looked up by category, so their order is free. The WaveData row stands for one data
// line of four cells, each with one placeholder: file number, file name, address and size.
const TemplateSize kTemplateSizes[] = {
    {System, 1, 483, 483}, {Setup, 1, 18, 18}, {Patch, 800, 492, 8602}, {Tone, 7, 189, 261},
    {Piano, 1024, 35, 4131}, {Melody, 8, 31, 65}, {Drum, 512, 54, 5014}, {LMPiano, 2048, 39, 12323},
    {LMMelody, 32, 37, 297}, {LayerTone, 42, 74, 465}, {Split, 28, 60, 391}, {Inst, 7, 37, 73},
    {WaveParam, 4, 26, 51}, {WaveData, 1, 4, 4}, {Dsp, 1, 52, 52}, {Keyscanner, 8, 484, 1768},
    {ScaleTune, 1, 15, 15}, {StretchTune, 8, 92, 706}, {ExtTbl, 256, 4, 258}, {Table, 1, 130, 130},
    {ToneStretchTune, 1, 90, 90}, {SMF, 1, 16, 16}, {ArpeggioDir, 1, 20, 20}, {PhraseDir, 1, 20, 20},
    {SongDir, 1, 20, 20}, {LcdController, 1, 387, 387}, {Spec, 1, 79, 79}, {Resonator, 88, 25, 905},
};

} // namespace

// QtTest calls the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Renaming one of such a pair means renaming the other.
class TestParameterList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void templatesRegenerate();
    void waveDataTemplateAsGiven();
    void sizeTable_data();
    void sizeTable();
    void patchCountMatchesCTemplate();
    void quirks();

    void twoFiles();
    void emptyList();
    void defaultsWhereUnset();
    void textCell();
    void unreadableFileWritesNothing();
    void unopenableDevice();
    void cellsQuotedWhenNeeded();
    void valueLookingLikePlaceholderIsNotExpanded();
};

void TestParameterList::templatesRegenerate()
{
    // Two links are checked per category: from the C template through the writer to the committed
    // file, and from that file to the program's resource. A change to a C template or to the
    // writer's output fails here until paramlistgen has been rerun.
    for (const PsCategoryInfo &info : PsUtility::categoryList()) {
        const QString tmpl = QStringLiteral(KOV_RESOURCES_DIR "/tmpl/");
        const QByteArray cTemplate = readFile(tmpl + QStringLiteral("ps_%1.c.tmpl").arg(info.name.toLower()));
        // readFile returns nothing for a missing file, so this stops with the category's name
        // before empty input reaches the writer.
        QVERIFY2(!cTemplate.isEmpty(), qPrintable(info.name));
        const QByteArray committed = readFile(tmpl + ParameterListTemplateWriter::fileName(info.category));
        QVERIFY2(ParameterListTemplateWriter::write(info.category, cTemplate) == committed,
                 qPrintable(info.name + QStringLiteral(": rerun paramlistgen")));
        // The program reads the very same bytes from its resources.
        QCOMPARE(ParameterListGenerator::getTemplateData(info.category), committed);
    }
}

void TestParameterList::waveDataTemplateAsGiven()
{
    // Spelled out byte by byte to fix the CR LF line ends, the comma after the last cell and the
    // three heading lines above the data line. Other tests count lines and commas on that basis.
    QCOMPARE(ParameterListGenerator::getTemplateData(WaveData),
             QByteArray("WaveData,,,,\r\n"
                        ",,info,,\r\n"
                        "FILE-#,FILE-NAME,address,size,\r\n"
                        "<|WAVEDATA_FILE-#|0>,<|WAVEDATA_FILE-NAME|0>,<|WAVEDATA_INFO_ADDRESS|0>,<|WAVEDATA_INFO_SIZE|0>,\r\n"));
}

void TestParameterList::sizeTable_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("dataLines");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("placeholders");
    // Every category's template has its row: one the dictionary gains is
    // measured too, and fails until its sizes are written here.
    for (const PsCategoryInfo &info : PsUtility::categoryList()) {
        const auto row = std::find_if(std::begin(kTemplateSizes), std::end(kTemplateSizes),
                                      [&info](const TemplateSize &size) { return size.category == info.category; });
        // No real count is -1, so sizeTable can stop on such a row with its own message instead of
        // a puzzling size mismatch.
        if (row == std::end(kTemplateSizes))
            QTest::newRow(qPrintable(info.name)) << int(info.category) << -1 << -1 << -1;
        else
            QTest::newRow(qPrintable(info.name)) << int(row->category) << row->lines << row->columns << row->placeholders;
    }
}

void TestParameterList::sizeTable()
{
    QFETCH(int, category);
    QFETCH(int, dataLines);
    QFETCH(int, columns);
    QFETCH(int, placeholders);
    QVERIFY2(dataLines >= 0, "no sizes for this category's template");
    // The category travels as an int because its column was added as int, and QFETCH needs the
    // same type; it is cast back here.
    const QByteArray tmpl = ParameterListGenerator::getTemplateData(Category(category));
    const ParameterListTemplateWriter::Size size = ParameterListTemplateWriter::measure(tmpl);
    QCOMPARE(size.dataLines, dataLines);
    QCOMPARE(size.placeholders, placeholders);
    // Every line holds the same number of cells.
    for (const QByteArray &line : tmpl.split('\n')) {
        // Splitting after the final newline leaves an empty last piece, which is skipped. A comma
        // follows each cell, the last one too, so "FILE-#,FILE-NAME,address,size," has four commas
        // for four cells.
        if (!line.isEmpty())
            QCOMPARE(int(line.count(',')), size.columns);
    }
    // The heading line holds one cell per column of the table.
    QCOMPARE(size.columns, columns);
}

void TestParameterList::patchCountMatchesCTemplate()
{
    const QByteArray cTemplate = readFile(QStringLiteral(KOV_RESOURCES_DIR "/tmpl/ps_patch.c.tmpl"));
    // A key stands between two "$$" marks, so half the number of marks is the number of keys.
    const int cKeys = int(cTemplate.count("$$")) / 2;
    const int nameElements = PsGetParameterAttrib(Patch, PsUtility::stringToId(Patch, QStringLiteral("PATCH_ETC_NAME"))).elementCount;
    QCOMPARE(cKeys, 8615);
    QCOMPARE(nameElements, 16);
    const auto size = ParameterListTemplateWriter::measure(ParameterListGenerator::getTemplateData(Patch));
    // The 16 name elements shrink to one text cell and the two file placeholders are added: 8615 -
    // 16 + 1 + 2 = 8602, the figure in the Patch row of kTemplateSizes.
    QCOMPARE(size.placeholders, cKeys - nameElements + 1 + 2);
}

void TestParameterList::quirks()
{
    const QByteArray dsp = ParameterListGenerator::getTemplateData(Dsp);
    // A name held in several elements gets a single cell with the key TEXT, so there must be no
    // cell for its element 0.
    QCOMPARE(int(dsp.count("<|DSP_DSP_NAME|TEXT>")), 1);
    QVERIFY(!dsp.contains("<|DSP_DSP_NAME|0>"));
    const QByteArray patch = ParameterListGenerator::getTemplateData(Patch);
    QCOMPARE(int(patch.count("<|PATCH_ETC_NAME|TEXT>")), 1);

    const QByteArray inst = ParameterListGenerator::getTemplateData(Inst);
    QVERIFY(inst.contains("<0|INST_KFF_ENV_STEP_RATE_GAIN_LEVEL|0>"));
    QVERIFY(!inst.contains("<0:0|"));
    // Takes only cells whose index is a plain number. A two-part index such as "0:1" doesn't match
    // because of the colon, and would lower the count below 45.
    static const QRegularExpression step(QStringLiteral("<[0-9]+\\|INST_[A-Z_]*(ENV_STEP|STEP_NUMBER)[A-Z_]*\\|0>"));
    int cells = 0;
    auto it = step.globalMatch(QString::fromLatin1(inst));
    while (it.hasNext()) {
        it.next();
        ++cells;
    }
    QCOMPARE(cells, 45);
}

void TestParameterList::twoFiles()
{
    QTemporaryDir dir;
    const QString a = writeSet(dir, QStringLiteral("a.wavedata"), {{"|WAVEDATA_INFO_ADDRESS|0", "100"}, {"|WAVEDATA_INFO_SIZE|0", "20"}});
    const QString b = writeSet(dir, QStringLiteral("b.wavedata"), {{"|WAVEDATA_INFO_ADDRESS|0", "120"}, {"|WAVEDATA_INFO_SIZE|0", "8"}});
    // The order of the list sets the order of the lines and the FILE-# value, which counts from 0.
    // The name cell holds the file name without its folder.
    const QByteArray out = generate(WaveData, {a, b});
    QCOMPARE(out, QByteArray("WaveData,,,,\r\n"
                             ",,info,,\r\n"
                             "FILE-#,FILE-NAME,address,size,\r\n"
                             "0,a.wavedata,100,20,\r\n"
                             "1,b.wavedata,120,8,\r\n"));
}

void TestParameterList::emptyList()
{
    // Without files there is no output at all, not even the heading lines.
    QCOMPARE(generate(WaveData, {}), QByteArray());
}

void TestParameterList::defaultsWhereUnset()
{
    QTemporaryDir dir;
    const QString a = writeSet(dir, QStringLiteral("a.wavedata"), {{"|WAVEDATA_INFO_SIZE|0", "7"}});
    const QList<QByteArray> lines = generate(WaveData, {a}).split('\n');
    // The set leaves the address out, so the expected text is asked from PsDataContainer and
    // follows the default if that changes.
    const QString defaultAddress = kov::ted::data::PsDataContainer(WaveData).defaultPsString(QStringLiteral("|WAVEDATA_INFO_ADDRESS|0"));
    QCOMPARE(lines.at(3), (QStringLiteral("0,a.wavedata,%1,7,\r").arg(defaultAddress)).toLatin1());
}

void TestParameterList::textCell()
{
    QTemporaryDir dir;
    const unsigned int id = PsUtility::stringToId(Dsp, QStringLiteral("DSP_DSP_NAME"));
    const int n = PsGetParameterAttrib(Dsp, id).elementCount;
    QList<QPair<QString, QString>> values;
    const QByteArray name = "Hall Reverb Long Tail";
    // Adding 256 sets a bit above the low eight: "H" is 72 and is stored as 328, whose low 8 bits
    // are 72 again. The name has 21 characters, so the expected text is the whole cell for n up to
    // 21.
    for (int e = 0; e < n; ++e)
        values.append({QStringLiteral("|DSP_DSP_NAME|%1").arg(e), QString::number(uchar(name.at(e % name.size())) + 256)});
    const QByteArray out = generate(Dsp, {writeSet(dir, QStringLiteral("d.dsp"), values)});
    // Low 8 bits of each element, one character per element.
    QVERIFY2(out.contains("," + name.left(n) + ","), out.left(400).constData());
}

void TestParameterList::unreadableFileWritesNothing()
{
    QTemporaryDir dir;
    const QString good = writeSet(dir, QStringLiteral("a.wavedata"), {{"|WAVEDATA_INFO_SIZE|0", "7"}});
    const QString target = dir.filePath(QStringLiteral("list.csv"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old table");
    old.close();

    // QSaveFile writes to a temporary file and replaces the target only on commit(), so the old
    // table survives if the error comes before that. The readable set stands first in the list, so
    // one good file must not be enough to replace the table.
    QSaveFile out(target);
    try {
        ParameterListGenerator::generate(WaveData, Preset, {good, dir.filePath(QStringLiteral("missing.wavedata"))}, &out);
        QFAIL("no error for an unreadable file");
    } catch (const QString &error) {
        QVERIFY2(error.contains(QLatin1String("missing.wavedata")), qPrintable(error));
    }
    QCOMPARE(readFile(target), QByteArray("old table"));
}

void TestParameterList::unopenableDevice()
{
    QFile file(QStringLiteral("/nonexistent-folder/list.csv"));
    // With an empty list no input file can fail, so the error has to come from opening the device.
    QVERIFY_THROWS_EXCEPTION(QString, ParameterListGenerator::generate(WaveData, Preset, {}, &file));
}

void TestParameterList::cellsQuotedWhenNeeded()
{
    QCOMPARE(ParameterListGenerator::csvCell(QStringLiteral("plain")), QStringLiteral("plain"));
    QCOMPARE(ParameterListGenerator::csvCell(QStringLiteral("a,b")), QStringLiteral("\"a,b\""));
    // Quotes inside a cell are doubled and the whole cell is then put in quotes, so say "hi"
    // becomes "say ""hi""".
    QCOMPARE(ParameterListGenerator::csvCell(QStringLiteral("say \"hi\"")), QStringLiteral("\"say \"\"hi\"\"\""));
    QCOMPARE(ParameterListGenerator::csvCell(QStringLiteral("two\nlines")), QStringLiteral("\"two\nlines\""));

    QTemporaryDir dir;
    // The comma comes from the file name, which shows that generate passes its cells through the
    // quoting too.
    const QString odd = writeSet(dir, QStringLiteral("x,y.wavedata"), {{"|WAVEDATA_INFO_SIZE|0", "7"}});
    const QByteArray out = generate(WaveData, {odd});
    QVERIFY(out.contains(",\"x,y.wavedata\","));
}

void TestParameterList::valueLookingLikePlaceholderIsNotExpanded()
{
    int calls = 0;
    // The callback gets the key without its angle brackets. The value for A looks like a
    // placeholder itself and must come out as plain text. A occurs twice but is asked for once, so
    // calls ends at 2, not 3.
    const QString out = ParameterListGenerator::fill(QStringLiteral("<|A|0>,<|B|0>,<|A|0>,"), [&](const QString &key) {
        ++calls;
        return key == QLatin1String("|A|0") ? QStringLiteral("<|A|0>") : QStringLiteral("b");
    });
    QCOMPARE(out, QStringLiteral("<|A|0>,b,<|A|0>,"));
    QCOMPARE(calls, 2);
}

KOV_FAMILY_TEST(TestParameterList)
#include "tst_parameterlist.moc"
