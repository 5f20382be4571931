// Documents owned by items: links to the top-level document, own sequence and marker lists,
// loading into the shared style sheet, and freeing while the top-level document lives.
#include "model/sub_documents.h"

#include <gtest/gtest.h>

#include "foundation/styles/text_styles.h"
#include "platform/rtl/exceptions.h"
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

// A stream whose one text item uses a text style (named `name`, of `size` points) that it
// carries itself.
std::string StreamWithOwnStyle(const std::string& name, Integer size) {
  TNoteDoc source;
  TFontInfo* added = source.sheet.TextStyles()->Add();
  added->SetStyleName(name);
  added->SetSize(size);
  source.options.Include(ztfoSaveTextStyles);
  source.AddNL(u"styled", source.sheet.TextStyles()->Count() - 1, 0);
  platform::TStringStream bytes;
  EXPECT_TRUE(source.SaveZTFToStream(bytes, false, platform::clNone, nullptr, nullptr, true));
  return bytes.DataString();
}

// Each load merges its own styles: the reading state of one load (kept by the top-level
// document) is gone before the next.
TEST(SubData, EveryLoadMergesItsOwnStyles) {
  TNoteDoc root;
  TZTFootnoteItemInfo* note = AddNote(root, u"");
  for (const std::string name : {"First", "Second"}) {
    platform::TStringStream bytes(StreamWithOwnStyle(name, name == "First" ? 31 : 33));
    ASSERT_TRUE(note->Document()->LoadZTFFromStream(bytes)) << name;
    ASSERT_EQ(note->Document()->ItemCount(), 1);
    const Integer styleNo = note->Document()->GetItem(0)->StyleNo;
    ASSERT_LT(styleNo, root.sheet.TextStyles()->Count());
    EXPECT_EQ(root.sheet.TextStyles()->Items(styleNo)->StyleName(), name);
  }
  // And the top-level document's own loads still replace its styles.
  platform::TStringStream bytes(StreamWithOwnStyle("Third", 35));
  platform::TColor color = platform::clNone;
  ASSERT_TRUE(root.LoadZTFFromStream(bytes, color, nullptr, nullptr));
  EXPECT_EQ(root.sheet.TextStyles()->Items(root.sheet.TextStyles()->Count() - 1)->StyleName(), "Third");
  for (Integer i = 0; i < root.sheet.TextStyles()->Count(); ++i)  // replaced, not merged
    EXPECT_NE(root.sheet.TextStyles()->Items(i)->StyleName(), "Second");
}

// The top-level document's RTF import: appends "rtf" and answers `result`, or raises.
class TFakeRTFImport : public IZTRTFReadProperties {
 public:
  void SetBasePath(const std::string& path) override { basePath = path; }
  TZTRTFErrorCode ReadFromFile(const std::string& fileName, TCustomZTData& data) override {
    files.push_back(fileName + " in " + basePath);
    return Read(data);
  }
  TZTRTFErrorCode ReadFromStream(platform::TStream&, TCustomZTData& data) override { return Read(data); }
  TZTRTFErrorCode Read(TCustomZTData& data) {
    if (raise) throw platform::EReadError("broken");
    data.AddNL(u"rtf", 0, 0);
    return result;
  }
  TZTRTFErrorCode result = rtf_ec_OK;
  bool raise = false;
  std::string basePath;
  std::vector<std::string> files;
};

class TRTFRoot : public TNoteDoc {
 public:
  IZTRTFReadProperties* GetRTFReadProperties() override { return import; }
  std::u16string GetURL(Integer) override { return u"root link"; }
  TFakeRTFImport* import = nullptr;
};

TEST(SubData, LoadsRTFThroughTheTopLevelImportSettings) {
  TRTFRoot root;
  TZTFootnoteItemInfo* note = AddNote(root, u"");
  TZTNoteData& doc = *note->Document();
  platform::TStringStream rtf("{\\rtf1 x}");
  EXPECT_FALSE(doc.LoadRTFFromStream(rtf));  // no import settings
  EXPECT_FALSE(doc.LoadRTF("/tmp/none.rtf"));
  TFakeRTFImport import;
  root.import = &import;
  EXPECT_TRUE(doc.LoadRTFFromStream(rtf));
  EXPECT_TRUE(doc.LoadRTF("/docs/a.rtf"));
  EXPECT_EQ(import.files, std::vector<std::string>{"/docs/a.rtf in /docs/"});
  EXPECT_EQ(import.basePath, "");
  import.result = rtf_ec_BadTable;
  EXPECT_FALSE(doc.LoadRTFFromStream(rtf));
  import.raise = true;
  EXPECT_FALSE(doc.LoadRTF("/docs/b.rtf"));
  EXPECT_FALSE(doc.LoadRTFFromStream(rtf));
  EXPECT_EQ(doc.ItemCount(), 3);  // appended by the three reads that ran
  EXPECT_EQ(root.ItemCount(), 1);  // the note alone
}

TEST(SubData, ResolvesNoLinksThroughTheTopLevelDocument) {
  TRTFRoot root;
  TZTFootnoteItemInfo* note = AddNote(root, u"");
  EXPECT_EQ(root.GetURL(3), u"root link");
  EXPECT_EQ(note->Document()->GetURL(3), u"");
}

// An object that reports its destruction.
class TTracked : public platform::TObject {
 public:
  explicit TTracked(int& freed) : freed_(freed) {}
  ~TTracked() override { ++freed_; }

 private:
  int& freed_;
};

TEST(DataList, OwnsItsDocumentsAndStartsWithTheSubDocumentFlags) {
  TNoteDoc parent;
  int freed = 0;
  {
    TZTDataList list(&parent);
    EXPECT_EQ(list.Flags.bits, DefaultSubDataFlags().bits);
    EXPECT_EQ(list.GetParentData(), nullptr);  // the argument is not kept
    list.Add(new TTracked(freed));
    list.Add(new TTracked(freed));
    list.Delete(0);
    EXPECT_EQ(freed, 1);
  }
  EXPECT_EQ(freed, 2);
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
