#include "toneeditor/gui/pages/stagesetting/MixerEditorWidget.h"

#include "ui_MixerEditorWidget.h"

#include "dm/source/ps/PsTypes.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/gui/pages/stagesetting/MixerMasterUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/MixerPartUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/MixerPartsSynchronizer.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;

namespace {

// Parts 0 to 3 are the zones' parts.
constexpr int kZoneParts = 4;

} // namespace

MixerEditorWidget::MixerEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::MixerEditorWidget>())
{
    ui->setupUi(this);
}

MixerEditorWidget::~MixerEditorWidget() = default;

EditorWidgetBase::Category MixerEditorWidget::category() const
{
    return PS::Patch;
}

void MixerEditorWidget::initialize()
{
    setSynchronizer(new MixerPartsSynchronizer(psData(), this));

    // The parts are placed before they are built: each is styled once,
    // where it stays.
    auto *container = new QWidget(ui->partWidget);
    auto *row = new QHBoxLayout(container);
    for (int p = 0; p < kParts; ++p) {
        auto *unit = new MixerPartUnitWidget(p, this);
        row->addWidget(unit);
        initializeSubUnit(unit);
        m_parts.append(unit);
        if (p == 0) {
            connect(this, &MixerEditorWidget::part1ToneAreaChangedFromExternal, unit,
                    &MixerPartUnitWidget::setPart1ToneAreaWithoutSend);
            connect(this, &MixerEditorWidget::part1DspLineChangedFromExternal, unit,
                    &MixerPartUnitWidget::setPart1DspLineWithoutSend);
        }
        if (p < kZoneParts) {
            connect(unit, &MixerPartUnitWidget::part1234Changed, this, &MixerEditorWidget::part1234ChangedFromInternal);
            connect(this, &MixerEditorWidget::part1234ChangedFromExternal, unit,
                    &MixerPartUnitWidget::setPart1234DataWithoutSend);
        }
    }
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    container->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    container->resize(container->minimumSizeHint());
    container->setMinimumSize(container->minimumSizeHint());

    auto *column = new QVBoxLayout(ui->partWidget);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(container);
    column->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));

    m_master = new MixerMasterUnitWidget(this);
    initializeSubUnit(m_master);
    m_master->hide();

    ui->scrollArea->updateEventFilters();
}

QSet<QString> MixerEditorWidget::uselessKeys()
{
    // Built once for every instance under the language's own lock. The
    // zones' bend limits stay in the set: a part's range writes them there
    // unsent, and its undo gives back what the set held before, which must
    // be what the keyboard held when the page was last read, not defaults.
    static const QSet<QString> useless = [] {
        static const QRegularExpression part(QStringLiteral(
            "^[\\d\\:]*\\|(PATCH_PART_[A-Z0-9_]+|PATCH_ETC_ZONE_BENDRANGE_(HI|LOW))\\|\\d+"));
        QSet<QString> keys;
        const QStringList all = data::PsAllParameterHandler::makeAllKeyList(PS::Patch);
        for (const QString &key : all) {
            if (!part.match(key).hasMatch())
                keys.insert(key);
        }
        return keys;
    }();
    return useless;
}

bool MixerEditorWidget::getPartResoReturnEnable(unsigned int part) const
{
    return int(part) < m_parts.size() && m_parts.at(int(part))->isResonanceReturnVisible();
}

void MixerEditorWidget::setAllPartSyncButtonState(bool on)
{
    for (MixerPartUnitWidget *unit : qAsConst(m_parts))
        unit->setSyncButtonState(on);
}

} // namespace gui
} // namespace ted
} // namespace kov
