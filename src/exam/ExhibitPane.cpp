#include "exam/ExhibitPane.h"

#include "platform/Controls.h"
#include "platform/ElidedLabel.h"
#include "session/ExamSession.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace exam {

namespace exhibit_zoom {
namespace {

constexpr std::array<double, 15> kSteps = {0.1, 0.15, 0.2,  0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75,
                                           0.9, 1.0,  1.25, 1.5,  2.0,     3.0, 4.0};
// Scales this close count as equal, so that a step reached is not stepped to again.
constexpr double kSameScale = 1e-6;

} // namespace

double nextStep(double scale, bool larger) {
    if (larger) {
        for (double step : kSteps) {
            if (step > scale * (1 + kSameScale))
                return step;
        }
        return std::max(scale, kLargest);
    }
    for (auto step = kSteps.rbegin(); step != kSteps.rend(); ++step) {
        if (*step < scale * (1 - kSameScale))
            return *step;
    }
    return std::min(scale, kSmallest);
}

double fitScale(const QSize& picture, const QSize& room) {
    if (picture.isEmpty() || room.isEmpty())
        return 1.0;
    return std::min(
        {1.0, double(room.width()) / picture.width(), double(room.height()) / picture.height()});
}

} // namespace exhibit_zoom

namespace {

// Above this many pixels the shown picture is not kept whole: each paint draws only the
// part in view, so a large zoom of a large picture costs no more memory than the pane.
constexpr qint64 kKeptPixels = qint64(4096) * 1024;
// One notch of a mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

QString percent(double scale) {
    return QStringLiteral("%1 %").arg(std::lround(scale * 100));
}

} // namespace

// The picture at its shown size. Drawn once per scale while that is small enough to keep,
// else the part in view at each paint.
class ExhibitCanvas final : public QWidget {
public:
    explicit ExhibitCanvas(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("imgExhibit"));
        setFocusPolicy(Qt::NoFocus);
    }

    void setPicture(const ScalableExhibit& picture, const QSize& size) {
        picture_ = picture;
        kept_ = QImage();
        resize(picture_.hasPicture() ? size : QSize(0, 0));
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (!picture_.hasPicture())
            return;
        QPainter painter(this);
        // Drawn in the screen's own pixels, so that on a scaled screen the picture is as
        // sharp as the screen allows.
        const qreal ratio = devicePixelRatioF();
        const QSize pixels = (QSizeF(size()) * ratio).toSize();
        if (kept_.isNull() && qint64(pixels.width()) * pixels.height() <= kKeptPixels) {
            kept_ = picture_.rendered(pixels);
            kept_.setDevicePixelRatio(ratio);
        }
        if (!kept_.isNull())
            painter.drawImage(QPoint(0, 0), kept_);
        else
            picture_.draw(painter, size());
    }

private:
    ScalableExhibit picture_;
    QImage kept_;
};

ExhibitPane::ExhibitPane(QWidget* parent)
    : QWidget(parent), cmdZoomIn_(platform::namedControl<QPushButton>(this, "cmdZoomIn",
                                                                      QStringLiteral("Zoom &In"))),
      cmdZoomOut_(
          platform::namedControl<QPushButton>(this, "cmdZoomOut", QStringLiteral("Zoom &Out"))),
      cmdZoomFit_(platform::namedControl<QPushButton>(this, "cmdZoomFit", QStringLiteral("&Fit"))),
      lblScale_(platform::namedControl<QLabel>(this, "lblExhibitScale", QString())),
      lblNotice_(platform::namedControl<platform::ElidedLabel>(this, "lblExhibitNotice")),
      scroller_(platform::namedControl<QScrollArea>(this, "scrExhibit")),
      canvas_(new ExhibitCanvas) {
    setObjectName(QStringLiteral("paneExhibit"));
    // The notice names the picture's file at the end of its path. It stands where the
    // picture would, which it replaces.
    lblNotice_->setElideMode(Qt::ElideMiddle);
    lblNotice_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNotice_->setMargin(8);
    lblScale_->setMinimumWidth(lblScale_->fontMetrics().horizontalAdvance(percent(4.0)) + 4);

    scroller_->setWidget(canvas_);
    scroller_->setWidgetResizable(false);
    scroller_->setAlignment(Qt::AlignCenter);
    // A neutral ground from the palette sets the picture off whatever its own ground is.
    scroller_->viewport()->setBackgroundRole(QPalette::Mid);
    scroller_->viewport()->setAutoFillBackground(true);
    scroller_->viewport()->installEventFilter(this);
    canvas_->installEventFilter(this);

    auto* tools = new QHBoxLayout;
    tools->addWidget(cmdZoomIn_);
    tools->addWidget(cmdZoomOut_);
    tools->addWidget(cmdZoomFit_);
    tools->addSpacing(8);
    tools->addWidget(lblScale_);
    tools->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(tools);
    column->addWidget(lblNotice_, 1);
    column->addWidget(scroller_, 1);

    connect(cmdZoomIn_, &QPushButton::clicked, this, &ExhibitPane::zoomIn);
    connect(cmdZoomOut_, &QPushButton::clicked, this, &ExhibitPane::zoomOut);
    connect(cmdZoomFit_, &QPushButton::clicked, this, &ExhibitPane::fitToPane);

    using platform::describe;
    describe(this, QStringLiteral("Exhibit"), QStringLiteral("The question's exhibit"));
    describe(cmdZoomIn_, QStringLiteral("Zoom In"), QStringLiteral("Shows the exhibit larger"));
    describe(cmdZoomOut_, QStringLiteral("Zoom Out"), QStringLiteral("Shows the exhibit smaller"));
    describe(cmdZoomFit_, QStringLiteral("Fit"),
             QStringLiteral("Shows the whole exhibit in the pane"));
    describe(lblScale_, QStringLiteral("Exhibit scale"),
             QStringLiteral("The size the exhibit is shown at"));
    describe(lblNotice_, QStringLiteral("Exhibit notice"),
             QStringLiteral("Why no exhibit picture is shown"));
    describe(scroller_, QStringLiteral("Exhibit picture"),
             QStringLiteral("Scrolls the exhibit; Ctrl and the mouse wheel zoom it"));
    describe(canvas_, QStringLiteral("Exhibit picture"), QString());
    showPicture(ScalableExhibit::load(QString()));
}

ExhibitPane::~ExhibitPane() = default;

void ExhibitPane::showExhibitOf(const QVariant& path) {
    pendingPath_ = path;
    pending_ = true;
    if (isVisible())
        readPending();
}

void ExhibitPane::readPending() {
    pending_ = false;
    // The next question with the same picture (or a step that came back to the same
    // question) keeps it as the candidate zoomed and scrolled it.
    if (picture_.hasPicture() && pendingPath_.toString() == picture_.path())
        return;
    showPicture(ScalableExhibit::load(pendingPath_.toString()));
}

void ExhibitPane::showPicture(ScalableExhibit picture) {
    picture_ = std::move(picture);
    fitted_ = true;
    wheelTurn_ = 0;
    applyFit();
}

QString ExhibitPane::notice() const {
    if (picture_.fault() == ScalableExhibit::Fault::NoPath)
        return QStringLiteral("No exhibit for this question");
    return picture_.notice();
}

std::vector<QWidget*> ExhibitPane::tabStops() const {
    return {cmdZoomIn_, cmdZoomOut_, cmdZoomFit_, scroller_};
}

void ExhibitPane::zoomIn() {
    if (!picture_.hasPicture())
        return;
    fitted_ = false;
    setScale(exhibit_zoom::nextStep(scale_, true));
}

void ExhibitPane::zoomOut() {
    if (!picture_.hasPicture())
        return;
    fitted_ = false;
    setScale(exhibit_zoom::nextStep(scale_, false));
}

void ExhibitPane::fitToPane() {
    fitted_ = true;
    applyFit();
}

void ExhibitPane::applyFit() {
    setScale(exhibit_zoom::fitScale(picture_.fullSize(), scroller_->maximumViewportSize()));
}

void ExhibitPane::setScale(double scale, std::optional<QPointF> anchor) {
    QWidget* viewport = scroller_->viewport();
    const QPointF at = anchor.value_or(QPointF(viewport->width() / 2.0, viewport->height() / 2.0));
    // Where the anchor falls on the picture, as a share of its width and height.
    const QSize before = canvas_->size();
    const bool keepPoint = !fitted_ && !before.isEmpty();
    const QPointF onPicture = keepPoint ? QPointF((at.x() - canvas_->x()) / before.width(),
                                                  (at.y() - canvas_->y()) / before.height())
                                        : QPointF();

    scale_ = scale;
    const QSize full = picture_.fullSize();
    const QSize shown(std::max(1, int(std::lround(full.width() * scale))),
                      std::max(1, int(std::lround(full.height() * scale))));
    canvas_->setPicture(picture_, shown);
    if (keepPoint) {
        scroller_->horizontalScrollBar()->setValue(
            int(std::lround(onPicture.x() * shown.width() - at.x())));
        scroller_->verticalScrollBar()->setValue(
            int(std::lround(onPicture.y() * shown.height() - at.y())));
    }
    showState();
}

void ExhibitPane::showState() {
    const bool shown = picture_.hasPicture();
    lblNotice_->setText(notice());
    lblNotice_->setVisible(!shown);
    scroller_->setVisible(shown);
    lblNotice_->setAccessibleDescription(shown ? QStringLiteral("Why no exhibit picture is shown")
                                               : notice());
    lblScale_->setText(shown ? percent(scale_) : QString());
    cmdZoomIn_->setEnabled(shown && exhibit_zoom::nextStep(scale_, true) > scale_);
    cmdZoomOut_->setEnabled(shown && exhibit_zoom::nextStep(scale_, false) < scale_);
    cmdZoomFit_->setEnabled(shown && !fitted_);
    canvas_->setAccessibleDescription(
        shown ? QStringLiteral("%1, shown at %2 of its size%3")
                    .arg(picture_.path(), percent(scale_),
                         fitted_ ? QStringLiteral(", fitted to the pane") : QString())
              : notice());
}

void ExhibitPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (pending_)
        readPending();
}

bool ExhibitPane::eventFilter(QObject* watched, QEvent* event) {
    QWidget* viewport = scroller_->viewport();
    if (watched == viewport && event->type() == QEvent::Resize && fitted_) {
        applyFit();
    } else if ((watched == viewport || watched == canvas_) && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            return false;
        // Ctrl and the wheel zoom, a step a notch, about the point under the pointer.
        const QPointF pointer =
            watched == canvas_ ? canvas_->mapTo(viewport, wheel->position()) : wheel->position();
        wheelTurn_ += wheel->angleDelta().y();
        while (std::abs(wheelTurn_) >= kWheelNotch && picture_.hasPicture()) {
            const bool larger = wheelTurn_ > 0;
            wheelTurn_ -= larger ? kWheelNotch : -kWheelNotch;
            fitted_ = false;
            setScale(exhibit_zoom::nextStep(scale_, larger), pointer);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

ExhibitBeside::ExhibitBeside(QWidget* questionPanel, session::ExamSession& session, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), session_(session), pane_(new ExhibitPane),
      toggle_(platform::namedControl<QPushButton>(parent, "cmdExhibitBeside",
                                                  QStringLiteral("E&xhibit beside question"))) {
    setObjectName(QStringLiteral("splExhibitBeside"));
    // Neither side can be dragged away: the pane goes only by its button.
    setChildrenCollapsible(false);
    addWidget(questionPanel);
    addWidget(pane_);
    pane_->hide();
    toggle_->setCheckable(true);
    platform::describe(this, QStringLiteral("Question and exhibit"),
                       QStringLiteral("Drag the divider to share the width"));
    platform::describe(toggle_, QStringLiteral("Exhibit beside question"),
                       QStringLiteral("Shows the question's exhibit in a pane beside it"));

    connect(toggle_, &QPushButton::toggled, this, &ExhibitBeside::showPane);
    connect(this, &QSplitter::splitterMoved, this, [this] {
        const QList<int> widths = sizes();
        if (pane_->isVisible() && widths.size() == 2 && widths[0] + widths[1] > 0)
            session_.ExhibitPaneShare = double(widths[1]) / (widths[0] + widths[1]);
    });
    toggle_->setChecked(session_.ExhibitBesideQuestion);
}

void ExhibitBeside::follow(const QVariant& path) {
    pane_->showExhibitOf(path);
}

void ExhibitBeside::showPane(bool shown) {
    session_.ExhibitBesideQuestion = shown;
    pane_->setVisible(shown);
    if (!shown)
        return;
    const double share = session_.ExhibitPaneShare > 0 ? session_.ExhibitPaneShare : kDefaultShare;
    // Before the window is laid out the splitter has no width yet: the sizes are taken as
    // proportions then.
    const int total = std::max(width() - handleWidth(), 1000);
    const int paneWidth = int(std::lround(total * share));
    setSizes({total - paneWidth, paneWidth});
}

} // namespace exam
