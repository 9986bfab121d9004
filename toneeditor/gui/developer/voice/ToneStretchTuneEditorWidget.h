#pragma once

#include "toneeditor/gui/developer/voice/AbstractStretchTuneEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

// The ToneStretchTune set: one curve of 88 values. Selecting a key writes
// that key's value back to it once, as the Tuning fader reports it.
class ToneStretchTuneEditorWidget : public AbstractStretchTuneEditorWidget
{
    Q_OBJECT
public:
    explicit ToneStretchTuneEditorWidget(QWidget *parent = nullptr);

    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void changeStretchTuneBlock() override;
    int getStretchTuningfromKey(int key, int *values) override;

public Q_SLOTS:
    void setStretchTuneKeyNum(int key) override;
};

} // namespace gui
} // namespace ted
} // namespace kov
