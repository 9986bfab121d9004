#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QList>
#include <QVector>

#include <memory>

namespace Ui {
class LMPianoLayerWidget;
}

namespace kov {
namespace ted {
namespace gui {

class LMPianoSplitWidget;

// One piano channel of an LM piano set: enable, volume, pan and its key
// scaling, and the eight velocity splits of the key chosen by fader or
// list. Copy takes the chosen key's splits into the page's copy buffer;
// Paste and Paste Region write them to a key or a range of keys of this
// channel, sent, one undo step. Both channels share the buffer.
class LMPianoLayerWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    LMPianoLayerWidget(int channel, EditorWidgetBase *parent);
    ~LMPianoLayerWidget() override;

    void initialize() override;
    void reloadListItems_Substance() override;
    Category category() const override;

    void setKeyNum(unsigned int key);
    unsigned int keyNum() const { return m_keyNum; }
    QList<LMPianoSplitWidget *> splitUnits() const { return m_splits; }
    // Writes the copied splits to the key of block (channel, key).
    void execPasteKey(QVector<unsigned short> block);
    void displayCpKeyErrMsg();

public Q_SLOTS:
    void syncGroupBoxEnabled(int state);
    void on_copyButton_clicked();
    void on_pasteButton_clicked();
    void on_pasteRegionButton_clicked();
    void setCurrentKeySelectFader(QString text);
    void setCurrentKeySelectComboBox(int index);
    void setCopyRegionHighKey(int high);
    void setCopyRegionLowKey(int low);

private:
    // Whether a copy was made in this unit; the error is shown when not.
    bool checkCopied();

    std::unique_ptr<Ui::LMPianoLayerWidget> ui;
    QList<LMPianoSplitWidget *> m_splits;
    int m_channel;
    unsigned int m_keyNum = 0;
};

} // namespace gui
} // namespace ted
} // namespace kov
