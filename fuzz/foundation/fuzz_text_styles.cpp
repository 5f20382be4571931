// Reads two text style collections from arbitrary component-stream bytes and works them over:
// equality, similarity, applying each style to a measuring canvas, and merging one into the
// other in every mode with a text-style mapping of any length. A merge either refuses with
// the collection unchanged or leaves every reference of the styles it added inside it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/graphics/win_graphic_interface.h"
#include "foundation/styles/text_styles.h"
#include "platform/classes/component_stream.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "tests/foundation/style_test_support.h"

using namespace platform;
using zt::Integer;
using zt::style_test::TTestSheet;

namespace {

void Read(const std::string& bytes, TTestSheet& sheet) {
  try {
    TStringStream in(bytes);
    ReadComponentFromStream(in, &sheet, [](const std::string&, bool& handled) { handled = true; });
  } catch (const Exception&) {
    // What was read so far stays usable.
  }
}

bool Applicable(const zt::TFontInfo& s) {
  // Font creation for absurd sizes belongs to the device layer; keep the run quick.
  return s.Size() > -2000 && s.Size() < 2000 && s.CharScale() > -2000 && s.CharScale() < 2000;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterClass(TTestSheet::StaticClassInfo());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::uint8_t flags = data[0];
  const std::size_t split = std::min<std::size_t>(size - 4, data[1] | (data[2] << 8));
  const Integer mappingCount = data[3] % 8;
  const std::string first(reinterpret_cast<const char*>(data + 4), split);
  const std::string second(reinterpret_cast<const char*>(data + 4 + split), size - 4 - split);

  TTestSheet dest, source;
  dest.units = (flags & 1) ? zt::ztstuTwips : zt::ztstuPixels;
  Read(first, dest);
  Read(second, source);
  if (dest.styles.Count() > 64 || source.styles.Count() > 64) return 0;

  HDC dc = GetDC(0);
  TCanvas canvas;
  canvas.SetHandle(dc);
  zt::TZTWinGraphicInterface gi;
  for (Integer i = 0; i < source.styles.Count(); ++i) {
    zt::TFontInfo& s = *source.styles.Items(i);
    for (Integer j = 0; j < dest.styles.Count(); ++j) {
      zt::TFontInfo& t = *dest.styles.Items(j);
      s.SimilarityValue(t);
      s.IsEqual(t, zt::TZTFontInfoProperties::FromBits(flags));
      s.IsSimpleEqual(t, flags & 2, false);
    }
    if (Applicable(s)) {
      s.Apply(&canvas, static_cast<zt::TZTBiDiMode>(flags % 3), flags & 4, nullptr, false, flags & 8, &gi);
      zt::TZTTextDrawStates state;
      state.bits = flags >> 2;
      s.ApplyColor(&canvas, &dest, state, flags & 16,
                   static_cast<zt::TZTColorMode>(flags % 5));
    }
  }
  canvas.SetHandle(nullptr);
  ReleaseDC(0, dc);

  zt::TZTIntegerList textMapping(mappingCount, 0);
  zt::TZTIntegerList mapping;
  const Integer oldCount = dest.styles.Count();
  const auto mode = static_cast<zt::TZTStyleMergeMode>((flags >> 5) % 3);
  try {
    dest.styles.MergeWith(source.styles, mode, mapping, (flags & 128) ? &textMapping : nullptr, nullptr);
  } catch (const EListError&) {
    if (dest.styles.Count() != oldCount) __builtin_trap();  // half merged
    return 0;
  }
  for (Integer i = oldCount; i < dest.styles.Count(); ++i) {
    const zt::TFontInfo& added = *dest.styles.Items(i);
    if (added.BaseStyleNo() >= dest.styles.Count() || added.NextStyleNo() >= dest.styles.Count()) __builtin_trap();
  }
  for (Integer i = 0; i < mapping.Count(); ++i) {
    if (mapping[i] >= dest.styles.Count()) __builtin_trap();
  }
  return 0;
}
