// A document's own lines through the plain-text engine, the viewer standing in for the
// page-layout editor: every word arrives as the page shows it.
#include "platform/rtl/codepage.h"
#include "tests/export/formats/document_runs_fixture.h"
#include "tests/export/formats/text_fixture.h"

namespace ox_test {
namespace {

std::string ExportedText(const std::vector<TRunLine>& lines, Integer paraStyle, Integer columnSpacing = 0) {
  TRunsViewer document(lines, paraStyle);
  ToxTextEngine engine;
  platform::TMemoryStream out;
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.Preferences().SetOutputToUserStream(true);
  engine.SetUserStream(&out);
  engine.SetColumnSpacing(columnSpacing);
  document.Export(engine);
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  return std::string(static_cast<const char*>(out.Memory()), static_cast<std::size_t>(out.Size()));
}

TEST(TextDocument, RunsEndingInABlankStayApartFromTheNextWord) {
  struct Case {
    TRunLine runs;
    Integer paraStyle;
    const char* words;
  };
  // A justified line that wraps draws its words and the blank ending a run one by one.
  const std::u16string filler = u"engine chapter viewer note height engine format column engine chapter ";
  const Case cases[] = {
      {{{u"bold ", 2}, {u"regular", 0}}, 0, "bold regular"},
      {{{u"one ", 0}, {u"bold ", 2}, {u"and ", 3}, {u"italic", 0}}, 0, "one bold and italic"},
      {{{u"bold", 2}, {u"face", 0}}, 0, "boldface"},
      {{{filler + u"viewer font. ", 2}, {u"Selection date table shape " + filler + filler, 3}}, kJustified, "font. Selection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    const std::string text = ExportedText({c.runs}, c.paraStyle);
    EXPECT_NE(text.find(c.words), std::string::npos) << text.substr(0, 400);
  }
}

// Columns twice a character wide (the demo's setting) part the items of a line; the runs of a
// word are one item, so the word stays whole.
TEST(TextDocument, AWordOfSeveralRunsStaysWholeInWideColumns) {
  const std::string text =
      ExportedText({{{u"W", 2}, {u"hen the ", 0}, {u"e", 3}, {u"xample ", 0}, {u"Donau", 0}, {u"dampf", 1}, {u"schiff", 3}}},
                   0, 1);
  for (const char* word : {"When the", "example", "Donaudampfschiff"})
    EXPECT_NE(text.find(word), std::string::npos) << word << " in:\n" << text.substr(0, 400);
}

// Runs that touch on a line, across blanks too, take one stretch of columns: a search finds
// the phrase.
TEST(TextDocument, RunsTouchingOnALineTakeOneStretchOfColumns) {
  const std::string text = ExportedText(
      {{{u"W", 2}, {u"hen the ", 0}, {u"e", 3}, {u"xample ends, the ", 0}, {u"under", 1}, {u"lined part too.", 0}}}, 0, 1);
  EXPECT_NE(text.find("When the example ends, the underlined part too."), std::string::npos) << text.substr(0, 400);
}

// Text that looks like the engine's variables is the document's own: no page digits, dates
// or titles take its place.
TEST(TextDocument, TextLikeTheEnginesVariablesStaysAsThePageShowsIt) {
  for (const std::u16string& line : {std::u16string(u"Page <%Pg#%> of <%PgCnt%>"), std::u16string(u"On <%ShortDate%> by <%Title%>")}) {
    const std::string text = ExportedText({{{line, 0}}}, 0);
    const std::string expected = platform::WideToAnsi(line);
    EXPECT_NE(text.find(expected), std::string::npos) << text.substr(0, 400);
  }
}

}  // namespace
}  // namespace ox_test
