// The LFO wave selector: a wave the tone holds is shown as it is; 15, the
// timbre's own wave, is the wave the tables give the timbre the set's own
// timbre type names, never read from the keyboard and never stored.
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/KeyboardEmulator.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/pages/common/PublishedEditorPage.h"
#include "toneeditor/gui/pages/tone/LFOWaveSelectWidget.h"

#include <QFile>
#include <QTest>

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

// The timbres' wave parameters, vibrato then LFO.
struct TimbreWaveIds {
    PS::Category category;
    unsigned int vibrato;
    unsigned int lfo;
};
const TimbreWaveIds kTimbreWaveIds[] = {
    {PS::Melody, Id::Melody::MELODY_LFO_VIB_WAVE, Id::Melody::MELODY_LFO_LFO_WAVE},
    {PS::Piano, Id::Piano::PIANO_LFO_VIB_WAVE, Id::Piano::PIANO_LFO_LFO_WAVE},
    {PS::Drum, Id::Drum::DRUM_DRUM_LFO_VIB_WAVE, Id::Drum::DRUM_DRUM_LFO_LFO_WAVE},
    {PS::LayerTone, Id::LayerTone::LAYERTONE_LAYERTONE_LFO_VIB_WAVE, Id::LayerTone::LAYERTONE_LAYERTONE_LFO_LFO_WAVE},
};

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
    QTest::addColumn<quint32>("type");     // the set's own key-on timbre type
    QTest::addColumn<int>("keyboardType"); // the zone's Work tone's on the keyboard; -1: silent
    QTest::addColumn<int>("shown");

    // The keyboard's Work tone and its timbre's Preset set 0 hold other
    // values than the set and the tables: the selector reads neither.
    QTest::newRow("drum set's vibrato wave") << Id::Tone::TONE_TONE_LFO_VIB_WAVE << 2u << 0 << 0;
    QTest::newRow("drum set's LFO wave") << Id::Tone::TONE_TONE_LFO_LFO_WAVE << 2u << 2 << 0;
    QTest::newRow("melody") << Id::Tone::TONE_TONE_LFO_VIB_WAVE << 0u << 0 << 0;
    QTest::newRow("layer tone") << Id::Tone::TONE_TONE_LFO_LFO_WAVE << 5u << 5 << 0;
    QTest::newRow("melody, the keyboard's Work tone of type 6") << Id::Tone::TONE_TONE_LFO_VIB_WAVE << 0u << 6 << 0;
    QTest::newRow("silent keyboard: the melody's wave") << Id::Tone::TONE_TONE_LFO_VIB_WAVE << 0u << -1 << 0;
    // Chosen: a type without a wave parameter shows no wave.
    QTest::newRow("timbre type 6: no wave") << Id::Tone::TONE_TONE_LFO_VIB_WAVE << 6u << 0 << -1;
    QTest::newRow("timbre type 15: no wave") << Id::Tone::TONE_TONE_LFO_LFO_WAVE << 15u << 1 << -1;
}

void TestLfoWaveSelect::showsTheTimbreWave()
{
    QFETCH(unsigned int, id);
    QFETCH(quint32, type);
    QFETCH(int, keyboardType);
    QFETCH(int, shown);

    EditorTestHost host;
    auto *owner = host.buildInArea<WaveOwner>(PS::Tone, 2, PS::Tone, id);
    owner->psData()->setData(15u, id, {}, 0, false);
    owner->psData()->setData(type, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0, false);
    if (keyboardType >= 0) {
        host.setKeyboardValue(PS::Tone, PS::Work, 2, int(Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE), {}, 0,
                              quint32(keyboardType));
        for (const TimbreWaveIds &timbre : kTimbreWaveIds) {
            host.setKeyboardValue(timbre.category, PS::Preset, 0, int(timbre.vibrato), {}, 0, 3);
            host.setKeyboardValue(timbre.category, PS::Preset, 0, int(timbre.lfo), {}, 0, 5);
        }
    } else {
        host.emulator().queueFault(KeyboardEmulator::Fault::Silence);
    }
    host.clear();
    owner->reload();
    QCOMPARE(combo(owner)->currentIndex(), shown);
    QCOMPARE(readsOf(host), QStringList());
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

KOV_FAMILY_TEST(TestLfoWaveSelect)
#include "tst_lfowaveselect.moc"
