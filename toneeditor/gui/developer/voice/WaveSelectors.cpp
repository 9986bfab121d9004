/*
 * Fills the placeholders of a voice page's form with LFO wave selectors, one per table row.
 */
#include "toneeditor/gui/developer/voice/WaveSelectors.h"

#include "toneeditor/gui/pages/tone/LFOWaveSelectWidget.h"

#include <QHBoxLayout>

namespace kov {
namespace ted {
namespace gui {

void placeWaveSelectors(EditorWidgetBase *page, const WaveSelectorPlace *rows, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        auto *wave = new LFOWaveSelectWidget(page->category(), int(rows[i].psId), page);
        page->initializeSubUnit(wave);
        // The name has to match a widget below the page, as the result is used directly.
        auto *holder = page->findChild<QWidget *>(QLatin1String(rows[i].holder));
        auto *layout = new QHBoxLayout;
        layout->addWidget(wave);
        // Reparents the selector from the page to its placeholder.
        holder->setLayout(layout);
        holder->setContentsMargins(0, 0, 0, 0);
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
