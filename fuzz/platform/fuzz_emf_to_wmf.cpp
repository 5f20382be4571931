// Enhanced metafiles from outside bytes turned into placeable WMF: nothing may be read outside
// the EMF's records, and every WMF written must be sound for our own reader (header, checksum,
// record chain) and convert back to an EMF.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/metafile/emf_reader.h"
#include "platform/metafile/wmf_from_emf.h"
#include "platform/metafile/wmf_player.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Word inches[4] = {0, 96, 1440, 2540};
  const auto wmf = EmfToPlaceableWmf(std::span<const Byte>(data, size), inches[size % 4]);
  if (!wmf) return 0;
  if (wmf->size() < sizeof(WMFPLACEABLEHEADER) + sizeof(METAHEADER)) std::abort();
  WMFPLACEABLEHEADER placeable;
  std::memcpy(&placeable, wmf->data(), sizeof placeable);
  if (placeable.key != WMF_PLACEABLE_KEY || placeable.checksum != WmfPlaceableChecksum(placeable)) std::abort();
  const std::span<const Byte> body = std::span<const Byte>(*wmf).subspan(sizeof placeable);
  METAHEADER header;
  std::memcpy(&header, body.data(), sizeof header);
  if (std::size_t{header.mtSize} * 2 != body.size()) std::abort();
  if (!TWmfReader(body).Ok()) std::abort();
  const METAFILEPICT picture{MM_ANISOTROPIC, 2540, 2540, 0};
  const auto back = WmfToEmf(body, picture);
  if (!back || !ValidateEnhMetaFile(*back).Ok()) std::abort();
  return 0;
}
