#include "exam/ClockWarning.h"

#include "data/ExamConstants.h"
#include "platform/Controls.h"

#include <QAccessible>
#include <QLabel>

#include <array>

namespace exam {
namespace {

struct Stage {
    int fromSecondsLeft;
    const char* line;
    QColor ground;
};

// In the order they begin; each holds until the next one begins.
const std::array<Stage, 2> kStages = {{
    {10 * exam_constants::kSecondsPerMinute, "\u26A0 10 minutes left", QColor(255, 230, 150)},
    {5 * exam_constants::kSecondsPerMinute, "\u26A0 5 minutes left", QColor(255, 192, 192)},
}};

const QColor kDarkRed(128, 0, 0);

} // namespace

void presentClock(QLabel& caption, QLabel& clock, QLabel& line) {
    line.setTextFormat(Qt::PlainText);
    for (QLabel* shown : {&clock, &line}) {
        platform::setBold(*shown);
        platform::setTextColour(*shown, kDarkRed);
    }
    platform::describe(&caption, QStringLiteral("Time Left:"),
                       QStringLiteral("Caption of the clock"));
    platform::describe(&clock, QStringLiteral("Time left"),
                       QStringLiteral("Hours, minutes and seconds left in the exam"));
    platform::describe(&line, QStringLiteral("Time warning"),
                       QStringLiteral("Says when little time is left"));
}

ClockWarning::ClockWarning(QLabel& clock, QLabel& line) : clock_(clock), line_(line) {}

void ClockWarning::update(int secondsLeft) {
    int stage = 0;
    for (const Stage& begun : kStages)
        stage += secondsLeft <= begun.fromSecondsLeft ? 1 : 0;
    if (stage != stage_)
        showStage(stage);
}

QString ClockWarning::text() const {
    return line_.text();
}

void ClockWarning::showStage(int stage) {
    stage_ = stage;
    if (stage == 0) {
        clock_.setAutoFillBackground(false);
        line_.clear();
        return;
    }
    const Stage& shown = kStages[static_cast<std::size_t>(stage - 1)];
    QPalette colours = clock_.palette();
    colours.setColor(QPalette::Window, shown.ground);
    clock_.setPalette(colours);
    // The ground alone changes: the clock keeps its size, so nothing beside it moves.
    clock_.setAutoFillBackground(true);
    line_.setText(QString::fromUtf8(shown.line));
    // A screen reader says it at once, as a sighted candidate sees it.
    QAccessibleEvent alert(&line_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace exam
