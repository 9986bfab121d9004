#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/gui/framework/PartsBinding.h"

#include "ui_ToneEditorWidgetForPublish.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace Id = dman::sysex::PS::Id;

// Every bound control of the form: object name, parameter, block path, element.
constexpr PartsBinding kToneBindings[] = {
    {"portamentoOnOff", Id::Tone::TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF},
    {"keyOffVelocityMode", Id::Tone::TONE_TONE_KEYOFF_VELOCITY_SELECTOR},
    {"octaveShift", Id::Tone::TONE_TONE_OCT_SHIFT},
};

} // namespace

ToneEditorWidgetForPublish::ToneEditorWidgetForPublish(QWidget *parent)
    : PublishedEditorPage(dman::sysex::PS::Tone, Id::Tone::TONE_TONE_NAME, parent)
    , ui(std::make_unique<Ui::ToneEditorWidgetForPublish>())
{
    ui->setupUi(this);
}

ToneEditorWidgetForPublish::~ToneEditorWidgetForPublish() = default;

void ToneEditorWidgetForPublish::initialize()
{
    PublishedEditorPage::initialize();
    bindParts(kToneBindings);
}

} // namespace gui
} // namespace ted
} // namespace kov
