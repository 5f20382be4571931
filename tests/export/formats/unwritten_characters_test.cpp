// The sheet and plain-text engines write text in an 8-bit code page: what it lacks becomes "?",
// and the engine says so once per document in its content warnings, with the count and the
// first characters lost with their pages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "export/formats/sheets/binary_sheet_engines.h"
#include "export/formats/sheets/excel_objects.h"
#include "export/formats/sheets/text_sheet_engines.h"
#include "tests/export/formats/sheet_fixture.h"
#include "tests/export/formats/text_fixture.h"

namespace ox_test {
namespace {

struct EngineCase {
  const char* name;
  const char* codePage;  // the one its text is written in
  std::function<std::unique_ptr<ToxCustomDocumentEngine>(platform::TStream&)> make;
};

template <class Engine>
std::unique_ptr<ToxCustomDocumentEngine> SheetEngine(platform::TStream& out) {
  auto engine = std::make_unique<Engine>();
  PrepareSheetEngine(*engine, &out);
  return engine;
}

std::unique_ptr<ToxCustomDocumentEngine> TextEngine(platform::TStream& out) {
  auto engine = std::make_unique<ToxTextEngine>();
  PrepareTextEngine(*engine, 60, 20);
  engine->Preferences().SetOutputToUserStream(true);
  engine->SetUserStream(&out);
  return engine;
}

const EngineCase kEngines[] = {
    {"XLS", "1252", SheetEngine<ToxExcelEngine>},      {"SYLK", "1252", SheetEngine<ToxSYLKEngine>},
    {"DIF", "1252", SheetEngine<ToxDIFEngine>},        {"WK1", "850", SheetEngine<ToxLotusEngine>},
    {"WB1", "1252", SheetEngine<ToxQuattroProEngine>}, {"text", "1252", TextEngine},
};

// Two pages; each line in a text item of its own, one line below the other.
std::vector<std::string> Warnings(const EngineCase& c, const std::vector<std::u16string>& page1,
                                  const std::vector<std::u16string>& page2, std::string* written = nullptr) {
  platform::TStringStream out;
  std::unique_ptr<ToxCustomDocumentEngine> engine = c.make(out);
  RunPages(*engine, 2, [&](Integer page) {
    double y = 10;
    for (const std::u16string& line : page == 1 ? page1 : page2) {
      engine->TextOut(10, y, line);
      y += 40;
    }
  });
  EXPECT_EQ(engine->EngineStatus(), esFinished) << c.name;
  if (written) *written = out.DataString();
  return engine->ContentWarnings();
}

TEST(UnwrittenCharacters, EachEngineCountsThemOncePerDocumentAndNamesTheFirst) {
  for (const EngineCase& c : kEngines) {
    SCOPED_TRACE(c.name);
    const std::string lacks = " that code page " + std::string(c.codePage) + " lacks ";
    // Cyrillic and Greek letters (the WK1 labels' code page 850 has neither), a character beyond
    // U+FFFF (one character), and Latin-1 letters every one of the code pages has.
    std::string written;
    EXPECT_EQ(Warnings(c, {u"Caf\u00E9 \u041C\u0438\u0440", u"x \u03A9"}, {u"\U0001F600 ok", u"plain"}, &written),
              std::vector<std::string>{"5 characters" + lacks +
                                       "were written as \"?\": U+041C \"\u041C\", U+0438 \"\u0438\", "
                                       "U+0440 \"\u0440\" on page 1 and more"});
    EXPECT_NE(written.find("Caf"), std::string::npos);
    EXPECT_EQ(Warnings(c, {u"\u00C0 la carte"}, {u"\u2116"}),
              std::vector<std::string>{"1 character" + lacks + "was written as \"?\": U+2116 \"\u2116\" on page 2"});
    // A character is named once, with the page it was first lost on.
    EXPECT_EQ(Warnings(c, {u"\u03A9 \u03A9"}, {u"\U0001F600 \u03A9"}),
              std::vector<std::string>{"4 characters" + lacks +
                                       "were written as \"?\": U+03A9 \"\u03A9\" on page 1, "
                                       "U+1F600 \"\U0001F600\" on page 2"});
    EXPECT_EQ(Warnings(c, {u"Caf\u00E9 cr\u00E8me", u"100"}, {u"? stays ?"}), std::vector<std::string>{});
  }
}

// A warning belongs to its document: the next one starts without it.
TEST(UnwrittenCharacters, TheNextDocumentStartsAgain) {
  platform::TStringStream out;
  std::unique_ptr<ToxCustomDocumentEngine> engine = SheetEngine<ToxSYLKEngine>(out);
  RunPages(*engine, 1, [&](Integer) { engine->TextOut(10, 10, u"\u041C"); });
  EXPECT_EQ(engine->ContentWarnings().size(), 1u);
  RunPages(*engine, 1, [&](Integer) { engine->TextOut(10, 10, u"M"); });
  EXPECT_EQ(engine->ContentWarnings(), std::vector<std::string>{});
}

}  // namespace
}  // namespace ox_test
