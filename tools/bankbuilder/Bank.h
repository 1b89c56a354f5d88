#pragma once

#include "data/PerformanceQuestions.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The content of a question bank as the builder writes it: what the YAML source says,
// already checked. Code that makes a bank without YAML (the generated test banks) fills
// these directly.
namespace bankbuilder {

inline constexpr int kExamCount = 3;
inline constexpr int kChoiceCount = 4;
inline constexpr int kMaxCategories = 10;
// The practice pool's questions carry IDs in this range, apart from every exam's.
inline constexpr int kPoolFirstId = 9001;
inline constexpr int kPoolLastId = 9299;

struct Question {
    int id = 0;
    int category = 0;
    QString type; // stored as question_type exactly as written
    QString question;
    std::array<QString, kChoiceCount> choices;
    std::array<bool, kChoiceCount> correct{}; // the answer key's marks
    QString explanation;
    // The exhibit path for diagram1; an empty text means no exhibit, and no value at
    // all is stored as NULL (older banks carry both kinds of "no exhibit").
    std::optional<QString> exhibit = QString();
    // The number of its objective ("3.2"); empty when the bank lists no objectives.
    QString objective;
};

// An exam objective: numbered "<category id + 1>.<n>" under one category.
struct Objective {
    QString number;
    int category = 0;
    QString title;
};

struct Category {
    int id = 0; // equals its position: category numbers run 0 to n-1
    QString name;
};

struct TestInformation {
    QString testName;
    QString authorName;
    QString copyrightDate;
    QString description;
    QString disclaimer;
    int numberOfQuestions = 0;
};

struct Bank {
    TestInformation information;
    std::vector<Category> categories;
    // Exam k's questions at index k-1, in ascending ID order.
    std::array<std::vector<Question>, kExamCount> exams;
    // In the order of the source; none in a bank without objectives.
    std::vector<Objective> objectives;
    // The practice pool: questions beside the exams, never drawn for one. Ascending IDs.
    std::vector<Question> pool;
    // The performance-based questions, for practice only too. Ascending IDs.
    std::vector<data::performance::Question> performance;
};

} // namespace bankbuilder
