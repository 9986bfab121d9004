// The eighteen category windows, opened through the developer host on a
// generated workspace, and the categories that have none.
#include "tests/developer/shell/ShellFixture.h"
#include "tests/developer/shell/ShellHelpers.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/developer/shell/CategoryWindows.h"
#include "tools/devhost/DevHostWindow.h"
#include "tools/devworkspace/DevWorkspace.h"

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
            {"PatchEditor", PS::Patch, "Patch Editor", "PatchEditorWidgetForPublish"},
            {"ToneEditor", PS::Tone, "Tone Editor", "ToneEditorWidget"},
            {"PianoEditor", PS::Piano, "Piano Editor", "PianoEditorWidget"},
            {"MelodyEditor", PS::Melody, "Melody Editor", "MelodyEditorWidget"},
            {"DrumEditor", PS::Drum, "Drum Editor", "DrumEditorWidget"},
            {"LMPianoEditor", PS::LMPiano, "LMPiano Editor", "LMPianoEditorWidget"},
            {"LMMelodyEditor", PS::LMMelody, "LMMelody Editor", "LMMelodyEditorWidget"},
            {"LayerToneEditor", PS::LayerTone, "LayerTone Editor", "LayerToneEditorWidgetForPublish"},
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
