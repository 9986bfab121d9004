#include "toneeditor/gui/framework/EditorPartsMixin.h"

#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QAbstractSlider>
#include <QVariantList>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace kov {
namespace ted {
namespace gui {

namespace {

const char kPsId[] = "PSID";
const char kPsIndex[] = "PSINDEX";
const char kPsBlock[] = "PSBLOCK";

bool readDecimal(const QString &text, int *value)
{
    bool ok = false;
    *value = text.toInt(&ok, 10);
    return ok;
}

} // namespace

EditorPartsMixin::EditorPartsMixin() = default;

EditorPartsMixin::~EditorPartsMixin() = default;

void EditorPartsMixin::setViewMode(bool) {}

bool EditorPartsMixin::defaultable()
{
    return true;
}

QString EditorPartsMixin::getPsData(const data::PsDataContainer *set)
{
    if (!set || !isBound())
        return QString();
    return set->getData(psId(), getPsBlock(), psIndex());
}

void EditorPartsMixin::setValueToPsData(data::PsDataContainer *set, QString text)
{
    if (set && isBound())
        set->setData(text, psId(), getPsBlock(), psIndex(), true);
}

void EditorPartsMixin::setAppendixContextMenu() {}

bool EditorPartsMixin::undoBufferAppendable()
{
    return true;
}

QString EditorPartsMixin::getPreviousPsValue()
{
    if (!ownerEditor || !ownerEditor->psData())
        return QString();
    return ownerEditor->psData()->getData(makePsDataKey(ownerEditor->psData()));
}

bool EditorPartsMixin::undoable() const
{
    return true;
}

QString EditorPartsMixin::makePsDataKey(const data::PsDataContainer *set) const
{
    if (!set)
        return QString();
    return set->getKey(psId(), getPsBlock(), psIndex());
}

QString EditorPartsMixin::psValue(data::PsDataContainer *set) const
{
    return set ? set->getData(makePsDataKey(set)) : QString();
}

bool EditorPartsMixin::isBound() const
{
    return asWidget()->property(kPsId).isValid();
}

unsigned int EditorPartsMixin::psId() const
{
    return asWidget()->property(kPsId).toUInt();
}

unsigned int EditorPartsMixin::psIndex() const
{
    return asWidget()->property(kPsIndex).toUInt();
}

QVector<unsigned short> EditorPartsMixin::getPsBlock() const
{
    QVector<unsigned short> block;
    const QVariantList list = asWidget()->property(kPsBlock).toList();
    block.reserve(list.size());
    for (const QVariant &v : list)
        block.append(static_cast<unsigned short>(v.toUInt()));
    return block;
}

void EditorPartsMixin::setPsBlock(QVector<unsigned short> block)
{
    QVariantList list;
    list.reserve(block.size());
    for (unsigned short b : block)
        list.append(int(b));
    asWidget()->setProperty(kPsBlock, list);
}

int EditorPartsMixin::getValueDiffForSlider(QString from, QString to)
{
    int a = 0;
    int b = 0;
    if (!readDecimal(from, &a) || !readDecimal(to, &b))
        return 0;
    return b - a;
}

QString EditorPartsMixin::addDiffValueForSlider(QString value, int diff, int minimum, int maximum)
{
    int v = 0;
    if (!readDecimal(value, &v))
        return value;
    // In 64 bits: a large step must not wrap past the range.
    qint64 sum = qint64(v) + diff;
    if (sum < minimum)
        sum = minimum;
    else if (sum > maximum)
        sum = maximum;
    return QString::number(sum);
}

void EditorPartsMixin::setSliderValueWithForceSignal(QAbstractSlider *slider, const QVariant &value)
{
    const int before = slider->value();
    const int type = value.typeId();
    if (type == QMetaType::Int || type == QMetaType::UInt)
        slider->setValue(value.toInt());
    else if (type == QMetaType::QString)
        setValueFromString(value.toString());
    if (slider->value() == before)
        Q_EMIT slider->valueChanged(before);
}

bool EditorPartsMixin::acceptsPsAttribute(const ParameterAttrib &) const
{
    return true;
}

bool EditorPartsMixin::rangeFitsSlider(const ParameterAttrib &row)
{
    constexpr quint32 largest = quint32(std::numeric_limits<int>::max());
    return row.minimum <= largest && row.maximum <= largest && row.defaultValue <= largest;
}

void EditorPartsMixin::setupSliderRange(QAbstractSlider *slider, const ParameterAttrib &row)
{
    slider->setMinimum(int(row.minimum));
    slider->setMaximum(int(row.maximum));
    slider->setValue(int(row.defaultValue));
}

} // namespace gui
} // namespace ted
} // namespace kov
