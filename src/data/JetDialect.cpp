/*
 * Translates Jet SQL into SQLite SQL by splitting the text into tokens, rewriting some runs of
 * tokens, and joining the tokens back. lex keeps every character, blanks included, so the joined
 * text matches the input apart from the rewrites. toSqlite runs three passes in turn over the same
 * token vector. DELETE * FROM loses its star, names in an UPDATE's SET list lose their qualifiers,
 * and bare yes/true/no/false words become 1 and 0. Bracketed names and quoted literals are single
 * tokens, so no pass changes what they hold.
 */
#include "data/JetDialect.h"

#include <vector>

namespace jet {
namespace {

enum class Kind { Word, Bracketed, Quoted, Space, Symbol };

struct Token {
    Kind kind;
    QString text;
};

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Splits the text into words, [bracketed names], quoted literals, blanks and symbols.
std::vector<Token> lex(const QString& sql) {
    std::vector<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        qsizetype end = i + 1;
        Kind kind = Kind::Symbol;
        if (isWordChar(c)) {
            kind = Kind::Word;
            while (end < n && isWordChar(sql[end]))
                ++end;
        } else if (c.isSpace()) {
            kind = Kind::Space;
            while (end < n && sql[end].isSpace())
                ++end;
        } else if (c == QLatin1Char('[')) {
            kind = Kind::Bracketed;
            // The loop tests the character before end, so the token takes in its closing bracket;
            // with no closing bracket it runs to the end of the text.
            while (end < n && sql[end - 1] != QLatin1Char(']'))
                ++end;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            kind = Kind::Quoted;
            // A doubled quote inside the literal stands for the quote itself.
            while (end < n) {
                if (sql[end] == c) {
                    if (end + 1 < n && sql[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
        }
        // A symbol is one character per token, so "." and "*" can be matched on their own.
        tokens.push_back({kind, sql.mid(i, end - i)});
        i = end;
    }
    return tokens;
}

bool isWord(const Token& token, const char* word) {
    return token.kind == Kind::Word &&
           token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isName(const Token& token) {
    return token.kind == Kind::Word || token.kind == Kind::Bracketed;
}

bool isDot(const std::vector<Token>& tokens, size_t i) {
    return i < tokens.size() && tokens[i].kind == Kind::Symbol &&
           tokens[i].text == QLatin1String(".");
}

// Index of the next token that is not blank, or tokens.size().
size_t nextSolid(const std::vector<Token>& tokens, size_t i) {
    while (i < tokens.size() && tokens[i].kind == Kind::Space)
        ++i;
    return i;
}

void rewriteDeleteStar(std::vector<Token>& tokens) {
    const size_t del = nextSolid(tokens, 0);
    if (del >= tokens.size() || !isWord(tokens[del], "delete"))
        return;
    const size_t star = nextSolid(tokens, del + 1);
    if (star >= tokens.size() || tokens[star].text != QLatin1String("*"))
        return;
    const size_t from = nextSolid(tokens, star + 1);
    if (from >= tokens.size() || !isWord(tokens[from], "from"))
        return;
    // Drop the star and the blank after it; "delete*from" keeps one blank in its place,
    // so that the two words stay apart.
    size_t drop = star;
    // star is at least del+1, so star-1 is a valid index. Example: in [DELETE][ ][*][ ][FROM], the
    // blank before the star stays and tokens 2 and 3 are erased, giving "DELETE FROM".
    if (tokens[star - 1].kind != Kind::Space)
        tokens[drop++] = {Kind::Space, QStringLiteral(" ")};
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(drop),
                 tokens.begin() + static_cast<std::ptrdiff_t>(from));
}

// True when the word before token i introduces a table name.
bool followsTableKeyword(const std::vector<Token>& tokens, size_t i) {
    // Only the nearest solid token counts, so "FROM Yes" keeps a table named Yes, while "WHERE
    // Done = Yes" gets 1.
    while (i > 0) {
        --i;
        if (tokens[i].kind == Kind::Space)
            continue;
        return isWord(tokens[i], "from") || isWord(tokens[i], "join") ||
               isWord(tokens[i], "update") || isWord(tokens[i], "into");
    }
    return false;
}

void rewriteBooleanLiterals(std::vector<Token>& tokens) {
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& token = tokens[i];
        // A word beside a dot is part of a qualified name such as T.Yes and keeps its text; only
        // Word tokens are checked, so 'Yes' in quotes and [Yes] stay as written.
        const bool qualified = isDot(tokens, i + 1) || (i > 0 && isDot(tokens, i - 1));
        if (token.kind != Kind::Word || qualified || followsTableKeyword(tokens, i))
            continue;
        if (isWord(token, "yes") || isWord(token, "true"))
            token.text = QStringLiteral("1");
        else if (isWord(token, "no") || isWord(token, "false"))
            token.text = QStringLiteral("0");
    }
}

void unqualifyUpdateSetList(std::vector<Token>& tokens) {
    // Only a statement that begins with UPDATE is touched; without SET, i reaches the end and the
    // list loop does nothing.
    const size_t update = nextSolid(tokens, 0);
    if (update >= tokens.size() || !isWord(tokens[update], "update"))
        return;
    size_t i = update + 1;
    while (i < tokens.size() && !isWord(tokens[i], "set"))
        ++i;
    for (++i; i < tokens.size() && !isWord(tokens[i], "where"); ++i) {
        // "while": a name qualified more than once (a.b.c) loses every qualifier.
        while (isName(tokens[i]) && isDot(tokens, i + 1) && i + 2 < tokens.size() &&
               isName(tokens[i + 2])) {
            // "SET[T].a" must not become "SETa": words on both sides keep a blank between.
            const bool glued = tokens[i - 1].kind == Kind::Word && tokens[i + 2].kind == Kind::Word;
            // Erasing the name and the dot leaves the column at i, so the while looks at it again;
            // "SET T.a = 1" becomes "SET a = 1".
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                         tokens.begin() + static_cast<std::ptrdiff_t>(i + 2));
            if (glued) {
                tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                              {Kind::Space, QStringLiteral(" ")});
                ++i;
            }
        }
    }
}

} // namespace

QString toSqlite(const QString& jetSql) {
    std::vector<Token> tokens = lex(jetSql);
    rewriteDeleteStar(tokens);
    unqualifyUpdateSetList(tokens);
    rewriteBooleanLiterals(tokens);
    // Each rewrite removes characters or swaps one for a blank, so the result is never longer than
    // the input and this one reservation covers it.
    QString result;
    result.reserve(jetSql.size());
    for (const Token& token : tokens)
        result += token.text;
    return result;
}

} // namespace jet
