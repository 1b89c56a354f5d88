#pragma once

#include "platform/Form.h"
#include "platform/FormId.h"
#include "question/DataView.h"

#include <QString>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace question {
class QuestionPanel;
}

namespace session {
class ExamSession;
}

namespace results {

// What sets the wrong-answer window of one practice exam apart from the other two.
struct WrongAnswerExam {
    int exam;
    platform::FormId form;
    QString caption;
    // The view's stored record source, replaced at load and never opened.
    QString storedSource;
    const char* candidateHeadingName;
    QString candidateHeading;
    // The candidate's check boxes and their columns, one per choice, top to bottom.
    std::array<const char*, 4> candidateBoxNames;
    std::array<QString, 4> candidateColumns;
    // The columns of the key's check boxes Chk1, chk2, ch3, Ch4.
    std::array<QString, 4> keyColumns;
};

// The table of the three exams (1, 2, 3).
const WrongAnswerExam& wrongAnswerExam(int exam);

// The review of the wrongly answered questions of one exam (Form41, Form42, Form43): one
// question at a time with the key's marks on the left of the choices, the candidate's on
// the right, the explanation and the category. Read-only: nothing here changes the bank.
class WrongAnswerWindow final : public platform::Form {
    Q_OBJECT
public:
    WrongAnswerWindow(const WrongAnswerExam& exam, session::ExamSession& session);

    void cmdNextQ_Click();
    void cmdPrevQ_Click();
    void Picture1_Click();
    void cmdPrintQ_Click();
    void cmdScoreRep_Click();

protected:
    void load() override;
    // Closing by the frame goes back to the score sheet, as Score Report does.
    void frameClosed() override;

private:
    void buildLayout();
    void showFirstQuestion();

    const WrongAnswerExam& exam_;
    session::ExamSession& session_;
    question::DataView iis;

    QLabel* lblAnsEspl;
    QLabel* LblCorrect;
    QLabel* candidateHeading_;
    question::QuestionPanel* panel_ = nullptr;
    QLabel* explanationCaption_;
    QPlainTextEdit* Text6;
    QLabel* lblObjective;
    QLabel* categoryCaption_;
    QLineEdit* Text7;
    QPushButton* Picture1;
    QPushButton* cmdPrevQ;
    QPushButton* cmdNextQ;
    QPushButton* cmdPrintQ;
    QPushButton* cmdScoreRep;
};

} // namespace results
