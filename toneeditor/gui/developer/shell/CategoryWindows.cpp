/*
 * Binds each editable category to its window class and its page class and builds both from one
 * table. categoryWindows() makes the table on first use; it holds meta-objects and function
 * pointers, so no widget is made until a row's create or createPage is called. Each window
 * constructor passes its category to EditorFormBase, looks up its own row and hands the page made
 * there to setWidget(). The constructors dereference the row without a null test, so a window
 * class needs its row in the table before it can be constructed.
 */
#include "toneeditor/gui/developer/shell/CategoryWindows.h"

#include "toneeditor/gui/developer/instrument/DrumEditorWidget.h"
#include "toneeditor/gui/developer/instrument/InstEditorWidget.h"
#include "toneeditor/gui/developer/instrument/MelodyEditorWidget.h"
#include "toneeditor/gui/developer/instrument/PianoEditorWidget.h"
#include "toneeditor/gui/developer/instrument/SplitEditorWidget.h"
#include "toneeditor/gui/developer/instrument/ToneEditorWidget.h"
#include "toneeditor/gui/developer/instrument/WaveParamEditorWidget.h"
#include "toneeditor/gui/developer/system/ExtTblEditorWidget.h"
#include "toneeditor/gui/developer/system/SystemEditorWidget.h"
#include "toneeditor/gui/developer/system/TableEditorWidget.h"
#include "toneeditor/gui/developer/voice/LMMelodyEditorWidget.h"
#include "toneeditor/gui/developer/voice/LMPianoEditorWidget.h"
#include "toneeditor/gui/developer/voice/ResonatorEditorWidget.h"
#include "toneeditor/gui/developer/voice/StretchTuneEditorWidget.h"
#include "toneeditor/gui/developer/voice/ToneStretchTuneEditorWidget.h"
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchEditorWidget.h"
#include "toneeditor/gui/pages/system/SpecEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;

namespace {

// Returns the base pointer so that every instantiation fits the one signature of
// CategoryWindow::create, whatever the window class.
template <class Window>
EditorFormBase *createWindow(QWidget *parent)
{
    return new Window(parent);
}

// The page starts as a child of parent; setWidget() later adds it to the form's inner layout,
// which gives it its final parent.
template <class Page>
EditorWidgetBase *createPage(QWidget *parent)
{
    return new Page(parent);
}

// Window and Page must each carry Q_OBJECT: without it staticMetaObject would be the inherited one
// and the row would name the base class.
template <class Window, class Page>
CategoryWindow row(PS::Category category)
{
    return {&Window::staticMetaObject, category, &Page::staticMetaObject, &createWindow<Window>, &createPage<Page>};
}

} // namespace

const QList<CategoryWindow> &categoryWindows()
{
    // Built once, on the first call, and kept to the end of the program, so pointers to its rows
    // stay valid. Window constructors may call in here because building the rows takes function
    // addresses and constructs no window.
    static const QList<CategoryWindow> windows{
        row<SystemEditor, SystemEditorWidget>(PS::System),
        row<PatchEditor, PatchEditorWidget>(PS::Patch),
        row<ToneEditor, ToneEditorWidget>(PS::Tone),
        row<PianoEditor, PianoEditorWidget>(PS::Piano),
        row<MelodyEditor, MelodyEditorWidget>(PS::Melody),
        row<DrumEditor, DrumEditorWidget>(PS::Drum),
        row<LMPianoEditor, LMPianoEditorWidget>(PS::LMPiano),
        row<LMMelodyEditor, LMMelodyEditorWidget>(PS::LMMelody),
        row<LayerToneEditor, LayerToneEditorWidget>(PS::LayerTone),
        row<SplitEditor, SplitEditorWidget>(PS::Split),
        row<InstEditor, InstEditorWidget>(PS::Inst),
        row<WaveParamEditor, WaveParamEditorWidget>(PS::WaveParam),
        row<StretchTuneEditor, StretchTuneEditorWidget>(PS::StretchTune),
        row<ExtTblEditor, ExtTblEditorWidget>(PS::ExtTbl),
        row<TableEditor, TableEditorWidget>(PS::Table),
        row<ToneStretchTuneEditor, ToneStretchTuneEditorWidget>(PS::ToneStretchTune),
        row<SpecEditor, SpecEditorWidget>(PS::Spec),
        row<ResonatorEditor, ResonatorEditorWidget>(PS::Resonator),
    };
    return windows;
}

// Searches the rows in order and the first match wins, so a second row of the same category would
// never be found here. The returned pointer belongs to the table and is not to be deleted.
const CategoryWindow *categoryWindow(PS::Category category)
{
    for (const CategoryWindow &row : categoryWindows()) {
        if (row.category == category)
            return &row;
    }
    return nullptr;
}

// The base constructor has already made the form's widgets, menu and m_psData when setWidget()
// connects the page to them. The category is given twice, to the base and to the lookup, and the
// two must agree, or the page of one category would be bound to a set of another. The constructors
// below follow the same pattern.
SystemEditor::SystemEditor(QWidget *parent)
    : EditorFormBase(PS::System, parent)
{
    setWidget(categoryWindow(PS::System)->createPage(this));
}

PatchEditor::PatchEditor(QWidget *parent)
    : EditorFormBase(PS::Patch, parent)
{
    setWidget(categoryWindow(PS::Patch)->createPage(this));
}

ToneEditor::ToneEditor(QWidget *parent)
    : EditorFormBase(PS::Tone, parent)
{
    setWidget(categoryWindow(PS::Tone)->createPage(this));
}

PianoEditor::PianoEditor(QWidget *parent)
    : EditorFormBase(PS::Piano, parent)
{
    setWidget(categoryWindow(PS::Piano)->createPage(this));
}

MelodyEditor::MelodyEditor(QWidget *parent)
    : EditorFormBase(PS::Melody, parent)
{
    setWidget(categoryWindow(PS::Melody)->createPage(this));
}

DrumEditor::DrumEditor(QWidget *parent)
    : EditorFormBase(PS::Drum, parent)
{
    setWidget(categoryWindow(PS::Drum)->createPage(this));
}

LMPianoEditor::LMPianoEditor(QWidget *parent)
    : EditorFormBase(PS::LMPiano, parent)
{
    setWidget(categoryWindow(PS::LMPiano)->createPage(this));
}

LMMelodyEditor::LMMelodyEditor(QWidget *parent)
    : EditorFormBase(PS::LMMelody, parent)
{
    setWidget(categoryWindow(PS::LMMelody)->createPage(this));
}

LayerToneEditor::LayerToneEditor(QWidget *parent)
    : EditorFormBase(PS::LayerTone, parent)
{
    setWidget(categoryWindow(PS::LayerTone)->createPage(this));
}

SplitEditor::SplitEditor(QWidget *parent)
    : EditorFormBase(PS::Split, parent)
{
    setWidget(categoryWindow(PS::Split)->createPage(this));
}

InstEditor::InstEditor(QWidget *parent)
    : EditorFormBase(PS::Inst, parent)
{
    setWidget(categoryWindow(PS::Inst)->createPage(this));
}

WaveParamEditor::WaveParamEditor(QWidget *parent)
    : EditorFormBase(PS::WaveParam, parent)
{
    setWidget(categoryWindow(PS::WaveParam)->createPage(this));
}

StretchTuneEditor::StretchTuneEditor(QWidget *parent)
    : EditorFormBase(PS::StretchTune, parent)
{
    setWidget(categoryWindow(PS::StretchTune)->createPage(this));
}

ExtTblEditor::ExtTblEditor(QWidget *parent)
    : EditorFormBase(PS::ExtTbl, parent)
{
    setWidget(categoryWindow(PS::ExtTbl)->createPage(this));
}

TableEditor::TableEditor(QWidget *parent)
    : EditorFormBase(PS::Table, parent)
{
    setWidget(categoryWindow(PS::Table)->createPage(this));
}

ToneStretchTuneEditor::ToneStretchTuneEditor(QWidget *parent)
    : EditorFormBase(PS::ToneStretchTune, parent)
{
    setWidget(categoryWindow(PS::ToneStretchTune)->createPage(this));
}

SpecEditor::SpecEditor(QWidget *parent)
    : EditorFormBase(PS::Spec, parent)
{
    setWidget(categoryWindow(PS::Spec)->createPage(this));
}

ResonatorEditor::ResonatorEditor(QWidget *parent)
    : EditorFormBase(PS::Resonator, parent)
{
    setWidget(categoryWindow(PS::Resonator)->createPage(this));
}

} // namespace gui
} // namespace ted
} // namespace kov
