#pragma once

#include <QString>

#include <cstddef>
#include <vector>

// How alike two question stems are: the Jaccard index of their sets of word triples
// (3-shingles). A stem is lower-cased and cut into words at every character that is not
// a letter or a digit, so punctuation, line breaks and capitals do not count; a stem of
// fewer than three words is one shingle of all its words. Two stems that differ only in a
// word or two share most of their triples, while stems that merely share phrases ("Which
// two", "Refer to the exhibit") share few of them.
namespace bankbuilder {

// The stem's word triples, each as a hash, sorted and without repeats.
using Shingles = std::vector<std::size_t>;

Shingles stemShingles(const QString& stem);

// |a ∩ b| / |a ∪ b|, from 0 (nothing shared) to 1 (the same triples); 0 when both are empty.
double jaccard(const Shingles& a, const Shingles& b);

// The similarity from which the builder refuses a stem as too close to another's.
inline constexpr double kStemSimilarityLimit = 0.3;

} // namespace bankbuilder
