/*
 * Reviews one practice exam's wrongly answered questions, read-only. The table kExams holds
 * everything that differs among exams 1 to 3, and wrongAnswerExam picks an entry. The constructor
 * builds the labels and buttons, then a QuestionPanel that binds the key's and the candidate's
 * columns to two rows of check boxes. load prepares the session and gives the view its record
 * source; once loaded, the first wrong answer is shown. The buttons step the view and refresh the
 * exhibit, print the window, or hide it and bring back the score sheet Form3.
 */
#include "results/WrongAnswerWindow.h"

#include "data/BankError.h"
#include "data/SqlTexts.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "question/DisplayTools.h"
#include "question/Exhibit.h"
#include "question/ObjectiveLine.h"
#include "question/QuestionPanel.h"
#include "question/QuestionWidgets.h"
#include "question/Stepper.h"
#include "results/PrintWindow.h"
#include "session/ExamSession.h"
#include "session/Windows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {
namespace {

using question::DataView;

const QColor kReviewGrey(224, 224, 224);
const QColor kKeyGreen(0, 128, 0);
const QColor kCandidateRed(255, 0, 0);
const QColor kHeadingRed(64, 0, 0);

// Turns a Latin-1 literal into a QString, so the table below reads as plain column names.
QString column(const char* name) {
    return QString::fromLatin1(name);
}

// Entries follow WrongAnswerExam's field order, so the first column set feeds the candidate's
// boxes and the second the key's. Box names differ between exams and are listed top to bottom, so
// a box is paired with its choice and column by position, not by name.
const std::array<WrongAnswerExam, 3> kExams = {{
    {1,
     windows::Form41,
     QStringLiteral("Exam #1 wrong answers"),
     QStringLiteral("ssql"),
     "LblYourChoice",
     QStringLiteral("Your Choice(s):"),
     {"ChkYourChoice1", "ChkYourChoice2", "ChkYourChoice3", "ChkYourChoice4"},
     {column("iis_exam1.correctanswer1"), column("IIS_Exam1.correctanswer2"),
      column("IIS_Exam1.correctanswer3"), column("IIS_Exam1.correctanswer4")},
     {column("IIS_Exam11.correctanswer1"), column("IIS_Exam11.correctanswer2"),
      column("IIS_Exam11.correctanswer3"), column("IIS_Exam11.correctanswer4")}},
    {2,
     windows::Form42,
     QStringLiteral("Exam #2 wrong answers"),
     QStringLiteral("Ssql"),
     "Label2",
     QStringLiteral("Your Choice"),
     {"ChkYourChoice1", "Check3", "Check2", "Check1"},
     {column("iis_exam2.correctanswer1"), column("iis_exam2.correctanswer2"),
      column("iis_exam2.correctanswer3"), column("iis_exam2.correctanswer4")},
     {column("iis_exam22.correctanswer1"), column("iis_exam22.correctanswer2"),
      column("iis_exam22.correctanswer3"), column("iis_exam22.correctanswer4")}},
    {3,
     windows::Form43,
     QStringLiteral("Exam #3 wrong answers"),
     QStringLiteral("ssql"),
     "Label2",
     QStringLiteral("Your Choice"),
     {"ChkYourChoice1", "Check1", "Check2", "Check3"},
     {column("iis_exam3.correctanswer1"), column("iis_exam3.correctanswer2"),
      column("iis_exam3.correctanswer3"), column("iis_exam3.correctanswer4")},
     {column("iis_exam33.correctanswer1"), column("iis_exam33.correctanswer2"),
      column("iis_exam33.correctanswer3"), column("iis_exam33.correctanswer4")}},
}};

DataView::Config reviewView(const QString& storedSource) {
    DataView::Config config;
    config.recordSource = storedSource;
    // The view is configured read-only, matching a window that changes nothing in the bank.
    config.kind = DataView::Kind::ReadOnly;
    config.placeholder = true;
    return config;
}

// The question Text1, the choices Text2 to Text5, the key's marks Chk1, chk2, ch3, Ch4 on
// the left and the candidate's on the right.
question::QuestionPanelLayout panelLayout(const WrongAnswerExam& exam) {
    question::QuestionPanelLayout layout;
    layout.questionBox = QStringLiteral("Text1");
    layout.choiceBoxes = {QStringLiteral("Text2"), QStringLiteral("Text3"), QStringLiteral("Text4"),
                          QStringLiteral("Text5")};
    layout.look = {true, question::sansFont(), /*whiteGround=*/true, /*tabMovesFocus=*/true};
    layout.markBoxes = {QStringLiteral("Chk1"), QStringLiteral("chk2"), QStringLiteral("ch3"),
                        QStringLiteral("Ch4")};
    layout.markColumns = exam.keyColumns;
    // The optional second mark set is created before it is filled. Index k pairs the candidate's
    // box k with column k, both counted top to bottom.
    layout.secondMarkBoxes.emplace();
    for (std::size_t k = 0; k < 4; ++k)
        (*layout.secondMarkBoxes)[k] = QString::fromLatin1(exam.candidateBoxNames[k]);
    layout.secondMarkColumns = exam.candidateColumns;
    return layout;
}

// Gives Text6 the same locked look as the panel's question and choice boxes.
QPlainTextEdit* lockedTextBox(QWidget* parent, const char* name) {
    return question::textBox(parent, QString::fromLatin1(name),
                             {true, question::sansFont(), /*whiteGround=*/true,
                              /*tabMovesFocus=*/true});
}

// Every caption is a named, bold control, differing only in colour.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QColor& colour) {
    auto* widget = platform::namedControl<QLabel>(parent, name, text);
    platform::setTextColour(*widget, colour);
    platform::setBold(*widget);
    return widget;
}

} // namespace

const WrongAnswerExam& wrongAnswerExam(int exam) {
    // The caller must pass 1, 2 or 3; the result indexes the table at exam − 1.
    Q_ASSERT(exam >= 1 && exam <= 3);
    return kExams[static_cast<size_t>(exam - 1)];
}

// The widgets are made in the initializer list as named children of this window. The panel waits
// for the body, because it needs the view and the exam's layout.
WrongAnswerWindow::WrongAnswerWindow(const WrongAnswerExam& exam, session::ExamSession& session)
    : platform::Form(exam.form), exam_(exam), session_(session),
      iis(*this, QStringLiteral("iis"), reviewView(exam.storedSource)),
      lblAnsEspl(label(this, "lblAnsEspl", QStringLiteral("Correct Answers With Explanations"),
                       kHeadingRed)),
      LblCorrect(label(this, "LblCorrect", QStringLiteral("Correct Choice(s):"), kKeyGreen)),
      candidateHeading_(
          label(this, exam.candidateHeadingName, exam.candidateHeading, kCandidateRed)),
      explanationCaption_(label(this, "lblExplanation", QStringLiteral("Explanation:"),
                                palette().color(QPalette::WindowText))),
      Text6(lockedTextBox(this, "Text6")), lblObjective(question::objectiveLabel(this)),
      categoryCaption_(label(this, "lblCategory", QStringLiteral("Category:"),
                             palette().color(QPalette::WindowText))),
      Text7(platform::namedControl<QLineEdit>(this, "Text7")),
      Picture1(
          platform::namedControl<QPushButton>(this, "Picture1", QStringLiteral("E x h i b i t"))),
      cmdPrevQ(platform::namedControl<QPushButton>(this, "cmdPrevQ",
                                                   QStringLiteral("&Previous Question"))),
      cmdNextQ(
          platform::namedControl<QPushButton>(this, "cmdNextQ", QStringLiteral("&Next Question"))),
      cmdPrintQ(platform::namedControl<QPushButton>(this, "cmdPrintQ",
                                                    QStringLiteral("&Print Question"))),
      cmdScoreRep(platform::namedControl<QPushButton>(this, "cmdScoreRep",
                                                      QStringLiteral("&Score Report"))) {
    setWindowTitle(QStringLiteral("Correct Answers"));
    setWindowState(Qt::WindowMaximized);
    QPalette background = palette();
    background.setColor(QPalette::Window, kReviewGrey);
    setPalette(background);
    // Without autoFillBackground the grey set in the palette would not be painted behind the
    // window.
    setAutoFillBackground(true);

    panel_ = new question::QuestionPanel(iis, panelLayout(exam), this);
    iis.bindText(Text6, QStringLiteral("explanation"));
    iis.bindText(Text7, QStringLiteral("cat_desc"));
    // Each row change refreshes the objective from the exam number and the row's ID. The
    // hasCurrentRow check leaves the label alone when no row is current.
    connect(&iis, &DataView::currentRowChanged, this, [this] {
        if (iis.hasCurrentRow())
            question::showObjective(*lblObjective, exam_.exam,
                                    iis.field(QStringLiteral("ID")).toLongLong());
    });
    // The view opens once the load has set its record source; then the first wrong
    // answer comes on screen.
    whenLoaded([this] { showFirstQuestion(); });

    connect(cmdNextQ, &QPushButton::clicked, this, &WrongAnswerWindow::cmdNextQ_Click);
    connect(cmdPrevQ, &QPushButton::clicked, this, &WrongAnswerWindow::cmdPrevQ_Click);
    connect(Picture1, &QPushButton::clicked, this, &WrongAnswerWindow::Picture1_Click);
    connect(cmdPrintQ, &QPushButton::clicked, this, &WrongAnswerWindow::cmdPrintQ_Click);
    connect(cmdScoreRep, &QPushButton::clicked, this, &WrongAnswerWindow::cmdScoreRep_Click);
    // The layout is built last, once every widget and the panel exist.
    buildLayout();
}

void WrongAnswerWindow::buildLayout() {
    QFont heading = lblAnsEspl->font();
    heading.setPointSize(12);
    lblAnsEspl->setFont(heading);
    Picture1->setFont(question::sansFont(12));

    auto* top = new QHBoxLayout;
    top->addWidget(lblAnsEspl, 1);
    top->addWidget(Picture1);
    question::DisplayTools::install(*this, session_, *top);

    // One row per choice: the key's tick, the choice, the candidate's tick.
    panel_->setMarkHeadings(LblCorrect, candidateHeading_);

    auto* category = new QHBoxLayout;
    category->addWidget(categoryCaption_);
    category->addWidget(Text7, 1);

    auto* content = new QVBoxLayout;
    content->addLayout(top);
    // Stretch factors 5 and 2 split spare height between question and explanation: 70 extra pixels
    // give 50 to the panel and 20 to the explanation.
    content->addWidget(panel_, 5);
    content->addWidget(explanationCaption_);
    content->addWidget(Text6, 2);
    content->addWidget(lblObjective);
    content->addLayout(category);

    auto* buttons = new QVBoxLayout;
    // A stretch above and another below the buttons centre the column vertically.
    buttons->addStretch();
    for (QPushButton* control : {cmdPrevQ, cmdNextQ, cmdPrintQ, cmdScoreRep})
        buttons->addWidget(control);
    buttons->addStretch();

    // Giving the window as parent installs this layout on it, and the nested layouts become its
    // children.
    auto* window = new QHBoxLayout(this);
    window->addLayout(content, 1);
    window->addLayout(buttons);
}

void WrongAnswerWindow::load() {
    // The session is prepared for this exam before the view gets its record source.
    session_.openWrongAnswers(exam_.exam);
    setWindowTitle(exam_.caption);
    // Setting the record source here is what the whenLoaded callback in the constructor waits for.
    iis.setRecordSource(sql::wrongAnswerReviewSet(exam_.exam));
}

void WrongAnswerWindow::showFirstQuestion() {
    // No wrong answer: the window opens quietly with no question.
    if (iis.recordCount() == 0)
        return;
    // Moving to the last row and back leaves the first wrong answer current.
    iis.moveLast();
    iis.moveFirst();
}

void WrongAnswerWindow::cmdNextQ_Click() {
    // An empty review has nothing to step to, so the click is ignored and the exhibit button stays
    // as it was.
    if (iis.recordCount() == 0)
        return;
    question::step(iis, question::Step::Next);
    // The exhibit is looked up after every step, because the question behind the button has
    // changed.
    question::lookUpExhibit(session_, iis, *Picture1);
}

void WrongAnswerWindow::cmdPrevQ_Click() {
    if (iis.recordCount() == 0)
        return;
    question::step(iis, question::Step::Previous);
    question::lookUpExhibit(session_, iis, *Picture1);
}

void WrongAnswerWindow::Picture1_Click() {
    // An empty review has no question whose picture could be shown.
    if (!iis.hasCurrentRow())
        return;
    question::openExhibit(session_, iis, *this);
}

void WrongAnswerWindow::cmdPrintQ_Click() {
    // A failed print is reported by printWindowImage itself; this window stays unchanged either
    // way.
    printWindowImage(*this);
}

void WrongAnswerWindow::cmdScoreRep_Click() {
    // The review is hidden rather than closed, and the score sheet is brought back through the
    // forms registry.
    hide();
    platform::Forms::show(windows::Form3);
}

void WrongAnswerWindow::frameClosed() {
    // Closing by the frame takes the same path as Score Report.
    cmdScoreRep_Click();
}

} // namespace results
