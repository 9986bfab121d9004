// The Piano window's page: its LFO faders, two layer units with their key
// selection and copy, paste and paste-region of a key's splits, and the
// split units that follow the chosen key.
#include "dm/source/ps/PsIds.h"
#include "tests/developer/instrument/InstrumentPageFixture.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/instrument/PianoEditorWidget.h"
#include "toneeditor/gui/developer/instrument/PianoLayerWidget.h"
#include "toneeditor/gui/developer/instrument/PianoSplitWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using kov::test::child;
using kov::test::EditorTestHost;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;

namespace {

QString splitKey(int layer, int key, int split, const char *name)
{
    return QStringLiteral("%1:%2:%3|PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_%4|0")
        .arg(layer)
        .arg(key)
        .arg(split)
        .arg(QLatin1String(name));
}

} // namespace

class TestPianoPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundControls_data()
    {
        QTest::addColumn<int>("layer"); // -1: the page
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("key");
        QTest::newRow("filter auto delay") << -1 << "lfoFilterAutoDelay" << "5" << "|PIANO_LFO_LFO_FIL_AUTO_DELAY|0";
        QTest::newRow("amp auto delay") << -1 << "lfoAmpAutoDelay" << "5" << "|PIANO_LFO_LFO_AMP_AUTO_DELAY|0";
        QTest::newRow("vibrato rate") << -1 << "lfoVibRate" << "9" << "|PIANO_LFO_VIB_RATE|0";
        QTest::newRow("layer 1 volume") << 1 << "layerVolume" << "99" << "1|PIANO_PIANO_LAYER_VOLUME|0";
        QTest::newRow("layer 0 semitone") << 0 << "semitone" << "70" << "0|PIANO_PIANO_LAYER_PITCH_KEYCENT_PITCH_KEY|0";
        // The cent is shown raw, as stored (the Split page converts its cents).
        QTest::newRow("layer 0 cent raw") << 0 << "cent" << "65535" << "0|PIANO_PIANO_LAYER_PITCH_KEYCENT_PITCH_CENT|0";
    }
    void boundControls()
    {
        QFETCH(int, layer);
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(QString, key);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        EditorTestHost host;
        auto *page = host.build<PianoEditorWidget>(PS::Piano);
        QVERIFY(host.writes().isEmpty());
        EditorWidgetBase *owner = layer < 0 ? static_cast<EditorWidgetBase *>(page) : page->layers().at(layer);
        EditorPartsMixin *c = owner->findParts(control);
        kov::test::writesOnce(host, c, input, key, input);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(c->getWidgetValueAsString(), input);
    }

    void layersAndKeySelection()
    {
        EditorTestHost host;
        auto *page = host.build<PianoEditorWidget>(PS::Piano);
        QCOMPARE(page->layers().size(), 2);
        PianoLayerWidget *layer = page->layers().at(1);
        QCOMPARE(child<QGroupBox>(layer, "layerGroupBox")->title(), QStringLiteral("Layer 1"));
        QCOMPARE(layer->splitUnits().size(), 4);
        auto *set = page->psData();
        set->setData(splitKey(1, 60, 2, "LEVEL"), QStringLiteral("77"));
        host.clear();
        child<QComboBox>(layer, "keySelectComboBox")->setCurrentIndex(60);
        // A key switch writes nothing.
        QVERIFY(host.writes().isEmpty());
        QVERIFY(host.messages().isEmpty());
        QCOMPARE(child<SimpleFader>(layer, "keySelectFader")->m_value, 60u);
        QCOMPARE(layer->selectedKey(), 60u);
        PianoSplitWidget *split = layer->splitUnits().at(2);
        QCOMPARE(split->findParts(QStringLiteral("splitLevel"))->getWidgetValueAsString(), QStringLiteral("77"));
        split->findParts(QStringLiteral("velocityRangeTop"))->setValueFromString(QStringLiteral("90"));
        QCOMPARE(host.writes().size(), 1);
        QCOMPARE(host.writes().at(0).key, splitKey(1, 60, 2, "RANGE_TOP"));
        // The fader moves the list too.
        child<SimpleFader>(layer, "keySelectFader")->setValueFromString(QStringLiteral("61"));
        QCOMPARE(child<QComboBox>(layer, "keySelectComboBox")->currentIndex(), 61);
        QCOMPARE(split->findParts(QStringLiteral("splitLevel"))->makePsDataKey(set), splitKey(1, 61, 2, "LEVEL"));
    }

    void regionSelectorsKeepLowBelowHigh()
    {
        EditorTestHost host;
        auto *page = host.build<PianoEditorWidget>(PS::Piano);
        PianoLayerWidget *layer = page->layers().at(0);
        auto *low = child<QComboBox>(layer, "regionLowKeySelectComboBox");
        auto *high = child<QComboBox>(layer, "regionHighKeySelectComboBox");
        high->setCurrentIndex(40);
        low->setCurrentIndex(50);
        QCOMPARE(low->currentIndex(), 40);
        high->setCurrentIndex(10);
        QCOMPARE(high->currentIndex(), 40);
    }

    void copyAndPaste()
    {
        EditorTestHost host;
        auto *page = host.build<PianoEditorWidget>(PS::Piano);
        auto *set = page->psData();
        PianoLayerWidget *layer0 = page->layers().at(0);
        PianoLayerWidget *layer1 = page->layers().at(1);
        // A disabled layer's buttons do nothing; enable both.
        child<QCheckBox>(layer0, "layerEnable")->setChecked(true);
        child<QCheckBox>(layer1, "layerEnable")->setChecked(true);
        // Paste before any copy in this layer: "ERROR", nothing written.
        host.clear();
        child<QPushButton>(layer0, "pasteButton")->click();
        QVERIFY(!child<QLabel>(layer0, "errMsgLabel")->isHidden());
        QVERIFY(host.writes().isEmpty());

        for (int split = 0; split < 4; ++split)
            set->setData(splitKey(0, 0, split, "LEVEL"), QString::number(10 + split));
        child<QPushButton>(layer0, "copyButton")->click();
        QVERIFY(child<QLabel>(layer0, "errMsgLabel")->isHidden());
        QCOMPARE(child<QLabel>(layer0, "cpResourceLabel")->text(), child<QComboBox>(layer0, "keySelectComboBox")->itemText(0));
        // Layer 1 has not copied yet.
        child<QPushButton>(layer1, "pasteButton")->click();
        QVERIFY(!child<QLabel>(layer1, "errMsgLabel")->isHidden());

        child<QComboBox>(layer0, "keySelectComboBox")->setCurrentIndex(5);
        host.clear();
        child<QPushButton>(layer0, "pasteButton")->click();
        QCOMPARE(set->getData(splitKey(0, 5, 3, "LEVEL")), QStringLiteral("13"));
        QCOMPARE(layer0->splitUnits().at(3)->findParts(QStringLiteral("splitLevel"))->getWidgetValueAsString(),
                 QStringLiteral("13"));
        QCOMPARE(host.messages().size(), host.writes().size());

        // The buffer is shared: layer 0 pastes what layer 1 copied last,
        // while its label still names its own copy.
        set->setData(splitKey(1, 0, 0, "LEVEL"), QStringLiteral("99"));
        child<QPushButton>(layer1, "copyButton")->click();
        child<QPushButton>(layer0, "pasteButton")->click();
        QCOMPARE(set->getData(splitKey(0, 5, 0, "LEVEL")), QStringLiteral("99"));
        QCOMPARE(child<QLabel>(layer0, "cpResourceLabel")->text(), child<QComboBox>(layer0, "keySelectComboBox")->itemText(0));
    }

    void pasteRegionOfAFullKey()
    {
        EditorTestHost host;
        auto *page = host.build<PianoEditorWidget>(PS::Piano);
        auto *set = page->psData();
        PianoLayerWidget *layer = page->layers().at(0);
        child<QCheckBox>(layer, "layerEnable")->setChecked(true);
        const char *names[] = {"NUMBER", "RANGE_TOP", "LEVEL", "DAMPER_DISABLE"};
        for (int split = 0; split < 4; ++split)
            for (const char *name : names)
                set->setData(splitKey(0, 0, split, name), QStringLiteral("1"));
        child<QPushButton>(layer, "copyButton")->click();
        child<QComboBox>(layer, "regionHighKeySelectComboBox")->setCurrentIndex(127);
        host.clear();
        child<QPushButton>(layer, "pasteRegionButton")->click();
        QCOMPARE(host.writes().size(), 2048);
        QCOMPARE(set->getData(splitKey(0, 127, 3, "DAMPER_DISABLE")), QStringLiteral("1"));
        QCOMPARE(child<QLabel>(layer, "cpDestLabel")->text(),
                 child<QComboBox>(layer, "regionLowKeySelectComboBox")->itemText(0) + QStringLiteral(" - ")
                     + child<QComboBox>(layer, "regionHighKeySelectComboBox")->itemText(127));
    }

    void layerEnableDisablesTheLayer()
    {
        EditorTestHost host;
        auto *page = host.build<PianoEditorWidget>(PS::Piano);
        PianoLayerWidget *layer = page->layers().at(0);
        auto *enable = child<QCheckBox>(layer, "layerEnable");
        enable->setChecked(true);
        QVERIFY(child<QGroupBox>(layer, "layerGroupBox")->isEnabled());
        enable->setChecked(false);
        QVERIFY(!child<QGroupBox>(layer, "layerGroupBox")->isEnabled());
        QVERIFY(enable->isEnabled());
    }
};

KOV_FAMILY_TEST(TestPianoPage)
#include "tst_pianopage.moc"
