#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/pages/stagesetting/KeyboadWidget.h"

#include <memory>

namespace Ui {
class StretchTuneKeyUnitWidget;
class StretchTuneKeyWidget;
class StretchTuneGraphWidget;
}

namespace kov {
namespace ted {
namespace gui {

class AbstractStretchTuneEditorWidget;
class StretchTuneKeyWidget;
class StretchTuneGraphWidget;

// The lower half of a stretch-tuning page: the curve above an 88-key
// keyboard whose click selects the edited key. It asks its page for the
// selected key, the range and the values at every paint.
class StretchTuneKeyUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit StretchTuneKeyUnitWidget(AbstractStretchTuneEditorWidget *editor);
    ~StretchTuneKeyUnitWidget() override;

    void initialize() override;
    Category category() const override;

    void setStretchTuneKeyNum(int key);
    int getStretchTunefromKey(int key, int *values);
    int getStretchTuneKeyNum() const;
    int getRateSize() const;

    StretchTuneKeyWidget *keyboard() const { return m_keyboard; }
    StretchTuneGraphWidget *graph() const { return m_graph; }

private:
    std::unique_ptr<Ui::StretchTuneKeyUnitWidget> ui;
    AbstractStretchTuneEditorWidget *m_editor;
    StretchTuneKeyWidget *m_keyboard = nullptr;
    StretchTuneGraphWidget *m_graph = nullptr;
};

// The 88-key keyboard of the stretch-tuning pages; a click selects the key
// on the page, then marks it here.
class StretchTuneKeyWidget : public KeyboadWidget
{
    Q_OBJECT
public:
    StretchTuneKeyWidget(StretchTuneKeyUnitWidget *keyUnit, int whiteKeyWidth, int whiteKeyLength, int blackKeyWidth,
                         int blackKeyLength, KeyType keyType);
    ~StretchTuneKeyWidget() override;

    Category category() const override;
    void clickKey(int key) override;
    void getSize(int *whiteKeyWidth, int *whiteKeyLength, int *blackKeyWidth, int *blackKeyLength) const;

private:
    std::unique_ptr<Ui::StretchTuneKeyWidget> ui;
    StretchTuneKeyUnitWidget *m_keyUnit;
};

// The curve: each key's value as a point over its key (white keys at their
// centres, black keys on the boundary they sit on), joined into a green
// polyline; on the layer/split page the other layer's curve in gray; the
// selected key marked in red. The height shows the range around 512.
class StretchTuneGraphWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    StretchTuneGraphWidget(StretchTuneKeyUnitWidget *keyUnit, StretchTuneKeyWidget *keyboard);
    ~StretchTuneGraphWidget() override;

    void initialize() override;
    Category category() const override;

    // The x of a key's point for a white key width.
    static int keyX(int key, int whiteKeyWidth);
    // The y of a value for a range and a height: 512 + range/2 at the top.
    static int valueY(int value, int rateSize, int height);

    int graphWidth() const { return m_graphWidth; }
    int graphHeight() const { return m_graphHeight; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::StretchTuneGraphWidget> ui;
    StretchTuneKeyUnitWidget *m_keyUnit;
    StretchTuneKeyWidget *m_keyboard;
    int m_graphHeight = 0;
    int m_graphWidth = 0;
    int m_whiteKeyWidth = 0;
    int m_whiteKeyLength = 0;
    int m_blackKeyWidth = 0;
    int m_blackKeyLength = 0;
};

} // namespace gui
} // namespace ted
} // namespace kov
