/*
 * Edits one velocity split of a piano key through four controls that share one block address. The
 * constructor only stores that address; initialize takes the parent unit's data set and binds the
 * controls, and setPianoSplitKeyNum can then move them to another key without building the widget
 * anew.
 */
#include "toneeditor/gui/developer/instrument/PianoSplitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/gui/developer/instrument/InstrumentFaders.h"
#include "toneeditor/gui/framework/EditorPartsCheckBox.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include "ui_PianoSplitWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace Id = dman::sysex::PS::Id::Piano;

constexpr PartsBinding kSplitBindings[] = {
    {"splitNumber", Id::PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_NUMBER},
    {"damperDisable", Id::PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_DAMPER_DISABLE},
    {"velocityRangeTop", Id::PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_RANGE_TOP},
    {"splitLevel", Id::PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_LEVEL},
};

// The key is the second element of {layer, key, split}.
constexpr int kKeyLevel = 1;

} // namespace

PianoSplitWidget::PianoSplitWidget(int layer, int key, int split, EditorWidgetBase *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PianoSplitWidget>())
    , m_layer(layer)
    , m_split(split)
    , m_key(key)
{
    ui->setupUi(this);
}

PianoSplitWidget::~PianoSplitWidget() = default;

void PianoSplitWidget::initialize()
{
    // Without a parent unit, the set held so far stays in use.
    if (EditorWidgetBase *owner = parentUnit())
        setPsData(owner->psData());
    bindParts(kSplitBindings, QVector<unsigned short>{quint16(m_layer), quint16(m_key), quint16(m_split)});
}

void PianoSplitWidget::setPianoSplitKeyNum(unsigned int key)
{
    // The list has to name every bound control, as one left out would go on addressing the old
    // key. Only element 1 of the block changes: {0, 60, 2} becomes {0, 61, 2} for key 61.
    InstrumentFaders::switchBlock(this, {ui->splitNumber, ui->splitLevel, ui->damperDisable, ui->velocityRangeTop},
                                  kKeyLevel, quint16(key));
}

} // namespace gui
} // namespace ted
} // namespace kov
