// Texts that look like markup, typed by the candidate or stored in the question bank: a
// name "<b>x</b>", "Tom &lt; Jerry", a picture tag naming a real picture file. Every
// window shows them exactly as typed; no text turns bold, no entity is decoded and no
// picture is loaded, neither on screen nor on the printed score sheet.
#include "FaultTest.h"
#include "session/Windows.h"

#include <QLabel>
#include <QTableWidget>

using namespace fault_test;
using testing_support::shownToolTip;
using testing_support::TestBank;

namespace {

// A colour no window of the program uses: wherever it shows, the picture was loaded.
const QColor kPictureColour(12, 200, 34);
constexpr int kPictureSide = 120;

bool showsPicture(const QImage& image) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (pixels.pixelColor(x, y) == kPictureColour)
                return true;
        }
    }
    return false;
}

bool showsPicture(QWidget* widget) {
    return showsPicture(widget->grab().toImage());
}

class MarkedUpTextsTest : public FaultTest {
protected:
    void SetUp() override {
        FaultTest::SetUp();
        QImage picture(kPictureSide, kPictureSide, QImage::Format_RGB32);
        picture.fill(kPictureColour);
        picturePath = QDir(workDir()).filePath(QStringLiteral("picture.png"));
        ASSERT_TRUE(picture.save(picturePath));
        writeFullBank();
    }

    // The marked-up text becomes the test's name and the first category's name.
    void storeInBank(const QString& text) {
        alterBank([&text](TestBank& bank) {
            sqlite::Statement information = bank.database().prepare(
                QStringLiteral("UPDATE [Test Information] SET test_name = ?"));
            information.bind(1, text);
            information.step();
            sqlite::Statement category =
                bank.database().prepare(QStringLiteral("UPDATE cat SET cat_desc = ? WHERE "
                                                       "sl_no = (SELECT MIN(sl_no) FROM cat)"));
            category.bind(1, text);
            category.step();
        });
    }

    // Every label of every window on hand shows its text as typed (a tool tip is a
    // window of its own, shown as the tool tip helpers decide).
    static void expectEveryLabelPlain() {
        for (const platform::Form* form : Forms::loadedForms()) {
            for (const QLabel* label : form->findChildren<QLabel*>()) {
                if (label->isWindow())
                    continue;
                EXPECT_EQ(label->textFormat(), Qt::PlainText)
                    << form->objectName().toStdString() << "." << label->objectName().toStdString();
            }
        }
    }

    QString picturePath;
};

TEST_F(MarkedUpTextsTest, NamesFromTheCandidateAndTheBankShowAsTyped) {
    const QString pictureTag = QStringLiteral("<img src=\"%1\">").arg(picturePath);
    const QString texts[] = {
        QStringLiteral("<b>x</b>"),
        QStringLiteral("Tom &lt; Jerry"),
        pictureTag,
        // Long enough to be cut short on screen, so its tool tip tells it.
        pictureTag + QStringLiteral(" <b>") + QString(300, QLatin1Char('w')),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(60).toStdString());
        Forms::discardAll();
        settle();
        desktop().printed.clear();
        storeInBank(text);
        startProgram();

        chooseExam(1, text);
        ASSERT_TRUE(visible(windows::frmSplash));
        auto* product = control<QLabel>(windows::frmSplash, "lblProductName");
        EXPECT_EQ(product->text(), text);
        EXPECT_EQ(product->textFormat(), Qt::PlainText);
        EXPECT_LT(product->height(), kPictureSide);
        EXPECT_FALSE(showsPicture(Forms::find(windows::frmSplash)));
        press(windows::frmSplash, "Command1");
        press(windows::Dialog, "OKButton");
        ASSERT_TRUE(visible(windows::Form211));
        expectEveryLabelPlain();
        press(windows::Form211, "cmdEndExam");

        ASSERT_TRUE(visible(windows::Form3));
        platform::Form* sheet = Forms::find(windows::Form3);
        sheet->setGeometry(0, 0, 1280, 1024);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        auto* name = control<QLabel>(windows::Form3, "lblCandName");
        EXPECT_EQ(name->text(), text);
        EXPECT_EQ(name->textFormat(), Qt::PlainText);
        EXPECT_LT(name->height(), kPictureSide);
        auto* categories = control<QTableWidget>(windows::Form3, "DBGrid1");
        ASSERT_GT(categories->rowCount(), 0);
        EXPECT_EQ(categories->item(0, 1)->text(), text);
        if (text.size() > 100) {
            EXPECT_EQ(shownToolTip(name, name->rect().center()).text, text);
            const QRect cell = categories->visualItemRect(categories->item(0, 1));
            EXPECT_EQ(shownToolTip(categories->viewport(), cell.center()).text, text);
        }
        EXPECT_FALSE(showsPicture(sheet));
        expectEveryLabelPlain();

        press(windows::Form3, "cmdPrint");
        ASSERT_EQ(desktop().printed.size(), 1U);
        EXPECT_FALSE(showsPicture(desktop().printed[0]));
        press(windows::Form3, "CmdExit");
    }
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
    expectProgramRunning();
}

} // namespace
