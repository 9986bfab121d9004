// Times the DSP effect page (tone variant) against the bare parameter set:
// - a choice: each of the 21 algorithms chosen in turn through the selector,
//   timed from the edit to its last queued message, and apart to the edit's
//   end (its undo record and the grids come after the last message); the
//   floor is the bare container writes of the same 2 + n7 + n16 values
//   (algorithm, dynamic panning, every default) in the same run;
// - a reload after a whole Tone image has been assigned to the page's set;
//   the floor is the bare image -> container pass of that image.
// Goals: a choice, to its last queued message, within 20x of its bare
// writes, a reload within 10x of the bare pass, each grid built once per
// assignment. Messages are queued on a link that only counts them: the
// bench times the computer's work.
#include "bench/PageBench.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/DspAlgorithmList.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/pages/dsp/DspEditorWidget.h"

#include <QChildEvent>
#include <QTextStream>

using namespace kov::dman::sysex::PS;
using kov::ted::data::PsAllParameterHandler;
using kov::bench::bestOf;
using kov::bench::CountingLink;
using kov::bench::ms;
using kov::ted::data::PsDataContainer;
using kov::ted::gui::ToneDspEditorWidget;

namespace {

// The bench's link: it also notes when each message was queued, so that a
// choice is timed both to its last queued message and to the end of the
// edit (its undo record and grids come after the last message).
class StampingLink : public CountingLink
{
public:
    StampingLink() { clock.start(); }
    bool sendParameter(Category category, unsigned short id, unsigned int value, unsigned short index,
                       unsigned short area, QVector<unsigned short> block, MemType memType) override
    {
        lastSent = clock.nsecsElapsed();
        return CountingLink::sendParameter(category, id, value, index, area, std::move(block), memType);
    }
    QElapsedTimer clock;
    qint64 lastSent = 0;
};

// Counts the grids made on the unit holders.
class GridCounter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A layout is still being constructed when it is added: only its
        // being no widget tells it from a unit.
        if (event->type() == QEvent::ChildAdded && !static_cast<QChildEvent *>(event)->child()->isWidgetType())
            ++grids;
        return QObject::eventFilter(watched, event);
    }
    int grids = 0;
};

// The set's own writes of one choice: the algorithm, dynamic panning and
// every default of the algorithm, each sent.
void bareChoice(PsDataContainer *set, const kov::ted::data::DspAlgorithm &a)
{
    set->setData(unsigned(a.id), Id::Tone::TONE_TONE_DSP_ALGORITHM, {}, 0, true);
    set->setData(a.id == 0 ? 0u : 1u, Id::Tone::TONE_TONE_DYNAMIC_PANNING, {}, 0, true);
    for (int i = 0; i < a.parameters.parameters7.size(); ++i)
        set->setData(unsigned(a.parameters.parameters7.at(i).defaultValue), Id::Tone::TONE_TONE_DSP_PARAMETER7, {},
                     unsigned(i), true);
    for (int i = 0; i < a.parameters.parameters16.size(); ++i)
        set->setData(unsigned(a.parameters.parameters16.at(i).defaultValue), Id::Tone::TONE_TONE_DSP_PARAMETER16, {},
                     unsigned(i), true);
}

} // namespace

int main(int argc, char **argv)
{
    kov::bench::PageBenchApp bench(argc, argv);
    QTextStream out(stdout);
    StampingLink link;
    kov::ted::data::PsKeyboardLink::install(&link);

    // The page as the frame builds it, on a whole default Tone set.
    PsDataContainer blank(Tone);
    blank.unlock();
    const QByteArray defaults = PsAllParameterHandler::psDataToBinary(&blank);
    PsDataContainer set(Tone);
    ToneDspEditorWidget page;
    page.setPsData(&set);
    page.reloadListItems();
    page.initialize();
    set.unlock();
    PsAllParameterHandler::assignBinaryToPsData(&set, defaults);
    page.reload();
    GridCounter grids;
    for (const char *holder : {"parameter7Base", "parameter16Base"})
        page.findChild<QWidget *>(QString::fromLatin1(holder))->installEventFilter(&grids);
    auto *selector = page.findChild<kov::ted::gui::LookupComboBox *>(QStringLiteral("dspAlgorithm"));

    // The floor's set: a whole default Tone set, the page's item lists.
    PsDataContainer bare(Tone);
    bare.unlock();
    PsAllParameterHandler::assignBinaryToPsData(&bare, defaults);

    const QList<kov::ted::data::DspAlgorithm> algorithms = page.algorithmList().algorithms();
    double choiceTotal = 0;
    double toLastTotal = 0;
    double bareTotal = 0;
    double worst = 0;
    QString worstName;
    int gridsPerChoice = -1;
    bool gridsSteady = true;
    int messages = 0;
    for (const auto &a : algorithms) {
        // From another algorithm each round, so that every choice changes it.
        const int other = (a.id + 1) % int(algorithms.size());
        double toLast = 1e300;
        const double best = bestOf(
            5,
            [&](int) {
                selector->setCurrentIndex(other);
                link.sent = 0;
                grids.grids = 0;
            },
            [&](int) {
                const qint64 start = link.clock.nsecsElapsed();
                selector->setCurrentIndex(a.id);
                toLast = qMin(toLast, double(link.lastSent - start) / 1e6);
            });
        const int expected = 2 + int(a.parameters.parameters7.size() + a.parameters.parameters16.size());
        if (link.sent != expected)
            out << "  " << a.displayName << ": " << link.sent << " messages, expected " << expected << '\n';
        messages += link.sent;
        if (gridsPerChoice < 0)
            gridsPerChoice = grids.grids;
        gridsSteady = gridsSteady && grids.grids == gridsPerChoice;
        const double bareWrites = bestOf(
            5, [&](int) { bareChoice(&bare, algorithms.at(other)); }, [&](int) { bareChoice(&bare, a); });
        choiceTotal += best;
        toLastTotal += toLast;
        bareTotal += bareWrites;
        if (best / bareWrites > worst) {
            worst = best / bareWrites;
            worstName = a.displayName;
        }
    }

    // A whole Tone image of another algorithm with values of its own.
    PsDataContainer source(Tone);
    source.unlock();
    PsAllParameterHandler::assignBinaryToPsData(&source, defaults);
    --source.m_sendCounter;
    source.setData(11u, Id::Tone::TONE_TONE_DSP_ALGORITHM, {}, 0, true);
    for (unsigned i = 0; i < 16; ++i)
        source.setData(0x1000u * (i + 1), Id::Tone::TONE_TONE_DSP_PARAMETER16, {}, i, true);
    ++source.m_sendCounter;
    const QByteArray image = PsAllParameterHandler::psDataToBinary(&source);
    const double pass = bestOf(5, [&](int) {
        PsDataContainer free(Tone);
        free.unlock();
        PsAllParameterHandler::assignBinaryToPsData(&free, image);
    });
    const double reload = bestOf(
        5,
        [&](int) {
            PsAllParameterHandler::assignBinaryToPsData(&set, defaults);
            PsAllParameterHandler::assignBinaryToPsData(&set, image);
            grids.grids = 0;
        },
        [&](int) { page.reload(); });

    out << "DSP effect page (tone variant, 32 + 16 units)\n";
    out << "  21 choices through the selector, to their last queued message: " << ms(toLastTotal)
        << " against the bare writes of the same " << messages << " values " << ms(bareTotal) << " ("
        << QString::number(toLastTotal / bareTotal, 'f', 1) << "x; goal within 20x)\n";
    out << "  the same choices to the end of the edit, with its undo record and grids: " << ms(choiceTotal) << " ("
        << QString::number(choiceTotal / bareTotal, 'f', 1) << "x; worst " << worstName << " "
        << QString::number(worst, 'f', 1) << "x)\n";
    out << "  grids built per choice: " << gridsPerChoice << (gridsSteady ? "" : " (not the same for every choice)")
        << " (goal 2: one per group)\n";
    out << "  reload after a whole Tone image: " << ms(reload) << " against the image->container pass "
        << ms(pass) << " (" << QString::number(reload / pass, 'f', 1) << "x; goal within 10x); grids built: "
        << grids.grids << '\n';
    kov::ted::data::PsKeyboardLink::install(nullptr);
    return 0;
}
