#include "results/WrongAnswerWindow.h"

#include "data/BankError.h"
#include "data/SqlTexts.h"
#include "question/Exhibit.h"
#include "question/QuestionWidgets.h"
#include "question/Stepper.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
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

QString column(const char* name) {
    return QString::fromLatin1(name);
}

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

const std::array<const char*, 4> kKeyBoxNames = {"Chk1", "chk2", "ch3", "Ch4"};
const std::array<const char*, 4> kChoiceTextNames = {"Text2", "Text3", "Text4", "Text5"};

DataView::Config reviewView(const QString& storedSource) {
    DataView::Config config;
    config.recordSource = storedSource;
    config.kind = DataView::Kind::ReadOnly;
    config.placeholder = true;
    return config;
}

QPlainTextEdit* lockedTextBox(QWidget* parent, const char* name) {
    return question::textBox(parent, QString::fromLatin1(name),
                             {true, question::sansFont(), /*whiteGround=*/true,
                              /*tabMovesFocus=*/true});
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QColor& colour) {
    auto* widget = platform::namedControl<QLabel>(parent, name, text);
    platform::setTextColour(*widget, colour);
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
    return widget;
}

} // namespace

const WrongAnswerExam& wrongAnswerExam(int exam) {
    Q_ASSERT(exam >= 1 && exam <= 3);
    return kExams[static_cast<size_t>(exam - 1)];
}

WrongAnswerWindow::WrongAnswerWindow(const WrongAnswerExam& exam, session::ExamSession& session)
    : platform::Form(exam.form), exam_(exam), session_(session),
      iis(*this, QStringLiteral("iis"), reviewView(exam.storedSource)),
      lblAnsEspl(label(this, "lblAnsEspl", QStringLiteral("Correct Answers With Explanations"),
                       kHeadingRed)),
      LblCorrect(label(this, "LblCorrect", QStringLiteral("Correct Choice(s):"), kKeyGreen)),
      candidateHeading_(
          label(this, exam.candidateHeadingName, exam.candidateHeading, kCandidateRed)),
      Text1(lockedTextBox(this, "Text1")),
      explanationCaption_(label(this, "lblExplanation", QStringLiteral("Explanation:"),
                                palette().color(QPalette::WindowText))),
      Text6(lockedTextBox(this, "Text6")),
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
    setAutoFillBackground(true);

    for (size_t k = 0; k < 4; ++k) {
        choiceTexts_[k] = lockedTextBox(this, kChoiceTextNames[k]);
        keyBoxes_[k] = platform::namedControl<QCheckBox>(this, kKeyBoxNames[k]);
        candidateBoxes_[k] = platform::namedControl<QCheckBox>(this, exam.candidateBoxNames[k]);
        iis.bindText(choiceTexts_[k], QStringLiteral("answer%1").arg(k + 1));
        iis.bindCheck(keyBoxes_[k], exam.keyColumns[k]);
        iis.bindCheck(candidateBoxes_[k], exam.candidateColumns[k]);
    }
    iis.bindText(Text1, QStringLiteral("question"));
    iis.bindText(Text6, QStringLiteral("explanation"));
    iis.bindText(Text7, QStringLiteral("cat_desc"));
    // The view opens once the load has set its record source; then the first wrong
    // answer comes on screen.
    whenLoaded([this] { showFirstQuestion(); });

    connect(cmdNextQ, &QPushButton::clicked, this, &WrongAnswerWindow::cmdNextQ_Click);
    connect(cmdPrevQ, &QPushButton::clicked, this, &WrongAnswerWindow::cmdPrevQ_Click);
    connect(Picture1, &QPushButton::clicked, this, &WrongAnswerWindow::Picture1_Click);
    connect(cmdPrintQ, &QPushButton::clicked, this, &WrongAnswerWindow::cmdPrintQ_Click);
    connect(cmdScoreRep, &QPushButton::clicked, this, &WrongAnswerWindow::cmdScoreRep_Click);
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

    // One row per choice: the key's tick, the choice, the candidate's tick.
    auto* choices = new QGridLayout;
    choices->addWidget(LblCorrect, 0, 0, 1, 2);
    choices->addWidget(candidateHeading_, 0, 2);
    for (size_t k = 0; k < 4; ++k) {
        const int row = static_cast<int>(k) + 1;
        choices->addWidget(keyBoxes_[k], row, 0);
        choices->addWidget(choiceTexts_[k], row, 1);
        choices->addWidget(candidateBoxes_[k], row, 2);
    }
    choices->setColumnStretch(1, 1);

    auto* category = new QHBoxLayout;
    category->addWidget(categoryCaption_);
    category->addWidget(Text7, 1);

    auto* content = new QVBoxLayout;
    content->addLayout(top);
    content->addWidget(Text1, 2);
    content->addLayout(choices, 3);
    content->addWidget(explanationCaption_);
    content->addWidget(Text6, 2);
    content->addLayout(category);

    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton* control : {cmdPrevQ, cmdNextQ, cmdPrintQ, cmdScoreRep})
        buttons->addWidget(control);
    buttons->addStretch();

    auto* window = new QHBoxLayout(this);
    window->addLayout(content, 1);
    window->addLayout(buttons);
}

void WrongAnswerWindow::load() {
    session_.openWrongAnswers(exam_.exam);
    setWindowTitle(exam_.caption);
    iis.setRecordSource(sql::wrongAnswerReviewSet(exam_.exam));
}

void WrongAnswerWindow::showFirstQuestion() {
    // No wrong answer: the window opens quietly with no question.
    if (iis.recordCount() == 0)
        return;
    iis.moveLast();
    iis.moveFirst();
}

void WrongAnswerWindow::cmdNextQ_Click() {
    if (iis.recordCount() == 0)
        return;
    question::step(iis, question::Step::Next);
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
    printWindowImage(*this);
}

void WrongAnswerWindow::cmdScoreRep_Click() {
    hide();
    platform::Forms::show(windows::Form3);
}

void WrongAnswerWindow::frameClosed() {
    cmdScoreRep_Click();
}

} // namespace results
