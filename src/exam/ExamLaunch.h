#pragma once

namespace session {
class ExamSession;
}

namespace exam {

// Exam > Kortane+ Practice Exam #k: starts the launch of practice exam k (1, 2 or 3).
void startPracticeExam(session::ExamSession& session, int examNumber);

} // namespace exam
