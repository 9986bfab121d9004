/*
 * Ties a control to one parameter element through dynamic properties of its widget and turns that
 * binding into keys for the parameter set. binding() reads the properties on first use and keeps
 * the result; a watcher on the widget marks it stale when a property changes, and the next
 * accessor reads it afresh. makePsDataKey() caches the key beside it, for reading values and for
 * naming undo records. The rest is default behaviour for controls without special needs and
 * integer arithmetic shared by slider-like controls.
 */
#include "toneeditor/gui/framework/EditorPartsMixin.h"

#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QAbstractSlider>
#include <QEvent>
#include <QVariantList>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace kov {
namespace ted {
namespace gui {

namespace {

const char kPsId[] = "PSID";
// EditorPartsLineEdit has its own copy of this name, so the two must stay equal.
const char kPsIndex[] = "PSINDEX";
const char kPsBlock[] = "PSBLOCK";

// Tells its mixin when a dynamic property of the widget changes; it passes
// every event on.
class BindingWatcher : public QObject
{
public:
    // The flag is a member of the mixin that owns this watcher, declared before it, so the pointer
    // stays valid for the watcher's whole life.
    explicit BindingWatcher(bool *valid) : m_valid(valid) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends this event from within setProperty(), so a read right after the change already
        // sees the new value.
        if (event->type() == QEvent::DynamicPropertyChange)
            *m_valid = false;
        return QObject::eventFilter(watched, event);
    }

private:
    bool *m_valid;
};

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
    return set->getData(makePsDataKey(set));
}

void EditorPartsMixin::setValueToPsData(data::PsDataContainer *set, QString text)
{
    if (set && isBound())
        set->setData(text, psId(), getPsBlock(), psIndex(), true);
}

QString EditorPartsMixin::textShownFor(const QString &text)
{
    return text;
}

void EditorPartsMixin::setAppendixContextMenu() {}

bool EditorPartsMixin::undoBufferAppendable()
{
    return true;
}

void EditorPartsMixin::endPress() {}

QString EditorPartsMixin::getPreviousPsValue()
{
    if (!ownerEditor || !ownerEditor->psData())
        return QString();
    // This is the set's present value, so it is the previous one only until the edit is written.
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
    const Binding &b = binding();
    // Sets of one category share the key; another category has it built again. binding() clears
    // hasKey when it rereads the properties.
    if (!b.hasKey || b.keyCategory != set->category()) {
        m_binding.key = set->getKey(b.id, b.block, b.index);
        m_binding.keyCategory = set->category();
        m_binding.hasKey = true;
    }
    return m_binding.key;
}

QString EditorPartsMixin::undoKey(const data::PsDataContainer *set) const
{
    return makePsDataKey(set);
}

QString EditorPartsMixin::psValue(data::PsDataContainer *set) const
{
    return set ? set->getData(makePsDataKey(set)) : QString();
}

const EditorPartsMixin::Binding &EditorPartsMixin::binding() const
{
    if (m_bindingValid)
        return m_binding;
    QWidget *w = asWidget();
    // Installed at the first read because the constructor cannot call the pure virtual asWidget().
    if (!m_bindingWatcher) {
        m_bindingWatcher = std::make_unique<BindingWatcher>(&m_bindingValid);
        w->installEventFilter(m_bindingWatcher.get());
    }
    const QVariant id = w->property(kPsId);
    // Kept apart from the id, which reads 0 both for a missing property and for a stored 0.
    m_binding.bound = id.isValid();
    m_binding.id = id.toUInt();
    m_binding.index = w->property(kPsIndex).toUInt();
    const QVariantList list = w->property(kPsBlock).toList();
    m_binding.hasKey = false;
    m_binding.block.clear();
    m_binding.block.reserve(list.size());
    for (const QVariant &v : list)
        m_binding.block.append(static_cast<unsigned short>(v.toUInt()));
    m_bindingValid = true;
    return m_binding;
}

bool EditorPartsMixin::isBound() const
{
    return binding().bound;
}

unsigned int EditorPartsMixin::psId() const
{
    return binding().id;
}

unsigned int EditorPartsMixin::psIndex() const
{
    return binding().index;
}

// Returned by value, so a caller can hold the block while PSINDEX moves and binding() refills its
// own vector.
QVector<unsigned short> EditorPartsMixin::getPsBlock() const
{
    return binding().block;
}

void EditorPartsMixin::setPsBlock(QVector<unsigned short> block)
{
    QVariantList list;
    list.reserve(block.size());
    for (unsigned short b : block)
        list.append(int(b));
    // The cached block is not touched here: the watcher marks it stale, and the next read takes
    // the list from the property.
    asWidget()->setProperty(kPsBlock, list);
}

int EditorPartsMixin::getValueDiffForSlider(QString from, QString to)
{
    int a = 0;
    int b = 0;
    if (!readDecimal(from, &a) || !readDecimal(to, &b))
        return 0;
    // From "10" to "7" gives -3.
    return b - a;
}

QString EditorPartsMixin::addDiffValueForSlider(QString value, int diff, int minimum, int maximum)
{
    int v = 0;
    if (!readDecimal(value, &v))
        return value;
    // In 64 bits: a large step must not wrap past the range.
    qint64 sum = qint64(v) + diff;
    // With a range of 0 to 127, "120" plus 10 stops at "127".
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
    // setValue() emits valueChanged itself when the value moves, so this covers the other case. A
    // slider at its maximum of 127 that is set to 200 stays there and still emits once.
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
    // The casts in setupSliderRange() depend on this: 2147483647 passes, 2147483648 does not fit
    // an int.
    return row.minimum <= largest && row.maximum <= largest && row.defaultValue <= largest;
}

void EditorPartsMixin::setupSliderRange(QAbstractSlider *slider, const ParameterAttrib &row)
{
    slider->setMinimum(int(row.minimum));
    slider->setMaximum(int(row.maximum));
    // Set last, because QAbstractSlider clamps a value to the range in force. Signals are not
    // blocked, so a control listening to its own valueChanged announces a value moved by the
    // setup.
    slider->setValue(int(row.defaultValue));
}

} // namespace gui
} // namespace ted
} // namespace kov
