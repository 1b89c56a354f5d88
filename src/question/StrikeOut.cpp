#include "question/StrikeOut.h"

#include "data/BankError.h"
#include "data/Connection.h"
#include "data/StruckChoices.h"
#include "platform/Controls.h"
#include "question/QuestionPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShortcut>

namespace question {
namespace {

// How far a struck choice's text goes from its colour towards its ground: far enough to
// read as set aside, not so far that it cannot be read (about 5.7:1 for black on white).
constexpr double kDimming = 0.4;

int blend(int from, int to) {
    return static_cast<int>(from + (to - from) * kDimming + 0.5);
}

} // namespace

StrikeOut::StrikeOut(QuestionPanel& panel, QWidget& window) : QObject(&panel), panel_(panel) {
    for (std::size_t k = 0; k < 4; ++k) {
        const int choice = static_cast<int>(k) + 1;
        watch(panel_.markBoxes()[k], choice);
        watch(panel_.optionButtons()[k], choice);
        watch(panel_.choiceLetters()[k], choice);
        watch(panel_.choiceBoxes()[k], choice);
        watch(panel_.choiceBoxes()[k]->viewport(), choice);
    }
    addKeys(window);
}

void StrikeOut::watch(QObject* part, int k) {
    if (part == nullptr)
        return;
    parts_[part] = k;
    part->installEventFilter(this);
}

// Shift with a choice's key. A key sequence rather than the window's key handler, so that
// the digits match as the keyboard has them: on most layouts Shift+1 types "!", which
// Qt's shortcuts still know as Shift+1. Where a digit needs Shift (AZERTY), Shift with
// its key types the digit, which chooses as before.
void StrikeOut::addKeys(QWidget& window) {
    for (int k = 1; k <= 4; ++k) {
        for (const Qt::Key key :
             {static_cast<Qt::Key>(Qt::Key_1 + k - 1), static_cast<Qt::Key>(Qt::Key_A + k - 1)}) {
            auto* shortcut = new QShortcut(QKeyCombination(Qt::ShiftModifier, key), &window);
            shortcut->setAutoRepeat(false);
            connect(shortcut, &QShortcut::activated, this, [this, k] {
                // What is typed into a text field stays there.
                if (!platform::takesTyping(QApplication::focusWidget()))
                    toggle(k);
            });
        }
    }
}

void StrikeOut::keepInBank(int exam) {
    bankExam_ = exam;
    unstored_ = false;
}

void StrikeOut::showQuestion(int exam, qlonglong id) {
    shown_ = QuestionKey(exam, id);
    drawChoices();
}

void StrikeOut::showNoQuestion() {
    shown_.reset();
    drawChoices();
}

bool StrikeOut::toggle(int k) {
    if (!shown_ || k < 1 || k > 4)
        return false;
    const QAbstractButton* control = panel_.choiceControl(k);
    if (control == nullptr || !control->isEnabled())
        return false;
    const QuestionKey question = *shown_;
    std::set<int>& strikes = struck_[question];
    const bool struck = strikes.insert(k).second;
    if (!struck)
        strikes.erase(k);
    if (strikes.empty())
        struck_.erase(question);
    drawChoice(static_cast<std::size_t>(k - 1));
    store(question, k, struck);
    return true;
}

bool StrikeOut::isStruck(int k) const {
    const std::set<int>* strikes = shownStrikes();
    return strikes != nullptr && strikes->count(k) != 0;
}

void StrikeOut::clear() {
    struck_.clear();
    drawChoices();
}

const std::set<int>* StrikeOut::shownStrikes() const {
    if (!shown_)
        return nullptr;
    const auto found = struck_.find(*shown_);
    return found == struck_.end() ? nullptr : &found->second;
}

QColor StrikeOut::dimmedText(const QPalette& palette, QPalette::ColorGroup group) {
    const QColor text = palette.color(group, QPalette::Text).toRgb();
    const QColor ground = palette.color(group, QPalette::Base).toRgb();
    return QColor(blend(text.red(), ground.red()), blend(text.green(), ground.green()),
                  blend(text.blue(), ground.blue()));
}

QString StrikeOut::spokenNote() {
    return QStringLiteral("struck out");
}

void StrikeOut::drawChoices() {
    for (std::size_t k = 0; k < 4; ++k)
        drawChoice(k);
}

// The text's font and colour are set on its box; the colour is worked out from the panel's
// palette, the one the box would have of its own, so a change of scheme is followed.
void StrikeOut::drawChoice(std::size_t k) {
    const int choice = static_cast<int>(k) + 1;
    const bool struck = isStruck(choice);
    QPlainTextEdit* box = panel_.choiceBoxes()[k];
    drawing_ = true;
    QFont font = box->font();
    if (font.strikeOut() != struck) {
        font.setStrikeOut(struck);
        box->setFont(font);
    }
    // A box never struck keeps the palette it inherits, untouched.
    if (struck || box->palette().isBrushSet(QPalette::Active, QPalette::Text)) {
        const QPalette& ground = panel_.palette();
        QPalette colours = box->palette();
        bool changed = false;
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor wanted =
                struck ? dimmedText(ground, group) : ground.color(group, QPalette::Text);
            if (colours.color(group, QPalette::Text) != wanted ||
                !colours.isBrushSet(group, QPalette::Text)) {
                colours.setColor(group, QPalette::Text, wanted);
                changed = true;
            }
        }
        if (changed)
            box->setPalette(colours);
    }
    panel_.setChoiceNote(choice, struck ? spokenNote() : QString());
    drawing_ = false;
}

void StrikeOut::store(const QuestionKey& question, int k, bool struck) {
    if (bankExam_ == 0 || question.first != bankExam_)
        return;
    try {
        data::Connection bank = data::Connection::open();
        // A bank that cannot be written is not tried: the strikes live on in the window.
        if (bank.database().isReadOnly()) {
            unstored_ = true;
            return;
        }
        if (unstored_) {
            data::struck_choices::Struck all;
            for (const auto& [key, choices] : struck_) {
                if (key.first == bankExam_)
                    all[key.second] = choices;
            }
            data::struck_choices::replace(bank, bankExam_, all);
        } else {
            data::struck_choices::set(bank, bankExam_, question.second, k, struck);
        }
        unstored_ = false;
    } catch (const data::BankError&) {
        // Nobody is told: the strike is shown all the same, and kept for the attempt.
        unstored_ = true;
    }
}

bool StrikeOut::eventFilter(QObject* watched, QEvent* event) {
    const auto part = parts_.find(watched);
    if (part == parts_.end())
        return QObject::eventFilter(watched, event);
    const int k = part->second;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            toggle(k);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            return true;
        break;
    case QEvent::ContextMenu:
        // A right-click has struck the choice as it was pressed; the Menu key strikes the
        // choice that has the focus. The text box's own menu is not offered.
        if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Mouse)
            toggle(k);
        return true;
    case QEvent::PaletteChange:
    case QEvent::FontChange:
        // Someone else set the box's look (a scheme, a text size): the strike stays drawn.
        if (!drawing_ && watched == panel_.choiceBoxes()[static_cast<std::size_t>(k - 1)])
            drawChoice(static_cast<std::size_t>(k - 1));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace question
