// First byte: which set; the rest is taken three ways: as the set's image
// (a file body or bulk dump), as text-file lines "key TAB value", and as a
// template whose placeholders are scanned.
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/PsKeyboardLink.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

using namespace kov::ted::data;
using namespace kov::dman::sysex::PS;

namespace {

// Stands in for the keyboard and reports each transfer as failed, so the handlers run without a
// device.
class NoKeyboard : public PsKeyboardLink
{
public:
    bool sendParameter(Category, unsigned short, unsigned int, unsigned short, unsigned short,
                       QVector<unsigned short>, MemType) override { return false; }
    // The output pointer is left unwritten, so a caller may rely on the false result alone.
    bool receiveParameter(Category, unsigned short, unsigned short, unsigned short, QVector<unsigned short>,
                          MemType, unsigned int *) override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so these are
    // static as well.
    static int argc = 1;
    static char name[] = "fuzz_psdataset";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static NoKeyboard noKeyboard;
    // The initialiser of a static runs once per process, so the link and the string table are set
    // up on the first input and kept for later ones.
    static const bool ready = [] {
        PsKeyboardLink::install(&noKeyboard);
        PsItemStringTable::s_instance.initialize();
        return true;
    }();
    Q_UNUSED(ready)
    if (size < 1)
        return 0;
    // The remainder keeps the index inside the table: a first byte of 10 gives 10 % 8 = 2, which
    // is Dsp.
    static const Category kinds[] = {Tone, Melody, Dsp, Spec, LayerTone, Inst, WaveData, Piano};
    const Category category = kinds[data[0] % (sizeof(kinds) / sizeof(kinds[0]))];
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    PsDataContainer set(category);
    set.unlock();
    PsAllParameterHandler::assignBinaryToPsData(&set, rest);
    PsAllParameterHandler::psDataToBinary(&set);

    // The lines go to the same set that took the image, so they act on whatever state it left.
    for (const QByteArray &line : rest.split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        // A line without a tab gives one part and a line with two tabs gives three; both are
        // skipped. A key followed by a tab and nothing else passes with an empty text.
        if (parts.size() != 2)
            continue;
        const QString key = QString::fromUtf8(parts.at(0));
        const QString text = QString::fromUtf8(parts.at(1));
        PsDataSpecifier spec;
        set.extractPsInfoFromKey(key, spec);
        set.setData(key, text);
        set.getData(key);
        set.stringToPsValue(text, key);
    }
    // Written out again because the text lines may have changed the set since the first time.
    PsAllParameterHandler::psDataToBinary(&set);
    PsAllParameterHandler::checkStringError(&set);
    PsAllParameterHandler::makeKeyList(rest);
    return 0;
}
