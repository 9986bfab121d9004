// A page bench's start, offscreen, with a keyboard link that takes every
// message as queued and only counts it, so that a bench times the
// computer's work.
#pragma once

#include "bench/Rounds.h"

#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/PsKeyboardLink.h"

#include <QApplication>
#include <QString>
#include <QVector>
#include <QtGlobal>

namespace kov {
namespace bench {

class CountingLink : public ted::data::PsKeyboardLink
{
public:
    bool sendParameter(dman::sysex::PS::Category, unsigned short, unsigned int, unsigned short, unsigned short,
                       QVector<unsigned short>, dman::sysex::PS::MemType) override
    {
        ++sent;
        return true;
    }
    bool receiveParameter(dman::sysex::PS::Category, unsigned short, unsigned short, unsigned short,
                          QVector<unsigned short>, dman::sysex::PS::MemType, unsigned int *) override
    {
        return false;
    }
    int sent = 0;
};

// A page bench's application: offscreen unless a platform is named, every
// message going to its counting link, the item strings read.
class PageBenchApp
{
    struct Offscreen {
        Offscreen()
        {
            if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    } m_offscreen;

public:
    PageBenchApp(int &argc, char **argv)
        : app(argc, argv)
    {
        ted::data::PsKeyboardLink::install(&link);
        ted::data::PsItemStringTable::s_instance.initialize();
    }
    QApplication app;
    CountingLink link;
};

// Turns the event loop until a page just shown has settled: its layouts
// settle one level per turn (about ten on the drum page), and no timed
// round may pay for what the page's build left.
inline void settle()
{
    for (int turn = 0; turn < 30; ++turn)
        QCoreApplication::processEvents();
}

} // namespace bench
} // namespace kov
