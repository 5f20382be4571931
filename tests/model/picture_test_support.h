// Pictures and a picture-aware document for picture item and picture writer tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "model/items/picture_items.h"
#include "model/zt_data.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/rtl/codepage.h"

namespace zt::picture_test {

// Builds small single-colour pictures with known pixel sizes and a stub document for tests to feed
// to picture code. The metafile is recorded through a canvas on a metafile DC, while the bitmap is
// filled pixel by pixel. The document keeps its settings in public fields, which a test sets first
// and reads back afterwards.
inline std::unique_ptr<platform::TBitmap> MakeBitmap(int w, int h, platform::TColor color,
                                                     platform::TPixelFormat format = platform::pf24bit) {
  auto bmp = std::make_unique<platform::TBitmap>(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bmp->SetPixel(x, y, color);
  return bmp;
}

// An enhanced metafile of w x h pixels filled with `color`.
inline std::unique_ptr<platform::TMetafile> MakeMetafile(int w, int h, platform::TColor color) {
  // The frame is in hundredths of a millimetre, so pixels are converted at 96 per inch: 96 pixels
  // give 2540, 48 give 1270.
  const platform::TRect frame{0, 0, w * 2540 / 96, h * 2540 / 96};
  platform::HDC dc = platform::CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  {
    platform::TCanvas c;
    c.SetHandle(dc);
    c.Brush().SetColor(color);
    c.Pen().SetColor(color);
    c.Rectangle(0, 0, w, h);
    // The canvas must let go of the DC before CloseEnhMetaFile ends the recording and turns it
    // into a metafile handle.
    c.SetHandle(nullptr);
  }
  auto mf = std::make_unique<platform::TMetafile>();
  mf->SetHandle(platform::CloseEnhMetaFile(dc));
  mf->SetSize(w, h);
  return mf;
}

// A root document that answers the native-format and RTF settings and serves pictures by name.
class TPictureDoc : public TCustomZTData {
 public:
  TZTFlags GetFlags() const override { return flags; }
  void SetFlags(TZTFlags v) override { flags = v; }
  TZTStyle* GetZTStyle() override { return style; }
  TZTFOptions GetZTFOptions() override { return options; }
  void SetZTFOptions(TZTFOptions v) override { options = v; }
  TZTFWarnings GetZTFWarnings() override { return warnings; }
  void SetZTFWarnings(TZTFWarnings v) override { warnings = v; }
  TZTRTFOptions GetRTFOptions() override { return rtfOptions; }

  // Logs each requested name as UTF-8 before asking `supply`, so a request that yields null is
  // still recorded. Without a `supply` function the result is null.
  std::unique_ptr<platform::TGraphic> ZTFPictureNeeded(const std::u16string& Name, const TZTTag&) override {
    requested.push_back(platform::UTF16ToUTF8(Name));
    return supply ? supply(requested.back()) : nullptr;
  }
  std::string DocumentFolder() override { return folder; }
  void DoJump(Integer ID) override { jumps.push_back(ID); }

  TZTFlags flags;
  // Not owned: the test keeps the style alive while the document uses it.
  TZTStyle* style = nullptr;
  TZTFOptions options;
  TZTFWarnings warnings;
  TZTRTFOptions rtfOptions = 0;
  std::string folder;
  std::vector<std::string> requested;
  std::vector<Integer> jumps;
  std::function<std::unique_ptr<platform::TGraphic>(const std::string&)> supply;
};

}  // namespace zt::picture_test
