#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QList>
#include <QPoint>

#include <functional>
#include <memory>

namespace Ui {
class TableEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

// The page of the Table set: the 128 values of TABLE_DAMPER drawn as a
// Bezier curve. Every curve the graph computes becomes the 128 values,
// written and sent one by one; the curve's nodes and settings are kept as
// further keys of the same parameter, written without sending, and showing a
// set with a stored curve computes it again (and so sends the values). The
// user tables 2 and 3 (MIDI L and R velocity/volume) also offer the
// keyboard's MIDI test switch and volume and an export of the table as
// "<set name>.dat"; the preset tables 0 and 1 keep those controls disabled
// and send nothing for them. The first and last rows and the output model
// number are shared by every Table page of the process.
class TableEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit TableEditorWidget(QWidget *parent = nullptr);
    ~TableEditorWidget() override;

    void initialize() override;
    void setPsData(data::PsDataContainer *set) override;
    Category category() const override;
    // After an undo or redo the list, the curve and the fader show the
    // restored set as well, so the next action starts from what it holds.
    void showRestoredKeys(const QSet<QString> &keys) override;
    unsigned int levelId() const;
    int stepCount() const { return 128; }

    // The graph rows of the First and Last values.
    int getTableFirstValue() const;
    int getTableLastValue() const;
    // Writes a computed curve's values (points past the last entry left
    // out) and stores the curve.
    void setPsDataValueFromGraph(QList<QPoint> curve, QList<QPoint> nodes);
    void changeNodeEditNum();
    // The release of a dragged node k at p: each selected row's own node k
    // goes to p and its curve is computed from its own nodes, as Set does.
    void dropNode(int k, QPoint p);
    static QString getOutputCSourceNum();

public Q_SLOTS:
    void reload() override;
    void changeBlock(QString text);
    void changeNodeCount(QString text);
    void reloadGraph();
    void reloadGraph(kov::dman::sysex::PS::Category category, uint id);
    void on_clearButton_clicked();
    void on_straightButton_clicked();
    void on_executeButton_clicked();
    void on_setnodeButton_clicked();
    void on_miditestenableCheckBox_toggled();
    void on_outarrangeButton_clicked();
    void setTableFirstValue(QString text);
    void setTableLastValue(QString text);
    void settableValuetoGraph(int x, int y, int k);
    void changeNodeEditNum(QString text);
    void setMidiArrangeVol(QString text);
    void setOutputCSourceNum(QString text);

private:
    int graphHeight() const;
    // Sets 2 and 3, the tables of the MIDI velocity/volume test.
    bool isMidiTable() const;
    void storeCurveKey(unsigned short block, unsigned int index, const QString &text);
    // The ELEMENT COUNT item, First and Last texts and volume a set holds,
    // or what a set without them shows.
    int storedCountIndex(const data::PsDataContainer &set) const;
    static QString storedText(const data::PsDataContainer &set, unsigned int index, const QString &otherwise);
    quint64 storedVolume() const;
    // Shows again what the set holds (the list, the fields, the nodes and
    // their curve, the volume) without writing it: the curve is drawn, not
    // computed into the entries the set holds already. The keyboard is sent
    // a volume the fader did not show.
    void showStoredCurve();
    // The same of a set's curve alone (the list, the fields, the nodes and
    // their curve), the fader left as it is.
    void showStoredCurve(const data::PsDataContainer &set);
    void sendMidiArrangeVol(quint64 volume);
    // Runs a curve computation (Set, Linear, Execute, a dropped node) on the shown
    // set alone, from the count and First and Last values the page shows
    // (not those a page beside it left), then on each further selected row
    // as if that row were shown alone: its own nodes, ELEMENT COUNT and
    // First and Last values (what a set without them shows where it holds
    // none) and the node fields as the user left them. The shown set stands
    // in for the row, which stores its curve without a message; the shown
    // row's curve never reaches it through the links. One undo step.
    void computeEachRow(const std::function<void()> &compute);

    std::unique_ptr<Ui::TableEditorWidget> ui;
    // While a set is shown its count and volume go into the lists and the
    // fader: what they store then is no edit of the user's.
    bool m_showingSet = false;
    // The node maximum this page gave the graph last (a set shown takes its
    // nodes' count less one, the list its number plus one): the graph keeps
    // one for every Table page, which a page beside this one may have set.
    int m_nodePoints = -1;
};

} // namespace gui
} // namespace ted
} // namespace kov
