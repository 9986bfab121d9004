// The Melody window's page: its controls, the DCO number list, eight split
// units and copy and paste of a split.
#include "dm/source/ps/PsIds.h"
#include "tests/developer/instrument/InstrumentPageFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/instrument/MelodyEditorWidget.h"
#include "toneeditor/gui/developer/instrument/MelodySplitUnitWidget.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"

#include <QGroupBox>
#include <QTest>

using kov::test::EditorTestHost;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;

// The tests work on both the page's own controls and those of its split units, which share one
// data container. Page keys start with a bare "|", while a split's keys carry its index in front,
// as in "3|". The host records writes and messages separately, which lets the tests compare what
// is stored with what is sent.
class TestMelodyPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundControls_data()
    {
        // Stored text and sent number have columns of their own because they can differ, as they
        // do for the DCO number.
        QTest::addColumn<int>("unit"); // -1: the page
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<quint32>("sent");
        QTest::newRow("volume") << -1 << "volume" << "90" << "|MELODY_VOLUME|0" << "90" << 90u;
        QTest::newRow("redamper") << -1 << "redamper" << "1" << "|MELODY_REDAMPER_ENABLE|0" << "1" << 1u;
        // Shown "1" and "2", stored as their texts, sent as 0 and 1.
        QTest::newRow("DCO number 2") << -1 << "dcoNumber" << "2" << "|MELODY_DCO_NUMBER|0" << "2" << 1u;
        QTest::newRow("filter after depth") << -1 << "lfoFilterAfterDepth" << "70" << "|MELODY_LFO_LFO_FIL_AFTER_DEPTH|0"
                                            << "70" << 70u;
        // Index 3 must turn up as the key's prefix; the row for unit 7 does the same for the last
        // of the eight splits.
        QTest::newRow("split 3 key low") << 3 << "keyRangeLow" << "20" << "3|MELODY_MELODY_SPLITS_KEY_RANGE_LOW|0"
                                         << "20" << 20u;
        QTest::newRow("split 7 velocity high") << 7 << "velocityRangeHigh" << "100"
                                               << "7|MELODY_MELODY_SPLITS_VELOCITY_RANGE_HIGH|0" << "100" << 100u;
    }
    void boundControls()
    {
        QFETCH(int, unit);
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(quint32, sent);
        // The pattern matches any non-empty warning, so one logged from here on fails the row. It
        // is set before the page is built so that warnings from construction count too.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        EditorTestHost host;
        auto *page = host.build<MelodyEditorWidget>(PS::Melody);
        // Building the page must write nothing; this also means that the write checked below comes
        // from the edit.
        QVERIFY(host.writes().isEmpty());
        // The cast gives both branches a common type, since page and split unit are separate
        // classes that meet only in the base.
        EditorWidgetBase *owner = unit < 0 ? static_cast<EditorWidgetBase *>(page) : page->splitUnits().at(unit);
        EditorPartsMixin *c = owner->findParts(control);
        kov::test::writesOnce(host, c, input, key, stored);
        // Without this return, a failure in the helper would let the code go on to
        // messages().at(0), which is out of range when nothing was sent.
        if (QTest::currentTestFailed())
            return;
        // The control must still show the text that was entered, while the message carries the raw
        // number: DCO number "2" is shown as 2 and sent as 1.
        QCOMPARE(c->getWidgetValueAsString(), input);
        QCOMPARE(host.messages().at(0).value(), sent);
    }

    void splitUnits()
    {
        EditorTestHost host;
        auto *page = host.build<MelodyEditorWidget>(PS::Melody);
        QCOMPARE(page->splitUnits().size(), 8);
        // The titles count from 0, the same index the keys use, so the last unit is titled 7.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(page->splitUnits().at(i)->findChild<QGroupBox *>(QStringLiteral("rootGroupBox"))->title(),
                     QString::number(i));
        // The split number box must list entries of the Split category, not of Melody, as a melody
        // split refers to a split by number.
        auto *number = page->splitUnits().at(4)->findChild<PsLookupComboBox *>(QStringLiteral("splitNumber"));
        QCOMPARE(number->editorCategory, int(PS::Split));
    }

    void copyAndPasteASplit()
    {
        EditorTestHost host;
        auto *page = host.build<MelodyEditorWidget>(PS::Melody);
        auto *set = page->psData();
        // Split 2 gets values that are then looked for in split 5, which shows that both the key
        // range and the velocity range travel with the copy.
        set->setData(QStringLiteral("2|MELODY_MELODY_SPLITS_KEY_RANGE_LOW|0"), QStringLiteral("30"));
        set->setData(QStringLiteral("2|MELODY_MELODY_SPLITS_VELOCITY_RANGE_HIGH|0"), QStringLiteral("90"));
        set->setData(QStringLiteral("2|MELODY_MELODY_SPLITS_NUMBER|0"), set->getData(QStringLiteral("2|MELODY_MELODY_SPLITS_NUMBER|0")));
        page->splitUnits().at(2)->copyCurrentSplit();
        // Drops what the setup and the copy recorded, so the checks on writes and messages below
        // cover the paste alone.
        host.clear();
        page->splitUnits().at(5)->pasteCurrentSplit();
        QCOMPARE(set->getData(QStringLiteral("5|MELODY_MELODY_SPLITS_KEY_RANGE_LOW|0")), QStringLiteral("30"));
        QCOMPARE(set->getData(QStringLiteral("5|MELODY_MELODY_SPLITS_VELOCITY_RANGE_HIGH|0")), QStringLiteral("90"));
        // The target's control must show the pasted value with no reload called by the test.
        QCOMPARE(page->splitUnits().at(5)->findParts(QStringLiteral("keyRangeLow"))->getWidgetValueAsString(),
                 QStringLiteral("30"));
        // The copied keys have to be rewritten from prefix "2|" to "5|"; a write to any other
        // split or to the page itself fails here and names the key.
        for (const auto &w : host.writes())
            QVERIFY2(w.key.startsWith(QLatin1String("5|")), qPrintable(w.key));
        // Every pasted value must also be sent, one message for each write.
        QCOMPARE(host.messages().size(), host.writes().size());
        // The source keeps its value: a paste copies the split and does not move it.
        QCOMPARE(set->getData(QStringLiteral("2|MELODY_MELODY_SPLITS_KEY_RANGE_LOW|0")), QStringLiteral("30"));
    }
};

KOV_FAMILY_TEST(TestMelodyPage)
#include "tst_melodypage.moc"
