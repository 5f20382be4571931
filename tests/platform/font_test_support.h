// Helpers for the font tests: LOGFONTs, a screen context with a font selected, file reading.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/font_object.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/rtl/charset.h"

namespace platform::font_test {

inline const std::string kLiberation = "/usr/share/fonts/truetype/liberation2/";
inline const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
inline const std::string kWine = "/usr/share/wine/fonts/";

inline LOGFONTW MakeLogFont(const char16_t* face, int height, int weight = FW_NORMAL, bool italic = false,
                            Byte charset = DEFAULT_CHARSET) {
  LOGFONTW lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfCharSet = charset;
  for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return lf;
}

// The file behind a LOGFONT.
inline std::string RealisedPath(const LOGFONTW& lf) {
  TFontObject font(lf);
  return font.Instance() ? font.Instance()->Face().Path() : std::string();
}

inline std::vector<Byte> ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<Byte>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The screen context with a font selected; everything is put back on destruction.
class TFontDC {
 public:
  explicit TFontDC(const LOGFONTW& lf) : dc_(GetDC(0)), font_(CreateFontIndirectW(lf)) { old_ = SelectObject(dc_, font_); }
  ~TFontDC() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
    ReleaseDC(0, dc_);
  }
  TFontDC(const TFontDC&) = delete;
  TFontDC& operator=(const TFontDC&) = delete;
  HDC dc() const { return dc_; }
  HFONT font() const { return font_; }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_ = 0;
};

}  // namespace platform::font_test
