#pragma once

#include "toneeditor/data/PsDataSpecifier.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class MixerPartUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

class MixerEditorWidget;
class PartsSyncButton;

// One part (0 to 15) of the mixer: enable, tone, tuning, bend range, effect
// sends, resonance (parts 0 to 3 only), pan and volume, all with block path
// [part]. It takes over what the stage setting and the zone's tone tab
// change, and after every tone change of its part reads back from the
// keyboard what the new tone brings (return level; sends on parts 4 to 15).
class MixerPartUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    MixerPartUnitWidget(int part, MixerEditorWidget *page);
    ~MixerPartUnitWidget() override;

    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    QList<EditorPartsMixin *> getLinkagePartsListForUndo(EditorPartsMixin *control) override;
    void setPsDataByLink(data::PsDataContainer *source, QString key) override;
    void reloadWidget(EditorPartsMixin *control) override;
    QString textOf(EditorPartsMixin *control, const data::PsDataContainer &set) override;
    Category category() const override;

    int part() const { return m_part; }
    static QString getSyncId(int part);
    // From a data selector choice; a tone change of parts 0 to 3 (or synced
    // with them) needs the keyboard's bulk sessions.
    void selectTone(dman::sysex::PS::MemType memoryType, dman::sysex::PS::Category category, int row);
    bool isResonanceReturnEditable();
    bool isResonanceReturnVisible() const;
    // The tone button's second line; "&" is doubled so that it shows.
    void replaceToneSelectorToneName(QString name);
    QString toneButtonText() const;

Q_SIGNALS:
    // Declared for the mixer's relay; nothing emits it.
    void part1234Changed(uint part, uint id, QString value);

public Q_SLOTS:
    void setSyncButtonState(bool on);
    void onToneSelectClicked();
    void setToneNameTextFromToneComboBoxText(int index);
    void onChangedPsData(kov::dman::sysex::PS::Category category, uint id, const kov::dman::sysex::BlockNumber &block,
                         uint index);
    void setPart1ToneAreaWithoutSend(int index);
    void setPart1DspLineWithoutSend(bool on);
    void setPart1234DataWithoutSend(uint part, uint id, QString value);

private:
    // Moves the part to a tone; a tone change of parts 0 to 3 (or synced
    // with them) needs the keyboard's bulk sessions.
    void changeTone(int tone);

    std::unique_ptr<Ui::MixerPartUnitWidget> ui;
    int m_part;
    MixerEditorWidget *m_page;
    // "<part>|": how the keys of the part's block begin.
    QString m_blockPrefix;
    PartsSyncButton *m_syncButton = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
