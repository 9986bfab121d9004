#include "toneeditor/data/PsAllParameterHandler.h"

#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/BitPlaceCsvHandler.h"
#include "toneeditor/data/BitStreamHandler.h"
#include "toneeditor/data/CSourceGenerator.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/PsKeyboardLink.h"
#include "toneeditor/data/PsStructSizeHandler.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSharedPointer>


namespace kov {
namespace ted {
namespace data {

using namespace dman::sysex::PS;

QSet<QPair<Category, unsigned int>> PsAllParameterHandler::s_preferentialParams;

namespace {

PsAllParameterHandler::WaitingWindowQuery s_waitingWindowQuery = nullptr;

// A parameter key parsed once: whether its ID name is the category's, the
// parsed parts and the key as the container writes it.
struct ParsedKey {
    bool known = false;
    PsDataSpecifier spec;
    QString canonical;
};

// What the whole-set operations of one category need, worked out once: the
// templates and tables are compiled in, so neither changes during a run, and
// no conversion after the first reads or parses them again.
struct CategoryPlan {
    QStringList keys;             // the template key list
    QVector<ParsedKey> parsedKeys; // one per key
    BitPlaceTable rows;           // the bit-placement table
    QVector<ParsedKey> parsedRows; // one per row
    bool keysAreRows = false;     // the key list is the table's key column
};

ParsedKey parse(const PsDataContainer &parser, const QString &key)
{
    ParsedKey p;
    p.known = parser.extractPsInfoFromKey(key, p.spec);
    if (p.known)
        p.canonical = parser.getKey(p.spec.id, p.spec.block, p.spec.index);
    return p;
}

QSharedPointer<const CategoryPlan> buildPlan(Category category)
{
    auto plan = QSharedPointer<CategoryPlan>::create();
    const PsDataContainer parser(category);
    plan->keys = PsAllParameterHandler::makeKeyList(CSourceGenerator::getTemplateData(category));
    plan->parsedKeys.reserve(plan->keys.size());
    for (const QString &key : qAsConst(plan->keys))
        plan->parsedKeys.append(parse(parser, key));
    plan->rows = BitPlaceCsvHandler::table(PsUtility::bitPlaceCsvPath(category));
    plan->parsedRows.reserve(plan->rows.size());
    for (const BitPlaceRow &row : qAsConst(plan->rows))
        plan->parsedRows.append(parse(parser, row.key));
    // One text per key: the keys a set is written under share their buffer
    // with the key list it is read by, so finding one is a pointer compare.
    QHash<QString, QString> texts;
    auto intern = [&texts](QString &text) {
        auto it = texts.constFind(text);
        if (it == texts.constEnd())
            it = texts.insert(text, text);
        text = it.value();
    };
    for (QString &key : plan->keys)
        intern(key);
    for (ParsedKey &p : plan->parsedKeys)
        intern(p.canonical);
    for (ParsedKey &p : plan->parsedRows)
        intern(p.canonical);
    plan->keysAreRows = plan->keys.size() == plan->rows.size();
    for (int i = 0; plan->keysAreRows && i < plan->keys.size(); ++i)
        plan->keysAreRows = plan->keys.at(i) == plan->rows.at(i).key;
    return plan;
}

QMutex s_planMutex;

QSharedPointer<const CategoryPlan> planFor(Category category)
{
    static QHash<int, QSharedPointer<const CategoryPlan>> plans;
    QMutexLocker locker(&s_planMutex);
    auto it = plans.constFind(int(category));
    if (it == plans.constEnd())
        it = plans.insert(int(category), buildPlan(category));
    return it.value();
}

QStringList cachedKeyList(Category category)
{
    return planFor(category)->keys;
}

} // namespace

QStringList PsAllParameterHandler::makeKeyList(const QByteArray &templateData)
{
    // The placeholders "$$" [A-Z0-9|:_]+ "$$", each search starting one past
    // the previous match's start. Scanned by hand: a regular expression
    // searched again from every match is quadratic on the large templates.
    auto keyChar = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '|' || c == ':' || c == '_';
    };
    const int nul = templateData.indexOf('\0');
    const qsizetype size = nul < 0 ? templateData.size() : nul;
    const char *text = templateData.constData();
    QStringList keys;
    qsizetype from = 0;
    for (;;) {
        qsizetype start = templateData.indexOf("$$", from);
        if (start < 0 || start + 2 > size)
            break;
        qsizetype end = start + 2;
        while (end < size && keyChar(text[end]))
            ++end;
        if (end > start + 2 && end + 1 < size && text[end] == '$' && text[end + 1] == '$')
            keys.append(QString::fromLatin1(text + start + 2, end - start - 2));
        from = start + 1;
    }
    return keys;
}

QStringList PsAllParameterHandler::makeAllKeyList(Category category)
{
    return cachedKeyList(category);
}

QByteArray PsAllParameterHandler::psDataToBinary(const PsDataContainer *container)
{
    const Category category = container->category();
    const auto plan = planFor(category);
    const int count = plan->keys.size();

    QVector<unsigned int> values(count, 0);
    for (int k = 0; k < count; ++k) {
        const ParsedKey &p = plan->parsedKeys.at(k);
        // A key the dictionary does not know has no value of its own; its
        // bits stay 0.
        if (!p.known)
            continue;
        values[k] = container->getDataAsPsValue(plan->keys.at(k), p.spec);
    }

    if (plan->keysAreRows) {
        // The table lists exactly the keys, in the same order: each row
        // takes its key's value, as the table conversion would.
        const quint32 size = PsStructSizeHandler::get(category);
        QByteArray image;
        image.reserve(qsizetype(size));
        for (int i = 0; i < count; ++i) {
            const BitPlaceRow &row = plan->rows.at(i);
            BitStreamHandler::write(image, values.at(i), row.firstBit, row.lastBit);
        }
        if (quint32(image.size()) < size)
            image.append(qsizetype(size - quint32(image.size())), '\0');
        return image;
    }
    QHash<QString, unsigned int> table;
    table.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (plan->parsedKeys.at(i).known)
            table.insert(plan->keys.at(i), values.at(i));
    }
    return BitPlaceCsvHandler::psTableToBinary(category, table);
}

bool PsAllParameterHandler::assignBinaryToPsData(PsDataContainer *container, const QByteArray &image)
{
    if (container->isLocked())
        return false;
    struct FillGuard {
        PsDataContainer *c;
        explicit FillGuard(PsDataContainer *container) : c(container) { ++c->m_fillDepth; }
        ~FillGuard() { --c->m_fillDepth; }
    } guard(container);
    --container->m_sendCounter;
    container->clearCompetely(false);
    const QList<QPair<QString, unsigned int>> pairs = BitPlaceCsvHandler::binaryToPsTable(container->category(), image);
    setData(container, pairs, true);
    setData(container, pairs, false);
    ++container->m_sendCounter;
    return true;
}

void PsAllParameterHandler::setData(PsDataContainer *container, const QList<QPair<QString, unsigned int>> &pairs,
                                    bool preferential)
{
    const Category category = container->category();
    const auto plan = planFor(category);
    // Pairs decoded from the category's table come in row order and share
    // the rows' key strings: their parsed keys are ready.
    const bool rowOrder = pairs.size() == plan->rows.size();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto &pair = pairs.at(i);
        // Keep the waiting window drawn, but let no click or key reach a
        // page while its set is half filled.
        if (s_waitingWindowQuery && s_waitingWindowQuery())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!container->m_uselessKeys.isEmpty() && container->m_uselessKeys.contains(pair.first))
            continue;
        ParsedKey own;
        const ParsedKey *p = nullptr;
        if (rowOrder && (pair.first.constData() == plan->rows.at(i).key.constData() || pair.first == plan->rows.at(i).key)) {
            p = &plan->parsedRows.at(i);
        } else {
            own = parse(*container, pair.first);
            p = &own;
        }
        // Rows whose ID name the category lacks name no parameter: skipped,
        // so that they cannot overwrite the parameter of id 0.
        if (!p->known)
            continue;
        if (isPreferential(category, p->spec.id) != preferential)
            continue;
        const QString text = container->psValueToString(category, p->spec.id, pair.second, p->spec.block, p->spec.index);
        container->writeKeyed(p->canonical, text, p->spec.id, p->spec.block, p->spec.index, true);
    }
}

int PsAllParameterHandler::receiveAll(PsDataContainer *container, MemType memType, unsigned int area)
{
    // A read that gets no answer has waited out its whole time-out; a silent
    // keyboard would make every further key wait as long (a stage setting
    // has thousands), so the first failure ends the run.
    const QStringList keys = cachedKeyList(container->category());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (!container->setDataFromKeyboard(keys.at(i), memType, area))
            return int(keys.size() - i);
    }
    return 0;
}

void PsAllParameterHandler::sendAll(PsDataContainer *container)
{
    const QStringList keys = cachedKeyList(container->category());
    sendAll(container, keys, true);
    sendAll(container, keys, false);
}

void PsAllParameterHandler::sendAll(PsDataContainer *container, const QStringList &keys, bool preferential)
{
    for (const QString &key : keys) {
        const ParsedKey p = parse(*container, key);
        if (!p.known)
            continue;
        if (isPreferential(container->category(), p.spec.id) != preferential)
            continue;
        container->sendData(container->getData(key), p.spec.id, p.spec.block, p.spec.index);
    }
}

void PsAllParameterHandler::registerPreferentialParam(const QPair<Category, unsigned int> &param)
{
    s_preferentialParams.insert(param);
}

bool PsAllParameterHandler::isPreferential(Category category, unsigned int id)
{
    return !s_preferentialParams.isEmpty() && s_preferentialParams.contains(qMakePair(category, id));
}

QStringList PsAllParameterHandler::getParameterPlacement(Category category, int *notRead)
{
    if (notRead)
        *notRead = 0;
    QObject owner;
    const PsDataContainer *parser = new PsDataContainer(category, &owner);
    PsKeyboardLink *link = PsKeyboardLink::current();
    auto select = [link](unsigned short id, unsigned int value, unsigned short index) {
        link->sendParameter(System, id, value, index, 0, QVector<unsigned short>(), Work);
    };
    QStringList lines;
    const QStringList keys = cachedKeyList(category);
    for (const QString &key : keys) {
        PsDataSpecifier spec;
        parser->extractPsInfoFromKey(key, spec);
        select(Id::System::SYSTEM_PS_CATEGORY, unsigned(category), 0);
        select(Id::System::SYSTEM_PS_ID, spec.id, 0);
        select(Id::System::SYSTEM_PS_INDEX, spec.index, 0);
        for (int i = 0; i < spec.block.size(); ++i)
            select(Id::System::SYSTEM_PS_BLOCK, spec.block.at(i), static_cast<unsigned short>(i));
        unsigned int first = 0;
        unsigned int last = 0;
        // A keyboard that stops answering answers none of the rest either;
        // each further read would only wait out its time-out.
        if (!link->receiveParameter(System, Id::System::SYSTEM_PARAMETER_BIT_PLACEMENT, 0, 0, QVector<unsigned short>(),
                                    Work, &first)
            || !link->receiveParameter(System, Id::System::SYSTEM_PARAMETER_BIT_PLACEMENT, 1, 0,
                                       QVector<unsigned short>(), Work, &last)) {
            if (notRead)
                *notRead = int(keys.size() - lines.size());
            return lines;
        }
        lines.append(key + QLatin1Char(',') + QString::number(first) + QLatin1Char(',') + QString::number(last));
    }
    return lines;
}

QList<QPair<QString, QString>> PsAllParameterHandler::checkStringError(const PsDataContainer *container)
{
    QList<QPair<QString, QString>> errors;
    const Category category = container->category();
    for (const QString &key : cachedKeyList(category)) {
        if (!container->existData(key))
            continue;
        const ParsedKey p = parse(*container, key);
        if (!p.known)
            continue;
        const PsItemStringTable::Key itemKey = qMakePair(category, p.spec.id);
        PsItemStringTable::s_instance.setDelegateMode(itemKey, container, p.spec.block, int(p.spec.index));
        const QStringList items = PsItemStringTable::s_instance.getList(itemKey);
        const QString stored = container->getData(key);
        if (!items.isEmpty() && !items.contains(stored))
            errors.append(qMakePair(key, stored));
    }
    return errors;
}

void PsAllParameterHandler::setWaitingWindowQuery(WaitingWindowQuery query)
{
    s_waitingWindowQuery = query;
}

} // namespace data
} // namespace ted
} // namespace kov
