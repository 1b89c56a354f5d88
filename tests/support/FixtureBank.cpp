/*
 * Builds the fixture and generated banks' contents in memory and turns them into banks, either by
 * writing a YAML source and running the builder on it or by installing the content directly.
 * makeFixtureContent expands the kRows table once per exam, and fixtureContent keeps that result
 * for every later caller. The YAML writers turn that same content back into source files:
 * categoriesYaml writes the Test Information and categories, and examYaml and questionYaml write
 * each exam. Build failures from either route are rethrown as std::runtime_error, so a test that
 * calls these helpers fails.
 */
#include "FixtureBank.h"

#include "bankbuilder/BankWriter.h"
#include "bankbuilder/CommandLine.h"
#include "data/BankError.h"
#include "data/Schema.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include <stdexcept>

namespace testing_support {
namespace {

using bankbuilder::Bank;
using bankbuilder::Question;

// One fixture question before it is placed in an exam; the same six rows are repeated for each
// exam with the exam's own ID prefix.
struct Row {
    int offset; // the ID is exam * 1000 + offset
    const char* type;
    int category;
    std::array<bool, 4> correct;
    enum { None, Picture, Null } exhibit;
};

// Row order is question order: exam 2's questions come out as 2001, 2002, 2005, 2009, 2012, 2020.
const Row kRows[] = {
    {1, "single_answer", 0, {false, true, false, false}, Row::Picture},
    {2, "multiple_answer", 1, {true, false, true, false}, Row::None},
    {5, "Single_answer", 0, {false, false, false, true}, Row::Null},
    {9, "single_answer ", 2, {true, false, false, false}, Row::None},
    {12, "", 1, {false, true, false, true}, Row::None},
    {20, "single_answer", 2, {false, false, true, false}, Row::None},
};

// Gives the fixture and generated questions the same texts, derived only from the ID; for example,
// ID 1005 gets choices "Choice 1005-1" to "Choice 1005-4".
Question question(int id, QString type, int category, const std::array<bool, 4>& correct) {
    Question q;
    q.id = id;
    q.type = std::move(type);
    q.category = category;
    q.correct = correct;
    q.question = QStringLiteral("Question %1").arg(id);
    for (int n = 1; n <= 4; ++n)
        q.choices[static_cast<size_t>(n - 1)] = QStringLiteral("Choice %1-%2").arg(id).arg(n);
    q.explanation = QStringLiteral("Explanation %1.\nSee the choices.").arg(id);
    return q;
}

Bank makeFixtureContent() {
    Bank bank;
    bank.information = {QStringLiteral("Corvanti Fixture Exams"),
                        QStringLiteral("Corvanti Tests"),
                        QStringLiteral("2026"),
                        QStringLiteral("Fixture description.\nSecond line."),
                        QStringLiteral("Fixture disclaimer."),
                        6};
    const QStringList names = {QStringLiteral("Hardware"), QStringLiteral("Networking"),
                               QStringLiteral("Security"),
                               QStringLiteral("Operational Procedures")};
    for (int id = 0; id < names.size(); ++id)
        bank.categories.push_back({id, names[id]});
    // Exams are filled at indexes exam - 1, so exam 1 goes to bank.exams[0].
    for (int exam = 1; exam <= bankbuilder::kExamCount; ++exam) {
        for (const Row& row : kRows) {
            Question q = question(exam * 1000 + row.offset, QString::fromLatin1(row.type),
                                  row.category, row.correct);
            // Row::None sets nothing and keeps the Question's default exhibit, which questionYaml
            // writes as no exhibit key at all.
            if (row.exhibit == Row::Picture)
                q.exhibit = kFixtureExhibit;
            else if (row.exhibit == Row::Null)
                q.exhibit = std::nullopt;
            bank.exams[static_cast<size_t>(exam - 1)].push_back(q);
        }
    }
    return bank;
}

// Texts are written double-quoted, so blanks at either end survive.
QString quotedYaml(const QString& text) {
    QString escaped = text;
    // Backslashes are doubled before the quote and newline escapes are added, so the backslashes
    // those escapes introduce are not doubled again.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// A literal block, as content authors write long texts.
QString blockYaml(const QString& text, int indent) {
    const QString pad(indent, QLatin1Char(' '));
    // Every line of the text is indented by pad. For example, "Explanation 1001.\nSee the
    // choices." at indent 6 becomes "|\n      Explanation 1001.\n      See the choices.\n", and
    // its closing newline ends the YAML entry.
    return QLatin1String("|\n") + pad +
           QString(text).replace(QLatin1Char('\n'), QLatin1Char('\n') + pad) + QLatin1Char('\n');
}

// Lists the 1-based positions of the true marks; for example, {false, true, false, true} gives
// "[2, 4]" and all false gives "[]".
QString correctYaml(const std::array<bool, 4>& correct) {
    QStringList positions;
    for (int n = 1; n <= 4; ++n) {
        if (correct[static_cast<size_t>(n - 1)])
            positions << QString::number(n);
    }
    return QLatin1Char('[') + positions.join(QLatin1String(", ")) + QLatin1Char(']');
}

// The entry ends after the explanation's block, or after the exhibit line when there is one. A
// null exhibit is written as an explicit null, and an empty one is left out.
QString questionYaml(const Question& q) {
    QString yaml = QStringLiteral("  - id: %1\n    category: %2\n    type: %3\n    question: %4\n"
                                  "    choices:\n")
                       .arg(q.id)
                       .arg(q.category)
                       .arg(quotedYaml(q.type), quotedYaml(q.question));
    for (const QString& choice : q.choices)
        yaml += QStringLiteral("      - %1\n").arg(quotedYaml(choice));
    // The explanation is indented by 6 so that it sits deeper than the "explanation:" key, which
    // is at 4.
    yaml += QStringLiteral("    correct: %1\n    explanation: %2")
                .arg(correctYaml(q.correct), blockYaml(q.explanation, 6));
    if (!q.exhibit)
        yaml += QStringLiteral("    exhibit: null\n");
    else if (!q.exhibit->isEmpty())
        yaml += QStringLiteral("    exhibit: %1\n").arg(*q.exhibit);
    return yaml;
}

QString examYaml(int exam, const std::vector<Question>& questions) {
    // Every exam file allows any question type, so the misspelled and empty types reach the bank
    // as they are.
    QString yaml = QStringLiteral("exam: %1\nany_question_type: true\nquestions:\n").arg(exam);
    for (const Question& q : questions)
        yaml += questionYaml(q);
    return yaml;
}

QString categoriesYaml(const Bank& bank) {
    const bankbuilder::TestInformation& info = bank.information;
    // No newline follows %4 or %5, because blockYaml already ends each block with one; the next
    // key's two-space indent therefore starts a fresh line.
    QString yaml = QStringLiteral("test_information:\n"
                                  "  test_name: %1\n  author_name: %2\n  copyright_date: %3\n"
                                  "  test_description: %4  test_disclaimer: %5"
                                  "  number_of_questions: %6\n"
                                  "categories:\n")
                       .arg(quotedYaml(info.testName), quotedYaml(info.authorName),
                            quotedYaml(info.copyrightDate), blockYaml(info.description, 4),
                            blockYaml(info.disclaimer, 4))
                       .arg(info.numberOfQuestions);
    for (const bankbuilder::Category& category : bank.categories)
        yaml += QStringLiteral("  - id: %1\n    name: %2\n    weight: 25\n")
                    .arg(category.id)
                    .arg(quotedYaml(category.name));
    return yaml;
}

void writeFile(const QString& path, const QString& text) {
    QFile file(path);
    // Fails if the file cannot be opened or the write reports an error, and truncates any earlier
    // content.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

void writeExhibitPicture(const QString& folder) {
    // The exhibits folder is made first, because saving the picture does not create missing
    // folders.
    QDir(folder).mkpath(QStringLiteral("exhibits"));
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x60, 0xa0));
    // Draws a white line across the middle row, row 12 of 24, on the filled background.
    for (int x = 0; x < picture.width(); ++x)
        picture.setPixelColor(x, picture.height() / 2, Qt::white);
    if (!picture.save(QDir(folder).filePath(kFixtureExhibit), "PNG"))
        throw std::runtime_error("cannot write the fixture exhibit picture");
}

// Writes the content straight through the bank writer, with no YAML source, and replaces any bank
// already at the path.
QString install(const Bank& bank, const QString& folder) {
    const QString path = QDir(folder).filePath(schema::kBankFileName);
    try {
        bankbuilder::installBank(bank, path, bankbuilder::Replace::Always);
    } catch (const data::BankError& error) {
        // Rethrown with the error's user message, so that the failing test shows why the build
        // failed.
        throw std::runtime_error("cannot build the test bank: " +
                                 error.userMessage().toStdString());
    }
    return path;
}

} // namespace

const Bank& fixtureContent() {
    // Built on the first call only; a function-local static is initialised once, and later callers
    // get the same object.
    static const Bank bank = makeFixtureContent();
    return bank;
}

QString writeFixtureSource(const QString& folder) {
    // The source goes into <folder>/bank, while the exhibit goes to <folder>/exhibits, where the
    // path kFixtureExhibit resolves relative to folder.
    const QString source = QDir(folder).filePath(QStringLiteral("bank"));
    if (!QDir().mkpath(source))
        throw std::runtime_error("cannot create " + source.toStdString());
    const Bank& bank = fixtureContent();
    writeFile(QDir(source).filePath(bankbuilder::categoriesFileName()), categoriesYaml(bank));
    for (int exam = 1; exam <= bankbuilder::kExamCount; ++exam)
        writeFile(QDir(source).filePath(bankbuilder::examFileName(exam)),
                  examYaml(exam, bank.exams[static_cast<size_t>(exam - 1)]));
    writeExhibitPicture(folder);
    return source;
}

QString writeFixtureBank(const QString& folder) {
    bankbuilder::BuildRequest request;
    request.sourceDir = writeFixtureSource(folder);
    request.output = QDir(folder).filePath(schema::kBankFileName);
    // force lets the builder replace a bank left at the output path by an earlier test.
    request.force = true;
    const bankbuilder::BuildReport report = bankbuilder::buildBank(request);
    // Any exit code other than Built is a failure, and the builder's messages are joined one per
    // line into the exception.
    if (report.exitCode != bankbuilder::ExitCode::Built)
        throw std::runtime_error("cannot build the fixture bank:\n" +
                                 report.messages.join(QLatin1Char('\n')).toStdString());
    return request.output;
}

Bank generatedContent(int questionsPerExam, int categories) {
    Bank bank;
    bank.information = {QStringLiteral("Corvanti Generated Exams"),
                        QStringLiteral("Corvanti Tests"),
                        QStringLiteral("2026"),
                        QStringLiteral("Generated description."),
                        QStringLiteral("Generated disclaimer."),
                        questionsPerExam};
    for (int id = 0; id < categories; ++id)
        bank.categories.push_back({id, QStringLiteral("Category %1").arg(id)});
    for (int exam = 1; exam <= bankbuilder::kExamCount; ++exam) {
        auto& questions = bank.exams[static_cast<size_t>(exam - 1)];
        questions.reserve(static_cast<size_t>(questionsPerExam));
        for (int i = 1; i <= questionsPerExam; ++i) {
            // Every fourth question is multiple-answer. For example, i = 6 gives single_answer
            // with choice (5 % 4) + 1 = 2 correct, category 5 % 9 = 5, and in exam 2 the ID
            // 200006.
            const bool multiple = i % 4 == 0;
            std::array<bool, 4> correct{};
            if (multiple)
                correct = {true, false, true, false};
            else
                correct[static_cast<size_t>((i - 1) % 4)] = true;
            questions.push_back(question(exam * 100000 + i,
                                         multiple ? QStringLiteral("multiple_answer")
                                                  : QStringLiteral("single_answer"),
                                         (i - 1) % categories, correct));
        }
    }
    return bank;
}

QString writeGeneratedBank(const QString& folder, int questionsPerExam, int categories) {
    return install(generatedContent(questionsPerExam, categories), folder);
}

} // namespace testing_support
