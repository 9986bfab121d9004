// The LFO wave selector: a wave the tone holds is shown as it is; 15, the
// timbre's own wave, is looked up on the keyboard (the zone tone's timbre
// type, then that timbre's wave in Preset set 0) and never stored; a set standing
// in for a further selected row reads nothing and takes the tables' wave; a
// page showing its set again after changing only further rows shows what the
// keyboard told it before, where any other showing asks afresh.
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/KeyboardEmulator.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/pages/common/PublishedEditorPage.h"
#include "toneeditor/gui/pages/tone/LFOWaveSelectWidget.h"

#include <QFile>
#include <QTest>

#include <optional>

using kov::test::EditorTestHost;
using kov::test::KeyboardEmulator;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id;

namespace {

// A page that owns one wave parameter and nothing else.
class WaveOwner : public PublishedEditorPage
{
public:
    WaveOwner(Category category, unsigned int waveId) : PublishedEditorPage(category, -1), m_waveId(waveId) {}
    void initialize() override
    {
        selector = new LFOWaveSelectWidget(category(), int(m_waveId), this);
        initializeSubUnit(selector);
    }
    LFOWaveSelectWidget *selector = nullptr;

private:
    unsigned int m_waveId;
};

// "Category id@set/mem" of every read the keyboard answered or not.
QStringList readsOf(EditorTestHost &host)
{
    QStringList out;
    for (const EditorTestHost::Message &m : host.reads())
        out.append(QStringLiteral("%1 %2@%3/%4").arg(m.category).arg(m.id).arg(m.number).arg(m.memType));
    return out;
}

LookupComboBox *combo(WaveOwner *owner)
{
    return owner->selector->findChild<LookupComboBox *>(QStringLiteral("lfoWaveList"));
}

QString read(PS::Category category, unsigned int id, int set, PS::MemType mem)
{
    return QStringLiteral("%1 %2@%3/%4").arg(int(category)).arg(id).arg(set).arg(int(mem));
}

// Zone 3's tone on a drum set whose vibrato wave is the timbre's own (15),
// as the set and the keyboard hold it; the keyboard's drum set plays wave 3.
WaveOwner *drumZoneAtTimbreWave(EditorTestHost &host)
{
    const unsigned int id = Id::Tone::TONE_TONE_LFO_VIB_WAVE;
    auto *owner = host.buildInArea<WaveOwner>(PS::Tone, 2, PS::Tone, id);
    host.setKeyboardValue(PS::Tone, PS::Work, 2, int(Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE), {}, 0, 2);
    host.setKeyboardValue(PS::Drum, PS::Preset, 0, int(Id::Drum::DRUM_DRUM_LFO_VIB_WAVE), {}, 0, 3);
    owner->psData()->setData(2u, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0, false);
    owner->psData()->setData(15u, id, {}, 0, false);
    return owner;
}

} // namespace

class TestLfoWaveSelect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheToneWave_data();
    void showsTheToneWave();
    void showsTheTimbreWave_data();
    void showsTheTimbreWave();
    void choiceStoresTheWave();
    void showsTheTimbreWaveAgain_data();
    void showsTheTimbreWaveAgain();
    void showsAnotherSetsTimbreWave_data();
    void showsAnotherSetsTimbreWave();
};

void TestLfoWaveSelect::showsTheToneWave_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<unsigned int>("id");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("shown"); // current index
    QTest::newRow("Sin") << int(PS::Tone) << Id::Tone::TONE_TONE_LFO_VIB_WAVE << 0u << 0;
    QTest::newRow("Puls_3:1") << int(PS::Tone) << Id::Tone::TONE_TONE_LFO_LFO_WAVE << 6u << 6;
    QTest::newRow("7: no wave") << int(PS::Tone) << Id::Tone::TONE_TONE_LFO_VIB_WAVE << 7u << -1;
    QTest::newRow("14: no wave") << int(PS::Tone) << Id::Tone::TONE_TONE_LFO_LFO_WAVE << 14u << -1;
    QTest::newRow("layer tone at 15: no timbre look-up")
        << int(PS::LayerTone) << Id::LayerTone::LAYERTONE_LAYERTONE_LFO_VIB_WAVE << 15u << -1;
}

// Nothing to look up: no keyboard reads.
void TestLfoWaveSelect::showsTheToneWave()
{
    QFETCH(int, category);
    QFETCH(unsigned int, id);
    QFETCH(quint32, value);
    QFETCH(int, shown);

    EditorTestHost host;
    auto *owner = host.build<WaveOwner>(PS::Category(category), PS::Category(category), id);
    QCOMPARE(combo(owner)->count(), 7);
    QVERIFY(QFile::exists(QStringLiteral(":/puls31_4030.png")));
    QVERIFY(!combo(owner)->itemIcon(6).isNull());
    owner->psData()->setData(value, id, {}, 0, false);
    host.clear();
    owner->reload();
    QCOMPARE(combo(owner)->currentIndex(), shown);
    QCOMPARE(host.reads().size(), 0);
}

void TestLfoWaveSelect::showsTheTimbreWave_data()
{
    QTest::addColumn<unsigned int>("id");
    QTest::addColumn<int>("timbre");  // -1: the keyboard does not answer
    QTest::addColumn<quint32>("wave"); // what the timbre holds
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<int>("standIn"); // the stand-in's own timbre type; -1: the shown set

    const QString timbreRead = read(PS::Tone, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, 2, PS::Work);
    QTest::newRow("drum set's vibrato wave")
        << Id::Tone::TONE_TONE_LFO_VIB_WAVE << 2 << 3u << 3
        << QStringList{timbreRead, read(PS::Drum, Id::Drum::DRUM_DRUM_LFO_VIB_WAVE, 0, PS::Preset)} << -1;
    QTest::newRow("drum set's LFO wave")
        << Id::Tone::TONE_TONE_LFO_LFO_WAVE << 2 << 5u << 5
        << QStringList{timbreRead, read(PS::Drum, Id::Drum::DRUM_DRUM_LFO_LFO_WAVE, 0, PS::Preset)} << -1;
    QTest::newRow("melody") << Id::Tone::TONE_TONE_LFO_VIB_WAVE << 0 << 1u << 1
                            << QStringList{timbreRead, read(PS::Melody, Id::Melody::MELODY_LFO_VIB_WAVE, 0, PS::Preset)} << -1;
    QTest::newRow("layer tone")
        << Id::Tone::TONE_TONE_LFO_LFO_WAVE << 5 << 2u << 2
        << QStringList{timbreRead, read(PS::LayerTone, Id::LayerTone::LAYERTONE_LAYERTONE_LFO_LFO_WAVE, 0, PS::Preset)} << -1;
    QTest::newRow("silent keyboard: Sin") << Id::Tone::TONE_TONE_LFO_VIB_WAVE << -1 << 0u << 0
                                          << QStringList{timbreRead} << -1;
    // Chosen: a type without a wave parameter shows no wave.
    QTest::newRow("timbre type 6: no wave") << Id::Tone::TONE_TONE_LFO_VIB_WAVE << 6 << 0u << -1
                                            << QStringList{timbreRead} << -1;
    QTest::newRow("timbre type 15: no wave") << Id::Tone::TONE_TONE_LFO_LFO_WAVE << 15 << 0u << -1
                                             << QStringList{timbreRead} << -1;
    // A set standing in for a further selected row reads nothing: its own
    // timbre type names the timbre, the tables give the wave (Sin for each),
    // whatever the keyboard's tone and presets hold.
    QTest::newRow("stand-in on a drum set") << Id::Tone::TONE_TONE_LFO_VIB_WAVE << 0 << 3u << 0 << QStringList{} << 2;
    QTest::newRow("stand-in on a layer tone") << Id::Tone::TONE_TONE_LFO_LFO_WAVE << 2 << 5u << 0 << QStringList{} << 5;
    QTest::newRow("stand-in of type 6: no wave") << Id::Tone::TONE_TONE_LFO_VIB_WAVE << 0 << 3u << -1 << QStringList{}
                                                 << 6;
}

void TestLfoWaveSelect::showsTheTimbreWave()
{
    QFETCH(unsigned int, id);
    QFETCH(int, timbre);
    QFETCH(quint32, wave);
    QFETCH(int, shown);
    QFETCH(QStringList, reads);
    QFETCH(int, standIn);

    EditorTestHost host;
    auto *owner = host.buildInArea<WaveOwner>(PS::Tone, 2, PS::Tone, id);
    owner->psData()->setData(15u, id, {}, 0, false);
    if (timbre >= 0) {
        host.setKeyboardValue(PS::Tone, PS::Work, 2, int(Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE), {}, 0, quint32(timbre));
        const QStringList second = reads.mid(1);
        if (!second.isEmpty()) {
            const QStringList parts = second.first().split(QLatin1Char(' '));
            host.setKeyboardValue(PS::Category(parts.at(0).toInt()), PS::Preset, 0,
                                  parts.at(1).section(QLatin1Char('@'), 0, 0).toInt(), {}, 0, wave);
        }
    } else {
        host.expectSilence();
        host.emulator().queueFault(KeyboardEmulator::Fault::Silence);
    }
    std::optional<kov::ted::data::PsDataContainer::StandIn> standingIn;
    if (standIn >= 0) {
        owner->psData()->setData(quint32(standIn), Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0, false);
        // What a read would find: the drum set's and the layer tone's waves.
        host.setKeyboardValue(PS::Drum, PS::Preset, 0, int(Id::Drum::DRUM_DRUM_LFO_VIB_WAVE), {}, 0, wave);
        host.setKeyboardValue(PS::LayerTone, PS::Preset, 0, int(Id::LayerTone::LAYERTONE_LAYERTONE_LFO_LFO_WAVE), {}, 0,
                              wave);
        standingIn.emplace(owner->psData(), nullptr);
    }
    host.clear();
    owner->reload();
    QCOMPARE(combo(owner)->currentIndex(), shown);
    QCOMPARE(readsOf(host), reads);
    QCOMPARE(owner->psData()->getDataAsPsValue(id, {}, 0), 15u);
}

void TestLfoWaveSelect::choiceStoresTheWave()
{
    EditorTestHost host;
    auto *owner = host.build<WaveOwner>(PS::Tone, PS::Tone, Id::Tone::TONE_TONE_LFO_VIB_WAVE);
    owner->psData()->setData(4u, Id::Tone::TONE_TONE_LFO_VIB_WAVE, {}, 0, false);
    owner->reload();
    host.clear();
    combo(owner)->setCurrentIndex(1);
    QCOMPARE(owner->psData()->getDataAsPsValue(Id::Tone::TONE_TONE_LFO_VIB_WAVE, {}, 0), 1u);
    QCOMPARE(host.messages().size(), 1);
    QCOMPARE(host.messages().at(0).value(), 1u);
}

void TestLfoWaveSelect::showsTheTimbreWaveAgain_data()
{
    QTest::addColumn<QString>("act");
    QTest::addColumn<quint32>("shownHolds"); // the shown set's wave before the act, 15 when first shown
    QTest::addColumn<bool>("retyped");        // the set's timbre type changed since the showing
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<int>("shown");

    // The page first showed the drum set's wave 3; the keyboard now holds 5.
    const QStringList asked{read(PS::Tone, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, 2, PS::Work),
                            read(PS::Drum, Id::Drum::DRUM_DRUM_LFO_VIB_WAVE, 0, PS::Preset)};
    // The shown set keeps 15 and the act changes the further row alone: the
    // page puts back what it showed, as the shown row alone asks nothing.
    QTest::newRow("Default of a further row") << "default" << 15u << false << QStringList{} << 3;
    // The set's edit of the timbre type has made the keyboard's zone tone a
    // melody tone: what the list was told is another timbre's.
    QTest::newRow("Default of a further row, another timbre type")
        << "default" << 15u << true
        << QStringList{asked.at(0), read(PS::Melody, Id::Melody::MELODY_LFO_VIB_WAVE, 0, PS::Preset)} << 1;
    // The shown set's own edit shows the timbre's wave as the keyboard now
    // holds it.
    QTest::newRow("Default of the shown row") << "default" << 4u << false << asked << 5;
    // A showing of the set (a bulk read, another set, a reconnect) asks
    // afresh whatever it was told before.
    QTest::newRow("reload") << "reload" << 15u << false << asked << 5;
}

void TestLfoWaveSelect::showsTheTimbreWaveAgain()
{
    QFETCH(QString, act);
    QFETCH(quint32, shownHolds);
    QFETCH(bool, retyped);
    QFETCH(QStringList, reads);
    QFETCH(int, shown);

    const unsigned int id = Id::Tone::TONE_TONE_LFO_VIB_WAVE;
    EditorTestHost host;
    auto *owner = drumZoneAtTimbreWave(host);
    owner->reload();
    owner->psData()->setData(shownHolds, id, {}, 0, false);
    kov::ted::data::PsDataContainer other(PS::Tone);
    other.unlock();
    other.setDumpedData(owner->psData()->dumpedData());
    other.setData(4u, id, {}, 0, false);
    owner->psData()->addLinkedContainer(&other);
    host.setKeyboardValue(PS::Drum, PS::Preset, 0, int(Id::Drum::DRUM_DRUM_LFO_VIB_WAVE), {}, 0, 5);
    if (retyped) {
        owner->psData()->setData(0u, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0, false);
        other.setData(0u, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0, false);
        host.setKeyboardValue(PS::Tone, PS::Work, 2, int(Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE), {}, 0, 0);
        host.setKeyboardValue(PS::Melody, PS::Preset, 0, int(Id::Melody::MELODY_LFO_VIB_WAVE), {}, 0, 1);
    }
    host.clear();

    if (act == QLatin1String("default"))
        owner->selector->partsToDefault(combo(owner));
    else
        owner->reload();

    QCOMPARE(readsOf(host), reads);
    QCOMPARE(combo(owner)->currentIndex(), shown);
    QCOMPARE(owner->psData()->getDataAsPsValue(id, {}, 0), 15u);
    if (act == QLatin1String("default"))
        QCOMPARE(other.getDataAsPsValue(id, {}, 0), 15u);
    if (shownHolds == 15u)
        QCOMPARE(host.messages().size(), 0);
}

void TestLfoWaveSelect::showsAnotherSetsTimbreWave_data()
{
    QTest::addColumn<QString>("shows");
    QTest::addColumn<int>("shown");

    // The shown set is zone 3's drum set; the keyboard plays wave 3 there.
    // A further selected row is no set the keyboard holds: its own timbre
    // type (a melody tone) names the timbre, and the tables give its wave.
    // The control then shows its own set again as it was told last.
    QTest::newRow("a further row") << "row" << 0;
    // What the control shows of a set worked out without showing it asks
    // the keyboard nothing either, for a further row or the shown set: the
    // tables give the timbre's wave (the drum timbre's there, not the
    // keyboard's 3).
    QTest::newRow("a further row's text") << "row text" << 0;
    QTest::newRow("the shown set's text")
        << "shown text"
        << int(PS::PsUtility::categoryInfo(PS::Drum).attrib(Id::Drum::DRUM_DRUM_LFO_VIB_WAVE).defaultValue);
}

// What a Default of a further row and the synchronizer read of a set other
// than the shown one: nothing of the keyboard.
void TestLfoWaveSelect::showsAnotherSetsTimbreWave()
{
    QFETCH(QString, shows);
    QFETCH(int, shown);

    EditorTestHost host;
    auto *owner = drumZoneAtTimbreWave(host);
    host.setKeyboardValue(PS::Melody, PS::Preset, 0, int(Id::Melody::MELODY_LFO_VIB_WAVE), {}, 0, 5);
    kov::ted::data::PsDataContainer row(PS::Tone);
    row.unlock();
    row.setDumpedData(owner->psData()->dumpedData());
    row.setData(0u, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0, false);
    owner->reload();
    const int before = combo(owner)->currentIndex();
    host.clear();

    QString text;
    if (shows == QLatin1String("row")) {
        QVERIFY(owner->selector->showHeldIn(combo(owner), &row));
        text = combo(owner)->getWidgetValueAsString();
    } else {
        text = owner->selector->textOf(combo(owner), shows == QLatin1String("row text") ? row : *owner->psData());
        QCOMPARE(combo(owner)->currentIndex(), before);
    }
    QCOMPARE(readsOf(host), QStringList());
    QCOMPARE(text, combo(owner)->itemText(shown));
    QCOMPARE(host.messages().size(), 0);
}

KOV_FAMILY_TEST(TestLfoWaveSelect)
#include "tst_lfowaveselect.moc"
