#pragma once

#include "dm/source/phrase/PhraseConvertEvents.h"
#include "dm/source/phrase/PhraseConverterParameter.h"

#include <QSet>
#include <QWidget>

class QListWidget;
class Ui_PhraseConverterSettingPanel;

namespace kov {
namespace dman {
namespace etc {
class Settings;
}
namespace gui {

// The settings of every later phrase conversion: channel, range and event
// filter. Each change is written to the application settings at once; there
// is no apply button.
class PhraseConverterSettingPanel : public QWidget
{
    Q_OBJECT
public:
    // The event number of a list entry.
    static constexpr int EventRole = Qt::UserRole + 10;
    static constexpr int MeasureMinimum = 1;
    static constexpr int MeasureMaximum = 9999;

    explicit PhraseConverterSettingPanel(QWidget *parent = nullptr);
    ~PhraseConverterSettingPanel() override;

    Ui_PhraseConverterSettingPanel *ui() const { return m_ui; }

    static QString startToString(etc::PhraseConverterParameter::Start start);
    static QString endToString(etc::PhraseConverterParameter::End end);

    // The stored settings as the panel shows them: a channel, choice or
    // measure outside its control's range comes out as the control's first
    // value. The conversions read them through here too, so that they use
    // what the panel shows.
    static etc::PhraseConverterParameter parameterFromSettings(const etc::Settings &settings);

    static void addEventToListWidget(QListWidget *list, etc::PhraseConvertEvents::E event);
    static void setEventsToListWidget(QListWidget *list, const QSet<etc::PhraseConvertEvents::E> &events);
    void moveSelectedEvent(QListWidget *from, QListWidget *to);

public Q_SLOTS:
    void reload();
    void saveChannel();
    void saveConvertFrom();
    void saveConvertTo();
    void saveBlockingEvents();
    void moveToBlockingEvent();
    void moveToPassingEvent();
    void setFromMeasureUiVisibleByCurrentFrom();
    void setToMeasureUiVisibleByCurrentTo();
    void fixFromToMeasureValueByFrom();
    void fixFromToMeasureValueByTo();

Q_SIGNALS:
    void eventFilterSettingChanged();

private:
    Ui_PhraseConverterSettingPanel *m_ui;
    bool m_reloading = false;
};

} // namespace gui
} // namespace dman
} // namespace kov
