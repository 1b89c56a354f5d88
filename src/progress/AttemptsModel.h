#pragma once

#include "data/History.h"

#include <QAbstractTableModel>

class QFontMetrics;

#include <vector>

namespace progress {

// The attempts of the history as a table, newest first: date, exam, name, score, verdict
// and time used. A model, so that ten thousand attempts cost a view no more than ten.
class AttemptsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Date, Exam, Name, Score, Verdict, TimeUsed, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setAttempts(std::vector<history::Attempt> attempts);
    const history::Attempt& attempt(int row) const;
    int attemptCount() const { return static_cast<int>(attempts_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The width of the widest text a column shows, over every attempt (not only those a
    // view has measured), in `metrics`.
    int widestText(int column, const QFontMetrics& metrics) const;

    // How a cell shows the end of an attempt and its verdict.
    static QString dateText(const QDateTime& when);
    static QString verdictText(bool passed);

private:
    QString text(const history::Attempt& attempt, int column) const;

    std::vector<history::Attempt> attempts_;
};

} // namespace progress
