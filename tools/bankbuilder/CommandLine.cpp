/*
 * Runs the bank builder from its arguments. parseArguments turns them into a BuildRequest, a
 * request for help or a usage error. buildBank checks that the source folder exists, loads and
 * checks the source, and installs the bank. runBankBuilder prints the messages and returns the
 * exit code. buildBank stops at the first stage that fails and maps it to its ExitCode, with the
 * lines to print.
 */
#include "bankbuilder/CommandLine.h"

#include "bankbuilder/BankWriter.h"
#include "data/BankError.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace bankbuilder {
namespace {

// Printed to `out` for -h or --help, and to `err` after every usage error; the exit statuses it
// lists are the ExitCode values.
const QString kUsage = QStringLiteral(
    "Usage: bankbuilder --source <dir> --output <file> [--expect-questions <n>] [--force]\n"
    "                   [--allow-missing-exams] [--objective-minimum <n>]\n"
    "Builds a question bank (kortane09.mdb) from the YAML source in <dir>: categories.yaml,\n"
    "exam1.yaml to exam3.yaml, and optional pool.yaml and performance.yaml (see\n"
    "content/FORMAT.md).\n"
    "  --expect-questions <n>  every exam must have exactly n questions (71 when shipped)\n"
    "  --force                 replace the bank even when it holds an exam in progress\n"
    "  --allow-missing-exams   an absent exam file gives an exam without questions\n"
    "  --objective-minimum <n> questions each objective needs over the exams and the pool\n"
    "                          (default 4; 0 turns the check off)\n"
    "Exit status: 0 built; 1 the source has problems, listed as file:line: message;\n"
    "2 usage or file error; 3 the existing bank holds an exam in progress and was kept.\n");

// Three outcomes: a request; no request and no error, meaning help was asked for; or no request
// with the usage error to print.
struct Parsed {
    std::optional<BuildRequest> request; // none: print the usage
    QString error;                       // set on a usage error
};

Parsed parseArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    // The options carry no descriptions because kUsage is printed instead of the parser's own help
    // text.
    const QCommandLineOption source(QStringLiteral("source"), QString(), QStringLiteral("dir"));
    const QCommandLineOption output(QStringLiteral("output"), QString(), QStringLiteral("file"));
    const QCommandLineOption expect(QStringLiteral("expect-questions"), QString(),
                                    QStringLiteral("n"));
    const QCommandLineOption force(QStringLiteral("force"));
    const QCommandLineOption allowMissing(QStringLiteral("allow-missing-exams"));
    const QCommandLineOption objectiveMinimum(QStringLiteral("objective-minimum"), QString(),
                                              QStringLiteral("n"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({source, output, expect, force, allowMissing, objectiveMinimum, help});
    // Lets a single dash with a word, such as -source, be read as --source; by default Qt would
    // split it into one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    // parse expects the program name first, hence the added "bankbuilder". Unknown options and an
    // option missing its value make it fail, and errorText describes why.
    if (!parser.parse(QStringList{QStringLiteral("bankbuilder")} + arguments))
        return {std::nullopt, parser.errorText()};
    // Help wins over everything else, even over a missing --source or --output.
    if (parser.isSet(help))
        return {};
    if (!parser.positionalArguments().isEmpty())
        return {std::nullopt, QStringLiteral("Unexpected argument: %1")
                                  .arg(parser.positionalArguments().constFirst())};
    if (!parser.isSet(source) || !parser.isSet(output))
        return {std::nullopt, QStringLiteral("Both --source and --output are required.")};

    BuildRequest request;
    request.sourceDir = parser.value(source);
    request.output = parser.value(output);
    request.force = parser.isSet(force);
    request.source.allowMissingExams = parser.isSet(allowMissing);
    if (parser.isSet(expect)) {
        bool ok = false;
        // toInt sets ok to false for text such as "abc" or "7x". "0" converts but is below 1, so
        // it is refused as well.
        const int count = parser.value(expect).toInt(&ok);
        if (!ok || count < 1)
            return {std::nullopt, QStringLiteral("--expect-questions needs a whole number from "
                                                 "1, not '%1'.")
                                      .arg(parser.value(expect))};
        request.source.expectedQuestions = count;
    }
    if (parser.isSet(objectiveMinimum)) {
        bool ok = false;
        const int count = parser.value(objectiveMinimum).toInt(&ok);
        // Unlike --expect-questions, 0 is accepted here because it turns the objective check off.
        if (!ok || count < 0)
            return {std::nullopt, QStringLiteral("--objective-minimum needs a whole number from "
                                                 "0, not '%1'.")
                                      .arg(parser.value(objectiveMinimum))};
        request.source.objectiveMinimum = count;
    }
    return {request, QString()};
}

// Gives for example "Wrote bank.db: exams of 71, 71, 71 questions, 5 categories, a pool of 20
// questions." The objectives, pool and performance parts appear only when they are not empty.
QString summary(const Bank& bank, const QString& output) {
    QStringList counts;
    for (const auto& exam : bank.exams)
        counts << QString::number(exam.size());
    QString text = QStringLiteral("Wrote %1: exams of %2 questions, %3 categories")
                       .arg(output, counts.join(QStringLiteral(", ")),
                            QString::number(bank.categories.size()));
    if (!bank.objectives.empty())
        text += QStringLiteral(", %1 objectives").arg(bank.objectives.size());
    if (!bank.pool.empty())
        text += QStringLiteral(", a pool of %1 questions").arg(bank.pool.size());
    if (!bank.performance.empty())
        text += QStringLiteral(", %1 performance-based questions").arg(bank.performance.size());
    return text + QLatin1Char('.');
}

} // namespace

BuildReport buildBank(const BuildRequest& request) {
    // Checked before loading so that a mistyped folder gives one usage error with status 2, rather
    // than a problem for every missing file.
    if (!QFileInfo(request.sourceDir).isDir())
        return {ExitCode::UsageOrFileError,
                {QStringLiteral("The source folder %1 does not exist.").arg(request.sourceDir)}};
    const LoadedSource source = loadBankSource(request.sourceDir, request.source);
    // Any source problem stops the build before the output is touched, and every problem is
    // returned in the order it was found.
    if (!source.problems.isEmpty())
        return {ExitCode::SourceProblems, source.problems};
    try {
        // --force maps to Replace::Always; without it, a bank holding an exam in progress is kept
        // and the build returns status 3.
        const auto outcome =
            installBank(source.bank, request.output,
                        request.force ? Replace::Always : Replace::UnlessExamInProgress);
        if (outcome == InstallOutcome::RefusedExamInProgress)
            return {ExitCode::ExamInProgress,
                    {QStringLiteral("%1 holds an exam in progress (marks on an answer sheet or "
                                    "drawn questions); it was kept. Use --force to replace it.")
                         .arg(request.output)}};
    } catch (const data::BankError& error) {
        // Faults thrown while installing, such as a missing folder, an unreadable old bank or a
        // failed rename, become status 2 with the bank's own message.
        return {ExitCode::UsageOrFileError, {error.userMessage()}};
    }
    return {ExitCode::Built, {summary(source.bank, request.output)}};
}

ExitCode runBankBuilder(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const Parsed parsed = parseArguments(arguments);
    // Help is not an error: the usage goes to `out` and the status is 0, the same as a successful
    // build.
    if (!parsed.request) {
        if (parsed.error.isEmpty()) {
            out << kUsage;
            return ExitCode::Built;
        }
        err << "bankbuilder: " << parsed.error << '\n' << kUsage;
        return ExitCode::UsageOrFileError;
    }
    const BuildReport report = buildBank(*parsed.request);
    // Only a successful build's summary goes to `out`; problems, install faults and the
    // in-progress refusal go to `err`.
    QTextStream& stream = report.exitCode == ExitCode::Built ? out : err;
    for (const QString& message : report.messages)
        stream << message << '\n';
    // After the listed problems, one closing line counts them, for example "bankbuilder: 3
    // problem(s); bank.db was not written."
    if (report.exitCode == ExitCode::SourceProblems)
        err << "bankbuilder: " << report.messages.size() << " problem(s); "
            << parsed.request->output << " was not written.\n";
    // Both streams are flushed so that everything is out before the caller exits with the returned
    // code.
    stream.flush();
    err.flush();
    return report.exitCode;
}

} // namespace bankbuilder
