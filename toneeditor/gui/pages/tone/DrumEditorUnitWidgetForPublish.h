#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QStringList>

#include <memory>

namespace Ui {
class DrumEditorUnitWidgetForPublish;
}

namespace kov {
namespace ted {
namespace gui {

class DrumEditorWidgetForPublish;
class EditorPartsDial2;
class PartsSyncButton;

// One drum key of the drum page: its instrument, note-off mode, assign
// group, effect sends, pitch, filter and amp, each envelope over a graph in
// an area that opens on all keys at once. The page points it at a key.
//  - Double-range dials show an 8-bit parameter at half resolution; the top
//    position stands for the maximum.
//  - Coarse and fine tune share one parameter: an edit of one keeps the
//    stored value of the other.
//  - On firmware that needs it, an instrument change first writes the key
//    into the keyboard's memory; a refused change leaves the set as it was
//    and the list showing it.
class DrumEditorUnitWidgetForPublish : public EditorWidgetBase
{
    Q_OBJECT
public:
    DrumEditorUnitWidgetForPublish(int index, DrumEditorWidgetForPublish *page);
    ~DrumEditorUnitWidgetForPublish() override;

    int getEnvelopeData(int step, unsigned int envelope, bool level) override;
    void initialize() override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void reloadListItems_Substance() override;
    void reloadWidget(EditorPartsMixin *control) override;
    QString textOf(EditorPartsMixin *control, const data::PsDataContainer &set) override;
    Category category() const override;
    virtual void reloadListItems_Inst();

    // Points every control and graph at drum key `key` (0 to 127).
    void changeInstBlock(int key);
    int keyNumber() const { return m_key; }
    void execPitchEnvelopeWidgetSizeChange();
    void execFilterEnvelopeWidgetSizeChange();
    void execAmpEnvelopeWidgetSizeChange();
    PartsSyncButton *syncButton() const { return m_syncButton; }

    // The instrument names of a DrumInsts.txt (set, key and name per line,
    // TAB-separated), a name's value its line index; empty when the file
    // cannot be read.
    static QStringList readInstrumentNames(const QString &path);

public Q_SLOTS:
    void on_pitchEnvelopeButton_clicked();
    void on_filterEnvelopeButton_clicked();
    void on_ampEnvelopeButton_clicked();

private:
    void setupPartsDoubleRange(EditorPartsDial2 *dial);
    void writeTune(EditorPartsMixin *edited);
    void writeInstrument(EditorPartsMixin *list, const QString &value);
    void changeEnvelopeSize(QWidget *area, int height, QWidget *button, QWidget *envelopeBox, QWidget *section);
    int half(unsigned int id, QVector<unsigned short> block) const;

    DrumEditorWidgetForPublish *m_page;
    std::unique_ptr<Ui::DrumEditorUnitWidgetForPublish> ui;
    int m_key;
    QStringList m_noteNames;
    QList<QWidget *> m_doubleRangeDials;
    PartsSyncButton *m_syncButton = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
