#pragma once

#include "toneeditor/gui/developer/voice/AbstractStretchTuneEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

class StretchTuneLayerSplitWidget;

// The StretchTune set: a curve of 88 values for each of two layers and four
// velocity splits. The layer/split unit chooses the curve; with "1 and 2"
// an edit of the Tuning fader goes to both layers, layer 0 first. Moving to
// another key, layer or split writes the shown value back to the selected
// layer only. The curve shows the selected layer in green over the other in
// gray.
class StretchTuneEditorWidget : public AbstractStretchTuneEditorWidget
{
    Q_OBJECT
public:
    explicit StretchTuneEditorWidget(QWidget *parent = nullptr);

    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void changeStretchTuneBlock() override;
    int getStretchTuningfromKey(int key, int *values) override;

    // Shows the Tuning fader's value again; what it reports is an edit.
    void reloadWidgetStretchTune();

    int stretchTuneLayerNum() const { return m_stretchTuneLayerNum; }
    int stretchTuneSplitNum() const { return m_stretchTuneSplitNum; }
    bool stretchTuneLayer1and2() const { return m_stretchTuneLayer1and2; }
    StretchTuneLayerSplitWidget *layerSplitUnit() const { return m_layerSplit; }

public Q_SLOTS:
    void setStretchTuneKeyNum(int key) override;

private:
    // The layer/split unit sets what it selects.
    friend class StretchTuneLayerSplitWidget;

    // Binds the fader to the layer's key of the shown split and key.
    void writeTuningBinding(int layer);
    void writeTuning(int layer, const QString &value);

    int m_stretchTuneLayerNum = 0;
    int m_stretchTuneSplitNum = 0;
    bool m_stretchTuneLayer1and2 = false;
    bool m_changingBlock = false;
    StretchTuneLayerSplitWidget *m_layerSplit = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
