/*
 * Writes parameter sets as C source by filling a text template per category, and writes the index
 * ranges of set groups as an enum. The public overloads all end in one generate(), which has a
 * reader load each set in turn into a single container and sends the filled template to the
 * device. DeviceWriter opens the device and must be finished explicitly; if an exception comes
 * first, its destructor does the clearing up. Failures to open or write are thrown as a QString.
 */
#include "toneeditor/data/CSourceGenerator.h"

#include "dm/source/ps/PsUtility.h"
#include "dm/source/util/SaveFile.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsDataList.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <memory>

namespace kov {
namespace ted {
namespace data {

using namespace dman::sysex::PS;

namespace {

const QString kRule = QStringLiteral("//") + QString(78, QLatin1Char('='));

// Opens the device for one generation and finishes it: flushes and checks
// the stream, then commits a QSaveFile or closes any other device. A write
// that failed anywhere throws the device's error text.
class DeviceWriter
{
public:
    explicit DeviceWriter(QIODevice *device)
        : m_device(device)
    {
        // A throw from here skips the destructor, which is fine because the device was not opened.
        if (!m_device || !m_device->open(QIODevice::WriteOnly | QIODevice::Text))
            throw errorText();
        m_stream.setDevice(m_device);
    }

    ~DeviceWriter()
    {
        // Reached open only when generation threw. A QSaveFile drops what
        // was written, so the old file stays; another device keeps the sets
        // written before the failure.
        if (m_device && m_device->isOpen()) {
            // A QSaveFile cannot simply be closed. After cancelWriting(), commit() discards the
            // temporary file and leaves the target as it was.
            if (auto *save = qobject_cast<QSaveFile *>(m_device)) {
                save->cancelWriting();
                save->commit();
            } else {
                m_stream.flush();
                m_device->close();
            }
        }
    }

    QTextStream &out() { return m_stream; }

    void finish()
    {
        // The stream buffers its text, so a failed write may show in the status only after this
        // flush.
        m_stream.flush();
        const bool written = m_stream.status() == QTextStream::Ok;
        if (auto *save = qobject_cast<QSaveFile *>(m_device)) {
            if (!written)
                save->cancelWriting();
            if (!dman::etc::commitSaveFile(*save))
                throw errorText();
        } else {
            m_device->close();
            if (!written)
                throw errorText();
        }
    }

private:
    QString errorText() const
    {
        if (!m_device)
            return QStringLiteral("No device");
        const QString text = m_device->errorString();
        // Some devices give no error text; the fallback keeps the thrown string from being empty.
        return text.isEmpty() ? QStringLiteral("Write error") : text;
    }

    QIODevice *m_device;
    QTextStream m_stream;
};

QString templateText(Category category)
{
    const QByteArray bytes = CSourceGenerator::getTemplateData(category);
    // The template ends at its first NUL byte, if it has one; whatever follows is not copied into
    // the source.
    const int nul = bytes.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? bytes : bytes.left(nul));
}

QString fillTemplate(const QString &templ, const PsDataContainer &set)
{
    // Matches keys of capitals, digits, "_", ":" and "|" between double dollar signs. Anything
    // else, such as a key with small letters, stays in the output as plain text. It is static so
    // that the pattern is built once and not for every set.
    static const QRegularExpression placeholder(QStringLiteral("(\\$\\$[\\|:_0-9A-Z]+\\$\\$)"));
    // One pass over the text. Every occurrence of a placeholder gets the
    // value of its first occurrence, so a repeated key costs one lookup.
    QHash<QString, QString> values;
    QString out;
    out.reserve(templ.size());
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = placeholder.globalMatch(templ);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString match = m.captured(1);
        auto found = values.constFind(match);
        if (found == values.constEnd()) {
            // The cache is keyed by the whole match, but the container wants the bare key. The
            // cache lasts for one call only, since the next set has other values.
            const QString key = QString(match).remove(QStringLiteral("$$"));
            QString text = set.getData(key);
            // Keys containing this text ignore what the set holds and get a fixed string, as do
            // those of the next test. Both still pass through stringToPsValue() like any other
            // value.
            if (key.contains(QLatin1String("TONE_TONE_NAME")))
                text = QStringLiteral("32");
            if (key.contains(QLatin1String("TONE_TONE_ADDITIONAL_DATA_VERSION")))
                text = QStringLiteral("1");
            found = values.insert(match, QString::number(set.stringToPsValue(text, key)));
        }
        // Copies the text between two placeholders. In "a=$$X$$;" the match starts at 2 and ends
        // at 7, so "a=" is copied, then the value, and the ";" is left for the tail after the
        // loop.
        out += QStringView(templ).mid(from, m.capturedStart(1) - from);
        out += found.value();
        from = m.capturedEnd(1);
    }
    out += QStringView(templ).mid(from);
    return out;
}

} // namespace

QByteArray CSourceGenerator::getTemplateData(Category category)
{
    // The resource name uses the category name in lower case. A template that cannot be opened
    // gives an empty text, and each set then yields only its comment line.
    QFile file(QStringLiteral(":/tmpl/ps_%1.c.tmpl").arg(PsUtility::categoryInfo(category).name.toLower()));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void CSourceGenerator::generate(Category category, MemType memType, const QStringList &files, QIODevice *device,
                                unsigned int mode, bool withHeader)
{
    // Turns the list of files into a reader: row n loads the n-th file and also passes n on to
    // load(). The lambda holds references, which is enough because the call below finishes before
    // this one returns.
    generate(
        category, memType, int(files.size()),
        [&](int row, PsDataContainer &set) { set.load(files.at(row), QString(), memType, row); }, device, mode,
        withHeader);
}

void CSourceGenerator::generate(Category category, MemType memType, int count, const SetReader &read,
                                QIODevice *device, unsigned int mode)
{
    generate(category, memType, count, read, device, mode, true);
}

void CSourceGenerator::generate(Category category, MemType memType, int count, const SetReader &read,
                                QIODevice *device, unsigned int mode, bool withHeader)
{
    // Owns the container, so it is deleted on every way out, also when the reader or the writer
    // throws.
    QObject owner;
    auto *set = new PsDataContainer(category, &owner);
    const QString name = PsUtility::categoryInfo(category).name;
    const QString templ = templateText(category);
    const QString memName = PsUtility::memTypeToString(memType);

    // Opens the device before any set is read, so a device that cannot be opened costs no loading.
    DeviceWriter writer(device);
    QTextStream &out = writer.out();
    if (withHeader) {
        out << kRule << '\n'
            << QStringLiteral("// %1 Parameter Set %2 Data.").arg(name, memName) << '\n'
            << "// This file is auto-generated. Don't edit!" << '\n'
            << kRule << '\n'
            << '\n'
            << "#include \"psdir.h\"" << '\n'
            << QStringLiteral("#include \"ps_%1.h\"").arg(name.toLower()) << '\n'
            << '\n';
        // Carries its own trailing blank, which is why "%5%1" in the patterns below has none
        // between them.
        const QString constant = mode != 0 ? QStringLiteral("const ") : QString();
        const QString section = mode != 0 ? QStringLiteral("__attribute__ ((section (\".const_rw\")))") : QString();
        // Mode 1 writes two openings for the same array: one with the section attribute, and one
        // without it for WIN32. Other modes write a single opening, in which mode 0 has neither
        // const nor the attribute.
        if (mode == 1)
            out << "#ifndef WIN32" << '\n';
        // With the name "Tone", the memory "User" and mode 0 this gives "Tone
        // ToneUserData[PS_TONE_USER_NUM]", followed by the opening brace.
        out << QStringLiteral("%5%1 %1%2Data[PS_%3_%4_NUM] %6 = {")
                   .arg(name, memName, name.toUpper(), memName.toUpper(), constant, section)
            << '\n';
        if (mode == 1) {
            out << "#else" << '\n'
                << QStringLiteral("%5%1 %1%2Data[PS_%3_%4_NUM] = {")
                       .arg(name, memName, name.toUpper(), memName.toUpper(), constant)
                << '\n'
                << "#endif" << '\n';
        }
    }
    for (int i = 0; i < count; ++i) {
        out << QStringLiteral("// %1 %2  ").arg(name).arg(i) << QString(50, QLatin1Char('-')) << '\n';
        // The same container serves every row and is not reset here, so the reader has to replace
        // the contents of the row before.
        read(i, *set);
        out << fillTemplate(templ, *set);
    }
    // The closing brace belongs to the opening written with the header; without a header only the
    // bare entries come out.
    if (withHeader)
        out << "};" << '\n';
    // Has to be reached on success: a device still open in the destructor counts as failed, and a
    // QSaveFile would lose everything written.
    writer.finish();
}

void CSourceGenerator::generate(Category category, MemType memType, const QStringList &files, QIODevice *device,
                                unsigned int mode)
{
    generate(category, memType, files, device, mode, true);
}

void CSourceGenerator::generateOne(Category category, MemType memType, const QString &file, QIODevice *device,
                                   unsigned int mode)
{
    // A list of one file without a header, so the entry is numbered 0 and stands outside any
    // array.
    generate(category, memType, QStringList{file}, device, mode, false);
}

void CSourceGenerator::generateGroupHeader(Category category, MemType memType, const PsDataList &list,
                                           QIODevice *device)
{
    // Returns before the writer exists, so the device is not even opened when there are no groups.
    if (list.m_groups.isEmpty())
        return;
    const QString name = PsUtility::categoryInfo(category).name;
    const QString memName = PsUtility::memTypeToString(memType);
    DeviceWriter writer(device);
    QTextStream &out = writer.out();
    out << kRule << '\n'
        << QStringLiteral("// %1 Parameter Set %2 Group Indices.").arg(name, memName) << '\n'
        << "// This file is auto-generated. Don't edit!" << '\n'
        << kRule << '\n'
        << '\n'
        << "enum {" << '\n';
    const QString prefix = QStringLiteral("PS_%1_%2_GROUP").arg(name, memName);
    for (int g = 0; g < list.m_groups.size(); ++g) {
        const auto &group = list.m_groups.at(g);
        const bool last = g + 1 == list.m_groups.size();
        // A group ends just before the next one begins, and the last ends at the final name.
        // Groups starting at 0 and 5 in a list of 12 names cover 0 to 4 and 5 to 11. This relies
        // on the groups being in ascending order of their first index.
        const int end = last ? int(list.m_names.size()) - 1 : list.m_groups.at(g + 1).first - 1;
        // One arg() call per line: a "%" in a group name from a list file
        // must stay text, not become a place for the next argument.
        out << QStringLiteral("    %1_%2_BEGIN = %3,").arg(prefix, group.second, QString::number(group.first)).toUpper()
            << '\n';
        // The last entry gets no comma. The finished line is put in capitals as a whole, so the
        // prefix and the group name need no conversion of their own.
        out << QStringLiteral("    %1_%2_END = %3%4")
                   .arg(prefix, group.second, QString::number(end), last ? QString() : QStringLiteral(","))
                   .toUpper()
            << '\n';
    }
    out << "};" << '\n' << '\n';
    writer.finish();
}

} // namespace data
} // namespace ted
} // namespace kov
