// Pages chosen by PagesToRender, and the variables replaced in text (with a fixed clock).
#include <gtest/gtest.h>

#include <map>

#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

// The expected pages must be listed in ascending order, as the test collects them by counting up.
struct RangeCase {
  std::string text;
  std::vector<Integer> pages;  // of 1 .. 9
};

// An empty text selects every page, but a text whose entries are all skipped, such as "abc",
// selects none. A reversed range is empty and is not swapped. For "0,10" the result shows only
// that no page from 1 to 9 is chosen, as page 10 is not asked about.
TEST(PagesToRender, EntriesChooseNumbersAndRanges) {
  const RangeCase cases[] = {
      {"", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"1,3,5-7", {1, 3, 5, 6, 7}},
      {"2 4", {2, 4}},
      {"1,x2,3", {1, 3}},  // an entry with a letter is skipped
      {"8-", {8, 9}},      // open ranges
      {"-2", {1, 2}},
      {"-", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"7-5", {}},
      {"\"1,2\",,4", {4}},  // quotes group "1,2" into one entry, which is skipped
      {"0,10", {}},
      {"abc", {}},
  };
  for (const RangeCase& c : cases) {
    // A new engine for each case keeps an earlier selection from showing through.
    TSpyEngine engine;
    engine.SetPagesToRender(c.text);
    std::vector<Integer> pages;
    for (Integer p = 1; p <= 9; ++p)
      if (engine.IsPageToRender(p)) pages.push_back(p);
    EXPECT_EQ(pages, c.pages) << '"' << c.text << '"';
  }
}

// Unlike an entry with letters, which is skipped, these texts must throw. The eleven-digit number
// is too large for a 32-bit integer.
TEST(PagesToRender, AMalformedEntryIsRefusedWhenSetAndTheOldValueStays) {
  TSpyEngine engine;
  engine.SetPagesToRender("2");
  for (const std::string bad : {"1-2-3", "99999999999", "3--", "2,--4"}) {
    try {
      engine.SetPagesToRender(bad);
      // Reached only if the setter returned normally.
      ADD_FAILURE() << bad << " was taken";
    } catch (const platform::EConvertError& error) {
      EXPECT_NE(error.Message().find("is not a valid page range"), std::string::npos) << bad;
    }
    EXPECT_EQ(engine.PagesToRender(), "2");
    // Page 1 staying out shows that the selection in effect is kept too, not just its text.
    EXPECT_FALSE(engine.IsPageToRender(1));
  }
}

// BeginDoc and two calls of NewPage make three pages. Page 1 must never reach the writer, and the
// open end must still include page 3.
TEST(PagesToRender, AnOpenRangeRendersToTheLastPage) {
  TSpyEngine engine;
  engine.Preferences().SetOutputToUserStream(true);
  engine.SetPagesToRender("2-");
  engine.BeginDoc();
  engine.NewPage();
  engine.NewPage();
  engine.EndDoc();
  EXPECT_EQ(std::count(engine.log.begin(), engine.log.end(), "StartPage 1"), 0);
  EXPECT_EQ(std::count(engine.log.begin(), engine.log.end(), "StartPage 3"), 1);
  EXPECT_EQ(engine.EngineStatus(), esFinished);
}

// Fixes the clock and the document's details for each test. The clock hooks are global to the
// process, so the destructor puts back those found at the start, even if a test has set others in
// between.
class TextVariables : public ::testing::Test {
 protected:
  TextVariables() {
    // Thursday, 7 March 2024, 14:05:09.
    previous_ = platform::SetClockHooks({[] { return platform::TSystemTimeParts{2024, 3, 7, 14, 5, 9}; }, {}, {}});
    engine.Preferences().SetOutputToUserStream(true);
    engine.DocInfo().SetAuthor(u"Ann Author");
    engine.DocInfo().SetTitle(u"The Title");
    engine.DocInfo().SetCreator(u"Creator");
    engine.DocInfo().SetSubject(u"Subject");
  }
  ~TextVariables() override { platform::SetClockHooks(previous_); }

  // With pages false, the page variables are left in the text as they stand.
  std::string Replace(const UnicodeString& text, bool pages = true) { return Narrow(engine.ReplaceTextVariables(text, pages)); }

  TSpyEngine engine;

 private:
  platform::ClockHooks previous_;
};

TEST_F(TextVariables, DateTimeDocumentAndPageVariables) {
  struct Case {
    UnicodeString text;
    bool pages;
    std::string result;
  };
  engine.BeginDoc();
  engine.NewPage();
  engine.NewPage();
  // The last page made is 3, so the expected "page 2 of 3" proves that the number comes from the
  // working page.
  engine.SetWorkingPage(2);
  const Case cases[] = {
      {u"<%ShortDate%>", true, "3/7/2024"},
      {u"<%shorttime%>", true, "2:05 PM"},
      {u"<%LongDate%>", true, "Thursday, March 7, 2024"},
      {u"<%LONGTIME%>", true, "2:05:09 PM"},
      {u"by <%Author%>: <%Title%> (<%Creator%>, <%Subject%>)", true, "by Ann Author: The Title (Creator, Subject)"},
      {u"page <%pg#%> of <%PgCnt%>", true, "page 2 of 3"},
      {u"page <%Pg#%> of <%PgCnt%>", false, "page <%Pg#%> of <%PgCnt%>"},
      {u"<%Unknown%> stays without a handler", true, "<%Unknown%> stays without a handler"},
      {u"", true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Replace(c.text, c.pages), c.result) << Narrow(c.text);
  // The switch also stops document variables, which the same engine replaced just before.
  engine.Preferences().SetCalculateVariables(false);
  EXPECT_EQ(Replace(u"<%Pg#%> <%Author%>"), "<%Pg#%> <%Author%>");
  engine.EndDoc();
}

// Hours 0 and 12 both show as 12, told apart by AM and PM. The clock parts hold no weekday, so its
// name has to be worked out from the date.
TEST_F(TextVariables, TheTimeInTheMorningAndAroundMidnight) {
  const std::pair<platform::TSystemTimeParts, std::string> cases[] = {
      {{2023, 12, 31, 0, 0, 0}, "Sunday, December 31, 2023 12:00:00 AM 12/31/2023"},
      {{2000, 1, 1, 9, 30, 5}, "Saturday, January 1, 2000 9:30:05 AM 1/1/2000"},
      {{1999, 2, 28, 12, 1, 59}, "Sunday, February 28, 1999 12:01:59 PM 2/28/1999"},
  };
  for (const auto& [time, text] : cases) {
    // The copy made in the capture is needed because a lambda could not capture a structured
    // binding directly before C++20. The fixture restores the clock afterwards.
    platform::SetClockHooks({[t = time] { return t; }, {}, {}});
    EXPECT_EQ(Replace(u"<%LongDate%> <%LongTime%> <%ShortDate%>"), text);
  }
}

// The handler counts its calls by name and gives values that contain variables themselves, so a
// second pass over the result would show up in the text or in the counts.
TEST_F(TextVariables, EachUserVariableIsAskedOnceAndItsValueIsNeverExpandedAgain) {
  std::map<std::string, int> asked;
  engine.OnCalcVariables = [&](platform::TObject* sender, const UnicodeString& name, UnicodeString& value) {
    EXPECT_EQ(sender, &engine);
    ++asked[Narrow(name)];
    // The comparison here is exact. If "<%NAME%>" were asked for separately it would match nothing
    // and come out empty, so the expected text proves that the first answer is reused.
    if (name == u"Name") value = u"Zoe";
    if (name == u"Loop") value = u"[<%Loop%>]";
    if (name == u"A") value = u"<%B%>";
  };
  struct Case {
    UnicodeString text;
    std::string result;
  };
  const Case cases[] = {
      {u"Hi <%Name%>, <%NAME%>!", "Hi Zoe, Zoe!"},  // one call; names compare without case
      {u"<%Other%>x", "x"},                          // unknown to the handler: empty
      {u"<%Loop%><%Loop%>", "[<%Loop%>][<%Loop%>]"}, // a value holding itself does not grow
      {u"<%A%>", "<%B%>"},                           // nor is a variable inside a value asked for
      {u"<%%> and <%Pg#%>", "<%%> and <%Pg#%>"},     // no name; a page variable is not the handler's
      {u"<%a<%Name%>", "<%aZoe"},                    // the last "<%" before "%>" starts the variable
      {u"50%> done <%", "50%> done <%"},
  };
  for (const Case& c : cases) {
    // Counts start afresh, as a name may be asked for again in another case.
    asked.clear();
    // Pages are off, so "<%Pg#%>" must stay in the text and must not be passed to the handler.
    EXPECT_EQ(Replace(c.text, false), c.result) << Narrow(c.text);
    for (const auto& [name, count] : asked) EXPECT_EQ(count, 1) << name;
  }
  EXPECT_EQ(asked.count("B"), 0u);
}

}  // namespace
}  // namespace ox_test
