#include "toneeditor/gui/developer/instrument/ToneEditorWidget.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/Settings.h"
#include "toneeditor/gui/developer/instrument/EnvelopeKinds.h"
#include "toneeditor/gui/developer/instrument/ToneParameterNameDelegate.h"
#include "toneeditor/gui/developer/voice/ToneEditorWidgetSub.h"
#include "toneeditor/gui/framework/EditorPartsCheckBox.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/EditorPartsLineEdit.h"
#include "toneeditor/gui/framework/GrabbableScrollArea.h"
#include "toneeditor/gui/pages/tone/LFOWaveSelectWidget.h"

#include "ui_ToneEditorWidget.h"

#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
namespace Id = dman::sysex::PS::Id::Tone;

constexpr PartsBinding kToneBindings[] = {
    {"name", Id::TONE_TONE_NAME},
    {"sysFxOverride", Id::TONE_TONE_SYS_FX_SEND_OVERRIDE},
    {"keyOnTimbreType", Id::TONE_TONE_KEYON_TIMBRE_TYPE},
    {"keyOnTimbreNumber", Id::TONE_TONE_KEYON_TIMBRE_NUM},
    {"keyOffTimbreType", Id::TONE_TONE_KEYOFF_TIMBRE_TYPE},
    {"keyOffTimbreNumber", Id::TONE_TONE_KEYOFF_TIMBRE_NUM},
    {"pronounceKeyOff", Id::TONE_TONE_TRIGGER_PRONOUNCE},
    {"keyOffVelocitySelector", Id::TONE_TONE_KEYOFF_VELOCITY_SELECTOR},
    {"hammerResponseEnable", Id::TONE_TONE_ACOUSTIC_SIM_HAMMER_RESPONSE_ENABLE},
    {"hammerResponseTable", Id::TONE_TONE_ACOUSTIC_SIM_HAMMER_RESPONSE_TABLE},
    {"hammerResponseTouchTable", Id::TONE_TONE_ACOUSTIC_SIM_HAMMER_TOUCH_TABLE},
    {"lidSimulatorEnable", Id::TONE_TONE_ACOUSTIC_SIM_LID_SIMULATOR_ENABLE},
    {"lidSimulatorTable", Id::TONE_TONE_ACOUSTIC_SIM_LID_SIMULATOR_TABLE},
    {"lidSimulatorDepth", Id::TONE_TONE_ACOUSTIC_SIM_LID_SIMULATOR_DEPTH},
    {"damperResonanceEnable", Id::TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_ENABLE},
    {"damperResonanceDepth", Id::TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_DEPTH},
    {"damperResonanceNoiseEnable", Id::TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_NOISE_ENABLE},
    {"stringResonanceEnable", Id::TONE_TONE_ACOUSTIC_SIM_STRING_RESO_ENABLE},
    {"stringResonanceDepth", Id::TONE_TONE_ACOUSTIC_SIM_STRING_RESO_DEPTH},
    {"ResonatorNumber", Id::TONE_TONE_ACOUSTIC_SIM_RESONATOR_NUMBER},
    {"exttblNum", Id::TONE_TONE_EXTTBL_NUM},
    {"exttblType", Id::TONE_TONE_EXTTBL_TYPE},
};

const QString kSyncPartKey = QStringLiteral("ToneSyncPart");

// The type a timbre number is named after.
unsigned int timbreTypeIdOf(unsigned int numberId)
{
    return numberId == Id::TONE_TONE_KEYON_TIMBRE_NUM ? Id::TONE_TONE_KEYON_TIMBRE_TYPE
                                                      : Id::TONE_TONE_KEYOFF_TIMBRE_TYPE;
}

} // namespace

ToneEditorWidget::ToneEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::ToneEditorWidget>())
{
    m_windows = {new ToneKffEnvelopeEditorWidget(this),       new ToneTvfEnvelopeEditorWidget(this),
                 new ToneTvaEnvelopeEditorWidget(this),       new TonePitchEnvelopeEditorWidget(this),
                 new ToneKeyOffKffEnvelopeEditorWidget(this), new ToneKeyOffTvfEnvelopeEditorWidget(this),
                 new ToneKeyOffTvaEnvelopeEditorWidget(this), new ToneKeyOffPitchEnvelopeEditorWidget(this)};
    ui->setupUi(this);
    m_buttons = {ui->kffEnvButton,       ui->tvfEnvButton,       ui->tvaEnvButton,       ui->pitchEnvButton,
                 ui->keyOffKffEnvButton, ui->keyOffTvfEnvButton, ui->keyOffTvaEnvButton, ui->keyOffPitchEnvButton};
    for (int i = 0; i < m_windows.size(); ++i) {
        connect(m_windows.at(i), &EditorWidgetBase::closed, m_buttons.at(i), &QWidget::setEnabled);
        m_windows.at(i)->hide();
    }
    for (int part = 1; part <= kParts; ++part)
        ui->syncPartCombobox->addItem(QString::number(part));
    connect(ui->syncPartCombobox, qOverload<int>(&QComboBox::currentIndexChanged), this, &ToneEditorWidget::saveSyncPart);
}

ToneEditorWidget::~ToneEditorWidget() = default;

QLineEdit *ToneEditorWidget::nameLineEdit() const
{
    return ui->name;
}

void ToneEditorWidget::initialize()
{
    bindParts(kToneBindings);
    for (EnvelopeEditorWidget *window : qAsConst(m_windows))
        initializeSubUnitWindow(window);

    auto *sub = new ToneEditorWidgetSub(this);
    initializeSubUnit(sub);
    auto *layout = new QVBoxLayout(ui->publishWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sub);

    ui->keyOnTimbreNumber->connectSlot(this, SIGNAL(otherEditorRequired(int,QString)));
    connect(ui->keyOnTimbreType, &QComboBox::currentTextChanged, this, &ToneEditorWidget::reloadKeyOnTimbreNumberWidget);
    connect(ui->keyOffTimbreType, &QComboBox::currentTextChanged, this,
            &ToneEditorWidget::reloadKeyOffTimbreNumberWidget);
    reloadKeyOnTimbreNumberWidget(ui->keyOnTimbreType->currentText());
    reloadKeyOffTimbreNumberWidget(ui->keyOffTimbreType->currentText());
    ui->syncPartCombobox->setCurrentIndex(loadSyncPart());
    addCopyPasteMenuItem(this, QStringLiteral("All Tone"), QStringLiteral(".+"));
    if (m_psData) {
        using Changed = void (data::PsDataContainer::*)(PS::Category, uint, const dman::sysex::BlockNumber &, uint);
        connect(m_psData, qOverload<PS::Category, uint, const dman::sysex::BlockNumber &, uint>(&data::PsDataContainer::changed),
                this, &ToneEditorWidget::onPsDataChanged);
        connect(m_psData, static_cast<Changed>(&data::PsDataContainer::sent), this, &ToneEditorWidget::syncDataToWork);
    }
    ui->scrollArea->updateEventFilters();
}

void ToneEditorWidget::setPsData(data::PsDataContainer *set)
{
    for (EnvelopeEditorWidget *window : qAsConst(m_windows))
        window->setPsDataWithoutReload(set);
    EditorWidgetBase::setPsData(set);
}

void ToneEditorWidget::reloadListItems_Substance()
{
    auto &table = data::PsItemStringTable::s_instance;
    QStringList types;
    QList<unsigned int> values;
    for (const TimbreInfo &row : timbreInfoList()) {
        types.append(QString::fromLatin1(row.name));
        values.append(row.typeValue);
    }
    table.assign(qMakePair(PS::Tone, Id::TONE_TONE_KEYON_TIMBRE_TYPE), types, values);
    table.assign(qMakePair(PS::Tone, Id::TONE_TONE_KEYOFF_TIMBRE_TYPE), types, values);

    auto *keyOff = new KeyOffToneParameterNameDelegate;
    keyOff->initialize();
    table.assignDelegate(qMakePair(PS::Tone, Id::TONE_TONE_KEYOFF_TIMBRE_NUM), keyOff);
    reloadKeyOffTimbreNumberWidget(ui->keyOffTimbreType->currentText());
    auto *keyOn = new KeyOnToneParameterNameDelegate;
    keyOn->initialize();
    table.assignDelegate(qMakePair(PS::Tone, Id::TONE_TONE_KEYON_TIMBRE_NUM), keyOn);
    reloadKeyOnTimbreNumberWidget(ui->keyOnTimbreType->currentText());
}

void ToneEditorWidget::reloadTimbreNumber(unsigned int numberId, QWidget *numberControl, const QString &type)
{
    auto &table = data::PsItemStringTable::s_instance;
    const auto key = qMakePair(PS::Tone, numberId);
    table.setDelegateMode(key, m_psData, {}, 0);
    auto *combo = static_cast<PsLookupComboBox *>(numberControl);
    {
        // The refill passes through no item and then the new list's first,
        // and the box announces each as an edit: with the set locked they
        // write nothing, and the box shows the number the set holds. A type
        // choice has written that number in its own step already.
        const data::PsDataContainer::Locked showOnly(m_psData);
        combo->assignItemList(table.getList(key));
    }
    if (combo->isBound())
        showTimbreNumber(numberId, combo);
    for (const TimbreInfo &row : timbreInfoList()) {
        if (QLatin1String(row.name) == type) {
            combo->editorCategory = row.category;
            return;
        }
    }
}

void ToneEditorWidget::showTimbreNumber(unsigned int numberId, PsLookupComboBox *combo)
{
    if (!m_psData)
        return;
    // Locked, the set takes nothing the box announces on the way.
    const data::PsDataContainer::Locked showOnly(m_psData);
    combo->setCurrentIndex(combo->positionOf(m_psData->getData(numberId, {}, 0)));
}

void ToneEditorWidget::reloadWidget(EditorPartsMixin *control)
{
    if (control == ui->keyOnTimbreNumber)
        showTimbreNumber(Id::TONE_TONE_KEYON_TIMBRE_NUM, ui->keyOnTimbreNumber);
    else if (control == ui->keyOffTimbreNumber)
        showTimbreNumber(Id::TONE_TONE_KEYOFF_TIMBRE_NUM, ui->keyOffTimbreNumber);
    else
        EditorWidgetBase::reloadWidget(control);
}

unsigned int ToneEditorWidget::timbreNumberIdOf(const EditorPartsMixin *control) const
{
    if (control == ui->keyOnTimbreType || control == ui->keyOnTimbreNumber)
        return Id::TONE_TONE_KEYON_TIMBRE_NUM;
    if (control == ui->keyOffTimbreType || control == ui->keyOffTimbreNumber)
        return Id::TONE_TONE_KEYOFF_TIMBRE_NUM;
    return 0;
}

bool ToneEditorWidget::isTimbreType(const EditorPartsMixin *control) const
{
    return control == ui->keyOnTimbreType || control == ui->keyOffTimbreType;
}

void ToneEditorWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    const EditorPartsMixin *control = partsOf(widget);
    const unsigned int numberId = timbreNumberIdOf(control);
    if (!numberId || !m_psData) {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        return;
    }
    if (isTimbreType(control))
        writeTimbreType(numberId, value);
    else
        writeTimbreNumber(numberId, value);
}

void ToneEditorWidget::partsToDefault(EditorPartsMixin *control)
{
    const unsigned int numberId = timbreNumberIdOf(control);
    if (!numberId || !m_psData) {
        EditorWidgetBase::partsToDefault(control);
        return;
    }
    const UndoStep step(this);
    const QString key = control->makePsDataKey(m_psData);
    if (isTimbreType(control)) {
        EditorWidgetBase::partsToDefault(control);
    } else {
        // Each set's own type names its default. A set already on it takes
        // and sends nothing: the keyboard would load the timbre afresh.
        editEachReached([&key, numberId](data::PsDataContainer *set, bool send) {
            const QString def = set->defaultPsString(key);
            if (set->category() == PS::Tone && set->getData(key) != def)
                set->setData(def, numberId, {}, 0, send);
        });
    }
    reloadSpecificWidget(control);
    // The type's reload has refilled the number's list already.
    reloadSpecificWidget(numberId == Id::TONE_TONE_KEYON_TIMBRE_NUM ? ui->keyOnTimbreNumber : ui->keyOffTimbreNumber);
}

// A set holds a timbre number as its type's name for it, so a new type reads
// the old type's name as no number at all. The number keeps the value the
// keyboard holds, under the new type's name for it; where the new type has
// fewer names, it takes the first. The choice reaches the selected rows'
// sets too: each renames its own number, and only where its own type
// changed.
void ToneEditorWidget::writeTimbreType(unsigned int numberId, const QString &type)
{
    const unsigned int typeId = timbreTypeIdOf(numberId);
    editEachReached([&](data::PsDataContainer *set, bool send) {
        if (set->category() != PS::Tone)
            return;
        // Read while the set still names the number after the type it had.
        const QString was = set->getData(typeId, {}, 0);
        const unsigned int number = set->getDataAsPsValue(numberId, {}, 0);
        set->setData(type, typeId, {}, 0, send);
        if (set->getData(typeId, {}, 0) == was)
            return;
        const QString name = timbreNumberName(set, numberId, number);
        if (!name.isEmpty())
            set->setData(name, numberId, {}, 0, send);
    });
    // Conversions that follow read the shown set's type again.
    data::PsItemStringTable::s_instance.setDelegateMode(qMakePair(PS::Tone, numberId), m_psData, {}, 0);
}

// The number chosen from the shown set's list: each selected row takes the
// same number under the name its own type gives it (the first of its names
// where it has fewer).
void ToneEditorWidget::writeTimbreNumber(unsigned int numberId, const QString &name)
{
    const unsigned int number = m_psData->stringToPsValue(name, m_psData->getKey(numberId, {}, 0));
    editEachReached([&](data::PsDataContainer *set, bool shown) {
        if (set->category() == PS::Tone)
            set->setData(shown ? name : timbreNumberName(set, numberId, number), numberId, {}, 0, shown);
    });
    data::PsItemStringTable::s_instance.setDelegateMode(qMakePair(PS::Tone, numberId), m_psData, {}, 0);
}

QString ToneEditorWidget::timbreNumberName(const data::PsDataContainer *set, unsigned int numberId, unsigned int number)
{
    auto &table = data::PsItemStringTable::s_instance;
    const auto key = qMakePair(PS::Tone, numberId);
    table.setDelegateMode(key, set, {}, 0);
    bool ok = false;
    const QString name = table.psValueToString(key, number, &ok);
    return ok ? name : table.getList(key).value(0);
}

void ToneEditorWidget::reloadKeyOnTimbreNumberWidget(QString type)
{
    reloadTimbreNumber(Id::TONE_TONE_KEYON_TIMBRE_NUM, ui->keyOnTimbreNumber, type);
}

void ToneEditorWidget::reloadKeyOffTimbreNumberWidget(QString type)
{
    reloadTimbreNumber(Id::TONE_TONE_KEYOFF_TIMBRE_NUM, ui->keyOffTimbreNumber, type);
}

unsigned int ToneEditorWidget::syncToneNumber(const data::PsDataContainer *set)
{
    // Every memory type's areas are numbered after the ones before it (the
    // User tones from 370), so the area alone names a Preset tone only.
    const auto &tone = PS::PsUtility::categoryInfo(PS::Tone);
    return unsigned(set->m_areaNumber + tone.range(set->memType()).first);
}

void ToneEditorWidget::reload()
{
    EditorWidgetBase::reload();
    if (!m_psData)
        return;
    if (!m_psData->isLocked()) {
        if (auto *ted = comm::KeyboardCommunicatorTed::instance()) {
            ted->sendParameter(PS::Patch, PS::Id::Patch::PATCH_PART_TONE_NUM, syncToneNumber(m_psData), 0, 0,
                               {quint16(qMax(0, ui->syncPartCombobox->currentIndex()))}, PS::Work);
        }
        followKeyboardTimbre();
    }
    // The mark is the page's own, for the set it shows: another selected
    // row's set changes with the user's edits only.
    const data::PsDataContainer::LinksHeld shownSetOnly;
    m_psData->setData(QStringLiteral("1"), Id::TONE_TONE_CHANGED, {}, 0, false);
}

int ToneEditorWidget::loadSyncPart()
{
    if (!data::Settings::s_current)
        return 0;
    bool ok = false;
    const int part = data::Settings::s_current->value(kSyncPartKey).toInt(&ok);
    // A stored part the selector cannot show reads as the first.
    return ok && part >= 0 && part < kParts ? part : 0;
}

void ToneEditorWidget::saveSyncPart(int part)
{
    if (!data::Settings::s_current)
        return;
    data::Settings::s_current->m_values.insert(kSyncPartKey, part);
    data::Settings::s_current->save();
}

void ToneEditorWidget::onPsDataChanged(PS::Category category, uint id, const dman::sysex::BlockNumber &block,
                                       uint index)
{
    if (category != PS::Tone || !m_psData)
        return;
    if (id == Id::TONE_TONE_LINE_SELECT)
        Q_EMIT dspLineSelectChanged(m_psData->getDataAsPsValue(id, block, index) != 0);
    else
        Q_EMIT parameterChanged(id, m_psData->getData(id, block, index));
}

void ToneEditorWidget::syncDataToWork(PS::Category category, uint id, const dman::sysex::BlockNumber &block,
                                      uint index)
{
    if (category != PS::Tone || !m_psData || m_psData->memType() == PS::User || !ui->sendDataToWork->isChecked())
        return;
    if (auto *ted = comm::KeyboardCommunicatorTed::instance()) {
        ted->sendParameter(PS::Tone, quint16(id), m_psData->getDataAsPsValue(id, block, index), quint16(index), 0,
                           block, PS::Work);
    }
    if (id == Id::TONE_TONE_KEYON_TIMBRE_TYPE)
        followKeyboardTimbre();
}

// The keyboard's zone tone, whose timbre the LFO wave lists show for the
// timbre's own wave, now plays this tone or its timbre type: the lists the
// page showed before it did ask again.
void ToneEditorWidget::followKeyboardTimbre()
{
    for (LFOWaveSelectWidget *list : findChildren<LFOWaveSelectWidget *>())
        list->followKeyboardTimbre();
}

void ToneEditorWidget::showWindow(int window)
{
    m_windows.at(window)->show();
    m_buttons.at(window)->setEnabled(false);
}

void ToneEditorWidget::on_kffEnvButton_clicked()
{
    showWindow(0);
}

void ToneEditorWidget::on_tvfEnvButton_clicked()
{
    showWindow(1);
}

void ToneEditorWidget::on_tvaEnvButton_clicked()
{
    showWindow(2);
}

void ToneEditorWidget::on_pitchEnvButton_clicked()
{
    showWindow(3);
}

void ToneEditorWidget::on_keyOffKffEnvButton_clicked()
{
    showWindow(4);
}

void ToneEditorWidget::on_keyOffTvfEnvButton_clicked()
{
    showWindow(5);
}

void ToneEditorWidget::on_keyOffTvaEnvButton_clicked()
{
    showWindow(6);
}

void ToneEditorWidget::on_keyOffPitchEnvButton_clicked()
{
    showWindow(7);
}

} // namespace gui
} // namespace ted
} // namespace kov
