// What an application that embeds controls hears through the editor's OnControlAction: every
// control read from the native format (a load, a paste, a drop) is announced so that its events
// can be wired, every control freed is announced (from the document, or from an undo item that
// held it), and controls inside table cells and notes are heard like those at the top.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/clipboard_formats.h"
#include "model/items/control_items.h"
#include "model/items/note_items.h"
#include "platform/classes/class_info.h"
#include "platform/ui/std_buttons.h"
#include "tests/tables/table_editing_support.h"
#include "viewer/drop_target.h"

namespace zt::table_test {
namespace {

using Lines = std::vector<std::string>;

const char* ActionName(TZTControlAction a) {
  switch (a) {
    case ztcaDestroy: return "destroy";
    case ztcaBeforeZTFSave: return "before-save";
    case ztcaAfterZTFSave: return "after-save";
    case ztcaAfterZTFLoad: return "loaded";
    case ztcaMoveToUndoList: return "to-undo";
    case ztcaMoveFromUndoList: return "from-undo";
    case ztcaDestroyInUndoList: return "destroy-in-undo";
  }
  return "?";
}

platform::TButton* Button(const char16_t* caption) {
  auto* b = new platform::TButton;
  b->SetBounds(0, 0, 50, 20);
  b->SetCaption(caption);
  return b;
}

class ControlAnnouncements : public TableEditorFixture {
 protected:
  void SetUp() override {
    RegisterZTControlClasses({&platform::TButton::StaticClassInfo()});
    TableEditorFixture::SetUp();
    TZTFOptions options = edit->ZTFOptions();
    options.Include(ztfoSaveControlsBody);
    edit->SetZTFOptions(options);
    edit->OnControlAction = [this](TCustomZentrova*, TZTControlAction a, Integer itemNo, platform::TControl*& c) {
      log.push_back(std::string(ActionName(a)) + " " + (c ? platform::UTF16ToUTF8(c->Caption()) : "-") + "@" +
                    std::to_string(itemNo));
    };
  }
  void TearDown() override {
    TableEditorFixture::TearDown();
    UnRegisterZTControlClass(platform::TButton::StaticClassInfo());
  }
  void AddControl(TCustomZTData& doc, platform::TControl* control, Integer paraNo = -1) {
    auto item = std::make_unique<TZTControlItemInfo>(&doc, control, ztvaBaseline);
    item->ParaNo = paraNo;
    doc.AddItem(u"", std::move(item));
  }
  // "before" [top] | table with [cell] in cell (1,1) | "after" [in-note] inside a footnote.
  void FillWithControls() {
    AddControl(Doc(), Button(u"top"));
    AddControl(*table->GetCells(1, 1), Button(u"cell"));
    auto note = std::make_unique<TZTFootnoteItemInfo>(&Doc());
    AddControl(*note->Document(), Button(u"in-note"), 0);
    Doc().AddItem(u"", std::move(note));
    edit->Format();
    log.clear();
  }
  // The fixture's document again, without controls and with no undo.
  void Rebuild() {
    edit->Clear();
    edit->ClearUndo();
    AddDocument();
  }
  std::string SavedDocument() {
    platform::TStringStream s;
    EXPECT_TRUE(edit->SaveZTFToStream(s, false));
    log.clear();
    return s.DataString();
  }
  Lines Take() {
    Lines out = std::move(log);
    log.clear();
    return out;
  }

  Lines log;
};

// Items of the document above: 0 "before", 1 table, 2 "after", 3 top, 4 note; the cell control is
// item 1 of its cell, the note's item 0 of the note.
const Lines kLoaded = {"loaded cell@1", "loaded top@3", "loaded in-note@0"};

TEST_F(ControlAnnouncements, EveryControlReadFromTheNativeFormatIsAnnounced) {
  FillWithControls();
  const std::string saved = SavedDocument();
  struct Road {
    const char* name;
    std::function<void()> read;
    Lines heard;
  } roads[] = {
      {"load",
       [&] {
         platform::TStringStream s(saved);
         ASSERT_TRUE(edit->LoadZTFFromStream(s));
       },
       // The document the load replaces goes first.
       {"destroy cell@1", "destroy top@3", "destroy in-note@0", kLoaded[0], kLoaded[1], kLoaded[2]}},
      {"paste",
       [&] {
         edit->Clear();
         log.clear();
         platform::TClipboardModel& clipboard = platform::TClipboardModel::Instance();
         ASSERT_TRUE(clipboard.Open(this));
         clipboard.Empty(this);
         const auto size = static_cast<std::uint32_t>(saved.size());
         clipboard.SetData(this, ClipboardFormatZTF(), std::string(reinterpret_cast<const char*>(&size), 4) + saved);
         clipboard.Close(this);
         edit->Paste();
       },
       kLoaded},
      {"drop",
       [&] {
         edit->Clear();
         edit->Format();
         log.clear();
         platform::TMemoryDataObject data;
         const auto size = static_cast<std::uint32_t>(saved.size());
         data.SetData(ClipboardFormatZTF(), std::string(reinterpret_cast<const char*>(&size), 4) + saved);
         TZTDropTarget* target = edit->DropTarget();
         ASSERT_NE(target, nullptr);
         const platform::TPoint at = edit->ClientToScreen({5, 5});
         platform::UINT effect = platform::DROPEFFECT_COPY;
         target->DragEnter(data, 0, at, effect);
         effect = platform::DROPEFFECT_COPY;
         target->Drop(data, 0, at, effect);
       },
       kLoaded},
  };
  for (Road& road : roads) {
    SCOPED_TRACE(road.name);
    road.read();
    EXPECT_EQ(Take(), road.heard);
  }
}

TEST_F(ControlAnnouncements, ClearingAnnouncesEveryControlFreed) {
  FillWithControls();
  edit->Clear();
  EXPECT_EQ(Take(), (Lines{"destroy cell@1", "destroy top@3", "destroy in-note@0"}));
}

// A control deleted with undo goes to the undo list; when the undo item that holds it is freed
// (the undo list cleared or trimmed to its limit), it is announced destroyed there (item -1).
TEST_F(ControlAnnouncements, ControlsFreedFromTheUndoListAreAnnouncedThere) {
  struct Case {
    const char* name;
    std::function<void()> free;
  } cases[] = {
      {"undo cleared", [&] { edit->ClearUndo(); }},
      {"undo list trimmed", [&] {
         edit->SetUndoLimit(1);
         PutCaret(0, 1);
         Type(u"x");
       }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    FillWithControls();
    edit->SetUndoLimit(-1);
    SetSelectionBounds(Doc(), 1, 0, 3, 1);  // the table, "after" and the control at the top
    edit->DeleteSelection();
    Lines moved = Take();
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, (Lines{"to-undo cell@1", "to-undo top@3"}));
    c.free();
    Lines freed = Take();
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(freed, (Lines{"destroy-in-undo cell@-1", "destroy-in-undo top@-1"}));
  }
}

// A control in a note's text goes to the undo list with its note and is destroyed there too,
// whichever way the undo item goes: the list cleared, trimmed to its limit, or the editor freed.
TEST_F(ControlAnnouncements, ControlsInANoteFreedFromTheUndoListAreAnnouncedThere) {
  struct Case {
    const char* name;
    std::function<void()> free;
    Lines freed;
  } cases[] = {
      {"undo cleared", [&] { edit->ClearUndo(); }, {"destroy-in-undo in-note@-1", "destroy-in-undo top@-1"}},
      {"undo list trimmed",
       [&] {
         edit->SetUndoLimit(1);
         PutCaret(0, 1);
         Type(u"x");
       },
       {"destroy-in-undo in-note@-1", "destroy-in-undo top@-1"}},
      // Last: the editor is gone after it. The cell's control goes with the document.
      {"editor freed", [&] { edit.reset(); },
       {"destroy cell@1", "destroy-in-undo in-note@-1", "destroy-in-undo top@-1"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    FillWithControls();
    edit->SetUndoLimit(-1);
    SetSelectionBounds(Doc(), 2, 1, 4, 1);  // from the end of "after" over the top control and the note
    edit->DeleteSelection();
    Lines moved = Take();
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, (Lines{"to-undo in-note@0", "to-undo top@3"}));
    c.free();
    Lines freed = Take();
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(freed, c.freed);
  }
}

// Undone, the note's control is back in the document and freed from it as from any document.
TEST_F(ControlAnnouncements, AControlInANoteBackFromTheUndoListIsDestroyedInPlace) {
  FillWithControls();
  SetSelectionBounds(Doc(), 2, 1, 4, 1);
  edit->DeleteSelection();
  Take();
  edit->Undo();
  Lines back = Take();
  std::sort(back.begin(), back.end());
  EXPECT_EQ(back, (Lines{"from-undo in-note@0", "from-undo top@3"}));
  edit->Clear();
  EXPECT_EQ(Take(), (Lines{"destroy cell@1", "destroy top@3", "destroy in-note@0"}));
}

TEST_F(ControlAnnouncements, ASharedControlLeavesTheEditorWithItsItem) {
  platform::TButton shared;
  shared.SetCaption(u"shared");
  AddControl(Doc(), &shared);
  Doc().SetItemExtraIntProperty(Doc().ItemCount() - 1, ztepShared, 1);
  edit->Format();
  ASSERT_EQ(shared.Parent(), edit.get());
  ASSERT_TRUE(shared.Visible());
  edit->Clear();
  EXPECT_EQ(shared.Parent(), nullptr);
  EXPECT_FALSE(shared.Visible());
  EXPECT_EQ(Take(), (Lines{"destroy shared@3"}));
}

// A shared control the application frees first leaves its item without a control.
TEST_F(ControlAnnouncements, ASharedControlFreedByTheApplicationIsForgotten) {
  auto* shared = Button(u"gone");
  AddControl(Doc(), shared);
  Doc().SetItemExtraIntProperty(Doc().ItemCount() - 1, ztepShared, 1);
  delete shared;
  EXPECT_EQ(static_cast<TZTControlItemInfo*>(Doc().GetItem(3))->Control(), nullptr);
  edit->Clear();
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace zt::table_test
