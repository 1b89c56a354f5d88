// Long texts from the candidate and from the question bank: a name of 10,000 characters,
// a test name, category names and an exhibit path of 300, questions, choices and
// explanations of several thousand. Every window still fits a 1280 x 1024 screen, its
// controls neither overlap nor leave the window, and a text cut short on screen can be
// read whole in its tool tip.
#include "FaultTest.h"
#include "session/Windows.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableWidget>

using namespace fault_test;
using testing_support::shownToolTip;
using testing_support::TestBank;

namespace {

const QSize kScreen(1280, 1024);

// One unbroken word: the hardest case for a line break.
QString unbroken(QChar letter, int length) {
    return QString(length, letter);
}

// Words of eight letters, as prose runs.
QString wordy(int length) {
    QString text;
    while (text.size() < length)
        text += QStringLiteral("textword ");
    return text.left(length);
}

const QString kName = unbroken(QLatin1Char('N'), 10000);
const QString kTestName = unbroken(QLatin1Char('T'), 300);
const QString kCategory = unbroken(QLatin1Char('C'), 300);
const QString kExhibit =
    QStringLiteral("exhibits/") + unbroken(QLatin1Char('E'), 300) + QStringLiteral(".png");

// The widgets a layout places, with the layouts nested in it.
void collectPlaced(QLayout* layout, std::vector<QWidget*>& placed) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget(); widget != nullptr && !widget->isHidden())
            placed.push_back(widget);
        else if (QLayout* inner = item->layout())
            collectPlaced(inner, placed);
    }
}

// The window, laid out on a 1280 x 1024 screen: it asks for no more room than that, every
// control its layouts place lies inside its parent and clear of its neighbours, and every
// button is on the window.
void expectFitsTheScreen(platform::FormId name) {
    SCOPED_TRACE(name.latin1());
    platform::Form* window = Forms::find(name);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    const QSize wanted = window->minimumSizeHint();
    EXPECT_LE(wanted.width(), kScreen.width()) << "minimum width";
    EXPECT_LE(wanted.height(), kScreen.height()) << "minimum height";
    EXPECT_LE(window->minimumWidth(), kScreen.width());
    // The text boxes' preferred heights may add up to more than a screen (Qt bounds a
    // window's first size to the screen); a long text must not widen the window.
    EXPECT_LE(window->sizeHint().width(), kScreen.width()) << "preferred width";

    // A maximised window takes the screen; a fixed dialog keeps its own size.
    if (window->minimumSize() != window->maximumSize())
        window->setGeometry(QRect(QPoint(0, 0), kScreen));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_LE(window->width(), kScreen.width());
    EXPECT_LE(window->height(), kScreen.height());

    std::vector<QWidget*> containers{window};
    while (!containers.empty()) {
        QWidget* container = containers.back();
        containers.pop_back();
        if (container->layout() == nullptr)
            continue;
        std::vector<QWidget*> placed;
        collectPlaced(container->layout(), placed);
        for (size_t i = 0; i < placed.size(); ++i) {
            const QRect area = placed[i]->geometry();
            const QString who = placed[i]->objectName();
            EXPECT_TRUE(container->rect().contains(area))
                << who.toStdString() << " leaves " << container->objectName().toStdString();
            for (size_t j = i + 1; j < placed.size(); ++j) {
                EXPECT_FALSE(area.intersects(placed[j]->geometry()))
                    << who.toStdString() << " overlaps " << placed[j]->objectName().toStdString();
            }
            containers.push_back(placed[i]);
        }
    }
    const auto buttons = window->findChildren<QPushButton*>();
    EXPECT_FALSE(buttons.isEmpty());
    for (QPushButton* button : buttons) {
        if (!button->isVisibleTo(window))
            continue;
        const QRect onWindow(button->mapTo(window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(window->rect().contains(onWindow)) << button->objectName().toStdString();
        for (QPushButton* other : buttons) {
            if (other != button && other->isVisibleTo(window)) {
                EXPECT_FALSE(
                    onWindow.intersects(QRect(other->mapTo(window, QPoint(0, 0)), other->size())))
                    << button->objectName().toStdString() << " overlaps "
                    << other->objectName().toStdString();
            }
        }
    }
}

// Two texts, told apart in a failure message without printing thousands of letters.
::testing::AssertionResult sameText(const QString& shown, const QString& expected) {
    if (shown == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "shows " << shown.size() << " characters \"" << shown.left(60).toStdString()
           << "...\" instead of " << expected.size() << " characters \""
           << expected.left(60).toStdString() << "...\"";
}

// The tool tip at a point tells the whole text, within the screen's width.
void expectWholeToolTip(QWidget* widget, QPoint at, const QString& text) {
    const testing_support::ShownToolTip tip = shownToolTip(widget, at);
    EXPECT_TRUE(sameText(tip.text, text));
    EXPECT_LE(tip.size.width(), kScreen.width()) << "tool tip width";
}

// A label that shows a long text cut short keeps it whole, and tells it whole on
// request.
void expectWholeText(platform::FormId window, const char* name, const QString& text) {
    SCOPED_TRACE(name);
    auto* label = control<QLabel>(window, name);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(sameText(label->text(), text));
    EXPECT_LE(label->width(), kScreen.width());
    expectWholeToolTip(label, label->rect().center(), text);
}

// A text box too narrow for its text shows the text's start.
void expectStartInView(platform::FormId window, const char* name) {
    auto* box = control<QLineEdit>(window, name);
    ASSERT_NE(box, nullptr) << name;
    EXPECT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->width()) << name;
    EXPECT_EQ(box->cursorPosition(), 0) << name;
}

class LongTextsTest : public FaultTest {
protected:
    void writeLongBank() {
        writeFullBank();
        const QString exhibit = kExhibit;
        alterBank([&exhibit](TestBank& bank) {
            sqlite::Statement information = bank.database().prepare(
                QStringLiteral("UPDATE [Test Information] SET test_name = ?, author_name = ?, "
                               "copyright_date = ?, test_description = ?, test_disclaimer = ?"));
            information.bind(1, kTestName);
            information.bind(2, unbroken(QLatin1Char('A'), 300));
            information.bind(3, unbroken(QLatin1Char('Y'), 300));
            information.bind(4, unbroken(QLatin1Char('D'), 3000));
            information.bind(5, wordy(3000));
            information.step();
            sqlite::Statement categories =
                bank.database().prepare(QStringLiteral("UPDATE cat SET cat_desc = ?"));
            categories.bind(1, kCategory);
            categories.step();
            for (int exam = 1; exam <= 3; ++exam) {
                for (const QString& table :
                     {schema::answerSheetTable(exam), schema::answerKeyTable(exam)}) {
                    sqlite::Statement texts = bank.database().prepare(
                        QStringLiteral("UPDATE %1 SET question = ?, answer1 = ?, answer2 = ?, "
                                       "answer3 = ?, answer4 = ?, explanation = ?, diagram1 = ?")
                            .arg(table));
                    texts.bind(1, unbroken(QLatin1Char('Q'), 5000));
                    texts.bind(2, wordy(3000));
                    texts.bind(3, unbroken(QLatin1Char('B'), 3000));
                    texts.bind(4, wordy(300));
                    texts.bind(5, unbroken(QLatin1Char('F'), 300));
                    texts.bind(6, unbroken(QLatin1Char('X'), 5000));
                    texts.bind(7, exhibit);
                    texts.step();
                }
                sqlite::Statement category =
                    bank.database().prepare(QStringLiteral("UPDATE %1 SET cat_desc = ?")
                                                .arg(schema::answerSheetTable(exam)));
                category.bind(1, kCategory);
                category.step();
            }
        });
    }
};

struct ExamWindows {
    int exam;
    platform::FormId wrongAnswers;
    platform::FormId review;
};

const ExamWindows kExamWindows[] = {
    {1, windows::Form41, windows::Form11},
    {2, windows::Form42, windows::Form12},
    {3, windows::Form43, windows::Form13},
};

TEST_F(LongTextsTest, EveryWindowFitsTheScreenWithItsButtonsInReach) {
    writeLongBank();
    startProgram();
    for (const ExamWindows& of : kExamWindows) {
        SCOPED_TRACE(of.exam);
        chooseExam(of.exam, kName);
        expectFitsTheScreen(windows::frmSplash);
        expectWholeText(windows::frmSplash, "lblProductName", kTestName);
        expectStartInView(windows::frmSplash, "Text1");
        press(windows::frmSplash, "Command1");
        press(windows::Dialog, "OKButton");
        ASSERT_TRUE(visible(windows::Form211));
        expectFitsTheScreen(windows::Form211);

        QTest::mouseClick(control<QWidget>(windows::Form211, "Picture1"), Qt::LeftButton);
        ASSERT_TRUE(visible(windows::Form2C));
        expectFitsTheScreen(windows::Form2C);
        expectWholeText(windows::Form2C, "lblNotice",
                        QStringLiteral("Exhibit picture not found: ") + kExhibit);
        press(windows::Form2C, "Command1");

        press(windows::Form211, "Command1");
        ASSERT_TRUE(visible(windows::Form5));
        expectFitsTheScreen(windows::Form5);
        press(windows::Form5, "cmdEnd");

        press(windows::Form211, "cmdEndExam");
        ASSERT_TRUE(visible(windows::Form3));
        expectFitsTheScreen(windows::Form3);
        expectWholeText(windows::Form3, "lblCandName", kName);
        auto* categories = control<QTableWidget>(windows::Form3, "DBGrid1");
        ASSERT_GT(categories->rowCount(), 0);
        EXPECT_TRUE(sameText(categories->item(0, 1)->text(), kCategory));
        const QRect cell = categories->visualItemRect(categories->item(0, 1));
        expectWholeToolTip(categories->viewport(), cell.center(), kCategory);

        press(windows::Form3, "CmdAnswers");
        ASSERT_TRUE(visible(of.wrongAnswers));
        expectFitsTheScreen(of.wrongAnswers);
        expectStartInView(of.wrongAnswers, "Text7");
        press(of.wrongAnswers, "cmdScoreRep");
        press(windows::Form3, "CmdExit");
        ASSERT_TRUE(visible(windows::Form1));

        chooseReview(of.exam);
        ASSERT_TRUE(visible(of.review));
        expectFitsTheScreen(of.review);
        press(of.review, "cmdEnd");
    }
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
    expectProgramRunning();
}

} // namespace
