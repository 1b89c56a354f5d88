/*
 * Lets the user choose which questions a drill asks, then starts it. load reads the bank's
 * questions, objectives, mastery and answer history once into source_, and builds the category
 * list, ticking the weak categories. Every change to the exam, category ticks, objective ticks,
 * pool box, source or size goes through refresh, which recounts each category from choice() and
 * greys out those that have none. The filling_ flag is raised while the code itself edits list
 * items, so their itemChanged signals do not start another refresh. Start draws the questions into
 * the session and swaps this window for the drill window.
 */
#include "drill/frmDrillSetup.h"

#include "data/Connection.h"
#include "data/History.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "question/BankErrors.h"
#include "session/ExamSession.h"
#include "session/Windows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace drill {
namespace {

// Put ahead of a weak category's name; the trailing space separates it from the name.
const QString kWeakMark = QStringLiteral("\u26A0 ");
// The source the set-up opens on when none is asked for.
constexpr Source kDefaultSource = Source::All;
// ExamSession::drillSourceRequest asking for the due questions.
const QString kDueRequest = QStringLiteral("due");
// An index into optSize (and kSizes), not a count: index 1 is the 20 button.
constexpr int kDefaultSize = 1; // 20 questions
// A category's item: ticked while it had questions, so ticked again when it has them again.
constexpr int kTickWhenAvailable = Qt::UserRole + 1;

// Example: 0 gives "no questions", 1 gives "1 question", 7 gives "7 questions".
QString questionCount(int count) {
    if (count == 0)
        return QStringLiteral("no questions");
    return count == 1 ? QStringLiteral("1 question") : QStringLiteral("%1 questions").arg(count);
}

// One line of the category list: the weak sign ahead (colour is never the only signal), the
// name as typed on one line, its mastery and its questions in the chosen exams.
QString categoryLine(const QString& name, const study::Mastery* standing, int count) {
    QString result = QStringLiteral("no result yet");
    if (standing != nullptr) {
        // Cut, not rounded: a weak mastery never shows as 75 %.
        result = QStringLiteral("mastery %1 %").arg(static_cast<int>(standing->mean * 100));
        if (standing->weak)
            result += QStringLiteral(", weak");
    }
    const bool weak = standing != nullptr && standing->weak;
    // A category without a standing reads "no result yet" and never gets the weak mark.
    return QStringLiteral("%1%2 \u2014 %3; %4")
        .arg(weak ? kWeakMark : QString(), name.simplified(), result, questionCount(count));
}

} // namespace

frmDrillSetup::frmDrillSetup(session::ExamSession& session)
    : platform::Form(windows::frmDrillSetup), session_(session),
      lblHeading(platform::namedControl<QLabel>(this, "lblHeading", QStringLiteral("Drill"))),
      lblIntro(platform::namedControl<QLabel>(
          this, "lblIntro",
          QStringLiteral("Practise the questions of your weak categories and those you missed, "
                         "one at a time, with the right answer and its explanation as soon as "
                         "you check your answer. There is no clock."))),
      fraExams(
          platform::namedControl<QGroupBox>(this, "fraExams", QStringLiteral("&Questions from"))),
      optExam{platform::namedControl<QRadioButton>(this, "optAllExams",
                                                   QStringLiteral("All three exams")),
              platform::namedControl<QRadioButton>(this, "optExam1", QStringLiteral("Exam #&1")),
              platform::namedControl<QRadioButton>(this, "optExam2", QStringLiteral("Exam #&2")),
              platform::namedControl<QRadioButton>(this, "optExam3", QStringLiteral("Exam #&3"))},
      exams_(new QButtonGroup(this)), lblCategories(platform::namedControl<QLabel>(
                                          this, "lblCategories", QStringLiteral("Cate&gories"))),
      lstCategories(platform::namedControl<QListWidget>(this, "lstCategories")),
      lblTicked(platform::namedControl<QLabel>(this, "lblTicked")),
      lblObjectives(platform::namedControl<QLabel>(this, "lblObjectives")),
      lstObjectives(platform::namedControl<QListWidget>(this, "lstObjectives")),
      chkPool(platform::namedControl<QCheckBox>(
          this, "chkPool", QStringLiteral("Also the practice &pool's questions"))),
      fraSource(platform::namedControl<QGroupBox>(this, "fraSource", QStringLiteral("As&k"))),
      optSource{platform::namedControl<QRadioButton>(this, "optSourceNew",
                                                     QStringLiteral("New questions (never seen)")),
                platform::namedControl<QRadioButton>(this, "optSourceDue"),
                platform::namedControl<QRadioButton>(
                    this, "optSourceMissed",
                    QStringLiteral("Questions I answered wrongly or left unanswered before")),
                platform::namedControl<QRadioButton>(this, "optSourceAll",
                                                     QStringLiteral("All questions"))},
      sources_(new QButtonGroup(this)),
      lblMissedReason(platform::namedControl<QLabel>(this, "lblMissedReason")),
      fraSize(platform::namedControl<QGroupBox>(this, "fraSize", QStringLiteral("How &many"))),
      optSize{platform::namedControl<QRadioButton>(this, "optSize10", QStringLiteral("10")),
              platform::namedControl<QRadioButton>(this, "optSize20", QStringLiteral("20")),
              platform::namedControl<QRadioButton>(this, "optSize50", QStringLiteral("50")),
              platform::namedControl<QRadioButton>(this, "optSizeAll",
                                                   QStringLiteral("All that &match"))},
      sizes_(new QButtonGroup(this)),
      lblMatching(platform::namedControl<QLabel>(this, "lblMatching")),
      cmdStart(platform::namedControl<QPushButton>(this, "cmdStart", QStringLiteral("&Start"))),
      cmdCancel(platform::namedControl<QPushButton>(this, "cmdCancel", QStringLiteral("&Cancel"))) {
    setWindowTitle(QStringLiteral("Drill"));
    setWindowState(Qt::WindowMaximized);
    // Each group gets ids 0 to 3 in array order, so checkedId() is the array index, and for
    // sources it is also the Source value that choice() casts back.
    for (int i = 0; i < 4; ++i) {
        exams_->addButton(optExam[static_cast<size_t>(i)], i);
        sizes_->addButton(optSize[static_cast<size_t>(i)], i);
        sources_->addButton(optSource[static_cast<size_t>(i)], i);
    }
    optSource[static_cast<size_t>(kDefaultSource)]->setChecked(true);
    // A placeholder count until refresh fills in the live number of due questions.
    optSource[static_cast<size_t>(Source::Due)]->setText(QStringLiteral("Due for review (0)"));
    chkPool->setChecked(true);
    // Hidden until load finds questions of the practice pool; while it is hidden, choice() always
    // includes the pool.
    chkPool->hide();
    lstObjectives->setAccessibleName(QStringLiteral("Objectives of the current category"));
    lblObjectives->setBuddy(lstObjectives);
    lblObjectives->hide();
    lstObjectives->hide();
    optExam[0]->setChecked(true);
    optSize[kDefaultSize]->setChecked(true);
    lstCategories->setAccessibleName(QStringLiteral("Categories to drill"));
    lblCategories->setBuddy(lstCategories);
    for (QLabel* label : {lblIntro, lblTicked, lblMissedReason, lblMatching})
        label->setWordWrap(true);
    // Enabled only by refresh, once at least one question matches.
    cmdStart->setEnabled(false);

    connect(exams_, &QButtonGroup::idClicked, this, [this] { refresh(); });
    connect(sizes_, &QButtonGroup::idClicked, this, [this] { refresh(); });
    // refresh itself changes item text, flags and ticks, which emit itemChanged; filling_ keeps
    // that from recursing.
    connect(lstCategories, &QListWidget::itemChanged, this, [this] {
        if (!filling_)
            refresh();
    });
    connect(lstCategories, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_)
            fillObjectives();
    });
    connect(lstObjectives, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (filling_)
            return;
        // Unticking adds the objective's number to leftOutObjectives_, and ticking removes it. The
        // set outlives a change of category, because fillObjectives rebuilds each list's ticks
        // from it.
        const QString number = item->data(Qt::UserRole).toString();
        if (item->checkState() == Qt::Checked)
            leftOutObjectives_.erase(number);
        else
            leftOutObjectives_.insert(number);
        refresh();
    });
    connect(chkPool, &QCheckBox::toggled, this, [this] { refresh(); });
    connect(sources_, &QButtonGroup::idClicked, this, [this] { refresh(); });
    connect(cmdStart, &QPushButton::clicked, this, &frmDrillSetup::cmdStart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDrillSetup::cmdCancel_Click);
    // Escape leaves the set-up as Cancel does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &frmDrillSetup::cmdCancel_Click);
    buildLayout();
}

void frmDrillSetup::buildLayout() {
    platform::setBold(*lblHeading, 16);

    auto* examRow = new QHBoxLayout(fraExams);
    for (QRadioButton* option : optExam)
        examRow->addWidget(option);
    examRow->addStretch();
    auto* sizeRow = new QHBoxLayout(fraSize);
    for (QRadioButton* option : optSize)
        sizeRow->addWidget(option);
    sizeRow->addStretch();
    auto* sourceColumn = new QVBoxLayout(fraSource);
    for (QRadioButton* option : optSource)
        sourceColumn->addWidget(option);

    auto* buttons = new QHBoxLayout;
    // The stretch factor gives the count text the spare width and pushes Start and Cancel to the
    // right.
    buttons->addWidget(lblMatching, 1);
    buttons->addWidget(cmdStart);
    buttons->addWidget(cmdCancel);

    auto* page = new QVBoxLayout(this);
    page->addWidget(lblHeading);
    page->addWidget(lblIntro);
    page->addWidget(fraExams);
    page->addWidget(chkPool);
    page->addWidget(fraSource);
    page->addWidget(lblMissedReason);
    page->addWidget(lblCategories);
    auto* lists = new QHBoxLayout;
    // The category list takes three fifths of the row and the objectives column two fifths.
    lists->addWidget(lstCategories, 3);
    auto* objectives = new QVBoxLayout;
    objectives->addWidget(lblObjectives);
    objectives->addWidget(lstObjectives, 1);
    lists->addLayout(objectives, 2);
    page->addLayout(lists, 1);
    page->addWidget(lblTicked);
    page->addWidget(fraSize);
    page->addLayout(buttons);
}

// source_ is reset first, so a failed read leaves it empty; refresh, fillObjectives and Start all
// do nothing while it is empty.
void frmDrillSetup::load() {
    source_.reset();
    const bool read = question::guarded(this, [this] {
        // The connection lives only inside the lambda, so the bank is closed again once its
        // contents are read.
        data::Connection bank = data::Connection::open();
        source_ =
            readDrillSource(bank.database(), history::wallSeconds(QDateTime::currentDateTime()));
    });
    // When the read fails, every source option is disabled and a pending source request is
    // dropped, so that request cannot carry over to the next opening.
    if (!read) {
        lblMatching->setText(QStringLiteral("The question bank cannot be read, so no drill can "
                                            "start."));
        for (QRadioButton* option : optSource)
            option->setEnabled(false);
        session_.drillSourceRequest.clear();
        return;
    }
    leftOutObjectives_.clear();
    // The box is offered only when at least one question belongs to the practice pool.
    chkPool->setVisible(std::any_of(
        source_->pool.questions.begin(), source_->pool.questions.end(),
        [](const drillpool::PoolQuestion& q) { return q.exam == drillpool::kPracticePool; }));
    fillCategories();
    tickDefaultCategories();
    if (!source_->historyProblem.isEmpty()) {
        lblMissedReason->setText(QStringLiteral("Not available: %1").arg(source_->historyProblem));
    } else if (!source_->hasAnswers) {
        lblMissedReason->setText(QStringLiteral("Not available yet: no answer is recorded. Take "
                                                "a practice exam or a drill first."));
    }
    // Due and missed questions come from answers: without any, only new or all.
    optSource[static_cast<size_t>(Source::Due)]->setEnabled(source_->hasAnswers);
    optSource[static_cast<size_t>(Source::Missed)]->setEnabled(source_->hasAnswers);
    lblMissedReason->setVisible(!source_->hasAnswers);
    // This runs before refresh, so the first counts already use the requested source.
    openOnRequestedSource();
    refresh();
    fillObjectives();
}

void frmDrillSetup::openOnRequestedSource() {
    // Asked once: the next opening of the set-up is the usual one again.
    const QString requested = session_.drillSourceRequest;
    session_.drillSourceRequest.clear();
    Source source = kDefaultSource;
    // A request for due questions is honoured only when answers exist, because Due is disabled
    // otherwise; any other request opens on All.
    if (requested == kDueRequest && source_->hasAnswers)
        source = Source::Due;
    optSource[static_cast<size_t>(source)]->setChecked(true);
}

void frmDrillSetup::showObjectiveCounts() {
    const DrillChoice chosen = choice();
    // setText emits itemChanged. Without filling_ raised, the objectives handler would call
    // refresh, which calls back here. The old value is restored because callers may still be
    // filling.
    const bool filling = filling_;
    filling_ = true;
    for (int row = 0; row < lstObjectives->count(); ++row) {
        QListWidgetItem* item = lstObjectives->item(row);
        const QString number = item->data(Qt::UserRole).toString();
        const data::objectives::Objective* objective = nullptr;
        for (const data::objectives::Objective& o : source_->objectives)
            objective = o.number == number ? &o : objective;
        if (objective == nullptr)
            continue;
        item->setText(QStringLiteral("%1 %2 \u2014 %3")
                          .arg(objective->number, objective->title.simplified(),
                               questionCount(questionsOfObjective(*source_, chosen, number))));
    }
    filling_ = filling;
}

void frmDrillSetup::fillObjectives() {
    if (!source_)
        return;
    const QListWidgetItem* current = lstCategories->currentItem();
    // With no current row, the first category's objectives are listed.
    if (current == nullptr && lstCategories->count() > 0)
        current = lstCategories->item(0);
    const int category = current != nullptr ? current->data(Qt::UserRole).toInt() : -1;
    filling_ = true;
    lstObjectives->clear();
    for (const data::objectives::Objective& objective : source_->objectives) {
        if (objective.category != category)
            continue;
        auto* item = new QListWidgetItem(lstObjectives); // owned by the list
        item->setToolTip(objective.title);
        item->setData(Qt::UserRole, objective.number);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // An objective is ticked unless the user left it out earlier.
        item->setCheckState(leftOutObjectives_.count(objective.number) != 0 ? Qt::Unchecked
                                                                            : Qt::Checked);
    }
    filling_ = false;
    showObjectiveCounts();
    const bool any = lstObjectives->count() > 0;
    // Each '&' in the name is doubled so that it shows literally rather than making a mnemonic,
    // while the "&b" keeps Alt+B for the buddy list.
    lblObjectives->setText(QStringLiteral("O&bjectives of %1")
                               .arg(drillpool::categoryName(source_->pool, category)
                                        .simplified()
                                        .replace(QLatin1Char('&'), QStringLiteral("&&"))));
    // The label and list are hidden for a category that has no objectives.
    lblObjectives->setVisible(any);
    lstObjectives->setVisible(any);
}

// Each item keeps its category number in Qt::UserRole, which every later lookup reads. All start
// unticked; tickDefaultCategories sets the ticks.
void frmDrillSetup::fillCategories() {
    filling_ = true;
    lstCategories->clear();
    for (const drillpool::Category& category : source_->pool.categories) {
        auto* item = new QListWidgetItem(lstCategories); // owned by the list
        item->setData(Qt::UserRole, category.number);
        item->setToolTip(category.name);
        item->setCheckState(Qt::Unchecked);
    }
    filling_ = false;
}

void frmDrillSetup::tickDefaultCategories() {
    // A category counts as weak only when it has a standing flagged weak and at least one question
    // under a default DrillChoice.
    const auto weak = [this](int category) {
        const study::Mastery* standing = standingOf(*source_, category);
        DrillChoice everything;
        return standing != nullptr && standing->weak &&
               questionsIn(*source_, everything, category) > 0;
    };
    bool anyWeak = false;
    for (const drillpool::Category& category : source_->pool.categories)
        anyWeak = anyWeak || weak(category.number);
    filling_ = true;
    for (int row = 0; row < lstCategories->count(); ++row) {
        QListWidgetItem* item = lstCategories->item(row);
        const int category = item->data(Qt::UserRole).toInt();
        // When no category is weak, every one is ticked; the later refresh unticks those with no
        // questions in the chosen exams.
        item->setCheckState(!anyWeak || weak(category) ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
    if (anyWeak) {
        lblTicked->setText(QStringLiteral("Ticked: the weak categories, whose mastery over your "
                                          "exams and drills is below %1 %.")
                               .arg(qRound(study::kWeakBelow * 100)));
    } else if (source_->mastery.empty()) {
        lblTicked->setText(QStringLiteral("No results yet: every category is ticked."));
    } else {
        lblTicked->setText(QStringLiteral("No category is weak: every category is ticked."));
    }
}

DrillChoice frmDrillSetup::choice() const {
    DrillChoice chosen;
    // checkedId() is -1 when no button is checked; the clamp falls back to id 0, all three exams.
    chosen.exam = std::max(exams_->checkedId(), 0);
    for (int row = 0; row < lstCategories->count(); ++row) {
        const QListWidgetItem* item = lstCategories->item(row);
        // Greyed categories (no questions here) are never chosen, even if their tick state
        // lingers.
        if (item->checkState() == Qt::Checked && (item->flags() & Qt::ItemIsEnabled))
            chosen.categories.insert(item->data(Qt::UserRole).toInt());
    }
    chosen.withPool = chkPool->isVisible() ? chkPool->isChecked() : true;
    chosen.leftOutObjectives = leftOutObjectives_;
    const int source = sources_->checkedId();
    // A source that is checked but disabled, such as Missed without any answers, is treated as
    // All.
    chosen.source = source >= 0 && optSource[static_cast<size_t>(source)]->isEnabled()
                        ? static_cast<Source>(source)
                        : Source::All;
    // The size button's id indexes kSizes; -1 clamps to the first entry.
    chosen.limit = kSizes[static_cast<size_t>(std::max(sizes_->checkedId(), 0))];
    return chosen;
}

void frmDrillSetup::refresh() {
    if (!source_)
        return;
    // The per-category counts come from this snapshot, taken before the loop changes any ticks.
    const DrillChoice where = choice();
    filling_ = true;
    for (int row = 0; row < lstCategories->count(); ++row) {
        QListWidgetItem* item = lstCategories->item(row);
        const int category = item->data(Qt::UserRole).toInt();
        const int count = questionsIn(*source_, where, category);
        item->setText(categoryLine(drillpool::categoryName(source_->pool, category),
                                   standingOf(*source_, category), count));
        // A category without questions here cannot be drilled: shown, but greyed, unticked
        // and said to be unavailable. Its tick comes back with its questions.
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable;
        if (count > 0)
            flags |= Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        item->setFlags(flags);
        if (count == 0 && item->checkState() == Qt::Checked) {
            item->setData(kTickWhenAvailable, true);
            item->setCheckState(Qt::Unchecked);
        } else if (count > 0 && item->data(kTickWhenAvailable).toBool()) {
            item->setData(kTickWhenAvailable, QVariant());
            item->setCheckState(Qt::Checked);
        }
        // Screen readers hear "unavailable" and the reason only for greyed categories; the roles
        // are cleared again once questions return.
        item->setData(Qt::AccessibleTextRole,
                      count > 0 ? QVariant()
                                : QVariant(item->text() + QStringLiteral(", unavailable")));
        item->setData(Qt::AccessibleDescriptionRole,
                      count > 0
                          ? QVariant()
                          : QVariant(QStringLiteral("Cannot be ticked: it has no questions in "
                                                    "the chosen exams")));
    }
    filling_ = false;

    showObjectiveCounts();
    // choice() is taken again because the loop may have unticked or re-ticked categories.
    const DrillChoice chosen = choice();
    matching_ = matchingCount(*source_, chosen);
    // The due questions of what is chosen besides, counted live.
    optSource[static_cast<size_t>(Source::Due)]->setText(
        QStringLiteral("Due for review (%1)").arg(countFor(*source_, chosen, Source::Due)));
    cmdStart->setEnabled(matching_ > 0);
    // The first matching case gives the reason: an empty bank, then no usable category, then the
    // source that left nothing to ask.
    if (source_->pool.questions.empty()) {
        lblMatching->setText(QStringLiteral("No drill can start: the question bank holds no "
                                            "questions."));
    } else if (chosen.categories.empty()) {
        lblMatching->setText(QStringLiteral("No drill can start: tick at least one category "
                                            "that has questions."));
    } else if (matching_ == 0 && chosen.source == Source::Missed) {
        lblMatching->setText(QStringLiteral("No drill can start: no question of the ticked "
                                            "categories was answered wrongly or left unanswered "
                                            "before."));
    } else if (matching_ == 0 && chosen.source == Source::Due) {
        lblMatching->setText(QStringLiteral("No drill can start: no question of the ticked "
                                            "categories is due for review."));
    } else if (matching_ == 0 && chosen.source == Source::New) {
        lblMatching->setText(QStringLiteral("No drill can start: every question of the ticked "
                                            "categories has been answered before."));
    } else if (matching_ == 0) {
        lblMatching->setText(QStringLiteral("No drill can start: the ticked categories have no "
                                            "questions here."));
    } else {
        // A limit of 0 or less asks every match. Example: 37 matches with a limit of 20 reads "37
        // questions match; the drill asks 20."; 12 matches read "the drill asks all of them."; 1
        // match reads "1 question matches; the drill asks it."
        const int asked = chosen.limit > 0 ? std::min(chosen.limit, matching_) : matching_;
        lblMatching->setText(
            QStringLiteral("%1 %2; the drill asks %3.")
                .arg(questionCount(matching_),
                     matching_ == 1 ? QStringLiteral("matches") : QStringLiteral("match"))
                .arg(asked == matching_ && asked > 1 ? QStringLiteral("all of them")
                     : asked == 1                    ? QStringLiteral("it")
                                                     : QString::number(asked)));
    }
}

void frmDrillSetup::cmdStart_Click() {
    if (!source_ || matching_ <= 0)
        return;
    // The questions are drawn with choice() at the moment of the click, using the engine taken
    // from the session.
    std::mt19937_64 engine = drillEngine(session_);
    session_.startDrill(drawDrill(*source_, choice(), engine));
    namespace Forms = platform::Forms;
    // A drill still loaded would show its own questions; every drill starts afresh.
    Forms::unload(windows::frmDrill);
    // If the drill window cannot be shown, the drill just started in the session is ended again
    // and the set-up stays open.
    if (Forms::show(windows::frmDrill) == nullptr) {
        session_.endDrill();
        return;
    }
    // The main window is hidden and this window unloaded only after the drill window is up.
    Forms::hide(windows::Form1);
    Forms::unload(formId());
}

void frmDrillSetup::cmdCancel_Click() {
    // Closing the set-up returns to the main window; nothing chosen here is kept.
    platform::Forms::unload(formId());
    platform::Forms::show(windows::Form1);
}

} // namespace drill
