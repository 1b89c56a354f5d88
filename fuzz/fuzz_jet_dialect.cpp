// Fuzzes jet::toSqlite: any text must translate without a fault, and the translation must
// keep the properties the rest of the program relies on. The input bytes are read as UTF-8.
//
// Checked on every input:
//  - "delete * from" at the start never survives, and the rewrite leaves "delete" and
//    "from" as separate words;
//  - quoted literals come through unchanged and in order; [bracketed] names too, except
//    the table qualifiers an UPDATE's SET list drops;
//  - the translation never grows the text (every rewrite shortens or keeps it);
//  - translating the translation changes nothing.

#include "data/JetDialect.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

qsizetype skipBlanks(const QString& text, qsizetype i) {
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

// Whether the whole word `word` (any case) stands at position i.
bool wordAt(const QString& text, qsizetype i, QLatin1String word) {
    const qsizetype end = i + word.size();
    return end <= text.size() &&
           QStringView(text).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
           (end == text.size() || !isWordChar(text[end])) && (i == 0 || !isWordChar(text[i - 1]));
}

// Whether the text starts (after blanks) with `delete`, optionally `*`, then `from`.
bool startsWithDelete(const QString& text, bool withStar) {
    qsizetype i = skipBlanks(text, 0);
    if (!wordAt(text, i, QLatin1String("delete")))
        return false;
    i = skipBlanks(text, i + 6);
    if (withStar) {
        if (i >= text.size() || text[i] != QLatin1Char('*'))
            return false;
        i = skipBlanks(text, i + 1);
    }
    return wordAt(text, i, QLatin1String("from"));
}

struct Literals {
    QStringList quoted;
    QStringList bracketed;
};

// The quoted literals and bracketed names of a Jet text, scanned the way Jet reads them:
// a quote inside brackets and a bracket inside quotes are plain characters, a doubled
// quote stands for the quote itself, and an unclosed literal or name runs to the end.
Literals literalsOf(const QString& text) {
    Literals found;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('[')) {
            const qsizetype close = text.indexOf(QLatin1Char(']'), i + 1);
            const qsizetype end = close < 0 ? n : close + 1;
            found.bracketed << text.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype end = i + 1;
            for (;;) {
                const qsizetype close = text.indexOf(c, end);
                if (close < 0) {
                    end = n;
                    break;
                }
                if (close + 1 < n && text[close + 1] == c) {
                    end = close + 2;
                    continue;
                }
                end = close + 1;
                break;
            }
            found.quoted << text.mid(i, end - i);
            i = end;
        } else {
            ++i;
        }
    }
    return found;
}

bool isSubsequence(const QStringList& part, const QStringList& whole) {
    qsizetype at = 0;
    for (const QString& item : part) {
        while (at < whole.size() && whole[at] != item)
            ++at;
        if (at == whole.size())
            return false;
        ++at;
    }
    return true;
}

// The text with everything but printable ASCII written as \u{XXXX}, so that the report
// shows exactly what went in and out.
QByteArray readable(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            out += static_cast<char>(c.unicode());
        else
            out += "\\u{" + QByteArray::number(c.unicode(), 16) + '}';
    }
    return out;
}

[[noreturn]] void fail(const char* property, const QString& in, const QString& out) {
    std::fprintf(stderr, "jet::toSqlite breaks a property: %s\n  in:  %s\n  out: %s\n", property,
                 readable(in).constData(), readable(out).constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString jet =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString sqlite = jet::toSqlite(jet);

    if (startsWithDelete(sqlite, true))
        fail("a leading 'delete * from' survives", jet, sqlite);
    if (startsWithDelete(jet, true) && !startsWithDelete(sqlite, false))
        fail("'delete * from' does not become 'delete from'", jet, sqlite);
    if (sqlite.size() > jet.size())
        fail("the translation is longer than the text", jet, sqlite);

    const Literals before = literalsOf(jet);
    const Literals after = literalsOf(sqlite);
    if (after.quoted != before.quoted)
        fail("quoted literals change", jet, sqlite);
    const bool update = wordAt(jet, skipBlanks(jet, 0), QLatin1String("update"));
    if (update ? !isSubsequence(after.bracketed, before.bracketed)
               : after.bracketed != before.bracketed)
        fail("bracketed names change", jet, sqlite);

    const QString again = jet::toSqlite(sqlite);
    if (again != sqlite)
        fail("translating twice differs from translating once", sqlite, again);
    return 0;
}
