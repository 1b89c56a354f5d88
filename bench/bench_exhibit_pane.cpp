// The exhibit beside the question, in its two parts: reading the picture (parsing an SVG
// drawing, decoding a raster picture) and showing the pane with a picture already read
// (the window laid out again with the pane beside the question, the picture drawn at the
// scale that fits it, and the window painted), each for a shipped SVG exhibit, a PNG
// screenshot of 1280 x 800 and a JPEG photograph of 1920 x 1080. The whole of a first
// showing, reading included, is measured too.
#include "BankRecipe.h"
#include "BenchBanks.h"
#include "BenchMain.h"
#include "TestBank.h"

#include "exam/ExhibitPane.h"
#include "exam/ExhibitPicture.h"
#include "exam/Form211.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "session/ExamSession.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

session::ExamSession benchSession;

enum Kind { ShippedSvg, PngScreenshot, JpegPhoto };

const char* const kPaths[] = {"exhibits/shipped.svg", "exhibits/screenshot.png",
                              "exhibits/photo.jpg"};

// A screenshot-like picture: windows, lines of text, flat colours.
QImage screenshot() {
    QImage image(1280, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < 800; y += 100) {
        painter.fillRect(20, y + 10, 1240, 24, QColor(220, 225, 235));
        for (int line = 0; line < 3; ++line)
            painter.drawText(40, y + 52 + line * 16,
                             QStringLiteral("Adapter %1: IPv4 address 192.168.%2.%3, gateway "
                                            "192.168.%2.1, DNS 192.168.%2.2")
                                 .arg(y / 100 + line)
                                 .arg(line)
                                 .arg(y / 10 + 5));
    }
    return image;
}

// A photograph-like picture: smooth gradients with fine noise, which JPEG keeps as it is.
QImage photo() {
    QImage image(1920, 1080, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525U + 1013904223U;
            const int noise = int(state >> 28) - 8;
            line[x] = qRgb(std::clamp(x * 255 / 1920 + noise, 0, 255),
                           std::clamp(y * 255 / 1080 + noise, 0, 255),
                           std::clamp(128 + noise * 3, 0, 255));
        }
    }
    return image;
}

// Exam 1 of 71 questions, each naming the picture of `kind` as its exhibit.
void enterBank(Kind kind) {
    bench::enterBank(100 + kind, [kind](const QString& folder) {
        testing_support::makeBank(folder, testing_support::BankRecipe::generated(71));
        const QString path = QDir(folder).filePath(QString::fromLatin1(kPaths[kind]));
        QDir(folder).mkpath(QStringLiteral("exhibits"));
        switch (kind) {
        case ShippedSvg:
            QFile::copy(QStringLiteral(CORVANTI_SOURCE_DIR "/content/exhibits/e1-q1028.svg"), path);
            break;
        case PngScreenshot:
            screenshot().save(path, "PNG");
            break;
        case JpegPhoto:
            photo().save(path, "JPG", 90);
            break;
        }
        testing_support::TestBank bank =
            testing_support::TestBank::open(QDir(folder).filePath(QStringLiteral("kortane09.mdb")));
        sqlite::Statement update =
            bank.database().prepare(QStringLiteral("UPDATE IIS_Exam1 SET diagram1 = ?"));
        update.bind(1, QString::fromLatin1(kPaths[kind]));
        update.step();
    });
}

void BM_ReadExhibit(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    enterBank(kind);
    for (auto _ : state) {
        exam::ScalableExhibit picture =
            exam::ScalableExhibit::load(QString::fromLatin1(kPaths[kind]));
        if (!picture.hasPicture())
            state.SkipWithError("the picture could not be read");
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_ReadExhibit)->DenseRange(ShippedSvg, JpegPhoto)->Unit(benchmark::kMillisecond);

// The exam window on a 1280 x 1024 screen, on question 1, its exhibit pane shown once and
// hidden again.
exam::Form211* openExam(Kind kind) {
    enterBank(kind);
    Module2::registerForms(benchSession);
    benchSession.startPracticeExam(1);
    benchSession.QuestionNumber = 0;
    benchSession.ExhibitBesideQuestion = false;
    auto* exam = platform::Forms::showAs<exam::Form211>(windows::Form211);
    exam->setWindowState(Qt::WindowNoState);
    exam->setGeometry(0, 0, 1280, 1024);
    bench::settle();
    return exam;
}

// The toggle pressed, the window laid out and painted, as the candidate sees it.
void showPane(exam::Form211& exam, QPushButton& toggle) {
    toggle.click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    exam.repaint();
}

void hidePane(QPushButton& toggle) {
    if (toggle.isChecked())
        toggle.click();
    bench::settle();
}

void BM_ShowExhibitPane(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    exam::Form211* exam = openExam(kind);
    auto* toggle = exam->findChild<QPushButton*>(QStringLiteral("cmdExhibitBeside"));
    auto* pane = exam->findChild<exam::ExhibitPane*>(QStringLiteral("paneExhibit"));
    const exam::ScalableExhibit picture =
        exam::ScalableExhibit::load(QString::fromLatin1(kPaths[kind]));
    for (auto _ : state) {
        state.PauseTiming();
        hidePane(*toggle);
        // Read, not yet drawn at any scale.
        pane->showPicture(picture);
        state.ResumeTiming();
        showPane(*exam, *toggle);
    }
    if (pane->notice() != QString() || pane->scale() <= 0)
        state.SkipWithError("the pane showed no picture");
    state.counters["shown_percent"] = pane->scale() * 100;
    platform::Forms::discardAll();
    bench::settle();
}
BENCHMARK(BM_ShowExhibitPane)->DenseRange(ShippedSvg, JpegPhoto)->Unit(benchmark::kMillisecond);

// The first showing for a question: the picture read as the pane comes.
void BM_ShowExhibitPaneReadingIt(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    exam::Form211* exam = openExam(kind);
    auto* toggle = exam->findChild<QPushButton*>(QStringLiteral("cmdExhibitBeside"));
    auto* pane = exam->findChild<exam::ExhibitPane*>(QStringLiteral("paneExhibit"));
    for (auto _ : state) {
        state.PauseTiming();
        hidePane(*toggle);
        // As after a move to another question while the pane was hidden.
        pane->showPicture(exam::ScalableExhibit::load(QString()));
        pane->showExhibitOf(QString::fromLatin1(kPaths[kind]));
        state.ResumeTiming();
        showPane(*exam, *toggle);
    }
    if (pane->notice() != QString())
        state.SkipWithError("the pane showed no picture");
    platform::Forms::discardAll();
    bench::settle();
}
BENCHMARK(BM_ShowExhibitPaneReadingIt)
    ->DenseRange(ShippedSvg, JpegPhoto)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runOffscreen(argc, argv, [] { platform::Ticker::setManual(true); });
}
