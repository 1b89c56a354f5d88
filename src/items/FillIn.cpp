/*
 * Decides a fill-in answer by bringing the typed text and each accepted answer to one comparable
 * form, then returning the index of the first accepted answer equal to it.
 */
#include "items/FillIn.h"

namespace items {

QString comparableAnswer(const QString& text, bool ignoreCase) {
    const QString composed = text.trimmed().normalized(QString::NormalizationForm_C);
    return ignoreCase ? composed.toCaseFolded() : composed;
}

std::optional<int> acceptedAnswer(const data::performance::Question& question,
                                  const QString& typed) {
    const QString given = comparableAnswer(typed, question.ignoreCase);
    // Blank input never matches, not even an accepted answer that is itself blank.
    if (given.isEmpty())
        return std::nullopt;
    for (int i = 0; i < question.answers.size(); ++i) {
        if (comparableAnswer(question.answers[i], question.ignoreCase) == given)
            return i;
    }
    return std::nullopt;
}

} // namespace items
