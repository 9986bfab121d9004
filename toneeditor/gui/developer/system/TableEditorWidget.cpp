#include "toneeditor/gui/developer/system/TableEditorWidget.h"

#include "ui_TableEditorWidget.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/util/SaveFile.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/system/CurvePageControls.h"
#include "toneeditor/gui/framework/ModalDialogs.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QSaveFile>
#include <QSignalBlocker>

#include <QScopedValueRollback>

#include <algorithm>
#include <optional>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace SystemId = PS::Id::System;

namespace {

constexpr unsigned int kLevelId = PS::Id::Table::TABLE_DAMPER;
constexpr int kEntries = 128;
constexpr int kMaxValue = 255;
constexpr unsigned int kCountIndex = CurveGraph::kCountIndex;
constexpr unsigned int kFirstIndex = CurveGraph::kFirstIndex;
constexpr unsigned int kLastIndex = CurveGraph::kLastIndex;
// The element of block 0 after the curve's settings: the MIDI test volume.
constexpr unsigned int kVolumeIndex = 6;
constexpr int kLeftTable = 2;
constexpr int kRightTable = 3;

constexpr PartsBinding kTableBindings[] = {
    {"nodeWidget1", kLevelId},
};

int s_firstpoint = 0;
int s_lastpoint = 0;
QString s_outputRkNum = QStringLiteral("---");

// A field's number, limited to what an entry can hold.
int limitedValue(const QString &text)
{
    return std::clamp(text.toInt(), 0, kMaxValue);
}

} // namespace

TableEditorWidget::TableEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::TableEditorWidget>())
{
    ui->setupUi(this);
    {
        const QSignalBlocker quiet(ui->midiarrangeVolFader);
        ui->midiarrangeVolFader->setMinMax(0, 255);
        ui->midiarrangeVolFader->m_displayOffset = 128;
    }
    connectCurveControls(this, *ui, &TableEditorWidget::setTableFirstValue, &TableEditorWidget::setTableLastValue);
    connect(ui->midiarrangeVolFader, qOverload<QString>(&SimpleFader::valueChanged), this,
            &TableEditorWidget::setMidiArrangeVol);
}

TableEditorWidget::~TableEditorWidget() = default;

EditorWidgetBase::Category TableEditorWidget::category() const
{
    return PS::Table;
}

unsigned int TableEditorWidget::levelId() const
{
    return kLevelId;
}

int TableEditorWidget::graphHeight() const
{
    return ui->tableGraphWidget->height();
}

bool TableEditorWidget::isMidiTable() const
{
    return m_psData && (m_psData->m_areaNumber == kLeftTable || m_psData->m_areaNumber == kRightTable);
}

void TableEditorWidget::initialize()
{
    bindParts(kTableBindings);
    followCurveSet(this, *ui, m_psData);
    s_firstpoint = graphHeight() - 4 * limitedValue(ui->firstValueEdit->text());
    ui->tableGraphWidget->setEditNodePoint(QPoint(0, std::min(s_firstpoint, 512)), 0);
    setTableLastValue(ui->lastValueEdit->text());
    changeNodeEditNum();
    // Range and offset again, quietly: the volume was shown (and, for a MIDI
    // table, sent) with the set; opening the page sends nothing more.
    const QSignalBlocker quiet(ui->midiarrangeVolFader);
    ui->midiarrangeVolFader->setMinMax(0, 255);
    ui->midiarrangeVolFader->m_displayOffset = 128;
}

void TableEditorWidget::setPsData(data::PsDataContainer *set)
{
    const QScopedValueRollback<bool> showing(m_showingSet, true);
    EditorWidgetBase::setPsData(set);
    const int area = set ? set->m_areaNumber : -1;
    ui->midiarrangeLabel->setText(area == kLeftTable    ? QStringLiteral("MIDI L velo/vol")
                                  : area == kRightTable ? QStringLiteral("MIDI R velo/vol")
                                                        : QString());
    const bool midi = isMidiTable();
    ui->miditestenableCheckBox->setEnabled(midi);
    ui->midiarrangeVolFader->setEnabled(midi);
    ui->outarrangeButton->setEnabled(midi);

    TableGraph *graph = ui->tableGraphWidget;
    graph->clearPoints();
    reloadGraph(PS::Table, kLevelId);
    if (!set)
        return;

    ui->nodePointMaxWidget->setCurrentIndex(storedCountIndex(*set));
    ui->firstValueEdit->setText(storedText(*set, kFirstIndex, QStringLiteral("0")));
    ui->lastValueEdit->setText(storedText(*set, kLastIndex, QStringLiteral("127")));
    // The rows are shared by every Table page: a page beside this one may
    // have left its own there, and a text the field held already moves none.
    setTableFirstValue(ui->firstValueEdit->text());
    setTableLastValue(ui->lastValueEdit->text());
    ui->midiarrangeVolFader->setValue(storedVolume());

    graph->loadNodes(*set, kLevelId, kEntries);
    changeNodeEditNum();
    graph->execInterpolation();
    m_nodePoints = TableGraph::nodePoints();
    graph->update();
}

int TableEditorWidget::storedCountIndex(const data::PsDataContainer &set) const
{
    if (!set.existData(kLevelId, {0}, kCountIndex))
        return 1;
    const int index = set.getData(kLevelId, {0}, kCountIndex).toInt() - 1;
    return index >= 0 && index < ui->nodePointMaxWidget->count() ? index : 1;
}

QString TableEditorWidget::storedText(const data::PsDataContainer &set, unsigned int index, const QString &otherwise)
{
    return set.existData(kLevelId, {0}, index) ? set.getData(kLevelId, {0}, index) : otherwise;
}

quint64 TableEditorWidget::storedVolume() const
{
    return storedText(*m_psData, kVolumeIndex, QStringLiteral("128")).toULongLong();
}

void TableEditorWidget::reload()
{
    EditorWidgetBase::reload();
    reloadGraph();
    // setPsData shows the rest itself, computing the stored curve.
    if (!m_showingSet && !isReloadLocked())
        showStoredCurve();
}

void TableEditorWidget::showRestoredKeys(const QSet<QString> &keys)
{
    if (!keys.isEmpty())
        reload();
}

void TableEditorWidget::showStoredCurve()
{
    if (!m_psData)
        return;
    SimpleFader *fader = ui->midiarrangeVolFader;
    const quint64 volume = storedVolume();
    if (fader->m_value != volume) {
        {
            // Its own slot would store the volume as an edit.
            const QSignalBlocker quiet(fader);
            fader->setValue(volume);
        }
        // The keyboard holds what the fader sent last: an undone move of
        // the fader is taken back there too.
        sendMidiArrangeVol(fader->m_value);
    }
    showStoredCurve(*m_psData);
}

void TableEditorWidget::showStoredCurve(const data::PsDataContainer &set)
{
    {
        // Quietly: the list's own slot would store the count as an edit.
        const QSignalBlocker quiet(ui->nodePointMaxWidget);
        ui->nodePointMaxWidget->setCurrentIndex(storedCountIndex(set));
    }
    TableGraph::setNodePoints(ui->nodePointMaxWidget->currentText().toInt() + 1);
    TableGraph *graph = ui->tableGraphWidget;
    graph->clearPoints();
    {
        const QSignalBlocker quietFirst(ui->firstValueEdit);
        const QSignalBlocker quietLast(ui->lastValueEdit);
        ui->firstValueEdit->setText(storedText(set, kFirstIndex, QStringLiteral("0")));
        ui->lastValueEdit->setText(storedText(set, kLastIndex, QStringLiteral("127")));
    }
    // The rows are shared by every Table page: this page's fields set them.
    setTableFirstValue(ui->firstValueEdit->text());
    setTableLastValue(ui->lastValueEdit->text());

    graph->loadNodes(set, kLevelId, kEntries);
    graph->showInterpolation();
    m_nodePoints = TableGraph::nodePoints();
    changeNodeEditNum();
    graph->update();
}

void TableEditorWidget::reloadGraph()
{
    reloadGraph(category(), levelId());
}

void TableEditorWidget::reloadGraph(PS::Category, uint)
{
    // The curve follows the nodes, not the stored values: a change of the set
    // leaves the graph as it is.
}

int TableEditorWidget::getTableFirstValue() const
{
    return s_firstpoint;
}

int TableEditorWidget::getTableLastValue() const
{
    return s_lastpoint;
}

QString TableEditorWidget::getOutputCSourceNum()
{
    return s_outputRkNum;
}

void TableEditorWidget::storeCurveKey(unsigned short block, unsigned int index, const QString &text)
{
    m_psData->setData(text, kLevelId, {block}, index, false);
}

void TableEditorWidget::setPsDataValueFromGraph(QList<QPoint> curve, QList<QPoint> nodes)
{
    if (!m_psData)
        return;
    const int m = std::min(int(curve.size()), kEntries);
    if (m == 0)
        return;
    const int h = graphHeight();
    auto writeEntry = [this](int k, int value) {
        m_psData->setData(static_cast<unsigned int>(value), kLevelId, {}, static_cast<unsigned int>(k), true);
    };
    const int first = limitedValue(ui->firstValueEdit->text());
    const int last = limitedValue(ui->lastValueEdit->text());
    writeEntry(0, (h - s_firstpoint) / 4);
    for (int k = 0; k < m; ++k) {
        int v = std::clamp((h - curve.at(k).y()) / 4 - 1, 0, 127);
        if (k == 0)
            v = first;
        if (k == m - 1)
            v = last;
        writeEntry(k, v);
    }
    writeEntry(m - 1, (h - s_lastpoint) / 4 - 1);

    storeCurveOf(m_psData, kLevelId, kEntries, *ui, nodes);
}

void TableEditorWidget::setTableFirstValue(QString text)
{
    s_firstpoint = graphHeight() - 4 * limitedValue(text);
    ui->tableGraphWidget->setEditNodePoint(QPoint(0, std::min(s_firstpoint, 512)), 0);
}

void TableEditorWidget::setTableLastValue(QString text)
{
    s_lastpoint = graphHeight() - 4 * limitedValue(text) - 4;
    ui->tableGraphWidget->setEditNodePoint(QPoint(512, std::min(s_lastpoint, 512)),
                                           ui->nodePointMaxWidget->currentText().toInt() + 1);
}

void TableEditorWidget::settableValuetoGraph(int x, int y, int k)
{
    ui->tableGraphWidget->setEditNodePoint(QPoint(std::max(x, 0), std::min(y, 512)), k);
}

void TableEditorWidget::changeNodeCount(QString text)
{
    const int n = text.toInt();
    TableGraph::setNodePoints(n + 1);
    m_nodePoints = TableGraph::nodePoints();
    // The count the user chooses is an edit of its own.
    std::optional<UndoStep> step;
    if (!m_showingSet)
        step.emplace(this);
    if (m_psData)
        storeCurveKey(0, kCountIndex, QString::number(n + 1));
}

void TableEditorWidget::changeNodeEditNum()
{
    changeNodeEditNum(ui->nodePointEditWidget->currentText());
}

void TableEditorWidget::changeNodeEditNum(QString text)
{
    ui->tableGraphWidget->showEditNode(text.toInt(), ui->nodePointXValueEdit, ui->nodePointYValueEdit);
}

void TableEditorWidget::computeEachRow(const std::function<void()> &compute)
{
    // The node maximum and the First and Last rows every Table page shares
    // are this page's own once it computes: a page beside it may have left
    // its own there. The nodes stay where they stand.
    const auto takeShownSettings = [this] {
        TableGraph::setNodePoints(m_nodePoints >= 0 ? m_nodePoints : ui->nodePointMaxWidget->currentText().toInt() + 1);
        s_firstpoint = graphHeight() - 4 * limitedValue(ui->firstValueEdit->text());
        s_lastpoint = graphHeight() - 4 * limitedValue(ui->lastValueEdit->text()) - 4;
    };
    int shownNodePoints = -1;
    const UndoStep step(this);
    const bool rows = computeShownThenEachRow(
        m_psData, category(), *ui, ui->tableGraphWidget,
        [&] {
            takeShownSettings();
            {
                const data::PsDataContainer::LinksHeld shownSetOnly;
                compute();
            }
            m_nodePoints = TableGraph::nodePoints();
            shownNodePoints = m_nodePoints;
        },
        [&](const data::PsDataContainer &row) {
            showStoredCurve(row);
            takeShownSettings();
        },
        compute);
    if (!rows)
        return;
    m_nodePoints = shownNodePoints;
    takeShownSettings();
}

void TableEditorWidget::dropNode(int k, QPoint p)
{
    computeEachRow([this, k, p] { ui->tableGraphWidget->dropNode(k, p); });
}

void TableEditorWidget::on_setnodeButton_clicked()
{
    computeEachRow([this] {
        const int k = ui->nodePointEditWidget->currentText().toInt();
        // The height is taken whole: a Y near the lowest int would wrap round.
        const qint64 y = qint64(graphHeight()) - ui->nodePointYValueEdit->text().toInt();
        const QPoint p(std::max(ui->nodePointXValueEdit->text().toInt(), 0), int(std::min<qint64>(y, 512)));
        ui->tableGraphWidget->setEditNodePoint(p, k);
        ui->tableGraphWidget->renewNodePoint();
    });
}

void TableEditorWidget::on_clearButton_clicked()
{
    ui->tableGraphWidget->clearPoints();
}

void TableEditorWidget::on_straightButton_clicked()
{
    computeEachRow([this] {
        ui->tableGraphWidget->clearPoints();
        ui->tableGraphWidget->straightPoints();
    });
}

void TableEditorWidget::on_executeButton_clicked()
{
    computeEachRow([this] { ui->tableGraphWidget->executePoints(); });
}

void TableEditorWidget::on_miditestenableCheckBox_toggled()
{
    if (!isMidiTable())
        return;
    if (comm::KeyboardCommunicatorTed *comm = data::PsDataContainer::keyComm()) {
        comm->sendParameter(PS::System, SystemId::SYSTEM_MIDI_TEST_CTRL_FLAG,
                            ui->miditestenableCheckBox->isChecked() ? 1 : 0, 0, 0, {}, PS::Work);
    }
}

void TableEditorWidget::sendMidiArrangeVol(quint64 volume)
{
    if (!isMidiTable())
        return;
    const unsigned short id = m_psData->m_areaNumber == kLeftTable ? SystemId::SYSTEM_MIDI_TEST_VOL_L_OFFSET
                                                                   : SystemId::SYSTEM_MIDI_TEST_VOL_R_OFFSET;
    if (comm::KeyboardCommunicatorTed *comm = data::PsDataContainer::keyComm())
        comm->sendParameter(PS::System, id, static_cast<unsigned int>(volume), 0, 0, {0}, PS::Work);
}

void TableEditorWidget::setMidiArrangeVol(QString text)
{
    // The preset tables have no MIDI test: their volume is neither sent nor
    // kept (the right table's offset would otherwise follow every preset).
    if (!isMidiTable())
        return;
    sendMidiArrangeVol(text.toUInt());
    // The volume the user moves is an edit of its own.
    std::optional<UndoStep> step;
    if (!m_showingSet)
        step.emplace(this);
    storeCurveKey(0, kVolumeIndex, text);
}

void TableEditorWidget::on_outarrangeButton_clicked()
{
    if (!isMidiTable())
        return;
    const QString name = m_psData->name();
    // The file goes to the working folder under the set's name: a name that
    // is a path would write somewhere else.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String("..")) {
        ModalDialogs::showBox(this, QMessageBox::Warning, QStringLiteral("Caution"),
                              name + QStringLiteral(" is no file name."));
        return;
    }
    const bool left = m_psData->m_areaNumber == kLeftTable;
    QByteArray text = left ? "var L_table = [" : "var R_table = [";
    if (m_psData->existData(kLevelId, {}, 1) && m_psData->existData(kLevelId, {}, 2)) {
        for (int i = 0; i < kEntries; ++i) {
            text += m_psData->getData(kLevelId, {}, static_cast<unsigned int>(i)).toUtf8();
            if (i != kEntries - 1)
                text += " , ";
        }
    }
    text += "];\n";
    text += left ? "var L_vol = " : "var R_vol = ";
    const QString volumeKey = m_psData->getKey(kLevelId, {0}, kVolumeIndex);
    text += (m_psData->existData(volumeKey) ? m_psData->getData(volumeKey) : m_psData->defaultPsString(volumeKey))
                .toUtf8();
    text += ";\n";

    const QString path = name + QStringLiteral(".dat");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !dman::etc::writeAndCommit(file, text)) {
        ModalDialogs::showBox(this, QMessageBox::Warning, QStringLiteral("Caution"),
                              QDir::toNativeSeparators(QDir::current().absoluteFilePath(path))
                                  + QStringLiteral(" cannot be written."));
    }
}

void TableEditorWidget::changeBlock(QString text)
{
    ui->nodeWidget1->setProperty("PSBLOCK", QVariantList{text.toInt()});
    if (!m_psData)
        return;
    // The hidden fader only shows the entry of the block chosen: what it
    // reports on the way is no edit, and the locked set takes none of it.
    const data::PsDataContainer::Locked showOnly(m_psData);
    reloadWidget(ui->nodeWidget1);
}

void TableEditorWidget::setOutputCSourceNum(QString text)
{
    s_outputRkNum = text;
}

} // namespace gui
} // namespace ted
} // namespace kov
