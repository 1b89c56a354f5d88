/*
 * Turns a question's objective into one plain-text line and shows it in a label that starts
 * hidden; showObjective opens a connection on each call and treats a BankError like a question
 * without an objective.
 */
#include "question/ObjectiveLine.h"

#include "data/BankError.h"
#include "data/Connection.h"
#include "data/Objectives.h"

#include <QLabel>

namespace question {

QString objectiveLine(const data::objectives::Objective& objective) {
    return QStringLiteral("Objective %1: %2").arg(objective.number, objective.title);
}

void showObjective(QLabel& label, int exam, qlonglong id) {
    std::optional<data::objectives::Objective> objective;
    try {
        data::Connection connection = data::Connection::open();
        objective = data::objectives::objectiveOf(connection.database(), exam, id);
    } catch (const data::BankError&) {
        objective.reset();
    }
    // Text and visibility follow the same optional, so a label reused for the next question never
    // keeps the previous line.
    label.setText(objective ? objectiveLine(*objective) : QString());
    label.setVisible(objective.has_value());
}

QLabel* objectiveLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblObjective"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setVisible(false);
    return label;
}

} // namespace question
