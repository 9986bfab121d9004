// The monitors' cost over the keyboard's own: an MPRAM "All" read (2048
// address writes and blocking reads) against the floor of 2048 bare reads of
// the same data parameter, both with a reply delay of 1 ms, in the same run;
// and a drag of an ExtTbl curve node in its window from the release until
// the event loop is idle again (258 messages queued, the set's text in the
// unsaved buffer). Rounds alternate; medians are reported.

#include "bench/PageBench.h"
#include "dm/source/ps/PsIds.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/EmulatorPortMemory.h"
#include "toneeditor/data/PsKeyboardLink.h"
#include "toneeditor/data/Settings.h"
#include "toneeditor/gui/developer/shell/CategoryWindows.h"
#include "toneeditor/gui/developer/system/CurveGraph.h"
#include "toneeditor/gui/developer/system/DspRamMonitorRamUnitWidget.h"
#include "toneeditor/gui/developer/system/DspRamMonitorWidget.h"
#include "toneeditor/gui/developer/system/SystemEditorWidget.h"
#include "tools/devworkspace/DevWorkspace.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace kov::ted::gui;
namespace PS = kov::dman::sysex::PS;

namespace {

// Three rounds keep the run short: each one makes 2048 reads twice with replies held back 1 ms, so
// it lasts at least about 4 seconds. An odd count gives the median a true middle sample.
constexpr int kRounds = 3;
constexpr int kDragRounds = 9;
constexpr double kReadRatioLimit = 1.2;
constexpr double kDragLimitMs = 100.0;

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so this must come first.
    // Unlike PageBenchApp, it replaces a platform that is already set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    kov::ted::data::Settings settings(QString(), false);
    kov::tools::DevWorkspace::write(dir.path());
    kov::tools::DevWorkspace::applyTo(settings);
    // This stores the address of a local. Since settings is declared before host, host and its
    // windows are destroyed first.
    kov::ted::data::Settings::s_current = &settings;

    kov::test::EditorTestHost::Options options;
    options.replyTimeoutMs = 1500;
    kov::test::EditorTestHost host(options);
    kov::test::DialogAnswers answers;
    QTextStream out(stdout);

    // ---- MPRAM read
    std::vector<double> reads;
    std::vector<double> floors;
    {
        kov::test::EmulatorPortMemory memory(host.emulator());
        // The page's read and the floor must run under the same delay to be comparable; it goes
        // back to 0 before the drag part, which would otherwise pay for it.
        host.emulator().setReplyDelay(1);
        auto *window = host.openWindow<SystemEditor>();
        auto *page = qobject_cast<SystemEditorWidget *>(window->widget());
        auto *select = page->dspRamMonitor()->findChild<QComboBox *>(QStringLiteral("areaSelect"));
        // Relies on All being the last entry. With another area selected the page would no longer
        // read the 2048 elements that the floor loop assumes.
        select->setCurrentIndex(select->count() - 1); // All
        auto *unit = page->dspRamMonitor()->findChild<DspRamMonitorRamUnitWidget *>(QStringLiteral("mpRamUnitWidget"));
        auto *read = unit->findChild<QPushButton *>(QStringLiteral("readButton"));
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer t;
            t.start();
            // click() runs the directly connected slots before it returns, so the blocking read is
            // complete when the clock is read on the next line.
            read->click();
            reads.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            // The floor reads the data parameter without writing an address, so the page's 2048
            // address writes count fully in the ratio. The value read is not used.
            for (int i = 0; i < 2048; ++i) {
                unsigned int v = 0;
                kov::ted::data::PsKeyboardLink::current()->receiveParameter(
                    PS::System, PS::Id::System::SYSTEM_DSP_MPRAM_DATA, 0, 0, {}, PS::Work, &v);
            }
            floors.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        host.emulator().setReplyDelay(0);
        window->close();
    }
    const double read = kov::bench::median(reads);
    const double floor = kov::bench::median(floors);
    out << "MPRAM read of 2048 elements: " << read << " ms, floor " << floor << " ms, ratio " << read / floor
        << " (goal " << kReadRatioLimit << ")\n";

    // ---- ExtTbl drag
    std::vector<double> drags;
    {
        auto *window = host.openWindow<ExtTblEditor>();
        window->selectPsFile(0);
        QWidget *page = window->widget();
        page->findChild<QComboBox *>(QStringLiteral("nodePointMaxWidget"))->setCurrentIndex(2);
        page->findChild<QPushButton *>(QStringLiteral("straightButton"))->click();
        host.flush();
        auto *graph = page->findChild<ExtTblGraph *>(QStringLiteral("extTblGraphWidget"));
        for (int round = 0; round < kDragRounds; ++round) {
            // The node's position is read again each round because the previous drag moved it.
            // Even rounds go 30 pixels up and odd rounds 30 down, so the node swings between two
            // places and does not drift out of the graph.
            const QPoint node = graph->nodes().at(1);
            const QPoint to = node + QPoint(0, round % 2 ? 30 : -30);
            QTest::mousePress(graph, Qt::LeftButton, {}, node);
            QTest::mouseMove(graph, to);
            // Cleared after the press and the move, so that the count below covers only what the
            // release causes, the same span as the clock.
            host.clear();
            QElapsedTimer t;
            t.start();
            QTest::mouseRelease(graph, Qt::LeftButton, {}, to);
            QCoreApplication::processEvents();
            drags.push_back(double(t.nsecsElapsed()) / 1e6);
            // A round with any other count did different work, so its time would mean nothing; the
            // bench stops with a failure.
            if (host.messages().size() != 258) {
                out << "drag sent " << host.messages().size() << " messages, not 258\n";
                return 1;
            }
        }
        if (window->unsavedFileList().isEmpty()) {
            out << "the dragged set is not in the unsaved buffer\n";
            return 1;
        }
    }
    const double drag = kov::bench::median(drags);
    out << "ExtTbl drag, release to idle: " << drag << " ms (goal " << kDragLimitMs << " ms)\n";
    // The read limit is inclusive and the drag limit strict: with a floor of 2500 ms a read of
    // 3000 ms passes, while a drag of exactly 100 ms fails.
    const bool ok = read <= kReadRatioLimit * floor && drag < kDragLimitMs;
    out << (ok ? "within the goals\n" : "OUTSIDE the goals\n");
    return ok ? 0 : 1;
}
