// The rest of a word that a line break of the page cuts at a text item's start or end. A line
// holds only its own piece of a long web address; its links need the whole address.
#pragma once

#include "export/core/engine_types.h"

namespace ox {

struct ToxWordCut {
  // The word's characters on the lines before the item's first character, and whether they
  // reach the word's start (otherwise it begins with characters the page did not say).
  UnicodeString Before;
  bool BeforeWhole = true;
  // The word's characters on the lines after the item's last character, and whether they reach
  // the word's end.
  UnicodeString After;
  bool AfterWhole = true;
};

}  // namespace ox
