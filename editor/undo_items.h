// The undo items of the primitive changes. Each Undo calls the opposite primitive, which changes
// the document and records the opposite item into the group open in the other list; only the
// typing items change item text themselves. Items that hold document objects (an item, items,
// a checkpoint) own them until their Undo hands them back; whatever they still hold when they
// die is freed, and a held item's destruction is announced to the owning document.
#pragma once

#include <memory>
#include <string>

#include "editor/undo_info.h"
#include "foundation/zt_lists.h"
#include "model/items/zt_text_items.h"
#include "model/zt_checkpoints.h"
#include "model/zt_item.h"

namespace zt {

class TZTUndoList;

// Makes undo and redo reformat a range (and the whole root document with SuperReformat).
class TZTUndoReformateRange : public TZTUndoItemNoInfo {
 public:
  bool SuperReformat = false;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresSuperFormat() override { return SuperReformat; }
};

class TZTUndoChangeVAlignInfo : public TZTUndoItemNoInfo {
 public:
  TZTVAlign VAlign = ztvaBaseline;
  void Undo(TZTEditZTData& ZTData) override;
};

// The old size of an embedded control.
class TZTUndoResizeInfo : public TZTUndoItemNoInfo {
 public:
  Integer OldWidth = 0;  // the item's minimal width just before the undo
  Integer Width = 0, Height = 0;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData& ZTData) override;
};

class TZTUndoRawStringInfo : public TZTUndoItemNoInfo {
 public:
  TZTRawByteString s;
};

class TZTUndoChangeTextInfo : public TZTUndoRawStringInfo {
 public:
  Integer OldWidth = 0;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData& ZTData) override;
};

class TZTUndoSubStringInfo : public TZTUndoRawStringInfo {
 public:
  Integer Index = 0;  // character position from 1
};

class TZTUndoDeleteSubstringInfo : public TZTUndoSubStringInfo {
 public:
  Integer OldWidth = 0;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData& ZTData) override;
};

class TZTUndoInsertSubstringInfo : public TZTUndoItemNoInfo {
 public:
  Integer OldWidth = 0;
  Integer Index = 0;
  Integer Length = 0;  // characters
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData& ZTData) override;
};

// A run of typed characters: Length characters from Index of item ItemNo. Each undo step takes
// the last one back and hands it to the redo list.
class TZTUndoTypingInfo : public TZTUndoInsertSubstringInfo {
 public:
  bool Unicode = false;
  void Undo(TZTEditZTData& ZTData) override;
};

// Characters taken back by undo of typing, in the order of taking back (last typed first);
// Index is the offset after the first one taken back. Each redo step puts the last one of s
// back, which is the earliest in the text.
class TZTRedoTypingInfo : public TZTUndoSubStringInfo {
 public:
  Integer OldWidth = 0;
  bool Unicode = false;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData& ZTData) override;
};

// Holds a document item (with its text in s) detached from the document.
class TZTUndoItemInfo : public TZTUndoRawStringInfo {
 public:
  ~TZTUndoItemInfo() override;
  std::unique_ptr<TCustomZTItemInfo> Item;
};

// The replaced item object. Its own ItemNo hides the inherited one, which stays 0, so the range
// it reports is item 0.
class TZTUndoReplaceItemInfo : public TZTUndoItemInfo {
 public:
  Integer ItemNo = 0;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFormat() override { return false; }
};

class TZTUndoDeleteItemInfo : public TZTUndoItemInfo {
 public:
  bool FR = false;
  void Undo(TZTEditZTData& ZTData) override;
  Integer ItemsAdded() override { return 1; }
  bool RequiresFullReformat1(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData& ZTData) override;
};

class TZTUndoModifyItemInfo : public TZTUndoItemInfo {
 public:
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat1(TZTEditZTData& ZTData) override;
};

// Holds document items (each with its text) detached from the document.
class TZTUndoItemListInfo : public TZTUndoInfo {
 public:
  ~TZTUndoItemListInfo() override;
  TZTItemList List;
};

class TZTUndoItemRangeInfo : public TZTUndoItemListInfo {
 public:
  Integer StartItemNo = 0;
  Integer LastAffectedItemNo = -1;
  // StartItemNo .. LastAffectedItemNo, or StartItemNo + the count of List when that is -1.
  void SetItemsRange(Integer& StartItem, Integer& EndItem, TZTEditZTData& ZTData) override;
};

// The deleted items, the last one first.
class TZTUndoDeleteItemsInfo : public TZTUndoItemRangeInfo {
 public:
  Integer EndItemNo = 0;
  bool FR = false;
  void Undo(TZTEditZTData& ZTData) override;
  Integer ItemsAdded() override { return List.Count(); }
  bool RequiresFullReformat1(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData& ZTData) override;
};

class TZTUndoListInfo : public TZTUndoInfo {
 public:
  TZTIntegerList List;
};

// The old paragraph style of every item from StartItemNo on.
class TZTUndoParaListInfo : public TZTUndoListInfo {
 public:
  bool FR = false;
  Integer StartItemNo = 0;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData&) override { return FR; }
  void SetItemsRange(Integer& StartItem, Integer& EndItem, TZTEditZTData& ZTData) override;
};

class TZTUndoStyleNoInfo : public TZTUndoItemNoInfo {
 public:
  Integer OldWidth = 0;
  Integer WasStyleNo = 0;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData& ZTData) override;
};

class TZTUndoAssociatedTextStyleNoInfo : public TZTUndoStyleNoInfo {
 public:
  void Undo(TZTEditZTData& ZTData) override;
};

class TZTUndoNewLineInfo : public TZTUndoItemNoInfo {
 public:
  bool FR = false;
  bool WasSameAsPrev = false;
  Integer WasParaNo = 0;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData&) override { return FR; }
};

class TZTUndoBRInfo : public TZTUndoItemNoInfo {
 public:
  bool FR = false;
  bool WasBR = false;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData&) override { return FR; }
};

class TZTUndoPageBreakInfo : public TZTUndoItemNoInfo {
 public:
  bool WasPageBreak = false;
  void Undo(TZTEditZTData& ZTData) override;
};

class TZTUndoClearTextFlowInfo : public TZTUndoItemNoInfo {
 public:
  bool WasClearLeft = false;
  bool WasClearRight = false;
  void Undo(TZTEditZTData& ZTData) override;
};

class TZTUndoExtraIntProperty : public TZTUndoItemNoInfo {
 public:
  Integer OldWidth = 0;
  Integer OldValue = 0;
  TZTExtraItemProperty Prop = ztepUnknown;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData& ZTData) override;
};

class TZTUndoExtraStrProperty : public TZTUndoItemNoInfo {
 public:
  std::u16string OldValue;
  TZTExtraItemStrProperty Prop = ztespUnknown;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFormat() override { return false; }
};

class TZTUndoInsertItemsInfo : public TZTUndoItemNoInfo {
 public:
  bool FR = false;
  Integer Count = 0;
  void Undo(TZTEditZTData& ZTData) override;
  Integer ItemsAdded() override { return -Count; }
  bool RequiresFullReformat1(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData&) override { return FR; }
};

class TZTUndoInsertItemInfo : public TZTUndoItemNoInfo {
 public:
  bool FR = false;
  void Undo(TZTEditZTData& ZTData) override;
  Integer ItemsAdded() override { return -1; }
  bool RequiresFullReformat1(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData&) override { return FR; }
};

class TZTUndoTagInfo : public TZTUndoItemNoInfo {
 public:
  TZTTag WasTag;
  bool TagsArePChars = false;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFormat() override { return false; }
};

class TZTUndoAddCPInfo : public TZTUndoItemNoInfo {
 public:
  void Undo(TZTEditZTData& ZTData) override;
};

// The checkpoint detached from the document.
class TZTUndoDeleteCPInfo : public TZTUndoItemNoInfo {
 public:
  ~TZTUndoDeleteCPInfo() override;
  std::unique_ptr<TZTCPInfo> Checkpoint;
  bool TagsArePChars = false;
  void Undo(TZTEditZTData& ZTData) override;
};

// A nested undo list (of a table); each step undoes its last group.
class TZTCompositeUndo : public TZTUndoInfo {
 public:
  TZTCompositeUndo();
  ~TZTCompositeUndo() override;
  Integer ItemNo = 0;
  bool IsRedo = false;
  std::unique_ptr<TZTUndoList> UndoList;
  void Undo(TZTEditZTData& ZTData) override;
  bool RequiresFormat() override { return false; }
  void SetItemsRange(Integer& StartItem, Integer& EndItem, TZTEditZTData&) override {
    StartItem = EndItem = ItemNo;
  }
  // The nested list is owned by the document that owns List, at any depth: the list that
  // recorded the nested groups may belong to a document that is gone (a temporal editor's).
  void SetUndoList(TZTUndoList* List) override;
};

// Frees an item that an undo item still holds: the owning document hears of its destruction
// (a control item's as ztcaDestroyInUndoList, item -1),
// its tag and its checkpoint's tag are cleared, then it is freed. Nothing for nullptr.
void FreeHeldItem(TCustomZTFormattedData* owner, std::unique_ptr<TCustomZTItemInfo>& item);

}  // namespace zt
