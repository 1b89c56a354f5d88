#pragma once

#include <functional>

namespace question {

class DataView;

enum class Step { Next, Previous };

// Next Question and Previous Question of every window that shows one question at a
// time: the view moves one row, and a step past either end is taken back at once, so the
// last (or first) question stays on screen. `moved` hears of each move with +1 for a
// move forward and -1 for a move back, the move that takes a step back included, so a
// window re-arranges its choices and keeps its question counter with the view.
void step(DataView& view, Step direction, const std::function<void(int)>& moved = {});

} // namespace question
