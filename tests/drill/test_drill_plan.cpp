// The drill's draw: every matching question once, in a uniformly random order, cut at the
// size asked for.
#include "drill/DrillPlan.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Question id goes to exam 1 + id % 3 and category id % 2, so, for example, exam 2 with category 1
// holds exactly the ids where id % 6 == 1.
drill::DrillSource sourceOf(int questions) {
    drill::DrillSource source;
    for (int id = 1; id <= questions; ++id)
        source.pool.questions.push_back({1 + id % 3, id, id % 2});
    return source;
}

// With four matching questions there are 4! = 24 orders, and 24000 draws give about 1000 of each;
// the margin of 150 is close to five standard deviations of such a count, which is about 31.
TEST(DrillPlanTest, EveryOrderIsAboutEquallyLikely) {
    const drill::DrillSource source = sourceOf(4);
    drill::DrillChoice choice;
    choice.categories = {0, 1};
    std::mt19937_64 engine(12345);
    std::map<std::vector<qlonglong>, int> orders;
    constexpr int kDraws = 24000;
    for (int draw = 0; draw < kDraws; ++draw) {
        std::vector<qlonglong> order;
        for (const session::DrillQuestion& question : drill::drawDrill(source, choice, engine))
            order.push_back(question.id);
        ++orders[order];
    }
    ASSERT_EQ(orders.size(), 24U); // 4! orders, each about 1000 times
    for (const auto& [order, count] : orders)
        EXPECT_NEAR(count, kDraws / 24, 150);
}

// Of ids 1 to 30, exam 2 and category 1 keep 1, 7, 13, 19 and 25. A limit of 3 takes three
// distinct ones of these, and a limit of 0 then takes all five.
TEST(DrillPlanTest, ASizeTakesThatManyDistinctMatchingQuestions) {
    const drill::DrillSource source = sourceOf(30);
    drill::DrillChoice choice;
    choice.categories = {1};
    choice.exam = 2;
    choice.limit = 3;
    std::mt19937_64 engine(1);
    EXPECT_EQ(drill::matchingCount(source, choice), 5); // ids 1, 7, 13, 19, 25
    const std::vector<session::DrillQuestion> drawn = drill::drawDrill(source, choice, engine);
    ASSERT_EQ(drawn.size(), 3U);
    std::set<qlonglong> ids;
    for (const session::DrillQuestion& question : drawn) {
        EXPECT_EQ(question.exam, 2);
        EXPECT_EQ(question.id % 6, 1);
        ids.insert(question.id);
    }
    EXPECT_EQ(ids.size(), 3U);
    choice.limit = 0;
    EXPECT_EQ(drill::drawDrill(source, choice, engine).size(), 5U);
}

} // namespace
