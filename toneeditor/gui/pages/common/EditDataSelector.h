#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QDialog>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QCloseEvent;
class QRadioButton;
class QShowEvent;
class QTreeWidgetItem;
class Ui_EditDataSelector;

namespace kov {
namespace dman {
namespace data {
class DataCategory;
}
} // namespace dman
namespace ped {
namespace gui {

// The modal dialog in which the user chooses the data an editor page works
// on (memory type, timbre, one area) or the user area a page is stored into.
// User-area names are read from the keyboard one area after the other while
// the dialog is open; each row shows "<Loading>" until its name arrives.
//
//   EditDataSelector dialog(parent);
//   dialog.setupForToneAreaSelection(zone);
//   dialog.setState(&state);
//   if (dialog.exec() == QDialog::Accepted)
//       use(dialog.lastState());
class EditDataSelector : public QDialog
{
    Q_OBJECT

public:
    using Category = dman::sysex::PS::Category;
    using MemType = dman::sysex::PS::MemType;

    // A selector state: what the dialog shows, and after acceptance what the
    // user chose.
    struct Data {
        int memType = 0; // -1 Special, 0 Preset, 1 User
        Category category = dman::sysex::PS::Melody;
        int row = 0;      // the list row
        QString areaText; // the "Area" column of the chosen row
    };

    static const QString LOADING_TEXT; // "<Loading>"
    static const QString EMPTY_TEXT;   // "<Empty>"
    static const QString ERROR_TEXT;   // "<Error>"

    explicit EditDataSelector(QWidget *parent = nullptr);
    ~EditDataSelector() override;

    // Shows the state; null shows the dialog's own last state.
    void setState(const Data *state);
    void setStateForLooper(const Data *state);
    // Only the user list: the memory-type group is hidden.
    void setupForUserAreaSelection();
    // Choosing the user area a page is stored into: only the user list of
    // the category, with the area's row current.
    void setupForUserAreaSelector(Category category, int area);
    // Offers the "Tone" list of the DSP tab.
    void setupForDsp();
    // Disables the timbres the zone cannot play: no drums on zones 1 to 3,
    // layer tones only on zones 0 and 1.
    void setupForToneAreaSelection(unsigned int zone);
    void setupForZoneEtcPartToneSelection();
    void setupFor2PartToneSelection();
    void setupForEtcPartToneSelection();
    // Area labels of data edited since they were read or stored; their rows
    // are marked with "!".
    void assignEditedInfo(QSet<QString> edited);

    // What the user chose; valid after the dialog was accepted.
    const Data &lastState() const { return m_lastState; }
    int selectedMemType() const;

    // The label (first) and data name (second) of a data-select button. A
    // user area's name is read from the keyboard (blocking); a failed read
    // gives an empty name.
    static QPair<QString, QString> getDataSelectorButtonText(Category category, MemType memType, int area);
    static QPair<QString, QString> getDataSelectorButtonText(Category category, MemType memType, int area,
                                                             QStringList);
    // The same for what the keyboard holds in a work area (blocking).
    static QPair<QString, QString> getDataSelectorButtonTextFromWork(Category category, int workArea,
                                                                     MemType memType, int area);
    static QString areaNumberToUiString(Category category, MemType memType, int area, QStringList);
    static int getToneActualPresetNumber();
    static int getToneActualUserNumber();

    // Test seam: when set, exec() hands the dialog to the answerer instead
    // of running it, then returns the dialog's result (accepted when the
    // answerer clicked OK). Pass nullptr to run dialogs again.
    using Answerer = std::function<void(EditDataSelector &dialog)>;
    static void setAnswerer(Answerer answerer);

    int exec() override;
    void done(int result) override;

public Q_SLOTS:
    void onSelectMemory();
    void onSelectTimbre();
    void onPsDataGot(QVariant data);
    void on_ok_clicked();
    void on_cancel_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QRadioButton *memTypeToRadioButton(MemType memType) const;
    void registerTimbreButton(QRadioButton *button, Category category);
    // Rebuilds the list of the data category with the row current.
    void reloadList(const dman::data::DataCategory *dataCategory, int row);
    void setCurrentRow(int row);
    // Asks the keyboard for the name of a user area of the category, unless
    // it was asked already, lies outside the list or loading has stopped.
    void goToNextPsDataGetting(Category category, int area);
    // The communicator dropped its queue: asks again for the rows still
    // loading, from the first.
    void requestLoadingRowsAgain();
    static int userAreaCount(Category category);
    static QStringList presetNames(const dman::data::DataCategory *dataCategory);

    Ui_EditDataSelector *m_ui;
    Category m_category = dman::sysex::PS::Melody;
    QHash<Category, QRadioButton *> m_timbreButtons;
    bool m_stopped = false;
    Data m_lastState;
    QSet<QString> m_edited;
    QSet<int> m_requested;
    int m_retryCount = 0;
};

} // namespace gui
} // namespace ped
} // namespace kov
