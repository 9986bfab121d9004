#pragma once

#include "toneeditor/data/PsDataSpecifier.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

class QLineEdit;

namespace Ui {
class ToneEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class EnvelopeEditorWidget;
class PsLookupComboBox;

// The Tone window's page: name, key-on and key-off timbres (their numbers
// named after the type chosen beside them), the extension table and the
// acoustic simulator, eight envelope windows of its own, and the tone sub
// page with the tone's published parameters. While "Send Data to Work Data"
// is checked every value its set sends goes to the first Work tone as well,
// and every reload of an unlocked set names the set's tone as the Work
// stage setting's tone of the sync part.
class ToneEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    static constexpr int kParts = 16;

    explicit ToneEditorWidget(QWidget *parent = nullptr);
    ~ToneEditorWidget() override;

    void convOutPsData() override {}
    void initialize() override;
    void setPsData(data::PsDataContainer *set) override;
    void reloadListItems_Substance() override;
    Category category() const override { return dman::sysex::PS::Tone; }
    // A timbre type's choice (or its default) renames its number as well, in
    // the same undo step; a number's choice or default names it after each
    // selected row's own type.
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void partsToDefault(EditorPartsMixin *control) override;
    // A timbre number shows as its type's list names it, none where the list
    // lacks the name the set holds (another type's): the same however the
    // box came to be shown, a refill, a reload, an undo's re-show.
    void reloadWidget(EditorPartsMixin *control) override;

    QLineEdit *nameLineEdit() const;
    QList<EnvelopeEditorWidget *> envelopeWindows() const { return m_windows; }
    // The tone number the Work stage setting's part gets for a set: its area
    // within the Tone numbering of its memory type.
    static unsigned int syncToneNumber(const data::PsDataContainer *set);

Q_SIGNALS:
    void dspLineSelectChanged(bool on);
    void parameterChanged(uint id, QString value);

public Q_SLOTS:
    void reload() override;
    virtual void reloadKeyOnTimbreNumberWidget(QString type);
    virtual void reloadKeyOffTimbreNumberWidget(QString type);
    void saveSyncPart(int part);
    int loadSyncPart();
    void onPsDataChanged(kov::dman::sysex::PS::Category category, uint id, const kov::dman::sysex::BlockNumber &block,
                         uint index);
    void on_kffEnvButton_clicked();
    void on_tvfEnvButton_clicked();
    void on_tvaEnvButton_clicked();
    void on_pitchEnvButton_clicked();
    void on_keyOffKffEnvButton_clicked();
    void on_keyOffTvfEnvButton_clicked();
    void on_keyOffTvaEnvButton_clicked();
    void on_keyOffPitchEnvButton_clicked();
    void syncDataToWork(kov::dman::sysex::PS::Category category, uint id, const kov::dman::sysex::BlockNumber &block,
                        uint index);

private:
    void reloadTimbreNumber(unsigned int numberId, QWidget *numberControl, const QString &type);
    void showTimbreNumber(unsigned int numberId, PsLookupComboBox *combo);
    // The timbre number a timbre's type or number control writes; 0 for any
    // other control.
    unsigned int timbreNumberIdOf(const EditorPartsMixin *control) const;
    bool isTimbreType(const EditorPartsMixin *control) const;
    void writeTimbreType(unsigned int numberId, const QString &type);
    void writeTimbreNumber(unsigned int numberId, const QString &name);
    // The set's name for the number under the type it holds.
    static QString timbreNumberName(const data::PsDataContainer *set, unsigned int numberId, unsigned int number);
    void showWindow(int window);
    void followKeyboardTimbre();

    std::unique_ptr<Ui::ToneEditorWidget> ui;
    // KFF, TVF, TVA, pitch, then the same four of key-off.
    QList<EnvelopeEditorWidget *> m_windows;
    QList<QWidget *> m_buttons;
};

} // namespace gui
} // namespace ted
} // namespace kov
