#include "export/core/support/font_services.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_object.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/rtl/codepage.h"
#include "platform/script/symbol_layouts.h"

namespace ox {
namespace {

constexpr std::array<platform::Byte, 18> kKnownCharsets = {0,   2,   77,  128, 129, 130, 134, 136, 161,
                                                           162, 163, 177, 178, 186, 204, 222, 238, 255};
// A logical font's face name holds 31 units and a terminator.
constexpr std::size_t kFaceNameUnits = 31;
// Distinct logical fonts kept for measuring; a document rarely has more.
constexpr std::size_t kMeasuringFonts = 512;

struct TLogFontLess {
  bool operator()(const platform::LOGFONTW& a, const platform::LOGFONTW& b) const {
    return std::memcmp(&a, &b, sizeof a) < 0;
  }
};

// The handles a thread measures with, one per logical font, deleted when the thread ends.
class TMeasuringHandles {
 public:
  TMeasuringHandles() = default;
  TMeasuringHandles(const TMeasuringHandles&) = delete;
  TMeasuringHandles& operator=(const TMeasuringHandles&) = delete;
  ~TMeasuringHandles() {
    for (const auto& [logFont, handle] : handles_) platform::DeleteObject(handle);
  }
  // Null when the thread keeps as many as it may.
  platform::HFONT Of(const platform::LOGFONTW& logFont) {
    const auto found = handles_.find(logFont);
    if (found != handles_.end()) return found->second;
    if (handles_.size() >= kMeasuringFonts) return 0;
    return handles_.emplace(logFont, platform::CreateFontIndirectW(logFont)).first->second;
  }

 private:
  std::map<platform::LOGFONTW, platform::HFONT, TLogFontLess> handles_;
};

// A handle equal to the font's own for measuring. A handle realises its font (face matching,
// metrics) on first use and every text item has a font object of its own, so measuring with
// one handle per logical font realises each font once instead of once per item. Each thread
// keeps its own: threads measuring side by side share neither the handles nor a lock.
platform::HFONT MeasuringHandle(platform::TFont& Font) {
  const platform::HFONT own = Font.Handle();
  platform::LOGFONTW logFont;
  if (platform::GetFontObjectW(own, sizeof logFont, &logFont) != static_cast<int>(sizeof logFont)) return own;
  thread_local TMeasuringHandles handles;
  const platform::HFONT kept = handles.Of(logFont);
  return kept ? kept : own;
}

}  // namespace

platform::TSize GetTextExtent(std::u16string_view Text, platform::TFont& Font) {
  platform::TSize size{};
  platform::HDC dc = platform::GetDC(0);
  if (!dc) return size;
  const platform::HGDIOBJ old = platform::SelectObject(dc, MeasuringHandle(Font));
  platform::GetTextExtentPoint32W(dc, Text.data(), static_cast<int>(Text.size()), &size);
  platform::SelectObject(dc, old);
  platform::ReleaseDC(0, dc);
  return size;
}

double LineHeight(platform::TFont& Font) { return GetTextExtent(u"W", Font).cy; }

double FontAscent(platform::TFont& Font) {
  platform::HDC dc = platform::GetDC(0);
  if (!dc) return 0;
  const platform::HGDIOBJ old = platform::SelectObject(dc, MeasuringHandle(Font));
  platform::TEXTMETRICW metrics{};
  const bool measured = platform::GetTextMetricsW(dc, &metrics);
  platform::SelectObject(dc, old);
  platform::ReleaseDC(0, dc);
  return measured ? metrics.tmAscent : 0;
}

void StretchFont(platform::TFont& Font, double Scale) {
  if (Scale == 1) return;
  platform::LOGFONTW logFont = Font.ToLogFont();
  logFont.lfWidth = platform::LogFontWidthForScale(logFont, Scale);
  if (logFont.lfWidth != 0) Font.SetHandle(platform::CreateFontIndirectW(logFont));
}

bool FontNeedsUnicode(const platform::TFont& Font) {
  constexpr platform::Byte kAnsiCharset = 0, kDefaultCharset = 1;
  return Font.Charset() != kAnsiCharset && (Font.Charset() != kDefaultCharset || platform::GetACP() != 1252);
}

void GetFontCharsets(std::u16string_view FaceName, std::vector<platform::Byte>& List) {
  const std::u16string_view name = FaceName.substr(0, std::min(FaceName.size(), kFaceNameUnits));
  for (platform::Byte charset : platform::FontFamilyCharsets(name)) {
    const bool known = std::find(kKnownCharsets.begin(), kKnownCharsets.end(), charset) != kKnownCharsets.end();
    if (known && std::find(List.begin(), List.end(), charset) == List.end()) List.push_back(charset);
  }
}

std::u16string TextForReaders(const std::u16string& Text, const platform::TFont& Font) {
  return platform::TextMeaning(platform::CodeLayoutOfFace(platform::UTF8ToUTF16(Font.Name())), Text);
}

}  // namespace ox
