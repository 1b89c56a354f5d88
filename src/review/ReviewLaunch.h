#pragma once

namespace session {
class ExamSession;
}

namespace review {

// Review > Review Exam #k: opens the review window of exam k (1, 2 or 3).
void openReview(session::ExamSession& session, int examNumber);

} // namespace review
