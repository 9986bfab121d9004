#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class InstEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class EnvelopeEditorWidget;
class PitchEnvelopeEditorWidget;

// The Inst window's page: wave, start and loop types, a key-plus-fine
// pitch on two faders, KFF and TVF filters (resonance in steps of 128),
// volume and touch settings, and four envelope windows of their own that
// its buttons show (the buttons stay enabled).
class InstEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit InstEditorWidget(QWidget *parent = nullptr);
    ~InstEditorWidget() override;

    void initialize() override;
    void setPsData(data::PsDataContainer *set) override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void reloadListItems_Substance() override;
    void reloadWidget(EditorPartsMixin *control) override;
    Category category() const override { return dman::sysex::PS::Inst; }

    EnvelopeEditorWidget *kffWindow() const { return m_kff; }
    EnvelopeEditorWidget *tvaWindow() const { return m_tva; }
    EnvelopeEditorWidget *tvfWindow() const { return m_tvf; }
    PitchEnvelopeEditorWidget *pitchWindow() const { return m_pitch; }

public Q_SLOTS:
    void on_kffEnvButton_clicked();
    void on_tvaEnvButton_clicked();
    void on_pitchEnvButton_clicked();
    void on_tvfEnvButton_clicked();

private:
    QList<EditorWidgetBase *> windows() const;

    std::unique_ptr<Ui::InstEditorWidget> ui;
    EnvelopeEditorWidget *m_kff;
    EnvelopeEditorWidget *m_tva;
    EnvelopeEditorWidget *m_tvf;
    PitchEnvelopeEditorWidget *m_pitch;
};

} // namespace gui
} // namespace ted
} // namespace kov
