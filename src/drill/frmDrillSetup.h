#pragma once

#include "drill/DrillPlan.h"
#include "platform/Form.h"

#include <array>
#include <optional>
#include <set>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace session {
class ExamSession;
}

namespace drill {

// Choosing a drill: which exams (and the practice pool), which categories (each with its
// mastery by the study model; the weak ones ticked) and which of their objectives, which
// questions (new, due for review, missed before, or all), and how many. The number of questions
// that match shows as the choice changes, and Start is offered only when some do, the reason said
// otherwise. Start hands the questions, shuffled, to the drill window.
class frmDrillSetup final : public platform::Form {
    Q_OBJECT
public:
    explicit frmDrillSetup(session::ExamSession& session);

    void cmdStart_Click();
    void cmdCancel_Click();

    // What the candidate has chosen so far.
    DrillChoice choice() const;
    // The number of questions that match the choice; -1 when the bank could not be read.
    int matching() const { return matching_; }

    // The numbers of the drill's sizes, as the buttons offer them; 0 for all that match.
    static constexpr std::array<int, 4> kSizes = {10, 20, 50, 0};

protected:
    void load() override;

private:
    void buildLayout();
    void fillCategories();
    // Shows which categories have questions in the chosen exams, and what matches.
    void refresh();
    void tickDefaultCategories();
    // The objectives of the current category, each with its questions here.
    void fillObjectives();
    void showObjectiveCounts();
    void openOnRequestedSource();

    session::ExamSession& session_;
    QLabel* lblHeading;
    QLabel* lblIntro;
    QGroupBox* fraExams;
    std::array<QRadioButton*, 4> optExam; // all three, then exams 1 to 3
    QButtonGroup* exams_;
    QLabel* lblCategories;
    QListWidget* lstCategories;
    QLabel* lblTicked;
    QLabel* lblObjectives;
    QListWidget* lstObjectives;
    QCheckBox* chkPool;
    QGroupBox* fraSource;
    // In the order offered: new, due, missed, all (drill::Source).
    std::array<QRadioButton*, 4> optSource;
    QButtonGroup* sources_;
    QLabel* lblMissedReason;
    QGroupBox* fraSize;
    std::array<QRadioButton*, 4> optSize;
    QButtonGroup* sizes_;
    QLabel* lblMatching;
    QPushButton* cmdStart;
    QPushButton* cmdCancel;

    std::optional<DrillSource> source_;
    std::set<QString> leftOutObjectives_;
    int matching_ = -1;
    bool filling_ = false;
};

} // namespace drill
