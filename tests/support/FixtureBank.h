#pragma once

#include "bankbuilder/Bank.h"

#include <QString>

// Question banks for tests, made by the bank builder at test time.
//
// The fixture bank is small and carries the irregularities a real bank may have. Each exam
// k (1, 2, 3) has six questions, IDs k001, k002, k005, k009, k012, k020 (gaps on purpose):
//
//   ID    type               category  correct  diagram1
//   k001  "single_answer"    0         2        "exhibits/fixture-exhibit.png" (a real PNG)
//   k002  "multiple_answer"  1         1, 3     ""
//   k005  "Single_answer"    0         4        NULL   (the source says exhibit: null)
//   k009  "single_answer "   2         1        ""     (note the trailing blank)
//   k012  ""                 1         2, 4     ""
//   k020  "single_answer"    2         3        ""
//
// Only "single_answer" exactly is shown with option buttons; the other three spellings
// give check boxes. Texts: question "Question <ID>", choices "Choice <ID>-1" to
// "Choice <ID>-4", explanation "Explanation <ID>.\nSee the choices." (two lines).
// Categories (cat.sl_no = number): 0 "Hardware", 1 "Networking", 2 "Security",
// 3 "Operational Procedures"; no question carries category 3.
// Test Information: test_name "Corvanti Fixture Exams", author_name "Corvanti Tests",
// copyright_date "2026", test_description "Fixture description.\nSecond line.",
// test_disclaimer "Fixture disclaimer.", number_of_questions 6.
// Answer sheet marks are all No; tblRandom, showans and cat_scores are empty.
namespace testing_support {

inline const QString kFixtureExhibit = QStringLiteral("exhibits/fixture-exhibit.png");

// The fixture bank's content exactly as the bank stores it (see above): what tests
// compare against instead of repeating the table.
const bankbuilder::Bank& fixtureContent();

// Writes the fixture's YAML source into <folder>/bank/ and its exhibit picture into
// <folder>/exhibits/; returns the source folder. Exam files set any_question_type, as
// the fixture carries types other than single_answer and multiple_answer.
QString writeFixtureSource(const QString& folder);

// Writes the fixture source as above and builds <folder>/kortane09.mdb from it through
// the builder, replacing any bank there. Returns the bank's path. With <folder> as the
// working folder the program finds the bank and the exhibit. Throws std::runtime_error
// (which fails the test) listing the builder's problems if the build fails.
QString writeFixtureBank(const QString& folder);

// A synthetic bank of any size, for tests and benchmarks that need 71 or 10,000 questions
// per exam. Exam k's questions have IDs k*100000+1 to k*100000+n without gaps; question i
// (1-based) has category (i-1) % categories and, when i is a multiple of 4, type
// "multiple_answer" with choices 1 and 3 correct, else "single_answer" with choice
// ((i-1) % 4) + 1 correct; no exhibits (diagram1 ""). Texts as in the fixture bank.
// Categories are "Category 0" to "Category <n-1>"; number_of_questions is n.
// `categories` runs 1 to 10.
bankbuilder::Bank generatedContent(int questionsPerExam, int categories = 9);

// Builds <folder>/kortane09.mdb from generatedContent() without a YAML source, replacing
// any bank there. Returns the bank's path; throws std::runtime_error on failure.
QString writeGeneratedBank(const QString& folder, int questionsPerExam, int categories = 9);

} // namespace testing_support
