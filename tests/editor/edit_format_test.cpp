// Formatting an editor document: a loaded document is formatted once and a hosting page-layout
// editor hears of it once; an empty document and a document of hidden items get a paragraph to
// type in; the caret keeps its item position over a resize.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "tests/editor/edit_control_test_support.h"
#include "tests/viewer/nimbara_host_fake.h"

namespace zt::edit_test {
namespace {

class EditFormatTest : public EditControlFixture {
 protected:
  void Host() {
    edit->OnGetNimbaraInterface = [this](IZTNimbaraInterface*& ifc) { ifc = &host; };
  }
  TCountingNimbaraHost host;
};

TEST_F(EditFormatTest, ALoadedDocumentIsFormattedOnceAndItsHostToldOnce) {
  std::string bytes;
  {
    TZentrova source;
    source.SetStyle(&style);
    source.AddNL(u"first", 0, 0);
    source.AddNL(u"second", 1, 0);
    platform::TMemoryStream out;
    ASSERT_TRUE(source.SaveZTFToStream(out, false));
    bytes.assign(static_cast<const char*>(out.Memory()), static_cast<std::size_t>(out.Size()));
  }
  int afterFormat = 0;
  edit->OnChange = nullptr;
  platform::TPointerStream in(bytes);
  ASSERT_TRUE(edit->LoadZTFFromStream(in));
  Host();
  edit->Format();
  afterFormat = host.formats;
  EXPECT_EQ(afterFormat, 1);
  EXPECT_EQ(host.lastFormatted, edit->ZTData);
  EXPECT_EQ(Doc().ItemCount(), 2);
  EXPECT_EQ(Caret(), "0:1");
  // The first format after loading takes the current styles from the text at the caret.
  PutCaret(1, 3);
  EXPECT_EQ(edit->CurTextStyleNo(), 1);
}

TEST_F(EditFormatTest, AnEmptyDocumentGetsOneParagraphInTheCurrentStyles) {
  edit->SetCurTextStyleNo(1);
  edit->SetCurParaStyleNo(2);
  Host();
  edit->Format();
  EXPECT_EQ(Dump(Doc()), (std::vector<std::string>{"0 TZTTextItemInfo s1 p2 U \"\"", "checkpoints: count=0"}));
  EXPECT_EQ(Caret(), "0:1");
  EXPECT_EQ(host.formats, 1);
  EXPECT_EQ(Doc().UndoList->Count(), 0);
}

TEST_F(EditFormatTest, ADocumentOfHiddenItemsGetsAVisibleParagraph) {
  TFontInfo* hidden = style.TextStyles()->Items(0);
  hidden->SetOptions(TZTTextOptions{ztteoHidden});
  edit->AddNL(u"secret", 0, 0);
  edit->Add(u"more", 0);
  Host();
  Ready();
  EXPECT_EQ(Dump(Doc()), (std::vector<std::string>{"0 TZTTextItemInfo s0 p0 U \"secret\"",
                                                   "1 TZTTextItemInfo s0 p0 + U \"more\"",
                                                   "2 TZTTextItemInfo s1 p0 U \"\"", "checkpoints: count=0"}));
  EXPECT_EQ(Caret(), "2:1");
  EXPECT_EQ(host.formats, 1);
  Type(u"x");
  EXPECT_EQ(ItemText(2), "x");
}

TEST_F(EditFormatTest, TheCaretKeepsItsItemPositionWhenTheWindowIsResized) {
  edit->AddNL(u"a long paragraph of words that wraps when the window narrows", 0, 0);
  Ready();
  PutCaret(0, 40);
  const Integer lines = Doc().DrawItems.Count();
  edit->SetBounds(10, 10, 150, 300);
  EXPECT_GT(Doc().DrawItems.Count(), lines);
  EXPECT_EQ(Caret(), "0:40");
}

}  // namespace
}  // namespace zt::edit_test
