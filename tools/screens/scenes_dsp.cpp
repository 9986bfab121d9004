// The DSP effect page: the tone variant with two algorithms, and the Dsp
// variant hosted alone with the long faders of "Rotary".

#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/pages/dsp/DspEditorWidget.h"
#include "tools/screens/ScreenScenes.h"

#include <QCoreApplication>

namespace kov {
namespace tools {
namespace {

using namespace ted::gui;
using namespace dman::sysex::PS;

// The page as the frame holds it (a whole default set, reloaded), with the
// algorithm chosen in its selector.
bool shootPage(ScreenShots &shots, DspEditorWidget *page, const QString &algorithm, const QString &name)
{
    ted::data::PsDataContainer *set = page->psData();
    ted::data::PsDataContainer blank(set->category());
    blank.unlock();
    ted::data::PsAllParameterHandler::assignBinaryToPsData(set, ted::data::PsAllParameterHandler::psDataToBinary(&blank));
    page->reload();
    auto *selector = page->findChild<LookupComboBox *>(QStringLiteral("dspAlgorithm"));
    selector->setCurrentIndex(selector->positionOf(algorithm));
    // The units have just shown their lists and faders; their sizes reach
    // the page only once the layouts, which run while the page is shown,
    // have settled. Then the page takes its full size hint: adjustSize would
    // hold a window to two thirds of the (small, offscreen) screen, squeezing
    // every unit to its minimum and cutting off its list or fader.
    page->show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    page->resize(page->sizeHint());
    return shots.shoot(page, name);
}

template <class Page>
bool scene(ScreenShots &shots, Category category, const QString &algorithm, const QString &name)
{
    test::EditorTestHost host(test::EditorTestHost::Options{false});
    return shootPage(shots, host.build<Page>(category), algorithm, name);
}

const ScreenScenes scenes{
    {QStringLiteral("dsp-tone-equalizer"),
     [](ScreenShots &shots) {
         return scene<ToneDspEditorWidget>(shots, Tone, QStringLiteral("Equalizer"), QStringLiteral("dsp-tone-equalizer"));
     }},
    {QStringLiteral("dsp-tone-delay"),
     [](ScreenShots &shots) {
         return scene<ToneDspEditorWidget>(shots, Tone, QStringLiteral("Delay"), QStringLiteral("dsp-tone-delay"));
     }},
    {QStringLiteral("dsp-rotary"),
     [](ScreenShots &shots) {
         return scene<DspEditorWidget>(shots, Dsp, QStringLiteral("Rotary"), QStringLiteral("dsp-rotary"));
     }},
};

} // namespace
} // namespace tools
} // namespace kov
