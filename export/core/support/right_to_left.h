// Visual ordering of a line of logical-order text that holds Hebrew or Arabic, for writers that
// place characters strictly from left to right. A single pass over character classes (not the
// Unicode bidirectional algorithm): runs of right-to-left letters are reversed, numbers keep
// their digit order (with their separators, a leading currency sign and a trailing "%"),
// left-to-right text keeps its place in front of a right-to-left stretch, and paired brackets
// inside a stretch are mirrored (not within the text's last two characters).
//
// What holds: every character of the text is in the result exactly once (mirrored brackets
// count as themselves); a text without right-to-left characters comes back unchanged.
#pragma once

#include "export/core/engine_types.h"

namespace ox {

// The separators that may sit inside a number, and the currency sign that may lead one.
struct ToxNumberSeparators {
  char16_t ThousandSeparator = u',';
  char16_t DecimalSeparator = u'.';
  char16_t TimeSeparator = u':';
  char16_t DateSeparator = u'/';
  UnicodeString CurrencyString = u"$";
};

UnicodeString ReorderRightToLeftText(const UnicodeString& Text, const ToxNumberSeparators& Separators = {});

}  // namespace ox
