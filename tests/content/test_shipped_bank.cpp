// The shipped question bank: its source passes the builder's checks and its content
// holds up: 71 questions per exam, no repeats, every category in every exam near its
// weight, a fifth multiple-answer, correct positions spread, and working exhibits; and the
// performance-based questions of every type, spread over the categories.
#include "TestPaths.h"

#include "bankbuilder/BankSource.h"
#include "bankbuilder/BankWriter.h"
#include "bankbuilder/StemSimilarity.h"
#include "data/Connection.h"
#include "data/Objectives.h"
#include "data/PerformanceQuestions.h"
#include "data/Sqlite.h"
#include "items/HotSpotGeometry.h"
#include "items/Responses.h"
#include "items/Scoring.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QPolygonF>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Both paths are fixed when the tests are built, relative to the source tree, not the working
// directory.
const QString kSource = QStringLiteral(CORVANTI_SOURCE_DIR "/content/bank");
const QString kContent = QStringLiteral(CORVANTI_SOURCE_DIR "/content");

const bankbuilder::LoadedSource& shipped() {
    // Loaded once on first use and shared by every test, so the source is parsed a single time per
    // run.
    static const bankbuilder::LoadedSource source = [] {
        bankbuilder::SourceOptions options;
        options.expectedQuestions = 71;
        return bankbuilder::loadBankSource(kSource, options);
    }();
    return source;
}

// Category weights in percent, as categories.yaml states them.
std::map<int, int> categoryWeights() {
    // Read straight from the YAML rather than from the loaded bank, so the weights are checked
    // against the file independently of the loader.
    const YAML::Node root =
        YAML::LoadFile((kSource + QStringLiteral("/categories.yaml")).toStdString());
    std::map<int, int> weights;
    for (const auto& category : root["categories"])
        weights[category["id"].as<int>()] = category["weight"].as<int>();
    return weights;
}

// Lowercases the text and keeps runs of three or more letters or digits, so "Which two IP ports?"
// gives {which, two, ports}; "ip" is too short to count.
QSet<QString> significantWords(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[a-z0-9]{3,}"));
    QSet<QString> words;
    auto matches = word.globalMatch(text.toLower());
    while (matches.hasNext())
        words.insert(matches.next().captured());
    return words;
}

TEST(ShippedBankTest, SourcePassesEveryCheckOfTheBuilder) {
    // The builder's problems are joined one per line into the failure message.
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
            // Compares every pair across all exams, 213 stems giving 22,578 pairs; the ratio of
            // shared to combined significant words must stay below 0.6, so 6 shared out of 10
            // fails.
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
    // The weights may sum to anything from 99 to 101.
    EXPECT_NEAR(totalWeight, 100, 1);
    for (size_t e = 0; e < 3; ++e) {
        std::map<int, int> counts;
        for (const auto& question : shipped().bank.exams[e])
            ++counts[question.category];
        for (const auto& [id, weight] : weights) {
            // A weight of 24 % expects 71 × 24 / 100 = 17.04 questions, so 15 to 19 pass.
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
            // Single-answer questions must mark exactly one choice right; any other type must be
            // multiple_answer, say how many to choose, and mark at least two.
            if (question.type == QLatin1String("single_answer")) {
                EXPECT_EQ(correct, 1) << question.id;
                continue;
            }
            ++multiple;
            EXPECT_EQ(question.type, QStringLiteral("multiple_answer")) << question.id;
            EXPECT_TRUE(howMany.match(question.question).hasMatch()) << question.id;
            EXPECT_GE(correct, 2) << question.id;
        }
        // 11 to 18 of 71 is roughly 15 % to 25 % of an exam.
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
    // Index 3 is the fourth choice, which must be the flush command and marked right.
    EXPECT_EQ(question->choices[3], QStringLiteral("ipconfig /flushdns"));
    EXPECT_TRUE(question->correct[3]);
}

TEST(ShippedBankTest, CorrectPositionsAreSpreadOverTheFourChoices) {
    for (const auto& exam : shipped().bank.exams) {
        std::array<int, 4> positions{};
        for (const auto& question : exam) {
            // Multiple-answer questions are left out, so each counted question adds exactly one to
            // a position.
            if (question.type != QLatin1String("single_answer"))
                continue;
            for (size_t k = 0; k < 4; ++k)
                positions[k] += question.correct[k] ? 1 : 0;
        }
        const auto [low, high] = std::minmax_element(positions.begin(), positions.end());
        // Counts of 15, 14, 13, 12 pass; 18 against 13 fails.
        EXPECT_LE(*high - *low, 4);
    }
}

TEST(ShippedBankTest, EveryExamHasWorkingExhibits) {
    for (const auto& exam : shipped().bank.exams) {
        int exhibits = 0;
        for (const auto& question : exam) {
            // A missing or empty exhibit counts as none; at least five real ones are needed per
            // exam.
            if (!question.exhibit || question.exhibit->isEmpty())
                continue;
            ++exhibits;
            // Exhibit paths are relative to the content folder, which the next check enforces.
            const QString path = kContent + QLatin1Char('/') + *question.exhibit;
            EXPECT_TRUE(QDir::isRelativePath(*question.exhibit)) << question.id;
            EXPECT_TRUE(question.question.contains(QStringLiteral("exhibit"))) << question.id;
            // SVGs are checked by parsing them; any other file must decode to a non-null image.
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
    // The temporary folder and the bank written into it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kortane09.mdb"));
    bankbuilder::writeBank(shipped().bank, path);
    data::Connection connection = data::Connection::open(path);
    auto count = [&](const QString& table) { return connection.openTable(table).recordCount(); };
    for (int exam = 1; exam <= 3; ++exam) {
        EXPECT_EQ(count(QStringLiteral("IIS_Exam%1").arg(exam)), 71);
        // Each exam has two tables of 71 rows each, named from the exam number once and twice.
        EXPECT_EQ(count(QStringLiteral("IIS_Exam%1%1").arg(exam)), 71);
    }
    EXPECT_EQ(count(QStringLiteral("cat")), static_cast<int>(shipped().bank.categories.size()));
    EXPECT_EQ(count(QStringLiteral("Test Information")), 1);
    // SQLite's integrity check returns the single row "ok" on a sound file.
    EXPECT_EQ(connection.database().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
}

// ---------------------------------------------------------------------------------------
// The exams stay as they were: the tables the shipped source gives, with the corrections
// below taken back, hash to what the exams' tables held before objectives and the pool
// came. Any other change to an exam's row, category or test information fails here.

struct Correction {
    // Matched against the digit taken from the exam table's name.
    int exam;
    // Matched against the first column of the row.
    int id;
    // Matched against the column's name as the query reports it.
    const char* column;
    QString now;    // part of the column's text now
    QString before; // what stood in its place
};

// Builds "exam:id" strings, e.g. whichTwo(1, {1003}) gives "1:1003", split back apart below.
QStringList whichTwo(int exam, std::initializer_list<int> ids) {
    QStringList list;
    for (const int id : ids)
        list << QStringLiteral("%1:%2").arg(exam).arg(id);
    return list;
}

std::vector<Correction> corrections() {
    // Four answer and explanation corrections, then 14 stems of exam 1 and 15 of exam 2, 33
    // corrections in all, each of which must be found.
    std::vector<Correction> list = {
        {1, 1031, "answer2",
         QStringLiteral("Verify full functionality and implement preventive measures, then "
                        "document the outcome"),
         QStringLiteral("Verify full functionality, then document the outcome")},
        {1, 1031, "explanation",
         QStringLiteral("functionality and, where they apply, implements preventive measures, "
                        "and then documents the findings, actions and outcomes as the final "
                        "step. Documenting before verifying could record a fix that does not "
                        "fully work, and it leaves out the preventive measures."),
         QStringLiteral("functionality, and puts preventive measures in place if they apply, "
                        "and then documents the findings, actions and outcomes as the final "
                        "step. Documenting before verifying could record a fix that does not "
                        "fully work.")},
        {1, 1056, "answer4",
         QStringLiteral("Repair option from Settings > Apps, or Programs and Features"),
         QStringLiteral("Repair option from Installed apps")},
        {1, 1056, "explanation",
         QStringLiteral("found in Settings > Apps, or Programs and Features in Control Panel, "
                        "depending on the Windows version, restores"),
         QStringLiteral("found in Settings > Installed apps or in Programs and Features, "
                        "restores")},
    };
    // The number to choose was spelt "TWO" in these stems.
    const QStringList upper = whichTwo(1, {1003, 1009, 1025, 1029, 1033, 1034, 1035, 1039, 1042,
                                           1045, 1060, 1062, 1065, 1070}) +
                              whichTwo(2, {2009, 2014, 2024, 2025, 2029, 2032, 2035, 2041, 2043,
                                           2045, 2054, 2055, 2058, 2059, 2061});
    for (const QString& question : upper) {
        // section(':', 0, 0) is the exam number and section(':', 1, 1) the question id.
        list.push_back({question.section(QLatin1Char(':'), 0, 0).toInt(),
                        question.section(QLatin1Char(':'), 1, 1).toInt(), "question",
                        QStringLiteral("Which two"), QStringLiteral("Which TWO")});
    }
    return list;
}

QString canonical(const QVariant& value) {
    // The prefixes keep values apart that print alike: null gives "N", the text "5" gives "T5",
    // the integer 5 gives "V5".
    if (value.isNull())
        return QStringLiteral("N");
    if (value.typeId() == QMetaType::QString)
        return QLatin1Char('T') + value.toString();
    return QLatin1Char('V') + value.toString();
}

// The exams' tables, cat and Test Information, every row and column in stored order, with
// the corrections taken back; each correction must be found where it is listed.
QByteArray examTablesDigest(sqlite::Database& db) {
    const std::vector<Correction> taken = corrections();
    // One flag per correction, set when it is matched at least once.
    std::vector<bool> found(taken.size(), false);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables;
    for (int exam = 1; exam <= 3; ++exam)
        tables << QStringLiteral("IIS_Exam%1").arg(exam)
               << QStringLiteral("IIS_Exam%1%1").arg(exam);
    tables << QStringLiteral("cat") << QStringLiteral("[Test Information]");
    for (const QString& table : tables) {
        // Character 8 of "IIS_Exam1" and of "IIS_Exam11" is the exam digit; cat and Test
        // Information get 0, which no correction uses.
        const int exam = table.startsWith(QLatin1String("IIS_Exam")) ? table.mid(8, 1).toInt() : 0;
        // The table name and a newline go into the hash before its rows, so a row cannot move to a
        // neighbouring table unnoticed.
        hash.addData(table.toUtf8() + '\n');
        sqlite::Statement rows =
            db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (rows.step()) {
            QStringList values;
            // Only exam tables have a question id in column 0; the others use 0, which no
            // correction carries.
            const qlonglong id = exam > 0 ? rows.value(0).toLongLong() : 0;
            for (int column = 0; column < rows.columnCount(); ++column) {
                QVariant value = rows.value(column);
                for (size_t k = 0; k < taken.size(); ++k) {
                    const Correction& c = taken[k];
                    if (c.exam != exam || c.id != id ||
                        rows.columnName(column) != QLatin1String(c.column))
                        continue;
                    QString text = value.toString();
                    // A correction whose current text is absent from the cell is skipped and stays
                    // unfound; otherwise every occurrence is put back, and the value becomes text.
                    if (!text.contains(c.now))
                        continue;
                    found[k] = true;
                    value = text.replace(c.now, c.before);
                }
                values << rows.columnName(column) + QLatin1Char('=') + canonical(value);
            }
            // Columns are joined with the unit separator 0x1f and each row ends with the record
            // separator 0x1e, so values cannot run into one another.
            hash.addData(values.join(QChar(0x1f)).toUtf8() + '\x1e');
        }
    }
    // An unmatched correction fails the test and names its question and column, even when the
    // digest matches.
    for (size_t k = 0; k < taken.size(); ++k)
        EXPECT_TRUE(found[k]) << "correction not found: question " << taken[k].id << " "
                              << taken[k].column;
    return hash.result().toHex();
}

TEST(ShippedBankTest, ExamTablesAreTodaysApartFromTheListedCorrections) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kortane09.mdb"));
    bankbuilder::writeBank(shipped().bank, path);
    sqlite::Database db = sqlite::Database::open(path);
    // Any change to these tables other than the listed corrections changes the digest and fails
    // here.
    EXPECT_EQ(examTablesDigest(db).toStdString(),
              "cadeeecea801c729e8761915aa623d4ad319d668749cf242fc1cf5559eac658a");
}

TEST(ShippedBankTest, MultipleAnswerStemsSpellTheNumberOneWay) {
    for (const auto& exam : shipped().bank.exams) {
        for (const auto& question : exam) {
            // Catches any stem still spelling the number in capitals, and requires each "(Choose
            // two.)" stem to ask "which two" in either case.
            EXPECT_FALSE(question.question.contains(QStringLiteral("TWO"))) << question.id;
            if (question.question.contains(QStringLiteral("(Choose two.)"))) {
                EXPECT_TRUE(question.question.contains(QStringLiteral("Which two")) ||
                            question.question.contains(QStringLiteral("which two")))
                    << question.id;
            }
        }
    }
}

// Every question has an objective of its own category, every objective its four questions
// over the exams and the pool, and the build stores them in the bank's own tables.
TEST(ShippedBankTest, EveryQuestionHasAnObjectiveOfItsCategory) {
    const auto& bank = shipped().bank;
    // The bank must hold 42 objectives; categoryOf maps each objective number to its category.
    EXPECT_EQ(bank.objectives.size(), 42u);
    std::map<QString, int> categoryOf;
    for (const auto& objective : bank.objectives)
        categoryOf[objective.number] = objective.category;
    std::map<QString, int> count;
    for (const auto& exam : bank.exams) {
        for (const auto& question : exam) {
            // ASSERT stops at the first question with an unknown objective, because the lookup
            // after it would insert an entry.
            ASSERT_EQ(categoryOf.count(question.objective), 1u) << question.id;
            EXPECT_EQ(categoryOf[question.objective], question.category) << question.id;
            ++count[question.objective];
        }
    }
    for (const auto& question : bank.pool) {
        ASSERT_EQ(categoryOf.count(question.objective), 1u) << question.id;
        EXPECT_EQ(categoryOf[question.objective], question.category) << question.id;
        // Pool questions must use ids inside the builder's pool range.
        EXPECT_GE(question.id, bankbuilder::kPoolFirstId);
        EXPECT_LE(question.id, bankbuilder::kPoolLastId);
        ++count[question.objective];
    }
    // The four are met without the performance-based questions, which the builder counts too.
    for (const auto& objective : bank.objectives)
        EXPECT_GE(count[objective.number], 4) << objective.number.toStdString();
    for (const auto& question : bank.performance) {
        ASSERT_EQ(categoryOf.count(question.objective), 1u) << question.id;
        EXPECT_EQ(categoryOf[question.objective], question.category) << question.id;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kortane09.mdb"));
    bankbuilder::writeBank(bank, path);
    sqlite::Database db = sqlite::Database::open(path);
    const auto catalogue = data::objectives::readCatalogue(db);
    EXPECT_EQ(catalogue.objectives.size(), 42u);
    // The catalogue maps every question to its objective: 213 exam questions plus the pool and the
    // performance questions.
    EXPECT_EQ(catalogue.questionObjective.size(),
              213u + bank.pool.size() + bank.performance.size());
}

// ---------------------------------------------------------------------------------------
// The performance-based questions: at least twelve of each type, spread over the categories,
// each read back whole from the built bank, and every hot-spot region lying on the drawing.

using data::performance::Kind;

TEST(ShippedBankTest, PerformanceQuestionsOfEachTypeSpreadOverTheCategories) {
    const auto& bank = shipped().bank;
    std::map<Kind, std::set<int>> categoriesOf;
    std::map<Kind, int> countOf;
    std::map<int, int> perCategory;
    for (const auto& question : bank.performance) {
        ++countOf[question.kind];
        categoriesOf[question.kind].insert(question.category);
        ++perCategory[question.category];
        // Every performance question id must lie within the range data::performance reserves.
        EXPECT_GE(question.id, data::performance::kFirstId);
        EXPECT_LE(question.id, data::performance::kLastId);
    }
    for (const Kind kind : {Kind::Ordering, Kind::Matching, Kind::HotSpot, Kind::FillIn}) {
        SCOPED_TRACE(data::performance::kindName(kind).toStdString());
        // Each of the four kinds needs at least 12 questions over at least 6 categories.
        EXPECT_GE(countOf[kind], 12);
        EXPECT_GE(categoriesOf[kind].size(), 6u);
    }
    for (const auto& category : bank.categories)
        EXPECT_GE(perCategory[category.id], 2) << category.name.toStdString();
}

// What a candidate meets: an ordering never starts in order, the key of a matching and of a
// hot spot scores as right, every accepted answer of a fill-in is accepted as typed, and in
// any case when the question ignores case; and the built bank gives each question back whole.
TEST(ShippedBankTest, PerformanceQuestionsScoreTheirOwnKeyAsRight) {
    const auto& bank = shipped().bank;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kortane09.mdb"));
    bankbuilder::writeBank(bank, path);
    sqlite::Database db = sqlite::Database::open(path);
    ASSERT_EQ(data::performance::listQuestions(db).size(), bank.performance.size());
    for (const auto& question : bank.performance) {
        SCOPED_TRACE(question.id);
        // Each question must read back from the written bank with the same text, steps, answers
        // and number of regions.
        const auto stored = data::performance::readQuestion(db, question.id);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->question, question.question);
        EXPECT_EQ(stored->steps, question.steps);
        EXPECT_EQ(stored->answers, question.answers);
        EXPECT_EQ(stored->regions.size(), question.regions.size());
        // The question's own key must always score right.
        EXPECT_TRUE(items::score(question, items::correctResponse(question)).isRight());
        if (question.kind == Kind::Ordering) {
            // The starting order, seeded by the question's id, must not already be the right one.
            EXPECT_FALSE(
                items::score(question, items::startingResponse(question, quint64(question.id)))
                    .isRight());
        }
        for (const QString& answer : question.answers) {
            EXPECT_TRUE(items::score(question, items::FillInResponse{answer}).isRight())
                << answer.toStdString();
            // Uppercasing must be accepted exactly when the question ignores case or the answer is
            // already uppercase; "ipconfig" without ignoreCase makes "IPCONFIG" wrong.
            EXPECT_EQ(items::score(question, items::FillInResponse{answer.toUpper()}).isRight(),
                      question.ignoreCase || answer.toUpper() == answer)
                << answer.toStdString();
        }
    }
}

// Each region covers part of the drawing rather than blank space, and is drawn where it stands:
// with CORVANTI_SHOTS naming a folder, every hot-spot picture is saved there at twice its size
// with its regions outlined (right ones green, others magenta), to be looked at.
TEST(ShippedBankTest, HotSpotRegionsLieOnTheDrawing) {
    // An empty or unset variable skips saving the outlined pictures; the coverage check runs
    // either way.
    const QString shots = qEnvironmentVariable("CORVANTI_SHOTS");
    int hotSpots = 0;
    for (const auto& question : shipped().bank.performance) {
        if (question.kind != Kind::HotSpot)
            continue;
        ++hotSpots;
        SCOPED_TRACE(question.id);
        QSvgRenderer renderer(kContent + QLatin1Char('/') + question.exhibit);
        ASSERT_TRUE(renderer.isValid());
        // The drawing's own size must equal exhibitSize, so region coordinates line up with the
        // rendered pixels.
        ASSERT_EQ(renderer.defaultSize(), question.exhibitSize);
        QImage picture(question.exhibitSize, QImage::Format_RGB32);
        // White fill gives transparent areas a known colour, so blank space shows as one colour.
        picture.fill(Qt::white);
        QPainter painter(&picture);
        renderer.render(&painter);
        painter.end();
        for (const auto& region : question.regions) {
            const QRect bounds = items::bounds(region);
            QSet<QRgb> colours;
            for (int y = bounds.top(); y < bounds.top() + bounds.height(); ++y) {
                for (int x = bounds.left(); x < bounds.left() + bounds.width(); ++x) {
                    // Pixel centres are sampled at +0.5, and only those inside the region's shape
                    // count, not its whole bounding box.
                    if (items::contains(region, QPointF(x + 0.5, y + 0.5)))
                        colours.insert(picture.pixel(x, y));
                }
            }
            // A region lying wholly on white collects one colour and fails; any drawn edge or fill
            // adds a second.
            EXPECT_GT(colours.size(), 1) << region.name.toStdString() << " covers blank space";
        }
        if (shots.isEmpty())
            continue;
        QImage outlined(question.exhibitSize * 2, QImage::Format_RGB32);
        outlined.fill(Qt::white);
        QPainter pen(&outlined);
        pen.scale(2, 2);
        // Rendering into a rect of exhibitSize under scale(2, 2) fills the doubled image, and the
        // region outlines are then drawn in the same coordinates.
        renderer.render(&pen, QRectF(QPointF(0, 0), QSizeF(question.exhibitSize)));
        for (const auto& region : question.regions) {
            // A pen width of 1.5 in scaled units draws 3 pixels wide.
            pen.setPen(QPen(region.correct ? QColor(0, 190, 0) : QColor(230, 0, 230), 1.5));
            QPolygonF outline;
            for (const QPoint& corner : items::outline(region))
                outline << QPointF(corner);
            pen.drawPolygon(outline);
        }
        pen.end();
        EXPECT_TRUE(outlined.save(
            QDir(shots).filePath(QStringLiteral("hot-spot-%1.png").arg(question.id))));
    }
    // Counts hot-spot questions seen, so the loop above cannot pass vacuously with none.
    EXPECT_GE(hotSpots, 12);
}

} // namespace
