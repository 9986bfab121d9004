#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class AbstractStretchTuneEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

class StretchTuneKeyUnitWidget;

// What both stretch-tuning pages share: the key list, the Tuning fader on
// the selected key's value, the keyboard's stretch-tuning edit mode (sent,
// never stored), the curve's range, and the key unit with keyboard and
// curve. Every page answers the StretchTune category, whose attribute row
// equals the tone curve's.
class AbstractStretchTuneEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    // The value at the centre line of the curve.
    static constexpr int kCentre = 512;
    static constexpr int kKeys = 88;

    explicit AbstractStretchTuneEditorWidget(QWidget *parent = nullptr);
    ~AbstractStretchTuneEditorWidget() override;

    void initialize() override;
    void reload() override;
    // The curve draws every key from the set: restored keys redraw it.
    void showRestoredKeys(const QSet<QString> &keys) override;
    Category category() const override;

    // Points the Tuning fader at the selected key (and block) and shows it.
    virtual void changeStretchTuneBlock() = 0;
    // The values the curve draws for a key: -1 with one value, or the
    // selected layer with the values of layers 0 and 1. values holds two.
    virtual int getStretchTuningfromKey(int key, int *values) = 0;

    int stretchTuneKeyNum() const { return m_stretchTuneKeyNum; }
    int rateSize() const { return m_rateSize; }
    StretchTuneKeyUnitWidget *keyUnit() const { return m_keyUnit; }

public Q_SLOTS:
    virtual void setStretchTuneKeyNum(int key) = 0;
    void on_enableEditMode_toggled();
    void on_rangeMode_currentIndexChanged(int index);

protected:
    // Builds the key unit and places it in its area.
    void createKeyUnit();
    // The first steps of selecting a key: keeps a key of 0 or more, makes
    // the list show it and, where the list showed it already, points the
    // Tuning fader at it (changeStretchTuneBlock). False where the caller's
    // selection is done: a negative key, or the list moved and its signal
    // has selected the key already (the shown value is written back once,
    // not twice).
    bool selectKey(int key);
    void repaintKeyUnit();
    // The value text of an element as a number; not a number reads as 0.
    int valueOf(const QVector<unsigned short> &block, int key) const;

    std::unique_ptr<Ui::AbstractStretchTuneEditorWidget> ui;
    int m_stretchTuneKeyNum = 0;
    int m_rateSize = 1024;
    StretchTuneKeyUnitWidget *m_keyUnit = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
