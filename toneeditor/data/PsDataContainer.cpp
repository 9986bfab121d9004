#include "toneeditor/data/PsDataContainer.h"

#include "dm/source/ps/PsUtility.h"
#include "dm/source/util/SaveFile.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/PsKeyboardLink.h"
#include "toneeditor/data/TextFileLines.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <utility>

namespace kov {
namespace ted {
namespace data {

using namespace dman::sysex::PS;

QHash<QString, ParameterAttrib> PsDataContainer::s_specialAttribute;

namespace {

constexpr QChar kFieldSeparator = QLatin1Char('|');
constexpr QChar kBlockSeparator = QLatin1Char(':');

PsItemStringTable &itemTable()
{
    return PsItemStringTable::s_instance;
}

// One line of a set's text file, its line end taken off: hands its key and
// value to take, or tells whether it held something the set cannot hold as
// written (then 1, else 0). readable is false for a line whose text did not
// decode as written.
template<typename Take>
int takeSetLine(QByteArrayView line, bool readable, Take &take)
{
    // A CR other than the one of a CR LF is no line end of this file, and
    // a value's own CR at its end could not be told from one: the next save
    // would write such a line changed.
    const qsizetype tab = line.indexOf('\t');
    if (readable && tab >= 0 && line.indexOf('\t', tab + 1) < 0 && !line.contains('\r')) {
        // A pair without a key names no parameter; taken, it would let a
        // file whose only such line is a lone TAB pass for a set.
        if (tab == 0)
            return 1;
        take(QString::fromUtf8(line.first(tab)), QString::fromUtf8(line.sliced(tab + 1)));
        return 0;
    }
    return line.trimmed().isEmpty() ? 0 : 1;
}

// Reads the "key TAB value" lines of a set's text file and hands each pair
// to take. A line with no TAB or more than one, or with nothing before its
// TAB, says nothing a set can hold, and a line that is not text as written
// (a byte that is not UTF-8, a NUL, the cut last line of a UTF-16 or UTF-32
// file; its text would come back changed on the next save) cannot be read:
// both are skipped. Returns how many of those were not blank.
template<typename Take>
int readSetLines(const QByteArray &text, Take take)
{
    TextFileLines lines(text);
    int unreadable = 0;
    while (lines.next())
        unreadable += takeSetLine(lines.utf8(), lines.readable(), take);
    return unreadable;
}

// The decimal text of a value. Small values, nearly all of a set, share one
// text each, built once.
QString numberText(unsigned int value)
{
    constexpr unsigned int kShared = 1024;
    static const QVector<QString> shared = [] {
        QVector<QString> texts;
        texts.reserve(kShared);
        for (unsigned int i = 0; i < kShared; ++i)
            texts.append(QString::number(i));
        return texts;
    }();
    return value < kShared ? shared.at(int(value)) : QString::number(value);
}

// Appends the decimal digits of a value.
void appendNumber(QString &to, unsigned int value)
{
    char16_t digits[10];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value);
    while (count > 0)
        to += QChar(digits[--count]);
}

// QString::toUInt for the texts a set holds; plain digits, the common case,
// are read here without its general conversion.
unsigned int readUInt(const QString &text, bool *ok)
{
    const qsizetype n = text.size();
    if (n > 0 && n <= 9) {
        unsigned int value = 0;
        const QChar *c = text.constData();
        qsizetype i = 0;
        for (; i < n; ++i) {
            const char16_t u = c[i].unicode();
            if (u < u'0' || u > u'9')
                break;
            value = value * 10 + unsigned(u - u'0');
        }
        if (i == n) {
            *ok = true;
            return value;
        }
    }
    return text.toUInt(ok);
}

// A number text no item of a parameter's list names, read as that number
// where the parameter's range holds it: a wave, split or tone past the list
// is written as its number, and read back as anything else it would be
// sent and saved as another.
std::optional<unsigned int> pastListValue(const QString &text, const ParameterAttrib &row)
{
    bool ok = false;
    const unsigned int value = readUInt(text, &ok);
    if (!ok || value < row.minimum || value > row.maximum)
        return std::nullopt;
    return value;
}

// The value a text names in a set's place (its block and element): the
// list's item, a number past the list, or the number of a parameter without
// a list; none where it names no value there.
std::optional<unsigned int> valueNamed(const PsDataContainer &set, const QString &text, unsigned int id,
                                       const QVector<unsigned short> &block, unsigned int index)
{
    bool ok = false;
    const auto delegate = itemTable().delegate(qMakePair(set.category(), id));
    if (!delegate) {
        const unsigned int value = readUInt(text, &ok);
        return ok ? std::optional<unsigned int>(value) : std::nullopt;
    }
    delegate->setMode(&set, block, int(index));
    const unsigned int value = PsItemStringTable::psValue(*delegate, text, &ok);
    if (ok)
        return value;
    const ParameterAttrib *special = PsDataContainer::specialAttribute(set.getKey(id, block, index));
    return pastListValue(text, special ? *special : PsGetParameterAttrib(set.category(), id));
}

// Whether a set a link passes a write on to keeps the text it holds, both
// read in the set's own place: the text names the value the set holds
// already (an item, where the set holds the item's number), or, for a
// parameter with a list, names no value there at all (an item of another
// place's list, as a DSP element's under another algorithm, which shows a
// dial there). Shown alone, the row offers no other value for that text,
// and the choice of what its control shows writes nothing.
bool keepsHeldText(const PsDataContainer &set, const QString &key, const QString &text, unsigned int id,
                   const QVector<unsigned short> &block, unsigned int index)
{
    std::optional<unsigned int> chosen;
    if (const auto delegate = itemTable().delegate(qMakePair(set.category(), id))) {
        delegate->setMode(&set, block, int(index));
        // A place without items reads any text as a number: only a number
        // names a value there.
        bool ok = false;
        if (!delegate->getStringList().isEmpty())
            chosen = valueNamed(set, text, id, block, index);
        else if (const unsigned int value = readUInt(text, &ok); ok)
            chosen = value;
        if (!chosen)
            return true;
    } else {
        chosen = valueNamed(set, text, id, block, index);
        if (!chosen)
            return false;
    }
    if (!set.existData(key))
        return *chosen == set.defaultPsValue(key);
    return valueNamed(set, set.getData(key), id, block, index) == chosen;
}

// Set just before a write a link passes on, taken by the write it starts.
bool s_passedOn = false;

// The default of the parameter a set's key names, its fields read already;
// a list whose default depends on the place first takes the place, as a
// read of the value does.
unsigned int parameterDefault(const PsDataContainer *set, Category category, const PsDataSpecifier &spec)
{
    const PsItemStringTable::Key itemKey = qMakePair(category, spec.id);
    if (itemTable().hasDelegateSpecialDefaultValue(itemKey)) {
        itemTable().setDelegateMode(itemKey, set, spec.block, int(spec.index));
        return itemTable().delegateSpecialDefaultValue(itemKey);
    }
    return PsGetParameterAttrib(category, spec.id).defaultValue;
}

} // namespace

PsDataContainer::PsDataContainer(Category category, QObject *parent)
    : QObject(parent)
    , m_category(category)
{
}

PsDataContainer::~PsDataContainer() = default;

// ---------------------------------------------------------------- keys

QString PsDataContainer::blockToString(const QVector<unsigned short> &block)
{
    QString text;
    text.reserve(block.size() * 6);
    for (int i = 0; i < block.size(); ++i) {
        if (i)
            text += kBlockSeparator;
        appendNumber(text, block.at(i));
    }
    return text;
}

// Every read and write by id builds its key: one buffer, filled in place.
QString PsDataContainer::getKey(Category category, unsigned int id, const QVector<unsigned short> &block, unsigned int index)
{
    const QString name = PsUtility::idToString(category, id);
    QString key;
    key.reserve(block.size() * 6 + name.size() + 12);
    for (int i = 0; i < block.size(); ++i) {
        if (i)
            key += kBlockSeparator;
        appendNumber(key, block.at(i));
    }
    key += kFieldSeparator;
    key += name;
    key += kFieldSeparator;
    appendNumber(key, index);
    return key;
}

QString PsDataContainer::getKey(unsigned int id, const QVector<unsigned short> &block, unsigned int index) const
{
    return getKey(m_category, id, block, index);
}

bool PsDataContainer::extractPsInfoFromKey(const QString &key, unsigned int &id, QVector<unsigned short> &block,
                                           unsigned int &index) const
{
    block.clear();
    id = 0;
    index = 0;
    // Fields that a short key lacks read as absent: no id, index 0.
    const QVector<QStringView> fields = QStringView(key).split(kFieldSeparator);
    for (QStringView part : fields.at(0).split(kBlockSeparator)) {
        bool ok = false;
        const unsigned int n = part.toUInt(&ok);
        if (ok && n <= 0xFFFF)
            block.append(static_cast<unsigned short>(n));
    }
    if (fields.size() > 2) {
        bool ok = false;
        const unsigned int n = fields.at(2).toUInt(&ok);
        index = ok ? n : 0;
    }
    if (fields.size() < 2)
        return false;
    const std::optional<unsigned int> found = PsUtility::findId(m_category, fields.at(1).toString());
    if (!found)
        return false;
    id = *found;
    return true;
}

bool PsDataContainer::extractPsInfoFromKey(const QString &key, PsDataSpecifier &spec) const
{
    return extractPsInfoFromKey(key, spec.id, spec.block, spec.index);
}

unsigned int PsDataContainer::extractPsIdFromKey(const QString &key) const
{
    PsDataSpecifier spec;
    extractPsInfoFromKey(key, spec);
    return spec.id;
}

bool PsDataContainer::existData(const QString &key) const
{
    return m_data.count(key) != 0;
}

bool PsDataContainer::existData(unsigned int id, const QVector<unsigned short> &block, unsigned int index) const
{
    return m_data.count(getKey(id, block, index)) != 0;
}

QList<QPair<QString, QString>> PsDataContainer::searchLine(const QString &pattern) const
{
    QList<QPair<QString, QString>> result;
    const QRegularExpression re(pattern);
    if (!re.isValid())
        return result;
    const QMap<QString, QString> &data = dumpedData();
    for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
        if (re.match(it.key()).hasMatch())
            result.append(qMakePair(it.key(), it.value()));
    }
    return result;
}

// ---------------------------------------------------------------- values

void PsDataContainer::setDelegateMode(unsigned int id, const QVector<unsigned short> &block, unsigned int index) const
{
    itemTable().setDelegateMode(qMakePair(m_category, id), this, block, int(index));
}

QString PsDataContainer::psValueToString(Category category, unsigned int id, unsigned int value,
                                         const QVector<unsigned short> &block, unsigned int index) const
{
    // One lookup: most parameters have no list and show their number.
    const auto delegate = itemTable().delegate(qMakePair(category, id));
    if (!delegate)
        return numberText(value);
    delegate->setMode(this, block, int(index));
    bool ok = false;
    const QString text = PsItemStringTable::psValueToString(*delegate, value, &ok);
    return ok ? text : numberText(value);
}

QString PsDataContainer::psValueToString(Category category, const QString &key, unsigned int value) const
{
    PsDataSpecifier spec;
    extractPsInfoFromKey(key, spec);
    return psValueToString(category, spec.id, value, spec.block, spec.index);
}

unsigned int PsDataContainer::stringToPsValue(const QString &text, int id, const QVector<unsigned short> &block,
                                              unsigned int index) const
{
    if (const std::optional<unsigned int> value = valueNamed(*this, text, unsigned(id), block, index))
        return *value;
    return defaultPsValue(getKey(unsigned(id), block, index));
}

unsigned int PsDataContainer::stringToPsValue(const QString &text, const QString &key) const
{
    PsDataSpecifier spec;
    extractPsInfoFromKey(key, spec);
    return stringToPsValue(text, int(spec.id), spec.block, spec.index);
}

unsigned int PsDataContainer::defaultOf(const QString &key, PsDataSpecifier &spec) const
{
    const bool named = extractPsInfoFromKey(key, spec);
    return defaultOfParsed(key, spec, named);
}

unsigned int PsDataContainer::defaultOfParsed(const QString &key, const PsDataSpecifier &spec, bool named) const
{
    if (const ParameterAttrib *special = specialAttribute(key))
        return special->defaultValue;
    return named ? parameterDefault(this, m_category, spec) : 0;
}

unsigned int PsDataContainer::defaultPsValue(const QString &key) const
{
    PsDataSpecifier spec;
    return defaultOf(key, spec);
}

QString PsDataContainer::defaultPsString(const QString &key) const
{
    // Every key a set does not hold is read through here (a whole set's
    // image reads them all): the key is parsed once.
    PsDataSpecifier spec;
    const unsigned int value = defaultOf(key, spec);
    return psValueToString(m_category, spec.id, value, spec.block, spec.index);
}

// ---------------------------------------------------------------- reads

QString PsDataContainer::getData(const QString &key) const
{
    const auto it = m_data.find(key);
    if (it != m_data.end())
        return it->second;
    return defaultPsString(key);
}

QString PsDataContainer::getData(unsigned int id, const QVector<unsigned short> &block, unsigned int index) const
{
    return getData(getKey(id, block, index));
}

unsigned int PsDataContainer::getDataAsPsValue(const QString &key) const
{
    PsDataSpecifier spec;
    const bool named = extractPsInfoFromKey(key, spec);
    return valueOfParsed(key, spec, named);
}

unsigned int PsDataContainer::getDataAsPsValue(const QString &key, const PsDataSpecifier &spec) const
{
    return valueOfParsed(key, spec, true);
}

unsigned int PsDataContainer::valueOfParsed(const QString &key, const PsDataSpecifier &spec, bool named) const
{
    // A key the set does not hold reads its default as a value, without
    // writing it as text and reading that back.
    const auto it = m_data.find(key);
    if (it == m_data.end())
        return defaultOfParsed(key, spec, named);
    return stringToPsValue(it->second, int(spec.id), spec.block, spec.index);
}

unsigned int PsDataContainer::getDataAsPsValue(unsigned int id, const QVector<unsigned short> &block, unsigned int index) const
{
    return stringToPsValue(getData(id, block, index), int(id), block, index);
}

unsigned int PsDataContainer::getDataAsUInt(unsigned int id, const QVector<unsigned short> &block, unsigned int index) const
{
    return getData(id, block, index).toUInt();
}

// ---------------------------------------------------------------- writes

void PsDataContainer::setData(const QString &text, unsigned int id, const QVector<unsigned short> &block,
                              unsigned int index, bool send)
{
    if (m_fillDepth > 0)
        return;
    writeKeyed(getKey(id, block, index), text, id, block, index, send);
}

void PsDataContainer::writeKeyed(const QString &key, const QString &text, unsigned int id,
                                 const QVector<unsigned short> &block, unsigned int index, bool send)
{
    const bool passedOn = std::exchange(s_passedOn, false);
    // Come back round a cycle of links: this set already holds the value.
    if (m_forwarding.contains(key) || s_writesHeld > 0)
        return;
    // A further row that holds the written value already, as its own
    // number, keeps its text, as it does where the text names no value of
    // its own list: alone, it takes no such write. It still passes the
    // write on.
    const bool held = passedOn && keepsHeldText(*this, key, text, id, block, index);
    if (!m_standingIn && !held && (m_lockOverride || m_lockCount <= 0)) {
        auto [it, inserted] = m_data.try_emplace(key);
        if (inserted)
            dataChanged();
        QString oldText = std::exchange(it->second, text);
        if (m_journalDepth > 0)
            journalWrite(key, inserted ? defaultPsString(key) : oldText, text, !inserted,
                         send && m_sendCounter >= 0 && !m_loadingState);
        if (oldText != text)
            dataChanged();
        if (!m_loadingState) {
            bool message = send && m_sendCounter >= 0;
            if (message && m_onceDepth > 0) {
                if (!m_waitingKeys.contains(key))
                    m_waitingKeys.append(key);
                message = false;
            }
            if (message && !m_heldKey.isEmpty() && key == m_heldKey) {
                // A later message of the key stands for a held one.
                message = stringToPsValue(text, key) == stringToPsValue(m_heldUnless, key);
                m_messageHeld = !message;
            }
            // Only a message that was queued counts as sent.
            if (message && sendData(text, id, block, index))
                Q_EMIT sent(m_category, id, block, index);
            if (oldText != text)
                emitChangedSignals(id, block, index, key);
        }
    }
    // Linked sets apply their own lock, loading state and counters, and
    // store the write without sending it: a linked set stands for another
    // file yet carries this set's place on the keyboard, so its message
    // would land on the value this set just sent, converted through the
    // linked set's own other keys (a timbre number through its type).
    // Copy the list: a receiver of the signals above may change it, or
    // destroy a linked set, which the guarded pointers then read as null.
    const QList<QPointer<PsDataContainer>> links =
        m_standingIn ? QList<QPointer<PsDataContainer>>{m_standInFor} : m_linkedContainers;
    if (links.isEmpty() || s_linksHeld > 0)
        return;
    m_forwarding.insert(key);
    const QPointer<PsDataContainer> self(this);
    for (const QPointer<PsDataContainer> &other : links) {
        if (!other)
            continue;
        // A set standing in runs the row's own edit path, whose writes the
        // row alone takes as written.
        s_passedOn = !m_standingIn;
        if (other->m_category == m_category)
            other->writeKeyed(key, text, id, block, index, false);
        else
            other->setData(text, id, block, index, false);
        s_passedOn = false;
        if (!self)
            return; // a receiver destroyed this set
    }
    m_forwarding.remove(key);
}

void PsDataContainer::journalWrite(const QString &key, const QString &before, const QString &after, bool existed,
                                   bool sent)
{
    const auto found = m_journalIndex.constFind(key);
    if (found != m_journalIndex.constEnd()) {
        JournalEntry &entry = m_journal[*found];
        entry.after = after;
        entry.sent = entry.sent || sent;
        return;
    }
    m_journalIndex.insert(key, m_journal.size());
    m_journal.append(JournalEntry{key, before, after, existed, sent});
}

void PsDataContainer::startJournal()
{
    if (m_journalDepth++ > 0)
        return;
    m_journal.clear();
    m_journalIndex.clear();
}

QList<PsDataContainer::JournalEntry> PsDataContainer::stopJournal()
{
    if (m_journalDepth <= 0 || --m_journalDepth > 0)
        return {};
    m_journalIndex.clear();
    return std::exchange(m_journal, {});
}

void PsDataContainer::removeData(const QString &key)
{
    if (m_data.erase(key) == 0)
        return;
    dataChanged();
    // A key written and taken away again within one journal (a control
    // shown a value its set does not keep) is no write of the step: its
    // redo would add a key the step left out.
    const auto found = m_journalIndex.constFind(key);
    if (m_journalDepth > 0 && found != m_journalIndex.constEnd() && !m_journal.at(*found).existed) {
        m_journal.removeAt(*found);
        m_journalIndex.clear();
        for (qsizetype i = 0; i < m_journal.size(); ++i)
            m_journalIndex.insert(m_journal.at(i).key, i);
    }
}

void PsDataContainer::restoreData(const QString &key, const QString &text, bool held, bool send)
{
    PsDataSpecifier spec;
    if (m_fillDepth > 0 || s_writesHeld > 0 || !extractPsInfoFromKey(key, spec))
        return;
    if (held) {
        const LinksHeld ownValueOnly;
        writeKeyed(key, text, spec.id, spec.block, spec.index, send);
        return;
    }
    if (!m_lockOverride && m_lockCount > 0)
        return;
    const auto it = m_data.find(key);
    const bool wasHeld = it != m_data.end();
    const QString was = wasHeld ? it->second : QString();
    removeData(key);
    if (m_loadingState)
        return;
    const QString now = getData(key);
    if (send && m_sendCounter >= 0 && sendData(now, spec.id, spec.block, spec.index))
        Q_EMIT sent(m_category, spec.id, spec.block, spec.index);
    if (wasHeld && was != now) {
        emitChangedSignals(spec.id, spec.block, spec.index, key);
    } else if (wasHeld && m_signalBlockCounter <= 0) {
        // The set reads as before but no longer holds the key, so its text
        // (what a save writes) changed: whoever keeps that text hears of it.
        // No value changed, so nothing that shows values is told.
        Q_EMIT changed();
        Q_EMIT changed(m_name);
    }
}

void PsDataContainer::setData(unsigned int value, unsigned int id, const QVector<unsigned short> &block,
                              unsigned int index, bool send)
{
    setData(psValueToString(m_category, id, value, block, index), id, block, index, send);
}

void PsDataContainer::setData(const QString &key, const QString &text)
{
    PsDataSpecifier spec;
    if (!extractPsInfoFromKey(key, spec))
        return;
    setData(text, spec.id, spec.block, spec.index, true);
}

void PsDataContainer::setData(unsigned int value, const QString &key)
{
    PsDataSpecifier spec;
    if (!extractPsInfoFromKey(key, spec))
        return;
    setData(psValueToString(m_category, spec.id, value, spec.block, spec.index), spec.id, spec.block,
            spec.index, true);
}

bool PsDataContainer::setDataFromKeyboard(unsigned int id, MemType memType, unsigned int area,
                                          const QVector<unsigned short> &block, unsigned int index)
{
    unsigned int value = 0;
    if (!PsKeyboardLink::current()->receiveParameter(m_category, static_cast<unsigned short>(id),
                                                     static_cast<unsigned short>(index),
                                                     static_cast<unsigned short>(area), block, memType, &value))
        return false;
    setDelegateMode(id, block, index);
    // What the keyboard holds at the area read is this set's value: a linked
    // set stands for another file, whose own values it keeps.
    const LinksHeld thisSetOnly;
    setData(value, id, block, index, false);
    return true;
}

bool PsDataContainer::setDataFromKeyboard(const QString &key, MemType memType, unsigned int area)
{
    PsDataSpecifier spec;
    if (!extractPsInfoFromKey(key, spec))
        return false;
    return setDataFromKeyboard(spec.id, memType, area, spec.block, spec.index);
}

bool PsDataContainer::sendData(const QString &text, unsigned int id, const QVector<unsigned short> &block, unsigned int index)
{
    // A set standing in for a further selected row holds its messages back:
    // the keyboard holds the shown set's values alone.
    if (!talksToKeyboard())
        return false;
    const unsigned int value = stringToPsValue(text, int(id), block, index);
    return PsKeyboardLink::current()->sendParameter(m_category, static_cast<unsigned short>(id), value,
                                                    static_cast<unsigned short>(index),
                                                    static_cast<unsigned short>(m_areaNumber), block, m_memType);
}

bool PsDataContainer::sendData(const QString &key, const QString &text)
{
    PsDataSpecifier spec;
    if (!extractPsInfoFromKey(key, spec))
        return false;
    return sendData(text, spec.id, spec.block, spec.index);
}

bool PsDataContainer::sendCurrentData(unsigned int id, const QVector<unsigned short> &block, unsigned int index)
{
    return sendData(getData(id, block, index), id, block, index);
}

bool PsDataContainer::sendCurrentData(const QString &key)
{
    PsDataSpecifier spec;
    if (!extractPsInfoFromKey(key, spec))
        return false;
    return sendCurrentData(spec.id, spec.block, spec.index);
}

void PsDataContainer::emitChangedSignals(unsigned int id, const QVector<unsigned short> &block, unsigned int index,
                                         const QString &key)
{
    if (m_signalBlockCounter > 0)
        return;
    Q_EMIT changed();
    Q_EMIT changed(m_name);
    Q_EMIT changed(m_category, id, block, index);
    Q_EMIT changed(this, key);
}

// ---------------------------------------------------------------- whole map

const QMap<QString, QString> &PsDataContainer::dumpedData() const
{
    if (!m_orderedValid) {
        m_ordered.clear();
        for (const auto &entry : m_data)
            m_ordered.insert(entry.first, entry.second);
        m_orderedValid = true;
    }
    return m_ordered;
}

void PsDataContainer::setDumpedData(const QMap<QString, QString> &data)
{
    m_data.clear();
    m_data.reserve(std::size_t(data.size()));
    for (auto it = data.constBegin(); it != data.constEnd(); ++it)
        m_data.emplace(it.key(), it.value());
    m_ordered = data;
    m_orderedValid = true;
}

void PsDataContainer::setDumpedDataWithChangedSignal(const QMap<QString, QString> &data)
{
    setDumpedData(data);
    for (const QString &key : PsAllParameterHandler::makeAllKeyList(m_category)) {
        PsDataSpecifier spec;
        if (extractPsInfoFromKey(key, spec))
            emitChangedSignals(spec.id, spec.block, spec.index, getKey(spec.id, spec.block, spec.index));
    }
}

void PsDataContainer::setInitialData(const QMap<QString, QString> &data)
{
    m_initialData = data;
}

bool PsDataContainer::holdsParameterKey() const
{
    PsDataSpecifier spec;
    return std::any_of(m_data.begin(), m_data.end(),
                       [&](const auto &pair) { return extractPsInfoFromKey(pair.first, spec); });
}

bool PsDataContainer::setInitialData(const QString &path)
{
    QObject owner;
    auto *temporary = new PsDataContainer(m_category, &owner);
    bool loaded = true;
    try {
        temporary->load(path, QString(), Work, 0);
    } catch (QFile::FileError) {
        qDebug().noquote() << QStringLiteral("file load error : \"%1\"").arg(path);
        loaded = false;
    }
    m_initialData = temporary->dumpedData();
    return loaded;
}

void PsDataContainer::clear(bool notify)
{
    setDumpedData(m_initialData);
    if (notify && m_signalBlockCounter <= 0)
        Q_EMIT changed();
}

void PsDataContainer::clearCompetely(bool notify)
{
    m_data.clear();
    dataChanged();
    if (notify && m_signalBlockCounter <= 0)
        Q_EMIT changed();
}

void PsDataContainer::assign(const PsDataContainer *other)
{
    if (other && other != this) {
        m_data = other->m_data;
        dataChanged();
    }
}

void PsDataContainer::assign(const QList<QPair<QString, QString>> &pairs)
{
    for (const auto &pair : pairs)
        m_data.insert_or_assign(pair.first, pair.second);
    dataChanged();
    if (m_signalBlockCounter <= 0)
        Q_EMIT changed();
}

// ---------------------------------------------------------------- state

void PsDataContainer::lock()
{
    if (m_lockCount < 0)
        m_lockCount = 0;
    ++m_lockCount;
}

void PsDataContainer::unlock()
{
    if (m_lockCount > 0)
        --m_lockCount;
}

bool PsDataContainer::isLocked() const
{
    return !m_lockOverride && m_lockCount >= 1;
}

void PsDataContainer::changeLoadingState(bool loading)
{
    m_loadingState = loading;
    for (PsDataContainer *other : linkedContainers())
        other->m_loadingState = loading;
}

void PsDataContainer::setPsRelationship(MemType memType, int area)
{
    m_memType = memType;
    m_areaNumber = area;
}

QString PsDataContainer::about() const
{
    return PsUtility::categoryInfo(m_category).name + QLatin1Char('<') + PsUtility::memTypeToString(m_memType)
        + QLatin1Char('>') + QStringLiteral("(%1: %2)").arg(m_areaNumber).arg(m_name);
}

void PsDataContainer::addLinkedContainer(PsDataContainer *other)
{
    m_linkedContainers.removeAll(QPointer<PsDataContainer>());
    if (other && other != this && !m_linkedContainers.contains(other))
        m_linkedContainers.append(other);
}

QList<PsDataContainer *> PsDataContainer::linkedContainers() const
{
    QList<PsDataContainer *> live;
    for (const QPointer<PsDataContainer> &other : m_linkedContainers) {
        if (other)
            live.append(other.data());
    }
    return live;
}

QList<PsDataContainer *> PsDataContainer::linksReached() const
{
    QList<PsDataContainer *> reached;
    if (s_linksHeld > 0)
        return reached;
    if (m_standingIn) {
        if (m_standInFor)
            reached.append(m_standInFor.data());
        return reached;
    }
    // Links may form cycles and chains: a write passes each set once.
    QList<const PsDataContainer *> walk{this};
    for (qsizetype i = 0; i < walk.size(); ++i) {
        for (PsDataContainer *other : walk.at(i)->linkedContainers()) {
            if (other == this || reached.contains(other))
                continue;
            reached.append(other);
            walk.append(other);
        }
    }
    return reached;
}

PsDataContainer::StandIn::StandIn(PsDataContainer *set, PsDataContainer *reached)
    : m_set(set)
{
    if (!m_set)
        return;
    m_set->m_standingIn = true;
    m_set->m_standInFor = reached;
}

PsDataContainer::StandIn::~StandIn()
{
    if (!m_set)
        return;
    m_set->m_standingIn = false;
    m_set->m_standInFor.clear();
}

PsDataContainer::MessagesOnce::MessagesOnce(PsDataContainer *set)
    : m_set(set)
{
    if (m_set)
        ++m_set->m_onceDepth;
}

PsDataContainer::MessagesOnce::~MessagesOnce()
{
    if (!m_set || --m_set->m_onceDepth > 0)
        return;
    const QStringList keys = std::exchange(m_set->m_waitingKeys, QStringList());
    for (const QString &key : keys)
        m_set->sendWaitingMessage(key);
}

PsDataContainer::MessageHeld::MessageHeld(PsDataContainer *set, const QString &key, const QString &unless)
    : m_set(set)
{
    if (!m_set || !m_set->m_heldKey.isEmpty())
        return;
    m_set->m_heldKey = key;
    m_set->m_heldUnless = unless;
    m_set->m_messageHeld = false;
}

PsDataContainer::MessageHeld::~MessageHeld()
{
    if (!m_set || m_set->m_heldKey.isEmpty())
        return;
    const QString key = std::exchange(m_set->m_heldKey, QString());
    m_set->m_heldUnless.clear();
    if (std::exchange(m_set->m_messageHeld, false))
        m_set->sendWaitingMessage(key);
}

void PsDataContainer::sendWaitingMessage(const QString &key)
{
    PsDataSpecifier spec;
    if (extractPsInfoFromKey(key, spec) && sendCurrentData(spec.id, spec.block, spec.index))
        Q_EMIT sent(m_category, spec.id, spec.block, spec.index);
}

void PsDataContainer::editEachReached(const EachSetEdit &edit)
{
    // Read before the links are held: held, a set reaches none.
    QList<QPointer<PsDataContainer>> sets{this};
    for (PsDataContainer *other : linksReached())
        sets.append(other);
    const LinksHeld eachItsOwn;
    for (const QPointer<PsDataContainer> &set : qAsConst(sets)) {
        // An edit's signals may close a row and destroy its set.
        if (set)
            edit(set.data(), set == this && talksToKeyboard());
    }
}

void PsDataContainer::deriveEachReached(const QString &key, const HeldTextEdit &derive)
{
    PsDataSpecifier spec;
    if (!extractPsInfoFromKey(key, spec))
        return;
    editEachReached([&](PsDataContainer *set, bool send) {
        if (set->m_category == m_category)
            set->setData(derive(*set, set->getData(key)), spec.id, spec.block, spec.index, send);
    });
}

const ParameterAttrib *PsDataContainer::specialAttribute(const QString &key)
{
    const auto it = s_specialAttribute.constFind(key);
    return it == s_specialAttribute.constEnd() ? nullptr : &it.value();
}

void PsDataContainer::setSpecialAttribute(const QString &key, const ParameterAttrib &attrib)
{
    s_specialAttribute.insert(key, attrib);
}

QString PsDataContainer::baseNameToFileName(Category category, const QString &base)
{
    return base + QLatin1Char('.') + PsUtility::categoryInfo(category).name.toLower();
}

// ---------------------------------------------------------------- text file

void PsDataContainer::save(const QString &path) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw QFile::WriteError;
    if (!dman::etc::writeAndCommit(file, toText()))
        throw QFile::WriteError;
}

QByteArray PsDataContainer::toText() const
{
    QByteArray text;
    const QMap<QString, QString> &data = dumpedData();
    for (auto it = data.constBegin(); it != data.constEnd(); ++it)
        text += it.key().toUtf8() + '\t' + it.value().toUtf8() + '\n';
    return text;
}

void PsDataContainer::load(const QString &path, const QString &name, MemType memType, int area)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QFile::ReadError;
    // Read as bytes: a text-mode read drops every CR, also one inside a value.
    loadText(file.readAll(), name, memType, area);
}

void PsDataContainer::loadText(const QByteArray &text, const QString &name, MemType memType, int area)
{
    changeLoadingState(true);
    m_data.clear();
    m_unreadableLines =
        readSetLines(text, [this](const QString &key, const QString &value) { m_data.insert_or_assign(key, value); });
    load(*this, name, memType, area);
}

void PsDataContainer::load(const PsDataContainer &read, const QString &name, MemType memType, int area)
{
    changeLoadingState(true);
    if (&read != this) {
        m_data = read.m_data;
        m_unreadableLines = read.m_unreadableLines;
    }
    dataChanged();
    m_memType = memType;
    m_areaNumber = area;
    m_name = name;
    Q_EMIT loaded();
    changeLoadingState(false);
}

int PsDataContainer::countUnreadableLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return readSetLines(file.readAll(), [](const QString &, const QString &) {});
}

} // namespace data
} // namespace ted
} // namespace kov
