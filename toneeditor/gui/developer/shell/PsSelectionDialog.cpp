/*
 * Asks for a memory type and a set number and keeps the answer in public fields for the caller.
 * Each change of memory type sets the number control to that type's range and starts it again at
 * 0. The category info must be in place before the first reset, because the range comes from it.
 */
#include "toneeditor/gui/developer/shell/PsSelectionDialog.h"

#include "ui_PsSelectionDialog.h"

#include "dm/source/ps/PsUtility.h"

#include <QPushButton>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;

namespace {

// The memory type of each item of the chooser, in item order.
constexpr PS::MemType kItemMemTypes[] = {PS::Preset, PS::Work, PS::User};

} // namespace

PsSelectionDialog::PsSelectionDialog(PS::Category category, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui_PsSelectionDialog>())
{
    ui->setupUi(this);
    connect(ui->memType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PsSelectionDialog::resetNumberFader);
    m_info = PS::PsUtility::categoryInfo(category);
    ui->category->setText(m_info.name);
    // Called by hand, as connecting does not run the slot for the item already selected.
    resetNumberFader();
}

PsSelectionDialog::~PsSelectionDialog() = default;

PS::MemType PsSelectionDialog::currentMemType() const
{
    const int index = ui->memType->currentIndex();
    return index >= 0 && index < int(std::size(kItemMemTypes)) ? kItemMemTypes[index] : PS::Preset;
}

void PsSelectionDialog::resetNumberFader()
{
    // A count of 5 allows 0 to 4. A count of 0 would make the top -1, so the range becomes 0 to 0.
    const qint32 count = m_info.range(currentMemType()).count;
    ui->number->setMinMax(0, count > 0 ? quint64(count - 1) : 0);
    ui->number->setValue(0);
    if (QPushButton *ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(count > 0);
}

void PsSelectionDialog::on_buttonBox_accepted()
{
    // This hides the dialog and emits accepted() before the fields below are filled, so read them
    // after exec() returns. As the dialog is already hidden, the later close() does not turn the
    // result into a rejection.
    accept();
    selectedCategory = m_info.category;
    selectedNumber = quint32(ui->number->m_value);
    selectedMemType = currentMemType();
    close();
}

void PsSelectionDialog::on_buttonBox_rejected()
{
    reject();
    close();
}

} // namespace gui
} // namespace ted
} // namespace kov
