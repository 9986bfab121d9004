#pragma once

#include "toneeditor/gui/framework/EditorPartsMixin.h"

#include <QGroupBox>
#include <QList>

class QRadioButton;
class QVBoxLayout;

namespace kov {

// A titled column of mutually exclusive radio buttons built from texts; the
// wheel steps through them.
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    int count() const { return int(m_buttons.size()); }
    void append(QString text);
    void append(QStringList texts);
    QString text(int index) const;
    int indexOf(QString text) const;
    void setCurrentIndex(int index);
    void setCurrentIndexByText(QString text);
    int currentIndex() const;
    QString currentIndexText() const;
    void clear();
    void remove(int index);
    void remove(QString text);
    void remove(QStringList texts);
    bool invalid(int index) const { return index < 0 || index >= count(); }
    QList<QRadioButton *> buttons() const { return m_buttons; }

Q_SIGNALS:
    void currentChanged(int index);
    void currentChanged(QString text);

public Q_SLOTS:
    void onSelect();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    QVBoxLayout *m_layout;
    QList<QRadioButton *> m_buttons;
    QRadioButton *m_current = nullptr;
};

namespace ted {
namespace gui {

// A radio group bound to a list parameter: one button per item, the checked
// button's text is the value.
class EditorPartsRadioGroup : public RadioGroup, public EditorPartsMixin
{
    Q_OBJECT
public:
    explicit EditorPartsRadioGroup(QWidget *parent = nullptr);

    void setValueFromString(QString text) override;
    void setValueWithForceSignal(QVariant value) override;
    QWidget *asWidget() const override { return const_cast<EditorPartsRadioGroup *>(this); }
    void assignItemList(QStringList items) override;
    QString getWidgetValueAsString() override { return currentIndexText(); }
    void setupByPsAttribute(const ParameterAttrib &) override {}
    int getValueDiff(QString from, QString to) override;
    QString addDiffValue(QString value, int diff) override;

Q_SIGNALS:
    void psDataChangeRequired(QString value);

public Q_SLOTS:
    void emitPsDataChangeRequired(QString value) override;
};

} // namespace gui
} // namespace ted
} // namespace kov
