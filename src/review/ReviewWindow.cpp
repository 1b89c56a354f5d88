#include "review/ReviewWindow.h"

#include "question/BankErrors.h"
#include "question/DataView.h"
#include "data/ExamConstants.h"
#include "question/ChoiceControls.h"
#include "question/Clock.h"
#include "question/Exhibit.h"
#include "question/QuestionWidgets.h"
#include "question/Stepper.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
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

const std::array<ReviewExam, 3> kReviewExams{{
    {1, windows::Form11, "Review - Exam #1", "IIS_Exam11", "LblRec_Count11"},
    {2, windows::Form12, "Review - Exam #2", "IIS_Exam22", "LblRec_Count22"},
    {3, windows::Form13, "Review - Exam #3", "IIS_Exam33", "LblRec_Count33"},
}};

const QColor kBackground(192, 192, 192);
const QColor kClockText(128, 0, 0);
constexpr int kLabelPointSize = 12;
// The indexes of the question and choice boxes; the array has no index 3.
constexpr std::array<int, 5> kText2Indexes{0, 1, 2, 4, 5};

QFont boldLabelFont() {
    QFont font = question::sansFont(kLabelPointSize);
    font.setBold(true);
    return font;
}

} // namespace

const ReviewExam* reviewExam(int exam) {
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

    buildControls();
    Timer1_ = new platform::Ticker(this);
    connect(Timer1_, &platform::Ticker::tick, this, &ReviewWindow::Timer1_Timer);
    choices_ =
        new question::ChoiceControls(checks_, options_, this, question::ChoiceControls::Options::ShowOnly);

    // A read-only snapshot of the whole answer key table; ID order gives the questions a
    // defined order, as the table itself fixes none.
    question::DataView::Config config;
    config.recordSource = QString::fromLatin1(exam.keyTable);
    config.kind = question::DataView::Kind::ReadOnly;
    config.presentationOrder = QStringLiteral("ID");
    // A key table without a column would show every question without that choice's key.
    config.requireBoundColumns = true;
    iis_ = new question::DataView(*this, QStringLiteral("iis"), config);
    bindControls();

    connect(CmdNextQ_, &QPushButton::clicked, this, &ReviewWindow::CmdNextQ_Click);
    connect(cmdPrevQ_, &QPushButton::clicked, this, &ReviewWindow::cmdPrevQ_Click);
    connect(cmdEnd_, &QPushButton::clicked, this, &ReviewWindow::cmdEnd_Click);
    connect(Picture1_, &QPushButton::clicked, this, &ReviewWindow::Picture1_Click);
}

ReviewWindow::~ReviewWindow() = default;

void ReviewWindow::buildControls() {
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setEnabled(false);
    Text4_ = new QLineEdit(this);
    Text4_->setObjectName(QStringLiteral("Text4"));
    Text4_->hide();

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

    for (size_t i = 0; i < kText2Indexes.size(); ++i)
        text2_[i] = question::textBox(this, QStringLiteral("text2(%1)").arg(kText2Indexes[i]),
                                      {true, question::questionFont(), false, true});
    auto* choices = new QGridLayout;
    for (size_t k = 0; k < 4; ++k) {
        checks_[k] = new QCheckBox(this);
        checks_[k]->setObjectName(QStringLiteral("Check%1").arg(k + 1));
        options_[k] = new QRadioButton(this);
        options_[k]->setObjectName(QStringLiteral("Option%1").arg(k + 1));
        const int row = static_cast<int>(k);
        choices->addWidget(checks_[k], row, 0);
        choices->addWidget(options_[k], row, 1);
        choices->addWidget(text2_[k + 1], row, 2);
    }
    Text3_ = question::textBox(this, QStringLiteral("Text3"),
                               {false, question::sansFont(), false, true});

    auto* content = new QVBoxLayout;
    content->addLayout(top);
    content->addWidget(text2_[0], 2);
    content->addLayout(choices, 4);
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
    iis_->bindText(text2_[0], QStringLiteral("question"));
    for (size_t k = 0; k < 4; ++k) {
        iis_->bindText(text2_[k + 1], QStringLiteral("answer%1").arg(k + 1));
        iis_->bindCheck(checks_[k], QStringLiteral("correctanswer%1").arg(k + 1));
    }
    iis_->bindText(Text3_, QStringLiteral("explanation"));
}

void ReviewWindow::initialize() {
    // The view opens once the load is over; the presentation is arranged for the first
    // question as soon as it is there, before the window is first shown.
    whenLoaded([this] { ArrangeChoiceControls(); });
}

void ReviewWindow::load() {
    Timer1_->setInterval(exam_constants::kClockTickMilliseconds);
    addToQuestionNumber(1);
}

void ReviewWindow::ArrangeChoiceControls() {
    choices_->ArrangeChoiceControls(Text4_->text());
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
        question::step(*iis_, direction, [this](int way) {
            ArrangeChoiceControls();
            addToQuestionNumber(way);
        });
        question::lookUpExhibit(session_, *iis_, *Picture1_);
    });
}

void ReviewWindow::cmdEnd_Click() {
    question::guarded(this, [this] {
        iis_->moveFirst();
        ReviewQuestionNumber = 1;
        showQuestionNumber();
        ArrangeChoiceControls();
        question::lookUpExhibit(session_, *iis_, *Picture1_);
    });
    platform::Forms::show(windows::Form1);
    hide();
}

void ReviewWindow::Picture1_Click() {
    question::guarded(this, [this] { question::openExhibit(session_, *iis_, *this); });
}

void ReviewWindow::Timer1_Timer() {
    const question::clock::Reading reading = question::clock::elapsedStep(ReviewElapsedSeconds);
    ReviewElapsedSeconds = reading.ticks;
    lblClock_->setText(reading.text);
}

void ReviewWindow::frameClosed() {
    cmdEnd_Click();
}

} // namespace review
