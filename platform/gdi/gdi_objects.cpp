#include "platform/gdi/gdi_objects.h"

#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct TGdiObjectTable {
  std::mutex mutex;
  std::unordered_map<HGDIOBJ, std::shared_ptr<TGdiObject>> objects;
  std::shared_ptr<TGdiObject> stock[32];
  HGDIOBJ next = 0x100;
};

TGdiObjectTable& TheTable() {
  static TGdiObjectTable table;
  return table;
}

}  // namespace

// Defined by the module that knows how to make each stock object.
std::shared_ptr<TGdiObject> MakeStockObject(int index);

HGDIOBJ RegisterGdiObject(std::shared_ptr<TGdiObject> object) {
  if (!object) return 0;
  TGdiObjectTable& t = TheTable();
  std::lock_guard lock(t.mutex);
  do {
    t.next = (t.next + 1) & ~kStockHandleBase;
    if (t.next < 0x100) t.next = 0x100;
  } while (t.objects.count(t.next));
  t.objects.emplace(t.next, std::move(object));
  return t.next;
}

std::shared_ptr<TGdiObject> FindGdiObject(HGDIOBJ handle) {
  TGdiObjectTable& t = TheTable();
  if (IsStockHandle(handle)) {
    int index = static_cast<int>(handle & ~kStockHandleBase);
    {
      std::lock_guard lock(t.mutex);
      if (t.stock[index]) return t.stock[index];
    }
    std::shared_ptr<TGdiObject> made = MakeStockObject(index);
    std::lock_guard lock(t.mutex);
    if (!t.stock[index]) t.stock[index] = std::move(made);
    return t.stock[index];
  }
  std::lock_guard lock(t.mutex);
  auto it = t.objects.find(handle);
  return it == t.objects.end() ? nullptr : it->second;
}

bool DeleteObject(HGDIOBJ handle) {
  if (handle == 0 || IsStockHandle(handle)) return false;
  TGdiObjectTable& t = TheTable();
  std::lock_guard lock(t.mutex);
  return t.objects.erase(handle) != 0;
}

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index > DC_PEN || index == 9) return 0;
  return kStockHandleBase | static_cast<HGDIOBJ>(index);
}

void SetStockObject(int index, std::shared_ptr<TGdiObject> object) {
  if (index < 0 || index >= 32) return;
  TGdiObjectTable& t = TheTable();
  std::lock_guard lock(t.mutex);
  t.stock[index] = std::move(object);
}

std::size_t GdiObjectCount() {
  TGdiObjectTable& t = TheTable();
  std::lock_guard lock(t.mutex);
  return t.objects.size();
}

}  // namespace platform
