// The shipped question bank: its source passes the builder's checks and its content
// holds up: 71 questions per exam, no repeats, every category in every exam near its
// weight, a fifth multiple-answer, correct positions spread, and working exhibits.
#include "TestPaths.h"

#include "bankbuilder/BankSource.h"
#include "bankbuilder/BankWriter.h"
#include "data/Connection.h"

#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>

namespace {

const QString kSource = QStringLiteral(CORVANTI_SOURCE_DIR "/content/bank");
const QString kContent = QStringLiteral(CORVANTI_SOURCE_DIR "/content");

const bankbuilder::LoadedSource& shipped() {
    static const bankbuilder::LoadedSource source = [] {
        bankbuilder::SourceOptions options;
        options.expectedQuestions = 71;
        return bankbuilder::loadBankSource(kSource, options);
    }();
    return source;
}

// Category weights in percent, as categories.yaml states them.
std::map<int, int> categoryWeights() {
    const YAML::Node root =
        YAML::LoadFile((kSource + QStringLiteral("/categories.yaml")).toStdString());
    std::map<int, int> weights;
    for (const auto& category : root["categories"])
        weights[category["id"].as<int>()] = category["weight"].as<int>();
    return weights;
}

QSet<QString> significantWords(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[a-z0-9]{3,}"));
    QSet<QString> words;
    auto matches = word.globalMatch(text.toLower());
    while (matches.hasNext())
        words.insert(matches.next().captured());
    return words;
}

TEST(ShippedBankTest, SourcePassesEveryCheckOfTheBuilder) {
    EXPECT_TRUE(shipped().problems.isEmpty())
        << shipped().problems.join(QLatin1Char('\n')).toStdString();
}

TEST(ShippedBankTest, ThreeExamsOf71DistinctQuestions) {
    QSet<QString> stems;
    for (const auto& exam : shipped().bank.exams) {
        EXPECT_EQ(exam.size(), 71U);
        for (const auto& question : exam)
            stems.insert(question.question.simplified());
    }
    EXPECT_EQ(stems.size(), 213);
}

TEST(ShippedBankTest, NoStemNearlyRepeatsAnother) {
    std::vector<std::pair<int, QSet<QString>>> stems;
    for (const auto& exam : shipped().bank.exams) {
        for (const auto& question : exam)
            stems.emplace_back(question.id, significantWords(question.question));
    }
    for (size_t a = 0; a < stems.size(); ++a) {
        for (size_t b = a + 1; b < stems.size(); ++b) {
            const auto common = QSet<QString>(stems[a].second).intersect(stems[b].second).size();
            const auto all = QSet<QString>(stems[a].second).unite(stems[b].second).size();
            EXPECT_LT(static_cast<double>(common) / static_cast<double>(all), 0.6)
                << "questions " << stems[a].first << " and " << stems[b].first;
        }
    }
}

TEST(ShippedBankTest, EveryExamCoversEveryCategoryNearItsWeight) {
    const std::map<int, int> weights = categoryWeights();
    ASSERT_EQ(weights.size(), shipped().bank.categories.size());
    int totalWeight = 0;
    for (const auto& [id, weight] : weights)
        totalWeight += weight;
    EXPECT_NEAR(totalWeight, 100, 1);
    for (size_t e = 0; e < 3; ++e) {
        std::map<int, int> counts;
        for (const auto& question : shipped().bank.exams[e])
            ++counts[question.category];
        for (const auto& [id, weight] : weights) {
            EXPECT_NEAR(counts[id], 71.0 * weight / 100.0, 2.0)
                << "exam " << e + 1 << " category " << id;
        }
    }
}

TEST(ShippedBankTest, AboutAFifthAreMultipleAnswerAndSaySo) {
    static const QRegularExpression howMany(QStringLiteral("\\(Choose (two|three|four)\\.\\)"));
    for (const auto& exam : shipped().bank.exams) {
        int multiple = 0;
        for (const auto& question : exam) {
            const int correct = static_cast<int>(
                std::count(question.correct.begin(), question.correct.end(), true));
            if (question.type == QLatin1String("single_answer")) {
                EXPECT_EQ(correct, 1) << question.id;
                continue;
            }
            ++multiple;
            EXPECT_EQ(question.type, QStringLiteral("multiple_answer")) << question.id;
            EXPECT_TRUE(howMany.match(question.question).hasMatch()) << question.id;
            EXPECT_GE(correct, 2) << question.id;
        }
        EXPECT_GE(multiple, 11);
        EXPECT_LE(multiple, 18);
    }
}

// The stale DNS cache question must say what the command is for: "which command should the
// technician run" alone lets ipconfig /displaydns, which only shows the fault, be defended.
TEST(ShippedBankTest, DnsCacheQuestionAsksForTheCommandThatResolvesTheProblem) {
    const auto& exam1 = shipped().bank.exams.at(0);
    const auto question =
        std::find_if(exam1.begin(), exam1.end(), [](const auto& q) { return q.id == 1018; });
    ASSERT_NE(question, exam1.end());
    EXPECT_TRUE(question->question.simplified().contains(QStringLiteral(
        "Which command should the technician run on that PC to resolve the problem?")))
        << question->question.toStdString();
    EXPECT_EQ(question->choices[3], QStringLiteral("ipconfig /flushdns"));
    EXPECT_TRUE(question->correct[3]);
}

TEST(ShippedBankTest, CorrectPositionsAreSpreadOverTheFourChoices) {
    for (const auto& exam : shipped().bank.exams) {
        std::array<int, 4> positions{};
        for (const auto& question : exam) {
            if (question.type != QLatin1String("single_answer"))
                continue;
            for (size_t k = 0; k < 4; ++k)
                positions[k] += question.correct[k] ? 1 : 0;
        }
        const auto [low, high] = std::minmax_element(positions.begin(), positions.end());
        EXPECT_LE(*high - *low, 4);
    }
}

TEST(ShippedBankTest, EveryExamHasWorkingExhibits) {
    for (const auto& exam : shipped().bank.exams) {
        int exhibits = 0;
        for (const auto& question : exam) {
            if (!question.exhibit || question.exhibit->isEmpty())
                continue;
            ++exhibits;
            const QString path = kContent + QLatin1Char('/') + *question.exhibit;
            EXPECT_TRUE(QDir::isRelativePath(*question.exhibit)) << question.id;
            EXPECT_TRUE(question.question.contains(QStringLiteral("exhibit"))) << question.id;
            if (path.endsWith(QLatin1String(".svg"))) {
                QSvgRenderer renderer(path);
                EXPECT_TRUE(renderer.isValid()) << path.toStdString();
            } else {
                EXPECT_FALSE(QImageReader(path).read().isNull()) << path.toStdString();
            }
        }
        EXPECT_GE(exhibits, 5);
    }
}

TEST(ShippedBankTest, BuiltBankOpensWithEveryTableFilled) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kortane09.mdb"));
    bankbuilder::writeBank(shipped().bank, path);
    data::Connection connection = data::Connection::open(path);
    auto count = [&](const QString& table) { return connection.openTable(table).recordCount(); };
    for (int exam = 1; exam <= 3; ++exam) {
        EXPECT_EQ(count(QStringLiteral("IIS_Exam%1").arg(exam)), 71);
        EXPECT_EQ(count(QStringLiteral("IIS_Exam%1%1").arg(exam)), 71);
    }
    EXPECT_EQ(count(QStringLiteral("cat")), static_cast<int>(shipped().bank.categories.size()));
    EXPECT_EQ(count(QStringLiteral("Test Information")), 1);
    EXPECT_EQ(connection.database().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
}

} // namespace
