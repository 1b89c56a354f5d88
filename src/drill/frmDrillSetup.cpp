#include "drill/frmDrillSetup.h"

#include "data/Connection.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "question/BankErrors.h"
#include "session/ExamSession.h"
#include "session/Windows.h"

#include <QButtonGroup>
#include <QCheckBox>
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

const QString kWeakMark = QStringLiteral("\u26A0 ");
constexpr int kDefaultSize = 1; // 20 questions

QString questionCount(int count) {
    if (count == 0)
        return QStringLiteral("no questions");
    return count == 1 ? QStringLiteral("1 question") : QStringLiteral("%1 questions").arg(count);
}

// One line of the category list: the weak sign ahead (colour is never the only signal), the
// name as typed on one line, its result and its questions in the chosen exams.
QString categoryLine(const QString& name, const progress::CategoryFigure* standing, int count) {
    QString result = QStringLiteral("no result yet");
    if (standing != nullptr) {
        result = QStringLiteral("average %1 %").arg(qRound(standing->average));
        if (standing->weak)
            result += QStringLiteral(", weak");
    }
    const bool weak = standing != nullptr && standing->weak;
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
      chkMissedOnly(platform::namedControl<QCheckBox>(
          this, "chkMissedOnly",
          QStringLiteral("&Only questions I answered wrongly or left unanswered before"))),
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
    for (int i = 0; i < 4; ++i) {
        exams_->addButton(optExam[static_cast<size_t>(i)], i);
        sizes_->addButton(optSize[static_cast<size_t>(i)], i);
    }
    optExam[0]->setChecked(true);
    optSize[kDefaultSize]->setChecked(true);
    lstCategories->setAccessibleName(QStringLiteral("Categories to drill"));
    lblCategories->setBuddy(lstCategories);
    for (QLabel* label : {lblIntro, lblTicked, lblMissedReason, lblMatching})
        label->setWordWrap(true);
    cmdStart->setEnabled(false);

    connect(exams_, &QButtonGroup::idClicked, this, [this] { refresh(); });
    connect(sizes_, &QButtonGroup::idClicked, this, [this] { refresh(); });
    connect(lstCategories, &QListWidget::itemChanged, this, [this] {
        if (!filling_)
            refresh();
    });
    connect(chkMissedOnly, &QCheckBox::toggled, this, [this] { refresh(); });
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

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblMatching, 1);
    buttons->addWidget(cmdStart);
    buttons->addWidget(cmdCancel);

    auto* page = new QVBoxLayout(this);
    page->addWidget(lblHeading);
    page->addWidget(lblIntro);
    page->addWidget(fraExams);
    page->addWidget(lblCategories);
    page->addWidget(lstCategories, 1);
    page->addWidget(lblTicked);
    page->addWidget(chkMissedOnly);
    page->addWidget(lblMissedReason);
    page->addWidget(fraSize);
    page->addLayout(buttons);
}

void frmDrillSetup::load() {
    source_.reset();
    const bool read = question::guarded(this, [this] {
        data::Connection bank = data::Connection::open();
        source_ = readDrillSource(bank.database());
    });
    if (!read) {
        lblMatching->setText(QStringLiteral("The question bank cannot be read, so no drill can "
                                            "start."));
        chkMissedOnly->setEnabled(false);
        return;
    }
    fillCategories();
    tickDefaultCategories();
    if (!source_->historyProblem.isEmpty()) {
        lblMissedReason->setText(QStringLiteral("Not available: %1").arg(source_->historyProblem));
    } else if (!source_->hasAnswers) {
        lblMissedReason->setText(QStringLiteral("Not available yet: no answer is recorded. Take "
                                                "a practice exam or a drill first."));
    }
    chkMissedOnly->setEnabled(source_->hasAnswers);
    lblMissedReason->setVisible(!source_->hasAnswers);
    refresh();
}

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
    const auto weak = [this](int category) {
        const progress::CategoryFigure* standing = standingOf(*source_, category);
        return standing != nullptr && standing->weak && questionsIn(*source_, 0, category) > 0;
    };
    bool anyWeak = false;
    for (const drillpool::Category& category : source_->pool.categories)
        anyWeak = anyWeak || weak(category.number);
    filling_ = true;
    for (int row = 0; row < lstCategories->count(); ++row) {
        QListWidgetItem* item = lstCategories->item(row);
        const int category = item->data(Qt::UserRole).toInt();
        item->setCheckState(!anyWeak || weak(category) ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
    if (anyWeak) {
        lblTicked->setText(QStringLiteral("Ticked: the weak categories, whose average over your "
                                          "last %1 attempts and the drills since is below %2 %.")
                               .arg(progress::kAveragedAttempts)
                               .arg(progress::kWeakBelowPercent));
    } else if (source_->standing.empty()) {
        lblTicked->setText(QStringLiteral("No results yet: every category is ticked."));
    } else {
        lblTicked->setText(QStringLiteral("No category is weak: every category is ticked."));
    }
}

DrillChoice frmDrillSetup::choice() const {
    DrillChoice chosen;
    chosen.exam = std::max(exams_->checkedId(), 0);
    for (int row = 0; row < lstCategories->count(); ++row) {
        const QListWidgetItem* item = lstCategories->item(row);
        if (item->checkState() == Qt::Checked && (item->flags() & Qt::ItemIsEnabled))
            chosen.categories.insert(item->data(Qt::UserRole).toInt());
    }
    chosen.missedOnly = chkMissedOnly->isEnabled() && chkMissedOnly->isChecked();
    chosen.limit = kSizes[static_cast<size_t>(std::max(sizes_->checkedId(), 0))];
    return chosen;
}

void frmDrillSetup::refresh() {
    if (!source_)
        return;
    const int exam = std::max(exams_->checkedId(), 0);
    filling_ = true;
    for (int row = 0; row < lstCategories->count(); ++row) {
        QListWidgetItem* item = lstCategories->item(row);
        const int category = item->data(Qt::UserRole).toInt();
        const int count = questionsIn(*source_, exam, category);
        item->setText(categoryLine(drillpool::categoryName(source_->pool, category),
                                   standingOf(*source_, category), count));
        // A category without questions here cannot be drilled: shown, but not offered.
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable;
        if (count > 0)
            flags |= Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        item->setFlags(flags);
    }
    filling_ = false;

    const DrillChoice chosen = choice();
    matching_ = matchingCount(*source_, chosen);
    cmdStart->setEnabled(matching_ > 0);
    if (source_->pool.questions.empty()) {
        lblMatching->setText(QStringLiteral("No drill can start: the question bank holds no "
                                            "questions."));
    } else if (chosen.categories.empty()) {
        lblMatching->setText(QStringLiteral("No drill can start: tick at least one category "
                                            "that has questions."));
    } else if (matching_ == 0 && chosen.missedOnly) {
        lblMatching->setText(QStringLiteral("No drill can start: no question of the ticked "
                                            "categories was answered wrongly or left unanswered "
                                            "before."));
    } else if (matching_ == 0) {
        lblMatching->setText(QStringLiteral("No drill can start: the ticked categories have no "
                                            "questions here."));
    } else {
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
    std::mt19937_64 engine = drillEngine(session_);
    session_.startDrill(drawDrill(*source_, choice(), engine));
    namespace Forms = platform::Forms;
    // A drill still loaded would show its own questions; every drill starts afresh.
    Forms::unload(windows::frmDrill);
    if (Forms::show(windows::frmDrill) == nullptr) {
        session_.endDrill();
        return;
    }
    Forms::hide(windows::Form1);
    Forms::unload(formId());
}

void frmDrillSetup::cmdCancel_Click() {
    platform::Forms::unload(formId());
    platform::Forms::show(windows::Form1);
}

} // namespace drill
