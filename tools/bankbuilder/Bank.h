#pragma once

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
};

} // namespace bankbuilder
