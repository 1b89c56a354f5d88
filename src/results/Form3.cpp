/*
 * Builds and runs the score sheet shown when a practice exam ends: it counts wrong answers and
 * per-category totals through four data views, shows the score, verdict and section breakdown,
 * then stores the breakdown and the attempt's history in the question bank. The work runs in a
 * fixed order: load() works out and shows the score, firstShown() then stores it and offers
 * retries, and the Exit button settles anything left undone before it clears the answers and
 * returns to the start window. The flags scoreShown_ and resultStored_ record how far this has
 * got, so a step that failed on a bank fault is tried again on Exit rather than skipped.
 */
#include "results/Form3.h"

#include "data/Connection.h"
#include "data/ExamConstants.h"
#include "data/History.h"
#include "data/JetDialect.h"
#include "data/ReviewMarkTable.h"
#include "data/SqlTexts.h"
#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/ElidedLabel.h"
#include "platform/Forms.h"
#include "question/BankErrors.h"
#include "results/PrintWindow.h"
#include "results/WrongAnswerWindow.h"
#include "session/ExamSession.h"
#include "session/Windows.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace results {
namespace {

using question::DataView;

const QColor kSheetGrey(224, 224, 224);
// Colour of the pass score, the score obtained and the verdict text.
const QColor kDarkRed(192, 0, 0);
// Screen pixels per twip at the usual 96 dots per inch.
constexpr int kTwipsPerPixel = 15;

// Converts twips to screen pixels by truncating division: 1440 twips to the inch over 96 dots
// gives 15, so 495 twips is 33 pixels and 6000 is 400; a width that is not a multiple of 15 loses
// its remainder.
constexpr int pixels(int twips) {
    return twips / kTwipsPerPixel;
}

// Writes the exam title and the pass score into the sheet's labels and sets PassScore.
void ShowExamTitleAndPassScore(session::ExamSession& session, QLabel& lblExamTitle,
                               QLabel& lblPassScore) {
    lblExamTitle.setText(QStringLiteral("Velcora(r)Kortane+ practice Exam"));
    // PassScore is written to the session here, and showScore relies on it being set before the
    // score sheet is worked out from it.
    session.PassScore = exam_constants::kPassScore;
    lblPassScore.setText(scoring::onScoreScale(session.PassScore));
}

// Every view of the sheet is opened by the scoring itself, in its order (cat_scores only
// once the attempt's rows are stored); none opens on its own when the load ends.
DataView::Config sheetView(const QString& storedSource) {
    DataView::Config config;
    config.recordSource = storedSource;
    config.kind = DataView::Kind::Updatable;
    config.placeholder = true;
    return config;
}

// The picture at the top left of the sheet: the certification's badge.
QPixmap badge() {
    // A transparent 64-pixel square holding a rounded square inset by 2 pixels, with two bold
    // letters centred in white.
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 64, 128));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(26);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("K+"));
    return pixmap;
}

// A grid for display only: no column headers, no record selectors, fixed rows so that
// the two grids line up row for row.
QTableWidget* makeGrid(QWidget* parent, const char* name, std::initializer_list<int> twips) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Fixed row heights let the constructor copy DBGrid1's row height to DBGrid2, so the rows of
    // the two grids never resize apart.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // No edit triggers, no selection and no focus together make the grid read only and keep it out
    // of the tab order.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setColumnCount(static_cast<int>(twips.size()));
    // A column may be narrower than the header's usual minimum (the hidden count).
    grid->horizontalHeader()->setMinimumSectionSize(0);
    int column = 0;
    // The widget's width is its frame on both sides plus every column: DBGrid1 gets 33 + 400 = 433
    // pixels of columns and DBGrid2 gets 5 + 67 = 72, so the fixed width fits the columns exactly.
    int width = 2 * grid->frameWidth();
    for (const int w : twips) {
        grid->setColumnWidth(column++, pixels(w));
        width += pixels(w);
    }
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setFixedWidth(width);
    return grid;
}

// The message of the bank fault that stopped the work, or nothing when it went through.
template <class Work> std::optional<QString> faultOf(Work&& work) {
    // Only BankError is turned into a message; any other exception passes through to the caller.
    // An empty optional means the work finished, so callers can loop on the result or test it
    // directly.
    try {
        work();
        return std::nullopt;
    } catch (const data::BankError& error) {
        return error.userMessage();
    }
}

} // namespace

// Data1 and Data2 start on the same stored source and are later given query texts by showScore and
// scoreCategories. Data3 reads the category list, and Data4 reads the stored breakdown.
Form3::Form3(session::ExamSession& session)
    : platform::Form(windows::Form3), session_(session),
      Data1(*this, QStringLiteral("Data1"), sheetView(QStringLiteral("iis_exam1"))),
      Data2(*this, QStringLiteral("Data2"), sheetView(QStringLiteral("iis_exam1"))),
      Data3(*this, QStringLiteral("Data3"), sheetView(QStringLiteral("cat"))),
      Data4(*this, QStringLiteral("Data4"), sheetView(QStringLiteral("cat_scores"))),
      picture_(platform::namedControl<QLabel>(this, "Image1")),
      lblExamTitle(platform::namedControl<QLabel>(this, "lblExamTitle")),
      Label4(platform::namedControl<QLabel>(this, "Label4", QStringLiteral("Name"))),
      lblCandName(platform::namedControl<platform::ElidedLabel>(this, "lblCandName")),
      lblDate(platform::namedControl<QLabel>(this, "lblDate", QStringLiteral("Date"))),
      lblExamDate(platform::namedControl<QLabel>(this, "lblExamDate")),
      lblExamTime(platform::namedControl<QLabel>(this, "lblExamTime")),
      lblPassingScore(
          platform::namedControl<QLabel>(this, "lblPassingScore", QStringLiteral("Pass Score:"))),
      lblPassScore(platform::namedControl<QLabel>(this, "lblPassScore")),
      lblYourScore(
          platform::namedControl<QLabel>(this, "lblYourScore", QStringLiteral("Your Score:"))),
      lblScoreObtained(platform::namedControl<QLabel>(this, "lblScoreObtained")),
      Label1(platform::namedControl<QLabel>(this, "Label1")),
      Label2(platform::namedControl<QLabel>(
          this, "Label2", QStringLiteral("S e c t i o n w i s e  S c o r i n g"))),
      Label3(platform::namedControl<QLabel>(this, "Label3", QStringLiteral("% Correct"))),
      DBGrid1(makeGrid(this, "DBGrid1", {495, 6000})),
      DBGrid2(makeGrid(this, "DBGrid2", {75, 1005})),
      cmdPrint(platform::namedControl<QPushButton>(this, "cmdPrint", QStringLiteral("&Print"))),
      CmdAnswers(platform::namedControl<QPushButton>(this, "CmdAnswers",
                                                     QStringLiteral("&View Wrong Answers"))),
      CmdExit(platform::namedControl<QPushButton>(this, "CmdExit", QStringLiteral("&Exit "))) {
    setWindowTitle(QStringLiteral("Score Sheet"));
    setWindowState(Qt::WindowMaximized);
    QPalette background = palette();
    background.setColor(QPalette::Window, kSheetGrey);
    setPalette(background);
    // Auto fill makes the form paint its Window colour, so the grey is actually drawn behind the
    // controls.
    setAutoFillBackground(true);

    // Makes one hidden label of each kind per category place. namedControl is asked for the same
    // name each time and the index is appended afterwards, giving Lbl_sc_totals(0),
    // Lbl_sc_totals(1) and so on. scoreCategories writes its values into them, but they are never
    // shown.
    for (int i = 0; i < scoring::kCategoryPlaces; ++i) {
        const auto slot = static_cast<size_t>(i);
        Lbl_sc_totals[slot] = platform::namedControl<QLabel>(this, "Lbl_sc_totals");
        Lbl_score_correct[slot] = platform::namedControl<QLabel>(this, "Lbl_score_correct");
        Lbl_score[slot] = platform::namedControl<QLabel>(this, "Lbl_score");
        for (QLabel* label : {Lbl_sc_totals[slot], Lbl_score_correct[slot], Lbl_score[slot]}) {
            label->setObjectName(label->objectName() + QStringLiteral("(%1)").arg(i));
            label->hide();
        }
    }

    // The left grid shows each category's number and description from cat; the right grid shows
    // the correct count and percentage from cat_scores.
    Data3.bindGrid(DBGrid1, {QStringLiteral("sl_no"), QStringLiteral("cat_desc")});
    Data4.bindGrid(DBGrid2, {QStringLiteral("Cat_correct"), QStringLiteral("cat_scores")});
    // The right grid has no scroll bars of its own; it follows the left one.
    DBGrid1->setFixedWidth(DBGrid1->width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // DBGrid1 was just widened by the scroll bar's breadth, so its own vertical bar sits beside
    // its columns. With its bars off, DBGrid2 scrolls only through the connection below, which
    // copies every change of DBGrid1's vertical position to it.
    DBGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Same row height as DBGrid1, so one scroll value shows the same rows in both grids.
    DBGrid2->verticalHeader()->setDefaultSectionSize(
        DBGrid1->verticalHeader()->defaultSectionSize());
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, DBGrid2->verticalScrollBar(),
            &QScrollBar::setValue);

    connect(cmdPrint, &QPushButton::clicked, this, &Form3::cmdPrint_Click);
    connect(CmdAnswers, &QPushButton::clicked, this, &Form3::CmdAnswers_Click);
    connect(CmdExit, &QPushButton::clicked, this, &Form3::CmdExit_Click);
    // Layouts are built last, once every control exists and the grids have their final widths.
    buildLayout();
}

void Form3::buildLayout() {
    picture_->setPixmap(badge());
    platform::setBold(*lblExamTitle, 16);
    lblExamTitle->setAlignment(Qt::AlignCenter);
    // The values are drawn in dark red and their captions in bold.
    for (QLabel* value : {lblPassScore, lblScoreObtained})
        platform::setTextColour(*value, kDarkRed);
    for (QLabel* caption : {Label4, lblDate, lblPassingScore, lblYourScore, Label2, Label3})
        platform::setBold(*caption);
    platform::setBold(*Label1, 14);
    platform::setTextColour(*Label1, kDarkRed);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFrameShape(QFrame::Box);
    Label1->setAutoFillBackground(true);
    // Label1 carries the verdict: showVerdict sets its text and its Window colour, which auto fill
    // paints inside the box frame.
    Label1->setMinimumHeight(40);

    auto* header = new QHBoxLayout;
    header->addWidget(picture_);
    header->addWidget(lblExamTitle, 1);

    auto* facts = new QGridLayout;
    facts->addWidget(Label4, 0, 0);
    // The name may take the whole width beside its caption; a longer one is cut short.
    facts->addWidget(lblCandName, 0, 1, 1, 3);
    facts->addWidget(lblDate, 1, 0);
    facts->addWidget(lblExamDate, 1, 1);
    facts->addWidget(lblExamTime, 1, 2);
    facts->addWidget(lblPassingScore, 2, 0);
    facts->addWidget(lblPassScore, 2, 1);
    facts->addWidget(lblYourScore, 3, 0);
    facts->addWidget(lblScoreObtained, 3, 1);
    // Column 3 takes the spare width, and only the name spans into it, so the dates and scores
    // stay packed to the left while a long name has room.
    facts->setColumnStretch(3, 1);

    // The two grids share their top and height, so row i of each is category i.
    auto* sections = new QGridLayout;
    // No gap between the grids, so they read as one table of category, correct count and
    // percentage.
    sections->setHorizontalSpacing(0);
    sections->addWidget(Label2, 0, 0);
    sections->addWidget(Label3, 0, 1);
    sections->addWidget(DBGrid1, 1, 0);
    sections->addWidget(DBGrid2, 1, 1);
    // Empty column 2 takes the spare width, keeping both grids at their fixed widths side by side.
    sections->setColumnStretch(2, 1);

    auto* content = new QVBoxLayout;
    content->addLayout(header);
    content->addLayout(facts);
    content->addWidget(Label1);
    // The sections take the spare height, so the grids grow with the maximised window.
    content->addLayout(sections, 1);

    // The stretches above and below centre the three buttons vertically in their column.
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdPrint, CmdAnswers, CmdExit})
        buttons->addWidget(button);
    buttons->addStretch();

    // Installs the layout on the form, with the buttons in a column to the right of the content.
    auto* window = new QHBoxLayout(this);
    window->addLayout(content, 1);
    window->addLayout(buttons);
}

void Form3::load() {
    // Set before anything is scored, because showScore passes it to scoreSheet.
    session_.ExamQuestionCount = exam_constants::kQuestionsPerExam;
    // The end time is taken once here, so a showScore retried on Exit shows and stores the same
    // date and time.
    endedAt_ = QDateTime::currentDateTime();
    const int exam = session_.practiceExam();
    // With no practice exam the sheet stays empty and scoreShown_ stays false, so firstShown
    // stores nothing.
    if (exam == 0) {
        platform::msgBox(this,
                         QStringLiteral("No practice exam has ended, so there is nothing "
                                        "to score."),
                         platform::Desktop::Buttons::Ok, platform::Desktop::Icon::Warning);
        return;
    }
    // A fault in showScore leaves scoreShown_ false, and Exit then tries the score again through
    // settleResult.
    question::guarded(this, [&] { showScore(exam); });
}

// The score is on screen before anything is asked about storing it.
void Form3::firstShown() {
    // Storing needs the score on screen first; when load failed or had no exam, nothing is stored
    // here and Exit deals with it.
    const int exam = session_.practiceExam();
    if (exam != 0 && scoreShown_)
        finishScoring(exam);
}

void Form3::showScore(int exam) {
    // The bank is opened by its name first: a bank missing or damaged is reported before
    // any view has been given a source, which the end of the load would open once more.
    data::Connection::open();
    // Each returned row is one wrong answer, so recordCount is the wrong count that scoreSheet is
    // given.
    Data1.setRecordSource(sql::wrongAnswerCount(exam));
    Data1.refresh();
    // The pass mark is set as the title is shown, after the score and before the verdict.
    ShowExamTitleAndPassScore(session_, *lblExamTitle, *lblPassScore);
    // scoreSheet works from the question count, the wrong count and the pass score just set; it
    // yields the score, verdict and pass flag that attemptRecord later stores.
    sheet_ =
        scoring::scoreSheet(session_.ExamQuestionCount, Data1.recordCount(), session_.PassScore);
    lblScoreObtained->setText(scoring::onScoreScale(sheet_.score));

    // Date and time are formatted for the system locale from the end time kept by load.
    const QLocale locale = QLocale::system();
    lblCandName->setText(session_.CandidateName);
    lblExamDate->setText(scoring::dateText(endedAt_.date(), locale));
    lblExamTime->setText(scoring::timeText(endedAt_.time(), locale));

    showVerdict(sheet_.verdict);
    // A category problem is only kept here; finishScoring shows it after storing, so it never
    // holds back the score.
    categoryProblem_ = scoreCategories(exam);
    // The right grid shows the computed breakdown at once, before any of it is in the bank.
    showUnstoredBreakdown();
    // Set last, so any throw above leaves it false and the whole of showScore runs again on Exit.
    scoreShown_ = true;
}

void Form3::showVerdict(const scoring::Verdict& verdict) {
    Label1->setText(verdict.text);
    QPalette colours = Label1->palette();
    colours.setColor(QPalette::Window, verdict.background);
    Label1->setPalette(colours);
}

std::optional<QString> Form3::scoreCategories(int exam) {
    // Emptied first, so a failed or repeated run never mixes old and new categories.
    sheet_.categories.clear();
    Data3.refresh();
    const int categories = Data3.recordCount();
    // On a problem the breakdown stays empty: the grid then shows no rows and storeResult only
    // clears cat_scores.
    if (auto problem = scoring::categoryCountProblem(categories))
        return problem;
    // The passes over the categories, one after the other: the totals, the correct
    // counts, then the percentages; each count is the number of rows its text returns.
    std::vector<int> totals;
    // Data2 is reused for every count: each pass sets a new source and refreshes it before reading
    // recordCount. With 3 categories that is 3 total queries and then 3 correct queries, for
    // indexes 0 to 2.
    for (int i = 0; i < categories; ++i) {
        Data2.setRecordSource(sql::categoryTotalCount(exam, i));
        Data2.refresh();
        totals.push_back(Data2.recordCount());
    }
    std::vector<int> correct;
    for (int i = 0; i < categories; ++i) {
        Data2.setRecordSource(sql::categoryCorrectCount(exam, i));
        Data2.refresh();
        correct.push_back(Data2.recordCount());
    }
    // totals and correct have the same length, one entry per category in Data3's order;
    // categoryResult turns each pair into the shown total, correct count and percent.
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const scoring::CategoryResult result = scoring::categoryResult(totals[i], correct[i]);
        sheet_.categories.push_back(result);
        Lbl_sc_totals[i]->setText(QString::number(result.total));
        Lbl_score_correct[i]->setText(QString::number(result.correct));
        Lbl_score[i]->setText(QString::number(result.percent));
    }
    return std::nullopt;
}

void Form3::showUnstoredBreakdown() {
    // The columns the grid shows of cat_scores: the correct count and the percentage.
    DBGrid2->clearContents();
    // One row per category, with the grid's two columns filled in the order correct count, then
    // percentage.
    DBGrid2->setRowCount(static_cast<int>(sheet_.categories.size()));
    int row = 0;
    for (const scoring::CategoryResult& category : sheet_.categories) {
        int column = 0;
        for (const int value : {category.correct, category.percent}) {
            auto item = std::make_unique<QTableWidgetItem>(QString::number(value));
            // Enabled only, so the item is neither selectable nor editable, like the rest of the
            // display-only grid.
            item->setFlags(Qt::ItemIsEnabled);
            DBGrid2->setItem(row, column++, item.release()); // the grid owns its items
        }
        ++row;
    }
}

void Form3::finishScoring(int exam) {
    // The store comes first; any category problem is told only after the store and its own
    // messages.
    storeResultOfferingRetry(exam);
    if (categoryProblem_) {
        platform::msgBox(this, *categoryProblem_, platform::Desktop::Buttons::Ok,
                         platform::Desktop::Icon::Warning);
    }
}

void Form3::storeResult() {
    // cat_scores is replaced as a whole: emptied and refilled in one transaction of the
    // sheet's direct connection, so the bank never holds half a breakdown and the disk is
    // written once, not once per category.
    data::Connection bank = data::Connection::open();
    // Everything up to commit is in one transaction; a throw anywhere before commit leaves
    // resultStored_ false, so the store is offered again.
    sqlite::Transaction categoryResults(bank.database());
    bank.database().exec(jet::toSqlite(sql::categoryScoresClear()));
    // With no categories, cat_scores is simply left empty.
    if (!sheet_.categories.empty()) {
        data::Dynaset categoryScores = bank.openDynaset(QStringLiteral("cat_scores"));
        for (const scoring::CategoryResult& category : sheet_.categories) {
            categoryScores.addNew();
            // Fields 2 to 4 take the total, the correct count and the percentage, written as text.
            categoryScores.setField(2, QString::number(category.total));
            categoryScores.setField(3, QString::number(category.correct));
            categoryScores.setField(4, QString::number(category.percent));
            categoryScores.update();
        }
    }
    // The progress history keeps the attempt with its breakdown, or nothing of it.
    historyProblem_ = history::recordAttempt(bank.database(), attemptRecord());
    categoryResults.commit();
    resultStored_ = true;
}

history::AttemptRecord Form3::attemptRecord() const {
    // Built from the session and the sheet as scored; categories are numbered from 0 upward in
    // sheet order, each with an empty description.
    history::AttemptRecord attempt;
    attempt.exam = session_.practiceExam();
    attempt.candidate = session_.CandidateName;
    attempt.endedAt = endedAt_;
    attempt.secondsUsed = session_.ExamSecondsUsed;
    attempt.score = sheet_.score;
    attempt.passScore = session_.PassScore;
    attempt.passed = sheet_.passed;
    int category = 0;
    for (const scoring::CategoryResult& result : sheet_.categories)
        attempt.categories.push_back(
            {category++, QString(), result.total, result.correct, result.percent});
    return attempt;
}

// The message is cleared before it is shown, so each history problem is told only once.
void Form3::tellOfHistoryProblem() {
    if (!historyProblem_)
        return;
    const QString problem = *historyProblem_;
    historyProblem_.reset();
    platform::msgBox(this,
                     QStringLiteral("The score and the section-wise scores are stored, but this "
                                    "attempt could not be added to the progress history:\n%1")
                         .arg(problem),
                     platform::Desktop::Buttons::Ok, platform::Desktop::Icon::Warning);
}

void Form3::storeResultOfferingRetry(int exam) {
    using platform::Desktop;
    // Each Retry runs storeResult again from the start. Cancel, the default, or any other answer
    // returns with resultStored_ still false, so Exit tries the store once more.
    while (const std::optional<QString> fault = faultOf([this] { storeResult(); })) {
        const Desktop::Button answer = platform::msgBox(
            this,
            QStringLiteral("The section-wise scores of practice exam #%1 could not be stored "
                           "in the question bank, nor the attempt added to the progress "
                           "history:\n%2\n\nRetry stores them now; Cancel keeps the score "
                           "sheet as it is, and Exit tries again before the answers are "
                           "cleared.")
                .arg(exam)
                .arg(*fault),
            Desktop::Buttons::RetryCancel, Desktop::Icon::Critical, {}, Desktop::Button::Cancel);
        if (answer != Desktop::Button::Retry)
            return;
    }
    // Reached only after a store without fault.
    showStoredResult();
    tellOfHistoryProblem();
}

void Form3::showStoredResult() {
    // Refreshing Data4, the view bound to DBGrid2, puts the rows now stored in cat_scores in place
    // of the computed ones.
    question::guarded(this, [this] { Data4.refresh(); });
}

void Form3::cmdPrint_Click() {
    printWindowImage(*this);
}

void Form3::CmdAnswers_Click() {
    const int exam = session_.practiceExam();
    if (exam == 0)
        return; // no review belongs to the sheet; keep it on screen
    // The sheet hides while the review is open and comes back if that window cannot be shown.
    hide();
    if (platform::Forms::show(windows::wrongAnswers(exam)) == nullptr)
        show();
}

// Decides what Exit may do. A score not yet shown is worked out and shown, and Exit stops there so
// it can be read. A score shown but not stored is stored now. Only when both are done does the
// sheet leave with the answers cleared.
Form3::Leaving Form3::settleResult(int exam) {
    if (!scoreShown_) {
        const std::optional<QString> fault = faultOf([&] { showScore(exam); });
        if (fault) {
            return askToStay(
                QStringLiteral("The score of practice exam #%1 could not be worked out:\n%2\n\n"
                               "The answers stay in the question bank until it can be. Stay on "
                               "the score sheet to try again?")
                    .arg(exam)
                    .arg(*fault));
        }
        // The score is on screen at last: the candidate reads it before leaving.
        finishScoring(exam);
        return Leaving::Staying;
    }
    if (!resultStored_) {
        // On a fault the candidate chooses between staying on the sheet and leaving with the
        // answers kept.
        if (const std::optional<QString> fault = faultOf([this] { storeResult(); })) {
            return askToStay(
                QStringLiteral("The section-wise scores of practice exam #%1 could not be "
                               "stored in the question bank:\n%2\n\nThe answers stay in the "
                               "bank until they can be stored. Stay on the score sheet to try "
                               "again?")
                    .arg(exam)
                    .arg(*fault));
        }
        showStoredResult();
        tellOfHistoryProblem();
    }
    return Leaving::ClearingMarks;
}

Form3::Leaving Form3::askToStay(const QString& reason) {
    using platform::Desktop;
    const Desktop::Button answer = platform::msgBox(
        this, reason, Desktop::Buttons::YesNo, Desktop::Icon::Critical, {}, Desktop::Button::Yes);
    // Yes, the default, keeps the sheet open; No leaves without clearing, so the answers remain in
    // the bank.
    return answer == Desktop::Button::No ? Leaving::KeepingMarks : Leaving::Staying;
}

// Returns true when Exit may go on: after the answers are cleared, or when the candidate answers
// No to staying after a fault, leaving the answers in the bank.
bool Form3::resetAnswerSheet(int exam) {
    try {
        // The marks for review go with the answers.
        data::Connection bank = data::Connection::open();
        data::review_marks::resetWithAnswerSheet(bank, exam);
        return true;
    } catch (const data::BankError& error) {
        using platform::Desktop;
        const Desktop::Button answer = platform::msgBox(
            this,
            QStringLiteral("The answers of practice exam #%1 could not be cleared from the "
                           "question bank:\n%2\n\nThey stay in the bank until they can be "
                           "cleared. Stay on the score sheet to try again?")
                .arg(exam)
                .arg(error.userMessage()),
            Desktop::Buttons::YesNo, Desktop::Icon::Critical, {}, Desktop::Button::Yes);
        return answer == Desktop::Button::No;
    }
}

void Form3::CmdExit_Click() {
    namespace Forms = platform::Forms;
    // Closed before the result is settled; a rerun of showScore gives Data1 its source again and
    // refreshes it.
    Data1.close();
    const int exam = session_.practiceExam();
    // With no practice exam there is nothing to settle or clear, and the sheet leaves at once.
    if (exam != 0) {
        const Leaving leaving = settleResult(exam);
        // Exit stops on Staying, or when clearing the answers fails and the candidate chooses to
        // stay; KeepingMarks goes on without clearing anything.
        if (leaving == Leaving::Staying ||
            (leaving == Leaving::ClearingMarks && !resetAnswerSheet(exam)))
            return;
    }
    // From here the exam is over: the session ends, the exam's windows are unloaded and the start
    // window is shown.
    session_.endExam();
    Forms::unload(windows::Form211);
    Forms::hide(formId());
    Forms::unload(formId());
    for (const platform::FormId window :
         {windows::Form3, windows::Form41, windows::Form42, windows::Form43, windows::Form2C})
        Forms::unload(window);
    Forms::show(windows::Form1);
}

void Form3::frameClosed() {
    // Closing the window goes through Exit, so the close is refused in the same way when the
    // candidate chooses to stay.
    CmdExit_Click();
}

} // namespace results
