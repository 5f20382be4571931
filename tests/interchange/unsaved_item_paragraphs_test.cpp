// Paragraphs and lines that an item saving nothing opens, as every format saves them: the
// native format gives the start to the next item of the paragraph that it writes, and keeps a
// paragraph or line with nothing else in it as an empty one, as RTF, HTML and plain text do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "interchange/rtf/rtf_import.h"
#include "model/items/label_items.h"
#include "model/items/zt_text_items.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "tests/interchange/writer_test_support.h"
#include "viewer/viewer.h"

namespace zt::writer_test {
namespace {

// An object of an embedding program's own class that writes nothing in any format.
class TSilentItem : public TZTRectItemInfo {
 public:
  explicit TSilentItem(platform::TPersistent* d) : TZTRectItemInfo(d) { StyleNo = -120; }
  Integer GetWidth(TZTStyle*) const override { return 20; }
  Integer GetHeight(TZTStyle*) const override { return 10; }
};

enum class TStart { Paragraph, PageBreakParagraph, Line, Continues };

// One item: "#" an item that saves nothing, "@" a label (an object that saves itself), else text.
struct TPiece {
  TStart start;
  std::u16string what;
};

void Build(TZentrova& viewer, const std::vector<TPiece>& pieces) {
  TCustomZTData& doc = *viewer.ZTData;
  for (const TPiece& piece : pieces) {
    const Integer paraNo = piece.start == TStart::Continues ? -1 : 0;
    if (piece.what == u"#" || piece.what == u"@") {
      std::unique_ptr<TCustomZTItemInfo> item;
      if (piece.what == u"#")
        item = std::make_unique<TSilentItem>(&doc);
      else
        item = TZTLabelItemInfo::CreateEx(&doc, 0, u"label");
      item->ParaNo = paraNo;
      doc.AddItem(u"", std::move(item));
    } else {
      doc.AddNL(piece.what, 0, paraNo);
    }
    TCustomZTItemInfo* added = doc.GetItem(doc.ItemCount() - 1);
    added->SetSameAsPrev(piece.start == TStart::Continues);
    added->SetBR(piece.start == TStart::Line);
    added->SetPageBreakBefore(piece.start == TStart::PageBreakParagraph);
  }
}

// The paragraphs as their text: "^" before one that starts a page, "|" for a line break, "*" for
// an object that saves itself; items that save nothing leave nothing.
std::vector<std::string> Paragraphs(TZentrova& viewer) {
  std::vector<std::string> paras;
  TCustomZTData& doc = *viewer.ZTData;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo* item = doc.GetItem(i);
    if (i == 0 || doc.IsParaStart(i)) paras.push_back(doc.GetItemPageBreakBefore(i) ? "^" : "");
    else if (item->BR()) paras.back() += "|";
    if (item->StyleNo >= 0)
      paras.back() += platform::UTF16ToUTF8(doc.GetItemTextW(i));
    else if (!dynamic_cast<TSilentItem*>(item))
      paras.back() += "*";
  }
  return paras;
}

struct TCase {
  const char* name;
  std::vector<TPiece> pieces;
  std::vector<std::string> paragraphs;  // as the document shows them, and as every format keeps them
};

const std::vector<TCase>& Cases() {
  using enum TStart;
  static const std::vector<TCase> cases = {
      {"an item opening a paragraph that text goes on in",
       {{Paragraph, u"first"}, {Paragraph, u"#"}, {Continues, u"second"}},
       {"first", "second"}},
      {"an item alone in its paragraph", {{Paragraph, u"first"}, {Paragraph, u"#"}, {Paragraph, u"second"}},
       {"first", "", "second"}},
      {"an item opening a line", {{Paragraph, u"first"}, {Line, u"#"}, {Continues, u"second"}}, {"first|second"}},
      {"an item alone on the last line of its paragraph",
       {{Paragraph, u"first"}, {Line, u"#"}, {Paragraph, u"second"}},
       {"first|", "second"}},
      {"two items opening a paragraph",
       {{Paragraph, u"first"}, {Paragraph, u"#"}, {Continues, u"#"}, {Continues, u"second"}},
       {"first", "second"}},
      {"two items alone in their paragraph",
       {{Paragraph, u"first"}, {Paragraph, u"#"}, {Continues, u"#"}, {Paragraph, u"second"}},
       {"first", "", "second"}},
      {"an item opening a paragraph, one opening a line in it",
       {{Paragraph, u"first"}, {Paragraph, u"#"}, {Line, u"#"}, {Continues, u"second"}},
       {"first", "|second"}},
      {"an item opening a page", {{Paragraph, u"first"}, {PageBreakParagraph, u"#"}, {Continues, u"second"}},
       {"first", "^second"}},
      {"an item opening a paragraph that an object goes on in",
       {{Paragraph, u"first"}, {Paragraph, u"#"}, {Continues, u"@"}, {Continues, u"second"}},
       {"first", "*second"}},
      {"an item opening the document", {{Paragraph, u"#"}, {Continues, u"first"}, {Paragraph, u"second"}},
       {"first", "second"}},
      {"an item alone in the last paragraph", {{Paragraph, u"first"}, {Paragraph, u"#"}}, {"first", ""}},
      {"paragraphs of text after it",
       {{Paragraph, u"first"}, {Paragraph, u"#"}, {Continues, u"a"}, {Paragraph, u"b"}, {Paragraph, u"c"}},
       {"first", "a", "b", "c"}},
  };
  return cases;
}

// A paragraph as readers of other formats give it: a label as its text.
std::string WithLabelsAsText(std::string paragraph) {
  for (std::size_t at = paragraph.find('*'); at != std::string::npos; at = paragraph.find('*'))
    paragraph.replace(at, 1, "label");
  return paragraph;
}

class UnsavedItemParagraphs : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRTFImport();
    viewer.SetStyle(&sheet);
    fresh.SetStyle(&sheet);
  }
  // The paragraphs of `from` (its selection with selectionOnly) saved in the native format and
  // loaded into `fresh`.
  std::vector<std::string> LoadedAgain(TZentrova& from, bool selectionOnly) {
    platform::TMemoryStream bytes;
    EXPECT_TRUE(from.SaveZTFToStream(bytes, selectionOnly));
    bytes.SetPosition(0);
    EXPECT_TRUE(fresh.LoadZTFFromStream(bytes));
    return Paragraphs(fresh);
  }
  TZTStyle sheet;
  TZentrova viewer, fresh;
};

// Saved and loaded again, in the text form and the binary form, every time.
TEST_F(UnsavedItemParagraphs, TheNativeFormatKeepsEveryParagraphAndLine) {
  for (const TCase& c : Cases()) {
    for (const bool binary : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (binary ? ", binary" : ", text"));
      viewer.Clear();
      Build(viewer, c.pieces);
      ASSERT_EQ(Paragraphs(viewer), c.paragraphs);
      TZTFOptions options = viewer.ZTFOptions();
      if (binary)
        options.Include(ztfoSaveBinary);
      else
        options.Exclude(ztfoSaveBinary);
      viewer.SetZTFOptions(options);
      EXPECT_EQ(LoadedAgain(viewer, false), c.paragraphs);
      // What the load gives saves and loads as it is.
      EXPECT_EQ(LoadedAgain(fresh, false), c.paragraphs);
    }
  }
}

// A copy keeps the paragraphs as a save does; a copy of such an item alone holds no item, so
// that a paste or a drop of it inserts nothing.
TEST_F(UnsavedItemParagraphs, ACopyKeepsTheParagraphsAndOfTheItemAloneHoldsNothing) {
  Build(viewer, {{TStart::Paragraph, u"first"}, {TStart::Paragraph, u"#"}, {TStart::Continues, u"second"}});
  viewer.Format();
  struct Selection {
    Integer startItem, startOffs, endItem, endOffs;
    std::vector<std::string> paragraphs;  // none: no item
  };
  for (const Selection& c : {Selection{0, 1, 2, 7, {"first", "second"}}, Selection{1, 0, 2, 7, {"second"}},
                             Selection{1, 0, 1, 1, {}}}) {
    SCOPED_TRACE(c.startItem * 100 + c.endItem);
    viewer.SetSelectionBounds(c.startItem, c.startOffs, c.endItem, c.endOffs);
    EXPECT_EQ(LoadedAgain(viewer, true), c.paragraphs);
  }
}

TEST_F(UnsavedItemParagraphs, RTFKeepsEveryParagraphAndLine) {
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    viewer.Clear();
    Build(viewer, c.pieces);
    platform::TMemoryStream rtf;
    ASSERT_TRUE(viewer.SaveRTFToStream(rtf, false));
    rtf.SetPosition(0);
    fresh.Clear();
    ASSERT_TRUE(fresh.LoadRTFFromStream(rtf));
    std::vector<std::string> expected;
    for (const std::string& p : c.paragraphs) expected.push_back(WithLabelsAsText(p));
    EXPECT_EQ(Paragraphs(fresh), expected);
  }
}

// The paragraphs of the HTML body ("<p>" with CSS, "<div>" without) and the lines of the text
// (a page break is no part of them).
TEST_F(UnsavedItemParagraphs, HTMLAndPlainTextKeepEveryParagraphAndLine) {
  const auto blocks = [](const std::string& html, const std::string& tag) {
    std::vector<std::string> found;
    const std::string open = "<" + tag, close = "</" + tag + ">";
    for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
      if (html[at + open.size()] != '>' && html[at + open.size()] != ' ') continue;
      const std::size_t from = html.find('>', at) + 1;
      std::string block = html.substr(from, html.find(close, from) - from);
      for (std::size_t br = block.find("<br>"); br != std::string::npos; br = block.find("<br>"))
        block.replace(br, 4, "|");
      found.push_back(block);
    }
    return found;
  };
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    viewer.Clear();
    Build(viewer, c.pieces);
    std::vector<std::string> expected, lines;
    for (std::string p : c.paragraphs) {
      if (!p.empty() && p[0] == '^') p.erase(0, 1);
      p = WithLabelsAsText(p);
      expected.push_back(p);
      std::size_t from = 0;
      for (std::size_t bar = p.find('|'); bar != std::string::npos; from = bar + 1, bar = p.find('|', from))
        lines.push_back(p.substr(from, bar - from));
      lines.push_back(p.substr(from));
    }
    platform::TStringStream simple, css, text;
    ASSERT_TRUE(viewer.SaveHTMLToStream(simple, "", u"t", "img", TZTSaveOptions{}));
    ASSERT_TRUE(viewer.SaveHTMLToStreamEx(css, "", u"t", "img", u"", u"", u"", TZTSaveOptions{}));
    EXPECT_EQ(blocks(simple.DataString(), "div"), expected) << simple.DataString();
    EXPECT_EQ(blocks(css.DataString(), "p"), expected) << css.DataString();
    ASSERT_TRUE(viewer.SaveTextToStream("", text, 0, false, false, 1252));
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\r\n" : "") + lines[i];
    EXPECT_EQ(text.DataString(), joined);
  }
}

}  // namespace
}  // namespace zt::writer_test
