/*
 * Ties the compressor and equalizer controls to their Patch parameters and supplies the texts of
 * those that show a list. initialize() binds the controls by name, and reloadListItems_Substance()
 * writes the lists into the shared item table, keyed by category and parameter id. The keyboard
 * model is looked at on each list reload, so a change of model reaches the frequency lists with
 * the next reload.
 */
#include "toneeditor/gui/pages/stagesetting/PatchMasterEffectWidget.h"

#include "ui_PatchMasterEffectWidget.h"

#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/PartsBinding.h"

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// Pairs the name of a control with the parameter it edits. The names are plain strings, so the
// compiler does not notice when one no longer agrees with the form.
constexpr PartsBinding kMasterEffectBindings[] = {
    {"comAttack", Id::PATCH_MAS_LIM_ATTACK},
    {"comLevel", Id::PATCH_MAS_LIM_LEVEL},
    {"comRatio", Id::PATCH_MAS_LIM_RATIO},
    {"comThreshold", Id::PATCH_MAS_LIM_THRESHOLD},
    {"comRelease", Id::PATCH_MAS_LIM_RELEASE},
    {"comPosition", Id::PATCH_COMP_POSITION},
    {"EQLowGain", Id::PATCH_MAS_EQ_LOW_GAIN},
    {"EQMid1Gain", Id::PATCH_MAS_EQ_MID1_GAIN},
    {"EQMid2Gain", Id::PATCH_MAS_EQ_MID2_GAIN},
    {"EQHighGain", Id::PATCH_MAS_EQ_HIGH_GAIN},
    {"EQInputLevel", Id::PATCH_MAS_EQ_INPUT},
    {"EQOutputLevel", Id::PATCH_MAS_EQ_OUTPUT},
    {"EQLowFrequency", Id::PATCH_MAS_EQ_LOW_FREQ},
    {"EQMid1Frequency", Id::PATCH_MAS_EQ_MID1_FREQ},
    {"EQMid2Frequency", Id::PATCH_MAS_EQ_MID2_FREQ},
    {"EQHighFrequency", Id::PATCH_MAS_EQ_HIGH_FREQ},
};

// An item of an extended list and its code.
struct FrequencyItem {
    const char *text;
    // Not always the item's place in the list: 200Hz is the seventh low frequency but has code 0.
    unsigned int code;
};

// Ascending frequencies; those of the short lists keep their codes there.
constexpr FrequencyItem kLowExtended[] = {
    {"50Hz", 3},   {"63Hz", 4},   {"80Hz", 5},  {"100Hz", 6}, {"125Hz", 7},  {"160Hz", 8},  {"200Hz", 0},
    {"250Hz", 9},  {"315Hz", 10}, {"400Hz", 1}, {"500Hz", 11}, {"630Hz", 12}, {"800Hz", 2},
};
// Codes 0 to 7 lie in the middle, from 1.0kHz to 5.0kHz. Codes 8 to 17 climb from 100Hz to 800Hz
// below them, and 18 and 19 follow above, so these texts cannot be assigned without their codes.
constexpr FrequencyItem kMidExtended[] = {
    {"100Hz", 8},   {"125Hz", 9},   {"160Hz", 10},  {"200Hz", 11},  {"250Hz", 12},  {"315Hz", 13},  {"400Hz", 14},
    {"500Hz", 15},  {"630Hz", 16},  {"800Hz", 17},  {"1.0kHz", 0},  {"1.3kHz", 1},  {"1.6kHz", 2},  {"2.0kHz", 3},
    {"2.5kHz", 4},  {"3.2kHz", 5},  {"4.0kHz", 6},  {"5.0kHz", 7},  {"6.3kHz", 18}, {"8.0kHz", 19},
};
constexpr FrequencyItem kHighExtended[] = {
    {"2.0kHz", 3}, {"2.5kHz", 4}, {"3.2kHz", 5}, {"4.0kHz", 6}, {"5.0kHz", 7},
    {"6.0kHz", 0}, {"8.0kHz", 1}, {"10kHz", 2},  {"13kHz", 8},  {"16kHz", 9},
};

// Taking the array by reference lets N follow from the table. Texts and codes are filled in the
// same pass, which keeps entry i of one list matched to entry i of the other.
template <std::size_t N>
void assignExtended(unsigned int id, const FrequencyItem (&items)[N])
{
    QStringList texts;
    QList<unsigned int> codes;
    for (const FrequencyItem &item : items) {
        texts << QLatin1String(item.text);
        codes << item.code;
    }
    data::PsItemStringTable::s_instance.assign(qMakePair(PS::Patch, id), texts, codes);
}

} // namespace

PatchMasterEffectWidget::PatchMasterEffectWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PatchMasterEffectWidget>())
{
    ui->setupUi(this);
}

PatchMasterEffectWidget::~PatchMasterEffectWidget() = default;

EditorWidgetBase::Category PatchMasterEffectWidget::category() const
{
    return PS::Patch;
}

void PatchMasterEffectWidget::initialize()
{
    bindParts(kMasterEffectBindings);
}

void PatchMasterEffectWidget::reloadListItems_Substance()
{
    auto &table = data::PsItemStringTable::s_instance;
    table.assign(qMakePair(PS::Patch, Id::PATCH_COMP_POSITION), {QStringLiteral("Pre EQ"), QStringLiteral("Post EQ")});
    // Without a model entry the page offers what the newer firmware has.
    const dman::data::KeyboardInfo *model = dman::data::KeyboardInfo::sm_nowKeyboard.load();
    // The pointer was loaded once into a local, so the null test and the call look at the same
    // model.
    if (model && !model->existExtendedPatchMasEqFreq()) {
        const QStringList middle{QStringLiteral("1.0kHz"), QStringLiteral("1.3kHz"), QStringLiteral("1.6kHz"),
                                 QStringLiteral("2.0kHz"), QStringLiteral("2.5kHz"), QStringLiteral("3.2kHz"),
                                 QStringLiteral("4.0kHz"), QStringLiteral("5.0kHz")};
        // No codes are passed for the short lists, so the order of the items matters: 200Hz, 400Hz
        // and 800Hz stand at 0, 1 and 2, the codes they have in kLowExtended.
        table.assign(qMakePair(PS::Patch, Id::PATCH_MAS_EQ_LOW_FREQ),
                     {QStringLiteral("200Hz"), QStringLiteral("400Hz"), QStringLiteral("800Hz")});
        table.assign(qMakePair(PS::Patch, Id::PATCH_MAS_EQ_MID1_FREQ), middle);
        table.assign(qMakePair(PS::Patch, Id::PATCH_MAS_EQ_MID2_FREQ), middle);
        table.assign(qMakePair(PS::Patch, Id::PATCH_MAS_EQ_HIGH_FREQ),
                     {QStringLiteral("6.0kHz"), QStringLiteral("8.0kHz"), QStringLiteral("10.0kHz")});
    } else {
        assignExtended(Id::PATCH_MAS_EQ_LOW_FREQ, kLowExtended);
        // The two middle bands share a table but have separate ids, so each needs its own
        // assignment.
        assignExtended(Id::PATCH_MAS_EQ_MID1_FREQ, kMidExtended);
        assignExtended(Id::PATCH_MAS_EQ_MID2_FREQ, kMidExtended);
        assignExtended(Id::PATCH_MAS_EQ_HIGH_FREQ, kHighExtended);
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
