/*
 * Each test drives a HyperLink placed under a line edit in a shown window and checks, through the
 * scripted desktop's list of opened addresses, which mouse clicks and keys open the link's
 * address. Tests that run several cases in one loop clear that list first, so each case sees only
 * what it opened itself.
 */
#include "GuiTest.h"

#include "platform/HyperLink.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using platform::HyperLink;

namespace {

// The line edit comes before the link in the layout, so Tab from it moves focus to the link. The
// window must be exposed before any test grabs pixels or sends input.
class HyperLinkTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(link);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    // The window owns both widgets and deletes them. They are declared after the window, so it
    // exists when they are built with it as parent.
    QLineEdit* before = new QLineEdit(&window);
    HyperLink* link =
        new HyperLink(QStringLiteral("Click Here for Web help"),
                      QUrl(QStringLiteral("https://corvanti.example/help/help.htm")), &window);
};

TEST_F(HyperLinkTest, ShowsItsTextUnderlinedInTheLinkColour) {
    EXPECT_EQ(link->text(), QStringLiteral("Click Here for Web help"));
    EXPECT_GE(link->width(), link->fontMetrics().horizontalAdvance(link->text()));
    // The grab renders the widget to an image. Only pixels exactly equal to the palette's link
    // colour are counted, so a text 150 pixels wide needs at least 75 of them.
    const QImage image = link->grab().toImage();
    const QColor linkColour = link->palette().color(QPalette::Link);
    int linkPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            linkPixels += image.pixelColor(x, y) == linkColour ? 1 : 0;
    }
    // At least the underline runs under the whole text.
    EXPECT_GE(linkPixels, link->fontMetrics().horizontalAdvance(link->text()) / 2);
}

TEST_F(HyperLinkTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* address;
        bool opened;
    };
    // Only http and https addresses open, and the scheme's case does not matter. A relative path
    // or an https address with no host opens nothing.
    const Case cases[] = {
        {"https://corvanti.example/help/help.htm", true},
        {"http://corvanti.example/order.htm", true},
        {"HTTPS://corvanti.example/order.htm", true},
        {"file:///etc/passwd", false},
        {"ftp://corvanti.example/order.htm", false},
        {"javascript:alert(1)", false},
        {"mailto:sales@corvanti.example", false},
        {"/order.htm", false},
        {"https://", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Cleared on each pass so the size check counts only this case's open.
        desktop().openedUrls.clear();
        link->setUrl(QUrl(QString::fromLatin1(c.address)));
        QTest::mouseClick(link, Qt::LeftButton);
        if (c.opened) {
            ASSERT_EQ(desktop().openedUrls.size(), 1U);
            EXPECT_EQ(desktop().openedUrls[0], QUrl(QString::fromLatin1(c.address)));
        } else {
            EXPECT_TRUE(desktop().openedUrls.empty());
        }
    }
}

TEST_F(HyperLinkTest, AClickCountsOnlyWhenReleasedOverTheLink) {
    QTest::mousePress(link, Qt::LeftButton);
    // The press is on the link but the release is at a point outside its rectangle, which must not
    // count as a click.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_TRUE(desktop().openedUrls.empty());
    QTest::mouseClick(link, Qt::RightButton);
    EXPECT_TRUE(desktop().openedUrls.empty());
}

TEST_F(HyperLinkTest, TabReachesTheLinkAndSpaceOrEnterOpensIt) {
    // Key events reach the focused widget only in the active window, so the test waits until it is
    // active.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        desktop().openedUrls.clear();
        // After the first pass focus sits on the link, so it is moved back to get the same Tab
        // step again.
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_TRUE(link->hasFocus());
        QTest::keyClick(link, key);
        ASSERT_EQ(desktop().openedUrls.size(), 1U);
        EXPECT_EQ(desktop().openedUrls[0].toString(),
                  QStringLiteral("https://corvanti.example/help/help.htm"));
    }
}

} // namespace
