#pragma once

#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsDataSpecifier.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QPair>
#include <QSet>
#include <QString>

#include <memory>

class QComboBox;
class QToolButton;

namespace Ui {
class PatchZoneUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

class PatchZoneWidget;
class PartsSyncButton;

// The column of one zone (0 to 3) on the " Zone " page: the zone's part
// (tone, mix, tuning, resonance), its zone settings (key and velocity
// ranges, controller switches, arpeggio) and its MIDI out settings, all with
// block path [zone]. It shows the tone as area label and name, takes over
// what the mixer and the zone's tone tab change, keeps the ranges ordered,
// and has the page redraw its keyboard when a range or the switch moves.
class PatchZoneUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    PatchZoneUnitWidget(int zone, PatchZoneWidget *page);
    ~PatchZoneUnitWidget() override;

    void initialize() override;
    // The base's, then the zone's saved flags, without a change signal: a
    // reload is no edit.
    void reload() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void reloadListItems_Substance() override;
    // A tone change's record also holds the sends and the return level.
    QList<EditorPartsMixin *> getLinkagePartsListForUndo(EditorPartsMixin *control) override;
    void setPsDataByLink(data::PsDataContainer *source, QString key) override;
    void reloadWidget(EditorPartsMixin *control) override;
    QString textOf(EditorPartsMixin *control, const data::PsDataContainer &set) override;
    Category category() const override;

    int zone() const { return m_zone; }

    // Sets the low key, then the high key, each an ordinary edit.
    void setZoneKeyRange(int low, int hi);
    void getZoneKeyRange(int *low, int *hi) const;
    bool getZoneEnable() const;
    // Whether the return-level control is enabled.
    bool isResonanceReturnVisible() const;
    // Whether the zone's tone has string or damper resonance, read from the
    // keyboard; false (and "Communication Error") when a read fails.
    bool isResonanceReturnEditable();

    // The tone button's two lines for a tone number: the label of its
    // memory area and the name of the tone that the keyboard holds in Work
    // tone set `zone` (a blocking read; empty when it fails). A number past
    // the model's tone table is its own label. With kNoToneName as the zone
    // nothing is read and the name is empty.
    static QPair<QString, QString> toneNumToAreaAndNameText(unsigned int toneNumber, unsigned int zone);
    static constexpr unsigned int kNoToneName = ~0u;
    // The tone button's second line; "&" is doubled so that it shows.
    void replaceToneSelectorToneName(QString name);
    QString toneButtonText() const;

    // Each switch gets "CTRL_BLOCK" = its position in the list.
    static QSet<QWidget *> setupControlEnableParts(const QList<QWidget *> &switches);

Q_SIGNALS:
    // Declared for the older stage-setting wiring; nothing emits them.
    void allSyncStateChangeRequired(bool on);
    void part1234Changed(uint part, uint id, QString value);

public Q_SLOTS:
    void setSyncButtonState(bool on);
    void on_mixerKeyRangeLow_currentIndexChanged(int index);
    void on_mixerKeyRangeHi_currentIndexChanged(int index);
    void on_zoneEnable_clicked();
    void on_arpNumButton_clicked();
    void on_phraseNumButton_clicked();
    void on_arpNumCombo_currentIndexChanged(int index);
    void on_phraseNumCombo_currentIndexChanged(int index);
    void on_mixerVeloRangeHi_valueChanged(int value);
    void on_mixerVeloRangeLow_valueChanged(int value);
    void arpggioTargetSelect(QString text);
    void onToneSelectClick();
    void onSelectTone(bool isPreset, kov::dman::sysex::PS::Category category, int row, QString name);
    void onToneComboBoxIndexChanged(int index);
    void copyCurrentPart();
    void pasteCurrentPart();
    void onChangedPsData(kov::dman::sysex::PS::Category category, uint id, const kov::dman::sysex::BlockNumber &block,
                         uint index);

private:
    // Reads each assignment's target of the controller from the keyboard
    // and resets the controller it drives on the zone's part.
    void resetControllers(QWidget *switchWidget, unsigned int targetId, int assignments);
    void writeBendRange();
    void keyUpdate();
    // The ordering rules answer the user's edits only: a reload or an undo
    // shows what the set holds, whatever the pair's other control shows at
    // that moment.
    bool ordersRanges() const;
    // The edit of an end of the key or velocity range, sent by its control.
    void editRangeEnd(const QString &value);
    // A pair of the zone's ends, its controls and the rule by which the
    // edited end gives way to the other: the position the edited end takes
    // (its own where it may stay).
    struct RangeOrder {
        QWidget *low;
        QWidget *hi;
        unsigned int lowId;
        unsigned int hiId;
        int (*giveWay)(int low, int hi, bool lowEdited);
    };
    RangeOrder keyRange() const;
    RangeOrder velocityRange() const;
    void orderRange(const RangeOrder &order, bool lowEdited);

    std::unique_ptr<Ui::PatchZoneUnitWidget> ui;
    PatchZoneWidget *m_page;
    int m_zone;
    // "<zone>|": how the keys of the zone's blocks begin.
    QString m_blockPrefix;
    PartsSyncButton *m_syncButton = nullptr;
    QSet<QWidget *> m_knobSwitches;
    QSet<QWidget *> m_sliderSwitches;
    QSet<QWidget *> m_pedalSwitches;
};

} // namespace gui
} // namespace ted
} // namespace kov
