// The plain-text engine's files for a table of small documents and settings, compared byte for
// byte with tests/export/formats/golden/text/<document>-<settings>.txt (one file per page:
// ...-<page>.txt). Run with ZT_UPDATE_GOLDEN=1 to write them again.
#include <filesystem>
#include <functional>

#include "tests/export/formats/text_fixture.h"
#include "tests/support/golden_text.h"
#include "tests/support/source_paths.h"

namespace ox_test {
namespace {

struct Document {
  const char* name;
  Integer pages;
  std::function<void(ToxTextEngine&, Integer page)> draw;
};

struct Settings {
  const char* name;
  std::function<void(ToxTextEngine&)> apply;
};

// Pages of 20 x 8 cells.
const Document kDocuments[] = {
    {"report", 2,
     [](ToxTextEngine& e, Integer page) {
       if (page == 1) {
         TextAtCell(e, 2, 0, u"Quarterly Report");
         TextAtCell(e, 0, 2, u"Item");
         TextAtCell(e, 8, 2, u"Count");
         TextAtCell(e, 14, 2, u"Price");
         TextAtCell(e, 0, 3, u"Apples");
         TextAtCell(e, 8, 3, u"12");
         TextAtCell(e, 14, 3, u"1.50");
         TextAtCell(e, 0, 4, u"Pears");
         TextAtCell(e, 8, 4, u"7");
         TextAtCell(e, 14, 4, u"0.80");
         TextAtCell(e, 0, 6, u"Total: 19");
         TextAtCell(e, 0, 7, u"Note on the last row");
       } else {
         TextAtCell(e, 0, 0, u"Page <%Pg#%> of <%PgCnt%>");
         TextAtCell(e, 0, 2, u"Gr\u00FC\u00DFe, \u20AC and \u0416");
         TextAtCell(e, 15, 5, u"end");
       }
     }},
    {"overlap", 1,
     [](ToxTextEngine& e, Integer) {
       TextAtCell(e, 0, 1, u"abcdefghij");
       TextAtCell(e, 3, 1, u"XYZ");
       TextAtCell(e, 12.4, 1.2, u"right");
       TextAtCell(e, 6, 0.5, u"mid");
       TextAtCell(e, 17, 3, u"far");
     }},
};

const Settings kSettings[] = {
    {"grid", [](ToxTextEngine&) {}},
    {"grid-spacing0", [](ToxTextEngine& e) { e.SetColumnSpacing(0); }},
    {"grid-spacing-1", [](ToxTextEngine& e) { e.SetColumnSpacing(-1); }},
    {"blank1", [](ToxTextEngine& e) { e.SetLineSpacing(lsOneBlank); }},
    {"separator", [](ToxTextEngine& e) { e.SetUseSeparator(true); }},
    {"separator-semicolon-spacing-1",
     [](ToxTextEngine& e) {
       e.SetUseSeparator(true);
       e.SetSeparator(u';');
       e.SetColumnSpacing(-1);
     }},
    {"no-end-lines", [](ToxTextEngine& e) { e.SetPageEndLines(false); }},
    {"no-breaks", [](ToxTextEngine& e) { e.SetInsertPageBreaks(false); }},
    {"per-page", [](ToxTextEngine& e) { e.SetSingleFile(false); }},
    {"continuous", [](ToxTextEngine& e) { e.SetContinuousMode(true); }},
    {"continuous-per-page",
     [](ToxTextEngine& e) {
       e.SetContinuousMode(true);
       e.SetSingleFile(false);
     }},
};

std::filesystem::path GoldenTextPath(const std::string& name) {
  return std::filesystem::path(zt::source_paths::SourceDir()) / "tests" / "export" / "formats" / "golden" / "text" / (name + ".txt");
}

TEST(TextGolden, EveryDocumentInEverySetting) {
  for (const Document& document : kDocuments) {
    for (const Settings& settings : kSettings) {
      const std::string name = std::string(document.name) + "-" + settings.name;
      SCOPED_TRACE(name);
      zt_test::TempDir folder;
      ToxTextEngine engine;
      PrepareTextEngine(engine, 20, 8);
      settings.apply(engine);
      engine.SetFileName(folder.File("out"));
      std::vector<std::string> files;
      RecordOutputFiles(engine, files);
      RunPages(engine, document.pages, [&](Integer page) { document.draw(engine, page); });
      ASSERT_EQ(engine.EngineStatus(), esFinished);
      if (engine.SingleFile()) {
        ASSERT_EQ(files.size(), 1u);
        zt_test::ExpectMatchesGoldenBytes(ReadFile(files[0]), GoldenTextPath(name));
      } else {
        ASSERT_EQ(files.size(), static_cast<std::size_t>(document.pages));
        for (std::size_t page = 0; page < files.size(); ++page)
          zt_test::ExpectMatchesGoldenBytes(ReadFile(files[page]), GoldenTextPath(name + "-" + std::to_string(page + 1)));
      }
    }
  }
}

}  // namespace
}  // namespace ox_test
