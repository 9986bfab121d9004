// The Inst window's page: its bound controls, the key-plus-fine pitch on
// two faders, the resonance in steps of 128, and its envelope windows.
#include "dm/source/ps/PsIds.h"
#include "tests/developer/instrument/InstrumentPageFixture.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/ReloadChecks.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/instrument/DrumEditorWidget.h"
#include "toneeditor/gui/developer/instrument/EnvelopeKinds.h"
#include "toneeditor/gui/developer/instrument/InstEditorWidget.h"
#include "toneeditor/gui/developer/instrument/MelodyEditorWidget.h"
#include "toneeditor/gui/developer/instrument/PianoEditorWidget.h"
#include "toneeditor/gui/developer/instrument/SplitEditorWidget.h"
#include "toneeditor/gui/developer/instrument/ToneEditorWidget.h"
#include "toneeditor/gui/developer/instrument/WaveParamEditorWidget.h"
#include "toneeditor/gui/pages/graphs/TvaEnvelopeGraph.h"

#include <QPushButton>
#include <QTest>

using kov::test::EditorTestHost;
using kov::test::fader;
using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;

namespace {

// One stored word holds both pitch halves as coarse * 512 + fine, a signed 16-bit value kept as
// unsigned decimal text. Coarse 0 with fine -1 is therefore stored as 65535. Every pitch test
// below goes through this key.
const QString kPitchKey = QStringLiteral("|INST_PITCH_KEYCENT_PITCH_KEY_CENT|0");

} // namespace

// Each test builds a fresh page on an EditorTestHost, which records the data writes and the
// messages the page causes. The checks run in both directions: input on a control must reach the
// container and be sent, and a value put in the container must appear on the controls after a
// reload. Because the host belongs to one test function call, no recorded traffic carries over
// between rows.
class TestInstPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Control -> key written, value shown, message sent.
    void boundControls_data()
    {
        kov::test::addBoundControlColumns();
        QTest::newRow("volume") << "ampVolume" << "90" << "|INST_VOLUME|0" << "90";
        QTest::newRow("KFF gain") << "kffFilterGain" << "150" << "|INST_KFF_GAIN|0" << "150";
        QTest::newRow("loop type") << "waveLoopType" << "1" << "|INST_WAVE_LOOP_TYPE|0" << "1";
        QTest::newRow("TVA touch table") << "tvaTouchDepthTable" << "linear_up" << "|INST_TVA_TOUCH_TBL|0"
                                         << "linear_up";
        // The fader counts in steps of 128, so an input of 8 is stored as 8 * 128 = 1024. This row
        // differs from the plain ones in that input and stored text are not the same.
        QTest::newRow("resonance 8") << "tvfFilterResonance" << "8" << "|INST_TVF_RESONANCE|0" << "1024";
    }
    void boundControls()
    {
        // The lambda adds a check on top of the shared one: the first message sent must carry the
        // id encoded in the row's own key, so a control bound to the right key but sending another
        // parameter fails.
        kov::test::checkBoundControl<InstEditorWidget>(PS::Inst, [](EditorTestHost &host, auto *page, const auto &row) {
            QCOMPARE(host.messages().at(0).id, int(page->psData()->extractPsIdFromKey(row.key)));
        });
    }

    // Coarse and fine shown -> pitch word stored.
    void pitchWrite_data()
    {
        kov::test::addPitchColumns();
        // 1 * 512 - 1 = 511: a negative fine value borrows from the coarse half.
        QTest::newRow("+1, -1") << 1 << -1 << "511";
        QTest::newRow("0, -1") << 0 << -1 << "65535";
        // -63 * 512 - 512 = -32768, the bottom of the signed 16-bit range, whose unsigned form is
        // 32768.
        QTest::newRow("lowest") << -63 << -512 << "32768";
        // 63 * 512 + 511 = 32767, the top of the signed range, so the two faders' extremes
        // together span the whole word.
        QTest::newRow("highest") << 63 << 511 << "32767";
        // -63 * 512 = -32256, which wraps to 65536 - 32256 = 33280.
        QTest::newRow("-63, 0") << -63 << 0 << "33280";
    }
    void pitchWrite()
    {
        EditorTestHost host;
        auto *page = host.build<InstEditorWidget>(PS::Inst);
        kov::test::pitchWritesOnce(host, page, "dcoCoarse", "dcoFine", kPitchKey);
        // A failed check inside the helper returns only from the helper, so this stops the test
        // before it looks at messages that may not be there.
        if (QTest::currentTestFailed())
            return;
        // Both halves share one word, so the edit must go out as a single message and not as one
        // per fader.
        QCOMPARE(host.messages().size(), 1);
    }

    // An edit of either pitch half: the pair shows what a reload shows.
    void pitchPairShowsWhatAReloadShows_data()
    {
        kov::test::addPitchPairEditColumns();
        // The typed text counts from the fader's lower end: 812 - 512 = 300. A reload shows that
        // word as coarse 1, fine -212, and the pair must show the same straight after the edit.
        QTest::newRow("fine typed past half a step") << "fine" << "812" << 0 << 300;
        // 256 is the last word shown with coarse 0; one notch more gives 257, which is shown as
        // coarse 1, fine -255.
        QTest::newRow("fine a wheel notch past half a step") << "fine" << "wheel:+1" << 256 << 257;
    }
    void pitchPairShowsWhatAReloadShows()
    {
        kov::test::pitchPairShowsWhatAReloadShows<InstEditorWidget>(PS::Inst, "dcoCoarse", "dcoFine", kPitchKey);
    }

    // Stored pitch word -> coarse and fine shown.
    void pitchShow_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("coarse");
        QTest::addColumn<int>("fine");
        QTest::newRow("0") << 0 << 0 << 0;
        // 32768 reads as -32768, or -64 * 512. Coarse stops at -63, so the remaining -512 goes to
        // fine.
        QTest::newRow("lowest") << 32768 << -63 << -512;
        // A fine part above 256 would normally round coarse up, but coarse is already at its top
        // of 63, so fine keeps the 300.
        QTest::newRow("+63 and 300 not rounded up") << (63 << 9) + 300 << 63 << 300;
        // 62 * 512 + 300 = 32044, which is also 63 * 512 - 212; the coarse half takes the nearer
        // step.
        QTest::newRow("+62 and 300 rounds up") << (62 << 9) + 300 << 63 << -212;
        // Exactly half a step does not round up; the next row, one higher, does.
        QTest::newRow("fine 256 stays") << 256 << 0 << 256;
        QTest::newRow("fine 257 rounds up") << 257 << 1 << -255;
    }
    void pitchShow()
    {
        QFETCH(int, stored);
        EditorTestHost host;
        auto *page = host.build<InstEditorWidget>(PS::Inst);
        page->psData()->setData(kPitchKey, QString::number(stored));
        // Clears the record so that the check after the reload speaks for the reload alone:
        // showing a stored word must not write it back, even where the pair is split differently
        // from the plain high and low bits.
        host.clear();
        page->reload();
        QVERIFY(host.writes().isEmpty());
        kov::test::showsPitch(page, "dcoCoarse", "dcoFine");
    }

    void resonanceShowsStepsOf128()
    {
        EditorTestHost host;
        auto *page = host.build<InstEditorWidget>(PS::Inst);
        page->psData()->setData(QStringLiteral("|INST_TVF_RESONANCE|0"), QStringLiteral("1000"));
        page->reload();
        // 1000 / 128 is 7.8, and the fader shows 7: a stored value between two steps is rounded
        // down.
        QCOMPARE(fader(page, "tvfFilterResonance")->m_value, 7u);
        QCOMPARE(fader(page, "tvfFilterResonance")->m_maximum, 127u);
    }

    void envelopeWindows()
    {
        EditorTestHost host;
        auto *page = host.build<InstEditorWidget>(PS::Inst);
        // Each button is paired with the window it must open; the names are the widgets' object
        // names, which findChild looks up below.
        const QList<QPair<const char *, QWidget *>> buttons = {{"kffEnvButton", page->kffWindow()},
                                                               {"tvaEnvButton", page->tvaWindow()},
                                                               {"tvfEnvButton", page->tvfWindow()},
                                                               {"pitchEnvButton", page->pitchWindow()}};
        // Every window starts as a hidden top-level window, opens on its button's click and is
        // closed again before the next, with the button's enabled state checked while it is open
        // and after it closes.
        for (const auto &b : buttons) {
            QVERIFY(b.second->isWindow());
            QVERIFY(b.second->isHidden());
            auto *button = page->findChild<QPushButton *>(QLatin1String(b.first));
            button->click();
            QVERIFY(b.second->isVisible());
            // The Inst buttons stay enabled.
            QVERIFY(button->isEnabled());
            b.second->close();
            QVERIFY(button->isEnabled());
        }
        // The KFF window addresses envelope 0 and hides its selector.
        host.clear();
        // KFF levels move in steps of 64, unlike the resonance: 2 is stored as 2 * 64 = 128. In
        // the key, 0:4 is envelope 0, step 4, matching the step unit edited here.
        page->kffWindow()->stepUnits().at(4)->level()->setValueFromString(QStringLiteral("2"));
        QCOMPARE(host.writes().size(), 1);
        QCOMPARE(host.writes().at(0).key, QStringLiteral("0:4|INST_KFF_ENV_STEP_RATE_GAIN_LEVEL|0"));
        QCOMPARE(host.writes().at(0).value, QStringLiteral("128"));
        // The page's reload reaches the windows.
        page->psData()->setData(QStringLiteral("0:4|INST_KFF_ENV_STEP_RATE_GAIN_LEVEL|0"), QStringLiteral("640"));
        // The same container is set again, which makes the page reload and pass the new value on
        // to its windows. The fader then shows 640 / 64 = 10, while the graph keeps the raw 640.
        page->setPsData(page->psData());
        QCOMPARE(page->kffWindow()->stepUnits().at(4)->level()->m_value, 10u);
        QCOMPARE(page->kffWindow()->graph()->steps().at(4).level, 640u);
    }
    void reloadShowsTheSet_data();
    void reloadShowsTheSet();
};

// The instrument pages show a loaded image, whatever they showed before.
void TestInstPage::reloadShowsTheSet_data()
{
    // Each row pairs a name with a makePage instantiation, so pages of different types run through
    // one test body. The widget type and the PS category in a row must belong together.
    kov::test::addReloadRows({{"inst", &kov::test::makePage<InstEditorWidget, PS::Inst>},
                              {"melody", &kov::test::makePage<MelodyEditorWidget, PS::Melody>},
                              {"piano", &kov::test::makePage<PianoEditorWidget, PS::Piano>},
                              {"drum", &kov::test::makePage<DrumEditorWidget, PS::Drum>},
                              {"split", &kov::test::makePage<SplitEditorWidget, PS::Split>},
                              {"wave param", &kov::test::makePage<WaveParamEditorWidget, PS::WaveParam>},
                              {"tone", &kov::test::makePage<ToneEditorWidget, PS::Tone>}});
}

void TestInstPage::reloadShowsTheSet()
{
    // The host is created here and outlives the call that builds and checks the row's page.
    EditorTestHost host;
    kov::test::runReloadRow(host);
}

// Q_OBJECT is used in a .cpp, so the generated moc code has to be included after the class
// definition.
KOV_FAMILY_TEST(TestInstPage)
#include "tst_instpage.moc"
