// Shared by the metafile peer tests: metafile bytes from a file, playback onto a white surface,
// colour comparisons.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/metafile/emf_player.h"
#include "tests/peer/tool_runner.h"

namespace platform::emf_peer {

// A file name as the metafile context takes it; the temporary folders' names are ASCII.
inline std::u16string WideFileName(const std::string& path) { return std::u16string(path.begin(), path.end()); }

inline std::vector<Byte> FileBytes(const std::string& path) {
  const std::string s = peer::ReadWholeFile(path);
  return std::vector<Byte>(s.begin(), s.end());
}

// A width x height surface context, white, with the metafile's frame played over all of it.
// `played` is what the player answered.
inline HDC PlayOnWhite(std::span<const Byte> emf, int width, int height, bool& played) {
  HDC dc = CreateSurfaceDC(width, height);
  const TRect all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  played = PlayEnhMetaFileBytes(dc, emf, all);
  return dc;
}

// The largest difference of one channel of two 0x00BBGGRR colours.
inline int ChannelDistance(COLORREF a, COLORREF b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return most;
}

// Pixels of `area` within `slack` of `color` in every channel.
inline int CountNear(HDC dc, const TRect& area, COLORREF color, int slack) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) n += ChannelDistance(GetPixel(dc, x, y), color) <= slack;
  return n;
}

}  // namespace platform::emf_peer
