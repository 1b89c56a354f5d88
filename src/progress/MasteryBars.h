#pragma once

#include "study/StudyModel.h"

#include <QWidget>

#include <vector>

namespace progress {

// The categories' mastery as bars, one a row in the order given (weakest first), each
// with its 80 % interval as a whisker, the weak threshold as a dashed line, and a legend
// that names every mark. Painted here rather than in the charts plugin: it needs nothing
// of Qt Charts, and its names column is measured from every name so that none is cut.
class MasteryBars final : public QWidget {
    Q_OBJECT
public:
    explicit MasteryBars(QWidget* parent = nullptr);

    void setMastery(std::vector<study::Mastery> categories);
    const std::vector<study::Mastery>& shown() const { return rows_; }

    // Where a row's name and bar are drawn, in the widget's coordinates.
    QRect nameRect(int row) const;
    QRect barRect(int row) const;
    // The text beside a row's bar: "82 % (74–88 %)".
    static QString valueText(const study::Mastery& mastery);
    // The name a row shows (weak ones marked).
    static QString nameText(const study::Mastery& mastery);
    // The legend below the bars, and where it is drawn.
    static QString legendText();
    QRect legendRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int rowHeight() const;
    int nameWidth() const;
    int valueWidth() const;
    int legendHeight() const;
    int top() const;

    std::vector<study::Mastery> rows_;
};

} // namespace progress
