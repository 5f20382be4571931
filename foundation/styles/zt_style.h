// The style sheet: a non-visual component that owns the text, paragraph and list styles and
// the graphics interface every viewer, editor and document draws and measures through. It
// holds the viewer's colours and cursors, tab defaults, note numbering and the unit of every
// style length, converts lengths between its units, pixels, twips and points, and offers
// drawing hooks that fire an event before doing the default work.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/device_units.h"
#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/style_css.h"
#include "foundation/styles/style_items.h"
#include "foundation/styles/style_types.h"
#include "foundation/styles/tab_stops.h"
#include "foundation/styles/text_styles.h"
#include "foundation/ztf/ztf_style_refs.h"
#include "platform/classes/component.h"

namespace platform {
class TClassInfo;
class TCustomIniFile;
class TControl;
class TPicture;
}  // namespace platform

namespace zt {

class TParaInfo;
class TParaInfos;
class TZTListInfo;
class TZTListInfos;
class TZTStyleTemplate;
class TZTStyleTemplateCollection;
struct TZTCutTemplateLink;

using TZTCodePage = platform::Cardinal;

// The family's own cursor numbers besides crJumpCursor (101).
constexpr TCursor crFlipArrow = 106;
constexpr TCursor crLayingIBeam = 107;

enum TZTFieldHighlightType { ztfhNever, ztfhCurrent, ztfhAlways };
enum TZTSeqType { ztseqDecimal, ztseqLowerAlpha, ztseqUpperAlpha, ztseqLowerRoman, ztseqUpperRoman };
enum TZTSelectionMode { ztsmChar, ztsmWord, ztsmParagraph };
enum TZTSelectionStyle { ztssItems, ztssLines };
enum TZTTextBackgroundKind { zttbkSimple, zttbkItems, zttbkLines };
enum TZTLineWrapMode { ztWrapAnywhere, ztWrapSimple, ztWrapNormal };
enum TZTPageBreakType { ztpbPageBreak, ztpbSoftPageBreak };

enum TZTColoredPart { ztcpBack, ztcpText };
// A set of TZTColoredPart.
struct TZTColoredParts {
  std::uint8_t bits = 0;
  constexpr TZTColoredParts() = default;
  constexpr TZTColoredParts(std::initializer_list<TZTColoredPart> parts) {
    for (TZTColoredPart p : parts) bits |= static_cast<std::uint8_t>(1u << p);
  }
  constexpr bool Contains(TZTColoredPart p) const { return (bits >> p) & 1u; }
  friend constexpr bool operator==(TZTColoredParts, TZTColoredParts) = default;
};

// What the page-break hook asks of the document it draws into.
class IZTDrawingDocument {
 public:
  virtual ~IZTDrawingDocument() = default;
  // The width of the formatted document in pixels.
  virtual Integer GetWidth() = 0;
};

using TZTApplyStyleEvent = std::function<void(TZTStyle* sender, TCanvas* canvas, Integer styleNo, bool& doDefault)>;
using TZTAfterApplyStyleEvent = std::function<void(TZTStyle* sender, TCanvas* canvas, Integer styleNo)>;
using TZTApplyStyleColorEvent =
    std::function<void(TZTStyle* sender, TCanvas* canvas, Integer styleNo, TZTTextDrawStates drawState,
                       TZTColoredParts applyTo, bool& doDefault)>;
using TZTDrawStyleTextEvent =
    std::function<void(TZTStyle* sender, const TZTRawByteString& s, TCanvas* canvas, Integer styleNo,
                       Integer spaceBefore, Integer left, Integer top, Integer width, Integer height,
                       TZTTextDrawStates drawState, bool& doDefault)>;
using TZTStyleHoverSensitiveEvent = std::function<void(TZTStyle* sender, Integer styleNo, bool& sensitive)>;
using TZTDrawTextBackEvent =
    std::function<void(TZTStyle* sender, TCanvas* canvas, Integer styleNo, Integer left, Integer top, Integer width,
                       Integer height, TZTTextDrawStates drawState, bool& doDefault)>;
using TZTDrawCheckpointEvent =
    std::function<void(TZTStyle* sender, TCanvas* canvas, Integer x, Integer y, Integer itemNo, Integer xShift,
                       bool raiseEvent, platform::TControl* control, bool& doDefault)>;
using TZTDrawPageBreakEvent =
    std::function<void(TZTStyle* sender, TCanvas* canvas, Integer y, Integer xShift, TZTPageBreakType pageBreakType,
                       platform::TControl* control, bool& doDefault)>;
// A parent link of a template that a stream or a file brought in and that would have closed a
// circle: the template was left without parent.
using TZTStyleTemplateLinkCutEvent =
    std::function<void(TZTStyle* sender, TZTStyleTemplate* styleTemplate, TZTStyleTemplateId parentId)>;
using TZTDrawParaRectEvent =
    std::function<void(TZTStyle* sender, TCanvas* canvas, Integer paraNo, const TRect& rect, bool& doDefault)>;

// What a derived style sheet wants instead of the standard parts, given to the protected
// constructor: the item classes of the three style collections (each derived from TFontInfo,
// TParaInfo, TZTListInfo) and the graphics interface (null: the standard one).
struct TZTStyleClasses {
  const platform::TClassInfo* textStyleClass = nullptr;
  const platform::TClassInfo* paraStyleClass = nullptr;
  const platform::TClassInfo* listStyleClass = nullptr;
  std::unique_ptr<TZTGraphicInterface> graphicInterface;
};

class TZTStyle : public platform::TComponent, public IZTStyleSheet, public IZTFStyleNames {
 public:
  explicit TZTStyle(platform::TComponent* owner = nullptr);
  ~TZTStyle() override;

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // ---- Styles
  TFontInfos* TextStyles() const { return textStyles_.get(); }
  TParaInfos* ParaStyles() const { return paraStyles_.get(); }
  TZTListInfos* ListStyles() const { return listStyles_.get(); }
  // Setting copies the given collection unless it is the sheet's own.
  void SetTextStyles(const TFontInfos* value);
  void SetParaStyles(const TParaInfos* value);
  void SetListStyles(const TZTListInfos* value);
  // The item classes of the three collections (a derived sheet chooses them through
  // TZTStyleClasses).
  const platform::TClassInfo& GetTextStyleClass() const { return *textStyleClass_; }
  const platform::TClassInfo& GetParaStyleClass() const { return *paraStyleClass_; }
  const platform::TClassInfo& GetListStyleClass() const { return *listStyleClass_; }

  // Six text styles: "Normal text", "Heading", "Subheading", "Keywords", "Jump 1", "Jump 2".
  void ResetTextStyles();
  // "Paragraph Style" and "Centered".
  void ResetParaStyles();
  // Appends a default text style; its index.
  Integer AddTextStyle();
  // Frees the text style at `index`; the following ones move down. EListError for an index
  // outside the collection (the collection's error style is never freed).
  void DeleteTextStyle(Integer index);
  TColor GetHoverColor(Integer styleNo) const;
  // Whether a hyperlink of the style looks different under the mouse (then
  // OnStyleHoverSensitive may change the answer).
  bool StyleHoverSensitive(Integer styleNo);

  // ---- Published properties
  // Created on first read with the family's "bad picture"; setting null frees it (the next
  // read loads the default again), another picture is copied.
  platform::TPicture* InvalidPicture();
  void SetInvalidPicture(const platform::TPicture* value);
  // True when the picture is not the default one (only then is it stored).
  bool IsInvalidPictureStored() const;

  TColor Color() const { return color_; }
  void SetColor(TColor v) { color_ = v; }
  TColor HoverColor() const override { return hoverColor_; }
  void SetHoverColor(TColor v) { hoverColor_ = v; }
  TColor CurrentItemColor() const { return currentItemColor_; }
  void SetCurrentItemColor(TColor v) { currentItemColor_ = v; }
  TColor SelColor() const override { return selColor_; }
  void SetSelColor(TColor v) { selColor_ = v; }
  TColor SelTextColor() const override { return selTextColor_; }
  void SetSelTextColor(TColor v) { selTextColor_ = v; }
  TColor InactiveSelColor() const override { return inactiveSelColor_; }
  void SetInactiveSelColor(TColor v) { inactiveSelColor_ = v; }
  TColor InactiveSelTextColor() const override { return inactiveSelTextColor_; }
  void SetInactiveSelTextColor(TColor v) { inactiveSelTextColor_ = v; }
  TColor CheckpointColor() const { return checkpointColor_; }
  void SetCheckpointColor(TColor v) { checkpointColor_ = v; }
  TColor CheckpointEvColor() const { return checkpointEvColor_; }
  void SetCheckpointEvColor(TColor v) { checkpointEvColor_ = v; }
  TCursor JumpCursor() const { return jumpCursor_; }
  void SetJumpCursor(TCursor v) { jumpCursor_ = v; }
  bool FullRedraw() const { return fullRedraw_; }
  void SetFullRedraw(bool v) { fullRedraw_ = v; }
  Integer SpacesInTab() const { return spacesInTab_; }
  void SetSpacesInTab(Integer v) { spacesInTab_ = v; }
  TZTStyleLength DefTabWidth() const { return defTabWidth_; }
  void SetDefTabWidth(TZTStyleLength v) { defTabWidth_ = v; }
  TColor PageBreakColor() const { return pageBreakColor_; }
  void SetPageBreakColor(TColor v) { pageBreakColor_ = v; }
  TColor SoftPageBreakColor() const { return softPageBreakColor_; }
  void SetSoftPageBreakColor(TColor v) { softPageBreakColor_ = v; }
  TColor LiveSpellingColor() const { return liveSpellingColor_; }
  void SetLiveSpellingColor(TColor v) { liveSpellingColor_ = v; }
  TColor FieldHighlightColor() const { return fieldHighlightColor_; }
  void SetFieldHighlightColor(TColor v) { fieldHighlightColor_ = v; }
  TColor DisabledFontColor() const override { return disabledFontColor_; }
  void SetDisabledFontColor(TColor v) { disabledFontColor_ = v; }
  TZTFieldHighlightType FieldHighlightType() const { return fieldHighlightType_; }
  void SetFieldHighlightType(TZTFieldHighlightType v) { fieldHighlightType_ = v; }
  TZTSeqType FootnoteNumbering() const { return footnoteNumbering_; }
  void SetFootnoteNumbering(TZTSeqType v) { footnoteNumbering_ = v; }
  TZTSeqType EndnoteNumbering() const { return endnoteNumbering_; }
  void SetEndnoteNumbering(TZTSeqType v) { endnoteNumbering_ = v; }
  bool FootnotePageReset() const { return footnotePageReset_; }
  void SetFootnotePageReset(bool v) { footnotePageReset_ = v; }
  Integer DefUnicodeStyle() const { return defUnicodeStyle_; }
  void SetDefUnicodeStyle(Integer v) { defUnicodeStyle_ = v; }
  TZTCodePage DefCodePage() const { return defCodePage_; }
  void SetDefCodePage(TZTCodePage v) { defCodePage_ = v; }
  bool UseSound() const { return useSound_; }
  void SetUseSound(bool v) { useSound_ = v; }
  TZTSelectionMode SelectionMode() const { return selectionMode_; }
  void SetSelectionMode(TZTSelectionMode v) { selectionMode_ = v; }
  TZTSelectionStyle SelectionStyle() const { return selectionStyle_; }
  void SetSelectionStyle(TZTSelectionStyle v) { selectionStyle_ = v; }
  TZTTextBackgroundKind TextBackgroundKind() const { return textBackgroundKind_; }
  void SetTextBackgroundKind(TZTTextBackgroundKind v) { textBackgroundKind_ = v; }
  TCursor LineSelectCursor() const { return lineSelectCursor_; }
  void SetLineSelectCursor(TCursor v) { lineSelectCursor_ = v; }
  TColor FloatingLineColor() const { return floatingLineColor_; }
  void SetFloatingLineColor(TColor v) { floatingLineColor_ = v; }
  TColor SpecialCharactersColor() const { return specialCharactersColor_; }
  void SetSpecialCharactersColor(TColor v) { specialCharactersColor_ = v; }
  TZTLineWrapMode LineWrapMode() const { return lineWrapMode_; }
  void SetLineWrapMode(TZTLineWrapMode v) { lineWrapMode_ = v; }
  TZTStyleTemplateCollection* StyleTemplates() const { return styleTemplates_.get(); }
  // Copies the given templates (new identifiers, parents kept by position).
  void SetStyleTemplates(const TZTStyleTemplateCollection* value);
  TZTStyleUnits Units() const override { return units_; }
  // Only sets the unit; ConvertToDifferentUnits converts the lengths as well.
  void SetUnits(TZTStyleUnits v) { units_ = v; }

  TZTApplyStyleEvent OnApplyStyle;
  TZTAfterApplyStyleEvent OnAfterApplyStyle;
  TZTApplyStyleColorEvent OnApplyStyleColor;
  TZTDrawStyleTextEvent OnDrawStyleText;
  TZTStyleHoverSensitiveEvent OnStyleHoverSensitive;
  TZTDrawTextBackEvent OnDrawTextBack;
  TZTDrawCheckpointEvent OnDrawCheckpoint;
  TZTDrawPageBreakEvent OnDrawPageBreak;
  TZTDrawParaRectEvent OnDrawParaBack;
  TZTStyleTemplateLinkCutEvent OnStyleTemplateLinkCut;

  // ---- Public members
  // New text styles made in the sheet get Unicode = this; True after construction.
  bool DefaultUnicodeStyles() const override { return defaultUnicodeStyles_; }
  void SetDefaultUnicodeStyles(bool v) { defaultUnicodeStyles_ = v; }
  TZTGraphicInterface* GraphicInterface() const { return graphicInterface_.get(); }
  // Set by the drawing hooks just before they fire an event: what is being drawn. ZTData names
  // the document only while it is drawn (TZTStyleDrawnDocument); nullptr otherwise.
  Integer ItemNo = 0;
  Integer OffsetInItem = 0;
  platform::TPersistent* ZTData = nullptr;

  // ---- Drawing hooks (each fires its event first; the default runs while DoDefault holds)
  void ApplyStyle(TCanvas* canvas, Integer styleNo, TZTBiDiMode defBiDiMode, bool canUseCustomPPI,
                  TZTExtraFontInfo* extraFontInfo, bool ignoreSubSuperScript, bool toFormatCanvas);
  void ApplyStyleColor(TCanvas* canvas, Integer styleNo, TZTTextDrawStates drawState, bool printing,
                       TZTColorMode colorMode);
  void ApplyStyleBackColor(TCanvas* canvas, Integer styleNo, TZTTextDrawStates drawState, bool printing,
                           TZTColorMode colorMode);
  void ApplyStyleTextColor(TCanvas* canvas, Integer styleNo, TZTTextDrawStates drawState, bool printing,
                           TZTColorMode colorMode);
  void DrawStyleText(const TZTRawByteString& s, TCanvas* canvas, Integer itemNo, Integer offsetInItem,
                     Integer styleNo, platform::TPersistent* zTData, Integer spaceBefore, Integer left, Integer top,
                     Integer width, Integer height, Integer baseLine, TZTTextDrawStates drawState, bool printing,
                     bool previewCorrection, TZTColorMode colorMode, TZTBiDiMode defBiDiMode, TCanvas* refCanvas);
  // In simple background mode the background is filled even when the handler refuses.
  void DrawTextBack(TCanvas* canvas, Integer itemNo, Integer styleNo, platform::TPersistent* zTData, Integer left,
                    Integer top, Integer width, Integer height, TZTTextDrawStates drawState, bool printing,
                    TZTColorMode colorMode);
  void DrawCheckpoint(TCanvas* canvas, Integer x, Integer y, Integer areaLeft, Integer width,
                      platform::TPersistent* zTData, Integer itemNo, Integer xShift, bool raiseEvent,
                      platform::TControl* control);
  // The line runs to the document's width (IZTDrawingDocument of zTData; 0 without it).
  void DrawPageBreak(TCanvas* canvas, Integer y, Integer xShift, TZTPageBreakType pageBreakType,
                     platform::TControl* control, platform::TPersistent* zTData, Integer itemNo);
  void DrawParaBack(TCanvas* canvas, Integer paraNo, const TRect& rect, bool printing, TZTColorMode colorMode);

  // The next tab position right of x (left of it for right-to-left paragraphs), in device
  // pixels of sad, with its leader and alignment.
  void GetNextTab(Integer paraNo, Integer x, const TZTScreenAndDevice& sad, Integer& position, std::string& leader,
                  TZTTabAlign& align, TZTBiDiMode defBiDiMode, Integer leftIndent, Integer rightIndent);
  // The default tab stop GetNextTab takes right of x when the paragraph's own stops are passed.
  Integer GetNextDefaultTab(Integer x, const TZTScreenAndDevice& sad, bool rightToLeft, Integer leftIndent,
                            Integer rightIndent) const;

  // ---- Units and conversions. Results are rounded to the nearest integer (halves to even);
  // those marked "never 0" give 1 or -1 for a non-zero value that would round to 0.
  Integer GetAsPixels(TZTStyleLength value) const override;
  static Integer GetAsPixelsEx(TZTStyleLength value, TZTStyleUnits units);
  // With a null sad the same as GetAsPixels.
  Integer GetAsDevicePixelsX(TZTStyleLength value, const TZTScreenAndDevice* sad) const;
  Integer GetAsDevicePixelsY(TZTStyleLength value, const TZTScreenAndDevice* sad) const;
  Integer GetAsTwips(TZTStyleLength value) const override;
  static Integer GetAsTwipsEx(TZTStyleLength value, TZTStyleUnits units);
  Extended GetAsPoints(TZTStyleLength value) const;
  // A length of this sheet in `units`.
  TZTStyleLength GetAsDifferentUnits(TZTStyleLength value, TZTStyleUnits units) const override;
  // A length in `units` in this sheet's units.
  TZTStyleLength DifferentUnitsToUnits(TZTStyleLength value, TZTStyleUnits units) const;
  TZTStyleLength TwipsToUnits(Integer value) const;
  static TZTStyleLength TwipsToUnitsEx(Integer value, TZTStyleUnits units);
  TZTStyleLength PixelsToUnits(Integer value) const;
  static TZTStyleLength PixelsToUnitsEx(Integer value, TZTStyleUnits units);
  static Integer PixelsToTwips(Integer value);
  static Integer TwipsToPixels(Integer value);
  Extended GetAsZTUnits(TZTStyleLength value, TZTUnits ztUnits) const;
  static Extended GetAsZTUnitsEx(TZTStyleLength value, TZTStyleUnits units, TZTUnits ztUnits);
  TZTStyleLength ZTUnitsToUnits(Extended value, TZTUnits ztUnits) const;
  static TZTStyleLength ZTUnitsToUnitsEx(Extended value, TZTStyleUnits units, TZTUnits ztUnits);
  static Integer ZTUnitsToPixels(Extended value, TZTUnits ztUnits);
  static Extended PixelsToZTUnits(Integer value, TZTUnits ztUnits);
  // Converts every length of the sheet and its styles into newUnits, then sets Units.
  void ConvertToDifferentUnits(TZTStyleUnits newUnits);
  void ConvertToTwips() { ConvertToDifferentUnits(ztstuTwips); }
  void ConvertToPixels() { ConvertToDifferentUnits(ztstuPixels); }

  // ---- INI file and registry form (style_sheet_ini.cpp)
  // SaveToINI erases the section, then writes the sheet's keys that differ from their
  // defaults, the paragraph, text and list styles and the style templates. LoadFromINI reads
  // them back (the section is not erased first); what is missing reads as its default.
  void SaveToINI(platform::TCustomIniFile& ini, const std::string& Section) const;
  void LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section);
  // The same on the named INI file (written once at the end, through a temporary file).
  void SaveINI(const std::string& FileName, const std::string& Section) const;
  void LoadINI(const std::string& FileName, const std::string& Section);
  // The same on the settings store's key BaseKey, section "ZTStyle".
  void SaveReg(const std::string& BaseKey) const;
  void LoadReg(const std::string& BaseKey);

  // ---- CSS (style_sheet_css.cpp)
  // The style block: the text styles, then the paragraph styles (see style_css.h).
  void SaveCSSToStream(platform::TStream& Stream, TZTSaveCSSOptions AOptions) const;
  // The block as a file (replaced whole through a temporary file); False on any failure.
  bool SaveCSS(const std::string& FileName, TZTSaveCSSOptions AOptions) const;
  // A length of the sheet as a CSS length ("12px", "10.5pt").
  std::string GetCSSSize(TZTStyleLength Value) const;

  // ---- Component
  // Links the style templates read from a stream (reporting cut links).
  void Loaded() override;
  void Notification(platform::TComponent* component, platform::TOperation operation) override;

  // ---- Style names for the native format
  int TextStyleCount() const override;
  std::u16string TextStyleName(int index) const override;
  int ParaStyleCount() const override;
  std::u16string ParaStyleName(int index) const override;

 protected:
  TZTStyle(platform::TComponent* owner, TZTStyleClasses classes);

 private:
  // Makes the standard graphics interface when none was given.
  void CreateGraphicInterface();
  void LoadDefaultInvalidPicture();
  void ReportCutLinks(const std::vector<TZTCutTemplateLink>& cut);

  std::unique_ptr<TZTGraphicInterface> graphicInterface_;
  const platform::TClassInfo* textStyleClass_ = nullptr;
  const platform::TClassInfo* paraStyleClass_ = nullptr;
  const platform::TClassInfo* listStyleClass_ = nullptr;

  bool defaultUnicodeStyles_ = true;
  std::unique_ptr<platform::TPicture> invalidPicture_;
  bool invalidPictureCustom_ = false;
  TColor color_ = platform::clWindow;
  TColor hoverColor_ = platform::clNone;
  TColor currentItemColor_ = platform::clNone;
  TColor selColor_ = platform::clHighlight;
  TColor selTextColor_ = platform::clHighlightText;
  TColor inactiveSelColor_ = platform::clHighlight;
  TColor inactiveSelTextColor_ = platform::clHighlightText;
  TColor checkpointColor_ = platform::clGreen;
  TColor checkpointEvColor_ = platform::clLime;
  TCursor jumpCursor_ = crJumpCursor;
  std::unique_ptr<TFontInfos> textStyles_;
  std::unique_ptr<TParaInfos> paraStyles_;
  std::unique_ptr<TZTListInfos> listStyles_;
  std::unique_ptr<TZTStyleTemplateCollection> styleTemplates_;
  bool fullRedraw_ = false;
  Integer spacesInTab_ = 0;
  TZTStyleLength defTabWidth_ = 48;
  TColor pageBreakColor_ = platform::clBtnShadow;
  TColor softPageBreakColor_ = platform::clBtnFace;
  TColor liveSpellingColor_ = platform::clRed;
  TColor fieldHighlightColor_ = platform::clBtnFace;
  TColor disabledFontColor_ = platform::clNone;
  TZTFieldHighlightType fieldHighlightType_ = ztfhCurrent;
  TZTSeqType footnoteNumbering_ = ztseqDecimal;
  TZTSeqType endnoteNumbering_ = ztseqLowerRoman;
  bool footnotePageReset_ = true;
  Integer defUnicodeStyle_ = -1;
  TZTCodePage defCodePage_ = 0;
  bool useSound_ = true;
  TZTSelectionMode selectionMode_ = ztsmWord;
  TZTSelectionStyle selectionStyle_ = ztssItems;
  TZTTextBackgroundKind textBackgroundKind_ = zttbkItems;
  TCursor lineSelectCursor_ = crFlipArrow;
  TColor floatingLineColor_ = 0xBDA28A;
  TColor specialCharactersColor_ = platform::clNone;
  TZTLineWrapMode lineWrapMode_ = ztWrapNormal;
  TZTStyleUnits units_ = ztstuPixels;
};

// Names `data` as the sheet's ZTData for the life of the scope, then puts back what was there:
// handlers of the drawing events learn which document is drawn, and the sheet, which is shared
// by many documents and outlives them, never keeps one past the drawing that named it.
class TZTStyleDrawnDocument {
 public:
  TZTStyleDrawnDocument(TZTStyle& style, platform::TPersistent* data) : style_(style), saved_(style.ZTData) {
    style.ZTData = data;
  }
  ~TZTStyleDrawnDocument() { style_.ZTData = saved_; }
  TZTStyleDrawnDocument(const TZTStyleDrawnDocument&) = delete;
  TZTStyleDrawnDocument& operator=(const TZTStyleDrawnDocument&) = delete;

 private:
  TZTStyle& style_;
  platform::TPersistent* const saved_;
};

// Registers the style sheet and its style classes for streams.
void RegisterStyleSheetClasses();

// value ÷ CanvasScaleFactor to the nearest integer (halves to even) when scaled.
Integer DivideByCanvasScale(Integer value, bool scaled);
// value × CanvasScaleFactor when scaled.
platform::Int64 MultiplyByCanvasScale(Integer value, bool scaled);

}  // namespace zt
