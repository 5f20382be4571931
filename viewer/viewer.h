// The viewer control: a scrolling window showing one formatted document. It owns the document
// and the background, points to a style sheet, keeps the viewer-wide settings every document
// reads through its root, formats on request and on resizing, and paints through the
// document's buffered painting.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/zt_background.h"
#include "model/doc_parameters.h"
#include "model/items/picture_writers.h"
#include "model/ztf/ztf_layout_info.h"
#include "platform/rtl/string_list.h"
#include "platform/ui/std_panels.h"  // TTextLayout
#include "layout/scroll_into_view.h"
#include "viewer/deferred_events.h"
#include "viewer/scroller.h"
#include "viewer/viewer_data.h"
#include "viewer/viewer_options.h"

namespace zt {

class TCustomZentrova;
class TZTWordEnumThread;
class TZTSmartPopupProperties;

using TZTGetNMBInterfaceEvent = std::function<void(IZTNimbaraInterface*& ifc)>;
using TZTPaintEvent = std::function<void(TCustomZentrova* sender, platform::TCanvas* canvas, bool prepaint)>;
using TZTAddStyleEvent = std::function<void(TCustomZentrova* sender, TCustomZTInfo* styleInfo)>;
using TZTMouseMoveEvent = std::function<void(TCustomZentrova* sender, Integer id)>;
using TZTCheckpointEvent = std::function<void(TCustomZentrova* sender, TCheckpointData checkpoint)>;
using TZTItemActionEvent = std::function<void(TCustomZentrova* sender, TZTItemAction action,
                                              TCustomZTItemInfo* item, TZTRawByteString& text, TCustomZTData* data)>;
using TZTSaveParaToHTMLEvent = std::function<void(TCustomZentrova* sender, TCustomZTData* data, Integer itemNo,
                                                  bool paraStart, bool cssVersion, std::u16string& htmlCode)>;
using TZTSaveImage2Event = std::function<void(TCustomZentrova* sender, platform::TGraphic* graphic,
                                              TZTSaveFormat saveFormat, const std::string& path,
                                              const std::string& imagePrefix, Integer& imageSaveNo,
                                              std::string& location, bool& doDefault)>;
using TJumpEvent = std::function<void(TCustomZentrova* sender, Integer id)>;
using TZTMouseEvent = std::function<void(TCustomZentrova* sender, platform::TMouseButton button,
                                         platform::TShiftState shift, Integer itemNo, Integer x, Integer y)>;
using TZTDblClickEvent = std::function<void(TCustomZentrova* sender, const std::u16string& clickedWord, Integer style)>;
using TZTRightClickEvent =
    std::function<void(TCustomZentrova* sender, const std::u16string& clickedWord, Integer style, Integer x, Integer y)>;
using TZTURLNeededEvent = std::function<void(TCustomZentrova* sender, Integer id, std::u16string& url)>;
using TZTGetItemCursorEvent =
    std::function<void(TCustomZentrova* sender, TCustomZTData* data, Integer itemNo, TCursor& cursor)>;
using TZTImportPictureEvent =
    std::function<void(TCustomZentrova* sender, const std::u16string& location, Integer width, Integer height,
                       std::unique_ptr<platform::TGraphic>& graphic)>;
using TZTItemHintEvent =
    std::function<void(TCustomZentrova* sender, TCustomZTData* data, Integer itemNo, std::u16string& hintText)>;
using TZTHTMLSaveImageEvent =
    std::function<void(TCustomZentrova* sender, TCustomZTData* data, Integer itemNo, const std::string& path,
                       platform::TColor backgroundColor, std::string& location, bool& doDefault)>;
using TZTProgressEvent = std::function<void(TCustomZentrova* sender, TZTLongOperation operation,
                                            TZTProgressStage stage, platform::Byte percentDone)>;
using TZTReadHyperlinkEvent =
    std::function<void(TCustomZentrova* sender, const std::u16string& target, const std::u16string& extras,
                       TZTLoadFormat docFormat, Integer& styleNo, TZTTag& itemTag, std::u16string& itemName)>;
using TZTWriteHyperlinkEvent =
    std::function<void(TCustomZentrova* sender, Integer id, TCustomZTData* data, Integer itemNo,
                       TZTSaveFormat saveFormat, std::u16string& target, std::u16string& extras)>;
using TZTFImageListNeededEvent =
    std::function<void(TCustomZentrova* sender, Integer imageListTag, platform::TCustomImageList*& il)>;
using TZTFControlNeededEvent = std::function<void(TCustomZentrova* sender, const std::u16string& name,
                                                  const TZTTag& tag, platform::TControl*& ctrl)>;
using TZTFPictureNeededEvent = std::function<void(TCustomZentrova* sender, const std::u16string& name,
                                                  const TZTTag& tag, std::unique_ptr<platform::TGraphic>& gr)>;
using TZTSaveComponentToFileEvent =
    std::function<void(TCustomZentrova* sender, const std::string& path, platform::TPersistent* saveMe,
                       TZTSaveFormat saveFormat, std::u16string& outStr)>;
using TZTSaveHTMLExtraEvent =
    std::function<void(TCustomZentrova* sender, TZTHTMLSaveArea area, bool cssVersion, std::u16string& htmlCode)>;
using TZTSaveItemToFileEvent =
    std::function<void(TCustomZentrova* sender, const std::string& path, TCustomZTData* data, Integer itemNo,
                       TZTSaveFormat saveFormat, bool unicode, TZTRawByteString& outStr, bool& doDefault)>;
using TZTSaveRTFExtraEvent =
    std::function<void(TCustomZentrova* sender, TZTRTFSaveArea area, platform::TObject* obj, Integer index1,
                       Integer index2, bool inStyleSheet, std::u16string& rtfCode)>;
using TZTSpellingCheckEvent =
    std::function<void(TCustomZentrova* sender, const std::u16string& word, Integer styleNo, bool& misspelled)>;
using TZTControlActionEvent = std::function<void(TCustomZentrova* sender, TZTControlAction action, Integer itemNo,
                                                 platform::TControl*& ctrl)>;
using TZTSmartPopupClickEvent = std::function<void(TCustomZentrova* sender, platform::TControl* button)>;
// The platform's drag events, fired from deferred records of nested editors.
using TZTDragDropEvent = std::function<void(TCustomZentrova* sender, platform::TObject* source, Integer x, Integer y)>;
using TZTEndDragEvent = std::function<void(TCustomZentrova* sender, platform::TObject* target, Integer x, Integer y)>;
// accept comes in True and goes out as whether a drop of source at (x, y) would be taken.
using TZTDragOverEvent = std::function<void(TCustomZentrova* sender, platform::TObject* source, Integer x, Integer y,
                                            platform::TDragState state, bool& accept)>;

// The default word delimiters.
inline const std::u16string ZTDefaultDelimiters =
    u" .;,:(){}\"/\\<>!?[]\u2018\u2019\u201C\u201D-+*=\u00A0\u201E\u00AB\u00BB\u2026";

// Unicode text carries its ANSI alternative, so that readers without Unicode still read it.
inline constexpr TZTRTFOptions ZTDefaultRTFOptions =
    ZTRTFOptionBit(ztrtfDuplicateUnicode) | ZTRTFOptionBit(ztrtfSaveEMFAsWMF) | ZTRTFOptionBit(ztrtfSaveJpegAsJpeg);

// Shown instead of the document when no style sheet is assigned (%s: the component's name).
inline constexpr const char16_t* ZTNoStyleText = u"Style is not defined\rCreate a TZTStyle object and assign it to %s.Style";

// Keys of the clipboard commands (shared with the editor). The Shift+ forms only ask that
// Shift is among the pressed keys.
bool IsCopyShortcut(platform::TShiftState shift, platform::Word key);   // Ctrl+C, Ctrl+Insert; no Alt
bool IsCutShortcut(platform::TShiftState shift, platform::Word key);    // Ctrl+X without Alt, Shift+Delete
bool IsPasteShortcut(platform::TShiftState shift, platform::Word key);  // Ctrl+V without Alt, Shift+Insert

// Auto-scroll timer of the viewer (window timer 1) and its animation timer (2).
inline constexpr platform::WPARAM ZTScrollTimerID = 1;
inline constexpr platform::WPARAM ZTAnimationTimerID = 2;

// The process-wide switch of the auto-scroll timer; on from start-up.
inline bool ZTAutoScrollEnabled = true;

class TCustomZentrova : public TZTScroller {
 public:
  explicit TCustomZentrova(platform::TComponent* owner = nullptr);
  ~TCustomZentrova() override;

  // Makes the document of a viewer (a class derived from TZentrovaZTData, such as the editor's).
  using TZTDataFactory = TZentrovaZTData* (*)(TCustomZentrova* zentrova);

  // The document (owned).
  TZentrovaZTData* ZTData = nullptr;
  // Flags of the root document, read by it through the viewer.
  TZTFlags Flags;
  // The background picture and its placement (owned).
  std::unique_ptr<TZTBackground> Background;

  // ---- Formatting.
  // The whole document from scratch.
  void Format();
  // After changes, keeping the selection and the first visible item.
  void Reformat();
  // Only the items added at the end since the last formatting.
  void FormatTail();
  void Clear();
  virtual void ClearTemporal();
  // The format canvas of a hosting page-layout editor, else defCanvas.
  virtual platform::TCanvas* GetFormatCanvas(platform::TCanvas* defCanvas);
  // The canvas the document draws and measures on: the paint canvas while painting, otherwise
  // a screen-compatible canvas kept by the viewer.
  platform::TCanvas* DocumentCanvas();

  // ---- Properties.
  TZTStyle* Style() const { return FStyle; }
  virtual void SetStyle(TZTStyle* value);
  TZTOptions Options() const { return FOptions; }
  void SetOptions(TZTOptions value) { FOptions = value; }
  bool AllowSelection() const { return HasOption(FOptions, ztoAllowSelection); }
  void SetAllowSelection(bool v) { SetOptionBit(ztoAllowSelection, v); }
  bool SingleClick() const { return HasOption(FOptions, ztoSingleClick); }
  void SetSingleClick(bool v) { SetOptionBit(ztoSingleClick, v); }
  TZTRTFOptions RTFOptions() const { return FRTFOptions; }
  void SetRTFOptions(TZTRTFOptions value) { FRTFOptions = value; }
  TZTFOptions ZTFOptions() const { return FZTFOptions; }
  void SetZTFOptions(TZTFOptions value) { FZTFOptions = value; }
  TZTFWarnings ZTFWarnings() const { return FZTFWarnings; }
  void SetZTFWarnings(TZTFWarnings value) { FZTFWarnings = value; }
  TZTFReaderStyleMode ZTFTextStylesReadMode() const { return FZTFTextStylesReadMode; }
  void SetZTFTextStylesReadMode(TZTFReaderStyleMode v) { FZTFTextStylesReadMode = v; }
  TZTFReaderStyleMode ZTFParaStylesReadMode() const { return FZTFParaStylesReadMode; }
  void SetZTFParaStylesReadMode(TZTFReaderStyleMode v) { FZTFParaStylesReadMode = v; }
  const std::u16string& Delimiters() const { return FDelimiters; }
  void SetDelimiters(std::u16string value) { FDelimiters = std::move(value); }
  const std::u16string& NoteText() const { return FNoteText; }
  void SetNoteText(std::u16string value) { FNoteText = std::move(value); }
  Integer MaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer v) { FMaxLength = v; }
  Integer LeftMargin() const { return FLeftMargin; }
  Integer RightMargin() const { return FRightMargin; }
  Integer TopMargin() const { return FTopMargin; }
  Integer BottomMargin() const { return FBottomMargin; }
  void SetLeftMargin(Integer v) { FLeftMargin = v; }
  void SetRightMargin(Integer v) { FRightMargin = v; }
  void SetTopMargin(Integer v) { FTopMargin = v; }
  void SetBottomMargin(Integer v) { FBottomMargin = v; }
  Integer MinTextWidth() const { return FMinTextWidth; }
  Integer MaxTextWidth() const { return FMaxTextWidth; }
  void SetMinTextWidth(Integer v) { FMinTextWidth = v; }
  void SetMaxTextWidth(Integer v) { FMaxTextWidth = v; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v) { FWordWrap = v; }
  platform::TTextLayout VAlign() const { return FVAlign; }
  void SetVAlign(platform::TTextLayout v) { FVAlign = v; }
  TCPEventKind CPEventKind() const { return FCPEventKind; }
  void SetCPEventKind(TCPEventKind v) { FCPEventKind = v; }
  // The cursor over the document where nothing else sets one; the control's own Cursor shows
  // what the document sets at the moment (a resize handle, a link).
  TCursor DocumentCursor() const { return FDocumentCursor; }
  void SetDocumentCursor(TCursor value) {
    FDocumentCursor = value;
    SetCursor(value);
  }
  TZTLiveSpellingMode LiveSpellingMode() const { return FLiveSpellingMode; }
  void SetLiveSpellingMode(TZTLiveSpellingMode v) { FLiveSpellingMode = v; }
  TZTAnimationMode AnimationMode() const { return FAnimationMode; }
  // ztaniDisabled stops the animation and frees the animators; another mode makes every
  // animated picture an animator (which only runs after StartAnimation).
  void SetAnimationMode(TZTAnimationMode value);
  TZTTabNavigationType TabNavigation() const;
  void SetTabNavigation(TZTTabNavigationType v);
  Integer FirstJumpNo() const { return ZTData->FirstJumpNo; }
  void SetFirstJumpNo(Integer v) { ZTData->FirstJumpNo = v; }
  platform::TStringList& DocProperties() { return FDocProperties; }
  void SetDocProperties(const platform::TStringList& value);
  // Created on first use.
  TZTDocParameters& DocParameters();
  bool DocParametersAssigned() const { return FDocParameters != nullptr; }
  // nullptr frees the object; anything else is copied.
  void SetDocParameters(const TZTDocParameters* value);
  // Color, or the style sheet's colour when it is clNone; without a style sheet clWindow.
  platform::TColor GetEffectiveColor() const;
  platform::TBitmap& BackgroundBitmap() { return Background->EnsureBitmap(); }
  void SetBackgroundBitmap(const platform::TBitmap* value);
  TBackgroundStyle BackgroundStyle() const { return Background->Style; }
  void SetBackgroundStyle(TBackgroundStyle value);

  // ---- Read-only document facts.
  Integer ItemCount() const { return ZTData->ItemCount(); }
  Integer LineCount() const { return ZTData->ItemCount(); }
  Integer DocumentHeight() const { return ZTData->DocumentHeight; }
  Integer FirstItemVisible() const;
  Integer LastItemVisible() const;

  // ---- Layout record.
  // Margins, text widths and direction; the caller owns it.
  std::unique_ptr<TZTLayoutInfo> CreateLayoutInfo() const;
  // Copies the same values back; the direction changes without formatting.
  virtual void ApplyLayoutInfo(const TZTLayoutInfo& layout);

  // ---- Painting.
  // The visible part of the document (background and items at the current scroll position)
  // straight onto canvas, clipped to clip (client coordinates): for metafiles and copies.
  void PaintDocumentTo(platform::TCanvas* canvas, const platform::TRect& clip);

  // ---- Coordinates.
  platform::TPoint ClientToDocument(platform::TPoint p);
  platform::TPoint DocumentToClient(platform::TPoint p);

  // ---- Native format (viewer_document.cpp). Color, layout and background travel with the
  // document.
  bool LoadZTF(const std::string& fileName);
  bool LoadZTFFromStream(platform::TStream& stream);
  bool InsertZTFFromStream(platform::TStream& stream, Integer index);
  bool AppendZTFFromStream(platform::TStream& stream, Integer paraNo);
  bool SaveZTF(const std::string& fileName, bool selectionOnly);
  bool SaveZTFToStream(platform::TStream& stream, bool selectionOnly);
  // Clears, then reads a native-format document, else an RTF document (its first bytes
  // "{\rtf"), else text (UTF-16 or 8-bit as isTextUnicode says; all zero bytes: empty text),
  // all from the stream's position. True only for a native-format or RTF document.
  bool LoadFromStream(platform::TStream& stream, TZTYesNoAuto isTextUnicode);

  // ---- RTF (viewer_document.cpp). Appended to the document through the RTF import settings,
  // without formatting; True when the reader reported success (never raises).
  bool LoadRTF(const std::string& fileName);
  bool LoadRTFFromStream(platform::TStream& stream);
  // The import settings, made on first use through GetRTFReadPropertiesClass (nullptr while no
  // import is installed in the program). A control that edits part of another's document reads
  // with that one's.
  virtual IZTRTFReadProperties* RTFReadProperties();
  bool RTFReadPropertiesAssigned() const { return FRTFReadProperties != nullptr; }
  // nullptr frees the settings; anything else is copied.
  void SetRTFReadProperties(const IZTRTFReadProperties* value);
  virtual TZTRTFReadPropertiesClass GetRTFReadPropertiesClass() { return ZTRTFReadPropertiesClass; }
  // The class of the data object a drag of the selection offers.
  virtual TZTDropSourceClass GetZTDropSourceClass();

  // ---- Building content (appended; nothing is formatted).
  void AddNL(std::u16string_view s, Integer styleNo, Integer paraNo) { ZTData->AddNLWTag(s, styleNo, paraNo, {}); }
  void AddNLTag(std::u16string_view s, Integer styleNo, Integer paraNo, const TZTTag& tag) {
    ZTData->AddNLWTag(s, styleNo, paraNo, tag);
  }
  void AddNLR(const TZTRawByteString& s, Integer styleNo, Integer paraNo) { ZTData->AddNLR(s, styleNo, paraNo); }
  void Add(std::u16string_view s, Integer styleNo) { ZTData->AddNLWTag(s, styleNo, -1, {}); }
  void AddFromNewLine(std::u16string_view s, Integer styleNo) { ZTData->AddNLWTag(s, styleNo, 0, {}); }
  void AddCenterLine(std::u16string_view s, Integer styleNo) { ZTData->AddNLWTag(s, styleNo, 1, {}); }
  void AddItem(std::u16string_view text, std::unique_ptr<TCustomZTItemInfo> item) {
    ZTData->AddItem(text, std::move(item));
  }
  void AddItemR(const TZTRawByteString& text, std::unique_ptr<TCustomZTItemInfo> item) {
    ZTData->AddItemR(text, std::move(item));
  }
  void AddNLRTag(const TZTRawByteString& s, Integer styleNo, Integer paraNo, const TZTTag& tag) {
    ZTData->AddNLRTag(s, styleNo, paraNo, tag);
  }
  void AddNLATag(std::string_view s, Integer styleNo, Integer paraNo, const TZTTag& tag) {
    ZTData->AddNLATag(s, styleNo, paraNo, tag);
  }
  void AddNLWTag(std::u16string_view s, Integer styleNo, Integer paraNo, const TZTTag& tag) {
    ZTData->AddNLWTag(s, styleNo, paraNo, tag);
  }
  void AddRTag(const TZTRawByteString& s, Integer styleNo, const TZTTag& tag) { ZTData->AddNLRTag(s, styleNo, -1, tag); }
  void AddR(const TZTRawByteString& s, Integer styleNo) { ZTData->AddNLRTag(s, styleNo, -1, {}); }
  void AddTag(std::u16string_view s, Integer styleNo, const TZTTag& tag) { ZTData->AddNLWTag(s, styleNo, -1, tag); }
  // Checkpoints at the end of the document; the number of the new one.
  Integer AddNamedCheckpointExTag(const std::u16string& cpName, bool raiseEvent, const TZTTag& tag) {
    return ZTData->AddNamedCheckpointExTag(cpName, raiseEvent, tag);
  }
  Integer AddNamedCheckpointEx(const std::u16string& cpName, bool raiseEvent) {
    return ZTData->AddNamedCheckpointExTag(cpName, raiseEvent, {});
  }
  Integer AddNamedCheckpoint(const std::u16string& cpName) { return ZTData->AddNamedCheckpointExTag(cpName, false, {}); }
  Integer AddCheckpointTag(const TZTTag& tag) { return ZTData->AddNamedCheckpointExTag(u"", false, tag); }
  Integer AddCheckpoint() { return ZTData->AddNamedCheckpointExTag(u"", false, {}); }
  void AppendFrom(TCustomZentrova& source) { ZTData->AppendFrom(*source.ZTData); }
  void SetAddParagraphMode(bool allowNewPara) { ZTData->SetAddParagraphMode(allowNewPara); }

  // ---- Items of the root document (index errors raised by the container).
  TCustomZTItemInfo* GetItem(Integer itemNo) const { return ZTData->GetItem(itemNo); }
  Integer GetItemNo(const TCustomZTItemInfo* item) const { return ZTData->GetItemNo(item); }
  Integer GetItemStyle(Integer itemNo) const { return ZTData->GetItemStyle(itemNo); }
  TZTTag GetItemTag(Integer itemNo) const { return ZTData->GetItemTag(itemNo); }
  void SetItemTag(Integer itemNo, const TZTTag& tag) { ZTData->SetItemTag(itemNo, tag); }
  TZTRawByteString GetItemTextR(Integer itemNo) const { return ZTData->GetItemTextR(itemNo); }
  void SetItemTextR(Integer itemNo, const TZTRawByteString& s) { ZTData->SetItemTextR(itemNo, s); }
  std::u16string GetItemText(Integer itemNo) { return ZTData->GetItemTextW(itemNo); }
  std::u16string GetItemTextW(Integer itemNo) { return ZTData->GetItemTextW(itemNo); }
  std::string GetItemTextA(Integer itemNo) { return ZTData->GetItemTextA(itemNo); }
  void SetItemText(Integer itemNo, std::u16string_view s) { ZTData->SetItemTextW(itemNo, s); }
  void SetItemTextW(Integer itemNo, std::u16string_view s) { ZTData->SetItemTextW(itemNo, s); }
  void SetItemTextA(Integer itemNo, std::string_view s) { ZTData->SetItemTextA(itemNo, s); }
  void GetTextInfo(Integer itemNo, std::u16string& text, TZTTag& tag) { ZTData->GetTextInfo(itemNo, text, tag); }
  bool IsParaStart(Integer itemNo) const { return ZTData->IsParaStart(itemNo); }
  bool IsFromNewLine(Integer itemNo) const { return ZTData->IsFromNewLine(itemNo); }
  Integer GetItemPara(Integer itemNo) const { return ZTData->GetItemPara(itemNo); }
  Integer GetOffsBeforeItem(Integer itemNo) const { return ZTData->GetOffsBeforeItem(itemNo); }
  Integer GetOffsAfterItem(Integer itemNo) const { return ZTData->GetOffsAfterItem(itemNo); }
  bool GetPageBreakBefore(Integer itemNo) const { return ZTData->GetItemPageBreakBefore(itemNo); }
  void DeleteItems(Integer firstItemNo, Integer count) { ZTData->DeleteItems(firstItemNo, count); }
  // Deletes the paragraphs holding firstItemNo..lastItemNo and reformats (and repaints) what
  // changed.
  void DeleteParas(Integer firstItemNo, Integer lastItemNo);

  // ---- More content and item descriptions (viewer_document_items.cpp), appended or read in
  // the root document; nothing is formatted.
  void AddFmt(std::string_view formatStr, std::initializer_list<platform::FormatArg> args, Integer styleNo,
              Integer paraNo) {
    ZTData->AddFmt(formatStr, args, styleNo, paraNo);
  }
  // Multi-line text: the first line in firstParaNo (-1 continues), the others in otherParaNo.
  void AddText(std::u16string_view s, Integer styleNo) { AddTextNL(s, styleNo, -1, 0); }
  void AddTextFromNewLine(std::u16string_view s, Integer styleNo) { AddTextNL(s, styleNo, 0, 0); }
  void AddTextNL(std::u16string_view s, Integer styleNo, Integer firstParaNo, Integer otherParaNo) {
    AddTextNLW(s, styleNo, firstParaNo, otherParaNo, false);
  }
  bool AddTextNLR(const TZTRawByteString& s, Integer styleNo, Integer firstParaNo, Integer otherParaNo) {
    return ZTData->AddTextNLR(s, styleNo, firstParaNo, otherParaNo);
  }
  bool AddTextNLA(std::string_view s, Integer styleNo, Integer firstParaNo, Integer otherParaNo) {
    return ZTData->AddTextNLA(s, styleNo, firstParaNo, otherParaNo);
  }
  bool AddTextBlockNLA(std::string_view s, Integer styleNo, Integer paraNo) {
    return ZTData->AddTextBlockNLA(s, styleNo, paraNo);
  }
  // Text for an 8-bit style goes in as 8-bit text in the style's code page ("?" for what it
  // cannot show); the style is looked up in the last paragraph when firstParaNo is -1 and
  // styleNo stands for the paragraph's default.
  void AddTextNLW(std::u16string_view s, Integer styleNo, Integer firstParaNo, Integer otherParaNo,
                  bool defAsSingleParagraph);
  void AddTab(Integer textStyleNo, Integer paraNo) { ZTData->AddTab(textStyleNo, paraNo); }
  void AddBreakExTag(TZTStyleLength width, TZTBreakStyle style, platform::TColor color, const TZTTag& tag) {
    ZTData->AddBreakExTag(width, style, color, tag);
  }
  void AddBreakEx(TZTStyleLength width, TZTBreakStyle style, platform::TColor color) {
    ZTData->AddBreakEx(width, style, color);
  }
  void AddBreakTag(const TZTTag& tag) { ZTData->AddBreakTag(tag); }
  void AddBreak() { ZTData->AddBreakTag({}); }
  void AddHotspotExTag(const TZTAnsiString& name, Integer imageIndex, Integer hotImageIndex,
                       platform::TCustomImageList* imageList, Integer paraNo, const TZTTag& tag) {
    ZTData->AddHotspotExTag(name, imageIndex, hotImageIndex, imageList, paraNo, tag);
  }
  void AddHotspotEx(const TZTAnsiString& name, Integer imageIndex, Integer hotImageIndex,
                    platform::TCustomImageList* imageList, Integer paraNo) {
    ZTData->AddHotspotExTag(name, imageIndex, hotImageIndex, imageList, paraNo, {});
  }
  // The hot image is the same image; a new paragraph of style 0 when fromNewLine.
  void AddHotspot(Integer imageIndex, platform::TCustomImageList* imageList, bool fromNewLine) {
    ZTData->AddHotspotExTag({}, imageIndex, imageIndex, imageList, fromNewLine ? 0 : -1, {});
  }
  void AddBulletExTag(const TZTAnsiString& name, Integer imageIndex, platform::TCustomImageList* imageList,
                      Integer paraNo, const TZTTag& tag) {
    ZTData->AddBulletExTag(name, imageIndex, imageList, paraNo, tag);
  }
  void AddBulletEx(const TZTAnsiString& name, Integer imageIndex, platform::TCustomImageList* imageList,
                   Integer paraNo) {
    ZTData->AddBulletExTag(name, imageIndex, imageList, paraNo, {});
  }
  void AddBullet(Integer imageIndex, platform::TCustomImageList* imageList, bool fromNewLine) {
    ZTData->AddBulletExTag({}, imageIndex, imageList, fromNewLine ? 0 : -1, {});
  }
  // The document owns the picture or control handed over.
  void AddPictureExTag(const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr, Integer paraNo,
                       TZTVAlign vAlign, const TZTTag& tag);
  void AddPictureEx(const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr, Integer paraNo,
                    TZTVAlign vAlign);
  void AddHotPictureTag(const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr, Integer paraNo,
                        TZTVAlign vAlign, const TZTTag& tag);
  void AddHotPicture(const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr, Integer paraNo,
                     TZTVAlign vAlign);
  // A centred paragraph (style 1) of its own.
  void AddPicture(std::unique_ptr<platform::TGraphic> gr);
  void AddControlExTag(const TZTAnsiString& name, std::unique_ptr<platform::TControl> ctrl, Integer paraNo,
                       TZTVAlign vAlign, const TZTTag& tag);
  void AddControlEx(const TZTAnsiString& name, std::unique_ptr<platform::TControl> ctrl, Integer paraNo,
                    TZTVAlign vAlign);
  // A paragraph of its own, of style 1 when center, else 0.
  void AddControl(std::unique_ptr<platform::TControl> ctrl, bool center);

  TZTVAlign GetItemVAlign(Integer itemNo) const { return ZTData->GetItemVAlign(itemNo); }
  void SetItemVAlign(Integer itemNo, TZTVAlign vAlign) { ZTData->SetItemVAlign(itemNo, vAlign); }
  void GetBreakInfo(Integer itemNo, TZTStyleLength& width, TZTBreakStyle& style, platform::TColor& color,
                    TZTTag& tag) const {
    ZTData->GetBreakInfo(itemNo, width, style, color, tag);
  }
  void SetBreakInfo(Integer itemNo, TZTStyleLength width, TZTBreakStyle style, platform::TColor color,
                    const TZTTag& tag) {
    ZTData->SetBreakInfo(itemNo, width, style, color, tag);
  }
  void GetBulletInfo(Integer itemNo, TZTAnsiString& name, Integer& imageIndex, platform::TCustomImageList*& imageList,
                     TZTTag& tag) const {
    ZTData->GetBulletInfo(itemNo, name, imageIndex, imageList, tag);
  }
  void SetBulletInfo(Integer itemNo, const TZTAnsiString& name, Integer imageIndex, const TZTTag& tag) {
    ZTData->SetBulletInfo(itemNo, name, imageIndex, tag);
  }
  void GetHotspotInfo(Integer itemNo, TZTAnsiString& name, Integer& imageIndex, Integer& hotImageIndex,
                      platform::TCustomImageList*& imageList, TZTTag& tag) const {
    ZTData->GetHotspotInfo(itemNo, name, imageIndex, hotImageIndex, imageList, tag);
  }
  void SetHotspotInfo(Integer itemNo, const TZTAnsiString& name, Integer imageIndex, Integer hotImageIndex,
                      const TZTTag& tag) {
    ZTData->SetHotspotInfo(itemNo, name, imageIndex, hotImageIndex, tag);
  }
  void GetPictureInfo(Integer itemNo, TZTAnsiString& name, platform::TGraphic*& gr, TZTVAlign& vAlign,
                      TZTTag& tag) const {
    ZTData->GetPictureInfo(itemNo, name, gr, vAlign, tag);
  }
  bool SetPictureInfo(Integer itemNo, const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr,
                      TZTVAlign vAlign, const TZTTag& tag);
  void GetControlInfo(Integer itemNo, TZTAnsiString& name, platform::TControl*& ctrl, TZTVAlign& vAlign,
                      TZTTag& tag) const {
    ZTData->GetControlInfo(itemNo, name, ctrl, vAlign, tag);
  }
  bool SetControlInfo(Integer itemNo, const TZTAnsiString& name, TZTVAlign vAlign, const TZTTag& tag) {
    return ZTData->SetControlInfo(itemNo, name, vAlign, tag);
  }
  bool GetItemExtraIntProperty(Integer itemNo, TZTExtraItemProperty prop, Integer& value) const {
    return ZTData->GetItemExtraIntProperty(itemNo, prop, value);
  }
  bool SetItemExtraIntProperty(Integer itemNo, TZTExtraItemProperty prop, Integer value) {
    return ZTData->SetItemExtraIntProperty(itemNo, prop, value);
  }
  bool GetItemExtraStrProperty(Integer itemNo, TZTExtraItemStrProperty prop, std::u16string& value) const {
    return ZTData->GetItemExtraStrProperty(itemNo, prop, value);
  }
  bool SetItemExtraStrProperty(Integer itemNo, TZTExtraItemStrProperty prop, const std::u16string& value) {
    return ZTData->SetItemExtraStrProperty(itemNo, prop, value);
  }
  Integer FindControlItemNo(const platform::TControl* ctrl) const { return ZTData->FindControlItemNo(ctrl); }
  bool SelectControl(platform::TControl* ctrl);
  Integer SetListMarkerInfo(Integer itemNo, Integer listNo, Integer listLevel, Integer startFrom, Integer paraNo,
                            bool useStartFrom) {
    return ZTData->SetListMarkerInfo(itemNo, listNo, listLevel, startFrom, paraNo, useStartFrom);
  }
  Integer GetListMarkerInfo(Integer itemNo, Integer& listNo, Integer& listLevel, Integer& startFrom,
                            bool& useStartFrom) const {
    return ZTData->GetListMarkerInfo(itemNo, listNo, listLevel, startFrom, useStartFrom);
  }
  void RemoveListMarker(Integer itemNo) { ZTData->RemoveListMarker(itemNo); }
  Integer GetLineNo(Integer itemNo, Integer itemOffs);
  void SetCheckpointInfo(Integer itemNo, const TZTTag& tag, const std::u16string& name, bool raiseEvent) {
    ZTData->SetCheckpointInfo(itemNo, tag, name, raiseEvent);
  }
  bool RemoveCheckpoint(Integer itemNo) { return ZTData->RemoveCheckpoint(itemNo); }

  // ---- Styles and units (viewer_document_items.cpp).
  void DeleteUnusedStyles(bool textStyles, bool paraStyles, bool listStyles) {
    ZTData->DeleteUnusedStyles(textStyles, paraStyles, listStyles);
  }
  void MarkStylesInUse(TZTDeleteUnusedStylesData& data) { ZTData->MarkStylesInUse(data); }
  void DeleteMarkedStyles(TZTDeleteUnusedStylesData& data) { ZTData->DeleteMarkedStyles(data); }
  // Only with a style sheet in other units: every size of the document and the sheet.
  void ConvertDocToDifferentUnits(TZTStyleUnits newUnits);
  void ConvertDocToTwips() { ConvertDocToDifferentUnits(ztstuTwips); }
  void ConvertDocToPixels() { ConvertDocToDifferentUnits(ztstuPixels); }
  // The display strings of existing sequences and list markers, recomputed.
  void RefreshSequences();
  void RefreshListMarkers();
  // Soft page breaks from a paginated printable document; clearing repaints when some went.
  void AssignSoftPageBreaks(IZTSoftPageBreakSource& printData);
  void ClearSoftPageBreaks();

  // ---- RTF, HTML and text saving, text loading (viewer_saving.cpp).
  // With ztrtfSaveHeaderFooter and headers or footers held by the RTF import settings, those go
  // with the document (documents on other style sheets through hidden copies whose styles
  // leave the sheet afterwards); False on any failure.
  bool SaveRTF(const std::string& fileName, bool selectionOnly);
  bool SaveRTFToStream(platform::TStream& stream, bool selectionOnly);
  bool SaveHTMLEx(const std::string& fileName, const std::u16string& title, const std::string& imagesPrefix,
                  const std::u16string& extraStyles, const std::u16string& externalCSS, const std::u16string& cpPrefix,
                  TZTSaveOptions options);
  bool SaveHTMLToStreamEx(platform::TStream& stream, const std::string& path, const std::u16string& title,
                          const std::string& imagesPrefix, const std::u16string& extraStyles,
                          const std::u16string& externalCSS, const std::u16string& cpPrefix, TZTSaveOptions options);
  bool SaveHTML(const std::string& fileName, const std::u16string& title, const std::string& imagesPrefix,
                TZTSaveOptions options);
  bool SaveHTMLToStream(platform::TStream& stream, const std::string& path, const std::u16string& title,
                        const std::string& imagesPrefix, TZTSaveOptions options);
  // A picture of the HTML saving in progress, written next to it; its location.
  std::string SavePicture(TZTSaveFormat documentSaveFormat, const std::string& path, platform::TGraphic& gr);
  bool LoadText(const std::string& fileName, Integer styleNo, Integer paraNo, bool asSingleParagraph,
                platform::Cardinal codePage) {
    return ZTData->LoadText(fileName, styleNo, paraNo, asSingleParagraph, codePage);
  }
  bool LoadTextFromStream(platform::TStream& stream, Integer styleNo, Integer paraNo, bool asSingleParagraph,
                          platform::Cardinal codePage) {
    return ZTData->LoadTextFromStream(stream, styleNo, paraNo, asSingleParagraph, codePage);
  }
  bool LoadTextW(const std::string& fileName, Integer styleNo, Integer paraNo, bool defAsSingleParagraph) {
    return ZTData->LoadTextW(fileName, styleNo, paraNo, defAsSingleParagraph);
  }
  bool LoadTextFromStreamW(platform::TStream& stream, Integer styleNo, Integer paraNo, bool defAsSingleParagraph) {
    return ZTData->LoadTextFromStreamW(stream, styleNo, paraNo, defAsSingleParagraph);
  }
  bool SaveText(const std::string& fileName, Integer lineWidth, platform::Cardinal codePage) {
    return ZTData->SaveText(fileName, lineWidth, false, codePage);
  }
  bool SaveTextW(const std::string& fileName, Integer lineWidth) { return ZTData->SaveText(fileName, lineWidth, true, 0); }
  // With selectionOnly, the selection of the innermost document being edited in place.
  bool SaveTextToStream(const std::string& path, platform::TStream& stream, Integer lineWidth, bool selectionOnly,
                        bool textOnly, platform::Cardinal codePage);
  bool SaveTextToStreamW(const std::string& path, platform::TStream& stream, Integer lineWidth, bool selectionOnly,
                         bool textOnly);

  // ---- Search: selects the next occurrence (options: direction, case, whole words, from the
  // start, across items of a line, after the current match); False leaves the selection.
  bool SearchTextA(const std::string& s, TZTSearchOptions options);
  bool SearchTextW(const std::u16string& s, TZTSearchOptions options);
  bool SearchText(const std::u16string& s, TZTSearchOptions options) { return SearchTextW(s, options); }

  // ---- Selection and text (viewer_selection.cpp).
  void Deselect() { ZTData->Deselect(nullptr, true); }
  void SelectAll() { ZTData->SelectAll(); }
  bool SelectionExists();
  platform::TGraphic* GetSelectedImage();
  // The selection as plain text: raw 8-bit, or UTF-16. The text comes from the plain-text writer
  // that InstallDocumentInterchange (interchange library) installs; without it, it is empty.
  std::string GetSelTextA();
  std::u16string GetSelTextW();
  std::u16string GetSelText() { return GetSelTextW(); }
  void GetSelectionBounds(Integer& startItemNo, Integer& startItemOffs, Integer& endItemNo, Integer& endItemOffs,
                          bool normalize);
  void SetSelectionBounds(Integer startItemNo, Integer startItemOffs, Integer endItemNo, Integer endItemOffs);
  // In screen coordinates.
  platform::TRect GetSelectionRect();
  void SelectWordAt(Integer x, Integer y) { ZTData->SelectWordAt(x, y); }
  // The focused item of the document or a nested one; data null and itemNo -1 for none.
  void GetFocusedItem(TCustomZTFormattedData*& data, Integer& itemNo);

  // ---- The clipboard: the selection in every format, in the formats of the AutoCopy options,
  // or in one format. The colour written with it is the effective one for Copy and CopyDef,
  // Color as set for CopyZTF and CopyRTF.
  void Copy();
  bool CopyDef();
  void CopyTextA();
  void CopyTextW();
  void CopyText() { CopyTextW(); }
  void CopyImage();
  void CopyZTF();
  void CopyRTF();

  // ---- Points and words (x, y: client coordinates).
  // The item position under the point, in the document or a nested one; False when none.
  bool GetItemAt(Integer x, Integer y, TCustomZTFormattedData*& data, Integer& itemNo, Integer& offsetInItem,
                 bool strict);
  void GetWordAtR(Integer x, Integer y, TCustomZTFormattedData*& data, Integer& itemNo, TZTRawByteString& word) {
    ZTData->GetWordAtR(x, y, data, itemNo, word);
  }
  // The word as a string by its item's Unicode option and code page; '' when no item was hit.
  std::u16string GetWordAt(Integer x, Integer y, TCustomZTFormattedData*& data, Integer& itemNo);
  // The word in 8-bit form (a Unicode item's converted to its code page).
  std::string GetWordAtA(Integer x, Integer y);
  std::u16string GetWordAtW(Integer x, Integer y);
  std::u16string GetWordAt(Integer x, Integer y) { return GetWordAtW(x, y); }

  // ---- Checkpoints and hyperlink positions: the document's answers, positions in document
  // coordinates (those ScrollTo takes). A position of an unformatted document raises
  // EZentrovaError, as does a null checkpoint.
  TCheckpointData GetFirstCheckpoint() const { return ZTData->GetFirstCheckpoint(); }
  TCheckpointData GetNextCheckpoint(TCheckpointData cp) const { return ZTData->GetNextCheckpoint(cp); }
  TCheckpointData GetLastCheckpoint() const { return ZTData->GetLastCheckpoint(); }
  TCheckpointData GetPrevCheckpoint(TCheckpointData cp) const { return ZTData->GetPrevCheckpoint(cp); }
  TCheckpointData GetItemCheckpoint(Integer itemNo) const { return ZTData->GetItemCheckpoint(itemNo); }
  TCheckpointData FindCheckpointByName(const std::u16string& name) const { return ZTData->FindCheckpointByName(name); }
  TCheckpointData FindCheckpointByTag(const TZTTag& tag) const { return ZTData->FindCheckpointByTag(tag); }
  TCheckpointData GetCheckpointByNo(Integer no) const { return ZTData->GetCheckpointByNo(no); }
  void GetCheckpointInfo(TCheckpointData cp, TZTTag& tag, std::u16string& name, bool& raiseEvent) const {
    ZTData->GetCheckpointInfo(cp, tag, name, raiseEvent);
  }
  Integer GetCheckpointItemNo(TCheckpointData cp) { return ZTData->GetCheckpointItemNo(cp); }
  Integer GetCheckpointNo(TCheckpointData cp) const { return ZTData->GetCheckpointNo(cp); }
  void GetCheckpointXY(TCheckpointData cp, Integer& x, Integer& y);
  Integer GetCheckpointYEx(TCheckpointData cp);
  Integer GetCheckpointY(Integer no) { return GetCheckpointYEx(GetCheckpointByNo(no)); }
  // By the id OnJump reports: the top of the hyperlink's first drawing item (-1 when no
  // hyperlink of the root document has it), its item (-1), and the document of the whole tree
  // that holds it with its item (nullptr and -1).
  Integer GetJumpPointY(Integer id);
  Integer GetJumpPointItemNo(Integer id);
  void GetJumpPointLocation(Integer id, TCustomZTFormattedData*& data, Integer& itemNo);

  // ---- Item positions.
  bool GetItemCoords(Integer itemNo, Integer& left, Integer& top);
  bool GetItemClientCoords(Integer itemNo, Integer& left, Integer& top);
  // Box of drawing item part of item itemNo of data in the viewer's client coordinates.
  bool GetItemCoordsEx(TCustomZTFormattedData* data, Integer itemNo, Integer part, bool allowFloating,
                       platform::TRect& r);
  void DeleteSection(const std::u16string& cpName) { ZTData->DeleteSection(cpName); }

  // ---- Live spelling (viewer_live_spelling.cpp). The thread belongs to the root viewer; the
  // operations of a nested viewer use the root viewer's. ZTData: the document edited.
  // Only a root viewer with an OnSpellingCheck handler and a style sheet starts it.
  void StartLiveSpelling();
  // Ends the thread and drops every mark.
  void ClearLiveSpellingResults();
  // Drops the marks of AWord everywhere (the user accepted it).
  void LiveSpellingValidateWord(const std::u16string& AWord);
  void LaterSetBackLiveSpellingTo(TCustomZTData* ZTData, Integer ItemNo, Integer Offs);
  void RemoveZTDataFromLiveSpelling(TCustomZTData* ZTData);
  // After ch was typed at Index of the item / Count characters were deleted at Index.
  void AdjustLiveSpellingOnKeyPress(TCustomZTData* ZTData, Integer ItemNo, Integer Index, char16_t ch);
  void AdjustLiveSpellingOnDelete(TCustomZTData* ZTData, Integer ItemNo, Integer Index, Integer Count);
  void ResumeLiveSpelling();
  void LiveSpellingCheckCurrentItem(TCustomZTData* ZTData, Integer ItemNo);
  // The root viewer's thread; nullptr while live spelling is off.
  TZTWordEnumThread* WordEnumThread();

  // ---- Animation of pictures (viewer_animation.cpp): window timer 2 drives every animator of
  // the root document. Asked to play before the window exists (or while it is made again), the
  // animation starts once the window does.
  void StartAnimation();
  void StopAnimation();
  void ResetAnimation();

  // ---- The smart popup button (viewer_smart_popup.cpp). The settings are made on first read;
  // setting copies them, nullptr frees them. Shown, the button belongs to the root document.
  TZTSmartPopupProperties* SmartPopupProperties();
  void SetSmartPopupProperties(const TZTSmartPopupProperties* value);
  bool SmartPopupVisible();
  void SetSmartPopupVisible(bool value);
  void HideSmartPopup();

  // ---- Virtual operations of the viewer.
  // True makes scrolling redraw the whole window.
  virtual bool NeedsFullRedraw() { return false; }
  // After a scroll: redraw refreshes the document.
  virtual void RedrawAfterScroll(bool redraw);
  void SetVSmallStep(Integer value) override;
  void SetBiDiMode(TZTBiDiMode value) override;
  // MouseMove with the keyboard state and the cursor position when the cursor lies over the
  // client area: hover effects and the selection follow the content under a resting cursor.
  void GenerateMouseMove();

  // ---- Events (the document fires most of them through its hooks; a nested document's
  // reach the root viewer).
  TZTPaintEvent OnPaint;
  TZTAddStyleEvent OnAddStyle;
  TZTCheckpointEvent OnCheckpointVisible;
  TZTControlActionEvent OnControlAction;
  platform::TNotifyEvent OnCopy;
  TZTGetItemCursorEvent OnGetItemCursor;
  TZTImportPictureEvent OnImportPicture;
  TZTItemActionEvent OnItemAction;
  TZTItemHintEvent OnItemHint;
  TJumpEvent OnJump;
  TZTHTMLSaveImageEvent OnHTMLSaveImage;
  TZTProgressEvent OnProgress;
  TZTReadHyperlinkEvent OnReadHyperlink;
  TZTDblClickEvent OnZTDblClick;
  TZTFImageListNeededEvent OnZTFImageListNeeded;
  TZTFControlNeededEvent OnZTFControlNeeded;
  TZTFPictureNeededEvent OnZTFPictureNeeded;
  TZTMouseEvent OnZTMouseDown, OnZTMouseUp;
  TZTMouseMoveEvent OnZTMouseMove;
  TZTRightClickEvent OnZTRightClick;
  TZTSaveComponentToFileEvent OnSaveComponentToFile;
  TZTSaveHTMLExtraEvent OnSaveHTMLExtra;
  TZTSaveImage2Event OnSaveImage2;
  TZTSaveItemToFileEvent OnSaveItemToFile;
  TZTSaveRTFExtraEvent OnSaveRTFExtra;
  platform::TNotifyEvent OnSelect;
  TZTSpellingCheckEvent OnSpellingCheck;
  TZTURLNeededEvent OnURLNeeded;
  TZTWriteHyperlinkEvent OnWriteHyperlink;
  TZTSaveParaToHTMLEvent OnSaveParaToHTML;
  TZTSmartPopupClickEvent OnSmartPopupClick;
  TZTDragDropEvent OnDragDrop;
  TZTDragOverEvent OnDragOver;
  TZTEndDragEvent OnEndDrag;
  // Hands out the hosting page-layout editor's interface (asked anew for every use).
  TZTGetNMBInterfaceEvent OnGetNimbaraInterface;
  // Set by an OnImportPicture handler: the picture it returns is unusable.
  bool CurPictureInvalid = false;
  // Copies the application's events of source (the ones a copy of a document needs to be
  // saved the same way); the others stay.
  void AssignEvents(const TCustomZentrova& source);

  // ---- Deferred events.
  // Posts the record to this viewer's window; it is fired when the message arrives (nothing
  // happens without a window).
  void PostDeferredEvent(std::unique_ptr<TZTMessageData> record);
  // The document's triple click (a press soon after a double click, or a deferred click of a
  // nested editor).
  virtual void TripleClick();
  // The platform's double click, then the document's.
  void DblClick() override;
  // The control drags of the platform (TControl::BeginDrag) fire the viewer's own OnDragDrop,
  // OnDragOver and OnEndDrag, whose sender is the viewer; the platform's events of those names
  // stay unused on a viewer.
  void DragDrop(platform::TObject* source, Integer x, Integer y) override;
  // A control drag of source over (x, y): accept is whether OnDragOver takes it (False
  // without a handler).
  void DragOver(platform::TObject* source, Integer x, Integer y, platform::TDragState state, bool& accept) override;
  void DoEndDrag(platform::TObject* target, Integer x, Integer y) override;
  // Hooks before the context menu and the smart popup button are placed (the editor moves them).
  virtual void AdjustPopupMenuPos(platform::TPoint& p) {}
  virtual void UpdateSmartPopup() {}

  // ---- Input (viewer_input.cpp). Mouse input goes to the document after (down: before) the
  // platform's handling; nothing without a style sheet. A left press starts the auto-scroll
  // timer, the release stops it; a right release opens the context menu.
  void MouseDown(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) override;
  // Sets the auto-scroll steps from how far the pointer lies outside the client area.
  void MouseMove(platform::TShiftState shift, Integer x, Integer y) override;
  void MouseUp(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) override;
  // Keyboard scrolling, then: the copy shortcut sends WM_COPY, Tab (as TabNavigation asks)
  // moves the focus among embedded items, Enter executes the focused item.
  void KeyDown(platform::Word& key, platform::TShiftState shift) override;
  // Timer 1 every 300 ms (slow) or 100 ms, unless it runs already or ZTAutoScrollEnabled is off.
  void ActivateScrollTimer(bool slow);
  void DeactivateScrollTimer();
  bool ScrollTimerActive() const { return FScrollTimerActive; }
  // Auto-scroll steps: units vertically, pixels horizontally.
  Integer VScrollDelta() const { return FVScrollDelta; }
  // A drag over the editor sets the vertical step itself (the pointer is inside the window).
  void SetVScrollDelta(Integer delta) { FVScrollDelta = delta; }
  Integer HScrollDelta() const { return FHScrollDelta; }
  // The platform's selection of the next (previous) tab stop of the form.
  void SelectNext_(bool goForward);
  // With tab navigation the viewer comes before each of its own embedded controls (from the
  // third on) and after all of them.
  void GetTabOrderList(std::vector<platform::TWinControl*>& list) override;

  void WndProc(platform::TMessage& message) override;
  void Invalidate() override;
  // The platform's update, then the hosting page-layout editor repaints; nothing while a command
  // holds the updates of its windows (UpdatesHeld).
  void Update() override;
  // A command of this viewer's document tree runs (ztstUpdatesHeld on the absolute root): what
  // its steps invalidate is painted once, when it ends.
  bool UpdatesHeld() const;
  // After the stored properties were read: palette information and formatting.
  void Loaded() override;
  // The style sheet going away clears Style.
  void Notification(platform::TComponent* component, platform::TOperation operation) override;

 protected:
  // A viewer whose document makeData creates.
  TCustomZentrova(platform::TComponent* owner, TZTDataFactory makeData);

  void Paint() override;
  void UpdateScrollBarsToClient() override;
  // The XOR image goes before the window's pixels move with the content.
  void BeforeScroll() override;
  // After a scroll: the scroll event, GenerateMouseMove, (vertically) the checkpoint-visible
  // event, RedrawAfterScroll(False); an XOR image taken away for the scroll is drawn again.
  void DoOnVScrolled() override;
  void DoOnHScrolled() override;
  // Positions go back to the start only for an empty document (a new window keeps the view).
  void ResetScrollPositions() override;
  // The palette, then the items' and the background's palette information; repaints.
  void UpdatePaletteInfo() override;
  // A playing animation takes up its timer in the new window.
  void CreateWnd() override;
  // The window's queued messages go with it, so do the deferred records posted to it, and the
  // animation's timer.
  void DestroyWnd() override;
  // Embedded controls are placed by formatting only.
  void AlignControls(platform::TControl* control, platform::TRect& rect) override {}
  // Forgets the last double click, so that the next press is no triple click.
  void ForgetDoubleClick() { FDblClickTime = 0; }

 private:
  friend class TZentrovaZTData;
  void DoFormat(bool onlyResized, bool forceFormat, bool onlyTail, bool noCaching, bool reformatting,
                bool callOnFormat);
  void SetOptionBit(TZTOptions bit, bool on) { FOptions = on ? (FOptions | bit) : (FOptions & ~bit); }
  void PaintNoStylePanel();
  void DoOnBackBitmapChange();
  // The headers and footers the RTF saving writes with the document; False when it writes none.
  bool HeaderFootersToSave(bool selectionOnly, TZTRTFHeaderFooters& held) const;
  bool SaveRTFWithHeaderFooter(platform::TStream& stream, const std::string& path, const TZTRTFHeaderFooters& held);

  // The HTML saving in progress: where its pictures go, how many were written, its options and
  // the colour of the file being written.
  std::string imgSavePrefix;
  Integer imgSaveNo = 0;
  TZTSaveOptions SaveOptions = 0;
  platform::TColor CurrentFileColor = platform::clNone;
  std::u16string FNoteText = u"?";
  TZTOptions FOptions = ZTDefaultOptions;
  TZTRTFOptions FRTFOptions = ZTDefaultRTFOptions;
  std::u16string FDelimiters = ZTDefaultDelimiters;
  Integer FMaxLength = 0;
  TCPEventKind FCPEventKind = cpeNone;
  Integer FMaxTextWidth = 0, FMinTextWidth = 0;
  Integer FLeftMargin = 5, FRightMargin = 5, FTopMargin = 5, FBottomMargin = 5;
  TZTFOptions FZTFOptions;
  TZTFWarnings FZTFWarnings;
  bool FWordWrap = true;
  std::unique_ptr<TZTDocParameters> FDocParameters;
  std::unique_ptr<IZTRTFReadProperties> FRTFReadProperties;
  TZTFReaderStyleMode FZTFTextStylesReadMode = ztf_sInsertMerge, FZTFParaStylesReadMode = ztf_sInsertMerge;
  platform::TStringList FDocProperties;
  TZTLiveSpellingMode FLiveSpellingMode = ztlspManualStart;
  TCursor FDocumentCursor = platform::crDefault;
  TZTAnimationMode FAnimationMode = ztaniManualStart;
  // The live-spelling thread of a root viewer (shared with the running worker).
  std::shared_ptr<TZTWordEnumThread> FWordEnumThread;
  std::unique_ptr<TZTSmartPopupProperties> FSmartPopupProperties;
  platform::TTextLayout FVAlign = platform::tlTop;
  TZTStyle* FStyle = nullptr;
  // Screen-compatible canvas for formatting outside painting.
  std::unique_ptr<platform::TCanvas> FMeasureCanvas;
  platform::HDC FMeasureDC = nullptr;
  // Posted deferred records not fired yet, by the number their message carries.
  struct TZTPostedEvent {
    platform::LPARAM Id;
    std::unique_ptr<TZTMessageData> Record;
  };
  std::vector<TZTPostedEvent> FDeferredEvents;
  platform::LPARAM FLastDeferredId = 0;
  // Message time of the last double click (0: none), for telling a triple click.
  platform::Cardinal FDblClickTime = 0;
  bool FScrollTimerActive = false;
  Integer FVScrollDelta = 0, FHScrollDelta = 0;
  bool FXorHiddenForScroll = false;  // BeforeScroll erased the document's XOR image
  void RestoreXorAfterScroll();
  void HandleDeferredEvent(platform::TMessage& message);
  // Pending drag records stop referring to obj (it is being freed).
  void ForgetDragObject(platform::TComponent* obj);
  // The viewer of the absolute root document (this one for a root viewer).
  TCustomZentrova* RootViewer();
  // False for a triple click's press, which goes no further.
  bool LeftButtonDown();
  void TimerScroll();
  // Timer 2: the animators count down and draw their frames.
  void TimerAnimate();
  // Clears every item's live-spelling results in the document and its nested documents.
  void ClearAllLiveSpellingResults();
  void InvalidateInplaceChain();
  void ContextPopupAt(Integer x, Integer y);
  void ContextMenuMessage(platform::TMessage& message);
  void FocusMessage(platform::TMessage& message);
  platform::LRESULT DialogCode();
  // Repaints when the selection looks different with and without the focus.
  void InvalidateForFocusColors();
};

// The viewer with its properties for applications.
class TZentrova : public TCustomZentrova {
 public:
  using TCustomZentrova::TCustomZentrova;
};

}  // namespace zt
