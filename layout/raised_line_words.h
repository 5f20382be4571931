// A line taller than what a page shows of it (a picture reaching below the page) keeps its words
// on its baseline at the picture's foot, which the page may not show. While a TZTRaisedLineWords
// lives, the drawing items of such a line that fit in the part shown and reach below it are moved
// up so that they end at its bottom, readable there beside the picture; the items taller than the
// part shown (the picture itself) and floating boxes stay. Its end puts every item back.
#pragma once

#include <utility>
#include <vector>

#include "layout/draw_items.h"

namespace zt {

class TZTRaisedLineWords {
 public:
  TZTRaisedLineWords() = default;
  // The line starting at drawing item lineStart of `items`, shown down to document y `bottom`
  // (exclusive); nothing moves for an index outside the list or a line that ends above `bottom`.
  TZTRaisedLineWords(TZTDrawLines& items, Integer lineStart, Integer bottom);
  ~TZTRaisedLineWords();
  TZTRaisedLineWords(const TZTRaisedLineWords&) = delete;
  TZTRaisedLineWords& operator=(const TZTRaisedLineWords&) = delete;

 private:
  TZTDrawLines* items_ = nullptr;
  std::vector<std::pair<Integer, Integer>> moved_;  // drawing item, its own top
};

}  // namespace zt
