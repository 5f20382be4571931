// The levels of a list style: marker kind, marker text or picture, indents and numbering.
#pragma once

#include <memory>
#include <string>

#include "foundation/styles/list_marker_font.h"
#include "foundation/styles/style_items.h"
#include "platform/classes/collection.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/streams.h"

namespace zt {

using platform::Integer;

class TZTListInfo;

enum TZTListType {
  ztlstBullet,
  ztlstPicture,
  ztlstImageList,
  ztlstDecimal,
  ztlstLowerAlpha,
  ztlstUpperAlpha,
  ztlstLowerRoman,
  ztlstUpperRoman,
  ztlstImageListCounter,
  ztlstUnicodeBullet
};

// The kinds whose markers are pictures from an image list.
inline bool IsImageListKind(TZTListType t) { return t == ztlstImageList || t == ztlstImageListCounter; }

enum TZTMarkerAlignment { ztmaLeft, ztmaRight, ztmaCenter };

// What stands between a marker and the paragraph's text: a tab (the text starts at the level's
// indent, or at the next tab stop when the marker reaches it), a space, or nothing (the text
// follows the marker at once). RTF's \levelfollow 0, 1 and 2.
enum TZTMarkerFollow { ztmfTab, ztmfSpace, ztmfNothing };

enum TZTListLevelOption { ztloContinuous, ztloLevelReset, ztloLegalStyleNumbering };
using TZTListLevelOptions = TZTSet<TZTListLevelOption>;

// The document a list-style collection belongs to finds image lists by their tag.
class IZTImageListSource {
 public:
  virtual ~IZTImageListSource() = default;
  virtual platform::TCustomImageList* ZTFImageListNeeded(Integer ImageListTag) = 0;
};

// The default bullet: U+00B7 in UTF-8.
inline constexpr const char* ZTDefaultBullet = "\xC2\xB7";

class TZTListLevel : public TCollectionItem {
 public:
  explicit TZTListLevel(TCollection* collection = nullptr);
  ~TZTListLevel() override;

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // ILTag (with a document), FormatStringWCode, FormatStringCode, FormatStringCodeW.
  void DefineProperties(platform::TFiler& filer) override;

  // From another level: every field, the picture and the font by value, the image list by
  // reference.
  void Assign(const TPersistent& source) override;
  // "<kind> LeftIndent/MarkerIndent/FirstIndent".
  std::string GetDisplayName() const override;

  bool HasPicture() const;
  // Bullet, the five numbered kinds and the Unicode bullet.
  bool UsesFont() const;
  // ztlstDecimal .. ztlstImageListCounter.
  bool HasNumbering() const;
  // ztlstDecimal .. ztlstUpperRoman.
  bool HasVariableWidth() const;
  // "ol" for numbered levels, else "ul".
  std::string GetHTMLOpenTagForCSS() const;
  // "<ol>" (with the type of the lettered and Roman kinds) or "<ul>"; with UseCSS a style
  // attribute places the marker and the text relative to the previous level. XHTML 1.1 has no
  // type attribute: with XHTML the lettered and Roman kinds are given as a list-style-type.
  void HTMLOpenTag(platform::TStream& Stream, bool UseCSS, const IZTStyleSheet* ZTStyle, bool XHTML = false) const;
  void HTMLCloseTag(platform::TStream& Stream, bool UseCSS) const;
  // The indents as CSS declarations, for lists written as plain paragraphs.
  std::string GetIndentCSSForTextVersion(const IZTStyleSheet* ZTStyle) const;

  // INI form (list_style_ini.cpp) with the pattern fs. Besides the kind, indents, format strings,
  // font, picture and the two continuity flags, StartFrom, LegalStyleNumbering and the image
  // list (by component name, found again among the components of the sheet's owner) are kept.
  void SaveToINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs) const;
  void LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs);

  // Equality and closeness of two levels (used by the list styles).
  bool IsSimpleEqual(const TZTListLevel& Value) const;
  Integer SimilarityValue(const TZTListLevel& Value) const;
  // Converts the three indents from the sheet's units (nullptr: the other unit).
  void ConvertToDifferentUnits(TZTStyleUnits NewUnits, const IZTStyleSheet* ZTStyle);

  // The list style owning this level's collection, and the document of its collection.
  TZTListInfo* GetListInfo() const;
  TPersistent* GetZTData() const;

  TZTListType ListType() const { return FListType; }
  void SetListType(TZTListType value) { FListType = value; }
  // Created on first use.
  platform::TPicture* Picture();
  platform::TPicture* PictureOrNull() const { return FPicture.get(); }
  // A picture with a graphic is copied (its graphic made transparent); nullptr or an empty
  // picture frees the level's picture.
  void SetPicture(const platform::TPicture* value);
  // Not owned; dropped when the image list goes.
  platform::TCustomImageList* ImageList() const { return FImageList; }
  void SetImageList(platform::TCustomImageList* value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer value) { FImageIndex = value; }
  // UTF-8.
  const std::string& FormatString() const { return FFormatString; }
  void SetFormatString(const std::string& value) { FFormatString = value; }
  const std::u16string& FormatStringW() const { return FFormatStringW; }
  void SetFormatStringW(const std::u16string& value) { FFormatStringW = value; }
  TZTStyleLength LeftIndent() const { return FLeftIndent; }
  void SetLeftIndent(TZTStyleLength value) { FLeftIndent = value; }
  TZTStyleLength FirstIndent() const { return FFirstIndent; }
  void SetFirstIndent(TZTStyleLength value) { FFirstIndent = value; }
  TZTStyleLength MarkerIndent() const { return FMarkerIndent; }
  void SetMarkerIndent(TZTStyleLength value) { FMarkerIndent = value; }
  TZTMarkerAlignment MarkerAlignment() const { return FMarkerAlignment; }
  void SetMarkerAlignment(TZTMarkerAlignment value) { FMarkerAlignment = value; }
  TZTMarkerFollow MarkerFollow() const { return FMarkerFollow; }
  void SetMarkerFollow(TZTMarkerFollow value) { FMarkerFollow = value; }
  // Created on first use.
  TZTMarkerFont* Font();
  TZTMarkerFont* FontOrNull() const { return FFont.get(); }
  // Copies the font; nullptr frees the level's font.
  void SetFont(const platform::TFont* value);
  TZTListLevelOptions Options() const { return FOptions; }
  void SetOptions(TZTListLevelOptions value) { FOptions = value; }
  Integer StartFrom() const { return FStartFrom; }
  void SetStartFrom(Integer value) { FStartFrom = value; }

 private:
  void ReleaseImageList();
  bool FontsEqual(const TZTListLevel& Value) const;
  bool PicturesEqual(const TZTListLevel& Value) const;
  IZTImageListSource* ImageListSource() const;

  TZTListType FListType = ztlstBullet;
  std::unique_ptr<platform::TPicture> FPicture;
  platform::TCustomImageList* FImageList = nullptr;
  int FImageListKey = 0;  // our free-notification handler at FImageList
  Integer FImageIndex = 0;
  std::string FFormatString = ZTDefaultBullet;
  std::u16string FFormatStringW;
  TZTStyleLength FLeftIndent = 0;
  TZTStyleLength FFirstIndent = 10;
  TZTStyleLength FMarkerIndent = 0;
  TZTMarkerAlignment FMarkerAlignment = ztmaLeft;
  TZTMarkerFollow FMarkerFollow = ztmfTab;
  std::unique_ptr<TZTMarkerFont> FFont;
  TZTListLevelOptions FOptions{ztloContinuous, ztloLevelReset};
  Integer FStartFrom = 1;
};

// Pictures are equal when both are empty, or of the same class and size with the same saved
// bytes.
bool ZTArePicturesEqual(const platform::TPicture* a, const platform::TPicture* b);

class TZTListLevelCollection : public TCollection {
 public:
  explicit TZTListLevelCollection(TZTListInfo* owner);

  TZTListInfo* ListInfo() const { return FOwner; }
  TZTListLevel* Add() { return static_cast<TZTListLevel*>(TCollection::Add()); }
  TZTListLevel* Insert(Integer index) { return static_cast<TZTListLevel*>(TCollection::Insert(index)); }
  TZTListLevel* Items(Integer index) const { return static_cast<TZTListLevel*>(TCollection::Items(index)); }

  // Same count and every pair of levels equal.
  bool IsSimpleEqual(const TZTListLevelCollection& Value) const;
  void ConvertToDifferentUnits(TZTStyleUnits NewUnits, const IZTStyleSheet* ZTStyle);

 private:
  TZTListInfo* FOwner;
};

}  // namespace zt
