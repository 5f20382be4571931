// Native-format data with checkpoints pasted into the editor: every pasted checkpoint joins the
// document's chain once, in item order, and undo and redo give each state back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/selection.h"
#include "tests/editor/edit_control_test_support.h"
#include "viewer/viewer.h"

namespace zt::edit_test {
namespace {

using platform::ssCtrl;

class PasteCheckpointTest : public EditControlFixture {
 protected:
  // "first" / "last" with the checkpoint "keep" / "after".
  void Build(bool persistent) {
    edit->Clear();
    edit->AddNL(u"first", 0, 0);
    edit->AddNL(u"last", 0, 0);
    edit->ZTData->AddCheckpointToItem(1, u"", false, u"keep");
    edit->ZTData->GetItem(1)->Checkpoint->Persistent = persistent;
    edit->AddNL(u"after", 0, 0);
    Ready();
  }
  void Select(Integer fromItem, Integer fromOffs, Integer toItem, Integer toOffs) {
    SetSelectionBounds(Doc(), fromItem, fromOffs, toItem, toOffs);
    Doc().DoOnSelection(false);
  }
  void RedoAll() {
    while (edit->RedoAction() != ztutNone) edit->Redo();
  }
};

TEST_F(PasteCheckpointTest, PastedCheckpointsJoinTheChainOnceAndUndoGivesTheDocumentBack) {
  struct Case {
    const char* what;
    Integer fromItem, fromOffs, toItem, toOffs;  // the copied selection
    Integer caretItem, caretOffs;                // where it is pasted
  };
  const Case cases[] = {
      {"a later copied item carries it, pasted at a paragraph start", 0, 3, 2, 3, 0, 1},
      {"a later copied item carries it, pasted inside text", 0, 3, 2, 3, 2, 3},
      {"a later copied item carries it, pasted at the document end", 0, 3, 2, 3, 2, 6},
      {"the first copied item carries it", 1, 1, 2, 3, 0, 6},
      {"the only copied item carries it", 1, 1, 1, 5, 2, 1},
  };
  for (bool persistent : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (persistent ? ", persistent" : ""));
      Build(persistent);
      const std::vector<std::string> original = Dump(Doc());
      Select(c.fromItem, c.fromOffs, c.toItem, c.toOffs);
      Press('C', {ssCtrl});
      PutCaret(c.caretItem, c.caretOffs);
      Press('V', {ssCtrl});
      ASSERT_TRUE(CheckpointChainIsSound(Doc())) << testing::PrintToString(Dump(Doc()));
      ASSERT_EQ(Doc().CPCount(), 2);
      const std::vector<std::string> pasted = Dump(Doc());
      UndoAll();
      ASSERT_TRUE(CheckpointChainIsSound(Doc()));
      EXPECT_EQ(Dump(Doc()), original);
      RedoAll();
      ASSERT_TRUE(CheckpointChainIsSound(Doc()));
      EXPECT_EQ(Dump(Doc()), pasted);
    }
  }
}

// A copy that reaches the end of a document with an end checkpoint carries it; pasted at the
// end of an editor without one, it becomes the editor's end checkpoint, and undo takes it out.
TEST_F(PasteCheckpointTest, AnEndCheckpointPastedAtTheEndIsUndone) {
  Build(false);
  const std::vector<std::string> original = Dump(Doc());
  TZentrova source;
  source.SetStyle(&style);
  source.SetParent(form.get());
  source.SetBounds(0, 0, 300, 100);
  source.HandleNeeded();
  source.AddNL(u"text", 0, 0);
  source.ZTData->AddNamedCheckpointExTag(u"end", false, u"");
  source.Format();
  SetSelectionBounds(*source.ZTData, 0, 2, 0, 5);
  source.CopyDef();
  PutCaret(2, 6);
  Press('V', {ssCtrl});
  ASSERT_TRUE(CheckpointChainIsSound(Doc()));
  const std::vector<std::string> pasted = Dump(Doc());
  ASSERT_EQ(pasted.back(), "checkpoints: 1:keep/ count=2 pending=end/");
  UndoAll();
  ASSERT_TRUE(CheckpointChainIsSound(Doc()));
  EXPECT_EQ(Dump(Doc()), original);
  RedoAll();
  EXPECT_EQ(Dump(Doc()), pasted);
}

}  // namespace
}  // namespace zt::edit_test
