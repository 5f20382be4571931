// Visual reordering of right-to-left text: one row per case, logical text in, visual text out.
// Hebrew letters are written as \u05xx; "abc" stands for left-to-right words.
#include <gtest/gtest.h>

#include <algorithm>

#include "export/core/engine/document_engine.h"
#include "export/core/support/right_to_left.h"
#include "platform/rtl/codepage.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

using namespace ox;

// Alef, bet, gimel; the word shalom and its letters reversed.
constexpr char16_t kA = u'\u05D0', kB = u'\u05D1', kG = u'\u05D2';
const UnicodeString kShalom = u"\u05E9\u05DC\u05D5\u05DD";
const UnicodeString kMolash = u"\u05DD\u05D5\u05DC\u05E9";

// Joins the parts in the order given and reorders nothing, so a row can spell its text piece by
// piece in the order the characters are stored.
UnicodeString S(std::initializer_list<UnicodeString> parts) {
  UnicodeString text;
  for (const UnicodeString& part : parts) text += part;
  return text;
}
// Makes a one-character string, because the list S takes holds strings and not single code units.
UnicodeString C(char16_t c) { return UnicodeString(1, c); }

// The name is what a failing row is reported by; logical is the input and visual the exact
// expected output.
struct ReorderCase {
  const char* name;
  UnicodeString logical, visual;
};

// In the row with shalom, a space and 123, the whole text is one stretch: its pieces are put in
// reverse order and the letters of the word are reversed too, but the digits keep theirs, giving
// 123, space, molash.
TEST(ReorderRightToLeft, TableOfCases) {
  const ReorderCase cases[] = {
      {"empty", u"", u""},
      {"no right-to-left text stays as it is", u"abc 12,5% (x) [y] $7", u"abc 12,5% (x) [y] $7"},
      {"word, space, number: number first", S({kShalom, u" 123"}), S({u"123 ", kMolash})},
      {"two words swap and reverse", S({kShalom, u" ", C(kA), C(kB)}), S({C(kB), C(kA), u" ", kMolash})},
      {"number with separators keeps its order", S({C(kA), u" 1,234.5 ", C(kB)}), S({C(kB), u" 1,234.5 ", C(kA)})},
      {"time and date separators", S({C(kA), u" 12:30 1/2 ", C(kB)}), S({C(kB), u" 1/2 12:30 ", C(kA)})},
      {"percent at the very end is kept after its digits", S({kShalom, u" 50%"}), S({u"50% ", kMolash})},
      {"separator at the very end stays at the end", S({kShalom, u" 7,"}), S({u"7 ", kMolash, u","})},
      {"brackets in the stretch are mirrored", S({C(kA), u" (", C(kB), u") ", C(kG)}),
       S({C(kG), u" (", C(kB), u") ", C(kA)})},
      {"no mirroring in the last two characters", S({C(kA), u" (", C(kB), u")"}), S({C(kB), u") ", C(kA), u")"})},
      {"left-to-right word keeps its place in front", S({u"abc ", kShalom}), S({u"abc ", kMolash})},
      {"left-to-right word after the stretch", S({kShalom, u" abc"}), S({kMolash, u" abc"})},
      {"number in front of the stretch", S({u"12 ", kShalom}), S({u"12 ", kMolash})},
      {"currency sign leads its number", S({kShalom, u" $100"}), S({u"$100 ", kMolash})},
      {"currency sign without a number is kept", S({C(kA), u" $ ", C(kB)}), S({C(kB), u"  $", C(kA)})},
      {"digits between letters", S({C(kA), u"12", C(kB)}), S({C(kB), u"12", C(kA)})},
      {"Arabic letters", u"\u0645\u0631\u062D\u0628\u0627 2", u"2 \u0627\u0628\u062D\u0631\u0645"},
      {"presentation forms count as right-to-left", u"\uFB50\uFE70", u"\uFE70\uFB50"},
  };
  for (const ReorderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const UnicodeString visual = ReorderRightToLeftText(c.logical);
    // Both sides are converted to UTF-8 before the comparison, so it is made on byte strings that
    // a failure can print.
    EXPECT_EQ(platform::UTF16ToUTF8(visual), platform::UTF16ToUTF8(c.visual));
    // Every character once: the same multiset of code units, brackets counted as pairs.
    UnicodeString a = c.logical, b = visual;
    // Mirroring may turn an opening bracket into a closing one, so both are folded into one
    // character first. The row about the last two characters needs this: it goes in with one of
    // each and comes out with two closing brackets.
    for (UnicodeString* s : {&a, &b})
      for (char16_t& ch : *s)
        if (ch == u')') ch = u'(';
    // Sorting takes the order out of the comparison; what is left fails when a character was lost
    // or doubled.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
  }
}

// The separators passed in decide what belongs to a number: with point and comma exchanged,
// 1.234,5 stays in one piece while the letters around it change places.
TEST(ReorderRightToLeft, OtherSeparatorsFromTheSettings) {
  ToxNumberSeparators german;
  german.ThousandSeparator = u'.';
  german.DecimalSeparator = u',';
  EXPECT_EQ(ReorderRightToLeftText(S({C(kA), u" 1.234,5 ", C(kB)}), german), S({C(kB), u" 1.234,5 ", C(kA)}));
}

TEST(ReorderRightToLeft, TheEngineAnswersThroughItsOverridableOperation) {
  TSpyEngine engine;
  const UnicodeString text = S({kShalom, u" 123"});
  EXPECT_EQ(engine.ReorderRightToLeft(text), S({u"123 ", kMolash}));
}

}  // namespace
}  // namespace ox_test
