#pragma once

#include "data/DataView.h"
#include "platform/Form.h"
#include "results/Scoring.h"

#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace data {
class Connection;
}
namespace session {
class ExamSession;
}

namespace results {

// The score sheet. Created when a practice exam ends, it scores the attempt once: the
// wrong answers of the exam that ExamMode names, the score and the verdict, and for every
// category the questions, the correct answers and the percentage, appended to cat_scores.
// Afterwards it is only hidden and shown again (the wrong-answer review's Score Report)
// until Exit clears the marks and returns to the main window.
class Form3 final : public platform::Form {
    Q_OBJECT
public:
    explicit Form3(session::ExamSession& session);

    void cmdPrint_Click();
    void CmdAnswers_Click();
    void CmdExit_Click();

protected:
    void load() override;
    // Closing the sheet by its frame leaves it as Exit does, so the marks are cleared and
    // the main window comes back.
    void frameClosed() override;

private:
    void buildLayout();
    void scoreAttempt();
    void showVerdict(const scoring::Verdict& verdict);
    // The three passes over the categories; the rows for cat_scores go through `bank`.
    // Returns what keeps the breakdown from being shown, if anything.
    std::optional<QString> scoreCategories(int exam, data::Connection& bank);
    // Clears the exam's marks; false when the candidate chose to stay after a failure.
    bool resetAnswerSheet(int exam);

    session::ExamSession& session_;
    data::DataView Data1;
    data::DataView Data2;
    data::DataView Data3;
    data::DataView Data4;

    QLabel* picture_;
    QLabel* lblExamTitle;
    QLabel* Label4;
    QLabel* lblCandName;
    QLabel* lblDate;
    QLabel* lblExamDate;
    QLabel* lblExamTime;
    QLabel* lblPassingScore;
    QLabel* lblPassScore;
    QLabel* lblYourScore;
    QLabel* lblScoreObtained;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QTableWidget* DBGrid1;
    QTableWidget* DBGrid2;
    QPushButton* cmdPrint;
    QPushButton* CmdAnswers;
    QPushButton* CmdExit;
    // Hidden label arrays: each category's total, correct count and percentage as text.
    std::array<QLabel*, scoring::kCategoryPlaces> Lbl_sc_totals{};
    std::array<QLabel*, scoring::kCategoryPlaces> Lbl_score_correct{};
    std::array<QLabel*, scoring::kCategoryPlaces> Lbl_score{};
};

} // namespace results
