// "Did you mean": the nearest known word to one the author wrote, by edit distance. Letter
// case is ignored, as the definition language and the content tree ignore it; a swap of two
// neighbouring letters counts one edit. A word is suggested only when it is close for its
// length, so that a short word is never answered with an unrelated one.
#pragma once

#include <string>
#include <string_view>

// Insertions, deletions, substitutions and swaps of neighbours needed to turn a into b.
int EditDistance(std::string_view a, std::string_view b);

// The most edits a suggestion for a word of this length may be away: none below 3
// characters, 1 up to 4, 2 up to 8, then 3.
int SuggestionReach(size_t length);

// Offered candidates one by one; keeps the first of the nearest within reach. A candidate
// equal to the word (ignoring case) is no suggestion.
class NearestWord {
  public:
    explicit NearestWord(std::string_view word);
    void Consider(std::string_view candidate);
    // "" when no candidate was near enough.
    const std::string& Best() const { return best_; }

  private:
    std::string word_;
    std::string best_;
    int bestDistance_;
};
