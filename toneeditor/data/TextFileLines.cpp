#include "toneeditor/data/TextFileLines.h"

#include <QStringConverter>
#include <QStringDecoder>

#include <optional>

namespace kov {
namespace ted {
namespace data {

TextFileLines::TextFileLines(const QByteArray &file)
    : m_file(file)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(m_file);
    if (!encoding || *encoding == QStringConverter::Utf8) {
        m_rest = QByteArrayView(m_file);
        if (m_rest.startsWith("\xEF\xBB\xBF"))
            m_rest = m_rest.sliced(3);
        m_clean = m_rest.isValidUtf8() && !m_rest.contains('\0');
        return;
    }
    m_wide = true;
    const bool utf32 = *encoding == QStringConverter::Utf32 || *encoding == QStringConverter::Utf32LE
        || *encoding == QStringConverter::Utf32BE;
    // The mark is one code unit, so what follows it is whole units unless
    // the file was cut short. Only the whole units are decoded: the decoder
    // would make a cut unit one more character of the last line (U+FFFD),
    // and the line would read as a value with that character added.
    const qsizetype unit = utf32 ? 4 : 2;
    const qsizetype whole = m_file.size() - m_file.size() % unit;
    m_cut = whole != m_file.size();
    QStringDecoder decode(*encoding, QStringConverter::Flag::Stateless);
    m_decoded = decode(QByteArrayView(m_file).first(whole));
}

bool TextFileLines::next()
{
    return m_wide ? nextWide() : nextUtf8();
}

bool TextFileLines::nextUtf8()
{
    if (m_rest.isEmpty())
        return false;
    const qsizetype end = m_rest.indexOf('\n');
    m_line = end < 0 ? m_rest : m_rest.first(end);
    m_rest = end < 0 ? QByteArrayView() : m_rest.sliced(end + 1);
    if (m_line.endsWith('\r'))
        m_line.chop(1);
    m_readable = m_clean || (m_line.isValidUtf8() && !m_line.contains('\0'));
    return true;
}

bool TextFileLines::nextWide()
{
    const qsizetype size = m_decoded.size();
    // After a final LF the cut unit, if any, is a line of its own.
    if (m_next > size || (m_next == size && !m_cut))
        return false;
    qsizetype end = m_decoded.indexOf(QLatin1Char('\n'), m_next);
    const bool last = end < 0;
    if (last)
        end = size;
    QStringView line = QStringView(m_decoded).sliced(m_next, end - m_next);
    m_next = end + 1;
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    m_wideText = line.toString();
    // A lone surrogate (also what the decoder makes of a UTF-32 unit past
    // the last code point) would be written as "?".
    m_readable = line.isValidUtf16() && !line.contains(QChar(0));
    if (last && m_cut) {
        m_wideText += QChar(QChar::ReplacementCharacter);
        m_readable = false;
    }
    m_wideUtf8 = m_wideText.toUtf8();
    return true;
}

} // namespace data
} // namespace ted
} // namespace kov
