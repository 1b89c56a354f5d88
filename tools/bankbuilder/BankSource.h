#pragma once

#include "bankbuilder/Bank.h"

#include <QString>
#include <QStringList>

#include <optional>

// Reads the YAML source of a question bank (content/FORMAT.md) and checks it.
namespace bankbuilder {

struct SourceOptions {
    // The exact number of questions every exam must have; without it any number from 1.
    std::optional<int> expectedQuestions;
    // Lets an exam file be absent; its exam then has no questions.
    bool allowMissingExams = false;
    // When categories.yaml lists objectives, each needs this many questions over the exams
    // and the pool together; 0 turns the check off (content still being written).
    int objectiveMinimum = 4;
};

struct LoadedSource {
    Bank bank;
    // Every problem found, each as "file:line: message" (just "file: message" when the
    // file itself is missing), in the order the files and lines were read. The bank is
    // fit to write only when this is empty.
    QStringList problems;
};

// The names of the files a source folder holds.
QString categoriesFileName();
QString examFileName(int exam);
QString poolFileName();
QString performanceFileName();

// Reads `sourceDir` (categories.yaml, exam1.yaml to exam3.yaml and, when they are there,
// pool.yaml and performance.yaml). Besides each file's rules it checks every objective's question
// count and that no stem is too close to another's (StemSimilarity.h). Files are named in problems
// as `sourceDir` joined with the file name, so they read as the user gave them.
LoadedSource loadBankSource(const QString& sourceDir, const SourceOptions& options = {});

} // namespace bankbuilder
