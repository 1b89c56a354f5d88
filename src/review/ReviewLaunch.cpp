/*
 * Starts the review of exam 1, 2 or 3. Any other number does nothing. Otherwise the session takes
 * the review code first, then the review window is shown and the main window hidden.
 */
#include "review/ReviewLaunch.h"

#include "platform/Forms.h"
#include "review/ReviewWindow.h"
#include "session/ExamSession.h"
#include "session/Windows.h"

namespace review {

void openReview(session::ExamSession& session, int examNumber) {
    const ReviewExam* review = reviewExam(examNumber);
    if (review == nullptr)
        return;
    session.startReview(examNumber);
    platform::Forms::show(review->form);
    platform::Forms::hide(windows::Form1);
}

} // namespace review
