#pragma once

#include "exam/ExhibitPicture.h"

#include <QPointF>
#include <QSize>
#include <QSplitter>
#include <QVariant>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;

namespace platform {
class ElidedLabel;
}
namespace session {
class ExamSession;
}

namespace exam {

// The scales the exhibit beside the question is zoomed through, as a share of the
// picture's own size.
namespace exhibit_zoom {
inline constexpr double kSmallest = 0.1;
inline constexpr double kLargest = 4.0;
// The next step up from `scale`, or down; `scale` itself at the end of the steps. A scale
// between two steps (a fitted one) goes to the nearer step that way.
double nextStep(double scale, bool larger);
// The scale that shows the whole of a picture of `picture` size in `room`: smaller
// pictures keep their own size (enlarging a picture adds no detail, and the candidate
// zooms in for that).
double fitScale(const QSize& picture, const QSize& room);
} // namespace exhibit_zoom

class ExhibitCanvas;

// The current question's exhibit in a pane of its own: the picture scaled to fit the pane,
// zoomed in and out by the buttons or by Ctrl and the mouse wheel over the picture, and
// scrolled where it is larger than the pane. Without an exhibit, or when its file cannot be
// read, a line in the pane says so. The picture is read when the pane is on screen: a move
// to another question while the pane is hidden (or the window is) only notes the path.
class ExhibitPane final : public QWidget {
    Q_OBJECT
public:
    explicit ExhibitPane(QWidget* parent = nullptr);
    ~ExhibitPane() override;

    // The exhibit of the question now shown, as its diagram1 holds it (null or empty: none).
    void showExhibitOf(const QVariant& path);
    // A picture already read, shown fitted to the pane.
    void showPicture(ScalableExhibit picture);

    void zoomIn();
    void zoomOut();
    // Back to the whole picture in the pane; it stays fitted as the pane changes size.
    void fitToPane();

    const ScalableExhibit& picture() const { return picture_; }
    // The scale the picture is shown at (1 is its own size).
    double scale() const { return scale_; }
    bool isFitted() const { return fitted_; }
    // The line the pane shows instead of a picture; empty while a picture shows.
    QString notice() const;
    // The pane's controls in the order Tab reaches them.
    std::vector<QWidget*> tabStops() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readPending();
    // Shows the picture at `scale`, keeping the picture's point under `anchor` (a point
    // of the viewport) where it is; the middle of the viewport without one.
    void setScale(double scale, std::optional<QPointF> anchor = std::nullopt);
    void applyFit();
    void showState();

    QPushButton* cmdZoomIn_;
    QPushButton* cmdZoomOut_;
    QPushButton* cmdZoomFit_;
    QLabel* lblScale_;
    platform::ElidedLabel* lblNotice_;
    QScrollArea* scroller_;
    ExhibitCanvas* canvas_;

    ScalableExhibit picture_;
    QVariant pendingPath_;
    bool pending_ = false;
    double scale_ = 1.0;
    bool fitted_ = true;
    int wheelTurn_ = 0; // the part of a wheel notch turned so far, for fine-grained wheels
};

// The question panel with the exhibit pane beside it, split where the candidate drags the
// divider, and the button that shows and hides the pane. The pane's state is the run's:
// shown or not and the share of the width it takes are kept in the session, so the next
// exam opens as the candidate left the last one.
class ExhibitBeside final : public QSplitter {
    Q_OBJECT
public:
    ExhibitBeside(QWidget* questionPanel, session::ExamSession& session, QWidget* parent);

    // The checkable "Exhibit beside question" button, for the window to place.
    QPushButton* toggle() const { return toggle_; }
    ExhibitPane* pane() const { return pane_; }
    // The current question's exhibit (its diagram1), after each move.
    void follow(const QVariant& path);

    // The pane's share of the width until the candidate drags the divider.
    static constexpr double kDefaultShare = 0.45;

private:
    void showPane(bool shown);

    session::ExamSession& session_;
    ExhibitPane* pane_;
    QPushButton* toggle_;
};

} // namespace exam
