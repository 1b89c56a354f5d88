// What a question's text says of itself: how many answers it asks for, when the marks
// given fall short of it, and the first words a list shows it by.
#include "data/QuestionStem.h"

#include <gtest/gtest.h>

namespace {

using data::stem::AnswerState;

struct Stated {
    const char* text;
    int count;
};

TEST(QuestionStem, TheCountATextAsksForIsReadFromItsWords) {
    const Stated cases[] = {
        {"Which two protocols use UDP? (Choose two.)", 2},
        {"Which two of the following are true?", 2},
        {"A laptop will not charge. What should be checked? (Choose two.)", 2},
        {"(choose THREE.) Which of these are input devices?", 3},
        {"Select 3 answers that apply.", 3},
        {"Which THREE ports are needed?", 3},
        {"Choose one.", 1},
        {"Which protocol resolves names?", 0},
        {"A user must choose a password.", 0},
        {"The customer wants to select the two fastest drives.", 0},
        {"Which twofold benefit does RAID 1 offer?", 0},
        {"", 0},
    };
    for (const Stated& c : cases)
        EXPECT_EQ(data::stem::statedAnswers(QString::fromUtf8(c.text)), c.count) << c.text;
}

struct Answering {
    const char* text;
    const char* type;
    int marks;
    AnswerState state;
};

TEST(QuestionStem, AMultipleAnswerQuestionWithFewerMarksThanItAsksForIsIncomplete) {
    const char* two = "Which two ports are used? (Choose two.)";
    const char* three = "Which three are true? (Choose three.)";
    const char* silent = "Which of these are true?";
    const Answering cases[] = {
        {two, "multiple_answer", 0, AnswerState::Unanswered},
        {two, "multiple_answer", 1, AnswerState::Incomplete},
        {two, "multiple_answer", 2, AnswerState::Answered},
        {two, "multiple_answer", 3, AnswerState::Answered}, // too many is wrong, not open
        {three, "multiple_answer", 2, AnswerState::Incomplete},
        {three, "multiple_answer", 3, AnswerState::Answered},
        // Any type but exactly "single_answer" shows check boxes, and so is counted.
        {two, "", 1, AnswerState::Incomplete},
        {two, "Single_Answer", 1, AnswerState::Incomplete},
        // One option button marks one choice: never incomplete.
        {two, "single_answer", 1, AnswerState::Answered},
        {two, "single_answer", 0, AnswerState::Unanswered},
        // A text that names no count gives nothing to fall short of.
        {silent, "multiple_answer", 1, AnswerState::Answered},
        {silent, "multiple_answer", 0, AnswerState::Unanswered},
    };
    for (const Answering& c : cases)
        EXPECT_EQ(
            data::stem::answerState(QString::fromUtf8(c.text), QString::fromUtf8(c.type), c.marks),
            c.state)
            << c.text << " / " << c.type << " / " << c.marks;
}

struct Words {
    QString text;
    int length;
    QString shown;
};

TEST(QuestionStem, TheFirstWordsAreCutAtAWordWithAnEllipsis) {
    const QString ellipsis(QChar(0x2026));
    const Words cases[] = {
        {QStringLiteral("Short question?"), 60, QStringLiteral("Short question?")},
        {QStringLiteral("  Spread\nover   lines\t "), 60, QStringLiteral("Spread over lines")},
        {QStringLiteral("one two three four"), 13, QStringLiteral("one two three") + ellipsis},
        {QStringLiteral("one two three four"), 18, QStringLiteral("one two three four")},
        {QStringLiteral("one two three four"), 12, QStringLiteral("one two") + ellipsis},
        {QStringLiteral("one two three four"), 8, QStringLiteral("one two") + ellipsis},
        {QStringLiteral("Supercalifragilistic word"), 5, QStringLiteral("Super") + ellipsis},
        {QString(), 60, QString()},
    };
    for (const Words& c : cases)
        EXPECT_EQ(data::stem::firstWords(c.text, c.length), c.shown) << c.text.toStdString();

    // The list's length: about sixty characters, whole words only.
    const QString stem = QStringLiteral(
        "A technician needs to connect a laptop to a projector in a conference room that has "
        "only an HDMI cable. Which two ports could be used? (Choose two.)");
    const QString shown = data::stem::firstWords(stem);
    EXPECT_TRUE(shown.endsWith(ellipsis));
    EXPECT_LE(shown.size(), 61);
    EXPECT_GE(shown.size(), 50);
    EXPECT_TRUE(stem.startsWith(shown.chopped(1) + QLatin1Char(' ')));
}

} // namespace
