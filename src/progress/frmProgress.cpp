#include "progress/frmProgress.h"

#include "data/BankError.h"
#include "data/Connection.h"
#include "data/ExamConstants.h"
#include "platform/Controls.h"
#include "platform/Desktop.h"
#include "platform/ElidedLabel.h"
#include "platform/Forms.h"
#include "platform/PlainToolTip.h"
#include "progress/AttemptsModel.h"
#include "progress/ChartLoader.h"
#include "progress/ChartMaker.h"
#include "question/BankErrors.h"
#include "session/Windows.h"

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
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace progress {
namespace {

const QString kEmptyHistory = QStringLiteral(
    "No attempt has been recorded yet. Each practice exam you finish is kept here with its "
    "score, verdict and time used: a chart of your scores over time, a chart of each "
    "category in your latest attempt against your average, and a list of every attempt "
    "with its section-wise results.");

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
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
    if (folder.isEmpty() || QDir::isRelativePath(folder) || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    if (QDir::isRelativePath(folder) || !QFileInfo(folder).isDir())
        folder = QDir::currentPath();
    return QDir(folder).absoluteFilePath(QStringLiteral("corvanti-progress.csv"));
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setToolTip(text);
    return item;
}

} // namespace

frmProgress::frmProgress()
    : platform::Form(windows::frmProgress),
      lblHeading(platform::namedControl<QLabel>(this, "lblHeading", QStringLiteral("Progress"))),
      lblStatus(platform::namedControl<QLabel>(this, "lblStatus")),
      charts_(platform::namedControl<QWidget>(this, "fraCharts")),
      lblWeak(platform::namedControl<QLabel>(this, "lblWeak")),
      lblAttempts(platform::namedControl<QLabel>(this, "lblAttempts", QStringLiteral("&Attempts"))),
      grdAttempts(platform::namedControl<QTableView>(this, "grdAttempts")),
      lblBreakdown(platform::namedControl<QLabel>(
          this, "lblBreakdown", QStringLiteral("Categories of the chosen attempt"))),
      grdBreakdown(platform::namedControl<QTableWidget>(this, "grdBreakdown")),
      lblExported(platform::namedControl<platform::ElidedLabel>(this, "lblExported")),
      cmdExport(
          platform::namedControl<QPushButton>(this, "cmdExport", QStringLiteral("&Export..."))),
      cmdClearHistory(platform::namedControl<QPushButton>(this, "cmdClearHistory",
                                                          QStringLiteral("Clear &History..."))),
      cmdClose(platform::namedControl<QPushButton>(this, "cmdClose", QStringLiteral("&Close"))),
      scoreBox_(new QVBoxLayout), categoryBox_(new QVBoxLayout), tables_(new QHBoxLayout),
      model_(new AttemptsModel(this)) {
    setWindowTitle(QStringLiteral("Progress"));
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
    grdAttempts->horizontalHeader()->setSectionResizeMode(AttemptsModel::Name,
                                                          QHeaderView::Stretch);
    lblAttempts->setBuddy(grdAttempts);
    connect(grdAttempts->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showBreakdown(current.row()); });

    grdBreakdown->setAccessibleName(QStringLiteral("Categories of the chosen attempt"));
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
    grdBreakdown->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    lblStatus->setWordWrap(true);
    lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblWeak->setWordWrap(true);
    static_cast<platform::ElidedLabel*>(lblExported)->setElideMode(Qt::ElideMiddle);

    connect(cmdExport, &QPushButton::clicked, this, &frmProgress::cmdExport_Click);
    connect(cmdClearHistory, &QPushButton::clicked, this, &frmProgress::cmdClearHistory_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmProgress::cmdClose_Click);
    // Escape closes the window as Close does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &frmProgress::cmdClose_Click);
    buildLayout();
}

void frmProgress::buildLayout() {
    platform::setBold(*lblHeading, 16);
    for (QLabel* caption : {lblAttempts, lblBreakdown})
        platform::setBold(*caption);

    auto* chartRow = new QHBoxLayout(charts_);
    chartRow->setContentsMargins(0, 0, 0, 0);
    categoryBox_->addWidget(lblWeak);
    // Each chart asks for the width it needs (the category chart: its names whole) and gets
    // it first; what is left over is shared out between them.
    chartRow->addLayout(scoreBox_);
    chartRow->addLayout(categoryBox_);

    auto* attempts = new QVBoxLayout;
    attempts->addWidget(lblAttempts);
    attempts->addWidget(grdAttempts);
    auto* breakdown = new QVBoxLayout;
    breakdown->addWidget(lblBreakdown);
    breakdown->addWidget(grdBreakdown);
    tables_->addLayout(attempts, 1);
    tables_->addLayout(breakdown, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblExported, 1);
    for (QPushButton* button : {cmdExport, cmdClearHistory, cmdClose})
        buttons->addWidget(button);

    auto* window = new QVBoxLayout(this);
    window->addWidget(lblHeading);
    window->addWidget(lblStatus);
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
    std::vector<history::AttemptCategories> latest;
    drillsSince_.clear();
    drillAnswers_ = 0;
    try {
        data::Connection bank = data::Connection::open();
        const history::Availability availability = history::check(bank.database());
        if (!availability.usable()) {
            showUnusable(availability.problem);
            return;
        }
        attempts = history::attempts(bank.database());
        latest = history::latestCategoryResults(bank.database(), kAveragedAttempts);
        drillsSince_ = history::drillCategoryTallies(bank.database(), averagedSince(latest));
        drillAnswers_ = history::drillAnswerCount(bank.database());
    } catch (const data::BankError& error) {
        showUnusable(
            QStringLiteral("The progress history cannot be read. %1").arg(error.userMessage()));
        return;
    }
    if (attempts.empty())
        showEmpty();
    else
        showHistory(std::move(attempts), latest);
}

void frmProgress::showHistory(std::vector<history::Attempt> attempts,
                              const std::vector<history::AttemptCategories>& latest) {
    showing_ = Showing::History;
    replaceCharts(attempts, latest);
    model_->setAttempts(std::move(attempts));
    for (QWidget* part : {static_cast<QWidget*>(lblAttempts), static_cast<QWidget*>(grdAttempts),
                          static_cast<QWidget*>(lblBreakdown), static_cast<QWidget*>(grdBreakdown)})
        part->show();
    cmdExport->setEnabled(true);
    cmdClearHistory->setEnabled(true);
    grdAttempts->selectRow(0);
    showBreakdown(0);
    sizeTables(latest);
}

void frmProgress::sizeTables(const std::vector<history::AttemptCategories>& latest) {
    const int margin =
        2 * (grdAttempts->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grdAttempts) +
             1) +
        kCellSlack;
    const auto chrome = [](const QAbstractScrollArea* table) {
        return 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    };
    QHeaderView* header = grdAttempts->horizontalHeader();
    const QFontMetrics metrics(grdAttempts->font());
    int attemptsNeed = chrome(grdAttempts);
    for (int column = 0; column < AttemptsModel::ColumnCount; ++column) {
        int width =
            std::max(header->sectionSizeHint(column), model_->widestText(column, metrics) + margin);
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
    removeCharts();
    model_->setAttempts({});
    for (QWidget* part : {static_cast<QWidget*>(lblAttempts), static_cast<QWidget*>(grdAttempts),
                          static_cast<QWidget*>(lblBreakdown), static_cast<QWidget*>(grdBreakdown)})
        part->hide();
    cmdExport->setEnabled(false);
    // Answers of drills alone are not charted, but they can be cleared.
    cmdClearHistory->setEnabled(drillAnswers_ > 0);
    if (drillAnswers_ > 0) {
        lblStatus->setText(kEmptyHistory +
                           QStringLiteral("\n\n%1 answers checked in drills are kept; they "
                                          "count in the category averages once attempts are "
                                          "recorded.")
                               .arg(drillAnswers_));
    }
}

void frmProgress::showUnusable(const QString& problem) {
    drillAnswers_ = 0;
    showEmpty();
    showing_ = Showing::Unusable;
    lblStatus->setText(problem +
                       QStringLiteral("\n\nThe practice exams run as usual; this window changes "
                                      "nothing in the history while it cannot be read."));
}

void frmProgress::removeCharts() {
    delete scoreChart_;
    delete categoryChart_;
    delete categoryLegend_;
    lblWeak->clear();
    charts_->hide();
}

void frmProgress::replaceCharts(const std::vector<history::Attempt>& attempts,
                                const std::vector<history::AttemptCategories>& latest) {
    removeCharts();
    lblStatus->clear();
    lblStatus->hide();
    QString problem;
    ChartMaker* maker = chartMaker(&problem);
    if (maker == nullptr) {
        lblStatus->setText(QStringLiteral("The charts cannot be shown: %1").arg(problem));
        lblStatus->show();
        return;
    }
    const std::vector<CategoryFigure> categories = categoryFigures(latest, drillsSince_);
    const bool withDrills =
        std::any_of(categories.begin(), categories.end(),
                    [](const CategoryFigure& figure) { return figure.drillAnswers > 0; });
    // Said only when drills count, so that the sentence reads as before without them.
    const QString drillsToo = withDrills ? QStringLiteral(" and your drills since") : QString();
    scoreChart_ = maker->scoreChart(scoreSeries(attempts), exam_constants::kPassScore,
                                    exam_constants::kScoreScale, charts_);
    scoreBox_->addWidget(scoreChart_);
    if (!categories.empty()) {
        categoryChart_ = maker->categoryChart(categories, kWeakBelowPercent, charts_);
        categoryBox_->insertWidget(0, categoryChart_, 1);
        categoryLegend_ = maker->categoryLegend(categories, kWeakBelowPercent, charts_);
        categoryBox_->insertWidget(1, categoryLegend_);
    }
    const QStringList weak = weakCategories(categories);
    if (categories.empty())
        lblWeak->setText(QStringLiteral("The latest attempts have no section-wise results."));
    else if (weak.isEmpty())
        lblWeak->setText(QStringLiteral("No weak category: every category averages %1 % or "
                                        "more over your last %2 attempts%3.")
                             .arg(kWeakBelowPercent)
                             .arg(kAveragedAttempts)
                             .arg(drillsToo));
    else
        lblWeak->setText(QStringLiteral("\u26A0 Weak (average below %1 % over your last %2 "
                                        "attempts%3): %4")
                             .arg(kWeakBelowPercent)
                             .arg(kAveragedAttempts)
                             .arg(drillsToo, weak.join(QStringLiteral(", "))));
    charts_->show();
}

void frmProgress::showBreakdown(int row) {
    grdBreakdown->clearContents();
    grdBreakdown->setRowCount(0);
    if (row < 0 || row >= model_->attemptCount())
        return;
    std::vector<history::CategoryResult> results;
    const qlonglong id = model_->attempt(row).id;
    if (!question::guarded(this, [&] {
            data::Connection bank = data::Connection::open();
            results = history::categoryResults(bank.database(), id);
        }))
        return;
    grdBreakdown->setRowCount(static_cast<int>(results.size()));
    int r = 0;
    for (const history::CategoryResult& result : results) {
        const bool below = result.percent < kWeakBelowPercent;
        grdBreakdown->setItem(r, 0, cell(result.name.simplified()));
        grdBreakdown->setItem(r, 1, cell(QString::number(result.questions), Qt::AlignRight));
        grdBreakdown->setItem(r, 2, cell(QString::number(result.correct), Qt::AlignRight));
        grdBreakdown->setItem(r, 3, cell(QString::number(result.percent), Qt::AlignRight));
        grdBreakdown->setItem(r, 4,
                              cell(below ? QStringLiteral("below %1 %").arg(kWeakBelowPercent)
                                         : QStringLiteral("%1 % or more").arg(kWeakBelowPercent)));
        grdBreakdown->item(r, 0)->setToolTip(result.name);
        ++r;
    }
    grdBreakdown->resizeColumnsToContents();
    grdBreakdown->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

void frmProgress::cmdExport_Click() {
    if (showing_ != Showing::History)
        return;
    const std::optional<QString> path = platform::desktop().saveFileName(
        this, QStringLiteral("Export Progress"), suggestedExportPath(),
        QStringLiteral("CSV files (*.csv)"));
    if (!path || path->isEmpty())
        return;
    QByteArray bytes;
    if (!question::guarded(this, [&] {
            data::Connection bank = data::Connection::open();
            bytes = history::csv(bank.database());
        }))
        return;
    if (const std::optional<QString> problem = writeFileAtomically(*path, bytes)) {
        lblExported->clear();
        platform::msgBox(this,
                         QStringLiteral("The progress history could not be exported to %1:\n%2\n\n"
                                        "No file was written.")
                             .arg(QDir::toNativeSeparators(*path), *problem),
                         platform::Desktop::Buttons::Ok, platform::Desktop::Icon::Critical);
        return;
    }
    lblExported->setText(QStringLiteral("%1 attempts exported to %2")
                             .arg(model_->attemptCount())
                             .arg(QDir::toNativeSeparators(*path)));
}

void frmProgress::cmdClearHistory_Click() {
    if (showing_ != Showing::History && !(showing_ == Showing::Empty && drillAnswers_ > 0))
        return;
    using platform::Desktop;
    QString removed = QStringLiteral("All %1 recorded attempts and their results are removed "
                                     "from the question bank.")
                          .arg(model_->attemptCount());
    if (drillAnswers_ > 0 && model_->attemptCount() == 0)
        removed = QStringLiteral("The %1 answers checked in drills are removed from the "
                                 "question bank.")
                      .arg(drillAnswers_);
    else if (drillAnswers_ > 0)
        removed +=
            QStringLiteral(" The %1 answers checked in drills are removed too.").arg(drillAnswers_);
    const Desktop::Button answer = platform::msgBox(
        this,
        QStringLiteral("Clear the progress history?\n\n%1 The questions, the answers of an exam "
                       "in progress and the last score sheet's section-wise scores stay as they "
                       "are. This cannot be undone.")
            .arg(removed),
        Desktop::Buttons::YesNo, Desktop::Icon::Warning, {}, Desktop::Button::No);
    if (answer != Desktop::Button::Yes)
        return;
    question::guarded(this, [] {
        data::Connection bank = data::Connection::open();
        history::clear(bank.database());
    });
    lblExported->clear();
    reload();
}

void frmProgress::cmdClose_Click() {
    platform::Forms::unload(formId());
    platform::Forms::show(windows::Form1);
}

} // namespace progress
