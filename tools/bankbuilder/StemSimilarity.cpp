/*
 * Reduces a stem to hashed word shingles and scores two stems by their overlap; jaccard's single
 * ordered merge relies on stemShingles returning sorted, repeat-free lists.
 */
#include "bankbuilder/StemSimilarity.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace bankbuilder {
namespace {

// Runs of separators add no empty word, so "Refer to  the exhibit." gives refer, to, the, exhibit.
QStringList words(const QString& stem) {
    QStringList result;
    QString word;
    for (const QChar c : stem) {
        if (c.isLetterOrNumber()) {
            word += c.toLower();
        } else if (!word.isEmpty()) {
            result << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        result << word;
    return result;
}

} // namespace

Shingles stemShingles(const QString& stem) {
    const QStringList list = words(stem);
    Shingles shingles;
    if (list.isEmpty())
        return shingles;
    const qsizetype size = std::min<qsizetype>(3, list.size());
    for (qsizetype first = 0; first + size <= list.size(); ++first)
        shingles.push_back(qHash(list.mid(first, size).join(QLatin1Char(' '))));
    // Sorting and dropping repeats keep jaccard's merge correct and count a triple that occurs
    // twice only once.
    std::sort(shingles.begin(), shingles.end());
    shingles.erase(std::unique(shingles.begin(), shingles.end()), shingles.end());
    return shingles;
}

double jaccard(const Shingles& a, const Shingles& b) {
    // Both empty would make the union below zero.
    if (a.empty() && b.empty())
        return 0.0;
    std::size_t common = 0;
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++common;
            ++i;
            ++j;
        }
    }
    // The union is both sizes less the shared count: 4 and 3 triples with 2 shared give 2 / 5 =
    // 0.4.
    return static_cast<double>(common) / static_cast<double>(a.size() + b.size() - common);
}

} // namespace bankbuilder
