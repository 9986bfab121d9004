#pragma once

#include "toneeditor/data/PsDataSpecifier.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <functional>
#include <memory>

namespace Ui {
class LayerToneOscUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

class LayerToneEditorWidget;
class PartsSyncButton;

// One oscillator of a layer tone: on/off, wave, start trigger, sends, key
// and velocity ranges, pitch, filter and amp with their envelopes (each
// over a graph, in an area that opens on all six oscillators at once), key
// follow and LFO depths, and a sync button.
//  - Fine tune shows the stored signed 16-bit cents on a dial of -256..255.
//  - The LFO depth dials show their 8-bit parameter at half resolution; the
//    top position stands for the maximum.
//  - Low never passes high in the key range, the velocity range and (on
//    models that have them) the two key-follow base pairs.
// The unit is built without a parent; the page places it.
class LayerToneOscUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    enum EnvelopeType : unsigned int { PitchEnvelope = 0, FilterEnvelope = 1, AmpEnvelope = 2 };

    LayerToneOscUnitWidget(int osc, LayerToneEditorWidget *page);
    ~LayerToneOscUnitWidget() override;

    int getEnvelopeData(int step, unsigned int envelope, bool level) override;
    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    QList<EditorPartsMixin *> getLinkagePartsListForUndo(EditorPartsMixin *control) override;
    void reloadWidget(EditorPartsMixin *control) override;
    QString textOf(EditorPartsMixin *control, const data::PsDataContainer &set) override;
    Category category() const override;
    virtual unsigned int splitNumberPsId() const;

    int oscillator() const { return m_osc; }
    LayerToneEditorWidget *page() const { return m_page; }
    PartsSyncButton *syncButton() const { return m_syncButton; }
    QWidget *contentsWidget() const;

    // Reloads every control but the two split numbers, then the graphs.
    void reloadWithoutSplitNumber();
    void execPitchEnvelopeWidgetSizeChange();
    void execFilterEnvelopeWidgetSizeChange();
    void execAmpEnvelopeWidgetSizeChange();

    // Takes over a Split set's filter, pitch centre and envelope 0 into this
    // oscillator, converted to the layer tone's units, with pan and volume
    // at their defaults (43 writes), then reloads all but the split numbers.
    // The shown set and each further selected row's set take them, each
    // written on its own (only the shown set's writes may be sent), but the
    // rows in kept, which keep their own values.
    void assignSplitEnvelope(data::PsDataContainer *split, const QList<const data::PsDataContainer *> &kept = {});
    void assignSplitEnvelope(int splitNumber);
    void backUpAndDisableTempInitByWave();
    void recoverTempInitByWave();

    // The take-over's conversions.
    static int splitRateToTime(int rate);
    static int splitLevelToLevel(int level);
    static int splitPitchLevelToLevel(int level);

public Q_SLOTS:
    void setSyncButtonState(bool on);
    // Reached by name only: the unit's context entries are never shown.
    void copyOscBlock();
    void pasteOscBlock();
    int TransLayerTonePitchPsLevel(int value);
    void onChangedPsData(kov::dman::sysex::PS::Category category, uint id, const kov::dman::sysex::BlockNumber &block,
                         uint index);
    void renewChangedPsData();
    void on_pitchEnvelopeButton_clicked();
    void on_filterEnvelopeButton_clicked();
    void on_ampEnvelopeButton_clicked();

protected:
    EditorPartsMixin *waveSelector() const;

    std::unique_ptr<Ui::LayerToneOscUnitWidget> ui;
    int m_osc;
    LayerToneEditorWidget *m_page;
    PartsSyncButton *m_syncButton = nullptr;
    bool m_savedInitByWave = true;

    // The take-over's 43 writes into one set, each step that repeats
    // another read from that set.
    void takeOverSplit(const data::PsDataContainer *split, data::PsDataContainer *set, bool send);

private:
    void changeEnvelopeSize(QWidget *area, int height, QWidget *button, QWidget *envelopeBox, QWidget *section);
    bool keepLowHigh(QWidget *edited, QWidget *low, QWidget *high);
    void writeOrderedPair(QWidget *widget, const QString &value, QWidget *low, QWidget *high,
                          const std::function<bool()> &keepInOrder);

    QList<EditorPartsMixin *> m_waveLinkage;
    QList<QWidget *> m_depthDials;
};

} // namespace gui
} // namespace ted
} // namespace kov
