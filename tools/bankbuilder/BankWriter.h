#pragma once

#include "bankbuilder/Bank.h"

#include <QString>

// Writes a checked bank as the SQLite question bank file the program opens.
// Every fault is thrown as data::BankError.
namespace bankbuilder {

// Creates the bank at `path`, which must not exist yet or be an empty file: every
// table of the schema, the answer key and answer sheet rows in ascending ID order
// (answer sheet marks all No), the categories and the one row of test information,
// in one transaction; the file is then switched to write-ahead logging.
void writeBank(const Bank& bank, const QString& path);

// Whether the bank at `path` holds an exam in progress: a mark set to Yes in an answer
// sheet table, or drawn questions in tblRandom.
bool holdsExamInProgress(const QString& path);

enum class Replace { UnlessExamInProgress, Always };
enum class InstallOutcome { Installed, RefusedExamInProgress };

// Writes the bank to a temporary file beside `output` and renames it into place, so
// `output` is either the old bank or the complete new one, never a half-written file.
// An existing bank with an exam in progress is kept unless `replace` is Always.
InstallOutcome installBank(const Bank& bank, const QString& output,
                           Replace replace = Replace::UnlessExamInProgress);

} // namespace bankbuilder
