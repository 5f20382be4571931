// Navigation of PDF files read back by pikepdf (an independent PDF library): outline titles in
// any script come back exactly, also from encrypted files, and the catalog's page mode, page
// layout and viewer preferences and every page's transition read as they were set.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/export/pdf/pdf_test_engine.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace ox_pdf_test {
namespace {

// Opens argv[1] with the password argv[2]; prints "title HEX" (the title's UTF-8 bytes in
// hexadecimal) for every outline entry in tree order, the catalog's navigation entries and each
// page's transition.
const char* const kNavigationScript = R"PY(
import sys
import pikepdf
pdf = pikepdf.open(sys.argv[1], password=sys.argv[2])
with pdf.open_outline() as outline:
    def walk(items):
        for item in items:
            print("title " + item.title.encode("utf-8").hex())
            walk(item.children)
    walk(outline.root)
root = pdf.Root
print("PageMode " + str(root.get("/PageMode")))
print("PageLayout " + str(root.get("/PageLayout")))
prefs = root.get("/ViewerPreferences", pikepdf.Dictionary())
for key in sorted(prefs.keys()):
    print("pref %s %s" % (key, prefs[key]))
for n, page in enumerate(pdf.pages, 1):
    trans = page.obj.get("/Trans")
    fields = " ".join("%s=%s" % (k, trans[k]) for k in sorted(trans.keys())) if trans is not None else "-"
    print("page %d Dur=%s %s" % (n, page.obj.get("/Dur"), fields))
)PY";

// Both tests go the same way: set up `engine`, let Report() write a file and have Python read it
// back, then compare the printed lines. One engine serves all cases of a test, so a setting made
// for one case is still there in the next unless that case sets it again.
class PdfNavigationPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Importing the module in a process of its own shows whether it can be used at all. GTEST_SKIP
    // returns from SetUp, and the test body then does not run.
    const peer::ToolResult probe = peer::RunTool({peer::kPython, "-c", "import pikepdf"});
    if (probe.exitCode != 0) GTEST_SKIP() << "pikepdf is not installed (python3-pikepdf)";
    engine.SetBackgroundColor(platform::clNone);
  }
  // What the script prints about the document drawn by `draw`, opened with `password`.
  std::vector<std::string> Report(const std::string& name, const std::string& password,
                                  const std::function<void(TestPDFEngine&)>& draw) {
    const std::string path = folder.File(name);
    peer::WriteWholeFile(path, engine.Write(draw));
    // With -c Python puts "-c" itself in argv[0], so the path is argv[1] and the password argv[2].
    // The password is passed even when empty, because the script reads argv[2] unconditionally.
    const peer::ToolResult result = peer::RunTool({peer::kPython, "-c", kNavigationScript, path, password});
    // An ASSERT cannot stand in a function that returns a value. After a failure here the lines
    // printed so far are still returned, and the caller's comparison runs on them.
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    std::vector<std::string> lines;
    std::istringstream output(result.output);
    for (std::string line; std::getline(output, line);) lines.push_back(line);
    return lines;
  }
  // Keeps the order of the lines and cuts the prefix off. The match is case-sensitive and only at
  // the start of a line, so "page " does not pick up "PageMode".
  static std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
      if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
    return found;
  }
  static std::string Hex(const std::string& bytes) {
    static const char* const kDigits = "0123456789abcdef";
    std::string hex;
    // The unsigned type of `c` matters: a signed byte from 0x80 up would give a negative index.
    // 0xD0 gives digits 13 and 0, "d0", in lower case as Python's hex() writes it.
    for (const unsigned char c : bytes) hex += {kDigits[c >> 4], kDigits[c & 15]};
    return hex;
  }

  FixedClock clock;
  TestPDFEngine engine;
  peer::TempDir folder;
};

TEST_F(PdfNavigationPeer, OutlineTitlesInAnyScriptComeBackExactly) {
  // Titles and their UTF-8 bytes: Cyrillic, Greek with Arabic, CJK, a character beyond the
  // basic plane (a surrogate pair in UTF-16) and the code page's own euro sign.
  const std::vector<std::pair<UnicodeString, std::string>> titles = {
      {u"\u041E\u0442\u0447\u0451\u0442", "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82"},
      {u"\u0391\u03B2 / \u0639\u0631\u0628\u064A", "\xCE\x91\xCE\xB2 / \xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A"},
      {u"\u5831\u544A\u66F8", "\xE5\xA0\xB1\xE5\x91\x8A\xE6\x9B\xB8"},
      {u"Smile \U0001F600 end", "Smile \xF0\x9F\x98\x80 end"},
      {u"\u20AC 100", "\xE2\x82\xAC 100"},
  };
  std::vector<std::string> expected;
  for (const auto& title : titles) expected.push_back(Hex(title.second));
  const struct {
    const char* name;
    bool encrypted;
    ToxPDFEncryptionLevel level;
  } cases[] = {{"plain", false, el128bit}, {"rc4-40", true, el40bit}, {"rc4-128", true, el128bit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A reference into the engine, so every case sets both the switch and the level anew. The
    // password is set for the plain file too, which must nevertheless open with an empty one.
    ToxPDFEncryptionSettings& encryption = engine.Encryption();
    encryption.Enabled = c.encrypted;
    encryption.Level = c.level;
    encryption.UserPassword = "reader";
    const std::vector<std::string> report =
        Report(std::string(c.name) + ".pdf", c.encrypted ? "reader" : "", [&](TestPDFEngine& e) {
          const Integer parent = e.AddTOCItem(titles[0].first, -1, 1, 0);
          // Odd entries become children of the first title, even ones go to the top level (-1).
          // Titles 1 and 3 thus lie under title 0, with 2 and 4 beside it.
          for (std::size_t i = 1; i < titles.size(); ++i) e.AddTOCItem(titles[i].first, i % 2 ? parent : -1, 1, 0);
        });
    // The script walks depth first, so both children come before the next top-level title: 0, 1,
    // 3, 2, 4, not the order in which they were added.
    std::vector<std::string> treeOrder = {expected[0], expected[1], expected[3], expected[2], expected[4]};
    EXPECT_EQ(Starting(report, "title "), treeOrder);
  }
}

TEST_F(PdfNavigationPeer, ViewerPreferencesAndTransitionsReadAsSet) {
  // `page` holds the page's own Dur first, then the transition's keys in sorted order, as the
  // script prints them: a wipe of 3 seconds reads "Dur=3 /D=3 /Di=90 /S=/Wipe /Type=/Trans".
  const struct {
    const char* name;
    ToxPageMode mode;
    ToxPageLayout layout;
    bool hideAll;
    ToxTransitionEffect effect;
    Integer duration;
    std::vector<std::string> catalog;
    std::string page;
  } cases[] = {
      {"defaults", pmUseNone, plOneColumn, false, teNone, 1, {"PageMode /UseNone", "PageLayout /OneColumn"},
       "Dur=1 /D=1 /S=/R /Type=/Trans"},
      {"full-screen",
       pmFullScreen,
       plTwoColumnRight,
       true,
       teWipeBottomToTop,
       3,
       {"PageMode /FullScreen", "PageLayout /TwoColumnRight", "pref /CenterWindow True", "pref /FitWindow True",
        "pref /HideMenubar True", "pref /HideToolbar True", "pref /HideWindowUI True",
        "pref /NonFullScreenPageMode /UseThumbs"},
       "Dur=3 /D=3 /Di=90 /S=/Wipe /Type=/Trans"},
      {"outlines", pmUseOutlines, plTwoColumnLeft, false, teSplitVerticalOutward, 2,
       {"PageMode /UseOutlines", "PageLayout /TwoColumnLeft"}, "Dur=2 /D=2 /Dm=/V /M=/O /S=/Split /Type=/Trans"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ToxViewerPreferences& viewer = engine.ViewerPreferences();
    viewer.PageMode = c.mode;
    viewer.PageLayout = c.layout;
    // Set in every case, yet expected in the catalog only for the full-screen one; the other two
    // expect no viewer preference at all.
    viewer.NonFullScreenPageMode = nfspmUseThumbs;
    viewer.HideToolBar = viewer.HideMenuBar = viewer.HideWindowUI = viewer.FitWindow = viewer.CenterWindow = c.hideAll;
    viewer.PresentationMode().TransitionEffect = c.effect;
    viewer.PresentationMode().Duration = c.duration;
    const std::vector<std::string> report =
        Report(std::string(c.name) + ".pdf", "", [](TestPDFEngine& e) { e.NewPage(); });
    std::vector<std::string> catalog;
    // The capital P keeps the per-page lines out. Comparing the whole list also catches an entry
    // that should not have been written.
    for (const std::string& line : report)
      if (line.rfind("Page", 0) == 0 || line.rfind("pref ", 0) == 0) catalog.push_back(line);
    EXPECT_EQ(catalog, c.catalog);
    // One NewPage() call gives two pages, since the document already starts with one. Both must
    // carry the same transition.
    EXPECT_EQ(Starting(report, "page "), (std::vector<std::string>{"1 " + c.page, "2 " + c.page}));
  }
}

}  // namespace
}  // namespace ox_pdf_test
