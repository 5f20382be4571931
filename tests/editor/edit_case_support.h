// Shared by the tables of editing cases: an editor control that carries out its keys, extra
// styles with protection options, a compact one-line form of the document, and a runner that
// applies one case (document, selection or caret, action) and checks the document, the caret,
// the beeps and the undo group, then that undoing gives back the document and redoing the result.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_list.h"
#include "platform/rtl/streams.h"
#include "tests/editor/edit_control_test_support.h"

namespace zt::edit_test {

// Text styles added to the fixed sheet (all Unicode): 4 modify-protected, 5 delete-protected,
// 6 paragraph-start-protected, 7 split-protected, 8 style-protected, 9 8-bit in code page 1252. Paragraph styles:
// 3 read-only, 4 wants no returns, 5 followed by style 2, 6 no wrap.
constexpr Integer kModify = 4, kDelete = 5, kParaStart = 6, kSplit = 7, kStyleProt = 9 - 1, kAnsi = 9;
constexpr Integer kReadOnlyPara = 3, kNoReturnsPara = 4, kNextPara = 5, kNoWrapPara = 6;

// The document in one line: per item "|" (paragraph start), "/" (line start) or "+" (continues),
// then the text in quotes, M (list marker), T (tab), B (break) or O (another object), then s<n>
// for another text style than 0, p<n> for another paragraph style than 0, PB for a page break,
// cp / cp! for a checkpoint / a persistent one.
inline std::string Short(TCustomZTData& doc) {
  std::string out;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo& item = *doc.GetItem(i);
    if (!out.empty()) out += ' ';
    out += item.SameAsPrev() ? "+" : item.BR() ? "/" : "|";
    switch (item.StyleNo) {
      case ztsnListMarker: out += "M"; break;
      case ztsnTab: out += "T"; break;
      case ztsnBreak: out += "B"; break;
      default: out += item.StyleNo >= 0 ? "\"" + ItemTextForDump(item) + "\"" : "O";
    }
    if (item.StyleNo > 0) out += "s" + std::to_string(item.StyleNo);
    if (item.ParaNo != 0) out += "p" + std::to_string(item.ParaNo);
    if (item.PageBreakBefore()) out += "PB";
    if (item.Checkpoint) out += item.Checkpoint->Persistent ? "cp!" : "cp";
  }
  return out;
}

// The document saved in the native format with the editor's options.
inline std::string NativeBytes(TCustomZentrova& e) {
  platform::TMemoryStream stream;
  EXPECT_TRUE(e.SaveZTFToStream(stream, false));
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

struct EditCase {
  const char* name;
  std::function<void(TCustomZentrova&)> build;  // nothing is formatted yet
  Integer startItem, startOffs, endItem, endOffs;  // the selection; a caret when both are equal
  // Keys and calls, separated by spaces: BS, DEL, ENTER, LEFT, RIGHT, UP, DOWN, HOME, END, PGUP,
  // PGDN, each optionally prefixed by C- (Ctrl), S- (Shift) or CS-; DELSEL (the delete command);
  // the commands of EditCaseFixture::Command.
  std::string action;
  std::string doc;       // Short() afterwards
  std::string caret;     // "item:offset"
  std::size_t beeps;
  std::string undo;      // the newest undo group: "kind/caption", or "" for none
  std::string selection = "";  // "s:o-e:o" of a selection afterwards, or ""
};

class EditCaseFixture : public EditControlFixture {
 protected:
  void SetUp() override {
    EditControlFixture::SetUp();
    edit->Log().passThrough = true;
    for (TZTProtectOption option : {ztprModifyProtect, ztprDeleteProtect, ztprParaStartProtect,
                                    ztprStyleSplitProtect, ztprStyleProtect}) {
      TFontInfo* font = style.TextStyles()->Add();
      font->SetUnicode(true);
      font->SetSize(10);
      font->SetProtection(TZTProtectOptions{option});
    }
    TFontInfo* ansi = style.TextStyles()->Add();
    ansi->SetSize(10);
    ansi->SetUnicode(false);
    ansi->SetCharset(0);  // code page 1252
    style.ParaStyles()->Add()->SetOptions(TZTParaOptions{ztpaoReadOnly});
    style.ParaStyles()->Add()->SetOptions(TZTParaOptions{ztpaoDoNotWantReturns});
    style.ParaStyles()->Add()->SetNextParaNo(2);
    style.ParaStyles()->Add()->SetOptions(TZTParaOptions{ztpaoNoWrap});
  }

  void Select(Integer s, Integer so, Integer e, Integer eo) {
    DoSetSelectionBounds(Doc(), s, so, e, eo);
    Doc().DoOnSelection(false);
  }
  std::string Selection() {
    if (!SelectionExists(Doc(), false, false)) return "";
    Integer s = 0, so = 0, e = 0, eo = 0;
    GetSelectionBounds(Doc(), s, so, e, eo, false);
    return std::to_string(s) + ":" + std::to_string(so) + "-" + std::to_string(e) + ":" + std::to_string(eo);
  }
  std::string NewestGroup() {
    TZTUndoList& list = *Doc().UndoList;
    if (list.Count() == 0) return "";
    return std::to_string(list.LastGroup()->UndoType) + "/" + Utf8(list.LastGroup()->Caption);
  }

  // Steps of a table of its own; True when handled.
  virtual bool Custom(const std::string& step) { return false; }

  // The editor's list, page-break and paragraph-style commands by name; True when step names
  // one.
  bool Command(const std::string& step) {
    if (step == "LIST0") edit->ApplyListStyle(0, -1, 1, false);
    else if (step == "LIST1") edit->ApplyListStyle(1, 1, 1, false);
    else if (step == "LIST0AT5") edit->ApplyListStyle(0, 0, 5, true);
    else if (step == "NOLIST") edit->RemoveLists();
    else if (step == "DEEPER") edit->ChangeListLevels(1);
    else if (step == "SHALLOWER") edit->ChangeListLevels(-1);
    else if (step == "PAGEBREAK") edit->InsertPageBreak();
    else if (step == "NOPAGEBREAK") edit->RemoveCurrentPageBreak();
    else if (step == "PARA0") edit->ApplyParaStyle(0);
    else return false;
    return true;
  }

  void Act(const std::string& step) {
    if (Custom(step) || Command(step)) return;
    if (step == "DELSEL") {
      edit->DeleteSelection();
      return;
    }
    platform::TShiftState shift;
    std::string key = step;
    if (key.rfind("CS-", 0) == 0) {
      shift = {platform::ssCtrl, platform::ssShift};
      key = key.substr(3);
    } else if (key.rfind("C-", 0) == 0) {
      shift = {platform::ssCtrl};
      key = key.substr(2);
    } else if (key.rfind("S-", 0) == 0) {
      shift = {platform::ssShift};
      key = key.substr(2);
    }
    using namespace platform;
    const std::pair<const char*, Word> keys[] = {{"BS", VK_BACK},    {"DEL", VK_DELETE}, {"ENTER", VK_RETURN},
                                                 {"LEFT", VK_LEFT},  {"RIGHT", VK_RIGHT}, {"UP", VK_UP},
                                                 {"DOWN", VK_DOWN},  {"HOME", VK_HOME},   {"END", VK_END},
                                                 {"PGUP", VK_PRIOR}, {"PGDN", VK_NEXT}};
    for (const auto& [name, vk] : keys)
      if (key == name) {
        Press(vk, shift);
        return;
      }
    ADD_FAILURE() << "unknown step " << step;
  }

  void Run(const EditCase& c) {
    c.build(*edit);
    Ready();
    Select(c.startItem, c.startOffs, c.endItem, c.endOffs);
    const std::vector<std::string> before = Dump(Doc());
    const Integer groupsBefore = Doc().UndoList->Count();
    const std::size_t beepsBefore = Beeps();
    std::size_t from = 0;
    while (from < c.action.size()) {
      const std::size_t space = c.action.find(' ', from);
      Act(c.action.substr(from, space == std::string::npos ? std::string::npos : space - from));
      from = space == std::string::npos ? c.action.size() : space + 1;
    }
    EXPECT_EQ(Short(Doc()), c.doc);
    EXPECT_EQ(Caret(), c.caret);
    EXPECT_EQ(Beeps() - beepsBefore, c.beeps);
    EXPECT_EQ(NewestGroup(), c.undo);
    EXPECT_EQ(Selection(), c.selection);
    const std::vector<std::string> after = Dump(Doc());
    const Integer groups = Doc().UndoList->Count() - groupsBefore;
    for (Integer i = 0; i < groups; ++i) edit->Undo();
    EXPECT_EQ(Dump(Doc()), before) << "after undo";
    for (Integer i = 0; i < groups; ++i) edit->Redo();
    EXPECT_EQ(Dump(Doc()), after) << "after redo";
  }
};

// With list 1 of two levels beside list 0 of one.
class ListCaseFixture : public EditCaseFixture {
 protected:
  void SetUp() override {
    EditCaseFixture::SetUp();
    AddTwoLevelList(style);
  }
};

// Builders.
inline void Para(TCustomZentrova& e, const char16_t* text, Integer styleNo = 0, Integer paraNo = 0) {
  e.AddNL(text, styleNo, paraNo);
}
inline void Cont(TCustomZentrova& e, const char16_t* text, Integer styleNo = 0) { e.AddNL(text, styleNo, -1); }
// A numbered list marker (list listNo, level 0) starting a paragraph.
inline void Marker(TCustomZentrova& e, bool deleteProtect = false, Integer listNo = 0) {
  auto marker = std::make_unique<TZTMarkerItemInfo>(e.ZTData, listNo, 0, 1, false);
  marker->DeleteProtect = deleteProtect;
  e.AddItem(u"", std::move(marker));
  e.ZTData->AddMarkerInList(e.ZTData->ItemCount() - 1);
}
// A page break before the paragraph of the last item added.
inline void PageBreak(TCustomZentrova& e) { e.ZTData->GetItem(e.ZTData->ItemCount() - 1)->SetPageBreakBefore(true); }
// A line break before the last item added: it begins a new line of the paragraph.
inline void LineBreak(TCustomZentrova& e) { e.ZTData->GetItem(e.ZTData->ItemCount() - 1)->SetBR(true); }
// A picture for picture items.
inline std::unique_ptr<platform::TBitmap> TestBitmap(Integer w, Integer h) {
  return std::make_unique<platform::TBitmap>(w, h, platform::pf24bit);
}
// Three 8 x 8 images for bullets and hotspots, shared by every test.
inline platform::TImageList& TestImages() {
  static platform::TImageList* list = [] {
    auto* l = new platform::TImageList(8, 8);
    platform::TBitmap strip(24, 8, platform::pf24bit);
    l->Add(&strip, nullptr);
    return l;
  }();
  return *list;
}
// A checkpoint on item itemNo.
inline void Checkpoint(TCustomZentrova& e, Integer itemNo, bool persistent) {
  e.ZTData->AddCheckpointToItem(itemNo, u"", false, u"c");
  e.ZTData->GetItem(itemNo)->Checkpoint->Persistent = persistent;
}

}  // namespace zt::edit_test
