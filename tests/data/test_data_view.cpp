// Data views through real bound widgets: opening after the load, moves with BOF and
// EOF, column names of joined results, write-back of bound check boxes and appending.
#include "BankRecipe.h"
#include "GuiTest.h"
#include "TestBank.h"

#include "data/SqlTexts.h"
#include "platform/Forms.h"
#include "question/BankErrors.h"
#include "question/DataView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>

using question::DataView;
using testing_support::TestBank;
namespace Forms = platform::Forms;

namespace {

// The same id registers the factory and then shows, hides and unloads the form.
constexpr platform::FormId kViewForm{"ViewForm"};

// A window with one view whose configuration the test decides.
class ViewForm final : public platform::Form {
public:
    // The view, named "iis", is bound to four check boxes for correctanswer1 to correctanswer4, a
    // line edit for tblrandom.ID, a text edit for question and a label for question_type. A
    // non-empty loadSource replaces the configured record source when the form loads.
    explicit ViewForm(DataView::Config config, QString loadSource = {})
        : Form(kViewForm), view(*this, QStringLiteral("iis"), std::move(config)),
          loadSource_(std::move(loadSource)) {
        // Columns are numbered from 1 and the boxes from 0, so checks[1] shows correctanswer2.
        for (int k = 0; k < 4; ++k) {
            checks.push_back(new QCheckBox(this));
            view.bindCheck(checks.back(), QStringLiteral("correctanswer%1").arg(k + 1));
        }
        // The table-qualified name is used because a joined result carries an ID column from more
        // than one table.
        view.bindText(id, QStringLiteral("tblrandom.ID"));
        view.bindText(question, QStringLiteral("question"));
        view.bindLabel(type, QStringLiteral("question_type"));
    }

    DataView view;
    std::vector<QCheckBox*> checks;
    // These default member initializers run before the constructor body, so the binds in the body
    // receive widgets that already exist.
    QLineEdit* id = new QLineEdit(this);
    QTextEdit* question = new QTextEdit(this);
    QLabel* type = new QLabel(this);

protected:
    // With no load source the configured source is kept. For examView that is the strQuerySQL
    // placeholder, which is then never opened and leaves the view closed.
    void load() override {
        if (!loadSource_.isEmpty())
            view.setRecordSource(loadSource_);
    }

private:
    QString loadSource_;
};

class DataViewTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Exam 1 holds the IDs 1, 2 and 5. Only ID 5 gets the type multiple_answer, which the
        // bound label is expected to show.
        const testing_support::BankRecipe recipe =
            testing_support::BankRecipe()
                .add(1, {1, {1, 0, 0, 0}})
                .add(1, {2, {0, 1, 0, 0}})
                .add(1, {5, {0, 1, 1, 0}, {}, 1, QStringLiteral("multiple_answer")});
        bank.emplace(TestBank::open(testing_support::makeBank(workDir(), recipe)));
        // A draw in an order of its own, not the order of the IDs.
        bank->exec(QStringLiteral("INSERT INTO tblRandom VALUES (1, 5), (2, 1), (3, 2)"));
    }

    // The factory captures config and loadSource by value. The shown window is cast to ViewForm
    // because the factory registered under kViewForm builds a ViewForm.
    ViewForm* openForm(DataView::Config config, const QString& loadSource = {}) {
        Forms::registerForm(kViewForm, [config, loadSource] {
            return std::make_unique<ViewForm>(config, loadSource);
        });
        return static_cast<ViewForm*>(Forms::show(kViewForm));
    }

    // The view is updatable, so ticked boxes are written back. Ordering by tblRandom.sl_no makes
    // the drawn rows (1,5), (2,1), (3,2) show as IDs 5, 1, 2.
    static DataView::Config examView() {
        DataView::Config config;
        config.recordSource = QStringLiteral("strQuerySQL");
        config.placeholder = true;
        config.kind = DataView::Kind::Updatable;
        config.presentationOrder = QStringLiteral("tblRandom.sl_no");
        return config;
    }

    std::optional<TestBank> bank;
};

TEST_F(DataViewTest, PlaceholderIsNeverOpenedAndTheLoadSourceIs) {
    ViewForm* form = openForm(examView(), sql::examQuestionSet(1));
    EXPECT_TRUE(desktop().messages.empty()); // "strQuerySQL" was never run
    ASSERT_TRUE(form->view.isOpen());
    EXPECT_EQ(form->view.recordCount(), 3);
    // A column that two tables contribute is named table.column; lookups ignore case.
    EXPECT_TRUE(
        form->view.columnNames().contains(QStringLiteral("tblRandom.id"), Qt::CaseInsensitive));
    EXPECT_FALSE(form->view.hasColumn(QStringLiteral("id"))); // ambiguous bare name
    EXPECT_TRUE(form->view.hasColumn(QStringLiteral("IIS_EXAM1.id")));
    EXPECT_EQ(form->id->text(), QStringLiteral("5")); // first drawn
    EXPECT_EQ(form->type->text(), QStringLiteral("multiple_answer"));
    EXPECT_TRUE(form->checks[0]->checkState() == Qt::Unchecked);
}

TEST_F(DataViewTest, PlaceholderLeftInPlaceLeavesTheViewClosed) {
    ViewForm* form = openForm(examView());
    EXPECT_FALSE(form->view.isOpen());
    EXPECT_TRUE(form->view.bof() && form->view.eof());
    EXPECT_TRUE(desktop().messages.empty());
}

// Traced with the order 5, 1, 2: stepping back from 5 reaches BOF with no current row and an empty
// ID field, and moveNext returns to 5. moveLast shows 2, and moveNext reaches EOF. A second
// moveNext stays at EOF, so a single movePrevious is enough to show 2 again.
TEST_F(DataViewTest, MovesSetBofAndEofPastEitherEnd) {
    ViewForm* form = openForm(examView(), sql::examQuestionSet(1));
    DataView& view = form->view;
    view.movePrevious();
    EXPECT_TRUE(view.bof());
    EXPECT_FALSE(view.eof());
    EXPECT_FALSE(view.hasCurrentRow());
    EXPECT_TRUE(form->id->text().isEmpty());
    view.moveNext();
    EXPECT_EQ(view.field(QStringLiteral("tblRandom.ID")).toInt(), 5);
    view.moveLast();
    EXPECT_EQ(form->id->text(), QStringLiteral("2"));
    view.moveNext();
    EXPECT_TRUE(view.eof());
    view.moveNext(); // stays past the end
    view.movePrevious();
    EXPECT_EQ(form->id->text(), QStringLiteral("2"));
}

// With an empty result, field() returns a null value instead of failing, and the bound text is
// cleared.
TEST_F(DataViewTest, RefreshOverAnEmptyResultSetsBothEnds) {
    ViewForm* form = openForm(examView(), sql::examQuestionSet(1));
    form->view.setRecordSource(sql::examQuestionSet(2)); // exam 2 has no questions
    form->view.refresh();
    EXPECT_TRUE(form->view.bof());
    EXPECT_TRUE(form->view.eof());
    EXPECT_EQ(form->view.recordCount(), 0);
    EXPECT_TRUE(form->question->toPlainText().isEmpty());
    EXPECT_TRUE(form->view.field(QStringLiteral("question")).isNull());
}

// Neither a click nor a change made by code is written while the view stays on question 5, not
// even across hide and show. Leaving the row writes 0,1,0,1 for question 5 and loads question 1's
// own marks. Coming back shows the stored ticks.
TEST_F(DataViewTest, TickedBoxIsWrittenWhenTheViewLeavesTheRowNotBefore) {
    ViewForm* form = openForm(examView(), sql::examQuestionSet(1));
    form->checks[1]->click();          // question 5, choice 2
    form->checks[3]->setChecked(true); // set by code: held the same way
    Forms::hide(kViewForm);
    Forms::show(kViewForm);
    EXPECT_EQ(bank->marks(1, 5), (std::vector<int>{0, 0, 0, 0})); // still pending
    EXPECT_TRUE(form->view.hasPendingChanges());

    form->view.moveNext();
    EXPECT_EQ(bank->marks(1, 5), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_FALSE(form->checks[1]->isChecked()); // question 1 shows its own marks
    EXPECT_EQ(bank->marks(1, 1), (std::vector<int>{0, 0, 0, 0}));

    form->view.movePrevious();
    EXPECT_TRUE(form->checks[1]->isChecked());
    EXPECT_TRUE(form->checks[3]->isChecked());
}

// Unloading the form counts as leaving the row, so the tick on the third box reaches the bank.
TEST_F(DataViewTest, UnloadingWritesThePendingMarks) {
    ViewForm* form = openForm(examView(), sql::examQuestionSet(1));
    form->checks[2]->click();
    Forms::unload(kViewForm);
    EXPECT_EQ(bank->marks(1, 5), (std::vector<int>{0, 0, 1, 0}));
}

// The default kind is not Updatable, so the click is dropped when the view moves away and back,
// and the bank keeps zeros.
TEST_F(DataViewTest, ReadOnlyViewNeverWrites) {
    DataView::Config config;
    config.recordSource = QStringLiteral("IIS_Exam1");
    ViewForm* form = openForm(config);
    form->checks[3]->click();
    form->view.moveNext();
    form->view.movePrevious();
    EXPECT_FALSE(form->checks[3]->isChecked());
    EXPECT_EQ(bank->marks(1, 1), (std::vector<int>{0, 0, 0, 0}));
}

// A NULL value in a bound mark column shows the box as partially checked.
TEST_F(DataViewTest, NullMarkShowsGreyed) {
    DataView::Config config;
    config.recordSource = QStringLiteral("SELECT NULL AS correctanswer1, question FROM IIS_Exam1");
    ViewForm* form = openForm(config);
    EXPECT_EQ(form->checks[0]->checkState(), Qt::PartiallyChecked);
}

// Fields are set by position with string values, and the stored cat_scores come back as the
// strings "25" and "50". The grid shows one row per appended record, and its cell (1,1) is the
// second row's cat_scores.
TEST_F(DataViewTest, AddNewByPositionAppendsAndGridListsEveryRow) {
    DataView::Config config;
    config.recordSource = QStringLiteral("cat_scores");
    config.kind = DataView::Kind::Updatable;
    ViewForm* form = openForm(config);
    QTableWidget grid;
    form->view.bindGrid(&grid, {QStringLiteral("Cat_correct"), QStringLiteral("cat_scores")});
    for (int category = 0; category < 2; ++category) {
        form->view.addNew();
        form->view.setField(2, QStringLiteral("4"));
        form->view.setField(3, QString::number(category + 1));
        form->view.setField(4, QString::number((category + 1) * 25));
        form->view.update();
    }
    EXPECT_EQ(bank->column(QStringLiteral("SELECT cat_scores FROM cat_scores ORDER BY rowid")),
              (std::vector<QVariant>{QStringLiteral("25"), QStringLiteral("50")}));
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.item(1, 1)->text(), QStringLiteral("50"));
}

// A change made through the fixture's other connection stays unseen until refresh(), because the
// view holds a snapshot.
TEST_F(DataViewTest, WriteThroughAnotherConnectionIsSeenAfterRefresh) {
    ViewForm* form = openForm(examView(), sql::examQuestionSet(1));
    bank->setMarks(1, 5, {1, 1, 1, 1});
    EXPECT_FALSE(form->checks[0]->isChecked()); // a snapshot until refreshed
    form->view.refresh();
    EXPECT_TRUE(form->checks[0]->isChecked());
}

// A missing table surfaces as a single message when the window loads, titled with the application
// name and naming both the bank file and the table.
TEST_F(DataViewTest, MissingTableIsReportedWhenTheWindowLoads) {
    DataView::Config config;
    config.recordSource = QStringLiteral("no_such_table");
    openForm(config);
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_EQ(desktop().messages[0].title, QStringLiteral("Corvanti"));
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("kortane09.mdb")));
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("no_such_table")));
}

// BEGIN IMMEDIATE on a second connection takes the write lock, so writing the pending mark on
// moveNext fails. guarded() then returns false and shows one "in use" message. The mark stays
// pending, so after ROLLBACK the next move writes 1,0,0,0.
TEST_F(DataViewTest, WriteFailureKeepsTheMarkPendingAndReportsIt) {
    ViewForm* form = openForm(examView(), sql::examQuestionSet(1));
    form->checks[0]->click();
    // Another program holds a write lock on the bank.
    TestBank other = TestBank::open(QStringLiteral("kortane09.mdb"));
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    const bool moved = question::guarded(form, [&] { form->view.moveNext(); });
    EXPECT_FALSE(moved);
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("in use")));
    other.exec(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(form->view.hasPendingChanges());
    form->view.moveNext();
    EXPECT_EQ(bank->marks(1, 5), (std::vector<int>{1, 0, 0, 0}));
}

// A move straight to a row (the exam's jump to a question) leaves the current row as a step
// does, writing its marks; a row outside the rows stops before the first or after the last.
TEST_F(DataViewTest, MoveToARowWritesThePendingMarksAndShowsThatRow) {
    ViewForm* form = openForm(examView(), sql::examQuestionSet(1));
    DataView& view = form->view;
    form->checks[1]->click(); // question 5, the first drawn
    view.moveTo(2);
    EXPECT_EQ(view.position(), 2);
    EXPECT_EQ(form->id->text(), QStringLiteral("2"));
    EXPECT_EQ(bank->marks(1, 5), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(view.valueAt(0, QStringLiteral("correctanswer2")).toInt(), 1);
    EXPECT_TRUE(view.valueAt(7, QStringLiteral("correctanswer2")).isNull());

    view.moveTo(1);
    EXPECT_EQ(form->id->text(), QStringLiteral("1"));
    view.moveTo(-5);
    EXPECT_TRUE(view.bof());
    EXPECT_EQ(view.position(), -1);
    view.moveTo(99);
    EXPECT_TRUE(view.eof());
    EXPECT_EQ(view.position(), 3);
}

} // namespace
