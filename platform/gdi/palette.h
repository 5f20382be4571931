// Palettes: the object behind HPALETTE. Our devices are true-colour, so palettes only store
// entries; selecting and realising them changes nothing on the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_types.h"

namespace platform {

// LOGPALETTE: palNumEntries entries follow the two words.
struct LOGPALETTE {
  Word palVersion;
  Word palNumEntries;
  PALETTEENTRY palPalEntry[1];
};

class TPaletteObject : public TGdiObject {
 public:
  explicit TPaletteObject(std::vector<PALETTEENTRY> entries = {}) : entries(std::move(entries)) {}
  TGdiObjectKind Kind() const override { return TGdiObjectKind::Palette; }
  std::vector<PALETTEENTRY> entries;
};

std::shared_ptr<TPaletteObject> FindPalette(HPALETTE handle);
// The 20 static colours of DEFAULT_PALETTE.
std::shared_ptr<TPaletteObject> MakeDefaultPalette();

// The bytes of a LOGPALETTE (version 0x300) holding `entries`: the words, then the entries.
std::vector<std::uint8_t> MakeLogPalette(const std::vector<PALETTEENTRY>& entries);

// Reads palNumEntries entries after the header (the caller provides them); 0 for none.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// Entries [start, start + count) copied to `entries`; the count copied. A null `entries` gives
// the palette's size.
std::uint32_t GetPaletteEntries(HPALETTE palette, std::uint32_t start, std::uint32_t count, PALETTEENTRY* entries);
std::uint32_t SetPaletteEntries(HPALETTE palette, std::uint32_t start, std::uint32_t count, const PALETTEENTRY* entries);
// The index of the entry nearest to the colour (CLR_INVALID for an unknown palette).
std::uint32_t GetNearestPaletteIndex(HPALETTE palette, COLORREF color);

}  // namespace platform
