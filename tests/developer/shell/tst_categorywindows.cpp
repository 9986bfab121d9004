// The eighteen category windows, opened through the developer host on a
// generated workspace, their file lists' titles, and the categories that
// have none.
#include "tests/developer/shell/ShellFixture.h"
#include "tests/developer/shell/ShellHelpers.h"
#include "tests/support/ClippedTexts.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/developer/shell/CategoryWindows.h"
#include "tools/devhost/DevHostWindow.h"
#include "tools/devworkspace/DevWorkspace.h"

#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace kov::test;
using kov::ted::gui::CategoryWindow;
using kov::ted::gui::EditorFormBase;
using kov::ted::gui::EditorWidgetBase;
using kov::tools::DevHostWindow;
using kov::tools::DevWorkspace;
namespace PS = kov::dman::sysex::PS;

namespace {

// Collects the program's log lines while it lives.
class MessageLog
{
public:
    MessageLog()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&MessageLog::collect);
    }
    ~MessageLog() { qInstallMessageHandler(m_previous); }
    QStringList containing(const QString &text) const { return s_lines.filter(text); }

private:
    static void collect(QtMsgType, const QMessageLogContext &, const QString &line) { s_lines.append(line); }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines that only one of two set files holds, each marked with the file
// that holds it; empty when the files are the same byte for byte.
QString lineDifferences(const QByteArray &saved, const QByteArray &expected)
{
    if (saved == expected)
        return QString();
    const QList<QByteArray> got = saved.split('\n');
    const QList<QByteArray> wanted = expected.split('\n');
    QStringList lines;
    for (const QByteArray &line : got) {
        if (!wanted.contains(line))
            lines.append(QStringLiteral("saved: ") + QString::fromUtf8(line));
    }
    for (const QByteArray &line : wanted) {
        if (!got.contains(line))
            lines.append(QStringLiteral("expected: ") + QString::fromUtf8(line));
    }
    return lines.isEmpty() ? QStringLiteral("the same lines in another order") : lines.join(QLatin1Char('\n'));
}

} // namespace

class TestCategoryWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windows_data()
    {
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("pageClass");
        const struct {
            const char *window;
            PS::Category category;
            const char *title;
            const char *page;
        } rows[] = {
            {"SystemEditor", PS::System, "System Editor", "SystemEditorWidget"},
            {"PatchEditor", PS::Patch, "Patch Editor", "PatchEditorWidget"},
            {"ToneEditor", PS::Tone, "Tone Editor", "ToneEditorWidget"},
            {"PianoEditor", PS::Piano, "Piano Editor", "PianoEditorWidget"},
            {"MelodyEditor", PS::Melody, "Melody Editor", "MelodyEditorWidget"},
            {"DrumEditor", PS::Drum, "Drum Editor", "DrumEditorWidget"},
            {"LMPianoEditor", PS::LMPiano, "LMPiano Editor", "LMPianoEditorWidget"},
            {"LMMelodyEditor", PS::LMMelody, "LMMelody Editor", "LMMelodyEditorWidget"},
            {"LayerToneEditor", PS::LayerTone, "LayerTone Editor", "LayerToneEditorWidget"},
            {"SplitEditor", PS::Split, "Split Editor", "SplitEditorWidget"},
            {"InstEditor", PS::Inst, "Inst Editor", "InstEditorWidget"},
            {"WaveParamEditor", PS::WaveParam, "WaveParam Editor", "WaveParamEditorWidget"},
            {"StretchTuneEditor", PS::StretchTune, "StretchTune Editor", "StretchTuneEditorWidget"},
            {"ExtTblEditor", PS::ExtTbl, "ExtTbl Editor", "ExtTblEditorWidget"},
            {"TableEditor", PS::Table, "Table Editor", "TableEditorWidget"},
            {"ToneStretchTuneEditor", PS::ToneStretchTune, "ToneStretchTune Editor", "ToneStretchTuneEditorWidget"},
            {"SpecEditor", PS::Spec, "Spec Editor", "SpecEditorWidget"},
            {"ResonatorEditor", PS::Resonator, "Resonator Editor", "ResonatorEditorWidget"},
        };
        for (const auto &r : rows) {
            QTest::newRow(r.window) << QStringLiteral("kov::ted::gui::") + QLatin1String(r.window) << int(r.category)
                                    << QString::fromLatin1(r.title)
                                    << QStringLiteral("kov::ted::gui::") + QLatin1String(r.page);
        }
    }
    void windows()
    {
        QFETCH(QString, windowClass);
        QFETCH(int, category);
        QFETCH(QString, title);
        QFETCH(QString, pageClass);
        ShellFixture f;
        QVERIFY(!DevWorkspace::write(f.dir.path()).isEmpty());
        DevWorkspace::applyTo(f.settings);

        const CategoryWindow *row = kov::ted::gui::categoryWindow(PS::Category(category));
        QVERIFY(row);
        QCOMPARE(QString::fromLatin1(row->windowClass->className()), windowClass);
        QCOMPARE(QString::fromLatin1(row->pageClass->className()), pageClass);

        auto host = std::make_unique<DevHostWindow>();
        QPointer<EditorFormBase> window = host->openWindow(PS::Category(category));
        QVERIFY(window);
        QCOMPARE(QString::fromLatin1(window->metaObject()->className()), windowClass);
        QCOMPARE(int(window->category()), category);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(int(window->psData()->category()), category);
        QVERIFY(!window->psData()->isLocked());

        int pages = 0;
        for (EditorWidgetBase *page : window->findChildren<EditorWidgetBase *>()) {
            if (QString::fromLatin1(page->metaObject()->className()) == pageClass)
                ++pages;
        }
        QCOMPARE(pages, 1);
        QPointer<EditorWidgetBase> page = window->widget();
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pageClass);
        // The tone stretch page is a stretch-tuning page: it answers the
        // StretchTune category while it edits its window's set.
        QCOMPARE(int(page->category()), category == PS::ToneStretchTune ? int(PS::StretchTune) : category);
        QCOMPARE(page->psDataList(), &window->psDataList());
        QCOMPARE(page->psData(), window->psData());

        // The workspace's Preset list: its names and a last row without file.
        QStringList rows = DevWorkspace::presetNames(PS::Category(category));
        rows.append(QStringLiteral("//NA"));
        QCOMPARE(rowNames(window), rows);
        QCOMPARE(window->getCurrentPsName(), rows.first());
        QVERIFY(pageEnabled(window));
        QVERIFY(f.answers.boxes().isEmpty());

        // Asked again: the same window, raised.
        QCOMPARE(host->openWindow(PS::Category(category)), window.data());
        window->selectPsFile(1);
        QCOMPARE(window->getCurrentPsName(), rows.at(1));
        QVERIFY(f.answers.boxes().isEmpty());
        // The page goes with its window.
        host.reset();
        QVERIFY(!window);
        QVERIFY(!page);
    }

    // A set opened on the workspace and saved untouched keeps its file byte
    // for byte: opening a window writes nothing the user did not set. An
    // edit then is the one value the next save adds.
    void unchangedSetSavesTheSameFile_data()
    {
        QTest::addColumn<int>("category");
        // The lines a window writes into a set it shows once its set is
        // unlocked (the first row is shown before, and gets none): the tone
        // page marks its set changed, and the MIDI tables (areas 2 and 3)
        // store the volume they show.
        QTest::addColumn<QStringList>("added");
        for (const CategoryWindow &row : kov::ted::gui::categoryWindows()) {
            QStringList added;
            if (row.category == PS::Tone)
                added = QStringList{"|TONE_TONE_CHANGED|0\t1"};
            else if (row.category == PS::Table)
                added = QStringList{"0|TABLE_DAMPER|6\t128"};
            QTest::newRow(row.windowClass->className()) << int(row.category) << added;
        }
    }
    void unchangedSetSavesTheSameFile()
    {
        QFETCH(int, category);
        QFETCH(QStringList, added);
        const auto cat = PS::Category(category);
        ShellFixture f;
        QVERIFY(!DevWorkspace::write(f.dir.path()).isEmpty());
        DevWorkspace::applyTo(f.settings);
        // The third row's file holds every key at its default but those the
        // window adds.
        QMap<QString, QString> full;
        {
            kov::ted::data::PsDataContainer defaults(cat);
            for (const QString &key : kov::ted::data::PsAllParameterHandler::makeAllKeyList(cat))
                full.insert(key, defaults.getData(key));
        }
        QMap<QString, QString> withAdded = full;
        for (const QString &line : added) {
            full.remove(line.section(QLatin1Char('\t'), 0, 0));
            withAdded.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1));
        }
        const QString third = DevWorkspace::presetNames(cat).at(2);
        {
            kov::ted::data::PsDataContainer set(cat);
            set.setDumpedData(full);
            set.save(f.setPath(cat, third));
        }
        DevHostWindow host;
        EditorFormBase *window = host.openWindow(cat);
        QVERIFY(window);
        const QString name = window->getCurrentPsName();
        const QString file = f.setPath(cat, name);
        QVERIFY(QFileInfo::exists(file));
        const QByteArray before = fileBytes(file);

        QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
        QVERIFY(!fileBytes(file).contains("PATCH_ETC_CHANGED"));
        // The stage setting's zone units leave their saved flags as stored.
        QVERIFY(!fileBytes(file).contains("TONEDATA_SAVED"));
        QCOMPARE(fileBytes(file), before);
        QVERIFY(window->unsavedFileList().isEmpty());
        QVERIFY(f.answers.boxes().isEmpty());

        const QString key = kov::ted::data::PsAllParameterHandler::makeAllKeyList(cat).first();
        const QString value = window->psData()->getData(key) == QLatin1String("1") ? QStringLiteral("2")
                                                                                  : QStringLiteral("1");
        window->psData()->setData(key, value);
        QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
        kov::ted::data::PsDataContainer stored(cat);
        stored.load(file, name, PS::Preset, 0);
        QCOMPARE(stored.dumpedData(), (QMap<QString, QString>{{key, value}}));

        // A later row of a full file, saved untouched: the same file and the
        // window's own lines.
        window->selectPsFile(2);
        QCOMPARE(window->getCurrentPsName(), third);
        QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
        QVERIFY(f.answers.boxes().isEmpty());
        QVERIFY(window->unsavedFileList().isEmpty());
        kov::ted::data::PsDataContainer expected(cat);
        expected.setDumpedData(withAdded);
        const QString unexpected = lineDifferences(fileBytes(f.setPath(cat, third)), expected.toText());
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    // Every window on the workspace as the tool writes it, read through its
    // settings files as the developer host reads them: every list a page
    // fills from a list file has its items, and every stored value finds its
    // item, so no page logs a value it cannot show.
    void everyPageShowsItsLists_data() { unchangedSetSavesTheSameFile_data(); }
    void everyPageShowsItsLists()
    {
        QFETCH(int, category);
        ShellFixture f;
        const QString ini = DevWorkspace::write(f.dir.path());
        QVERIFY(!ini.isEmpty());
        kov::ted::data::Settings files(ini, true);
        kov::ted::data::Settings::s_current = &files;
        for (const char *key : {"LfoWaveListPath", "TableListPath", "StretchTuneListPath"})
            QVERIFY2(QFileInfo::exists(files.text(QLatin1String(key))), key);

        const MessageLog log;
        DevHostWindow host;
        EditorFormBase *window = host.openWindow(PS::Category(category));
        QVERIFY(window);
        QStringList failed = log.containing(QStringLiteral("Failed to Set Value"));
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
        for (QComboBox *combo : window->findChildren<QComboBox *>())
            QVERIFY2(combo->findText(QStringLiteral("/ERROR")) < 0, qPrintable(combo->objectName()));
    }

    // The file list's column titles show whole over the few rows of the
    // workspace's list, where room for the numbers alone is narrow.
    void fileListTitlesShowWhole_data() { unchangedSetSavesTheSameFile_data(); }
    void fileListTitlesShowWhole()
    {
        QFETCH(int, category);
        ShellFixture f;
        QVERIFY(!DevWorkspace::write(f.dir.path()).isEmpty());
        DevWorkspace::applyTo(f.settings);
        DevHostWindow host;
        EditorFormBase *window = host.openWindow(PS::Category(category));
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *list = window->psTreeWidget();
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("No"));
        const QStringList cut = kov::test::clippedTexts(list);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void categoriesWithoutWindow_data()
    {
        QTest::addColumn<int>("category");
        for (PS::Category c : {PS::Setup, PS::WaveData, PS::Dsp, PS::Keyscanner, PS::ScaleTune, PS::SMF,
                               PS::ArpeggioDir, PS::PhraseDir, PS::SongDir, PS::LcdController})
            QTest::newRow(qPrintable(PS::PsUtility::categoryInfo(c).name)) << int(c);
    }
    void categoriesWithoutWindow()
    {
        QFETCH(int, category);
        QVERIFY(!kov::ted::gui::categoryWindow(PS::Category(category)));
        QCOMPARE(DevHostWindow::categoryOfName(PS::PsUtility::categoryInfo(PS::Category(category)).name),
                 PS::CategoryNone);
        DevHostWindow host;
        QVERIFY(!host.openWindow(PS::Category(category)));
    }

    void hostListsTheWindows()
    {
        ShellFixture f;
        DevHostWindow host;
        QCOMPARE(host.windowList()->count(), 18);
        QCOMPARE(host.windowList()->item(2)->text(), QStringLiteral("Tone Editor"));
        QCOMPARE(DevHostWindow::categoryOfName(QStringLiteral("tone")), PS::Tone);
        // A page's request for another editor opens it at the named set.
        QVERIFY(!DevWorkspace::write(f.dir.path()).isEmpty());
        DevWorkspace::applyTo(f.settings);
        EditorFormBase *patch = host.openWindow(PS::Patch);
        const QString wanted = DevWorkspace::presetNames(PS::Tone).at(1);
        Q_EMIT patch->widget()->otherEditorRequired(int(PS::Tone), wanted);
        EditorFormBase *tone = host.window(PS::Tone);
        QVERIFY(tone);
        QCOMPARE(tone->getCurrentPsName(), wanted);
    }
};

KOV_FAMILY_TEST(TestCategoryWindows)
#include "tst_categorywindows.moc"
