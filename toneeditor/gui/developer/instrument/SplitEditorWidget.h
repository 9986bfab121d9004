#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class SplitEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class PitchEnvelopeEditorWidget;
class EnvelopeEditorWidget;
class WaveSplitEditorWidget;

// The Split window's page: pitch, KFF, TVF and amplifier settings of one
// split, and five windows of their own on the same set (wave splits and
// the KFF, TVA, TVF and pitch envelopes), each shown from its button,
// which stays disabled while the window is open. The fine pitch is shown
// in signed cents and the resonance in steps of 128.
class SplitEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit SplitEditorWidget(QWidget *parent = nullptr);
    ~SplitEditorWidget() override;

    void initialize() override;
    void setPsData(data::PsDataContainer *set) override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void reloadListItems_Substance() override;
    void reloadWidget(EditorPartsMixin *control) override;
    Category category() const override { return dman::sysex::PS::Split; }

    WaveSplitEditorWidget *waveSplitWindow() const { return m_waveSplit; }
    EnvelopeEditorWidget *kffWindow() const { return m_kff; }
    EnvelopeEditorWidget *tvaWindow() const { return m_tva; }
    EnvelopeEditorWidget *tvfWindow() const { return m_tvf; }
    PitchEnvelopeEditorWidget *pitchWindow() const { return m_pitch; }

public Q_SLOTS:
    void on_dcoPitchEnvButton_clicked();
    void on_kffEnvButton_clicked();
    void on_tvfEnvButton_clicked();
    void on_tvaEnvButton_clicked();
    void on_waveSplitButton_clicked();
    void enableWaveSplitButton();

private:
    QList<EditorWidgetBase *> windows() const;

    std::unique_ptr<Ui::SplitEditorWidget> ui;
    WaveSplitEditorWidget *m_waveSplit;
    EnvelopeEditorWidget *m_kff;
    EnvelopeEditorWidget *m_tva;
    EnvelopeEditorWidget *m_tvf;
    PitchEnvelopeEditorWidget *m_pitch;
};

} // namespace gui
} // namespace ted
} // namespace kov
