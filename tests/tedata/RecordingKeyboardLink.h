#pragma once

#include "toneeditor/data/PsKeyboardLink.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

// Stands in for the editors' communicator: records every parameter message
// and answers reads from a store; reads of the keys in `failing` get no
// answer, and with `refuseSends` no message can be queued. Installs itself for its lifetime.
class RecordingKeyboardLink : public kov::ted::data::PsKeyboardLink
{
public:
    struct Message {
        kov::dman::sysex::PS::Category category;
        unsigned short id;
        unsigned int value;
        unsigned short index;
        unsigned short setNumber;
        QVector<unsigned short> blocks;
        kov::dman::sysex::PS::MemType memType;
    };

    RecordingKeyboardLink() { install(this); }
    ~RecordingKeyboardLink() override { install(nullptr); }

    static QString address(unsigned short id, const QVector<unsigned short> &blocks, unsigned short index)
    {
        QString text = QString::number(id) + QLatin1Char('/');
        for (unsigned short b : blocks)
            text += QString::number(b) + QLatin1Char(':');
        return text + QLatin1Char('/') + QString::number(index);
    }

    bool sendParameter(kov::dman::sysex::PS::Category category, unsigned short id, unsigned int value,
                       unsigned short dataIndex, unsigned short setNumber, QVector<unsigned short> blocks,
                       kov::dman::sysex::PS::MemType memType) override
    {
        if (refuseSends)
            return false;
        sent.append(Message{category, id, value, dataIndex, setNumber, blocks, memType});
        return true;
    }

    bool receiveParameter(kov::dman::sysex::PS::Category category, unsigned short id, unsigned short dataIndex,
                          unsigned short setNumber, QVector<unsigned short> blocks,
                          kov::dman::sysex::PS::MemType memType, unsigned int *value) override
    {
        reads.append(Message{category, id, 0, dataIndex, setNumber, blocks, memType});
        const QString a = address(id, blocks, dataIndex);
        if (failing.contains(a) || failAll)
            return false;
        *value = store.value(a, 0);
        return true;
    }

    QList<Message> sent;
    QList<Message> reads;
    QHash<QString, unsigned int> store; // address() -> value
    QSet<QString> failing;
    bool failAll = false;
    bool refuseSends = false; // nothing can be queued, as without a keyboard link
};
