// The performance-based questions' item model without widgets: responses and their moves, the
// shuffle of an ordering's steps, scoring part by part with its words and grade, fill-in
// comparison, and the hot-spot regions' shapes (hits, soundness, overlaps), the last checked
// against an independent computation of the shared area.
#include "items/FillIn.h"
#include "items/HotSpotGeometry.h"
#include "items/ItemTexts.h"
#include "items/Responses.h"
#include "items/Scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <set>

namespace {

using data::performance::Kind;
using data::performance::Question;
using data::performance::Region;
using data::performance::Shape;
using items::Grade;

// Steps are named S1 to Sn in their right order, so the key is the identity order 0 to n-1 and
// each place p is right only when it holds step p; for orderingOf(4) the correct response is {0,
// 1, 2, 3}.
Question orderingOf(int steps) {
    Question question;
    question.kind = Kind::Ordering;
    for (int i = 1; i <= steps; ++i)
        question.steps << QStringLiteral("S%1").arg(i);
    return question;
}

// Targets T1 to T4; I1 and I2 go to T2, I3 to T1, I4 to T4; T3 has no item.
Question matching() {
    Question question;
    question.kind = Kind::Matching;
    question.targets = {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"),
                        QStringLiteral("T4")};
    // The number beside each item is the zero-based index of its one right target in targets: 1 is
    // T2, 0 is T1 and 3 is T4; no item names index 2, which is what lets the cases choose T3 as a
    // wrong target that belongs to nobody.
    question.items = {{QStringLiteral("I1"), 1},
                      {QStringLiteral("I2"), 1},
                      {QStringLiteral("I3"), 0},
                      {QStringLiteral("I4"), 3}};
    return question;
}

// The region is stored as its top-left and bottom-right corners, not as a size: rect("R", 10, 20,
// 20, 5) holds (10, 20) and (30, 25), which bounds() turns back into QRect(10, 20, 20, 5); a zero
// width puts both corners on one vertical line.
Region rect(const char* name, int x, int y, int width, int height, bool correct = false) {
    return {QString::fromLatin1(name),
            Shape::Rectangle,
            {QPoint(x, y), QPoint(x + width, y + height)},
            correct};
}

// Every polygon is named "P", so no case that uses one may depend on a region's name; the corners
// are kept in the order given, which the soundness cases rely on for shapes such as the bow tie.
Region polygon(std::vector<QPoint> corners, bool correct = false) {
    return {QStringLiteral("P"), Shape::Polygon, std::move(corners), correct};
}

// Regions A and C are right, B and D not.
Question hotSpot() {
    Question question;
    // Four 10-by-10 squares sit along the top at x 0, 20, 40 and 60, ten apart, so no two share a
    // point and all lie in the 100-by-100 exhibit; their order matches the letters A to D, which
    // the scoring case uses to turn a part's label back into a region index.
    question.kind = Kind::HotSpot;
    question.exhibit = QStringLiteral("exhibits/x.svg");
    question.exhibitSize = QSize(100, 100);
    question.regions = {rect("A", 0, 0, 10, 10, true), rect("B", 20, 0, 10, 10),
                        rect("C", 40, 0, 10, 10, true), rect("D", 60, 0, 10, 10)};
    return question;
}

Question fillIn(QStringList answers, bool ignoreCase) {
    // Only the answers and the case flag are set; the fill-in cases build one such question per
    // case, so the accepted index they expect counts from the first answer given.
    Question question;
    question.kind = Kind::FillIn;
    question.answers = std::move(answers);
    question.ignoreCase = ignoreCase;
    return question;
}

// ---------------------------------------------------------------------------------------
// The grade: all parts right Good, more than half Hard, the rest Again.

TEST(ItemGradeTest, FollowsTheShareOfPartsRight) {
    struct Case {
        int right;
        int total;
        Grade grade;
    };
    // Worked against the rule above: 4 of 6 is more than half and so Hard, while 3 of 6 and 1 of 2
    // are exactly half and so Again; 2 of 3 and 3 of 5 pass half and are Hard; 0 of 0 gives Again,
    // so an item with no parts is never Good.
    const Case cases[] = {{6, 6, Grade::Good},  {5, 6, Grade::Hard},  {4, 6, Grade::Hard},
                          {3, 6, Grade::Again}, {0, 6, Grade::Again}, {1, 1, Grade::Good},
                          {0, 1, Grade::Again}, {2, 3, Grade::Hard},  {1, 2, Grade::Again},
                          {3, 5, Grade::Hard},  {0, 0, Grade::Again}};
    for (const Case& test : cases)
        EXPECT_EQ(items::gradeFor(test.right, test.total), test.grade)
            << test.right << " of " << test.total;
}

// ---------------------------------------------------------------------------------------
// Ordering: each place is a part, right when the step that belongs there is there.

TEST(ItemScoringTest, OrderingCountsTheStepsInPlace) {
    struct Case {
        const char* name;
        std::vector<int> order;
        int inPlace;
        Grade grade;
    };
    // Two swapped steps cost two places, so 4 of 6 stay right and the grade is Hard; a response of
    // two steps leaves places 2 to 5 empty, giving 2 of 6; a step number of 9 counts like an empty
    // place, so only place 5 is lost and 5 of 6 is still Hard.
    const Case cases[] = {
        {"in order", {0, 1, 2, 3, 4, 5}, 6, Grade::Good},
        {"two swapped", {1, 0, 2, 3, 4, 5}, 4, Grade::Hard},
        {"reversed", {5, 4, 3, 2, 1, 0}, 0, Grade::Again},
        // Every step one place late keeps the sequence but puts no step in its place.
        {"rotated", {1, 2, 3, 4, 5, 0}, 0, Grade::Again},
        {"half in place", {0, 1, 2, 4, 5, 3}, 3, Grade::Again},
        {"short response", {0, 1}, 2, Grade::Again},
        {"out of range", {0, 1, 2, 3, 4, 9}, 5, Grade::Hard},
    };
    const Question question = orderingOf(6);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The response carries the case's order unchecked, so score must cope with a short list
        // and with step numbers outside 0 to 5 on its own.
        const items::Outcome outcome = items::score(question, items::OrderingResponse{test.order});
        EXPECT_EQ(outcome.partsTotal, 6);
        EXPECT_EQ(outcome.partsRight, test.inPlace);
        EXPECT_EQ(outcome.summary, QStringLiteral("%1 of 6 steps in place").arg(test.inPlace));
        EXPECT_EQ(outcome.grade(), test.grade);
        EXPECT_EQ(outcome.isRight(), test.inPlace == 6);
        ASSERT_EQ(outcome.parts.size(), 6u);
        for (int place = 0; place < 6; ++place) {
            const items::PartResult& part = outcome.parts[std::size_t(place)];
            EXPECT_EQ(part.label, QStringLiteral("Step %1").arg(place + 1));
            EXPECT_EQ(part.correct, question.steps[place]);
            // A place past the end of the response reads as -1 here, and both it and an
            // out-of-range step are expected to show as "no step" and never count as right, since
            // step == place cannot hold for them.
            const int step = place < int(test.order.size()) ? test.order[std::size_t(place)] : -1;
            EXPECT_EQ(part.given, step >= 0 && step < 6 ? question.steps[step] : "no step");
            EXPECT_EQ(part.right, step == place);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Matching: each item is a part, right when matched to its one right target; targets may be
// shared, and a target may have no item.

TEST(ItemScoringTest, MatchingCountsTheItemsOnTheirTarget) {
    struct Case {
        const char* name;
        std::vector<int> targetOf;
        std::vector<QString> given;
        int right;
        Grade grade;
    };
    // All four on T2 leave only I1 and I2 right, 2 of 4, which is exactly half and so Again; in
    // the out-of-range case 4 and -7 point at no target and show as "no target", as kNoTarget
    // does, again giving 2 of 4.
    const Case cases[] = {
        {"all right", {1, 1, 0, 3}, {"T2", "T2", "T1", "T4"}, 4, Grade::Good},
        {"one without target",
         {1, 1, 0, items::kNoTarget},
         {"T2", "T2", "T1", "no target"},
         3,
         Grade::Hard},
        {"the unused target", {2, 1, 0, 3}, {"T3", "T2", "T1", "T4"}, 3, Grade::Hard},
        {"all on one target", {1, 1, 1, 1}, {"T2", "T2", "T2", "T2"}, 2, Grade::Again},
        {"nothing matched",
         {},
         {"no target", "no target", "no target", "no target"},
         0,
         Grade::Again},
        {"out of range", {4, 1, -7, 3}, {"no target", "T2", "no target", "T4"}, 2, Grade::Again},
    };
    const Question question = matching();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const items::Outcome outcome =
            items::score(question, items::MatchingResponse{test.targetOf});
        EXPECT_EQ(outcome.partsTotal, 4);
        EXPECT_EQ(outcome.partsRight, test.right);
        EXPECT_EQ(outcome.summary,
                  QStringLiteral("%1 of 4 items matched correctly").arg(test.right));
        EXPECT_EQ(outcome.grade(), test.grade);
        ASSERT_EQ(outcome.parts.size(), 4u);
        // The right target's text per item, taken from the indexes in matching(): I1 and I2 to T2,
        // I3 to T1, I4 to T4.
        const QStringList correct = {"T2", "T2", "T1", "T4"};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(outcome.parts[i].label, question.items[i].text);
            EXPECT_EQ(outcome.parts[i].given, test.given[i]);
            EXPECT_EQ(outcome.parts[i].correct, correct[int(i)]);
            // A part is right exactly when the text it shows equals its right target's, so a
            // missing or out-of-range target is never right.
            EXPECT_EQ(outcome.parts[i].right, test.given[i] == correct[int(i)]);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Hot spot: the parts are the right regions and the regions chosen; a wrong choice counts
// against the answer as a right region missed does.

TEST(ItemScoringTest, HotSpotCountsRightRegionsAndWrongChoices) {
    struct Case {
        std::set<int> chosen;
        std::vector<QString> partNames;
        int right;
        Grade grade;
        QString summary;
    };
    // The parts are the two right regions plus every wrong region chosen, in region order:
    // choosing A, B and C gives three parts with two right, which passes half and is Hard, while
    // adding D makes 2 of 4, exactly half and so Again; a missed right region still counts as a
    // part.
    const Case cases[] = {
        {{0, 2}, {"A", "C"}, 2, Grade::Good, "2 of 2 right regions chosen"},
        {{0}, {"A", "C"}, 1, Grade::Again, "1 of 2 right regions chosen"},
        {{0, 1, 2},
         {"A", "B", "C"},
         2,
         Grade::Hard,
         "2 of 2 right regions chosen; 1 wrong region chosen"},
        {{0, 1, 2, 3},
         {"A", "B", "C", "D"},
         2,
         Grade::Again,
         "2 of 2 right regions chosen; 2 wrong regions chosen"},
        {{1},
         {"A", "B", "C"},
         0,
         Grade::Again,
         "0 of 2 right regions chosen; 1 wrong region chosen"},
        {{}, {"A", "C"}, 0, Grade::Again, "0 of 2 right regions chosen"},
    };
    const Question question = hotSpot();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.summary.toStdString());
        // One flag per region, in the order of question.regions; the cases only set the flags of
        // the regions they choose.
        items::HotSpotResponse response{std::vector<bool>(4, false)};
        for (const int region : test.chosen)
            response.chosen[std::size_t(region)] = true;
        const items::Outcome outcome = items::score(question, response);
        EXPECT_EQ(outcome.partsTotal, int(test.partNames.size()));
        EXPECT_EQ(outcome.partsRight, test.right);
        EXPECT_EQ(outcome.grade(), test.grade);
        EXPECT_EQ(outcome.summary, test.summary);
        ASSERT_EQ(outcome.parts.size(), test.partNames.size());
        for (std::size_t i = 0; i < test.partNames.size(); ++i) {
            const items::PartResult& part = outcome.parts[i];
            // The letter of the label minus 'A' recovers the region's index, which only works
            // because hotSpot() names its regions A to D in index order.
            const int region = part.label.at(0).unicode() - 'A';
            EXPECT_EQ(part.label, test.partNames[i]);
            const bool chosen = test.chosen.count(region) > 0;
            const bool correct = question.regions[std::size_t(region)].correct;
            EXPECT_EQ(part.given, chosen ? "chosen" : "not chosen");
            EXPECT_EQ(part.correct, correct ? "chosen" : "not chosen");
            // A wrong region that was chosen is a part that can never be right, and a right region
            // left unchosen is a part that is not right either; both pull the share down.
            EXPECT_EQ(part.right, chosen && correct);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Fill-in: the typed text against the accepted answers, as texts.

TEST(FillInTest, ComparesTextsNeverPatterns) {
    struct Case {
        const char* name;
        QStringList answers;
        bool ignoreCase;
        QString typed;
        std::optional<int> accepted;
    };
    // Taken together the cases require that only blanks at the two ends are dropped, case folds
    // only when ignoreCase is set, a regular expression's signs match only themselves, and a
    // composed and a decomposed letter compare equal; an answer of blanks alone is never matched,
    // even by blanks.
    const Case cases[] = {
        {"case ignored", {"ipconfig /flushdns"}, true, "  IPCONFIG /FlushDNS \t", 0},
        {"case counts", {"chmod +x run.sh"}, false, "CHMOD +x run.sh", std::nullopt},
        {"blanks at the ends", {"chmod +x run.sh"}, false, " chmod +x run.sh\n", 0},
        {"blanks inside stay", {"ipconfig /flushdns"}, true, "ipconfig  /flushdns", std::nullopt},
        {"the second answer", {"255.255.255.0", "/24"}, false, "/24", 1},
        {"a dot is a dot", {"255.255.255.0"}, false, "255x255x255x0", std::nullopt},
        {"a star is a star", {".*"}, false, "anything", std::nullopt},
        {"a star typed", {".*"}, false, ".*", 0},
        {"a plus is a plus", {"a+b"}, false, "aab", std::nullopt},
        {"brackets", {"[abc]"}, true, "a", std::nullopt},
        {"anchors", {"^C$"}, false, "C", std::nullopt},
        {"composed and decomposed",
         {QString::fromUtf8("caf\xc3\xa9")},
         false,
         QString::fromUtf8("cafe\xcc\x81"),
         0},
        {"blanks only", {" "}, false, "   ", std::nullopt},
        {"nothing typed", {"ls"}, false, "", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Question question = fillIn(test.answers, test.ignoreCase);
        // acceptedAnswer gives the zero-based index of the answer that matched, or nothing; score
        // must agree with it, giving one part that is right only when an answer matched.
        EXPECT_EQ(items::acceptedAnswer(question, test.typed), test.accepted);
        const items::Outcome outcome = items::score(question, items::FillInResponse{test.typed});
        EXPECT_EQ(outcome.partsTotal, 1);
        EXPECT_EQ(outcome.partsRight, test.accepted ? 1 : 0);
        EXPECT_EQ(outcome.grade(), test.accepted ? Grade::Good : Grade::Again);
    }
}

TEST(ItemScoringTest, FillInShowsTheTypedAnswerBesideTheAcceptedOnes) {
    // Two accepted answers, so the correct text must join both with " or " and the typed " /24 "
    // must match the second after trimming.
    const Question question = fillIn({"255.255.255.0", "/24"}, false);
    struct Case {
        QString typed;
        QString given;
        bool right;
        QString summary;
    };
    // The given text is the typed text trimmed, and a response of blanks alone is shown as
    // "nothing typed" with its own summary, not as a wrong answer.
    const Case cases[] = {
        {" /24 ", "/24", true, "Your answer is accepted"},
        {"255.255.0.0", "255.255.0.0", false, "Your answer is not accepted"},
        {"  ", "nothing typed", false, "No answer typed"},
    };
    for (const Case& test : cases) {
        const items::Outcome outcome = items::score(question, items::FillInResponse{test.typed});
        ASSERT_EQ(outcome.parts.size(), 1u);
        EXPECT_EQ(outcome.parts[0].label, QStringLiteral("Your answer"));
        EXPECT_EQ(outcome.parts[0].given, test.given);
        EXPECT_EQ(outcome.parts[0].correct, QStringLiteral("255.255.255.0 or /24"));
        EXPECT_EQ(outcome.parts[0].right, test.right);
        EXPECT_EQ(outcome.summary, test.summary);
    }
}

// ---------------------------------------------------------------------------------------
// Responses: where each kind starts, when it answers anything, and the moves.

TEST(ItemResponseTest, StartsUnansweredExceptAnOrderingOutOfOrder) {
    const Question ordering = orderingOf(5);
    // The seed is passed through to shuffledOrder, so the same question and seed always start from
    // the same order; that order already answers the question but, never being the identity, never
    // scores as right.
    const items::Response start = items::startingResponse(ordering, 7);
    ASSERT_TRUE(std::holds_alternative<items::OrderingResponse>(start));
    EXPECT_EQ(std::get<items::OrderingResponse>(start).order, items::shuffledOrder(5, 7));
    EXPECT_TRUE(items::isAnswered(ordering, start));
    EXPECT_FALSE(items::score(ordering, start).isRight());

    const Question match = matching();
    // Every item starts at kNoTarget, and one item given any target, here I3 given T3, is enough
    // to count the question as answered.
    items::Response matchResponse = items::startingResponse(match, 7);
    EXPECT_EQ(std::get<items::MatchingResponse>(matchResponse).targetOf,
              std::vector<int>(4, items::kNoTarget));
    EXPECT_FALSE(items::isAnswered(match, matchResponse));
    std::get<items::MatchingResponse>(matchResponse).targetOf[2] = 2;
    EXPECT_TRUE(items::isAnswered(match, matchResponse));

    const Question spots = hotSpot();
    items::Response spotResponse = items::startingResponse(spots, 7);
    EXPECT_EQ(std::get<items::HotSpotResponse>(spotResponse).chosen, std::vector<bool>(4, false));
    EXPECT_FALSE(items::isAnswered(spots, spotResponse));
    std::get<items::HotSpotResponse>(spotResponse).chosen[3] = true;
    EXPECT_TRUE(items::isAnswered(spots, spotResponse));

    const Question typed = fillIn({"ls"}, false);
    // A fill-in starts empty, and typed text made only of blanks still counts as no answer.
    EXPECT_TRUE(std::get<items::FillInResponse>(items::startingResponse(typed, 7)).typed.isEmpty());
    EXPECT_FALSE(items::isAnswered(typed, items::FillInResponse{QStringLiteral(" \t")}));
    EXPECT_TRUE(items::isAnswered(typed, items::FillInResponse{QStringLiteral("x")}));
}

TEST(ItemResponseTest, TheCorrectResponseScoresEveryPartRight) {
    // One question of each kind: its correct response must be answered, right in every part and
    // graded Good.
    for (const Question& question :
         {orderingOf(4), matching(), hotSpot(), fillIn({"ls -a", "ls --all"}, false)}) {
        const items::Response key = items::correctResponse(question);
        const items::Outcome outcome = items::score(question, key);
        EXPECT_TRUE(outcome.isRight()) << outcome.summary.toStdString();
        EXPECT_EQ(outcome.grade(), Grade::Good);
        EXPECT_TRUE(items::isAnswered(question, key));
    }
    EXPECT_EQ(std::get<items::OrderingResponse>(items::correctResponse(orderingOf(4))).order,
              (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(std::get<items::HotSpotResponse>(items::correctResponse(hotSpot())).chosen,
              (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(
        std::get<items::FillInResponse>(items::correctResponse(fillIn({"ls -a"}, false))).typed,
        QStringLiteral("ls -a"));
}

// A response of another kind answers nothing and scores as an empty one.
TEST(ItemResponseTest, AResponseOfAnotherKindCountsAsNoAnswer) {
    const Question question = matching();
    // A fill-in response to a matching question scores four parts with none right, the same as a
    // response with nothing matched.
    const items::Response wrongKind = items::FillInResponse{QStringLiteral("T2")};
    EXPECT_FALSE(items::isAnswered(question, wrongKind));
    const items::Outcome outcome = items::score(question, wrongKind);
    EXPECT_EQ(outcome.partsTotal, 4);
    EXPECT_EQ(outcome.partsRight, 0);
    EXPECT_FALSE(items::isAnswered(orderingOf(3), wrongKind));
}

TEST(ItemResponseTest, MoveStepShiftsTheStepsBetween) {
    struct Case {
        int from;
        int to;
        bool moved;
        std::vector<int> after;
    };
    // The step at from is taken out and put in at to, and the steps between shift one place toward
    // the gap: from 3 to 1 turns {0, 1, 2, 3, 4} into {0, 3, 1, 2, 4}; a move onto itself or from
    // or to a place outside 0 to 4 returns false and leaves the order as it was.
    const Case cases[] = {
        {2, 1, true, {0, 2, 1, 3, 4}},   {1, 2, true, {0, 2, 1, 3, 4}},
        {0, 4, true, {1, 2, 3, 4, 0}},   {4, 0, true, {4, 0, 1, 2, 3}},
        {3, 1, true, {0, 3, 1, 2, 4}},   {1, 1, false, {0, 1, 2, 3, 4}},
        {-1, 0, false, {0, 1, 2, 3, 4}}, {0, 5, false, {0, 1, 2, 3, 4}},
        {5, 4, false, {0, 1, 2, 3, 4}},
    };
    for (const Case& test : cases) {
        items::OrderingResponse response{{0, 1, 2, 3, 4}};
        EXPECT_EQ(items::moveStep(response, test.from, test.to), test.moved)
            << test.from << " to " << test.to;
        EXPECT_EQ(response.order, test.after) << test.from << " to " << test.to;
    }
}

// The steps never start in order, each other order is as likely, and a seed gives the same
// order every time.
TEST(ItemResponseTest, ShuffledOrderIsNeverInOrderAndFollowsTheSeed) {
    // For 2 to 8 steps and 500 seeds each, the order must hold every step once, differ from the
    // identity and come out the same for a repeated seed.
    for (int count = 2; count <= 8; ++count) {
        for (quint64 seed = 0; seed < 500; ++seed) {
            const std::vector<int> order = items::shuffledOrder(count, seed);
            std::vector<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> identity(static_cast<std::size_t>(count));
            std::iota(identity.begin(), identity.end(), 0);
            ASSERT_EQ(sorted, identity) << "not a permutation: count " << count;
            ASSERT_NE(order, identity) << "in order: count " << count << ", seed " << seed;
            ASSERT_EQ(items::shuffledOrder(count, seed), order);
        }
    }
    // A single step has only the order {0}, so the out-of-order rule cannot hold for it and is not
    // asked for; no steps give an empty order.
    EXPECT_EQ(items::shuffledOrder(1, 3), std::vector<int>{0});
    EXPECT_TRUE(items::shuffledOrder(0, 3).empty());

    // Three steps have five orders out of order; over 6,000 seeds each should come about
    // 1,200 times (a standard deviation of 31).
    std::map<std::vector<int>, int> seen;
    // Multiplying by 7919 and adding 13 spreads the seeds apart; with 1,200 expected per order the
    // band from 1,050 to 1,350 allows about 4.8 standard deviations either way.
    for (quint64 seed = 0; seed < 6000; ++seed)
        ++seen[items::shuffledOrder(3, seed * 7919 + 13)];
    // Three steps have six orders; the identity must never come up, which leaves exactly five.
    EXPECT_EQ(seen.size(), 5u);
    for (const auto& [order, count] : seen) {
        EXPECT_GT(count, 1050);
        EXPECT_LT(count, 1350);
    }
}

// ---------------------------------------------------------------------------------------
// The words.

TEST(ItemTextsTest, SayTheAnswerPartByPartAndAsTheCandidateMovesIt) {
    EXPECT_EQ(items::spokenStep(2, 5, QStringLiteral("Establish a theory of probable cause")),
              QStringLiteral("Step 2 of 5: Establish a theory of probable cause"));
    EXPECT_EQ(items::spokenMatch(QStringLiteral("SSH"), QStringLiteral("22")),
              QStringLiteral("SSH, matched to 22"));
    EXPECT_EQ(items::spokenMatch(QStringLiteral("SSH"), QString()),
              QStringLiteral("SSH, not matched"));
    EXPECT_EQ(items::spokenRegion(QStringLiteral("WAN port"), true),
              QStringLiteral("WAN port, chosen"));
    EXPECT_EQ(items::spokenRegion(QStringLiteral("WAN port"), false),
              QStringLiteral("WAN port, not chosen"));
    EXPECT_EQ(items::orderingSummary(4, 6), QStringLiteral("4 of 6 steps in place"));
    // One right region reads as "region" in the singular, and with no wrong region chosen the
    // summary has no part after the semicolon.
    EXPECT_EQ(items::hotSpotSummary(1, 1, 0), QStringLiteral("1 of 1 right region chosen"));
    // A right part reads "label: given; right", and a wrong one names the correct text instead of
    // the word right.
    EXPECT_EQ(items::partLine({QStringLiteral("Step 3"), QStringLiteral("Test the theory"),
                               QStringLiteral("Test the theory"), true}),
              QStringLiteral("Step 3: Test the theory; right"));
    EXPECT_EQ(
        items::partLine({QStringLiteral("SSH"), QStringLiteral("23"), QStringLiteral("22"), false}),
        QStringLiteral("SSH: 23; correct: 22"));
    // A text with a placeholder's look stays as it is.
    EXPECT_EQ(items::spokenStep(1, 3, QStringLiteral("Use %1 and %2")),
              QStringLiteral("Step 1 of 3: Use %1 and %2"));
    EXPECT_EQ(items::kindTitle(Kind::HotSpot), QStringLiteral("Hot spot"));
    EXPECT_EQ(items::kindTitle(Kind::FillIn), QStringLiteral("Fill-in"));
}

// ---------------------------------------------------------------------------------------
// Hot-spot regions as shapes.

// An L: the square (0, 0) to (4, 4) without (1, 1) to (4, 4).
Region lShape() {
    // The L's area is the 4-by-4 square less the 3-by-3 notch, 7 units; its inner corner is (1,
    // 1), where the bar and the foot meet.
    return polygon({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
}

TEST(HotSpotGeometryTest, ARegionHoldsItsInsideAndItsEdge) {
    struct Case {
        const char* name;
        Region region;
        QPointF point;
        bool inside;
    };
    // Edges count as inside, so (30, 21) on the right edge is in while (30.01, 22) is out; (-1, 1)
    // lies on the line y = 1 that runs through the corners (4, 1) and (1, 1) and must still read
    // as outside; the triangle's slope from (10, 0) to (5, 10) crosses y = 9 at x = 5.5, so (8, 9)
    // is out and (5, 9) in.
    const Case cases[] = {
        {"rect corner", rect("R", 10, 20, 20, 5), {10, 20}, true},
        {"rect far corner", rect("R", 10, 20, 20, 5), {30, 25}, true},
        {"rect middle", rect("R", 10, 20, 20, 5), {20, 22.5}, true},
        {"rect right edge", rect("R", 10, 20, 20, 5), {30, 21}, true},
        {"rect just right", rect("R", 10, 20, 20, 5), {30.01, 22}, false},
        {"rect just left", rect("R", 10, 20, 20, 5), {9.99, 22}, false},
        {"rect just below", rect("R", 10, 20, 20, 5), {15, 25.5}, false},
        {"L bar", lShape(), {0.5, 3}, true},
        {"L foot", lShape(), {3, 0.5}, true},
        {"L notch", lShape(), {3, 3}, false},
        {"L inner corner", lShape(), {1, 1}, true},
        {"L inner edge", lShape(), {2, 1}, true},
        {"L beside a corner's ray", lShape(), {-1, 1}, false},
        {"triangle", polygon({{0, 0}, {10, 0}, {5, 10}}), {5, 9}, true},
        {"triangle outside its slope", polygon({{0, 0}, {10, 0}, {5, 10}}), {8, 9}, false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(items::contains(test.region, test.point), test.inside) << test.name;
}

TEST(HotSpotGeometryTest, AClickHitsTheFirstRegionThatHoldsIt) {
    // A and B share the edge x = 10, and the L overlaps A, so the lookup order decides any point
    // held by more than one region.
    const std::vector<Region> regions = {rect("A", 0, 0, 10, 10), rect("B", 10, 0, 10, 10),
                                         lShape()};
    EXPECT_EQ(items::regionAt(regions, {5, 5}), 0);
    EXPECT_EQ(items::regionAt(regions, {10, 5}), 0); // the shared edge goes to the first
    EXPECT_EQ(items::regionAt(regions, {15, 9}), 1);
    EXPECT_EQ(items::regionAt(regions, {25, 5}), std::nullopt);
    // With no regions no point hits anything.
    EXPECT_EQ(items::regionAt({}, {0, 0}), std::nullopt);
}

TEST(HotSpotGeometryTest, OutlinesBoundsAndThePicture) {
    // A rectangle's outline is its four corners starting at the top-left and going through (30,
    // 20) and (30, 25); a polygon's outline is its own points unchanged.
    const Region box = rect("R", 10, 20, 20, 5);
    EXPECT_EQ(items::outline(box), (std::vector<QPoint>{{10, 20}, {30, 20}, {30, 25}, {10, 25}}));
    EXPECT_EQ(items::bounds(box), QRect(10, 20, 20, 5));
    EXPECT_EQ(items::bounds(lShape()), QRect(0, 0, 4, 4));
    EXPECT_EQ(items::outline(lShape()), lShape().points);
    // The picture's size bounds the region inclusively: the far corner (30, 25) fits a 30-by-25
    // picture but not 29 or 24, and a corner at x -1 lies outside any picture.
    EXPECT_TRUE(items::liesWithin(box, QSize(30, 25)));
    EXPECT_FALSE(items::liesWithin(box, QSize(29, 25)));
    EXPECT_FALSE(items::liesWithin(box, QSize(30, 24)));
    EXPECT_FALSE(items::liesWithin(rect("R", -1, 0, 5, 5), QSize(30, 30)));
}

TEST(HotSpotGeometryTest, ASoundShapeHasAnInsideAndNoEdgeThatMeetsAnother) {
    struct Case {
        const char* name;
        Region region;
        bool sound;
    };
    // A rectangle needs exactly two corners, the first above and left of the second with room
    // between; a polygon needs three corners not all on one line, no repeated corner and no edge
    // that meets another except its neighbours at their shared corner, though a corner in the
    // middle of a straight run is allowed.
    const Case cases[] = {
        {"rect", rect("R", 0, 0, 5, 5), true},
        {"rect without width", rect("R", 3, 0, 0, 5), false},
        {"rect turned over",
         {QStringLiteral("R"), Shape::Rectangle, {{5, 5}, {0, 0}}, false},
         false},
        {"rect of three corners",
         {QStringLiteral("R"), Shape::Rectangle, {{0, 0}, {5, 5}, {5, 0}}, false},
         false},
        {"triangle", polygon({{0, 0}, {4, 0}, {2, 3}}), true},
        {"L", lShape(), true},
        {"straight corner", polygon({{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}), true},
        {"two corners", polygon({{0, 0}, {4, 0}}), false},
        {"on one line", polygon({{0, 0}, {2, 0}, {4, 0}}), false},
        {"bow tie", polygon({{0, 0}, {4, 4}, {4, 0}, {0, 4}}), false},
        {"folds back", polygon({{0, 0}, {4, 0}, {2, 0}, {2, 3}}), false},
        {"repeated corner", polygon({{0, 0}, {4, 0}, {4, 0}, {2, 3}}), false},
        {"two loops meeting at a corner", polygon({{0, 0}, {4, 0}, {2, 2}, {4, 4}, {0, 4}, {2, 2}}),
         false},
        {"a corner on an edge of no neighbour",
         polygon({{0, 0}, {6, 0}, {6, 6}, {3, 6}, {3, 0}, {2, 3}}), false},
        {"beyond the coordinate range", polygon({{0, 0}, {1 << 30, 0}, {0, 1 << 30}}), false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(items::isSoundShape(test.region), test.sound) << test.name;
}

TEST(HotSpotGeometryTest, RegionsOverlapWhenTheirInsidesShareAPoint) {
    struct Case {
        const char* name;
        Region a;
        Region b;
        bool overlap;
    };
    // Only insides count: shapes that meet along an edge or at a corner are apart, while a shape
    // inside another overlaps even when their edges touch; in the last case the triangle's corner
    // (3, 2) lies on the square's right edge x = 3, so they only touch, and the square from (1, 1)
    // to (4, 4) fills the L's notch exactly, sharing only edges.
    const Case cases[] = {
        {"apart", rect("A", 0, 0, 2, 2), rect("B", 5, 5, 2, 2), false},
        {"sharing an edge", rect("A", 0, 0, 2, 2), rect("B", 2, 0, 2, 2), false},
        {"sharing part of an edge", rect("A", 0, 0, 2, 2), rect("B", 2, 1, 2, 2), false},
        {"sharing a corner", rect("A", 0, 0, 2, 2), rect("B", 2, 2, 2, 2), false},
        {"overlapping", rect("A", 0, 0, 3, 3), rect("B", 2, 2, 3, 3), true},
        {"nested", rect("A", 0, 0, 10, 10), rect("B", 2, 2, 3, 3), true},
        {"nested on an edge", rect("A", 0, 0, 10, 10), rect("B", 0, 2, 3, 3), true},
        {"the same", rect("A", 0, 0, 3, 3), rect("B", 0, 0, 3, 3), true},
        {"the same as polygon", rect("A", 0, 0, 3, 3), polygon({{3, 3}, {0, 3}, {0, 0}, {3, 0}}),
         true},
        {"a cross", rect("A", 0, 1, 3, 1), rect("B", 1, 0, 1, 3), true},
        {"a diamond in a square", rect("A", 0, 0, 4, 4), polygon({{2, 0}, {4, 2}, {2, 4}, {0, 2}}),
         true},
        {"a triangle touching a square from outside", rect("A", 0, 0, 4, 4),
         polygon({{2, 0}, {1, -2}, {3, -2}}), false},
        {"a square in the L's notch", lShape(), rect("B", 1, 1, 3, 3), false},
        {"a square over the L's foot", lShape(), rect("B", 1, 0, 3, 3), true},
        {"a corner poking in", rect("A", 0, 0, 3, 3), polygon({{2, 2}, {5, 5}, {5, 1}}), true},
        {"a corner just outside", rect("A", 0, 0, 3, 3), polygon({{3, 2}, {5, 5}, {5, 1}}), false},
    };
    // Each pair is checked both ways round, so overlap must give the same answer whichever region
    // comes first.
    for (const Case& test : cases) {
        EXPECT_EQ(items::overlap(test.a, test.b), test.overlap) << test.name;
        EXPECT_EQ(items::overlap(test.b, test.a), test.overlap) << test.name << ", turned";
    }
}

// --- An independent computation for convex regions: the area that two convex polygons share,
// by clipping one with each edge of the other (Sutherland-Hodgman), is above nought exactly
// when their insides overlap.

using Corners = std::vector<QPointF>;

// The z part of the cross product of a - o and b - o: positive when o, a, b turn counter-clockwise
// in axes with y up, zero when the three lie on one line; for o (0, 0), a (1, 0), b (0, 1) it is
// 1.
double cross(const QPointF& o, const QPointF& a, const QPointF& b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// The strict convex hull, counter-clockwise (Andrew's monotone chain).
std::vector<QPoint> convexHull(std::vector<QPoint> points) {
    // Sorting by x and then y puts equal points side by side for unique below and gives the chains
    // their left-to-right sweep.
    std::sort(points.begin(), points.end(), [](const QPoint& a, const QPoint& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // Fewer than three distinct points are handed back as they are; the caller draws again for
    // those.
    if (points.size() < 3)
        return points;
    // Room for both chains at once: the lower chain and the upper chain together hold at most two
    // entries per point.
    std::vector<QPoint> hull(2 * points.size());
    std::size_t k = 0;
    auto turn = [](const QPoint& o, const QPoint& a, const QPoint& b) {
        return cross(QPointF(o), QPointF(a), QPointF(b));
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A turn of zero is popped as well as a clockwise one, so points in the middle of a
        // straight run never become corners of the hull.
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The upper chain runs right to left; lower = k + 1 stops it from popping back into the lower
    // chain, and reading points[i - 1] keeps the unsigned index from passing below zero.
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0)
            --k;
        hull[k++] = points[i - 1];
    }
    // The sweep ends on the first point again, so the last entry is dropped; for points all on one
    // line, such as (0, 0), (1, 1), (2, 2), only the two ends are left, which the caller rejects.
    hull.resize(k - 1);
    return hull;
}

// Cuts the subject down to the part on the non-negative side of each clip edge, which is the
// clip's inside when its corners run counter-clockwise as convexHull gives them; points on an
// edge's line are kept, so shapes that only touch leave a shape of no area.
double sharedArea(const std::vector<QPoint>& subject, const std::vector<QPoint>& clip) {
    Corners shape(subject.begin(), subject.end());
    // Once nothing is left the shapes share no area and the remaining edges are skipped.
    for (std::size_t i = 0; i < clip.size() && !shape.empty(); ++i) {
        const QPointF a = clip[i];
        const QPointF b = clip[(i + 1) % clip.size()];
        Corners kept;
        for (std::size_t j = 0; j < shape.size(); ++j) {
            const QPointF p = shape[j];
            const QPointF q = shape[(j + 1) % shape.size()];
            const double sp = cross(a, b, p);
            const double sq = cross(a, b, q);
            if (sp >= 0)
                kept.push_back(p);
            // The edge from p to q crosses the clip line, so its meeting point is added at the
            // fraction sp / (sp - sq) along it, never a division by zero since the signs differ:
            // sp 2 and sq -1 give two thirds of the way.
            if ((sp >= 0) != (sq >= 0))
                kept.push_back(p + (q - p) * (sp / (sp - sq)));
        }
        shape = kept;
    }
    // The shoelace sum gives twice the signed area; taking its absolute value drops the
    // orientation, so a unit square gives 2 and then 1.
    double twice = 0;
    for (std::size_t j = 0; j < shape.size(); ++j)
        twice += shape[j].x() * shape[(j + 1) % shape.size()].y() -
                 shape[(j + 1) % shape.size()].x() * shape[j].y();
    return std::abs(twice) / 2;
}

TEST(HotSpotGeometryTest, OverlapAgreesWithTheSharedAreaOfConvexRegions) {
    // A fixed seed makes the same 3,000 pairs every run, and coordinates from 0 to 12 on a small
    // grid make shared edges and touching corners common.
    std::mt19937 generator(20260);
    std::uniform_int_distribution<int> coordinate(0, 12);
    std::uniform_int_distribution<int> corners(3, 6);
    auto convexRegion = [&] {
        for (;;) {
            std::vector<QPoint> points;
            const int count = corners(generator);
            for (int i = 0; i < count; ++i)
                points.emplace_back(coordinate(generator), coordinate(generator));
            // Random points often give fewer than three hull corners, for instance when all fall
            // on one line; the loop draws again until a real polygon comes out.
            std::vector<QPoint> hull = convexHull(points);
            if (hull.size() >= 3)
                return polygon(hull);
        }
    };
    int overlapping = 0;
    int apart = 0;
    for (int pair = 0; pair < 3000; ++pair) {
        const Region a = convexRegion();
        const Region b = convexRegion();
        // Every drawn hull must already be sound, or a disagreement below could come from a bad
        // shape rather than from overlap.
        ASSERT_TRUE(items::isSoundShape(a));
        // The small threshold treats the rounding left from cutting touching shapes as no area,
        // matching overlap's rule that shared edges and corners do not count.
        const bool shared = sharedArea(a.points, b.points) > 1e-9;
        ASSERT_EQ(items::overlap(a, b), shared) << "pair " << pair;
        (shared ? overlapping : apart) += 1;
    }
    // Both answers come up often enough to mean something.
    EXPECT_GT(overlapping, 300);
    // At least 300 of each outcome out of 3,000 pairs, a tenth, so the agreement is tested on both
    // answers and not on one alone.
    EXPECT_GT(apart, 300);
}

} // namespace
