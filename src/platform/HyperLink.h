#pragma once

#include <QUrl>
#include <QWidget>

namespace platform {

// A hyperlink control: shows its text underlined in the link colour and, when clicked
// (or activated with Space or Enter once Tab has brought the focus to it), opens its
// target in the user's default web browser. Only web addresses (http and https) are
// ever opened; anything else is ignored.
class HyperLink final : public QWidget {
    Q_OBJECT
public:
    explicit HyperLink(QWidget* parent = nullptr);
    HyperLink(const QString& text, const QUrl& url, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    const QUrl& url() const { return url_; }
    void setUrl(const QUrl& url);

    // Opens the target; false when it is not a web address or the browser could not be
    // reached.
    bool follow();

    static bool isWebAddress(const QUrl& url);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString text_;
    QUrl url_;
    bool pressed_ = false;
};

} // namespace platform
