// The heights the fitting text boxes ask for: worked out from the box as it stands, not
// from a viewport that has not yet followed a resize made while the window was hidden
// (the exam window is hidden behind the exhibit and show-answer windows).
#include "question/QuestionWidgets.h"

#include "GuiTest.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class TextFittingTest : public testing_support::GuiTest {};

TEST_F(TextFittingTest, ABoxResizedWhileHiddenAsksForWhatItAsksForWhenShown) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window); // owned by the window
    QPlainTextEdit* box = question::textBox(&window, QStringLiteral("Text1"));
    layout->addWidget(box);
    box->setPlainText(QStringLiteral("Which two features are included in one edition but not "
                                     "in the other? (Choose two.)"));
    window.resize(600, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    window.hide();
    // As a layout places it while its window is hidden: its viewport waits for a show.
    box->resize(box->width(), 60);
    ASSERT_LT(box->height(), box->viewport()->height());
    const int linesWhileHidden = question::textHeightOfLines(*box, 2);
    const int neededWhileHidden = question::neededTextHeight(*box);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box->resize(box->width(), 60); // the layout may have placed it again
    EXPECT_EQ(linesWhileHidden, question::textHeightOfLines(*box, 2));
    EXPECT_EQ(neededWhileHidden, question::neededTextHeight(*box));
    EXPECT_GE(linesWhileHidden, static_cast<int>(2 * QFontMetricsF(box->font()).lineSpacing()));
}

} // namespace
