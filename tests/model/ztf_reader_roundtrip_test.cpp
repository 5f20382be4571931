// Save, load and save again gives the same bytes, in the text and the binary form, for
// documents that use every kind of record.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/graphics/zt_background.h"
#include "foundation/styles/list_levels.h"
#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "model/ztf/ztf_layout_info.h"
#include "model/ztf/ztf_reader.h"
#include "platform/graphics/bitmap.h"
#include "tests/model/ztf_reader_test_support.h"

namespace zt {
namespace {

using namespace ztf_test;

// Proves that a document survives a save and a load by comparing bytes: each case fills a source
// document, saves it, loads the result into a second document with its own style sheet, saves that
// one and expects the same stream. Sheet set-up runs on both sides and before the document is
// built, because the stream may hold just style numbers. Expected header fragments are looked up
// in the first save, so that a record missing from both saves does not go unnoticed. A second test
// compares the loaded text itself.
struct RoundTripCase {
  const char* name;
  TZTFOptions options;
  std::function<void(TZTStyle&)> sheet;  // applied to the saving and the loading sheet
  std::function<void(TDoc&)> build;      // items and document data of the saved document
  std::vector<std::string> records;  // head-line starts the saved stream must hold
  bool withBackground = false;
  bool withLayout = false;
};

// Makes style 0 Unicode and styles 1 and 2 8-bit, so that one document mixes both kinds of text.
// It has to run on the loading sheet too, or the reader would convert text to fit the other sheet
// and the second save would differ.
void TwoStyles(TZTStyle& s) {
  s.TextStyles()->Items(0)->SetUnicode(true);
  s.TextStyles()->Items(1)->SetUnicode(false);
  s.TextStyles()->Items(2)->SetUnicode(false);
}

class ZTFRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestItems(); }
  void TearDown() override { RestoreListMarkers(); }

  // Saves d (with the case's background and layout when asked).
  static std::string Save(TDoc& d, const RoundTripCase& c, platform::TColor color, TZTBackground* bg,
                          TZTLayoutInfo* layout) {
    platform::TStringStream out;
    EXPECT_TRUE(d.SaveZTFToStream(out, false, color, c.withBackground ? bg : nullptr,
                                  c.withLayout ? layout : nullptr, true));
    return out.DataString();
  }
};

TEST_F(ZTFRoundTrip, SaveLoadSaveGivesTheSameBytes) {
  const TZTFOptions docOptions{ztfoSaveDocProperties, ztfoLoadDocProperties};
  const std::vector<RoundTripCase> cases = {
      {"paragraphs, lines, tags and hints", {}, TwoStyles,
       [](TDoc& d) {
         d.AddNLRTag("first", 1, 0, u"t1");
         d.AddNLR("same para", 2, -1);
         // The three runs share style 1 and paragraph 1, so they are expected in one record that
         // starts "1 3 1 ": style, line count, paragraph.
         d.AddNLR("run a", 1, 1);
         d.AddNLR("run b", 1, 1);
         d.AddNLR("run c", 1, 1);
         d.AddNL(u"wide \u0416", 0, 1);
         d.AddNLR("line", 1, 1);
         d.GetItem(d.ItemCount() - 1)->SetBR(true);
         d.GetItem(0)->Hint = u"a \"hint\"";
         d.AddNLR("", 1, 0);
       },
       {"1 3 1 "}},
      {"text that holds line ends and paragraph separators", {}, TwoStyles,
       [](TDoc& d) {
         d.AddNLR("a\rb\nc\r\n", 1, 0);
         // Style 0 is Unicode here, which shows as the 8 in "0 1 0 8 ": style 0, one line,
         // paragraph 0, options 8.
         d.AddNL(u"x\u2029y\r\nz", 0, 0);
         d.AddNL(u"plain", 0, -1);
       },
       {"0 1 0 8 "}},
      {"style records", {ztfoSaveTextStyles, ztfoSaveParaStyles}, {},
       [](TDoc& d) {
         TZTStyle& s = *d.style;
         s.TextStyles()->Items(1)->SetFontName("Tahoma");
         s.TextStyles()->Items(1)->SetSize(17);
         s.TextStyles()->Items(1)->SetUnicode(false);
         TParaInfo* p = s.ParaStyles()->Add();
         p->SetStyleName("Indented");
         p->SetFirstIndent(12);
         p->SetSpaceBefore(4);
         TZTListInfo* l = s.ListStyles()->Add();
         l->SetStyleName("Bullets");
         l->Levels().Add();
         d.AddNLR("styled", 1, 2);
         d.AddNL(u"more", 0, 1);
       },
       {"-9 2 0 0 ", "-8 1 3 1"}},
      {"twips units", {ztfoSaveTextStyles, ztfoSaveParaStyles, ztfoCanChangeUnits}, {},
       [](TDoc& d) {
         // Only the saving sheet is converted; the loading one has to get its units from the
         // stream, or the second save could not repeat the same units record.
         d.style->ConvertToDifferentUnits(ztstuTwips);
         d.AddNL(u"twips", 0, 0);
       },
       {"-9 1 0 0 0 0 9\r\n1\r\n"}},
      {"document properties and parameters", docOptions, {},
       [](TDoc& d) {
         d.props.Add("Author=Ann\r\nB");
         d.props.Add("plain");
         d.GetDocParameters(true)->SetMirrorMargins(true);
         d.GetDocParameters(true)->SetTitle(u"T\u00e9tel");
         d.AddNL(u"x", 0, 0);
       },
       {"-9 2 0 0 0 0 5\r\n", "-9 2 0 0 0 0 7\r\n"}},
      {"checkpoints and the end checkpoint", {}, {},
       [](TDoc& d) {
         d.AddNL(u"a", 0, 0);
         d.AddNL(u"b", 0, 0);
         // Quotes inside a tag are doubled in the header, so the tag is written as "tag ""q""".
         d.AddCheckpointToItem(1, u"tag \"q\"", true, u"second");
         d.AddCheckpointToItem(0, u"", false, u"first");
         d.AddNamedCheckpointExTag(u"end", false, u"");
         auto item = CreateItemByStyleNo(kLineItemNo, &d);
         item->ParaNo = 0;
         d.AddItemR("obj", std::move(item));
       },
       {"-2 1 0 0 0 \"tag \"\"q\"\"\" 1 0\r\nsecond\r\n", "-2 1 0 0 0 0 0 0\r\nend\r\n"}},
      {"items and a list marker", {}, {},
       [](TDoc& d) {
         d.AddNL(u"before", 0, 0);
         auto item = CreateItemByStyleNo(kLineItemNo, &d);
         item->ParaNo = -1;
         // The hint adds a second line after the name, hence "-1500 2 ".
         item->Hint = u"h";
         d.AddItemR("object", std::move(item));
         auto marker = CreateItemByStyleNo(ztsnListMarker, &d);
         marker->ParaNo = 1;
         d.AddItemR("m", std::move(marker));
         // The text follows the marker with paragraph -1, so the reader has no empty text to add
         // after the marker, which would change the second save.
         d.AddNL(u"listed", 0, -1);
       },
       {"-1500 2 ", "-11 1 1 "}},
      {"background and layout", {ztfoSaveBack, ztfoLoadBack, ztfoSaveLayout, ztfoLoadLayout}, {},
       [](TDoc& d) { d.AddNL(u"x", 0, 0); },
       {"-7 2 0 0 ", "-9 2 0 0 "},
       true,
       true},
      {"named extra documents", docOptions, {},
       [](TDoc& d) { d.AddNL(u"main", 0, 0); },
       {"-9 2 0 0 "}},
  };
  for (bool binary : {false, true}) {
    for (const RoundTripCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (binary ? " (binary)" : " (text)"));
      TZTStyle sheet1, sheet2;
      if (c.sheet) {
        c.sheet(sheet1);
        c.sheet(sheet2);
      }
      TDoc src, dst, extra1, extra2;
      src.style = &sheet1;
      dst.style = &sheet2;
      extra1.style = &sheet1;
      extra2.style = &sheet2;
      src.options = c.options;
      if (binary) src.options.Include(ztfoSaveBinary);
      dst.options = src.options;
      // Both documents register an extra under the same name, since the reader finds the target by
      // name; extra2 starts empty, so its text can only come from the stream.
      if (c.name == std::string("named extra documents")) {
        extra1.AddNL(u"extra text", 0, 0);
        src.extra.Add("notes", &extra1);
        dst.extra.Add("notes", &extra2);
      }
      // The build step runs after the sheet is attached because some cases change d.style.
      c.build(src);

      TZTBackground bg1(true), bg2(true);
      bg1.Style = bsTiled;
      platform::TBitmap& pic = bg1.EnsureBitmap();
      pic.SetSize(2, 1);
      pic.SetPixel(0, 0, 0x0000FF);
      pic.SetPixel(1, 0, 0x00FF00);
      TZTLayoutInfo layout1, layout2;
      layout1.LeftMargin = 5;
      layout1.MaxTextWidth = 600;
      layout1.BiDiMode = ztbdRightToLeft;

      const std::string first = Save(src, c, 0x123456, &bg1, &layout1);
      ASSERT_FALSE(first.empty());
      for (const std::string& r : c.records) EXPECT_NE(first.find(r), std::string::npos) << r;
      platform::TStringStream in(first);
      // Starts as clNone, so a 0x123456 found afterwards must have come from the stream.
      platform::TColor color = platform::clNone;
      ASSERT_TRUE(dst.LoadZTFFromStream(in, color, c.withBackground ? &bg2 : nullptr,
                                        c.withLayout ? &layout2 : nullptr));
      EXPECT_EQ(dst.CPCount(), CountCheckpoints(dst));
      if (c.withBackground) {
        EXPECT_EQ(color, 0x123456);
        EXPECT_EQ(bg2.Style, bsTiled);
      }
      if (c.withLayout) {
        EXPECT_TRUE(layout2.Loaded);
      }
      // Saves with the colour, background and layout that the load produced, not the originals, so
      // a value lost in reading changes the bytes.
      const std::string second = Save(dst, c, color, &bg2, &layout2);
      EXPECT_EQ(second, first);
      if (!src.extra.Count()) continue;
      ASSERT_EQ(extra2.ItemCount(), 1);
      EXPECT_EQ(extra2.GetItemTextW(0), u"extra text");
    }
  }
}

// Equal bytes cannot show a loss that happened in the first save, so this test looks at the items:
// the line ends and U+2029 must stay inside one item each and not split it.
TEST_F(ZTFRoundTrip, EightBitLineEndsAndParagraphSeparatorsSurvive) {
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary);
    TZTStyle sheet1, sheet2;
    TwoStyles(sheet1);
    TwoStyles(sheet2);
    TDoc src, dst;
    src.style = &sheet1;
    dst.style = &sheet2;
    if (binary) src.options.Include(ztfoSaveBinary);
    src.AddNLR("a\rb\nc", 1, 0);
    src.AddNL(u"x\u2029y", 0, 0);
    platform::TStringStream out;
    ASSERT_TRUE(src.SaveZTFToStream(out, false, platform::clNone, nullptr, nullptr, true));
    ASSERT_TRUE(LoadBytes(dst, out.DataString()));
    ASSERT_EQ(dst.ItemCount(), 2);
    EXPECT_FALSE(dst.GetItemOptions(0).IsUnicode());
    EXPECT_EQ(dst.GetItemTextR(0), "a\rb\nc");
    EXPECT_TRUE(dst.GetItemOptions(1).IsUnicode());
    EXPECT_EQ(dst.GetItemTextW(1), u"x\u2029y");
  }
}

}  // namespace
}  // namespace zt
