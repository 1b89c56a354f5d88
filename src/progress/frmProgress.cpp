/*
 * The Progress window. reload reads history, the drill answer count, the study replay, settings,
 * exam shape and objective titles from the bank, then shows one of three states (History, Empty or
 * Unusable) followed by the study model's readiness, mastery and settings. Choosing an attempt row
 * loads that attempt's category breakdown and question times on demand. Settings edits are saved
 * as they are made unless the bank is read-only. Export writes a CSV file whole or not at all, and
 * Clear History removes attempts and drill answers, then reloads. Each action opens its own
 * data::Connection for the work it does.
 */
#include "progress/frmProgress.h"

#include "data/BankError.h"
#include "data/Connection.h"
#include "data/DrillPool.h"
#include "data/ExamConstants.h"
#include "data/Objectives.h"
#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/ElidedLabel.h"
#include "platform/Forms.h"
#include "platform/PlainToolTip.h"
#include "progress/AttemptsModel.h"
#include "progress/ChartLoader.h"
#include "progress/ChartMaker.h"
#include "progress/MasteryBars.h"
#include "progress/QuestionTimesText.h"
#include "question/BankErrors.h"
#include "results/Scoring.h"
#include "session/ExamSession.h"
#include "session/Windows.h"
#include "study/StudyStore.h"
#include "study/StudyTexts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace progress {
namespace {

// Shown in lblStatus when no attempt exists. showUnusable replaces it with its own text after
// calling showEmpty.
const QString kEmptyHistory = QStringLiteral(
    "No attempt has been recorded yet. Each practice exam you finish is kept here with its "
    "score, verdict and time used: a chart of your scores over time, the mastery of each "
    "category, and a list of every attempt with its section-wise results.");

// How many of the weakest objectives are listed.
constexpr int kListedObjectives = 5;

// A candidate's name wider than this is shown cut, whole in its tool tip, so that the
// figures beside it keep their room.
constexpr int kWidestName = 320;
// Likewise a category's name in the breakdown.
constexpr int kWidestCategory = 400;
// Beside a cell's text: the item delegate's margins, and a few pixels for rounding.
constexpr int kCellSlack = 6;

const QString kBreakdownColumns[] = {QStringLiteral("Category"), QStringLiteral("Questions"),
                                     QStringLiteral("Correct"), QStringLiteral("% correct"),
                                     QStringLiteral("Result")};

// Writes the whole file or nothing: a failure leaves any file of that name as it was.
// Returns what went wrong.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and replaces the target only on commit. Any return
    // before commit therefore leaves the old file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A short write counts as a failure. The error text is taken before cancelWriting so that the
    // message reported is the write's own.
    if (file.write(bytes) != bytes.size()) {
        const QString problem = file.errorString();
        file.cancelWriting();
        return problem;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

// The user's documents folder, else home: a folder that is there, named absolutely. The
// documents folder is named whether it exists or not, and a home given as a relative path
// would put it inside the folder the program runs in.
QString suggestedExportPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back from documents to home, then to the current folder, each time when a candidate is
    // empty, relative or not an existing folder.
    if (folder.isEmpty() || QDir::isRelativePath(folder) || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    if (QDir::isRelativePath(folder) || !QFileInfo(folder).isDir())
        folder = QDir::currentPath();
    return QDir(folder).absoluteFilePath(QStringLiteral("corvanti-progress.csv"));
}

// Items can only be enabled: not selectable and not editable. Any alignment gets vertical centring
// added, and the tool tip repeats the text so that a cut cell can still be read whole.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setToolTip(text);
    return item;
}

} // namespace

frmProgress::frmProgress(session::ExamSession& session)
    : platform::Form(windows::frmProgress),
      lblHeading(platform::namedControl<QLabel>(this, "lblHeading", QStringLiteral("Progress"))),
      lblReadiness(platform::namedControl<QLabel>(this, "lblReadiness")),
      lblCosts(platform::namedControl<QLabel>(this, "lblCosts")),
      lblTrust(platform::namedControl<QLabel>(this, "lblTrust")),
      lblDue(platform::namedControl<QLabel>(this, "lblDue")),
      cmdReviewDue(platform::namedControl<QPushButton>(this, "cmdReviewDue",
                                                       QStringLiteral("&Review Due Questions..."))),
      chkExamDate(
          platform::namedControl<QCheckBox>(this, "chkExamDate", QStringLiteral("Exam &date:"))),
      dtpExamDate(platform::namedControl<QDateEdit>(this, "dtpExamDate")),
      lblTargetRetention(platform::namedControl<QLabel>(this, "lblTargetRetention",
                                                        QStringLiteral("&Target retention:"))),
      spnTargetRetention(platform::namedControl<QSpinBox>(this, "spnTargetRetention")),
      lblRetention(platform::namedControl<QLabel>(this, "lblRetention")),
      study_(platform::namedControl<QWidget>(this, "fraStudy")),
      lblStatus(platform::namedControl<QLabel>(this, "lblStatus")),
      charts_(platform::namedControl<QWidget>(this, "fraCharts")),
      fraMastery(new MasteryBars(this)), lblWeak(platform::namedControl<QLabel>(this, "lblWeak")),
      lblObjectives(platform::namedControl<QLabel>(this, "lblObjectives")),
      lblAttempts(platform::namedControl<QLabel>(this, "lblAttempts", QStringLiteral("&Attempts"))),
      grdAttempts(platform::namedControl<QTableView>(this, "grdAttempts")),
      lblBreakdown(platform::namedControl<QLabel>(
          this, "lblBreakdown", QStringLiteral("Categories of the chosen attempt"))),
      grdBreakdown(platform::namedControl<QTableWidget>(this, "grdBreakdown")),
      lblQuestionTimes(platform::namedControl<QLabel>(this, "lblQuestionTimes")),
      lblExported(platform::namedControl<platform::ElidedLabel>(this, "lblExported")),
      cmdExport(
          platform::namedControl<QPushButton>(this, "cmdExport", QStringLiteral("&Export..."))),
      cmdClearHistory(platform::namedControl<QPushButton>(this, "cmdClearHistory",
                                                          QStringLiteral("Clear &History..."))),
      cmdClose(platform::namedControl<QPushButton>(this, "cmdClose", QStringLiteral("&Close"))),
      scoreBox_(new QVBoxLayout), categoryBox_(new QVBoxLayout), tables_(new QHBoxLayout),
      model_(new AttemptsModel(this)), session_(session) {
    setWindowTitle(QStringLiteral("Progress"));
    // Opens maximised, so the charts and both tables have room from the start.
    setWindowState(Qt::WindowMaximized);

    grdAttempts->setModel(model_);
    grdAttempts->setAccessibleName(QStringLiteral("Attempts, newest first"));
    grdAttempts->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAttempts->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAttempts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAttempts->setWordWrap(false);
    grdAttempts->setItemDelegate(new platform::PlainToolTipDelegate(grdAttempts));
    grdAttempts->verticalHeader()->hide();
    // Rows of one height need not be measured one by one: ten thousand open at once.
    grdAttempts->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The columns are sized from every attempt's texts (sizeTables); the name takes what
    // is left, so that no blank trails the last column.
    grdAttempts->horizontalHeader()->setStretchLastSection(false);
    // Only the Name column stretches; sizeTables sets fixed widths for the others.
    grdAttempts->horizontalHeader()->setSectionResizeMode(AttemptsModel::Name,
                                                          QHeaderView::Stretch);
    lblAttempts->setBuddy(grdAttempts);
    // The breakdown follows the current row. A row of -1, as when there is no current index, is
    // handled by showBreakdown, which empties the table.
    connect(grdAttempts->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showBreakdown(current.row()); });

    grdBreakdown->setAccessibleName(QStringLiteral("Categories of the chosen attempt"));
    // The column count and header labels both come from kBreakdownColumns, so the two stay in
    // step.
    grdBreakdown->setColumnCount(static_cast<int>(std::size(kBreakdownColumns)));
    QStringList headers;
    for (const QString& header : kBreakdownColumns)
        headers << header;
    grdBreakdown->setHorizontalHeaderLabels(headers);
    grdBreakdown->verticalHeader()->hide();
    grdBreakdown->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBreakdown->setSelectionMode(QAbstractItemView::NoSelection);
    grdBreakdown->setWordWrap(false);
    grdBreakdown->setItemDelegate(new platform::PlainToolTipDelegate(grdBreakdown));
    // The category name column takes whatever width the figures leave.
    grdBreakdown->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    for (QLabel* label :
         {lblStatus, lblWeak, lblReadiness, lblCosts, lblTrust, lblRetention, lblObjectives})
        label->setWordWrap(true);
    lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblReadiness->setAccessibleName(QStringLiteral("Readiness"));
    // Plain text, so objective titles from the bank are never read as rich text.
    lblObjectives->setTextFormat(Qt::PlainText);

    // No date is one of the choices: the box is ticked to have one.
    dtpExamDate->setCalendarPopup(true);
    dtpExamDate->setDisplayFormat(QStringLiteral("d MMM yyyy"));
    dtpExamDate->setAccessibleName(QStringLiteral("Exam date"));
    // A default shown while the box is unticked: 28 days from today. It counts only once the box
    // is ticked.
    dtpExamDate->setDate(QDate::currentDate().addDays(28));
    dtpExamDate->setEnabled(false);
    // Target retention is kept to 80–95 %. chosenSettings divides the value by 100.
    spnTargetRetention->setRange(80, 95);
    spnTargetRetention->setSuffix(QStringLiteral(" %"));
    spnTargetRetention->setAccessibleName(QStringLiteral("Target retention"));
    lblTargetRetention->setBuddy(spnTargetRetention);
    // The date can be edited only when the box is ticked and the bank is writable. Each change
    // goes through settingsChanged, which saves only when the values really differ.
    connect(chkExamDate, &QCheckBox::toggled, this, [this](bool on) {
        dtpExamDate->setEnabled(on && !readOnly_);
        settingsChanged();
    });
    connect(dtpExamDate, &QDateEdit::dateChanged, this, [this] { settingsChanged(); });
    connect(spnTargetRetention, &QSpinBox::valueChanged, this, [this] { settingsChanged(); });
    connect(cmdReviewDue, &QPushButton::clicked, this, &frmProgress::cmdReviewDue_Click);
    // Middle elision keeps both the start and the file name of a long export path in view.
    static_cast<platform::ElidedLabel*>(lblExported)->setElideMode(Qt::ElideMiddle);

    connect(cmdExport, &QPushButton::clicked, this, &frmProgress::cmdExport_Click);
    connect(cmdClearHistory, &QPushButton::clicked, this, &frmProgress::cmdClearHistory_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmProgress::cmdClose_Click);
    // Escape closes the window as Close does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &frmProgress::cmdClose_Click);
    // Called last, once every control above exists and is set up.
    buildLayout();
}

void frmProgress::buildLayout() {
    platform::setBold(*lblHeading, 16);
    platform::setBold(*lblReadiness, 12);
    for (QLabel* caption : {lblAttempts, lblBreakdown})
        platform::setBold(*caption);

    // The study model's figures and settings, at the top.
    auto* due = new QHBoxLayout;
    due->addWidget(lblDue);
    due->addWidget(cmdReviewDue);
    due->addSpacing(24);
    due->addWidget(chkExamDate);
    due->addWidget(dtpExamDate);
    due->addSpacing(24);
    due->addWidget(lblTargetRetention);
    due->addWidget(spnTargetRetention);
    due->addStretch(1);
    // The study figures and settings sit in their own frame, so hideStudy can remove them all at
    // once.
    auto* studyBox = new QVBoxLayout(study_);
    studyBox->setContentsMargins(0, 0, 0, 0);
    studyBox->addWidget(lblReadiness);
    studyBox->addWidget(lblCosts);
    studyBox->addWidget(lblTrust);
    studyBox->addLayout(due);
    studyBox->addWidget(lblRetention);

    auto* chartRow = new QHBoxLayout(charts_);
    chartRow->setContentsMargins(0, 0, 0, 0);
    categoryBox_->addWidget(fraMastery);
    categoryBox_->addWidget(lblWeak);
    categoryBox_->addWidget(lblObjectives);
    categoryBox_->addStretch(1);
    // The mastery bars get the width their names and bars need first; the score chart takes
    // what is left.
    chartRow->addLayout(scoreBox_, 1);
    chartRow->addLayout(categoryBox_);

    auto* attempts = new QVBoxLayout;
    attempts->addWidget(lblAttempts);
    attempts->addWidget(grdAttempts);
    auto* breakdown = new QVBoxLayout;
    breakdown->addWidget(lblBreakdown);
    breakdown->addWidget(grdBreakdown);
    lblQuestionTimes->setWordWrap(true);
    lblQuestionTimes->setAccessibleName(QStringLiteral("Time per question"));
    breakdown->addWidget(lblQuestionTimes);
    tables_->addLayout(attempts, 1);
    tables_->addLayout(breakdown, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblExported, 1);
    for (QPushButton* button : {cmdExport, cmdClearHistory, cmdClose})
        buttons->addWidget(button);

    auto* window = new QVBoxLayout(this);
    window->addWidget(lblHeading);
    window->addWidget(lblStatus);
    window->addWidget(study_);
    // Charts and tables share spare height 3 to 2.
    window->addWidget(charts_, 3);
    window->addLayout(tables_, 2);
    // Takes the room of the charts and tables while they are hidden, so that the sentence
    // of an empty history stands at the top.
    window->addStretch();
    window->addLayout(buttons);
}

void frmProgress::load() {
    reload();
}

void frmProgress::reload() {
    std::vector<history::Attempt> attempts;
    // The newest attempts' categories: the breakdown's names are measured from them.
    std::vector<history::AttemptCategories> latest;
    // Cached values are reset before reading, so a failure or an unusable bank leaves none from an
    // earlier load.
    drillAnswers_ = 0;
    replay_ = {};
    outcomes_.clear();
    objectiveTitles_.clear();
    try {
        data::Connection bank = data::Connection::open();
        const history::Availability availability = history::check(bank.database());
        // An unusable history stops before anything else is read; showUnusable also hides the
        // study figures.
        if (!availability.usable()) {
            showUnusable(availability.problem);
            return;
        }
        sqlite::Database& db = bank.database();
        readOnly_ = db.isReadOnly();
        attempts = history::attempts(db);
        latest = history::latestCategoryResults(db, kAveragedAttempts);
        drillAnswers_ = history::drillAnswerCount(db);
        // The replay runs at studyNow, so a time set in the session replaces the clock here as
        // well.
        replay_ = study::replayBank(db, history::wallSeconds(studyNow()));
        // A bank whose history was never written has no table of predictions yet.
        if (!attempts.empty())
            outcomes_ = history::predictionOutcomes(db);
        settings_ = history::studySettings(db);
        const drillpool::Pool pool = drillpool::readPool(db);
        // The exam shape is taken from the drill pool, the questions per exam, the pass score and
        // scoring::score.
        shape_ = study::examShape(pool, 0, exam_constants::kQuestionsPerExam,
                                  exam_constants::kPassScore, scoring::score);
        const data::objectives::Catalogue catalogue = data::objectives::readCatalogue(db);
        for (const data::objectives::Objective& objective : catalogue.objectives)
            objectiveTitles_[objective.number] = objective.title;
    } catch (const data::BankError& error) {
        showUnusable(
            QStringLiteral("The progress history cannot be read. %1").arg(error.userMessage()));
        return;
    }
    if (attempts.empty())
        showEmpty();
    else
        showHistory(std::move(attempts), latest);
    // Runs for both the empty and the history state, so drills alone still show readiness and
    // mastery.
    showStudy();
}

void frmProgress::showHistory(std::vector<history::Attempt> attempts,
                              const std::vector<history::AttemptCategories>& latest) {
    showing_ = Showing::History;
    // Charts are drawn before attempts is moved into the model, because replaceCharts still reads
    // it.
    replaceCharts(attempts);
    model_->setAttempts(std::move(attempts));
    for (QWidget* part : {static_cast<QWidget*>(lblAttempts), static_cast<QWidget*>(grdAttempts),
                          static_cast<QWidget*>(lblBreakdown), static_cast<QWidget*>(grdBreakdown)})
        part->show();
    cmdExport->setEnabled(true);
    cmdClearHistory->setEnabled(true);
    // Row 0 is the newest attempt. showBreakdown is called directly so the table is filled even
    // when selecting row 0 emits no currentRowChanged.
    grdAttempts->selectRow(0);
    showBreakdown(0);
    // Runs after showBreakdown, because breakdownNeed reads the breakdown's column widths that it
    // set.
    sizeTables(latest);
}

void frmProgress::sizeTables(const std::vector<history::AttemptCategories>& latest) {
    // The focus frame margin plus one pixel on each side, plus kCellSlack. With a metric of 2 this
    // is 2*(2+1)+6 = 12 pixels.
    const int margin =
        2 * (grdAttempts->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grdAttempts) +
             1) +
        kCellSlack;
    // Counts both frame edges and the vertical scroll bar's width, whether the bar is shown or
    // not.
    const auto chrome = [](const QAbstractScrollArea* table) {
        return 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    };
    QHeaderView* header = grdAttempts->horizontalHeader();
    const QFontMetrics metrics(grdAttempts->font());
    int attemptsNeed = chrome(grdAttempts);
    for (int column = 0; column < AttemptsModel::ColumnCount; ++column) {
        // A column is as wide as the wider of its header and its widest text plus margin.
        int width =
            std::max(header->sectionSizeHint(column), model_->widestText(column, metrics) + margin);
        // The Name column is not given a width, since it stretches. Its need is capped at
        // kWidestName, so that a long name does not take the other table's share.
        if (column == AttemptsModel::Name)
            width = std::min(width, kWidestName);
        else
            grdAttempts->setColumnWidth(column, width);
        attemptsNeed += width;
    }
    // The breakdown's names are those of the latest attempts' categories; its figures
    // have their widths from showBreakdown.
    int widestName = grdBreakdown->horizontalHeader()->sectionSizeHint(0);
    const QFontMetrics breakdownMetrics(grdBreakdown->font());
    for (const history::AttemptCategories& attempt : latest) {
        for (const history::CategoryResult& result : attempt.categories)
            widestName = std::max(
                widestName, breakdownMetrics.horizontalAdvance(result.name.simplified()) + margin);
    }
    int breakdownNeed = chrome(grdBreakdown) + std::min(widestName, kWidestCategory);
    for (int column = 1; column < grdBreakdown->columnCount(); ++column)
        breakdownNeed += grdBreakdown->columnWidth(column);
    // Each table's share of the width as it needs it: when the window has room for both,
    // neither cuts a name or a figure short.
    tables_->setStretch(0, attemptsNeed);
    tables_->setStretch(1, breakdownNeed);
}

void frmProgress::showEmpty() {
    showing_ = Showing::Empty;
    lblStatus->setText(kEmptyHistory);
    lblStatus->show();
    // Deletes the score chart and hides the chart frame. showStudy shows the frame again when
    // drills give categories mastery.
    removeCharts();
    model_->setAttempts({});
    for (QWidget* part : {static_cast<QWidget*>(lblAttempts), static_cast<QWidget*>(grdAttempts),
                          static_cast<QWidget*>(lblBreakdown), static_cast<QWidget*>(grdBreakdown)})
        part->hide();
    cmdExport->setEnabled(false);
    lblQuestionTimes->hide();
    // Answers of drills alone are not charted, but they can be cleared.
    cmdClearHistory->setEnabled(drillAnswers_ > 0);
    if (drillAnswers_ > 0) {
        lblStatus->setText(kEmptyHistory +
                           QStringLiteral("\n\n%1 answers checked in drills are kept; they "
                                          "count in the mastery and readiness below.")
                               .arg(drillAnswers_));
    }
}

void frmProgress::showUnusable(const QString& problem) {
    // Zeroed before showEmpty so that Clear History is disabled and no drill sentence is added.
    // showing_ is set after showEmpty because showEmpty sets Empty.
    drillAnswers_ = 0;
    showEmpty();
    hideStudy();
    showing_ = Showing::Unusable;
    lblStatus->setText(problem +
                       QStringLiteral("\n\nThe practice exams run as usual; this window changes "
                                      "nothing in the history while it cannot be read."));
}

void frmProgress::removeCharts() {
    delete scoreChart_;
    charts_->hide();
}

void frmProgress::replaceCharts(const std::vector<history::Attempt>& attempts) {
    removeCharts();
    lblStatus->clear();
    lblStatus->hide();
    charts_->show();
    QString problem;
    // When no chart maker can be had, the reason goes to lblStatus. The frame stays shown for the
    // mastery bars.
    ChartMaker* maker = chartMaker(&problem);
    if (maker == nullptr) {
        lblStatus->setText(QStringLiteral("The score chart cannot be shown: %1").arg(problem));
        lblStatus->show();
        return;
    }
    scoreChart_ = maker->scoreChart(scoreSeries(attempts), exam_constants::kPassScore,
                                    exam_constants::kScoreScale, charts_);
    scoreBox_->addWidget(scoreChart_);
}

void frmProgress::hideStudy() {
    // Resetting the view empties its due list, so cmdReviewDue_Click does nothing afterwards.
    view_ = study::StudyView{};
    study_->hide();
    fraMastery->setMastery({});
    lblWeak->clear();
    lblObjectives->clear();
}

history::StudySettings frmProgress::chosenSettings() const {
    history::StudySettings chosen;
    // Unticked leaves examDate empty. A spin value of 90 becomes 0.9.
    if (chkExamDate->isChecked())
        chosen.examDate = dtpExamDate->date();
    chosen.targetRetention = spnTargetRetention->value() / 100.0;
    return chosen;
}

QDateTime frmProgress::studyNow() const {
    return session_.StudyNow.value_or(QDateTime::currentDateTime());
}

void frmProgress::showStudy() {
    // Works from the data cached by reload, so a settings change is shown without reading the bank
    // again.
    view_ = study::evaluateReplay(replay_, settings_, shape_, outcomes_,
                                  history::wallSeconds(studyNow()), shape_.categoryNames);
    study_->show();
    lblReadiness->setText(view_.readinessLine);
    lblCosts->setText(view_.costLine);
    lblCosts->setVisible(!view_.costLine.isEmpty());
    // The sentence on trust waits until there is something to say.
    lblTrust->setText(view_.trustLine);
    lblTrust->setVisible(view_.trust.enough);
    lblDue->setText(view_.dueLine);
    cmdReviewDue->setEnabled(!view_.due.empty());
    lblRetention->setText(view_.retentionLine);
    {
        // Blocked so that putting the stored settings into the controls does not call
        // settingsChanged and save them back.
        const QSignalBlocker blockCheck(chkExamDate);
        const QSignalBlocker blockDate(dtpExamDate);
        const QSignalBlocker blockRetention(spnTargetRetention);
        chkExamDate->setChecked(settings_.examDate.has_value());
        if (settings_.examDate)
            dtpExamDate->setDate(*settings_.examDate);
        spnTargetRetention->setValue(study::percent(settings_.targetRetention));
    }
    // A bank that cannot be written keeps its settings; they show but do not change.
    chkExamDate->setEnabled(!readOnly_);
    dtpExamDate->setEnabled(!readOnly_ && chkExamDate->isChecked());
    spnTargetRetention->setEnabled(!readOnly_);

    fraMastery->setMastery(view_.categories);
    fraMastery->setVisible(!view_.categories.empty());
    QStringList weak;
    for (const study::Mastery& m : view_.categories) {
        if (m.weak)
            weak << MasteryBars::nameText(m).mid(2);
    }
    if (view_.categories.empty())
        lblWeak->setText(QStringLiteral("No category has answers yet."));
    else if (weak.isEmpty())
        lblWeak->setText(QStringLiteral("No weak category: every category's mastery is %1 % "
                                        "or more.")
                             .arg(study::percent(study::kWeakBelow)));
    else
        lblWeak->setText(QStringLiteral("\u26A0 Weak (mastery below %1 %): %2")
                             .arg(study::percent(study::kWeakBelow))
                             .arg(weak.join(QStringLiteral(", "))));
    QStringList objectives;
    for (const study::Mastery& m : view_.objectives) {
        // Lists at most kListedObjectives (5), in the order of view_.objectives.
        if (objectives.size() == kListedObjectives)
            break;
        const auto title = objectiveTitles_.find(m.objective);
        // An objective with no title in the catalogue is shown with an empty title.
        objectives << QStringLiteral("%1 %2: %3")
                          .arg(m.objective,
                               title == objectiveTitles_.end() ? QString() : title->second,
                               MasteryBars::valueText(m));
    }
    lblObjectives->setText(objectives.isEmpty() ? QString()
                                                : QStringLiteral("Weakest objectives:\n") +
                                                      objectives.join(QLatin1Char('\n')));
    lblObjectives->setVisible(!objectives.isEmpty());
    // Mastery drawn from drills alone shows the chart frame even in the empty state.
    if (!view_.categories.empty())
        charts_->show();
}

void frmProgress::settingsChanged() {
    const history::StudySettings chosen = chosenSettings();
    // Compared in whole percents, so a stored fraction that rounds to the shown value does not
    // count as a change.
    if (chosen.examDate == settings_.examDate &&
        study::percent(chosen.targetRetention) == study::percent(settings_.targetRetention))
        return;
    std::optional<QString> problem;
    const bool read = question::guarded(this, [&] {
        data::Connection bank = data::Connection::open();
        problem = history::saveStudySettings(bank.database(), chosen);
    });
    // When the bank cannot be opened, showStudy puts the controls back to the stored settings_.
    if (!read) {
        showStudy();
        return;
    }
    // A failed save keeps settings_ as it was, and showStudy resets the controls to match it.
    if (problem) {
        platform::msgBox(this,
                         QStringLiteral("The exam date and target retention could not be "
                                        "kept:\n%1\n\nThey stay as they were.")
                             .arg(*problem),
                         platform::Desktop::Buttons::Ok, platform::Desktop::Icon::Critical);
        showStudy();
        return;
    }
    // settings_ takes the new values only after a successful save; showStudy then recomputes the
    // view with them.
    settings_ = chosen;
    showStudy();
}

void frmProgress::cmdReviewDue_Click() {
    if (view_.due.empty())
        return;
    // The request is left in the session for the drill set-up, which is opened after this window
    // unloads.
    session_.drillSourceRequest = QStringLiteral("due");
    platform::Forms::unload(formId());
    platform::Forms::show(windows::frmDrillSetup);
}

void frmProgress::showBreakdown(int row) {
    // Cleared first, so an out-of-range row or a failed read leaves the table and the times line
    // empty.
    grdBreakdown->clearContents();
    grdBreakdown->setRowCount(0);
    lblQuestionTimes->clear();
    lblQuestionTimes->setVisible(row >= 0 && row < model_->attemptCount());
    if (row < 0 || row >= model_->attemptCount())
        return;
    std::vector<history::CategoryResult> results;
    const qlonglong id = model_->attempt(row).id;
    // The times line is set inside the same guarded read. A failure returns before any rows are
    // added.
    if (!question::guarded(this, [&] {
            data::Connection bank = data::Connection::open();
            results = history::categoryResults(bank.database(), id);
            lblQuestionTimes->setText(questionTimesText(
                data::question_times::attemptTime(bank.database(), id),
                data::question_times::slowest(bank.database(), id, kSlowestQuestions)));
        }))
        return;
    grdBreakdown->setRowCount(static_cast<int>(results.size()));
    int r = 0;
    for (const history::CategoryResult& result : results) {
        // An attempt's own percent is checked against kWeakBelowPercent (75), not against the
        // study model's kWeakBelow used for mastery.
        const bool below = result.percent < kWeakBelowPercent;
        grdBreakdown->setItem(r, 0, cell(result.name.simplified()));
        grdBreakdown->setItem(r, 1, cell(QString::number(result.questions), Qt::AlignRight));
        grdBreakdown->setItem(r, 2, cell(QString::number(result.correct), Qt::AlignRight));
        grdBreakdown->setItem(r, 3, cell(QString::number(result.percent), Qt::AlignRight));
        grdBreakdown->setItem(r, 4,
                              cell(below ? QStringLiteral("below %1 %").arg(kWeakBelowPercent)
                                         : QStringLiteral("%1 % or more").arg(kWeakBelowPercent)));
        // The tool tip holds the name before simplified() collapsed its white space.
        grdBreakdown->item(r, 0)->setToolTip(result.name);
        ++r;
    }
    // Resizing to contents resets the first column's mode, so Stretch is set again. sizeTables
    // reads the widths this leaves.
    grdBreakdown->resizeColumnsToContents();
    grdBreakdown->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

void frmProgress::cmdExport_Click() {
    // Only a shown history can be exported.
    if (showing_ != Showing::History)
        return;
    const std::optional<QString> path = platform::desktop().saveFileName(
        this, QStringLiteral("Export Progress"), suggestedExportPath(),
        QStringLiteral("CSV files (*.csv)"));
    // A cancelled dialog gives no path or an empty one, and nothing is read.
    if (!path || path->isEmpty())
        return;
    QByteArray bytes;
    // The CSV is read from the bank before any file is touched, so a failed read writes nothing.
    if (!question::guarded(this, [&] {
            data::Connection bank = data::Connection::open();
            bytes = history::csv(bank.database());
        }))
        return;
    // On failure the note of an earlier export is cleared, so it does not suggest this file was
    // written.
    if (const std::optional<QString> problem = writeFileAtomically(*path, bytes)) {
        lblExported->clear();
        platform::msgBox(this,
                         QStringLiteral("The progress history could not be exported to %1:\n%2\n\n"
                                        "No file was written.")
                             .arg(QDir::toNativeSeparators(*path), *problem),
                         platform::Desktop::Buttons::Ok, platform::Desktop::Icon::Critical);
        return;
    }
    // The count comes from the model, which holds the attempts as last loaded.
    lblExported->setText(QStringLiteral("%1 attempts exported to %2")
                             .arg(model_->attemptCount())
                             .arg(QDir::toNativeSeparators(*path)));
}

void frmProgress::cmdClearHistory_Click() {
    // Allowed with attempts shown, or in the empty state when drill answers are kept.
    if (showing_ != Showing::History && !(showing_ == Showing::Empty && drillAnswers_ > 0))
        return;
    using platform::Desktop;
    QString removed = QStringLiteral("All %1 recorded attempts and their results are removed "
                                     "from the question bank.")
                          .arg(model_->attemptCount());
    // The message names only drill answers when there are no attempts, and adds them to the
    // attempts sentence when there are both.
    if (drillAnswers_ > 0 && model_->attemptCount() == 0)
        removed = QStringLiteral("The %1 answers checked in drills are removed from the "
                                 "question bank.")
                      .arg(drillAnswers_);
    else if (drillAnswers_ > 0)
        removed +=
            QStringLiteral(" The %1 answers checked in drills are removed too.").arg(drillAnswers_);
    // No is the default button, so pressing Enter does not clear the history.
    const Desktop::Button answer = platform::msgBox(
        this,
        QStringLiteral("Clear the progress history?\n\n%1 The questions, the answers of an exam "
                       "in progress and the last score sheet's section-wise scores stay as they "
                       "are. This cannot be undone.")
            .arg(removed),
        Desktop::Buttons::YesNo, Desktop::Icon::Warning, {}, Desktop::Button::No);
    if (answer != Desktop::Button::Yes)
        return;
    // reload runs whether or not clearing succeeded, so the window shows whatever the bank still
    // holds.
    question::guarded(this, [] {
        data::Connection bank = data::Connection::open();
        history::clear(bank.database());
    });
    lblExported->clear();
    reload();
}

void frmProgress::cmdClose_Click() {
    // Closing returns to Form1, as Escape does.
    platform::Forms::unload(formId());
    platform::Forms::show(windows::Form1);
}

} // namespace progress
