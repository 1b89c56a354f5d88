#include "review/ReviewLaunch.h"

#include "data/Module1.h"
#include "platform/Forms.h"
#include "review/ReviewWindow.h"

namespace review {

void openReview(int examNumber) {
    const ReviewExam* review = reviewExam(examNumber);
    if (review == nullptr)
        return;
    Module1::ExamMode = review->examMode;
    platform::Forms::show(QString::fromLatin1(review->formName));
    platform::Forms::hide(QStringLiteral("Form1"));
}

} // namespace review
