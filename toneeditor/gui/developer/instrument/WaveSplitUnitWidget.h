#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QHash>

#include <memory>

namespace Ui {
class WaveSplitUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// One of the sixteen wave splits of a Split set: its upper key, wave,
// offsets, envelope numbers and start and loop types, at block {n}. The
// wave split page shows four and moves them over the splits in groups of
// four; a key edit and the page's normalisation of every range that
// follows it are one undo step, which holds every key the two wrote.
class WaveSplitUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    WaveSplitUnitWidget(int blockNumber, EditorWidgetBase *parent);
    ~WaveSplitUnitWidget() override;

    void initialize() override;
    void reloadWidget(EditorPartsMixin *control) override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    Category category() const override { return dman::sysex::PS::Split; }

    int blockNumber() const { return m_blockNumber; }
    void setBlockNumber(int n);
    void reloadKeyRange();

public Q_SLOTS:
    void copyWaveSplitBlock();
    void pasteWaveSplitBlock();

private:
    // An absent upper key is stored as the fader's maximum (the top key);
    // a locked set drops the write.
    void storeMissingKeyHigh();
    void updateLinkedKeySplits(const QString &key, const QHash<const data::PsDataContainer *, QString> &before);

    std::unique_ptr<Ui::WaveSplitUnitWidget> ui;
    int m_blockNumber;
};

} // namespace gui
} // namespace ted
} // namespace kov
