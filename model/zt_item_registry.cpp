/*
 * Maps style numbers to item classes and builds items from them. ItemClassRegistry() holds three
 * stores: one replaceable class for text numbers (0 and above), a map for the built-in numbers and
 * a list for the registered extras. CreateItemByStyleNo picks the store from the number alone, so
 * a class put in one store is not found through another. The calls that set up the library's own
 * item kinds run during static initialization.
 */
#include "model/zt_item_registry.h"

#include <map>
#include <vector>

#include "foundation/zt_error.h"
#include "model/items/break_items.h"
#include "model/items/bullet_items.h"
#include "model/items/control_items.h"
#include "model/items/label_items.h"
#include "model/items/list_marker_items.h"
#include "model/items/note_items.h"
#include "model/items/picture_items.h"
#include "model/items/seq_items.h"
#include "model/items/tab_items.h"
#include "model/items/zt_text_items.h"

namespace zt {

namespace {

constexpr const char* errRegisterItem = "Can't register Zentrova item type - this StyleNo is already registered";

// Decides which store a negative number belongs to: SetBuiltinItemClass accepts just these numbers
// and RegisterItemClass refuses them, so a case added here moves its number from the list to the
// map.
bool IsBuiltinStyleNo(Integer styleNo) {
  switch (styleNo) {
    case ztsnBreak: case ztsnPicture: case ztsnHotspot: case ztsnComponent: case ztsnBullet:
    case ztsnHotPicture: case ztsnListMarker: case ztsnTab:
      return true;
    default:
      return false;
  }
}

struct TItemClassRegistry {
  std::vector<TZentrovaItemTypeInfo> entries;  // registration order
  std::map<Integer, const TZTItemClass*> builtins;
  const TZTItemClass* textItemClass = &TZTTextItemInfo::StaticItemClass();
};

// Built on the first call, so a registration made from another unit's static initializer finds it
// ready whatever order the units are initialized in.
TItemClassRegistry& ItemClassRegistry() {
  static TItemClassRegistry registry;
  return registry;
}

// The item kinds of the library, registered before any document is read (this also makes the
// linker keep them in programs that never name them).
const bool kStandardItemClasses = [] {
  EnsureBreakItemClass();
  EnsureTabItemClass();
  RegisterListMarkerItemClass();
  RegisterPictureItemClasses();
  RegisterBulletItemClasses();
  RegisterControlItemClass();
  EnsureLabelItemClass();
  EnsureSeqItemClass();
  EnsureNoteItemClasses();
  return true;
}();

}  // namespace

void RegisterItemClass(Integer StyleNo, const TZTItemClass& ItemClass) {
  // -9 and above are text styles, built-in items and record kinds; -10..-12 are made by the
  // factory itself, so a registration for them would never be used.
  if (StyleNo >= -9 || IsBuiltinStyleNo(StyleNo)) throw EZentrovaError(errRegisterItem);
  // Classes are compared by address, and the address is what the registry keeps, so ItemClass has
  // to outlive its registration.
  if (const TZTItemClass* existing = FindItemClass(StyleNo)) {
    if (existing == &ItemClass) return;
    throw EZentrovaError(errRegisterItem);
  }
  ItemClassRegistry().entries.push_back({StyleNo, &ItemClass});
}

const TZTItemClass* FindItemClass(Integer StyleNo) {
  for (const TZentrovaItemTypeInfo& e : ItemClassRegistry().entries)
    if (e.StyleNo == StyleNo) return e.ItemClass;
  return nullptr;
}

const TZTItemClass& TextItemClass() { return *ItemClassRegistry().textItemClass; }
void SetTextItemClass(const TZTItemClass& ItemClass) { ItemClassRegistry().textItemClass = &ItemClass; }

void SetBuiltinItemClass(Integer StyleNo, const TZTItemClass& ItemClass) {
  if (!IsBuiltinStyleNo(StyleNo)) throw EZentrovaError(errRegisterItem);
  // A second call for the same number replaces the class, where RegisterItemClass would throw.
  ItemClassRegistry().builtins[StyleNo] = &ItemClass;
}

std::unique_ptr<TCustomZTItemInfo> CreateItemByStyleNo(Integer StyleNo, platform::TPersistent* ZTData) {
  const TZTItemClass* cls = nullptr;
  if (StyleNo >= 0) {
    cls = &TextItemClass();
  } else if (IsBuiltinStyleNo(StyleNo)) {
    auto& builtins = ItemClassRegistry().builtins;
    auto it = builtins.find(StyleNo);
    if (it != builtins.end()) cls = it->second;
  } else {
    cls = FindItemClass(StyleNo);
  }
  if (!cls) return nullptr;
  std::unique_ptr<TCustomZTItemInfo> item = cls->create(ZTData);
  // create() is handed ZTData alone, so the number is set here: 0 and 5 both come from the text
  // class and differ by StyleNo.
  item->StyleNo = StyleNo;
  return item;
}

}  // namespace zt
