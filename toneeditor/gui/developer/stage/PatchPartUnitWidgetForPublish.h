#pragma once

#include "toneeditor/data/PsDataSpecifier.h"
#include "toneeditor/gui/developer/stage/PatchPartUnitWidget.h"

#include <QPair>
#include <QString>

namespace kov {
namespace ted {
namespace gui {

// The older zone unit for the published editor. Under a published
// stage-setting editor it shows the tone as a button with the tone's area
// label and name, which opens the data selector, and reports the first
// part's tone sends and every change of the first four parts; under any
// other parent it is its base.
class PatchPartUnitWidgetForPublish : public PatchPartUnitWidget
{
    Q_OBJECT
public:
    PatchPartUnitWidgetForPublish(int part, PatchEditorWidget *editor);

    void initialize() override;

    // The area label and the data name of a tone number; a number outside
    // the model's tone table is its own label, without a name.
    QPair<QString, QString> toneNumToAreaAndNameText(unsigned int toneNumber);

Q_SIGNALS:
    void part1ToneSent();

public Q_SLOTS:
    // Part 0 only: shows the tone number, stored but not sent.
    void setPart1ToneAreaWithoutSend(int toneNumber);
    void onToneSelectClick();
    void onSelectTone(bool isPreset, kov::dman::sysex::PS::Category category, int row, QString name);
    void onToneComboBoxIndexChanged(QString text);
    void onSentPsData(kov::dman::sysex::PS::Category category, uint id, const kov::dman::sysex::BlockNumber &block,
                      uint index);
    void onChangedPsData(kov::dman::sysex::PS::Category category, uint id,
                         const kov::dman::sysex::BlockNumber &block, uint index);

private:
    // The tone number of a text of the tone list.
    unsigned int toneNumberOf(const QString &text) const;
};

} // namespace gui
} // namespace ted
} // namespace kov
