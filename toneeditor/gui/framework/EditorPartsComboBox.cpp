#include "toneeditor/gui/framework/EditorPartsComboBox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QCoreApplication>
#include <QDebug>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeView>

namespace kov {
namespace ted {
namespace gui {

// ---------------------------------------------------------------- EditorPartsComboBox

EditorPartsComboBox::EditorPartsComboBox(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &EditorPartsComboBox::onCurrentIndexChanged);
    m_viewMinimumHeight = fontMetrics().height() * 3 + 10;
}

// Pages hold hundreds of lists that are never opened: the drop-down (a
// window of its own) is made and set up when it first opens.
void EditorPartsComboBox::prepareView()
{
    if (m_viewPrepared)
        return;
    m_viewPrepared = true;
    // What setEditable gives the drop-down of an editable combo.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (isEditable() && style()->styleHint(QStyle::SH_ComboBox_Popup, &option, this))
        view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view()->setMinimumHeight(m_viewMinimumHeight);
    // Items are one line each: the list measures one, not every item of a
    // list of hundreds (tone and phrase numbers) each time it lays out.
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(true);
    // The drop-down is a window of its own: the list's font reaches it only
    // as QComboBox passes it on a font change.
    if (m_viewFontPending)
        view()->window()->setFont(font());
    m_viewFontPending = false;
}

namespace {

// The drop-down, once made, is the list's only child window.
bool hasDropDown(const QWidget *combo)
{
    for (const QObject *child : combo->children()) {
        if (child->isWidgetType() && static_cast<const QWidget *>(child)->isWindow())
            return true;
    }
    return false;
}

} // namespace

// QComboBox answers a style or font change by making its drop-down, to
// restyle it; a list not yet polished has measured nothing either, so the
// change has nothing of it to redo. Placing a page restyles every list on it:
// the drop-downs are made when first opened instead, with the list's font.
void EditorPartsComboBox::changeEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::StyleChange || type == QEvent::FontChange) && !m_viewPrepared
        && !testAttribute(Qt::WA_WState_Polished) && !hasDropDown(this)) {
        if (type == QEvent::FontChange)
            m_viewFontPending = true;
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void EditorPartsComboBox::showPopup()
{
    prepareView();
    QComboBox::showPopup();
}

void EditorPartsComboBox::onCurrentIndexChanged(int index)
{
    emitPsDataChangeRequired(index < 0 ? QString() : itemText(index));
}

void EditorPartsComboBox::emitPsDataChangeRequired(QString value)
{
    Q_EMIT psDataChangeRequired(value);
    rememberEmitted(value);
}

int EditorPartsComboBox::positionOf(const QString &text) const
{
    for (int i = 0; i < count(); ++i) {
        if (itemText(i) == text)
            return i;
    }
    return -1;
}

void EditorPartsComboBox::setValueFromString(QString text)
{
    if (text.isEmpty()) {
        setCurrentIndex(-1);
        return;
    }
    const QString trimmed = text.trimmed();
    const int found = positionOf(trimmed);
    if (found >= 0) {
        setCurrentIndex(found);
        return;
    }
    bool ok = false;
    const int n = trimmed.toInt(&ok, 10);
    if (ok && n < count()) {
        setCurrentIndex(n < 0 ? -1 : n);
        return;
    }
    qDebug() << "throw from EditorPartsComboBox::setValueFromString";
    throw trimmed;
}

void EditorPartsComboBox::setValueWithForceSignal(QVariant value)
{
    const int before = currentIndex();
    const int type = value.typeId();
    if (type == QMetaType::Int || type == QMetaType::UInt)
        setCurrentIndex(value.toInt());
    else if (type == QMetaType::QString)
        setValueFromString(value.toString());
    if (currentIndex() == before)
        onCurrentIndexChanged(before);
}

void EditorPartsComboBox::assignItemList(QStringList items)
{
    const int position = currentIndex();
    const QString text = currentIndex() >= 0 ? itemText(position) : QString();
    clear();
    for (QString &item : items)
        item = item.trimmed();
    addItems(items);
    if (position >= 0 && position < count() && itemText(position) == text)
        setCurrentIndex(position);
    else
        setCurrentIndex(text.isNull() ? -1 : positionOf(text));
}

QString EditorPartsComboBox::getWidgetValueAsString()
{
    return currentIndex() < 0 ? QString() : itemText(currentIndex());
}

QString EditorPartsComboBox::textShownFor(const QString &text)
{
    // As setValueFromString places it: an item's text, or its position.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    if (positionOf(trimmed) >= 0)
        return trimmed;
    bool ok = false;
    const int n = trimmed.toInt(&ok, 10);
    return ok && n >= 0 && n < count() ? itemText(n) : QString();
}

void EditorPartsComboBox::setupByPsAttribute(const ParameterAttrib &) {}

int EditorPartsComboBox::getValueDiff(QString from, QString to)
{
    const int a = positionOf(from);
    const int b = positionOf(to);
    return (a < 0 || b < 0) ? 0 : b - a;
}

QString EditorPartsComboBox::addDiffValue(QString value, int diff)
{
    const int p = positionOf(value);
    if (p < 0)
        return value;
    return itemText(int(qBound<qint64>(0, qint64(p) + diff, qint64(count()) - 1)));
}

bool EditorPartsComboBox::modifyLowHighRelation(EditorPartsComboBox *changed, EditorPartsComboBox *low,
                                                EditorPartsComboBox *high, bool equalAllowed)
{
    if (changed != low && changed != high)
        return false;
    const int l = low->currentIndex();
    const int h = high->currentIndex();
    const bool outOfOrder = equalAllowed ? h < l : h <= l;
    if (!outOfOrder)
        return false;
    if (changed == low)
        low->setCurrentIndex(equalAllowed ? h : h - 1);
    else
        high->setCurrentIndex(equalAllowed ? l : l + 1);
    return true;
}

// ---------------------------------------------------------------- LookupComboBox

namespace {

// One completer without a model, lent to each new edit field for a moment.
QCompleter *standInCompleter()
{
    static QPointer<QCompleter> completer;
    if (!completer)
        completer = new QCompleter(QCoreApplication::instance());
    return completer;
}

} // namespace

LookupComboBox::LookupComboBox(QWidget *parent)
    : EditorPartsComboBox(parent)
{
    // Made editable by giving it its edit field, as setEditable would, but
    // without making the drop-down now (prepareView makes it when needed).
    // The list searches by itself and takes no completer: the field comes
    // with a stand-in, so that QComboBox builds no default one over the
    // list's items only for it to be dropped.
    auto *edit = new QLineEdit(this);
    edit->setPalette(palette());
    edit->setCompleter(standInCompleter());
    setLineEdit(edit);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    connect(this, &QComboBox::editTextChanged, this, &LookupComboBox::changeSearchText);
}

LookupComboBox::~LookupComboBox()
{
    delete candidateList;
}

// Pages hold hundreds of lookups that are never typed into: the candidate
// list is made when a search first opens it. It is made as a window of its
// own and then given to the combo, so that it never joins and leaves the
// focus chain of the combo's (large) window.
void LookupComboBox::makeCandidateList()
{
    if (candidateList)
        return;
    candidateList = new QListView;
    candidateList->setParent(this, Qt::Popup);
    candidateList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    candidateList->setUniformItemSizes(true);
    candidateList->setFocusProxy(this);
    candidateList->installEventFilter(this);
    if (m_candidateFont)
        candidateList->setFont(*m_candidateFont);
    m_filter = new QSortFilterProxyModel(this);
    m_filter->setSourceModel(model());
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    candidateList->setModel(m_filter);
    connect(candidateList, &QListView::clicked, this, &LookupComboBox::decideCurrentCandidate);
}

void LookupComboBox::setWidgetFont(QFont &font)
{
    setFont(font);
    m_candidateFont = font;
    if (candidateList)
        candidateList->setFont(font);
    if (lineEdit())
        lineEdit()->setFont(font);
}

void LookupComboBox::showPopup()
{
    EditorPartsComboBox::showPopup();
    if (candidateList)
        candidateList->hide();
}

void LookupComboBox::changeSearchText(QString text)
{
    const QString current = currentIndex() >= 0 ? itemText(currentIndex()) : QString();
    if (text != current)
        showCandidate();
    if (candidateListShown)
        m_filter->setFilterFixedString(text);
}

void LookupComboBox::showCandidate()
{
    if (candidateListShown || !hasFocus())
        return;
    makeCandidateList();
    m_filter->setFilterFixedString(currentText());
    candidateList->setCurrentIndex(m_filter->index(0, 0));
    const QPoint bottomLeft = mapToGlobal(QPoint(0, height()));
    candidateList->setGeometry(QRect(bottomLeft, QSize(width(), 100)));
    candidateListShown = true;
    candidateList->show();
}

void LookupComboBox::decideCurrentCandidate()
{
    // No search has opened a list: there is no candidate.
    if (!candidateList)
        return;
    const QModelIndex source = m_filter->mapToSource(candidateList->currentIndex());
    if (source.isValid() && source.row() < count())
        setCurrentIndex(source.row());
    candidateList->hide();
}

namespace {

// The current item's text, which the edit field shows when no search runs.
QString currentItemText(const QComboBox &combo)
{
    return combo.currentIndex() >= 0 ? combo.itemText(combo.currentIndex()) : QString();
}

} // namespace

void LookupComboBox::onCandidateListHidden()
{
    candidateListShown = false;
    // Puts the current item's text back into the edit field.
    if (lineEdit())
        lineEdit()->setText(currentItemText(*this));
}

void LookupComboBox::keyPressEvent(QKeyEvent *event)
{
    if (candidateListShown) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            decideCurrentCandidate();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
            QCoreApplication::sendEvent(candidateList, &copy);
            return;
        }
        default:
            break;
        }
    }
    EditorPartsComboBox::keyPressEvent(event);
    // Return on a text that names no item (typed while the list stayed
    // shut) changes nothing: the field shows the current item again, as
    // when the list closes, not a text the value does not hold.
    const bool decided = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (decided && !candidateListShown && lineEdit() && lineEdit()->text() != currentItemText(*this))
        lineEdit()->setText(currentItemText(*this));
}

bool LookupComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (!candidateList || watched != candidateList)
        return EditorPartsComboBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            candidateList->hide();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            decideCurrentCandidate();
            return true;
        default: {
            // Typing goes on in the edit field.
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(this, &copy);
            return true;
        }
        }
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!candidateList->rect().contains(mouse->position().toPoint())) {
            candidateList->hide();
            return true;
        }
        return false;
    }
    case QEvent::Hide:
        onCandidateListHidden();
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- PsLookupComboBox

PsLookupComboBox::PsLookupComboBox(QWidget *parent)
    : LookupComboBox(parent)
{
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *open = new QAction(QStringLiteral("Open Editor"), this);
    connect(open, &QAction::triggered, this, &PsLookupComboBox::onTrigger);
    addAction(open);
    prepareView();
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Made inside the list's own pop-up window, so that it never joins and
    // leaves the focus chain of the combo's (large) window.
    view()->setCornerWidget(new QSizeGrip(view()));
}

void PsLookupComboBox::onTrigger()
{
    Q_EMIT psFileSpecified(editorCategory, currentText());
}

void PsLookupComboBox::connectSlot(QObject *receiver, const char *member)
{
    connect(this, SIGNAL(psFileSpecified(int,QString)), receiver, member);
}

void PsLookupComboBox::disconnectSlot(QObject *receiver, const char *member)
{
    disconnect(this, SIGNAL(psFileSpecified(int,QString)), receiver, member);
}

// ---------------------------------------------------------------- ToneNumComboBox

ToneNumComboBox::ToneNumComboBox(QWidget *parent)
    : PsLookupComboBox(parent)
{
}

QMap<ToneNumComboBox::TNCB_CATEGORY, ToneNumComboBox::ToneNumInfo> ToneNumComboBox::toneNumInfos()
{
    // Melody tones in six categories, then the drum tones and the layer
    // tones; user tones are numbered as if they followed their category's
    // presets (joined numbers).
    static const QMap<TNCB_CATEGORY, ToneNumInfo> table = {
        {TNCB_0, {20, 0, 19, 20, 370, 389, 20, 39}},
        {TNCB_1, {60, 20, 79, 50, 390, 439, 80, 129}},
        {TNCB_2, {30, 80, 109, 20, 440, 459, 110, 129}},
        {TNCB_3, {70, 110, 179, 20, 460, 479, 180, 199}},
        {TNCB_4, {40, 180, 219, 20, 480, 499, 220, 239}},
        {TNCB_5, {80, 220, 299, 50, 500, 549, 300, 349}},
        {TNCB_6, {20, 300, 319, 20, 550, 569, 320, 339}},
        {TNCB_7, {50, 320, 369, 150, 570, 719, 370, 519}},
    };
    return table;
}

bool ToneNumComboBox::getCategory(int position, TNCB_CATEGORY *category, bool *isPreset)
{
    const QMap<TNCB_CATEGORY, ToneNumInfo> infos = toneNumInfos();
    for (auto it = infos.constBegin(); it != infos.constEnd(); ++it) {
        const ToneNumInfo &i = it.value();
        if (position >= i.presetFirst && position <= i.presetLast) {
            *category = it.key();
            *isPreset = true;
            return true;
        }
        if (position >= i.userFirst && position <= i.userLast) {
            *category = it.key();
            *isPreset = false;
            return true;
        }
    }
    return false;
}

int ToneNumComboBox::joinedNumber(int position, const ToneNumInfo &info, bool isPreset)
{
    return isPreset ? position : position + info.joinedFirst - info.userFirst;
}

int ToneNumComboBox::getValueDiff(QString from, QString to)
{
    const int a = positionOf(from);
    const int b = positionOf(to);
    if (a < 0 || b < 0)
        return 0;
    TNCB_CATEGORY ca;
    TNCB_CATEGORY cb;
    bool pa = false;
    bool pb = false;
    if (!getCategory(a, &ca, &pa) || !getCategory(b, &cb, &pb) || ca != cb)
        return 0;
    const ToneNumInfo info = toneNumInfos().value(ca);
    return joinedNumber(b, info, pb) - joinedNumber(a, info, pa);
}

QString ToneNumComboBox::addDiffValue(QString value, int diff)
{
    if (diff == 0)
        return value;
    const int p = positionOf(value);
    if (p < 0)
        return value;
    TNCB_CATEGORY c;
    bool preset = false;
    if (!getCategory(p, &c, &preset))
        return value;
    const ToneNumInfo info = toneNumInfos().value(c);
    qint64 j = qint64(p) + diff;
    if (p >= info.userFirst)
        j += info.joinedFirst - info.userFirst;
    j = qBound<qint64>(qint64(info.presetFirst), j, qint64(info.joinedLast));
    if (j >= info.joinedFirst)
        j += info.userFirst - info.joinedFirst;
    if (j >= count())
        j = count() - 1;
    return itemText(int(j));
}

// ---------------------------------------------------------------- never-built combos

ObsoleteLookupComboBox::ObsoleteLookupComboBox(QWidget *parent)
    : EditorPartsComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    auto *completer = new QCompleter(model(), this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    setCompleter(completer);
}

PsListComboBox::PsListComboBox(QWidget *parent)
    : EditorPartsComboBox(parent)
    , m_tree(new QTreeView(this))
{
    prepareView();
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setView(m_tree);
    setModelColumn(1);
    auto *completer = new QCompleter(model(), this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCompletionColumn(1);
    setCompleter(completer);
}

void PsListComboBox::reload(QStringList names)
{
    setUpdatesEnabled(false);
    auto *items = qobject_cast<QStandardItemModel *>(model());
    if (items) {
        items->clear();
        items->setColumnCount(2);
        for (int i = 0; i < names.size(); ++i) {
            auto *number = new QStandardItem(QString::asprintf("%4d:", i));
            number->setFlags(number->flags() & ~Qt::ItemIsSelectable);
            items->appendRow({number, new QStandardItem(names.at(i))});
        }
    }
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setUpdatesEnabled(true);
}

} // namespace gui
} // namespace ted
} // namespace kov
