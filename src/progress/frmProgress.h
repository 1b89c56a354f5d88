#pragma once

#include "data/History.h"
#include "platform/Form.h"
#include "progress/ProgressFigures.h"

#include <QPointer>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class QVBoxLayout;

namespace progress {

class AttemptsModel;

// The progress history: the score of every attempt over time, the categories of the
// latest attempt against the average of the last three with the weak ones named, and the
// attempts themselves, newest first, each with its breakdown when chosen. Export writes
// the history as CSV; Clear History removes it after a confirmation.
//
// A history the program cannot use (damaged, or written by a newer version) is named as
// such, and nothing is offered that would write; a bank without attempts gets a sentence
// saying what will appear here. Every load reads the history afresh.
class frmProgress final : public platform::Form {
    Q_OBJECT
public:
    frmProgress();

    void cmdExport_Click();
    void cmdClearHistory_Click();
    void cmdClose_Click();

    // What the window shows, for its own state and for tests.
    enum class Showing { History, Empty, Unusable };
    Showing showing() const { return showing_; }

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
    void replaceCharts(const std::vector<history::Attempt>& attempts,
                       const std::vector<history::AttemptCategories>& latest);
    void removeCharts();
    void showBreakdown(int row);
    // Sizes the attempts' columns to the widest text of every attempt, and shares the width
    // out between the attempts and the breakdown as each needs.
    void sizeTables(const std::vector<history::AttemptCategories>& latest);

    QLabel* lblHeading;
    QLabel* lblStatus;
    QWidget* charts_;
    QLabel* lblWeak;
    QLabel* lblAttempts;
    QTableView* grdAttempts;
    QLabel* lblBreakdown;
    QTableWidget* grdBreakdown;
    QLabel* lblExported;
    QPushButton* cmdExport;
    QPushButton* cmdClearHistory;
    QPushButton* cmdClose;
    QVBoxLayout* scoreBox_;    // owned by the charts' row once laid out
    QVBoxLayout* categoryBox_; // the category chart and its legend above the weak categories
    QHBoxLayout* tables_;      // the attempts beside the chosen attempt's breakdown
    AttemptsModel* model_;
    QPointer<QWidget> scoreChart_;
    QPointer<QWidget> categoryChart_;
    QPointer<QWidget> categoryLegend_;
    Showing showing_ = Showing::Empty;
    // The drill answers that count in the category averages, and all there are.
    std::vector<history::CategoryTally> drillsSince_;
    qlonglong drillAnswers_ = 0;
};

} // namespace progress
