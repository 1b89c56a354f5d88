#pragma once

#include "platform/Form.h"

#include <QImage>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;

namespace exam {

// An exhibit picture read from its file for showing at its own size from the top left
// corner, cut at the edges of the picture area. Only the part that can be seen (at most
// visibleLimit, the largest screen) is kept, so a huge picture costs no more memory than
// a screenful: JPEG reads just that region, SVG renders just that region, and the other
// raster formats are decoded whole only within a fixed memory budget.
class ExhibitPicture {
public:
    enum class Fault { None, NoPath, NotFound, Unreadable, TooLarge };

    // The largest raster picture decoded whole, in bytes (8192 x 4096 at four bytes a pixel).
    static constexpr qint64 kDecodeBudgetBytes = qint64(128) * 1024 * 1024;

    // A relative path is taken relative to the working folder, like the bank's file name.
    static ExhibitPicture load(const QString& path, const QSize& visibleLimit);

    // The top-left part of the picture that can be seen; null when nothing was read.
    const QImage& visiblePart() const { return visiblePart_; }
    // The picture's own size; invalid when it is unknown.
    QSize fullSize() const { return fullSize_; }
    Fault fault() const { return fault_; }
    // A short notice for the picture area when the picture cannot be shown; else empty.
    QString notice() const;

private:
    static ExhibitPicture failed(Fault fault, const QString& path, QSize fullSize = {});
    static ExhibitPicture loadSvg(const QString& path, const QSize& visibleLimit);
    static ExhibitPicture loadRaster(const QString& path, const QSize& visibleLimit);

    QString path_;
    QImage visiblePart_;
    QSize fullSize_;
    Fault fault_ = Fault::None;
};

class ExhibitPictureArea;

} // namespace exam
namespace session {
class ExamSession;
}
namespace exam {

// The exhibit window: the picture named by ExhibitPicturePath, read afresh at every
// opening, and Return to the window the candidate came from.
class Form2C final : public platform::Form {
    Q_OBJECT
public:
    explicit Form2C(const session::ExamSession& session);

    const ExhibitPicture& picture() const { return picture_; }

    void Command1_Click();

protected:
    void load() override;
    // The close box returns like Return, so the window the candidate came from is not
    // left hidden behind the main window.
    void frameClosed() override;

private:
    const session::ExamSession& session_;
    ExhibitPictureArea* Picture1_;
    QPushButton* Command1_;
    ExhibitPicture picture_;
};

} // namespace exam
