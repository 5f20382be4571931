// The tables of device-layer objects (pens, brushes, fonts, regions, bitmaps, palettes) behind
// their 32-bit handles. An object selected into a device context stays alive until it is
// deselected, even when its handle is deleted meanwhile. Each thread registers its objects in a
// table of its own (threads drawing side by side do not wait for each other); a handle is valid
// on every thread, also after the thread that made it has ended.
#pragma once

#include <memory>

#include "platform/gdi/gdi_types.h"

namespace platform {

enum class TGdiObjectKind { Pen, ExtPen, Brush, Font, Region, Bitmap, Palette, EnhMetaFile };

class TGdiObject {
 public:
  virtual ~TGdiObject() = default;
  virtual TGdiObjectKind Kind() const = 0;
};

// Stock objects have fixed handles: kStockHandleBase + the stock index.
constexpr HGDIOBJ kStockHandleBase = 0x80000000u;
constexpr bool IsStockHandle(HGDIOBJ h) { return (h & kStockHandleBase) != 0 && (h & ~kStockHandleBase) < 32; }

// Gives the object a new handle.
HGDIOBJ RegisterGdiObject(std::shared_ptr<TGdiObject> object);
// The object behind a handle (stock objects included), or null.
std::shared_ptr<TGdiObject> FindGdiObject(HGDIOBJ handle);
template <class T>
std::shared_ptr<T> FindGdiObjectAs(HGDIOBJ handle, TGdiObjectKind kind) {
  std::shared_ptr<TGdiObject> object = FindGdiObject(handle);
  if (!object || object->Kind() != kind) return nullptr;
  return std::static_pointer_cast<T>(object);
}
// Forgets the handle; false for stock handles and unknown handles.
bool DeleteObject(HGDIOBJ handle);
// The fixed handle of a stock object (0 for an unknown index).
HGDIOBJ GetStockObject(int index);
// Number of live (non-stock) handles of all threads, for leak tests.
std::size_t GdiObjectCount();

}  // namespace platform
