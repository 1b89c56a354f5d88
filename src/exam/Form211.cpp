#include "exam/Form211.h"

#include "data/BankCheck.h"
#include "data/ExamConstants.h"
#include "data/ReviewMarkTable.h"
#include "data/SqlTexts.h"
#include "data/StruckChoices.h"
#include "exam/ClockWarning.h"
#include "exam/ExhibitPane.h"
#include "exam/Module3.h"
#include "exam/StartPrediction.h"
#include "exam/frmItemReview.h"
#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "question/BankErrors.h"
#include "question/Clock.h"
#include "question/DataView.h"
#include "question/DisplayTools.h"
#include "question/Exhibit.h"
#include "question/QuestionPanel.h"
#include "question/QuestionWidgets.h"
#include "question/Stepper.h"
#include "question/StrikeOut.h"
#include "session/ExamSession.h"
#include "session/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace exam {
namespace {

// The exhibit button's face: a small framed picture with the word Exhibit on it.
QPixmap exhibitFace() {
    QPixmap pixmap(96, 36);
    pixmap.fill(QColor(255, 255, 225));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    painter.drawRect(QRectF(1, 1, 94, 34));
    // A tiny landscape: the sign of a picture.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 170, 20));
    painter.drawEllipse(QRectF(8, 8, 8, 8));
    painter.setBrush(QColor(40, 120, 60));
    const QPointF hills[] = {{6, 30}, {14, 18}, {20, 24}, {26, 14}, {34, 30}};
    painter.drawPolygon(hills, 5);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(9);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(38, 0, 56, 36), Qt::AlignCenter, QStringLiteral("Exhibit"));
    return pixmap;
}

question::DataView::Config questionViewConfig() {
    question::DataView::Config config;
    config.recordSource = QStringLiteral("strQuerySQL");
    config.placeholder = true;
    config.kind = question::DataView::Kind::Updatable;
    // The drawn questions are presented in the order they were drawn.
    config.presentationOrder = QStringLiteral("tblRandom.sl_no");
    return config;
}

// The question, the choices text2(1), (2), (4), (5) (the array has no index 3) and the
// candidate's marks, with option buttons that mark one choice for a single-answer question.
question::QuestionPanelLayout panelLayout() {
    question::QuestionPanelLayout layout;
    layout.questionBox = QStringLiteral("text2(0)");
    layout.choiceBoxes = {QStringLiteral("text2(1)"), QStringLiteral("text2(2)"),
                          QStringLiteral("text2(4)"), QStringLiteral("text2(5)")};
    for (std::size_t k = 0; k < 4; ++k) {
        layout.markBoxes[k] = QStringLiteral("Check%1").arg(k + 1);
        layout.markColumns[k] = QStringLiteral("correctanswer%1").arg(k + 1);
    }
    layout.optionButtons = question::ChoiceControls::Options::MarkChoice;
    layout.letteredChoices = true;
    layout.fitTextHeights = true;
    return layout;
}

question::DataView::Config showAnswerRequestConfig() {
    question::DataView::Config config;
    config.recordSource = QStringLiteral("showans");
    config.kind = question::DataView::Kind::Updatable;
    return config;
}

// The draw found fewer questions than an exam has; the exam opens without questions.
void reportShortage() {
    platform::msgBox(nullptr,
                     QStringLiteral("Request is greated than the total number of records."),
                     platform::Desktop::Buttons::Ok);
}

} // namespace

Form211::Form211(session::ExamSession& session)
    : platform::Form(windows::Form211), session_(session),
      lblID_(platform::namedControl<QLabel>(this, "lblID", QStringLiteral("ID"))),
      Text1_(new QLineEdit(this)), Text3_(new QLineEdit(this)),
      lblBestChoice_(platform::namedControl<QLabel>(
          this, "lblBestChoice",
          QStringLiteral("Select the best Choice(s). Choose only ONE choice "
                         "unless specified above."))),
      Label2_(platform::namedControl<QLabel>(this, "Label2", QStringLiteral("Question No."))),
      LblRec_Count_(platform::namedControl<QLabel>(this, "LblRec_Count", QString())),
      lblOfCount_(platform::namedControl<QLabel>(this, "lblOfCount", QString())),
      chkMarkForReview_(platform::namedControl<QCheckBox>(this, "chkMarkForReview",
                                                          QStringLiteral("&Mark for review"))),
      lblTimeWarning_(platform::namedControl<QLabel>(this, "lblTimeWarning", QString())),
      LblPause_(new question::ClickLabel(QStringLiteral("LblPause"), this)),
      lblTimeLeft_(
          platform::namedControl<QLabel>(this, "lblTimeLeft", QStringLiteral("Time Left:"))),
      lblClock_(platform::namedControl<QLabel>(this, "lblClock", QStringLiteral("ClockDisplay"))),
      cmdPrevQ_(platform::namedControl<QPushButton>(this, "cmdPrevQ",
                                                    QStringLiteral("&Previous Question"))),
      CmdNextQ_(
          platform::namedControl<QPushButton>(this, "CmdNextQ", QStringLiteral("&Next Question"))),
      cmdEndExam_(
          platform::namedControl<QPushButton>(this, "cmdEndExam", QStringLiteral("&End Exam"))),
      Command1_(platform::namedControl<QPushButton>(this, "Command1",
                                                    QStringLiteral("Show Answer Now !"))),
      cmdReviewItems_(platform::namedControl<QPushButton>(this, "cmdReviewItems",
                                                          QStringLiteral("&Review Items"))),
      Picture1_(new question::ClickLabel(QStringLiteral("Picture1"), this)),
      Timer1_(new platform::Ticker(this)),
      iis_(new question::DataView(*this, QStringLiteral("iis"), questionViewConfig())),
      panel_(new question::QuestionPanel(*iis_, panelLayout(), this)),
      strikeOut_(new question::StrikeOut(*panel_, *this)),
      exhibitBeside_(new ExhibitBeside(panel_, session_, this)),
      clockWarning_(std::make_unique<ClockWarning>(*lblClock_, *lblTimeWarning_)) {
    setWindowState(Qt::WindowMaximized);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    buildControls();
    layOutControls();
    describeControls();
    orderTabs();

    connect(CmdNextQ_, &QPushButton::clicked, this, &Form211::CmdNextQ_Click);
    connect(cmdPrevQ_, &QPushButton::clicked, this, &Form211::cmdPrevQ_Click);
    connect(cmdEndExam_, &QPushButton::clicked, this, &Form211::cmdEndExam_Click);
    connect(Command1_, &QPushButton::clicked, this, &Form211::Command1_Click);
    connect(Picture1_, &question::ClickLabel::clicked, this, &Form211::Picture1_Click);
    connect(LblPause_, &question::ClickLabel::clicked, this, &Form211::LblPause_Click);
    connect(Timer1_, &platform::Ticker::tick, this, &Form211::Timer1_Timer);
    connect(chkMarkForReview_, &QCheckBox::clicked, this, &Form211::chkMarkForReview_Click);
    connect(cmdReviewItems_, &QPushButton::clicked, this, &Form211::cmdReviewItems_Click);
    connect(iis_, &question::DataView::currentRowChanged, this, [this] {
        showReviewMark();
        describeQuestion();
        if (iis_->hasCurrentRow())
            strikeOut_->showQuestion(session_.ExamMode(),
                                     iis_->field(QStringLiteral("tblrandom.ID")).toLongLong());
        else
            strikeOut_->showNoQuestion();
        storeQuestionTimes();
    });
}

Form211::~Form211() = default;

void Form211::buildControls() {
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setReadOnly(true);
    Text1_->setMaximumWidth(120);
    Text3_->setObjectName(QStringLiteral("Text3"));
    Text3_->setVisible(false);

    iis_->bindText(Text1_, QStringLiteral("tblrandom.ID"));
    iis_->bindText(Text3_, QStringLiteral("question_type"));

    platform::setTextColour(*lblBestChoice_, Qt::red);
    presentClock(*lblTimeLeft_, *lblClock_, *lblTimeWarning_);
    LblPause_->setText(QStringLiteral("Pause Timer"));
    LblPause_->setFrameShape(QFrame::Box);
    LblPause_->setAlignment(Qt::AlignCenter);
    LblPause_->setMargin(4);
    Picture1_->setPixmap(exhibitFace());
    Picture1_->setVisible(false);
    // Its room is kept while it is hidden, so nothing moves as it comes and goes.
    QSizePolicy keepRoom = Picture1_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    Picture1_->setSizePolicy(keepRoom);
    // The two labels that act as buttons are reached by Tab and pressed by Space as well.
    LblPause_->setFocusPolicy(Qt::StrongFocus);
    Picture1_->setFocusPolicy(Qt::StrongFocus);
}

void Form211::layOutControls() {
    auto* top = new QHBoxLayout;
    top->addWidget(lblID_);
    top->addWidget(Text1_);
    top->addSpacing(24);
    top->addWidget(Label2_);
    top->addWidget(LblRec_Count_);
    top->addWidget(lblOfCount_);
    top->addSpacing(24);
    top->addWidget(chkMarkForReview_);
    top->addStretch();
    top->addWidget(lblTimeWarning_);
    top->addSpacing(24);
    top->addWidget(LblPause_);
    top->addSpacing(24);
    top->addWidget(lblTimeLeft_);
    top->addWidget(lblClock_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrevQ_);
    buttons->addWidget(CmdNextQ_);
    buttons->addSpacing(24);
    buttons->addWidget(Command1_);
    buttons->addWidget(Picture1_);
    question::DisplayTools::install(*this, session_, *buttons);
    buttons->addStretch();
    buttons->addWidget(cmdReviewItems_);
    buttons->addSpacing(24);
    buttons->addWidget(cmdEndExam_);

    // Above where the exhibit pane opens, on a line of its own: the button lines are full.
    auto* exhibitLine = new QHBoxLayout;
    exhibitLine->addStretch();
    exhibitLine->addWidget(exhibitBeside_->toggle());

    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(exhibitLine);
    panel_->setBetween(lblBestChoice_);
    page->addWidget(exhibitBeside_, 1);
    page->addLayout(buttons);
    page->addWidget(Text3_);
}

void Form211::load() {
    Timer1_->setInterval(exam_constants::kClockTickMilliseconds);
    showQuestionNumber(session_.QuestionNumber + 1);
    const int exam = session_.ExamMode();
    setWindowTitle(QStringLiteral("Exam #%1").arg(exam));
    bool drawn = false;
    examOpen_ = session_.isPracticeExam() && question::guarded(this, [&] {
                    // The window holds a connection for its life. Besides, it keeps the
                    // bank open between the draw and the views, so that closing the
                    // draw's connection is not the last close, which would fold the
                    // journal back into the file.
                    connection_.emplace(data::Connection::open());
                    // A bank the exam could not be scored over is refused before the
                    // draw changes anything.
                    data::checkExamTables(*connection_, exam);
                    if (Module3::PickRandomQuestions(exam, exam_constants::kQuestionsPerExam) ==
                        Module3::Draw::Shortage) {
                        reportShortage();
                        // The clock runs under the box and may have ended the exam.
                        if (!isLoaded())
                            return;
                    } else {
                        drawn = true;
                    }
                    // A new draw starts without marks for review.
                    data::review_marks::clear(*connection_, exam);
                    reviewMarks_ = ReviewMarks(exam);
                    // Nor struck choices.
                    data::struck_choices::clear(*connection_, exam);
                    strikeOut_->keepInBank(exam);
                    questionTimes_.startAttempt(connection_->database(), exam);
                    iis_->setRecordSource(sql::examQuestionSet(exam));
                    iis_->refresh();
                });
    // The clock runs from the start, also under a box of the load, and may have ended the
    // exam there: the window is unloaded and its load goes no further.
    if (!isLoaded())
        return;
    if (examOpen_ && drawn) {
        // What the study model expects of this attempt, kept to be set against its result.
        // Silent: the exam starts whether or not it can be stored.
        storeStartPrediction(connection_->database(), exam, QDateTime::currentDateTime());
    }
    if (!examOpen_) {
        // No exam starts: the question number is given back for the next one.
        Timer1_->setInterval(0);
        session_.QuestionNumber -= 1;
    }
    ArrangeChoiceControls();
    question::lookUpExhibit(session_, *iis_, *Picture1_);
    exhibitBeside_->follow(session_.ExhibitPicturePath);
    enableQuestionControls();
    lblOfCount_->setText(hasQuestions() ? QStringLiteral("of %1").arg(iis_->recordCount())
                                        : QString());
    describeQuestion();
}

void Form211::unloading() {
    Timer1_->setInterval(0);
}

bool Form211::hasQuestions() const {
    return iis_->recordCount() > 0;
}

void Form211::showQuestionNumber(int number) {
    session_.QuestionNumber = number;
    LblRec_Count_->setText(QString::number(number));
    describeQuestion();
}

// Over an empty selection (too few questions in the bank) there is nothing to move to,
// mark or show the answer of; End Exam and the clock stay.
void Form211::enableQuestionControls() {
    const bool questions = hasQuestions();
    for (QWidget* control :
         {static_cast<QWidget*>(CmdNextQ_), static_cast<QWidget*>(cmdPrevQ_),
          static_cast<QWidget*>(Command1_), static_cast<QWidget*>(cmdReviewItems_),
          static_cast<QWidget*>(chkMarkForReview_)})
        control->setEnabled(questions);
    for (size_t k = 0; k < 4; ++k) {
        panel_->markBoxes()[k]->setEnabled(questions);
        panel_->optionButtons()[k]->setEnabled(questions);
    }
}

void Form211::ArrangeChoiceControls() {
    panel_->ArrangeChoiceControls(iis_->hasCurrentRow()
                                      ? iis_->field(QStringLiteral("question_type")).toString()
                                      : QString());
}

void Form211::step(bool forward) {
    if (!hasQuestions())
        return;
    question::guarded(this, [&] {
        question::step(*iis_, forward ? question::Step::Next : question::Step::Previous,
                       [this](int way) {
                           ArrangeChoiceControls();
                           showQuestionNumber(session_.QuestionNumber + way);
                       });
        question::lookUpExhibit(session_, *iis_, *Picture1_);
        exhibitBeside_->follow(session_.ExhibitPicturePath);
    });
}

void Form211::CmdNextQ_Click() {
    step(true);
}

void Form211::cmdPrevQ_Click() {
    step(false);
}

void Form211::cmdEndExam_Click() {
    EndExam();
}

void Form211::EndExam() {
    if (ending_ || !isLoaded())
        return;
    ending_ = true;
    // Every mark still pending is written before the score sheet reads the answer sheet.
    const bool written = question::guarded(this, [&] {
        if (hasQuestions()) {
            iis_->moveFirst();
            iis_->moveLast();
        }
    });
    if (!written) {
        // The marks could not be stored: the exam stays open so that none is lost. The
        // clock stops, or a timed-out exam would try again every second.
        if (timeUp_)
            Timer1_->setInterval(0);
        ending_ = false;
        return;
    }
    session_.ExamSecondsUsed = ticks_;
    storeQuestionTimes();
    const bool questions = hasQuestions();
    // The clock stops and the exam leaves the screen before the score sheet comes, so
    // that the sheet stands alone in view when it asks anything. The clock may end the
    // exam while the answer, an exhibit or the item review screen is in front: it goes
    // too, and a box of any of them still open closes.
    Timer1_->setInterval(0);
    platform::Forms::unload(windows::Form5);
    platform::Forms::unload(windows::Form2C);
    platform::Forms::unload(windows::frmItemReview);
    platform::Forms::unload(formId());
    // An exam that had no questions (the bank held too few) has nothing to score: the
    // candidate goes back to the main window, the exam state cleared as the score
    // sheet's Exit would. Without a score sheet in the program the same holds.
    const bool scored = questions && platform::Forms::show(windows::Form3) != nullptr;
    if (!scored) {
        session_.endExam();
        platform::Forms::show(windows::Form1);
    }
}

void Form211::frameClosed() {
    using platform::Desktop;
    const QPointer<Form211> self(this);
    const Desktop::Button answer = platform::msgBox(
        this, QStringLiteral("Do you really want to end the exam?"), Desktop::Buttons::YesNo,
        Desktop::Icon::Question, QString(), Desktop::Button::No);
    // The clock may have ended the exam while the question was asked.
    if (self.isNull() || !self->isLoaded() || self->ending_)
        return;
    if (answer == Desktop::Button::Yes)
        EndExam();
}

void Form211::Command1_Click() {
    if (!iis_->hasCurrentRow())
        return;
    const bool recorded = question::guarded(this, [&] {
        connection_.reset();
        connection_.emplace(data::Connection::open());
        connection_->execute(sql::showAnswerClear());
        // The view over showans serves only this request; it opens on the first one,
        // which keeps its connection out of the exam's opening.
        if (Data1_ == nullptr) {
            Data1_ =
                new question::DataView(*this, QStringLiteral("Data1"), showAnswerRequestConfig());
            Data1_->refresh();
        }
        Data1_->addNew();
        Data1_->setField(1, iis_->field(QStringLiteral("tblrandom.ID")));
        Data1_->update();
    });
    if (!recorded)
        return;
    // The exam window is only hidden: its question, pending marks and clock stay.
    if (platform::Forms::show(windows::Form5) != nullptr)
        hide();
}

void Form211::Picture1_Click() {
    question::guarded(this, [&] { question::openExhibit(session_, *iis_, *this); });
}

void Form211::LblPause_Click() {
    if (Timer1_->isRunning()) {
        Timer1_->setEnabled(false);
        LblPause_->setText(QStringLiteral("Restart Timer"));
    } else {
        Timer1_->setEnabled(true);
        LblPause_->setText(QStringLiteral("Pause Timer"));
    }
    LblPause_->setAccessibleName(LblPause_->text());
}

void Form211::Timer1_Timer() {
    const question::clock::Reading reading = question::clock::countdownStep(session_, ticks_);
    ticks_ = reading.ticks;
    clockWarning_->show(reading.text, secondsLeft());
    auto* review = platform::Forms::findAs<frmItemReview>(windows::frmItemReview);
    if (review != nullptr)
        review->showTimeLeft(timeLeftText(), secondsLeft());
    // The second goes to the question in the window, unless the candidate is on the list.
    if (iis_->hasCurrentRow() && (review == nullptr || !review->isVisible()))
        questionTimes_.tick(iis_->field(QStringLiteral("tblrandom.ID")).toLongLong(),
                            iis_->position() + 1);
    if (reading.timeUp) {
        timeUp_ = true;
        EndExam();
    }
}

// --- Beside the window's own controls: marks for review, the item review screen, keys.

void Form211::chkMarkForReview_Click() {
    if (!iis_->hasCurrentRow()) {
        chkMarkForReview_->setChecked(false);
        return;
    }
    const qlonglong id = iis_->field(QStringLiteral("tblrandom.ID")).toLongLong();
    const std::optional<QString> problem = reviewMarks_.set(id, chkMarkForReview_->isChecked());
    showReviewMark();
    if (problem)
        platform::msgBox(this, *problem, platform::Desktop::Buttons::Ok,
                         platform::Desktop::Icon::Warning);
}

void Form211::showReviewMark() {
    const bool marked =
        iis_->hasCurrentRow() &&
        reviewMarks_.isMarked(iis_->field(QStringLiteral("tblrandom.ID")).toLongLong());
    chkMarkForReview_->setChecked(marked);
    chkMarkForReview_->setAccessibleDescription(
        QStringLiteral("Question %1 is %2marked for review")
            .arg(session_.QuestionNumber)
            .arg(marked ? QString() : QStringLiteral("not ")));
}

void Form211::cmdReviewItems_Click() {
    if (!hasQuestions())
        return;
    // The exam window is only hidden: its question, pending marks and clock stay.
    if (platform::Forms::show(windows::frmItemReview) != nullptr)
        hide();
}

std::vector<ItemState> Form211::itemStates() const {
    std::vector<ItemState> items;
    const int count = iis_->recordCount();
    items.reserve(static_cast<std::size_t>(count));
    const int id = iis_->findColumn(QStringLiteral("tblrandom.ID"));
    const int text = iis_->findColumn(QStringLiteral("question"));
    const int type = iis_->findColumn(QStringLiteral("question_type"));
    std::array<int, 4> marks{};
    for (std::size_t k = 0; k < 4; ++k)
        marks[k] = iis_->findColumn(QStringLiteral("correctanswer%1").arg(k + 1));
    const int current = iis_->hasCurrentRow() ? iis_->position() : -1;
    for (int row = 0; row < count; ++row) {
        const qlonglong question = iis_->valueAt(row, id).toLongLong();
        int marked = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // A mark that is not clear counts, as the choices show it (a null is greyed).
            if (row == current) {
                marked += panel_->markBoxes()[k]->checkState() != Qt::Unchecked ? 1 : 0;
            } else {
                const QVariant mark = iis_->valueAt(row, marks[k]);
                marked += mark.isNull() || mark.toLongLong() != 0 ? 1 : 0;
            }
        }
        items.push_back(itemState(row + 1, question, iis_->valueAt(row, text).toString(),
                                  iis_->valueAt(row, type).toString(), marked,
                                  reviewMarks_.isMarked(question),
                                  questionTimes_.seconds(question)));
    }
    return items;
}

std::optional<QString> Form211::markForReview(int number, bool marked) {
    if (number < 1 || number > iis_->recordCount())
        return std::nullopt;
    const std::optional<QString> problem = reviewMarks_.set(
        iis_->valueAt(number - 1, QStringLiteral("tblrandom.ID")).toLongLong(), marked);
    showReviewMark();
    return problem;
}

void Form211::storeQuestionTimes() {
    if (connection_)
        questionTimes_.store(connection_->database());
}

int Form211::currentItem() const {
    return iis_->hasCurrentRow() ? iis_->position() + 1 : 0;
}

void Form211::goToQuestion(int number) {
    if (!hasQuestions())
        return;
    const int from = iis_->position();
    const int to = std::clamp(number, 1, iis_->recordCount()) - 1;
    if (to == from)
        return;
    iis_->moveTo(to);
    ArrangeChoiceControls();
    // As that many steps would: the number moves with the view.
    showQuestionNumber(session_.QuestionNumber + (to - from));
    question::lookUpExhibit(session_, *iis_, *Picture1_);
    exhibitBeside_->follow(session_.ExhibitPicturePath);
}

QString Form211::timeLeftText() const {
    return lblClock_->text();
}

int Form211::secondsLeft() const {
    // The allowance itself: ExamMinutes is set by the first tick only.
    return exam_constants::kMinutesPerExam * exam_constants::kSecondsPerMinute - ticks_;
}

void Form211::keyPressEvent(QKeyEvent* event) {
    const int choice = question::QuestionPanel::choiceForKey(*event);
    if (choice != 0 && !platform::takesTyping(QApplication::focusWidget()) &&
        panel_->pickChoice(choice)) {
        event->accept();
        return;
    }
    platform::Form::keyPressEvent(event);
}

void Form211::describeQuestion() {
    const int count = iis_->recordCount();
    QString name = QStringLiteral("Question %1").arg(session_.QuestionNumber);
    if (count > 0)
        name += QStringLiteral(" of %1").arg(count);
    panel_->questionBox()->setAccessibleName(name);
    panel_->questionBox()->setAccessibleDescription(
        panel_->questionBox()->toPlainText().simplified().left(500));
    LblRec_Count_->setAccessibleDescription(name);
}

// What a screen reader says of each control: its name, and what it is for.
void Form211::describeControls() {
    using platform::describe;
    describe(lblID_, QStringLiteral("ID"), QStringLiteral("Caption of the question's ID"));
    describe(Text1_, QStringLiteral("Question ID"), QStringLiteral("The ID of the question"));
    describe(Text3_, QStringLiteral("Question type"),
             QStringLiteral("Whether one or several choices are right"));
    describe(lblBestChoice_, QStringLiteral("Instruction"), lblBestChoice_->text());
    describe(Label2_, QStringLiteral("Question No."), QStringLiteral("Caption of the number"));
    describe(LblRec_Count_, QStringLiteral("Question number"), QString());
    describe(lblOfCount_, QStringLiteral("Number of questions"),
             QStringLiteral("How many questions the exam has"));
    describe(chkMarkForReview_, QStringLiteral("Mark for review"),
             QStringLiteral("Marks the question to come back to it"));
    describe(LblPause_, QStringLiteral("Pause Timer"),
             QStringLiteral("Stops the exam clock, or starts it again"));
    describe(cmdPrevQ_, QStringLiteral("Previous Question"),
             QStringLiteral("Shows the question before this one"));
    describe(CmdNextQ_, QStringLiteral("Next Question"),
             QStringLiteral("Shows the question after this one"));
    describe(Command1_, QStringLiteral("Show Answer Now"),
             QStringLiteral("Shows the right answer and its explanation"));
    describe(Picture1_, QStringLiteral("Exhibit"), QStringLiteral("Shows the question's exhibit"));
    describe(cmdReviewItems_, QStringLiteral("Review Items"),
             QStringLiteral("Lists every question, answered, unanswered or marked for review"));
    describe(cmdEndExam_, QStringLiteral("End Exam"),
             QStringLiteral("Ends the exam and shows the score sheet"));
    // The choices are named by the panel, which keeps their names up to date.
    showReviewMark();
    describeQuestion();
}

// Tab goes through the controls as they stand on the screen: the top line, the question,
// each choice, then the buttons from left to right.
void Form211::orderTabs() {
    std::vector<QWidget*> chain = {Text1_, chkMarkForReview_, LblPause_, exhibitBeside_->toggle(),
                                   panel_->questionBox()};
    for (std::size_t k = 0; k < 4; ++k) {
        chain.push_back(panel_->markBoxes()[k]);
        chain.push_back(panel_->optionButtons()[k]);
        chain.push_back(panel_->choiceBoxes()[k]);
    }
    for (QWidget* control : exhibitBeside_->pane()->tabStops())
        chain.push_back(control);
    for (QWidget* button :
         {static_cast<QWidget*>(cmdPrevQ_), static_cast<QWidget*>(CmdNextQ_),
          static_cast<QWidget*>(Command1_), static_cast<QWidget*>(Picture1_),
          static_cast<QWidget*>(cmdReviewItems_), static_cast<QWidget*>(cmdEndExam_)})
        chain.push_back(button);
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

} // namespace exam
