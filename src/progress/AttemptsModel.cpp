#include "progress/AttemptsModel.h"

#include "progress/ProgressFigures.h"
#include "results/Scoring.h"

#include <QFontMetrics>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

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

// Up to this many different texts are each measured; of more, only those that may be the
// widest. Measuring a text lays it out (shaping): for ten thousand names that is most of
// the time the window takes to open.
constexpr qsizetype kMeasuredWhole = 256;
// Of more texts, at least this many of the widest by estimate are measured, and after them
// every one whose estimate comes within kEstimateSlack of the widest measured, up to
// kMostMeasured in all.
constexpr qsizetype kLeastMeasured = 16;
constexpr qsizetype kMostMeasured = 256;
// How far a text's laid-out width may exceed the sum of its characters' widths, each
// rounded to whole pixels, as a share of that sum and in pixels.
constexpr double kEstimateShare = 0.1;
constexpr int kEstimateSlack = 2;

// The width of the widest of `texts` in `metrics`. Many texts are first estimated by the
// sum of their characters' widths, each character measured once; the texts that may be
// the widest by that estimate are measured as laid out.
int widestOf(const QStringList& texts, const QFontMetrics& metrics) {
    int widest = 0;
    if (texts.size() <= kMeasuredWhole) {
        for (const QString& text : texts)
            widest = std::max(widest, metrics.horizontalAdvance(text));
        return widest;
    }
    QHash<char16_t, int> advances;
    std::vector<std::pair<int, qsizetype>> estimates;
    estimates.reserve(static_cast<size_t>(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        int sum = 0;
        for (const QChar c : texts[i]) {
            auto found = advances.constFind(c.unicode());
            if (found == advances.constEnd())
                found = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
            sum += *found;
        }
        estimates.emplace_back(sum, i);
    }
    std::sort(estimates.begin(), estimates.end(), std::greater<>());
    for (qsizetype measured = 0;
         measured < static_cast<qsizetype>(estimates.size()) && measured < kMostMeasured;
         ++measured) {
        const auto& [estimate, index] = estimates[static_cast<size_t>(measured)];
        if (measured >= kLeastMeasured && estimate * (1 + kEstimateShare) + kEstimateSlack < widest)
            break;
        widest = std::max(widest, metrics.horizontalAdvance(texts[index]));
    }
    return widest;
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
    if (column == Date) {
        // The date and the time measured apart: ten thousand attempts share far fewer days
        // and times of day than they are, and each text is made by the locale only once.
        const QLocale locale = QLocale::system();
        QSet<QDate> days;
        QSet<QTime> times;
        QStringList dayTexts;
        QStringList timeTexts;
        for (const history::Attempt& attempt : attempts_) {
            const QDate day = attempt.endedAt.date();
            if (!days.contains(day)) {
                days.insert(day);
                dayTexts << scoring::dateText(day, locale);
            }
            const QTime time = attempt.endedAt.time();
            if (!times.contains(time)) {
                times.insert(time);
                timeTexts << scoring::timeText(time, locale);
            }
        }
        return attempts_.empty()
                   ? 0
                   : widestOf(dayTexts, metrics) + metrics.horizontalAdvance(QLatin1Char(' ')) +
                         widestOf(timeTexts, metrics);
    }
    QSet<QString> seen;
    QStringList texts;
    for (const history::Attempt& attempt : attempts_) {
        QString shown = oneLine(text(attempt, column));
        if (seen.contains(shown))
            continue;
        seen.insert(shown);
        texts << std::move(shown);
    }
    return widestOf(texts, metrics);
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
