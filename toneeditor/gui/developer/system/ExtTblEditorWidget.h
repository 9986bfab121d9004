#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QList>
#include <QPoint>

#include <functional>
#include <memory>

namespace Ui {
class ExtTblEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

// The page of the ExtTbl set: 256 16-bit values drawn as a Bezier curve. The
// graph computes a curve whenever a node is dragged, set, or Execute or
// Linear is pressed; the page turns each curve into the 256 values, writes
// and sends every one, and keeps the curve's nodes and settings as further
// elements of the same parameter, written without sending, so that a saved
// set brings its curve back. Showing a set draws its stored values as the
// curve and sends nothing. The First and Last values and the output model
// number are shared by every ExtTbl page of the process.
class ExtTblEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit ExtTblEditorWidget(QWidget *parent = nullptr);
    ~ExtTblEditorWidget() override;

    void initialize() override;
    void setPsData(data::PsDataContainer *set) override;
    Category category() const override;
    // After an undo or redo the list, the curve and the fader show the
    // restored set as well, so the next action starts from what it holds.
    void showRestoredKeys(const QSet<QString> &keys) override;
    // The parameter the curve edits and its number of entries.
    unsigned int levelId() const;
    int stepCount() const { return 256; }

    int getExtTblFirstValue() const;
    int getExtTblLastValue() const;
    // Writes a computed curve's values (points past the last entry left
    // out) and stores the curve.
    void setPsDataValueFromGraph(QList<QPoint> curve, QList<QPoint> nodes);
    void changeNodeEditNum();
    // The release of a dragged node k at p: each selected row's own node k
    // goes to p and its curve is computed from its own nodes, as Set does.
    void dropNode(int k, QPoint p);
    // The model number the C-source output of ExtTbl sets is named after,
    // shared by the whole process; "---" while none has been chosen.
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
    void setExtTblFirstValue(QString text);
    void setExtTblLastValue(QString text);
    void setExtTblValuetoGraph(int x, int y, int k);
    void changeNodeEditNum(QString text);
    void setOutputCSourceNum(QString text);

private:
    int graphHeight() const;
    // Shows what the set holds (the list, the fields, the nodes and the
    // stored values as the curve) without writing or sending anything; the
    // list and fields keep what they show where the set holds none.
    void showStoredCurve();
    void showStoredCurve(const data::PsDataContainer &set);
    // Runs a button's or a dropped node's curve computation on the shown set
    // alone, then on each further selected row as if that row were shown
    // alone: its own nodes, ELEMENT COUNT and First and Last values (the
    // page's where it holds none) and the node fields as the user left them.
    // The shown set stands in for the row, which stores its curve without a
    // message; the shown row's curve never reaches it through the links. One
    // undo step. Set puts the end nodes where the First and Last values
    // place them; every other computation (Execute, Linear, a dropped node)
    // leaves each row's nodes where they stand, so that Execute computes the
    // curve they give, and a field moves its end node only when the user
    // changes its text.
    enum class EndNodes { FromFields, AsTheyStand };
    void computeEachRow(const std::function<void()> &compute, EndNodes ends = EndNodes::AsTheyStand);

    std::unique_ptr<Ui::ExtTblEditorWidget> ui;
    // While a set is shown its count and volume go into the lists and the
    // fader: what they store then is no edit of the user's.
    bool m_showingSet = false;
};

} // namespace gui
} // namespace ted
} // namespace kov
