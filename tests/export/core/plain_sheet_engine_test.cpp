// The plain-sheet engine base: the table of contents between BeginDoc and EndDoc, and its
// preferences.
#include "export/core/engine/plain_sheet_engine.h"

#include <gtest/gtest.h>

namespace ox_test {
namespace {

using namespace ox;

// EndDoc empties the table before it returns, so the test engine copies it in FinishDocument, the
// last point where a writer can still read it.
class TPlainSheet : public ToxCustomPlainSheetEngine {
 public:
  TPlainSheet() { Preferences().SetShowSetupDialog(false); }
  std::vector<ToxTOCItem> seen;  // the table as the writer sees it while finishing

 protected:
  void FinishDocument() override { seen = TOCItems(); }
};

// AddTOCItem returns the new entry's index, which later entries pass as their parent, or -1 when
// it refuses. A parent of -1 means the top level.
TEST(PlainSheetEngine, TheTableOfContentsLivesWithTheDocument) {
  TPlainSheet engine;
  EXPECT_EQ(engine.AddTOCItem(u"before", -1, 1, 0), -1);  // no document
  engine.BeginDoc();
  EXPECT_EQ(engine.AddTOCItem(u"Chapter", -1, 1, 0), 0);
  EXPECT_EQ(engine.AddTOCItem(u"Section", 0, 1, 250), 1);
  // Only entries 0 and 1 exist, so a parent must already be in the table when its child is added.
  EXPECT_EQ(engine.AddTOCItem(u"parent too far", 2, 1, 0), -1);
  EXPECT_EQ(engine.AddTOCItem(u"page 3", -1, 3, 0), -1);  // two pages... not yet
  EXPECT_EQ(engine.AddTOCItem(u"page 0", -1, 0, 0), -1);
  EXPECT_EQ(engine.AddTOCItem(u"site", -2, "https://example.org"), -1);
  // The refused calls used up no index, so this entry gets 2.
  EXPECT_EQ(engine.AddTOCItem(u"site", 1, "https://example.org"), 2);
  engine.NewPage();
  engine.NewPage();
  // The two new pages make three, so the page number refused earlier is now accepted.
  EXPECT_EQ(engine.AddTOCItem(u"page 3", -1, 3, 10), 3);
  engine.BeginDoc();  // already open: the table stays
  ASSERT_EQ(engine.TOCItems().size(), 4u);
  engine.EndDoc();
  ASSERT_EQ(engine.seen.size(), 4u);
  EXPECT_EQ(engine.seen[1].Title, u"Section");
  EXPECT_EQ(engine.seen[1].ParentNode, 0);
  EXPECT_EQ(engine.seen[1].Y, 250);
  // An entry made with a URL has no page, which shows as page number 0.
  EXPECT_EQ(engine.seen[2].PageNumber, 0);
  EXPECT_EQ(engine.seen[2].URL, "https://example.org");
  EXPECT_TRUE(engine.TOCItems().empty());
  engine.BeginDoc();
  EXPECT_TRUE(engine.TOCItems().empty());
  // Numbering starts again at 0 with each new document.
  EXPECT_EQ(engine.AddTOCItem(u"again", -1, 1, 0), 0);
  engine.EndDoc();
}

TEST(PlainSheetEngine, ActiveHyperLinksIsAPreferenceOfItsOwn) {
  TPlainSheet engine;
  EXPECT_TRUE(engine.Preferences().ActiveHyperLinks);
  ToxPlainSheetPreferences other;
  other.ActiveHyperLinks = false;
  other.SetOpenAfterCreate(true);
  // SetPreferences has to carry over the plain field as well as the value set through a setter.
  engine.SetPreferences(other);
  EXPECT_FALSE(engine.Preferences().ActiveHyperLinks);
  EXPECT_TRUE(engine.Preferences().OpenAfterCreate());
}

}  // namespace
}  // namespace ox_test
