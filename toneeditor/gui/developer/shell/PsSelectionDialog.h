#pragma once

#include "dm/source/ps/PsCategoryInfo.h"
#include "dm/source/ps/PsTypes.h"

#include <QDialog>

#include <memory>

class Ui_PsSelectionDialog;

namespace kov {
namespace ted {
namespace gui {

// The modal question before a whole set goes to or comes from the keyboard:
// which memory type ("Preset", "Work" or "User") and which set number in it
// (0 to the type's set count minus 1). The category is the window's and only
// shown. The results are valid after the dialog closed with OK; a memory
// type without sets leaves OK disabled.
class PsSelectionDialog : public QDialog
{
    Q_OBJECT
public:
    PsSelectionDialog(dman::sysex::PS::Category category, QWidget *parent = nullptr);
    ~PsSelectionDialog() override;

    Ui_PsSelectionDialog *form() const { return ui.get(); }

    dman::sysex::PS::Category selectedCategory = dman::sysex::PS::CategoryNone;
    dman::sysex::PS::MemType selectedMemType = dman::sysex::PS::MemTypeNone;
    quint32 selectedNumber = 0;

public Q_SLOTS:
    void resetNumberFader();

private Q_SLOTS:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    dman::sysex::PS::MemType currentMemType() const;

    std::unique_ptr<Ui_PsSelectionDialog> ui;
    dman::sysex::PS::PsCategoryInfo m_info;
};

} // namespace gui
} // namespace ted
} // namespace kov
