/*
 * Runs a drill window with two pages in a QStackedWidget: a drill page that asks the chosen
 * questions one at a time, and a summary page that tallies checked answers by category and lists
 * the missed ones. load opens the bank and starts on the session's drill questions. showQuestion
 * loads each question into the read-only DataView and panel; cmdCheck_Click grades the marks,
 * keeps a Result and tries to store it in the history; cmdNext_Click moves on until showSummary.
 * Storing stays off for the rest of the window once the bank is read-only, its history is unusable
 * or a write fails, and the drill goes on unrecorded. checked_, position_ and the current page
 * decide what Check, Next, Return and the choice keys do.
 */
#include "drill/frmDrill.h"

#include "data/DrillPool.h"
#include "data/History.h"
#include "drill/DrillPlan.h"
#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/ElidedLabel.h"
#include "platform/Forms.h"
#include "question/BankErrors.h"
#include "question/DataView.h"
#include "question/DisplayTools.h"
#include "question/Exhibit.h"
#include "question/ObjectiveLine.h"
#include "question/QuestionPanel.h"
#include "question/QuestionWidgets.h"
#include "question/StrikeOut.h"
#include "session/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace drill {
namespace {

// The colour of a right verdict; the next is used for a wrong verdict and for the line saying
// answers are not kept.
const QColor kRightText(0, 110, 0);
const QColor kWrongText(170, 0, 0);

// Indices into pages_, matching the order buildControls adds the two pages.
enum Page { kDrillPage = 0, kSummaryPage = 1 };

// The record source set here is only the first one; showQuestion sets a new source for each
// question it shows.
question::DataView::Config questionViewConfig() {
    question::DataView::Config config;
    config.recordSource = QStringLiteral("drillQuestion");
    config.placeholder = true;
    config.kind = question::DataView::Kind::ReadOnly;
    return config;
}

// The question and its choices with the candidate's marks, which start clear for every
// question and are never stored: the view reads them as constant columns.
question::QuestionPanelLayout panelLayout() {
    question::QuestionPanelLayout layout;
    layout.questionBox = QStringLiteral("txtQuestion");
    // Builds the names with 1-based suffixes: k = 0 gives txtChoice1, chkChoice1 and given1.
    for (std::size_t k = 0; k < 4; ++k) {
        layout.choiceBoxes[k] = QStringLiteral("txtChoice%1").arg(k + 1);
        layout.markBoxes[k] = QStringLiteral("chkChoice%1").arg(k + 1);
        layout.markColumns[k] = QStringLiteral("given%1").arg(k + 1);
    }
    layout.optionButtons = question::ChoiceControls::Options::MarkChoice;
    layout.letteredChoices = true;
    layout.fitTextHeights = true;
    return layout;
}

// "B", "A and C", "A, B and D".
QString letters(const std::array<bool, 4>& marks) {
    QStringList chosen;
    for (std::size_t k = 0; k < 4; ++k) {
        if (marks[k])
            chosen << QString(QChar(u'A' + static_cast<char16_t>(k)));
    }
    if (chosen.isEmpty())
        return QStringLiteral("none of the choices");
    // takeLast leaves the rest for the comma list. Marks for A, B and D give chosen [A, B] and
    // last D, so the text reads A, B and D; a single mark gives only its letter.
    const QString last = chosen.takeLast();
    return chosen.isEmpty() ? last
                            : chosen.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    // Enabled but neither selectable nor editable. The tool tip repeats the text, so a cell cut
    // short can still be read in full.
    auto* item = new QTableWidgetItem(text); // owned by the table it is set into
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setToolTip(text);
    return item;
}

void setColour(QLabel* label, const QColor& colour) {
    platform::setTextColour(*label, colour);
}

// A control hidden until Check keeps its room while hidden, so nothing moves when it shows.
void keepRoomWhenHidden(QWidget* control) {
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
}

// The words a missed question begins with, for its line in the summary.
constexpr int kFirstWords = 10;
// A character cap as well as a word cap, so ten long words still make a short line.
constexpr qsizetype kFirstWordsLongest = 80;

// Adds words until adding one more would be the eleventh word or pass 80 characters, then ends
// with a trailing mark. A first word longer than 80 characters is itself cut at 80. Example:
// twelve short words give the first ten plus the mark; exactly ten words within 80 come back whole
// without it.
QString firstWords(const QString& text) {
    const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString shown;
    for (int i = 0; i < words.size(); ++i) {
        const QString next = shown.isEmpty() ? words[i] : shown + QLatin1Char(' ') + words[i];
        if (i == kFirstWords || next.size() > kFirstWordsLongest)
            return (shown.isEmpty() ? next.left(kFirstWordsLongest) : shown) + QChar(0x2026);
        shown = next;
    }
    return shown;
}

// A choice of a missed question as the summary lists it: what it turned out to be, in words
// with a sign.
QString choiceLine(std::size_t k, const QString& text, bool keyed, bool given) {
    QString line =
        QStringLiteral("%1. %2").arg(QChar(u'A' + static_cast<char16_t>(k)), text.simplified());
    // A choice that is neither keyed nor given gets no suffix. The three cases are keyed and
    // picked, keyed but not picked, and picked but wrong.
    if (keyed && given)
        line += QStringLiteral("  \u2014 \u2714 correct, your choice");
    else if (keyed)
        line += QStringLiteral("  \u2014 \u2714 correct answer");
    else if (given)
        line += QStringLiteral("  \u2014 \u2718 wrong, your choice");
    return line;
}

// Shown after each refill of the missed list, and whenever no missed row is current.
const QString kChooseMissed =
    QStringLiteral("Choose a missed question above to see its answer and explanation.");

} // namespace

// panel_ is built on iis_ and strikeOut_ on panel_, so each needs the one before it already made.
// The named controls are created as children of this window.
frmDrill::frmDrill(session::ExamSession& session)
    : platform::Form(windows::frmDrill), session_(session), pages_(new QStackedWidget(this)),
      lblProgress(platform::namedControl<QLabel>(this, "lblProgress")),
      lblSource(platform::namedControl<QLabel>(this, "lblSource")),
      lblNotStored(platform::namedControl<platform::ElidedLabel>(this, "lblNotStored")),
      lblInstruction(platform::namedControl<QLabel>(this, "lblInstruction")),
      iis_(new question::DataView(*this, QStringLiteral("iis"), questionViewConfig())),
      panel_(new question::QuestionPanel(*iis_, panelLayout(), this)),
      strikeOut_(new question::StrikeOut(*panel_, *this)),
      lblVerdict(platform::namedControl<QLabel>(this, "lblVerdict")),
      lblExplanation(
          platform::namedControl<QLabel>(this, "lblExplanation", QStringLiteral("Explanation"))),
      txtExplanation(
          question::textBox(this, QStringLiteral("txtExplanation"),
                            question::TextBoxLook{true, question::questionFont(), false, true})),
      lblObjective(question::objectiveLabel(this)),
      Picture1(platform::namedControl<QPushButton>(this, "Picture1", QStringLiteral("E&xhibit"))),
      cmdCheck(platform::namedControl<QPushButton>(this, "cmdCheck", QStringLiteral("&Check"))),
      cmdNext(platform::namedControl<QPushButton>(this, "cmdNext", QStringLiteral("&Next"))),
      cmdEndDrill(
          platform::namedControl<QPushButton>(this, "cmdEndDrill", QStringLiteral("&End Drill"))),
      lblSummary(platform::namedControl<QLabel>(this, "lblSummary")),
      lblNotAsked(platform::namedControl<QLabel>(this, "lblNotAsked")),
      grdCategories(platform::namedControl<QTableWidget>(this, "grdCategories")),
      lblMissedList(platform::namedControl<QLabel>(this, "lblMissedList",
                                                   QStringLiteral("&Missed questions"))),
      grdMissed(platform::namedControl<QTableWidget>(this, "grdMissed")),
      txtMissed(
          question::textBox(this, QStringLiteral("txtMissed"),
                            question::TextBoxLook{true, question::questionFont(), false, true})),
      lblMissed(platform::namedControl<QLabel>(this, "lblMissed")),
      cmdDrillMissed(platform::namedControl<QPushButton>(
          this, "cmdDrillMissed", QStringLiteral("&Drill the Missed Again"))),
      cmdClose(platform::namedControl<QPushButton>(this, "cmdClose", QStringLiteral("&Close"))) {
    setWindowTitle(QStringLiteral("Drill"));
    setWindowState(Qt::WindowMaximized);
    // Lays out both pages here. The bank is opened and the drill started later, in load.
    buildControls();

    connect(cmdCheck, &QPushButton::clicked, this, &frmDrill::cmdCheck_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmDrill::cmdNext_Click);
    connect(cmdEndDrill, &QPushButton::clicked, this, &frmDrill::cmdEndDrill_Click);
    connect(Picture1, &QPushButton::clicked, this, &frmDrill::Picture1_Click);
    connect(cmdDrillMissed, &QPushButton::clicked, this, &frmDrill::cmdDrillMissed_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmDrill::cmdClose_Click);
    // Any change to a mark box or option button re-evaluates whether Check is offered; an option
    // button may be absent, hence the null test.
    for (std::size_t k = 0; k < 4; ++k) {
        connect(panel_->markBoxes()[k], &QCheckBox::toggled, this, &frmDrill::offerCheck);
        if (QRadioButton* option = panel_->optionButtons()[k])
            connect(option, &QRadioButton::toggled, this, &frmDrill::offerCheck);
    }
    // Only the new row is passed on, and it is -1 when no row is current, which openMissed answers
    // with the prompt.
    connect(grdMissed, &QTableWidget::currentCellChanged, this,
            [this](int row) { openMissed(row); });
    // Return and Enter go through returnPressed, which either presses the focused button or checks
    // or advances depending on state.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this); // owned by the window
        connect(shortcut, &QShortcut::activated, this, &frmDrill::returnPressed);
    }
}

void frmDrill::buildControls() {
    for (QLabel* label : {lblProgress, lblVerdict, lblSummary, lblMissedList})
        platform::setBold(*label);
    for (QLabel* label : {lblSource, lblNotAsked, lblMissed})
        label->setWordWrap(true);
    setColour(lblNotStored, kWrongText);
    lblNotStored->hide();
    // What Check shows has its room from the start: the line about answers not kept (one
    // line, the whole text in its tool tip), the verdict (one line, as every verdict
    // reads), the explanation; the panel keeps its height and the choices their places.
    lblVerdict->setMinimumHeight(lblVerdict->fontMetrics().height());
    for (QWidget* part :
         {static_cast<QWidget*>(lblNotStored), static_cast<QWidget*>(lblVerdict),
          static_cast<QWidget*>(lblExplanation), static_cast<QWidget*>(txtExplanation)})
        keepRoomWhenHidden(part);
    // The label's mnemonic moves the focus to the explanation box.
    lblExplanation->setBuddy(txtExplanation);
    txtExplanation->setAccessibleName(QStringLiteral("Explanation"));
    panel_->setBetween(lblInstruction);

    // Added in Page order: the drill page at index 0, the summary at 1.
    pages_->addWidget(buildDrillPage());
    pages_->addWidget(buildSummaryPage());
    auto* window = new QVBoxLayout(this);
    window->addWidget(pages_);
}

QWidget* frmDrill::buildDrillPage() {
    auto* page = new QWidget(pages_); // owned by the pages
    auto* top = new QHBoxLayout;
    top->addWidget(lblProgress);
    top->addSpacing(24);
    top->addWidget(lblSource, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Picture1);
    // DisplayTools adds its own controls to this button row, between the exhibit button and the
    // stretch.
    question::DisplayTools::install(*this, session_, *buttons);
    buttons->addStretch();
    buttons->addWidget(cmdCheck);
    buttons->addWidget(cmdNext);
    buttons->addSpacing(24);
    buttons->addWidget(cmdEndDrill);

    auto* column = new QVBoxLayout(page);
    column->addLayout(top);
    column->addWidget(lblNotStored);
    // Stretch factors of 3 and 1 give the panel most of the spare height and the explanation the
    // rest.
    column->addWidget(panel_, 3);
    column->addWidget(lblVerdict);
    column->addWidget(lblExplanation);
    column->addWidget(txtExplanation, 1);
    column->addWidget(lblObjective);
    column->addLayout(buttons);
    return page;
}

QWidget* frmDrill::buildSummaryPage() {
    auto* page = new QWidget(pages_); // owned by the pages
    grdCategories->setColumnCount(4);
    grdCategories->setHorizontalHeaderLabels({QStringLiteral("Category"), QStringLiteral("Checked"),
                                              QStringLiteral("Right"), QStringLiteral("Wrong")});
    grdCategories->setAccessibleName(QStringLiteral("Results per category"));
    grdCategories->verticalHeader()->hide();
    grdCategories->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCategories->setSelectionMode(QAbstractItemView::NoSelection);
    grdCategories->setWordWrap(false);

    grdMissed->setColumnCount(4);
    grdMissed->setHorizontalHeaderLabels({QStringLiteral("Exam"), QStringLiteral("ID"),
                                          QStringLiteral("Category"), QStringLiteral("Question")});
    grdMissed->setAccessibleName(QStringLiteral("Missed questions"));
    grdMissed->verticalHeader()->hide();
    grdMissed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole-row, single selection makes the current row the one question openMissed shows.
    grdMissed->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMissed->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMissed->setWordWrap(false);
    lblMissedList->setBuddy(grdMissed);
    txtMissed->setAccessibleName(QStringLiteral("Answer and explanation of the missed question"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblMissed, 1);
    buttons->addWidget(cmdDrillMissed);
    buttons->addWidget(cmdClose);

    auto* column = new QVBoxLayout(page);
    column->addWidget(lblSummary);
    column->addWidget(lblNotAsked);
    column->addWidget(grdCategories, 1);
    column->addWidget(lblMissedList);
    column->addWidget(grdMissed, 1);
    column->addWidget(txtMissed, 1);
    column->addLayout(buttons);
    return page;
}

void frmDrill::load() {
    // Storing starts on. Once stopStoring turns it off, nothing in this window turns it back on.
    storing_ = true;
    // guarded returns false when the lambda fails, so a bank that cannot be opened still reaches
    // startDrill with an empty list, which goes straight to the summary.
    const bool opened = question::guarded(this, [this] {
        connection_.emplace(data::Connection::open());
        categoryNames_ = drillpool::categoryNames(connection_->database());
        sqlite::Database& db = connection_->database();
        // A read-only bank, or a history that history::check rejects, stops storing before any
        // answer and without a message box; the reason shows in lblNotStored. The drill is still
        // asked from the session's questions.
        if (db.isReadOnly()) {
            stopStoring(QStringLiteral("The question bank %1 cannot be written: the file or its "
                                       "folder is read-only.")
                            .arg(schema::kBankFileName),
                        false);
            return;
        }
        const history::Availability availability = history::check(db);
        if (!availability.usable())
            stopStoring(availability.problem, false);
    });
    if (!opened) {
        // Dropping the connection makes store return early for the rest of the window.
        connection_.reset();
        // stopStoring keeps the first reason given, so if it already ran inside the lambda this
        // call changes nothing.
        stopStoring(QString(), false);
        startDrill({});
        return;
    }
    startDrill(session_.drillQuestions());
}

void frmDrill::unloading() {
    // Lets the session know its drill is over when the window unloads.
    session_.endDrill();
}

bool frmDrill::showsSummary() const {
    return pages_->currentIndex() == kSummaryPage;
}

// Used for the first drill and for drilling the missed again. The list goes to the session before
// it is moved into questions_, and then results, place and strikes all start anew on the drill
// page.
void frmDrill::startDrill(std::vector<session::DrillQuestion> questions) {
    session_.startDrill(questions);
    questions_ = std::move(questions);
    results_.clear();
    position_ = 0;
    strikeOut_->clear();
    pages_->setCurrentIndex(kDrillPage);
    showQuestion();
}

void frmDrill::showQuestion() {
    // Skips questions whose refresh finds no row, meaning they are no longer in the bank. A
    // failure reading the bank ends the drill at the summary instead.
    while (position_ < questions_.size()) {
        const session::DrillQuestion& question = questions_[position_];
        const bool read = question::guarded(this, [&] {
            iis_->setRecordSource(drillpool::questionSource(question.exam, question.id));
            iis_->refresh();
        });
        if (!read) {
            showSummary();
            return;
        }
        if (iis_->hasCurrentRow())
            break;
        ++position_; // gone from the bank since the drill was chosen
    }
    // Past the last question, whether reached by skipping or by Next, the drill ends at the
    // summary.
    if (position_ >= questions_.size()) {
        showSummary();
        return;
    }
    const session::DrillQuestion& question = questions_[position_];
    // Resets this question's state: not checked, no choice verdicts, choices enabled. The verdict,
    // explanation and objective are hidden below, with their room kept.
    checked_ = false;
    strikeOut_->showQuestion(question.exam, question.id);
    const QString type = iis_->field(QStringLiteral("question_type")).toString();
    panel_->ArrangeChoiceControls(type);
    panel_->showChoiceVerdicts({});
    setChoicesEnabled(true);
    lblProgress->setText(
        QStringLiteral("Question %1 of %2").arg(position_ + 1).arg(questions_.size()));
    const QVariant catid = iis_->field(QStringLiteral("catid"));
    // A null catid becomes -1. The name comes from the bank's category list when it holds that
    // number, and otherwise from the question's own cat_desc.
    const int category = catid.isNull() ? -1 : catid.toInt();
    const QString name = categoryNames_.count(category) != 0
                             ? categoryNames_.at(category)
                             : iis_->field(QStringLiteral("cat_desc")).toString();
    // A pool question names the pool, not an exam number.
    const QString from = question.exam == drillpool::kPracticePool
                             ? QStringLiteral("Practice pool")
                             : QStringLiteral("Exam #%1").arg(question.exam);
    lblSource->setText(QStringLiteral("%1, question %2 \u2014 %3")
                           .arg(from)
                           .arg(question.id)
                           .arg(name.simplified()));
    // When the panel shows option buttons only one answer can be chosen, so the instruction speaks
    // of one answer, not every one that applies.
    lblInstruction->setText(
        panel_->choices()->showsOptions()
            ? QStringLiteral("Choose one answer: click it, or press its number or letter.")
            : QStringLiteral("Choose every answer that applies: click them, or press their "
                             "numbers or letters."));
    lblVerdict->clear();
    lblVerdict->hide();
    lblExplanation->hide();
    txtExplanation->clear();
    txtExplanation->hide();
    lblObjective->hide();
    question::lookUpExhibit(session_, *iis_, *Picture1);
    // Next waits for Check; offerCheck then enables Check only if a mark is already set.
    cmdNext->setEnabled(false);
    offerCheck();
    // Check waits for a choice; the keys for the choices work from the first one.
    if (QAbstractButton* first = panel_->choiceControl(1))
        first->setFocus();
}

// A partially checked box also counts as a mark; only Unchecked means none.
bool frmDrill::anyChoiceMarked() const {
    const auto& marks = panel_->markBoxes();
    return std::any_of(marks.begin(), marks.end(),
                       [](const QCheckBox* box) { return box->checkState() != Qt::Unchecked; });
}

// Check is offered at most once per question, only on the drill page, with a question loaded and
// at least one mark.
void frmDrill::offerCheck() {
    cmdCheck->setEnabled(!checked_ && !showsSummary() && iis_->hasCurrentRow() &&
                         anyChoiceMarked());
}

// Only checked questions add a Result, so skipped and unreached questions both count as not asked;
// the result is clamped at 0.
int frmDrill::notAsked() const {
    return std::max(0, static_cast<int>(questions_.size()) - static_cast<int>(results_.size()));
}

void frmDrill::setChoicesEnabled(bool enabled) {
    for (std::size_t k = 0; k < 4; ++k) {
        panel_->markBoxes()[k]->setEnabled(enabled);
        panel_->optionButtons()[k]->setEnabled(enabled);
    }
}

void frmDrill::cmdCheck_Click() {
    // Nothing chosen is no answer: it is neither checked nor stored.
    if (checked_ || showsSummary() || !iis_->hasCurrentRow() || !anyChoiceMarked())
        return;
    std::array<bool, 4> key{};
    std::array<bool, 4> given{};
    std::array<question::ChoiceVerdict, 4> verdicts{};
    for (std::size_t k = 0; k < 4; ++k) {
        // A choice is keyed when its correctanswerN field is non-zero. Verdicts follow: keyed and
        // picked is RightPicked, keyed only is RightMissed, picked only is WrongPicked.
        key[k] = iis_->field(QStringLiteral("correctanswer%1").arg(k + 1)).toLongLong() != 0;
        given[k] = panel_->markBoxes()[k]->checkState() != Qt::Unchecked;
        verdicts[k] = key[k] && given[k] ? question::ChoiceVerdict::RightPicked
                      : key[k]           ? question::ChoiceVerdict::RightMissed
                      : given[k]         ? question::ChoiceVerdict::WrongPicked
                                         : question::ChoiceVerdict::None;
    }
    // Set before the rest of the work, so the early test above refuses a second grading of this
    // question.
    checked_ = true;
    Result result;
    result.question = questions_[position_];
    const QVariant catid = iis_->field(QStringLiteral("catid"));
    result.category = catid.isNull() ? -1 : catid.toInt();
    // The name falls back to drillpool::categoryName when neither the category list nor cat_desc
    // gives one, so every summary row has a name.
    result.categoryName = categoryNames_.count(result.category) != 0
                              ? categoryNames_.at(result.category)
                              : iis_->field(QStringLiteral("cat_desc")).toString();
    if (result.categoryName.isEmpty())
        result.categoryName = drillpool::categoryName({}, result.category);
    // Right only when the marks equal the key exactly: a key of A and C with only A marked is
    // wrong.
    result.correct = key == given;
    result.answered = std::find(given.begin(), given.end(), true) != given.end();
    result.questionText = iis_->field(QStringLiteral("question")).toString();
    for (std::size_t k = 0; k < 4; ++k)
        result.choices[k] = iis_->field(QStringLiteral("answer%1").arg(k + 1)).toString();
    result.key = key;
    result.given = given;
    result.explanation = iis_->field(QStringLiteral("explanation")).toString();

    // Locks the marks, so the graded answer shown can no longer change.
    setChoicesEnabled(false);
    panel_->showChoiceVerdicts(verdicts);
    if (result.correct) {
        lblVerdict->setText(QStringLiteral("\u2714 Right."));
    } else {
        lblVerdict->setText(
            QStringLiteral("\u2718 %1 The right answer: %2.")
                .arg(result.answered ? QStringLiteral("Wrong.") : QStringLiteral("Not answered."),
                     letters(key)));
    }
    setColour(lblVerdict, result.correct ? kRightText : kWrongText);
    lblVerdict->show();
    txtExplanation->setPlainText(iis_->field(QStringLiteral("explanation")).toString());
    lblExplanation->show();
    txtExplanation->show();
    question::showObjective(*lblObjective, result.question.exam, result.question.id);
    offerCheck();
    cmdNext->setEnabled(true);
    cmdNext->setFocus();
    // The result goes into the summary whether or not storing succeeds. store runs last, so any
    // message about a failed write comes after the verdict is on screen.
    results_.push_back(result);
    store(result, given);
}

// Does nothing once storing is off or the bank never opened. The answer time is the local wall
// clock. Any problem recordDrillAnswer returns turns storing off and is reported at once.
void frmDrill::store(const Result& result, const std::array<bool, 4>& given) {
    if (!storing_ || !connection_)
        return;
    history::DrillAnswer answer;
    answer.exam = result.question.exam;
    answer.questionId = result.question.id;
    answer.category = result.category;
    answer.given = given;
    answer.correct = result.correct;
    answer.answered = result.answered;
    answer.answeredAt = QDateTime::currentDateTime();
    if (const std::optional<QString> problem =
            history::recordDrillAnswer(connection_->database(), answer))
        stopStoring(*problem, true);
}

// Runs only once: the first reason stays in lblNotStored and later ones are dropped. trimmed
// removes the trailing space when why is empty. tellNow adds a message box for a failure during
// the drill; reasons known at load show only in the line.
void frmDrill::stopStoring(const QString& why, bool tellNow) {
    if (!storing_)
        return;
    storing_ = false;
    lblNotStored->setText(
        QStringLiteral("The answers of this drill are not kept in your progress history. %1")
            .arg(why)
            .trimmed());
    lblNotStored->show();
    if (tellNow) {
        platform::msgBox(this,
                         QStringLiteral("Your answer could not be kept in your progress history."
                                        "\n\n%1\n\nThe drill goes on, but its answers are not "
                                        "kept.")
                             .arg(why),
                         platform::Desktop::Buttons::Ok, platform::Desktop::Icon::Warning);
    }
}

// Next works only after Check; showQuestion may skip further questions or end at the summary.
void frmDrill::cmdNext_Click() {
    if (!checked_ || showsSummary())
        return;
    ++position_;
    showQuestion();
}

void frmDrill::cmdEndDrill_Click() {
    if (showsSummary())
        return;
    // With questions still unasked it asks first, with No as the default answer; once every
    // question is asked it goes straight to the summary.
    if (const int left = notAsked(); left > 0) {
        using platform::Desktop;
        const int all = static_cast<int>(questions_.size());
        const QString notYet =
            left == 1 ? QStringLiteral("1 of the %1 questions of this drill has not been asked "
                                       "yet.")
                            .arg(all)
                      : QStringLiteral("%1 of the %2 questions of this drill have not been "
                                       "asked yet.")
                            .arg(left)
                            .arg(all);
        // The window may unload while the modal box is open; the QPointer and isLoaded test stop
        // it from going on in a closed or deleted window.
        const QPointer<frmDrill> self(this);
        const Desktop::Button answer = platform::msgBox(
            this,
            QStringLiteral("End the drill now?\n\n%1 Questions not asked count neither right "
                           "nor wrong.")
                .arg(notYet),
            Desktop::Buttons::YesNo, Desktop::Icon::Question, QString(), Desktop::Button::No);
        if (self.isNull() || !isLoaded() || answer != Desktop::Button::Yes)
            return;
    }
    showSummary();
}

void frmDrill::Picture1_Click() {
    // Opens the exhibit under question::guarded, as the window's other bank reads are.
    question::guarded(this, [&] { question::openExhibit(session_, *iis_, *this); });
}

// Checked, right and wrong come only from results_; unasked questions are counted apart and never
// as wrong. Example: 10 questions, 6 checked, 4 right gives 4 of 6 checked answers right, 2 wrong,
// and 4 of the 10 questions were not asked.
void frmDrill::showSummary() {
    setChoicesEnabled(false);
    pages_->setCurrentIndex(kSummaryPage);
    const auto right = static_cast<int>(std::count_if(
        results_.begin(), results_.end(), [](const Result& result) { return result.correct; }));
    const int checked = static_cast<int>(results_.size());
    const int wrong = checked - right;
    if (checked == 0) {
        lblSummary->setText(QStringLiteral("Drill summary: no answer was checked."));
    } else {
        lblSummary->setText(QStringLiteral("Drill summary: %1 of %2 checked answers right, %3 "
                                           "wrong.")
                                .arg(right)
                                .arg(checked)
                                .arg(wrong));
    }
    const int left = notAsked();
    const int all = static_cast<int>(questions_.size());
    lblNotAsked->setText(
        left == 0   ? QStringLiteral("Every question of the drill was asked.")
        : left == 1 ? QStringLiteral("1 of the %1 questions was not asked.").arg(all)
                    : QStringLiteral("%1 of the %2 questions were not asked.").arg(left).arg(all));

    struct Tally {
        QString name;
        int checked = 0;
        int right = 0;
    };
    // Keyed by category number, so there is one row per category in number order; -1 gathers
    // questions without a category. Each row's name is the one from the last result in it.
    std::map<int, Tally> tallies;
    for (const Result& result : results_) {
        Tally& tally = tallies[result.category];
        tally.name = result.categoryName;
        ++tally.checked;
        tally.right += result.correct ? 1 : 0;
    }
    grdCategories->clearContents();
    grdCategories->setRowCount(static_cast<int>(tallies.size()));
    int row = 0;
    for (const auto& [category, tally] : tallies) {
        grdCategories->setItem(row, 0, cell(tally.name.simplified()));
        grdCategories->item(row, 0)->setToolTip(tally.name);
        grdCategories->setItem(row, 1, cell(QString::number(tally.checked), Qt::AlignRight));
        grdCategories->setItem(row, 2, cell(QString::number(tally.right), Qt::AlignRight));
        grdCategories->setItem(row, 3,
                               cell(QString::number(tally.checked - tally.right), Qt::AlignRight));
        ++row;
    }
    grdCategories->resizeColumnsToContents();
    // The name column takes the spare width; the number columns keep their fitted widths.
    grdCategories->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    fillMissed();
    // The repeat drill is offered only when some checked answer was wrong; focus then goes to it,
    // or to Close when there is none.
    cmdDrillMissed->setEnabled(wrong > 0);
    if (checked == 0)
        lblMissed->setText(QStringLiteral("Nothing to drill again: no answer was checked."));
    else if (wrong == 0)
        lblMissed->setText(QStringLiteral("Nothing to drill again: every answer was right."));
    else
        lblMissed->setText(wrong == 1 ? QStringLiteral("1 question was missed.")
                                      : QStringLiteral("%1 questions were missed.").arg(wrong));
    (wrong > 0 ? cmdDrillMissed : cmdClose)->setFocus();
}

// missedRows_ maps each table row to an index into results_, which openMissed uses.
void frmDrill::fillMissed() {
    missedRows_.clear();
    for (size_t i = 0; i < results_.size(); ++i) {
        if (!results_[i].correct)
            missedRows_.push_back(i);
    }
    // Signals are blocked while the table is refilled, so clearing it and setting no current cell
    // do not call openMissed on half-built rows; the prompt is set by hand at the end.
    const QSignalBlocker quiet(grdMissed);
    grdMissed->clearContents();
    grdMissed->setRowCount(static_cast<int>(missedRows_.size()));
    grdMissed->setCurrentCell(-1, -1);
    int row = 0;
    for (const size_t index : missedRows_) {
        const Result& result = results_[index];
        grdMissed->setItem(row, 0, cell(QStringLiteral("Exam #%1").arg(result.question.exam)));
        grdMissed->setItem(row, 1, cell(QString::number(result.question.id), Qt::AlignRight));
        grdMissed->setItem(row, 2, cell(result.categoryName.simplified()));
        grdMissed->item(row, 2)->setToolTip(result.categoryName);
        grdMissed->setItem(row, 3, cell(firstWords(result.questionText)));
        grdMissed->item(row, 3)->setToolTip(result.questionText);
        ++row;
    }
    grdMissed->resizeColumnsToContents();
    grdMissed->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    const bool any = !missedRows_.empty();
    // With no missed question, the list, its label and the text box are all hidden.
    for (QWidget* part : {static_cast<QWidget*>(lblMissedList), static_cast<QWidget*>(grdMissed),
                          static_cast<QWidget*>(txtMissed)})
        part->setVisible(any);
    txtMissed->setPlainText(kChooseMissed);
}

// A row outside missedRows_, including -1 when no row is current, shows the prompt instead.
void frmDrill::openMissed(int row) {
    if (row < 0 || row >= static_cast<int>(missedRows_.size())) {
        txtMissed->setPlainText(kChooseMissed);
        return;
    }
    // Built entirely from the stored Result, so the bank is not read again: heading, question,
    // each choice with its outcome, both answers in letters, then the explanation.
    const Result& result = results_[missedRows_[static_cast<size_t>(row)]];
    QStringList lines;
    lines << QStringLiteral("Exam #%1, question %2 \u2014 %3")
                 .arg(result.question.exam)
                 .arg(result.question.id)
                 .arg(result.categoryName.simplified())
          << QString() << result.questionText << QString();
    for (std::size_t k = 0; k < 4; ++k)
        lines << choiceLine(k, result.choices[k], result.key[k], result.given[k]);
    lines << QString()
          << QStringLiteral("Your answer: %1. The right answer: %2.")
                 .arg(letters(result.given), letters(result.key))
          << QString() << QStringLiteral("Explanation") << result.explanation;
    txtMissed->setPlainText(lines.join(QLatin1Char('\n')));
}

void frmDrill::cmdDrillMissed_Click() {
    // Only the wrong answers of this round are drilled again; unasked questions are left out.
    std::vector<session::DrillQuestion> missed;
    for (const Result& result : results_) {
        if (!result.correct)
            missed.push_back(result.question);
    }
    if (missed.empty())
        return;
    // With a DrillSeed set, the engine starts the same each time, so the same missed list gets the
    // same order.
    std::mt19937_64 engine = drillEngine(session_);
    startDrill(shuffled(std::move(missed), engine));
}

void frmDrill::cmdClose_Click() {
    // Unloads this window and then shows the main window.
    platform::Forms::unload(formId());
    platform::Forms::show(windows::Form1);
}

// Keys 1 to 4 and A to D pick a choice as in the exam window, unless a control that takes
// typing has the focus or Ctrl, Alt or Meta is held.
void frmDrill::keyPressEvent(QKeyEvent* event) {
    // The key goes to the form's own handling unless it names a choice, the drill page is showing,
    // the focused control does not take typing, and pickChoice accepts it.
    const int choice = question::QuestionPanel::choiceForKey(*event);
    if (choice != 0 && !showsSummary() && !platform::takesTyping(QApplication::focusWidget()) &&
        panel_->pickChoice(choice)) {
        event->accept();
        return;
    }
    platform::Form::keyPressEvent(event);
}

void frmDrill::returnPressed() {
    // A focused push button of this window, other than Check and Next, that is enabled and visible
    // is clicked, so Return on Exhibit or End Drill presses that button.
    if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        button != nullptr && button != cmdCheck && button != cmdNext && isAncestorOf(button) &&
        button->isEnabled() && button->isVisible()) {
        button->click();
        return;
    }
    if (showsSummary())
        return;
    // On the drill page, Return goes Next after Check and checks otherwise; cmdCheck_Click itself
    // ignores Return when nothing is marked.
    if (checked_)
        cmdNext_Click();
    else
        cmdCheck_Click();
}

} // namespace drill
