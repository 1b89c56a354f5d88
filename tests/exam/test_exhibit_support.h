#pragma once

// Shared by the exhibit tests: pictures made at test time (BankRecipe writes them beside the
// bank) and stand-ins for question windows that another part of the program provides.

#include "question/DataView.h"
#include "question/Exhibit.h"
#include "platform/Form.h"
#include "platform/Forms.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace exhibit_test {

inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);

inline bool isNear(const QColor& shown, const QColor& wanted, int tolerance = 48) {
    return std::abs(shown.red() - wanted.red()) <= tolerance &&
           std::abs(shown.green() - wanted.green()) <= tolerance &&
           std::abs(shown.blue() - wanted.blue()) <= tolerance;
}

// What the exhibit window's picture area shows, once the window has taken its
// maximised size.
inline QImage shownPicture(QWidget* form2c) {
    auto* area = form2c->findChild<QWidget*>(QStringLiteral("Picture1"));
    EXPECT_TRUE(QTest::qWaitFor([area] { return area->height() > 100; }))
        << "the picture area never took its size";
    return area->grab().toImage();
}

// A picture of width x height: the left half `left`, the right half `right`.
inline QImage twoColourImage(int width, int height, const QColor& left, const QColor& right) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, x < width / 2 ? left : right);
    }
    return image;
}

inline QByteArray twoColourSvg(int width, int height, const QColor& left, const QColor& right) {
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect x=\"0\" y=\"0\" width=\"%3\" height=\"%2\" fill=\"%4\"/>"
                          "<rect x=\"%3\" y=\"0\" width=\"%3\" height=\"%2\" fill=\"%5\"/></svg>")
        .arg(width)
        .arg(height)
        .arg(width / 2)
        .arg(left.name(), right.name())
        .toUtf8();
}

// Qt reads GIF but cannot write it: a minimal GIF89a with a four-colour table whose LZW
// stream sends a clear code before every pixel, so the code size never grows past 3 bits.
inline QByteArray twoColourGif(int width, int height, const QColor& left, const QColor& right) {
    QByteArray gif("GIF89a");
    auto le16 = [&gif](int value) {
        gif.append(char(value & 0xff));
        gif.append(char((value >> 8) & 0xff));
    };
    le16(width);
    le16(height);
    gif.append(char(0x81)); // global colour table of 4 entries
    gif.append(char(0));
    gif.append(char(0));
    for (const QColor& colour : {left, right, QColor(Qt::black), QColor(Qt::white)}) {
        gif.append(char(colour.red()));
        gif.append(char(colour.green()));
        gif.append(char(colour.blue()));
    }
    gif.append(char(0x2c));
    le16(0);
    le16(0);
    le16(width);
    le16(height);
    gif.append(char(0));
    gif.append(char(2)); // LZW minimum code size
    QByteArray data;
    quint32 bits = 0;
    int bitCount = 0;
    auto emitCode = [&](int code) {
        bits |= quint32(code) << bitCount;
        bitCount += 3;
        while (bitCount >= 8) {
            data.append(char(bits & 0xff));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    const int clear = 4;
    const int end = 5;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            emitCode(clear);
            emitCode(x < width / 2 ? 0 : 1);
        }
    }
    emitCode(end);
    if (bitCount > 0)
        data.append(char(bits & 0xff));
    for (int offset = 0; offset < data.size(); offset += 255) {
        const QByteArray block = data.mid(offset, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append(char(0));
    gif.append(char(0x3b));
    return gif;
}

// A question window of the kind that has an exhibit button: its question view `iis` over
// a table or SQL text of the bank and the button `Picture1`. A wrong-answer stand-in sets
// WrongAnswersExam as it loads, as the real windows do.
class StandInQuestionWindow final : public platform::Form {
public:
    StandInQuestionWindow(platform::FormId id, const QString& source, int wrongAnswersExam,
                          session::ExamSession& session)
        : platform::Form(id), wrongAnswersExam_(wrongAnswersExam), session_(session) {
        question::DataView::Config config;
        config.recordSource = source;
        config.presentationOrder = QStringLiteral("ID");
        iis_ = new question::DataView(*this, QStringLiteral("iis"), config);
        auto* button = new QPushButton(QStringLiteral("E x h i b i t"), this);
        button->setObjectName(QStringLiteral("Picture1"));
        connect(button, &QPushButton::clicked, this,
                [this] { question::openExhibit(session_, *iis_, *this); });
        (new QVBoxLayout(this))->addWidget(button);
    }

protected:
    void load() override {
        if (wrongAnswersExam_ != 0)
            session_.openWrongAnswers(wrongAnswersExam_);
    }

private:
    int wrongAnswersExam_;
    session::ExamSession& session_;
    question::DataView* iis_ = nullptr;
};

// Registers a stand-in under the id unless the program has its own window there.
inline void registerStandInUnlessReal(platform::FormId id, const QString& source,
                                      int wrongAnswersExam, session::ExamSession& session) {
    if (platform::Forms::isRegistered(id))
        return;
    platform::Forms::registerForm(id, [id, source, wrongAnswersExam, &session] {
        return std::make_unique<StandInQuestionWindow>(id, source, wrongAnswersExam, session);
    });
}

} // namespace exhibit_test
