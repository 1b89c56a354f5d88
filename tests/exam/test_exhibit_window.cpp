/*
 * Tests the exhibit window, Form2C, as reached from the exam window, the wrong-answer window and
 * the review window through their Picture1 button. They check which window Return or the close box
 * brings back, and how the window reads each picture format, shows a notice for missing,
 * unreadable or oversized files, and keeps only the visible part of huge pictures. SetUp builds a
 * bank that holds the pictures, registers StandInQuestionWindow for any question window id with no
 * registered form, then runs Module2::Main. Each test either sets session().ExhibitPicturePath and
 * shows Form2C directly, or clicks an exhibit button, then samples pixels grabbed from the
 * Picture1 area.
 */
#include "BankRecipe.h"
#include "GuiTest.h"
#include "TestBank.h"
#include "test_exhibit_support.h"

#include "data/ExamConstants.h"
#include "exam/Form2C.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QAction>
#include <QBuffer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <optional>

using exam::ExhibitPicture;
using exhibit_test::isNear;
using exhibit_test::kBlue;
using exhibit_test::kRed;
using platform::Forms::find;
using platform::Forms::isLoaded;
using testing_support::TestBank;
using testing_support::writeFile;

namespace {

// A 40 x 20 PNG, red on the left half and blue on the right.
const QString kRedPicture = QStringLiteral("exhibits/red-blue.png");
// A 40 x 20 SVG with the colours swapped: blue on the left, red on the right.
const QString kBluePicture = QStringLiteral("exhibits/blue-red.svg");

class ExhibitWindowTest : public testing_support::GuiTest {
protected:
    // The bank is built and opened before any window is registered and before Module2::Main runs,
    // so the program starts on a bank that already holds every question and picture.
    void SetUp() override {
        GuiTest::SetUp();
        testing_support::BankRecipe recipe;
        // Both pictures are 40 x 20 with halves split at x = 20, so expectTwoColourPicture's
        // samples at x = 5 and x = 34 fall one in each half.
        recipe.withPicture(kRedPicture, exhibit_test::twoColourImage(40, 20, kRed, kBlue))
            .withFile(kBluePicture, exhibit_test::twoColourSvg(40, 20, kBlue, kRed));
        // Exams 1 and 2 hold a full exam of questions with exhibits; the key marks choice 2,
        // so an untouched answer sheet gets every question wrong.
        for (int exam = 1; exam <= 2; ++exam) {
            // Ids are exam * 1000 + i; for example, question 7 of exam 2 gets id 2007.
            for (int i = 1; i <= exam_constants::kQuestionsPerExam; ++i)
                recipe.add(exam, {exam * 1000 + i,
                                {0, 1, 0, 0},
                                {},
                                0,
                                QStringLiteral("single_answer"),
                                kRedPicture});
        }
        // Exam 3 holds three questions in id order, and the review tests rely on that order: 3001
        // is the red-blue PNG, 3002 the blue-red SVG, and 3003 a path with no file behind it.
        recipe.add(3, {3001, {1, 0, 0, 0}, {}, 0, QStringLiteral("single_answer"), kRedPicture})
            .add(3, {3002, {1, 0, 0, 0}, {}, 0, QStringLiteral("multiple_answer"), kBluePicture})
            .add(3, {3003,
                     {1, 0, 0, 0},
                     {},
                     0,
                     QStringLiteral("single_answer"),
                     QStringLiteral("exhibits/missing.png")});
        // The bank is held in an optional because it can only be made here, once GuiTest::SetUp
        // has provided workDir().
        bank.emplace(TestBank::open(testing_support::makeBank(workDir(), recipe)));
        // Exam mode 0 means the window's load never calls openWrongAnswers.
        exhibit_test::registerStandInUnlessReal(windows::Form211, QStringLiteral("IIS_Exam1"), 0,
                                                session());
        // Each wrong-answer id gets its own exam number, so loading it calls
        // openWrongAnswers(exam); the exam-two test reads that back through WrongAnswersExam().
        for (int exam = 1; exam <= 3; ++exam)
            exhibit_test::registerStandInUnlessReal(windows::wrongAnswers(exam),
                                                    QStringLiteral("IIS_Exam%1").arg(exam), exam,
                                                    session());
        Module2::Main(session());
    }

    // Asserts the button is visible before clicking, so a question whose exhibit button is hidden
    // fails here rather than at the later picture checks.
    static void clickExhibitButton(QWidget* window) {
        auto* button = window->findChild<QWidget*>(QStringLiteral("Picture1"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void clickButton(QWidget* window, const char* name) {
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static QImage shownPicture(QWidget* form2c) { return exhibit_test::shownPicture(form2c); }
    static QLabel* notice(QWidget* form2c) {
        return form2c->findChild<QLabel*>(QStringLiteral("lblNotice"));
    }
    // Shows the exhibit window for a path as an exhibit button would.
    platform::Form* openExhibitOf(const QVariant& path) {
        session().ExhibitPicturePath = path;
        platform::Forms::unload(windows::Form2C);
        return platform::Forms::show(windows::Form2C);
    }
    // The exhibit window is in front and shows the two-colour picture at its own size.
    void expectTwoColourPicture(const QColor& left, const QColor& right) {
        platform::Form* form2c = find(windows::Form2C);
        ASSERT_NE(form2c, nullptr);
        EXPECT_TRUE(form2c->isVisible());
        const QImage shown = shownPicture(form2c);
        // (5, 10) lies in the left half of a 40 x 20 picture and (34, 10) in the right half.
        EXPECT_TRUE(isNear(shown.pixelColor(5, 10), left))
            << shown.pixelColor(5, 10).name().toStdString();
        EXPECT_TRUE(isNear(shown.pixelColor(34, 10), right))
            << shown.pixelColor(34, 10).name().toStdString();
        // Nothing of the picture beyond its own size.
        for (const QPoint outside : {QPoint(60, 10), QPoint(10, 40)}) {
            // (60, 10) is beyond the picture's width and (10, 40) beyond its height; if either
            // shows red or blue, the picture was stretched rather than drawn at its own size.
            const QColor colour = shown.pixelColor(outside);
            EXPECT_FALSE(isNear(colour, kRed) || isNear(colour, kBlue))
                << colour.name().toStdString();
        }
        EXPECT_FALSE(notice(form2c)->isVisible());
    }

    // Keeps the bank open for the whole test.
    std::optional<TestBank> bank;
};

TEST_F(ExhibitWindowTest, OpensWithItsCaptionPictureAndReturnButton) {
    platform::Form* form2c = openExhibitOf(kRedPicture);
    ASSERT_NE(form2c, nullptr);
    EXPECT_EQ(form2c->windowTitle(), QStringLiteral("Exhibit"));
    // The window opens maximised, which shownPicture waits for before it grabs.
    EXPECT_TRUE(form2c->windowState() & Qt::WindowMaximized);
    auto* returnButton = form2c->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(returnButton, nullptr);
    EXPECT_EQ(returnButton->text(), QStringLiteral("&Return"));
    auto* area = form2c->findChild<QWidget*>(QStringLiteral("Picture1"));
    EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
    expectTwoColourPicture(kRed, kBlue);
    // The picture area takes most of the window, the Return button sits below it.
    EXPECT_GT(area->height(), form2c->height() / 2);
    // The button's top lies below the picture area's bottom edge, so the two do not overlap.
    EXPECT_GT(returnButton->y(), area->geometry().bottom());
}

TEST_F(ExhibitWindowTest, ReturnFromTheExamWindowShowsItAgain) {
    // Form1 is hidden first, so the final check that it is still hidden shows Return brought back
    // only the exam window.
    setExamMode(1);
    platform::Forms::hide(windows::Form1);
    platform::Form* examWindow = platform::Forms::show(windows::Form211);
    ASSERT_NE(examWindow, nullptr);
    clickExhibitButton(examWindow);
    EXPECT_FALSE(examWindow->isVisible());
    expectTwoColourPicture(kRed, kBlue);

    clickButton(find(windows::Form2C), "Command1");
    settle();
    EXPECT_TRUE(find(windows::Form211)->isVisible());
    // The same object shows that the exam window was shown again, not replaced by a freshly loaded
    // one.
    EXPECT_EQ(find(windows::Form211), examWindow);
    EXPECT_FALSE(isLoaded(windows::Form2C));
    EXPECT_FALSE(find(windows::Form1)->isVisible());
}

TEST_F(ExhibitWindowTest, ReturnFromTheWrongAnswerWindowOfExamTwoShowsItNotTheExam) {
    setExamMode(2);
    platform::Forms::hide(windows::Form1);
    platform::Form* wrongAnswers = platform::Forms::show(windows::Form42);
    ASSERT_NE(wrongAnswers, nullptr);
    ASSERT_EQ(session().WrongAnswersExam(), 2);
    clickExhibitButton(wrongAnswers);
    EXPECT_FALSE(wrongAnswers->isVisible());
    expectTwoColourPicture(kRed, kBlue);

    clickButton(find(windows::Form2C), "Command1");
    settle();
    EXPECT_TRUE(find(windows::Form42)->isVisible());
    // Return goes back to the window that opened the exhibit; no exam window is loaded along the
    // way.
    EXPECT_FALSE(isLoaded(windows::Form211));
    EXPECT_FALSE(isLoaded(windows::Form2C));
    EXPECT_FALSE(find(windows::Form1)->isVisible());
}

TEST_F(ExhibitWindowTest, ReviewShowsTwoPicturesOneAfterTheOtherAndReturnsEachTime) {
    // The menu opens the review window on exam 3, which starts at the first record, 3001.
    find(windows::Form1)->findChild<QAction*>(QStringLiteral("menuFileSubExam3"))->trigger();
    platform::Form* review = find(windows::Form13);
    ASSERT_NE(review, nullptr);
    auto* id = review->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_EQ(id->text(), QStringLiteral("3001"));

    clickExhibitButton(review);
    EXPECT_FALSE(review->isVisible());
    expectTwoColourPicture(kRed, kBlue);
    clickButton(find(windows::Form2C), "Command1");
    settle();
    EXPECT_TRUE(review->isVisible());
    // The review keeps its record across the exhibit window's visit.
    EXPECT_EQ(id->text(), QStringLiteral("3001"));
    EXPECT_FALSE(isLoaded(windows::Form2C));

    clickButton(review, "CmdNextQ");
    ASSERT_EQ(id->text(), QStringLiteral("3002"));
    clickExhibitButton(review);
    expectTwoColourPicture(kBlue, kRed);
    clickButton(find(windows::Form2C), "Command1");
    settle();
    EXPECT_TRUE(review->isVisible());
    EXPECT_EQ(id->text(), QStringLiteral("3002"));
    // The review's count label still reads 2 after Return.
    EXPECT_EQ(review->findChild<QLabel*>(QStringLiteral("LblRec_Count33"))->text(),
              QStringLiteral("2"));
}

TEST_F(ExhibitWindowTest, MissingPictureShowsANoticeAndReturnStillWorks) {
    find(windows::Form1)->findChild<QAction*>(QStringLiteral("menuFileSubExam3"))->trigger();
    platform::Form* review = find(windows::Form13);
    // Two Next clicks go from 3001 to 3003, the question whose picture file does not exist.
    clickButton(review, "CmdNextQ");
    clickButton(review, "CmdNextQ");
    clickExhibitButton(review);
    platform::Form* form2c = find(windows::Form2C);
    ASSERT_NE(form2c, nullptr);
    EXPECT_TRUE(form2c->isVisible());
    EXPECT_TRUE(notice(form2c)->isVisible());
    EXPECT_EQ(notice(form2c)->text(),
              QStringLiteral("Exhibit picture not found: exhibits/missing.png"));
    // Nothing was decoded for a missing file, so no visible part is held.
    EXPECT_TRUE(qobject_cast<exam::Form2C*>(form2c)->picture().visiblePart().isNull());
    clickButton(form2c, "Command1");
    settle();
    EXPECT_TRUE(review->isVisible());
    // The failure appears only as the notice line; no message box is raised.
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(ExhibitWindowTest, CloseBoxReturnsLikeReturn) {
    find(windows::Form1)->findChild<QAction*>(QStringLiteral("menuFileSubExam3"))->trigger();
    platform::Form* review = find(windows::Form13);
    clickExhibitButton(review);
    // Closing the window by its close box must unload it and bring the review back, just as Return
    // does.
    find(windows::Form2C)->close();
    settle();
    EXPECT_TRUE(review->isVisible());
    EXPECT_FALSE(isLoaded(windows::Form2C));
}

TEST_F(ExhibitWindowTest, ReturnNeverStartsAnExamWindowThatHasGone) {
    // The exam ended behind the exhibit: its window is gone and the main window shows
    // instead of a fresh exam.
    setExamMode(1);
    platform::Forms::hide(windows::Form1);
    // Form211 was never shown, so there is no exam window for Return to go back to.
    openExhibitOf(kRedPicture);
    clickButton(find(windows::Form2C), "Command1");
    settle();
    EXPECT_FALSE(isLoaded(windows::Form211));
    EXPECT_FALSE(isLoaded(windows::Form2C));
    EXPECT_TRUE(find(windows::Form1)->isVisible());
}

// Every picture format the exhibit window reads, each written at test time.
TEST_F(ExhibitWindowTest, ReadsEachPictureFormat) {
    // One 40 x 20 picture is written in each format, so every case can be checked the same way.
    const QImage picture = exhibit_test::twoColourImage(40, 20, kRed, kBlue);
    // QBuffer writes the encoded picture into bytes; if save fails, bytes stays empty, which the
    // assertion in the loop then catches.
    auto saved = [&picture](const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, format);
        return bytes;
    };
    const struct {
        const char* file;
        QByteArray bytes;
    } cases[] = {
        {"exhibits/picture.png", saved("PNG")},
        {"exhibits/picture.jpg", saved("JPEG")},
        {"exhibits/picture.jpeg", saved("JPEG")},
        {"exhibits/picture.bmp", saved("BMP")},
        {"exhibits/picture.gif", exhibit_test::twoColourGif(40, 20, kRed, kBlue)},
        {"exhibits/picture.svg", exhibit_test::twoColourSvg(40, 20, kRed, kBlue)},
        // The content decides, not the file name.
        {"exhibits/png-named.bmp", saved("PNG")},
    };
    // Each case is written under its own name, opened in a fresh window, and must show red then
    // blue at 40 x 20.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_FALSE(c.bytes.isEmpty());
        writeFile(workDir() + '/' + QString::fromLatin1(c.file), c.bytes);
        openExhibitOf(QString::fromLatin1(c.file));
        expectTwoColourPicture(kRed, kBlue);
        EXPECT_EQ(qobject_cast<exam::Form2C*>(find(windows::Form2C))->picture().fullSize(),
                  QSize(40, 20));
    }
    // An absolute path works as well as one relative to the working folder.
    openExhibitOf(workDir() + QStringLiteral("/exhibits/picture.gif"));
    // This reuses the GIF written by the loop above.
    expectTwoColourPicture(kRed, kBlue);
}

TEST_F(ExhibitWindowTest, UnreadablePicturesShowANoticeAndReturnWorks) {
    // The buffer sits in its own scope, so it is closed before png is cut in half.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // At 400 x 300, cutting the file at half its size leaves the image data incomplete.
        exhibit_test::twoColourImage(400, 300, kRed, kBlue).save(&buffer, "PNG");
    }
    writeFile(workDir() + QStringLiteral("/exhibits/garbage.png"), QByteArray(5000, '\x5a'));
    writeFile(workDir() + QStringLiteral("/exhibits/truncated.png"), png.left(png.size() / 2));
    writeFile(workDir() + QStringLiteral("/exhibits/empty.jpg"), QByteArray());
    writeFile(workDir() + QStringLiteral("/exhibits/broken.svg"),
              QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\"><rect"));
    writeFile(workDir() + QStringLiteral("/exhibits/text.gif"), QByteArrayLiteral("GIF89a not"));
    // This makes a folder named folder.png; a path that exists but is a folder is reported as not
    // found, not as unreadable.
    QDir(workDir()).mkpath(QStringLiteral("exhibits/folder.png"));
    const struct {
        const char* path;
        const char* notice;
    } cases[] = {
        {"exhibits/garbage.png", "Exhibit picture cannot be read: exhibits/garbage.png"},
        {"exhibits/truncated.png", "Exhibit picture cannot be read: exhibits/truncated.png"},
        {"exhibits/empty.jpg", "Exhibit picture cannot be read: exhibits/empty.jpg"},
        {"exhibits/broken.svg", "Exhibit picture cannot be read: exhibits/broken.svg"},
        {"exhibits/text.gif", "Exhibit picture cannot be read: exhibits/text.gif"},
        {"exhibits/folder.png", "Exhibit picture not found: exhibits/folder.png"},
        {"no/such/folder/x.svg", "Exhibit picture not found: no/such/folder/x.svg"},
    };
    // The review is opened once, and each case hides it, so finding it visible after Return shows
    // that Return brought it back.
    find(windows::Form1)->findChild<QAction*>(QStringLiteral("menuFileSubExam3"))->trigger();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        platform::Forms::hide(windows::Form13);
        platform::Form* form2c = openExhibitOf(QString::fromLatin1(c.path));
        ASSERT_NE(form2c, nullptr);
        EXPECT_TRUE(form2c->isVisible());
        EXPECT_TRUE(notice(form2c)->isVisible());
        EXPECT_EQ(notice(form2c)->text(), QString::fromLatin1(c.notice));
        const QImage shown = shownPicture(form2c);
        // A point near the bottom-left corner must not be red, so nothing of a picture was drawn.
        EXPECT_FALSE(isNear(shown.pixelColor(5, shown.height() - 5), kRed));
        clickButton(form2c, "Command1");
        settle();
        EXPECT_FALSE(isLoaded(windows::Form2C));
        EXPECT_TRUE(find(windows::Form13)->isVisible());
    }
    EXPECT_TRUE(desktop().messages.empty());
}

// A huge picture is drawn at its own size from the top left and cut at the edges; only
// what fits on the largest screen is kept in memory.
TEST_F(ExhibitWindowTest, HugePicturesKeepOnlyTheVisiblePart) {
    // Takes the largest width and height over all screens, each on its own. For example, screens
    // of 1920 x 1080 and 1080 x 1920 give 1920 x 1920.
    QSize screen;
    for (const QScreen* each : QGuiApplication::screens())
        screen = screen.expandedTo(each->size());
    // With no screens the size stays invalid and the test stops here.
    ASSERT_TRUE(screen.isValid());
    const QSize huge(10000, 10000);
    const QSize large(3000, 3000);

    // Top-left corner 20 x 20 in one colour, the rest in another.
    {
        // Colour index 0 is red and index 1 is blue; the fill sets every pixel to red, then the
        // top-left 20 x 20 pixels are set to blue.
        QImage mono(large, QImage::Format_Mono);
        mono.setColor(0, kRed.rgb());
        mono.setColor(1, kBlue.rgb());
        mono.fill(0);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x)
                mono.setPixel(x, y, 1);
        }
        ASSERT_TRUE(mono.save(workDir() + QStringLiteral("/large.png")));
        // A grey of 200 with a top-left corner of 20; JPEG blurs the values a little, which
        // isNear's tolerance of 48 allows for.
        QImage grey(huge, QImage::Format_Grayscale8);
        grey.fill(200);
        for (int y = 0; y < 20; ++y)
            std::fill_n(grey.scanLine(y), 20, uchar(20));
        ASSERT_TRUE(grey.save(workDir() + QStringLiteral("/huge.jpg"), "JPEG", 90));
    }
    writeFile(workDir() + QStringLiteral("/huge.svg"),
              QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10000\" "
                             "height=\"10000\"><rect width=\"10000\" height=\"10000\" "
                             "fill=\"#ff0000\"/><rect width=\"20\" height=\"20\" "
                             "fill=\"#0000ff\"/></svg>")
                  .toUtf8());
    const struct {
        const char* path;
        QSize size;
        QColor corner;
        QColor rest;
    } cases[] = {
        // JPEG reads only the visible region; SVG renders only the visible region.
        {"huge.jpg", huge, QColor(20, 20, 20), QColor(200, 200, 200)},
        {"huge.svg", huge, kBlue, kRed},
        // PNG is decoded whole within the budget, and only the visible part is kept.
        {"large.png", large, kBlue, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        platform::Form* form2c = openExhibitOf(QString::fromLatin1(c.path));
        ASSERT_NE(form2c, nullptr);
        const ExhibitPicture& picture = qobject_cast<exam::Form2C*>(form2c)->picture();
        EXPECT_EQ(picture.fault(), ExhibitPicture::Fault::None);
        EXPECT_EQ(picture.fullSize(), c.size);
        // The kept part is the full size capped by the screen. On a 1920 x 1080 screen, for
        // example, both 10000 x 10000 and 3000 x 3000 keep 1920 x 1080.
        EXPECT_EQ(picture.visiblePart().size(), c.size.boundedTo(screen));
        // At most 4 bytes per screen pixel; for 1920 x 1080 that is 8,294,400 bytes.
        EXPECT_LE(picture.visiblePart().sizeInBytes(),
                  qsizetype(screen.width()) * screen.height() * 4);
        const QImage shown = shownPicture(form2c);
        // (5, 5) lies inside the 20 x 20 corner and (30, 30) just outside it.
        EXPECT_TRUE(isNear(shown.pixelColor(5, 5), c.corner));
        EXPECT_TRUE(isNear(shown.pixelColor(30, 30), c.rest));
        // The picture runs on past the area's far corner: it is cut, not scaled.
        EXPECT_TRUE(isNear(shown.pixelColor(shown.width() - 1, shown.height() - 1), c.rest));
        EXPECT_FALSE(notice(form2c)->isVisible());
    }
}

TEST_F(ExhibitWindowTest, PictureTooLargeToDecodeShowsANoticeWithoutReadingIt) {
    // A BMP header for 10,000 x 10,000 pixels at 24 bits: decoding it whole would take
    // 400 MB and a BMP cannot be read by region.
    QByteArray bmp("BM");
    // BMP header fields are little-endian.
    auto le32 = [&bmp](quint32 value) {
        for (int i = 0; i < 4; ++i)
            bmp.append(char((value >> (8 * i)) & 0xff));
    };
    auto le16 = [&bmp](quint16 value) {
        bmp.append(char(value & 0xff));
        bmp.append(char(value >> 8));
    };
    // The file size field is 54 header bytes plus 10000 rows of 30000 bytes (10000 pixels at 3
    // bytes each, already a multiple of 4, so no padding): 300,000,054 in all.
    le32(54 + 30000u * 10000u);
    le32(0);
    le32(54);
    // The info header follows: its own size of 40, then width, height, plane count, bit depth,
    // compression, image size, horizontal and vertical resolution, and two colour counts.
    le32(40);
    le32(10000);
    le32(10000);
    le16(1);
    le16(24);
    le32(0);
    le32(30000u * 10000u);
    le32(2835);
    le32(2835);
    le32(0);
    le32(0);
    // Only one row of pixel data is written, far less than the header claims, so the notice must
    // come from the header's size alone.
    bmp.append(QByteArray(30000, '\0'));
    writeFile(workDir() + QStringLiteral("/exhibits/huge.bmp"), bmp);

    // A 10,000 x 10,000 PNG: small on disk, but PNG cannot be read by region either.
    {
        // A single-colour mono image compresses to a small file, yet decoding it whole would still
        // need a full-size image.
        QImage mono(QSize(10000, 10000), QImage::Format_Mono);
        mono.fill(0);
        ASSERT_TRUE(mono.save(workDir() + QStringLiteral("/exhibits/huge.png")));
    }
    // The review for exam 2 gives Return a window to go back to; each case hides it so its
    // reappearance can be checked.
    find(windows::Form1)->findChild<QAction*>(QStringLiteral("menuFileSubExam2"))->trigger();
    for (const char* path : {"exhibits/huge.bmp", "exhibits/huge.png"}) {
        SCOPED_TRACE(path);
        platform::Forms::hide(windows::Form12);
        platform::Form* form2c = openExhibitOf(QString::fromLatin1(path));
        ASSERT_NE(form2c, nullptr);
        const ExhibitPicture& picture = qobject_cast<exam::Form2C*>(form2c)->picture();
        // An oversized picture is reported as TooLarge, and no part of it is kept.
        EXPECT_EQ(picture.fault(), ExhibitPicture::Fault::TooLarge);
        EXPECT_TRUE(picture.visiblePart().isNull());
        EXPECT_EQ(notice(form2c)->text(),
                  QStringLiteral("Exhibit picture too large to show (10000 x 10000): ") +
                      QString::fromLatin1(path));
        EXPECT_TRUE(notice(form2c)->isVisible());
        clickButton(form2c, "Command1");
        settle();
        EXPECT_TRUE(find(windows::Form12)->isVisible());
    }
}

// Return unloads Form2C, so the plain show call below loads it again and must read the rewritten
// file.
TEST_F(ExhibitWindowTest, PictureIsReadAfreshAtEveryOpening) {
    // The same path twice: the file changed in between, and the second opening shows it.
    openExhibitOf(kRedPicture);
    expectTwoColourPicture(kRed, kBlue);
    clickButton(find(windows::Form2C), "Command1");
    settle();
    writeFile(workDir() + '/' + kRedPicture,
              testing_support::encodePicture(exhibit_test::twoColourImage(40, 20, kBlue, kRed),
                                             kRedPicture));
    // The same path as before, now holding the reversed colours.
    session().ExhibitPicturePath = kRedPicture;
    ASSERT_TRUE(platform::Forms::show(windows::Form2C));
    expectTwoColourPicture(kBlue, kRed);
}

} // namespace
