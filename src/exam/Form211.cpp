#include "exam/Form211.h"

#include "data/BankCheck.h"
#include "data/ExamConstants.h"
#include "data/SqlTexts.h"
#include "exam/Module3.h"
#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "question/BankErrors.h"
#include "question/Clock.h"
#include "question/DataView.h"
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
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace exam {
namespace {

const QColor kDarkRed(128, 0, 0);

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
      Picture1_(new question::ClickLabel(QStringLiteral("Picture1"), this)),
      Timer1_(new platform::Ticker(this)),
      iis_(new question::DataView(*this, QStringLiteral("iis"), questionViewConfig())),
      panel_(new question::QuestionPanel(*iis_, panelLayout(), this)) {
    setWindowState(Qt::WindowMaximized);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    buildControls();
    layOutControls();

    connect(CmdNextQ_, &QPushButton::clicked, this, &Form211::CmdNextQ_Click);
    connect(cmdPrevQ_, &QPushButton::clicked, this, &Form211::cmdPrevQ_Click);
    connect(cmdEndExam_, &QPushButton::clicked, this, &Form211::cmdEndExam_Click);
    connect(Command1_, &QPushButton::clicked, this, &Form211::Command1_Click);
    connect(Picture1_, &question::ClickLabel::clicked, this, &Form211::Picture1_Click);
    connect(LblPause_, &question::ClickLabel::clicked, this, &Form211::LblPause_Click);
    connect(Timer1_, &platform::Ticker::tick, this, &Form211::Timer1_Timer);
}

void Form211::buildControls() {
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setReadOnly(true);
    Text1_->setMaximumWidth(120);
    Text3_->setObjectName(QStringLiteral("Text3"));
    Text3_->setVisible(false);

    iis_->bindText(Text1_, QStringLiteral("tblrandom.ID"));
    iis_->bindText(Text3_, QStringLiteral("question_type"));

    platform::setTextColour(*lblBestChoice_, Qt::red);
    platform::setTextColour(*lblClock_, kDarkRed);
    platform::setBold(*lblClock_);
    LblPause_->setText(QStringLiteral("Pause Timer"));
    LblPause_->setFrameShape(QFrame::Box);
    LblPause_->setAlignment(Qt::AlignCenter);
    LblPause_->setMargin(4);
    Picture1_->setPixmap(exhibitFace());
    Picture1_->setVisible(false);
}

void Form211::layOutControls() {
    auto* top = new QHBoxLayout;
    top->addWidget(lblID_);
    top->addWidget(Text1_);
    top->addSpacing(24);
    top->addWidget(Label2_);
    top->addWidget(LblRec_Count_);
    top->addStretch();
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
    buttons->addStretch();
    buttons->addWidget(cmdEndExam_);

    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    panel_->setBetween(lblBestChoice_);
    page->addWidget(panel_, 1);
    page->addLayout(buttons);
    page->addWidget(Text3_);
}

void Form211::load() {
    Timer1_->setInterval(exam_constants::kClockTickMilliseconds);
    showQuestionNumber(session_.QuestionNumber + 1);
    const int exam = session_.ExamMode();
    setWindowTitle(QStringLiteral("Exam #%1").arg(exam));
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
                        Module3::Draw::Shortage)
                        reportShortage();
                    iis_->setRecordSource(sql::examQuestionSet(exam));
                    iis_->refresh();
                });
    if (!examOpen_) {
        // No exam starts: the question number is given back for the next one.
        Timer1_->setInterval(0);
        session_.QuestionNumber -= 1;
    }
    ArrangeChoiceControls();
    question::lookUpExhibit(session_, *iis_, *Picture1_);
    enableQuestionControls();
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
}

// Over an empty selection (too few questions in the bank) there is nothing to move to,
// mark or show the answer of; End Exam and the clock stay.
void Form211::enableQuestionControls() {
    const bool questions = hasQuestions();
    for (QWidget* control : {static_cast<QWidget*>(CmdNextQ_), static_cast<QWidget*>(cmdPrevQ_),
                             static_cast<QWidget*>(Command1_)})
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
    // An exam that had no questions (the bank held too few) has nothing to score: the
    // candidate goes back to the main window, the exam state cleared as the score
    // sheet's Exit would. Without a score sheet in the program the same holds.
    const bool scored = hasQuestions() && platform::Forms::show(windows::Form3) != nullptr;
    if (!scored) {
        session_.endExam();
        platform::Forms::show(windows::Form1);
    }
    // The clock may end the exam while the answer or an exhibit is in front: it goes too.
    platform::Forms::unload(windows::Form5);
    platform::Forms::unload(windows::Form2C);
    Timer1_->setInterval(0);
    platform::Forms::unload(formId());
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
}

void Form211::Timer1_Timer() {
    const question::clock::Reading reading = question::clock::countdownStep(session_, ticks_);
    ticks_ = reading.ticks;
    lblClock_->setText(reading.text);
    if (reading.timeUp) {
        timeUp_ = true;
        EndExam();
    }
}

} // namespace exam
