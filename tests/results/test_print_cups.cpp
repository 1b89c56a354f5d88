// Printing through the real desktop: without a default printer, or with a queue that refuses
// the job, the desktop says why nothing was printed, and with a CUPS queue of the cups-pdf
// driver as the default printer the score sheet comes out as a one-page PDF holding the
// window's image. The CUPS daemon is the test's own (its files in a temporary folder,
// reached through a socket of its own), so nothing of the machine's printing is touched;
// the test is skipped where such a daemon cannot be started.
#include "BankRecipe.h"
#include "GuiTest.h"
#include "TestBank.h"

#include "platform/Forms.h"
#include "platform/QtDesktop.h"
#include "results/Form3.h"
#include "session/Windows.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

using testing_support::TestBank;
namespace Forms = platform::Forms;

namespace {

const QString kQueue = QStringLiteral("CorvantiTestPDF");
constexpr int kStartSeconds = 15;
constexpr int kPrintSeconds = 90;
// The daemon ends by itself after this, whatever becomes of the test.
constexpr int kDaemonLifeSeconds = 240;

// The folder of this process's daemon; the same for every test of the process, since the
// print system keeps the server it was first pointed at.
QString cupsFolder() {
    return QDir::tempPath() +
           QStringLiteral("/corvanti-cups-%1").arg(QCoreApplication::applicationPid());
}

QString cupsSocket() {
    return cupsFolder() + QStringLiteral("/cups.sock");
}

// Points this process's print system at the test's own server.
void useTestServer() {
    qputenv("CUPS_SERVER", cupsSocket().toLocal8Bit());
    // The client settings (client.conf, a default printer in lpoptions) are read from the
    // test's own folder, not from the machine's /etc/cups.
    qputenv("CUPS_SERVERROOT", (cupsFolder() + QStringLiteral("/root")).toLocal8Bit());
    // A destination named in the environment or the user's lpoptions would win over the
    // server's default; the environment names the test's queue.
    qputenv("PRINTER", kQueue.toLocal8Bit());
    qunsetenv("LPDEST");
}

QString findTool(const QString& name) {
    return QStandardPaths::findExecutable(name,
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                           QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

struct ToolRun {
    int exitCode = -1;
    QString output;
};

ToolRun run(const QString& program, const QStringList& arguments, int timeoutMs = 15000) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), cupsSocket());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        result.output = QStringLiteral("timed out");
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

bool writeFile(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text.toUtf8()) == text.toUtf8().size();
}

// A CUPS daemon of the test's own with one cups-pdf queue as its default printer.
class CupsServer {
public:
    ~CupsServer() { stop(); }

    // Empty when running; otherwise why it cannot run here. The queue is the server's
    // default printer unless asked otherwise.
    QString start(bool queueIsDefault = true) {
        if (geteuid() != 0)
            return QStringLiteral("the cups-pdf backend runs only for a daemon started as root");
        const QString cupsd = findTool(QStringLiteral("cupsd"));
        lpadmin_ = findTool(QStringLiteral("lpadmin"));
        const QString timeout = findTool(QStringLiteral("timeout"));
        if (cupsd.isEmpty() || lpadmin_.isEmpty() || timeout.isEmpty())
            return QStringLiteral("cupsd, lpadmin or timeout is not installed (package cups)");
        if (!QFileInfo::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")) ||
            !QFileInfo::exists(kPpd))
            return QStringLiteral("the cups-pdf driver is not installed "
                                  "(package printer-driver-cups-pdf)");

        QDir(cupsFolder()).removeRecursively();
        const QString root = cupsFolder();
        for (const char* sub : {"root/ppd", "spool", "cache", "state", "tmp", "log"})
            QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
        // The daemon's filters run as another user: they must reach the folders and write
        // their temporary files.
        const bool reachable =
            ::chmod(QFile::encodeName(root).constData(), 0755) == 0 &&
            ::chmod(QFile::encodeName(root + QStringLiteral("/tmp")).constData(), 01777) == 0;
        if (!reachable)
            return QStringLiteral("the daemon's folders could not be opened to its filters");
        const QString files = root + QStringLiteral("/root/cups-files.conf");
        const QString config = root + QStringLiteral("/root/cupsd.conf");
        const bool written =
            writeFile(files, QStringLiteral("ServerRoot %1/root\nRequestRoot %1/spool\n"
                                            "CacheDir %1/cache\nStateDir %1/state\n"
                                            "TempDir %1/tmp\nAccessLog %1/log/access_log\n"
                                            "ErrorLog %1/log/error_log\n"
                                            "PageLog %1/log/page_log\nSystemGroup root\n")
                                 .arg(root)) &&
            writeFile(config, QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\n"
                                             "Browsing No\nDefaultAuthType None\n"
                                             "<Location />\n  Order allow,deny\n  Allow all\n"
                                             "</Location>\n")
                                  .arg(cupsSocket()));
        if (!written)
            return QStringLiteral("the daemon's configuration could not be written in %1")
                .arg(root);

        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        daemon_.start(timeout, {QString::number(kDaemonLifeSeconds), cupsd, QStringLiteral("-f"),
                                QStringLiteral("-c"), config, QStringLiteral("-s"), files});
        if (!daemon_.waitForStarted(5000))
            return QStringLiteral("cupsd could not be started");
        const QString lpstat = findTool(QStringLiteral("lpstat"));
        QElapsedTimer waited;
        waited.start();
        while (run(lpstat, {QStringLiteral("-r")}, 3000).output.trimmed() !=
               QStringLiteral("scheduler is running")) {
            if (daemon_.state() == QProcess::NotRunning || waited.elapsed() > kStartSeconds * 1000)
                return QStringLiteral("cupsd did not come up: %1")
                    .arg(QString::fromLocal8Bit(daemon_.readAll()).trimmed());
            QTest::qWait(200);
        }
        const ToolRun added =
            run(lpadmin_, {QStringLiteral("-p"), kQueue, QStringLiteral("-E"), QStringLiteral("-v"),
                           QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), kPpd});
        const ToolRun madeDefault =
            queueIsDefault ? run(lpadmin_, {QStringLiteral("-d"), kQueue}) : ToolRun{0, {}};
        if (added.exitCode != 0 || madeDefault.exitCode != 0)
            return QStringLiteral("the cups-pdf queue could not be set up: %1 %2")
                .arg(added.output, madeDefault.output);
        return {};
    }

    void stop() {
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            if (!daemon_.waitForFinished(5000)) {
                daemon_.kill();
                daemon_.waitForFinished(2000);
            }
        }
        QDir(cupsFolder()).removeRecursively();
    }

    // Makes the queue refuse every new job, as `cupsreject` does.
    bool rejectJobs() const {
        const QString cupsreject = findTool(QStringLiteral("cupsreject"));
        return !cupsreject.isEmpty() &&
               run(cupsreject,
                   {QStringLiteral("-r"), QStringLiteral("closed for the test"), kQueue})
                       .exitCode == 0;
    }

    // True when a job failed: CUPS then stops the queue.
    bool queueStopped() const {
        const ToolRun state =
            run(findTool(QStringLiteral("lpstat")), {QStringLiteral("-p"), kQueue}, 3000);
        return state.output.contains(QLatin1String("disabled"));
    }

    // True once the queue holds no job that is still to be printed.
    bool queueIdle() const {
        const ToolRun jobs =
            run(findTool(QStringLiteral("lpstat")), {QStringLiteral("-o"), kQueue}, 3000);
        return jobs.exitCode == 0 && jobs.output.trimmed().isEmpty();
    }

    QString errorLog() const {
        QFile log(cupsFolder() + QStringLiteral("/log/error_log"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(log.readAll()).right(2000);
    }

private:
    inline static const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
    QProcess daemon_;
    QString lpadmin_;
};

// Where cups-pdf puts a job's PDF: the Out folder of its configuration for a known user
// (Debian: ${HOME}/PDF), the anonymous folder otherwise.
QStringList pdfFolders() {
    QString out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QString anonymous = QStringLiteral("/var/spool/cups-pdf/ANONYMOUS");
    QFile config(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (config.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromLocal8Bit(config.readAll()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            const QString setting = line.trimmed();
            if (setting.startsWith(QLatin1String("Out ")))
                out = setting.mid(4).trimmed();
            else if (setting.startsWith(QLatin1String("AnonDirName ")))
                anonymous = setting.mid(12).trimmed();
        }
    }
    const passwd* user = getpwuid(geteuid());
    if (user != nullptr) {
        out.replace(QLatin1String("${HOME}"), QString::fromLocal8Bit(user->pw_dir));
        out.replace(QLatin1String("${USER}"), QString::fromLocal8Bit(user->pw_name));
    }
    return {out, anonymous};
}

using PdfSnapshot = std::map<QString, QDateTime>;

PdfSnapshot snapshot(const QStringList& folders) {
    PdfSnapshot files;
    for (const QString& folder : folders) {
        for (const QFileInfo& file :
             QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            files[file.absoluteFilePath()] = file.lastModified();
    }
    return files;
}

// A PDF that appeared or changed since `before`.
QString newPdf(const QStringList& folders, const PdfSnapshot& before) {
    for (const auto& [path, modified] : snapshot(folders)) {
        const auto old = before.find(path);
        if (old == before.end() || old->second != modified)
            return path;
    }
    return {};
}

class PrintCupsTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        useTestServer();
        previous_ = platform::setDesktop(std::make_unique<platform::QtDesktop>());
    }
    void TearDown() override {
        platform::setDesktop(std::move(previous_));
        GuiTest::TearDown();
    }

    std::unique_ptr<platform::Desktop> previous_;
};

QImage whitePage() {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST_F(PrintCupsTest, WithoutAPrinterPrintingReportsFailureAtOnce) {
    // No daemon listens on the test's socket: there is no default printer.
    QDir(cupsFolder()).removeRecursively();
    QElapsedTimer timer;
    timer.start();
    const platform::Desktop::PrintResult result = platform::desktop().printImage(whitePage());
    EXPECT_FALSE(result.printed());
    EXPECT_EQ(result.outcome, platform::Desktop::PrintResult::Outcome::NoDefaultPrinter);
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_FALSE(platform::desktop().printImage(QImage()).printed());
}

// A print system with a printer, none of them the default: nothing is sent anywhere.
TEST_F(PrintCupsTest, APrinterThatIsNotTheDefaultIsNotPrintedOn) {
    // The user's own settings are the one place left that could name a default; one that
    // names a printer the test's server does not have makes no default.
    QFile userOptions(QDir::homePath() + QStringLiteral("/.cups/lpoptions"));
    if (userOptions.open(QIODevice::ReadOnly) && userOptions.readAll().contains(kQueue.toUtf8()))
        GTEST_SKIP() << "~/.cups/lpoptions names the test's queue";
    CupsServer server;
    const QString problem = server.start(false);
    if (!problem.isEmpty())
        GTEST_SKIP() << "CUPS cannot be started here: " << problem.toStdString();
    qunsetenv("PRINTER");
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(kQueue));
    const platform::Desktop::PrintResult result = platform::desktop().printImage(whitePage());
    EXPECT_EQ(result.outcome, platform::Desktop::PrintResult::Outcome::NoDefaultPrinter);
    EXPECT_TRUE(server.queueIdle());
}

// The default printer does not accept jobs: the refusal and CUPS's own words come back.
TEST_F(PrintCupsTest, AJobTheQueueRefusesIsReportedWithWhatCupsSaid) {
    CupsServer server;
    const QString problem = server.start();
    if (!problem.isEmpty())
        GTEST_SKIP() << "CUPS cannot be started here: " << problem.toStdString();
    ASSERT_TRUE(server.rejectJobs());
    const platform::Desktop::PrintResult result = platform::desktop().printImage(whitePage());
    EXPECT_EQ(result.outcome, platform::Desktop::PrintResult::Outcome::Refused);
    EXPECT_EQ(result.printer, kQueue);
    EXPECT_TRUE(result.detail.contains(QStringLiteral("not accepting jobs")))
        << result.detail.toStdString();
}

TEST_F(PrintCupsTest, ScoreSheetComesOutAsAOnePagePdf) {
    CupsServer server;
    const QString problem = server.start();
    if (!problem.isEmpty())
        GTEST_SKIP() << "CUPS cannot be started here: " << problem.toStdString();

    TestBank bank = TestBank::open(testing_support::makeBank(workDir()));
    bank.addCategories(2);
    // 929: light green verdict
    bank.add(1, testing_support::arrangedExam(1, 5, [](int i) { return i % 2; }));
    setExamMode(1);
    session().CandidateName = QStringLiteral("Ada Lovelace");
    auto* sheet = Forms::showAs<results::Form3>(windows::Form3);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Congratulations!"));

    const QStringList folders = pdfFolders();
    const PdfSnapshot before = snapshot(folders);
    // The real desktop's message box that a failed print shows would wait for a click
    // forever: note what it said and close it.
    QString said;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&said] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    watchdog.start(200);
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
    watchdog.stop();
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    EXPECT_TRUE(sheet->isVisible());

    // Wait, bounded, for the job to leave the queue and its PDF to be complete.
    QString pdf;
    qint64 lastSize = -1;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kPrintSeconds * 1000) {
        QTest::qWait(500);
        if (server.queueStopped())
            break;
        if (pdf.isEmpty())
            pdf = newPdf(folders, before);
        if (pdf.isEmpty())
            continue;
        const qint64 size = QFileInfo(pdf).size();
        if (size > 0 && size == lastSize && server.queueIdle())
            break;
        lastSize = size;
    }
    ASSERT_FALSE(server.queueStopped()) << "the print job failed; CUPS log:\n"
                                        << server.errorLog().toStdString();
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF in " << folders.join(QLatin1String(", ")).toStdString()
                                << " after " << kPrintSeconds << " s; CUPS log:\n"
                                << server.errorLog().toStdString();

    const QString pdfinfo = findTool(QStringLiteral("pdfinfo"));
    const QString pdftoppm = findTool(QStringLiteral("pdftoppm"));
    ASSERT_FALSE(pdfinfo.isEmpty() || pdftoppm.isEmpty()) << "poppler-utils (a cups dependency)";
    const ToolRun info = run(pdfinfo, {pdf});
    EXPECT_TRUE(info.output.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.output.toStdString();

    // The page shows the sheet: a good part of it the sheet's grey, with the green verdict.
    const QString png = cupsFolder() + QStringLiteral("/page");
    QDir().mkpath(cupsFolder());
    ASSERT_EQ(run(pdftoppm, {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), pdf, png})
                  .exitCode,
              0);
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    int grey = 0;
    int green = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            auto near = [&c](int r, int g, int b) {
                return std::abs(c.red() - r) <= 12 && std::abs(c.green() - g) <= 12 &&
                       std::abs(c.blue() - b) <= 12;
            };
            grey += near(224, 224, 224) ? 1 : 0;
            green += near(128, 255, 128) ? 1 : 0;
        }
    }
    const int pixels = page.width() * page.height();
    EXPECT_GT(grey, pixels / 10) << "grey " << grey << " of " << pixels;
    EXPECT_GT(green, pixels / 200) << "green " << green << " of " << pixels;
    QFile::remove(pdf);
}

} // namespace
