/*
 * Marks which of two assignments is chosen by restyling a pair of buttons and swapping a pair of
 * panes. It keeps no state: callers pass the assignment number together with their own widgets.
 */
#include "toneeditor/gui/pages/stagesetting/PatchCommonAssignment.h"

#include <QPushButton>
#include <QWidget>

namespace kov {
namespace ted {
namespace gui {

QString PatchCommonAssignment::styleSheetOn()
{
    return QStringLiteral(
        "QPushButton {     border: 1px solid gray;     border-radius: 1px;     background-color: #C8D5FF;     color: "
        "black;     font: bold;}QPushButton::hover {     border: 1px solid gray;     border-radius: 1px;     "
        "background-color: #D8E5FF;     color: black;     font: bold;}");
}

QString PatchCommonAssignment::styleSheetOff()
{
    // Bold appears only under the pointer here, whereas the chosen button's label is bold
    // throughout.
    return QStringLiteral(
        "QPushButton {     border: 1px solid gray;     border-radius: 1px;     background-color: #A9A9A9;     color: "
        "black;}QPushButton::hover {     border: 1px solid gray;     border-radius: 1px;     background-color: "
        "#B9B9B9;     color: black;     font: bold;}");
}

void PatchCommonAssignment::styleButtons(int assignment, QPushButton *first, QPushButton *second)
{
    if (assignment == 0) {
        first->setStyleSheet(styleSheetOn());
        second->setStyleSheet(styleSheetOff());
    } else if (assignment == 1) {
        first->setStyleSheet(styleSheetOff());
        second->setStyleSheet(styleSheetOn());
    }
}

void PatchCommonAssignment::showPane(int assignment, QWidget *first, QWidget *second)
{
    if (assignment == 0) {
        // Hiding comes first so that the two panes are at no moment both visible, which could make
        // a shared layout find room for both.
        second->hide();
        first->show();
    } else if (assignment == 1) {
        first->hide();
        second->show();
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
