/*
 * Maps exam numbers 1 to 3 to their per-exam window ids by index; std::array::at throws
 * std::out_of_range for any other number.
 */
#include "session/Windows.h"

#include <array>
#include <cstddef>

namespace windows {
namespace {

FormId ofExam(const std::array<FormId, 3>& perExam, int exam) {
    return perExam.at(static_cast<std::size_t>(exam - 1));
}

} // namespace

FormId wrongAnswers(int exam) {
    return ofExam({Form41, Form42, Form43}, exam);
}

FormId review(int exam) {
    return ofExam({Form11, Form12, Form13}, exam);
}

} // namespace windows
