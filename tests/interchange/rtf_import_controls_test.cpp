// RTF through the controls: a viewer's loading and an editor's insertion at the caret, undone in
// one step.
#include <gtest/gtest.h>

#include <string>

#include "interchange/rtf/rtf_import.h"
#include "platform/rtl/streams.h"
#include "tests/editor/edit_control_test_support.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/support/temp_dir.h"

namespace zt {
namespace {

using import_test::PlainText;

class RTFControls : public edit_test::EditControlFixture {};

TEST_F(RTFControls, AViewerLoadsRTFFromStreamsAndFiles) {
  TZentrova viewer;
  viewer.SetStyle(&style);
  // The viewer has no reader properties until a load needs them, and the first load creates them.
  EXPECT_FALSE(viewer.RTFReadPropertiesAssigned());
  platform::TStringStream rtf("{\\rtf1 one\\par two}");
  ASSERT_TRUE(viewer.LoadRTFFromStream(rtf));
  ASSERT_TRUE(viewer.RTFReadPropertiesAssigned());
  EXPECT_EQ(PlainText(*viewer.ZTData), "one\ntwo");

  zt_test::TempDir dir;
  {
    // The inner scope destroys the stream, which closes the file before the viewer opens it.
    platform::TFileStream out(dir.File("a.rtf"), platform::fmCreate);
    out.WriteString("{\\rtf1 three}");
  }
  ASSERT_TRUE(viewer.LoadRTF(dir.File("a.rtf")));
  // Loading appends: the file's text follows the earlier two paragraphs as a third one.
  EXPECT_EQ(PlainText(*viewer.ZTData), "one\ntwo\nthree");
  EXPECT_FALSE(viewer.LoadRTF(dir.File("missing.rtf")));
  // The group is never closed, so the load must report failure.
  platform::TStringStream broken("{\\rtf1 x");
  EXPECT_FALSE(viewer.LoadRTFFromStream(broken));
}

TEST_F(RTFControls, TheViewersSettingsAreCopiedAndFreed) {
  TZentrova viewer;
  TZTRTFReaderProperties settings;
  settings.SetTextStyleMode(ztrsAddIfNeeded);
  viewer.SetRTFReadProperties(&settings);
  // The cast gives access to TextStyleMode(), and the assertion below guards the dereference.
  auto* own = dynamic_cast<TZTRTFReaderProperties*>(viewer.RTFReadProperties());
  ASSERT_NE(own, nullptr);
  // The viewer keeps its own copy, so the caller's local object can go out of scope. Passing null
  // later drops that copy.
  EXPECT_NE(own, &settings);
  EXPECT_EQ(own->TextStyleMode(), ztrsAddIfNeeded);
  viewer.SetRTFReadProperties(nullptr);
  EXPECT_FALSE(viewer.RTFReadPropertiesAssigned());
}

TEST_F(RTFControls, AnEditorInsertsAtTheCaretAndUndoesInOneStep) {
  edit->InsertTextW(u"ab");
  // Equal start and end make a caret. Offsets count from 1, so offset 2 lies between "a" and "b".
  SetSelectionBounds(edit->EditData(), 0, 2, 0, 2);
  platform::TStringStream rtf("{\\rtf1 X\\par Y}");
  ASSERT_TRUE(edit->InsertRTFFromStreamEd(rtf));
  EXPECT_EQ(PlainText(*edit->ZTData), "aX\nYb");
  // The caret ends up in the second item, "Yb", behind the inserted text.
  EXPECT_EQ(edit->EditData().GetCurItemNo(), 1);
  // One step takes back both the text and the paragraph break, but leaves the typed "ab".
  edit->Undo();
  EXPECT_EQ(PlainText(*edit->ZTData), "ab");
  edit->Redo();
  EXPECT_EQ(PlainText(*edit->ZTData), "aX\nYb");
}

TEST_F(RTFControls, AnEditorReportsRTFItCannotRead) {
  edit->InsertTextW(u"ab");
  platform::TStringStream rtf("{\\rtf1 X\\par Y");
  EXPECT_FALSE(edit->InsertRTFFromStreamEd(rtf));
  // The paragraph finished by \par stays although the call fails; the unfinished "Y" does not.
  // Undo still removes what was inserted.
  EXPECT_EQ(PlainText(*edit->ZTData), "abX");
  edit->Undo();
  EXPECT_EQ(PlainText(*edit->ZTData), "ab");
  EXPECT_FALSE(edit->InsertRTFFromFileEd("/nonexistent/x.rtf"));
  EXPECT_EQ(edit->RTFReadProperties()->ErrorCode(), rtf_ec_FileOpenError);
}

}  // namespace
}  // namespace zt
