// The Drum window's page: drum-wide LFO and per-instrument controls, the
// instrument switch, the key-plus-fine pitch, copy and paste of an
// instrument, and the pitch envelope window.
#include "dm/source/ps/PsIds.h"
#include "tests/developer/instrument/InstrumentPageFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/instrument/DrumEditorWidget.h"
#include "toneeditor/gui/developer/instrument/EnvelopeKinds.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"

#include <QPushButton>
#include <QTest>

using kov::test::EditorTestHost;
using kov::test::fader;
using kov::test::shown;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;

namespace {

// Finds the combo box that picks the instrument under edit. Its index is also the instrument
// number in the data keys: index 5 gives keys that start with "5|", so the tests switch
// instruments by setting the index.
QComboBox *editTarget(DrumEditorWidget *page)
{
    return kov::test::child<QComboBox>(page, "assignKeySelect");
}

} // namespace

// Each test builds a fresh page in an EditorTestHost, which records the data keys written and the
// messages sent. Tests seed values straight into the page's set, drive a control or the instrument
// switch, then compare the records with the expected keys. host.clear() separates the seeding from
// the action under test, so its place in a test matters.
class TestDrumPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Control -> key written, message sent (instrument 0).
    void boundControls_data()
    {
        kov::test::addBoundControlColumns();
        // The text before the first bar of a key is its block, here instrument 0. Parameters with
        // several entries per instrument add a second number, as in "60:1".
        QTest::newRow("volume") << "volume" << "100" << "0|DRUM_DRUM_INSTRUMENTS_VOLUME|0" << "100";
        QTest::newRow("TVA decay level") << "tvaDecayLevel" << "7" << "0|DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_LEVEL|0"
                                         << "7";
        QTest::newRow("assign group") << "assignGroup" << "3" << "0|DRUM_DRUM_INSTRUMENTS_ASSIGN_GROUP|0" << "3";
        // The LFO belongs to the whole drum set, so its keys have nothing before the first bar and
        // don't change with the selected instrument.
        QTest::newRow("pitch LFO rate") << "lfoVibRate" << "20" << "|DRUM_DRUM_LFO_VIB_RATE|0" << "20";
        QTest::newRow("filter LFO after depth") << "lfoFilterAfterDepth" << "9" << "|DRUM_DRUM_LFO_LFO_FIL_AFTER_DEPTH|0"
                                                << "9";
    }
    void boundControls()
    {
        // The edit went to instrument 0, the one the page opens on.
        kov::test::checkBoundControl<DrumEditorWidget>(PS::Drum, [](EditorTestHost &, auto *page, const auto &) {
            QCOMPARE(editTarget(page)->currentIndex(), 0);
        });
    }

    // Coarse and fine shown -> stored pitch.
    void pitchWrite_data()
    {
        kov::test::addPitchColumns();
        // The stored word is coarse * 512 + fine: 2 * 512 + 0 = 1024.
        QTest::newRow("2, 0") << 2 << 0 << "1024";
        QTest::newRow("2, 100") << 2 << 100 << "1124";
        // A negative fine part lowers the sum: 3 * 512 - 212 = 1324.
        QTest::newRow("3, -212") << 3 << -212 << "1324";
        // Below the lowest pitch the word holds: the lowest, never a wrap.
        QTest::newRow("-64, -1") << -64 << -1 << "32768";
        // -64 * 512 = -32768, the lowest signed 16-bit value, which is stored as the unsigned
        // decimal 32768. One cent lower would no longer fit, so the row above expects the same
        // word.
        QTest::newRow("-64, 0") << -64 << 0 << "32768";
    }
    void pitchWrite()
    {
        EditorTestHost host;
        auto *page = host.build<DrumEditorWidget>(PS::Drum);
        // The page opens on instrument 0, so moving to 5 first shows that the pitch key follows
        // the selection.
        editTarget(page)->setCurrentIndex(5);
        kov::test::pitchWritesOnce(host, page, "dcoCoarse", "dcoFine",
                                   QStringLiteral("5|DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT|0"));
    }

    // An edit of either pitch half: the pair shows what a reload shows.
    void pitchPairShowsWhatAReloadShows_data()
    {
        kov::test::addPitchPairEditColumns();
        // The raw 812 less 512 gives 300. That is more than half of a 512 step, so the pair has to
        // move to coarse 1, fine -212, because 512 - 212 = 300.
        QTest::newRow("fine typed past half a step") << "fine" << "812" << 0 << 300;
        // One notch takes the stored pitch from 256, exactly half a step, to 257, which is nearer
        // to coarse 1: 512 - 255 = 257.
        QTest::newRow("fine a wheel notch past half a step") << "fine" << "wheel:+1" << 256 << 257;
    }
    void pitchPairShowsWhatAReloadShows()
    {
        kov::test::pitchPairShowsWhatAReloadShows<DrumEditorWidget>(
            PS::Drum, "dcoCoarse", "dcoFine", QStringLiteral("5|DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT|0"),
            [](DrumEditorWidget *page) { editTarget(page)->setCurrentIndex(5); });
    }

    void pitchShow_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("coarse");
        QTest::addColumn<int>("fine");
        QTest::newRow("1124") << "1124" << 2 << 100;
        // 1324 could also be read as coarse 2, fine 300. The nearest coarse step wins, which gives
        // 3 and -212.
        QTest::newRow("1324") << "1324" << 3 << -212;
        // Text that doesn't parse as a number shows as pitch 0, not as an error or as leftover
        // values.
        QTest::newRow("not a number") << "x" << 0 << 0;
    }
    void pitchShow()
    {
        QFETCH(QString, stored);
        EditorTestHost host;
        auto *page = host.build<DrumEditorWidget>(PS::Drum);
        // The value goes into the set behind the controls, and reload() then brings it to the
        // faders.
        page->psData()->setData(QStringLiteral("0|DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT|0"), stored);
        page->reload();
        kov::test::showsPitch(page, "dcoCoarse", "dcoFine");
    }

    void instrumentSwitchWritesNothing()
    {
        EditorTestHost host;
        auto *page = host.build<DrumEditorWidget>(PS::Drum);
        auto *set = page->psData();
        // Instrument 60 gets its values while 0 is still selected, so they can reach the controls
        // only through the switch below.
        set->setData(QStringLiteral("60|DRUM_DRUM_INSTRUMENTS_VOLUME|0"), QStringLiteral("33"));
        set->setData(QStringLiteral("60:1|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL|0"), QStringLiteral("99"));
        host.clear();
        editTarget(page)->setCurrentIndex(60);
        QVERIFY(host.writes().isEmpty());
        QVERIFY(host.messages().isEmpty());
        QCOMPARE(page->findParts(QStringLiteral("volume"))->getWidgetValueAsString(), QStringLiteral("33"));
        // Controls rebuild their key from the selected instrument. Numbered ones keep their own
        // second index, so splitUiNumber2 becomes "60:2", while the drum-wide LFO key stays
        // without a block.
        QCOMPARE(page->findParts(QStringLiteral("dcoFine"))->makePsDataKey(set),
                 QStringLiteral("60|DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT|0"));
        QCOMPARE(page->findParts(QStringLiteral("splitUiNumber2"))->makePsDataKey(set),
                 QStringLiteral("60:2|DRUM_DRUM_INSTRUMENTS_SPLITS_NUMBER|0"));
        QCOMPARE(page->findParts(QStringLiteral("lfoVibRate"))->makePsDataKey(set),
                 QStringLiteral("|DRUM_DRUM_LFO_VIB_RATE|0"));
        // The pitch window has its own instrument number, which the page must pass on. Otherwise
        // the window would go on editing the previous instrument.
        QCOMPARE(page->pitchWindow()->drumInstBlock, 60);
        QCOMPARE(page->pitchWindow()->stepUnits().at(1)->level()->m_value, 99u);
        // The window edits instrument 60 now.
        page->pitchWindow()->stepUnits().at(1)->rate()->setValueFromString(QStringLiteral("5"));
        QCOMPARE(host.writes().last().key, QStringLiteral("60:1|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE|0"));
        // Undo after switching back writes the recorded key.
        editTarget(page)->setCurrentIndex(0);
        // The edit is made on instrument 0 and undone while 7 is selected. An undo that built its
        // key from the current selection would write "7|" and change the wrong instrument.
        page->findParts(QStringLiteral("volume"))->setValueFromString(QStringLiteral("10"));
        editTarget(page)->setCurrentIndex(7);
        host.clear();
        page->undoCurrentData();
        QCOMPARE(host.writes().size(), 1);
        QCOMPARE(host.writes().at(0).key, QStringLiteral("0|DRUM_DRUM_INSTRUMENTS_VOLUME|0"));
    }

    void instSelectStaysInTheDrumSet()
    {
        EditorTestHost host;
        auto *page = host.build<DrumEditorWidget>(PS::Drum);
        auto *combo = page->findChild<PsLookupComboBox *>(QStringLiteral("splitUiNumber3"));
        // The combo box looks up entries of the Split category, but the chosen number is a drum
        // parameter. The two categories must not be mixed up when the key is built.
        QCOMPARE(combo->editorCategory, int(PS::Split));
        auto *c = page->findParts(QStringLiteral("splitUiNumber3"));
        host.clear();
        c->setValueWithForceSignal(QVariant(0));
        for (const auto &w : host.writes()) {
            // The parameter must be the drum's split number. The full key then pins instrument 0
            // and index 3, the number in the control's name.
            QVERIFY2(page->psData()->extractPsIdFromKey(w.key) == PS::Id::Drum::DRUM_DRUM_INSTRUMENTS_SPLITS_NUMBER,
                     qPrintable(w.key));
            QCOMPARE(w.key, QStringLiteral("0:3|DRUM_DRUM_INSTRUMENTS_SPLITS_NUMBER|0"));
        }
    }

    void copyAndPasteAnInstrument()
    {
        EditorTestHost host;
        auto *page = host.build<DrumEditorWidget>(PS::Drum);
        auto *set = page->psData();
        // The source covers plain values, an indexed split value, and two values that a paste must
        // leave out: the pitch envelope level and the SPLITS_UI_NUMBER.
        set->setData(QStringLiteral("36|DRUM_DRUM_INSTRUMENTS_VOLUME|0"), QStringLiteral("11"));
        set->setData(QStringLiteral("36|DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT|0"), QStringLiteral("1124"));
        set->setData(QStringLiteral("36:2|DRUM_DRUM_INSTRUMENTS_SPLITS_RANGE_TOP|0"), QStringLiteral("50"));
        set->setData(QStringLiteral("36:1|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL|0"), QStringLiteral("3"));
        set->setData(QStringLiteral("36|DRUM_DRUM_INSTRUMENTS_SPLITS_UI_NUMBER|0"), QStringLiteral("4"));
        // The target starts with values that differ from the source, 200 against 3 and 9 against
        // 4, so a wrongly copied parameter would show.
        set->setData(QStringLiteral("38:1|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL|0"), QStringLiteral("200"));
        set->setData(QStringLiteral("38|DRUM_DRUM_INSTRUMENTS_SPLITS_UI_NUMBER|0"), QStringLiteral("9"));
        editTarget(page)->setCurrentIndex(36);
        page->copyCurrentInstBlock();
        editTarget(page)->setCurrentIndex(38);
        // Cleared after the switch to 38, so the writes checked next come from the paste alone.
        host.clear();
        page->pasteCurrentInstBlock();
        QVERIFY(!host.writes().isEmpty());
        QCOMPARE(set->getData(QStringLiteral("38|DRUM_DRUM_INSTRUMENTS_VOLUME|0")), QStringLiteral("11"));
        QCOMPARE(set->getData(QStringLiteral("38|DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT|0")), QStringLiteral("1124"));
        QCOMPARE(set->getData(QStringLiteral("38:2|DRUM_DRUM_INSTRUMENTS_SPLITS_RANGE_TOP|0")), QStringLiteral("50"));
        // The paste leaves the target's envelope level and SPLITS_UI_NUMBER as they were, while
        // the split range keeps its index and moves from 36:2 to 38:2.
        QCOMPARE(set->getData(QStringLiteral("38:1|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL|0")), QStringLiteral("200"));
        QCOMPARE(set->getData(QStringLiteral("38|DRUM_DRUM_INSTRUMENTS_SPLITS_UI_NUMBER|0")), QStringLiteral("9"));
        QCOMPARE(page->findParts(QStringLiteral("volume"))->getWidgetValueAsString(), QStringLiteral("11"));
        // The faders must follow the paste without a reload() here: 1124 - 2 * 512 leaves a fine
        // part of 100.
        QCOMPARE(shown(fader(page, "dcoFine")), 100);
    }

    void pitchWindowButtonAndPublishedView()
    {
        EditorTestHost host;
        auto *page = host.build<DrumEditorWidget>(PS::Drum);
        auto *button = page->findChild<QPushButton *>(QStringLiteral("pitchEnvButton"));
        // The envelope editor is a top-level window, so its isVisible() doesn't depend on the page
        // being shown.
        QVERIFY(page->pitchWindow()->isWindow());
        QVERIFY(page->pitchWindow()->isHidden());
        QVERIFY(button->isEnabled());
        // The button is disabled while the window is open and comes back when the window closes,
        // so the page must notice the close itself.
        button->click();
        QVERIFY(page->pitchWindow()->isVisible());
        QVERIFY(!button->isEnabled());
        page->pitchWindow()->close();
        QVERIFY(button->isEnabled());

        // The page is never shown in this test, so isVisible() would be false for its children in
        // any case. isHidden() tells which ones were hidden explicitly.
        page->setupForPublish();
        for (const char *name : {"chorusSend", "chorusSendLabel", "lineSelect", "lineSelectLabel"})
            QVERIFY2(page->findChild<QWidget *>(QLatin1String(name))->isHidden(), name);
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("volume"))->isHidden());
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("splitWidget"))->isHidden());
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included here. Qt Test finds
// the private slots through that meta-object.
KOV_FAMILY_TEST(TestDrumPage)
#include "tst_drumpage.moc"
