#pragma once

#include "platform/Form.h"
#include "question/DataView.h"
#include "results/Scoring.h"

#include <QDateTime>

#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace data {
class Connection;
}
namespace history {
struct AttemptRecord;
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
//
// The scoring only reads; its result is shown first and stored in cat_scores once the
// sheet is on screen, so a bank that another program is writing cannot keep the score
// from the candidate, and every box about storing it comes with the score in view.
// Exit clears the marks only of an attempt whose score was shown and whose result was
// stored.
class Form3 final : public platform::Form {
    Q_OBJECT
public:
    explicit Form3(session::ExamSession& session);

    void cmdPrint_Click();
    void CmdAnswers_Click();
    void CmdExit_Click();

protected:
    // Scores the attempt and shows the result; storing it waits for firstShown.
    void load() override;
    // Stores the result shown, asking what a failure leaves to do with the sheet in view.
    void firstShown() override;
    // Closing the sheet by its frame leaves it as Exit does, so the marks are cleared and
    // the main window comes back.
    void frameClosed() override;

private:
    // What Exit does with the marks once the result has been dealt with.
    enum class Leaving { ClearingMarks, KeepingMarks, Staying };

    void buildLayout();
    // Reads the answer sheet and shows the score, the verdict and the breakdown; throws
    // BankError when the bank cannot be read.
    void showScore(int exam);
    void showVerdict(const scoring::Verdict& verdict);
    // The three passes over the categories, through Data2 and Data3. Returns what keeps
    // the breakdown from being shown, if anything.
    std::optional<QString> scoreCategories(int exam);
    // The right grid shows the breakdown as worked out until cat_scores holds it.
    void showUnstoredBreakdown();
    // Stores the shown score's result, then tells of a breakdown that could not be shown.
    void finishScoring(int exam);
    // Replaces the rows of cat_scores with this attempt's and adds the attempt to the
    // progress history, in one transaction; throws BankError.
    void storeResult();
    // The shown score's attempt as the progress history keeps it.
    history::AttemptRecord attemptRecord() const;
    // Says once that the stored attempt is missing from the progress history, and why.
    void tellOfHistoryProblem();
    // Stores the result; a failure is reported with the offer to try again at once.
    void storeResultOfferingRetry(int exam);
    void showStoredResult();
    // Before the marks go: the score and the result still owed are tried once more, and
    // the candidate is told what still fails.
    Leaving settleResult(int exam);
    Leaving askToStay(const QString& reason);
    // Clears the exam's marks; false when the candidate chose to stay after a failure.
    bool resetAnswerSheet(int exam);

    session::ExamSession& session_;
    question::DataView Data1;
    question::DataView Data2;
    question::DataView Data3;
    question::DataView Data4;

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

    QDateTime endedAt_;
    // The attempt as scored: what the sheet shows and stores.
    scoring::ScoreSheet sheet_;
    // Why the breakdown cannot be shown (too few or too many categories), if so.
    std::optional<QString> categoryProblem_;
    // Why the attempt stored last is not in the progress history; told once.
    std::optional<QString> historyProblem_;
    bool scoreShown_ = false;
    bool resultStored_ = false;
};

} // namespace results
