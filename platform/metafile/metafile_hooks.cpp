// Stand-ins until the player and the WMF conversions exist.
#include "platform/metafile/metafile_hooks.h"

namespace platform {

bool PlayEnhMetaFileOnto(const TEnhMetaFile&, TPixelSurface&, const TRect&, const TRect*) { return false; }

std::optional<std::vector<Byte>> ConvertEmfToPlaceableWmf(std::span<const Byte>, Word) { return std::nullopt; }

std::optional<std::vector<Byte>> ConvertWmfToEmf(std::span<const Byte>, const METAFILEPICT&) { return std::nullopt; }

}  // namespace platform
