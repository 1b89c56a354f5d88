/*
 * Builds the show-answer window around a read-only data view. The view feeds the question panel,
 * the disabled ID box and the explanation box. load sets the ticker interval and points the view
 * at the session's show-answer set, but only during a practice exam. Each tick steps ticks_
 * through the clock helper and shows the resulting text. The key's check boxes have this form as
 * their event filter, so clicks and keys on them are dropped. Return and the close box both show
 * the exam window if it is still loaded, otherwise the main window, and then unload this form.
 */
#include "exam/Form5.h"

#include "data/ExamConstants.h"
#include "data/SqlTexts.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "question/Clock.h"
#include "question/DataView.h"
#include "question/DisplayTools.h"
#include "question/ObjectiveLine.h"
#include "question/QuestionPanel.h"
#include "question/QuestionWidgets.h"
#include "session/ExamSession.h"
#include "session/Windows.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace exam {
namespace {

// The window's ground colour, applied through the palette's Window role in the constructor.
const QColor kLightGrey(224, 224, 224);

// The config Data1 is built with: a read-only kind and a placeholder record source, so the view
// can exist before load chooses the set it shows.
question::DataView::Config answerViewConfig() {
    question::DataView::Config config;
    config.recordSource = QStringLiteral("sql"); // replaced by the show-answer set on load
    config.placeholder = true;
    config.kind = question::DataView::Kind::ReadOnly;
    return config;
}

// The question text2(0), the choices text2(2) to text2(5) (text2(1) is the ID) and the
// key's marks, always as four check boxes.
question::QuestionPanelLayout answerPanelLayout() {
    // k runs from 0 to 3, so k = 0 gives text2(2), Check1 and correctanswer1, and k = 3 gives
    // text2(5), Check4 and correctanswer4.
    question::QuestionPanelLayout layout;
    layout.questionBox = QStringLiteral("text2(0)");
    for (std::size_t k = 0; k < 4; ++k) {
        layout.choiceBoxes[k] = QStringLiteral("text2(%1)").arg(k + 2);
        layout.markBoxes[k] = QStringLiteral("Check%1").arg(k + 1);
        layout.markColumns[k] = QStringLiteral("correctanswer%1").arg(k + 1);
    }
    return layout;
}

} // namespace

Form5::Form5(session::ExamSession& session)
    : platform::Form(windows::Form5), session_(session),
      lblNotice_(platform::namedControl<QLabel>(
          this, "Label1",
          QStringLiteral("Click \"Return\" to close this Window and resume test."))),
      lblID_(platform::namedControl<QLabel>(this, "lblID", QStringLiteral("ID"))),
      lblClock_(platform::namedControl<QLabel>(this, "lblClock", QString())),
      lblExplanation_(
          platform::namedControl<QLabel>(this, "Label2", QStringLiteral("Explanation"))),
      // The explanation in the system's own face.
      Text3_(question::textBox(this, QStringLiteral("Text3"), {true, QFont()})),
      lblObjective_(question::objectiveLabel(this)),
      cmdEnd_(new QPushButton(QStringLiteral("&Return"), this)),
      Timer1_(new platform::Ticker(this)),
      Data1_(new question::DataView(*this, QStringLiteral("Data1"), answerViewConfig())),
      panel_(new question::QuestionPanel(*Data1_, answerPanelLayout(), this)) {
    setWindowTitle(QStringLiteral("Show Answer"));
    setWindowState(Qt::WindowMaximized);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    QPalette background = palette();
    background.setColor(QPalette::Window, kLightGrey);
    setPalette(background);
    setAutoFillBackground(true);

    platform::setTextColour(*lblNotice_, Qt::red);

    // Built outside the panel layout to fill the text2(1) gap it leaves, and disabled so the bound
    // ID column cannot be typed into.
    idBox_ = new QLineEdit(this);
    idBox_->setObjectName(QStringLiteral("text2(1)"));
    idBox_->setEnabled(false);
    idBox_->setMaximumWidth(120);
    Data1_->bindText(idBox_, QStringLiteral("ID"));

    for (QCheckBox* key : panel_->markBoxes()) {
        // The key is shown, not answered: the boxes take no clicks and no focus.
        key->setFocusPolicy(Qt::NoFocus);
        // Makes this form the filter for each mark box, which routes their input through
        // eventFilter below.
        key->installEventFilter(this);
    }
    Data1_->bindText(Text3_, QStringLiteral("explanation"));
    // Refreshed on every row change; with no current row the objective label keeps its previous
    // text.
    connect(Data1_, &question::DataView::currentRowChanged, this, [this] {
        if (Data1_->hasCurrentRow())
            question::showObjective(*lblObjective_, session_.practiceExam(),
                                    Data1_->field(QStringLiteral("ID")).toLongLong());
    });

    cmdEnd_->setObjectName(QStringLiteral("cmdEnd"));
    platform::setBold(*cmdEnd_);
    connect(cmdEnd_, &QPushButton::clicked, this, &Form5::cmdEnd_Click);
    connect(Timer1_, &platform::Ticker::tick, this, &Form5::Timer1_Timer);

    auto* top = new QHBoxLayout;
    top->addWidget(lblID_);
    top->addWidget(idBox_);
    top->addSpacing(24);
    top->addWidget(lblNotice_, 1);
    // The order of the calls on top sets the left-to-right order, so the display tools sit between
    // the notice and the clock.
    question::DisplayTools::install(*this, session_, *top);
    top->addWidget(lblClock_);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdEnd_);

    // The stretch factors 5 and 2 give the panel five shares of spare height to the explanation's
    // two.
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(panel_, 5);
    page->addWidget(lblExplanation_);
    page->addWidget(Text3_, 2);
    page->addWidget(lblObjective_);
    page->addLayout(bottom);
}

// Returning true consumes mouse presses, releases, double clicks and key events on the watched
// boxes; every other event, painting included, goes on to the base form's filter.
bool Form5::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return platform::Form::eventFilter(watched, event);
    }
}

void Form5::load() {
    // The interval is set afresh on each load and cleared back to 0 in unloading.
    Timer1_->setInterval(exam_constants::kClockTickMilliseconds);
    // Only an exam has a show-answer set; otherwise the view stays closed and empty.
    if (session_.isPracticeExam())
        Data1_->setRecordSource(sql::showAnswerSet(session_.practiceExam()));
    cmdEnd_->setFocus();
}

void Form5::unloading() {
    Timer1_->setInterval(0);
}

// Each tick replaces ticks_ with the count the step returns and shows that step's text; ticks_
// starts at 0 with each new form.
void Form5::Timer1_Timer() {
    const question::clock::Reading reading = question::clock::elapsedStep(ticks_);
    ticks_ = reading.ticks;
    lblClock_->setText(reading.text);
}

void Form5::cmdEnd_Click() {
    // Back to the exam where the candidate left it; should the exam be gone, the
    // main window rather than a fresh exam.
    platform::Forms::show(platform::Forms::isLoaded(windows::Form211) ? windows::Form211
                                                                      : windows::Form1);
    // The target window is shown before this form unloads.
    platform::Forms::unload(formId());
}

void Form5::frameClosed() {
    cmdEnd_Click();
}

} // namespace exam
