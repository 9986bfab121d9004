// The editor framework's own cost. A page of 200 bound controls (dials,
// sliders and switches over the parts of a Patch set) is bound and reloaded,
// against reading the same keys straight from the set; then single edits
// made on a dial travel to the keyboard emulator, against writes made
// straight on the set. Both sides alternate in rounds so that a loaded
// machine hurts them alike; medians are reported.

#include "bench/PageBench.h"
#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/EditorPartsSlider.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/framework/UndoBuffer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QSemaphore>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

using namespace kov::ted::gui;
using namespace kov::dman::sysex::PS;
using kov::ted::data::PsDataContainer;

namespace {

// PartsPage fills a grid with controls bound to part parameters; main times its build, then its
// reloads, then single edits on its first dial. An edit runs from the dial through the page into
// the set and on to the device handler, whose sent signal stamps g_leftAt and releases g_left.
// Meanwhile main waits in awaitMessage, so one message is under way at a time and each stamp
// belongs to the edit just made. The set must be sending again before the edits start, or each
// wait would time out.
constexpr int kControls = 200;
constexpr int kReloadRounds = 30;
constexpr int kEditRounds = 20;
constexpr int kEditsPerRound = 20;
constexpr double kReloadLimitMs = 20.0;
// Applied twice: to the extra time until the message has left, and to the extra time spent in the
// call itself.
constexpr double kAddedLimitUs = 100.0;

// PATCH_PART_ENABLE .. PATCH_PART_DSP_BYPASS of each part, part by part.
class PartsPage : public EditorWidgetBase
{
public:
    // initialize casts layout() to a grid, so the grid has to be installed here.
    PartsPage() { new QGridLayout(this); }
    Category category() const override { return Patch; }
    void initialize() override
    {
        auto *grid = static_cast<QGridLayout *>(layout());
        int n = 0;
        // n counts across the parts, so the page stops at kControls even in the middle of a part.
        for (unsigned short part = 0; part < 16 && n < kControls; ++part) {
            // Steps through the ids by adding one, so it relies on the parameters between the two
            // constants being numbered consecutively.
            for (unsigned int id = Id::Patch::PATCH_PART_PART_ENABLE; id <= Id::Patch::PATCH_PART_DSP_BYPASS && n < kControls; ++id, ++n) {
                EditorPartsMixin *c;
                const ParameterAttrib &row = PsGetParameterAttrib(Patch, id);
                // A maximum of 1 leaves two states, hence a switch; volume gets the slider and the
                // rest become dials.
                if (row.maximum == 1)
                    c = new EditorPartsIlluminatedSwitchButton(this);
                else if (id == Id::Patch::PATCH_PART_VOLUME)
                    c = new EditorPartsSlider(Qt::Vertical, this);
                else
                    c = new EditorPartsDial2(this);
                grid->addWidget(c->asWidget(), part, int(id - 224));
                // The part number is the block, which lets the same id address a separate value in
                // each part.
                setupParts(c, id, {part}, 0);
                // Keeps the first dial made, the one that the edit rounds drive.
                if (auto *d = dynamic_cast<EditorPartsDial2 *>(c); d && !dial)
                    dial = d;
            }
        }
    }
    EditorPartsDial2 *dial = nullptr;
};

// One clock for both ends of a measurement, so that their readings can be subtracted. It is
// started once and never restarted; the other timer, t, serves the page timings.
QElapsedTimer g_clock;
// Atomic because the slot writes it in whichever thread emits sent, while main reads it.
std::atomic<qint64> g_leftAt{0};
// Holds one permit per message sent, so a message that leaves before main begins to wait is not
// missed.
QSemaphore g_left;

// Nanoseconds from `start` until the next message has left the handler.
qint64 awaitMessage(qint64 start)
{
    // Blocks for up to two seconds without running the event loop; -1 reports a lost message.
    if (!g_left.tryAcquire(1, 2000))
        return -1;
    // The stamp is stored before the permit is released, so it is in place once the permit has
    // been taken.
    return g_leftAt.load() - start;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_clock.start();
    kov::test::EditorTestHost host;

    // ---- binding
    QElapsedTimer t;
    t.start();
    auto *page = host.build<PartsPage>(Patch);
    const double bindMs = double(t.nsecsElapsed()) / 1e6;
    PsDataContainer *set = page->psData();
    const QList<EditorPartsMixin *> parts = page->partsList();
    // The keys are made beforehand, so that the plain reads are not charged for building them.
    QStringList keys;
    for (EditorPartsMixin *c : parts)
        keys << c->makePsDataKey(set);
    // Values that differ from the controls' binding defaults, stored
    // without sending.
    set->m_sendCounter = -1;
    for (int i = 0; i < keys.size(); ++i)
        set->setData(keys.at(i), QString::number(1 + i % 2));
    // Sending is enabled again; the edit rounds below depend on messages going out.
    set->m_sendCounter = 0;

    // ---- reload against plain reads of the same keys
    std::vector<double> reloadMs;
    std::vector<double> readMs;
    for (int round = 0; round < kReloadRounds; ++round) {
        t.restart();
        page->reload();
        reloadMs.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        int chars = 0;
        for (const QString &key : qAsConst(keys))
            chars += int(set->getData(key).size());
        readMs.push_back(double(t.nsecsElapsed()) / 1e6);
        // Sizes are not negative, so this return is not taken. The test uses the sum, which keeps
        // the reads from being optimised away.
        if (chars < 0)
            return 2;
    }
    host.clear();

    // ---- one edit to its message, against the bare write
    auto *handler = host.communicator()->deviceHandler();
    // Connected only now, so messages sent while binding or reloading release no permit. The
    // direct connection stamps in the emitting thread at once; a queued one would add the delay of
    // an event loop to the figure.
    QObject::connect(
        handler, &kov::dman::midi::DeviceHandler::sent, handler,
        [](const QByteArray &) {
            g_leftAt.store(g_clock.nsecsElapsed());
            g_left.release();
        },
        Qt::DirectConnection);
    EditorPartsDial2 *dial = page->dial;
    const QString bareKey = dial->makePsDataKey(set);
    std::vector<double> editUs;
    std::vector<double> bareUs;
    std::vector<double> editSyncUs;
    std::vector<double> bareSyncUs;
    int value = dial->minimum();
    int lost = 0;
    for (int round = 0; round < kEditRounds; ++round) {
        for (int i = 0; i < kEditsPerRound; ++i) {
            // Flips between the minimum and one above it, and both loops share the value. With 20
            // edits per loop each loop begins at minimum + 1 and ends at the minimum. With an odd
            // number the dial would be left at minimum + 1 and be given that same value again
            // after the bare writes, so it would signal no change.
            value = value == dial->minimum() ? dial->minimum() + 1 : dial->minimum();
            const qint64 start = g_clock.nsecsElapsed();
            dial->setValue(value);
            // Taken before the wait: only the time until setValue returns, from the same start as
            // the full trip.
            editSyncUs.push_back(double(g_clock.nsecsElapsed() - start) / 1e3);
            const qint64 ns = awaitMessage(start);
            // A lost message adds no sample to the median, but a single one fails the run at the
            // end.
            if (ns < 0)
                ++lost;
            else
                editUs.push_back(double(ns) / 1e3);
        }
        for (int i = 0; i < kEditsPerRound; ++i) {
            value = value == dial->minimum() ? dial->minimum() + 1 : dial->minimum();
            const qint64 start = g_clock.nsecsElapsed();
            // Goes past the dial and the page, with the conversion to text inside the timed span
            // as part of the bare cost.
            set->setData(bareKey, QString::number(value));
            bareSyncUs.push_back(double(g_clock.nsecsElapsed() - start) / 1e3);
            const qint64 ns = awaitMessage(start);
            if (ns < 0)
                ++lost;
            else
                bareUs.push_back(double(ns) / 1e3);
        }
    }
    // Compared in the report with the 400 dial edits alone, since the bare writes are made
    // straight on the set. It does not affect the exit code.
    const int records = page->getCurrentUndoBuffer()->count() - 1;

    const double reload = kov::bench::median(reloadMs);
    const double read = kov::bench::median(readMs);
    const double edit = kov::bench::median(editUs);
    const double bare = kov::bench::median(bareUs);
    const double editSync = kov::bench::median(editSyncUs);
    const double bareSync = kov::bench::median(bareSyncUs);
    // A difference of medians, not a median of differences: 180 us against 120 us gives 60 us.
    // Noise can make it negative, which passes.
    const double added = edit - bare;
    std::printf("page of %d bound controls on a Patch set\n", int(parts.size()));
    std::printf("bind (construct, item lists, setupParts): %.2f ms\n", bindMs);
    std::printf("reload: median %.3f ms; plain reads of the same keys %.3f ms; ratio %.1f\n", reload, read,
                read > 0 ? reload / read : 0.0);
    std::printf("edit to message leaving the device handler: median %.1f us; bare container write %.1f us; "
                "ratio %.2f; added %.1f us\n",
                edit, bare, bare > 0 ? edit / bare : 0.0, added);
    std::printf("on the GUI thread: edit path %.1f us, bare write %.1f us (added %.1f us)\n", editSync, bareSync,
                editSync - bareSync);
    std::printf("undo records made: %d of %d edits; messages lost: %d\n", records, kEditRounds * kEditsPerRound,
                lost);
    const bool reloadOk = reload < kReloadLimitMs;
    // Both differences must stay under the limit, so a slow call is caught even when the message
    // leaves early.
    const bool addedOk = added < kAddedLimitUs && editSync - bareSync < kAddedLimitUs;
    std::printf("reload under %.0f ms: %s; edit adds under %.0f us: %s\n", kReloadLimitMs, reloadOk ? "yes" : "NO",
                kAddedLimitUs, addedOk ? "yes" : "NO");
    return reloadOk && addedOk && lost == 0 ? 0 : 1;
}
