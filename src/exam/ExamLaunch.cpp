#include "exam/ExamLaunch.h"

#include "data/Module1.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"

namespace exam {

void startPracticeExam(int examNumber) {
    Module1::ExamMode = examNumber;
    const std::optional<QString> name = platform::desktop().inputBox(
        platform::Forms::find(QStringLiteral("Form1")), QStringLiteral("Please Type your Name"),
        QStringLiteral("Type_Name"), QStringLiteral("Candidate's Name"));
    // A cancelled box gives the empty name; the launch goes on all the same.
    Module1::CandidateName = name.value_or(QString());
    platform::Forms::show(QStringLiteral("frmSplash"));
}

} // namespace exam
