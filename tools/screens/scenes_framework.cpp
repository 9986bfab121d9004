// The editor framework's bound controls in one gallery, each bound to a
// real parameter of a Tone set, as the editor pages show them.

#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsCheckBox.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/EditorPartsLineEdit.h"
#include "toneeditor/gui/framework/EditorPartsSlider.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/GrabbableScrollArea.h"
#include "toneeditor/gui/framework/IlluminatedSwitchButton.h"
#include "toneeditor/gui/framework/LevelMeter.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/RadioGroup.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/SwitchButton.h"
#include "tools/screens/ScreenScenes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

namespace kov {
namespace tools {
namespace {

using namespace ted::gui;
using namespace dman::sysex::PS;

// Answers false for whichever two parts it is asked about, so no pair is left out on its account.
// The constructors are inherited unchanged.
class NoSkip : public PartsSynchronizer
{
public:
    using PartsSynchronizer::PartsSynchronizer;
    bool isSkip(EditorPartsMixin *, EditorPartsMixin *) override { return false; }
};

// Routes a forced value through setValueFromString as text; this override itself emits nothing.
class GallerySwitch : public EditorPartsSwitchButton
{
public:
    using EditorPartsSwitchButton::EditorPartsSwitchButton;
    void setValueWithForceSignal(QVariant value) override { setValueFromString(value.toString()); }
};

// One row per control: its class and the parameter it shows.
class Gallery : public EditorWidgetBase
{
public:
    // Passing the page to the layout installs it and makes the page its owner. It has to exist
    // before initialize() runs, because the rows there, and those made by add(), go straight into
    // it.
    Gallery() { m_form = new QFormLayout(this); }
    Category category() const override { return Tone; }
    void reloadListItems_Substance() override {}
    // Builds the rows from top to bottom in the order of the calls. The page must already have its
    // data set, since the synchronizer below is constructed from psData().
    void initialize() override
    {
        auto *name = new DataNameLineEdit(this);
        add(name, 0, "DataNameLineEdit", "TONE_TONE_NAME");
        auto *lookup = new LookupComboBox(this);
        add(lookup, 73, "LookupComboBox", "id 73");
        auto *tones = new ToneNumComboBox(this);
        add(tones, 2, "ToneNumComboBox", "TONE_TONE_KEYON_TIMBRE_NUM");
        QStringList numbers;
        for (int i = 0; i < 720; ++i)
            numbers << QString::number(i);
        // The entries are the texts "0" to "719", so the timbre number 371 that gallery() stores
        // falls within the list.
        tones->assignItemList(numbers);
        add(new EditorPartsDial2(this), 3, "EditorPartsDial2", "TONE_TONE_KEYON_PRONOUNCE_KFF_TOUCH_SENS");
        add(new EditorPartsSlider(Qt::Horizontal, this), 4, "EditorPartsSlider",
            "TONE_TONE_KEYON_PRONOUNCE_TVF_TOUCH_SENS");
        // Kept in a variable because its minimum width is raised at the end. It is the one control
        // here bound with a block index, {0}; the other add() calls leave the block empty.
        auto *fader = new SimpleFader(this);
        add(fader, 7, "SimpleFader", "TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE", {0});
        add(new EditorPartsIlluminatedSwitchButton(this), 37, "EditorPartsIlluminatedSwitchButton",
            "TONE_TONE_TRIGGER_PRONOUNCE");
        add(new EditorPartsCheckBox(this), 40, "EditorPartsCheckBox", "TONE_TONE_LINE_SELECT");
        auto *radio = new EditorPartsRadioGroup(this);
        radio->setTitle(QStringLiteral("Trigger"));
        add(radio, 38, "EditorPartsRadioGroup", "id 38");
        auto *two = new GallerySwitch(this);
        two->setOrientation(Qt::Horizontal);
        add(two, 76, "EditorPartsSwitchButton", "id 76");
        auto *menuButton = new EditorPartsMenuButton(this);
        m_menu = new QMenu(this);
        QMenu *sub = m_menu->addMenu(QStringLiteral("Tone"));
        // The actions carry their own text a second time in the VALUE property, and they are all
        // in the submenu before the menu is handed to the button.
        for (const char *t : {"Normal", "Bright"})
            sub->addAction(QString::fromLatin1(t))->setProperty("VALUE", QString::fromLatin1(t));
        menuButton->assignMenu(m_menu);
        add(menuButton, 83, "EditorPartsMenuButton", "id 83");
        // This dial bypasses add(): its attribute comes from the Spec category, while the page
        // edits a Tone set. It is therefore given its range source and its value by hand, and the
        // row shows 520 whatever the set holds.
        auto *tune = new MasterTuneDial(this);
        tune->setupByPsAttribute(PsGetParameterAttrib(Spec, Id::Spec::SPEC_SETTING_TUNE));
        tune->setValue(520);
        tune->setFixedSize(56, 56);
        m_form->addRow(QStringLiteral("MasterTuneDial (SPEC_SETTING_TUNE)"), tune);
        auto *meter = new LevelMeter(this);
        meter->setColumnCount(8);
        // The levels climb by 16 per column: column 0 gets 10, column 1 gets 26 and column 7 gets
        // 122, so the picture shows the meter at eight different heights.
        for (int c = 0; c < 8; ++c)
            meter->setValue(c, 16 * c + 10);
        meter->setFixedSize(8 * 24, 50);
        m_form->addRow(QStringLiteral("LevelMeter"), meter);
        auto *sync = new NoSkip(psData(), this);
        auto *syncRow = new QWidget(this);
        auto *h = new QHBoxLayout(syncRow);
        // Buttons 0 and 2 are switched on, 1 and 3 off, so both looks appear side by side. A
        // button joins the synchronizer's controllers before its state is set.
        for (int u = 0; u < 4; ++u) {
            auto *b = new PartsSyncButton(sync, QString::number(u), syncRow);
            sync->controllers.append(b);
            b->setOnOff(u % 2 == 0);
            h->addWidget(b);
        }
        h->addStretch();
        m_form->addRow(QStringLiteral("PartsSyncButton"), syncRow);
        for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(fader)})
            w->setMinimumWidth(160);
    }

private:
    // Adds a labelled row and then binds the control to the parameter with the given id. The type
    // and what texts only make up the label, so a changed id needs its label changed by hand.
    // Controls that are an EditorPartsDial are fixed at 44 by 44 pixels.
    void add(EditorPartsMixin *control, unsigned int id, const char *type, const char *what,
             QVector<unsigned short> block = {})
    {
        QWidget *w = control->asWidget();
        if (qobject_cast<EditorPartsDial *>(w))
            w->setFixedSize(44, 44);
        m_form->addRow(QStringLiteral("%1 (%2)").arg(QString::fromLatin1(type), QString::fromLatin1(what)), w);
        setupParts(control, id, block, 0);
    }

    // Has no initializer of its own; the constructor sets it before anything can read it.
    QFormLayout *m_form;
    QMenu *m_menu = nullptr;
};

bool gallery(ScreenShots &shots)
{
    test::EditorTestHost host(test::EditorTestHost::Options{false});
    // Declared after the host so that it is destroyed first. The scroll area owns the page once
    // setWidget() has run, so the page goes with it while the host still exists.
    GrabbableScrollArea area;
    auto *page = new Gallery;
    host.open(page, host.createSet(Tone));
    ted::data::PsDataContainer *set = page->psData();
    // The name is stored one character per index, as the decimal text of its character code: index
    // 0 gets "71" for G, index 1 gets "114" for r, and index 4 gets "100" for d.
    for (int i = 0; i < 5; ++i)
        set->setData(QStringLiteral("|TONE_TONE_NAME|%1").arg(i), QString::number(QStringLiteral("Grand").at(i).unicode()));
    set->setData(QStringLiteral("|TONE_TONE_KEYON_PRONOUNCE_KFF_TOUCH_SENS|0"), QStringLiteral("90"));
    set->setData(QStringLiteral("|TONE_TONE_KEYON_TIMBRE_NUM|0"), QStringLiteral("371"));
    set->setData(QStringLiteral("|TONE_TONE_TRIGGER_PRONOUNCE|0"), QStringLiteral("1"));
    // The values above went directly into the set, so the page is reloaded to show them, and only
    // then is its size hint read for the area.
    page->reload();
    area.setWidget(page);
    area.setWidgetResizable(true);
    area.resize(page->sizeHint().width() + 30, page->sizeHint().height() + 10);
    area.updateEventFilters();
    area.show();
    return shots.shoot(&area, QStringLiteral("framework-gallery"));
}

const ScreenScenes scenes{
    {QStringLiteral("framework-gallery"), gallery},
};

} // namespace
} // namespace tools
} // namespace kov
