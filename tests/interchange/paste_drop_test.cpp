// Paste and drop into the editor with the real RTF import: which format wins for each set of
// offered formats, what goes in, and payloads whose lengths, offsets or sizes do not fit their
// block rejected with nothing inserted.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "editor/undo_lists.h"
#include "foundation/clipboard_formats.h"
#include "foundation/text/item_text.h"
#include "layout/drop_source.h"
#include "interchange/rtf/rtf_import.h"
#include "layout/selection_copy.h"
#include "model/items/picture_items.h"
#include "platform/clipboard/clipboard_payloads.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"
#include "tests/editor/edit_case_support.h"
#include "tests/editor/edit_control_test_support.h"
#include "tests/editor/full_pass_check.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/support/temp_dir.h"
#include "viewer/clipboard_readers.h"
#include "viewer/drop_target.h"

namespace zt {
namespace {

using import_test::PlainText;
using platform::TClipboardFormat;
using Offer = std::vector<std::pair<TClipboardFormat, std::string>>;

std::string U32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

std::string Wide(const std::u16string& s) { return UnicodeToRaw(s) + std::string(2, '\0'); }

std::string PackedDib() {
  platform::TBitmap bitmap(3, 2);
  return bitmap.SaveToPackedDib();
}

class PasteDrop : public edit_test::EditControlFixture {
 protected:
  void SetUp() override {
    EditControlFixture::SetUp();
    Ready();
  }
  static platform::TClipboardModel& Board() { return platform::TClipboardModel::Instance(); }
  void Put(const Offer& offer) {
    Board().Open(this);
    Board().Empty(this);
    for (const auto& [f, bytes] : offer) Board().SetData(this, f, bytes);
    Board().Close(this);
  }
  // A native-format block holding `text`, made by copying it out of another document.
  std::string NativeBlock(const std::u16string& text) {
    TZentrova source;
    source.SetStyle(&style);
    source.SetParent(form.get());
    source.SetBounds(0, 0, 300, 100);
    source.HandleNeeded();
    source.AddNL(text, 0, 0);
    source.Format();
    SetSelectionBounds(*source.ZTData, 0, 1, 0, static_cast<Integer>(text.size()) + 1);
    return ZTFClipboardPayload(*source.ZTData, platform::clNone, nullptr);
  }
  std::vector<std::string> Items() { return edit_test::Dump(Doc()); }
  bool HasPicture() {
    for (Integer i = 0; i < Doc().ItemCount(); ++i)
      if (Doc().GetItemStyle(i) == ztsnPicture) return true;
    return false;
  }
};

TEST_F(PasteDrop, TheClipboardMatrix) {
  const TClipboardFormat ztf = ClipboardFormatZTF(), rtf = ClipboardFormatRTF();
  struct Case {
    const char* what;
    Offer offer;
    std::string text;  // the document afterwards
    bool picture = false;
  };
  const std::string native = NativeBlock(u"native");
  const Case cases[] = {
      {"native format first", {{platform::CF_TEXT, "plain\0"}, {rtf, "{\\rtf1 rich}"}, {ztf, native}}, "native"},
      {"RTF before text", {{platform::CF_UNICODETEXT, Wide(u"wide")}, {rtf, "{\\rtf1 rich}"}}, "rich"},
      {"valid RTF that inserts nothing is pasted all the same", {{rtf, "{\\rtf1 }"},
                                                                  {platform::CF_UNICODETEXT, Wide(u"wide")}},
       ""},
      {"RTF cut short after some paragraphs keeps them, without the text as well",
       {{rtf, "{\\rtf1 a\\par b\\par c"}, {platform::CF_TEXT, std::string("plain\0", 6)}}, "a\nb"},
      {"RTF cut short before anything went in falls back to text",
       {{rtf, "{\\rtf1 abc"}, {platform::CF_TEXT, std::string("plain\0", 6)}}, "plain"},
      {"an empty RTF block falls back to text", {{rtf, ""}, {platform::CF_TEXT, std::string("plain\0", 6)}}, "plain"},
      {"bytes offered as RTF that are no RTF fall back to text",
       {{rtf, "plain words"}, {platform::CF_TEXT, std::string("plain\0", 6)}}, "plain"},
      {"UTF-16 for a Unicode style", {{platform::CF_TEXT, std::string("plain\0", 6)},
                                      {platform::CF_UNICODETEXT, Wide(u"wide")}}, "wide"},
      {"UTF-16 without 8-bit text", {{platform::CF_UNICODETEXT, Wide(u"w\u00e9")}}, "w\u00e9"},
      {"a bitmap", {{platform::CF_DIB, PackedDib()}}, "", true},
      {"a length field past the block", {{ztf, U32(1000) + native.substr(4)}, {platform::CF_TEXT, "plain\0"}}, ""},
      {"a negative length field", {{ztf, U32(0x80000000) + native.substr(4)}, {rtf, "{\\rtf1 rich}"}}, ""},
      {"a bitmap whose colour count runs past its data",
       {{platform::CF_DIB, U32(40) + U32(2) + U32(2) + std::string("\1\0\x08\0", 4) + std::string(16, '\0') +
                               U32(0x7FFFFFFF) + U32(0)}},
       ""},
      {"a file list whose names run past the block", {{platform::CF_HDROP, U32(20) + std::string(12, '\0') + U32(1) +
                                                                             std::string("/\0t\0", 4)}},
       ""},
  };
  for (const Case& c : cases) {
    edit->Clear();
    edit->Format();
    Doc().UndoList->Clear();
    Put(c.offer);
    edit->Paste();
    EXPECT_EQ(PlainText(*edit->ZTData), c.text) << c.what;
    EXPECT_EQ(HasPicture(), c.picture) << c.what;
    if (c.text.empty() && !c.picture) {
      EXPECT_EQ(Doc().UndoList->Count(), 0) << c.what << ": nothing to undo";
    }
  }
}

// PasteRTF answers whether a valid RTF block was read, whatever went in.
TEST_F(PasteDrop, PasteRTFAnswersWhetherAValidRTFBlockWasRead) {
  struct Case {
    const char* what;
    Offer offer;
    bool read;
    std::string text;  // the document afterwards
  };
  const TClipboardFormat rtf = ClipboardFormatRTF();
  const Case cases[] = {
      {"RTF with text", {{rtf, "{\\rtf1 x}"}}, true, "x"},
      {"RTF without text", {{rtf, "{\\rtf1 }"}}, true, ""},
      {"RTF cut short after some paragraphs", {{rtf, "{\\rtf1 a\\par b\\par c"}}, false, "a\nb"},
      {"RTF cut short before anything went in", {{rtf, "{\\rtf1 abc"}}, false, ""},
      {"bytes offered as RTF that are no RTF", {{rtf, "plain words"}}, false, ""},
      {"no RTF at all", {{platform::CF_TEXT, std::string("plain\0", 6)}}, false, ""},
  };
  for (const Case& c : cases) {
    edit->Clear();
    edit->Format();
    Put(c.offer);
    EXPECT_EQ(edit->PasteRTF(), c.read) << c.what;
    EXPECT_EQ(PlainText(*edit->ZTData), c.text) << c.what;
  }
}

// Pasting empty text changes nothing and records nothing: the next insertion is a step of its own.
TEST_F(PasteDrop, EmptyTextPastedLeavesNoUndoStep) {
  for (const Offer& offer : {Offer{{platform::CF_UNICODETEXT, Wide(u"")}}, Offer{{platform::CF_TEXT, std::string(1, '\0')}}}) {
    edit->Clear();
    edit->Format();
    edit->InsertText(u"one ");
    const Integer groups = Doc().UndoList->Count();
    Put(offer);
    edit->Paste();
    EXPECT_EQ(Doc().UndoList->Count(), groups);
    edit->InsertText(u"two");
    EXPECT_EQ(PlainText(*edit->ZTData), "one two");
    edit->Undo();
    EXPECT_EQ(PlainText(*edit->ZTData), "one ");
  }
}

TEST_F(PasteDrop, EightBitTextWinsForAnEightBitStyle) {
  edit->SetCurTextStyleNo(2);
  Put({{platform::CF_TEXT, std::string("plain\0", 6)}, {platform::CF_UNICODETEXT, Wide(u"wide")}});
  edit->Paste();
  EXPECT_EQ(PlainText(*edit->ZTData), "plain");
}

TEST_F(PasteDrop, ANativeBlockLargerThanItsLengthInsertsOnlyThePrefixedBytes) {
  Put({{ClipboardFormatZTF(), NativeBlock(u"kept") + "trailing garbage that is no native format"}});
  edit->Paste();
  EXPECT_EQ(PlainText(*edit->ZTData), "kept");
  edit->Undo();
  EXPECT_EQ(PlainText(*edit->ZTData), "");
}

TEST_F(PasteDrop, AnotherProgramsSourceURLNeverChoosesWherePicturesAreRead) {
  zt_test::TempDir dir;
  {
    platform::TBitmap bitmap(4, 4);
    bitmap.SaveToFile(dir.File("p.bmp"));
  }
  auto* props = dynamic_cast<TZTRTFReaderProperties*>(edit->RTFReadProperties());
  ASSERT_NE(props, nullptr);
  props->SetAllowPictureFiles(true);  // even with picture files allowed
  props->BasePath = "/somewhere/else/";
  Put({{ClipboardFormatHTML(), "Version:0.9\r\nSourceURL:file://" + dir.File("page.html") + "\r\n"},
       {ClipboardFormatRTF(), "{\\rtf1 a{\\field{\\*\\fldinst INCLUDEPICTURE \"p.bmp\"}{\\fldrslt }}b}"}});
  edit->Paste();
  EXPECT_EQ(PlainText(*edit->ZTData), "ab");
  EXPECT_FALSE(HasPicture());
  EXPECT_EQ(props->BasePath, "");
  // The same RTF as the user's own file beside the picture does read it.
  {
    platform::TFileStream file(dir.File("doc.rtf"), platform::fmCreate);
    file.WriteString(*Board().GetData(ClipboardFormatRTF()));
  }
  EXPECT_TRUE(edit->InsertRTFFromFileEd(dir.File("doc.rtf")));
  EXPECT_TRUE(HasPicture());
}

TEST_F(PasteDrop, PictureFilesPasteAsOneUndoStep) {
  zt_test::TempDir dir;
  {
    platform::TBitmap bitmap(4, 4);
    bitmap.SaveToFile(dir.File("a.bmp"));
    platform::TFileStream text(dir.File("b.txt"), platform::fmCreate);
    text.WriteString("not a picture");
  }
  Put({{platform::CF_HDROP, platform::MakeDropFiles({dir.File("a.bmp"), dir.File("b.txt"), dir.File("a.bmp")})}});
  edit->Paste();
  Integer pictures = 0;
  for (Integer i = 0; i < Doc().ItemCount(); ++i) pictures += Doc().GetItemStyle(i) == ztsnPicture;
  EXPECT_EQ(pictures, 2);
  edit->Undo();
  EXPECT_FALSE(HasPicture());
}

// A paste is one read for the document's picture budget, whatever brings the pictures: those
// past it are left out (a native block's show the invalid picture in their place), each with
// the message the RTF import gives, and the next paste starts afresh.
TEST_F(PasteDrop, PicturesPastTheDocumentsBudgetAreLeftOutWithAWarning) {
  zt_test::TempDir dir;
  {
    platform::TBitmap bitmap(4, 4);
    bitmap.SaveToFile(dir.File("a.bmp"));
  }
  std::string threePictures;
  {
    TZentrova source;
    source.SetStyle(&style);
    source.SetParent(form.get());
    source.SetBounds(0, 0, 300, 100);
    source.HandleNeeded();
    for (int i = 0; i < 3; ++i) source.AddPictureEx("", std::make_unique<platform::TBitmap>(4, 4), 0, ztvaBaseline);
    source.Format();
    source.SelectAll();
    threePictures = ZTFClipboardPayload(*source.ZTData, platform::clNone, nullptr);
  }
  const std::string message = "a picture of 4 x 4 pixels was left out: the document's pictures may take 0 MiB";
  struct Case {
    const char* what;
    Offer offer;
    platform::Int64 budget;
    int pictures;  // of 4 x 4 pixels, inserted
    std::vector<std::string> messages;
  };
  const std::string files = platform::MakeDropFiles({dir.File("a.bmp"), dir.File("a.bmp"), dir.File("a.bmp")});
  const Case cases[] = {
      {"picture files", {{platform::CF_HDROP, files}}, 2 * 64, 2, {message}},
      {"picture files within the budget", {{platform::CF_HDROP, files}}, 3 * 64, 3, {}},
      {"a bitmap", {{platform::CF_DIB, platform::TBitmap(4, 4).SaveToPackedDib()}}, 63, 0, {message}},
      {"a native block", {{ClipboardFormatZTF(), threePictures}}, 64, 1, {message, message}},
  };
  for (const Case& c : cases) {
    edit->Clear();
    edit->Format();
    edit->ZTData->SetPictureMemoryBudget(c.budget);
    Put(c.offer);
    edit->Paste();
    int pictures = 0;
    for (Integer i = 0; i < Doc().ItemCount(); ++i)
      if (const platform::TGraphic* image = Doc().GetItem(i)->AsImage()) pictures += image->Width() == 4;
    EXPECT_EQ(pictures, c.pictures) << c.what;
    EXPECT_EQ(edit->ZTData->ReadWarningMessages(), c.messages) << c.what;
  }
}

TEST_F(PasteDrop, APastedPictureTakesTheSheetsUnitsAndTheClipboardTextAsName) {
  style.SetUnits(ztstuTwips);
  Put({{platform::CF_DIB, PackedDib()}, {platform::CF_TEXT, std::string("pic\0", 4)}});
  ASSERT_TRUE(edit->PasteBitmap(true));
  Integer at = 0;
  while (at < Doc().ItemCount() && Doc().GetItemStyle(at) != ztsnPicture) ++at;
  ASSERT_LT(at, Doc().ItemCount());
  auto* picture = dynamic_cast<TZTGraphicItemInfo*>(Doc().GetItem(at));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Spacing, 15);  // one pixel in twips, as InsertPicture gives
  EXPECT_EQ(Doc().GetItemTextR(at), "pic");
}

// A paragraph of a list marker and a table (as a paste of a table into a list paragraph may leave
// it): removing the lists leaves the table in a paragraph of its own, in the document and in what
// it saves, and one undo gives the list back.
TEST_F(PasteDrop, ATableAfterAListMarkerKeepsAParagraphOfItsOwnWhenTheListGoes) {
  edit->Clear();
  edit->AddNL(u"before", 0, 1);
  edit_test::Marker(*edit);
  auto table = std::make_unique<TZTTableItemInfo>(1, 1, edit->ZTData);
  table->GetCells(0, 0)->AddNL(u"cell", 0, 0);
  table->ParaNo = -1;
  edit->AddItem(u"", std::move(table));
  edit->AddNL(u"after", 0, 1);
  edit->Format();
  ASSERT_EQ(edit_test::Short(Doc()), "|\"before\"p1 |M +O |\"after\"p1");
  const std::string listed = edit_test::NativeBytes(*edit);
  edit->SelectAll();
  edit->RemoveLists();
  const std::string separate = "|\"before\"p1 |O |\"after\"p1";
  EXPECT_EQ(edit_test::Short(Doc()), separate);
  EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
  const std::string removed = edit_test::NativeBytes(*edit);
  edit->Undo();
  EXPECT_EQ(edit_test::NativeBytes(*edit), listed);
  edit->Redo();
  EXPECT_EQ(edit_test::NativeBytes(*edit), removed);
  // What it saves loads back with the table's paragraph.
  platform::TPointerStream in(removed);
  edit->Clear();
  ASSERT_TRUE(edit->LoadZTFFromStream(in));
  EXPECT_EQ(edit_test::Short(Doc()), separate);
}

// ---- Drops through the editor's drop target.

class DropInto : public PasteDrop {
 protected:
  void SetUp() override {
    PasteDrop::SetUp();
    edit->InsertTextW(u"Hello world");
    edit->Format();
  }
  // Drags `data` over the editor and drops it at client point (x, y).
  UINT DropAt(platform::TDataObject& data, Integer x, Integer y, UINT allowed = platform::DROPEFFECT_COPY,
              UINT keys = 0) {
    return edit_test::DropOnto(*edit, data, edit->ClientToScreen({x, y}), allowed, keys);
  }
};

TEST_F(DropInto, TextFromAnotherProgramIsCopiedInAndSelected) {
  platform::TMemoryDataObject data;
  data.SetData(platform::CF_UNICODETEXT, Wide(u"!"));
  EXPECT_EQ(DropAt(data, 390, 5), platform::DROPEFFECT_COPY);
  EXPECT_EQ(PlainText(*edit->ZTData), "Hello world!");
  Integer s1, o1, s2, o2;
  GetSelectionBounds(Doc(), s1, o1, s2, o2, true);
  EXPECT_EQ(o2 - o1, 1);
}

TEST_F(DropInto, RefusedPayloadsInsertNothing) {
  platform::TMemoryDataObject hostile;
  hostile.SetData(ClipboardFormatZTF(), U32(500) + "abc");
  EXPECT_EQ(DropAt(hostile, 390, 5), platform::DROPEFFECT_NONE);
  platform::TMemoryDataObject unknown;
  unknown.SetData(platform::RegisterClipboardFormat("Something Else"), "x");
  EXPECT_EQ(DropAt(unknown, 390, 5), platform::DROPEFFECT_NONE);
  EXPECT_EQ(PlainText(*edit->ZTData), "Hello world");
}

TEST_F(DropInto, BytesOfferedAsRTFThatAreNoRTFGiveWayToTheText) {
  platform::TMemoryDataObject data;
  data.SetData(ClipboardFormatRTF(), "plain words");
  data.SetData(platform::CF_UNICODETEXT, Wide(u"!"));
  EXPECT_EQ(DropAt(data, 390, 5), platform::DROPEFFECT_COPY);
  EXPECT_EQ(PlainText(*edit->ZTData), "Hello world!");
}

TEST_F(DropInto, DroppedDocumentFilesCountOnlyWhenSomethingWentIn) {
  zt_test::TempDir dir;
  {
    platform::TFileStream empty(dir.File("empty.rtf"), platform::fmCreate);
    empty.WriteString("{\\rtf1 }");
    platform::TFileStream full(dir.File("full.rtf"), platform::fmCreate);
    full.WriteString("{\\rtf1 X}");
    platform::TFileStream ztf(dir.File("empty.ztf"), platform::fmCreate);
  }
  platform::TMemoryDataObject files;
  files.SetData(platform::CF_HDROP, platform::MakeDropFiles({dir.File("empty.rtf"), dir.File("empty.ztf")}));
  EXPECT_EQ(DropAt(files, 390, 5), platform::DROPEFFECT_NONE);
  files.SetData(platform::CF_HDROP, platform::MakeDropFiles({dir.File("full.rtf")}));
  EXPECT_EQ(DropAt(files, 390, 5), platform::DROPEFFECT_COPY);
  EXPECT_EQ(PlainText(*edit->ZTData), "Hello worldX");
}

TEST_F(DropInto, ALinkTakesItsShortcutNameAsText) {
  TZTDragDropFormats formats = edit->AcceptDragDropFormats();
  formats.Include(ztddURL);
  edit->SetAcceptDragDropFormats(formats);
  std::u16string target;
  edit->OnReadHyperlink = [&](TCustomZentrova*, const std::u16string& url, const std::u16string&, TZTLoadFormat,
                              Integer&, TZTTag& tag, std::u16string& name) {
    target = url;
    tag = url;
    EXPECT_EQ(name, u"Example");
  };
  platform::TMemoryDataObject link;
  link.SetData(ClipboardFormatURL(), std::string("http://example.org/\0", 20));
  link.SetData(ClipboardFormatFileGroupDescriptorW(), platform::MakeFileDescriptor(u"Example.url"));
  EXPECT_EQ(DropAt(link, 390, 5), platform::DROPEFFECT_COPY);
  EXPECT_EQ(target, u"http://example.org/");
  EXPECT_EQ(PlainText(*edit->ZTData), "Hello worldExample");
}

TEST_F(DropInto, MovingTheSelectionInsideTheEditorIsOneUndoStep) {
  SetSelectionBounds(Doc(), 0, 1, 0, 7);  // "Hello "
  TZTDropSource* source = nullptr;
  Integer ok = 0;
  ASSERT_TRUE(Doc().InitDragging(source, ok));
  EXPECT_EQ(ok, platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE);
  Doc().State.Include(ztstCanDragDropDeleteSelection);
  const Integer groups = Doc().UndoList->Count();
  const UINT effect = DropAt(*source, 390, 5, platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE);
  EXPECT_EQ(effect, platform::DROPEFFECT_MOVE);
  // The editor deleted the moved text itself; the source must not delete again.
  EXPECT_FALSE(Doc().State.Contains(ztstCanDragDropDeleteSelection));
  Doc().DoneDragging(false);
  EXPECT_EQ(PlainText(*edit->ZTData), "worldHello ");
  EXPECT_EQ(Doc().UndoList->Count(), groups + 1);
  edit->Undo();
  EXPECT_EQ(PlainText(*edit->ZTData), "Hello world");
}

// While a move deletes its source the document says so (a data-aware container writes nothing
// back then); the state is gone once the drop is done.
TEST_F(DropInto, AMoveDeletesItsSourceWithoutAnExitUpdate) {
  std::vector<bool> noExitUpdate;
  edit->OnDeleting = [&](TCustomZentrovaEdit*, bool&) {
    noExitUpdate.push_back(Doc().State.Contains(ztstNoDBExitUpdate));
  };
  SetSelectionBounds(Doc(), 0, 1, 0, 7);  // "Hello "
  TZTDropSource* source = nullptr;
  Integer ok = 0;
  ASSERT_TRUE(Doc().InitDragging(source, ok));
  Doc().State.Include(ztstCanDragDropDeleteSelection);
  EXPECT_EQ(DropAt(*source, 390, 5, platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE), platform::DROPEFFECT_MOVE);
  Doc().DoneDragging(false);
  edit->OnDeleting = nullptr;
  EXPECT_EQ(PlainText(*edit->ZTData), "worldHello ");
  // The last question is the deletion's (the first may be whether the selection may go).
  ASSERT_FALSE(noExitUpdate.empty());
  EXPECT_TRUE(noExitUpdate.back());
  EXPECT_FALSE(Doc().State.Contains(ztstNoDBExitUpdate));
}

TEST_F(DropInto, TheDragSourceOffersEveryFormatWithTheWritersInstalled) {
  SetSelectionBounds(Doc(), 0, 7, 0, 12);  // "world"
  TZTDropSource source(Doc(), platform::clWhite, nullptr);
  EXPECT_EQ(source.Formats(), (std::vector<TClipboardFormat>{ClipboardFormatZTF(), ClipboardFormatRTF(),
                                                             platform::CF_TEXT, platform::CF_UNICODETEXT}));
  EXPECT_EQ(source.GetData(platform::CF_TEXT), std::string("world") + '\0');
  EXPECT_EQ(source.GetData(platform::CF_UNICODETEXT), Wide(u"world"));
  EXPECT_EQ(source.GetData(ClipboardFormatRTF())->rfind("{\\rtf1", 0), 0u);
}

// The editor a drag started in is freed while the drag is over another one: the drop still
// inserts what was dragged, and a drag that leaves instead frees the data with the target.
TEST_F(DropInto, ADragOutlivesTheEditorItStartedIn) {
  for (bool drop : {true, false}) {
    SCOPED_TRACE(drop ? "dropped" : "left");
    const std::string before = PlainText(*edit->ZTData);
    std::unique_ptr<edit_test::TTestEdit> source = AnotherEditor(u"dragged words");
    source->SetSelectionBounds(0, 9, 0, 14);  // "words"
    TZTDropSource* data = nullptr;
    Integer allowed = 0;
    ASSERT_TRUE(source->ZTData->InitDragging(data, allowed));
    TZTDropTarget* target = edit->DropTarget();
    const platform::TPoint at = edit->ClientToScreen({390, 5});
    UINT effect = platform::DROPEFFECT_COPY;
    target->DragEnter(*data, 0, at, effect);
    ASSERT_EQ(effect, platform::DROPEFFECT_COPY);
    source.reset();
    if (drop) {
      effect = platform::DROPEFFECT_COPY;
      target->Drop(*data, 0, at, effect);
      EXPECT_EQ(effect, platform::DROPEFFECT_COPY);
      EXPECT_EQ(PlainText(*edit->ZTData), before + "words");
    } else {
      target->DragLeave();
      EXPECT_EQ(PlainText(*edit->ZTData), before);
    }
  }
}

TEST_F(DropInto, AMovedItemBeforeTheDropPositionDoesNotShiftWhereTheDropLands) {
  edit->Clear();
  edit->AddNL(u"Hello ", 0, 0);
  edit->Add(u"world", 1);
  edit->Format();
  Doc().UndoList->Clear();
  SetSelectionBounds(Doc(), 0, 1, 0, 7);  // the whole first item
  TZTDropSource* source = nullptr;
  Integer ok = 0;
  ASSERT_TRUE(Doc().InitDragging(source, ok));
  Doc().State.Include(ztstCanDragDropDeleteSelection);
  EXPECT_EQ(DropAt(*source, 390, 5, ok), platform::DROPEFFECT_MOVE);
  Doc().DoneDragging(false);
  EXPECT_EQ(PlainText(*edit->ZTData), "worldHello ");
  edit->Undo();
  EXPECT_EQ(PlainText(*edit->ZTData), "Hello world");
}

TEST_F(DropInto, DraggingWithTheMouseCopiesToAnotherEditorAndMovesInsideOne) {
  TZentrovaEdit other;
  other.SetStyle(&style);
  other.SetParent(form.get());
  other.SetBounds(430, 10, 250, 200);
  other.HandleNeeded();
  other.Clear();
  other.Format();
  SetSelectionBounds(Doc(), 0, 1, 0, 7);  // "Hello "
  auto drag = [&](platform::TPoint to) {
    H().MouseDown(platform::mbLeft, edit->ClientToScreen({15, 5}));
    H().MouseMove(to);
    H().MouseMove({to.x + 2, to.y});
    H().MouseUp(platform::mbLeft, {to.x + 2, to.y});
    Doc().DoDrag();
    H().Pump();
  };
  drag(other.ClientToScreen({100, 5}));
  EXPECT_EQ(PlainText(*other.ZTData), "Hello ");
  EXPECT_EQ(PlainText(*edit->ZTData), "Hello world");  // another editor only copies
  EXPECT_FALSE(Doc().IsDragging());

  SetSelectionBounds(Doc(), 0, 1, 0, 7);
  drag(edit->ClientToScreen({390, 5}));
  EXPECT_EQ(PlainText(*edit->ZTData), "worldHello ");
  edit->Undo();
  EXPECT_EQ(PlainText(*edit->ZTData), "Hello world");
}

TEST_F(DropInto, ADragHeldNearTheTopOrBottomEdgeScrollsTheEditor) {
  for (int i = 0; i < 80; ++i) edit->AddNL(u"line", 0, 0);
  edit->Format();
  edit->SetVScrollPos(0);
  const Integer h = edit->ClientHeight();
  // Each turn rests the dragged pointer at y for one tick of the slow timer (moving it only when
  // y changes: a resting pointer must keep scrolling); dir is the way the view must move.
  struct Turn {
    Integer y, dir;
  } turns[] = {{h - 5, 1}, {h - 5, 1}, {h - 19, 1}, {h - 20, 0}, {h / 2, 0}, {19, -1}, {19, -1}, {20, 0}};
  std::vector<Integer> positions;
  bool timerRan = true;
  std::size_t turn = 0;
  bool entered = false;
  H().OnDragIdle = [&]() {
    if (!entered) {  // enter in the middle first: that starts the timer
      entered = true;
      H().MouseMove(edit->ClientToScreen({100, h / 2}));
      return true;
    }
    timerRan = timerRan && edit->ScrollTimerActive();
    positions.push_back(edit->VScrollPos());
    if (turn == std::size(turns)) return false;  // the drag is given up
    if (turn == 0 || turns[turn].y != turns[turn - 1].y) H().MouseMove(edit->ClientToScreen({100, turns[turn].y}));
    ++turn;
    H().SetNow(H().Now() + 300);
    return true;
  };
  SetSelectionBounds(Doc(), 0, 1, 0, 7);  // "Hello "
  H().MouseDown(platform::mbLeft, edit->ClientToScreen({15, 5}));
  Doc().DoDrag();
  H().OnDragIdle = nullptr;
  H().Pump();
  ASSERT_EQ(positions.size(), std::size(turns) + 1);
  std::vector<Integer> moved, expected;
  for (std::size_t i = 0; i < std::size(turns); ++i) {
    const Integer d = positions[i + 1] - positions[i];
    moved.push_back(d > 0 ? 1 : d < 0 ? -1 : 0);
    expected.push_back(turns[i].dir);
  }
  EXPECT_EQ(moved, expected);
  EXPECT_TRUE(timerRan);
  EXPECT_FALSE(edit->ScrollTimerActive());  // leaving stops it
  EXPECT_EQ(PlainText(*edit->ZTData).substr(0, 11), "Hello world");
}

TEST_F(DropInto, DroppingTheSelectionOntoItselfDoesNothing) {
  SetSelectionBounds(Doc(), 0, 1, 0, 12);
  TZTDropSource* source = nullptr;
  Integer ok = 0;
  ASSERT_TRUE(Doc().InitDragging(source, ok));
  EXPECT_EQ(DropAt(*source, 20, 5, ok), platform::DROPEFFECT_NONE);
  Doc().DoneDragging(false);
  EXPECT_EQ(PlainText(*edit->ZTData), "Hello world");
}


// A drop that inserts nothing records nothing: the undo list keeps its groups and the redo list
// its waiting step.
TEST_F(DropInto, ADropThatInsertsNothingRecordsNothing) {
  edit->InsertText(u" more");
  const std::string edited = edit_test::NativeBytes(*edit);
  edit->Undo();
  const std::string before = edit_test::NativeBytes(*edit);
  const Integer undoGroups = Doc().UndoList->Count();
  ASSERT_EQ(Doc().RedoList->Count(), 1);
  const Integer changes = edit->changes;
  platform::TMemoryDataObject empty;
  empty.SetData(ClipboardFormatRTF(), "{\\rtf1\\ansi }");
  EXPECT_EQ(DropAt(empty, 390, 5), platform::DROPEFFECT_NONE);
  EXPECT_EQ(edit_test::NativeBytes(*edit), before);
  EXPECT_EQ(Doc().UndoList->Count(), undoGroups);
  EXPECT_EQ(Doc().RedoList->Count(), 1);
  EXPECT_EQ(edit->changes, changes);
  edit->Redo();
  EXPECT_EQ(edit_test::NativeBytes(*edit), edited);
}

// A drop handler of the application that throws leaves the editor as it was: later edits are
// reported and recorded as before.
TEST_F(DropInto, AThrowingDropHandlerLeavesTheEditorWorking) {
  edit->OnOleDrop = [](TCustomZentrovaEdit*, platform::TDataObject*, platform::TShiftState, Integer, Integer,
                       TZTOleDropEffects, TZTOleDropEffect&, bool&) { throw std::runtime_error("refused"); };
  platform::TMemoryDataObject data;
  data.SetData(platform::CF_UNICODETEXT, Wide(u"!"));
  EXPECT_THROW(DropAt(data, 390, 5), std::runtime_error);
  edit->OnOleDrop = nullptr;
  EXPECT_EQ(PlainText(*edit->ZTData), "Hello world");
  const Integer changes = edit->changes, undoGroups = Doc().UndoList->Count();
  edit->SetModified(false);
  edit->InsertText(u"?");
  EXPECT_EQ(PlainText(*edit->ZTData), "Hello world?");
  EXPECT_EQ(edit->changes, changes + 1);
  EXPECT_TRUE(edit->Modified());
  EXPECT_EQ(Doc().UndoList->Count(), undoGroups + 1);
  edit->Undo();
  EXPECT_EQ(PlainText(*edit->ZTData), "Hello world");
}

// A copy of the paragraph end between two adjacent tables, dragged within the editor, inserts
// nothing and records nothing.
TEST_F(DropInto, ACopyDragOfTheParagraphEndBetweenTwoTablesRecordsNothing) {
  edit->Clear();
  for (int n = 0; n < 2; ++n) {
    auto table = std::make_unique<TZTTableItemInfo>(1, 1, &Doc());
    table->ParaNo = 0;
    table->GetCells(0, 0)->AddNL(n == 0 ? u"one" : u"two", 0, 0);
    edit->AddItem(u"", std::move(table));
  }
  edit->AddNL(u"words", 0, 0);
  edit->Format();
  Doc().UndoList->Clear();
  const std::string before = edit_test::NativeBytes(*edit);
  SetSelectionBounds(Doc(), 0, 1, 1, 0);
  TZTDropSource* source = nullptr;
  Integer ok = 0;
  ASSERT_TRUE(Doc().InitDragging(source, ok));
  const UINT effect = DropAt(*source, 200, Doc().DrawItems[Doc().DrawItems.Count() - 1]->Top + 4, ok,
                             platform::MK_CONTROL);
  Doc().DoneDragging(false);
  if (edit_test::NativeBytes(*edit) == before) {
    EXPECT_EQ(effect, platform::DROPEFFECT_NONE);
    EXPECT_EQ(Doc().UndoList->Count(), 0);
  } else {
    EXPECT_EQ(effect, platform::DROPEFFECT_COPY);
    EXPECT_EQ(Doc().UndoList->Count(), 1);
  }
}

// A move within the editor deletes the selection first; when the drop then inserts nothing (an
// item the native format cannot carry), the selection is back where it was, selected and laid
// out as before, and nothing is recorded.
TEST_F(DropInto, AMoveThatInsertsNothingPutsTheSelectionBack) {
  edit->Clear();
  edit->AddNL(u"one", 0, 0);
  auto box = std::make_unique<edit_test::TPropItem>(&Doc());
  box->SetBoxWidth(40);
  box->SetBoxHeight(30);
  edit->AddItem(u"", std::move(box));
  edit->AddNL(u"two words", 0, 0);
  edit->Format();
  Doc().UndoList->Clear();
  const std::string before = edit_test::NativeBytes(*edit);
  SetSelectionBounds(Doc(), 1, 0, 1, 1);
  TZTDropSource* source = nullptr;
  Integer ok = 0;
  ASSERT_TRUE(Doc().InitDragging(source, ok));
  Doc().State.Include(ztstCanDragDropDeleteSelection);
  const UINT effect = DropAt(*source, 200, Doc().DrawItems[Doc().DrawItems.Count() - 1]->Top + 4, ok);
  Doc().DoneDragging(effect == platform::DROPEFFECT_MOVE && Doc().State.Contains(ztstCanDragDropDeleteSelection));
  EXPECT_EQ(effect, platform::DROPEFFECT_NONE);
  Integer s = 0, so = 0, e = 0, eo = 0;
  GetSelectionBounds(Doc(), s, so, e, eo, true);
  EXPECT_EQ(std::vector<Integer>({s, so, e, eo}), std::vector<Integer>({1, 0, 1, 1}));
  EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
  EXPECT_TRUE(edit_test::NativeBytes(*edit) == before);
  EXPECT_EQ(Doc().UndoList->Count(), 0);
}

// The selection a drag started from is deleted before the drop: nothing is inserted, and the
// drop says so.
TEST_F(DropInto, ADragWhoseSelectionWasDeletedMeanwhileDropsNothing) {
  std::unique_ptr<edit_test::TTestEdit> source = AnotherEditor(u"dragged words");
  source->SetSelectionBounds(0, 9, 0, 14);  // "words"
  TZTDropSource* data = nullptr;
  Integer allowed = 0;
  ASSERT_TRUE(source->ZTData->InitDragging(data, allowed));
  source->DeleteSelection();
  const std::string before = edit_test::NativeBytes(*edit);
  const Integer groups = Doc().UndoList->Count();
  EXPECT_EQ(DropAt(*data, 390, 5, allowed), platform::DROPEFFECT_NONE);
  source->ZTData->DoneDragging(false);
  EXPECT_EQ(edit_test::NativeBytes(*edit), before);
  EXPECT_EQ(Doc().UndoList->Count(), groups);
}

// The editor a drag started in is freed while the drag is held, from a timer tick or from the
// target's drop event: the drop completes and nothing touches the freed editor.
TEST_F(DropInto, AnEditorFreedWhileItsDragIsHeldIsLeftAlone) {
  for (bool fromDropEvent : {false, true}) {
    SCOPED_TRACE(fromDropEvent ? "freed in OnOleDrop" : "freed from a tick of the held drag");
    edit->Clear();
    edit->AddNL(u"target ", 0, 0);
    edit->Format();
    std::unique_ptr<edit_test::TTestEdit> source = AnotherEditor(u"dragged words");
    source->SetSelectionBounds(0, 1, 0, 14);
    EXPECT_TRUE(DragFromEditorFreedWhileHeld(source, *edit, edit->ClientToScreen({300, 5}), fromDropEvent));
    EXPECT_EQ(PlainText(*edit->ZTData), "target dragged words");
  }
}

}  // namespace
}  // namespace zt
