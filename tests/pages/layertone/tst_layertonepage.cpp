// The layer-tone page: its split list read once, its own controls, the
// Init-By-Wave switch of the plain page and the switch editor of the
// published one, the zone's identifiers, the 1600 split numbers, the lent
// tone widgets and the envelope areas opened on all six oscillators.
#include "dm/source/ps/PsIds.h"
#include "tests/pages/PageGuards.h"
#include "tests/support/EditChecks.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "tests/pages/layertone/LayerToneFixture.h"
#include "tests/support/ReloadChecks.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/framework/TabWidgetServices.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/layertone/LayerToneOscUnitWidget.h"
#include "toneeditor/gui/pages/layertone/LayerToneSpecEditorWidget.h"
#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLayout>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTest>

using kov::test::EditorTestHost;
using kov::test::TitleRecorder;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::LayerTone;
using kov::ted::data::PsItemStringTable;

namespace {

// Picks the Spec messages out of everything the host recorded and writes each as "id=value" in
// sending order, so a click that turns Init By Wave off reads "58=0". An empty list is how the
// tests state that the keyboard was told nothing about the Spec set.
QStringList specMessages(EditorTestHost &host)
{
    QStringList out;
    for (const EditorTestHost::Message &m : host.messages()) {
        if (m.category == int(PS::Spec))
            out.append(QStringLiteral("%1=%2").arg(m.id).arg(m.value()));
    }
    return out;
}

} // namespace

// Each test builds its own EditorTestHost, but the string table and the split list of
// LayerToneEditorWidget are static and outlive it. A test that empties or counts these has to
// allow for what earlier tests left in them.
class TestLayerTonePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitList();
    void splitListFileRules();
    void boundControls_data();
    void boundControls();
    void identifiesItsZone();
    void listsEverySplitNumber();
    void switchEditorKeepsOnlyItsSetting();
    void switchEditorShowsALinkedChange();
    void switchEditorSendsAClick();
    void plainPageSwitchSendsDirectly();
    void publishedPageHidesAfterDepth();
    void carriesTheZoneToneWidgets();
    void envelopeAreasOpenTogether();
    void unitsAreSubUnits();
    void reloadShowsTheSet_data();
    void reloadShowsTheSet();
};

void TestLayerTonePage::splitList()
{
    EditorTestHost host;
    host.build<LayerToneEditorWidgetForPublish>(PS::LayerTone);
    const int reads = LayerToneEditorWidget::splitListReads();
    // A lower bound is enough here: the counter is static, so pages built earlier in the same
    // process may have raised it. What matters is that it has not moved after the second page is
    // built.
    QVERIFY(reads >= 1);

    const QStringList names = PsItemStringTable::s_instance.getList({PS::LayerTone, Id::LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER});
    const QList<unsigned int> values =
        PsItemStringTable::s_instance.getPsValueList({PS::LayerTone, Id::LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER});
    // Names and values are parallel lists: 440 entries numbered 0 to 439, "GrPiano1-L" being 0 and
    // "Pink Noise" 439.
    QCOMPARE(names.size(), 440);
    QCOMPARE(names.first(), QStringLiteral("GrPiano1-L"));
    QCOMPARE(names.last(), QStringLiteral("Pink Noise"));
    QCOMPARE(values.first(), 0u);
    QCOMPARE(values.last(), 439u);
    // The list number is not the split number: entry 0 plays split 6, entry 8 split 591, and the
    // last two fall back to 4 and 5. None of the expected splits is 0, the result value() gives
    // for a missing entry, so a gap in the table cannot pass unnoticed.
    const auto &numbers = LayerToneEditorWidget::s_layerSplitActualNumbers;
    QCOMPARE(numbers.value(0), 6u);
    QCOMPARE(numbers.value(1), 7u);
    QCOMPARE(numbers.value(8), 591u);
    QCOMPARE(numbers.value(437), 707u);
    QCOMPARE(numbers.value(438), 4u);
    QCOMPARE(numbers.value(439), 5u);

    // The second zone's page registers the lists again from memory.
    PsItemStringTable::s_instance.assign({PS::LayerTone, Id::LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER}, QStringList());
    // The table entry was emptied just before, so the 440 names found afterwards can only come
    // from this page's construction. With the read count unchanged, they were taken from the copy
    // kept in memory and not from the file.
    host.buildInArea<LayerToneEditorWidgetForPublish>(PS::LayerTone, 1);
    QCOMPARE(LayerToneEditorWidget::splitListReads(), reads);
    QCOMPARE(PsItemStringTable::s_instance.getList({PS::LayerTone, Id::LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER}).size(),
             440);
}

// A blank line or one cut short names no wave: it neither takes a place in
// the list nor overwrites the split of list number 0.
void TestLayerTonePage::splitListFileRules()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    // The rows are tab-separated: list number, name, split number and two further columns. After a
    // good row come an empty line, a line that ends before its split number, a row with blanks
    // around it and a CRLF ending, and a row whose split number is no number.
    file.write("0\tFirst\t6\t0\t0\n"
               "\n"
               "1\tCut\n"
               "  2\tSecond\t591\t0\t0  \r\n"
               "3\tThird\tzz\t0\t0\n");
    // Closing flushes the rows to disk before they are read back by file name. QTemporaryFile
    // keeps the file until the object is destroyed, so it still exists for the reader.
    file.close();

    const LayerToneEditorWidget::SplitList list = LayerToneEditorWidget::readSplitList(file.fileName());
    QCOMPARE(list.names, (QStringList{"First", "Second", "Third"}));
    QCOMPARE(list.listNumbers, (QList<unsigned int>{0, 2, 3}));
    QCOMPARE(list.splitNumbers.value(0), 6u);
    // Checked with contains(), because value(1) would give 0 for a missing entry as well. Number 3
    // is different: its row is kept, as the names above show, and its unreadable "zz" counts as
    // split 0.
    QVERIFY(!list.splitNumbers.contains(1));
    QCOMPARE(list.splitNumbers.value(2), 591u);
    QCOMPARE(list.splitNumbers.value(3), 0u);

    QVERIFY(LayerToneEditorWidget::readSplitList(QStringLiteral(":/no/such/file.txt")).names.isEmpty());
}

// A row names the control, the text it is set to, the key that must be written and the message
// that must go out. The last field of a key is the element: the two pitch locks share one
// parameter id and differ only there, 1 for oscillators 3-4 and 2 for 5-6.
void TestLayerTonePage::boundControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("element");
    QTest::addColumn<quint32>("sent");

    QTest::newRow("volume") << "volume" << "90" << "|LAYERTONE_LAYERTONE_VOLUME|0" << int(Id::LAYERTONE_LAYERTONE_VOLUME) << 0 << 90u;
    QTest::newRow("detune") << "detuneNumber" << "31" << "|LAYERTONE_LAYERTONE_DETUNE_NUMBER|0"
                            << int(Id::LAYERTONE_LAYERTONE_DETUNE_NUMBER) << 0 << 31u;
    QTest::newRow("pitch lock 3-4") << "pitch3and4Lock" << "1" << "|LAYERTONE_LAYERTONE_PITCH_LOCK|1"
                                    << int(Id::LAYERTONE_LAYERTONE_PITCH_LOCK) << 1 << 1u;
    QTest::newRow("pitch lock 5-6") << "pitch5and6Lock" << "1" << "|LAYERTONE_LAYERTONE_PITCH_LOCK|2"
                                    << int(Id::LAYERTONE_LAYERTONE_PITCH_LOCK) << 2 << 1u;
    QTest::newRow("vibrato depth") << "lfoVibAutoDepth" << "0" << "|LAYERTONE_LAYERTONE_LFO_VIB_AUTO_DEPTH|0"
                                   << int(Id::LAYERTONE_LAYERTONE_LFO_VIB_AUTO_DEPTH) << 0 << 0u;
    QTest::newRow("vibrato after depth") << "lfoVibAfterDepth" << "10" << "|LAYERTONE_LAYERTONE_LFO_VIB_AFTER_DEPTH|0"
                                         << int(Id::LAYERTONE_LAYERTONE_LFO_VIB_AFTER_DEPTH) << 0 << 10u;
    QTest::newRow("LFO rate") << "lfoAmpRate" << "3" << "|LAYERTONE_LAYERTONE_LFO_LFO_RATE|0"
                              << int(Id::LAYERTONE_LAYERTONE_LFO_LFO_RATE) << 0 << 3u;
    QTest::newRow("amp LFO mod depth") << "lfoAmpModDepth" << "5" << "|LAYERTONE_LAYERTONE_LFO_LFO_AMP_MOD_DEPTH|0"
                                       << int(Id::LAYERTONE_LAYERTONE_LFO_LFO_AMP_MOD_DEPTH) << 0 << 5u;
    QTest::newRow("filter LFO rise") << "lfoFilterAutoRise" << "6" << "|LAYERTONE_LAYERTONE_LFO_LFO_FIL_AUTO_RISE|0"
                                     << int(Id::LAYERTONE_LAYERTONE_LFO_LFO_FIL_AUTO_RISE) << 0 << 6u;
}

void TestLayerTonePage::boundControls()
{
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, key);
    QFETCH(int, id);
    QFETCH(int, element);
    QFETCH(quint32, sent);

    // The pattern matches a warning with any text in it, so a warning raised while the page is
    // built or edited fails the row even when the values come out right.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    EditorTestHost host;
    auto *page = host.buildInArea<LayerToneEditorWidget>(PS::LayerTone, 1);
    kov::test::keepsEdit(host, page->findParts(control), input, key, PS::LayerTone);
    // A failed check inside keepsEdit() returns from that function only. Without this exit the
    // test would go on to messages.at(0), which asserts when nothing was sent.
    if (QTest::currentTestFailed())
        return;
    const QList<EditorTestHost::Message> messages = host.messages();
    // The page was built in area 1 so that this number differs from 0. A control that ignored its
    // page's area would be caught here.
    QCOMPARE(messages.at(0).number, 1);
    QCOMPARE(messages.at(0).id, id);
    QCOMPARE(messages.at(0).element, element);
    QCOMPARE(messages.at(0).value(), sent);
}

void TestLayerTonePage::identifiesItsZone()
{
    // Created before the page, since the tab titles compared below are announced while the page is
    // being built.
    TitleRecorder recorder;
    EditorTestHost host;
    auto *page = host.buildInArea<LayerToneEditorWidgetForPublish>(PS::LayerTone, 1);
    auto *tabs = page->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    // The same area is counted in two ways: the ID ends in the zero-based area, "LayerToneEdit1",
    // while the titles shown to the user count from one, "Z2".
    QCOMPARE(tabs->property("ID").toString(), QStringLiteral("LayerToneEdit1"));
    QCOMPARE(recorder.titles, (QStringList{"LayerTone Z2 Tab", "LayerTone Z2 DSP Tab", "LayerTone Z2 LFO Tab"}));
    // Moved to the last tab first, because on a page still at tab 0 the reset would have nothing
    // to prove.
    tabs->setCurrentIndex(2);
    page->resetWidgetTabPosition();
    QCOMPARE(tabs->currentIndex(), 0);
}

void TestLayerTonePage::listsEverySplitNumber()
{
    EditorTestHost host;
    host.build<LayerToneEditorWidgetForPublish>(PS::LayerTone);
    // This is the parameter for the actual split, not the 440-entry wave list of
    // LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER. Its texts are plain numbers from 0 to 1599, so
    // position, text and value agree, as with 707.
    const QStringList numbers = PsItemStringTable::s_instance.getList({PS::LayerTone, Id::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER});
    QCOMPARE(numbers.size(), 1600);
    QCOMPARE(numbers.first(), QStringLiteral("0"));
    QCOMPARE(numbers.at(707), QStringLiteral("707"));
    QCOMPARE(numbers.last(), QStringLiteral("1599"));
    const QList<unsigned int> values =
        PsItemStringTable::s_instance.getPsValueList({PS::LayerTone, Id::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER});
    QCOMPARE(values.value(1599), 1599u);
}

void TestLayerTonePage::switchEditorKeepsOnlyItsSetting()
{
    EditorTestHost host;
    kov::test::LayerToneZone zone1(host, 0, false);
    kov::test::LayerToneZone zone2(host, 1, false);
    QSet<QString> expected;
    for (const QString &key : kov::ted::data::PsAllParameterHandler::makeAllKeyList(PS::Spec))
        expected.insert(key);
    // remove() returns false for a key that was not there, so this line also proves that the Init
    // By Wave key is spelled as the Spec set spells it. What remains is each Spec key the switch
    // editor must disregard.
    QVERIFY(expected.remove(QStringLiteral("|SPEC_INIT_BY_WAVE|0")));
    QCOMPARE(zone1.spec->uselessKeys(), expected);
    QCOMPARE(zone2.spec->uselessKeys(), expected);
    // The editor's set has to carry the same exclusions as the editor itself, otherwise the two
    // would disagree on which keys count.
    QCOMPARE(zone1.spec->psData()->m_uselessKeys, expected);
}

// Another editor's change of the setting shows on the switch and is stored,
// but the keyboard is not told again; other Spec parameters and other sets
// leave it alone.
void TestLayerTonePage::switchEditorShowsALinkedChange()
{
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 0, false);
    kov::ted::data::PsDataContainer *other = host.createSet(PS::Spec);
    other->unlock();
    --other->m_sendCounter;
    other->setData(1u, PS::Id::Spec::SPEC_INIT_BY_WAVE, {}, 0, false);
    // Drops whatever the preparation of the other set produced, so that the empty message list
    // further down speaks of the linked change alone.
    host.clear();

    zone.spec->executePsDataSettingByLink(other, QStringLiteral("|SPEC_INIT_BY_WAVE|0"));
    QVERIFY(zone.spec->switchButton()->isOn());
    QCOMPARE(zone.spec->psData()->getData(QStringLiteral("|SPEC_INIT_BY_WAVE|0")), QStringLiteral("1"));
    QVERIFY(zone.page->isCheckOverride());
    QCOMPARE(specMessages(host), QStringList());

    other->setData(0u, PS::Id::Spec::SPEC_INIT_BY_WAVE, {}, 0, false);
    kov::ted::data::PsDataContainer *tone = host.createSet(PS::Tone);
    // The key is the right one but the source is a Tone set, and the switch stays on. A matching
    // key is therefore not enough: the kind of set it comes from counts too.
    zone.spec->executePsDataSettingByLink(tone, QStringLiteral("|SPEC_INIT_BY_WAVE|0"));
    QVERIFY(zone.spec->switchButton()->isOn());
}

void TestLayerTonePage::switchEditorSendsAClick()
{
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 0, false);
    // isVisible() is false for the children of a window that is not shown, so without show() the
    // check on the hidden button would hold for the wrong reason and the one on the switch would
    // fail.
    zone.page->show();
    QVERIFY(!zone.page->findChild<QWidget *>(QStringLiteral("overrideFromSplit"))->isVisible());
    QVERIFY(zone.spec->switchButton()->isVisible());
    QCOMPARE(zone.spec->switchButton()->size(), QSize(40, 15));
    // Empty, the set shows the parameter's default: on.
    QVERIFY(zone.page->isCheckOverride());
    host.clear();

    // The switch stands at its default, on, so one click turns it off: 0 is stored in the Spec set
    // and "58=0" goes to the keyboard.
    zone.spec->switchButton()->click();
    QCOMPARE(specMessages(host), QStringList{"58=0"});
    QVERIFY(!zone.page->isCheckOverride());
    QCOMPARE(zone.spec->psData()->getData(QStringLiteral("|SPEC_INIT_BY_WAVE|0")), QStringLiteral("0"));

    // Turned by the page, the switch is sent too, but is no undo step.
    const int steps = zone.spec->getCurrentUndoBuffer()->count();
    host.clear();
    // The editor's own switch takes the same path to the keyboard as a click. The undo count taken
    // just before must stay as it is, since this call comes from the page and not from the user.
    zone.page->setCheckOverride(true);
    QCOMPARE(specMessages(host), QStringList{"58=1"});
    QVERIFY(zone.page->isCheckOverride());
    QCOMPARE(zone.spec->getCurrentUndoBuffer()->count(), steps);
}

// The plain page's own switch goes straight to the keyboard: nothing is
// stored or recorded, and a hidden switch sends nothing.
void TestLayerTonePage::plainPageSwitchSendsDirectly()
{
    EditorTestHost host;
    auto *page = host.build<LayerToneEditorWidget>(PS::LayerTone);
    page->show();
    auto *button = page->findChild<QAbstractButton *>(QStringLiteral("overrideFromSplit"));
    host.clear();

    // This switch starts off, unlike the one of the switch editor, so the first click sends 1 and
    // the second 0.
    button->click();
    QCOMPARE(specMessages(host), QStringList{"58=1"});
    QVERIFY(page->isCheckOverride());
    // Emptied between the clicks, because specMessages() lists all Spec messages still held and
    // the second comparison would otherwise find both "58=1" and "58=0".
    host.clearMessages();
    button->click();
    QCOMPARE(specMessages(host), QStringList{"58=0"});
    QVERIFY(host.writes().isEmpty());
    QVERIFY(!page->undoEnabled());

    host.clearMessages();
    // Here setCheckOverride() moves the button without sending. On the published page with its
    // switch editor the same call does send, so callers cannot assume one behaviour for both.
    page->setCheckOverride(true);
    QVERIFY(page->isCheckOverride());
    QCOMPARE(specMessages(host), QStringList());

    button->hide();
    // Called directly, since a hidden button cannot be clicked by a user. It is the sending method
    // itself that keeps silent while the button is hidden.
    page->sendInitByWave(true);
    QCOMPARE(specMessages(host), QStringList());
}

void TestLayerTonePage::publishedPageHidesAfterDepth()
{
    EditorTestHost host;
    auto *published = host.build<LayerToneEditorWidgetForPublish>(PS::LayerTone);
    auto *plain = host.build<LayerToneEditorWidget>(PS::LayerTone);
    // The plain page serves as the counter-check that it is the published class that hides the
    // boxes. isHidden() is used because neither page is shown, and isVisible() would be false on
    // both.
    for (const char *box : {"lfoVibAfterDepthWidget", "lfoFilterAfterDepthWidget", "lfoAmpAfterDepthWidget"}) {
        QVERIFY2(published->findChild<QWidget *>(QLatin1String(box))->isHidden(), box);
        QVERIFY2(!plain->findChild<QWidget *>(QLatin1String(box))->isHidden(), box);
    }
    // Before a switch editor is assigned the page's own switch answers.
    published->setCheckOverride(true);
    QVERIFY(published->isCheckOverride());
}

// The zone tone's common strip ("Etc" with both its lists), portamento box
// and DSP block sit in the page and keep editing the Tone set.
void TestLayerTonePage::carriesTheZoneToneWidgets()
{
    EditorTestHost host;
    kov::test::LayerToneZone zone(host, 1);
    QWidget *toneBase = zone.page->findChild<QWidget *>(QStringLiteral("toneBase"));
    QWidget *portamento = zone.page->findChild<QWidget *>(QStringLiteral("portamentoWidget"));
    QWidget *dsp = zone.page->findChild<QWidget *>(QStringLiteral("dspEditorWidgetForPublish"));
    QCOMPARE(zone.tone->commonBase()->parentWidget(), toneBase);
    QCOMPARE(zone.tone->portamentoWidget()->parentWidget(), portamento);
    QCOMPARE(zone.tone->dspEditorWidget()->parentWidget(), dsp);
    // One item per holder: the lent widget was put into the layout, and no placeholder or second
    // copy sits beside it.
    for (QWidget *holder : {toneBase, portamento, dsp})
        QCOMPARE(holder->layout()->count(), 1);
    QVERIFY(zone.tone->isHidden());
    zone.page->show();
    QVERIFY(toneBase->findChild<QWidget *>(QStringLiteral("keyOffVelocityMode"))->isVisible());
    QVERIFY(toneBase->findChild<QWidget *>(QStringLiteral("stretchTuning"))->isVisible());
    QCOMPARE(zone.tone->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->property("ID").toString(),
             QStringLiteral("Dummy"));

    host.clear();
    // The control is found as a QWidget and cast across to its EditorPartsMixin side. dynamic_cast
    // passes a null pointer through, so the QVERIFY below covers both a missing control and one of
    // another class.
    auto *send = dynamic_cast<EditorPartsMixin *>(toneBase->findChild<QWidget *>(QStringLiteral("reverbSend")));
    QVERIFY(send);
    send->setValueFromString(QStringLiteral("33"));
    const QList<EditorTestHost::Message> messages = host.messages();
    // Although the control now sits in the layer-tone page, its edit gives a single message, for
    // the Tone category and number 1, the zone the tone was built for.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).category, int(PS::Tone));
    QCOMPARE(messages.at(0).number, 1);
}

void TestLayerTonePage::envelopeAreasOpenTogether()
{
    EditorTestHost host;
    auto *page = host.build<LayerToneEditorWidgetForPublish>(PS::LayerTone);
    const QList<LayerToneOscUnitWidget *> units = page->oscillatorUnits();
    QCOMPARE(units.size(), 6);
    // Collects the minimum height of one named area from all six units. Zero means closed, so
    // comparing with six equal values shows at once whether an area opened everywhere.
    const auto heights = [&units](const char *area) {
        QList<int> out;
        for (LayerToneOscUnitWidget *unit : units)
            out.append(unit->findChild<QWidget *>(QLatin1String(area))->minimumHeight());
        return out;
    };
    QCOMPARE(heights("pitchEnvelopeWidget"), QList<int>(6, 0));
    QCOMPARE(heights("ampEnvelopeWidget"), QList<int>(6, 0));
    QWidget *oscillators = page->findChild<QWidget *>(QStringLiteral("testWidget"));
    const int closed = oscillators->minimumHeight();

    units.at(3)->findChild<QAbstractButton *>(QStringLiteral("pitchEnvelopeButton"))->click();
    QCOMPARE(heights("pitchEnvelopeWidget"), QList<int>(6, 420));
    QVERIFY(oscillators->minimumHeight() > closed);
    // The buttons follow along with the areas. That is why the later click on unit 1, whose pitch
    // button was not clicked before, closes the areas instead of opening them again.
    for (LayerToneOscUnitWidget *unit : units)
        QVERIFY(unit->findChild<QAbstractButton *>(QStringLiteral("pitchEnvelopeButton"))->isChecked());

    units.at(0)->findChild<QAbstractButton *>(QStringLiteral("filterEnvelopeButton"))->click();
    QCOMPARE(heights("filterEnvelopeWidget"), QList<int>(6, 620));
    units.at(5)->findChild<QAbstractButton *>(QStringLiteral("ampEnvelopeButton"))->click();
    QCOMPARE(heights("ampEnvelopeWidget"), QList<int>(6, 570));

    units.at(1)->findChild<QAbstractButton *>(QStringLiteral("pitchEnvelopeButton"))->click();
    QCOMPARE(heights("pitchEnvelopeWidget"), QList<int>(6, 0));
}

void TestLayerTonePage::unitsAreSubUnits()
{
    EditorTestHost host;
    auto *page = host.build<LayerToneEditorWidget>(PS::LayerTone);
    const QList<EditorWidgetBase *> subUnits = page->subUnits();
    // The six oscillator units come first, in order. getUnitPartsList() must return exactly these
    // and leave out the two sub-units after them.
    QCOMPARE(subUnits.size(), 8);
    QCOMPARE(page->getUnitPartsList(), subUnits.mid(0, 6));
    for (int osc = 0; osc < 6; ++osc) {
        auto *unit = qobject_cast<LayerToneOscUnitWidget *>(subUnits.at(osc));
        QVERIFY(unit);
        QCOMPARE(unit->oscillator(), osc);
        // Published units even on the plain page.
        QCOMPARE(unit->splitNumberPsId(), unsigned(Id::LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER));
        QCOMPARE(unit->findChild<QGroupBox *>(QStringLiteral("oscBase"))->title(), QStringLiteral("Osc %1").arg(osc + 1));
    }
    // The set is filled and shown first, so the edit below starts from a page that already holds
    // values.
    kov::test::fillDefaults(page->psData());
    page->reload();
    EditorPartsMixin *low = subUnits.at(0)->findParts(QStringLiteral("keyRangeLow"));
    low->setValueFromString(QStringLiteral("60"));
    // A key range is entered as a number and shown as a note name padded to a fixed width: 60 is
    // "C  4", and twelve steps more give "C  5".
    QCOMPARE(low->getWidgetValueAsString(), QStringLiteral("C  4"));
}

// The layer-tone page shows a loaded image, whatever it showed before.
void TestLayerTonePage::reloadShowsTheSet_data()
{
    // The row carries a function that makes the page, so the shared reload check can build it
    // without knowing its class.
    kov::test::addReloadRows({{"layer tone", &kov::test::makePage<LayerToneEditorWidgetForPublish, PS::LayerTone>}});
}

void TestLayerTonePage::reloadShowsTheSet()
{
    EditorTestHost host;
    kov::test::runReloadRow(host);
}

// The class has Q_OBJECT inside a .cpp, so its moc output must be included here, after the
// definition. Without it the slots have no meta-object and the program does not link.
KOV_FAMILY_TEST(TestLayerTonePage)
#include "tst_layertonepage.moc"
