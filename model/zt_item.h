// Contract for the document container
//
// The base of every document item: fields, option properties, the operations the container
// and later subsystems ask of an item (with their default answers), and the list that pairs
// items with their text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/device_units.h"
#include "foundation/palette_action.h"
#include "foundation/styles/style_types.h"
#include "foundation/text/item_options.h"
#include "model/item_draw_states.h"
#include "model/ztf/ztf_types.h"
#include "platform/classes/persistent.h"
#include "platform/gdi/palette.h"
#include "platform/ui/control_types.h"
#include "platform/rtl/types.h"

namespace platform {
class TCanvas;
class TControl;
class TGraphic;
class TBitmap;
class TStream;
}  // namespace platform

namespace zt {

using platform::Integer;
using TZTRawByteString = std::string;
using TZTAnsiString = std::string;
using TZTTag = std::u16string;

class TCustomZTData;  // the document container (zt_data.h)
class TZTStyle;
class TZTCPInfo;
class TZTDeleteUnusedStylesData;
class TZTDrawLineInfo;
class TZTGraphicInterface;
class TParaInfo;
class TZTMultiDrawItemPart;
class TCustomZTItemInfo;
class IZTFStyleNames;
class TCustomZTRTFTables;
class TZTList;
class TZTIntegerList;
class TZTWordPainterList;
using TCursor = std::int16_t;

// The state of an enumeration of an item's sub-documents (tables answer it).
class TZTStoreSubZTData {
 public:
  virtual ~TZTStoreSubZTData() = default;
  virtual std::unique_ptr<TZTStoreSubZTData> Duplicate() const { return nullptr; }
  virtual Integer Compare(const TZTStoreSubZTData& StoreSub) const { return 0; }
};

// The "largest Integer" text style number: the paragraph style's default text style.
inline constexpr Integer ZTParaDefaultStyleNo = 2147483647;

// Item type numbers (negative style numbers) that the factory creates itself.
inline constexpr Integer ztsnBreak = -1;
inline constexpr Integer ztsnPicture = -3;
inline constexpr Integer ztsnHotspot = -4;
inline constexpr Integer ztsnComponent = -5;
inline constexpr Integer ztsnBullet = -6;
inline constexpr Integer ztsnHotPicture = -10;
inline constexpr Integer ztsnListMarker = -11;
inline constexpr Integer ztsnTab = -12;

// The side from which the caret enters an item.
enum TZTEnterDirection { ztedLeft, ztedRight, ztedTop, ztedBottom };

enum TZTItemBoolProperty {
  ztbpIgnorePara, ztbpFullWidth, ztbpValid, ztbpRequiresZTFLines, ztbpDrawingChangesFont,
  ztbpCanSaveUnicode, ztbpAlwaysInText, ztbpImmediateControlOwner, ztbpResizable,
  ztbpResizeHandlesOutside, ztbpHasSubZTData, ztbpClickSelect, ztbpNoHTML_P,
  ztbpSwitchToAssStyleNo, ztbpFloating
};

enum TZTItemBoolPropertyEx {
  ztbpDisplayActiveState, ztbpPrintToBMP, ztbpJump, ztbpAllowsFocus, ztbpHotColdJump,
  ztbpXORFocus, ztbpActualPrintSize
};

enum TZTItemState : std::uint8_t { ztisSpellChecked };
struct TZTItemStates {
  std::uint8_t bits = 0;
  bool Contains(TZTItemState s) const { return (bits >> s) & 1u; }
  void Include(TZTItemState s) { bits |= static_cast<std::uint8_t>(1u << s); }
  void Exclude(TZTItemState s) { bits &= static_cast<std::uint8_t>(~(1u << s)); }
};

// What an item tells its document about itself (see IZTItemDocument). With
// ztiaTextModifying the editor passes an item's new text, which the document may still change.
enum TZTItemAction { ztiaInserting, ztiaInserted, ztiaMovingToUndoList, ztiaDestroying, ztiaTextModifying };

enum TZTExtraItemProperty {
  ztepUnknown, ztepVShift, ztepVShiftAbs, ztepImageWidth, ztepImageHeight, ztepTransparent,
  ztepTransparentMode, ztepTransparentColor, ztepMinHeightOnPage, ztepSpacing, ztepResizable,
  ztepDeleteProtect, ztepNoHTMLImageSize, ztepAnimationInterval, ztepVisible, ztepHidden,
  ztepShared
};
enum TZTExtraItemStrProperty { ztespUnknown, ztespHint, ztespAlt, ztespImageFileName };

// Native-format names, indexed by the enumerations (entry 0 is empty).
extern const char* const ZTExtraItemPropertyNames[ztepShared + 1];
extern const char* const ZTExtraItemStrPropertyNames[ztespImageFileName + 1];
// The enumeration value of a name (case-sensitive); ztepUnknown / ztespUnknown when none.
TZTExtraItemProperty GetZTExtraItemProperty(std::string_view name);
TZTExtraItemStrProperty GetZTExtraItemStrProperty(std::string_view name);

// What an item calls back on its document. The document container implements it; items
// given any other object (or none) skip the notification.
class IZTItemDocument {
 public:
  virtual ~IZTItemDocument() = default;
  virtual void ItemAction(TZTItemAction action, TCustomZTItemInfo* item, TZTRawByteString& text) = 0;
  // The text bytes of the item at itemNo.
  virtual TZTRawByteString GetItemTextR(Integer itemNo) const = 0;
};

// A class reference for items: its name and its virtual constructor. Compare by address.
struct TZTItemClass {
  const char* name;
  std::unique_ptr<TCustomZTItemInfo> (*create)(platform::TPersistent* ZTData);
};
// The one TZTItemClass of T (T must be constructible from TPersistent*).
template <class T>
const TZTItemClass& ZTItemClassOf(const char* name) {
  static const TZTItemClass cls{name, [](platform::TPersistent* d) -> std::unique_ptr<TCustomZTItemInfo> {
                                  return std::make_unique<T>(d);
                                }};
  return cls;
}

// What the editor does to the list markers of paragraphs: new markers of a list, none, or the
// old markers moved some levels.
enum TZTParaListOperation { ztplopChange, ztplopRemove, ztplopLevel };

// A list operation as it is passed on to the documents inside items.
struct TZTListStyleRequest {
  Integer ListNo = -1, ListLevel = -1, StartFrom = 1;
  bool UseStartFrom = false;
  TZTParaListOperation Operation = ztplopChange;
};

class TCustomZTItemInfo : public platform::TPersistent {
 public:
  TZTRawByteString ItemText;
  Integer StyleNo = 0;
  Integer ParaNo = 0;
  TZTItemOptions ItemOptions;
  TZTItemStates ItemState;
  std::unique_ptr<TZTCPInfo> Checkpoint;  // owned by the item
  Integer JumpID = 0;
  TZTTag Tag;
  Integer DrawItemNo = -1;
  std::u16string Hint;
  // Word decorations (live-spelling marks); nullptr while there are none (word_painters.h).
  std::unique_ptr<TZTWordPainterList> WordPaintList;

  explicit TCustomZTItemInfo(platform::TPersistent* ZTData);
  ~TCustomZTItemInfo() override;
  TCustomZTItemInfo(const TCustomZTItemInfo&) = delete;
  TCustomZTItemInfo& operator=(const TCustomZTItemInfo&) = delete;

  // The class reference of the item's own class.
  virtual const TZTItemClass& ItemClass() const;
  static const TZTItemClass& StaticItemClass();

  // ---- Options (the setters keep the combination consistent).
  bool SameAsPrev() const { return ItemOptions.Contains(ztioSameAsPrev); }
  void SetSameAsPrev(bool value);
  bool BR() const { return ItemOptions.Contains(ztioBR); }
  void SetBR(bool value);
  bool PageBreakBefore() const { return ItemOptions.Contains(ztioPageBreakBefore); }
  void SetPageBreakBefore(bool value);
  bool ClearLeft() const { return ItemOptions.Contains(ztioClearLeft); }
  void SetClearLeft(bool value);
  bool ClearRight() const { return ItemOptions.Contains(ztioClearRight); }
  void SetClearRight(bool value);
  Integer AssociatedTextStyleNo() const { return GetAssociatedTextStyleNo(); }

  bool ParaStart(bool CountBR) const;
  bool CanBeBorderStart() const;

  // ---- Copying.
  // Copies StyleNo only from an item of exactly the same class; always ParaNo, ItemOptions, Hint.
  void Assign(const platform::TPersistent& Source) override;
  void AssignParaProperties(const TCustomZTItemInfo& Source);
  // A new item of the same class assigned from this one; with a copy of the checkpoint when
  // CopyCheckpoint; the tag copied.
  std::unique_ptr<TCustomZTItemInfo> CreateCopy(platform::TPersistent* ZTData, bool CopyCheckpoint) const;
  virtual void TransferProperties(TCustomZTItemInfo& Source, platform::TPersistent* ZTData) {}

  // StyleNo, with the paragraph default resolved through the paragraph style (0 when negative
  // or when there is no style sheet / paragraph).
  Integer GetActualStyleNo(TZTStyle* ZTStyle) const;

  // ---- Virtual protocol.
  virtual Integer GetAssociatedTextStyleNo() const { return -1; }
  virtual void SetAssociatedTextStyleNo(Integer Value) {}
  // 5 pixels, in device pixels when sad is given.
  virtual Integer GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas* Canvas,
                              platform::TPersistent* ZTData) const;
  virtual platform::TGraphic* AsImage() const { return nullptr; }
  virtual bool GetBoolValue(TZTItemBoolProperty Prop) const;
  virtual bool GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const;
  virtual void Paint(Integer x, Integer y, platform::TCanvas* Canvas, TZTItemDrawStates State, TZTStyle* Style,
                     TZTDrawLineInfo* dli) {}
  // Full-line items paint the whole line width.
  virtual void PaintFullWidth(Integer Left, Integer Right, Integer Top, platform::TCanvas* Canvas,
                              TZTItemDrawStates State, TZTStyle* Style, const platform::TRect& ClipRect,
                              TZTDrawLineInfo* dli, Integer ExtraX, Integer ExtraY) {}
  virtual void Print(platform::TCanvas* Canvas, Integer x, Integer y, Integer x2, bool Preview, bool Correction,
                     const TZTScreenAndDevice& sad, TZTDrawLineInfo* dli, Integer Part, TZTColorMode ColorMode,
                     platform::TPersistent* ZTData) {}
  // Zentrova: the view that prints (the printing document's parent control).
  virtual bool PrintToBitmap(platform::TBitmap* Bkgnd, bool Preview, platform::TControl* Zentrova,
                             TZTDrawLineInfo* dli, Integer Part, TZTColorMode ColorMode) {
    return false;
  }
  // The drawing item printing makes for the item in a paragraph of ParaStyle; nullptr: the
  // document's standard one.
  virtual std::unique_ptr<TZTDrawLineInfo> CreatePrintingDrawItem(platform::TPersistent* ZTData,
                                                                  const TParaInfo& ParaStyle,
                                                                  const TZTScreenAndDevice& sad);
  // Paints, for printing, what the item lays behind its content into Rect (a part of FullRect);
  // layer 0 asks for nothing. The base item has no background.
  virtual void DrawBackgroundForPrinting(platform::TCanvas* Canvas, const platform::TRect& Rect,
                                         const platform::TRect& FullRect, TZTColorMode ColorMode,
                                         Integer ItemBackgroundLayer, TZTGraphicInterface* GraphicInterface,
                                         bool AllowBitmaps) {}
  virtual Integer GetImageWidth(TZTStyle* ZTStyle) const { return 0; }
  virtual Integer GetImageHeight(TZTStyle* ZTStyle) const { return 0; }
  virtual Integer GetImageWidthEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const;
  virtual Integer GetImageHeightEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const;
  virtual TZTStyleLength GetBorderWidth() const { return 0; }
  virtual TZTStyleLength GetBorderHeight() const { return 0; }
  // Notifies an IZTItemDocument: ItemAction(ztiaInserting, this, Text).
  virtual void Inserting(platform::TObject* ZTData, TZTRawByteString& Text, bool Safe);
  // UpdateAnimator, then ItemAction(ztiaInserted, this, empty text).
  virtual void Inserted(platform::TObject* ZTData, Integer ItemNo);
  virtual void OnDocWidthChange(Integer DocWidth, TZTDrawLineInfo* dli, bool Printing, platform::TCanvas* Canvas,
                                platform::TPersistent* ZTData, const TZTScreenAndDevice* sad, Integer& HShift,
                                Integer& Desc, bool NoCaching, bool Reformatting, bool UseFormatCanvas);

  // ---- Native format.
  virtual TZTAnsiString SaveZTFHeaderTail(platform::TPersistent* ZTData) const { return {}; }
  virtual Integer GetZTFExtraPropertyCount() const;
  virtual void SaveZTFExtraProperties(platform::TStream& Stream) const;
  // `tail` is the rest of the header line after the common fields; `pos` moves past what was read.
  virtual bool ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent* ZTData,
                                 bool UTF8Strings, bool& AssStyleNameUsed) {
    return true;
  }
  // One data line of the item's record (LineNo from 0 of LineCount). Name collects the item's
  // text; ReadMode and ReadState may be changed (rmBeforeBinary before a binary line). The base
  // treats the line as an extra property.
  virtual bool ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer ReadType, Integer LineNo,
                           Integer LineCount, TZTRawByteString& Name, TZTFReadMode& ReadMode,
                           TZTFReadState& ReadState, bool UTF8Strings, bool& AssStyleNameUsed);
  // Told before an item is filled from a file format and after it was inserted.
  virtual void BeforeLoading(TZTLoadFormat FileFormat) {}
  virtual void AfterLoading(TZTLoadFormat FileFormat) {}
  virtual void SaveZTFSelection(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                                Integer ParaNo) const {}
  virtual void SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo, Integer ParaNo,
                       const TZTRawByteString& Name, TZTMultiDrawItemPart* Part, bool ForceSameAsPrev) const {}
  // The options byte of a header: ForceSameAsPrev sets bit 0 and clears bits 1, 2, 4 and 5;
  // only bits 0 to 5 are kept.
  std::uint8_t ZTFHeaderOptions(bool ForceSameAsPrev) const;
  // The header line "StyleNo lines para options readType tag tail" of the item's record:
  // lines is FixedLineCount plus GetZTFExtraPropertyCount; para is -1 with ForceSameAsPrev,
  // else ParaRef, the paragraph reference the writer passes to SaveZTF (-1 for an item that
  // continues its paragraph; by name when UseStyleNames and StyleNames are given).
  std::string ZTFHeaderLine(const IZTFStyleNames* StyleNames, bool UseStyleNames, Integer ParaRef, Integer FixedLineCount,
                            Integer ReadType, bool ForceSameAsPrev, platform::TPersistent* ZTData) const;
  // "name=value" line: integer names, then string names, then SetExtraCustomProperty.
  void ReadZTFExtraProperty(std::string_view s, bool UTF8Strings);

  // ---- Plain text, HTML and RTF output.
  virtual TZTRawByteString AsText(Integer LineWidth, platform::TPersistent* ZTData, const TZTRawByteString& Text,
                                  const std::string& Path, bool TextOnly, bool Unicode,
                                  platform::Cardinal CodePage) const {
    return {};
  }
  // The selected part of an item that holds a selection of its own (a table's selected cells)
  // as plain text: 8-bit text in CodePage, or UTF-16 when Unicode.
  virtual void SaveTextSelection(platform::TStream& Stream, platform::TPersistent* ZTData, Integer LineWidth,
                                 const std::string& Path, bool TextOnly, bool Unicode, platform::Cardinal CodePage) {}
  virtual void SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                          const TZTRawByteString& Text, const std::string& Path, const std::string& imgSavePrefix,
                          Integer& imgSaveNo, platform::TColor CurrentFileColor, std::uint32_t SaveOptions,
                          bool UseCSS, TZTList* Bullets) {}
  virtual void SaveRTF(platform::TStream& Stream, const std::string& Path, platform::TPersistent* ZTData,
                       Integer ItemNo, Integer Level, TCustomZTRTFTables* RTFTables, TZTIntegerList* StyleToFont,
                       TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
                       bool HiddenParent) {}
  // Adds the colours and fonts the item's RTF refers to.
  virtual void FillRTFTables(TCustomZTRTFTables* RTFTables, TZTIntegerList* ListOverrideCountList,
                             platform::TPersistent* ZTData) {}

  // ---- Undo, hiding, loading.
  // Takes the item's text from an IZTItemDocument and notifies ztiaMovingToUndoList.
  virtual void MovingToUndoList(Integer ItemNo, platform::TObject* ZTData, platform::TObject* AContainerUndoItem);
  virtual void MovingFromUndoList(Integer ItemNo, platform::TObject* ZTData) {}
  virtual void Hiding() {}
  virtual void Unhiding(platform::TObject* ZTData) {}
  virtual void FinalizeUndoGroup() {}
  virtual void BeforeUndoChangeProperty() {}
  virtual void AfterUndoChangeProperty() {}
  virtual void StartExport() {}
  virtual void EndExport() {}
  // The document's palette mode and palettes, given before the item is inserted (pictures keep
  // a copy drawn with the palette); nothing here.
  virtual void UpdatePaletteInfo(TZTPaletteAction PaletteAction, bool ForceRecreateCopy, platform::HPALETTE Palette,
                                 const platform::LOGPALETTE* LogPalette) {}

  // ---- Selection, focus and sub-documents.
  virtual platform::TPersistent* GetSubZTDataAt(Integer X, Integer Y, bool ReturnClosest) { return nullptr; }
  virtual void DeselectPartial() {}
  virtual bool PartiallySelected() const { return false; }
  virtual bool CanDeletePartiallySelected() const { return false; }
  virtual void DeletePartiallySelected() {}
  virtual void BuildJumps(Integer& StartJumpNo) {}
  // The caret enters the item from side From (Coord: the caret's x in the item for the top and
  // bottom sides): True when the item took the caret (placed it inside itself).
  virtual bool EnterItem(TZTEnterDirection From, Integer Coord) { return false; }
  virtual bool MoveFocus(bool GoForward, platform::TPersistent*& TopLevelZTData, Integer& TopLevelItemNo) {
    return false;
  }
  // The style sheet's JumpCursor.
  virtual TCursor GetHypertextCursor(TZTStyle* ZTStyle) const;
  // StoreState is set to nullptr; no sub-document.
  virtual platform::TPersistent* GetSubZTData(std::unique_ptr<TZTStoreSubZTData>& StoreState, Integer Position) {
    StoreState.reset();
    return nullptr;
  }
  virtual void ChooseSubZTData(const TZTStoreSubZTData* StoreState) {}
  virtual void Focusing() {}
  // Mouse input over the item (X, Y relative to its drawing item; ZTData the document holding
  // it); True when the item handled it.
  virtual bool MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, Integer X, Integer Y,
                         Integer ItemNo, platform::TPersistent* ZTData) {
    return false;
  }
  virtual bool MouseMove(platform::TShiftState Shift, Integer X, Integer Y, Integer ItemNo,
                         platform::TPersistent* ZTData) {
    return false;
  }
  virtual bool MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, Integer X, Integer Y,
                       Integer ItemNo, platform::TPersistent* ZTData) {
    return false;
  }
  // The inplace editor Editor belongs to this item (a cell editor of a table).
  virtual bool OwnsInplaceEditor(platform::TControl* Editor) const { return false; }
  virtual void ClearFocus() {}
  virtual void Execute(platform::TPersistent* ZTData) {}
  // Embedded controls: whether AControl is (or is inside) this item's control.
  virtual bool OwnsControl(platform::TControl* AControl) const { return false; }
  // Sets the nested document and item that hold Control; False when none does.
  virtual bool AdjustFocusToControl(platform::TControl* Control, platform::TPersistent*& TopLevelZTData,
                                    Integer& TopLevelItemNo) {
    return false;
  }
  virtual void CleanUpChosen() {}
  virtual void ResetSubCoords() {}
  virtual Integer GetSoftPageBreakDY(Integer Data) const { return Data; }
  virtual void ClearSoftPageBreaks() {}
  virtual void UpdateAnimator(platform::TObject* ZTData) {}
  virtual void RemoveLinkToAnimator() {}
  virtual void KeyDown(platform::Word Key, bool Shift) {}

  // ---- Live-spelling marks (word_painters.cpp); offsets are 1-based characters.
  void AddMisspelling(Integer StartOffs, Integer Length);
  // Clears ztisSpellChecked and drops every misspelling mark.
  void ClearLiveSpellingResult();
  // Clears ztisSpellChecked; Index 1 or below drops every painter, otherwise those ending
  // after Index.
  void ClearWordPainters(Integer Index);
  // After the character ch was inserted at Index of Text (the item's text as UTF-16): painters
  // after it move right, those it touches are dropped. True: spelling must be checked again.
  bool AdjustWordPaintersOnInsert(Integer Index, std::u16string_view Text, char16_t ch, TCustomZTData* ZTData);
  // After Count characters were deleted at Index: painters after the range move back, those
  // inside or touching it are dropped, one whose start was deleted starts at Index.
  bool AdjustWordPaintersOnDelete(Integer Index, Integer Count);
  // The last misspelling with StartOffs <= Offs <= its end.
  bool GetMisspelling(Integer Offs, Integer& MisOffs, Integer& MisLength) const;
  // A misspelling covers the character at Index.
  bool IsMisspelled(Integer Index) const;
  // Drops the misspellings whose text in AItemText is exactly AWord; True when one went.
  bool ValidateMisspelledWord(std::u16string_view AItemText, std::u16string_view AWord);

  // ---- Styles and units.
  // Marks ParaNo as a used paragraph style.
  virtual void MarkStylesInUse(TZTDeleteUnusedStylesData& Data) const;
  // Renumbers ParaNo.
  virtual void UpdateStyles(const TZTDeleteUnusedStylesData& Data);
  // The editor's style conversion on the item's documents (with SelectedOnly the selected ones);
  // True when one of them changed.
  virtual bool ApplyStyleConversionToSubZTDatas(Integer UserData, bool SelectedOnly, Integer ConvType) {
    return false;
  }
  // The editor's list operation on the paragraphs of the item's documents: all of them, or with
  // SelectedOnly the selected ones. ListNos receives the variable-width lists whose later
  // markers must be laid out again. True when one of them changed.
  virtual bool ApplyListStyleToSubZTDatas(const TZTListStyleRequest& Request, bool SelectedOnly,
                                          std::vector<Integer>& ListNos) {
    return false;
  }
  // With Recursive, passes the conversion on to the sub-documents; True when one changed.
  virtual bool ApplyStyleConversion(platform::TPersistent* ZTData, Integer ItemNo, Integer UserData, Integer ConvType,
                                    bool Recursive) {
    return Recursive && ApplyStyleConversionToSubZTDatas(UserData, false, ConvType);
  }
  // Converts the item's lengths from ZTStyle's units into NewUnits; without a style sheet they
  // are taken to be in the other unit (an item read from a stream of other units). Recursive:
  // the item's documents convert their items too.
  virtual void ConvertToDifferentUnits(TZTStyleUnits NewUnits, TZTStyle* ZTStyle, bool Recursive) {}

  // ---- Extra properties.
  virtual bool SetExtraIntProperty(TZTExtraItemProperty Prop, Integer Value) { return false; }
  virtual bool GetExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value) const { return false; }
  virtual bool SetExtraStrProperty(TZTExtraItemStrProperty Prop, const std::u16string& Value);
  virtual bool GetExtraStrProperty(TZTExtraItemStrProperty Prop, std::u16string& Value) const;
  virtual bool SetExtraCustomProperty(const TZTAnsiString& PropName, const std::u16string& Value) { return false; }
};

// Writes "name=value" lines of the native format.
void WriteZTFExtraIntProperty(platform::TStream& stream, TZTExtraItemProperty prop, Integer value);
void WriteZTFExtraStrProperty(platform::TStream& stream, TZTExtraItemStrProperty prop, std::u16string_view value);

// Items paired with their text; the text lives in the item's ItemText. Does not own its items.
class TZTItemList {
 public:
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  Integer AddObject(const TZTRawByteString& ItemText, TCustomZTItemInfo* Item);
  void InsertObject(Integer Index, const TZTRawByteString& ItemText, TCustomZTItemInfo* Item);
  // Puts `Items`, each keeping its text, at Index in one move of the items after it.
  void InsertObjects(Integer Index, const std::vector<TCustomZTItemInfo*>& Items);
  // -1 when absent.
  Integer IndexOfObject(const TCustomZTItemInfo* Item) const;
  const TZTRawByteString& Get(Integer Index) const;
  void Put(Integer Index, const TZTRawByteString& Text);
  TCustomZTItemInfo* GetObject(Integer Index) const {
    if (Index < 0 || Index >= Count()) CheckIndex(Index);
    return items_[static_cast<std::size_t>(Index)];
  }
  void PutObject(Integer Index, TCustomZTItemInfo* Item);
  void Delete(Integer Index);
  void Clear() { items_.clear(); }

 private:
  void CheckIndex(Integer Index) const;
  std::vector<TCustomZTItemInfo*> items_;
};

}  // namespace zt
