#include "progress/AttemptsModel.h"

#include "progress/ProgressFigures.h"
#include "results/Scoring.h"

#include <QFontMetrics>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace progress {
namespace {

// A name typed with line breaks shows on one line; its tool tip keeps it whole.
QString oneLine(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

void AttemptsModel::setAttempts(std::vector<history::Attempt> attempts) {
    beginResetModel();
    attempts_ = std::move(attempts);
    endResetModel();
}

const history::Attempt& AttemptsModel::attempt(int row) const {
    return attempts_.at(static_cast<size_t>(row));
}

int AttemptsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(attempts_.size());
}

int AttemptsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString AttemptsModel::dateText(const QDateTime& when) {
    const QLocale locale = QLocale::system();
    return scoring::dateText(when.date(), locale) + QLatin1Char(' ') +
           scoring::timeText(when.time(), locale);
}

QString AttemptsModel::verdictText(bool passed) {
    return passed ? QStringLiteral("Passed") : QStringLiteral("Failed");
}

QString AttemptsModel::text(const history::Attempt& attempt, int column) const {
    switch (column) {
    case Date:
        return dateText(attempt.endedAt);
    case Exam:
        return examName(attempt.exam);
    case Name:
        return attempt.candidate;
    case Score:
        return scoring::onScoreScale(attempt.score);
    case Verdict:
        return verdictText(attempt.passed);
    case TimeUsed:
        return history::durationText(attempt.secondsUsed);
    default:
        return {};
    }
}

int AttemptsModel::widestText(int column, const QFontMetrics& metrics) const {
    int widest = 0;
    if (column == Date) {
        // The date and the time measured apart: ten thousand attempts share far fewer days
        // and times of day than they are, and each text is made by the locale only once.
        const QLocale locale = QLocale::system();
        QSet<QDate> days;
        QSet<QTime> times;
        int widestDay = 0;
        int widestTime = 0;
        for (const history::Attempt& attempt : attempts_) {
            const QDate day = attempt.endedAt.date();
            if (!days.contains(day)) {
                days.insert(day);
                widestDay =
                    std::max(widestDay, metrics.horizontalAdvance(scoring::dateText(day, locale)));
            }
            const QTime time = attempt.endedAt.time();
            if (!times.contains(time)) {
                times.insert(time);
                widestTime = std::max(widestTime,
                                      metrics.horizontalAdvance(scoring::timeText(time, locale)));
            }
        }
        return attempts_.empty()
                   ? 0
                   : widestDay + metrics.horizontalAdvance(QLatin1Char(' ')) + widestTime;
    }
    QSet<QString> measured;
    for (const history::Attempt& attempt : attempts_) {
        const QString shown = oneLine(text(attempt, column));
        if (measured.contains(shown))
            continue;
        measured.insert(shown);
        widest = std::max(widest, metrics.horizontalAdvance(shown));
    }
    return widest;
}

QVariant AttemptsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const history::Attempt& shown = attempt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return oneLine(text(shown, index.column()));
    case Qt::ToolTipRole:
        return text(shown, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == Score || index.column() == TimeUsed
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant AttemptsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Date:
        return QStringLiteral("Date");
    case Exam:
        return QStringLiteral("Exam");
    case Name:
        return QStringLiteral("Name");
    case Score:
        return QStringLiteral("Score");
    case Verdict:
        return QStringLiteral("Verdict");
    case TimeUsed:
        return QStringLiteral("Time used");
    default:
        return {};
    }
}

} // namespace progress
