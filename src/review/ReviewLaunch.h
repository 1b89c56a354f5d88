#pragma once

namespace review {

// Review > Review Exam #k: opens the review window of exam k (1, 2 or 3).
void openReview(int examNumber);

} // namespace review
