#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QVector>

#include <memory>

namespace Ui {
class StretchTuneLayerSplitWidget;
}

namespace kov {
namespace ted {
namespace gui {

class StretchTuneEditorWidget;

// Chooses which of the StretchTune set's eight curves the page edits,
// switches edits to both layers, and copies whole curves: one block to the
// seven others, or one block to one other. Copies are sent but not
// undoable.
class StretchTuneLayerSplitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit StretchTuneLayerSplitWidget(StretchTuneEditorWidget *editor);
    ~StretchTuneLayerSplitWidget() override;

    void initialize() override;
    Category category() const override;

public Q_SLOTS:
    void setStretchTuneLayerNum(int layer);
    void setStretchTuneSplitNum(int split);
    void setStretchTuneLayer1and2(int state);
    void copyStretchTunetoAll();
    void copyStretchTunetoLayerSplit();

private:
    // The 88 values of one curve written to each block of to, block by
    // block, key by key, in every set the write reaches: one undo step.
    void copyCurve(const QVector<unsigned short> &from, const QList<QVector<unsigned short>> &to);

    std::unique_ptr<Ui::StretchTuneLayerSplitWidget> ui;
    StretchTuneEditorWidget *m_editor;
};

} // namespace gui
} // namespace ted
} // namespace kov
