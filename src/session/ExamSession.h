#pragma once

#include "platform/FormId.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

namespace session {

// A question of a drill: its exam (1 to 3) and ID.
struct DrillQuestion {
    int exam = 0;
    qlonglong id = 0;
    friend bool operator==(const DrillQuestion& a, const DrillQuestion& b) {
        return a.exam == b.exam && a.id == b.id;
    }
};

// What the windows of one run share, and nothing else is shared: which practice exam,
// review or wrong-answer review is active, the candidate's name, the current question
// number, the exhibit asked for, and the fixed exam parameters once they are set. The
// program's start creates one session for the whole run and every window receives it.
// Nothing here is saved; a value not yet set reads as 0 or as empty text.
class ExamSession {
public:
    // The active exam or review as the ExamMode code: 0 for none, 1 to 3 for practice
    // exam #1 to #3, 11, 22 or 33 for the review of exam #1, #2 or #3.
    int ExamMode() const { return examMode_; }
    // The exam (1 to 3) whose wrong-answer window was opened since the last score-sheet
    // Exit; 0 for none.
    int WrongAnswersExam() const { return wrongAnswersExam_; }

    // Exam menu: practice exam #1, #2 or #3 becomes the active one.
    void startPracticeExam(int exam);
    // Review menu: the review of exam #1, #2 or #3 (ExamMode 11, 22, 33).
    void startReview(int exam);
    // A wrong-answer window of exam #1, #2 or #3 opened.
    void openWrongAnswers(int exam);
    // The score sheet's Exit: question number, wrong-answer exam and exam mode back to 0,
    // in that order. Name and fixed parameters keep their values.
    void endExam();
    // Everything unset, as at the program's start.
    void reset();

    // Practice exam #1 to #3 is active.
    bool isPracticeExam() const;
    // The active practice exam (1 to 3), or 0.
    int practiceExam() const;
    // The exam (1 to 3) under review, or 0.
    int reviewExam() const;

    // A drill is a mode of its own beside ExamMode, which it leaves as it is: the drill
    // set-up starts one with the questions in the order they are asked, the drill window
    // ends it as it closes.
    void startDrill(std::vector<DrillQuestion> questions);
    void endDrill();
    bool isDrilling() const { return drilling_; }
    const std::vector<DrillQuestion>& drillQuestions() const { return drillQuestions_; }
    // The seed of a drill's shuffle; unset, each shuffle is seeded from the clock. Tests fix
    // it to ask in a known order.
    std::optional<std::uint64_t> DrillSeed;
    // The source the drill set-up is asked to open on ("due": the questions due for
    // review), set by the window that opens it; the set-up reads it and clears it.
    QString drillSourceRequest;
    // The moment the study figures are worked out at; unset, the clock's. Tests fix it.
    std::optional<QDateTime> StudyNow;

    // The windows the exhibit window's Return shows. During a drill, the drill window alone.
    // Otherwise, in this order: the review window of ExamMode 11, 22 or 33, then for exams
    // 1, 2, 3 in turn the wrong-answer window of WrongAnswersExam k, or else the exam window
    // when ExamMode is k.
    std::vector<platform::FormId> exhibitReturnWindows() const;

    // The text confirmed in the Exam menu's name prompt; empty when it was cancelled.
    QString CandidateName;
    // The number of the exam window's current question; 0 when no exam runs.
    int QuestionNumber = 0;
    // The diagram1 value of the question looked up last: the exhibit asked for. Null or
    // empty means no exhibit.
    QVariant ExhibitPicturePath;
    bool hasExhibit() const;
    // The exam window's exhibit beside the question as the candidate left it: shown or not,
    // and the share of the width it takes (0 until the divider is dragged).
    bool ExhibitBesideQuestion = false;
    double ExhibitPaneShare = 0;

    // Time allowed for a practice exam, in minutes; SetExamMinutes sets it to 90.
    int ExamMinutes = 0;
    void SetExamMinutes();
    // Number of questions in a practice exam, used by the score; 71 once scored.
    int ExamQuestionCount = 0;
    // The pass mark on the 1000-point scale; 750 once the score sheet has shown it.
    int PassScore = 0;
    // The seconds the exam clock counted in the practice exam that ended last, paused
    // time left out; the exam window sets it as the exam ends, and the score sheet keeps
    // it in the progress history.
    int ExamSecondsUsed = 0;

    // How the question windows show their texts: the size of the question and choice texts
    // in percent of their designed size, and the colour scheme (0 Standard, 1 Dark, 2 High
    // contrast). Read from the bank's settings once per run (DisplayRead), kept there when
    // the candidate changes them.
    int TextSizePercent = 100;
    int ColourScheme = 0;
    bool DisplayRead = false;

private:
    int examMode_ = 0;
    int wrongAnswersExam_ = 0;
    bool drilling_ = false;
    std::vector<DrillQuestion> drillQuestions_;
};

} // namespace session
