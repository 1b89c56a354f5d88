#include "exam/ExamLaunch.h"

#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "session/ExamSession.h"
#include "session/Windows.h"

namespace exam {

void startPracticeExam(session::ExamSession& session, int examNumber) {
    session.startPracticeExam(examNumber);
    const std::optional<QString> name = platform::desktop().inputBox(
        platform::Forms::find(windows::Form1), QStringLiteral("Please Type your Name"),
        QStringLiteral("Type_Name"), QStringLiteral("Candidate's Name"));
    // A cancelled box gives the empty name; the launch goes on all the same.
    session.CandidateName = name.value_or(QString());
    platform::Forms::show(windows::frmSplash);
}

} // namespace exam
