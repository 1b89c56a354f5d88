// Fuzzes the bank builder's source reader, bankbuilder::loadBankSource.
//
// The input holds up to six files, categories.yaml, exam1.yaml to exam3.yaml, pool.yaml and
// performance.yaml in that order, separated by lines that read exactly "#--8<--" (a YAML
// comment, so a file that holds the separator still reads). Fewer parts leave the later
// files absent. The files are written into a source folder made once per process, beside
// two pictures (exhibits/fixture-exhibit.png, empty and so no picture, and
// exhibits/fixture-hot-spot.svg, a drawing of 200 x 100), and the folder is read twice: with
// the default options and with the options of a strict build (six questions per exam, absent
// exams allowed).
//
// Whatever the files hold, reading must end without a fault, an exception or a leak, and
// every problem must come back as a text naming its file. A source read without problems
// must hold a bank the builder can write: its checks must have held.

#include "bankbuilder/BankSource.h"
#include "items/FillIn.h"
#include "items/HotSpotGeometry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

namespace {

using bankbuilder::LoadedSource;

constexpr std::string_view kSeparator = "\n#--8<--\n";

struct SourceFolder {
    QTemporaryDir root;
    QString dir;

    SourceFolder() {
        if (!root.isValid() || !QDir(root.path()).mkpath(QStringLiteral("bank")) ||
            !QDir(root.path()).mkpath(QStringLiteral("exhibits"))) {
            std::fprintf(stderr, "cannot make the fuzzing folder\n");
            std::abort();
        }
        dir = root.filePath(QStringLiteral("bank"));
        // The fixture's exhibit beside the source folder, so that the fixture source in the
        // corpus reads without problems and exhibit paths reach every check.
        QFile exhibit(root.filePath(QStringLiteral("exhibits/fixture-exhibit.png")));
        if (!exhibit.open(QIODevice::WriteOnly))
            std::abort();
        // A picture for hot spots, so that regions reach every check of their corners.
        QFile hotSpot(root.filePath(QStringLiteral("exhibits/fixture-hot-spot.svg")));
        if (!hotSpot.open(QIODevice::WriteOnly) ||
            hotSpot.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" "
                          "height=\"100\"><rect width=\"200\" height=\"100\"/></svg>\n") < 0)
            std::abort();
    }
};

SourceFolder& folder() {
    static SourceFolder instance;
    return instance;
}

void writeOrRemove(const QString& path, const std::string_view* content) {
    QFile file(path);
    if (!content) {
        if (file.exists() && !file.remove())
            std::abort();
        return;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content->data(), static_cast<qint64>(content->size())) !=
            static_cast<qint64>(content->size())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

std::vector<std::string_view> split(std::string_view input) {
    std::vector<std::string_view> parts;
    while (parts.size() < 5) {
        const size_t at = input.find(kSeparator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + kSeparator.size());
    }
    parts.push_back(input);
    return parts;
}

[[noreturn]] void fail(const char* what, const LoadedSource& source) {
    std::fprintf(stderr, "loadBankSource: %s\n", what);
    for (const QString& problem : source.problems)
        std::fprintf(stderr, "  problem: %s\n", qPrintable(problem));
    std::abort();
}

// What the builder relies on when a source reads without problems.
void checkCleanBank(const LoadedSource& source, const bankbuilder::SourceOptions& options) {
    const bankbuilder::Bank& bank = source.bank;
    const int categories = static_cast<int>(bank.categories.size());
    if (categories < 1 || categories > bankbuilder::kMaxCategories)
        fail("a clean source has a category count out of range", source);
    for (int i = 0; i < categories; ++i) {
        if (bank.categories[static_cast<size_t>(i)].id != i ||
            bank.categories[static_cast<size_t>(i)].name.trimmed().isEmpty())
            fail("a clean source has a category with a wrong id or no name", source);
    }
    if (bank.information.testName.trimmed().isEmpty() || bank.information.numberOfQuestions < 1)
        fail("a clean source has no test name or question count", source);
    for (const auto& questions : bank.exams) {
        if (questions.empty() && !options.allowMissingExams)
            fail("a clean source has an exam without questions", source);
        if (options.expectedQuestions && !questions.empty() &&
            static_cast<int>(questions.size()) != *options.expectedQuestions)
            fail("a clean source has the wrong number of questions", source);
        int previous = 0;
        for (const bankbuilder::Question& question : questions) {
            if (question.id <= previous)
                fail("a clean source has IDs that do not ascend", source);
            previous = question.id;
            if (question.category < 0 || question.category >= categories)
                fail("a clean source has a question in an unknown category", source);
            int correct = 0;
            for (bool mark : question.correct)
                correct += mark ? 1 : 0;
            if (correct == 0)
                fail("a clean source has a question without a correct choice", source);
            if (question.type == QLatin1String("single_answer") && correct != 1)
                fail("a clean source has a single_answer question with several keys", source);
            if (question.question.trimmed().isEmpty() || question.explanation.trimmed().isEmpty())
                fail("a clean source has a question without its text or explanation", source);
            for (const QString& choice : question.choices) {
                if (choice.trimmed().isEmpty())
                    fail("a clean source has an empty choice", source);
            }
        }
    }
}

// What the program relies on in a performance-based question of a clean source.
void checkCleanPerformanceQuestion(const data::performance::Question& question, int categories,
                                   const LoadedSource& source) {
    namespace performance = data::performance;
    auto within = [](qsizetype count, int min, int max) { return count >= min && count <= max; };
    if (question.id < performance::kFirstId || question.id > performance::kLastId)
        fail("a clean source has a performance-based question out of its ID range", source);
    if (question.category < 0 || question.category >= categories || question.objective.isEmpty())
        fail("a clean source has a performance-based question without category or objective",
             source);
    if (question.question.trimmed().isEmpty() || question.explanation.trimmed().isEmpty())
        fail("a clean source has a performance-based question without its texts", source);
    switch (question.kind) {
    case performance::Kind::Ordering: {
        QStringList steps = question.steps;
        if (!within(steps.size(), performance::kMinSteps, performance::kMaxSteps) ||
            steps.removeDuplicates() > 0)
            fail("a clean source has an ordering without 3 to 8 different steps", source);
        break;
    }
    case performance::Kind::Matching:
        if (!within(qsizetype(question.items.size()), performance::kMinItems,
                    performance::kMaxItems) ||
            !within(question.targets.size(), performance::kMinTargets, performance::kMaxTargets))
            fail("a clean source has a matching with too few or too many parts", source);
        for (const performance::MatchingItem& item : question.items) {
            if (item.target < 0 || item.target >= question.targets.size())
                fail("a clean source has an item without its one right target", source);
        }
        break;
    case performance::Kind::HotSpot: {
        if (question.exhibitSize.isEmpty() ||
            !within(qsizetype(question.regions.size()), performance::kMinRegions,
                    performance::kMaxRegions))
            fail("a clean source has a hot spot without its picture or regions", source);
        bool anyCorrect = false;
        for (std::size_t i = 0; i < question.regions.size(); ++i) {
            const performance::Region& region = question.regions[i];
            anyCorrect = anyCorrect || region.correct;
            if (region.name.trimmed().isEmpty() || !items::isSoundShape(region) ||
                !items::liesWithin(region, question.exhibitSize))
                fail("a clean source has a region without a name or a sound shape inside the "
                     "picture",
                     source);
            for (std::size_t j = 0; j < i; ++j) {
                if (items::overlap(question.regions[j], region))
                    fail("a clean source has overlapping regions", source);
            }
        }
        if (!anyCorrect)
            fail("a clean source has a hot spot without a right region", source);
        break;
    }
    case performance::Kind::FillIn: {
        if (!within(question.answers.size(), performance::kMinAnswers, performance::kMaxAnswers))
            fail("a clean source has a fill-in without its accepted answers", source);
        std::set<QString> compared;
        for (const QString& answer : question.answers) {
            const QString form = items::comparableAnswer(answer, question.ignoreCase);
            if (form.isEmpty() || !compared.insert(form).second)
                fail("a clean source has an empty or repeated accepted answer", source);
        }
        break;
    }
    }
}

void read(const QString& dir, const bankbuilder::SourceOptions& options) {
    const LoadedSource source = bankbuilder::loadBankSource(dir, options);
    for (const QString& problem : source.problems) {
        if (!problem.startsWith(dir + QLatin1Char('/')) || problem.size() <= dir.size() + 1)
            fail("a problem does not name its file", source);
    }
    if (source.problems.isEmpty()) {
        checkCleanBank(source, options);
        qlonglong previous = 0;
        for (const data::performance::Question& question : source.bank.performance) {
            if (question.id <= previous)
                fail("a clean source has performance-based IDs that do not ascend", source);
            previous = question.id;
            checkCleanPerformanceQuestion(question, int(source.bank.categories.size()), source);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString& dir = folder().dir;
    const std::vector<std::string_view> parts =
        split(std::string_view(reinterpret_cast<const char*>(data), size));
    const QDir source(dir);
    writeOrRemove(source.filePath(bankbuilder::categoriesFileName()), &parts[0]);
    QStringList later;
    for (int exam = 1; exam <= bankbuilder::kExamCount; ++exam)
        later << bankbuilder::examFileName(exam);
    later << bankbuilder::poolFileName() << bankbuilder::performanceFileName();
    for (int index = 0; index < later.size(); ++index) {
        const size_t part = static_cast<size_t>(index) + 1;
        writeOrRemove(source.filePath(later[index]), part < parts.size() ? &parts[part] : nullptr);
    }

    read(dir, {});
    bankbuilder::SourceOptions strict;
    strict.expectedQuestions = 6;
    strict.allowMissingExams = true;
    read(dir, strict);
    return 0;
}
