// Skins for the page-layout editor's page controls: a skin manager holds named skins; a skin
// holds fonts and pictures per control state (elements) and schemes that say which element
// draws which part of a scroll bar, a tab set or a framed box.
//
// What holds: every index a scheme keeps is a position in its skin's Elements (FntTab: in
// Fonts), -1 meaning none; a lookup never trusts an index (an index outside its collection
// gives nil), so skins read from outside streams cannot make a control read past a list.
// Any change of a font, element, scheme or of the current skin repaints every control of the
// application (skin -> manager -> all forms of the screen).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/enum_set.h"

namespace nmb {

using platform::Integer;

// The state set that skinned painting and the owner-draw events of page controls receive.
enum TNMBDrawState { nmbdsHot, nmbdsDown, nmbdFocused, nmbdsEnabled };
using TNMBDrawStates = platform::TEnumSet<TNMBDrawState>;
TNMBDrawStates NMBDrawState(bool Hot, bool Down, bool Focused, bool Enabled);

class TNMBSkin;
class TNMBSkinManager;

// The five states a font or picture of a skin exists for.
enum TNMBSkinState { nmbssNormal, nmbssHot, nmbssDown, nmbssDisabled, nmbssFocused };

// A collection owned by a skin (or, for the skins, by the manager); it tells its owner's
// InvalidateAll when an item changes and names new items "<prefix><index>".
class TNMBSkinOwnedCollection : public platform::TCollection {
 public:
  TNMBSkinOwnedCollection(const platform::TClassInfo& itemClass, platform::TPersistent* owner, std::string prefix);
  // Repaints through the owning skin or manager (nothing without one).
  void InvalidateOwner() const;

 protected:
  void Notify(platform::TCollectionItem* item, platform::TCollectionNotification action) override;

 private:
  std::string FPrefix;
};

// A collection item with a Name whose setter and every other change repaint.
class TNMBSkinItem : public platform::TCollectionItem {
 public:
  explicit TNMBSkinItem(platform::TCollection* collection = nullptr) : TCollectionItem(collection) {}
  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& v) {
    FName = v;
    Repaint();
  }
  std::string GetDisplayName() const override { return FName; }

 protected:
  void Repaint() const;

 private:
  std::string FName;
};

class TNMBSkinFont : public TNMBSkinItem {
 public:
  explicit TNMBSkinFont(platform::TCollection* collection = nullptr);
  ~TNMBSkinFont() override;
  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // Copies the name and the five fonts.
  void Assign(const platform::TPersistent& source) override;

  // Reading makes the font (face "Arial") when it does not exist yet.
  platform::TFont* Font(TNMBSkinState state);
  // nil frees the font; another font is copied (the font made first); the font itself: nothing.
  void SetFont(TNMBSkinState state, const platform::TFont* value);
  bool Has(TNMBSkinState state) const { return FFonts[state] != nullptr; }

  platform::TFont* Normal() { return Font(nmbssNormal); }
  platform::TFont* Hot() { return Font(nmbssHot); }
  platform::TFont* Down() { return Font(nmbssDown); }
  platform::TFont* Disabled() { return Font(nmbssDisabled); }
  platform::TFont* Focused() { return Font(nmbssFocused); }
  bool IsNormal() const { return Has(nmbssNormal); }
  bool IsHot() const { return Has(nmbssHot); }
  bool IsDown() const { return Has(nmbssDown); }
  bool IsDisabled() const { return Has(nmbssDisabled); }
  bool IsFocused() const { return Has(nmbssFocused); }

 private:
  std::array<std::unique_ptr<platform::TFont>, 5> FFonts;
};

class TNMBSkinElement : public TNMBSkinItem {
 public:
  explicit TNMBSkinElement(platform::TCollection* collection = nullptr);
  ~TNMBSkinElement() override;
  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // Copies the five pictures and both colours, not the name.
  void Assign(const platform::TPersistent& source) override;

  platform::TColor Color() const { return FColor; }
  void SetColor(platform::TColor v);
  // The colour drawn transparent (clNone: none).
  platform::TColor TranparentColor() const { return FTranparentColor; }
  void SetTranparentColor(platform::TColor v);

  // Reading makes an empty picture when it does not exist yet.
  platform::TPicture* Picture(TNMBSkinState state);
  // The picture when it exists (no picture is made).
  const platform::TPicture* PictureOrNull(TNMBSkinState state) const { return FPictures[state].get(); }
  void SetPicture(TNMBSkinState state, const platform::TPicture* value);

  platform::TPicture* Normal() { return Picture(nmbssNormal); }
  platform::TPicture* Hot() { return Picture(nmbssHot); }
  platform::TPicture* Down() { return Picture(nmbssDown); }
  platform::TPicture* Disabled() { return Picture(nmbssDisabled); }
  platform::TPicture* Focused() { return Picture(nmbssFocused); }

 private:
  platform::TColor FColor = platform::clWhite;
  platform::TColor FTranparentColor = platform::clNone;
  std::array<std::unique_ptr<platform::TPicture>, 5> FPictures;
};

// A scheme: a name and N indexes (-1: none); every setter repaints.
template <std::size_t N>
class TNMBIndexScheme : public TNMBSkinItem {
 public:
  explicit TNMBIndexScheme(platform::TCollection* collection = nullptr) : TNMBSkinItem(collection) { FIndexes.fill(-1); }
  Integer Slot(std::size_t slot) const { return FIndexes[slot]; }
  void SetSlot(std::size_t slot, Integer v) {
    FIndexes[slot] = v;
    Repaint();
  }
  // Copies the name and all indexes.
  void Assign(const platform::TPersistent& source) override {
    if (const auto* s = dynamic_cast<const TNMBIndexScheme*>(&source)) {
      FIndexes = s->FIndexes;
      SetName(s->Name());
    } else {
      TNMBSkinItem::Assign(source);
    }
  }

 private:
  std::array<Integer, N> FIndexes;
};

class TNMBScrollBarSkinScheme : public TNMBIndexScheme<10> {
 public:
  enum TSlot { ImgDecButton, ImgIncButton, ImgThumbBegin, ImgThumbEnd, ImgThumbBackground, ImgThumbCenter,
               ImgBorderBegin, ImgBorderEnd, ImgBorderBackground, ImgBackground };
  using TNMBIndexScheme::TNMBIndexScheme;
  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class TNMBTabSetSkinScheme : public TNMBIndexScheme<14> {
 public:
  enum TSlot { ImgDecButton, ImgIncButton, ImgTabBegin, ImgTabEnd, ImgTabBackground, ImgBorderBegin,
               ImgBorderEnd, ImgBorderBackground, ImgBackgroundBegin, ImgBackgroundEnd, ImgBackgroundCenter,
               ImgCloseButton, ImgAddTabButton, FntTab };
  using TNMBIndexScheme::TNMBIndexScheme;
  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class TNMBBoxScheme : public TNMBIndexScheme<11> {
 public:
  enum TSlot { ImgLeft, ImgRight, ImgTop, ImgBottom, ImgTopLeft, ImgTopRight, ImgBottomLeft, ImgBottomRight,
               ImgBackgroundBegin, ImgBackgroundEnd, ImgBackgroundCenter };
  using TNMBIndexScheme::TNMBIndexScheme;
  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// The typed collections: an item getter that is nil for an index outside the collection.
template <class Item>
class TNMBSkinCollectionOf : public TNMBSkinOwnedCollection {
 public:
  TNMBSkinCollectionOf(platform::TPersistent* owner, std::string prefix)
      : TNMBSkinOwnedCollection(Item::StaticClassInfo(), owner, std::move(prefix)) {}
  Item* Items(Integer index) const { return static_cast<Item*>(TCollection::Items(index)); }
  Item* Find(Integer index) const { return index >= 0 && index < Count() ? Items(index) : nullptr; }
  Item* Add() { return static_cast<Item*>(TCollection::Add()); }
};

using TNMBSkinFontCollection = TNMBSkinCollectionOf<TNMBSkinFont>;
using TNMBSkinElementCollection = TNMBSkinCollectionOf<TNMBSkinElement>;
using TNMBScrollBarSkinSchemeCollection = TNMBSkinCollectionOf<TNMBScrollBarSkinScheme>;
using TNMBTabSetSkinSchemeCollection = TNMBSkinCollectionOf<TNMBTabSetSkinScheme>;
using TNMBBoxSchemeCollection = TNMBSkinCollectionOf<TNMBBoxScheme>;

class TNMBSkin : public TNMBSkinItem {
 public:
  explicit TNMBSkin(platform::TCollection* collection = nullptr);
  ~TNMBSkin() override;
  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // Copies the name and the seven collections.
  void Assign(const platform::TPersistent& source) override;

  TNMBSkinFontCollection& Fonts() { return *FFonts; }
  TNMBSkinElementCollection& Elements() { return *FElements; }
  TNMBScrollBarSkinSchemeCollection& ScrollBarSchemes(bool horizontal) {
    return horizontal ? *FHorizontalScrollBarSchemes : *FVerticalScrollBarSchemes;
  }
  TNMBTabSetSkinSchemeCollection& TabSetSchemes(bool horizontal) {
    return horizontal ? *FHorizontalTabSetSchemes : *FVerticalTabSetSchemes;
  }
  TNMBBoxSchemeCollection& BoxSchemes() { return *FBoxSchemes; }
  // Setting a collection copies its items (nil is ignored).
  void SetFonts(const TNMBSkinFontCollection* v) { CopyInto(*FFonts, v); }
  void SetElements(const TNMBSkinElementCollection* v) { CopyInto(*FElements, v); }
  void SetBoxSchemes(const TNMBBoxSchemeCollection* v) { CopyInto(*FBoxSchemes, v); }

  // Repaints through the manager that owns this skin's collection.
  void InvalidateAll() const;

 private:
  static void CopyInto(platform::TCollection& target, const platform::TCollection* source) {
    if (source) target.Assign(*source);
  }

  std::unique_ptr<TNMBSkinFontCollection> FFonts;
  std::unique_ptr<TNMBSkinElementCollection> FElements;
  std::unique_ptr<TNMBScrollBarSkinSchemeCollection> FHorizontalScrollBarSchemes, FVerticalScrollBarSchemes;
  std::unique_ptr<TNMBTabSetSkinSchemeCollection> FHorizontalTabSetSchemes, FVerticalTabSetSchemes;
  std::unique_ptr<TNMBBoxSchemeCollection> FBoxSchemes;
};

using TNMBSkinCollection = TNMBSkinCollectionOf<TNMBSkin>;

class TNMBSkinManager : public platform::TComponent {
 public:
  explicit TNMBSkinManager(platform::TComponent* owner = nullptr);
  ~TNMBSkinManager() override;
  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TNMBSkinCollection& Skins() { return *FSkins; }
  // Copies the skins (nil ignored) and repaints.
  void SetSkins(const TNMBSkinCollection* v);
  // Any value; one outside 0 .. Count - 1 means no current skin.
  Integer SkinIndex() const { return FSkinIndex; }
  void SetSkinIndex(Integer v);

  TNMBSkin* GetCurrentSkin() const;
  // False for a nil manager too.
  static bool IsSkinMode(const TNMBSkinManager* manager);
  bool IsSkinMode() const { return IsSkinMode(this); }
  // The current skin's entry at Index, else at DefaultIndex, else nil.
  TNMBSkinFont* GetFont(Integer Index, Integer DefaultIndex) const;
  TNMBSkinElement* GetSkinElement(Integer Index, Integer DefaultIndex) const;
  TNMBBoxScheme* GetBox(Integer Index, Integer DefaultIndex) const;
  TNMBTabSetSkinScheme* GetTab(Integer Index, bool IsHorizontal, Integer DefaultIndex) const;
  // No fallback index.
  TNMBScrollBarSkinScheme* GetScrollVar(Integer Index, bool IsHorizontal) const;
  void Delete(Integer Index);
  void Clear();
  // Repaints every control of every form of the screen; while the manager is read from a
  // stream, once when the reading ends (not for each property read).
  void InvalidateAll() const;
  void Loaded() override;

 private:
  std::unique_ptr<TNMBSkinCollection> FSkins;
  Integer FSkinIndex = -1;
};

}  // namespace nmb
