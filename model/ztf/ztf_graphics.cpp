#include "model/ztf/ztf_graphics.h"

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
  if (data.Size() == 0) return {};
  return std::string(static_cast<const char*>(data.Memory()), static_cast<std::size_t>(data.Size()));
}

bool ZTFLoadGraphicFromHex(std::string_view hex, platform::TGraphic& graphic) {
  TZTMemoryStream data;
  if (!ZTFHexToStream(hex, data)) return false;
  data.SetPosition(0);
  graphic.LoadFromStream(data);
  return true;
}

void ZTFLoadGraphicFromString(std::string_view bytes, platform::TGraphic& graphic) {
  graphic.LoadFromStream(*CreateMemoryStreamFromString(bytes));
}

void ZTFLoadGraphicBinary(platform::TStream& stream, platform::TGraphic& graphic) {
  const platform::Integer count = ZTFReadBlockSize(stream);
  TZTMemoryStream data;
  if (count > 0) data.CopyFrom(stream, count);
  data.SetPosition(0);
  graphic.LoadFromStream(data);
}

}  // namespace zt
