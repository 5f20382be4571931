// Drops into the editor: the drop target's hooks, the drop caret record, the inserters of each
// format and the editor's side of its own drags (moving the selection).
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/undo_lists.h"
#include "editor/zentrova_edit.h"
#include "foundation/clipboard_formats.h"
#include "layout/protection.h"
#include "layout/selection.h"
#include "model/zt_data.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"
#include "platform/metafile/metafile.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "viewer/clipboard_readers.h"
#include "viewer/linear_positions.h"
#include "viewer/drop_target.h"

namespace zt {

// One drop's insertion frame: opened before the first inserter, closed once. The changes the
// inserters announce wait for its end, which announces one when something went in; a drop
// that changed nothing leaves no undo group and keeps the redo list.
struct TZTDropInsertion {
  TCustomZentrovaEdit& editor;
  TCustomZentrovaEdit* top = nullptr;  // the editor inserted into
  Integer startItem = -1, startOffs = 0;
  bool startAtTextStart = false;

  void Begin() {
    if (top) return;
    top = editor.TopLevelEditor();
    top->EditData().BeginUndoSequence(ztutInsert, true);
    top->EditData().SetUndoGroupMode(true);
    top->HoldChanges();
    TCustomZentrovaEdit* root = editor.RootEditor();
    if (root != top) root->HoldChanges();  // a cell's changes reach it
    root->BeginUpdate();
    startItem = top->CurItemNo();
    startOffs = top->OffsetInCurItem();
    startAtTextStart = startItem >= 0 && startOffs <= top->EditData().GetOffsBeforeItem(startItem) &&
                       top->EditData().GetItemStyle(startItem) >= 0;
  }

  // Ends the frame; the inserted range is selected. False when nothing was inserted after all:
  // nothing was recorded (whatever the inserters answered).
  bool End(bool inserted) {
    if (!top) return inserted;
    TCustomZentrovaEdit& edited = *std::exchange(top, nullptr);
    TZTEditZTData& data = edited.EditData();
    data.SetUndoGroupMode(false);
    TZTUndoInfos* group = data.UndoList->LastGroup();
    const bool recorded = group && group->Count() > 0;
    data.UndoList->PopIfEmpty();
    TCustomZentrovaEdit* root = editor.RootEditor();
    const bool waited = edited.ChangeWaiting() || root->ChangeWaiting();
    edited.ReleaseChanges();
    if (root != &edited) root->ReleaseChanges();
    // Announced now, or by the hold of a move around the drop.
    const bool changed = waited && (recorded || data.UndoList->Limit == 0);
    if (changed) edited.Change();
    const Integer endItem = edited.CurItemNo(), endOffs = edited.OffsetInCurItem();
    if (changed && startItem >= 0 && startItem < data.ItemCount() && endItem >= 0) {
      Integer offs = startOffs;
      const bool textNow = data.GetItemStyle(startItem) >= 0;
      if (startAtTextStart && !textNow) offs = 0;
      else if (textNow && offs == 0) offs = 1;
      ::zt::SetSelectionBounds(data, startItem, offs, endItem, endOffs);
    }
    root->EndUpdate();
    root->RefreshAll();
    return inserted && changed;
  }
};

namespace {

platform::TShiftState ShiftOf(platform::UINT keys) {
  platform::TShiftState s;
  if (keys & platform::MK_SHIFT) s.Include(platform::ssShift);
  if (keys & platform::MK_CONTROL) s.Include(platform::ssCtrl);
  if (keys & platform::MK_ALT) s.Include(platform::ssAlt);
  if (keys & platform::MK_LBUTTON) s.Include(platform::ssLeft);
  return s;
}

TZTOleDropEffects EffectsOf(platform::UINT effects) {
  TZTOleDropEffects e;
  if (effects & platform::DROPEFFECT_COPY) e.Include(ztdeCopy);
  if (effects & platform::DROPEFFECT_MOVE) e.Include(ztdeMove);
  if (effects & platform::DROPEFFECT_LINK) e.Include(ztdeLink);
  return e;
}

TZTOleDropEffect EffectOf(platform::UINT effect) {
  switch (effect) {
    case platform::DROPEFFECT_COPY: return ztdeCopy;
    case platform::DROPEFFECT_MOVE: return ztdeMove;
    case platform::DROPEFFECT_LINK: return ztdeLink;
    default: return ztdeNone;
  }
}

platform::UINT EffectValue(TZTOleDropEffect effect) {
  switch (effect) {
    case ztdeCopy: return platform::DROPEFFECT_COPY;
    case ztdeMove: return platform::DROPEFFECT_MOVE;
    case ztdeLink: return platform::DROPEFFECT_LINK;
    default: return platform::DROPEFFECT_NONE;
  }
}

// The encoding of a dropped text file from its first bytes.
enum class TextFileKind { Ansi, Unicode, UTF8 };
TextFileKind TextKindOf(const std::string& fileName) {
  std::string head;
  platform::Int64 size = 0;
  try {
    platform::TFileStream stream(fileName, platform::fmOpenRead | platform::fmShareDenyNone);
    size = stream.Size();
    head.resize(static_cast<std::size_t>(std::min<platform::Int64>(size, 502)));
    if (!head.empty()) stream.ReadBuffer(head.data(), static_cast<platform::Int64>(head.size()));
  } catch (const std::exception&) {
    return TextFileKind::Ansi;
  }
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(head[i]); };
  if (size > 0 && size % 2 == 0 && head.size() >= 2 &&
      ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF) ||
       head.find('\0', 2) != std::string::npos))
    return TextFileKind::Unicode;
  if (size > 2 && head.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) return TextFileKind::UTF8;
  return TextFileKind::Ansi;
}

}  // namespace

namespace {

// Folds the history of every open cell editor into its holding editor's, innermost first, so
// that a group open in the root takes all of it.
void FoldOpenCellHistories(TCustomZentrovaEdit& root) {
  std::vector<TCustomZentrovaEdit*> chain{&root};
  while (auto* inner = dynamic_cast<TCustomZentrovaEdit*>(chain.back()->InplaceEditor())) chain.push_back(inner);
  for (std::size_t i = chain.size() - 1; i-- > 0;) chain[i]->EditData().FinalizeUndoGroup();
}

}  // namespace

// The drop position kept while a moved selection is deleted. In the document of the selection a
// position after it keeps its distance from the document's end, counted in linear characters
// of that document alone; elsewhere the deletion moves no item and the position stays.
class TZTKeptDropPosition {
 public:
  TZTKeptDropPosition(TZTEditZTData& from, TCustomZTData& target, Integer itemNo, Integer offs)
      : FSameDocument(&from == &target), FItemNo(itemNo), FOffs(offs) {
    if (!FSameDocument) return;
    Integer s = -1, so = 0, e = -1, eo = 0;
    GetSelectionBounds(from, s, so, e, eo, true);
    // Cells selected in a table: the deletion changes that item alone.
    if (TCustomZTItemInfo* partial = e < 0 ? from.PartialSelectedItem() : nullptr) {
      e = from.GetItemNo(partial);
      eo = e >= 0 ? from.GetOffsAfterItem(e) : 0;
    }
    const Integer pos = LinearPositionInDocument(target, itemNo, offs);
    FFromEnd = e >= 0 && pos >= LinearPositionInDocument(target, e, eo);
    FPos = FFromEnd ? MeasureLinearDocument(target) - pos : pos;
  }
  // The position after the deletion; false when it is lost.
  bool Find(TCustomZTData& target, Integer& itemNo, Integer& offs) const {
    itemNo = FItemNo;
    offs = FOffs;
    if (!FSameDocument) return itemNo < target.ItemCount();
    const Integer pos = FFromEnd ? MeasureLinearDocument(target) - FPos : FPos;
    return LinearPositionToItemInDocument(target, pos, itemNo, offs);
  }

 private:
  bool FSameDocument;
  Integer FItemNo, FOffs;
  bool FFromEnd = false;
  Integer FPos = 0;
};

// ---- The drop caret record (root document).

namespace {

// The document whose record a sub-document's calls go to (a cell editor's: the holding
// editor's); null when there is none to go to.
TZTEditZTData* RecordKeeper(TZTEditZTData& data) {
  auto* root = dynamic_cast<TZTEditZTData*>(data.GetAbsoluteRootData());
  return root && root != &data && root->IsRoot() ? root : nullptr;
}

}  // namespace

void TZTEditZTData::CreateDragDropCaretInfo() {
  if (!IsRoot()) {
    if (TZTEditZTData* root = RecordKeeper(*this)) root->CreateDragDropCaretInfo();
    return;
  }
  if (!FDragDropCaretInfo) FDragDropCaretInfo = std::make_unique<TZTDragDropCaretInfo>();
  ++FDragDropCaretInfo->RefCount;
}

void TZTEditZTData::ReleaseDragDropCaretInfo() {
  if (!IsRoot()) {
    if (TZTEditZTData* root = RecordKeeper(*this)) root->ReleaseDragDropCaretInfo();
    return;
  }
  if (!FDragDropCaretInfo) return;
  if (--FDragDropCaretInfo->RefCount <= 0) FDragDropCaretInfo.reset();
}

TZTDragDropCaretInfo* TZTEditZTData::GetDragDropCaretInfo() {
  if (IsRoot()) return FDragDropCaretInfo.get();
  return TCustomZTFormattedData::GetDragDropCaretInfo();
}

bool TZTEditZTData::InitDragging(TZTDropSource*& dropSource, Integer& okEffect) {
  if (!TZentrovaZTData::InitDragging(dropSource, okEffect)) return false;
  if (IsRoot() && CanDelete()) {
    auto* editor = dynamic_cast<TCustomZentrovaEdit*>(GetParentControl());
    if (editor && !editor->ReadOnly()) okEffect |= platform::DROPEFFECT_MOVE;
  }
  return true;
}

void TZTEditZTData::DoneDragging(bool moveDelete) {
  TZentrovaZTData::DoneDragging(moveDelete);
  if (!moveDelete) return;
  if (auto* editor = dynamic_cast<TCustomZentrovaEdit*>(GetParentControl())) editor->DeleteSelection();
}

// ---- The window's drop target.

void TCustomZentrovaEdit::CreateWnd() {
  TCustomZentrova::CreateWnd();
  if (ComponentState().Contains(platform::csDesigning) || FDropTarget) return;
  FDropTarget = std::make_unique<TZTDropTarget>(this);
  FDropTarget->RegisterDragDropWindow();
}

void TCustomZentrovaEdit::DestroyWnd() {
  if (FDropTarget) {
    FDropTarget->UnRegisterDragDropWindow();
    FDropTarget.reset();
  }
  TCustomZentrova::DestroyWnd();
}

// ---- Hooks.

bool TCustomZentrovaEdit::OleCanAcceptFormat(platform::TClipboardFormat Format) {
  const TZTDragDropFormats a = FAcceptDragDropFormats;
  if (Format == platform::CF_TEXT) return a.Contains(ztddText);
  if (Format == platform::CF_BITMAP || Format == platform::CF_DIB) return a.Contains(ztddBitmap);
  if (Format == platform::CF_UNICODETEXT) return a.Contains(ztddUnicodeText);
  if (Format == platform::CF_ENHMETAFILE) return a.Contains(ztddMetafile);
  if (Format == platform::CF_HDROP) return a.Contains(ztddFiles);
  if (Format == ClipboardFormatRTF()) return a.Contains(ztddRTF);
  if (Format == ClipboardFormatZTF()) return a.Contains(ztddZTF);
  if (Format == ClipboardFormatURL()) return a.Contains(ztddURL);
  return false;
}

bool TCustomZentrovaEdit::OleDragEnter(Integer X, Integer Y) {
  if (ComponentState().Contains(platform::csDesigning) || !Style() || ReadOnly()) return false;
  EditData().CreateDragDropCaretInfo();
  ActivateScrollTimer(true);
  OleDragOver(X, Y);
  return true;
}

bool TCustomZentrovaEdit::OleDragOver(Integer X, Integer Y) {
  // Within 20 pixels of the top or bottom edge the held drag scrolls one unit a tick.
  SetVScrollDelta(Y < 20 ? -1 : Y > ClientHeight() - 20 ? 1 : 0);
  TZTDragDropCaretInfo* info = EditData().GetDragDropCaretInfo();
  if (!info) return false;
  EditData().SetDragDropCaretTo(X, Y);
  return info->ZTData && CanInsertHere(*info->ZTData, info->ItemNo, info->ItemOffs);
}

void TCustomZentrovaEdit::DoOleDragEnter(platform::TDataObject* DataObject, platform::UINT KeyState,
                                         platform::TPoint Pt, platform::UINT PossibleEffects, platform::UINT& Effect) {
  if (!OnOleDragEnter) return;
  TZTOleDropEffect e = EffectOf(Effect);
  OnOleDragEnter(RootEditor(), DataObject, ShiftOf(KeyState), Pt.x, Pt.y, EffectsOf(PossibleEffects), e);
  Effect = EffectValue(e);
}

void TCustomZentrovaEdit::DoOleDragOver(platform::UINT KeyState, platform::TPoint Pt, platform::UINT PossibleEffects,
                                        platform::UINT& Effect) {
  if (!OnOleDragOver) return;
  TZTOleDropEffect e = EffectOf(Effect);
  OnOleDragOver(RootEditor(), ShiftOf(KeyState), Pt.x, Pt.y, EffectsOf(PossibleEffects), e);
  Effect = EffectValue(e);
}

void TCustomZentrovaEdit::OleDragLeave() {
  DeactivateScrollTimer();
  EditData().RemoveDragDropCaret();
  EditData().ReleaseDragDropCaretInfo();
  if (!EditData().GetDragDropCaretInfo()) EditData().ChangeCaret(false, false, true, false);
  if (OnOleDragLeave) OnOleDragLeave(RootEditor());
}

platform::UINT TCustomZentrovaEdit::OleDrop(platform::TDataObject* DataObject, bool IsMoving, platform::UINT KeyState,
                                            platform::TPoint Pt, platform::UINT PossibleEffects) {
  TZTEditZTData& data = EditData();
  DeactivateScrollTimer();
  data.RemoveDragDropCaret();
  TZTDragDropCaretInfo* info = data.GetDragDropCaretInfo();
  if (!info || !DataObject) {
    data.ReleaseDragDropCaretInfo();
    return platform::DROPEFFECT_NONE;
  }
  // A drag of this editor belongs to its root document, also when it started in a cell.
  TCustomZentrovaEdit& rootEditor = *RootEditor();
  TZTEditZTData& root = rootEditor.EditData();
  TCustomZTFormattedData* target = info->ZTData;
  Integer dropItem = info->ItemNo, dropOffs = info->ItemOffs;
  platform::UINT result = platform::DROPEFFECT_NONE;
  bool grouped = false;  // a move: the deletion and the insertion are one undo group of the root
  TZTEditZTData::TZTRecordMark deletion;  // where the root recorded the deletion
  bool deleteAfter = false;  // a move into a cell: the holding text goes once the cell took it
  // The moved selection of the root: deleted after the drop (into a cell) or selected again when a
  // drop that deleted it first inserts nothing.
  struct {
    Integer s = -1, so = 0, e = -1, eo = 0;
  } moved;
  auto finish = [&] {
    data.ReleaseDragDropCaretInfo();
    if (grouped) {
      grouped = false;
      // What the cells recorded joins the move's group.
      FoldOpenCellHistories(rootEditor);
      if (result == platform::DROPEFFECT_NONE && deletion.Group && deletion.Group->Count() > deletion.Count) {
        root.RollBackTo(deletion);
        // The moved selection is back in its place: laid out and selected as before the drag.
        root.Format_(false, true, false, 0, root.GetFormatCanvas(), false, false, false, false, false);
        if (moved.s >= 0 && moved.e < root.ItemCount()) ::zt::SetSelectionBounds(root, moved.s, moved.so, moved.e, moved.eo);
      }
      root.SetUndoGroupMode(false);
      root.UndoList->PopIfEmpty();
      if (rootEditor.ReleaseChanges() && result != platform::DROPEFFECT_NONE) rootEditor.Change();
      rootEditor.EndUpdate();
      rootEditor.RefreshAll();
    }
    data.ChangeCaret(false, false, true, false);
  };
  try {
    // A selection dropped onto itself stays.
    if (!target || dropItem < 0 || Item_InsideSelection(*target, dropItem, dropOffs, false) ||
        !CanInsertHere(*target, dropItem, dropOffs)) {
      Invalidate();
      finish();
      return platform::DROPEFFECT_NONE;
    }
    platform::TClipboardFormat chosen = 0;
    // A drag that started here carries pictures this document already holds.
    std::optional<TCustomZTData::TPictureReadScope> ownPictures;
    if (TZTDropSource* source = root.DropSource()) {
      ownPictures.emplace(root, TCustomZTData::TPictureReadScope::TOwnData{});
      const TZTDragDropFormats a = FAcceptDragDropFormats;
      const platform::TGraphic* picture = ::zt::GetSelectedImage(root);
      if (a.Contains(ztddZTF)) chosen = ClipboardFormatZTF();
      else if (a.Contains(ztddRTF)) chosen = ClipboardFormatRTF();
      else if (picture && picture->ClassName() != "TMetafile" && a.Contains(ztddBitmap)) chosen = platform::CF_DIB;
      else if (picture && picture->ClassName() == "TMetafile" && a.Contains(ztddMetafile)) chosen = platform::CF_ENHMETAFILE;
      else if (a.Contains(ztddUnicodeText)) chosen = platform::CF_UNICODETEXT;
      else if (a.Contains(ztddText)) chosen = platform::CF_TEXT;
      if (chosen && !source->StoreData(chosen)) chosen = 0;
      // The moved selection is in the innermost open editor (a cell's, when the drag left it).
      TZTEditZTData& from = rootEditor.TopLevelEditor()->EditData();
      if (chosen && IsMoving && ::zt::SelectionExists(from, false, true)) {
        // A cell's history goes into the group as one item that is undone apart from (and
        // after) the others: a move into a cell inserts there first and deletes the holding
        // text afterwards, a move out of a cell deletes there first. A move from one cell into
        // another has no such order and is refused.
        deleteAfter = &from == &root && target != &root;
        const bool plainSelection = ::zt::SelectionExists(from, false, false);
        if ((&from != target && &from != &root && target != &root) || (deleteAfter && !plainSelection)) {
          chosen = 0;
        } else {
          rootEditor.BeginUpdate();
          rootEditor.HoldChanges();
          root.BeginUndoSequence(ztutInsert, true);
          root.SetUndoGroupMode(true);
          grouped = true;
          deletion = root.MarkRecords();
          if (deleteAfter) {
            ::zt::GetSelectionBounds(root, moved.s, moved.so, moved.e, moved.eo, true);
          } else {
            const TZTKeptDropPosition kept(from, *target, dropItem, dropOffs);
            if (&from == &root) ::zt::GetSelectionBounds(root, moved.s, moved.so, moved.e, moved.eo, false);
            {
              TStateScope noExitUpdate(root.State, ztstNoDBExitUpdate);
              from.DeleteSelection_();
            }
            root.State.Exclude(ztstCanDragDropDeleteSelection);
            if (!kept.Find(*target, dropItem, dropOffs)) chosen = 0;
          }
        }
      }
      if (!chosen) {
        finish();
        return platform::DROPEFFECT_NONE;
      }
    }
    // The caret goes to the drop position in the document that edits it: a table cell opens
    // its cell editor, whose document then takes the drop.
    auto* place = dynamic_cast<TCustomZTFormattedData*>(target->Edit());
    if (!place || dropItem >= place->ItemCount()) {
      finish();
      return platform::DROPEFFECT_NONE;
    }
    ::zt::SetSelectionBounds(*place, dropItem, dropOffs, dropItem, dropOffs);
    if (!dynamic_cast<TZTEditZTData*>(place)) {
      data.Beep();
      finish();
      return platform::DROPEFFECT_NONE;
    }
    platform::UINT effect = IsMoving ? platform::DROPEFFECT_MOVE : platform::DROPEFFECT_COPY;
    if (PerformDrop(*DataObject, chosen, IsMoving, KeyState, Pt, PossibleEffects, effect)) result = effect;
    if (deleteAfter && result != platform::DROPEFFECT_NONE) {
      FoldOpenCellHistories(rootEditor);
      ::zt::SetSelectionBounds(root, moved.s, moved.so, moved.e, moved.eo);  // closes the cell
      TStateScope noExitUpdate(root.State, ztstNoDBExitUpdate);
      root.DeleteSelection_();
      root.State.Exclude(ztstCanDragDropDeleteSelection);
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return result;
}

// ---- Performing the drop.

bool TCustomZentrovaEdit::PerformDrop(platform::TDataObject& data, platform::TClipboardFormat chosen, bool Move,
                                      platform::UINT KeyState, platform::TPoint Pt, platform::UINT PossibleEffects,
                                      platform::UINT& effect) {
  TCustomZTData::TPictureReadScope pictures(*TopLevelEditor()->ZTData);
  TZTDropInsertion ins{*this};
  bool inserted = false;
  try {
    if (OnOleDrop) {
      TZTOleDropEffect e = Move ? ztdeMove : ztdeCopy;
      ins.Begin();
      bool DoDefault = true;
      OnOleDrop(RootEditor(), &data, ShiftOf(KeyState), Pt.x, Pt.y, EffectsOf(PossibleEffects), e, DoDefault);
      effect = EffectValue(e);
      if (!DoDefault) {
        ins.End(true);
        return true;
      }
    }
    if (chosen) {
      inserted = DropFormat(data, chosen, ins);
    } else {
      const bool unicodeFirst = TopLevelEditor()->EditData().IsActualCurStyleUnicode();
      const platform::TClipboardFormat order[] = {
          ClipboardFormatZTF(), ClipboardFormatRTF(), ClipboardFormatURL(),
          unicodeFirst ? platform::CF_UNICODETEXT : platform::CF_TEXT,
          unicodeFirst ? platform::CF_TEXT : platform::CF_UNICODETEXT, platform::CF_DIB, platform::CF_ENHMETAFILE,
          platform::CF_HDROP};
      for (platform::TClipboardFormat f : order)
        if ((inserted = DropFormat(data, f, ins))) break;
    }
  } catch (...) {
    ins.End(true);
    throw;
  }
  return ins.End(inserted);
}

bool TCustomZentrovaEdit::DropFormat(platform::TDataObject& data, platform::TClipboardFormat format,
                                     TZTDropInsertion& ins) {
  if (!OleCanAcceptFormat(format) || !HasFormat(data, format)) return false;
  TCustomZentrovaEdit* top = TopLevelEditor();
  if (format == ClipboardFormatZTF() || format == ClipboardFormatRTF()) {
    std::unique_ptr<platform::TMemoryStream> stream = GetAsStream(data, format);
    if (!stream) return false;
    ins.Begin();
    if (format == ClipboardFormatZTF()) {
      InsertZTFFromStreamEd(*stream);
      return top->EditData().FZTFInserted;
    }
    top->EditData().FRTFInserted = false;
    InsertRTFFromStreamEd(*stream);
    return top->EditData().FRTFInserted;
  }
  if (format == platform::CF_TEXT) {
    std::string text;
    if (!GetAsTextA(data, format, text) || text.empty()) return false;
    ins.Begin();
    InsertTextA(text, false);
    return true;
  }
  if (format == platform::CF_UNICODETEXT) {
    std::string text;
    if (!GetAsTextW(data, format, text) || text.empty()) return false;
    ins.Begin();
    InsertRawUnicodeText(text);
    return true;
  }
  if (format == ClipboardFormatURL()) {
    std::string url;
    if (!GetAsTextA(data, format, url) || url.empty()) return false;
    std::u16string name = platform::AnsiToWide(url);
    if (std::optional<std::u16string> title = GetFileGroupDescriptorName(data); title && title->size() >= 5)
      name = title->substr(0, title->size() - 4);
    ins.Begin();
    if (!OnReadHyperlink) {
      InsertText(platform::AnsiToWide(url), false);
      return true;
    }
    Integer styleNo = CurTextStyleNo();
    TZTTag tag;
    std::u16string text = name;
    OnReadHyperlink(this, platform::AnsiToWide(url), u"", ztlfURL, styleNo, tag, text);
    SetCurTextStyleNo(styleNo);
    return IsUnicodeTextStyle(top->EditData(), styleNo) ? InsertStringWTag(text, tag)
                                                        : InsertStringATag(platform::WideToAnsi(text), tag);
  }
  if (format == platform::CF_DIB || format == platform::CF_BITMAP) {
    std::unique_ptr<platform::TBitmap> bitmap = GetAsBitmap(data, format == platform::CF_DIB);
    if (!bitmap) return false;
    ins.Begin();
    return InsertPastedPicture({}, std::move(bitmap)) != nullptr;
  }
  if (format == platform::CF_ENHMETAFILE) {
    std::unique_ptr<platform::TMetafile> metafile = GetAsMetafile(data);
    if (!metafile) return false;
    ins.Begin();
    return InsertPastedPicture({}, std::move(metafile)) != nullptr;
  }
  if (format == platform::CF_HDROP) {
    std::unique_ptr<platform::TStringList> files = GetAsFiles(data);
    if (!files) return false;
    ins.Begin();
    bool DoDefault = true;
    TZTDropFileAction action = ztdfNone;
    if (OnDropFiles) OnDropFiles(RootEditor(), files.get(), action, DoDefault);
    if (!DoDefault) return action != ztdfNone;
    bool any = false;
    for (Integer i = 0; i < files->Count(); ++i)
      if (InsertDroppedFile((*files)[i])) any = true;
    return any;
  }
  return false;
}

bool TCustomZentrovaEdit::InsertDroppedFile(const std::string& FileName) {
  try {
    if (InsertPastedPicture({}, platform::LoadGraphicFromFile(FileName))) return true;
  } catch (const std::exception&) {
    // not a picture: by the extension below
  }
  const std::size_t dot = FileName.find_last_of('.');
  const std::string ext = dot == std::string::npos ? std::string() : platform::LowerCase(FileName.substr(dot));
  TZTEditZTData& data = TopLevelEditor()->EditData();
  if (ext == ".rtf") {
    data.FRTFInserted = false;
    InsertRTFFromFileEd(FileName);
    return data.FRTFInserted;
  }
  if (ext == ".ztf") {
    data.FZTFInserted = false;
    InsertZTFFromFileEd(FileName);
    return data.FZTFInserted;
  }
  if (ext != ".txt") return false;
  switch (TextKindOf(FileName)) {
    case TextFileKind::Unicode: return InsertTextFromFileW(FileName);
    case TextFileKind::UTF8: return InsertTextFromFileUTF8(FileName);
    default: return InsertTextFromFile(FileName, 0);
  }
}

}  // namespace zt
