#pragma once

#include "toneeditor/gui/pages/layertone/LayerToneOscUnitWidget.h"

#include <QHash>

namespace kov {
class VariantConverter;
namespace ted {
namespace gui {

class EditorPartsComboBox;

// The oscillator of the zone tabs' layer-tone pages. After the user picks a
// wave it reads back which split the keyboard now plays and whether its
// Init By Wave is on; when it is, the split's row of the model's table is
// taken over into the oscillator (stored and shown, never sent). The whole
// wave change, read-back and take-over included, is one undo step.
class LayerToneOscUnitWidgetForPublish : public LayerToneOscUnitWidget
{
public:
    using LayerToneOscUnitWidget::LayerToneOscUnitWidget;

    void initialize() override;
    // The wave's Default asks the keyboard's Init By Wave setting through
    // the shown set where only further rows change their wave.
    void partsToDefault(EditorPartsMixin *control) override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    void reloadWidget(EditorPartsMixin *control) override;
    QString textOf(EditorPartsMixin *control, const data::PsDataContainer &set) override;
    unsigned int splitNumberPsId() const override;

    // Shows text in the wave list; a text it does not hold shows the wave of
    // the stored split number (the converter's list number, the first item
    // when it gives none), written back unless the set is locked.
    static void reloadSplitNumberWidget(QString text, data::PsDataContainer *set, EditorPartsComboBox *combo, int osc,
                                        unsigned int splitNumberId, unsigned int uiNumberId,
                                        kov::VariantConverter *converter);
    // The list number of the wave that plays a split number; -1 when none.
    static int listNumberOfSplit(unsigned int splitNumber);

private:
    // A Default of the wave is under way.
    bool m_defaulting = false;

    // The wave the list shows of a row's oscillator, as its reload shows it.
    QString shownWave(const data::PsDataContainer *row) const;
    // The split the keyboard says the shown set's oscillator plays; throws
    // when it does not answer.
    unsigned int readSplitNumber() const;
    // The split the model's wave list names for the row's own wave.
    bool splitOfRow(const data::PsDataContainer *row, unsigned int *split) const;
    // Each set given a split takes over the split's row of the model's
    // table (stored and shown, never sent), the shown set included.
    void initByWave(const QHash<const data::PsDataContainer *, unsigned int> &splits);
};

} // namespace gui
} // namespace ted
} // namespace kov
