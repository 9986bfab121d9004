// Times the layer-tone pages of zones 1 and 2:
// - building both pages as the frame does (set, item lists, initialize),
//   with the split list read by the first; goal: both in under 200 ms;
// - a whole LayerTone image assigned to one page's set and the page
//   reloaded, as the frame does after a load, then the event loop turned
//   once (the page and its 18 graphs drawn); the floor is the bare image ->
//   container pass of the same image; goal: within 10x.
// Messages go to a link that only counts them.
#include "bench/PageBench.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidgetForPublish.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <memory>

using namespace kov::dman::sysex::PS;
using kov::ted::data::PsAllParameterHandler;
using kov::bench::bestOf;
using kov::bench::ms;
using kov::ted::data::PsDataContainer;
using kov::ted::gui::LayerToneEditorWidgetForPublish;

namespace {

// A whole LayerTone image whose every oscillator value differs from the
// other image's.
QByteArray image(int variant)
{
    namespace L = Id::LayerTone;
    PsDataContainer set(LayerTone);
    set.unlock();
    for (quint16 osc = 0; osc < 6; ++osc) {
        const unsigned int v = unsigned((osc * 5 + variant * 7) % 100);
        set.setData(v, L::LAYERTONE_LAYERTONE_OSC_REVERB_SEND, {osc}, 0, false);
        set.setData(v + 10, L::LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF, {osc}, 0, false);
        set.setData(unsigned(variant * 40 + osc), L::LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER, {osc}, 0, false);
        for (quint16 step = 0; step < 7; ++step) {
            set.setData(v + step, L::LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL, {osc, step}, 0, false);
            set.setData(v + 2 * step, L::LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME, {osc, step}, 0, false);
        }
    }
    return PsAllParameterHandler::psDataToBinary(&set);
}

} // namespace

int main(int argc, char **argv)
{
    kov::bench::PageBenchApp bench(argc, argv);
    QTextStream out(stdout);

    // Both zones' pages as the frame builds them.
    PsDataContainer sets[2] = {PsDataContainer(LayerTone), PsDataContainer(LayerTone)};
    std::unique_ptr<LayerToneEditorWidgetForPublish> pages[2];
    QElapsedTimer build;
    build.start();
    for (int zone = 0; zone < 2; ++zone) {
        sets[zone].m_areaNumber = zone;
        pages[zone] = std::make_unique<LayerToneEditorWidgetForPublish>();
        pages[zone]->setPsData(&sets[zone]);
        pages[zone]->reloadListItems();
        pages[zone]->initialize();
        sets[zone].unlock();
    }
    const double built = double(build.nsecsElapsed()) / 1e6;
    out << "both layer-tone pages built: " << ms(built, 1) << " (goal under 200 ms)\n";

    LayerToneEditorWidgetForPublish &page = *pages[0];
    PsDataContainer &set = sets[0];
    page.resize(1400, 900);
    page.show();
    kov::bench::settle();

    const QByteArray images[2] = {image(0), image(1)};
    PsDataContainer bare(LayerTone);
    bare.unlock();
    const double bareImage = bestOf(6, [&](int r) { PsAllParameterHandler::assignBinaryToPsData(&bare, images[r % 2]); });
    const double pageImage = bestOf(6, [&](int r) {
        PsAllParameterHandler::assignBinaryToPsData(&set, images[r % 2]);
        page.reload();
        QCoreApplication::processEvents();
    });
    out << "keys in a LayerTone image: " << set.dataCount() << "\n";
    out << "whole LayerTone image: page " << ms(pageImage, 1) << ", bare " << ms(bareImage, 1) << ", ratio "
        << QString::number(pageImage / bareImage, 'f', 1) << "x (goal 10x)\n";
    return 0;
}
