#pragma once

#include "bankbuilder/BankSource.h"

#include <QString>
#include <QStringList>

class QTextStream;

// The bank builder as a whole: read and check a source, then install the bank.
namespace bankbuilder {

// The builder's exit status.
enum class ExitCode {
    Built = 0,
    SourceProblems = 1, // the problems are listed, one "file:line: message" a line
    UsageOrFileError = 2,
    ExamInProgress = 3, // the existing bank was kept
};

struct BuildRequest {
    QString sourceDir;
    QString output;
    SourceOptions source;
    bool force = false; // replace a bank even when it holds an exam in progress
};

struct BuildReport {
    ExitCode exitCode = ExitCode::Built;
    // On success one summary line; otherwise every problem or the error.
    QStringList messages;
};

BuildReport buildBank(const BuildRequest& request);

// Runs the builder on its command line (the arguments after the program name):
//   --source <dir> --output <file> [--expect-questions <n>] [--force]
//   [--allow-missing-exams]
// The summary of a successful build goes to `out`, everything else to `err`.
ExitCode runBankBuilder(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace bankbuilder
