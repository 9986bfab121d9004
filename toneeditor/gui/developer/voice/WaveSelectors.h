#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <cstddef>

namespace kov {
namespace ted {
namespace gui {

// One LFO wave parameter of a voice page and the placeholder of the page's
// form its selector fills.
struct WaveSelectorPlace {
    unsigned int psId;
    const char *holder;
};

// Creates an LFO wave selector for each row, adopts it as a unit of the page
// (in row order) and puts it alone into its placeholder, without margins.
void placeWaveSelectors(EditorWidgetBase *page, const WaveSelectorPlace *rows, std::size_t count);

template <std::size_t N>
void placeWaveSelectors(EditorWidgetBase *page, const WaveSelectorPlace (&rows)[N])
{
    placeWaveSelectors(page, rows, N);
}

} // namespace gui
} // namespace ted
} // namespace kov
