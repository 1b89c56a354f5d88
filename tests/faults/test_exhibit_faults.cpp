// Faulty and huge exhibit pictures met in a running exam: the exhibit window opens with a
// notice or the visible part of the picture, its memory stays bounded however large the
// picture, the exam clock goes on behind it, and Return brings back the exam where the
// candidate left it. (The picture formats, notices and the visible part itself are
// tested with the exhibit window.)
#include "FaultTest.h"

#include "exam/Form2C.h"
#include "session/Windows.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>

#include <functional>

using namespace fault_test;
using exam::ExhibitPicture;
using testing_support::TestBank;

namespace {

// A field of /proc/self/status in kB, such as VmRSS or VmHWM; -1 when unknown.
qint64 statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// Starts measuring the process's peak memory afresh from what it holds now.
bool resetPeakMemory() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray smallPng() {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// 10,000 x 10,000 in eight-bit grey: 100 MB decoded. Written once, freed at once.
void writeHugeGrey(const QString& path, const char* format) {
    QDir().mkpath(QFileInfo(path).path());
    QImage grey(10000, 10000, QImage::Format_Grayscale8);
    grey.fill(180);
    if (!grey.save(path, format, 90))
        throw std::runtime_error("cannot write " + path.toStdString());
}

struct PictureCase {
    const char* name;
    const char* path;
    std::function<void(const QString& file)> write; // nothing: no file at all
    ExhibitPicture::Fault fault;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

const PictureCase kPictures[] = {
    {"Missing", "exhibits/gone.png", nullptr, ExhibitPicture::Fault::NotFound},
    {"Empty", "exhibits/empty.png", [](const QString& f) { writeBytes(f, {}); },
     ExhibitPicture::Fault::Unreadable},
    {"Truncated", "exhibits/truncated.png",
     [](const QString& f) {
         const QByteArray png = smallPng();
         writeBytes(f, png.left(png.size() / 2));
     },
     ExhibitPicture::Fault::Unreadable},
    {"NotAPicture", "exhibits/notes.png",
     [](const QString& f) { writeBytes(f, QByteArray("Exhibit: see the router's manual.\n")); },
     ExhibitPicture::Fault::Unreadable},
    {"HugeJpeg", "exhibits/huge.jpg", [](const QString& f) { writeHugeGrey(f, "JPEG"); },
     ExhibitPicture::Fault::None},
    {"HugePng", "exhibits/huge.png", [](const QString& f) { writeHugeGrey(f, "PNG"); },
     ExhibitPicture::Fault::TooLarge},
    {"HugeSvg", "exhibits/huge.svg",
     [](const QString& f) {
         writeBytes(f, QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                         "width=\"10000\" height=\"10000\"><rect width=\"10000\" "
                                         "height=\"10000\" fill=\"#208040\"/></svg>"));
     },
     ExhibitPicture::Fault::None},
};

class ExhibitFaultTest : public FaultTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ExhibitFaultTest, TheExhibitOpensBoundedTheClockGoesOnAndReturnFindsTheExam) {
    const PictureCase& c = GetParam();
    writeFullBank();
    if (c.write)
        c.write(QDir(workDir()).filePath(QString::fromLatin1(c.path)));
    alterBank([&c](TestBank& bank) {
        sqlite::Statement update =
            bank.database().prepare(QStringLiteral("UPDATE IIS_Exam1 SET diagram1 = ?"));
        update.bind(1, QString::fromLatin1(c.path));
        update.step();
    });
    startProgram();
    ASSERT_TRUE(launchExam(1));
    const int id = shownId();
    ASSERT_TRUE(markChoice(1));
    passSeconds(10);
    auto* exhibitButton = control<QWidget>(windows::Form211, "Picture1");
    ASSERT_TRUE(exhibitButton->isVisible());

    const bool measured = resetPeakMemory();
    const qint64 before = statusKb("VmRSS");
    QTest::mouseClick(exhibitButton, Qt::LeftButton);
    const qint64 peak = statusKb("VmHWM");

    ASSERT_TRUE(visible(windows::Form2C));
    EXPECT_FALSE(visible(windows::Form211));
    const ExhibitPicture& picture = Forms::findAs<exam::Form2C>(windows::Form2C)->picture();
    EXPECT_EQ(picture.fault(), c.fault);
    auto* notice = control<QLabel>(windows::Form2C, "lblNotice");
    EXPECT_EQ(notice->isVisible(), c.fault != ExhibitPicture::Fault::None);
    EXPECT_TRUE(notice->text().contains(QString::fromLatin1(c.path)) || notice->isHidden());
    // What is kept of a picture is never more than a screenful.
    QSize screen;
    for (const QScreen* each : QGuiApplication::screens())
        screen = screen.expandedTo(each->size());
    EXPECT_LE(picture.visiblePart().width(), screen.width());
    EXPECT_LE(picture.visiblePart().height(), screen.height());
    if (measured && before > 0 && peak > 0) {
        // Decoding a 10,000 x 10,000 picture whole would take 100 MB at least.
        EXPECT_LT(peak - before, 60 * 1024) << "peak growth in kB";
    }

    // The window answers: the clock behind it goes on, and Return brings the exam back.
    passSeconds(20);
    EXPECT_TRUE(press(windows::Form2C, "Command1"));
    settle();
    EXPECT_FALSE(Forms::isLoaded(windows::Form2C));
    ASSERT_TRUE(visible(windows::Form211));
    EXPECT_EQ(shownId(), id);
    EXPECT_EQ(shownMarks(), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(control<QLabel>(windows::Form211, "lblClock")->text(), QStringLiteral("01:29:30"));
    press(windows::Form211, "CmdNextQ");
    EXPECT_EQ(TestBank::open(bankPath()).marks(1, id), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_TRUE(desktop().messages.empty()) << messageLog().toStdString();
    expectProgramRunning();
}

INSTANTIATE_TEST_SUITE_P(Faults, ExhibitFaultTest, ::testing::ValuesIn(kPictures),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
