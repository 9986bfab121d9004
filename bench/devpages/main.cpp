// The developer instrument pages' own costs. Each page is built in the
// frame's order on a new set (locked set, construct, setPsData, item
// lists, initialize, unlock); the Drum page's instrument switch rebinds and
// re-reads the instrument controls and the pitch envelope window; a Piano
// layer's Paste Region over keys 0 to 127 writes 2048 parameters and reloads
// once, timed against the same 2048 writes straight on a set. Every round
// ends when the event loop has run once; rounds alternate so that a loaded
// machine hurts the sides alike; medians are reported.

#include "bench/PageBench.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/instrument/DrumEditorWidget.h"
#include "toneeditor/gui/developer/instrument/InstEditorWidget.h"
#include "toneeditor/gui/developer/instrument/MelodyEditorWidget.h"
#include "toneeditor/gui/developer/instrument/PianoEditorWidget.h"
#include "toneeditor/gui/developer/instrument/PianoLayerWidget.h"
#include "toneeditor/gui/developer/instrument/SplitEditorWidget.h"
#include "toneeditor/gui/developer/instrument/ToneEditorWidget.h"
#include "toneeditor/gui/developer/instrument/WaveParamEditorWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;
using kov::test::EditorTestHost;

namespace {

// Used directly for the page builds and the pastes. The instrument switch runs four times as many,
// 20 samples, where the median is the upper middle one, index 10 after sorting.
constexpr int kRounds = 5;
constexpr double kPageLimitMs = 300.0;
constexpr double kSwitchLimitMs = 16.0;
constexpr double kPasteRatioLimit = 3.0;

// Builds the text key of one split parameter: key 5, split 2 and "LEVEL" give
// "0:5:2|PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_LEVEL|0". Each arg() fills the lowest numbered
// marker left, so the order of the calls matters.
QString splitKey(int key, int split, const char *name)
{
    return QStringLiteral("0:%1:%2|PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_%3|0")
        .arg(key)
        .arg(split)
        .arg(QLatin1String(name));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    EditorTestHost host;
    QElapsedTimer t;
    bool ok = true;

    // std::function hides the differing page types behind one signature, so a single loop can time
    // them all. The lambdas hold host by reference and must run while it lives.
    const struct {
        const char *name;
        std::function<EditorWidgetBase *()> build;
    } pages[] = {
        {"Tone", [&] { return host.build<ToneEditorWidget>(PS::Tone); }},
        {"Drum", [&] { return host.build<DrumEditorWidget>(PS::Drum); }},
        {"Piano", [&] { return host.build<PianoEditorWidget>(PS::Piano); }},
        {"Melody", [&] { return host.build<MelodyEditorWidget>(PS::Melody); }},
        {"Split", [&] { return host.build<SplitEditorWidget>(PS::Split); }},
        {"Inst", [&] { return host.build<InstEditorWidget>(PS::Inst); }},
        {"WaveParam", [&] { return host.build<WaveParamEditorWidget>(PS::WaveParam); }},
    };
    for (const auto &page : pages) {
        std::vector<double> ms;
        for (int round = 0; round < kRounds; ++round) {
            t.start();
            EditorWidgetBase *built = page.build();
            // One turn of the event loop belongs to the measured time, so work that the build
            // posted for later is charged to the page.
            QCoreApplication::processEvents();
            ms.push_back(kov::bench::msSince(t));
            // Hidden only after the clock was read; a page left visible could still be painted
            // during the rounds that follow.
            built->hide();
        }
        const double m = kov::bench::median(ms);
        std::printf("%-10s page built: median %.1f ms\n", page.name, m);
        // The limit applies to each page's median, not to their sum. A slow page clears ok, but
        // the remaining measurements still run and print.
        ok = ok && m < kPageLimitMs;
    }

    auto *drum = host.build<DrumEditorWidget>(PS::Drum);
    auto *target = drum->findChild<QComboBox *>(QStringLiteral("assignKeySelect"));
    std::vector<double> switchMs;
    for (int round = 0; round < kRounds * 4; ++round) {
        t.start();
        // Alternates between 36 and 60 because QComboBox reports no change when the index stays
        // the same, and such a round would time nothing. If the page already starts on 36, only
        // the first sample is affected, which the median absorbs.
        target->setCurrentIndex(round % 2 ? 60 : 36);
        QCoreApplication::processEvents();
        switchMs.push_back(kov::bench::msSince(t));
    }
    const double sw = kov::bench::median(switchMs);
    std::printf("Drum instrument switch: median %.2f ms\n", sw);

    auto *piano = host.build<PianoEditorWidget>(PS::Piano);
    PianoLayerWidget *layer = piano->layers().at(0);
    layer->findChild<QCheckBox *>(QStringLiteral("layerEnable"))->setChecked(true);
    const char *names[] = {"NUMBER", "RANGE_TOP", "LEVEL", "DAMPER_DISABLE"};
    // Values the controls can show (the split number keeps its list's text).
    for (int split = 0; split < 4; ++split)
        for (const char *name : names) {
            const QString key = splitKey(0, split, name);
            // qstrcmp returns 0 for equal strings, so NUMBER takes the second branch and is
            // written back with its own text, while the other three names get "1".
            piano->psData()->setData(key, qstrcmp(name, "NUMBER") ? QStringLiteral("1") : piano->psData()->getData(key));
        }
    // Copying has to follow the sixteen writes above, so that the values pasted are the ones the
    // bare loop reads from key 0.
    layer->findChild<QPushButton *>(QStringLiteral("copyButton"))->click();
    layer->findChild<QComboBox *>(QStringLiteral("regionHighKeySelectComboBox"))->setCurrentIndex(127);
    auto *paste = layer->findChild<QPushButton *>(QStringLiteral("pasteRegionButton"));
    // A second Piano set with no page built on it here, so that writing to it shows the cost of
    // the set alone. It is unlocked before the timed writes, as a page's set is at the end of its
    // build.
    kov::ted::data::PsDataContainer *bare = host.createSet(PS::Piano);
    bare->unlock();
    std::vector<double> pasteMs;
    std::vector<double> bareMs;
    for (int round = 0; round < kRounds; ++round) {
        // Done before the clock starts, here and ahead of the bare writes, so that neither side
        // pays for clearing what the other left in the host.
        host.clear();
        t.start();
        paste->click();
        QCoreApplication::processEvents();
        pasteMs.push_back(kov::bench::msSince(t));
        host.clear();
        t.start();
        // 128 keys by 4 splits by 4 names make the 2048 writes. Each also builds two key texts and
        // reads the source value from key 0, so the floor includes those lookups and not just
        // setData.
        for (int key = 0; key < 128; ++key)
            for (int split = 0; split < 4; ++split)
                for (const char *name : names)
                    bare->setData(splitKey(key, split, name), piano->psData()->getData(splitKey(0, split, name)));
        QCoreApplication::processEvents();
        bareMs.push_back(kov::bench::msSince(t));
    }
    host.clear();
    const double pasteMedian = kov::bench::median(pasteMs);
    const double bareMedian = kov::bench::median(bareMs);
    // Guards the division when the bare median is zero. With 20 ms of bare writes, a paste of 50
    // ms gives 2.5.
    const double ratio = bareMedian > 0 ? pasteMedian / bareMedian : 0.0;
    std::printf("Piano Paste Region 0..127 (2048 writes, one reload): median %.1f ms; bare writes %.1f ms; "
                "ratio %.2f\n",
                pasteMedian, bareMedian, ratio);

    const bool switchOk = sw < kSwitchLimitMs;
    // Inclusive, unlike the two time limits: a ratio of exactly 3.0 passes, while a switch of
    // exactly 16 ms does not.
    const bool pasteOk = ratio <= kPasteRatioLimit;
    std::printf("pages under %.0f ms: %s; switch under %.0f ms: %s; paste within %.0fx the bare writes: %s\n",
                kPageLimitMs, ok ? "yes" : "NO", kSwitchLimitMs, switchOk ? "yes" : "NO", kPasteRatioLimit,
                pasteOk ? "yes" : "NO");
    // The exit code is 0 only when all three goals are met, so a calling script needs no parsing
    // of the printed figures.
    return ok && switchOk && pasteOk ? 0 : 1;
}
