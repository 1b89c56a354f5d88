/*
 * Defines the three review windows and the form that shows one exam's answer key, one question at
 * a time. A table ties each exam number to its window id, caption, key table and counter name, and
 * reviewExam looks entries up in it. The constructor uses one entry to build a read-only DataView
 * over the key table, a QuestionPanel over that view, and the navigation buttons. Next and
 * Previous move the view and the counter together and rearrange the choices for the new question
 * type. End rewinds to the first question and hands back to the main window by hiding this one,
 * while a ticker drives the elapsed-time label.
 */
#include "review/ReviewWindow.h"

#include "data/ExamConstants.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "question/BankErrors.h"
#include "question/ChoiceControls.h"
#include "question/Clock.h"
#include "question/DataView.h"
#include "question/DisplayTools.h"
#include "question/Exhibit.h"
#include "question/QuestionPanel.h"
#include "question/QuestionWidgets.h"
#include "question/Stepper.h"
#include "session/ExamSession.h"
#include "session/Windows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace review {
namespace {

// The array has static storage, so the pointers that reviewExam hands out stay valid for the whole
// run, and so do the references the window factories keep.
const std::array<ReviewExam, 3> kReviewExams{{
    {1, windows::Form11, "Review - Exam #1", "IIS_Exam11", "LblRec_Count11"},
    {2, windows::Form12, "Review - Exam #2", "IIS_Exam22", "LblRec_Count22"},
    {3, windows::Form13, "Review - Exam #3", "IIS_Exam33", "LblRec_Count33"},
}};

const QColor kBackground(192, 192, 192);
const QColor kClockText(128, 0, 0);
constexpr int kLabelPointSize = 12;

// The question and the choices text2(1), (2), (4), (5) (the array has no index 3), the key's
// marks, and option buttons that only show the key of a single-answer question.
question::QuestionPanelLayout panelLayout() {
    question::QuestionPanelLayout layout;
    layout.questionBox = QStringLiteral("text2(0)");
    layout.choiceBoxes = {QStringLiteral("text2(1)"), QStringLiteral("text2(2)"),
                          QStringLiteral("text2(4)"), QStringLiteral("text2(5)")};
    layout.look.tabMovesFocus = true;
    // k runs from 0 to 3, but the names are numbered from 1: k = 0 pairs box Check1 with column
    // correctanswer1, and k = 3 pairs Check4 with correctanswer4.
    for (std::size_t k = 0; k < 4; ++k) {
        layout.markBoxes[k] = QStringLiteral("Check%1").arg(k + 1);
        layout.markColumns[k] = QStringLiteral("correctanswer%1").arg(k + 1);
    }
    layout.optionButtons = question::ChoiceControls::Options::ShowOnly;
    return layout;
}

QFont boldLabelFont() {
    QFont font = question::sansFont(kLabelPointSize);
    font.setBold(true);
    return font;
}

} // namespace

const ReviewExam* reviewExam(int exam) {
    // A linear search over three entries; exam 0, exam 4 or a negative number falls through to
    // nullptr.
    for (const ReviewExam& review : kReviewExams) {
        if (review.exam == exam)
            return &review;
    }
    return nullptr;
}

ReviewWindow::ReviewWindow(const ReviewExam& exam, session::ExamSession& session)
    : platform::Form(exam.form), exam_(exam), session_(session) {
    setWindowTitle(QString::fromLatin1(exam.caption));
    setWindowState(Qt::WindowMaximized);
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);
    setAutoFillBackground(true);

    // A read-only snapshot of the whole answer key table; ID order gives the questions a
    // defined order, as the table itself fixes none.
    question::DataView::Config config;
    config.recordSource = QString::fromLatin1(exam.keyTable);
    config.kind = question::DataView::Kind::ReadOnly;
    config.presentationOrder = QStringLiteral("ID");
    // A key table without a column would show every question without that choice's key.
    config.requireBoundColumns = true;
    // The view must exist before buildControls, which hands it to the QuestionPanel, and before
    // bindControls, which binds fields to it.
    iis_ = new question::DataView(*this, QStringLiteral("iis"), config);
    buildControls();
    bindControls();
    Timer1_ = new platform::Ticker(this);
    connect(Timer1_, &platform::Ticker::tick, this, &ReviewWindow::Timer1_Timer);

    // The button pointers stay null until buildControls has run, so these connects have to come
    // after it.
    connect(CmdNextQ_, &QPushButton::clicked, this, &ReviewWindow::CmdNextQ_Click);
    connect(cmdPrevQ_, &QPushButton::clicked, this, &ReviewWindow::cmdPrevQ_Click);
    connect(cmdEnd_, &QPushButton::clicked, this, &ReviewWindow::cmdEnd_Click);
    connect(Picture1_, &QPushButton::clicked, this, &ReviewWindow::Picture1_Click);
}

ReviewWindow::~ReviewWindow() = default;

void ReviewWindow::buildControls() {
    // Text1 shows the record's ID but is disabled so it cannot be edited. Text4 stays hidden and
    // only carries question_type for ArrangeChoiceControls.
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setEnabled(false);
    Text4_ = new QLineEdit(this);
    Text4_->setObjectName(QStringLiteral("Text4"));
    Text4_->hide();

    // The object name comes from the exam entry, so each of the three windows gets its own counter
    // name.
    counter_ =
        platform::namedControl<QLabel>(this, exam_.counterName, QStringLiteral("Record_count"));
    counter_->setFont(boldLabelFont());
    lblClock_ = platform::namedControl<QLabel>(this, "lblClock", QStringLiteral("ClockDisplay"));
    lblClock_->setFont(boldLabelFont());
    lblClock_->setFrameStyle(QFrame::Box | QFrame::Plain);
    platform::setTextColour(*lblClock_, kClockText);

    auto* top = new QHBoxLayout;
    top->addWidget(platform::namedControl<QLabel>(this, "lblID", QStringLiteral("ID")));
    top->addWidget(Text1_);
    top->addStretch();
    top->addWidget(platform::namedControl<QLabel>(this, "Label2", QStringLiteral("Question No.")));
    top->addWidget(counter_);
    top->addStretch();
    top->addWidget(lblClock_);

    panel_ = new question::QuestionPanel(*iis_, panelLayout(), this);
    Text3_ = question::textBox(this, QStringLiteral("Text3"),
                               {false, question::sansFont(), false, true});

    auto* content = new QVBoxLayout;
    content->addLayout(top);
    // Stretch factors 6 and 2 split spare height between the question panel and the explanation:
    // with 400 extra pixels the panel gets about 300 and the explanation about 100.
    content->addWidget(panel_, 6);
    content->addWidget(
        platform::namedControl<QLabel>(this, "Label1", QStringLiteral("Explanation")));
    content->addWidget(Text3_, 2);

    Picture1_ =
        platform::namedControl<QPushButton>(this, "Picture1", QStringLiteral("E x h i b i t"));
    Picture1_->setFont(question::sansFont(kLabelPointSize));
    cmdPrevQ_ =
        platform::namedControl<QPushButton>(this, "cmdPrevQ", QStringLiteral("&Previous Question"));
    CmdNextQ_ =
        platform::namedControl<QPushButton>(this, "CmdNextQ", QStringLiteral("&Next Question"));
    cmdEnd_ = platform::namedControl<QPushButton>(this, "cmdEnd", QStringLiteral("&End"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Picture1_);
    // The display tools go under the exhibit button, and the stretch after them pushes Previous,
    // Next and End to the bottom of the column.
    question::DisplayTools::install(*this, session_, *buttons);
    buttons->addStretch();
    buttons->addWidget(cmdPrevQ_);
    buttons->addWidget(CmdNextQ_);
    buttons->addWidget(cmdEnd_);

    auto* window = new QHBoxLayout(this);
    window->addLayout(content, 1);
    window->addLayout(buttons);
}

void ReviewWindow::bindControls() {
    iis_->bindText(Text1_, QStringLiteral("ID"));
    iis_->bindText(Text4_, QStringLiteral("question_type"));
    iis_->bindText(Text3_, QStringLiteral("explanation"));
}

void ReviewWindow::initialize() {
    // The view opens once the load is over; the presentation is arranged for the first
    // question as soon as it is there, before the window is first shown.
    whenLoaded([this] { ArrangeChoiceControls(); });
}

void ReviewWindow::load() {
    Timer1_->setInterval(exam_constants::kClockTickMilliseconds);
    // ReviewQuestionNumber starts at 0, so this first call shows 1 for the question the view opens
    // on.
    addToQuestionNumber(1);
}

void ReviewWindow::ArrangeChoiceControls() {
    panel_->ArrangeChoiceControls(Text4_->text());
}

void ReviewWindow::addToQuestionNumber(int step) {
    ReviewQuestionNumber = static_cast<std::int16_t>(ReviewQuestionNumber + step);
    showQuestionNumber();
}

void ReviewWindow::showQuestionNumber() {
    counter_->setText(QString::number(ReviewQuestionNumber));
}

void ReviewWindow::CmdNextQ_Click() {
    stepQuestion(question::Step::Next);
}

void ReviewWindow::cmdPrevQ_Click() {
    stepQuestion(question::Step::Previous);
}

void ReviewWindow::stepQuestion(question::Step direction) {
    question::guarded(this, [this, direction] {
        // The counter moves by the way the callback reports, not by the direction asked for, so it
        // stays in step with the view. The choices are rearranged first, from the new record's
        // question_type.
        question::step(*iis_, direction, [this](int way) {
            ArrangeChoiceControls();
            addToQuestionNumber(way);
        });
        // The exhibit lookup runs after the step, so it works on the record the view has moved to.
        question::lookUpExhibit(session_, *iis_, *Picture1_);
    });
}

void ReviewWindow::cmdEnd_Click() {
    question::guarded(this, [this] {
        // End rewinds both the view and the counter to question 1 and refreshes the layout and the
        // exhibit, so reopening the hidden window starts from the first question.
        iis_->moveFirst();
        ReviewQuestionNumber = 1;
        showQuestionNumber();
        ArrangeChoiceControls();
        question::lookUpExhibit(session_, *iis_, *Picture1_);
    });
    // The main window is shown before this one hides, so there is no moment when neither is
    // visible.
    platform::Forms::show(windows::Form1);
    hide();
}

void ReviewWindow::Picture1_Click() {
    question::guarded(this, [this] { question::openExhibit(session_, *iis_, *this); });
}

void ReviewWindow::Timer1_Timer() {
    // elapsedStep takes the count so far and returns the next count with its display text. The
    // count lives in this window, so it survives hiding.
    const question::clock::Reading reading = question::clock::elapsedStep(ReviewElapsedSeconds);
    ReviewElapsedSeconds = reading.ticks;
    lblClock_->setText(reading.text);
}

void ReviewWindow::frameClosed() {
    cmdEnd_Click();
}

} // namespace review
