/*
 * Extends the stage-setting editor at three points. The two reload methods run the base's work
 * first and then add to it, while uselessKeys() answers from one set of keys that is computed on
 * first use and shared by every instance.
 */
#include "toneeditor/gui/pages/stagesetting/PatchEditorWidgetForPublish.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"

#include <QRegularExpression>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;

PatchEditorWidgetForPublish::PatchEditorWidgetForPublish(QWidget *parent)
    : PatchEditorWidget(parent)
{
}

void PatchEditorWidgetForPublish::reload()
{
    PatchEditorWidget::reload();
    data::PsDataContainer *set = psData();
    if (!set)
        return;
    // Raising a counter instead of setting a flag lets blocks nest. The decrement below must be
    // reached on every path, so no return may come between the two.
    ++set->m_signalBlockCounter;
    set->setData(QStringLiteral("1"), PS::Id::Patch::PATCH_ETC_CHANGED, {}, 0, false);
    --set->m_signalBlockCounter;
}

QSet<QString> PatchEditorWidgetForPublish::uselessKeys()
{
    // Built once for every instance under the language's own lock.
    static const QSet<QString> useless = [] {
        // The leading digits and colons may be absent, and the pattern has no end anchor, so
        // whatever follows the last digits is accepted.
        static const QRegularExpression tones(
            QStringLiteral("^[\\d\\:]*\\|PATCH_(TONE|DRUM|LAYERTONE)_[A-Z0-9_]+\\|\\d+"));
        QSet<QString> keys;
        const QStringList all = data::PsAllParameterHandler::makeAllKeyList(PS::Patch);
        for (const QString &key : all) {
            if (tones.match(key).hasMatch())
                keys.insert(key);
        }
        return keys;
    }();
    return useless;
}

void PatchEditorWidgetForPublish::reloadListItems_Substance()
{
    PatchEditorWidget::reloadListItems_Substance();
    const PS::PsCategoryInfo &tone = PS::PsUtility::categoryInfo(PS::Tone);
    // The sum is one past the last number: areas of 2, 3, 1 and 1 tones would give the items 0 to
    // 6.
    const int count = tone.preset.count + tone.user.count + tone.preset2.count + tone.work.count;
    QStringList numbers;
    for (int n = 0; n < count; ++n)
        numbers << QString::number(n);
    data::PsItemStringTable::s_instance.assign(qMakePair(PS::Patch, PS::Id::Patch::PATCH_PART_TONE_NUM), numbers);
}

} // namespace gui
} // namespace ted
} // namespace kov
