#include "exam/ClockWarning.h"

#include "data/ExamConstants.h"
#include "platform/Controls.h"

#include <QAccessible>
#include <QLabel>
#include <QRegularExpression>

#include <array>

namespace exam {
namespace {

struct Stage {
    int fromSecondsLeft;
    const char* line;
    QColor ground;
};

// In the order they begin; each holds until the next one begins. The clock shows whole
// seconds and the line holds for minutes, so it says "less than", which stays true.
const std::array<Stage, 2> kStages = {{
    {10 * exam_constants::kSecondsPerMinute, "Less than 10 minutes left", QColor(255, 230, 150)},
    {5 * exam_constants::kSecondsPerMinute, "Less than 5 minutes left", QColor(255, 192, 192)},
}};

const QColor kDarkRed(128, 0, 0);
const QString kClockName = QStringLiteral("Time left");
const QString kLineName = QStringLiteral("Time warning");

// A reading such as 01:29:59; before the first tick the clock shows a placeholder instead.
bool isTime(const QString& reading) {
    static const QRegularExpression time(QStringLiteral("^\\d+:\\d\\d:\\d\\d$"));
    return time.match(reading).hasMatch();
}

} // namespace

void presentClock(QLabel& caption, QLabel& clock, QLabel& line) {
    line.setTextFormat(Qt::PlainText);
    for (QLabel* shown : {&clock, &line}) {
        platform::setBold(*shown);
        platform::setTextColour(*shown, kDarkRed);
    }
    platform::describe(&caption, QStringLiteral("Time Left:"),
                       QStringLiteral("Caption of the clock"));
    // The names carry what is shown; they change with it (ClockWarning).
    platform::describe(&clock, kClockName,
                       QStringLiteral("Hours, minutes and seconds left in the exam"));
    platform::describe(&line, kLineName, QStringLiteral("Says when little time is left"));
    // Without a warning there is nothing to see or hear.
    line.setVisible(!line.text().isEmpty());
}

ClockWarning::ClockWarning(QLabel& clock, QLabel& line) : clock_(clock), line_(line) {}

void ClockWarning::show(const QString& reading, int secondsLeft) {
    clock_.setText(reading);
    clock_.setAccessibleName(isTime(reading) ? QStringLiteral("%1: %2").arg(kClockName, reading)
                                             : kClockName);
    int stage = 0;
    for (const Stage& begun : kStages)
        stage += secondsLeft <= begun.fromSecondsLeft ? 1 : 0;
    if (stage != stage_)
        showStage(stage);
}

void ClockWarning::showStage(int stage) {
    stage_ = stage;
    if (stage == 0) {
        clock_.setAutoFillBackground(false);
        line_.clear();
        line_.setAccessibleName(kLineName);
        line_.setVisible(false);
        return;
    }
    const Stage& shown = kStages[static_cast<std::size_t>(stage - 1)];
    QPalette colours = clock_.palette();
    colours.setColor(QPalette::Window, shown.ground);
    clock_.setPalette(colours);
    // The ground alone changes: the clock keeps its size, so nothing beside it moves.
    clock_.setAutoFillBackground(true);
    const QString words = QString::fromUtf8(shown.line);
    line_.setText(words);
    line_.setAccessibleName(words);
    line_.setVisible(true);
    // A screen reader says it at once, as a sighted candidate sees it; only the window in
    // front speaks, so that it is not heard twice.
    if (line_.window()->isVisible()) {
        QAccessibleEvent alert(&line_, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

} // namespace exam
