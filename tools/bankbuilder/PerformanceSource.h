#pragma once

#include "bankbuilder/BankSource.h"
#include "bankbuilder/SourceReader.h"

#include <QString>

#include <vector>

namespace bankbuilder::reading {

// Reads performance.yaml: `performance: true` and its questions (content/FORMAT.md), each
// checked by its kind, into result.bank.performance; their stems join `stems`.
void readPerformanceFile(const QString& path, const QString& label, QuestionRules rules,
                         LoadedSource& result, std::vector<StemAt>& stems);

} // namespace bankbuilder::reading
