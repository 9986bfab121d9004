#pragma once

// Small fixtures shared by the framework tests: a bound spin box that, like
// the list and numeric controls, announces only changes, and pages built
// from it.
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"

#include <QSpinBox>
#include <QVBoxLayout>

class SpinControl : public QSpinBox, public kov::ted::gui::EditorPartsMixin
{
    Q_OBJECT
public:
    explicit SpinControl(QWidget *parent = nullptr)
        : QSpinBox(parent)
    {
        connect(this, &QSpinBox::valueChanged, this, [this](int v) { emitPsDataChangeRequired(QString::number(v)); });
    }
    void setValueFromString(QString text) override
    {
        bool ok = false;
        const int v = text.toInt(&ok);
        if (!ok)
            throw text;
        setValue(v);
    }
    void setValueWithForceSignal(QVariant value) override
    {
        const int before = this->value();
        setValue(value.toInt());
        if (this->value() == before)
            emitPsDataChangeRequired(QString::number(before));
    }
    QWidget *asWidget() const override { return const_cast<SpinControl *>(this); }
    void assignItemList(QStringList) override {}
    QString getWidgetValueAsString() override { return QString::number(value()); }
    void setupByPsAttribute(const ParameterAttrib &row) override
    {
        // As the dials do: the range, and the default as the first value.
        setRange(int(row.minimum), int(row.maximum));
        setValue(int(row.defaultValue));
    }
    int getValueDiff(QString from, QString to) override { return getValueDiffForSlider(from, to); }
    QString addDiffValue(QString value, int diff) override
    {
        return addDiffValueForSlider(value, diff, minimum(), maximum());
    }

Q_SIGNALS:
    void psDataChangeRequired(QString value);

public Q_SLOTS:
    void emitPsDataChangeRequired(QString value) override
    {
        Q_EMIT psDataChangeRequired(value);
        rememberEmitted(value);
    }
};

// A page of the Patch set whose controls are given by (id, block) pairs.
class PatchPage : public kov::ted::gui::EditorWidgetBase
{
    Q_OBJECT
public:
    struct Binding {
        unsigned int id;
        QVector<unsigned short> block;
    };
    explicit PatchPage(QList<Binding> bindings = {}, QWidget *parent = nullptr)
        : EditorWidgetBase(parent)
        , m_bindings(std::move(bindings))
    {
        new QVBoxLayout(this);
    }
    Category category() const override { return kov::dman::sysex::PS::Patch; }
    void initialize() override
    {
        for (const Binding &b : qAsConst(m_bindings)) {
            auto *c = new SpinControl(this);
            layout()->addWidget(c);
            setupParts(c, b.id, b.block, 0);
            controls.append(c);
        }
    }
    void setPsDataByLink(kov::ted::data::PsDataContainer *source, QString key) override
    {
        linkCalls.append(key);
        if (psData())
            psData()->setData(key, source->getData(key));
        // A second delivery of the same key while this one runs is refused.
        linkReentryAllowed.append(isLinkRequired(key));
    }
    QList<SpinControl *> controls;
    QStringList linkCalls;
    QList<bool> linkReentryAllowed;

private:
    QList<Binding> m_bindings;
};

// Vetoes repeating an edit onto units listed in `vetoed`.
class TestSynchronizer : public kov::ted::gui::PartsSynchronizer
{
    Q_OBJECT
public:
    using PartsSynchronizer::PartsSynchronizer;
    bool isSkip(kov::ted::gui::EditorPartsMixin *, kov::ted::gui::EditorPartsMixin *partner) override
    {
        const QVector<unsigned short> block = partner->getPsBlock();
        return !block.isEmpty() && vetoed.contains(block.first());
    }
    QList<int> vetoed;
};

// A page of `count` like units (PATCH_PART_VOLUME and PATCH_PART_PAN of part
// u in unit u), each with its "S" button, as the mixer and zone pages are.
class UnitsPage : public kov::ted::gui::EditorWidgetBase
{
    Q_OBJECT
public:
    explicit UnitsPage(int count = 4, QWidget *parent = nullptr)
        : EditorWidgetBase(parent)
        , m_count(count)
    {
        new QVBoxLayout(this);
    }
    Category category() const override { return kov::dman::sysex::PS::Patch; }
    void initialize() override
    {
        sync = new TestSynchronizer(psData(), this);
        setSynchronizer(sync);
        for (int u = 0; u < m_count; ++u) {
            const unsigned short b = static_cast<unsigned short>(u);
            auto *unit = new PatchPage({{231, {b}}, {233, {b}}}, this);
            layout()->addWidget(unit);
            initializeSubUnit(unit);
            units.append(unit);
            const QString id = QStringLiteral("Part%1").arg(u);
            sync->registerPartsList(unit->partsList(), id, true);
            auto *button = new kov::ted::gui::PartsSyncButton(sync, id, unit);
            sync->controllers.append(button);
            button->setOnOff(false);
            buttons.append(button);
        }
    }
    TestSynchronizer *sync = nullptr;
    QList<PatchPage *> units;
    QList<kov::ted::gui::PartsSyncButton *> buttons;

private:
    int m_count;
};

// A page of one category with one control of a given class bound to
// (id, block, element 0).
template <class Control>
class OneControlPage : public kov::ted::gui::EditorWidgetBase
{
public:
    OneControlPage(Category category, unsigned int id, QVector<unsigned short> block = {})
        : m_category(category)
        , m_id(id)
        , m_block(std::move(block))
    {
        new QVBoxLayout(this);
    }
    Category category() const override { return m_category; }
    void initialize() override
    {
        control = new Control(this);
        layout()->addWidget(control);
        setupParts(control, m_id, m_block, 0);
    }
    Control *control = nullptr;

private:
    Category m_category;
    unsigned int m_id;
    QVector<unsigned short> m_block;
};
