#include "foundation/graphics/format_measure_canvases.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "foundation/styles/zt_style.h"
#include "foundation/zt_settings.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/canvas.h"

namespace zt {
namespace {

// A canvas on a screen device context of its own.
class TScreenMeasureCanvas {
 public:
  TScreenMeasureCanvas() : dc_(platform::GetDC(0)) { canvas_.SetHandle(dc_); }
  ~TScreenMeasureCanvas() {
    canvas_.SetHandle(nullptr);
    platform::ReleaseDC(0, dc_);
  }
  TScreenMeasureCanvas(const TScreenMeasureCanvas&) = delete;
  TScreenMeasureCanvas& operator=(const TScreenMeasureCanvas&) = delete;
  TCanvas& Canvas() { return canvas_; }

 private:
  platform::HDC dc_;
  TCanvas canvas_;
};

// Everything applying a style for the format canvas depends on (subscripts and superscripts
// take a height from the font itself, so the script type stands for it).
struct TFormatFontKey {
  std::string name;
  Integer size = 0, charScale = 0, characterExtra = 0, scaledPixelsPerInch = 0;
  platform::TFontStyles style;
  platform::Byte charset = 0;
  TZTSubSuperScriptType script = ztsssNormal;
  TZTBiDiMode mode = ztbdUnspecified;
  TZTGraphicInterface* gi = nullptr;

  TFormatFontKey(const TFontInfo& info, TZTBiDiMode direction, TZTGraphicInterface* graphicInterface)
      : name(info.FontName()),
        size(info.Size()),
        charScale(info.CharScale()),
        characterExtra(info.TextCharacterExtra(direction, true)),
        scaledPixelsPerInch(CanvasScaledPixelsPerInch),
        style(info.Style()),
        charset(info.Charset()),
        script(info.SubSuperScriptType()),
        mode(info.BiDiMode() == ztbdUnspecified ? direction : info.BiDiMode()),
        gi(graphicInterface) {}
  bool operator==(const TFormatFontKey& other) const {
    return size == other.size && charScale == other.charScale && characterExtra == other.characterExtra &&
           scaledPixelsPerInch == other.scaledPixelsPerInch && style == other.style && charset == other.charset &&
           script == other.script && mode == other.mode && gi == other.gi && name == other.name;
  }
};

struct TFormatFontKeyHash {
  std::size_t operator()(const TFormatFontKey& key) const {
    std::size_t h = std::hash<std::string>()(key.name);
    for (const Integer v : {key.size, key.charScale, key.characterExtra, Integer{key.charset},
                            Integer{key.style.Contains(platform::fsBold)}, Integer{key.style.Contains(platform::fsItalic)},
                            static_cast<Integer>(key.script), static_cast<Integer>(key.mode)})
      h = h * 31 + static_cast<std::size_t>(static_cast<unsigned>(v));
    return h;
  }
};

// The measuring canvases of one thread: one per style font, and one for sheets
// whose handlers apply styles their own way (applied afresh for every run).
class TFormatMeasureCanvasCache {
 public:
  static TFormatMeasureCanvasCache& OfThisThread() {
    thread_local TFormatMeasureCanvasCache kept;
    return kept;
  }

  TCanvas& For(const TFontInfo& info, TZTStyle* sheet, Integer styleNo, TZTBiDiMode direction, TCanvas* drawing,
               TZTGraphicInterface* gi) {
    if (sheet && (sheet->OnApplyStyle || sheet->OnAfterApplyStyle)) {
      TCanvas& measure = handled_.Canvas();
      // A handler that applies the style sets a font of the canvas's size, which is then
      // enlarged: it starts from the drawing canvas's font, not from one enlarged before.
      if (sheet->OnApplyStyle) measure.Font().Assign(drawing->Font());
      sheet->ApplyStyle(&measure, styleNo, direction, true, nullptr, false, true);
      return measure;
    }
    TFormatFontKey key(info, direction, gi);
    const auto found = canvases_.find(key);
    if (found != canvases_.end()) return found->second->Canvas();
    // Plenty for the fonts of any document; past it the canvases start again rather than grow.
    if (canvases_.size() >= kMostFonts) canvases_.clear();
    TCanvas& measure = canvases_.emplace(std::move(key), std::make_unique<TScreenMeasureCanvas>())
                           .first->second->Canvas();
    if (sheet) sheet->ApplyStyle(&measure, styleNo, direction, true, nullptr, false, true);
    else info.Apply(&measure, direction, true, nullptr, false, true, gi);
    return measure;
  }

 private:
  TFormatMeasureCanvasCache() = default;

  static constexpr std::size_t kMostFonts = 256;
  TScreenMeasureCanvas handled_;
  std::unordered_map<TFormatFontKey, std::unique_ptr<TScreenMeasureCanvas>, TFormatFontKeyHash> canvases_;
};

}  // namespace

TCanvas& FormatMeasureCanvas(const TFontInfo& style, TZTStyle* sheet, Integer styleNo, TZTBiDiMode direction,
                             TCanvas* drawing, TZTGraphicInterface* gi) {
  const TFontInfo& applied = sheet ? *sheet->TextStyles()->Items(styleNo) : style;
  return TFormatMeasureCanvasCache::OfThisThread().For(applied, sheet, styleNo, direction, drawing, gi);
}

}  // namespace zt
