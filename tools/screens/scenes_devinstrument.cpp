// The developer instrument pages' windows of their own: the Split TVA and
// pitch envelopes, the Drum pitch envelope and the wave split window with
// five key ranges, each on a set given values worth seeing.

#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/instrument/DrumEditorWidget.h"
#include "toneeditor/gui/developer/instrument/EnvelopeKinds.h"
#include "toneeditor/gui/developer/instrument/SplitEditorWidget.h"
#include "toneeditor/gui/developer/instrument/WaveSplitEditorWidget.h"
#include "tools/screens/ScreenScenes.h"

namespace kov {
namespace tools {
namespace {

namespace PS = dman::sysex::PS;

// Each pair is a data path and its value as text, written in list order.
void setAll(ted::data::PsDataContainer *set, const QList<QPair<QString, QString>> &values)
{
    for (const auto &v : values)
        set->setData(v.first, v.second);
}

// One Split page supplies all three windows. Values are written into its set first, the page is
// given the set again, and only then is each window shown and shot.
bool splitWindows(ScreenShots &shots)
{
    test::EditorTestHost host(test::EditorTestHost::Options{false});
    auto *page = host.build<ted::gui::SplitEditorWidget>(PS::Split);
    auto *set = page->psData();
    // Both arrays are indexed by envelope step: step 1 has level 16383 and rate 200. They must
    // keep the seven entries the loop reads.
    const int levels[] = {0, 16383, 12000, 9000, 7000, 4000, 0};
    const int rates[] = {0, 200, 500, 600, 700, 0, 300};
    for (int step = 0; step < 7; ++step) {
        // The step fills the second index of the path, so step 3 writes "9000" to 0:3 of the level
        // and "600" to 0:3 of the rate.
        set->setData(QStringLiteral("0:%1|SPLIT_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0").arg(step), QString::number(levels[step]));
        set->setData(QStringLiteral("0:%1|SPLIT_TVA_ENV_STEP_RATE_LEVEL_RATE|0").arg(step), QString::number(rates[step]));
    }
    // Point 0 gets a level only; points 1 and 2 get a level and a rate each.
    setAll(set, {{QStringLiteral("0|SPLIT_PITCH_ENV_LEVEL|0"), QStringLiteral("6000")},
                 {QStringLiteral("1|SPLIT_PITCH_ENV_LEVEL|0"), QStringLiteral("12288")},
                 {QStringLiteral("1|SPLIT_PITCH_ENV_RATE|0"), QStringLiteral("300")},
                 {QStringLiteral("2|SPLIT_PITCH_ENV_LEVEL|0"), QStringLiteral("8192")},
                 {QStringLiteral("2|SPLIT_PITCH_ENV_RATE|0"), QStringLiteral("600")}});
    // The page already holds this set. It is handed over again after the writes so that the
    // windows are shown with the new values.
    page->setPsData(set);
    page->tvaWindow()->show();
    bool ok = shots.shoot(page->tvaWindow(), QStringLiteral("devinstrument-split-tva-envelope"));
    page->pitchWindow()->show();
    ok = shots.shoot(page->pitchWindow(), QStringLiteral("devinstrument-split-pitch-envelope")) && ok;

    // Five ranges: 0-47, 48, 49-59, 60, 61-127.
    setAll(set, {{QStringLiteral("0|SPLIT_WAVE_SPLITS_KEY_HIGH|0"), QStringLiteral("47")},
                 {QStringLiteral("1|SPLIT_WAVE_SPLITS_KEY_HIGH|0"), QStringLiteral("47")},
                 {QStringLiteral("2|SPLIT_WAVE_SPLITS_KEY_HIGH|0"), QStringLiteral("59")},
                 {QStringLiteral("3|SPLIT_WAVE_SPLITS_KEY_HIGH|0"), QStringLiteral("30")}});
    // Called once the high keys are in the set. Entries 1 and 3 hold a high key below their own
    // start, 47 against 48 and 30 against 60, and stand for the one-key ranges 48 and 60 listed
    // above. The fifth range runs from 61 to the top.
    page->waveSplitWindow()->updateKeySplit();
    page->waveSplitWindow()->show();
    ok = shots.shoot(page->waveSplitWindow(), QStringLiteral("devinstrument-wave-split")) && ok;
    return ok;
}

// Here the pitch window itself is reloaded after the writes, instead of giving the page its set
// again as the Split scene does.
bool drumPitchWindow(ScreenShots &shots)
{
    test::EditorTestHost host(test::EditorTestHost::Options{false});
    auto *page = host.build<ted::gui::DrumEditorWidget>(PS::Drum);
    // In these paths the second index is the envelope point: 0:2 gets rate 700 and level 60. Point
    // 0 again has no rate written.
    setAll(page->psData(), {{QStringLiteral("0:0|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL|0"), QStringLiteral("200")},
                            {QStringLiteral("0:1|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE|0"), QStringLiteral("300")},
                            {QStringLiteral("0:1|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL|0"), QStringLiteral("128")},
                            {QStringLiteral("0:2|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE|0"), QStringLiteral("700")},
                            {QStringLiteral("0:2|DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL|0"), QStringLiteral("60")}});
    page->pitchWindow()->reload();
    page->pitchWindow()->show();
    return shots.shoot(page->pitchWindow(), QStringLiteral("devinstrument-drum-pitch-envelope"));
}

// The split scene writes three pictures and the drum scene one, under names longer than the scene
// names used to select them.
const ScreenScenes scenes{
    {QStringLiteral("devinstrument-split"), splitWindows},
    {QStringLiteral("devinstrument-drum"), drumPitchWindow},
};

} // namespace
} // namespace tools
} // namespace kov
