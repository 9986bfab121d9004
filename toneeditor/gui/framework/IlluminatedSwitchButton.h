#pragma once

#include "toneeditor/gui/framework/EditorPartsMixin.h"

#include <QColor>
#include <QPalette>
#include <QToolButton>

namespace kov {

// A tool button that is an on/off switch: every press flips it, and every
// setOnOff announces the state, changed or not. In style-sheet mode it
// carries the switch style sheet; in palette mode it shows the on or the
// off palette.
class IlluminatedSwitchButton : public QToolButton
{
    Q_OBJECT
public:
    explicit IlluminatedSwitchButton(QWidget *parent = nullptr);
    ~IlluminatedSwitchButton() override;

    bool isOn() const { return m_on; }
    bool isOff() const { return !m_on; }
    bool isInverse() const { return m_inverse; }
    // Takes effect at the next setOnOff.
    void setInverse(bool inverse) { m_inverse = inverse; }
    bool isStyleSheetMode() const { return m_styleSheetMode; }
    void setStyleSheetMode(bool on);
    void setOnColor(const QColor &color);
    void setOffColor(const QColor &color);
    // Lit: on, or off when inverse.
    bool isLit() const { return m_on != m_inverse; }

    static QString switchStyleSheet();

    virtual void setOnOff(bool on);

Q_SIGNALS:
    void stateChanged(bool on);
    // The new state, as the first signal carries it.
    void stateChanged(QWidget *button, bool on);

public Q_SLOTS:
    void toggle();

protected:
    // Stores the state and emits both signals, without showing it.
    void storeAndAnnounce(bool on);

private:
    bool m_on = false;
    bool m_inverse = false;
    bool m_styleSheetMode = true;
    QPalette m_offPalette;
    QPalette m_onPalette;
};

namespace ted {
namespace gui {

// An on/off switch bound to one parameter. It draws its own lamp and writes
// its off text or on text ("0" and "1" unless the parameter has a list of
// two or more items).
class EditorPartsIlluminatedSwitchButton : public IlluminatedSwitchButton, public EditorPartsMixin
{
    Q_OBJECT
public:
    explicit EditorPartsIlluminatedSwitchButton(QWidget *parent = nullptr);

    void setOnOff(bool on) override;

    void setValueFromString(QString text) override;
    void setValueWithForceSignal(QVariant value) override;
    QWidget *asWidget() const override { return const_cast<EditorPartsIlluminatedSwitchButton *>(this); }
    void assignItemList(QStringList items) override;
    QString getWidgetValueAsString() override;
    QString textShownFor(const QString &text) override;
    void setupByPsAttribute(const ParameterAttrib &row) override;
    int getValueDiff(QString from, QString to) override;
    QString addDiffValue(QString value, int diff) override;

    QString stateToString(bool on) const { return on ? m_onText : m_offText; }
    bool stringToState(const QString &text) const;
    QString offText() const { return m_offText; }
    QString onText() const { return m_onText; }

Q_SIGNALS:
    void psDataChangeRequired(QString value);

public Q_SLOTS:
    void emitPsDataChangeRequired(QString value) override;
    void emitPsDataChangeRequired(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_offText = QStringLiteral("0");
    QString m_onText = QStringLiteral("1");
};

} // namespace gui
} // namespace ted
} // namespace kov
