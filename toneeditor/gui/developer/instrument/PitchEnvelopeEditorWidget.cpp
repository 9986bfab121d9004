/*
 * Edits a pitch envelope step by step and draws it as a line. An edit of a coarse or fine half is
 * packed with the other half into one level and stored; the set's change signal then reaches
 * reloadGraph, which collects each unit's stored level and rate and hands them to the graph. The
 * graph scales them by the parameters' maxima when it paints. Step units are built in initialize,
 * and until that is done reloadGraph does nothing.
 */
#include "toneeditor/gui/developer/instrument/PitchEnvelopeEditorWidget.h"

#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsDataConverter.h"
#include "toneeditor/gui/developer/instrument/InstrumentFaders.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include "ui_PitchEnvelopeEditorWidget.h"
#include "ui_PitchEnvelopeStepUnitWidget.h"

#include <QHBoxLayout>
#include <QPainter>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
using PitchEnv = data::PsDataConverter::PitchEnv;

namespace {

quint32 storedNumber(const QString &text)
{
    return quint32(InstrumentFaders::storedNumber(text));
}

// The coarse control leaves out the converter's lowest step, so that it is
// symmetric around the centre: raw 1 to 127.
constexpr qint64 kCoarseLow = 1;
constexpr qint64 kCoarseHigh = 127;

} // namespace

// ---------------------------------------------------------------- graph

PitchEnvelopeGraph::PitchEnvelopeGraph(QWidget *parent)
    : QWidget(parent)
    , m_editor(qobject_cast<PitchEnvelopeEditorWidget *>(parent))
{
    setMinimumSize(100, 100);
}

// The first point lies at x = 0 and its rate is not used. Each later point moves right by at most
// 1/(n - 1) of the width, less the higher its rate: with four points, rate 0 takes a full third
// and the maximum rate gives a vertical line. The maximum level lies at the top edge, since y
// grows downwards.
QList<QPointF> PitchEnvelopeGraph::points(const QSizeF &surface) const
{
    QList<QPointF> result;
    // m_editor is null when the parent is not a PitchEnvelopeEditorWidget, and without it there
    // are no parameters to scale by.
    if (m_steps.isEmpty() || !m_editor)
        return result;
    const auto &info = PS::PsUtility::categoryInfo(m_editor->category());
    // The lower bound of 1 keeps the divisions below defined if a maximum is 0.
    const double levelMax = qMax<quint32>(1, info.attrib(m_editor->levelId()).maximum);
    const double rateMax = qMax<quint32>(1, info.attrib(m_editor->rateId()).maximum);
    const int n = m_steps.size();
    double x = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && n > 1)
            x += (1.0 - m_steps.at(i).rate / rateMax) / double(n - 1);
        result.append(QPointF(surface.width() * x, surface.height() * (1.0 - m_steps.at(i).level / levelMax)));
    }
    return result;
}

void PitchEnvelopeGraph::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_steps.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const QList<QPointF> p = points(size());
    // Three steps and the inserted held point make four points and so three lines: black into
    // Attack, red for the held part, black for the release.
    static const QColor colours[] = {Qt::black, Qt::red, Qt::black};
    for (int i = 0; i + 1 < p.size(); ++i) {
        painter.setPen(QPen(colours[i % 3], 4));
        painter.drawLine(p.at(i), p.at(i + 1));
    }
}

// ---------------------------------------------------------------- window

PitchEnvelopeEditorWidget::PitchEnvelopeEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PitchEnvelopeEditorWidget>())
{
    ui->setupUi(this);
}

PitchEnvelopeEditorWidget::~PitchEnvelopeEditorWidget() = default;

PitchEnvelopeGraph *PitchEnvelopeEditorWidget::graph() const
{
    return ui->graphWidget;
}

void PitchEnvelopeEditorWidget::initialize()
{
    // title, like stepCount and the parameter ids, is pure virtual, so work that depends on the
    // envelope kind has to wait until the constructor is over.
    setWindowTitle(title());
    if (m_psData) {
        // The signal is overloaded, so its signature is spelled out. The block is dropped: a
        // change to any step rebuilds the whole graph. The connection is made to the set held now,
        // so the set has to be given before this call.
        connect(m_psData,
                qOverload<PS::Category, uint, const dman::sysex::BlockNumber &, uint>(&data::PsDataContainer::changed),
                this, [this](PS::Category category, uint id) { reloadGraph(category, id); });
    }
    // The units are added through this layout, so one is made if the form brings none.
    if (!ui->stepBase->layout())
        new QHBoxLayout(ui->stepBase);
    for (unsigned int step = 0; step < stepCount(); ++step) {
        auto *unit = new PitchEnvelopeStepUnitWidget(step, this);
        initializeSubUnit(unit);
        ui->stepBase->layout()->addWidget(unit);
        // Units are kept in step order, as reloadGraph takes index 1 for Attack.
        m_steps.append(unit);
    }
    // Set last, so that a change announced while the units are being built does not draw a partial
    // envelope.
    m_initialized = true;
}

void PitchEnvelopeEditorWidget::reload()
{
    EditorWidgetBase::reload();
    // Passing the window's own category and level id gets through the filter in reloadGraph.
    reloadGraph(category(), levelId());
}

void PitchEnvelopeEditorWidget::reloadGraph()
{
    reloadGraph(category(), levelId());
}

void PitchEnvelopeEditorWidget::reloadGraph(PS::Category category, uint id)
{
    if (!m_initialized || category != this->category() || (id != levelId() && id != rateId()))
        return;
    // Levels 8192, 9000, 8192 become 8192, 9000, 9000, 8192. The inserted point's rate of 0 gives
    // the held line its full share of the width.
    QList<PitchEnvelopeStep> steps;
    for (PitchEnvelopeStepUnitWidget *unit : qAsConst(m_steps))
        steps.append(unit->getStep());
    // The held part: the Attack level kept until the release starts.
    if (steps.size() >= 2)
        steps.insert(2, PitchEnvelopeStep{steps.at(1).level, 0});
    ui->graphWidget->setSteps(steps);
    ui->graphWidget->update();
}

// ---------------------------------------------------------------- step unit

PitchEnvelopeStepUnitWidget::PitchEnvelopeStepUnitWidget(unsigned int step, PitchEnvelopeEditorWidget *editor)
    : EditorWidgetBase(editor)
    , ui(std::make_unique<Ui::PitchEnvelopeStepUnitWidget>())
    , m_editor(editor)
    , m_step(step)
{
    ui->setupUi(this);
    m_psData = editor->psData();
}

PitchEnvelopeStepUnitWidget::~PitchEnvelopeStepUnitWidget() = default;

SimpleFader *PitchEnvelopeStepUnitWidget::coarse() const
{
    return ui->coarse;
}

SimpleFader *PitchEnvelopeStepUnitWidget::fine() const
{
    return ui->fine;
}

SimpleFader *PitchEnvelopeStepUnitWidget::rate() const
{
    return ui->rate;
}

// Level 8292 lies 100 above the centre; the nearest coarse step is +1 (raw 65), which leaves -28,
// so fine is raw 100.
void PitchEnvelopeStepUnitWidget::split(quint32 level, quint64 *coarse, quint64 *fine)
{
    const PitchEnv converter;
    quint64 c = 0;
    converter.psToSimpleFader(level, &c, nullptr);
    // The range ends rely on this clamp: level 0 gets coarse raw 1 (-63) with fine raw 0 (-128),
    // and level 16383 gets coarse raw 127 (+63) with fine raw 255 (+127).
    const qint64 clamped = qBound<qint64>(kCoarseLow, qint64(c), kCoarseHigh);
    const qint64 shownCoarse = clamped + converter.coarseMin();
    // Signed arithmetic is needed, as levels below the centre give a negative remainder.
    const qint64 rest = qint64(level) - qint64(converter.psCenter()) - converter.fineResolution() * shownCoarse;
    *coarse = quint64(clamped);
    const qint64 resolution = converter.fineResolution();
    *fine = quint64(qBound<qint64>(0, rest + resolution, 2 * resolution - 1));
}

quint32 PitchEnvelopeStepUnitWidget::pack(quint64 coarse, quint64 fine)
{
    return PitchEnv().simpleFaderToPs(coarse, fine);
}

void PitchEnvelopeStepUnitWidget::initialize()
{
    static const QString names[] = {QStringLiteral("Initial"), QStringLiteral("Attack"), QStringLiteral("Release")};
    ui->label->setText(m_step < 3 ? names[m_step] : QString());
    // The first step has no rate to edit, so its fader is hidden, yet it is still bound below
    // because getStep reads a rate for each step. The captions stay on the first unit alone.
    if (m_step == 0) {
        ui->rate->hide();
    } else {
        ui->coarseLabel->hide();
        ui->fineLabel->hide();
        ui->rateLabel->hide();
    }
    const PitchEnv converter;
    const QVector<unsigned short> block = {quint16(m_step)};
    // Coarse and fine are bound to the same level parameter and block, so reading through either
    // yields the whole level.
    setupParts(ui->coarse, m_editor->levelId(), block, 0);
    ui->coarse->setMinMax(kCoarseLow, kCoarseHigh);
    ui->coarse->m_displayOffset = quint64(-converter.coarseMin());
    // Raw 64 is the centre and is displayed as 0.
    ui->coarse->setValue(quint64(-converter.coarseMin()));
    setupParts(ui->fine, m_editor->levelId(), block, 0);
    ui->fine->setMinMax(0, quint64(2 * converter.fineResolution() - 1));
    ui->fine->m_displayOffset = quint64(converter.fineResolution());
    ui->fine->setValue(quint64(converter.fineResolution()));
    setupParts(ui->rate, m_editor->rateId(), block, 0);
}

void PitchEnvelopeStepUnitWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    if (widget != ui->coarse && widget != ui->fine) {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        return;
    }
    if (!m_psData)
        return;
    // Both halves make one stored level: the edit text of one half alone
    // does not say it. The shown set's level is the pair the halves show;
    // each selected row's set takes the edited half over the other half its
    // own level shows.
    const bool coarseEdited = widget == ui->coarse;
    // If coarse is moved to raw 70 and another selected set holds 8292, that set splits into 65
    // and 100, takes 70 for its coarse half and stores 8192 + 6 * 128 - 28 = 8932. Its own fine
    // half is thus kept.
    deriveEachReached(ui->coarse->makePsDataKey(m_psData), [&](const data::PsDataContainer &each, const QString &held) {
        quint64 coarse = ui->coarse->m_value;
        quint64 fine = ui->fine->m_value;
        if (&each != m_psData) {
            split(storedNumber(held), &coarse, &fine);
            (coarseEdited ? coarse : fine) = static_cast<SimpleFader *>(widget)->m_value;
        }
        return QString::number(pack(coarse, fine));
    });
    // Many pairs make the same level; the pair then shows the one a reload
    // shows (a fine part past half a coarse step moves the coarse half on),
    // and the next step goes on from there. The halves' announcements of
    // what they now show write nothing.
    m_psData->lock();
    // Coarse raw 64 with fine raw 228 stores 8292, which is then shown as 65 and 100.
    reloadWidget(ui->coarse);
    reloadWidget(ui->fine);
    m_psData->unlock();
}

void PitchEnvelopeStepUnitWidget::reloadWidget(EditorPartsMixin *control)
{
    QWidget *widget = control->asWidget();
    if (widget != ui->coarse && widget != ui->fine) {
        EditorWidgetBase::reloadWidget(control);
        return;
    }
    quint64 coarse = 0;
    quint64 fine = 0;
    // The stored value is the full level, so both halves are worked out and the one this control
    // shows is used.
    split(storedNumber(getPsData(control)), &coarse, &fine);
    control->setValueFromString(QString::number(widget == ui->coarse ? coarse : fine));
}

// Values are in stored units, which the graph scales itself; without a set, level and rate are 0.
PitchEnvelopeStep PitchEnvelopeStepUnitWidget::getStep() const
{
    PitchEnvelopeStep step;
    if (!m_psData)
        return step;
    step.level = storedNumber(m_psData->getData(ui->coarse->makePsDataKey(m_psData)));
    step.rate = storedNumber(m_psData->getData(ui->rate->makePsDataKey(m_psData)));
    return step;
}

} // namespace gui
} // namespace ted
} // namespace kov
