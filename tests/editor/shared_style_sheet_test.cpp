// Two documents drawn with one style sheet, one of them gone: what the other draws afterwards
// must come from its own document, never from the one that went (the sheet names the document
// being drawn to its event handlers only while it is drawn).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/editor/edit_control_test_support.h"
#include "tests/editor/other_document_support.h"

namespace zt::edit_test {
namespace {

class SharedStyleSheet : public EditControlFixture {
 protected:
  void TearDown() override {
    platform::Printer().SetSetup(platform::TPrinterSetup{});
    EditControlFixture::TearDown();
  }
};

// Ways another document draws a paragraph background with the sheet and then goes away; the
// document that went.
struct Closing {
  const char* name;
  std::function<platform::TPersistent*(std::unique_ptr<TZentrovaEdit>&)> drawAndClose;
};

TEST_F(SharedStyleSheet, MarkersPaintWithTheirOwnDocumentAfterAnotherDocumentOnTheSheetWent) {
  const Closing closings[] = {
      {"a second editor painted and closed", PaintAndClose},
      {"a print preview of the second editor's document, the print component freed",
       [](std::unique_ptr<TZentrovaEdit>& other) { return PreviewAndFreePrint(*other); }},
  };
  const Integer boxed = AddBoxedParaStyle(style);
  Ready();
  Type(u"one");
  Press(platform::VK_RETURN);
  Type(u"two");
  Press(platform::VK_RETURN);
  Type(u"three");
  edit->SelectAll();
  edit->ApplyListStyle(0, 0, 1, false);
  ASSERT_EQ(Doc().GetItemStyle(0), ztsnListMarker);
  for (const Closing& closing : closings) {
    SCOPED_TRACE(closing.name);
    std::unique_ptr<TZentrovaEdit> other = OtherEditorOnSheet(style, *form, boxed);
    platform::TPersistent* gone = closing.drawAndClose(other);
    EXPECT_NE(style.ZTData, gone);
    // Selecting across the list paragraphs repaints their markers.
    edit->SetSelectionBounds(1, 2, 5, 3);
    edit->Repaint();
    edit->SetSelectionBounds(0, 0, 0, 0);
    edit->Repaint();
  }
}

}  // namespace
}  // namespace zt::edit_test
