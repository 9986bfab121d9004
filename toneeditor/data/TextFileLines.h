#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kov {
namespace ted {
namespace data {

// The lines of a text file the developer editor keeps (the set files and
// the name lists), read one way for all of them. The file is UTF-8 (a
// UTF-8 byte order mark is skipped), or UTF-16 or UTF-32 behind its byte
// order mark. A line ends with LF; a CR at the end of a line is no part of
// it (CR LF ends a line as LF does); no line follows a final LF.
class TextFileLines
{
public:
    explicit TextFileLines(const QByteArray &file);

    // Moves to the next line; false when there is none.
    bool next();

    // The line in UTF-8: a UTF-8 file's own bytes, or the text decoded from
    // a UTF-16 or UTF-32 file.
    QByteArrayView utf8() const { return m_wide ? QByteArrayView(m_wideUtf8) : m_line; }
    // The line as text; what does not decode stands as U+FFFD.
    QString text() const { return m_wide ? m_wideText : QString::fromUtf8(m_line); }
    // Whether the line is text as written, so that writing its text gives
    // back the same line: valid UTF-8, or whole UTF-16 or UTF-32 code units
    // of valid text, and no NUL (what a UTF-16 file without its mark holds
    // when read as UTF-8). A UTF-16 or UTF-32 file whose bytes after the
    // mark are no whole number of code units was cut short: its last line
    // is not readable, and its text ends with U+FFFD for what was cut off.
    bool readable() const { return m_readable; }
    // Whether the file is UTF-16 or UTF-32: its lines are then not its bytes.
    bool wide() const { return m_wide; }

private:
    bool nextUtf8();
    bool nextWide();

    QByteArray m_file;
    bool m_wide = false;
    bool m_readable = false;

    // UTF-8: what is left after the current line, and the current line.
    QByteArrayView m_rest;
    QByteArrayView m_line;
    // Set when the whole file is UTF-8 without a NUL, as nearly every file
    // is: one check spares checking each line.
    bool m_clean = false;

    // UTF-16 and UTF-32: the whole code units, decoded; where the next line
    // starts; whether bytes of a cut unit followed them.
    QString m_decoded;
    qsizetype m_next = 0;
    bool m_cut = false;
    QString m_wideText;
    QByteArray m_wideUtf8;
};

} // namespace data
} // namespace ted
} // namespace kov
