#pragma once

// What the layer-tone tests share: a set filled as the frame fills it (from
// the image the keyboard holds, every key present), and a zone's page put
// together as the frame does it.

#include "dm/source/ps/PsTypes.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/layertone/LayerToneSpecEditorWidget.h"
#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"

namespace kov {
namespace test {

// Every key of the set from the image, stored without a message.
inline void fillFrom(ted::data::PsDataContainer *set, const QByteArray &image)
{
    --set->m_sendCounter;
    ted::data::PsAllParameterHandler::assignBinaryToPsData(set, image);
    ++set->m_sendCounter;
}

// Every key of the set at its default, stored without a message.
inline void fillDefaults(ted::data::PsDataContainer *set)
{
    ted::data::PsDataContainer empty(set->category());
    fillFrom(set, ted::data::PsAllParameterHandler::psDataToBinary(&empty));
}

// The page of a zone with its second tone page and its switch editor, its
// set holding every key as the keyboard's working copy holds it.
struct LayerToneZone {
    explicit LayerToneZone(EditorTestHost &host, int zone = 0, bool withTone = true)
    {
        namespace PS = dman::sysex::PS;
        page = host.buildInArea<ted::gui::LayerToneEditorWidgetForPublish>(PS::LayerTone, zone);
        fillFrom(page->psData(), host.emulator().set(PS::LayerTone, PS::Work, zone));
        page->reload();
        if (withTone) {
            tone = host.buildInArea<ted::gui::ToneEditorWidgetForPublish>(PS::Tone, zone, page);
            page->assignToneEditorWidget(tone);
        }
        spec = host.build<ted::gui::LayerToneSpecEditorWidget>(PS::Spec, page);
        page->assignLayerToneSpecEditorWidget(spec);
        host.clear();
    }
    ted::gui::LayerToneEditorWidgetForPublish *page = nullptr;
    ted::gui::ToneEditorWidgetForPublish *tone = nullptr;
    ted::gui::LayerToneSpecEditorWidget *spec = nullptr;
};

} // namespace test
} // namespace kov
