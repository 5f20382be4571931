// The demo's sample document: the committed file loads cleanly, holds every kind of item it
// is meant to show, saves back to the same bytes, and is exactly what the generator writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "model/items/break_items.h"
#include "model/items/label_items.h"
#include "model/items/list_marker_items.h"
#include "model/items/note_items.h"
#include "model/items/picture_items.h"
#include "model/items/seq_items.h"
#include "model/items/tab_items.h"
#include "model/zt_item_registry.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"
#include "tests/model/standalone_test_support.h"
#include "tools/make_sample/sample_document.h"
#include "tests/support/source_paths.h"

namespace zt {
namespace {

const std::string kSamplePath = zt::source_paths::SampleDocument();

// Binary mode keeps the CR LF pairs as they are, which the byte comparisons below rely on. A file
// that cannot be opened gives an empty string, not an error, so the caller has to check for that.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using standalone_test::Load;
using standalone_test::Save;

// Holds the committed file twice, as raw bytes and as a loaded document, so that a test can
// compare what the document saves with what was on disk.
class SampleDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterListMarkerItemClass();  // other suites may have left a stand-in
    bytes = ReadFile(kSamplePath);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on non-empty
    // bytes and a loaded document.
    ASSERT_FALSE(bytes.empty()) << kSamplePath;
    platform::TColor color = platform::clNone;
    ASSERT_TRUE(doc.LoadZTF(kSamplePath, color, nullptr, nullptr));
  }
  std::string bytes;
  TZTStandaloneDocument doc;  // viewer defaults
};

TEST_F(SampleDocument, LoadsWithoutWarningsWithPageAndProperties) {
  EXPECT_TRUE(doc.GetZTFWarnings().Empty());
  // rfind with position 0 can only match at the very start, so this is a prefix test that does not
  // search the whole file.
  EXPECT_EQ(bytes.rfind("-8 1 3 1\r\n", 0), 0u) << "text form";
  const TZTDocParameters& page = doc.DocParameters();
  EXPECT_EQ(page.Units(), ztuMillimeters);
  EXPECT_EQ(page.PageWidth(), 210);
  EXPECT_EQ(page.PageHeight(), 297);
  EXPECT_EQ(page.LeftMargin(), 25);
  EXPECT_EQ(page.Title(), u"Nimbara");
  ASSERT_GE(doc.DocProperties().Count(), 1);
  EXPECT_EQ(doc.DocProperties().Get(0), "Title=Nimbara");
  TZTStyle& sheet = doc.Style();
  EXPECT_EQ(sheet.TextStyles()->Items(1)->StyleName(), "Title");
  EXPECT_EQ(sheet.ParaStyles()->Items(3)->StyleName(), "Heading 1");
  EXPECT_EQ(sheet.ParaStyles()->Items(3)->OutlineLevel(), 1);
  EXPECT_EQ(sheet.ListStyles()->Count(), 2);
  EXPECT_EQ(sheet.ListStyles()->Items(1)->Levels().Items(1)->FormatString(), "%0:s.%1:s.");
}

TEST_F(SampleDocument, HoldsEveryKindOfItem) {
  std::map<std::string, int> kinds;
  std::vector<std::u16string> figures, notes;
  std::map<Integer, std::vector<Integer>> levelsByList;
  std::vector<std::pair<int, int>> pictureSizes;
  bool tabInParaWithStops = false;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo* item = doc.GetItem(i);
    // The first cast that fits wins, so an item is counted once. A class that derives from another
    // one in this chain has to be tested before its base, or it would be counted as the base.
    if (auto* note = dynamic_cast<TCustomZTNoteItemInfo*>(item)) {
      ++kinds[note->StyleNo == ztsnEndnote ? "endnote" : "footnote"];
      notes.push_back(note->Text());
      EXPECT_GE(note->Document()->ItemCount(), 2);
    } else if (auto* seq = dynamic_cast<TZTSeqItemInfo*>(item)) {
      ++kinds["sequence"];
      EXPECT_EQ(seq->SeqName, u"Figure");
      figures.push_back(seq->Text());
    } else if (dynamic_cast<TZTLabelItemInfo*>(item)) {
      ++kinds["label"];
    } else if (auto* marker = dynamic_cast<TZTMarkerItemInfo*>(item)) {
      ++kinds["marker"];
      levelsByList[marker->ListNo].push_back(marker->Level);
    } else if (auto* pic = dynamic_cast<TZTGraphicItemInfo*>(item)) {
      ++kinds["picture"];
      // Fatal, because the next line uses the image without a null check.
      ASSERT_TRUE(dynamic_cast<platform::TPngImage*>(pic->Image()));
      pictureSizes.emplace_back(pic->Image()->Width(), pic->Image()->Height());
    } else if (dynamic_cast<TZTTabItemInfo*>(item)) {
      ++kinds["tab"];
      const TParaInfo* para = doc.Style().ParaStyles()->Items(item->ParaNo);
      // Looks at the leader of the last tab stop only. The count is tested first, since a
      // paragraph without stops would otherwise be asked for item -1.
      if (para->Tabs()->Count() > 0 && !para->Tabs()->Items(para->Tabs()->Count() - 1)->Leader().empty())
        tabInParaWithStops = true;
    } else if (dynamic_cast<TZTBreakItemInfo*>(item)) {
      ++kinds["break"];
    } else if (item->StyleNo >= 0) {
      ++kinds["text"];
    }
  }
  // Indexing the map with a kind that was not met adds it with 0, so a missing kind fails here by
  // name.
  for (const char* kind : {"text", "break", "tab", "marker", "label", "picture", "sequence", "footnote", "endnote"})
    EXPECT_GE(kinds[kind], 1) << kind;
  EXPECT_EQ(kinds["picture"], 2);
  EXPECT_EQ(figures, (std::vector<std::u16string>{u"1", u"2"}));
  EXPECT_EQ(notes, (std::vector<std::u16string>{u"1", u"i", u"2"}));  // footnotes and endnotes count apart
  EXPECT_TRUE(tabInParaWithStops);
  EXPECT_EQ(pictureSizes, (std::vector<std::pair<int, int>>{{360, 200}, {320, 100}}));
  // Both lists, each used on levels 0 to 2.
  ASSERT_EQ(levelsByList.size(), 2u);
  // Levels were collected in document order with repeats, so each level is searched for and the
  // sequence itself is not compared.
  for (auto& [list, levels] : levelsByList)
    for (Integer level : {0, 1, 2})
      EXPECT_NE(std::find(levels.begin(), levels.end(), level), levels.end()) << list << "/" << level;
  for (std::u16string name : {u"model", u"styles", u"lists", u"tabs", u"pictures", u"labels", u"export"})
    EXPECT_NE(doc.FindCheckpointByName(name), nullptr) << std::string(name.begin(), name.end());
}

TEST_F(SampleDocument, NumberedListsCountAndRestart) {
  std::vector<std::u16string> topLevel;
  for (Integer i = 0; i < doc.ItemCount(); ++i)
    if (auto* m = dynamic_cast<TZTMarkerItemInfo*>(doc.GetItem(i)); m && m->ListNo == 1 && m->Level == 0)
      topLevel.push_back(m->DisplayString);
  // Only level 0 of list 1 is gathered, so deeper markers in between do not show here. The step
  // from 3 to 10 is the restart, and 11 and 12 show that counting goes on from the new value.
  EXPECT_EQ(topLevel, (std::vector<std::u16string>{u"1.", u"2.", u"3.", u"10.", u"11.", u"12."}));
}

// Rough page count: about 85 characters a line, 18 pixels a line, 50 lines an A4 page.
TEST_F(SampleDocument, FillsAtLeastThreePages) {
  // Characters add up over the items of one paragraph and are turned into lines when the next one
  // starts: 200 characters give ceil(200 / 85) = 3 lines, an empty paragraph counts as 1. A
  // picture 200 pixels high adds 200 / 18, about 11 lines. Three pages of 50 lines make the limit
  // of 150.
  double lines = 0;
  Integer chars = 0;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    // The first item has no paragraph before it to close, hence i > 0.
    if (i > 0 && doc.IsFromNewLine(i)) {
      lines += std::max(1.0, std::ceil(chars / 85.0));
      chars = 0;
    }
    TCustomZTItemInfo* item = doc.GetItem(i);
    if (item->StyleNo >= 0) chars += static_cast<Integer>(doc.GetItemTextW(i).size());
    if (auto* pic = dynamic_cast<TZTGraphicItemInfo*>(item)) lines += pic->Image()->Height() / 18.0;
  }
  // No later item closes the last paragraph, so its characters are added after the loop.
  lines += std::ceil(chars / 85.0);
  EXPECT_GE(lines, 150) << "about " << lines / 50 << " pages";
}

TEST_F(SampleDocument, SavesBackByteIdentically) {
  doc.SetZTFOptions(sample::SampleSaveOptions());
  EXPECT_EQ(Save(doc), bytes);
  // Through the binary form a viewer writes, and back to text.
  TZTFOptions binary = sample::SampleSaveOptions();
  // Only this option differs from the sample's own, so a difference after the round trip comes
  // from the binary form.
  binary.Include(ztfoSaveBinary);
  doc.SetZTFOptions(binary);
  const std::string viewerBytes = Save(doc);
  // A second document is used so that nothing kept in the first one can hide what the binary form
  // loses.
  TZTStandaloneDocument back;
  ASSERT_TRUE(Load(back, viewerBytes));
  EXPECT_TRUE(back.GetZTFWarnings().Empty());
  back.SetZTFOptions(sample::SampleSaveOptions());
  EXPECT_EQ(Save(back), bytes);
}

// The comparison sits inside EXPECT_TRUE so that a mismatch prints the hint and not the contents
// of both files.
TEST_F(SampleDocument, GeneratorWritesTheCommittedFile) {
  EXPECT_TRUE(sample::SampleDocumentBytes() == bytes) << "regenerate with: make_sample app/Nimbara.ztf";
}

}  // namespace
}  // namespace zt
