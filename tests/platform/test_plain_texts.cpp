// The platform's pieces that show texts from the candidate or the question bank: the
// elided label and the message box show a text as typed, never as markup.
#include "platform/ElidedLabel.h"
#include "platform/QtDesktop.h"

#include "GuiTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using testing_support::shownToolTip;

class PlainTextsTest : public testing_support::GuiTest {};

struct ElisionCase {
    const char* what;
    QString text;
    Qt::TextElideMode mode;
    bool cut;
    QString shownStart; // what the shown text starts with
    QString shownEnd;   // and ends with
};

TEST_F(PlainTextsTest, ElidedLabelShowsOneLineCutWhereItsRoomEnds) {
    const QString path = QStringLiteral("exhibits/") + QString(200, QLatin1Char('p')) +
                         QStringLiteral("/picture.png");
    const ElisionCase cases[] = {
        {"short", QStringLiteral("Ada <b>Lovelace</b>"), Qt::ElideRight, false,
         QStringLiteral("Ada <b>Lovelace</b>"), QStringLiteral("Ada <b>Lovelace</b>")},
        {"long", QString(300, QLatin1Char('n')), Qt::ElideRight, true, QStringLiteral("nnnn"),
         QString(QChar(0x2026))},
        {"path", path, Qt::ElideMiddle, true, QStringLiteral("exhibits/"),
         QStringLiteral("/picture.png")},
        {"lines", QStringLiteral("first\nsecond"), Qt::ElideRight, false,
         QStringLiteral("first second"), QStringLiteral("first second")},
    };
    QWidget window;
    window.resize(400, 100);
    for (const ElisionCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* label = new platform::ElidedLabel(c.text, &window);
        label->setElideMode(c.mode);
        label->setGeometry(0, 0, 300, label->sizeHint().height());
        window.show();
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->isElided(), c.cut);
        EXPECT_TRUE(label->shownText().startsWith(c.shownStart))
            << label->shownText().toStdString();
        EXPECT_TRUE(label->shownText().endsWith(c.shownEnd)) << label->shownText().toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->shownText()), 300);
        // Whatever the text, the label asks for no more than a line's height and a
        // modest width.
        EXPECT_LE(label->sizeHint().width(), 60 * label->fontMetrics().averageCharWidth());
        EXPECT_LE(label->minimumSizeHint().width(), 300);
        EXPECT_EQ(label->sizeHint().height(), label->fontMetrics().height());
        // A text cut short is told whole in the tool tip; a whole one needs none.
        EXPECT_EQ(shownToolTip(label, label->rect().center()).text, c.cut ? c.text : QString());
        delete label;
    }
}

TEST_F(PlainTextsTest, MessageBoxShowsItsTextAsWritten) {
    platform::QtDesktop desktop;
    const QString text = QStringLiteral("The question bank /home/<b>x</b>/kortane09.mdb "
                                        "cannot be read: Tom &lt; Jerry");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown = label->text();
            format = label->textFormat();
        }
        box->button(QMessageBox::Ok)->click();
    });
    platform::Desktop::Message message;
    message.text = text;
    message.title = platform::applicationTitle();
    EXPECT_EQ(desktop.messageBox(nullptr, message), platform::Desktop::Button::Ok);
    EXPECT_EQ(shown, text);
    EXPECT_EQ(format, Qt::PlainText);
}

} // namespace
