// The document data of an editor: the viewer's document plus the caret, the current input state
// (text style, paragraph style, tag), the undo and redo lists with the sequences through which
// every command opens its undo group, and the undoable primitive changes.
//
// What holds:
// - The caret is at CharEnds[CaretOffs] of drawing item CaretDrawItemNo, or nowhere
//   (CaretDrawItemNo -1); CharEnds are the caret places of the caret's line.
// - Every change goes through a primitive (Do_...). A primitive that changes nothing records
//   nothing; one that returns normally has changed the document and recorded exactly that change
//   into the recording list (GetUndoList), after the changes of the primitives it called; one
//   that raises has left the document and the lists as they were (what it had already done,
//   including the primitives it called, is reverted without recording).
// - Primitives never reformat: their FullReformat output tells the caller whether the change may
//   have moved the document's minimal width across its current width.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/caret_positions.h"
#include "editor/undo_info.h"
#include "editor/undo_property_items.h"
#include "model/items/zt_text_items.h"
#include "viewer/viewer_data.h"

namespace platform {
class TPersistent;
}

namespace zt {

class IZTEditorControl;
class TZTLineMeasurer;
class TZTPassMeasuring;
class TZTUndoInfos;
class TZTUndoList;
class TZTUndoInsertItemsInfo;

// Where primitives record now.
enum TZTUndoDest { udNone, udUndo, udRedo };

inline constexpr const char* errInvalidCaretPosition =
    "Invalid caret position. Please contact the developer, if you can reproduce this problem";
inline constexpr const char* errUndo = "Undo error";

// Caret drawing: minimal and maximal height, width and extra height (unit-wide, fixed).
inline constexpr Integer ZTMinCaretHeight = 0;
inline constexpr Integer ZTMaxCaretHeight = 1000;
inline constexpr Integer ZTCaretWidth = 1;
inline constexpr Integer ZTCaretExtraHeight = 0;
// The caret steps over whole user-perceived characters (a base with its combining marks, a
// surrogate pair) of Unicode text.
inline bool ZTCaretByGraphemes = true;
// "No remembered x" for Up and Down moves.
inline constexpr Integer ZTNoUpDownMovingX = 2147483647;

class TZTEditZTData : public TZentrovaZTData {
 public:
  explicit TZTEditZTData(TCustomZentrova* zentrova);
  ~TZTEditZTData() override;

  // ---- Fields.
  Integer FPrevTextStyleNo = 0;  // last current text style taken from the text
  TZTTag FCurTag;                // given to typed text
  Integer FCurTagStyleNo = -1;   // text style the current tag belongs to; -1 none
  platform::TRect FCustomCaretRect{};
  Integer FUpDownMovingX = ZTNoUpDownMovingX;  // only the root document's is used
  Integer FCurTextStyleNo = 0;
  Integer FCurParaStyleNo = 0;
  std::unique_ptr<TZTUndoList> UndoList;
  std::unique_ptr<TZTUndoList> RedoList;  // a TZTRedoList
  TZTUndoDest UndoDest = udNone;
  Integer CaretDrawItemNo = -1;
  Integer CaretOffs = -1;  // index into CharEnds
  TZTCharPosCollection CharEnds;
  Integer CaretHeight = 0;  // of the caret placed last; 0 none

  // ---- Life cycle.
  void ClearTemporal() override;
  // Also both undo lists, the control's modified flag and the current styles.
  void Clear() override;

  // ---- The control (an editor control answers; others get the defaults).
  IZTEditorControl* EditorControl() const;
  bool IsReadOnly() const;
  void SetCurTextStyleNo(Integer value);
  void SetCurParaStyleNo(Integer value);
  void ClearCurTag();
  Integer GetUpDownMovingX();
  void SetUpDownMovingX(Integer value);
  void ResetUpDownMovingX() { SetUpDownMovingX(ZTNoUpDownMovingX); }

  // ---- Undo sequences.
  // The list that records now: the undo list (none while its Limit is 0), the redo list, or none.
  TZTUndoList* GetUndoList() const;
  void BeginUndoSequence(TZTUndoType UndoType, bool AllowFinalize);
  void BeginNamedUndoSequence(TZTUndoType UndoType, const std::u16string& Caption, bool AllowFinalize);
  void BeginRedoSequence(TZTUndoType UndoType, const std::u16string& Caption);
  // Lets an item edited inside the document fold its pending undo into this document's list.
  void FinalizeUndoGroup();
  void SetUndoGroupMode(bool GroupUndo);
  void EndUndoSequence();

  // ---- Caret.
  // Rebuilds CharEnds for the line of CaretDrawItemNo; DLOffs + 2 is the caret's offset inside
  // its drawing item (below 0: the start of the drawing item, or of the next one).
  void OnChangeCaretLine(Integer DLOffs);
  // Places the system caret at CharEnds[CaretOffs] and takes the current styles from the text.
  void ChangeCaret(bool ForceCreate, bool ScrollToCaret, bool DontChangeStyle, bool RefreshBefore);
  // The selection end follows the caret.
  void UpdateSelectionEnd();
  bool IsCharOffsAtTheLineEndAndItemEnd(Integer Offs);
  bool IsCharOffsAtTheLineStartAndItemStart(Integer Offs);
  // The caret's item and offset in it; -1 without a caret (1 for a partially selected item).
  Integer GetCurItemNo();
  Integer GetOffsetInCurItem();
  // The item offset of caret place Index.
  Integer GetCaretItemOffs(Integer Index);
  // A caret on a list marker moves to the next drawing item's start (when the marker comes first
  // or PreferNext) or to the previous one's end; Offs follows.
  void MoveCaretOffListMarker(bool PreferNext, Integer& Offs);
  // The caret goes to the selection end (called after every selection change).
  void DoOnSelection(bool AllowScrolling) override;
  // Reformats after a command: the whole document when FullFormat and the minimal width changed,
  // else the paragraphs of the drawing items.
  void Reformat_(bool FullFormat, Integer StartDrawItem, Integer EndDrawItem, Integer ItemsAdded);
  // After formatting and placing the caret: tells a hosting page-layout editor; repaints with
  // UpdateControl.
  void DoAfterFormatAndCaretPositioning(bool UpdateControl);

  // ---- Primitives (edit_primitives*.cpp). Item indices from 0, character positions from 1.
  void Do_DeleteItem(Integer ItemNo, bool& FullReformat);
  void Do_DeleteItems(Integer StartItemNo, Integer EndItemNo, bool& FullReformat);
  // Takes the item out of `item` once it is in the document (left there on an exception).
  void Do_InsertItem(Integer ItemNo, TZTRawByteString& s, std::unique_ptr<TCustomZTItemInfo>& item, bool FromUndo,
                     bool& FullReformat);
  // sl holds owned items, the last one first; on return the document owns them (the caller
  // empties sl without freeing), on an exception sl still does.
  void Do_InsertItems(Integer ItemNo, TZTItemList& sl, bool FromUndo, bool& FullReformat);
  // The recorded item of an insertion of Count items at ItemNo, nullptr when nothing records.
  TZTUndoInsertItemsInfo* Do_InsertItems_1(Integer ItemNo, Integer Count);
  // Finishes an insertion: the following items of the paragraph take the inserted paragraph's
  // style and the inserted items' checkpoints are added back undoably.
  void Do_InsertItems_2(Integer ItemNo, Integer Count, TZTUndoInsertItemsInfo* ui, bool& FullReformat);
  // Puts item in place of the item object at ItemNo, keeping the text.
  void Do_ReplaceItem(Integer ItemNo, std::unique_ptr<TCustomZTItemInfo>& item);
  // Puts Item with text s in place of the item at ItemNo.
  void Do_ModifyItem(Integer ItemNo, const TZTRawByteString& s, std::unique_ptr<TCustomZTItemInfo>& Item);
  // ALength -1: to the end of the text.
  void Do_DeleteSubstring(Integer ItemNo, Integer Index, Integer ALength);
  // "Undo error" (a platform::Exception) for an index outside the list or a non-text item.
  void Do_InsertSubstring(Integer ItemNo, Integer Index, const TZTRawByteString& s);
  void Do_ChangeTextR(Integer ItemNo, const TZTRawByteString& s);
  // True when any item changed.
  bool Do_Para(Integer FirstItemNo, Integer EndItemNo, Integer ParaNo, bool& FullReformat);
  bool Do_ParaList(Integer StartItemNo, const TZTIntegerList& ParaList, bool& FullReformat);
  void Do_StyleNo(Integer ItemNo, Integer StyleNo);
  void Do_AssociatedTextStyleNo(Integer ItemNo, Integer TextStyleNo);
  // ParaNo -1 keeps the paragraph style.
  void Do_NewLine(Integer ItemNo, bool SameAsPrev, Integer ParaNo, bool& FullReformat);
  void Do_BR(Integer ItemNo, bool BR, bool& FullReformat);
  void Do_PageBreak(Integer ItemNo, bool PageBreak);
  void Do_ClearTextFlow(Integer ItemNo, bool Left, bool Right);
  void Do_ExtraIntProperty(Integer ItemNo, TZTExtraItemProperty Prop, Integer Value);
  void Do_ExtraStrProperty(Integer ItemNo, TZTExtraItemStrProperty Prop, const std::u16string& Value);
  void Do_Tag(Integer ItemNo, const TZTTag& Tag, bool AssignAsIs);
  // ItemNo -1: the pending end checkpoint. Takes Checkpoint out when it is added.
  void Do_AddCP(Integer ItemNo, std::unique_ptr<TZTCPInfo>& Checkpoint);
  void Do_DeleteCP(Integer ItemNo);
  void Do_MoveCP(Integer SrcItemNo, Integer DestItemNo);
  void Do_Concate(Integer FirstItemNo);
  void Do_ChangeVAlign(Integer ItemNo, TZTVAlign VAlign);
  // Changes a published property of the item (or of SubObject inside it) by name; the recorded
  // item of UndoInfoClass, nullptr when nothing changed or nothing records. EZentrovaError when
  // the object has no such property or it is not of the kind (ordinal / string).
  TZTUndoModifyItemProps* Do_ModifyItemIntProperty(Integer ItemNo, platform::TPersistent* SubObject,
                                                   const std::string& PropertyName, Integer Value, bool AffectSize,
                                                   bool AffectWidth, const TZTUndoInfoClass& UndoInfoClass);
  TZTUndoModifyItemProps* Do_ModifyItemStrProperty(Integer ItemNo, platform::TPersistent* SubObject,
                                                   const std::string& PropertyName, const std::u16string& Value,
                                                   const TZTUndoInfoClass& UndoInfoClass);
  TZTUndoModifyItemProps* Do_ModifyItemIntProperties(Integer ItemNo, platform::TPersistent* SubObject,
                                                     const TZTPropValueList& PropList, bool AffectSize,
                                                     bool AffectWidth, const TZTUndoInfoClass& UndoInfoClass);
  void Do_ItemModifyTerminator(Integer ItemNo, bool Opening);
  void Do_ReformateRange(Integer StartNo, Integer EndNo, bool SuperReformat);

  // ---- Text item builders.
  std::unique_ptr<TCustomZTItemInfo> CreateTextItem(const TZTTag& Tag, Integer ParaNo, Integer StyleNo,
                                                    bool SameAsPrev, bool BR);
  std::unique_ptr<TCustomZTItemInfo> CreateTextItemLike(const TZTTag& Tag, const TCustomZTItemInfo& Template,
                                                        bool SameAsPrev, bool BR);
  TCustomZTItemInfo* InsertNewTextItemAt(const TZTRawByteString& text, Integer ItemNo, bool& FullReformat,
                                         const TZTTag& Tag, Integer ParaNo, Integer StyleNo, bool SameAsPrev, bool BR);
  TCustomZTItemInfo* InsertTextItemLikeAt(const TZTRawByteString& text, Integer ItemNo, bool& FullReformat,
                                          const TZTTag& Tag, const TCustomZTItemInfo& Template, bool SameAsPrev,
                                          bool BR);
  TCustomZTItemInfo* InsertEmptyTextItemAt(Integer ItemNo, const TZTTag& Tag, bool BR, bool SameAsPrev,
                                           Integer StyleNo, Integer ParaNo);

  // ---- Widths the primitives and undo items compare (screen pixels, format canvas).
  Integer MinItemWidth(Integer ItemNo);
  Integer MinItemsWidth(Integer StartItemNo, Integer EndItemNo);
  Integer MinParaSectionsWidth(Integer StartItemNo, Integer EndItemNo);
  // While one lives (and the document has a style sheet) the widths are measured with one font
  // cache instead of a new one each time: for the many measurements of performing a group. With
  // needed False nothing reads them (reformatting is locked): they are not measured, all 0.
  class TZTWidthMeasuring {
   public:
    TZTWidthMeasuring(TZTEditZTData& data, bool needed);
    ~TZTWidthMeasuring();
    TZTWidthMeasuring(const TZTWidthMeasuring&) = delete;
    TZTWidthMeasuring& operator=(const TZTWidthMeasuring&) = delete;

   private:
    TZTEditZTData& data_;
    bool own_ = false;
    bool skipped_ = false;
  };

  // ---- Recording (for the primitives and the undo items).
  // Where the recording list stood: its open group and the group's item count.
  struct TZTRecordMark {
    TZTUndoInfos* Group = nullptr;
    Integer Count = 0;
  };
  TZTRecordMark MarkRecords() const;
  // Reverts, without recording, the items recorded after mark (last first) and frees them.
  // Errors while reverting are swallowed: it runs while another exception is on its way.
  void RollBackTo(const TZTRecordMark& mark) noexcept;
  // The recording list, ready to take one more item without failing (AddInfo's errors raised
  // now, before the document changes); nullptr when nothing records.
  TZTUndoList* PrepareRecord();
  // Adds info to list (from PrepareRecord), which cannot fail any more; nothing for nullptr.
  static void Record(TZTUndoList* list, std::unique_ptr<TZTUndoInfo> info);
  // Frees, without undoing them, the items recorded after mark: a primitive's own records whose
  // change it has taken back (or never made) itself.
  static void DropRecordsTo(const TZTRecordMark& mark) noexcept;

 private:
  // Puts item (its text in s) into the item list at ItemNo and tells it and the document; on an
  // exception the item is back in `item` and the document as before.
  void InsertItemObject(Integer ItemNo, TZTRawByteString& s, std::unique_ptr<TCustomZTItemInfo>& item,
                        bool FromUndo);
  // The reverse of InsertItemObject for rolling back: the item goes back to `item`.
  void TakeBackItemObject(Integer ItemNo, std::unique_ptr<TCustomZTItemInfo>& item, bool FromUndo) noexcept;
  // Gives items StartItemNo.. the paragraph styles (recorded in any case); changed: some differ.
  // FullReformat: a width reaching or crossing the document width (and, with widthMustChange,
  // the width changed).
  bool ApplyParaStyles(Integer StartItemNo, const std::vector<Integer>& styles, bool changed, bool widthMustChange,
                       bool& FullReformat);
  // The last item of the paragraph that holds item ItemNo, counting shown paragraph starts.
  Integer LastItemOfShownPara(Integer ItemNo);
  // Adds the caret places of one drawing item: by advances, or (False when it cannot) by the
  // platform's character placement.
  void LogicalCaretPositions(Integer drawItemNo, bool isFirst, bool rtlPara);
  bool PlacedCaretPositions(Integer drawItemNo, bool isFirst);
  void TakeCurrentStyles(bool DontChangeStyle);
  TZTLineMeasurer* WidthMeasurer();

  std::unique_ptr<TZTPassMeasuring> FWidthMeasuring;  // while a TZTWidthMeasuring lives
  bool FWidthsUnread = false;
};

// A new text item copying item's properties: options cleared but Unicode and same-as-previous,
// a copy of the tag, no checkpoint (for splitting a text item).
std::unique_ptr<TCustomZTItemInfo> CreateTextItemCopy(const TCustomZTItemInfo& item, TCustomZTData& document);

}  // namespace zt
