// Shared by the viewer tests and the viewer's peer test: the sample document's path and a
// viewer's visible document recorded into an enhanced metafile.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "viewer/viewer.h"
#include "tests/support/source_paths.h"

namespace zt::viewer_test {

// app/Nimbara.ztf of the checkout.
inline std::string SamplePath() { return zt::source_paths::SampleDocument(); }

// The viewer's client area painted (unbuffered) into a new metafile; its bytes.
inline std::vector<platform::Byte> PaintToMetafile(TCustomZentrova& viewer) {
  platform::HDC dc = platform::CreateEnhMetaFileW(nullptr, nullptr, nullptr, u"zentrova\0viewer\0\0");
  platform::TCanvas canvas;
  canvas.SetHandle(dc);
  viewer.PaintDocumentTo(&canvas, viewer.ClientRect());
  canvas.SetHandle(nullptr);
  const platform::HENHMETAFILE emf = platform::CloseEnhMetaFile(dc);
  std::vector<platform::Byte> bytes(platform::GetEnhMetaFileBits(emf, 0, nullptr));
  platform::GetEnhMetaFileBits(emf, static_cast<std::uint32_t>(bytes.size()), bytes.data());
  platform::DeleteEnhMetaFile(emf);
  return bytes;
}

}  // namespace zt::viewer_test
