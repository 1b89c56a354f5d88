/*
 * Builds the item review screen over an ItemReviewModel and keeps it in step with the exam window,
 * which is looked up through Forms on each use. A show that is not spontaneous relists the
 * window's item states, and filter changes and mark toggles choose a row again; opening a
 * question, returning or ending the exam hands control back to that window. currentNumber_ holds
 * the question the candidate came from, which selectCurrent seeks. A single-shot timer tells
 * single clicks from double clicks, and an event filter turns Return and Space into opening and
 * marking.
 */
#include "exam/frmItemReview.h"

#include "exam/ClockWarning.h"
#include "exam/Form211.h"
#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "question/BankErrors.h"
#include "session/ExamSession.h"
#include "session/Windows.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace exam {
namespace {

namespace Forms = platform::Forms;

// Looked up each time rather than kept, since the exam window can be gone while this screen lives;
// every caller checks for null.
Form211* examWindow() {
    return Forms::findAs<Form211>(windows::Form211);
}

} // namespace

// Every control is made as a named child in the initializer list, so buildLayout and
// describeControls can use them all; lblNoItems_ needs lstItems_ already built, which the member
// order gives it.
frmItemReview::frmItemReview(session::ExamSession& session)
    : platform::Form(windows::frmItemReview), session_(session),
      lblTitle_(platform::namedControl<QLabel>(this, "lblTitle", QString())),
      lblSummary_(platform::namedControl<QLabel>(this, "lblSummary", QString())),
      lblTimeLeft_(
          platform::namedControl<QLabel>(this, "lblTimeLeft", QStringLiteral("Time Left:"))),
      lblClock_(platform::namedControl<QLabel>(this, "lblClock", QString())),
      lblTimeWarning_(platform::namedControl<QLabel>(this, "lblTimeWarning", QString())),
      lblShow_(platform::namedControl<QLabel>(this, "lblShow", QStringLiteral("Show:"))),
      optAll_(platform::namedControl<QRadioButton>(this, "optAll", QStringLiteral("&All"))),
      optUnanswered_(platform::namedControl<QRadioButton>(this, "optUnanswered",
                                                          QStringLiteral("&Unanswered"))),
      optMarked_(
          platform::namedControl<QRadioButton>(this, "optMarked", QStringLiteral("&Marked"))),
      optIncomplete_(platform::namedControl<QRadioButton>(this, "optIncomplete",
                                                          QStringLiteral("&Incomplete"))),
      lstItems_(platform::namedControl<QTableView>(this, "lstItems")),
      lblNoItems_(platform::namedControl<QLabel>(lstItems_->viewport(), "lblNoItems")),
      lblHint_(platform::namedControl<QLabel>(
          this, "lblHint",
          QStringLiteral("Click a question, or choose it and press Return, to open it. Space "
                         "marks it for review or unmarks it."))),
      cmdMarkForReview_(platform::namedControl<QPushButton>(this, "cmdMarkForReview",
                                                            QStringLiteral("Mar&k for Review"))),
      cmdReturn_(platform::namedControl<QPushButton>(this, "cmdReturn",
                                                     QStringLiteral("&Return to Exam"))),
      cmdEndExam_(
          platform::namedControl<QPushButton>(this, "cmdEndExam", QStringLiteral("&End Exam"))),
      model_(new ItemReviewModel(this)),
      clockWarning_(std::make_unique<ClockWarning>(*lblClock_, *lblTimeWarning_)),
      clickTimer_(new QTimer(this)) {
    setWindowTitle(QStringLiteral("Item Review"));
    setWindowState(Qt::WindowMaximized);
    buildLayout();
    describeControls();

    // Single-shot: each click restarts the wait, and only the number clicked last opens when it
    // runs out.
    clickTimer_->setSingleShot(true);
    connect(clickTimer_, &QTimer::timeout, this, [this] { openQuestion(clickedNumber_); });
    connect(lstItems_, &QTableView::clicked, this, &frmItemReview::itemClicked);
    connect(lstItems_, &QTableView::doubleClicked, this, &frmItemReview::itemDoubleClicked);
    // Return and Space on the list reach eventFilter before the table handles them.
    lstItems_->installEventFilter(this);
    // Connected after buildLayout, because the selection model exists only once setModel has run
    // there; it keeps the Mark button and the empty-list note in step with the current row.
    connect(lstItems_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmItemReview::showChosenMark);
    // Each filter acts only on being switched on, so the button switched off in the same change
    // does not set a filter a second time.
    connect(optAll_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setFilter(ItemFilter::All);
    });
    connect(optUnanswered_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setFilter(ItemFilter::Unanswered);
    });
    connect(optMarked_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setFilter(ItemFilter::Marked);
    });
    connect(optIncomplete_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setFilter(ItemFilter::Incomplete);
    });
    // Return on a filter opens the question the list has chosen, as it does on the list.
    for (QRadioButton* filter : {optAll_, optUnanswered_, optMarked_, optIncomplete_})
        filter->installEventFilter(this);
    connect(cmdMarkForReview_, &QPushButton::clicked, this, &frmItemReview::cmdMarkForReview_Click);
    connect(cmdReturn_, &QPushButton::clicked, this, &frmItemReview::cmdReturn_Click);
    // Escape goes back to the exam, as Return to Exam does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &frmItemReview::cmdReturn_Click);
    connect(cmdEndExam_, &QPushButton::clicked, this, &frmItemReview::cmdEndExam_Click);
}

frmItemReview::~frmItemReview() = default;

void frmItemReview::buildLayout() {
    QFont title = lblTitle_->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    lblTitle_->setFont(title);
    presentClock(*lblTimeLeft_, *lblClock_, *lblTimeWarning_);
    // Checking All here calls no setFilter, since the toggled connections are made only after
    // buildLayout returns; the model keeps the filter it starts with.
    optAll_->setChecked(true);

    lstItems_->setModel(model_);
    lstItems_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstItems_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstItems_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstItems_->setAlternatingRowColors(true);
    lstItems_->setWordWrap(false);
    lstItems_->setTabKeyNavigation(false);
    // Rows of one height and columns of fixed widths: a list of thousands opens at once.
    lstItems_->verticalHeader()->setVisible(false);
    lstItems_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lstItems_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lstItems_->horizontalHeader()->setStretchLastSection(true);
    lstItems_->setColumnWidth(ItemReviewModel::kNumberColumn, 110);
    lstItems_->setColumnWidth(ItemReviewModel::kAnswerColumn, 220);
    // The review mark and the time as wide as their widest texts, measured once.
    const QFontMetrics metrics(lstItems_->font());
    // Padding added to each measured text width so the text does not touch the cell edges.
    const int cellMargin = 24;
    lstItems_->setColumnWidth(
        ItemReviewModel::kReviewColumn,
        metrics.horizontalAdvance(QStringLiteral("\u2691 Marked for review")) + cellMargin);
    // The time column fits the wider of a seven-character clock text and the header word, plus the
    // margin.
    lstItems_->setColumnWidth(
        ItemReviewModel::kTimeColumn,
        std::max(metrics.horizontalAdvance(QStringLiteral("0:00:00")),
                 lstItems_->horizontalHeader()->fontMetrics().horizontalAdvance(
                     QStringLiteral("Time"))) +
            cellMargin);
    lblHint_->setWordWrap(true);
    lblNoItems_->setWordWrap(true);
    lblNoItems_->setAlignment(Qt::AlignCenter);
    lblNoItems_->hide();
    // A layout on the viewport places the note at the top of the list area, over the empty table.
    auto* listArea = new QVBoxLayout(lstItems_->viewport());
    listArea->addWidget(lblNoItems_, 0, Qt::AlignTop);

    auto* heading = new QHBoxLayout;
    heading->addWidget(lblTitle_);
    heading->addStretch();
    heading->addWidget(lblTimeWarning_);
    heading->addSpacing(24);
    heading->addWidget(lblTimeLeft_);
    heading->addWidget(lblClock_);

    auto* filters = new QHBoxLayout;
    filters->addWidget(lblShow_);
    filters->addWidget(optAll_);
    filters->addWidget(optUnanswered_);
    filters->addWidget(optMarked_);
    filters->addWidget(optIncomplete_);
    filters->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblHint_, 1);
    buttons->addWidget(cmdMarkForReview_);
    buttons->addSpacing(24);
    buttons->addWidget(cmdReturn_);
    buttons->addSpacing(24);
    buttons->addWidget(cmdEndExam_);

    auto* page = new QVBoxLayout(this);
    page->addLayout(heading);
    page->addWidget(lblSummary_);
    page->addLayout(filters);
    page->addWidget(lstItems_, 1);
    page->addLayout(buttons);

    // Tab runs through the four filters, the list, then the three buttons in the order they are
    // laid out.
    setTabOrder(optAll_, optUnanswered_);
    setTabOrder(optUnanswered_, optMarked_);
    setTabOrder(optMarked_, optIncomplete_);
    setTabOrder(optIncomplete_, lstItems_);
    setTabOrder(lstItems_, cmdMarkForReview_);
    setTabOrder(cmdMarkForReview_, cmdReturn_);
    setTabOrder(cmdReturn_, cmdEndExam_);
}

void frmItemReview::describeControls() {
    using platform::describe;
    describe(lblTitle_, QStringLiteral("Item Review"), QStringLiteral("Which exam is reviewed"));
    // Its name is the summary itself (refresh), so that a screen reader says the counts.
    describe(lblSummary_, QStringLiteral("Summary"),
             QStringLiteral("How many questions are answered, unanswered and marked"));
    describe(lblShow_, QStringLiteral("Show:"), QStringLiteral("Caption of the filters"));
    describe(optAll_, QStringLiteral("All"), QStringLiteral("Lists every question"));
    describe(optUnanswered_, QStringLiteral("Unanswered"),
             QStringLiteral("Lists the questions without an answer"));
    describe(optMarked_, QStringLiteral("Marked"),
             QStringLiteral("Lists the questions marked for review"));
    describe(optIncomplete_, QStringLiteral("Incomplete"),
             QStringLiteral("Lists the questions without an answer or with fewer choices "
                            "marked than they ask for"));
    describe(lstItems_, QStringLiteral("Questions"),
             QStringLiteral("Every question by number, with its answer state, review mark, "
                            "time spent and first words; a click or Return opens it, Space "
                            "marks it for review or unmarks it"));
    describe(lblNoItems_, QStringLiteral("No questions"), QStringLiteral("Why the list is empty"));
    describe(cmdMarkForReview_, QStringLiteral("Mark for Review"),
             QStringLiteral("Marks the chosen question for review, or unmarks it"));
    // The hint is described by its own visible text.
    describe(lblHint_, QStringLiteral("Hint"), lblHint_->text());
    describe(cmdReturn_, QStringLiteral("Return to Exam"),
             QStringLiteral("Goes back to the question you came from"));
    describe(cmdEndExam_, QStringLiteral("End Exam"),
             QStringLiteral("Ends the exam after asking, and shows the score sheet"));
}

void frmItemReview::showEvent(QShowEvent* event) {
    platform::Form::showEvent(event);
    // A spontaneous show, such as the window system restoring the window, keeps the list as it
    // was; only a show made by the program relists it.
    if (!event->spontaneous())
        refresh();
}

void frmItemReview::refresh() {
    Form211* exam = examWindow();
    lblTitle_->setText(QStringLiteral("Item Review: Exam #%1").arg(session_.practiceExam()));
    // With no exam window, currentNumber_ becomes 0 and the list is empty; the clock is updated
    // only from a live exam.
    currentNumber_ = exam != nullptr ? exam->currentItem() : 0;
    listItems(currentNumber_, 0);
    if (exam != nullptr)
        showTimeLeft(exam->timeLeftText(), exam->secondsLeft());
    // Focus on the list lets Return and Space reach eventFilter at once.
    lstItems_->setFocus();
}

void frmItemReview::listItems(int chosen, int otherwise) {
    Form211* exam = examWindow();
    std::vector<ItemState> items = exam != nullptr ? exam->itemStates() : std::vector<ItemState>();
    // The summary is counted from every item state the exam window returns, before they go to the
    // model.
    lblSummary_->setText(summaryText(countItems(items)));
    lblSummary_->setAccessibleName(lblSummary_->text());
    model_->setItems(std::move(items));
    // If the filter hides `chosen`, the item now at the old row takes its place, clamped to the
    // last row: unmarking the item at row 4 of five under Marked leaves rows 0 to 3, and min(4, 3)
    // picks row 3.
    if (model_->rowOfNumber(chosen) < 0 && model_->rowCount() > 0)
        chosen = model_->itemAt(std::min(otherwise, model_->rowCount() - 1)).number;
    // selectCurrent seeks currentNumber_, so it holds the pick only for that call and is restored
    // after, keeping the question the candidate came from for later filter changes.
    const int saved = currentNumber_;
    currentNumber_ = chosen;
    selectCurrent();
    currentNumber_ = saved;
}

void frmItemReview::setFilter(ItemFilter filter) {
    // A new filter goes back to the question the candidate came from, or to the first row when the
    // filter hides it.
    model_->setFilter(filter);
    selectCurrent();
}

void frmItemReview::showChosenMark() {
    const QModelIndex index = lstItems_->currentIndex();
    // With no current row the button is disabled and reads Mark.
    const bool marked = index.isValid() && model_->itemAt(index.row()).marked;
    cmdMarkForReview_->setText(marked ? QStringLiteral("Unmar&k for Review")
                                      : QStringLiteral("Mar&k for Review"));
    cmdMarkForReview_->setAccessibleName(marked ? QStringLiteral("Unmark for Review")
                                                : QStringLiteral("Mark for Review"));
    cmdMarkForReview_->setEnabled(index.isValid());
    // The note's text is set for the current filter every time, but the note shows only when the
    // filter leaves no rows.
    lblNoItems_->setText(emptyFilterText(model_->filter()));
    lblNoItems_->setAccessibleName(lblNoItems_->text());
    lblNoItems_->setVisible(model_->rowCount() == 0);
}

void frmItemReview::cmdMarkForReview_Click() {
    const QModelIndex index = lstItems_->currentIndex();
    Form211* exam = examWindow();
    if (!index.isValid() || exam == nullptr)
        return;
    // A copy, since listItems below replaces the model's items.
    const ItemState item = model_->itemAt(index.row());
    // The exam window does the marking; the text it may return is a problem to show the candidate.
    const std::optional<QString> problem = exam->markForReview(item.number, !item.marked);
    // Unmarked under the Marked filter, it leaves the list: the next question is chosen.
    listItems(item.number, index.row());
    // The warning comes after relisting, so the list behind the box already shows the new mark.
    if (problem)
        platform::msgBox(this, *problem, platform::Desktop::Buttons::Ok,
                         platform::Desktop::Icon::Warning);
}

void frmItemReview::selectCurrent() {
    int row = model_->rowOfNumber(currentNumber_);
    // The first row stands in when the filter hides the question; with no rows only the button and
    // the note are updated.
    if (row < 0 && model_->rowCount() > 0)
        row = 0;
    if (row < 0) {
        showChosenMark();
        return;
    }
    const QModelIndex index = model_->index(row, ItemReviewModel::kNumberColumn);
    // setCurrentIndex fires currentRowChanged only when the row changes, so showChosenMark is
    // called below as well, for a filter change that leaves the same row current.
    lstItems_->setCurrentIndex(index);
    lstItems_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    showChosenMark();
}

void frmItemReview::resizeEvent(QResizeEvent* event) {
    platform::Form::resizeEvent(event);
    // The screen takes its size after it is shown, and the chosen question was placed in a
    // list of another height: keep it in the middle of the list as it is now.
    if (lstItems_->currentIndex().isValid())
        lstItems_->scrollTo(lstItems_->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void frmItemReview::showTimeLeft(const QString& clock, int secondsLeft) {
    // ClockWarning holds the clock and warning labels it was given at construction.
    clockWarning_->show(clock, secondsLeft);
}

void frmItemReview::itemClicked(const QModelIndex& index) {
    if (!index.isValid())
        return;
    clickedNumber_ = model_->itemAt(index.row()).number;
    // Opening waits for the double-click interval; a double click stops this timer and opens at
    // once, so the question opens once either way.
    clickTimer_->start(QApplication::doubleClickInterval());
}

void frmItemReview::itemDoubleClicked(const QModelIndex& index) {
    clickTimer_->stop();
    if (index.isValid())
        openQuestion(model_->itemAt(index.row()).number);
}

bool frmItemReview::eventFilter(QObject* watched, QEvent* event) {
    // A radio button counts here, so the four filters pass Return to the list's current row.
    const bool filter = qobject_cast<QRadioButton*>(watched) != nullptr;
    if ((watched == lstItems_ || filter) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return or Enter opens the current row; without one the key goes on to the base class.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            lstItems_->currentIndex().isValid()) {
            openQuestion(model_->itemAt(lstItems_->currentIndex().row()).number);
            return true;
        }
        // Space marks only on the list and only with no modifier, so Space on a filter still works
        // as it does on any radio button.
        if (watched == lstItems_ && key->key() == Qt::Key_Space &&
            key->modifiers() == Qt::NoModifier) {
            cmdMarkForReview_Click();
            return true;
        }
    }
    return platform::Form::eventFilter(watched, event);
}

void frmItemReview::openQuestion(int number) {
    clickTimer_->stop();
    Form211* exam = examWindow();
    // 0 is what clickedNumber_ and currentNumber_ hold before anything is chosen, so numbers below
    // 1 open nothing; a hidden screen opens nothing either, as when the timer runs out after
    // leaving.
    if (exam == nullptr || number < 1 || !isVisible())
        return;
    // A box about a fault belongs to this screen, so that the exam ending beneath it (the
    // clock) cannot delete the screen while the box is open.
    const QPointer<frmItemReview> self(this);
    const bool moved = question::guarded(this, [exam, number] { exam->goToQuestion(number); });
    // The screen may be deleted or unloaded during the call: self is checked before isLoaded
    // touches it, and a move that failed keeps this screen in front.
    if (self.isNull() || !isLoaded() || !moved)
        return;
    Forms::show(windows::Form211);
    hide();
}

void frmItemReview::cmdReturn_Click() {
    // A click just before leaving opens nothing afterwards.
    clickTimer_->stop();
    // Back to the question the candidate came from; should the exam be gone, the main
    // window rather than a fresh exam.
    Forms::show(Forms::isLoaded(windows::Form211) ? windows::Form211 : windows::Form1);
    hide();
}

void frmItemReview::cmdEndExam_Click() {
    clickTimer_->stop();
    Form211* exam = examWindow();
    // Counted from the exam window's full item states, so the confirmation names what is still
    // open whatever the filter shows.
    const ItemCounts counts =
        countItems(exam != nullptr ? exam->itemStates() : std::vector<ItemState>());
    using platform::Desktop;
    const QPointer<frmItemReview> self(this);
    // No is the default, so a stray Return does not end the exam.
    const Desktop::Button answer =
        platform::msgBox(this, endConfirmation(counts), Desktop::Buttons::YesNo,
                         Desktop::Icon::Question, QString(), Desktop::Button::No);
    // The clock may have ended the exam while the question was asked.
    if (self.isNull() || !isLoaded() || answer != Desktop::Button::Yes)
        return;
    // Looked up again, since the window read before the box may be gone; its own End Exam does the
    // ending.
    if (Form211* stillOpen = examWindow())
        stillOpen->cmdEndExam_Click();
}

void frmItemReview::frameClosed() {
    cmdReturn_Click();
}

} // namespace exam
