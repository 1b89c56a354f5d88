#pragma once

#include "data/Connection.h"
#include "platform/Form.h"
#include "session/ExamSession.h"

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace question {
class DataView;
class QuestionPanel;
class StrikeOut;
} // namespace question

namespace drill {

// The drill: the questions the set-up chose, one at a time in the question panel, without a
// clock. Check shows at once whether the answer was right, marks the right choices and the
// wrong picks, and shows the explanation; then Next. Each checked answer goes into the
// progress history (source: drill), unless the bank cannot take it, which the window says
// once. Check is offered once a choice is made. End Drill (asking first while questions are
// still to come), or Next after the last question, shows the summary: right, wrong, how many
// were not asked, per category, and each missed question, which opens with its answer and
// explanation; with the offer to drill the missed questions again.
//
// The questions are read from the answer key tables through a read-only view; the marks are
// never written to an answer sheet, and tblRandom, showans and cat_scores are not touched.
class frmDrill final : public platform::Form {
    Q_OBJECT
public:
    explicit frmDrill(session::ExamSession& session);

    void cmdCheck_Click();
    void cmdNext_Click();
    void cmdEndDrill_Click();
    void Picture1_Click();
    void cmdDrillMissed_Click();
    void cmdClose_Click();
    // Return: Check, then Next; on another focused button, that button.
    void returnPressed();

    // One checked answer.
    struct Result {
        session::DrillQuestion question;
        int category = -1;
        QString categoryName;
        bool correct = false;
        bool answered = false;
        // What the summary shows of the question when it was missed.
        QString questionText;
        std::array<QString, 4> choices;
        std::array<bool, 4> key{};
        std::array<bool, 4> given{};
        QString explanation;
    };
    const std::vector<Result>& results() const { return results_; }
    bool showsSummary() const;
    // The questions of the drill whose answer was not checked (not yet, or not at all when
    // the drill ended early).
    int notAsked() const;
    // Whether the answers are being kept in the history.
    bool storesAnswers() const { return storing_; }

protected:
    void load() override;
    void unloading() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    QWidget* buildDrillPage();
    QWidget* buildSummaryPage();
    void startDrill(std::vector<session::DrillQuestion> questions);
    // Shows the question at position_, passing over any that has left the bank.
    void showQuestion();
    void setChoicesEnabled(bool enabled);
    // Check is offered while the question is open and some choice is marked.
    void offerCheck();
    bool anyChoiceMarked() const;
    void store(const Result& result, const std::array<bool, 4>& given);
    void stopStoring(const QString& why, bool tellNow);
    void showSummary();
    void fillMissed();
    // Shows the missed question of a row of grdMissed with its answer and explanation.
    void openMissed(int row);

    session::ExamSession& session_;
    QStackedWidget* pages_;
    // The drill page.
    QLabel* lblProgress;
    QLabel* lblSource;
    QLabel* lblNotStored;
    QLabel* lblInstruction;
    question::DataView* iis_;
    question::QuestionPanel* panel_;
    // Struck choices are kept in memory for one run of the drill.
    question::StrikeOut* strikeOut_; // owned by the panel
    QLabel* lblVerdict;
    QLabel* lblExplanation;
    QPlainTextEdit* txtExplanation;
    QLabel* lblObjective;
    QPushButton* Picture1;
    QPushButton* cmdCheck;
    QPushButton* cmdNext;
    QPushButton* cmdEndDrill;
    // The summary page.
    QLabel* lblSummary;
    QLabel* lblNotAsked;
    QTableWidget* grdCategories;
    QLabel* lblMissedList;
    QTableWidget* grdMissed;
    QPlainTextEdit* txtMissed;
    QLabel* lblMissed;
    QPushButton* cmdDrillMissed;
    QPushButton* cmdClose;

    // Held for the window's life, to store the answers.
    std::optional<data::Connection> connection_;
    std::map<int, QString> categoryNames_;
    std::vector<session::DrillQuestion> questions_;
    std::vector<Result> results_;
    // The rows of grdMissed, as indexes into results_.
    std::vector<size_t> missedRows_;
    size_t position_ = 0;
    bool checked_ = false;
    bool storing_ = true;
};

} // namespace drill
