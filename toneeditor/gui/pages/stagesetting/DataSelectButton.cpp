#include "toneeditor/gui/pages/stagesetting/DataSelectButton.h"

#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/ModalDialogs.h"
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneUnitWidget.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWidget>

#include <memory>

namespace kov {
namespace ted {
namespace gui {

namespace DataSelectButton {

namespace {

// The user arpeggios follow the 100 preset ones in the arpeggio numbers.
constexpr int kArpeggioUserOffset = 100;

} // namespace

int modelPresetCount(Category category)
{
    const dman::data::KeyboardInfo *model = dman::data::KeyboardInfo::sm_nowKeyboard.load();
    const dman::data::DataCategory *dataCategory = dman::data::DataCategory::fromPsId(category, 0);
    if (!model || !dataCategory)
        return 0;
    return int(model->getPresetDataList(dataCategory).size());
}

int dictionaryPresetCount(Category category)
{
    return dman::sysex::PS::PsUtility::categoryInfo(category).preset.count;
}

void indexToAreaAndMemType(int index, int presets, int &area, MemType &memType)
{
    if (index < presets) {
        area = index;
        memType = dman::sysex::PS::Preset;
    } else {
        area = index - presets;
        memType = dman::sysex::PS::User;
    }
}

bool labelsShowing(const EditorWidgetBase &page, const data::PsDataContainer *set)
{
    if (!set)
        return true;
    // A set the page shows in place of its own is a further row or an image
    // of a set, shown while a value is read off a control.
    return set->talksToKeyboard() && set == page.undoRoot()->psData() && !page.showsAgain(set);
}

void setText(int index, Category category, int presets, QToolButton *button)
{
    if (index < 0)
        return;
    int area = 0;
    MemType memType = dman::sysex::PS::Preset;
    indexToAreaAndMemType(index, presets, area, memType);
    const QPair<QString, QString> text = ped::gui::EditDataSelector::getDataSelectorButtonText(category, memType, area);
    button->setText(text.first + QLatin1Char('\n') + text.second);
}

void exec(Category category, int presets, QComboBox *combo)
{
    // The dialog goes with its temporary parent when this ends.
    auto holder = std::make_unique<QWidget>();
    auto *dialog = new ped::gui::EditDataSelector(holder.get());
    int area = 0;
    MemType memType = dman::sysex::PS::Preset;
    indexToAreaAndMemType(combo->currentIndex(), presets, area, memType);
    ped::gui::EditDataSelector::Data state;
    state.memType = memType == dman::sysex::PS::Preset ? 0 : 1;
    state.category = category;
    state.row = area;
    if (category == dman::sysex::PS::PhraseDir)
        dialog->setupForUserAreaSelection();
    dialog->setState(&state);
    if (ModalDialogs::execDialog(*dialog) != QDialog::Accepted)
        return;
    const ped::gui::EditDataSelector::Data &chosen = dialog->lastState();
    int index = chosen.row;
    if (chosen.memType != 0) {
        index += dictionaryPresetCount(chosen.category);
        if (chosen.category == dman::sysex::PS::ArpeggioDir)
            index += kArpeggioUserOffset;
    }
    combo->setCurrentIndex(index);
}

void setToneText(unsigned int tone, unsigned int part, QToolButton *button)
{
    const QPair<QString, QString> text = PatchZoneUnitWidget::toneNumToAreaAndNameText(tone, part);
    button->setText(text.first + QLatin1Char('\n') + text.second);
}

unsigned int toneOfList(const data::PsDataContainer *set, ToneNumComboBox *list)
{
    return set->stringToPsValue(list->currentText(), list->makePsDataKey(set));
}

bool showTonePastList(const data::PsDataContainer *set, ToneNumComboBox *list, unsigned int part,
                      QToolButton *button)
{
    const QString key = list->makePsDataKey(set);
    const QString held = set->getData(key);
    const unsigned int tone = set->stringToPsValue(held, key);
    if (held.isEmpty() || tone < unsigned(list->count()))
        return false;
    {
        // A showing, no edit: the list's announcement of no item would
        // write an empty text in place of the number.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(-1);
    }
    list->lastValue = held;
    // Only the page's own set, shown, names its number: a name is read from
    // the keyboard, which holds no other set's tone.
    if (list->ownerEditor && !labelsShowing(*list->ownerEditor, set))
        return true;
    // Naming reads the part's tone name from the keyboard: only another
    // number is named anew, as the list names only a tone it moves to.
    const QString label = PatchZoneUnitWidget::toneNumToAreaAndNameText(tone, PatchZoneUnitWidget::kNoToneName).first;
    // A button never labelled yet (its first line empty as an empty label
    // is) is labelled too.
    if (!button->text().contains(QLatin1Char('\n')) || button->text().section(QLatin1Char('\n'), 0, 0) != label)
        setToneText(tone, part, button);
    return true;
}

void takeLinkedTone(data::PsDataContainer *set, unsigned int tone, const QVector<unsigned short> &block,
                    ToneNumComboBox *list, unsigned int part, QToolButton *button)
{
    if (tone < unsigned(list->count())) {
        list->setCurrentIndex(int(tone));
        return;
    }
    set->setData(tone, dman::sysex::PS::Id::Patch::PATCH_PART_TONE_NUM, block, 0, false);
    showTonePastList(set, list, part, button);
}

void setToneLabel(unsigned int tone, QToolButton *button)
{
    button->setText(PatchZoneUnitWidget::toneNumToAreaAndNameText(tone, PatchZoneUnitWidget::kNoToneName).first
                    + QLatin1Char('\n'));
}

void setToneName(QString name, QToolButton *button)
{
    const QStringList lines = button->text().split(QLatin1Char('\n'));
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    button->setText(lines.value(0) + QLatin1Char('\n') + name);
}

int execTone(unsigned int tone, unsigned int part)
{
    // The dialog goes with its temporary parent when this ends.
    auto holder = std::make_unique<QWidget>();
    auto *dialog = new ped::gui::EditDataSelector(holder.get());
    Category kind = dman::sysex::PS::Melody;
    bool preset = true;
    unsigned int area = 0;
    if (!dman::data::ToneAreaSwitchInfo::toneNumToMemTypeAndArea(tone, &kind, &preset, &area)) {
        kind = dman::sysex::PS::Melody;
        preset = true;
        area = 0;
    }
    ped::gui::EditDataSelector::Data state;
    state.memType = preset ? 0 : 1;
    state.category = kind;
    state.row = int(area);
    dialog->setupForToneAreaSelection(part);
    dialog->setState(&state);
    if (ModalDialogs::execDialog(*dialog) != QDialog::Accepted)
        return -1;
    const ped::gui::EditDataSelector::Data &chosen = dialog->lastState();
    if (chosen.row < 0)
        return -1;
    return int(toneOfChoice(chosen.memType == 0 ? dman::sysex::PS::Preset : dman::sysex::PS::User, chosen.category,
                            chosen.row));
}

unsigned int toneOfChoice(MemType memType, Category category, int row)
{
    const int presets = modelPresetCount(category);
    const int listRow = memType == dman::sysex::PS::Preset ? row : presets + row;
    dman::data::ToneAreaSwitchInfo rule;
    rule.pageCategory = category;
    return rule.listIndexToArea(unsigned(listRow));
}

} // namespace DataSelectButton

} // namespace gui
} // namespace ted
} // namespace kov
