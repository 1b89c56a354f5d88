#pragma once

namespace exam {

// Exam > Kortane+ Practice Exam #k: starts the launch of practice exam k (1, 2 or 3).
void startPracticeExam(int examNumber);

} // namespace exam
