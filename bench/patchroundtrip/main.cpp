// Times a Patch round trip (image -> container -> image, every key through
// the item lists and the container's write rules) against the bare bit-field
// pass over the same table rows (decode and encode with BitStreamHandler
// only), both in this run, after one conversion has read the tables.
// Goal: the round trip within 20 times the floor.
#include "toneeditor/data/BitPlaceCsvHandler.h"
#include "toneeditor/data/BitStreamHandler.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/PsKeyboardLink.h"
#include "dm/source/ps/PsUtility.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

using namespace kov::ted::data;
using namespace kov::dman::sysex::PS;

namespace {

// Nothing may reach a keyboard; the round trip sends nothing anyway.
class NoKeyboard : public PsKeyboardLink
{
public:
    bool sendParameter(Category, unsigned short, unsigned int, unsigned short, unsigned short,
                       QVector<unsigned short>, MemType) override { return false; }
    bool receiveParameter(Category, unsigned short, unsigned short, unsigned short, QVector<unsigned short>,
                          MemType, unsigned int *) override { return false; }
};

template <typename F>
double bestOf(int rounds, int iterations, F f)
{
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < iterations; ++i)
            f();
        best = qMin(best, double(t.nsecsElapsed()) / iterations);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    NoKeyboard noKeyboard;
    PsKeyboardLink::install(&noKeyboard);
    PsItemStringTable::s_instance.initialize();

    // A Patch set with a value in every key.
    PsDataContainer source(Patch);
    source.unlock();
    QRandomGenerator rng(1);
    for (const QString &key : PsAllParameterHandler::makeAllKeyList(Patch)) {
        PsDataSpecifier spec;
        source.extractPsInfoFromKey(key, spec);
        const ParameterAttrib &row = PsGetParameterAttrib(Patch, spec.id);
        const quint64 span = quint64(row.maximum) - row.minimum + 1;
        source.setData(row.minimum + quint32(rng.generate64() % span), key);
    }
    const QByteArray image = PsAllParameterHandler::psDataToBinary(&source); // reads the tables once
    const BitPlaceTable rows = BitPlaceCsvHandler::table(PsUtility::bitPlaceCsvPath(Patch));
    if (rows.isEmpty() || image.isEmpty()) {
        out << "no Patch table among the resources\n";
        return 1;
    }

    if (qEnvironmentVariableIsSet("KOV_BENCH_ASSIGN_ONLY")) {
        PsDataContainer target(Patch);
        target.unlock();
        for (int i = 0; i < 200; ++i)
            PsAllParameterHandler::assignBinaryToPsData(&target, image);
        return 0;
    }
    QByteArray bare;
    const double floorNs = bestOf(15, 20, [&] {
        bare.clear();
        for (const BitPlaceRow &row : rows)
            kov::BitStreamHandler::write(bare, kov::BitStreamHandler::read(image, row.firstBit, row.lastBit),
                                         row.firstBit, row.lastBit);
    });

    PsDataContainer target(Patch);
    target.unlock();
    QByteArray again;
    const double tripNs = bestOf(7, 5, [&] {
        PsAllParameterHandler::assignBinaryToPsData(&target, image);
        again = PsAllParameterHandler::psDataToBinary(&target);
    });
    const double assignNs = bestOf(5, 5, [&] { PsAllParameterHandler::assignBinaryToPsData(&target, image); });
    const double encodeNs = bestOf(5, 5, [&] { again = PsAllParameterHandler::psDataToBinary(&target); });
    if (again != image) {
        out << "round trip changed the image\n";
        return 1;
    }

    out << "Patch round trip (" << rows.size() << " rows, " << image.size() << " bytes)\n";
    out << "  bare bit-field pass:   " << QString::number(floorNs / 1000.0, 'f', 1) << " us\n";
    out << "  image->container->image: " << QString::number(tripNs / 1000.0, 'f', 1) << " us\n";
    out << "    of which image->container: " << QString::number(assignNs / 1000.0, 'f', 1) << " us, container->image: "
        << QString::number(encodeNs / 1000.0, 'f', 1) << " us\n";
    out << "  ratio: " << QString::number(tripNs / floorNs, 'f', 1) << "x (goal within 20x)\n";
    return 0;
}
