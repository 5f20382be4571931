// The undo and redo lists of an editor document: groups of undo items, oldest first, each group
// what one command changed. Undoing the last group of the undo list performs its items in
// reverse order while every primitive records its own inverse into a fresh group of the redo
// list, so redo is the undo of the undo. Typing is one item per group that grows by one
// character per keystroke; an undo or redo step takes back or puts back one character.
//
// What holds:
// - A typing group holds exactly one item whose Action is ztuTyping; nothing else joins it.
// - Every item in a list points at that list (FUndoList).
// - After an exception while a group is performed, the document and both lists agree: the items
//   already undone have left the group (their inverses are in the opposite list) and the
//   document is formatted again; performing the rest of the group later is still correct.
#pragma once

#include <memory>
#include <string>

#include "editor/undo_info.h"
#include "foundation/zt_lists.h"
#include "model/zt_item.h"

namespace zt {

inline constexpr const char* errUndoBufferEmpty = "Undo buffer is empty";
inline constexpr const char* errEmptyUndoList = "Can't modify empty undo list";
inline constexpr const char* errIncorrectAdding = "Incorrect adding into undo list";

// One group: what one command changed, with its caption, kind and the caret to restore. Lists
// of groups hold it as an object.
class TZTUndoInfos : public TZTList, public platform::TObject {
 public:
  std::u16string Caption;
  TZTUndoType UndoType = ztutNone;
  Integer CaretItemNo = 0;
  Integer CaretOffs = 0;

  TZTUndoInfo* Infos(Integer index) const { return ItemAs<TZTUndoInfo>(index); }
  // Exactly one item, recording typing.
  bool IsTypingGroup() const;

  // Opens a redo group of this group's type and caption, then performs the group.
  void Undo(TZTEditZTData& ZTData, bool Reformat);
  // Opens an undo group of this group's type and caption (folding a pending cell-editor group
  // first), then performs the group.
  void Redo(TZTEditZTData& ZTData, bool Reformat);
  // The group is used up: empty, a typing item that has nothing left, or a composite item whose
  // nested list is empty; any other group is used up after one step.
  bool CanDelete() const;
  void ChangeUndoList(TZTUndoList* UndoList);

 private:
  void Perform(TZTEditZTData& ZTData, bool Reformat);
};

class TZTUndoList : public TZTList {
 public:
  // The document that owns the list (the absolute root of the editor data that made it).
  explicit TZTUndoList(TCustomZTFormattedData* AZTData) : FZTData(AZTData) {}
  // Frees the groups while the list is still whole: their items ask it for its document.
  ~TZTUndoList() override { Clear(); }

  Integer FReformatLock = 0;  // undo and redo reformat only while it is 0 or below
  TCustomZTFormattedData* FZTData;
  Integer Limit = -1;  // groups kept; -1 unlimited; 0 nothing is recorded
  Integer GroupModeCount = 0;  // above 0: new sequences join the last group

  TZTUndoInfos* Groups(Integer index) const { return ItemAs<TZTUndoInfos>(index); }
  // The last group; nullptr when the list is empty.
  TZTUndoInfos* LastGroup() const { return Count() > 0 ? Groups(Count() - 1) : nullptr; }

  // Opens a group or joins the last one; False only when Limit is 0.
  bool BeginItem(TZTUndoType UndoType, const std::u16string& Caption, Integer CaretItemNo, Integer CaretOffs);
  // Deletes the last group if it is empty.
  void EndItem();
  // Appends an item to the last group: "Can't modify empty undo list" without a group,
  // "Incorrect adding into undo list" when the last group is a typing group.
  void AddInfo(std::unique_ptr<TZTUndoInfo> Info);
  // Raises what AddInfo would raise, and makes room so that the next AddInfo cannot fail: a
  // primitive calls it before it changes the document and records after the change.
  void PrepareAddInfo();
  // Appends a whole group as the newest one (no limit check).
  void AddInfos(std::unique_ptr<TZTUndoInfos> Infos);
  // One typed character at caret offset CaretOffs of item CaretItemNo.
  void AddTyping(Integer CaretItemNo, Integer CaretOffs, bool Unicode);
  // One character c taken back by undo of typing; CaretOffs is the offset just after it.
  void AddUntyping(const TZTRawByteString& c, Integer CaretItemNo, Integer CaretOffs);
  // Deletes the last group if it is empty and group mode is off.
  void PopIfEmpty();
  // Perform the last group: "Undo buffer is empty" when there is none.
  void Undo(TZTEditZTData& ZTData);
  void Redo(TZTEditZTData& ZTData);
  TZTUndoType CurrentUndoType() const;
  std::u16string CurrentUndoCaption() const;
  void LockRFR() { ++FReformatLock; }
  void UnlockRFR() { --FReformatLock; }
  // Counts up for True, down for False (no floor: below 0 counts as off).
  void SetUndoGroupMode(bool GroupUndo) { GroupModeCount += GroupUndo ? 1 : -1; }

 private:
  // BeginItem; joinLast: join a last group that is not a typing group.
  bool OpenGroup(TZTUndoType UndoType, const std::u16string& Caption, Integer CaretItemNo, Integer CaretOffs,
                 bool joinLast);
  // A typing group of its own with a new typing item of class T.
  template <class T>
  T& StartTypingGroup(Integer CaretItemNo, Integer CaretOffs, bool Unicode);
  void Step(TZTEditZTData& ZTData, bool redo);
  void DeleteLastGroupIfEmpty();
};

class TZTRedoList : public TZTUndoList {
 public:
  using TZTUndoList::TZTUndoList;
};

}  // namespace zt
