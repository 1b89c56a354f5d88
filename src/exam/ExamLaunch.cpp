#include "exam/ExamLaunch.h"

namespace exam {

void startPracticeExam(int examNumber) {
    // The launch windows are not part of the program yet.
    static_cast<void>(examNumber);
}

} // namespace exam
