#include "toneeditor/gui/developer/system/ExtTblEditorWidget.h"

#include "ui_ExtTblEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/system/CurvePageControls.h"
#include "toneeditor/gui/framework/PartsBinding.h"

#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>
#include <limits>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;

namespace {

constexpr unsigned int kLevelId = PS::Id::ExtTbl::EXTTBL_DATA_VALUE;
constexpr int kEntries = 256;
constexpr int kMaxValue = 65535;
constexpr unsigned int kCountIndex = CurveGraph::kCountIndex;
constexpr unsigned int kFirstIndex = CurveGraph::kFirstIndex;
constexpr unsigned int kLastIndex = CurveGraph::kLastIndex;

// The hidden fader shows the entry its block names.
constexpr PartsBinding kExtTblBindings[] = {
    {"nodeWidget1", kLevelId, {0}},
};

int s_firstpoint = 0;
int s_lastpoint = 0;
QString s_outputRkNum = QStringLiteral("---");

int shift7(int v)
{
    return v >= 0 ? v / 128 : -((-v + 127) / 128);
}

// The graph's row of a First or Last value: a row holds 128 values counted
// from the graph's foot, the row the computed curve gives that value and
// the stored curve draws it at, so that an end node the fields place stands
// where a freshly shown set has it.
int rowOfValue(int graphHeight, int value)
{
    return graphHeight - shift7(value);
}

// A field's number, limited to what an entry can hold: a typed 70000 would
// otherwise be sent as it is.
int limitedValue(const QString &text)
{
    return std::clamp(text.toInt(), 0, kMaxValue);
}

} // namespace

ExtTblEditorWidget::ExtTblEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::ExtTblEditorWidget>())
{
    ui->setupUi(this);
    connectCurveControls(this, *ui, &ExtTblEditorWidget::setExtTblFirstValue, &ExtTblEditorWidget::setExtTblLastValue);
}

ExtTblEditorWidget::~ExtTblEditorWidget() = default;

EditorWidgetBase::Category ExtTblEditorWidget::category() const
{
    return PS::ExtTbl;
}

unsigned int ExtTblEditorWidget::levelId() const
{
    return kLevelId;
}

int ExtTblEditorWidget::graphHeight() const
{
    return ui->extTblGraphWidget->height();
}

void ExtTblEditorWidget::initialize()
{
    bindParts(kExtTblBindings);
    followCurveSet(this, *ui, m_psData);
    s_firstpoint = limitedValue(ui->firstValueEdit->text());
    ui->extTblGraphWidget->setEditNodePoint(QPoint(0, rowOfValue(graphHeight(), s_firstpoint)), 0);
    setExtTblLastValue(ui->lastValueEdit->text());
    changeNodeEditNum();
}

void ExtTblEditorWidget::setPsData(data::PsDataContainer *set)
{
    const QScopedValueRollback<bool> showing(m_showingSet, true);
    EditorWidgetBase::setPsData(set);
    ui->extTblGraphWidget->clearPoints();
    reloadGraph(PS::ExtTbl, kLevelId);
    showStoredCurve();
}

void ExtTblEditorWidget::reload()
{
    EditorWidgetBase::reload();
    reloadGraph();
    // setPsData shows the rest itself.
    if (!m_showingSet && !isReloadLocked())
        showStoredCurve();
}

void ExtTblEditorWidget::showRestoredKeys(const QSet<QString> &keys)
{
    if (!keys.isEmpty())
        reload();
}

void ExtTblEditorWidget::showStoredCurve()
{
    if (m_psData)
        showStoredCurve(*m_psData);
}

void ExtTblEditorWidget::showStoredCurve(const data::PsDataContainer &shown)
{
    const data::PsDataContainer *set = &shown;
    ExtTblGraph *graph = ui->extTblGraphWidget;
    graph->clearPoints();
    if (set->existData(kLevelId, {0}, kCountIndex)) {
        const int index = set->getData(kLevelId, {0}, kCountIndex).toInt() - 1;
        if (index >= 0 && index < ui->nodePointMaxWidget->count()) {
            // Quietly: the list's own slot would store the count as an edit.
            const QSignalBlocker quiet(ui->nodePointMaxWidget);
            ui->nodePointMaxWidget->setCurrentIndex(index);
            ExtTblGraph::setNodePoints(index + 1);
        }
    }
    if (set->existData(kLevelId, {0}, kFirstIndex))
        ui->firstValueEdit->setText(set->getData(kLevelId, {0}, kFirstIndex));
    if (set->existData(kLevelId, {0}, kLastIndex))
        ui->lastValueEdit->setText(set->getData(kLevelId, {0}, kLastIndex));
    // The First and Last values are shared by every ExtTbl page: this
    // page's fields set them, changed or not.
    setExtTblFirstValue(ui->firstValueEdit->text());
    setExtTblLastValue(ui->lastValueEdit->text());

    graph->loadNodes(*set, kLevelId, kEntries);
    changeNodeEditNum();

    const int h = graphHeight();
    for (int k = 0; k < kEntries; ++k) {
        const QVector<unsigned short> block{static_cast<unsigned short>(k)};
        const QString key = set->getKey(kLevelId, block, 0);
        const unsigned int v = set->existData(key) ? set->getDataAsPsValue(key) : set->defaultPsValue(key);
        graph->addResPoint(QPoint(2 * (k + 1), h - int(std::min(v >> 7, 512u))));
    }
    graph->setBezierFlag(true);
    graph->update();
}

void ExtTblEditorWidget::reloadGraph()
{
    reloadGraph(category(), levelId());
}

void ExtTblEditorWidget::reloadGraph(PS::Category, uint)
{
    // The curve follows the nodes, not the stored values: a change of the set
    // leaves the graph as it is.
}

int ExtTblEditorWidget::getExtTblFirstValue() const
{
    return s_firstpoint;
}

int ExtTblEditorWidget::getExtTblLastValue() const
{
    return s_lastpoint;
}

QString ExtTblEditorWidget::getOutputCSourceNum()
{
    return s_outputRkNum;
}

void ExtTblEditorWidget::setPsDataValueFromGraph(QList<QPoint> curve, QList<QPoint> nodes)
{
    if (!m_psData)
        return;
    // The graph can return points right of the 256th (a node set past the
    // right edge); they stand for no entry.
    const int m = std::min(int(curve.size()), kEntries);
    if (m == 0)
        return;
    const int h = graphHeight();
    auto writeEntry = [this](int k, int value) {
        m_psData->setData(static_cast<unsigned int>(value), kLevelId, {static_cast<unsigned short>(k)}, 0, true);
    };
    for (int k = 0; k < m; ++k) {
        const qint64 v = qint64(h - curve.at(k).y()) * 128;
        writeEntry(k, k == 0 ? s_firstpoint : int(std::clamp<qint64>(v, 0, kMaxValue)));
    }
    writeEntry(0, s_firstpoint);
    writeEntry(m - 1, s_lastpoint);

    storeCurveOf(m_psData, kLevelId, kEntries, *ui, nodes);
}

void ExtTblEditorWidget::setExtTblFirstValue(QString text)
{
    s_firstpoint = limitedValue(text);
    ui->extTblGraphWidget->setEditNodePoint(QPoint(0, rowOfValue(graphHeight(), s_firstpoint)), 0);
}

void ExtTblEditorWidget::setExtTblLastValue(QString text)
{
    s_lastpoint = limitedValue(text);
    ui->extTblGraphWidget->setEditNodePoint(QPoint(512, rowOfValue(graphHeight(), s_lastpoint)),
                                            ui->nodePointMaxWidget->currentText().toInt() + 1);
}

void ExtTblEditorWidget::setExtTblValuetoGraph(int x, int y, int k)
{
    ui->extTblGraphWidget->setEditNodePoint(QPoint(x, y), k);
}

void ExtTblEditorWidget::changeNodeCount(QString text)
{
    const int n = text.toInt();
    ExtTblGraph::setNodePoints(n + 1);
    // The count the user chooses is an edit of its own.
    std::optional<UndoStep> step;
    if (!m_showingSet)
        step.emplace(this);
    if (m_psData)
        m_psData->setData(QString::number(n + 1), kLevelId, {0}, kCountIndex, false);
}

void ExtTblEditorWidget::changeNodeEditNum()
{
    changeNodeEditNum(ui->nodePointEditWidget->currentText());
}

void ExtTblEditorWidget::changeNodeEditNum(QString text)
{
    ui->extTblGraphWidget->showEditNode(text.toInt(), ui->nodePointXValueEdit, ui->nodePointYValueEdit);
}

void ExtTblEditorWidget::computeEachRow(const std::function<void()> &compute, EndNodes ends)
{
    // The First and Last values and the node count every ExtTbl page
    // shares are this page's own once it computes: a page beside it may
    // have left its own there.
    const auto takeShownSettings = [this, ends] {
        ExtTblGraph::setNodePoints(ui->nodePointMaxWidget->currentText().toInt() + 1);
        if (ends == EndNodes::FromFields) {
            setExtTblFirstValue(ui->firstValueEdit->text());
            setExtTblLastValue(ui->lastValueEdit->text());
            return;
        }
        s_firstpoint = limitedValue(ui->firstValueEdit->text());
        s_lastpoint = limitedValue(ui->lastValueEdit->text());
    };
    // What the page shows where a row holds none of its own.
    int count = 0;
    QString first;
    QString last;
    const auto showPage = [&] {
        const QSignalBlocker quiet(ui->nodePointMaxWidget);
        ui->nodePointMaxWidget->setCurrentIndex(count);
        ui->firstValueEdit->setText(first);
        ui->lastValueEdit->setText(last);
    };
    const UndoStep step(this);
    const bool rows = computeShownThenEachRow(
        m_psData, category(), *ui, ui->extTblGraphWidget,
        [&] {
            takeShownSettings();
            {
                const data::PsDataContainer::LinksHeld shownSetOnly;
                compute();
            }
            count = ui->nodePointMaxWidget->currentIndex();
            first = ui->firstValueEdit->text();
            last = ui->lastValueEdit->text();
        },
        [&](const data::PsDataContainer &row) {
            showPage();
            showStoredCurve(row);
            takeShownSettings();
        },
        compute);
    if (!rows)
        return;
    // The nodes stand as the shown set's computation left them.
    ExtTblGraph::setNodePoints(ui->nodePointMaxWidget->currentText().toInt() + 1);
    s_firstpoint = limitedValue(ui->firstValueEdit->text());
    s_lastpoint = limitedValue(ui->lastValueEdit->text());
}

void ExtTblEditorWidget::on_setnodeButton_clicked()
{
    computeEachRow([this] {
        const int k = ui->nodePointEditWidget->currentText().toInt();
        // The height is taken whole and held within int: a Y near the lowest
        // int would wrap round to a node far above the graph instead of below
        // it.
        constexpr qint64 lowest = std::numeric_limits<int>::min();
        constexpr qint64 highest = std::numeric_limits<int>::max();
        const qint64 y = qint64(graphHeight()) - ui->nodePointYValueEdit->text().toInt();
        const QPoint p(ui->nodePointXValueEdit->text().toInt(), int(std::clamp(y, lowest, highest)));
        ui->extTblGraphWidget->setEditNodePoint(p, k);
        ui->extTblGraphWidget->renewNodePoint();
    }, EndNodes::FromFields);
}

void ExtTblEditorWidget::dropNode(int k, QPoint p)
{
    computeEachRow([this, k, p] { ui->extTblGraphWidget->dropNode(k, p); });
}

void ExtTblEditorWidget::on_clearButton_clicked()
{
    ui->extTblGraphWidget->clearPoints();
}

void ExtTblEditorWidget::on_straightButton_clicked()
{
    computeEachRow([this] {
        ui->extTblGraphWidget->clearPoints();
        ui->extTblGraphWidget->straightPoints();
    });
}

void ExtTblEditorWidget::on_executeButton_clicked()
{
    computeEachRow([this] { ui->extTblGraphWidget->executePoints(); });
}

void ExtTblEditorWidget::changeBlock(QString text)
{
    ui->nodeWidget1->setProperty("PSBLOCK", QVariantList{text.toInt()});
    if (!m_psData)
        return;
    // The hidden fader only shows the entry of the block chosen: what it
    // reports on the way is no edit, and the locked set takes none of it.
    const data::PsDataContainer::Locked showOnly(m_psData);
    reloadWidget(ui->nodeWidget1);
}

void ExtTblEditorWidget::setOutputCSourceNum(QString text)
{
    s_outputRkNum = text;
}

} // namespace gui
} // namespace ted
} // namespace kov
