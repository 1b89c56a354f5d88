/*
 * Reads a question's own text for the number of answers it asks for, judges how far the marks
 * given meet that count, and shortens the text to a one-line preview. statedAnswers tries the
 * bracketed "choose/select" form before "which N", and countWord turns the captured word or digit
 * into 1 to 4. answerState builds on that count, with the question type and the number of marks.
 */
#include "data/QuestionStem.h"

#include <QRegularExpression>
#include <QStringList>

namespace data::stem {
namespace {

// Index plus one turns "one" to "four" (any case) into 1 to 4; otherwise a digit from 1 to 4 is
// itself. Anything else, such as "5" or "seven", gives 0.
int countWord(const QString& word) {
    static const QStringList kWords = {QStringLiteral("one"), QStringLiteral("two"),
                                       QStringLiteral("three"), QStringLiteral("four")};
    const int spelled = static_cast<int>(kWords.indexOf(word.toLower()));
    if (spelled >= 0)
        return spelled + 1;
    bool number = false;
    const int value = word.toInt(&number);
    return number && value >= 1 && value <= 4 ? value : 0;
}

} // namespace

int statedAnswers(const QString& text) {
    // "(Choose two.)" or "Select 3" anywhere; "Which two ..." opening a question. The
    // bracketed form comes first: it is the instruction itself.
    static const QRegularExpression kChoose(
        QStringLiteral("\\b(?:choose|select)\\s+(one|two|three|four|[1-4])\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kWhich(QStringLiteral("\\bwhich\\s+(two|three|four|[2-4])\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The first pattern that matches decides, so "Which two ... (Choose three.)" gives 3. kWhich
    // never accepts "one", so "Which one" names no count and gives 0.
    for (const QRegularExpression* pattern : {&kChoose, &kWhich}) {
        const QRegularExpressionMatch match = pattern->match(text);
        if (match.hasMatch())
            return countWord(match.captured(1));
    }
    return 0;
}

AnswerState answerState(const QString& text, const QString& questionType, int marks) {
    if (marks <= 0)
        return AnswerState::Unanswered;
    if (questionType == QLatin1String("single_answer"))
        return AnswerState::Answered;
    // Example: "(Choose three.)" with 2 marks gives 2 < 3, so Incomplete. With no stated count the
    // bound is 0, so any positive number of marks is Answered, and so are more marks than asked
    // for.
    return marks < statedAnswers(text) ? AnswerState::Incomplete : AnswerState::Answered;
}

QString firstWords(const QString& text, int length) {
    const QString line = text.simplified();
    if (line.size() <= length)
        return line;
    // Cut at the last space within the length, so that no word is broken.
    const qsizetype space = line.lastIndexOf(QLatin1Char(' '), length);
    // Example: "alpha beta gamma" with length 10 finds the space at index 10 and keeps "alpha
    // beta…". The ellipsis is one character past `length`.
    const QString kept = space > 0 ? line.left(space) : line.left(length);
    return kept + QChar(0x2026);
}

} // namespace data::stem
