#pragma once

#include "toneeditor/gui/framework/EditorPartsMixin.h"

#include <QComboBox>
#include <QMap>

#include <optional>

class QListView;
class QSortFilterProxyModel;
class QTreeView;

namespace kov {
namespace ted {
namespace gui {

// A combo box bound to a list parameter: its value text is the current
// item's text, and every change of the current item (by the user or by
// code) is announced.
class EditorPartsComboBox : public QComboBox, public EditorPartsMixin
{
    Q_OBJECT
public:
    explicit EditorPartsComboBox(QWidget *parent = nullptr);

    void setValueFromString(QString text) override;
    void setValueWithForceSignal(QVariant value) override;
    QWidget *asWidget() const override { return const_cast<EditorPartsComboBox *>(this); }
    void assignItemList(QStringList items) override;
    QString getWidgetValueAsString() override;
    QString textShownFor(const QString &text) override;
    void setupByPsAttribute(const ParameterAttrib &row) override;
    int getValueDiff(QString from, QString to) override;
    QString addDiffValue(QString value, int diff) override;

    // Keeps a low/high pair ordered after `changed` moved; true when it had
    // to move `changed` back.
    static bool modifyLowHighRelation(EditorPartsComboBox *changed, EditorPartsComboBox *low,
                                      EditorPartsComboBox *high, bool equalAllowed);

    // Exact, case-sensitive position of an item text; -1 when none.
    int positionOf(const QString &text) const;

    void showPopup() override;

Q_SIGNALS:
    void psDataChangeRequired(QString value);

public Q_SLOTS:
    void emitPsDataChangeRequired(QString value) override;

protected:
    // Sets up the drop-down list, once; `showPopup` does it first.
    void prepareView();
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void onCurrentIndexChanged(int index);

private:
    int m_viewMinimumHeight = 0;
    bool m_viewPrepared = false;
    // A font change came while there was no drop-down to pass it to.
    bool m_viewFontPending = false;
};

// An editable combo box with incremental search: typing filters the items
// (case-insensitive, contained text) into a pop-up candidate list; Return,
// Enter or a click takes the candidate, Escape, Tab and Backtab close it.
class LookupComboBox : public EditorPartsComboBox
{
    Q_OBJECT
public:
    explicit LookupComboBox(QWidget *parent = nullptr);
    ~LookupComboBox() override;

    void setWidgetFont(QFont &font);
    void showPopup() override;

    // Made when a search first opens it.
    QListView *candidateList = nullptr;
    bool candidateListShown = false;

public Q_SLOTS:
    void decideCurrentCandidate();
    void changeSearchText(QString text);
    void showCandidate();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeCandidateList();
    void onCandidateListHidden();

    QSortFilterProxyModel *m_filter = nullptr;
    std::optional<QFont> m_candidateFont;
};

// A lookup combo over parameter-set names or numbers, with an "Open Editor"
// action that names the set to open (the action shows only while the combo
// is unbound: binding gives it the editor's menu).
class PsLookupComboBox : public LookupComboBox
{
    Q_OBJECT
public:
    explicit PsLookupComboBox(QWidget *parent = nullptr);

    void connectSlot(QObject *receiver, const char *member);
    void disconnectSlot(QObject *receiver, const char *member);

    // The category that "Open Editor" names; set by the page.
    int editorCategory = -1;

Q_SIGNALS:
    void psFileSpecified(int category, QString name);

public Q_SLOTS:
    void onTrigger();
};

// The 720 tone numbers in order (item position = tone number); relative
// steps run through one tone category's presets and then its user tones and
// stop at both ends.
class ToneNumComboBox : public PsLookupComboBox
{
    Q_OBJECT
public:
    enum TNCB_CATEGORY { TNCB_0, TNCB_1, TNCB_2, TNCB_3, TNCB_4, TNCB_5, TNCB_6, TNCB_7, TNCB_COUNT };
    struct ToneNumInfo {
        int presetCount;
        int presetFirst;
        int presetLast;
        int userCount;
        int userFirst;
        int userLast;
        int joinedFirst;
        int joinedLast;
    };

    explicit ToneNumComboBox(QWidget *parent = nullptr);

    static QMap<TNCB_CATEGORY, ToneNumInfo> toneNumInfos();
    // False when the position lies in no category (nothing is set then).
    static bool getCategory(int position, TNCB_CATEGORY *category, bool *isPreset);

    int getValueDiff(QString from, QString to) override;
    QString addDiffValue(QString value, int diff) override;

private:
    static int joinedNumber(int position, const ToneNumInfo &info, bool isPreset);
};

// Never built by a window; kept with the other combo boxes.
class ObsoleteLookupComboBox : public EditorPartsComboBox
{
    Q_OBJECT
public:
    explicit ObsoleteLookupComboBox(QWidget *parent = nullptr);
};

// Never built by a window: a combo whose drop-down is a two-column tree of
// numbers and names.
class PsListComboBox : public EditorPartsComboBox
{
    Q_OBJECT
public:
    explicit PsListComboBox(QWidget *parent = nullptr);
    void reload(QStringList names);

private:
    QTreeView *m_tree;
};

} // namespace gui
} // namespace ted
} // namespace kov
