// The document container: an ordered list of owned items forming paragraphs and lines, a chain
// of checkpoints, the Add operations, item access by index, deletion, and the links to the
// documents around it (parent, root, absolute root), through which settings are reached.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/device_units.h"
#include "foundation/palette_action.h"
#include "foundation/text/html_text.h"
#include "foundation/styles/list_levels.h"  // IZTImageListSource
#include "model/document_interchange.h"
#include "model/items/break_items.h"
#include "model/items/picture_host.h"
#include "model/rtf_read_properties.h"
#include "model/zt_checkpoints.h"
#include "model/zt_item.h"
#include "model/zt_model_hooks.h"
#include "model/ztf/ztf_types.h"
#include "platform/classes/persistent.h"
#include "platform/gdi/palette.h"
#include "platform/graphics/picture_budget.h"
#include "platform/rtl/format.h"
#include "platform/rtl/types.h"

namespace platform {
class TControl;
class TCustomImageList;
class TStream;
class TGraphic;
class TStringList;
}

namespace zt {

class TZTStyle;
class TZTDocParameters;
class TCustomZTInfo;
class TZTMultiDrawItemPart;
class TZTBackground;
class TZTLayoutInfo;
class TZTSeqList;
class TZTSeqItemInfo;
class TZTMarkerList;
class TZTMarkerItemInfo;

inline constexpr const char* errItemIndexOutOfBounds = "Item index is out of bounds";
inline constexpr const char* errWrongItemInfo = "Can't get or set this kind of information for this item";
inline constexpr const char* errCheckpointExists = "Checkpoint already exists";
inline constexpr const char* errParameterNil = "Parameter can't be NIL";
inline constexpr const char* errInvalidCheckpointData = "Invalid checkpoint data";
inline constexpr const char* errCheckpoint = "Checkpoint error";

// Transient states of a document (the ones the container uses; later libraries add theirs).
enum TZTState : std::uint8_t {
  ztstClearing,
  ztstLoadingAsPartOfItem,
  ztstFirstParaAborted,
  ztstLastParaAborted,
  ztstPreserveSoftPageBreaks,
  ztstSavingPage,
  ztstSkipFormatting,
  ztstRTFSkipPar,  // the RTF writer starts the next paragraph without \par
  // Formatted documents.
  ztstMakingSelection,
  ztstLineSelection,
  ztstDrawHover,
  ztstNoSpecialCharacters,
  ztstDeselecting,
  ztstFormattingPart,
  ztstDoNotMoveChildren,
  ztstDoNotTab,
  ztstCompletelySelected,
  ztstForceStyleChangeEvent,
  ztstStartingDragDrop,             // (absolute root) a press inside the selection may become a drag
  ztstCanDragDropDeleteSelection,   // a drag that moves may delete its source
  // Viewer documents.
  ztstNoScroll,
  ztstUnAssigningChosen,
  ztstChangingBkPalette,
  ztstCreatingInplace,
  ztstUpdatesHeld,  // (absolute root) a command runs: its windows are painted once, at its end
  // Editor documents.
  ztstFinalizingUndo,
  ztstDoNotClearCurTag,
  ztstEditorUnformatted,
  ztstKeyPress,           // the character handler is asking whether it may change the document
  ztstIgnoreNextChar,     // characters are ignored
  ztstInvalidSelection,   // the selection is being rebuilt: no resizer for it
  ztstJumpsJustBuilt,     // hyperlink ids were just rebuilt: hover must be reported again
  ztstNoKillFocusEvents,  // losing the focus changes nothing
  ztstNoDBExitUpdate,     // a move deleting its source, or a page editor moving the focus:
                          // a data-aware container writes nothing back on the focus leaving
  // Table cells: a selection save writes the cell's attributes without its content.
  ztstDoNotSaveContent,
};
struct TZTStates {
  std::uint64_t bits = 0;
  bool Contains(TZTState s) const { return (bits >> s) & 1u; }
  void Include(TZTState s) { bits |= std::uint64_t{1} << s; }
  void Exclude(TZTState s) { bits &= ~(std::uint64_t{1} << s); }
};

// Keeps a state of the document on for a scope, removing it afterwards unless it was already on.
class TStateScope {
 public:
  TStateScope(TZTStates& states, TZTState state) : states_(states), state_(state), had_(states.Contains(state)) {
    states_.Include(state_);
  }
  ~TStateScope() {
    if (!had_) states_.Exclude(state_);
  }
  TStateScope(const TStateScope&) = delete;
  TStateScope& operator=(const TStateScope&) = delete;

 private:
  TZTStates& states_;
  TZTState state_;
  bool had_;
};

enum TZTFlag : std::uint8_t {
  ztflRoot,
  ztflTrim,
  ztflUseJumps,
  ztflCanUseCustomPPI,
  ztflMouseXYAlwaysCorrect,
  ztflCanProcessGetText,
  ztflAllowCustomDrawItems,
  ztflShareContents,
  ztflRootEditor,
  ztflPrinting,
  ztflIgnoreMouseLeave,  // a context menu shows: leaving the window keeps the hover
};
struct TZTFlags {
  std::uint32_t bits = 0;
  bool Contains(TZTFlag f) const { return (bits >> f) & 1u; }
  void Include(TZTFlag f) { bits |= std::uint32_t{1} << f; }
  void Exclude(TZTFlag f) { bits &= ~(std::uint32_t{1} << f); }
};

// Option sets of the viewer, kept as their stored bits.
using TZTOptions = std::uint32_t;
inline constexpr TZTOptions ztoShowHiddenText = 1u << 7;
using TZTRTFOptions = std::uint32_t;

// Positions asked of an item's sub-documents.
enum TZTSubZTDataPos : Integer { ztdFirst, ztdLast, ztdNext, ztdPrev, ztdChosenDown, ztdChosenUp };

class TCustomZTData;
// Called for every item by EnumItems; clearing continueEnum stops the enumeration.
using TZTEnumItemsProc = std::function<void(TCustomZTData& data, Integer itemNo, Integer& userData1,
                                            const std::u16string& userData2, bool& continueEnum)>;

// The public handle of a checkpoint.
using TCheckpointData = TZTCPInfo*;

class TCustomZTData : public platform::TPersistent,
                      public IZTItemDocument,
                      public IZTPictureHost,
                      public IZTImageListSource {
 public:
  // sharesItems: the document uses another document's item list (printable documents).
  explicit TCustomZTData(bool sharesItems = false);
  ~TCustomZTData() override;
  TCustomZTData(const TCustomZTData&) = delete;
  TCustomZTData& operator=(const TCustomZTData&) = delete;

  // ---- Links. A document that is its own root answers the forwarded settings itself;
  // forwarding stops at the root (a root that does not answer gives the defaults).
  virtual TCustomZTData* GetParentData() { return nullptr; }
  virtual TCustomZTData* GetRootData() { return this; }
  virtual TCustomZTData* GetAbsoluteParentData() { return nullptr; }
  virtual TCustomZTData* GetAbsoluteRootData() { return this; }
  virtual TCustomZTData* GetZTData() { return this; }
  virtual TCustomZTData* GetSourceZTData() { return this; }
  // The style sheet of the parent document (nullptr at the top).
  virtual TZTStyle* GetZTStyle();
  virtual TZTFlags GetFlags() const = 0;
  virtual void SetFlags(TZTFlags value) = 0;
  bool SharesItems() const { return sharesItems_; }

  virtual TZTOptions GetOptions();
  virtual void SetOptions(TZTOptions value);
  virtual TZTFOptions GetZTFOptions();
  virtual void SetZTFOptions(TZTFOptions value);
  virtual TZTRTFOptions GetRTFOptions();
  virtual void SetRTFOptions(TZTRTFOptions value);
  virtual TZTFWarnings GetZTFWarnings();
  virtual void SetZTFWarnings(TZTFWarnings value);
  virtual bool GetWordWrap();
  virtual Integer GetMaxLength();
  virtual std::u16string GetDelimiters();
  virtual platform::TControl* GetParentControl();
  // The page-layout editor's interface, asked of the absolute root; nullptr without one.
  virtual IZTNimbaraInterface* GetNimbaraInterface();
  virtual TZTBiDiMode GetBiDiMode();
  // The viewer's palette handling, palette and logical palette (root; nothing by default).
  virtual TZTPaletteAction GetDoInPaletteMode();
  virtual platform::HPALETTE GetZTPalette();
  virtual const std::vector<platform::PALETTEENTRY>* GetZTLogPalette();
  // The read modes for styles in loaded native-format data (root; ztf_sInsertMerge by default).
  virtual TZTFReaderStyleMode GetZTFTextStylesReadMode();
  virtual TZTFReaderStyleMode GetZTFParaStylesReadMode();
  // The root's document parameters, created there on request; nullptr without them.
  virtual TZTDocParameters* GetDocParameters(bool allowCreate);
  // The document properties (one string each) of a viewer's document; nullptr elsewhere.
  virtual platform::TStringList* GetDocProperties() { return nullptr; }
  // The text shown for note references (absolute root).
  virtual std::u16string GetNoteText();
  // Named extra documents saved with the document; nullptr without them.
  virtual platform::TStringList* GetExtraDocuments() { return nullptr; }
  // What a save covers, in items and offsets; by default the whole document.
  virtual void GetSaveRange(TZTFSaveScope saveScope, Integer& startItemNo, Integer& endItemNo, Integer& startOffs,
                            Integer& endOffs, TZTMultiDrawItemPart*& firstPart, TZTMultiDrawItemPart*& lastPart,
                            TCustomZTItemInfo*& selectedItem);
  // The application's HTML code for a paragraph (absolute root); empty by default.
  virtual std::u16string GetParaHTMLCode(TCustomZTData* data, Integer itemNo, bool paraStart, bool cssVersion);
  // The application may save a picture itself (absolute root): it sets location and clears doDefault.
  virtual void SaveImage2(platform::TGraphic* graphic, TZTSaveFormat saveFormat, const std::string& path,
                          const std::string& imagePrefix, Integer& imageSaveNo, std::string& location,
                          bool& doDefault);
  // A style was added to the style sheet (reported by the absolute root).
  virtual void AfterAddStyle(TCustomZTInfo* styleInfo);

  // ---- Questions and notifications answered by the application through the viewer that
  // owns the tree (zt_data_events.cpp). Each forwards to the root or the absolute root, as
  // noted; a top document that does not answer gives the empty answer.
  // The address of hyperlink id; empty in the base (every concrete container answers).
  virtual std::u16string GetURL(Integer id) { return {}; }
  // Whether a progress handler exists; a report of a long operation (absolute root).
  virtual bool IsAssignedOnProgress();
  virtual void DoProgress(TZTLongOperation operation, TZTProgressStage stage, platform::Byte percentDone);
  // Extra RTF and HTML code for an output area (absolute root).
  virtual std::u16string GetExtraRTFCode(TZTRTFSaveArea area, platform::TObject* obj, Integer index1, Integer index2,
                                         bool inStyleSheet);
  virtual std::u16string GetExtraHTMLCode(TZTHTMLSaveArea area, bool cssVersion);
  // A hyperlink read from a document (root): the application may change the item kind (style
  // number), tag and name.
  virtual void ReadHyperlink(const std::u16string& target, const std::u16string& extras, TZTLoadFormat docFormat,
                             Integer& styleNo, TZTTag& itemTag, std::u16string& itemName);
  // Target and extras of hyperlink id written for item itemNo of data (absolute root).
  virtual void WriteHyperlink(Integer id, TCustomZTData* data, Integer itemNo, TZTSaveFormat saveFormat,
                              std::u16string& target, std::u16string& extras);
  // A picture for a link found while importing (absolute root); invalid: the application
  // reports the picture unusable. nullptr without one.
  virtual std::unique_ptr<platform::TGraphic> ImportPicture(const std::u16string& location, Integer width,
                                                            Integer height, bool& invalid);
  // The hint of item itemNo of data (-1: of the item enclosing data), upperHint when there is
  // none (absolute parent).
  virtual std::u16string GetItemHint(TCustomZTData* data, Integer itemNo, const std::u16string& upperHint);
  // Picture by name for an item saved without its picture (root).
  std::unique_ptr<platform::TGraphic> ZTFPictureNeeded(const std::u16string& name, const TZTTag& tag) override;
  // Control and image list by name or tag for loaded items and list styles (root).
  virtual platform::TControl* ZTFControlNeeded(const std::u16string& name, const TZTTag& tag);
  // A property of an embedded control's stream that its class does not publish (root): the
  // base skips it (handled) and notes ztfwUnknownCtrlProperties.
  virtual void DoOnCtrlReaderError(const std::string& message, bool& handled);
  platform::TCustomImageList* ZTFImageListNeeded(Integer imageListTag) override;
  // The application may save a picture item itself for HTML (absolute root): it sets location
  // and clears doDefault.
  virtual void HTMLSaveImage(TCustomZTData* data, Integer itemNo, const std::string& path, platform::TColor backColor,
                             std::string& location, bool& doDefault);
  void HTMLSaveImage(TZTGraphicItemInfo& item, const std::string& path, platform::TColor backColor,
                     std::string& location, bool& doDefault) override;
  // The application's text for a component or an item being saved (absolute root): empty, or
  // False, when it leaves the work to the writer.
  virtual std::u16string SaveComponentToFile(const std::string& path, platform::TPersistent* saveMe,
                                             TZTSaveFormat saveFormat);
  virtual bool SaveItemToFile(const std::string& path, TCustomZTData* data, Integer itemNo, TZTSaveFormat saveFormat,
                              bool unicode, TZTRawByteString& text);
  // An embedded control of item itemNo of data changes (answered by the absolute root's
  // container; nothing in the base). control may be replaced.
  virtual void ControlAction2(TCustomZTData* data, TZTControlAction action, Integer itemNo,
                              platform::TControl*& control) {}
  // Item `item` of data (at itemNo; -1 once it is out of every document) changes: for a control
  // item holding a control, the absolute root's ControlAction2 with it; nothing for other items.
  // Documents inside items pass it on towards the root.
  virtual void ControlAction(TCustomZTData* data, TZTControlAction action, Integer itemNo, TCustomZTItemInfo* item);
  virtual TZTDocRotation GetRotation() { return ztrotNone; }
  virtual platform::TColor GetColor() { return 0x1FFFFFFF; }
  virtual bool CanUsePageBreaks() { return true; }
  // No parent item: -1.
  virtual void GetParentInfo(Integer& parentItemNo) { parentItemNo = -1; }
  // Also this document's location in the parent item (nullptr when the item keeps none).
  virtual void GetParentInfoEx(Integer& parentItemNo, std::unique_ptr<TZTStoreSubZTData>& location) {
    GetParentInfo(parentItemNo);
    location.reset();
  }
  // Told about an item entering, being inserted in or leaving the document.
  void ItemAction(TZTItemAction action, TCustomZTItemInfo* item, TZTRawByteString& text) override {}
  virtual bool CanLoadLayout() { return false; }
  // The sub-document being edited and its item: none in the base.
  virtual TCustomZTData* GetChosenZTData() { return nullptr; }
  virtual TCustomZTItemInfo* GetChosenItem() { return nullptr; }
  virtual TCustomZTData* Edit() { return this; }
  // ---- Changes made inside an item (a note's text replaced); an editor document answers.
  // Runs `change` as one editing step: an editor document asks its control first (False, and
  // nothing runs, when refused), records the step as one undo group and reports the change;
  // other documents only run it. The result is change's.
  virtual bool ChangeAsEditingStep(const std::function<bool()>& change) { return change(); }
  // Before the document of item itemNo is replaced: `saveOld` writes it as it is, for an undo
  // step of the group being recorded. Nothing happens while no undo list records.
  virtual void RecordItemDocumentChange(Integer itemNo, const std::function<void(platform::TStream&)>& saveOld) {}
  virtual void AfterDeleteStyles(TZTDeleteUnusedStylesData& data) {}
  // With convertItems, every item of GetZTData converts its lengths (recursively).
  virtual void ConvertToDifferentUnits(TZTStyleUnits newUnits, TZTStyle* style, bool convertItems);
  void AfterReadNote(TCustomZTData* data, Integer itemNo);
  void DoBeforeSaving();

  // ---- Items.
  // The item list itself, for the editor's primitives: they keep items, checkpoints and the
  // sequence and marker lists consistent themselves.
  TZTItemList& Items() { return *items_; }
  Integer ItemCount() const { return items_->Count(); }
  Integer GetItemCount() const { return ItemCount(); }
  bool HasItemNo(Integer itemNo) const { return itemNo >= 0 && itemNo < ItemCount(); }
  TCustomZTItemInfo* GetItem(Integer itemNo) const {
    if (itemNo < 0 || itemNo >= ItemCount()) CheckItemIndex(itemNo);
    return items_->GetObject(itemNo);
  }
  Integer GetItemNo(const TCustomZTItemInfo* item) const { return items_->IndexOfObject(item); }
  // Actual style number (the paragraph default resolved).
  Integer GetItemStyle(Integer itemNo) const;
  Integer GetActualStyle(const TCustomZTItemInfo& item);
  Integer GetActualStyle2(Integer styleNo, Integer paraNo);
  Integer GetItemPara(Integer itemNo) const { return GetItem(itemNo)->ParaNo; }
  TZTItemOptions GetItemOptions(Integer itemNo) const { return GetItem(itemNo)->ItemOptions; }
  bool IsParaStart(Integer itemNo) const { return GetItem(itemNo)->ParaStart(false); }
  bool IsFromNewLine(Integer itemNo) const { return GetItem(itemNo)->ParaStart(true); }
  TZTTag GetItemTag(Integer itemNo) const { return GetItem(itemNo)->Tag; }
  void SetItemTag(Integer itemNo, const TZTTag& tag);
  TZTRawByteString GetItemTextR(Integer itemNo) const override;
  // Odd byte count on a Unicode item: EZentrovaError("Can't perform Unicode operation").
  void SetItemTextR(Integer itemNo, const TZTRawByteString& s);
  std::string GetItemTextA(Integer itemNo);
  void SetItemTextA(Integer itemNo, std::string_view s);
  std::u16string GetItemTextW(Integer itemNo);
  void SetItemTextW(Integer itemNo, std::u16string_view s);
  std::u16string GetItemText(Integer itemNo) { return GetItemTextW(itemNo); }
  void SetItemText(Integer itemNo, std::u16string_view s) { SetItemTextW(itemNo, s); }
  // s converted to the form item itemNo stores.
  TZTRawByteString GetTextInItemFormatA(Integer itemNo, std::string_view s);
  TZTRawByteString GetTextInItemFormatW(Integer itemNo, std::u16string_view s);
  Integer ItemLength(Integer itemNo) const;
  Integer GetOffsBeforeItem(Integer itemNo) const;
  Integer GetOffsAfterItem(Integer itemNo) const;
  void SetGrouped(Integer itemNo, bool grouped);
  bool GetItemPageBreakBefore(Integer itemNo) const;
  // Applies to the list marker just before the item when there is one.
  void SetItemPageBreakBefore(Integer itemNo, bool value);
  // Text items only.
  void GetTextInfo(Integer itemNo, std::u16string& text, TZTTag& tag);
  // The item at itemNo as T (subclasses accepted); EZentrovaError(errWrongItemInfo) otherwise.
  template <class T>
  T& GetItemAs(Integer itemNo) const {
    auto* item = dynamic_cast<T*>(GetItem(itemNo));
    if (!item) ThrowWrongItemInfo();
    return *item;
  }
  [[noreturn]] static void ThrowWrongItemInfo();

  // ---- Descriptions of non-text items (zt_data_item_info.cpp); each checks the item's class.
  // A name is the item's text. Vertical alignment: rectangle items other than tabs and markers.
  TZTVAlign GetItemVAlign(Integer itemNo) const;
  void SetItemVAlign(Integer itemNo, TZTVAlign vAlign);
  void GetBreakInfo(Integer itemNo, TZTStyleLength& width, TZTBreakStyle& style, platform::TColor& color,
                    TZTTag& tag) const;
  void SetBreakInfo(Integer itemNo, TZTStyleLength width, TZTBreakStyle style, platform::TColor color,
                    const TZTTag& tag);
  void GetBulletInfo(Integer itemNo, TZTAnsiString& name, Integer& imageIndex, platform::TCustomImageList*& imageList,
                     TZTTag& tag) const;
  // The image list stays.
  void SetBulletInfo(Integer itemNo, const TZTAnsiString& name, Integer imageIndex, const TZTTag& tag);
  void GetHotspotInfo(Integer itemNo, TZTAnsiString& name, Integer& imageIndex, Integer& hotImageIndex,
                      platform::TCustomImageList*& imageList, TZTTag& tag) const;
  void SetHotspotInfo(Integer itemNo, const TZTAnsiString& name, Integer imageIndex, Integer hotImageIndex,
                      const TZTTag& tag);
  void GetPictureInfo(Integer itemNo, TZTAnsiString& name, platform::TGraphic*& gr, TZTVAlign& vAlign,
                      TZTTag& tag) const;
  // gr null keeps the picture; a new one replaces (and frees, unless shared) the old. True when
  // the width, height or alignment changed.
  bool SetPictureInfo(Integer itemNo, const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr,
                      TZTVAlign vAlign, const TZTTag& tag);
  void GetControlInfo(Integer itemNo, TZTAnsiString& name, platform::TControl*& ctrl, TZTVAlign& vAlign,
                      TZTTag& tag) const;
  // True when the alignment changed.
  bool SetControlInfo(Integer itemNo, const TZTAnsiString& name, TZTVAlign vAlign, const TZTTag& tag);
  // The item's own extra properties; a changed picture size or animation interval updates the
  // animator.
  bool GetItemExtraIntProperty(Integer itemNo, TZTExtraItemProperty prop, Integer& value) const;
  bool SetItemExtraIntProperty(Integer itemNo, TZTExtraItemProperty prop, Integer value);
  bool GetItemExtraStrProperty(Integer itemNo, TZTExtraItemStrProperty prop, std::u16string& value) const;
  bool SetItemExtraStrProperty(Integer itemNo, TZTExtraItemStrProperty prop, const std::u16string& value);
  // The first item owning ctrl; -1 when none.
  Integer FindControlItemNo(const platform::TControl* ctrl) const;

  // ---- Adding. paraNo -1 continues the current paragraph.
  void AddItemR(const TZTRawByteString& text, std::unique_ptr<TCustomZTItemInfo> item);
  void AddItem(std::u16string_view text, std::unique_ptr<TCustomZTItemInfo> item);
  // Keeps the item's paragraph flags; its checkpoint becomes the pending end checkpoint.
  void AddItemAsIsR(const TZTRawByteString& text, std::unique_ptr<TCustomZTItemInfo> item);
  void AddNLRTag(const TZTRawByteString& s, Integer styleNo, Integer paraNo, const TZTTag& tag);
  void AddNLATag(std::string_view s, Integer styleNo, Integer paraNo, const TZTTag& tag);
  void AddNLWTagRaw(const TZTRawByteString& s, Integer styleNo, Integer paraNo, const TZTTag& tag);
  void AddNLWTag(std::u16string_view s, Integer styleNo, Integer paraNo, const TZTTag& tag);
  void AddNLTag(std::u16string_view s, Integer styleNo, Integer paraNo, const TZTTag& tag) {
    AddNLWTag(s, styleNo, paraNo, tag);
  }
  void AddNLR(const TZTRawByteString& s, Integer styleNo, Integer paraNo) { AddNLRTag(s, styleNo, paraNo, {}); }
  void AddNL(std::u16string_view s, Integer styleNo, Integer paraNo) { AddNLWTag(s, styleNo, paraNo, {}); }
  void AddNLA(std::string_view s, Integer styleNo, Integer paraNo) { AddNLATag(s, styleNo, paraNo, {}); }
  void AddNLRTagKeepTabs(const TZTRawByteString& s, Integer styleNo, Integer paraNo, const TZTTag& tag);
  void AddNLATagKeepTabs(std::string_view s, Integer styleNo, Integer paraNo, const TZTTag& tag);
  // A tab in text style textStyleNo; paraNo -1 continues the paragraph.
  void AddTab(Integer textStyleNo, Integer paraNo);
  // A full-width line starting a paragraph; defaults width 1, ztbsLine, clNone.
  void AddBreakExTag(TZTStyleLength width, TZTBreakStyle style, platform::TColor color, const TZTTag& tag);
  void AddBreakEx(TZTStyleLength width, TZTBreakStyle style, platform::TColor color) {
    AddBreakExTag(width, style, color, {});
  }
  void AddBreakTag(const TZTTag& tag);
  void AddBreak() { AddBreakTag({}); }
  void AddHotspotExTag(const TZTAnsiString& name, Integer imageIndex, Integer hotImageIndex,
                       platform::TCustomImageList* imageList, Integer paraNo, const TZTTag& tag);
  void AddHotspotEx(const TZTAnsiString& name, Integer imageIndex, Integer hotImageIndex,
                    platform::TCustomImageList* imageList, Integer paraNo) {
    AddHotspotExTag(name, imageIndex, hotImageIndex, imageList, paraNo, {});
  }
  void AddBulletExTag(const TZTAnsiString& name, Integer imageIndex, platform::TCustomImageList* imageList,
                      Integer paraNo, const TZTTag& tag);
  void AddBulletEx(const TZTAnsiString& name, Integer imageIndex, platform::TCustomImageList* imageList,
                   Integer paraNo) {
    AddBulletExTag(name, imageIndex, imageList, paraNo, {});
  }
  // The item owns gr.
  void AddPictureExTag(const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr, Integer paraNo,
                       TZTVAlign vAlign, const TZTTag& tag);
  void AddPictureEx(const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr, Integer paraNo,
                    TZTVAlign vAlign) {
    AddPictureExTag(name, std::move(gr), paraNo, vAlign, {});
  }
  void AddHotPictureTag(const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr, Integer paraNo,
                        TZTVAlign vAlign, const TZTTag& tag);
  void AddHotPicture(const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr, Integer paraNo,
                     TZTVAlign vAlign) {
    AddHotPictureTag(name, std::move(gr), paraNo, vAlign, {});
  }
  // The item owns ctrl, whose parent becomes GetParentControl.
  void AddControlExTag(const TZTAnsiString& name, std::unique_ptr<platform::TControl> ctrl, Integer paraNo,
                       TZTVAlign vAlign, const TZTTag& tag);
  void AddControlEx(const TZTAnsiString& name, std::unique_ptr<platform::TControl> ctrl, Integer paraNo,
                    TZTVAlign vAlign);
  // The formatted text (platform Format: %s %d %f ...) through AddNLTag.
  void AddFmt(std::string_view formatStr, std::initializer_list<platform::FormatArg> args, Integer styleNo,
              Integer paraNo);
  // The pending end checkpoint; its number (an already pending one is kept).
  Integer AddNamedCheckpointExTag(const std::u16string& cpName, bool raiseEvent, const TZTTag& tag);
  void SetAddParagraphMode(bool allowNewPara) { allowNewPara_ = allowNewPara; }
  bool AllowNewPara() const { return allowNewPara_; }
  // s with tabs replaced by the style sheet's SpacesInTab spaces (8 without one).
  TZTRawByteString ReplaceTabs(const TZTRawByteString& s, Integer styleNo, bool unicodeDef);

  // ---- Deleting.
  // Frees the item (the list entry stays, emptied).
  void FreeItem(Integer itemNo, bool clearing);
  virtual void DeleteItems(Integer firstItemNo, Integer count);
  void DeleteSection(const std::u16string& cpName);
  virtual void Clear();

  // ---- Bulk operations.
  // Only for a document that shares items: clears, then uses source's list.
  void ShareItemsFrom(TCustomZTData& source);
  // A sharing document takes source's list; an owning one gets copies of source's items.
  void AssignItemsFrom(TCustomZTData& source);
  // Copies of source's valid items (with their checkpoints) appended.
  void AppendFrom(TCustomZTData& source);
  // Moves every item of victim to the end of this document; victim ends empty.
  void DrainFrom(TCustomZTData& victim);
  // Moves victim's items from firstItemNo on (with their checkpoints and victim's pending end
  // checkpoint) to the end of this document; the items before stay. Nothing for an index past
  // victim's end; all of them for 0 or below.
  void DrainFrom(TCustomZTData& victim, Integer firstItemNo);
  void Inserting(TCustomZTData* data, bool safe);
  // Unless the items are shared: every picture item takes the document's palette mode and
  // palette again (its palette copy is made anew as the mode asks).
  void UpdateItemsPaletteInfo();
  // The item takes the document's palette mode and palette (as every item does when it is added).
  void UpdateItemPaletteInfo(TCustomZTItemInfo& item);
  // Every item except breaks gets paraNo.
  void SetParagraphStyleToAll(Integer paraNo);
  void AdjustInItemsRange(Integer& itemNo) const;
  Integer GetFirstParaItem(Integer itemNo) const;
  Integer GetFirstParaSectionItem(Integer itemNo) const;
  void ExpandToPara(Integer itemNo1, Integer itemNo2, Integer& firstItemNo, Integer& lastItemNo) const;
  void ExpandToParaSection(Integer itemNo1, Integer itemNo2, Integer& firstItemNo, Integer& lastItemNo) const;

  // ---- Code pages.
  platform::Cardinal GetStyleCodePage(Integer styleNo);
  platform::Cardinal GetItemCodePage(Integer itemNo);
  platform::Cardinal GetItemCodePage2(const TCustomZTItemInfo& item);
  platform::Cardinal GetDefaultCodePage();
  // The locale of text style styleNo's character set (of character set 0 without a style sheet
  // or for a negative number).
  platform::Cardinal GetStyleLocale(Integer styleNo);
  // The character position after / before offs (1-based) in s, the text of item itemNo: in
  // Unicode text by whole grapheme clusters (a base with its combining marks, a surrogate pair,
  // a joined emoji sequence count as one), as the editor's caret moves; otherwise offs + 1 and
  // offs - 1.
  Integer GetNextCharOffs(std::string_view s, Integer itemNo, Integer offs);
  Integer GetPrevCharOffs(std::string_view s, Integer itemNo, Integer offs);
  static void ReplaceNulCharsA(std::string& s);
  // Word delimiters come from GetDelimiters.
  bool IsDelimiterW(char16_t ch);
  bool IsDelimiterA(char ch, platform::Cardinal codePage);
  // The character at 1-based index of item text (a code unit for Unicode text, else a byte);
  // False outside the text.
  bool IsDelimiter(std::string_view s, Integer index, TZTItemOptions options, platform::Cardinal codePage);
  // The system beep, unless the style sheet forbids sound (refused input beeps through it).
  void Beep();
  // True when the next item continues the line, is a text item and begins with a space.
  bool NextItemFromSpace(Integer itemNo) const;

  // ---- Checkpoints.
  Integer CPCount() const { return cpCount_; }
  TZTCPInfo* FirstCP() const { return firstCP_; }
  TZTCPInfo* LastCP() const { return lastCP_; }
  TZTCPInfo* NotAddedCP() const { return notAddedCP_.get(); }
  // Links cp after prevCP (front when nullptr) and attaches it to item; cp is taken.
  void SetCP(TCustomZTItemInfo& item, TZTCPInfo*& prevCP, std::unique_ptr<TZTCPInfo>& cp);
  // Out of the chain and off its item (not freed).
  void UnlinkCheckpoint(TZTCPInfo* cp, bool decCPCount);
  // Unlinks (with adjustLinks) and frees the item's checkpoint.
  void FreeCheckpoint(std::unique_ptr<TZTCPInfo>& cp, bool adjustLinks, bool decCPCount);
  // The checkpoint of item itemNo, or for -1 the pending end checkpoint (nullptr when none).
  TZTCPInfo* GetCheckpointInSlot(Integer itemNo) const;
  // Puts cp into the empty slot of item itemNo (-1: the pending end checkpoint), counts it and
  // links it into the chain at its item's place. EZentrovaError "Checkpoint error" when the
  // slot is taken (cp is then left to the caller).
  void AttachCheckpoint(Integer itemNo, std::unique_ptr<TZTCPInfo>& cp);
  // Takes the checkpoint out of its slot and out of the chain, uncounted; nullptr when the
  // slot is empty.
  std::unique_ptr<TZTCPInfo> DetachCheckpoint(Integer itemNo);
  void AddCheckpointToItem(Integer itemNo, const TZTTag& tag, bool raiseEvent, const std::u16string& name);
  void SetCheckpointInfo(Integer itemNo, const TZTTag& tag, const std::u16string& name, bool raiseEvent);
  bool RemoveCheckpoint(Integer itemNo);
  void UpdateCPPos(TZTCPInfo* cp, Integer itemNo);
  void UpdateCheckpointItemNos();
  TCheckpointData GetCheckpointBefore(Integer itemNo);
  TCheckpointData GetFirstCheckpoint() const;
  TCheckpointData GetLastCheckpoint() const;
  TCheckpointData GetNextCheckpoint(TCheckpointData cp) const;
  TCheckpointData GetPrevCheckpoint(TCheckpointData cp) const;
  TCheckpointData GetItemCheckpoint(Integer itemNo) const { return GetItem(itemNo)->Checkpoint.get(); }
  Integer GetCheckpointItemNo(TCheckpointData cp);
  Integer GetCheckpointNo(TCheckpointData cp) const;
  TCheckpointData GetCheckpointByNo(Integer no) const;
  void GetCheckpointInfo(TCheckpointData cp, TZTTag& tag, std::u16string& name, bool& raiseEvent) const;
  TCheckpointData FindCheckpointByName(const std::u16string& name) const;
  TCheckpointData FindCheckpointByTag(const TZTTag& tag) const;

  // ---- Whole-document services (nested documents included).
  // Deletes the styles of the chosen kinds that nothing uses and renumbers every reference.
  void DeleteUnusedStyles(bool textStyles, bool paraStyles, bool listStyles);
  virtual void MarkStylesInUse(TZTDeleteUnusedStylesData& data);
  void DoMarkStylesInUse(TZTDeleteUnusedStylesData& data);
  void DoUpdateStyles(TZTDeleteUnusedStylesData& data);
  void DeleteMarkedStyles(TZTDeleteUnusedStylesData& data);
  // Merges neighbouring compatible text items (never across a line start or a checkpoint).
  void MassSimpleConcateAll();
  void MassSimpleConcate(Integer firstItemNo, Integer lastItemNo);
  void MassSimpleConcateSubDocs(Integer itemNo);
  // Whether item2 (at itemNo + 1) can be merged into item1 (at itemNo).
  bool CanConcateItems(Integer itemNo, TCustomZTItemInfo* item1, TCustomZTItemInfo* item2, bool forceParaMerge,
                       bool allowNonText);
  void ConcateItems(Integer itemNo, TCustomZTItemInfo* item1, TCustomZTItemInfo* item2);
  // Items in order, each followed by its sub-documents; False when proc stopped it.
  bool EnumItems(const TZTEnumItemsProc& proc, Integer& userData1, const std::u16string& userData2);
  // The viewer's RTF import settings (asked of the root); nullptr without them.
  virtual IZTRTFReadProperties* GetRTFReadProperties() {
    TCustomZTData* root = GetRootData();
    return root && root != this ? root->GetRTFReadProperties() : nullptr;
  }
  // Append RTF, then merge the new text items; rtf_ec_Assertion without import settings.
  TZTRTFErrorCode LoadRTF(const std::string& fileName);
  TZTRTFErrorCode LoadRTFFromStream(platform::TStream& stream);

  // ---- RTF writing, plain-text loading and saving (zt_data_interchange.cpp). The work is done
  // by the interchange library; while it is not installed these fail (False, nothing added).
  // The document (or the selection) as an RTF file: False on any failure; the file is
  // replaced only after a complete write. Path for pictures: the file's folder.
  bool SaveRTF(const std::string& FileName, bool SelectionOnly, platform::TColor Color, TZTBackground* Background);
  // The RTF writer: False when writing failed (what was written stays in the stream). A top
  // call (Level 0, CompleteDocument) makes the tables itself; every other call uses the given.
  virtual bool SaveRTFToStream(platform::TStream& Stream, const std::string& Path, bool SelectionOnly, Integer Level,
                               platform::TColor Color, TZTBackground* Background, TCustomZTRTFTables* RTFTables,
                               TZTIntegerList* StyleToFont, TZTIntegerList* ListOverrideOffsetsList1,
                               TZTIntegerList* ListOverrideOffsetsList2, bool CompleteDocument, bool HiddenParent,
                               const TZTRTFHeaderFooters& HeadersFooters);
  // ---- HTML writing (zt_data_interchange.cpp; the interchange library does the work). The
  // simple writer (old-style formatting tags) and the CSS writer (HTML 4.01 Transitional or, with
  // ztsoXHTML, XHTML 1.1, with style classes or inline CSS). False on any failure; without the
  // interchange library, or without a style sheet, nothing is written. The file versions replace
  // the file only after a complete write and keep pictures in the file's folder.
  bool SaveHTML(const std::string& FileName, const std::u16string& Title, const std::string& ImagesPrefix,
                TZTSaveOptions Options, platform::TColor Color, Integer& imgSaveNo, Integer LeftMargin,
                Integer TopMargin, Integer RightMargin, Integer BottomMargin, TZTBackground* Background);
  bool SaveHTMLEx(const std::string& FileName, const std::u16string& Title, const std::string& ImagesPrefix,
                  const std::u16string& ExtraStyles, const std::u16string& ExternalCSS, const std::u16string& CPPrefix,
                  TZTSaveOptions Options, platform::TColor Color, platform::TColor& CurrentFileColor,
                  Integer& imgSaveNo, Integer LeftMargin, Integer TopMargin, Integer RightMargin,
                  Integer BottomMargin, TZTBackground* Background);
  virtual bool SaveHTMLToStream(platform::TStream& Stream, const std::string& Path, const std::u16string& Title,
                                const std::string& ImagesPrefix, TZTSaveOptions Options, platform::TColor Color,
                                Integer& imgSaveNo, Integer LeftMargin, Integer TopMargin, Integer RightMargin,
                                Integer BottomMargin, TZTBackground* Background, TZTList* Bullets);
  virtual bool SaveHTMLToStreamEx(platform::TStream& Stream, const std::string& Path, const std::u16string& Title,
                                  const std::string& ImagesPrefix, const std::u16string& ExtraStyles,
                                  const std::u16string& ExternalCSS, const std::u16string& CPPrefix,
                                  TZTSaveOptions Options, platform::TColor Color, platform::TColor& CurrentFileColor,
                                  Integer& imgSaveNo, Integer LeftMargin, Integer TopMargin, Integer RightMargin,
                                  Integer BottomMargin, TZTBackground* Background, TZTList* Bullets);
  // Either stream writer by args.UseCSS, through the virtual members above.
  bool SaveHTMLToStreamArgs(platform::TStream& Stream, const TZTHTMLSaveArgs& args);
  // Collects the colours (and, through the items, fonts and list overrides) the document's RTF
  // names: TopLevel also the style sheet's and, with AddDefColors, the 17 fixed colours first.
  void MakeRTFTables(TCustomZTRTFTables* RTFTables, TZTIntegerList* ListOverrideCountList, bool TopLevel,
                     bool AddDefColors);
  // Plain text in CodePage (0: the default code page) or UTF-16; False on any failure.
  bool SaveText(const std::string& FileName, Integer LineWidth, bool Unicode, platform::Cardinal CodePage);
  bool SaveTextToStream(const std::string& Path, platform::TStream& Stream, Integer LineWidth, bool SelectionOnly,
                        bool TextOnly, bool Unicode, bool UnicodeWriteSignature, platform::Cardinal CodePage);
  // What the last plain-text save in the document tree (SaveText, SaveTextToStream, and so the
  // viewer's selected text and text copies) wrote as "?" for want of a character in its code
  // page: one message, or none. Held by the absolute root; the plain-text writer sets it.
  const std::vector<std::string>& TextSaveWarningMessages();
  void SetTextSaveWarningMessages(std::vector<std::string> Messages);
  // Lines of 8-bit (IsANSI) or item-form text as paragraphs: the first in FirstParaNo (-1:
  // continuing), the others in OtherParaNo; a form feed gives a page break. False after a failure
  // (what was added stays).
  bool AddTextNLEx(const TZTRawByteString& s, Integer StyleNo, Integer FirstParaNo, Integer OtherParaNo,
                   bool AsSingleParagraph, bool IsANSI, platform::Cardinal CodePage, const TZTTag& Tag);
  bool AddTextNLR(const TZTRawByteString& s, Integer StyleNo, Integer FirstParaNo, Integer OtherParaNo);
  bool AddTextNLA(std::string_view s, Integer StyleNo, Integer FirstParaNo, Integer OtherParaNo);
  // All lines in one paragraph (line breaks between them).
  bool AddTextBlockNLA(std::string_view s, Integer StyleNo, Integer ParaNo);
  // UTF-16 text (raw bytes, a byte-order mark of either order allowed) as paragraphs; U+2028
  // and VT give line breaks, U+2029 a new paragraph. EZentrovaError for an odd byte count.
  void AddTextNLWRaw(const TZTRawByteString& s, Integer StyleNo, Integer FirstParaNo, Integer OtherParaNo,
                     bool DefAsSingleParagraph);
  void AddTextNLW(std::u16string_view s, Integer StyleNo, Integer FirstParaNo, Integer OtherParaNo,
                  bool DefAsSingleParagraph);
  bool LoadText(const std::string& FileName, Integer StyleNo, Integer ParaNo, bool AsSingleParagraph,
                platform::Cardinal CodePage);
  bool LoadTextFromStream(platform::TStream& Stream, Integer StyleNo, Integer ParaNo, bool AsSingleParagraph,
                          platform::Cardinal CodePage);
  bool LoadTextW(const std::string& FileName, Integer StyleNo, Integer ParaNo, bool DefAsSingleParagraph);
  bool LoadTextFromStreamW(platform::TStream& Stream, Integer StyleNo, Integer ParaNo, bool DefAsSingleParagraph);
  // < 0, 0 or > 0 for positions in this or other (nested) documents; EZentrovaError when they
  // share no document.
  Integer CompareItemPositions(Integer itemNo, TCustomZTData* otherData, Integer otherItemNo);
  // Hidden text, hidden non-text items, and list markers of paragraphs whose rest is hidden.
  bool IsHiddenItem(Integer itemNo);
  // The first of text style, paragraph style and document that specifies a direction.
  TZTBiDiMode GetItemBiDiMode(Integer itemNo);
  TZTBiDiMode GetParaBiDiMode(Integer paraNo);
  // The rotation of this document, or with fromAbsRoot the sum of the rotations around it.
  TZTDocRotation GetRealRotation(bool fromAbsRoot);
  bool IsVerticalText();
  bool IsReallyVerticalText();
  bool IsRotationUsed();

  // ---- Pictures saved beside an HTML file, HTML text.
  // Writes gr (JPEG for HTML, else a bitmap) under the next free name; the location as the
  // document refers to it (the prefix's folder part, then the file name).
  std::string SavePicture(TZTSaveFormat documentSaveFormat, const std::string& imgSavePrefix, const std::string& path,
                          Integer& imgSaveNo, bool overrideFiles, platform::TColor currentFileColor,
                          platform::TGraphic& gr);
  // base + number + ext for the next number whose file is free (or may be overwritten).
  virtual std::string GetNextFileName(const std::string& imagesPrefix, const std::string& path, const std::string& ext,
                                      Integer& imgSaveNo, bool overrideFiles);
  // The application's SaveImage2 first; SavePicture unless it did the job.
  virtual std::string DoSavePicture(TZTSaveFormat documentSaveFormat, const std::string& imgSavePrefix,
                                    const std::string& path, Integer& imgSaveNo, bool overrideFiles,
                                    platform::TColor currentFileColor, platform::TGraphic& gr);
  std::string GetParaHTMLCode2(TCustomZTData* data, Integer itemNo, bool paraStart, bool cssVersion,
                               TZTSaveOptions options, TZTStyle* style);
  // UTF-8 with ztsoUTF8, else 8-bit text in the style sheet's default code page.
  static std::string EncodeHTMLText(std::u16string_view text, TZTSaveOptions options, TZTStyle* style);
  static std::string EncodeHTMLTextCP(std::u16string_view text, TZTSaveOptions options, platform::Cardinal codePage);
  static std::string EncodeHTMLTextEx(std::u16string_view text, bool utf8, platform::Cardinal codePage);

  // The nearest item before or at itemNo in document order that matches: sub-documents of
  // items included, then the documents around this one.
  TCustomZTItemInfo* FindPrevItemInDocOrder(Integer itemNo, const std::function<bool(TCustomZTItemInfo&)>& match);
  // The nearest item of class T (subclasses included) at or before itemNo, searched as above.
  template <class T>
  T* GetPrevItemOfClass(Integer itemNo) {
    return dynamic_cast<T*>(
        FindPrevItemInDocOrder(itemNo, [](TCustomZTItemInfo& item) { return dynamic_cast<T*>(&item) != nullptr; }));
  }
  // Calls fn for every sub-document of item, first to last.
  static void ForEachSubDocument(TCustomZTItemInfo& item, const std::function<bool(TCustomZTData&)>& fn);
  // Calls visit for every item in the sub-documents of item, at every depth (as deep as a native
  // file may nest), each before the items inside it.
  static void ForEachNestedItem(TCustomZTItemInfo& item, const std::function<void(TCustomZTItemInfo&)>& visit,
                                int depth = 0);
  // The first item from StartItemNo on that is item or holds it in a sub-document at any depth;
  // -1 when none.
  Integer FindContainingItem(Integer StartItemNo, const TCustomZTItemInfo* item);
  // The highest index above MinIndex in the marker list of a marker of one of ListNos; -1 when
  // none.
  Integer FindLastMarkerIndex(Integer MinIndex, const std::vector<Integer>& ListNos);
  // The highest index above MinIndex in the sequence list of a sequence item whose lowercased
  // name is in SeqNames (sorted); -1 when none.
  Integer FindLastSeqIndex(Integer MinIndex, const std::vector<std::u16string>& SeqNames);

  // ---- Native format: writing (ztf_writer.cpp).
  // The file is replaced only after a complete write; False on any failure.
  bool SaveZTF(const std::string& fileName, bool selectionOnly, platform::TColor color, TZTBackground* background,
               TZTLayoutInfo* layout, bool root);
  bool SaveZTFToStream(platform::TStream& stream, bool selectionOnly, platform::TColor color,
                       TZTBackground* background, TZTLayoutInfo* layout, bool root);
  TZTFSaveScope GetZTFSaveScope(bool selectionOnly);
  // False when writing failed (what was written before the failure stays out of the stream).
  bool SaveZTFToStreamEx(platform::TStream& stream, TZTFSaveScope saveScope, platform::TColor color,
                         TZTBackground* background, TZTLayoutInfo* layout, bool root);
  // A 4-byte length, then the document as a nested whole stream.
  virtual void SaveZTFSubDocument(platform::TStream& stream);
  // List-marker support of the writer (marker_list.cpp).
  // The list and level of the marker at itemNo; False for other items.
  virtual bool GetZTFListMarkerInfo(Integer itemNo, Integer& listNo, Integer& level);
  // The previous-markers record when a marker lies before startItemNo.
  virtual void SaveZTFPrevMarkers(platform::TStream& stream, Integer startItemNo, bool binary);
  // Calls save with the marker at itemNo restarting at its current counter, restored after.
  virtual void SaveZTFPageMarker(Integer itemNo, const std::function<void()>& save);

  // ---- Native format: reading (ztf_reader.cpp).
  // Style mappings (stream index -> style sheet index; empty until a style record was merged)
  // and the units of the stream's lengths, held by the root for the whole read.
  struct TZTFStyleMappings {
    std::unique_ptr<TZTIntegerList> TextStyles, ParaStyles, ListStyles;
    TZTStyleUnits Units = ztstuPixels;
    int Users = 0;  // reads holding the state (nested reads share it)
    // The outermost read inserts into an editor (a paste, a drop): style numbers the sheet lacks
    // are read as its first style, in the nested documents too, so that no text is lost.
    bool UnknownStylesToZero = false;
  };
  // Deepest nesting of documents read inside documents; deeper reads fail.
  static constexpr int MaxZTFNesting = 64;
  // None of the loading members raises: they return False when the data cannot be read (items
  // read before the fault stay). Color, background and layout get what the stream carries.
  bool LoadZTF(const std::string& fileName, platform::TColor& color, TZTBackground* background,
               TZTLayoutInfo* layout);
  // Clears, then reads the stream at index 0, replacing the styles.
  virtual bool LoadZTFFromStream(platform::TStream& stream, platform::TColor& color, TZTBackground* background,
                                 TZTLayoutInfo* layout);
  bool InsertZTFFromStream(platform::TStream& stream, Integer index, platform::TColor& color,
                           TZTBackground* background, TZTLayoutInfo* layout, bool allowReplaceStyles);
  // At the end; paraNo for the first item (-1: continue by the usual rule).
  bool AppendZTFFromStream(platform::TStream& stream, Integer paraNo, platform::TColor& color,
                           TZTBackground* background);
  // The reader: index returns the first inserted item; exceptionRaised is cleared when the read
  // ended normally; itemsAfterFirst counts the items after the first one.
  bool InsertZTFFromStreamEx(platform::TStream& stream, Integer& index, bool asSubDoc, bool& fullReformat,
                             bool& exceptionRaised, Integer& itemsAfterFirst, TZTLayoutInfo* layout,
                             TZTBackground* background, platform::TColor& color, bool editFlag, bool appendMode,
                             bool allowReplaceStyles, Integer paraNo);
  // A 4-byte length, then that many bytes read as this document (its warnings join the
  // parent's); EReadError "Error in reading ZTF subdocument" when they cannot be read.
  void ReadZTFSubDocument(platform::TStream& stream);
  // Inserts the first item read at index. On True, `item` is empty when it went into the
  // document at index; an item left there was merged into what is at index and is freed by the
  // reader; index -1 (and `item` empty) says the place left the item out, so the next item read
  // is the first again.
  virtual bool InsertFirstZTFItem(Integer& index, TZTRawByteString& s, std::unique_ptr<TCustomZTItemInfo>& item,
                                  bool editFlag, bool& fullReformat, Integer& newListNo);
  // The reading state, held by the root (created on first use); each InitStyleMappings is
  // matched by one DoneStyleMappings, and the last one releases the state.
  virtual TZTFStyleMappings* InitStyleMappings();
  virtual void DoneStyleMappings(bool asSubDoc);

  // ---- Pictures a read brings (zt_data_read_pictures.cpp).
  // The bytes the pixels of one read's pictures may take together (TPictureMemoryBudget): a
  // native-format load or insertion, a paste of pictures. The absolute root's setting holds for
  // the documents inside it. A picture beyond it is left out (its place shows the invalid
  // picture) with ztfwPictureBeyondBudget and a message in ReadWarningMessages.
  platform::Int64 PictureMemoryBudget();
  void SetPictureMemoryBudget(platform::Int64 value) { pictureMemoryBudget_ = value; }
  // A read in progress: the outermost scope makes the absolute root's budget and clears its
  // messages; scopes nested in it (a cell's or a note's read) share both.
  class TPictureReadScope {
   public:
    explicit TPictureReadScope(TCustomZTData& doc);
    // A read of what the program itself wrote from a document it holds (a drag within the
    // editor, a note or header copied into an editor of its own): those pictures are already
    // in memory, and leaving one out would lose it, so nothing is left out.
    struct TOwnData {};
    TPictureReadScope(TCustomZTData& doc, TOwnData);
    ~TPictureReadScope();
    TPictureReadScope(const TPictureReadScope&) = delete;
    TPictureReadScope& operator=(const TPictureReadScope&) = delete;

   private:
    TPictureReadScope(TCustomZTData& doc, platform::Int64 budget);
    TCustomZTData* root_;
    bool outermost_;
  };
  // Counts a picture of the read in progress in its budget; False, after the warning, when the
  // picture is to be left out. Outside a read every picture is kept.
  bool AdmitReadPicture(const platform::TGraphic& graphic);
  // What the last read left out, one message each (held by the absolute root).
  const std::vector<std::string>& ReadWarningMessages();

 private:
  friend class TZTFReader;
  std::unique_ptr<TZTFStyleMappings> ztfStyleMappings_;
  platform::Int64 pictureMemoryBudget_ = platform::kDefaultPictureMemoryBudget;
  std::unique_ptr<platform::TPictureMemoryBudget> readPictureBudget_;
  std::vector<std::string> readWarningMessages_;
  std::vector<std::string> textSaveWarningMessages_;

 public:

  // ---- Sequence list (seq_items.cpp).
  // The sequence items of the document tree in document order, held by the absolute root
  // (created on the first request with allowCreate).
  virtual TZTSeqList* GetSeqList(bool allowCreate);
  virtual void DestroySeqList();
  // Puts the sequence item at itemNo after the preceding sequence item and recounts. Callers
  // that visit items in document order pass the sequence item they visited last (kept up to
  // date here), which spares the search for the preceding one.
  void AddSeqInList(Integer itemNo, TZTSeqItemInfo** visitedLast = nullptr);
  // Takes a sequence item out (an emptied list is destroyed); recounts unless clearing.
  // Anything else is ignored.
  void DeleteSeqFromList(TCustomZTItemInfo* item, bool clearing);
  // The nearest sequence item at or before itemNo in document order, sub-documents and the
  // documents around this one included; nullptr when none.
  TZTSeqItemInfo* GetPrevSeqItem(Integer itemNo);

 private:
  struct TZTSeqListDeleter {
    void operator()(TZTSeqList* list) const;
  };
  std::unique_ptr<TZTSeqList, TZTSeqListDeleter> seqList_;

 public:
  // ---- Marker list (marker_list.cpp).
  // The list markers of the document tree in document order, held by the absolute root
  // (created on the first request with allowCreate, its PrevMarkerList from GetPrevMarkers).
  // Documents that nest in items must call Clear in their own destructor, so that their
  // markers leave the root's list.
  virtual TZTMarkerList* GetMarkers(bool allowCreate);
  // Markers that precede this document's part (a page saved on its own); none here.
  virtual TZTMarkerList* GetPrevMarkers() { return nullptr; }
  virtual void DestroyMarkers();
  // Puts the list marker at itemNo after the preceding marker and recounts its list; with
  // visitedLast as for AddSeqInList.
  void AddMarkerInList(Integer itemNo, TZTMarkerItemInfo** visitedLast = nullptr);
  // Takes a list marker out (an emptied list is destroyed); recounts unless clearing.
  // Anything else is ignored.
  void DeleteMarkerFromList(TCustomZTItemInfo* item, bool clearing);
  // The nearest list marker at or before itemNo in document order, sub-documents and the
  // documents around this one included; nullptr when none.
  TZTMarkerItemInfo* GetPrevMarkerItem(Integer itemNo);
  // For a list marker at itemNo: its list recounts (the list is created when allowed).
  void RecalcMarker(Integer itemNo, bool allowCreateList);
  // The paragraph of aItemNo (the end of the document when outside the items) gets a list
  // marker, or its marker takes these values; the marker's index, -1 for a full-width start.
  Integer SetListMarkerInfo(Integer aItemNo, Integer aListNo, Integer aListLevel, Integer aStartFrom, Integer aParaNo,
                            bool aUseStartFrom);
  // The values of the marker starting aItemNo's paragraph; its index, or -1 without one.
  Integer GetListMarkerInfo(Integer aItemNo, Integer& aListNo, Integer& aListLevel, Integer& aStartFrom,
                            bool& aUseStartFrom) const;
  // Deletes the marker starting itemNo's paragraph; the next item then starts the paragraph.
  void RemoveListMarker(Integer itemNo);
  // The list markers of this document's items from FirstItemNo on, and of the documents inside
  // them, take their places in document order in the marker list again (after the items lived in
  // another document for a while), and recount.
  void ReseatListMarkers(Integer FirstItemNo = 0);
  // Between these, adding markers does not recount; the last end recounts once (mass loading).
  void BeginMarkerUpdate();
  void EndMarkerUpdate();

 private:
  struct TZTMarkerListDeleter {
    void operator()(TZTMarkerList* list) const;
  };
  std::unique_ptr<TZTMarkerList, TZTMarkerListDeleter> markers_;

 public:
  // ---- State.
  TZTStates State;
  Integer FirstJumpNo = 0;
  Integer FirstParaListNo = -1;
  Integer FirstParaLevel = -1;

 protected:
  // Frees the item and its checkpoint.
  virtual void InternalFreeItem(TCustomZTItemInfo* item, bool clearing);
  // Takes the sequences and markers of the documents nested in item (table cells) out of this
  // document's lists. They reach the lists through the item's place here, so this must run
  // while the item is on its way out, before it is freed.
  void DeleteNestedFromLists(TCustomZTItemInfo& item, bool clearing);
  void CheckItemIndex(Integer itemNo) const;

 private:
  bool IsUnicodeStyle(Integer actualStyleNo);
  Integer LastParaNo() const;
  std::unique_ptr<TCustomZTItemInfo> NewTextItem(Integer styleNo, Integer paraNo, const TZTTag& tag);
  void AddTextItem(TZTRawByteString s, Integer styleNo, Integer paraNo, const TZTTag& tag, bool sourceUnicode,
                   bool keepTabs);
  void AppendItem(const TZTRawByteString& text, std::unique_ptr<TCustomZTItemInfo> item);
  void ResetChain();

  bool sharesItems_;
  std::unique_ptr<TZTItemList> ownItems_;  // empty in a sharing document until it shares
  TZTItemList* items_;  // ownItems_ or a shared list
  bool allowNewPara_ = true;
  TZTCPInfo* firstCP_ = nullptr;
  TZTCPInfo* lastCP_ = nullptr;
  std::unique_ptr<TZTCPInfo> notAddedCP_;
  Integer cpCount_ = 0;
};

}  // namespace zt
