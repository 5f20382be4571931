// Font objects: a LOGFONTW behind an HFONT, realised on first use into a shared font
// instance plus the metrics this LOGFONT reports (character set, underline, strike-out).
// Equal LOGFONTs realised on one thread share one realisation (the installed fonts do not change
// while the process runs), so a font made again for every piece of text drawn is matched and
// measured once; each thread keeps its own (see font_instance.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/font_instance.h"
#include "platform/gdi/gdi_objects.h"

namespace platform {

class TFontObject : public TGdiObject {
 public:
  explicit TFontObject(const LOGFONTW& logFont);
  TGdiObjectKind Kind() const override { return TGdiObjectKind::Font; }

  const LOGFONTW& LogFont() const { return logFont_; }
  // The realised font; null only when no font at all is installed.
  const TFontInstance* Instance() const { return Realised().instance.get(); }
  const std::shared_ptr<TFontInstance>& InstancePtr() const { return Realised().instance; }
  // Metrics as GetTextMetricsW reports them for this font.
  const TEXTMETRICW& TextMetrics() const { return Realised().metrics; }
  // The whole OUTLINETEXTMETRICW record with the names after it.
  const std::vector<Byte>& OutlineTextMetrics() const { return Realised().outline; }
  // The face name GetTextFace reports.
  const std::u16string& Typeface() const { return Realised().typeface; }
  // The character set the font is realised in.
  Byte Charset() const { return Realised().metrics.tmCharSet; }

 private:
  struct TRealised {
    std::shared_ptr<TFontInstance> instance;
    TEXTMETRICW metrics{};
    std::vector<Byte> outline;
    std::u16string typeface;
  };
  const TRealised& Realised() const {
    const TRealised* realised = realisedOnce_.load(std::memory_order_acquire);
    return realised ? *realised : Realise();
  }
  // Realises the font once (a lock of its own rather than std::call_once, whose completion
  // wakes waiters through a system call for every font object).
  const TRealised& Realise() const;
  static TRealised RealiseLogFont(const LOGFONTW& lf);

  LOGFONTW logFont_;
  mutable std::mutex realising_;
  mutable std::shared_ptr<const TRealised> realised_;
  mutable std::atomic<const TRealised*> realisedOnce_{nullptr};
};

HFONT CreateFontIndirectW(const LOGFONTW& logFont);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, std::uint32_t italic,
                  std::uint32_t underline, std::uint32_t strikeOut, std::uint32_t charset, std::uint32_t outPrecision,
                  std::uint32_t clipPrecision, std::uint32_t quality, std::uint32_t pitchAndFamily, const char16_t* faceName);

// GetObjectW for a font handle: copies up to `size` bytes of its LOGFONTW into `buffer` and
// returns the number copied; with a null buffer returns sizeof(LOGFONTW); 0 for a handle that
// is no font.
int GetFontObjectW(HFONT font, int size, void* buffer);

// The horizontal stretch a LOGFONT's width asks of its face: the width against the face's own
// average character width at the font's height; 1 for a width of 0 or when no font is installed.
double LogFontWidthScale(const LOGFONTW& logFont);
// The width that stretches the LOGFONT's face by `scale` (its own width is 0, for 1).
std::int32_t LogFontWidthForScale(const LOGFONTW& logFont, double scale);

// The stock fonts (OEM_FIXED_FONT .. DEFAULT_GUI_FONT); null for other indices.
std::shared_ptr<TGdiObject> MakeStockFont(int index);

// The font object of a handle (stock fonts included), or null.
std::shared_ptr<TFontObject> FindFontObject(HFONT font);

}  // namespace platform
