// The base of undo items: one primitive change of an editor document in a form from which it
// can be reverted. An item is made by a recording primitive, owned by its group, asked a fixed
// set of questions when its group is performed, and then told to undo itself, which it does by
// calling the opposite primitive (recording the opposite item into the other list).
#pragma once

#include <memory>

#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

namespace zt {

using platform::Integer;

class TCustomZTFormattedData;
class TZTEditZTData;
class TZTUndoList;

// The kind of command a group records (16 kinds).
enum TZTUndoType {
  ztutNone, ztutDelete, ztutInsert, ztutPara, ztutMiscTyping, ztutInsertPageBreak, ztutRemovePageBreak,
  ztutTyping, ztutTag, ztutStyleNo, ztutAddCheckpoint, ztutRemoveCheckpoint, ztutModifyCheckpoint,
  ztutModifyItem, ztutList, ztutCustom
};

// The kind of primitive change an item records; the lists test only ztuTyping.
enum TZTUndoAction {
  ztuMisc, ztuDeleteItem, ztuDeleteItems, ztuDeleteSubstring, ztuInsertItem, ztuInsertItems, ztuInsertSubstring,
  ztuNewLine, ztuBR, ztuPara, ztuPageBreak, ztuTyping, ztuTag, ztuStyleNo, ztuCheckpoint, ztuModifyItem,
  ztuChangeText, ztuChangeVAlign, ztuChangeListMarker
};

class TZTUndoInfo : public platform::TObject {
 public:
  TZTUndoAction Action = ztuMisc;
  TZTUndoList* FUndoList = nullptr;  // the list holding the item; set when the list accepts it

  // Asked before / after the item is undone: must the whole document be formatted?
  virtual bool RequiresFullReformat1(TZTEditZTData& ZTData) { return false; }
  virtual bool RequiresFullReformat2(TZTEditZTData& ZTData) { return false; }
  // Undoing needs any reformatting.
  virtual bool RequiresFormat() { return true; }
  // The whole root document must be formatted afterwards.
  virtual bool RequiresSuperFormat() { return false; }
  // The document must be formatted before this item is undone.
  virtual bool RequiresFormattedDocBefore() { return false; }
  // Undoing opens an editor in place over a part of the document (a cell's) and leaves it open.
  virtual bool OpensInplaceEditor() { return false; }
  // Reverts the change through the primitives, which record the inverse. Either the change is
  // reverted and recorded, or (on an exception) neither the document nor the item changed.
  virtual void Undo(TZTEditZTData& ZTData) {}
  // The first and last item the change touches; nothing reported leaves both unchanged.
  virtual void SetItemsRange(Integer& StartItem, Integer& EndItem, TZTEditZTData& ZTData) {}
  // Items that undoing adds (negative: removes).
  virtual Integer ItemsAdded() { return 0; }

  // The document that owns the holding list (nullptr while the item is in no list).
  TCustomZTFormattedData* GetUndoListOwnerZTData() const;
  // The item now belongs to List (FUndoList); an item with a list of its own hands on the owner.
  virtual void SetUndoList(TZTUndoList* List) { FUndoList = List; }
};

// A class reference for undo items: its name and its parameterless constructor. Compare by address.
struct TZTUndoInfoClass {
  const char* name;
  std::unique_ptr<TZTUndoInfo> (*create)();
};

// The one TZTUndoInfoClass of T.
template <class T>
const TZTUndoInfoClass& ZTUndoInfoClassOf(const char* name) {
  static const TZTUndoInfoClass cls{name, []() -> std::unique_ptr<TZTUndoInfo> { return std::make_unique<T>(); }};
  return cls;
}

// An item about one item of the document.
class TZTUndoItemNoInfo : public TZTUndoInfo {
 public:
  Integer ItemNo = 0;
  Integer LastAffectedItemNo = -1;

  // Only for ItemNo >= 0: ItemNo .. LastAffectedItemNo (ItemNo when that is negative).
  void SetItemsRange(Integer& StartItem, Integer& EndItem, TZTEditZTData& ZTData) override;
};

// A new item of class T (a TZTUndoItemNoInfo) for a primitive change of item itemNo.
template <class T>
std::unique_ptr<T> MakeUndoItem(TZTUndoAction action, Integer itemNo) {
  auto info = std::make_unique<T>();
  info->Action = action;
  info->ItemNo = itemNo;
  return info;
}

// The width rule of the full-reformat questions: with W0 the minimal width taken just before the
// undo and W1 the one now, the whole document is formatted when the width changed and either
// reached or now exceeds the document width.
bool WidthCrossesDocumentWidth(Integer oldWidth, Integer newWidth, Integer documentWidth);

}  // namespace zt
