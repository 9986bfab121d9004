#pragma once

#include "dm/source/ps/PsTypes.h"
#include "toneeditor/data/PsBulkSend.h"
#include "toneeditor/data/PsDataSpecifier.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kov {
namespace ted {
namespace data {

class PsDataContainer;

// Operations on a whole parameter set held in a container: the key list of a
// category (its C template's placeholders), the set's image and back, reading
// every parameter from the keyboard, the one-by-one send. Class functions
// only; GUI thread.
class PsAllParameterHandler
{
public:
    using Category = dman::sysex::PS::Category;
    using MemType = dman::sysex::PS::MemType;

    PsAllParameterHandler() = delete;

    static QStringList makeAllKeyList(Category category);
    // The same from a template text: the placeholders in order.
    static QStringList makeKeyList(const QByteArray &templateData);

    static QByteArray psDataToBinary(const PsDataContainer *container);
    // Replaces the container's data by the image's values without sending.
    // A locked container is left as it is (false): emptying it first would
    // lose its data for nothing, since no write of the assignment could land.
    static bool assignBinaryToPsData(PsDataContainer *container, const QByteArray &image);
    static void setData(PsDataContainer *container, const QList<QPair<QString, unsigned int>> &pairs, bool preferential);

    // Reads every parameter from the keyboard, in key order, and stops at
    // the first read that gets no answer; returns the number of keys not
    // read (0 when all came), which keep their old values.
    static int receiveAll(PsDataContainer *container, MemType memType, unsigned int area);

    static void sendAll(PsDataContainer *container);
    static void sendAll(PsDataContainer *container, const QStringList &keys, bool preferential);

    // Whole sets as bulk dumps, blocking until the session has ended; the
    // session itself lives with the bulk code.
    using BulkDumpData = PsBulkSend::BulkDumpData;
    static dman::comm::CommandErrorCode::T sendAllByBulkDump(PsDataContainer *container, MemType memType,
                                                             unsigned int area,
                                                             const dman::comm::BulkDumpOptions &options = {})
    {
        return PsBulkSend::sendAllByBulkDump(container, memType, area, options);
    }
    static dman::comm::CommandErrorCode::T sendAllByBulkDump(const QList<BulkDumpData> &list,
                                                             const dman::comm::BulkDumpOptions &options = {})
    {
        return PsBulkSend::sendAllByBulkDump(list, options);
    }

    static void registerPreferentialParam(const QPair<Category, unsigned int> &param);
    static bool isPreferential(Category category, unsigned int id);

    // The bit placement of every parameter key as the keyboard reports it,
    // one line "key,first,last" each, in key order. Like receiveAll it stops
    // at the first read that gets no answer: the lines read so far come back
    // and *notRead, when given, is the number of keys not read (0 when all
    // came), so that no unanswered placement is taken for bits 0 to 0.
    static QStringList getParameterPlacement(Category category, int *notRead = nullptr);
    static QList<QPair<QString, QString>> checkStringError(const PsDataContainer *container);

    // Whether the waiting window is shown, asked before each assigned value:
    // while it is, pending events are processed (user input excluded) so the
    // window stays drawn. Set by the application shell; none means never.
    using WaitingWindowQuery = bool (*)();
    static void setWaitingWindowQuery(WaitingWindowQuery query);

private:
    static QSet<QPair<Category, unsigned int>> s_preferentialParams;
};

} // namespace data
} // namespace ted
} // namespace kov
