// Documents owned by items: links to the top-level document, own sequence and marker lists,
// loading into the shared style sheet, and freeing while the top-level document lives.
#include "model/sub_documents.h"

#include <gtest/gtest.h>

#include "foundation/styles/text_styles.h"
#include "tests/model/note_test_support.h"

namespace zt {
namespace {

using note_test::AddMarker;
using note_test::AddNote;
using note_test::TNoteDoc;

TEST(SubData, LinksLeadToTheTopLevelDocument) {
  TNoteDoc root;
  TZTFootnoteItemInfo* outer = AddNote(root, u"Outer");
  TZTFootnoteItemInfo* inner = AddNote(*outer->Document(), u"Inner");
  for (TZTSubData* doc : {static_cast<TZTSubData*>(outer->Document()), static_cast<TZTSubData*>(inner->Document())}) {
    EXPECT_EQ(doc->GetParentData(), &root);
    EXPECT_EQ(doc->GetRootData(), &root);
    EXPECT_EQ(doc->GetAbsoluteParentData(), &root);
    EXPECT_EQ(doc->GetAbsoluteRootData(), &root);
    EXPECT_EQ(doc->GetZTStyle(), &root.sheet);
    EXPECT_EQ(doc->GetFlags().bits, DefaultSubDataFlags().bits);
    EXPECT_TRUE(doc->GetFlags().Contains(ztflCanUseCustomPPI));
    EXPECT_FALSE(doc->GetFlags().Contains(ztflRoot));
  }
  EXPECT_EQ(inner->Document()->Owner(), inner);
  EXPECT_EQ(inner->Document()->MainZTData, &root);
  EXPECT_EQ(NoteNestingDepth(inner->Document()), 2);
}

TEST(SubData, OwnSequenceAndMarkerLists) {
  TNoteDoc root;
  TZTFootnoteItemInfo* note = AddNote(root, u"");
  TZTSubData& doc = *note->Document();
  EXPECT_EQ(doc.GetSeqList(false), nullptr);
  TZTSeqList* list = doc.GetSeqList(true);
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list, root.GetSeqList(false));
  EXPECT_EQ(root.GetSeqList(false)->Count(), 1);  // the note alone
  doc.DestroySeqList();
  EXPECT_EQ(doc.GetSeqList(false), nullptr);
  EXPECT_EQ(root.GetSeqList(false)->Count(), 1);

  AddMarker(doc);
  ASSERT_NE(doc.GetMarkers(false), nullptr);
  EXPECT_EQ(doc.GetMarkers(false)->Count(), 1);
  EXPECT_EQ(root.GetMarkers(false), nullptr);
}

// The items of a note's text leave the lists when the note goes and the root stays.
TEST(SubData, FreedWhileTheRootLives) {
  TNoteDoc root;
  root.AddNL(u"Body", 0, 0);
  TZTFootnoteItemInfo* note = AddNote(root, u"Text");
  note->Document()->AddItem(u"", TZTSeqItemInfo::CreateEx(note->Document(), u"Fig", ztseqDecimal, 0, 0, false));
  AddMarker(*note->Document());
  AddNote(*note->Document(), u"Nested");
  AddMarker(root);
  AddNote(root, u"Second");
  ASSERT_EQ(root.GetSeqList(false)->Count(), 2);
  ASSERT_EQ(note->Document()->GetSeqList(false)->Count(), 2);

  root.DeleteItems(1, 1);  // the first note and its whole text
  ASSERT_EQ(root.GetSeqList(false)->Count(), 1);
  EXPECT_EQ(root.GetSeqList(false)->Items(0)->Text(), u"1");  // renumbered
  EXPECT_EQ(root.GetMarkers(false)->Count(), 1);
  // The lists still work: the remaining entries are live.
  AddNote(root, u"Third");
  AddMarker(root);
  EXPECT_EQ(root.GetSeqList(false)->Items(1)->Text(), u"2");
  EXPECT_EQ(root.GetMarkers(false)->Count(), 2);
}

TEST(SubData, LoadingMapsStylesIntoTheSharedSheet) {
  TNoteDoc source;
  TFontInfo* added = source.sheet.TextStyles()->Add();
  added->SetStyleName("Only in source");
  added->SetSize(31);
  source.options.Include(ztfoSaveTextStyles);
  source.AddNL(u"styled", source.sheet.TextStyles()->Count() - 1, 0);
  platform::TStringStream bytes;
  ASSERT_TRUE(source.SaveZTFToStream(bytes, false, platform::clNone, nullptr, nullptr, true));

  TNoteDoc root;
  root.sheet.TextStyles()->Items(1)->SetStyleName("Kept");
  TZTFootnoteItemInfo* note = AddNote(root, u"old");
  bytes.SetPosition(0);
  ASSERT_TRUE(note->Document()->LoadZTFFromStream(bytes));
  ASSERT_EQ(note->Document()->ItemCount(), 1);
  EXPECT_EQ(note->Document()->GetItemTextW(0), u"styled");
  // Merged, not replaced: the root's own style stays and the new one is added.
  EXPECT_EQ(root.sheet.TextStyles()->Items(1)->StyleName(), "Kept");
  const Integer styleNo = note->Document()->GetItem(0)->StyleNo;
  ASSERT_GE(styleNo, 0);
  ASSERT_LT(styleNo, root.sheet.TextStyles()->Count());
  EXPECT_EQ(root.sheet.TextStyles()->Items(styleNo)->StyleName(), "Only in source");
  EXPECT_EQ(root.sheet.TextStyles()->Items(styleNo)->Size(), 31);
}

TEST(SubData, SaveAsPartWritesNoStyleRecords) {
  TNoteDoc root;
  root.options.Include(ztfoSaveTextStyles);
  TZTFootnoteItemInfo* note = AddNote(root, u"x");
  platform::TStringStream own, part;
  ASSERT_TRUE(note->Document()->SaveZTFToStream(own));
  ASSERT_TRUE(note->Document()->SaveZTFToStream(part, false, platform::clNone, nullptr, nullptr, false));
  EXPECT_NE(own.DataString().find("-9 2 0 0 0 0 1"), std::string::npos) << own.DataString();
  EXPECT_EQ(part.DataString().find("-9 "), std::string::npos) << part.DataString();
}

}  // namespace
}  // namespace zt
