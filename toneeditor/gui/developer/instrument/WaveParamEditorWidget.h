#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class WaveParamEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class SimpleFader;

// The WaveParam window's page: one sampled wave's common values (rate,
// format, normalisation, key-plus-fine pitch, original key), one of its
// four start blocks and one of its two loop blocks, chosen by two block
// selectors that rebind the block's controls and write nothing. Addresses
// and raw data show in hexadecimal; each 32-bit header is edited as its
// upper 24 bits and its low byte.
class WaveParamEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit WaveParamEditorWidget(QWidget *parent = nullptr);
    ~WaveParamEditorWidget() override;

    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void reloadWidget(EditorPartsMixin *control) override;
    Category category() const override { return dman::sysex::PS::WaveParam; }

    bool addressBitShiftRequired() const;

public Q_SLOTS:
    void changeLoopBlock(int block);
    void changeStartBlock(int block);
    void copyCurrentStartBlock();
    void pasteCurrentStartBlock();
    void copyCurrentLoopBlock();
    void pasteCurrentLoopBlock();

private:
    QList<EditorPartsMixin *> startControls() const;
    QList<EditorPartsMixin *> loopControls() const;
    // An edit of one part of a start or loop header (its upper part or its
    // low byte) into the set shown and each further selected row's set.
    void writeHeader(const SimpleFader *upper, const SimpleFader *low, bool upperEdited);

    std::unique_ptr<Ui::WaveParamEditorWidget> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
