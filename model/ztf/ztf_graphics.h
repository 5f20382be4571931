// Pictures in the native format: the bytes the picture writes with its own SaveToStream, as a
// size-prefixed block, as hex or as raw bytes. The record that holds a picture stores its
// class name.
#pragma once

#include <string>
#include <string_view>

#include "platform/graphics/graphic.h"
#include "platform/rtl/streams.h"

namespace zt {

void ZTFSaveGraphicBinary(platform::TStream& stream, const platform::TGraphic& graphic);
std::string ZTFSaveGraphicToHex(const platform::TGraphic& graphic);
std::string ZTFSaveGraphicToString(const platform::TGraphic& graphic);

// Decodes the hex and lets the picture load itself from the bytes. False, without calling the
// picture's loader, when the hex is not valid. The loader's exceptions propagate.
bool ZTFLoadGraphicFromHex(std::string_view hex, platform::TGraphic& graphic);
// Lets the picture load itself from `bytes`; the loader's exceptions propagate.
void ZTFLoadGraphicFromString(std::string_view bytes, platform::TGraphic& graphic);
// Reads a size-prefixed block from the stream's position and lets the picture load itself from
// it. EReadError when the count is negative or exceeds what the stream holds (nothing is
// allocated for it then); the loader's exceptions propagate.
void ZTFLoadGraphicBinary(platform::TStream& stream, platform::TGraphic& graphic);

}  // namespace zt
