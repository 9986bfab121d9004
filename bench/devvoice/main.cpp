// The developer voice pages' own cost, each against a bare baseline of the
// same run, both sides alternating so that a loaded machine hurts them
// alike; medians are reported:
//  - a resonator edit with "Sync All" on (89 parameter messages queued for
//    the keyboard) against 89 bare writes on a set, at most 1.5 times;
//  - an LM piano Paste Region over keys 0 to 127 (6144 writes) against the
//    same number of bare writes, at most 3 times;
//  - building the LM melody page (32 velocity split units registering their
//    lists), under 300 ms;
//  - a repaint of the stretch-tuning curve against a bare 88-point polyline
//    on a widget of the same size, under 5 ms.

#include "bench/PageBench.h"
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/voice/LMMelodyEditorWidget.h"
#include "toneeditor/gui/developer/voice/LMPianoEditorWidget.h"
#include "toneeditor/gui/developer/voice/LMPianoLayerWidget.h"
#include "toneeditor/gui/developer/voice/ResonatorEditorWidget.h"
#include "toneeditor/gui/developer/voice/StretchTuneKeyUnitWidget.h"
#include "toneeditor/gui/developer/voice/ToneStretchTuneEditorWidget.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kov::ted::gui;
using namespace kov::dman::sysex::PS;
using kov::test::EditorTestHost;
using kov::ted::data::PsAllParameterHandler;
using kov::ted::data::PsDataContainer;

namespace {

constexpr int kRounds = 7;
constexpr int kKeys = 88;
constexpr double kSyncRatioLimit = 1.5;
constexpr double kPasteRatioLimit = 3.0;
constexpr double kMelodyBuildLimitMs = 300.0;
constexpr double kRepaintLimitMs = 5.0;

// Every key of the category's template stored, as a file would load it.
void fill(PsDataContainer *set)
{
    --set->m_sendCounter;
    for (const QString &key : PsAllParameterHandler::makeAllKeyList(set->category()))
        set->setData(key, set->defaultPsString(key));
    ++set->m_sendCounter;
}

// The curve's widget size painted as a bare polyline of 88 points.
class BarePolyline : public QWidget
{
public:
    BarePolyline()
    {
        for (int i = 0; i < kKeys; ++i)
            line.append(QPoint(8 + 16 * i * 52 / kKeys, 60 + (i % 7) - 3));
        resize(832, 120);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QPen(Qt::green, 2));
        painter.drawPolyline(line);
    }

private:
    QPolygon line;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    EditorTestHost host;
    QElapsedTimer t;

    // ---- resonator: one synchronised edit against 89 bare writes
    auto *resonator = host.build<ResonatorEditorWidget>(Resonator);
    resonator->findChild<QComboBox *>(QStringLiteral("DR_AssignKeySelect"))->setCurrentIndex(39);
    resonator->findChild<QCheckBox *>(QStringLiteral("DamperResoSync"))->setChecked(true);
    EditorPartsMixin *decay = resonator->findParts(QStringLiteral("DR_RE_DecayRate"));
    PsDataContainer *bareResonator = host.createSet(Resonator);
    bareResonator->unlock();
    const QString resoKey = QStringLiteral("%1|RESONATOR_DAMPERRESO_RESOENV_DECAY_RATE|0");
    std::vector<double> syncMs;
    std::vector<double> bareSyncMs;
    int syncMessages = 0;
    // Short: more rounds for a steady median.
    for (int round = 0; round < kRounds * 5; ++round) {
        host.clear();
        const QString value = QString::number(700 + round);
        t.start();
        decay->setValueFromString(value);
        syncMs.push_back(kov::bench::msSince(t));
        syncMessages = int(host.messages().size());
        // The keyboard's side idle again before the baseline, as before the edit.
        host.clear();
        t.start();
        bareResonator->setData(resoKey.arg(39), value);
        for (int k = 0; k < kKeys; ++k)
            bareResonator->setData(resoKey.arg(k), value);
        bareSyncMs.push_back(kov::bench::msSince(t));
        host.clear();
    }

    // ---- LM piano: Paste Region over all keys against bare writes
    auto *piano = host.build<LMPianoEditorWidget>(LMPiano);
    fill(piano->psData());
    auto *layer = qobject_cast<LMPianoLayerWidget *>(piano->subUnits().at(0));
    layer->findParts(QStringLiteral("layerEnable"))->setValueFromString(QStringLiteral("1"));
    layer->findChild<QPushButton *>(QStringLiteral("copyButton"))->click();
    layer->findChild<QComboBox *>(QStringLiteral("regionHighKeySelectComboBox"))->setCurrentIndex(127);
    auto *pasteRegion = layer->findChild<QPushButton *>(QStringLiteral("pasteRegionButton"));
    PsDataContainer *barePiano = host.createSet(LMPiano);
    barePiano->unlock();
    const QList<QPair<QString, QString>> splitKeys =
        piano->psData()->searchLine(QStringLiteral("^0:[0-9]+:[0-9]\\|LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_"));
    std::vector<double> pasteMs;
    std::vector<double> barePasteMs;
    int pasteWrites = 0;
    for (int round = 0; round < kRounds; ++round) {
        host.clear();
        t.start();
        pasteRegion->click();
        pasteMs.push_back(kov::bench::msSince(t));
        pasteWrites = int(host.writes().size());
        host.clear();
        t.start();
        for (const auto &pair : splitKeys)
            barePiano->setData(pair.first, pair.second);
        barePasteMs.push_back(kov::bench::msSince(t));
        host.clear();
    }

    // ---- LM melody: the page's build, as the frame opens it (its event
    // loop has run since the last page, so no posted events are pending)
    std::vector<double> melodyMs;
    for (int round = 0; round < kRounds; ++round) {
        QCoreApplication::processEvents();
        t.start();
        host.build<LMMelodyEditorWidget>(LMMelody);
        melodyMs.push_back(kov::bench::msSince(t));
    }

    // ---- stretch curve: a repaint against a bare polyline
    auto *stretch = host.build<ToneStretchTuneEditorWidget>(ToneStretchTune);
    StretchTuneGraphWidget *graph = stretch->keyUnit()->graph();
    stretch->show();
    graph->resize(832, 120);
    BarePolyline bareLine;
    bareLine.show();
    QCoreApplication::processEvents();
    std::vector<double> repaintMs;
    std::vector<double> bareRepaintMs;
    int painted = 0;
    for (int round = 0; round < kRounds * 3; ++round) {
        t.start();
        graph->repaint();
        painted += graph->isVisible();
        repaintMs.push_back(kov::bench::msSince(t));
        t.start();
        bareLine.repaint();
        bareRepaintMs.push_back(kov::bench::msSince(t));
    }

    const double sync = kov::bench::median(syncMs);
    const double bareSync = kov::bench::median(bareSyncMs);
    const double paste = kov::bench::median(pasteMs);
    const double barePaste = kov::bench::median(barePasteMs);
    const double melody = kov::bench::median(melodyMs);
    const double repaint = kov::bench::median(repaintMs);
    const double bareRepaint = kov::bench::median(bareRepaintMs);
    std::printf("resonator sync edit (%d messages): median %.2f ms; 89 bare writes %.2f ms; ratio %.2f (limit %.1f)\n",
                syncMessages, sync, bareSync, bareSync > 0 ? sync / bareSync : 0.0, kSyncRatioLimit);
    std::printf("LM piano Paste Region 0..127 (%d writes): median %.1f ms; %d bare writes %.1f ms; ratio %.2f (limit %.1f)\n",
                pasteWrites, paste, int(splitKeys.size()), barePaste, barePaste > 0 ? paste / barePaste : 0.0,
                kPasteRatioLimit);
    std::printf("LM melody page build: median %.1f ms (limit %.0f ms)\n", melody, kMelodyBuildLimitMs);
    std::printf("stretch curve repaint: median %.3f ms; bare 88-point polyline %.3f ms (limit %.0f ms)\n", repaint,
                bareRepaint, kRepaintLimitMs);
    const bool syncOk = syncMessages == 89 && bareSync > 0 && sync / bareSync <= kSyncRatioLimit;
    const bool pasteOk = pasteWrites == 6144 && barePaste > 0 && paste / barePaste <= kPasteRatioLimit;
    const bool melodyOk = melody < kMelodyBuildLimitMs;
    const bool repaintOk = painted > 0 && repaint < kRepaintLimitMs;
    std::printf("sync within %.1fx: %s; paste within %.0fx: %s; melody build: %s; repaint: %s\n", kSyncRatioLimit,
                syncOk ? "yes" : "NO", kPasteRatioLimit, pasteOk ? "yes" : "NO", melodyOk ? "yes" : "NO",
                repaintOk ? "yes" : "NO");
    return syncOk && pasteOk && melodyOk && repaintOk ? 0 : 1;
}
