// The printer's device context: a raster context at the printer's resolution over the printable
// area whose pixels are made only where something needs them.
//
// What holds:
// - The page shows what drawing every call in order on a raster context and then taking the
//   glyph runs back out (printed_glyph_run.h) would show; the printer writes that image, the
//   glyph runs over it and the searchable text beneath it.
// - The pixels lie in bands of kBandRows rows. A band is laid (its memory filled with paper
//   white) the first time a drawing may touch it; a band not laid is bare paper. Memory is taken
//   only for bands once laid (kept for later pages).
// - Text that can be written as glyphs waits as a pending run instead of being drawn. Before a
//   drawing that may touch a pending run's box, that run - and the pending runs before it that
//   overlap it - is drawn as it would have been at its time (nothing has touched its box since).
//   A run still pending at the page's end is one that nothing drew over, so it is taken out of
//   the image without ever having been drawn into it.
// - Pixels read back (GetPixel, the context as a blit source, a picture composed in place) are
//   made real first: their bands laid and the pending runs over them drawn.
// - A straight line across or down the page whose pixels come out as one rectangle of one colour
//   is drawn, and kept as a run of that rectangle alone, taken back at the page's end as a glyph
//   run that was drawn is.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/raster_dc.h"
#include "platform/printing/printed_glyph_run.h"

namespace platform {

// One ExtTextOutW call in device pixels of the printable area, in the face it was drawn with.
struct TPrinterTextRun {
  std::shared_ptr<TFontFace> face;
  std::string utf8;  // as it reads: a symbol face's codes as the characters they mean
  // In a symbol face, the face's glyph the page draws for each character of utf8 (0 where it
  // takes the character from another face); empty otherwise.
  std::vector<std::uint32_t> faceGlyphs;
  double left = 0, baseline = 0, emHeight = 0, width = 0;
};

// The memory of the page's pixels: reserved for the whole printable area, filled only where laid.
// A base class of the printer context, as it must exist before the raster context drawing into it.
struct TPrinterPixels {
  TPrinterPixels(int width, int height);
  ~TPrinterPixels();
  TPrinterPixels(const TPrinterPixels&) = delete;
  TPrinterPixels& operator=(const TPrinterPixels&) = delete;
  std::uint8_t* memory = nullptr;
  std::size_t bytes = 0;
  TRasterTarget target;
};

class TPrinterDC : private TPrinterPixels, public TRasterDC {
 public:
  static constexpr int kBandRows = 256;

  explicit TPrinterDC(const TDeviceCaps& caps);

  COLORREF SetPixel(int x, int y, COLORREF color) override;
  COLORREF GetPixel(int x, int y) const override;
  bool BitBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
              std::uint32_t rop) override;
  bool StretchBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc, int widthSrc,
                  int heightSrc, std::uint32_t rop) override;
  bool MaskBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc, HBITMAP mask,
               int xMask, int yMask, std::uint32_t rop) override;
  int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc, int heightSrc,
                    const void* bits, std::size_t bitsSize, const void* info, std::size_t infoSize,
                    std::uint32_t usage, std::uint32_t rop) override;
  int SetDIBitsToDevice(int x, int y, int width, int height, int xSrc, int ySrc, std::uint32_t startScan,
                        std::uint32_t scanLines, const void* bits, std::size_t bitsSize, const void* info,
                        std::size_t infoSize, std::uint32_t usage) override;
  bool ExtTextOutW(int x, int y, std::uint32_t options, const TRect* rect, const char16_t* text, int count,
                   const int* dx) override;
  void PreparePixels(const TRect& deviceBox) const override;

  const TRasterTarget& Pixels() const { return target; }

  // The page's text as written beneath the page image for searching (runs written as glyphs
  // carry their own text), and the runs written as glyphs over it, in the order drawn; the
  // glyph runs are taken out of the page image.
  struct TPrintedText {
    std::vector<const TPrinterTextRun*> covered;
    std::vector<const TPrintedGlyphRun*> glyphs;
  };
  TPrintedText TakeOutGlyphRuns();

  // Calls `band` for each band of the page image that holds anything but paper, top first, with
  // its first row and its row count; each band reaches one row into the next (those rows are made
  // real for it).
  void ForEachInkedBand(const std::function<void(int top, int rows)>& band);

  // Back to bare paper without text; the laid bands' memory goes back to the system.
  void ClearPage();

 protected:
  void RenderFigures(const TFigureList& figures, bool fill, bool stroke) override;
  void RenderRegion(const TRegion& region, const TBrushObject* brush, std::uint8_t rop3) override;
  void RenderFocusFrame(const TRect& deviceRect, const TRegion& clip) override;

 private:
  struct TGlyphRunOfText {
    TPrintedGlyphRun run;
    int textRun = -1;  // its searchable text in runs_
    bool pending = false;
    // What drawing a pending run needs: its call as laid out, with its own copies.
    std::shared_ptr<TGdiObject> font;
    std::u16string text;
    std::vector<int> dx;
    TRasterTextJob job;
    TRegion clip;
  };

  // Makes the device box ready to be drawn into: the pending runs over it drawn, its bands laid.
  void Touch(const TRect& box);
  void TouchClip() { Touch(EffectiveClip().Box()); }
  // Lays the bands of rows [top, bottom).
  void Lay(int top, int bottom);
  void LayBand(int band);
  // Draws the pending runs a drawing into the device box would change; `paperFill` for a fill
  // with paper white, which changes a run's box only where the run's ink or something not white is.
  void DrawPendingOver(const TRect& box, bool paperFill = false);
  // Whether every pixel of the device box has the value (the pending runs' ink not being drawn).
  bool PixelsAre(const TRect& box, std::uint32_t value) const;
  void DrawPending(TGlyphRunOfText& record);
  TRect DeviceBoxOf(int x, int y, int width, int height) const;
  int RecordText(const TRasterTextJob& job, const TRasterTextPlacement& placed);

  // A band's pixels: not in memory, in memory as blank paper (from an earlier page), or laid.
  static constexpr std::uint8_t kNotResident = 0, kResidentBlank = 1, kLaid = 2;
  static constexpr std::uint32_t kBlankPaper = 0xFFFFFFFF, kPaperFill = 0x00FFFFFF;
  std::vector<std::uint8_t> laid_;     // per band
  std::vector<std::uint32_t> paper_;   // per band: the value of its every pixel while not laid
  std::vector<TPrinterTextRun> runs_;
  std::vector<TGlyphRunOfText> glyphRuns_;
  std::vector<std::size_t> pending_;   // indices into glyphRuns_, in drawing order
};

}  // namespace platform
