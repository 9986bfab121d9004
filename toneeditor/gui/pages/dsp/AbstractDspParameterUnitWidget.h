#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class AbstractDspParameterUnitWidget;
}

namespace kov {
namespace ted {
namespace data {
struct DspParameter;
}
namespace gui {

class DspEditorWidget;
class DspLongParameterFader;
class EditorPartsDial2;
class LookupComboBox;

// One element of a DSP block's parameter arrays, shown with the control that
// suits the parameter the current algorithm places there: a list for a 7-bit
// parameter with texts, a dial for any other 7-bit parameter, a long fader for
// a long parameter, nothing when the algorithm has none. All three controls
// are bound (list and dial to parameter7 element `index`, the fader to
// parameter16 element `index`); only the shown one follows the set. While a
// definition is assigned the controls' reports are blocked, so that the only
// value written is the default, once, when the page asks for defaults.
class AbstractDspParameterUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    // Built on `holder`, the widget that lays it out, when given; else on
    // the DSP editor.
    AbstractDspParameterUnitWidget(int index, DspEditorWidget *dspEditor, QWidget *holder = nullptr);
    ~AbstractDspParameterUnitWidget() override;

    void initialize() override;
    QString getDefaultValueFromParts(EditorPartsMixin *control) override;
    void reloadWidget(EditorPartsMixin *control) override;
    void setPsDataValueFromParts(QWidget *widget, QString value) override;
    Category category() const override;

    // Configures the unit for one parameter, or empties it (null).
    virtual void assignDspParameterInfo(const data::DspParameter *definition, bool applyDefaults);

    // True while the unit shows a parameter.
    bool isValid() const;
    int index() const { return m_index; }
    EditorPartsDial2 *dial() const;
    LookupComboBox *list() const;
    DspLongParameterFader *longFader() const;

private:
    enum class Mode { List, Dial, Fader };
    void showMode(Mode mode);
    void assignList(const data::DspParameter &p, bool applyDefaults);
    void assignDial(const data::DspParameter &p, bool applyDefaults);
    void assignFader(const data::DspParameter &p, bool applyDefaults);

    std::unique_ptr<Ui::AbstractDspParameterUnitWidget> ui;
    int m_index;
    DspEditorWidget *m_dspEditor;
};

// A unit of the parameter7 group.
class DspParameter7UnitWidget : public AbstractDspParameterUnitWidget
{
    Q_OBJECT
public:
    DspParameter7UnitWidget(int index, DspEditorWidget *dspEditor, QWidget *holder = nullptr);
};

// A unit of the parameter16 group.
class DspParameter16UnitWidget : public AbstractDspParameterUnitWidget
{
    Q_OBJECT
public:
    DspParameter16UnitWidget(int index, DspEditorWidget *dspEditor, QWidget *holder = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
