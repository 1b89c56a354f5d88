#pragma once

// Shared by the tests of what the exam window has beside its original controls: marks
// for review, the item review screen, answering by keys and by the choices' texts.

#include "ExamTest.h"

#include "exam/frmItemReview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <vector>

namespace exam_test {

// What the item review list says of a question's answer and mark.
inline const QString kAnswered = QStringLiteral("\u2713 Answered");
inline const QString kUnanswered = QStringLiteral("\u25CB Unanswered");
inline const QString kIncomplete = QStringLiteral("\u25D0 Incomplete");
inline const QString kMarked = QStringLiteral("\u2691 Marked for review");

inline bool isSingle(const Question& q) {
    return q.type == QLatin1String("single_answer");
}

class ItemReviewTest : public ExamTest {
protected:
    // Opens exam `exam` and makes its window the active one, so that typed keys reach it.
    exam::Form211* openAndFocus(int exam) {
        exam::Form211* window = openExam(exam);
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    exam::frmItemReview* reviewScreen() const {
        return platform::Forms::findAs<exam::frmItemReview>(windows::frmItemReview);
    }
    QTableView* list() const { return control<QTableView>("lstItems", windows::frmItemReview); }

    // Opens the item review screen from the exam window, as the candidate does.
    exam::frmItemReview* openReview() {
        click("cmdReviewItems");
        return reviewScreen();
    }

    // The control that marks choice k (1 to 4) of the current question, as shown.
    QAbstractButton* choice(int k) const {
        const QByteArray option = "Option" + QByteArray::number(k);
        auto* button = control<QRadioButton>(option.constData());
        if (button != nullptr && button->isVisible())
            return button;
        const QByteArray check = "Check" + QByteArray::number(k);
        return control<QCheckBox>(check.constData());
    }
    // Clicks choice k of the current question; it is pending until the question is left.
    void answer(int k) { clickWidget(choice(k)); }
    void markForReview() { clickWidget(control<QCheckBox>("chkMarkForReview")); }
    bool shownAsMarkedForReview() const {
        return control<QCheckBox>("chkMarkForReview")->isChecked();
    }

    // What the list shows, row by row: the number, the answer state and the review mark.
    std::vector<QStringList> listedRows() const {
        std::vector<QStringList> rows;
        QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            rows.push_back(cells);
        }
        return rows;
    }
    std::vector<int> listedNumbers() const {
        std::vector<int> numbers;
        for (const QStringList& row : listedRows())
            numbers.push_back(row[0].toInt());
        return numbers;
    }
    QModelIndex indexOfNumber(int number) const {
        QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toInt() == number)
                return model->index(row, 0);
        }
        return {};
    }
    // A point on the row of a question, where a candidate would click it.
    QPoint pointOnRow(int number) const {
        const QModelIndex index = indexOfNumber(number);
        list()->scrollTo(index);
        return list()->visualRect(index.siblingAtColumn(1)).center();
    }

    // The marks for review the bank holds for an exam, by question ID.
    std::vector<int> storedReviewMarks(int exam) {
        std::vector<int> ids;
        const QVariant table = bank->scalar(QStringLiteral(
            "SELECT count(*) FROM sqlite_master WHERE name = 'review_marks' COLLATE NOCASE"));
        if (table.toInt() == 0)
            return ids;
        for (const QVariant& id :
             bank->column(QStringLiteral("SELECT ID FROM review_marks WHERE exam = %1 AND "
                                         "marked <> 0 ORDER BY ID")
                              .arg(exam)))
            ids.push_back(id.toInt());
        return ids;
    }
};

} // namespace exam_test
