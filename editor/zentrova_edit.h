// The editor control: the viewer with an editor document, keyboard and character handling, the
// gate every edit passes (BeforeChange), the change notification (DoChange), window and
// edit-control messages, the input method, the optional custom caret, read-only mode and the
// editor's events. TZentrovaEdit is the same control for applications.
//
// What holds:
// - Every edit asks BeforeChange first; a refusal has beeped and changed nothing.
// - Every edit ends with DoChange: Modified is set, the redo list cleared (unless the edit is an
//   undo or redo), OnChange fired once.
// - BeginUpdate/EndUpdate nest: the window stops painting at the first BeginUpdate and paints
//   once when the last EndUpdate closes the nesting.
// - Events carry the root editor as Sender, except OnChange and OnCaretGetOut.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "editor/edit_control_link.h"
#include "editor/edit_data.h"
#include "editor/undo_lists.h"
#include "platform/rtl/enum_set.h"
#include "platform/rtl/string_list.h"
#include "viewer/viewer.h"

namespace platform {
class TBitmap;
class TCustomImageList;
class TDataObject;
class TGraphic;
}  // namespace platform

namespace zt {

class TCustomZentrovaEdit;
class TZTDropTarget;

enum TZTEditorOption {
  ztoClearTagOnStyleApp, ztoCtrlJumps, ztoDoNotWantReturns, ztoDoNotWantShiftReturns, ztoWantTabs,
  ztoAutoSwitchLang, ztoHideReadOnlyCaret, ztoNoImageResize, ztoNoCaretHighlightJumps, ztoNoReadOnlyJumps
};
using TZTEditorOptions = platform::TEnumSet<TZTEditorOption>;

enum TZTDragDropFormat { ztddZTF, ztddRTF, ztddText, ztddUnicodeText, ztddBitmap, ztddMetafile, ztddURL, ztddFiles };
using TZTDragDropFormats = platform::TEnumSet<TZTDragDropFormat>;

enum TZTGetOutDirection { ztdLeft, ztdUp, ztdRight, ztdDown, ztdTop, ztdBottom };
enum TZTDropFileAction { ztdfNone, ztdfInsert, ztdfLink };
enum TZTOleDropEffect { ztdeNone, ztdeCopy, ztdeMove, ztdeLink };
using TZTOleDropEffects = platform::TEnumSet<TZTOleDropEffect>;

// Search options of the editor.
enum TZTESearchOption { ztseoMatchCase, ztseoDown, ztseoWholeWord, ztseoMultiItem, ztseoSmartStart };
using TZTESearchOptions = platform::TEnumSet<TZTESearchOption>;

// The standard edit actions the control executes and enables.
enum TZTEditAction { ztaeCut, ztaePaste, ztaeDelete, ztaeUndo };

// Private messages: close the open cell editor, then undo / redo.
inline constexpr platform::UINT WM_ZTUNDOFROMINPLACE = platform::WM_USER + 13;
inline constexpr platform::UINT WM_ZTREDOFROMINPLACE = platform::WM_USER + 14;
// Sent to a hosting page-layout editor, which places the composition window itself.
inline constexpr platform::UINT WM_NMBIMEPOSITION = 3008;
// Window timer of the custom caret.
inline constexpr platform::WPARAM ZTCustomCaretTimerID = 3;
inline constexpr const char* errNotSupportedInEditor = "Not supported in editor";

using TZTChangingEvent = std::function<void(TCustomZentrovaEdit* Sender, bool& CanEdit)>;
using TZTDeletingEvent = std::function<void(TCustomZentrovaEdit* Sender, bool& CanDelete)>;
using TZTPasteEvent = std::function<void(TCustomZentrovaEdit* Sender, bool& DoDefault)>;
using TZTOnCaretGetOutEvent = std::function<void(TCustomZentrovaEdit* Sender, TZTGetOutDirection Direction)>;
using TZTStyleConversionEvent = std::function<void(TCustomZentrovaEdit* Sender, Integer StyleNo, Integer UserData,
                                                   bool AppliedToText, Integer& NewStyleNo)>;
using TZTItemTextEditEvent =
    std::function<void(TCustomZentrovaEdit* Sender, const TZTRawByteString& OldText, TCustomZTData* ZTData,
                       Integer ItemNo, TZTTag& NewTag, Integer& NewStyleNo)>;
using TZTItemResizeEvent = std::function<void(TCustomZentrovaEdit* Sender, TCustomZTFormattedData* ZTData,
                                              Integer ItemNo, Integer Val1, Integer Val2)>;
using TZTStickingItemsEvent =
    std::function<void(TCustomZentrovaEdit* Sender, TCustomZTData* ZTData, Integer FirstItemNo, bool& Sticking)>;
using TZTDrawCustomCaretEvent =
    std::function<void(TCustomZentrovaEdit* Sender, platform::TCanvas* Canvas, const platform::TRect& Rect)>;
using TZTMeasureCustomCaretEvent = std::function<void(TCustomZentrovaEdit* Sender, platform::TRect& Rect)>;
using TZTDropFilesEvent = std::function<void(TCustomZentrovaEdit* Sender, platform::TStringList* Files,
                                             TZTDropFileAction& FileAction, bool& DoDefault)>;
using TZTOleDragEnterEvent =
    std::function<void(TCustomZentrovaEdit* Sender, platform::TDataObject* DataObject, platform::TShiftState Shift,
                       Integer X, Integer Y, TZTOleDropEffects PossibleDropEffects, TZTOleDropEffect& DropEffect)>;
using TZTOleDragOverEvent =
    std::function<void(TCustomZentrovaEdit* Sender, platform::TShiftState Shift, Integer X, Integer Y,
                       TZTOleDropEffects PossibleDropEffects, TZTOleDropEffect& DropEffect)>;
using TZTOleDropEvent =
    std::function<void(TCustomZentrovaEdit* Sender, platform::TDataObject* DataObject, platform::TShiftState Shift,
                       Integer X, Integer Y, TZTOleDropEffects PossibleDropEffects, TZTOleDropEffect& DropEffect,
                       bool& DoDefault)>;

// The arrow key after the document's rotation and the control's direction: for a rotation of 90
// degrees Left acts as Down, Up as Left, Right as Up, Down as Right (180 and 270 likewise), then
// a right-to-left control swaps Left and Right. Other keys are returned as they are.
platform::Word RemapArrowKey(platform::Word key, TZTDocRotation rotation, bool rightToLeft);

class TCustomZentrovaEdit : public TCustomZentrova, public IZTEditorControl {
 public:
  explicit TCustomZentrovaEdit(platform::TComponent* owner = nullptr);
  ~TCustomZentrovaEdit() override;

  TZTEditZTData& EditData() const { return *static_cast<TZTEditZTData*>(ZTData); }

  // ---- Properties.
  bool Modified() const { return FModified; }
  void SetModified(bool value) { FModified = value; }
  bool ReadOnly() { return GetReadOnly(); }
  virtual void SetReadOnly(bool Value);
  bool GetReadOnly() override { return FReadOnly; }
  // Stores the flag with no side effect.
  void SetFReadOnly(bool Value) { FReadOnly = Value; }
  TZTEditorOptions EditorOptions() const { return FEditorOptions; }
  void SetEditorOptions(TZTEditorOptions value) { FEditorOptions = value; }
  TZTDragDropFormats AcceptDragDropFormats() const { return FAcceptDragDropFormats; }
  void SetAcceptDragDropFormats(TZTDragDropFormats value) { FAcceptDragDropFormats = value; }
  Integer CustomCaretInterval() override { return FCustomCaretInterval; }
  void SetCustomCaretInterval(Integer value);
  Integer UndoLimit() const { return EditData().UndoList->Limit; }
  void SetUndoLimit(Integer value) { EditData().UndoList->Limit = value; }
  Integer CurItemNo();
  Integer OffsetInCurItem();
  Integer CurItemStyle();
  TCustomZentrovaEdit* TopLevelEditor();
  TCustomZentrovaEdit* RootEditor();
  Integer CurParaStyleNo();
  void SetCurParaStyleNo(Integer value) override;
  // The top-level editor's current text style, the paragraph-default value resolved.
  Integer CurTextStyleNo();
  void SetCurTextStyleNo(Integer value) override;
  // As stored (it may be the paragraph-default value).
  Integer ActualCurTextStyleNo();
  void SetActualCurTextStyleNo(Integer value) { SetCurTextStyleNo(value); }

  // ---- The gate and the change notification.
  bool BeforeChange(bool FromOutside) override;
  bool CanChange() { return BeforeChange(true); }
  void DoChange(bool ClearRedo) override;
  // While a drop inserts (HoldChanges), the changes announced in this editor wait: the drop
  // announces one at its end, and none when it changed nothing.
  void Change() { DoChange(true); }
  void HoldChanges() { ++FChangesHeld; }
  bool ChangeWaiting() const { return FChangeWaiting; }
  // Whether a change waited, once the last hold is released (the waiting change is dropped:
  // the caller announces it or not).
  bool ReleaseChanges() {
    if (FChangesHeld > 0 && --FChangesHeld > 0) return false;
    return std::exchange(FChangeWaiting, false);
  }
  virtual bool DoChanging();
  virtual void CurParaStyleChange();
  virtual void CurTextStyleChange();
  // Also hides the smart popup button once the caret has left the button's item.
  void AfterCaretMove() override;
  // The smart popup button belongs to the item at the caret of the innermost editor.
  void UpdateSmartPopup() override;
  void BeginUpdate();
  void EndUpdate();
  Integer UpdateNesting() const { return FLockCount; }
  // Refreshes the editor's document (and those of open cell editors).
  void RefreshAll();

  // ---- Undo.
  void BeginUndoGroup(TZTUndoType UndoType) { EditData().BeginUndoSequence(UndoType, true); }
  void BeginUndoCustomGroup(const std::u16string& Name) { EditData().BeginNamedUndoSequence(ztutCustom, Name, true); }
  void SetUndoGroupMode(bool GroupUndo) { EditData().SetUndoGroupMode(GroupUndo); }
  TZTUndoType UndoAction();
  TZTUndoType RedoAction();
  std::u16string UndoName();
  std::u16string RedoName();
  void ClearUndo();
  virtual void Undo();
  virtual void Redo();

  // ---- Editing commands.
  bool CanDelete() { return TopLevelEditor()->EditData().CanDelete(); }
  virtual void DeleteSelection();
  virtual void Selecting() {}
  // ---- Paste (edit_paste.cpp). The clipboard's formats in the order native format, RTF (when
  // no valid RTF was read and nothing went in, text and pictures follow), text (UTF-16 for a
  // Unicode current style or without 8-bit text), picture files, bitmap (CF_DIB or CF_BITMAP),
  // metafile (CF_ENHMETAFILE or CF_METAFILEPICT); OnPaste may take over. A payload whose
  // lengths do not fit its block inserts nothing. Exceptions are swallowed with a beep. A paste
  // (or a drop) is one read for the document's PictureMemoryBudget: pictures past it are left
  // out, each with a message in the document's ReadWarningMessages (RTF's in its import's
  // Warnings, by the import's own budget).
  virtual bool CanPaste();
  virtual void Paste();
  bool CanPasteRTF();
  bool CanPasteZTF();
  // Whether something was inserted.
  bool PasteZTF();
  // Whether the clipboard held RTF that the reader read through without an error, whatever it
  // inserted (also when the editor refused it).
  bool PasteRTF();
  void PasteText() { PasteTextW(); }
  void PasteTextW();
  void PasteTextA();
  bool PasteBitmap(bool TextAsName);
  bool PasteMetafile(bool TextAsName);
  bool PasteGraphicFiles(bool FileNamesAsNames, bool StoreFileNames);
  // Native format at the caret, framed as InsertRTFFromStreamEd below.
  bool InsertZTFFromStreamEd(platform::TStream& Stream);
  bool InsertZTFFromFileEd(const std::string& FileName);
  // Raw UTF-16LE text at the caret, tagged like typed text.
  void InsertRawUnicodeText(TZTRawByteString text);

  // ---- Drops (edit_ole_drop.cpp): the drop target's questions, answered for this editor.
  bool OleDragEnter(Integer X, Integer Y) override;
  void DoOleDragEnter(platform::TDataObject* DataObject, platform::UINT KeyState, platform::TPoint Pt,
                      platform::UINT PossibleEffects, platform::UINT& Effect) override;
  void OleDragLeave() override;
  bool OleDragOver(Integer X, Integer Y) override;
  void DoOleDragOver(platform::UINT KeyState, platform::TPoint Pt, platform::UINT PossibleEffects,
                     platform::UINT& Effect) override;
  // The editor owns its drop target and forgets it when freeing it.
  void OleDropTargetReleased() override {}
  platform::UINT OleDrop(platform::TDataObject* DataObject, bool IsMoving, platform::UINT KeyState,
                         platform::TPoint Pt, platform::UINT PossibleEffects) override;
  bool OleCanAcceptFormat(platform::TClipboardFormat Format) override;
  // The drop target registered with the window (null without a window).
  TZTDropTarget* DropTarget() const { return FDropTarget.get(); }
  // Copies the selection in the default formats and deletes it.
  void CutDef();

  // ---- Text insertion (zentrova_edit_insert.cpp).
  void InsertText(const std::u16string& text, bool CaretBefore = false) { InsertTextW(text, CaretBefore); }
  void InsertTextW(const std::u16string& text, bool CaretBefore = false);
  void InsertTextA(const std::string& text, bool CaretBefore = false);
  bool InsertStringTag(const std::u16string& s, const TZTTag& Tag) { return InsertStringWTag(s, Tag); }
  bool InsertStringWTag(const std::u16string& s, const TZTTag& Tag);
  bool InsertStringATag(const std::string& s, const TZTTag& Tag);
  // False when the file cannot be read or the editor refused the change.
  bool InsertTextFromFile(const std::string& FileName, platform::Cardinal CodePage = 0);
  bool InsertOEMTextFromFile(const std::string& FileName);
  bool InsertTextFromFileW(const std::string& FileName);
  bool InsertTextFromFileUTF8(const std::string& FileName);
  // A tab item of the current text style at the caret.
  bool InsertTab();
  // ---- RTF insertion (edit_rtf_insert.cpp): at the caret through the RTF import settings, in
  // one undo group, the selection deleted first. True also when the editor refused the
  // insertion (after a beep); False when the RTF could not be read. The file form resolves the
  // file's relative links against its folder; a file that cannot be opened gives False with the
  // settings' ErrorCode rtf_ec_FileOpenError.
  bool InsertRTFFromStreamEd(platform::TStream& Stream);
  bool InsertRTFFromFileEd(const std::string& FileName);
  // Before UTF-16 text: a current text style that is not Unicode gives way to DefUnicodeStyle.
  void BeforeUnicode();
  // The frame of insertions: refusal checks, an undo group in group mode, the selection deleted.
  bool BeforeInserting();
  void AfterInserting();

  // ---- Single items at the caret and the caret item's properties (zentrova_edit_items.cpp).
  // Each works in the innermost open editor. Insertions go through the insertion frame and
  // answer whether the item went in; the editor owns what it is given in every case.
  bool InsertBreak(TZTStyleLength Width, TZTBreakStyle BreakStyle, platform::TColor Color);
  bool InsertBullet(Integer ImageIndex, platform::TCustomImageList* ImageList);
  bool InsertHotspot(Integer ImageIndex, Integer HotImageIndex, platform::TCustomImageList* ImageList);
  bool InsertPicture(const TZTAnsiString& Name, std::unique_ptr<platform::TGraphic> gr, TZTVAlign VAlign);
  bool InsertHotPicture(const TZTAnsiString& Name, std::unique_ptr<platform::TGraphic> gr, TZTVAlign VAlign);
  // The control is hidden and becomes a child of this editor before it goes in.
  bool InsertControl(const TZTAnsiString& Name, std::unique_ptr<platform::TControl> ctrl, TZTVAlign VAlign);
  bool InsertItemR(const TZTRawByteString& Name, std::unique_ptr<TCustomZTItemInfo> Item);
  // Name in the item's raw form: UTF-16 for a Unicode item, else 8-bit in its style's code page.
  bool InsertItem(const std::u16string& Name, std::unique_ptr<TCustomZTItemInfo> Item);
  // ItemNo below 0: the current item.
  void ConvertToPicture(Integer ItemNo);
  void ConvertToHotPicture(Integer ItemNo);
  // The caret item when it is a T (or derived from it), with the editor that holds it (an open
  // cell editor's caret item wins).
  template <class T>
  bool GetCurrentItemEx(TCustomZentrovaEdit*& ItemEditor, T*& Item) {
    ItemEditor = TopLevelEditor();
    Item = dynamic_cast<T*>(ItemEditor->GetCurrentItem());
    if (!Item) ItemEditor = nullptr;
    return Item != nullptr;
  }
  TCustomZTItemInfo* GetCurrentItem();
  TZTTag GetCurrentTag();
  std::u16string GetCurrentItemText() { return GetCurrentItemTextW(); }
  std::u16string GetCurrentItemTextW();
  // 8-bit text: a Unicode item's text converted to its style's code page.
  TZTAnsiString GetCurrentItemTextA();
  // The item's text as stored: UTF-16 bytes for a Unicode item, else 8-bit.
  TZTRawByteString GetCurrentItemTextR();
  TZTVAlign GetCurrentItemVAlign();
  // Text and tag of the caret item; EZentrovaError(errWrongItemInfo) when it is not a text item.
  void GetCurrentTextInfo(std::u16string& AText, TZTTag& ATag);
  // Line: the 1-based formatted line of the caret in the document holding it; Column: the caret's
  // place in that line + 1. Both 0 without a caret.
  void GetCurrentLineCol(Integer& Line, Integer& Column);
  bool GetCurrentItemExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value);
  bool GetCurrentItemExtraStrProperty(TZTExtraItemStrProperty Prop, std::u16string& Value);
  // EZentrovaError(errWrongItemInfo) when the caret item is of another kind.
  void GetCurrentBreakInfo(TZTStyleLength& AWidth, TZTBreakStyle& AStyle, platform::TColor& AColor, TZTTag& ATag);
  void GetCurrentBulletInfo(TZTAnsiString& AName, Integer& AImageIndex, platform::TCustomImageList*& AImageList,
                            TZTTag& ATag);
  void GetCurrentHotspotInfo(TZTAnsiString& AName, Integer& AImageIndex, Integer& AHotImageIndex,
                             platform::TCustomImageList*& AImageList, TZTTag& ATag);
  // The picture stays the item's.
  void GetCurrentPictureInfo(TZTAnsiString& AName, platform::TGraphic*& Agr, TZTVAlign& AVAlign, TZTTag& ATag);
  void GetCurrentControlInfo(TZTAnsiString& AName, platform::TControl*& Actrl, TZTVAlign& AVAlign, TZTTag& ATag);
  void SetCurrentItemText(const std::u16string& s) { SetCurrentItemTextW(s); }
  void SetCurrentItemTextW(const std::u16string& s);
  void SetCurrentItemTextA(const TZTAnsiString& s);
  // s in the item's raw form (see GetCurrentItemTextR).
  void SetCurrentItemTextR(const TZTRawByteString& s);
  // Bracket a change made directly to the caret item: ItemData keeps its old minimal width, and
  // the end reformats around the item (the whole document when that width crossed the
  // document's). The caller records the change for undo and calls Change.
  void BeginCurrentItemModify(Integer& ItemData);
  void EndCurrentItemModify(Integer ItemData);
  void SetCurrentTag(const TZTTag& ATag);
  void SetCurrentItemVAlign(TZTVAlign VAlign);
  void SetCurrentItemExtraIntProperty(TZTExtraItemProperty Prop, Integer Value, bool AutoReformat);
  void SetCurrentItemExtraStrProperty(TZTExtraItemStrProperty Prop, const std::u16string& Value, bool AutoReformat);
  void SetCurrentBreakInfo(TZTStyleLength AWidth, TZTBreakStyle AStyle, platform::TColor AColor, const TZTTag& ATag);
  void SetCurrentBulletInfo(const TZTAnsiString& AName, Integer AImageIndex, const TZTTag& ATag);
  void SetCurrentHotspotInfo(const TZTAnsiString& AName, Integer AImageIndex, Integer AHotImageIndex,
                             const TZTTag& ATag);
  void SetCurrentPictureInfo(const TZTAnsiString& AName, std::unique_ptr<platform::TGraphic> Agr, TZTVAlign AVAlign,
                             const TZTTag& ATag);
  void SetCurrentControlInfo(const TZTAnsiString& AName, TZTVAlign AVAlign, const TZTTag& ATag);
  // Item ItemNo of this editor's own document (an open cell editor's is not asked), changed as
  // one undoable step; refused (nothing changes) when BeforeChange refuses. The text goes in
  // converted to the item's form: UTF-16 for a Unicode item, else 8-bit in the item's code page;
  // a selection end past the new text moves to its end.
  void SetItemTextEd(Integer ItemNo, const std::u16string& s) { SetItemTextEdW(ItemNo, s); }
  void SetItemTextEdW(Integer ItemNo, const std::u16string& s);
  void SetItemTextEdA(Integer ItemNo, const TZTAnsiString& s);
  void SetItemTextEdR(Integer ItemNo, const TZTRawByteString& s) { EditData().SetItemTextEdR(ItemNo, s); }
  // The other properties of item ItemNo of this editor's own document, each one undoable step
  // refused as the text is; a description the item's class does not have raises
  // EZentrovaError(errWrongItemInfo). An equal tag, alignment or extra property records nothing.
  void SetItemTagEd(Integer ItemNo, const TZTTag& ATag) { EditData().SetItemTagEd(ItemNo, ATag); }
  void SetItemVAlignEd(Integer ItemNo, TZTVAlign VAlign) { EditData().SetItemVAlignEd(ItemNo, VAlign); }
  // Without AutoReformat the item is not laid out again; the change is announced all the same.
  void SetItemExtraIntPropertyEd(Integer ItemNo, TZTExtraItemProperty Prop, Integer Value, bool AutoReformat) {
    EditData().SetItemExtraIntPropertyEd(ItemNo, Prop, Value, AutoReformat);
  }
  void SetItemExtraStrPropertyEd(Integer ItemNo, TZTExtraItemStrProperty Prop, const std::u16string& Value,
                                 bool AutoReformat) {
    EditData().SetItemExtraStrPropertyEd(ItemNo, Prop, Value, AutoReformat);
  }
  void SetBreakInfoEd(Integer ItemNo, TZTStyleLength AWidth, TZTBreakStyle AStyle, platform::TColor AColor,
                      const TZTTag& ATag) {
    EditData().SetBreakInfoEd(ItemNo, AWidth, AStyle, AColor, ATag);
  }
  void SetBulletInfoEd(Integer ItemNo, const TZTAnsiString& AName, Integer AImageIndex, const TZTTag& ATag) {
    EditData().SetBulletInfoEd(ItemNo, AName, AImageIndex, ATag);
  }
  void SetHotspotInfoEd(Integer ItemNo, const TZTAnsiString& AName, Integer AImageIndex, Integer AHotImageIndex,
                        const TZTTag& ATag) {
    EditData().SetHotspotInfoEd(ItemNo, AName, AImageIndex, AHotImageIndex, ATag);
  }
  // Agr nullptr keeps the item's picture.
  void SetPictureInfoEd(Integer ItemNo, const TZTAnsiString& AName, std::unique_ptr<platform::TGraphic> Agr,
                        TZTVAlign AVAlign, const TZTTag& ATag) {
    EditData().SetPictureInfoEd(ItemNo, AName, std::move(Agr), AVAlign, ATag);
  }
  void SetControlInfoEd(Integer ItemNo, const TZTAnsiString& AName, TZTVAlign AVAlign, const TZTTag& ATag) {
    EditData().SetControlInfoEd(ItemNo, AName, AVAlign, ATag);
  }
  // Replaces the item's checkpoint or gives it one.
  void SetCheckpointInfoEd(Integer ItemNo, const TZTTag& ATag, const std::u16string& AName, bool ARaiseEvent) {
    EditData().SetCheckpointInfoEd(ItemNo, ATag, AName, ARaiseEvent);
  }
  void RemoveCheckpointEd(Integer ItemNo) { EditData().RemoveCheckpointEd(ItemNo); }
  // Bracket a change made directly to item ItemNo, as BeginCurrentItemModify does the caret item.
  void BeginItemModify(Integer ItemNo, Integer& ModifyData) { EditData().BeginItemModify(ItemNo, ModifyData); }
  void EndItemModify(Integer ItemNo, Integer ModifyData) { EditData().EndItemModify(ItemNo, ModifyData); }
  // The control of control item ItemNo of this editor's document gets the new size in one undo
  // group (no BeforeChange); EZentrovaError(errWrongItemInfo) for another kind of item.
  void ResizeControl(Integer ItemNo, Integer NewWidth, Integer NewHeight);
  void ResizeCurrentControl(Integer NewWidth, Integer NewHeight);
  // After an embedded control changed its own size or place (see the document's).
  void AdjustControlPlacement(Integer ItemNo);
  // The same for the item that owns Control, in an open cell editor and in this document.
  void AdjustControlPlacement2(platform::TControl* Control);

  // ---- Checkpoints, splitting and page breaks at the caret (zentrova_edit_items.cpp).
  void InsertCheckpoint(const TZTTag& ATag, const std::u16string& AName, bool ARaiseEvent);
  TZTCPInfo* GetCurrentCheckpoint();
  // The checkpoint of the item that starts at the caret; nullptr when none.
  TZTCPInfo* GetCheckpointAtCaret();
  void SetCurrentCheckpointInfo(const TZTTag& ATag, const std::u16string& AName, bool ARaiseEvent);
  void RemoveCurrentCheckpoint();
  void RemoveCheckpointAtCaret();
  void SplitAtCaret();
  // Refused (a beep) while a cell editor is open.
  void InsertPageBreak();
  void RemoveCurrentPageBreak();
  // The paragraph of the selection start stops text flowing beside floating boxes on the left
  // and/or right side (one undo group).
  void ClearTextFlow(bool Left, bool Right);

  // ---- Lists of the selected paragraphs (zentrova_edit_styles.cpp), in the top-level editor.
  // AListLevel below 0 keeps each paragraph's old level (0 without a marker); with AUseStartFrom
  // the first paragraph restarts the numbering at AStartFrom.
  void ApplyListStyle(Integer AListNo, Integer AListLevel, Integer AStartFrom, bool AUseStartFrom,
                      bool ARecursive = true);
  void RemoveLists(bool ARecursive = true);
  // Moves the markers LevelDelta levels deeper (negative: shallower), within the list's levels.
  void ChangeListLevels(Integer LevelDelta);

  // ---- Styles of the selection (zentrova_edit_styles.cpp). Each works in the innermost open
  // editor and asks BeforeChange first.
  // The selected text (or, without a selection, the next typed text and an empty paragraph)
  // takes the text style; text of a style-protected style keeps its style.
  void ApplyTextStyle(Integer TextStyleNo);
  // The selected text's styles through OnStyleConversion (nothing without the event).
  void ApplyStyleConversion(Integer UserData, bool Recursive = true);
  // The paragraphs of the selection take the paragraph style (one ztutPara group).
  void ApplyParaStyle(Integer ParaStyleNo);
  // The paragraphs' styles through OnParaStyleConversion (nothing without the event).
  void ApplyParaStyleConversion(Integer UserData, bool Recursive = true);
  // Style templates (zentrova_edit_templates.cpp), by index in the sheet's StyleTemplates; a
  // negative number clears the template formatting; a number past the templates does nothing.
  // Recursive also reaches the sub-documents of selected items (table cells).
  // The paragraphs of the selection take the paragraph template (style-protected ones stay).
  void ApplyParaStyleTemplate(Integer TemplateNo, bool Recursive = true);
  // The selected text (or, ToWholeParagraphs, all text of its paragraphs) takes the text template.
  void ApplyTextStyleTemplate(Integer TemplateNo, bool ToWholeParagraphs, bool Recursive = true);
  // Both as one undo group; only the text template when the selection lies inside one paragraph.
  void ApplyStyleTemplate(Integer TemplateNo, bool Recursive = true);

  // ---- Caret item, selection and search.
  void SelectCurrentWord() { TopLevelEditor()->EditData().SelectCurrentWord(); }
  void SelectCurrentLine();
  bool SearchText(const std::u16string& s, TZTESearchOptions options) { return SearchTextW(s, options); }
  bool SearchTextW(const std::u16string& s, TZTESearchOptions options);
  bool SearchTextA(const std::string& s, TZTESearchOptions options);
  // The misspelled word at the caret (zentrova_edit_spelling.cpp): the one whose live-spelling
  // mark holds the caret, or, with the caret on an object, the one that opens the text after it
  // on the same line; its text and its item's style, selected with SelectIt. False when none.
  // An open cell editor's caret is asked.
  bool GetCurrentMisspelling(bool SelectIt, std::u16string& Word, Integer& StyleNo);
  // With a misspelled word at this editor's own caret, the context menu opens below the word.
  void AdjustPopupMenuPos(platform::TPoint& p) override;

  // ---- Actions, events.
  bool ExecuteAction(TZTEditAction action);
  // Whether the action is enabled (only while the control has the focus).
  bool UpdateAction(TZTEditAction action, bool& enabled);
  // The viewer's events and, from another editor, the editor's (not OnChange, OnCaretGetOut).
  void AssignEvents(const TCustomZentrova& source);

  platform::TNotifyEvent OnCurParaStyleChanged, OnCurTextStyleChanged, OnChange, OnCaretMove;
  TZTChangingEvent OnChanging;
  TZTDeletingEvent OnDeleting;
  TZTStyleConversionEvent OnStyleConversion, OnParaStyleConversion;
  TZTPasteEvent OnPaste;
  TZTDrawCustomCaretEvent OnDrawCustomCaret;
  TZTMeasureCustomCaretEvent OnMeasureCustomCaret;
  TZTItemTextEditEvent OnItemTextEdit;
  TZTItemResizeEvent OnItemResize;
  TZTStickingItemsEvent OnCheckStickingItems;
  TZTOnCaretGetOutEvent OnCaretGetOut;
  TZTDropFilesEvent OnDropFiles;
  TZTOleDragEnterEvent OnOleDragEnter;
  TZTOleDropEvent OnOleDrop;
  TZTOleDragOverEvent OnOleDragOver;
  platform::TNotifyEvent OnOleDragLeave;

  // ---- Input.
  void KeyDown(platform::Word& Key, platform::TShiftState Shift) override;
  void KeyUp(platform::Word& Key, platform::TShiftState Shift) override;
  void KeyPress(platform::WideChar& Key) override;
  void WndProc(platform::TMessage& message) override;
  void SetEnabled(bool enabled) override;

  // ---- The custom caret (used when CustomCaretInterval > 0 and OnDrawCustomCaret is set).
  void DrawCustomCaret();
  void ClearCustomCaret();
  bool CustomCaretTimerActive() const { return FCustomCaretTimerActive; }

  // ---- Questions of the document (IZTEditorControl).
  bool HideReadOnlyCaret() override { return FEditorOptions.Contains(ztoHideReadOnlyCaret); }
  bool NoCaretHighlightJumps() override { return FEditorOptions.Contains(ztoNoCaretHighlightJumps); }
  void ClearModified() override { FModified = false; }
  bool NoImageResize() override { return FEditorOptions.Contains(ztoNoImageResize); }
  bool NoReadOnlyJumps() override { return FEditorOptions.Contains(ztoNoReadOnlyJumps); }
  bool ItemTextEdit(const TZTRawByteString& oldText, TCustomZTData* data, Integer itemNo, TZTTag& newTag,
                    Integer& newStyleNo) override;
  bool CheckStickingItems(TCustomZTData* data, Integer firstItemNo, bool& sticking) override;
  bool Deleting() override;
  bool ClearTagOnStyleApp() override { return FEditorOptions.Contains(ztoClearTagOnStyleApp); }
  void ItemResized(TCustomZTFormattedData* data, Integer itemNo, Integer val1, Integer val2) override;
  void RestartCustomCaretTimer() override;
  void DropCustomCaret() override;

 protected:
  // An editor whose document makeData creates (a TZTEditZTData or a class derived from it).
  TCustomZentrovaEdit(platform::TComponent* owner, TZTDataFactory makeData);

  void CreateParams(platform::TCreateParams& params) override;
  void Paint() override;
  void DoOnVScrolled() override;
  void DoOnHScrolled() override;
  void BeforeScroll() override {
    ClearCustomCaret();
    TCustomZentrova::BeforeScroll();
  }
  // The drop target lives with the window.
  void CreateWnd() override;
  void DestroyWnd() override;

 private:
  // TemplateNo names a template of the sheet or is negative.
  bool IsStyleTemplateNo(Integer TemplateNo) const;
  void InitEditor();
  bool IsBeingDestroyed() const;
  void ActivateCustomCaretTimer();
  void DeactivateCustomCaretTimer();
  void ScrollOneStep(bool down);
  void DoUndoOrRedo(bool redo);
  // Message handlers (zentrova_edit_messages.cpp).
  void WMUniChar(platform::TMessage& m);
  void WMInputLangChange(platform::TMessage& m);
  void WMCanPaste(platform::TMessage& m);
  void WMImeStartComposition(platform::TMessage& m);
  void WMImeComposition(platform::TMessage& m);
  void PlaceCompositionWindow();
  void WMSetFocus(platform::TMessage& m);
  void WMKillFocus(platform::TMessage& m);
  bool DoInsertTextW(const std::u16string& text, bool CaretBefore);
  // Runs insert at the caret with the current tag kept, then closes the undo group and calls
  // Change, also when insert throws.
  void InsertTextFramed(const std::function<void(TZTEditZTData&)>& insert);
  // Inserts item at the caret (after BeforeInserting) and closes the frame.
  bool InsertFramedItem(std::unique_ptr<TCustomZTItemInfo>& item, TZTRawByteString& text);
  // ---- Paste and drop helpers (edit_paste.cpp, edit_ole_drop.cpp).
  // A pasted or dropped picture: an empty one is refused, and one past the read's picture
  // budget; the others go through the graphic-creation hook and then InsertPictureItem; the new
  // item when inserted.
  TCustomZTItemInfo* InsertPastedPicture(const std::u16string& name, std::unique_ptr<platform::TGraphic> graphic);
  // InsertPicture's insertion (in the innermost open editor), answering the new item or nullptr.
  TCustomZTItemInfo* InsertPictureItem(const TZTAnsiString& Name, std::unique_ptr<platform::TGraphic> gr,
                                       TZTVAlign VAlign);
  // One file: a picture, else .rtf, .ztf or .txt by its extension; whether it inserted something.
  bool InsertDroppedFile(const std::string& FileName);
  bool PerformDrop(platform::TDataObject& data, platform::TClipboardFormat chosen, bool Move, platform::UINT KeyState,
                   platform::TPoint Pt, platform::UINT PossibleEffects, platform::UINT& effect);
  bool DropFormat(platform::TDataObject& data, platform::TClipboardFormat format, struct TZTDropInsertion& ins);

  std::unique_ptr<TZTDropTarget> FDropTarget;
  Integer FChangesHeld = 0;
  bool FChangeWaiting = false;
  bool FModified = false;
  Integer FLockCount = 0;
  bool FReadOnly = false;
  TZTEditorOptions FEditorOptions{ztoCtrlJumps, ztoWantTabs};
  TZTDragDropFormats FAcceptDragDropFormats{ztddZTF,    ztddRTF,      ztddText, ztddUnicodeText,
                                            ztddBitmap, ztddMetafile, ztddFiles};
  Integer FCustomCaretInterval = 0;
  bool FCustomCaretTimerActive = false;
  std::unique_ptr<platform::TBitmap> FCustomCaretBack;  // the pixels under the drawn custom caret
  platform::TPoint FCustomCaretOldPos{};
};

class TZentrovaEdit : public TCustomZentrovaEdit {
 public:
  using TCustomZentrovaEdit::TCustomZentrovaEdit;
  // Only zttnNone: an editor moves the focus among embedded items with no key.
  void SetTabNavigation(TZTTabNavigationType value);
};

}  // namespace zt
