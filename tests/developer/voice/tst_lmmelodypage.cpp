// The LM melody page: set-wide and LFO controls (headings as laid out),
// eight melody splits of four velocity splits each on their block paths,
// key-range copy and paste between splits (sent, one undo step), and the
// velocity split's "Open Editor" reaching the page's owner.
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditChecks.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/ReloadChecks.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/voice/LMMelodyEditorWidget.h"
#include "toneeditor/gui/developer/voice/LMMelodySplitUnitWidget.h"
#include "toneeditor/gui/developer/voice/LMMelodyVelocitySplitUnitWidget.h"
#include "toneeditor/gui/developer/voice/LMPianoEditorWidget.h"
#include "toneeditor/gui/developer/voice/ResonatorEditorWidget.h"
#include "toneeditor/gui/developer/voice/StretchTuneEditorWidget.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/SimpleFaderLineEdit.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/pages/tone/LFOWaveSelectWidget.h"

#include <QGroupBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using kov::test::EditorTestHost;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
using namespace PS::Id::LMMelody;

namespace {

// The page's sub units 0 to 7 are the melody splits and 8 and 9 the LFO wave selectors, for which
// the cast gives null. Apart from unitsInOrder, the callers use the result without a check.
LMMelodySplitUnitWidget *splitOf(LMMelodyEditorWidget *page, int split)
{
    return qobject_cast<LMMelodySplitUnitWidget *>(page->subUnits().at(split));
}

// Goes down two levels: the split by its place on the page, then the velocity split (0 to 3) by
// its place in that split. The split is dereferenced at once, so it has to exist before this is
// called.
LMMelodyVelocitySplitUnitWidget *velocityOf(LMMelodyEditorWidget *page, int split, int velocitySplit)
{
    return qobject_cast<LMMelodyVelocitySplitUnitWidget *>(splitOf(page, split)->subUnits().at(velocitySplit));
}

} // namespace

// There is no member and no init function: each test builds its own host and page, so edits, undo
// steps and recorded writes do not carry over from one test to the next.
class TestLMMelodyPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds the data slot by name: it must be called like its test with "_data" added. It
    // runs first, and the test then runs once for each row.
    void controls_data();
    void controls();
    void unitsInOrder();
    void shownValues_data();
    void shownValues();
    void copyAndPasteAKeyRange();
    void pasteBeforeCopyWritesNothing();
    void openEditorReachesThePage();
    void reloadShowsTheSet_data();
    void reloadShowsTheSet();
};

// The key and the block hold the same path in two forms. "5:2|...|0" goes with {5, 2}, "5|...|0"
// with {5}, and a control of the page itself has nothing before the first bar and an empty block.
void TestLMMelodyPage::controls_data()
{
    QTest::addColumn<int>("split");         // -1: the page's own control
    QTest::addColumn<int>("velocitySplit"); // -1: the split unit's own control
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVector<unsigned short>>("block");

    // The two indices differ, so a path built the wrong way round, 2:5 for 5:2, would not pass.
    QTest::newRow("velocity split 5:2 level") << 5 << 2 << "maxLevel" << "99"
                                              << "5:2|LMMELODY_MELODY_SPLITS_VELO_SPLITS_MAX_LEVEL|0"
                                              << QVector<unsigned short>{5, 2};
    QTest::newRow("velocity split 0:3 curve depth") << 0 << 3 << "contLevelDepth" << "12"
                                                    << "0:3|LMMELODY_MELODY_SPLITS_VELO_SPLITS_CONT_LEVEL_DEPTH|0"
                                                    << QVector<unsigned short>{0, 3};
    // With -1 for the velocity split, the control is looked up in split unit 5 itself and the path
    // has one element.
    QTest::newRow("split 5 low key") << 5 << -1 << "keyRangeLow" << "100" << "5|LMMELODY_MELODY_SPLITS_KEY_RANGE_LOW|0"
                                     << QVector<unsigned short>{5};
    QTest::newRow("split 5 high key below the low") << 5 << -1 << "keyRangeHigh" << "60"
                                                    << "5|LMMELODY_MELODY_SPLITS_KEY_RANGE_HIGH|0"
                                                    << QVector<unsigned short>{5};
    // Here the control name and the key agree, both being the amp's; it is the heading over the
    // control that says "[Filter]". The next row is the mirror case. Changing the key to match the
    // heading would break the binding checked here.
    QTest::newRow("[Filter] Auto Delay is the amp's") << -1 << -1 << "lfoAmpAutoDelay" << "5"
                                                      << "|LMMELODY_LFO_LFO_AMP_AUTO_DELAY|0" << QVector<unsigned short>{};
    QTest::newRow("[Amp] Auto Delay is the filter's") << -1 << -1 << "lfoFilterAutoDelay" << "5"
                                                      << "|LMMELODY_LFO_LFO_FIL_AUTO_DELAY|0" << QVector<unsigned short>{};
    QTest::newRow("DCO number 2") << -1 << -1 << "dcoNumber" << "2" << "|LMMELODY_DCO_NUMBER|0" << QVector<unsigned short>{};
    QTest::newRow("redamper") << -1 << -1 << "redamper" << "1" << "|LMMELODY_REDAMPER_ENABLE|0" << QVector<unsigned short>{};
}

void TestLMMelodyPage::controls()
{
    QFETCH(int, split);
    QFETCH(int, velocitySplit);
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, key);
    QFETCH(QVector<unsigned short>, block);

    // The pattern matches any warning that has text. It is set before the page is built, so a
    // warning while the page is being built fails the row too.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    EditorTestHost host;
    auto *page = host.build<LMMelodyEditorWidget>(PS::LMMelody);
    EditorWidgetBase *unit = page;
    // A split of -1 leaves the page itself as the unit to search. Otherwise the row names either
    // the velocity split or, with -1 there, the split unit. The search starts at that unit because
    // all splits use the same control names. The cast gives both branches of the conditional a
    // common type.
    if (split >= 0)
        unit = velocitySplit >= 0 ? static_cast<EditorWidgetBase *>(velocityOf(page, split, velocitySplit)) : splitOf(page, split);
    kov::test::keepsEdit(host, unit->findParts(control), input, key, PS::LMMelody);
    // A failed check inside a helper returns from the helper and not from this test. Without this
    // exit the next line could read the first message of an empty list.
    if (QTest::currentTestFailed())
        return;
    // The key covers what was written to the set; this covers the path carried by the message that
    // was sent.
    QCOMPARE(host.messages().at(0).block, block);
}

void TestLMMelodyPage::unitsInOrder()
{
    EditorTestHost host;
    auto *page = host.build<LMMelodyEditorWidget>(PS::LMMelody);
    // These are the page's own controls. The 32 velocity splits alone have more than 21 between
    // them, so the controls of the sub units are not in this list.
    QCOMPARE(page->partsList().size(), 21);
    const QList<EditorWidgetBase *> units = page->subUnits();
    // Eight melody splits and two wave selectors.
    QCOMPARE(units.size(), 10);
    for (int i = 0; i < 8; ++i) {
        LMMelodySplitUnitWidget *split = splitOf(page, i);
        // This has to come before the inner loop, since velocityOf() dereferences the same split.
        QVERIFY(split);
        QCOMPARE(split->category(), PS::LMMelody);
        // The title counts from 0, like the index in the key, so the box titled 5 edits the keys
        // that start with "5".
        QCOMPARE(split->findChild<QGroupBox *>(QStringLiteral("rootGroupBox"))->title(), QString::number(i));
        QCOMPARE(split->subUnits().size(), 4);
        for (int j = 0; j < 4; ++j) {
            LMMelodyVelocitySplitUnitWidget *velocity = velocityOf(page, i, j);
            QVERIFY(velocity);
            QCOMPARE(velocity->category(), PS::LMMelody);
            QCOMPARE(velocity->findChild<QGroupBox *>(QStringLiteral("groupBox"))->title(),
                     QStringLiteral("Velo Split %1").arg(j));
        }
    }
    // The selectors come after the splits. If they moved to the front, splitOf() would count from
    // the wrong place and every test that uses it would get the wrong unit or null.
    QVERIFY(qobject_cast<LFOWaveSelectWidget *>(units.at(8)));
    QVERIFY(qobject_cast<LFOWaveSelectWidget *>(units.at(9)));
    // No copy or paste entry is offered on the page.
    QVERIFY(page->actions().isEmpty());
    // The group box around the splits can hold actions of its own, so an empty list on the page
    // would not be enough.
    QVERIFY(page->findChild<QGroupBox *>(QStringLiteral("splitGroupBox"))->actions().isEmpty());
}

void TestLMMelodyPage::shownValues_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // The shown value is the stored one less 128: 0 gives -128, 128 gives 0 and 255 gives 127.
    QTest::newRow("vibrato auto depth 0") << "lfoVibAutoDepth" << "0" << "-128";
    QTest::newRow("vibrato auto depth default") << "lfoVibAutoDepth" << "128" << "0";
    QTest::newRow("vibrato auto depth 255") << "lfoVibAutoDepth" << "255" << "127";
    // This depth has half the range and is shown less 64: 0 gives -64 and 127 gives 63.
    QTest::newRow("vibrato after depth 0") << "lfoVibAfterDepth" << "0" << "-64";
    QTest::newRow("vibrato after depth 127") << "lfoVibAfterDepth" << "127" << "63";
}

void TestLMMelodyPage::shownValues()
{
    QFETCH(QString, control);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    EditorTestHost host;
    auto *page = host.build<LMMelodyEditorWidget>(PS::LMMelody);
    // The control takes the stored value, not the shown one. The offset appears in the fader's
    // line edit, which is why the text is read there.
    page->findParts(control)->setValueFromString(stored);
    QCOMPARE(page->findChild<SimpleFader *>(control)->lineEdit()->text(), shown);

    // The DCO numbers are named 1 and 2.
    auto *dco = page->findChild<QComboBox *>(QStringLiteral("dcoNumber"));
    QCOMPARE(dco->count(), 2);
    // With a number, setData() takes the value first and the key second; with two strings, as in
    // copyAndPasteAKeyRange, the key comes first. The value goes straight into the set, and
    // reload() then brings it to the box.
    page->psData()->setData(1u, QStringLiteral("|LMMELODY_DCO_NUMBER|0"));
    page->reload();
    QCOMPARE(dco->currentText(), QStringLiteral("2"));
    // The box shows "2" by now, so reading "1" after this proves a change and not just a starting
    // state.
    page->psData()->setData(0u, QStringLiteral("|LMMELODY_DCO_NUMBER|0"));
    page->reload();
    QCOMPARE(dco->currentText(), QStringLiteral("1"));
}

void TestLMMelodyPage::copyAndPasteAKeyRange()
{
    EditorTestHost host;
    auto *page = host.build<LMMelodyEditorWidget>(PS::LMMelody);
    kov::ted::data::PsDataContainer *set = page->psData();
    // Split 2 gets a key range to copy. The levels of velocity split 1 differ between source and
    // target, 11 against 22, so that a paste reaching further than the key range would be seen.
    set->setData(QStringLiteral("2|LMMELODY_MELODY_SPLITS_KEY_RANGE_LOW|0"), QStringLiteral("30"));
    set->setData(QStringLiteral("2|LMMELODY_MELODY_SPLITS_KEY_RANGE_HIGH|0"), QStringLiteral("50"));
    set->setData(QStringLiteral("2:1|LMMELODY_MELODY_SPLITS_VELO_SPLITS_MAX_LEVEL|0"), QStringLiteral("11"));
    set->setData(QStringLiteral("5:1|LMMELODY_MELODY_SPLITS_VELO_SPLITS_MAX_LEVEL|0"), QStringLiteral("22"));
    // An edit on a third split comes before the paste. The count taken after it then shows that
    // the paste does not join this earlier step, and that its two values do not make two steps.
    splitOf(page, 3)->findParts(QStringLiteral("keyRangeLow"))->setValueFromString(QStringLiteral("4"));
    const int records = page->getCurrentUndoBuffer()->count();

    splitOf(page, 2)->copyCurrentSplit();
    // Cleared after the copy, so the writes counted below are those of the paste.
    host.clear();
    splitOf(page, 5)->pasteCurrentSplit();
    // Two values are written, the high key first and then the low key, and each is sent. The order
    // is part of what is checked.
    QCOMPARE(host.writes().size(), 2);
    QCOMPARE(host.writes().at(0).key, QStringLiteral("5|LMMELODY_MELODY_SPLITS_KEY_RANGE_HIGH|0"));
    QCOMPARE(host.writes().at(0).value, QStringLiteral("50"));
    QCOMPARE(host.writes().at(1).key, QStringLiteral("5|LMMELODY_MELODY_SPLITS_KEY_RANGE_LOW|0"));
    QCOMPARE(host.writes().at(1).value, QStringLiteral("30"));
    QCOMPARE(host.messages().size(), 2);
    // Still 22 and not the 11 of split 2: the velocity splits stay out of the paste.
    QCOMPARE(set->getData(QStringLiteral("5:1|LMMELODY_MELODY_SPLITS_VELO_SPLITS_MAX_LEVEL|0")), QStringLiteral("22"));
    QCOMPARE(splitOf(page, 5)->findParts(QStringLiteral("keyRangeLow"))->getWidgetValueAsString(), QStringLiteral("30"));
    // The paste is one step of its own.
    QCOMPARE(page->getCurrentUndoBuffer()->count(), records + 1);
}

// Nothing has been copied on this page. The test before it did copy, in the same process but on
// another page, so a copied key range must not outlive its page.
void TestLMMelodyPage::pasteBeforeCopyWritesNothing()
{
    EditorTestHost host;
    auto *page = host.build<LMMelodyEditorWidget>(PS::LMMelody);
    host.clear();
    splitOf(page, 5)->pasteCurrentSplit();
    QVERIFY(host.writes().isEmpty());
    QVERIFY(host.messages().isEmpty());
}

void TestLMMelodyPage::openEditorReachesThePage()
{
    EditorTestHost host;
    auto *page = host.build<LMMelodyEditorWidget>(PS::LMMelody);
    // The request starts two levels down, in a velocity split, and the spy listens on the page, so
    // it has to be passed up through both levels to be counted.
    QSignalSpy requests(page, &EditorWidgetBase::otherEditorRequired);
    auto *box = velocityOf(page, 6, 3)->findChild<PsLookupComboBox *>(QStringLiteral("splitNumber"));
    QCOMPARE(box->editorCategory, int(PS::Split));
    // Called directly in place of a user's action.
    box->onTrigger();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).at(0).toInt(), int(PS::Split));
    // The line above would still pass if the category were renumbered; the plain 12 pins the
    // number itself.
    QCOMPARE(requests.at(0).at(0).toInt(), 12);
    // The second argument is the text the box shows, which tells the receiver which entry to open.
    QCOMPARE(requests.at(0).at(1).toString(), box->currentText());
}

// The voice pages show a loaded image, whatever they showed before.
void TestLMMelodyPage::reloadShowsTheSet_data()
{
    // Each row pairs a name with a function that builds one page class under its category. The
    // test is the same for all four pages, so a further voice page needs no more than a row here.
    kov::test::addReloadRows({{"LM melody", &kov::test::makePage<LMMelodyEditorWidget, PS::LMMelody>},
                              {"LM piano", &kov::test::makePage<LMPianoEditorWidget, PS::LMPiano>},
                              {"resonator", &kov::test::makePage<ResonatorEditorWidget, PS::Resonator>},
                              {"stretch tune", &kov::test::makePage<StretchTuneEditorWidget, PS::StretchTune>}});
}

void TestLMMelodyPage::reloadShowsTheSet()
{
    EditorTestHost host;
    kov::test::runReloadRow(host);
}

// The include below is needed because the Q_OBJECT class is defined in this .cpp; without it the
// class would have no meta object and the link would fail.
KOV_FAMILY_TEST(TestLMMelodyPage)
#include "tst_lmmelodypage.moc"
