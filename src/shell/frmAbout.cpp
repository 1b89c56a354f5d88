#include "shell/frmAbout.h"

#include "data/ExamConstants.h"
#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/PaintedPixmap.h"
#include "session/Windows.h"
#include "shell/SystemInfo.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {
namespace {

constexpr int kLogoSize = 64;
constexpr int kTextWidth = 320;

// Our logo: the C of Corvanti as an open ring, with a tick in its opening for a
// question answered right.
void drawLogo(QPainter& painter, qreal s) {
    QLinearGradient ground(0, 0, 0, s);
    ground.setColorAt(0, QColor(38, 92, 160));
    ground.setColorAt(1, QColor(16, 44, 92));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawRoundedRect(QRectF(1, 1, s - 2, s - 2), s * 0.18, s * 0.18);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, s * 0.12, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(s * 0.18, s * 0.18, s * 0.62, s * 0.62), 50 * 16, 260 * 16);

    QPainterPath tick;
    tick.moveTo(s * 0.46, s * 0.50);
    tick.lineTo(s * 0.60, s * 0.64);
    tick.lineTo(s * 0.86, s * 0.30);
    painter.setPen(QPen(QColor(242, 183, 5), s * 0.10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
}

// One half of the etched separator: a line one pixel high in a fixed colour.
QFrame* separatorLine(const char* name, const QColor& colour, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette colours = line->palette();
    colours.setColor(QPalette::Window, colour);
    line->setPalette(colours);
    return line;
}

} // namespace

frmAbout::frmAbout()
    : platform::Form(windows::frmAbout),
      picture1_(platform::namedControl<QLabel>(this, "Picture1")),
      lblTitle_(platform::namedControl<QLabel>(this, "lblTitle")),
      lblVersion_(platform::namedControl<QLabel>(this, "lblVersion")),
      lblDescription_(platform::namedControl<QLabel>(this, "lblDescription")),
      lblDisclaimer_(platform::namedControl<QLabel>(this, "lblDisclaimer")),
      cmdOK_(new QPushButton(QStringLiteral("OK"), this)),
      cmdSysInfo_(new QPushButton(QStringLiteral("&System Info..."), this)) {
    // A fixed dialog: no minimise or maximise button, and (kept above the main window
    // once loaded) no task bar entry of its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    picture1_->setPixmap(platform::paintedPixmap(kLogoSize, drawLogo));
    picture1_->setFixedSize(kLogoSize, kLogoSize);

    platform::setBold(*lblTitle_, lblTitle_->font().pointSizeF() * 1.5);

    lblDescription_->setText(
        QStringLiteral("Corvanti practice tests contain 200+ practice questions in 3 individual "
                       "exams. Most questions come with detailed explanations. The exams cover "
                       "the Kortane+ exam objectives."));
    lblDescription_->setWordWrap(true);
    lblDescription_->setFixedWidth(kTextWidth);
    lblDisclaimer_->setText(QString());
    lblDisclaimer_->setWordWrap(true);

    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdSysInfo_->setObjectName(QStringLiteral("cmdSysInfo"));
    // Enter presses the button that has the focus, and OK when none has it.
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(true);
    cmdSysInfo_->setAutoDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo_, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(picture1_, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(lblTitle_, 0, 1);
    grid->addWidget(lblVersion_, 1, 1);
    grid->addWidget(lblDescription_, 2, 1);

    auto* etched = new QVBoxLayout;
    etched->setSpacing(0);
    etched->addWidget(separatorLine("Line1(0)", QColor(128, 128, 128), this));
    etched->addWidget(separatorLine("Line1(1)", Qt::white, this));
    grid->addLayout(etched, 3, 0, 1, 3);

    grid->addWidget(lblDisclaimer_, 4, 0, 2, 2, Qt::AlignTop);
    grid->addWidget(cmdOK_, 4, 2);
    grid->addWidget(cmdSysInfo_, 5, 2);
    setTabOrder(cmdOK_, cmdSysInfo_);
}

void frmAbout::load() {
    const QString& title = platform::applicationTitle();
    setWindowTitle(QStringLiteral("About ") + title);
    lblVersion_->setText(exam_constants::versionText());
    lblTitle_->setText(title);
    cmdOK_->setFocus();

    keepAboveMainWindow();
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // Only keys the focused button left alone arrive here: Esc always, Enter when no
    // button has the focus. Both press OK.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            event->accept();
            cmdOK_->click();
            return;
        }
        break;
    default:
        break;
    }
    platform::Form::keyPressEvent(event);
}

void frmAbout::cmdOK_Click() {
    platform::Forms::unload(formId());
}

void frmAbout::cmdSysInfo_Click() {
    StartSysInfo();
}

void frmAbout::StartSysInfo() {
    const std::optional<QString> program = systemInformationProgram();
    // An empty path cannot be started any more than a missing program can.
    if (program && !program->isEmpty() && platform::desktop().startProgram(*program, {}))
        return;
    platform::msgBox(this, QStringLiteral("System Information Is Unavailable At This Time"),
                     platform::Desktop::Buttons::Ok, platform::Desktop::Icon::None,
                     platform::applicationTitle());
}

} // namespace shell
