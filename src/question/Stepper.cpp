/*
 * Moves the view one row in the chosen direction and, when that lands past an end, moves it
 * straight back, reporting every move to the caller.
 */
#include "question/Stepper.h"

#include "question/DataView.h"

namespace question {

void step(DataView& view, Step direction, const std::function<void(int)>& moved) {
    const bool forward = direction == Step::Next;
    const auto tell = [&moved](int way) {
        if (moved)
            moved(way);
    };
    forward ? view.moveNext() : view.movePrevious();
    tell(forward ? 1 : -1);
    if (forward ? view.eof() : view.bof()) {
        forward ? view.movePrevious() : view.moveNext();
        tell(forward ? -1 : 1);
    }
}

} // namespace question
