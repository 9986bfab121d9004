#pragma once

#include "dm/source/ps/PsTypes.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

class QComboBox;
class QToolButton;

namespace Ui {
class PatchEtcSequencesUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// The sequence settings of the older stage-setting layout: the tempo (the
// one bound control), the step sequencer, arpeggio and phrase groups with a
// hidden number box and a select button each, and a looper row that
// initialize() hides. The operations below turn a number box's index into
// an area, label a select button and run the data selector for a box; no
// button or box of the form calls them yet.
class PatchEtcSequencesUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    using MemType = dman::sysex::PS::MemType;

    explicit PatchEtcSequencesUnitWidget(QWidget *parent = nullptr);
    ~PatchEtcSequencesUnitWidget() override;

    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    Category category() const override;

    // The preset areas of the category in the dictionary first, then its
    // user areas.
    void indexToAreaAndMemType(Category category, int index, int &area, MemType &memType);
    // The area label and name of the index on two lines; nothing for a
    // negative index.
    void setDataSelectButtonText(int index, Category category, QToolButton *button);
    // Runs the data selector on the box's index and moves the box to the
    // choice; the box stays when the user cancels. Presets are counted in the
    // model's preset list both ways. Only for the sequence categories with
    // such a list (arpeggio, phrase, song).
    void execDataSelect(Category category, QComboBox *box);

public Q_SLOTS:
    void on_stepSeqNumberButton_clicked();
    void on_arpeggioTypeButton_clicked();
    void on_phraseNumberButton_clicked();
    void on_stepSeqNumber_currentIndexChanged(int index);
    void on_arpeggioType_currentIndexChanged(int index);
    void on_phraseNumber_currentIndexChanged(int index);

private:
    std::unique_ptr<Ui::PatchEtcSequencesUnitWidget> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
