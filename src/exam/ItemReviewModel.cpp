/*
 * Turns each drawn question's row into an ItemState, counts those states, and words the counts for
 * the summary and the end-of-exam question. The model keeps every item in items_ and, in shown_,
 * the indexes of the items the filter passes. shown_ is rebuilt inside a model reset on both
 * setItems and setFilter, so a view row always maps through shown_ to an item. data answers per
 * column with text, accessible text, alignment and foreground colour. incompleteColour searches
 * for a lightness that stays readable on both list grounds.
 */
#include "exam/ItemReviewModel.h"

#include "data/QuestionStem.h"
#include "data/QuestionTimeTable.h"
#include "question/DisplayTools.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace exam {
namespace {

// Each symbol travels with its word; the accessible role gives the word without the symbol.
const QString kAnswered = QStringLiteral("\u2713 Answered");
const QString kUnanswered = QStringLiteral("\u25CB Unanswered");
const QString kMarked = QStringLiteral("\u2691 Marked for review");
const QString kIncomplete = QStringLiteral("\u25D0 Incomplete");

// A count of 1 gives "1 question is unanswered", and 3 gives "3 questions are unanswered"; 0 takes
// the plural form, "0 questions are unanswered".
QString questions(int count, const char* one, const char* many) {
    return count == 1 ? QStringLiteral("1 question %1").arg(QLatin1String(one))
                      : QStringLiteral("%1 questions %2").arg(count).arg(QLatin1String(many));
}

// Incomplete lets through both the unanswered and the incomplete items; All, and any value not
// listed, falls through to true.
bool passes(const ItemState& item, ItemFilter filter) {
    switch (filter) {
    case ItemFilter::Unanswered:
        return !item.answered;
    case ItemFilter::Marked:
        return item.marked;
    case ItemFilter::Incomplete:
        return !item.answered || item.incomplete;
    case ItemFilter::All:
        break;
    }
    return true;
}

} // namespace

ItemState itemState(int number, qlonglong id, const QString& text, const QString& type, int marks,
                    bool marked, int seconds) {
    ItemState item;
    item.number = number;
    item.id = id;
    // answered is true for every state except Unanswered, so an incomplete item has both answered
    // and incomplete set.
    const data::stem::AnswerState state = data::stem::answerState(text, type, marks);
    item.answered = state != data::stem::AnswerState::Unanswered;
    item.incomplete = state == data::stem::AnswerState::Incomplete;
    item.marked = marked;
    item.words = data::stem::firstWords(text);
    item.seconds = seconds;
    return item;
}

ItemCounts countItems(const std::vector<ItemState>& items) {
    ItemCounts counts;
    counts.total = static_cast<int>(items.size());
    for (const ItemState& item : items) {
        // Only full answers count here, because incomplete items also carry answered. With 10
        // items, 6 in full and 2 incomplete, this gives answered 6 and incomplete 2, so
        // unanswered() is 10 - 6 - 2 = 2.
        counts.answered += item.answered && !item.incomplete ? 1 : 0;
        counts.incomplete += item.incomplete ? 1 : 0;
        counts.marked += item.marked ? 1 : 0;
    }
    return counts;
}

QString summaryText(const ItemCounts& counts) {
    // With total 71, answered 12, incomplete 3 and marked 2, this gives "71 questions: 12
    // answered, 56 unanswered, 2 marked for review, 3 incomplete."
    const QString incomplete = counts.incomplete > 0
                                   ? QStringLiteral(", %1 incomplete").arg(counts.incomplete)
                                   : QString();
    return QStringLiteral("%1: %2 answered, %3 unanswered, %4 marked for review%5.")
        .arg(counts.total == 1 ? QStringLiteral("1 question")
                               : QStringLiteral("%1 questions").arg(counts.total))
        .arg(counts.answered)
        .arg(counts.unanswered())
        .arg(counts.marked)
        .arg(incomplete);
}

// The unanswered and marked lines always appear, even when their count is 0; the incomplete line
// appears only when its count is above 0.
QString endConfirmation(const ItemCounts& counts) {
    QString question = QStringLiteral("Do you really want to end the exam?\n\n%1.\n")
                           .arg(questions(counts.unanswered(), "is unanswered", "are unanswered"));
    if (counts.incomplete > 0)
        question +=
            questions(counts.incomplete, "is incomplete", "are incomplete") + QLatin1String(".\n");
    return question + questions(counts.marked, "is marked for review", "are marked for review") +
           QLatin1Char('.');
}

// Under All this sentence appears only when the exam has no items, since All passes every item.
QString emptyFilterText(ItemFilter filter) {
    switch (filter) {
    case ItemFilter::Unanswered:
        return QStringLiteral("No question is unanswered.");
    case ItemFilter::Marked:
        return QStringLiteral("No question is marked for review.");
    case ItemFilter::Incomplete:
        return QStringLiteral("No question is unanswered or incomplete.");
    case ItemFilter::All:
        break;
    }
    return QStringLiteral("The exam has no questions.");
}

QColor incompleteColour(const QPalette& palette) {
    const QColor grounds[] = {palette.color(QPalette::Active, QPalette::Base),
                              palette.color(QPalette::Active, QPalette::AlternateBase)};
    // A Base luminance below 0.18 counts as a dark ground. The search then walks lighter (128,
    // 134, … 254) on a dark ground and darker (128, 122, … 2) otherwise, stopping at the first
    // colour that reaches 4.5:1 on both grounds. If none does, the palette's Text colour is
    // returned.
    const bool darkGround = question::relativeLuminance(grounds[0]) < 0.18;
    // From a middle lightness away from the ground, until the word reads on both grounds.
    for (int lightness = 128; lightness >= 0 && lightness <= 255;
         lightness += darkGround ? 6 : -6) {
        const QColor colour = QColor::fromHsl(285, 170, lightness);
        if (question::contrastRatio(colour, grounds[0]) >= 4.5 &&
            question::contrastRatio(colour, grounds[1]) >= 4.5)
            return colour;
    }
    return palette.color(QPalette::Active, QPalette::Text);
}

ItemReviewModel::ItemReviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void ItemReviewModel::setItems(std::vector<ItemState> items) {
    // The reset wraps applyFilter so views never read shown_ while it is being rebuilt.
    beginResetModel();
    items_ = std::move(items);
    applyFilter();
    endResetModel();
}

void ItemReviewModel::setFilter(ItemFilter filter) {
    beginResetModel();
    filter_ = filter;
    applyFilter();
    endResetModel();
}

void ItemReviewModel::applyFilter() {
    // Rebuilt in items_ order, so the shown rows keep the exam's order.
    shown_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (passes(items_[i], filter_))
            shown_.push_back(static_cast<int>(i));
    }
}

const ItemState& ItemReviewModel::itemAt(int row) const {
    // Both lookups use at(), so a row outside shown_ throws std::out_of_range instead of reading
    // out of bounds.
    return items_.at(static_cast<std::size_t>(shown_.at(static_cast<std::size_t>(row))));
}

int ItemReviewModel::rowOfNumber(int number) const {
    // A linear scan that returns the first shown row with that number, or -1 when the question is
    // filtered out or absent.
    for (std::size_t row = 0; row < shown_.size(); ++row) {
        if (items_[static_cast<std::size_t>(shown_[row])].number == number)
            return static_cast<int>(row);
    }
    return -1;
}

int ItemReviewModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no rows beneath it.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int ItemReviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ItemReviewModel::data(const QModelIndex& index, int role) const {
    // Rows past the end return an empty value before itemAt's checked access is reached.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ItemState& item = itemAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case kNumberColumn:
            return QString::number(item.number);
        case kAnswerColumn:
            // incomplete is tested before answered, because an incomplete item also has answered
            // set.
            return item.incomplete ? kIncomplete : item.answered ? kAnswered : kUnanswered;
        case kReviewColumn:
            return item.marked ? kMarked : QString();
        case kTimeColumn:
            return data::question_times::timeText(item.seconds);
        case kQuestionColumn:
            return item.words;
        default:
            return {};
        }
    case Qt::AccessibleTextRole:
        // Each cell says what its own column shows, in words without the symbols; an empty
        // review cell says that the question is not marked.
        switch (index.column()) {
        case kNumberColumn:
            return QStringLiteral("Question %1").arg(item.number);
        case kAnswerColumn:
            return item.incomplete ? QStringLiteral("Incomplete")
                   : item.answered ? QStringLiteral("Answered")
                                   : QStringLiteral("Unanswered");
        case kReviewColumn:
            return item.marked ? QStringLiteral("Marked for review")
                               : QStringLiteral("Not marked for review");
        case kTimeColumn:
            return QStringLiteral("Time spent %1")
                .arg(data::question_times::timeText(item.seconds));
        case kQuestionColumn:
            return item.words;
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        // The number and time columns are right-aligned; all other columns are left-aligned.
        return index.column() == kNumberColumn || index.column() == kTimeColumn
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Colour goes with the symbol and the word, never alone.
        if (index.column() == kAnswerColumn && item.incomplete)
            return QBrush(incompleteColour(QGuiApplication::palette()));
        // The unanswered and marked colours pass through designedIn with the shown scheme; any
        // other cell returns an empty value and keeps the view's default colour.
        if (index.column() == kAnswerColumn && !item.answered)
            return QBrush(question::designedIn(QColor(160, 60, 0), question::shownScheme()));
        if (index.column() == kReviewColumn && item.marked)
            return QBrush(question::designedIn(QColor(0, 70, 160), question::shownScheme()));
        return {};
    default:
        return {};
    }
}

QVariant ItemReviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display headers are answered here; every other request goes to the base
    // class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case kNumberColumn:
        return QStringLiteral("Question");
    case kAnswerColumn:
        return QStringLiteral("Answer");
    case kReviewColumn:
        return QStringLiteral("Review");
    case kTimeColumn:
        return QStringLiteral("Time");
    case kQuestionColumn:
        return QStringLiteral("Question begins");
    default:
        return {};
    }
}

} // namespace exam
