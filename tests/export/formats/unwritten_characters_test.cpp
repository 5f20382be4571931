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

// A character beyond U+FFFF is one character, however many code units it takes: one "?", and the
// warning counts the "?" the file holds.
TEST(UnwrittenCharacters, ACharacterBeyondTheBasicPlaneIsOneQuestionMark) {
  for (const EngineCase& c : kEngines) {
    SCOPED_TRACE(c.name);
    std::string written;
    const std::vector<std::string> warnings =
        Warnings(c, {u"S1 emoji \U0001F600 end"}, {u"\U0001F600\U0001F601\U0001F602\U0001F603\U0001F604 \u4E2D\u6587"},
                 &written);
    EXPECT_NE(written.find("S1 emoji ? end"), std::string::npos) << written;
    EXPECT_NE(written.find("????? ??"), std::string::npos) << written;
    EXPECT_EQ(written.find("??????"), std::string::npos) << written;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("8 characters that code page " + std::string(c.codePage) + " lacks"))
        << warnings[0];
  }
}

// Characters that draw nothing (the zero-width space a soft hyphen is drawn as where its line
// does not break, the word joiner, zero-width joiners, the byte-order mark, tags) are left out,
// not written as "?" nor counted; a soft hyphen the page draws at a line break, and typographic
// punctuation, are written as the code page holds them.
TEST(UnwrittenCharacters, WhatDrawsNothingIsLeftOutUncounted) {
  for (const EngineCase& c : kEngines) {
    SCOPED_TRACE(c.name);
    std::string written;
    EXPECT_EQ(Warnings(c, {u"optional\u200Bhyphen word\u2060joiner", u"join\u200Der bom\uFEFFmark"},
                       {u"broken hy\u00AD", u"tag\U000E0041s"}, &written),
              std::vector<std::string>{});
    for (const char* word : {"optionalhyphen", "wordjoiner", "joiner", "bommark", "tags"})
      EXPECT_NE(written.find(word), std::string::npos) << word;
    EXPECT_NE(written.find(std::string("broken hy") + (c.codePage == std::string("850") ? "\xF0" : "\xAD")),
              std::string::npos);
    if (c.codePage == std::string("1252")) {
      EXPECT_EQ(Warnings(c, {u"\u2018q\u2019 don\u2019t \u201Cd\u201D"}, {u"a\u2013b\u2014c\u2026 \u2022 \u20AC"},
                         &written),
                std::vector<std::string>{});
      EXPECT_NE(written.find("\x91q\x92 don\x92t \x93" "d\x94"), std::string::npos);
      EXPECT_NE(written.find("a\x96" "b\x97" "c\x85 \x95 \x80"), std::string::npos);
    }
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
