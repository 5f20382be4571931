/*
 * Holds the skins and hands their fonts, pictures and schemes to the controls that paint with
 * them. The manager owns a collection of skins, and a skin owns collections of fonts, elements and
 * schemes; a scheme stores plain indexes, which the painting code looks up in the current skin.
 * Fonts and pictures are made per state when first asked for. A change to a font or an element
 * travels upwards, from item to collection to skin to manager, which then invalidates the controls
 * on all forms, except while it is still loading. The class descriptions built here decide what is
 * streamed and under which names.
 */
#include "pageeditor/nmb_skin.h"

#include "platform/classes/class_builder.h"
#include "platform/classes/ident_maps.h"
#include "platform/graphics/picture_streaming.h"
#include "platform/ui/forms.h"

namespace nmb {

using namespace platform;

TNMBDrawStates NMBDrawState(bool Hot, bool Down, bool Focused, bool Enabled) {
  TNMBDrawStates s;
  s.Set(nmbdsHot, Hot);
  s.Set(nmbdsDown, Down);
  s.Set(nmbdFocused, Focused);
  s.Set(nmbdsEnabled, Enabled);
  return s;
}

namespace {

// Indexed by TNMBSkinState, so the order has to match nmbssNormal to nmbssFocused. The names are
// also the streamed property names, so changing one breaks skins already saved.
constexpr const char* kStateNames[] = {"Normal", "Hot", "Down", "Disabled", "Focused"};

// The stream form of a skin font: the framework's font properties.
const TClassInfo& SkinFontFaceInfo() {
  static const TClassInfo info =
      TClassBuilder<TFont>("TFont", nullptr)
          .Int("Charset", &TFont::Charset, &TFont::SetCharset, CharsetIdents())
          .Default(1)
          .Int("Color", &TFont::Color, &TFont::SetColor, ColorIdents())
          .Default(clWindowText)
          .Int("Height", &TFont::Height, &TFont::SetHeight)
          .NoDefault()
          // An empty name is written too: a font made without one takes the default face.
          .String("Name", &TFont::Name, &TFont::SetName)
          .NoDefault()
          .SetOf(
              "Style", [](TFont& f) { return f.Style().bits; },
              [](TFont& f, Byte bits) {
                // Keeps the four bits that have names in the list below and drops the rest: 0x13
                // becomes 0x03, bold and italic.
                TFontStyles s;
                s.bits = bits & 0x0F;
                f.SetStyle(s);
              },
              {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})
          .Default(0)
          .Build();
  return info;
}

}  // namespace

// ---- Collections and items.

TNMBSkinOwnedCollection::TNMBSkinOwnedCollection(const TClassInfo& itemClass, TPersistent* owner, std::string prefix)
    : TCollection(itemClass, owner), FPrefix(std::move(prefix)) {}

// One link in the chain of changes. Collections inside a skin report to the skin, which passes the
// call to the collection it belongs to; that one reports to the manager. With any other owner, or
// none, nothing happens.
void TNMBSkinOwnedCollection::InvalidateOwner() const {
  if (auto* skin = dynamic_cast<TNMBSkin*>(GetOwner()))
    skin->InvalidateAll();
  else if (auto* manager = dynamic_cast<TNMBSkinManager*>(GetOwner()))
    manager->InvalidateAll();
}

void TNMBSkinOwnedCollection::Notify(TCollectionItem* item, TCollectionNotification action) {
  // A name already set is kept. An unnamed item gets the prefix and its index at the moment of
  // adding, such as "Skin Item 2" for index 2.
  if (action != cnAdded) return;
  if (auto* named = dynamic_cast<TNMBSkinItem*>(item); named && named->Name().empty())
    named->SetName(FPrefix + std::to_string(item->Index()));
}

const TClassInfo& TNMBSkinItem::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TNMBSkinItem>("TNMBSkinItem", &TCollectionItem::StaticClassInfo())
                                     .String("Name", &TNMBSkinItem::Name, &TNMBSkinItem::SetName)
                                     .NoDefault()
                                     .NoFactory()
                                     .Build();
  return info;
}

void TNMBSkinItem::Repaint() const {
  // An item outside a skin collection has nobody to tell, and the cast then gives null.
  if (const auto* owned = dynamic_cast<const TNMBSkinOwnedCollection*>(Collection())) owned->InvalidateOwner();
}

// ---- Fonts.

TNMBSkinFont::TNMBSkinFont(TCollection* collection) : TNMBSkinItem(collection) {}
TNMBSkinFont::~TNMBSkinFont() = default;

const TClassInfo& TNMBSkinFont::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TNMBSkinFont> b("TNMBSkinFont", &TNMBSkinItem::StaticClassInfo());
    for (int s = nmbssNormal; s <= nmbssFocused; ++s) {
      const auto state = static_cast<TNMBSkinState>(s);
      // The state is captured by value, because these functions are called long after the loop
      // variable is gone. Stored asks Has and not Font, since Font would make the missing font
      // just to answer.
      b.Object(kStateNames[s], [state](TNMBSkinFont& f) { return f.Font(state); }, &SkinFontFaceInfo())
          .Stored([state](TNMBSkinFont& f) { return f.Has(state); });
    }
    return b.Build();
  }();
  return info;
}

// Does not return null: a missing font is made on the spot, named Arial. The item owns it, and
// SetFont with null destroys it, so the pointer must not be kept across that call.
TFont* TNMBSkinFont::Font(TNMBSkinState state) {
  if (!FFonts[state]) {
    FFonts[state] = std::make_unique<TFont>();
    FFonts[state]->SetName("Arial");
  }
  return FFonts[state].get();
}

void TNMBSkinFont::SetFont(TNMBSkinState state, const TFont* value) {
  // Assigning a font to its own slot changes nothing, so it ends here without a repaint.
  if (value && value == FFonts[state].get()) return;
  if (!value)
    FFonts[state].reset();
  else
    Font(state)->Assign(*value);
  Repaint();
}

void TNMBSkinFont::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TNMBSkinFont*>(&source);
  if (!s) {
    TNMBSkinItem::Assign(source);
    return;
  }
  // Null entries are passed on too: a state the source has no font for is cleared here, so no old
  // font stays behind.
  for (int i = nmbssNormal; i <= nmbssFocused; ++i)
    SetFont(static_cast<TNMBSkinState>(i), s->FFonts[i].get());
  SetName(s->Name());
}

// ---- Elements.

TNMBSkinElement::TNMBSkinElement(TCollection* collection) : TNMBSkinItem(collection) {}
TNMBSkinElement::~TNMBSkinElement() = default;

const TClassInfo& TNMBSkinElement::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TNMBSkinElement> b("TNMBSkinElement", &TNMBSkinItem::StaticClassInfo());
    b.Int("Color", &TNMBSkinElement::Color, &TNMBSkinElement::SetColor, ColorIdents())
        .Default(clWhite)
        .Int("TranparentColor", &TNMBSkinElement::TranparentColor, &TNMBSkinElement::SetTranparentColor,
             ColorIdents())
        .Default(clNone);
    for (int s = nmbssNormal; s <= nmbssFocused; ++s) {
      const auto state = static_cast<TNMBSkinState>(s);
      b.Object(kStateNames[s], [state](TNMBSkinElement& e) { return e.Picture(state); }, &PictureClassInfo())
          .Stored([state](TNMBSkinElement& e) {
            // PictureOrNull looks without creating, where Picture would make an empty one. A
            // picture that holds no graphic is not written.
            const TPicture* p = e.PictureOrNull(state);
            return p && p->Graphic();
          });
    }
    return b.Build();
  }();
  return info;
}

void TNMBSkinElement::SetColor(TColor v) {
  FColor = v;
  Repaint();
}

// clNone turns transparency off; any other colour makes the scroll bar draw bitmaps of this
// element with that colour left out.
void TNMBSkinElement::SetTranparentColor(TColor v) {
  FTranparentColor = v;
  Repaint();
}

TPicture* TNMBSkinElement::Picture(TNMBSkinState state) {
  if (!FPictures[state]) {
    FPictures[state] = std::make_unique<TPicture>();
    // Changes made directly through the returned pointer also repaint, without going through
    // SetPicture. The element owns the picture, so the captured this is valid for as long as the
    // picture is in its slot.
    FPictures[state]->OnChange = [this](TPicture&) { Repaint(); };
  }
  return FPictures[state].get();
}

void TNMBSkinElement::SetPicture(TNMBSkinState state, const TPicture* value) {
  if (value && value == FPictures[state].get()) return;
  if (!value)
    FPictures[state].reset();
  else
    Picture(state)->Assign(*value);
  // Needed besides OnChange, because a cleared slot has no picture left to report the change.
  Repaint();
}

void TNMBSkinElement::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TNMBSkinElement*>(&source);
  if (!s) {
    TNMBSkinItem::Assign(source);
    return;
  }
  // As with the fonts, a state without a picture in the source is cleared in the target.
  for (int i = nmbssNormal; i <= nmbssFocused; ++i)
    SetPicture(static_cast<TNMBSkinState>(i), s->FPictures[i].get());
  SetColor(s->FColor);
  SetTranparentColor(s->FTranparentColor);
}

// ---- Schemes.

namespace {

// Describes a scheme as a row of integer properties, where a name's place in the list is its slot
// number. In the scroll bar list ImgThumbCenter comes sixth and so reads and writes slot 5.
template <class Scheme>
TClassInfo SchemeInfo(const char* name, std::initializer_list<const char*> slots) {
  TClassBuilder<Scheme> b(name, &TNMBSkinItem::StaticClassInfo());
  std::size_t slot = 0;
  for (const char* property : slots) {
    // The slot is captured by value; a reference would dangle once this function returns. The
    // default of -1 stands for a slot with nothing assigned.
    b.Int(property, [slot](Scheme& s) { return s.Slot(slot); }, [slot](Scheme& s, Integer v) { s.SetSlot(slot, v); })
        .Default(-1);
    ++slot;
  }
  return b.Build();
}

}  // namespace

// The order of the names has to agree with the slot constants that painting code passes to Slot,
// such as ImgDecButton. A name put in the middle would shift all slots after it.
const TClassInfo& TNMBScrollBarSkinScheme::StaticClassInfo() {
  static const TClassInfo info = SchemeInfo<TNMBScrollBarSkinScheme>(
      "TNMBScrollBarSkinScheme", {"ImgDecButton", "ImgIncButton", "ImgThumbBegin", "ImgThumbEnd", "ImgThumbBackground",
                                  "ImgThumbCenter", "ImgBorderBegin", "ImgBorderEnd", "ImgBorderBackground",
                                  "ImgBackground"});
  return info;
}

// Tab sets mix two kinds of index in one row: thirteen Img slots, 0 to 12, and FntTab in slot 13.
const TClassInfo& TNMBTabSetSkinScheme::StaticClassInfo() {
  static const TClassInfo info = SchemeInfo<TNMBTabSetSkinScheme>(
      "TNMBTabSetSkinScheme", {"ImgDecButton", "ImgIncButton", "ImgTabBegin", "ImgTabEnd", "ImgTabBackground",
                               "ImgBorderBegin", "ImgBorderEnd", "ImgBorderBackground", "ImgBackgroundBegin",
                               "ImgBackgroundEnd", "ImgBackgroundCenter", "ImgCloseButton", "ImgAddTabButton",
                               "FntTab"});
  return info;
}

const TClassInfo& TNMBBoxScheme::StaticClassInfo() {
  static const TClassInfo info = SchemeInfo<TNMBBoxScheme>(
      "TNMBBoxScheme", {"ImgLeft", "ImgRight", "ImgTop", "ImgBottom", "ImgTopLeft", "ImgTopRight", "ImgBottomLeft",
                        "ImgBottomRight", "ImgBackgroundBegin", "ImgBackgroundEnd", "ImgBackgroundCenter"});
  return info;
}

// ---- Skins.

TNMBSkin::TNMBSkin(TCollection* collection)
    : TNMBSkinItem(nullptr),
      FFonts(std::make_unique<TNMBSkinFontCollection>(this, "Skin Font ")),
      FElements(std::make_unique<TNMBSkinElementCollection>(this, "Skin Item ")),
      FHorizontalScrollBarSchemes(std::make_unique<TNMBScrollBarSkinSchemeCollection>(this, "Scrollbar Scheme ")),
      FVerticalScrollBarSchemes(std::make_unique<TNMBScrollBarSkinSchemeCollection>(this, "Scrollbar Scheme ")),
      FHorizontalTabSetSchemes(std::make_unique<TNMBTabSetSkinSchemeCollection>(this, "TabSet Scheme ")),
      FVerticalTabSetSchemes(std::make_unique<TNMBTabSetSkinSchemeCollection>(this, "TabSet Scheme ")),
      FBoxSchemes(std::make_unique<TNMBBoxSchemeCollection>(this, "Scrollbar Scheme ")) {
  // Joined only now, so that the collection's naming sees a complete skin.
  SetCollection(collection);
}

TNMBSkin::~TNMBSkin() = default;

const TClassInfo& TNMBSkin::StaticClassInfo() {
  using S = TNMBSkin;
  // The scroll bar and tab set collections come in pairs, and the bool picks the horizontal one
  // when true. Reading and writing use the skin's own collections, so a loaded skin fills them in
  // place.
  static const TClassInfo info =
      TClassBuilder<S>("TNMBSkin", &TNMBSkinItem::StaticClassInfo())
          .Collection("Fonts", [](S& s) { return &s.Fonts(); })
          .Collection("Elements", [](S& s) { return &s.Elements(); })
          .Collection("HorizontalScrollBarSchemes", [](S& s) { return &s.ScrollBarSchemes(true); })
          .Collection("VerticalScrollBarSchemes", [](S& s) { return &s.ScrollBarSchemes(false); })
          .Collection("HorizontalTabSetSchemes", [](S& s) { return &s.TabSetSchemes(true); })
          .Collection("VerticalTabSetSchemes", [](S& s) { return &s.TabSetSchemes(false); })
          .Collection("BoxSchemes", [](S& s) { return &s.BoxSchemes(); })
          .Build();
  return info;
}

// Copies the contents of the seven collections into the ones this skin already owns, so pointers
// to the collections themselves stay good. A source of another class is left to the inherited
// Assign.
void TNMBSkin::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TNMBSkin*>(&source);
  if (!s) {
    TNMBSkinItem::Assign(source);
    return;
  }
  SetName(s->Name());
  FFonts->Assign(*s->FFonts);
  FElements->Assign(*s->FElements);
  FHorizontalScrollBarSchemes->Assign(*s->FHorizontalScrollBarSchemes);
  FVerticalScrollBarSchemes->Assign(*s->FVerticalScrollBarSchemes);
  FHorizontalTabSetSchemes->Assign(*s->FHorizontalTabSetSchemes);
  FVerticalTabSetSchemes->Assign(*s->FVerticalTabSetSchemes);
  FBoxSchemes->Assign(*s->FBoxSchemes);
}

// Passes a change from one of the skin's collections upwards, through the collection that holds
// the skin. A skin that is in no collection repaints nothing.
void TNMBSkin::InvalidateAll() const { Repaint(); }

// ---- The manager.

TNMBSkinManager::TNMBSkinManager(TComponent* owner)
    : TComponent(owner), FSkins(std::make_unique<TNMBSkinCollection>(this, "Skin ")) {}

TNMBSkinManager::~TNMBSkinManager() = default;

const TClassInfo& TNMBSkinManager::StaticClassInfo() {
  using M = TNMBSkinManager;
  static const TClassInfo info = TClassBuilder<M>("TNMBSkinManager", &TComponent::StaticClassInfo())
                                     .Collection("Skins", [](M& m) { return &m.Skins(); })
                                     .Int("SkinIndex", &M::SkinIndex, &M::SetSkinIndex)
                                     .Default(-1)
                                     .Build();
  return info;
}

void TNMBSkinManager::SetSkins(const TNMBSkinCollection* v) {
  // Null is ignored and does not empty the list; Clear does that. The given collection is copied,
  // not taken over.
  if (!v) return;
  FSkins->Assign(*v);
  InvalidateAll();
}

void TNMBSkinManager::SetSkinIndex(Integer v) {
  // Not checked against the number of skins, so the index may be set before the skins are there.
  // As long as it matches none, GetCurrentSkin returns null and skin mode is off.
  FSkinIndex = v;
  InvalidateAll();
}

// Looked up afresh at each call, so adding or removing skins needs no stored pointer to be
// renewed. Callers have to test for null.
TNMBSkin* TNMBSkinManager::GetCurrentSkin() const { return FSkins->Find(FSkinIndex); }

// Static and open to a null manager, so a control without one can ask without a test of its own.
bool TNMBSkinManager::IsSkinMode(const TNMBSkinManager* manager) {
  return manager && manager->GetCurrentSkin() != nullptr;
}

namespace {

// Tries the wanted index first, then the default one. With five elements, index 7 and default 0
// give element 0; if the default is missing as well, the result is null.
template <class Collection>
auto* Fallback(const Collection& c, Integer index, Integer defaultIndex) {
  auto* found = c.Find(index);
  return found ? found : c.Find(defaultIndex);
}

}  // namespace

TNMBSkinFont* TNMBSkinManager::GetFont(Integer Index, Integer DefaultIndex) const {
  TNMBSkin* skin = GetCurrentSkin();
  return skin ? Fallback(skin->Fonts(), Index, DefaultIndex) : nullptr;
}

TNMBSkinElement* TNMBSkinManager::GetSkinElement(Integer Index, Integer DefaultIndex) const {
  TNMBSkin* skin = GetCurrentSkin();
  return skin ? Fallback(skin->Elements(), Index, DefaultIndex) : nullptr;
}

TNMBBoxScheme* TNMBSkinManager::GetBox(Integer Index, Integer DefaultIndex) const {
  TNMBSkin* skin = GetCurrentSkin();
  return skin ? Fallback(skin->BoxSchemes(), Index, DefaultIndex) : nullptr;
}

// The orientation picks the collection first, so the index and the default both count within the
// horizontal or the vertical schemes.
TNMBTabSetSkinScheme* TNMBSkinManager::GetTab(Integer Index, bool IsHorizontal, Integer DefaultIndex) const {
  TNMBSkin* skin = GetCurrentSkin();
  return skin ? Fallback(skin->TabSetSchemes(IsHorizontal), Index, DefaultIndex) : nullptr;
}

// Has no default index, unlike the other lookups: an unknown index gives null, and the scroll bar
// then finds no elements to draw.
TNMBScrollBarSkinScheme* TNMBSkinManager::GetScrollVar(Integer Index, bool IsHorizontal) const {
  TNMBSkin* skin = GetCurrentSkin();
  return skin ? skin->ScrollBarSchemes(IsHorizontal).Find(Index) : nullptr;
}

void TNMBSkinManager::Delete(Integer Index) {
  // An index out of range is ignored.
  if (Index >= 0 && Index < FSkins->Count()) FSkins->Delete(Index);
}

void TNMBSkinManager::Clear() { FSkins->Clear(); }

namespace {

// Controls are invalidated and their owned components walked; other components are skipped
// together with what they own.
void InvalidateOwned(TComponent& owner) {
  // The walk follows ownership, not the parent on screen, and the component passed in is not
  // itself invalidated, just the controls it owns.
  for (Integer i = 0; i < owner.ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(owner.Components(i));
    if (!control) continue;
    control->Invalidate();
    InvalidateOwned(*control);
  }
}

}  // namespace

void TNMBSkinManager::Loaded() {
  // The inherited call comes first, because InvalidateAll does nothing as long as csLoading is
  // set.
  TComponent::Loaded();
  InvalidateAll();
}

void TNMBSkinManager::InvalidateAll() const {
  // Properties read from a stream call setters that end up here many times; they are all skipped,
  // and Loaded makes one repaint at the end.
  if (ComponentState().Contains(csLoading)) return;
  // The manager keeps no list of the controls that use it, so it goes through all forms on the
  // screen.
  for (TCustomForm* form : Screen().Forms()) InvalidateOwned(*form);
}

}  // namespace nmb
