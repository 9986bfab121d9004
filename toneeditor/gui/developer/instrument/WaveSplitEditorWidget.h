#pragma once

#include "toneeditor/data/PsDataSpecifier.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QHash>
#include <QList>

#include <memory>

namespace Ui {
class WaveSplitEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class KeySplitView;
class WaveSplitUnitWidget;

// The sixteen wave splits of a Split set in a window of their own: a key
// split view of every range over four wave split units that a selector
// moves in groups of four. Whenever a key parameter changes the page
// makes the ranges consistent (each starts one key above the end before
// it, the ends rise strictly, the last ends on 127), rewrites all 32 key
// parameters and redraws the view. The split page opens it.
class WaveSplitEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit WaveSplitEditorWidget(QWidget *parent = nullptr);
    ~WaveSplitEditorWidget() override;

    void initialize() override;
    void reload() override;
    Category category() const override { return dman::sysex::PS::Split; }

    void updateKeySplit();
    // After an edit of key has reached the selected rows' sets through the
    // links: each whose key it changed (before: each set's text of it
    // before the edit) makes its own ranges consistent from its own keys,
    // stored without sending, as every linked write is; a row the edit left
    // as it was stays so, as it does alone.
    void updateLinkedKeySplits(const QString &key, const QHash<const data::PsDataContainer *, QString> &before);
    QList<WaveSplitUnitWidget *> units() const { return m_units; }
    KeySplitView *keySplitView() const;

public Q_SLOTS:
    void updateKeySplit(kov::dman::sysex::PS::Category category, unsigned int id,
                        const kov::dman::sysex::BlockNumber &block, unsigned int index);
    void changeSplitNumbers(int index);

private:
    static QList<int> risingUpperKeys(const data::PsDataContainer *set);
    static void writeKeyRanges(data::PsDataContainer *set, const QList<int> &upper, bool send);

    std::unique_ptr<Ui::WaveSplitEditorWidget> ui;
    QList<WaveSplitUnitWidget *> m_units;
};

} // namespace gui
} // namespace ted
} // namespace kov
