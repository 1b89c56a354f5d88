#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <utility>

class QWidget;

namespace question {

class QuestionPanel;

// Choices the candidate has ruled out, struck out: a right-click on a choice (its box, its
// letter or its text), the Menu key on it, or Shift with its key (Shift+1 to Shift+4,
// Shift+A to Shift+D) strikes it out, and the same again restores it. A struck choice's
// text is drawn struck through and dimmed, and a screen reader hears "struck out" with
// it. It is only an aid to the eye: it marks nothing, clears no mark, and the choice can
// still be chosen.
//
// The strikes are kept per question (by exam and ID, wherever the question stands in the
// window's order) for as long as this object lives. In the exam window they are also
// written to the question bank as they change (keepInBank); a bank that cannot take them
// (read-only, in use) is not told about, since the window still shows them, and the next
// change that can be stored writes them all.
class StrikeOut final : public QObject {
    Q_OBJECT
public:
    // The keys are taken on `window`; the choices are the panel's.
    StrikeOut(QuestionPanel& panel, QWidget& window);

    // From now on the strikes are stored in the bank as the exam's attempt.
    void keepInBank(int exam);

    // The question on screen: its struck choices are drawn struck.
    void showQuestion(int exam, qlonglong id);
    void showNoQuestion();

    // Strikes choice k (1 to 4) of the question shown out, or restores it; false when
    // there is no question or its choice takes no click now (disabled).
    bool toggle(int k);
    bool isStruck(int k) const;
    // Forgets every strike (a new run of the drill).
    void clear();

    // The colour of a struck choice's text: its text colour taken well towards its ground,
    // so that it reads as set aside and stays legible in any scheme.
    static QColor dimmedText(const QPalette& palette, QPalette::ColorGroup group);
    // What a screen reader hears after a struck choice's name and state.
    static QString spokenNote();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QuestionKey = std::pair<int, qlonglong>; // exam, ID
    void addKeys(QWidget& window);
    void watch(QObject* part, int k);
    void drawChoices();
    void drawChoice(std::size_t k);
    void store(const QuestionKey& question, int k, bool struck);
    const std::set<int>* shownStrikes() const;

    QuestionPanel& panel_;
    // The parts of each choice that take a right-click, by the choice (1 to 4).
    std::map<const QObject*, int> parts_;
    std::map<QuestionKey, std::set<int>> struck_;
    std::optional<QuestionKey> shown_;
    int bankExam_ = 0; // 0: in memory only
    bool unstored_ = false;
    bool drawing_ = false;
};

} // namespace question
