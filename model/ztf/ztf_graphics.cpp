/*
 * Moves a graphic's own stream format to and from a size-prefixed block, hex text or a raw byte
 * string. The graphic does the reading and writing; the code here supplies the stream and the
 * wrapping.
 */
#include "model/ztf/ztf_graphics.h"

#include <memory>

#include "foundation/zt_memory_stream.h"
#include "foundation/ztf/ztf_blocks.h"
#include "foundation/ztf/ztf_hex.h"

namespace zt {

void ZTFSaveGraphicBinary(platform::TStream& stream, const platform::TGraphic& graphic) {
  ZTFWriteSizePrefixed(stream, [&graphic](platform::TStream& s) { graphic.SaveToStream(s); });
}

std::string ZTFSaveGraphicToHex(const platform::TGraphic& graphic) {
  TZTMemoryStream data;
  graphic.SaveToStream(data);
  return ZTFSaveStreamToHex(data);
}

std::string ZTFSaveGraphicToString(const platform::TGraphic& graphic) {
  TZTMemoryStream data;
  graphic.SaveToStream(data);
  // The buffer pointer of an empty stream may be null, so no string is built from it.
  if (data.Size() == 0) return {};
  return std::string(static_cast<const char*>(data.Memory()), static_cast<std::size_t>(data.Size()));
}

bool ZTFLoadGraphicFromHex(std::string_view hex, platform::TGraphic& graphic) {
  // Decoded once into a buffer of the exact size that the picture reads in place.
  const std::size_t size = hex.size() / 2;
  auto bytes = std::make_unique_for_overwrite<unsigned char[]>(size);
  // Two digits make one byte, so 10 digits fill a buffer of 5. The buffer must outlive the stream
  // that reads from it.
  if (!ZTFHexToBytes(hex, bytes.get())) return false;
  platform::TPointerStream data(bytes.get(), static_cast<platform::Int64>(size));
  graphic.LoadFromStream(data);
  return true;
}

void ZTFLoadGraphicFromString(std::string_view bytes, platform::TGraphic& graphic) {
  platform::TPointerStream data(bytes);
  graphic.LoadFromStream(data);
}

void ZTFLoadGraphicBinary(platform::TStream& stream, platform::TGraphic& graphic) {
  const platform::Integer count = ZTFReadBlockSize(stream);
  TZTMemoryStream data;
  // The block is copied out so that the loader sees its bytes alone and cannot read on into the
  // data that follows.
  if (count > 0) data.CopyFrom(stream, count);
  data.SetPosition(0);
  graphic.LoadFromStream(data);
}

}  // namespace zt
