// Times the drum page (12 key units, 36 envelope graphs) against the bare
// parameter set:
// - a whole Drum image assigned to the page's set and the page reloaded, as
//   the frame does after a load, then the event loop turned once (the page
//   and its graphs drawn); the floor is the bare image -> container pass of
//   the same image;
// - one synced edit: a reverb send turned on one key with all twelve keys
//   synced; the floor is the bare container writes of the twelve keys.
// Goal: within 10x each. Messages go to a link that only counts them.
#include "bench/PageBench.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/pages/tone/DrumEditorUnitWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/DrumEditorWidgetForPublish.h"

#include <QTextStream>

using namespace kov::dman::sysex::PS;
using kov::ted::data::PsAllParameterHandler;
using kov::bench::bestOf;
using kov::bench::CountingLink;
using kov::bench::ms;
using kov::ted::data::PsDataContainer;
using kov::ted::gui::DrumEditorUnitWidgetForPublish;
using kov::ted::gui::DrumEditorWidgetForPublish;

namespace {

// A whole Drum image whose every key differs from the other image's.
QByteArray image(int variant)
{
    PsDataContainer set(Drum);
    set.unlock();
    for (quint16 key = 0; key < 128; ++key) {
        const unsigned int v = unsigned((key + variant * 7) % 100);
        set.setData(v, Id::Drum::DRUM_DRUM_INSTRUMENTS_REVERB_SEND, {key}, 0, false);
        set.setData(v + 20, Id::Drum::DRUM_DRUM_INSTRUMENTS_TVA_ENVELOPE_DECAY_LEVEL, {key}, 0, false);
        set.setData(v + 30, Id::Drum::DRUM_DRUM_INSTRUMENTS_TVF_ENVELOPE_ATTACK_TIME, {key}, 0, false);
        set.setData(400 + v, Id::Drum::DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE, {key, 1}, 0, false);
    }
    return PsAllParameterHandler::psDataToBinary(&set);
}

} // namespace

int main(int argc, char **argv)
{
    kov::bench::PageBenchApp bench(argc, argv);
    QTextStream out(stdout);
    CountingLink &link = bench.link;

    // The page as the frame builds it.
    PsDataContainer set(Drum);
    DrumEditorWidgetForPublish page;
    page.setPsData(&set);
    page.reloadListItems();
    page.initialize();
    set.unlock();
    page.resize(1400, 900);
    page.show();
    kov::bench::settle();

    const QByteArray images[2] = {image(0), image(1)};
    PsDataContainer bare(Drum);
    bare.unlock();

    const double bareImage = bestOf(
        6, [&](int r) { PsAllParameterHandler::assignBinaryToPsData(&bare, images[r % 2]); });
    const double pageImage = bestOf(
        6,
        [&](int r) {
            PsAllParameterHandler::assignBinaryToPsData(&set, images[r % 2]);
            page.reload();
            QCoreApplication::processEvents();
        });
    out << "keys in a Drum image: " << set.dataCount() << "\n";
    out << "whole Drum image: page " << ms(pageImage) << ", bare " << ms(bareImage) << ", ratio "
        << QString::number(pageImage / bareImage, 'f', 1) << "x (goal 10x)\n";

    for (DrumEditorUnitWidgetForPublish *unit : page.units())
        unit->syncButton()->setSyncState(true);
    kov::ted::gui::EditorPartsMixin *send = page.units().at(0)->findParts(QStringLiteral("reverbSend"));
    const double bareSync = bestOf(
        20,
        [&](int r) {
            for (quint16 key = 0; key < 12; ++key)
                bare.setData(unsigned(10 + r % 2), Id::Drum::DRUM_DRUM_INSTRUMENTS_REVERB_SEND, {key}, 0, true);
        });
    const int before = link.sent;
    const double pageSync = bestOf(
        20,
        [&](int r) {
            send->setValueFromString(QString::number(10 + r % 2));
            QCoreApplication::processEvents();
        });
    out << "synced edit on 12 keys: page " << ms(pageSync) << ", bare " << ms(bareSync) << ", ratio "
        << QString::number(pageSync / bareSync, 'f', 1) << "x (goal 10x); messages per edit "
        << (link.sent - before) / 20 << "\n";
    return 0;
}
