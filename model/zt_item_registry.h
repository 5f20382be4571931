// The registry of additional item classes and the factory that creates an item by style number.
#pragma once

#include <memory>

#include "model/zt_item.h"

namespace zt {

// A registered (style number, class) pair.
struct TZentrovaItemTypeInfo {
  Integer StyleNo;
  const TZTItemClass* ItemClass;
};

// Registers ItemClass for StyleNo (below -9). Registering the same class again is accepted;
// EZentrovaError for -9 and above (the factory's own numbers and native record kinds) or for a
// number registered with another class.
void RegisterItemClass(Integer StyleNo, const TZTItemClass& ItemClass);
// The class registered for StyleNo, or nullptr.
const TZTItemClass* FindItemClass(Integer StyleNo);

// The class of text items (TZTTextItemInfo unless replaced).
const TZTItemClass& TextItemClass();
void SetTextItemClass(const TZTItemClass& ItemClass);

// Built-in item types (break, picture, ...) that the factory creates without the registry.
// Each item unit installs its own class; an uninstalled type creates nothing.
void SetBuiltinItemClass(Integer StyleNo, const TZTItemClass& ItemClass);

// The item for StyleNo with StyleNo set, or nullptr for an unknown number.
std::unique_ptr<TCustomZTItemInfo> CreateItemByStyleNo(Integer StyleNo, platform::TPersistent* ZTData);

}  // namespace zt
