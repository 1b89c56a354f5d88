/*
 * Builds a fixed splash dialog with no title-bar buttons: a framed header with a painted logo, the
 * bold product name bound to test_name and a version line, above six read-only fields bound
 * through a read-only DataView to the Test Information source. Next opens the Dialog window and
 * hides the splash. Any key that produces a character, except Return or Enter on the focused Next
 * button, and a left click released inside the frame abandon the launch: the splash is unloaded
 * and the main window is shown if nothing else is visible. The window and every child made in the
 * constructor pass their events through this form's filter.
 */
#include "exam/frmSplash.h"

#include "data/ExamConstants.h"
#include "platform/Controls.h"
#include "platform/ElidedLabel.h"
#include "platform/Forms.h"
#include "platform/PaintedPixmap.h"
#include "question/DataView.h"
#include "question/QuestionWidgets.h"
#include "session/Windows.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace exam {
namespace {

// Width and height, in pixels, of the painted logo and of the label that holds it.
constexpr int kLogoSize = 72;
// Every field box has this fixed width, so the boxes line up in the grid's second column.
constexpr int kFieldWidth = 420;

// The splash logo: an exam sheet on a clipboard, three lines ticked off.
void drawExamSheet(QPainter& painter, qreal s) {
    // Every coordinate is a fraction of s, so the drawing scales with the size it is painted at:
    // with s = 72 the board starts at (10.08, 5.76) and measures 51.84 by 63.36.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(122, 84, 48));
    painter.drawRoundedRect(QRectF(s * 0.14, s * 0.08, s * 0.72, s * 0.88), s * 0.08, s * 0.08);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(s * 0.22, s * 0.18, s * 0.56, s * 0.70));
    painter.setBrush(QColor(150, 150, 160));
    // The clip is drawn last, from 0.03 s to 0.15 s down, so it overlaps the top of the board,
    // which starts at 0.08 s.
    painter.drawRoundedRect(QRectF(s * 0.36, s * 0.03, s * 0.28, s * 0.12), s * 0.03, s * 0.03);

    for (int line = 0; line < 3; ++line) {
        // Rows are 0.18 s apart starting at 0.33 s: at s = 72 the ticks centre on y 23.76, 36.72
        // and 49.68.
        const qreal y = s * (0.33 + 0.18 * line);
        QPainterPath tick;
        tick.moveTo(s * 0.27, y);
        tick.lineTo(s * 0.32, y + s * 0.05);
        tick.lineTo(s * 0.40, y - s * 0.05);
        // The brush is cleared so the open tick path is stroked, not filled.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(
            QPen(QColor(20, 140, 60), s * 0.045, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
        painter.setPen(QPen(QColor(40, 60, 110), s * 0.035, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(s * 0.46, y), QPointF(s * 0.72, y));
    }
}

QLineEdit* lineBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFixedWidth(kFieldWidth);
    return box;
}

QPlainTextEdit* textBox(const char* name, QWidget* parent) {
    QPlainTextEdit* box = question::textBox(parent, QString::fromLatin1(name), {true, QFont()});
    // Ninety pixels high for the two multi-line fields.
    box->setFixedSize(kFieldWidth, 90);
    return box;
}

// A key that produces a character, control characters such as Esc, Enter and Backspace
// included. Tab only moves the focus, and keys held with Alt or Ctrl are commands
// (access keys, copying), not characters.
bool producesCharacter(const QKeyEvent& key) {
    // Meta is treated like Alt and Ctrl.
    if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        return false;
    // A key with empty text, such as Shift alone or an arrow, produces no character.
    return !key.text().isEmpty();
}

question::DataView::Config testInformationConfig() {
    question::DataView::Config config;
    config.recordSource = QStringLiteral("Test Information");
    config.kind = question::DataView::Kind::ReadOnly;
    return config;
}

} // namespace

frmSplash::frmSplash()
    : platform::Form(windows::frmSplash), Frame1_(new QFrame(this)),
      imgLogo_(platform::namedControl<QLabel>(Frame1_, "imgLogo", QString())),
      lblCompanyProduct_(
          platform::namedControl<QLabel>(Frame1_, "lblCompanyProduct", QStringLiteral("Corvanti"))),
      lblProductName_(
          platform::namedControl<platform::ElidedLabel>(Frame1_, "lblProductName", QString())),
      lblVersion_(platform::namedControl<QLabel>(Frame1_, "lblVersion", QString())),
      Command1_(new QPushButton(QStringLiteral("&Next >>"), this)),
      Data1_(new question::DataView(*this, QStringLiteral("Data1"), testInformationConfig())) {
    // A fixed dialog without title-bar buttons; belonging to the main window keeps it
    // out of the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    buildTopFrame();
    buildFields();

    Command1_->setObjectName(QStringLiteral("Command1"));
    // When it has focus, Return presses it.
    Command1_->setAutoDefault(true);
    connect(Command1_, &QPushButton::clicked, this, &frmSplash::Command1_Click);

    // The window sees every key before its controls do, and the frame its clicks.
    installEventFilter(this);
    // Installed after both build steps, so every control they made is covered; a widget added
    // later would not be.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void frmSplash::buildTopFrame() {
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->setFrameShape(QFrame::Box);
    imgLogo_->setPixmap(platform::paintedPixmap(kLogoSize, drawExamSheet));
    imgLogo_->setFixedSize(kLogoSize, kLogoSize);

    // 1.6 and 1.3 times the inherited point size: a 9-point font gives 14.4 and 11.7.
    platform::setBold(*lblCompanyProduct_, lblCompanyProduct_->font().pointSizeF() * 1.6);
    platform::setBold(*lblProductName_, lblProductName_->font().pointSizeF() * 1.3);
    // The header's product name comes from the same test_name column as the Exam Name field.
    Data1_->bindLabel(lblProductName_, QStringLiteral("test_name"));

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblCompanyProduct_);
    texts->addWidget(lblProductName_);
    texts->addWidget(lblVersion_);
    auto* row = new QHBoxLayout(Frame1_);
    row->addWidget(imgLogo_, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
}

void frmSplash::buildFields() {
    struct Field {
        const char* captionName;
        const char* caption;
        const char* boxName;
        const char* column;
        bool multiline;
    };
    // One entry per grid row below the frame, in display order; multiline picks a text box over a
    // line box.
    static const Field fields[] = {
        {"Label1", "Exam Name:", "Text1", "test_name", false},
        {"Label2", "Author Name", "Text2", "author_name", false},
        {"Label3", "Copy Right", "Text3", "copyright_date", false},
        {"Label4", "Test Description", "Text4", "test_description", true},
        {"Label5", "Software Agreement (EULA) and Disclaimer", "Text5", "test_disclaimer", true},
        {"Label6", "Number Of Questions", "Text6", "number_of_questions", false},
    };
    auto* grid = new QGridLayout(this);
    // SetFixedSize makes the dialog take exactly the size of its contents.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(Frame1_, 0, 0, 1, 2);
    // Row 0 holds the frame across both columns, so the fields take rows 1 to 6 and Next lands in
    // row 7.
    int line = 1;
    for (const Field& field : fields) {
        QLabel* caption = platform::namedControl<QLabel>(this, field.captionName,
                                                         QString::fromLatin1(field.caption));
        caption->setWordWrap(true);
        grid->addWidget(caption, line, 0, Qt::AlignTop);
        const QString column = QString::fromLatin1(field.column);
        if (field.multiline) {
            QPlainTextEdit* box = textBox(field.boxName, this);
            Data1_->bindText(box, column);
            grid->addWidget(box, line, 1);
        } else {
            QLineEdit* box = lineBox(field.boxName, this);
            Data1_->bindText(box, column);
            grid->addWidget(box, line, 1);
        }
        ++line;
    }
    grid->addWidget(Command1_, line, 1, Qt::AlignRight);
}

void frmSplash::load() {
    lblVersion_->setText(exam_constants::versionText());
    // Next takes the focus, so Return presses it rather than abandoning the launch.
    Command1_->setFocus();
    keepAboveMainWindow();
}

void frmSplash::Command1_Click() {
    // The next window is shown before this one hides.
    platform::Forms::show(windows::Dialog);
    platform::Forms::hide(formId());
}

void frmSplash::abandonLaunch() {
    // Unloaded, where Next only hides it.
    platform::Forms::unload(formId());
    // The main window stayed shown behind the splash; this only guards a desktop where
    // it was hidden meanwhile.
    if (!platform::Forms::anyVisible())
        platform::Forms::show(windows::Form1);
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the focused Next button presses it, as on any button.
        const bool pressesNext =
            Command1_->hasFocus() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
        // Any other character key, Escape included, abandons the launch; Tab and keys held with
        // Alt, Ctrl or Meta reach the controls.
        if (!pressesNext && producesCharacter(*key)) {
            abandonLaunch();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == Frame1_) {
        // The frame's labels leave their clicks to the frame.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            Frame1_->rect().contains(mouse->position().toPoint())) {
            abandonLaunch();
            return true;
        }
    }
    return platform::Form::eventFilter(watched, event);
}

} // namespace exam
