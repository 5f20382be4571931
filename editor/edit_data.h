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

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/caret_positions.h"
#include "editor/undo_info.h"
#include "editor/undo_property_items.h"
#include "layout/drop_caret.h"
#include "layout/item_resizer.h"
#include "model/items/break_items.h"
#include "model/items/zt_text_items.h"
#include "viewer/viewer_data.h"

namespace platform {
class TPersistent;
class TStream;
}

namespace zt {

class TZTMarkerItemInfo;

// What ApplyListStyle does to the paragraphs' markers.

// What the renumbering after a deletion needs from before it.
struct TZTNumberingSnapshot {
  Integer Numbered = 0;  // list markers and sequence items in the lists
  Integer FirstItemNo = -1, LastMarkerIndex = -1, LastSeqIndex = -1;
  std::vector<Integer> ListNos;
  std::vector<std::u16string> SeqNames;
};

class IZTEditorControl;
class TZTLineMeasurer;
class TZTPassMeasuring;
class TZTUndoInfos;
class TZTUndoList;
class TZTUndoInsertItemsInfo;

// Where primitives record now.
enum TZTUndoDest { udNone, udUndo, udRedo };

// How a style command changes styles: sets a paragraph / text style, converts them through the
// application's events, or applies a style template (ItemInfo's ConvType values, in this order).
enum TZTEStyleConversionType {
  ztscParaStyle, ztscTextStyle, ztscParaStyleConversion, ztscTextStyleConversion, ztscParaStyleTemplate,
  ztscTextStyleTemplate
};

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

  std::unique_ptr<TZTItemResizer> FResizer;  // handles of the selected picture, or none
  platform::TControl* ResizingControl = nullptr;  // the embedded control whose bounds are being set

  // ---- Life cycle.
  void ClearTemporal() override;
  // Also both undo lists, the control's modified flag and the current styles.
  void Clear() override;
  void StartPartialFormatting() override { DestroyResizer(); }

  // ---- The control (an editor control answers; others get the defaults).
  IZTEditorControl* EditorControl() const;
  bool IsReadOnly() const;
  // The control's gate (True without an editor control).
  bool BeforeChange(bool FromOutside);
  void SetCurTextStyleNo(Integer value);
  void SetCurParaStyleNo(Integer value);
  void ClearCurTag();
  // The caret item's tag becomes the current tag when its style is the current text style.
  void AssignCurTag();
  // FCurTextStyleNo with the paragraph-default value resolved against FCurParaStyleNo.
  Integer GetActualCurStyleNo();
  bool IsActualCurStyleUnicode();
  Integer GetUpDownMovingX();
  void SetUpDownMovingX(Integer value);
  void ResetUpDownMovingX() { SetUpDownMovingX(ZTNoUpDownMovingX); }
  // Every edit ends with it: the resizer is rebuilt, the up/down x forgotten, the current tag
  // cleared (unless ztstDoNotClearCurTag), and the control's DoChange runs.
  void Change() { ChangeEx(true); }
  void ChangeEx(bool ClearRedo);

  // ---- Typing and text insertion (edit_typing.cpp, edit_text_insert.cpp).
  // A typed character (not a control character): beeps when refused.
  void KeyPress(platform::WideChar& Key);
  // text: one typed character (or a surrogate pair) in item form of the current style.
  void InsertTextTyping(const TZTRawByteString& text, platform::WideChar Key);
  // Multi-line text (raw UTF-16 / 8-bit in CodePage, 0: the current style's) cut into
  // paragraphs, line breaks, tab items and page breaks at the caret. An odd UTF-16 byte count
  // raises EZentrovaError "Can't perform Unicode operation" before anything changes. False when
  // the place refused the text (it beeped); True when inserted or there was nothing to insert.
  // Takes the raw UTF-16 text over, so that a large text is not held twice.
  bool InsertTextW_(TZTRawByteString text, bool AutoTag, bool CaretBefore);
  bool InsertTextA_(const std::string& text, bool AutoTag, bool CaretBefore, platform::Cardinal CodePage);
  // The rest of the stream as text; False when it cannot be read or the place refused it. NUL
  // characters become "?"; OEM text is taken from the OEM code page.
  bool InsertTextFromStream(platform::TStream& Stream, bool OEM, bool AutoTag, platform::Cardinal CodePage);
  // UTF-16LE (a byte-order mark of either order honoured); an odd byte count gives False with
  // nothing inserted, unpaired surrogates become U+FFFD.
  bool InsertTextFromStreamW(platform::TStream& Stream, bool AutoTag);
  bool InsertTextFromFile(const std::string& FileName, bool OEM, bool AutoTag, platform::Cardinal CodePage);
  bool InsertTextFromFileW(const std::string& FileName, bool AutoTag);
  // The RTF of the stream inserted at the caret by the RTF import settings (edit_rtf_insert.cpp):
  // the items after the first are recorded as one insertion, merged with their neighbours, the
  // paragraphs reformatted and the caret put after them. True when nothing was left to read or
  // protected content refused the insertion; False without import settings or when the RTF could
  // not be read (what was read stays, recorded, and the document is formatted anew).
  bool InsertRTFFromStreamEd_(platform::TStream& Stream);
  // ---- Pasted and dropped documents and the drop caret (edit_paste.cpp, edit_ole_drop.cpp).
  // The native format of the stream inserted at the caret like RTF above: True when the reader
  // inserted nothing or all it read; False when reading failed (what was read stays, recorded).
  // The stream never changes the editor's colour or background.
  bool InsertZTFFromStreamEd_(platform::TStream& Stream);
  // Whether the last InsertZTFFromStreamEd_ / InsertRTFFromStreamEd_ put an item in.
  bool FZTFInserted = false;
  bool FRTFInserted = false;
  // The root keeps the one drop-caret record, counted; nested documents reach the root's.
  void CreateDragDropCaretInfo();
  void ReleaseDragDropCaretInfo();
  TZTDragDropCaretInfo* GetDragDropCaretInfo() override;
  // The drag source (root) allows moving too when the selection may be deleted; a drag that
  // ended with a move deletes the selection.
  bool InitDragging(TZTDropSource*& dropSource, Integer& okEffect) override;
  void DoneDragging(bool moveDelete) override;
  // With editFlag the first item of an insertion goes in at the caret (InsertItemAtCaret); a
  // refusal beeps; a list marker that the caret's paragraph leaves out gives index -1. Otherwise
  // the container's own behaviour.
  bool InsertFirstZTFItem(Integer& index, TZTRawByteString& s, std::unique_ptr<TCustomZTItemInfo>& item, bool editFlag,
                          bool& fullReformat, Integer& newListNo) override;
  // Merges inserted items LastInserted down to InsertPoint with their neighbours; Offs (the
  // caret offset in LastInserted) follows the merges while it can.
  void ConcateAfterAdding(Integer& InsertPoint, Integer& LastInserted, Integer& ItemsAdded, Integer& Offs);
  // A new text item of StyleNo with text at the caret (through InsertSomething).
  bool InsertTextItem(TZTRawByteString& text, TZTRawByteString& SplitText, Integer StyleNo, bool AutoTag,
                      bool CaretBefore);
  // OnItemTextEdit for item ItemNo whose text was OldText: True when it changed the tag or the
  // style (applied undoably); the InGroup form opens a group of UndoType first.
  bool DoItemTextEdit(const TZTRawByteString& OldText, Integer ItemNo);
  bool DoItemTextEditInGroup(const TZTRawByteString& OldText, Integer ItemNo, TZTUndoType UndoType);

  // ---- Item insertion at the caret (edit_insert_item.cpp). The item goes in (or is dropped)
  // and the caret follows it; False after a beep when the place refuses it. The item is the
  // document's from the call on in every case (info is empty afterwards): inserted, or freed
  // when refused, dropped or on an exception.
  bool InsertSomething(std::unique_ptr<TCustomZTItemInfo>& info, TZTRawByteString& s, TZTRawByteString& SplitText,
                       bool AutoTag, bool CaretBefore, bool CallTEEvent);
  // The placement step: ItemNo where it went, ItemsAdded the change of the item count.
  bool InsertItemAtCaret(std::unique_ptr<TCustomZTItemInfo>& info, TZTRawByteString& s, bool NewPara,
                         Integer& NewListNo, bool& FullReformat, Integer& ItemsAdded, Integer& ItemNo,
                         bool CallTEEvent, bool AutoTag, TZTRawByteString& SplitText);
  // The paragraph of ItemNo begins with a list marker (with SkipHidden: one shown): a copy of it
  // (NewListMarkerCopy) goes in at Index, recorded (Undoable) or straight into the item list and
  // the marker list. True when inserted.
  bool DuplicateListMarker(Integer ItemNo, Integer Index, bool SkipHidden, bool Undoable);
  // A marker continuing Marker's list in a new paragraph: its copy without DeleteProtect, Hidden
  // and Reset.
  std::unique_ptr<TCustomZTItemInfo> NewListMarkerCopy(TZTMarkerItemInfo& Marker);
  bool HasPersistentCP(Integer ItemNo);
  bool ParaHasPersistentCP(Integer ItemNo);
  // Places the caret at an item position (off a list marker) and rebuilds its line.
  void PutCaretAt(Integer ItemNo, Integer ItemOffs);

  // Moves a persistent checkpoint off item ItemNo, which is about to go: to the next item of
  // its paragraph (unless PreferPrevious), else to the previous one when ItemNo does not start
  // the paragraph; the receiving item must have no checkpoint. True when it had none or moved.
  bool MovePersistentCP(Integer ItemNo, bool PreferPrevious);

  // ---- Deletion (edit_delete.cpp, edit_delete_keys.cpp). Protection decides: delete- and
  // modify-protected text, paragraph-start protection, read-only paragraphs, persistent
  // checkpoints (never lost: moved, or the deletion is refused) and OnDeleting.
  // Whether the selection (or the partially selected item) may be deleted.
  bool CanDelete();
  // Deletes the selection in one ztutDelete group: False after a beep when refused, True
  // otherwise. Change is announced only when something was deleted; on an exception what was
  // done is taken back (when the undo list records) and the document laid out again.
  bool DeleteSelection_();
  // The Backspace key: one character (MultiDelete: the cluster; Ctrl: the word) before the
  // caret, or the line start joined with the line before. FromNextLine: the caret was moved
  // here from the start of a wrapped line. True when the document changed.
  virtual bool OnBackSpacePress_(bool Ctrl, bool MultiDelete, bool FromNextLine);
  // The Delete key: the character or cluster after the caret, or the next line joined. True
  // when the document changed.
  virtual bool OnDeletePress_(bool Ctrl, bool MovedFromLineEnd);

  // ---- Enter (edit_enter.cpp): a new paragraph, or with Shift a new line of the paragraph;
  // list paragraphs continue their list. True when something was inserted.
  virtual bool OnEnterPress_(bool Shift, bool Recursive);

  // ---- The caret keys (edit_caret_keys.cpp): True when the caret is at the edge of the
  // document and cannot move (Home and End: Ctrl). With Shift the selection end follows.
  virtual bool OnHomePress(bool Shift, bool Ctrl);
  virtual bool OnEndPress(bool Shift, bool Ctrl);
  virtual bool OnLeftPress(bool Shift, bool Ctrl);
  virtual bool OnRightPress(bool Shift, bool Ctrl);
  virtual bool OnUpPress(bool Shift, bool Ctrl);
  virtual bool OnDownPress(bool Shift, bool Ctrl);
  virtual void OnPgUpPress(bool Shift);
  virtual void OnPgDownPress(bool Shift);
  void MoveCaretToTheBeginningOfThePrevParagraph(bool Select);
  void MoveCaretToTheEndOfTheNextParagraph(bool Select);
  // Lays out again the lines of list markers and numbered sequences after items StartNo..EndNo
  // (their numbers follow the lists, which renumber themselves): both steps below at once, for
  // items that are in the document. GoneLists: lists whose markers the command took out of the
  // range (a paragraph that took another list), whose later markers renumber too.
  void UpdateRangeAfterMarkersOrSeq(Integer StartNo, Integer EndNo, const std::vector<Integer>& GoneLists = {});
  // ---- Lists on paragraphs (edit_lists.cpp).
  // The paragraphs of the selection (or of the caret) get a marker of AListNo (level AListLevel,
  // or the old marker's level when negative; with AUseStartFrom the first restarts at
  // AStartFrom), lose their markers, or move their markers AListLevel levels (clamped to the
  // list's levels; paragraphs without a marker stay as they are). One ztutList group; the
  // selection is kept and the caret goes to its end; later markers are renumbered.
  // With ARecursive the paragraphs in the documents of selected items (table cells) change too:
  // those of the selected cells when cells are selected. CollectedListNos (when given) receives
  // the variable-width lists whose later markers need laying out, and the renumbering is left to
  // the caller.
  void ApplyListStyle(Integer AListNo, Integer AListLevel, Integer AStartFrom, bool AUseStartFrom, bool ARecursive,
                      TZTParaListOperation Operation, std::vector<Integer>* CollectedListNos = nullptr);
  // Renumbering after items StartNo..EndNo changed, in two steps around the change: what to
  // look at is collected before it (ForDeletion: the items are about to go), then the
  // paragraphs up to the last marker of a collected variable-width list, or the last sequence
  // item of a collected name, are laid out again (the whole document when that item lies in a
  // nested document). Indices are in the root's marker and sequence lists.
  void PrepareForUpdateRangeAfterMarkersOrSeq(Integer StartNo, Integer EndNo, bool ForDeletion, Integer& FirstItemNo,
                                              Integer& LastMarkerIndex, Integer& LastSeqIndex,
                                              std::vector<Integer>& ListNos, std::vector<std::u16string>& SeqNames);
  void UpdateAfterMarkersOrSeq(Integer FirstItemNo, Integer LastMarkerIndex, Integer LastSeqIndex,
                               const std::vector<Integer>& ListNos, const std::vector<std::u16string>& SeqNames);
  // List markers and numbered sequences in the document's lists.
  Integer NumberedItemCount();
  // UpdateRangeAfterMarkersOrSeq on the paragraph of ItemNo when a command added or removed
  // numbered items (NumberedBefore: the count before it).
  void RenumberIfListsChanged(Integer NumberedBefore, Integer ItemNo);
  // Before deleting in items StartNo..EndNo: the count of numbered items and what the renumbering
  // will look at (PrepareForUpdateRangeAfterMarkersOrSeq for deletion).
  TZTNumberingSnapshot PrepareNumberingForDeletion(Integer StartNo, Integer EndNo);
  // After the deletion, when numbered items went: the markers and sequence items after the
  // paragraph of ItemNo (laid out with the deletion) are laid out again.
  void RenumberAfterDeletion(const TZTNumberingSnapshot& Before, Integer ItemNo);
  // After inserting item ItemNo, laid out with the lines of its paragraph section, when numbered
  // items came (NumberedBefore: the count before): those after that section are laid out again.
  void RenumberAfterInsertion(Integer NumberedBefore, Integer ItemNo);
  // The markers and sequence items after the paragraph section of ItemNo that Numbering names.
  void LayOutNumbersAfterSection(const TZTNumberingSnapshot& Numbering, Integer ItemNo);

  // ---- Paragraph styles and style conversion (edit_para_style.cpp, edit_style_conversion.cpp).
  // The conversion the current command installed: NewStyleNo (preset to StyleNo) is the style
  // that replaces StyleNo; UserData is the command's argument.
  using TZTStyleConversionProc = std::function<void(Integer StyleNo, Integer ParaStyleNo, Integer UserData,
                                                    bool AppliedToText, Integer& NewStyleNo, bool ToWholeParagraphs)>;
  TZTStyleConversionProc FCurStyleConversion;
  // The paragraphs of the selection (or of the caret) take ParaStyleNo (ztscParaStyle) or the
  // converted style, recorded into the open group, laid out again, selection and caret kept;
  // Change when any paragraph changed (nothing is recorded or announced otherwise).
  void ApplyParaStyle(Integer ParaStyleNo, TZTEStyleConversionType ConvType, bool Recursive);
  // The same without the change announcement: True when a paragraph changed.
  // Announced: the formatting is reported (DoAfterFormatAndCaretPositioning); a step of a command
  // that reports its own formatting at its end leaves it out.
  bool ApplyParaStyleQuiet(Integer ParaStyleNo, TZTEStyleConversionType ConvType, bool Recursive,
                           bool Announced = true);
  // Text style conversion of the selection (items split at its bounds, text re-encoded when the
  // Unicode flag changes, alike neighbours merged) and of the current text style.
  void ApplyStyleConversion_(Integer UserData, TZTEStyleConversionType ConvType, bool ApplyToWholeParas,
                             bool Recursive);
  void DoCurrentTextStyleConversion(Integer& styleNo, Integer paraStyleNo, Integer itemNo, Integer userData,
                                    bool toWholeParagraphs) override;
  void MarkStylesInUse(TZTDeleteUnusedStylesData& Data) override;
  void AfterDeleteStyles(TZTDeleteUnusedStylesData& Data) override;
  // Changes made inside an item (undo_note_text.cpp): one undo group of ztutModifyItem, then
  // Change; the document's old state as an undo step while the undo list records.
  bool ChangeAsEditingStep(const std::function<bool()>& change) override;
  void RecordItemDocumentChange(Integer itemNo, const std::function<void(platform::TStream&)>& saveOld) override;

  // ---- Undoable item property edits (edit_item_modify.cpp). Each asks BeforeChange first and
  // changes nothing when refused; each that changes the item ends with Change. Edits of a
  // description the item's class does not have raise EZentrovaError(errWrongItemInfo).
  // ModifyData: the item's minimal width, compared by EndItemModify.
  void BeginItemModify(Integer ItemNo, Integer& ModifyData);
  void EndItemModify(Integer ItemNo, Integer ModifyData);
  void EndItemModifyEx(Integer ItemNo, Integer ModifyData, Integer SelStartNo, Integer SelStartOffs,
                       Integer SelEndNo, Integer SelEndOffs);
  // Only when the item has the property and the value differs: group ztutModifyItem; with
  // AutoReformat the item is laid out again (without it the layout is the caller's business).
  void SetItemExtraIntPropertyEd(Integer ItemNo, TZTExtraItemProperty Prop, Integer Value, bool AutoReformat);
  void SetItemExtraStrPropertyEd(Integer ItemNo, TZTExtraItemStrProperty Prop, const std::u16string& Value,
                                 bool AutoReformat);
  // The item's text (raw, in the item's form); selection ends past the new end are clamped.
  void SetItemTextEdR(Integer ItemNo, const TZTRawByteString& s);
  // Nothing when the tag is the item's already (no undo step, no change).
  void SetItemTagEd(Integer ItemNo, const TZTTag& ATag);
  // Rectangular items other than tabs only.
  void SetItemVAlignEd(Integer ItemNo, TZTVAlign VAlign);
  void SetBreakInfoEd(Integer ItemNo, TZTStyleLength AWidth, TZTBreakStyle AStyle, platform::TColor AColor,
                      const TZTTag& ATag);
  // The image list stays the item's own: only the indices, the name and the tag change.
  void SetBulletInfoEd(Integer ItemNo, const TZTAnsiString& AName, Integer AImageIndex, const TZTTag& ATag);
  void SetHotspotInfoEd(Integer ItemNo, const TZTAnsiString& AName, Integer AImageIndex, Integer AHotImageIndex,
                        const TZTTag& ATag);
  // Agr becomes the item's picture (nullptr: the current one stays, as a copy for the undo step).
  void SetPictureInfoEd(Integer ItemNo, const TZTAnsiString& AName, std::unique_ptr<platform::TGraphic> Agr,
                        TZTVAlign AVAlign, const TZTTag& ATag);
  void SetControlInfoEd(Integer ItemNo, const TZTAnsiString& AName, TZTVAlign AVAlign, const TZTTag& ATag);
  // A picture (-3) becomes a hyperlink picture (-10) or back; other items are left alone.
  void ConvertPictureKind(Integer ItemNo, bool ToHotPicture);

  // ---- Checkpoints, splitting and page breaks at the caret (edit_caret_items.cpp).
  // Replaces the item's checkpoint (ztutModifyCheckpoint) or adds one (ztutAddCheckpoint).
  void SetCheckpointInfoEd(Integer ItemNo, const TZTTag& ATag, const std::u16string& AName, bool ARaiseEvent);
  void RemoveCheckpointEd(Integer ItemNo);
  // The item that starts at the caret: the caret item at its start, the next item at its end;
  // -1 otherwise.
  Integer ItemStartingAtCaret();
  // A checkpoint on the item that starts at the caret (a text item is split there first; a
  // list marker is stepped over); at the end of the document it beeps and changes nothing.
  void InsertCheckpoint(const TZTTag& ATag, const std::u16string& AName, bool ARaiseEvent);
  // Splits the caret's text item at the caret into two items of one paragraph (nothing unless
  // the caret is strictly inside a text item; a modify-protected one beeps).
  void SplitAtCaret();
  // The caret's paragraph continues on a new page from the caret (the paragraph is split when
  // the caret is inside it).
  void InsertPageBreak();
  void RemoveCurrentPageBreak();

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
  // The drawing items a command lays out again (of the layout before it), their items and the
  // minimal width of their line sections before the command. Whatever the command does inside
  // (lines joined into a list paragraph, a paragraph's later lines moved into another, words
  // split or joined), the document's width changes only when those sections were as wide as the
  // document and changed, or became wider than it.
  struct TZTEditedRange {
    Integer StartDI = 0, EndDI = -1, FirstItem = 0, LastItem = -1, WidthBefore = 0;
    std::vector<Integer> MarkerLists;  // the lists of its markers (filled where a command asks)
  };
  // Taken before the command changes anything.
  TZTEditedRange MeasureEditedRange(Integer StartDrawItem, Integer EndDrawItem);
  // After the command, which added ItemsAdded items (negative: removed) inside the range: its
  // width changed so that only a full pass finds the document's width.
  bool EditedRangeWidthChanged(const TZTEditedRange& Range, Integer ItemsAdded);
  // Reformat_ of the range, in full also when its width changed so.
  void Reformat_(bool FullFormat, const TZTEditedRange& Range, Integer ItemsAdded);
  // EndDrawItem and the drawing items after it whose items continue its paragraph: after an item
  // of the full width (a table) they start a line of their own, and an item put in before them
  // takes them onto its line.
  Integer WithContinuingItems(Integer EndDrawItem);
  // EndDrawItem and the drawing items after it to its paragraph's end, the lines after line
  // breaks included: a paragraph end put in before them makes them a paragraph of their own, with
  // its indents (a list's, where the paragraph's marker was hidden and its copy is shown).
  Integer WithParagraphLines(Integer EndDrawItem);
  // After formatting and placing the caret: tells a hosting page-layout editor; repaints with
  // UpdateControl.
  void DoAfterFormatAndCaretPositioning(bool UpdateControl);

  // ---- Caret queries and selection hooks (edit_selection.cpp).
  bool NotFormatted() const { return DrawItems.Count() == 0; }
  bool IsCaretAtLineStart() const { return CaretOffs == 0; }
  bool IsCaretAtLineEnd() const { return CaretOffs == CharEnds.Count() - 1; }
  bool IsCaretOnLastDrawItem() const;
  // At the start (end) of its item and of its line, and that item begins (ends) a paragraph
  // with Para, a line without.
  bool IsCaretAtStart(bool Para);
  bool IsCaretAtEnd(bool Para);
  void MovePositionOffListMarker(Integer& ItemNo, Integer& Offs, bool PreferNext);
  // The caret counts as an empty selection.
  void GetSelStart(Integer& drawItemNo, Integer& drawItemOffs) override;
  void GetSelectionBoundsEx(Integer& startItemNo, Integer& startItemOffs, Integer& endItemNo, Integer& endItemOffs,
                            bool normalize) override;
  void GetSelBoundsEx(Integer& startNo, Integer& endNo, Integer& startOffs, Integer& endOffs, bool normalize);
  void DeselectPartiallySelectedItem(TCustomZTItemInfo* newPartiallySelected) override;
  void SetPartialSelectedItem(TCustomZTItemInfo* value) override;
  bool AllowChanging() override;
  // Selection by Shift and the caret keys: the empty selection at the caret, then its end follows.
  void StartShiftMoving();
  void EndShiftMoving();
  // From the caret, stepping over an item boundary in the search direction.
  void SrchStart(bool down, bool fromStart, bool smartStart, Integer& strt, Integer& offs) override;
  void SelectCurrentWord();

  // ---- Formatting, hyperlinks and sticking (edit_format.cpp).
  // An empty document gets one empty text item of the current styles and is formatted.
  void PrepareForEdit();
  // Keeps the caret's item position over a partial pass (else: the start of the document); a
  // document whose items are all hidden gets an empty visible paragraph.
  void Format_(bool onlyResized, bool forceFormat, bool noScroll, Integer depth, platform::TCanvas* canvas,
               bool onlyTail, bool noCaching, bool reformatting, bool callOnFormat, bool absRotation) override;
  void Reformat(bool FullFormat, bool ForceFormat, bool NoScroll, Integer ItemNo, bool UpdateView);
  void ReformatEx(bool FullFormat, bool ForceFormat, bool NoScroll, Integer ItemNo, bool UpdateView,
                  Integer SelStartNo, Integer SelStartOffs, Integer SelEndNo, Integer SelEndOffs);
  // After a full format the custom caret's timer starts again.
  void DoAfterFullFormat() override;
  // Optionally drops the item's word marks from Offs - 1 on, then asks the viewer's spelling
  // thread to check again from the item and offset.
  void LaterSetBackLiveSpellingTo(Integer ItemNo, Integer Offs, bool ClearPainters);
  // A word edited earlier in the caret's item is checked again before the caret moves on.
  void BeforeSelectionChange() override;
  // The hyperlink hit list, built only while links must be clickable. A document edited inside
  // another one (a table cell) numbers its links with the document that holds it.
  virtual Integer BuildJumpsInfo(bool IgnoreReadOnly);
  virtual void ClearJumpsInfo();
  // The root document numbers its hyperlinks before it writes HTML and forgets the numbers
  // after, so that every link is written with its target.
  bool SaveHTMLToStream(platform::TStream& Stream, const std::string& Path, const std::u16string& Title,
                        const std::string& ImagesPrefix, TZTSaveOptions Options, platform::TColor Color,
                        Integer& imgSaveNo, Integer LeftMargin, Integer TopMargin, Integer RightMargin,
                        Integer BottomMargin, TZTBackground* Background, TZTList* Bullets) override;
  bool SaveHTMLToStreamEx(platform::TStream& Stream, const std::string& Path, const std::u16string& Title,
                          const std::string& ImagesPrefix, const std::u16string& ExtraStyles,
                          const std::u16string& ExternalCSS, const std::u16string& CPPrefix, TZTSaveOptions Options,
                          platform::TColor Color, platform::TColor& CurrentFileColor, Integer& imgSaveNo,
                          Integer LeftMargin, Integer TopMargin, Integer RightMargin, Integer BottomMargin,
                          TZTBackground* Background, TZTList* Bullets) override;
  bool IsSticking(Integer firstItemNo, bool noSound) override;

  // ---- Embedded controls (edit_controls.cpp). Other items than control items raise
  // EZentrovaError(errWrongItemInfo).
  // The control of item ItemNo gets NewWidth x NewHeight pixels (the same size: nothing); with
  // Reformat the item is laid out again (the whole document when its minimal width crossed the
  // document's). Not recorded: Do_Resize records it.
  void ResizeControl(Integer ItemNo, Integer NewWidth, Integer NewHeight, bool Reformat);
  // Follows a change of the control's own size or place: a control that still fits its drawing
  // item (a one-pixel frame) is moved onto it, otherwise the item is laid out again. Nothing for
  // an item without a drawing item or a control being resized here.
  void AdjustControlPlacement(Integer ItemNo);
  // The control item that owns Control; -1 when none.
  Integer FindControlItemNo(platform::TControl* Control);

  // ---- Item resizing and the mouse (edit_resizing.cpp).
  void CreateResizer();
  void DestroyResizer() { FResizer.reset(); }
  void UpdateResizer();
  void PaintAfterItems(platform::TCanvas* canvas, Integer xOffs, Integer yOffs, Integer firstDrawItemNo,
                       Integer lastDrawItemNo, bool printMode, bool strictTop, bool strictBottom) override;
  TCursor GetNormalCursor() override;
  void MouseDown(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) override;
  void MouseMove(platform::TShiftState shift, Integer x, Integer y) override;
  void MouseUp(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) override;
  void XorDrawing() override;
  // Escape during a handle drag: True when a drag was cancelled.
  bool CancelResize();
  void AdjustMouseUpSelection() override;
  // Width and Height in pixels; one undo group ztutModifyItem, then OnItemResize(-1, -1).
  void ResizeItem(Integer ItemNo, Integer Width, Integer Height);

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
  // ParaNo -1 keeps the paragraph style. KeepParaStyles leaves every paragraph style alone (the
  // undo of a new line, whose recorded style changes are undone apart from it).
  void Do_NewLine(Integer ItemNo, bool SameAsPrev, Integer ParaNo, bool& FullReformat, bool KeepParaStyles = false);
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
  // The control of control item ItemNo gets Width x Height (ResizeControl), recorded with the
  // old size; nothing when it has that size.
  void Do_Resize(Integer ItemNo, Integer Width, Integer Height, bool Reformat);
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
  // What the item's removal or return may change: its line section; for a list marker, whose
  // indent holds for every line of its paragraph, each line section of that paragraph.
  Integer MinWidthAroundItem(Integer ItemNo);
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
  // The selection (or the caret) as drawing items widened to whole paragraphs and one more
  // paragraph section on each side: the range to reformat after a deletion or a join.
  void CaretParaRange(Integer& StartDrawItem, Integer& EndDrawItem);
  // ---- Deletion steps (edit_delete.cpp, edit_delete_keys.cpp).
  // The common start of Delete and Backspace: False without a caret or (after a beep) in a
  // read-only paragraph; otherwise the reformat range of the caret's paragraphs.
  bool BeginKeyDeletion(bool Outermost, Integer& StartDI, Integer& EndDI);
  bool DeleteSelectionSteps(Integer& caretItem, Integer& caretOffs);
  // Count characters of text item ItemNo from Index (or the whole item when they are all of
  // it) deleted for Backspace and Delete; False after a beep when refused.
  bool DeleteCharsOrItem(Integer ItemNo, Integer Index, Integer Count, Integer StartDI, Integer EndDI);
  bool DeleteObject(Integer ItemNo, const TZTEditedRange& Range);
  bool DeleteEmptyItem(Integer ItemNo, bool ParaStartFollows, const TZTEditedRange& Range);
  // Deletes empty text item ItemNo, whose paragraph or line the item after it, which continues
  // it, opens instead (with its paragraph style and flags); the caret goes before that item.
  bool PassLineStartOn(Integer ItemNo, const TZTEditedRange& Range);
  bool JoinAtLineEnd(Integer C, Integer N, Integer StartDI, Integer EndDI);
  bool BackspaceAtLineStart(Integer K, Integer StartDI, Integer EndDI);
  // Merges items First and First + 1 of two paragraphs (the second joins the first).
  bool MergeParagraphs(Integer First, const TZTEditedRange& Range);
  // After a key deletion: caret at the item position, the caret paragraph's style re-applied
  // (with ApplyStyle), formatting reported.
  void FinishKeyDeletion(Integer ItemNo, Integer Offs, bool ApplyStyle);
  // Characters Backspace takes before offset P of text item ItemNo: a word with Ctrl, a
  // cluster with MultiDelete, else one character (a surrogate pair is one).
  Integer CharsBefore(Integer ItemNo, Integer P, bool Ctrl, bool MultiDelete);
  Integer CharsAfter(Integer ItemNo, Integer P);
  void ShowResizeFeedback();

  TZTNumberingSnapshot FNumberingBefore;  // taken when the current key command began
  std::unique_ptr<TZTPassMeasuring> FWidthMeasuring;  // while a TZTWidthMeasuring lives
  bool FWidthsUnread = false;
  // The resizer's drag frame is drawn on the window (XorImageDrawn tells whether it is shown).
  bool FResizerDragged = false;
  std::unique_ptr<TZTDragDropCaretInfo> FDragDropCaretInfo;  // root only
  // Where a stream insertion starts: the item after the caret's place, and the caret's
  // paragraph range, measured; False without a caret.
  bool StreamInsertionPlace(Integer& index, TZTEditedRange& range);
  // After a reader put items in from index on (`after` of them behind the first): records them,
  // merges, reformats (all when failed, then beeps and answers False) and puts the caret after.
  bool FinishStreamInsertion(Integer index, Integer after, Integer oldCount, const TZTEditedRange& range,
                             bool fullReformat, bool failed);
};

// Text style styleNo of the document's style sheet exists and is a Unicode style.
bool IsUnicodeTextStyle(TCustomZTData& data, Integer styleNo);

// A new text item copying item's properties: options cleared but Unicode and same-as-previous,
// a copy of the tag, no checkpoint (for splitting a text item).
std::unique_ptr<TCustomZTItemInfo> CreateTextItemCopy(const TCustomZTItemInfo& item, TCustomZTData& document);

}  // namespace zt
