#include "review/ReviewLaunch.h"

namespace review {

void openReview(int examNumber) {
    // The review windows are not part of the program yet.
    static_cast<void>(examNumber);
}

} // namespace review
