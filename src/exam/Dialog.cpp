#include "exam/Dialog.h"

#include "data/ExamConstants.h"
#include "exam/Form211.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "session/ExamSession.h"
#include "session/Windows.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace exam {
namespace {

// The notice is fixed text. The numbers are the exam's fixed question count and time,
// not the run-time values of ExamQuestionCount or ExamMinutes; the trailing blank
// belongs to the text.
QString noticeText() {
    return QStringLiteral("You will have %1 questions and have to answer in %2 minutes or less. ")
        .arg(exam_constants::kQuestionsPerExam)
        .arg(exam_constants::kMinutesPerExam);
}

} // namespace

Dialog::Dialog(session::ExamSession& session)
    : platform::Form(windows::Dialog), session_(session),
      Label1_(platform::namedControl<QLabel>(this, "Label1", noticeText())),
      OKButton_(new QPushButton(QStringLiteral("OK"), this)),
      CancelButton_(new QPushButton(QStringLiteral("Cancel"), this)) {
    setWindowTitle(QStringLiteral("Please Note..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    platform::setBold(*Label1_);
    Label1_->setWordWrap(true);
    Label1_->setFixedWidth(300);

    OKButton_->setObjectName(QStringLiteral("OKButton"));
    CancelButton_->setObjectName(QStringLiteral("CancelButton"));
    OKButton_->setDefault(true);
    OKButton_->setAutoDefault(true);
    CancelButton_->setAutoDefault(true);
    connect(OKButton_, &QPushButton::clicked, this, &Dialog::OKButton_Click);
    connect(CancelButton_, &QPushButton::clicked, this, &Dialog::CancelButton_Click);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(Label1_, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(OKButton_, 0, 1);
    grid->addWidget(CancelButton_, 1, 1);
}

void Dialog::load() {
    OKButton_->setFocus();
    keepAboveMainWindow();
}

// The notice is only hidden between launches, so it would keep whatever had the focus
// when it was last left; every showing offers OK, so that Return goes on with the exam.
void Dialog::showEvent(QShowEvent* event) {
    platform::Form::showEvent(event);
    OKButton_->setDefault(true);
    OKButton_->setFocus();
}

void Dialog::OKButton_Click() {
    using namespace platform;
    if (!session_.isPracticeExam())
        return;
    auto* exam = Forms::showAs<Form211>(windows::Form211);
    if (exam == nullptr || !exam->isExamOpen()) {
        // The question bank could not be read (the window has said why): no exam starts.
        Forms::unload(windows::Form211);
        Forms::hide(windows::frmSplash);
        Forms::hide(formId());
        Forms::show(windows::Form1);
        return;
    }
    Forms::hide(windows::frmSplash);
    Forms::hide(windows::Form1);
    Forms::hide(formId());
}

void Dialog::CancelButton_Click() {
    platform::Forms::hide(formId());
    platform::Forms::show(windows::Form1);
}

void Dialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        CancelButton_->click();
        return;
    }
    platform::Form::keyPressEvent(event);
}

void Dialog::frameClosed() {
    CancelButton_Click();
}

} // namespace exam
