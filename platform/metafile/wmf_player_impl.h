// The WMF player's state, shared by its source files (wmf_player*.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/metafile/wmf_reader.h"

namespace platform::wmf_detail {

enum class TSlotKind { Empty, Placeholder, Pen, Brush, Font, Palette, Region };

// One entry of the metafile's object table.
struct TWmfSlot {
  TSlotKind kind = TSlotKind::Empty;
  HGDIOBJ handle = 0;
  Byte charset = 0;            // fonts
  std::vector<TRect> region;   // regions, in logical units
};

// A packed DIB from a record, checked against the record, or a converted device bitmap.
struct TDibBytes {
  std::vector<Byte> info;
  std::vector<Byte> bits;
};

class TWmfPlayer {
 public:
  TWmfPlayer(HDC dc, bool fixedMapping) : dc_(dc), fixedMapping_(fixedMapping) {}
  ~TWmfPlayer();
  TWmfPlayer(const TWmfPlayer&) = delete;
  TWmfPlayer& operator=(const TWmfPlayer&) = delete;

  bool Play(const TWmfReader& reader);

 private:
  bool Record(const TWmfRecord& r);

  // ---- state and drawing (wmf_player.cpp) ----
  bool Mapping(const TWmfRecord& r);
  void SaveDC();
  void RestoreDC(int which);
  bool Text(const TWmfRecord& r);
  bool Polys(const TWmfRecord& r);

  // ---- objects, regions and bitmaps (wmf_player_objects.cpp) ----
  // Puts the object into the lowest free slot (growing the table when it is full).
  void Add(TWmfSlot slot);
  TWmfSlot* Slot(Word index);
  bool Create(const TWmfRecord& r);
  void Select(Word index);
  void Delete(Word index);
  // The region of a slot in the context's device units; 0 when the slot holds none.
  HRGN DeviceRegion(Word index);
  bool RegionRecord(const TWmfRecord& r);
  bool Blit(const TWmfRecord& r);
  // StretchDIBits of the source rectangle (xs, ys, ws, hs); `rowsFromTop`: its rows are counted
  // from the bitmap's top, as the blits from a device context that holds the bitmap count them.
  void DrawDib(int x, int y, int w, int h, int xs, int ys, int ws, int hs, const std::span<const Byte>& info,
               const std::span<const Byte>& bits, std::uint32_t usage, std::uint32_t rop, bool rowsFromTop);

  HDC dc_;
  bool fixedMapping_;
  std::vector<TWmfSlot> slots_;
  std::set<std::size_t> free_;  // slots emptied by DELETEOBJECT
  HPALETTE palette_ = 0;
  Byte charset_ = 0;  // of the selected font
  std::vector<Byte> savedCharsets_;
  std::size_t skippedSaves_ = 0;  // SAVEDC beyond the depth limit
};

// A device-dependent bitmap (Bitmap16) at the start of `bytes` as a top-down DIB; nothing for
// formats without colours of their own (4 and 8 bits) or when the bits do not fit.
std::optional<TDibBytes> DibOfBitmap16(std::span<const Byte> bytes, std::size_t headerGap = 0);

}  // namespace platform::wmf_detail
