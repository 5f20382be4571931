// Text styles: how a run of text looks (font, colours, hyperlink look, underline, shift,
// scale, direction, protection), their collection with its error style and searches, and the
// application of a style to a canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/device_units.h"
#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/style_items.h"
#include "platform/gdi/gdi_types.h"
#include "platform/graphics/graphics_objects.h"

namespace platform {
class TStream;
}

namespace zt {

class TZTStyle;
class TZTIntegerList;
class TCustomZTRTFTables;
using TZTRawByteString = std::string;
// A cursor number of the screen's cursor table.
using TCursor = std::int16_t;

enum TZTUnderlineType {
  ztutNormal, ztutThick, ztutDouble, ztutDotted, ztutThickDotted, ztutDashed, ztutThickDashed,
  ztutLongDashed, ztutThickLongDashed, ztutDashDotted, ztutThickDashDotted, ztutDashDotDotted,
  ztutThickDashDotDotted
};
enum TZTHoverEffect { ztheUnderline };
using TZTHoverEffects = TZTSet<TZTHoverEffect>;
enum TZTFontStyle { ztfsOverline, ztfsAllCaps };
using TZTFontStyleEx = TZTSet<TZTFontStyle>;
enum TZTProtectOption {
  ztprStyleProtect, ztprStyleSplitProtect, ztprModifyProtect, ztprDeleteProtect, ztprConcateProtect,
  ztprZTFInsertProtect, ztprDoNotAutoSwitch, ztprParaStartProtect, ztprSticking, ztprSticking2,
  ztprSticking3, ztprStickToTop, ztprStickToBottom
};
using TZTProtectOptions = TZTSet<TZTProtectOption>;
enum TZTTextOption { ztteoHTMLCode, ztteoRTFCode, ztteoHidden };
using TZTTextOptions = TZTSet<TZTTextOption>;
enum TZTSubSuperScriptType { ztsssNormal, ztsssSubscript, ztsssSuperScript };

// Size data computed by the caller for subscript and superscript text.
struct TZTExtraFontInfo {
  Integer ScriptHeight = 0;  // font height for subscript / superscript text
};
using PZTExtraFontInfo = TZTExtraFontInfo*;

constexpr TCursor crJumpCursor = 101;

class TCustomZTFontInfo : public TCustomZTInfo {
 public:
  explicit TCustomZTFontInfo(TCollection* collection = nullptr);

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // From a text style: every text property and the common ones; from a TFont: FontName,
  // Size, Color, Style, Charset. Anything else: EConvertError.
  void Assign(const TPersistent& source) override;
  void Assign(const platform::TFont& font);
  // Sets the font's Name, Size, Color, Style and Charset.
  void AssignTo(platform::TFont& font) const;
  // Copies the properties named in Props (not Unicode, NextStyleNo, BaseStyleNo).
  void AssignSelectedProperties(const TCustomZTFontInfo& Source, TZTFontInfoProperties Props);

  bool IsSimpleEqual(const TCustomZTInfo& Value, bool IgnoreReferences, bool IgnoreID) const override;
  platform::Integer SimilarityValue(const TCustomZTInfo& Value) const override;
  void ConvertToDifferentUnits(TZTStyleUnits NewUnits) override;
  // Every property outside IgnoreList equal.
  virtual bool IsEqual(const TCustomZTFontInfo& Value, TZTFontInfoProperties IgnoreList) const;

  // ---- Applying to a canvas
  void AssignToLogFont(platform::LOGFONTW& LogFont, TCanvas* Canvas, bool CanUseCustomPPI, bool ExcludeUnderline,
                       bool ToFormatCanvas) const;
  // Sets the canvas font (and direction) for this style.
  void Apply(TCanvas* Canvas, TZTBiDiMode DefBiDiMode, bool CanUseCustomPPI, const TZTExtraFontInfo* ExtraFontInfo,
             bool IgnoreSubSuperScript, bool ToFormatCanvas, TZTGraphicInterface* GraphicInterface) const;
  void ApplyBiDiMode(TCanvas* Canvas, TZTBiDiMode DefBiDiMode, bool ToFormatCanvas,
                     TZTGraphicInterface* GraphicInterface) const;
  // The character extra ApplyBiDiMode sets: the character spacing in pixels when neither the
  // style nor DefBiDiMode gives a direction, otherwise 0.
  platform::Integer TextCharacterExtra(TZTBiDiMode DefBiDiMode, bool ToFormatCanvas) const;
  // The font height of subscript / superscript text for the canvas font; 0 for normal text.
  platform::Integer GetScriptHeight(TCanvas* Canvas, TZTGraphicInterface* GraphicInterface) const;
  // Text colour and background for a draw state (ZTStyle gives the selection, hover and
  // disabled colours; it may be nullptr for the plain cases).
  void ApplyColor(TCanvas* Canvas, const IZTStyleSheet* ZTStyle, TZTTextDrawStates DrawState, bool Printing,
                  TZTColorMode ColorMode) const;
  void ApplyTextColor(TCanvas* Canvas, const IZTStyleSheet* ZTStyle, TZTTextDrawStates DrawState, bool Printing,
                      TZTColorMode ColorMode) const;
  void ApplyBackColor(TCanvas* Canvas, const IZTStyleSheet* ZTStyle, TZTTextDrawStates DrawState, bool Printing,
                      TZTColorMode ColorMode) const;

  // ---- Properties
  TZTBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TZTBiDiMode v) { FBiDiMode = v; }
  bool Jump() const { return FJump; }
  void SetJump(bool v) { FJump = v; }
  TCursor JumpCursor() const { return FJumpCursor; }
  void SetJumpCursor(TCursor v) { FJumpCursor = v; }
  const std::string& FontName() const { return FFontName; }
  void SetFontName(const std::string& v) { FFontName = v; }
  // The font's family class as the document declares it (FF_ROMAN, FF_SWISS, FF_MODERN, ...; 0
  // for none): a face name that is not installed is drawn in an installed face of that class.
  // It goes with the font name: compared and copied with it.
  platform::Byte FamilyClass() const { return FFamilyClass; }
  void SetFamilyClass(platform::Byte v) { FFamilyClass = static_cast<platform::Byte>(v & 0xF0); }
  platform::Integer Size() const { return FSize; }
  void SetSize(platform::Integer v) { FSize = v; }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; }
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor v) { FBackColor = v; }
  TColor HoverColor() const { return FHoverColor; }
  void SetHoverColor(TColor v) { FHoverColor = v; }
  TColor HoverBackColor() const { return FHoverBackColor; }
  void SetHoverBackColor(TColor v) { FHoverBackColor = v; }
  TColor UnderlineColor() const { return FUnderlineColor; }
  void SetUnderlineColor(TColor v) { FUnderlineColor = v; }
  TColor HoverUnderlineColor() const { return FHoverUnderlineColor; }
  void SetHoverUnderlineColor(TColor v) { FHoverUnderlineColor = v; }
  TZTUnderlineType UnderlineType() const { return FUnderlineType; }
  void SetUnderlineType(TZTUnderlineType v) { FUnderlineType = v; }
  TZTHoverEffects HoverEffects() const { return FHoverEffects; }
  void SetHoverEffects(TZTHoverEffects v) { FHoverEffects = v; }
  platform::TFontStyles Style() const { return FStyle; }
  void SetStyle(platform::TFontStyles v) { FStyle = v; }
  TZTFontStyleEx StyleEx() const { return FStyleEx; }
  void SetStyleEx(TZTFontStyleEx v) { FStyleEx = v; }
  platform::Integer VShift() const { return FVShift; }
  void SetVShift(platform::Integer v) { FVShift = v; }
  platform::Byte Charset() const { return FCharset; }
  void SetCharset(platform::Byte v) { FCharset = v; }
  TZTProtectOptions Protection() const { return FProtection; }
  void SetProtection(TZTProtectOptions v) { FProtection = v; }
  TZTTextOptions Options() const { return FOptions; }
  void SetOptions(TZTTextOptions v) { FOptions = v; }
  platform::Integer CharScale() const { return FCharScale; }
  void SetCharScale(platform::Integer v) { FCharScale = v; }
  TZTStyleLength CharSpacing() const { return FCharSpacing; }
  void SetCharSpacing(TZTStyleLength v) { FCharSpacing = v; }
  TZTSubSuperScriptType SubSuperScriptType() const { return FSubSuperScriptType; }
  void SetSubSuperScriptType(TZTSubSuperScriptType v) { FSubSuperScriptType = v; }

  void DefineProperties(platform::TFiler& filer) override;

  // ---- INI form (text_style_ini.cpp): the common keys, then the text keys with the pattern fs.
  // When the Jump key is missing, Jump and JumpCursor take JumpByDefault and DefJumpCursor.
  virtual void SaveToINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs) const;
  virtual void LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs,
                           bool JumpByDefault, TCursor DefJumpCursor);

  // ---- CSS output (text_style_css.cpp)
  // The declarations of this style, each only where it differs from BaseStyle (all of them
  // without one), one per line with Multiline. Font names in UTF-8 with UTF8, else in the
  // system code page.
  virtual void SaveCSSToStream(platform::TStream& Stream, const TCustomZTFontInfo* BaseStyle, bool Multiline,
                               bool UTF8) const;
  // The text-decoration value ("underline", "line-through", "overline" or "none"); in the
  // hover state the hover-underline effect counts as an underline.
  std::string CSSTextDecoration(bool Hover) const;
  // The bottom border standing for a custom underline (kind, width, colour), or "" when the
  // style has none; in the hover state HoverUnderlineColor replaces UnderlineColor.
  std::string CSSCustomUnderline(bool Hover) const;

  // ---- RTF output (text_style_rtf.cpp)
  // The style's character formatting as RTF control words: font (StyleToFont[StyleNo]),
  // effects, shift, scale, spacing, direction, language, hidden, size, back and text colours.
  // A font or colour the tables lack is written as the default entry.
  void SaveRTFToStream(platform::TStream& Stream, Integer StyleNo, const TZTIntegerList* StyleToFont,
                       TCustomZTRTFTables* RTFTables) const;

 protected:
  using TCustomZTInfo::AssignTo;
  // The same font name (in any case) and family class.
  bool SameFace(const TCustomZTFontInfo& Other) const;
  // The resolution fonts are sized for when a custom one may be used: the collection's
  // PixelsPerInch (0 for none).
  platform::Integer CustomPixelsPerInch() const;

  TZTBiDiMode FBiDiMode = ztbdUnspecified;
  bool FJump = false;
  TCursor FJumpCursor = crJumpCursor;
  std::string FFontName = "Arial";
  platform::Byte FFamilyClass = 0;  // FF_DONTCARE
  platform::Integer FSize = 10;
  TColor FColor = platform::clWindowText;
  TColor FBackColor = platform::clNone;
  TColor FHoverColor = platform::clNone;
  TColor FHoverBackColor = platform::clNone;
  TColor FUnderlineColor = platform::clNone;
  TColor FHoverUnderlineColor = platform::clNone;
  TZTUnderlineType FUnderlineType = ztutNormal;
  TZTHoverEffects FHoverEffects;
  platform::TFontStyles FStyle;
  TZTFontStyleEx FStyleEx;
  platform::Integer FVShift = 0;
  platform::Byte FCharset = 1;  // DEFAULT_CHARSET
  TZTProtectOptions FProtection;
  TZTTextOptions FOptions;
  platform::Integer FCharScale = 100;
  TZTStyleLength FCharSpacing = 0;
  TZTSubSuperScriptType FSubSuperScriptType = ztsssNormal;
};

class TFontInfo : public TCustomZTFontInfo {
 public:
  explicit TFontInfo(TCollection* collection = nullptr);

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  void Assign(const TPersistent& source) override;
  using TCustomZTFontInfo::Assign;
  bool IsSimpleEqual(const TCustomZTInfo& Value, bool IgnoreReferences, bool IgnoreID) const override;
  bool IsSimpleEqualEx(TCustomZTInfo& Value, const TZTIntegerList& Mapping) const override;
  bool IsEqual(const TCustomZTFontInfo& Value, TZTFontInfoProperties IgnoreList) const override;
  void GetStyleReferences(std::vector<TZTStyleReference>& refs) override;
  // Map stages: same Jump and Unicode, same Jump, same Unicode, all.
  platform::Integer MergeMapStageCount() const override { return 4; }
  bool IsMergeMapCandidate(const TCustomZTInfo& existing, platform::Integer stage) const override;
  // Unmarks the properties of PossibleProps whose value equals Source's.
  void ExcludeUnmodifiedProperties(const TCustomZTFontInfo& Source, TZTFontInfoProperties PossibleProps);

  // Draws one run of text in this style (defined with the text run drawing).
  virtual void Draw(const TZTRawByteString& s, TCanvas* Canvas, Integer ThisStyleNo, Integer SpaceAtLeft, Integer Left,
                    Integer Top, Integer Width, Integer Height, Integer BaseLine, TZTStyle* ZTStyle,
                    TZTTextDrawStates DrawState, bool Printing, bool PreviewCorrection, TZTColorMode ColorMode,
                    TZTBiDiMode DefBiDiMode, TCanvas* RefCanvas, TZTGraphicInterface* GraphicInterface);
  // The run rotated for vertical layout (defined with the text run drawing).
  void DrawVertical(const TZTRawByteString& s, TCanvas* Canvas, Integer ThisStyleNo, Integer SpaceBefore,
                    Integer Left, Integer Top, Integer Width, Integer Height, TZTStyle* ZTStyle,
                    TZTTextDrawStates DrawState);

  // Adds NextStyleNo, Unicode and the modified-property sets.
  void SaveToINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs) const override;
  void LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs,
                   bool JumpByDefault, TCursor DefJumpCursor) override;

  bool Unicode() const { return FUnicode; }
  void SetUnicode(bool v) { FUnicode = v; FUnicodeFromCollection = false; }
  platform::Integer NextStyleNo() const { return FNextStyleNo; }
  void SetNextStyleNo(platform::Integer v) { FNextStyleNo = v; }
  TZTFontInfoProperties1 ModifiedProperties1() const { return FModifiedProperties1; }
  void SetModifiedProperties1(TZTFontInfoProperties1 v) { FModifiedProperties1 = v * ZTFontInfoProperties1Range; }
  TZTFontInfoProperties2 ModifiedProperties2() const { return FModifiedProperties2; }
  void SetModifiedProperties2(TZTFontInfoProperties2 v) { FModifiedProperties2 = v * ZTFontInfoProperties2Range; }

 protected:
  friend class TFontInfos;
  bool FUnicode = true;
  platform::Integer FNextStyleNo = -1;
  TZTFontInfoProperties1 FModifiedProperties1;
  TZTFontInfoProperties2 FModifiedProperties2;
  // Unicode still waits for the collection's default (set when the item joins one).
  bool FUnicodeFromCollection = true;
};

// The error style: in no collection, but knows its style sheet.
class TErrFontInfo : public TFontInfo {
 public:
  explicit TErrFontInfo(IZTStyleSheet* ZTStyle) : FZTStyle(ZTStyle) {}
  IZTStyleSheet* GetZTStyle() const override { return FZTStyle; }

 private:
  IZTStyleSheet* FZTStyle;
};

class TFontInfos : public TCustomZTInfos {
 public:
  // The items are of `itemClass` (TFontInfo or a class derived from it).
  TFontInfos(const platform::TClassInfo& itemClass, TPersistent* owner);
  explicit TFontInfos(TPersistent* owner) : TFontInfos(TFontInfo::StaticClassInfo(), owner) {}
  ~TFontInfos() override;

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // A style with the defaults, appended.
  TFontInfo* Add();
  TFontInfo* AddFont(const std::string& Name, Integer Size, TColor Color, TColor BackColor, platform::TFontStyles Style);
  TFontInfo* AddFontEx(const std::string& Name, Integer Size, TColor Color, TColor BackColor,
                       platform::TFontStyles Style, platform::Byte Charset);
  // The style at Index; the error style for an index outside the collection.
  TFontInfo* Items(Integer Index) const;
  TFontInfo* operator[](Integer Index) const { return Items(Index); }

  // The error style (made on first use: a copy of style 0, white on red). EInvalidCast when
  // the owner is not a style sheet.
  TFontInfo* InvalidItem() const;
  // Copies value into the error style (unless it is the error style).
  void SetInvalidItem(const TFontInfo* value);
  // The error style when it was made, else nullptr.
  TFontInfo* InvalidItemIfMade() const { return FInvalidItem.get(); }

  // Index of a style differing from style BaseStyle only in the respect named; -1 for none.
  Integer FindSuchStyle(Integer BaseStyle, const TFontInfo& Style, TZTFontInfoProperties Mask) const;
  Integer FindStyleWithFont(Integer BaseStyle, const platform::TFont& Font) const;
  Integer FindStyleWithFontSize(Integer BaseStyle, Integer Size) const;
  Integer FindStyleWithColor(Integer BaseStyle, TColor Color, TColor BackColor) const;
  Integer FindStyleWithFontName(Integer BaseStyle, const std::string& FontName) const;
  Integer FindStyleWithCharset(Integer BaseStyle, platform::Byte Charset) const;
  Integer FindStyleWithFontStyle(Integer BaseStyle, platform::TFontStyles Value, platform::TFontStyles Mask) const;

  // "FontsCount" (always), then style i with the pattern "Font%s<i>". Loading clears the
  // collection and reads FontsCount styles (6 without the key; at most the section's key count);
  // styles 4 and 5 are hyperlinks by default, with DefJumpCursor.
  void SaveToINI(platform::TCustomIniFile& ini, const std::string& Section) const;
  void LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section, TCursor DefJumpCursor);

  // When not 0, fonts that may use a custom resolution are sized for this one.
  Integer PixelsPerInch = 0;

 protected:
  void Notify(TCollectionItem* item, platform::TCollectionNotification action) override;

 private:
  template <class Match>
  Integer FindStyle(Integer BaseStyle, TZTFontInfoProperties ignore, Match match) const;

  mutable std::unique_ptr<TFontInfo> FInvalidItem;  // made on first use
};

// Registers the text style classes for streams.
void RegisterTextStyleClasses();

}  // namespace zt
