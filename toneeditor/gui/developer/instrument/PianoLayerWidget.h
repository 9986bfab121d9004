#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class PianoLayerWidget;
}

namespace kov {
namespace ted {
namespace gui {

class PianoSplitWidget;

// One of the two layers of a Piano set: its enable switch, tune table,
// pitch, volume and pan, the four velocity splits of the key chosen by
// fader or note name, and copy of that key's splits with paste onto the
// key or onto every key of a range (one reload after all writes). Both
// layers share the page's copy buffer.
class PianoLayerWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    PianoLayerWidget(int layer, EditorWidgetBase *parent);
    ~PianoLayerWidget() override;

    void initialize() override;
    void reloadListItems_Substance() override;
    Category category() const override { return dman::sysex::PS::Piano; }

    QList<PianoSplitWidget *> splitUnits() const { return m_splits; }
    unsigned int selectedKey() const { return m_key; }
    void displayCpKeyErrMsg();
    void setKeyNum(unsigned int key);
    void execPasteKey(QVector<unsigned short> block);

public Q_SLOTS:
    void syncGroupBoxEnabled(int state);
    void on_copyButton_clicked();
    void on_pasteButton_clicked();
    void on_pasteRegionButton_clicked();
    void setCurrentKeySelectFader(QString value);
    void setCurrentKeySelectComboBox(int index);
    void setCopyRegionHighKey(int index);
    void setCopyRegionLowKey(int index);

private:
    std::unique_ptr<Ui::PianoLayerWidget> ui;
    QList<PianoSplitWidget *> m_splits;
    int m_layer;
    unsigned int m_key = 0;
};

} // namespace gui
} // namespace ted
} // namespace kov
