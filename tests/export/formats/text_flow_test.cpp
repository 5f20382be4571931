// Paragraphs and tables of the engine base written by the plain-text engine: each line and
// cell lands on its grid row and column, and what does not fit a page continues on the next.
#include "tests/export/formats/text_fixture.h"

namespace ox_test {
namespace {

std::string TrimRight(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

TEST(TextFlow, ParagraphsAndTablesLandOnTheGridPageByPage) {
  ToxTextEngine engine;
  platform::TMemoryStream out;
  PrepareTextEngine(engine, 20, 4);
  engine.Preferences().SetOutputToUserStream(true);
  engine.SetUserStream(&out);
  engine.SetColumnSpacing(0);
  engine.SetInsertPageBreaks(false);
  const platform::TSize cell = PinnedCell();
  RunPages(engine, 1, [&](Integer) {
    engine.TextFormatting().SetLeftIndent(cell.cx);
    engine.BeginPara();
    // Wrapped into 19 cells: three lines.
    engine.TextOut(u"one two three four five six seven eight nine ten");
    engine.EndPara();
    auto* columns = engine.BeginTable(2 * cell.cx, 3 * cell.cy, 2);  // below the paragraph
    (*columns)[0]->SetWidth(6 * cell.cx);
    (*columns)[1]->SetWidth(8 * cell.cx);
    for (const char16_t* row : {u"1", u"2", u"3"}) {
      engine.NewRow(cell.cy);
      engine.TextOut(0, UnicodeString(u"a") + row);
      engine.TextOut(1, UnicodeString(u"b") + row);
    }
    engine.EndTable();  // one row on page 1, two on page 2
  });
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(std::string(static_cast<const char*>(out.Memory()), static_cast<std::size_t>(out.Size()))))
    lines.push_back(TrimRight(line));
  const std::vector<std::string> expected = {
      " one two three four", " five six seven", " eight nine ten", "  a1    b1", "--------------------",
      "  a2    b2",          "  a3    b3",      "",                "",           "--------------------",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace ox_test
