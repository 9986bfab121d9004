#pragma once

#include "toneeditor/gui/developer/shell/EditorFormBase.h"

#include <QList>

namespace kov {
namespace ted {
namespace gui {

class EditorWidgetBase;

// The developer editor's windows, one per category it can edit. Each only
// fixes its category and hands the category's page to setWidget; the rest
// is EditorFormBase's. A host opens one as any developer window: construct,
// initialize(), unlockPsData().
struct CategoryWindow {
    const QMetaObject *windowClass; // className() "kov::ted::gui::ToneEditor"
    dman::sysex::PS::Category category;
    const QMetaObject *pageClass;
    EditorFormBase *(*create)(QWidget *parent);
    EditorWidgetBase *(*createPage)(QWidget *parent);
};

// The eighteen windows in category order.
const QList<CategoryWindow> &categoryWindows();
// The row of a category; null for a category without a window.
const CategoryWindow *categoryWindow(dman::sysex::PS::Category category);

class SystemEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit SystemEditor(QWidget *parent = nullptr);
};

class PatchEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit PatchEditor(QWidget *parent = nullptr);
};

class ToneEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit ToneEditor(QWidget *parent = nullptr);
};

class PianoEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit PianoEditor(QWidget *parent = nullptr);
};

class MelodyEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit MelodyEditor(QWidget *parent = nullptr);
};

class DrumEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit DrumEditor(QWidget *parent = nullptr);
};

class LMPianoEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit LMPianoEditor(QWidget *parent = nullptr);
};

class LMMelodyEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit LMMelodyEditor(QWidget *parent = nullptr);
};

class LayerToneEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit LayerToneEditor(QWidget *parent = nullptr);
};

class SplitEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit SplitEditor(QWidget *parent = nullptr);
};

class InstEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit InstEditor(QWidget *parent = nullptr);
};

class WaveParamEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit WaveParamEditor(QWidget *parent = nullptr);
};

class StretchTuneEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit StretchTuneEditor(QWidget *parent = nullptr);
};

class ExtTblEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit ExtTblEditor(QWidget *parent = nullptr);
};

class TableEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit TableEditor(QWidget *parent = nullptr);
};

class ToneStretchTuneEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit ToneStretchTuneEditor(QWidget *parent = nullptr);
};

class SpecEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit SpecEditor(QWidget *parent = nullptr);
};

class ResonatorEditor : public EditorFormBase
{
    Q_OBJECT
public:
    explicit ResonatorEditor(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
