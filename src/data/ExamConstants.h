#pragma once

#include <QString>

// The fixed numbers of a practice exam. Every place that needs one of them uses these.
namespace exam_constants {

inline constexpr int kQuestionsPerExam = 71;
inline constexpr int kMinutesPerExam = 90;
inline constexpr int kPassScore = 750;
inline constexpr int kScoreScale = 1000;
inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kClockTickMilliseconds = 1000;

// Program version 2.06: major 2, minor 6, revision 0.
inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 6;
inline constexpr int kVersionRevision = 0;

// The version as the windows show it: "Version 2.6.0".
inline QString versionText() {
    return QStringLiteral("Version %1.%2.%3")
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(kVersionRevision);
}

} // namespace exam_constants
