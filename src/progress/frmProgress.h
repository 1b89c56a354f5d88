#pragma once

#include "data/History.h"
#include "platform/Form.h"
#include "progress/ProgressFigures.h"
#include "study/StudyModel.h"

#include <QPointer>

#include <map>

class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QPushButton;
class QTableView;
class QTableWidget;
class QVBoxLayout;

namespace session {
class ExamSession;
}

namespace progress {

class AttemptsModel;
class MasteryBars;

// The progress history, drawn around the study model: at the top the readiness to pass
// the next exam with the categories that cost the most (and, once enough attempts carry a
// stored figure, how far it can be trusted), the questions due for review with a way into
// the drill on them, and the exam date and target retention, which the candidate sets here
// and which are kept in the bank. Below, one line of the score of every attempt of every
// exam, the categories' mastery with its intervals, weakest first, the weakest objectives,
// and the attempts themselves, newest first, each with its breakdown when chosen. Export
// writes the history as CSV; Clear History removes it after a confirmation.
//
// A history the program cannot use (damaged, or written by a newer version) is named as
// such, and nothing is offered that would write; a bank without attempts gets a sentence
// saying what will appear here. Every load reads the history afresh.
class frmProgress final : public platform::Form {
    Q_OBJECT
public:
    explicit frmProgress(session::ExamSession& session);

    void cmdReviewDue_Click();
    void cmdExport_Click();
    void cmdClearHistory_Click();
    void cmdClose_Click();

    // What the window shows, for its own state and for tests.
    enum class Showing { History, Empty, Unusable };
    Showing showing() const { return showing_; }
    // The study model's figures as last shown.
    const study::StudyView& studyView() const { return view_; }

protected:
    void load() override;

private:
    void buildLayout();
    // Reads the history and shows it, or why it cannot.
    void reload();
    void showHistory(std::vector<history::Attempt> attempts,
                     const std::vector<history::AttemptCategories>& latest);
    void showEmpty();
    void showUnusable(const QString& problem);
    void replaceCharts(const std::vector<history::Attempt>& attempts);
    void removeCharts();
    void showBreakdown(int row);
    // "Now" for the study model: the clock's, or the moment a test fixes.
    QDateTime studyNow() const;
    // Works the study model out again over the replay last read, and shows it.
    void showStudy();
    void hideStudy();
    void settingsChanged();
    history::StudySettings chosenSettings() const;
    // Sizes the attempts' columns to the widest text of every attempt, and shares the width
    // out between the attempts and the breakdown as each needs.
    void sizeTables(const std::vector<history::AttemptCategories>& latest);

    QLabel* lblHeading;
    QLabel* lblReadiness;
    QLabel* lblCosts;
    QLabel* lblTrust;
    QLabel* lblDue;
    QPushButton* cmdReviewDue;
    QCheckBox* chkExamDate;
    QDateEdit* dtpExamDate;
    QLabel* lblTargetRetention;
    QSpinBox* spnTargetRetention;
    QLabel* lblRetention;
    QWidget* study_;
    QLabel* lblStatus;
    QWidget* charts_;
    MasteryBars* fraMastery;
    QLabel* lblWeak;
    QLabel* lblObjectives;
    QLabel* lblAttempts;
    QTableView* grdAttempts;
    QLabel* lblBreakdown;
    QTableWidget* grdBreakdown;
    QLabel* lblQuestionTimes; // the chosen attempt's time per question
    QLabel* lblExported;
    QPushButton* cmdExport;
    QPushButton* cmdClearHistory;
    QPushButton* cmdClose;
    QVBoxLayout* scoreBox_;    // owned by the charts' row once laid out
    QVBoxLayout* categoryBox_; // the mastery bars above the weak categories and objectives
    QHBoxLayout* tables_;      // the attempts beside the chosen attempt's breakdown
    AttemptsModel* model_;
    QPointer<QWidget> scoreChart_;
    Showing showing_ = Showing::Empty;
    session::ExamSession& session_;
    // The drill answers there are (they count in the model, and can be cleared).
    qlonglong drillAnswers_ = 0;
    // What the study model is worked out from, as last read.
    study::Replay replay_;
    std::vector<history::PredictionOutcome> outcomes_;
    study::ExamShape shape_;
    std::map<QString, QString> objectiveTitles_;
    history::StudySettings settings_;
    bool readOnly_ = false;
    study::StudyView view_;
};

} // namespace progress
