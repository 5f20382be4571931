// A paragraph end put into a list paragraph whose marker is hidden (a paragraph that shows as no
// list's), by every road that puts one in: the lines after it, its line breaks' lines among them,
// go into a paragraph whose marker copy is shown and take the list's indent, laid out as a full
// pass lays them out (seed 40108 of the random edits of wide words in indented lists).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/clipboard_formats.h"
#include "foundation/styles/list_levels.h"
#include "foundation/styles/list_styles.h"
#include "model/items/list_marker_items.h"
#include "platform/clipboard/clipboard.h"
#include "platform/ui/ui_backend.h"
#include "tests/editor/edit_case_support.h"
#include "tests/editor/full_pass_check.h"

namespace zt::edit_test {
namespace {

class ParagraphEndRoadsTest : public EditCaseFixture {
 protected:
  void SetUp() override {
    EditCaseFixture::SetUp();
    TZTListLevel* level = style.ListStyles()->Add()->Levels().Add();
    level->SetListType(ztlstDecimal);
    level->SetFormatString("%0:s.");
    level->SetLeftIndent(24);
    edit->SetBounds(10, 10, 260, 300);
  }
  // "first", then two lines after line breaks, the last wider than the window once indented.
  void Build(bool hidden) {
    edit->Clear();
    auto marker = std::make_unique<TZTMarkerItemInfo>(&Doc(), 0, 0, 1, false);
    marker->Hidden = hidden;
    edit->AddItem(u"", std::move(marker));
    Doc().AddMarkerInList(0);
    edit->AddNL(u"first", 0, -1);
    for (const std::u16string& line : {std::u16string(9, u'w'), u"b " + std::u16string(34, u'w') + u" c"}) {
      edit->AddNL(line, 0, -1);
      LineBreak(*edit);
    }
    edit->AddNL(u"after", 0, 0);
    Ready();
  }
  void Copy(platform::TClipboardFormat format, const std::string& bytes) {
    platform::TClipboardModel& board = platform::UiBackend().Clipboard();
    board.Open(this);
    board.Empty(this);
    board.SetData(this, format, bytes);
    board.Close(this);
  }
};

TEST_F(ParagraphEndRoadsTest, LayOutTheLinesAfterLineBreaksAsTheFullPass) {
  struct Road {
    const char* name;
    std::function<void()> put;
  };
  const Road roads[] = {
      {"Enter", [&] { Act("ENTER"); }},
      {"inserted text", [&] { edit->InsertText(u"x\r\ny"); }},
      {"inserted 8-bit text", [&] { edit->InsertTextA("x\r\ny"); }},
      {"pasted text",
       [&] {
         Copy(platform::CF_UNICODETEXT, std::string("p\0\r\0\n\0q\0\0\0", 10));
         edit->Paste();
       }},
      {"pasted RTF",
       [&] {
         Copy(ClipboardFormatRTF(), "{\\rtf1\\ansi p\\par q}");
         edit->PasteRTF();
       }},
  };
  for (const Road& road : roads)
    for (const bool hidden : {true, false})
      for (Integer item = 1; item <= 3; ++item)
        for (const int where : {0, 1, 2}) {  // the line's start, middle and end
          Build(hidden);
          const Integer before = Doc().GetOffsBeforeItem(item), after = Doc().GetOffsAfterItem(item);
          PutCaret(item, where == 0 ? before : where == 1 ? (before + after) / 2 : after);
          road.put();
          EXPECT_EQ(DifferenceFromFullPass(Doc()), "")
              << road.name << (hidden ? ", hidden marker" : "") << ", item " << item << " place " << where << "\n"
              << Short(Doc());
        }
}

}  // namespace
}  // namespace zt::edit_test
