// Optimal string alignment distance over two rows of the usual table and the one before them.
#include "findings/suggestions.h"

#include <algorithm>
#include <vector>

namespace {

char Folded(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

int EditDistance(std::string_view a, std::string_view b) {
    const size_t n = b.size();
    std::vector<int> before(n + 1), previous(n + 1), current(n + 1);
    for (size_t j = 0; j <= n; ++j)
        previous[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (size_t j = 1; j <= n; ++j) {
            const bool same = Folded(a[i - 1]) == Folded(b[j - 1]);
            int best = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + !same});
            if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) &&
                Folded(a[i - 2]) == Folded(b[j - 1]))
                best = std::min(best, before[j - 2] + 1);
            current[j] = best;
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[n];
}

int SuggestionReach(size_t length) {
    if (length < 3)
        return 0;
    if (length <= 4)
        return 1;
    return length <= 8 ? 2 : 3;
}

NearestWord::NearestWord(std::string_view word)
    : word_(word), bestDistance_(SuggestionReach(word.size()) + 1) {}

void NearestWord::Consider(std::string_view candidate) {
    if (candidate.empty() || word_.empty())
        return;
    // No edit distance can be smaller than the difference in length.
    const size_t gap = candidate.size() > word_.size() ? candidate.size() - word_.size()
                                                       : word_.size() - candidate.size();
    if (static_cast<int>(gap) >= bestDistance_)
        return;
    const int distance = EditDistance(word_, candidate);
    if (distance == 0 || distance >= bestDistance_)
        return;
    bestDistance_ = distance;
    best_ = std::string(candidate);
}
