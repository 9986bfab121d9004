// The developer voice pages hosted alone: the tone sub page as the developer
// tone page carries it, the layer/split stretch-tuning page with two curves
// (layer 2 selected, so layer 1 is the gray one), and an oscillator's amp
// step envelope with its graph.

#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/voice/LevelTimeEnvelopeEditorWidget.h"
#include "toneeditor/gui/developer/voice/StretchTuneEditorWidget.h"
#include "toneeditor/gui/developer/voice/ToneEditorWidgetSub.h"
#include "tools/screens/ScreenScenes.h"

#include <QCoreApplication>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace kov {
namespace tools {
namespace {

using namespace ted::gui;
using namespace dman::sysex::PS;

// The sub page inside a holder, as the developer tone page adopts it.
class SubPageHolder : public EditorWidgetBase
{
public:
    SubPageHolder()
        : sub(new ToneEditorWidgetSub(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(sub);
    }
    void initialize() override { initializeSubUnit(sub); }
    Category category() const override { return Tone; }
    ToneEditorWidgetSub *sub;
};

bool shootWhole(ScreenShots &shots, QWidget *page, const QString &name)
{
    page->show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    page->resize(page->sizeHint());
    return shots.shoot(page, name);
}

bool toneSubPage(ScreenShots &shots)
{
    test::EditorTestHost host(test::EditorTestHost::Options{false});
    auto *holder = host.build<SubPageHolder>(Tone);
    holder->reload();
    return shootWhole(shots, holder, QStringLiteral("devvoice-tone-sub-page"));
}

bool stretchTune(ScreenShots &shots)
{
    test::EditorTestHost host(test::EditorTestHost::Options{false});
    auto *page = host.build<StretchTuneEditorWidget>(StretchTune);
    ted::data::PsDataContainer *set = page->psData();
    // Layer 1 stretched gently, layer 2 more and with a dip at the top.
    for (int key = 0; key < AbstractStretchTuneEditorWidget::kKeys; ++key) {
        const double t = (key - 44) / 44.0;
        const int first = 512 + int(std::lround(120 * t * t * t));
        const int second = 512 + int(std::lround(260 * t * std::abs(t))) - (key > 80 ? 40 : 0);
        set->setData(QString::number(first), Id::StretchTune::STRETCHTUNE_LAYER_SPLIT_KEYTUNE, {0, 0}, unsigned(key), false);
        set->setData(QString::number(second), Id::StretchTune::STRETCHTUNE_LAYER_SPLIT_KEYTUNE, {1, 0}, unsigned(key), false);
    }
    page->findChild<QRadioButton *>(QStringLiteral("layer2"))->click();
    page->setStretchTuneKeyNum(30);
    page->reload();
    return shootWhole(shots, page, QStringLiteral("devvoice-stretch-tune-layers"));
}

bool ampEnvelope(ScreenShots &shots)
{
    test::EditorTestHost host(test::EditorTestHost::Options{false});
    auto *editor = host.build<LayerToneAmpEnvelopeEditorWidget>(LayerTone, 1, nullptr);
    ted::data::PsDataContainer *set = editor->psData();
    const unsigned int levels[] = {0, 127, 100, 90, 80, 40, 0};
    const unsigned int times[] = {0, 10, 30, 40, 50, 60, 80};
    for (unsigned short step = 0; step < 7; ++step) {
        set->setData(levels[step], Id::LayerTone::LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL, {1, step}, 0, false);
        set->setData(times[step], Id::LayerTone::LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME, {1, step}, 0, false);
    }
    editor->reload();
    return shootWhole(shots, editor, QStringLiteral("devvoice-amp-envelope"));
}

const ScreenScenes scenes{
    {QStringLiteral("devvoice-tone-sub-page"), toneSubPage},
    {QStringLiteral("devvoice-stretch-tune-layers"), stretchTune},
    {QStringLiteral("devvoice-amp-envelope"), ampEnvelope},
};

} // namespace
} // namespace tools
} // namespace kov
