// Native-format copies pasted into an editor on another style sheet: the copy names styles by
// number, and those the target sheet lacks are read as its first style (with a warning), so every
// letter arrives; a paste whose reading stops early answers False.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/clipboard_formats.h"
#include "interchange/document_interchange.h"
#include "interchange/rtf/rtf_import.h"
#include "platform/clipboard/clipboard.h"
#include "platform/rtl/streams.h"
#include "tests/editor/edit_control_test_support.h"
#include "tests/interchange/rtf_import_support.h"

namespace zt {
namespace {

// A heading, a numbered list, a table and text in several fonts.
const std::string kDocument =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}{\\f2 Times New Roman;}}"
    "{\\stylesheet{\\s1\\fs40\\b Heading 1;}}"
    "{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext \\'02\\'00.;}{\\levelnumbers\\'01;}}}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
    "\\pard\\s1\\fs40\\b Heading one\\par"
    "\\pard\\plain\\ls1\\ilvl0\\f1\\fs28 first point in courier\\par"
    "\\pard\\ls1\\ilvl0\\f2\\fs18\\i second point in times\\par"
    "\\pard\\plain\\trowd\\cellx2500\\cellx5000 \\intbl{\\f1 courier cell}\\cell \\intbl{\\f2\\b bold times cell}\\cell \\row"
    "\\pard\\plain\\f2\\fs32 large text after the table\\par}";

std::size_t Letters(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return n;
}

class CrossSheetPaste : public edit_test::EditControlFixture {
 protected:
  void SetUp() override {
    InstallDocumentInterchange();
    EditControlFixture::SetUp();
    Ready();
    // The source: its own sheet with four more text styles, the document read from RTF adding
    // the styles it needs.
    for (int i = 0; i < 4; ++i) {
      TFontInfo* font = sourceStyle.TextStyles()->Add();
      font->SetUnicode(true);
      font->SetSize(12 + i);
    }
    source = std::make_unique<edit_test::TTestEdit>();
    source->SetStyle(&sourceStyle);
    source->SetParent(form.get());
    source->SetBounds(10, 320, 400, 150);
    source->HandleNeeded();
    source->Clear();
    auto* props = dynamic_cast<TZTRTFReaderProperties*>(source->RTFReadProperties());
    ASSERT_NE(props, nullptr);
    props->SetTextStyleMode(ztrsAddIfNeeded);
    props->SetParaStyleMode(ztrsAddIfNeeded);
    platform::TPointerStream in(kDocument);
    ASSERT_TRUE(source->LoadRTFFromStream(in));
    source->Format();
    ASSERT_GT(sourceStyle.TextStyles()->Count(), style.TextStyles()->Count());
  }
  void TearDown() override {
    source.reset();
    EditControlFixture::TearDown();
  }

  edit_test::TFixedStyle sourceStyle;
  std::unique_ptr<edit_test::TTestEdit> source;
};

TEST_F(CrossSheetPaste, EveryLetterOfTheCopyArrives) {
  const std::string text = import_test::PlainText(source->EditData());
  for (Integer first : {0, 1}) {
    SCOPED_TRACE(first == 0 ? "from the heading" : "from the first list item");
    edit->Clear();
    edit->Format();
    source->SetSelectionBounds(first, source->EditData().GetOffsBeforeItem(first), source->ItemCount() - 1,
                               source->EditData().GetOffsAfterItem(source->ItemCount() - 1));
    source->CopyZTF();
    const std::size_t beeps = Beeps();
    EXPECT_TRUE(edit->PasteZTF());
    EXPECT_EQ(Beeps(), beeps);
    const std::string pasted = import_test::PlainText(Doc());
    const std::size_t expected = Letters(text) - (first == 0 ? 0 : Letters("Heading one"));
    EXPECT_EQ(Letters(pasted), expected) << pasted;
    EXPECT_NE(pasted.find("large text after the table"), std::string::npos) << pasted;
    EXPECT_NE(pasted.find("bold times cell"), std::string::npos) << pasted;
    EXPECT_TRUE(edit->ZTFWarnings().Contains(ztfwConvUnknownStyles));
  }
}

// A copy whose second record is damaged: the first paragraph goes in, and the paste says that it
// did not read the whole copy.
TEST_F(CrossSheetPaste, APasteThatStopsEarlyAnswersFalse) {
  const std::string ztf = "-8 1 3\r\n0 1 0 0 0 0\r\nfirst\r\n0 1 zz\r\nsecond\r\n";
  std::string block(4, '\0');
  const auto n = static_cast<std::uint32_t>(ztf.size());
  for (int i = 0; i < 4; ++i) block[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
  block += ztf;
  platform::TClipboardModel& board = platform::TClipboardModel::Instance();
  board.Open(this);
  board.Empty(this);
  board.SetData(this, ClipboardFormatZTF(), block);
  board.Close(this);
  edit->Clear();
  edit->Format();
  EXPECT_FALSE(edit->PasteZTF());
  EXPECT_EQ(import_test::PlainText(Doc()), "first");
}

}  // namespace
}  // namespace zt
