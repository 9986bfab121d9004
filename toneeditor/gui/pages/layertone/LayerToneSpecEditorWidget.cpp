/*
 * Ties one switch to a single Spec parameter and lists the category's other keys as useless to
 * this editor. The switch is bound in initialize(), and a linked set's change reaches it through
 * setPsDataByLink().
 */
#include "toneeditor/gui/pages/layertone/LayerToneSpecEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"

#include <QMutex>
#include <QMutexLocker>

namespace kov {
namespace ted {
namespace gui {

namespace {
namespace PS = dman::sysex::PS;
constexpr unsigned int kInitByWave = PS::Id::Spec::SPEC_INIT_BY_WAVE;
} // namespace

// The switch starts as a child of this hidden widget, so it cannot appear until the page gives it
// another parent.
LayerToneSpecEditorWidget::LayerToneSpecEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , m_switch(new EditorPartsIlluminatedSwitchButton(this))
{
    m_switch->setFixedSize(40, 15);
    // The editor shows nothing of its own: its switch goes into the page.
    hide();
}

EditorWidgetBase::Category LayerToneSpecEditorWidget::category() const
{
    return PS::Spec;
}

void LayerToneSpecEditorWidget::initialize()
{
    setupParts(m_switch, kInitByWave, {}, 0);
}

QSet<QString> LayerToneSpecEditorWidget::uselessKeys()
{
    static QSet<QString> keys;
    static bool computed = false;
    static QMutex m;
    if (!computed) {
        QMutexLocker locker(&m);
        if (!computed) {
            // Must use the same id, empty block and index 0 as setupParts() in initialize();
            // otherwise the switch's own key would land among the useless ones.
            const QString own = data::PsDataContainer::getKey(PS::Spec, kInitByWave, {}, 0);
            const QStringList all = data::PsAllParameterHandler::makeAllKeyList(PS::Spec);
            for (const QString &key : all) {
                if (key != own)
                    keys.insert(key);
            }
            computed = true;
        }
    }
    return keys;
}

void LayerToneSpecEditorWidget::setPsDataByLink(data::PsDataContainer *source, QString key)
{
    // Only category and parameter id are compared, so a null source or another parameter's key
    // leaves the switch as it is.
    if (!source || source->category() != PS::Spec || source->extractPsIdFromKey(key) != kInitByWave)
        return;
    m_switch->setValueFromString(source->getData(key));
}

} // namespace gui
} // namespace ted
} // namespace kov
