/*
 * Turns a LOGFONTW into a usable font in two stages. Creating a font only stores the LOGFONTW
 * behind a handle; the first question about its instance or metrics runs Realise, which looks in
 * the calling thread's cache and otherwise has RealiseLogFont match a face, get an instance and
 * build the metrics. The result is published through an atomic pointer and stays fixed for the
 * object's life. The width helpers realise a temporary font to measure its face, and stock fonts
 * are ordinary font objects made from a table.
 */
#include "platform/gdi/font_object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gdi/font_catalog.h"
#include "platform/rtl/charset.h"
#include "platform/script/symbol_font_text.h"

namespace platform {
namespace {

// The bound on i matters for a LOGFONTW straight from a caller, whose name may fill the array
// without a terminator.
std::u16string FaceNameOf(const LOGFONTW& lf) {
  std::u16string name;
  for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i] != 0; ++i) name += lf.lfFaceName[i];
  return name;
}

// Cuts the name to LF_FACESIZE - 1 characters, so a terminator remains; a null name gives an empty
// one.
void SetFaceName(LOGFONTW& lf, const char16_t* name) {
  std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), u'\0');
  for (int i = 0; name && i < LF_FACESIZE - 1 && name[i] != 0; ++i) lf.lfFaceName[i] = name[i];
}

// A LOGFONT as a key: equal for LOGFONTs that realise alike (every field, the face name up to
// its end, nothing after it).
struct TLogFontKey {
  // Padding bytes would have unspecified values and make equal LOGFONTs differ under the byte
  // comparison.
  static_assert(sizeof(LOGFONTW) == 5 * sizeof(std::int32_t) + 8 + LF_FACESIZE * sizeof(char16_t),
                "a LOGFONTW without padding compares byte by byte");
  explicit TLogFontKey(const LOGFONTW& lf) : logFont(lf) {
    const auto end = std::find(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), u'\0');
    std::fill(end, std::end(logFont.lfFaceName), u'\0');
  }
  // The view points into this key, so it is valid only while the key lives.
  std::string_view Bytes() const { return {reinterpret_cast<const char*>(&logFont), sizeof logFont}; }
  bool operator==(const TLogFontKey& other) const { return Bytes() == other.Bytes(); }
  LOGFONTW logFont;
};

struct TLogFontKeyHash {
  // Hashes the same bytes that operator== compares, so equal keys hash alike.
  std::size_t operator()(const TLogFontKey& key) const { return std::hash<std::string_view>()(key.Bytes()); }
};

// The character set a face is realised in for a requested one.
Byte RealisedCharset(const TFontFace& face, Byte requested) {
  const std::vector<Byte>& sets = face.Charsets();
  auto has = [&](Byte c) { return std::find(sets.begin(), sets.end(), c) != sets.end(); };
  if (has(requested)) return requested;
  // A symbol face reports SYMBOL_CHARSET for a request it lacks, even DEFAULT_CHARSET. Other faces
  // try the system's set for DEFAULT_CHARSET and then fall back to their first set, so the list
  // must not be empty.
  if (has(SYMBOL_CHARSET)) return SYMBOL_CHARSET;
  if (requested == DEFAULT_CHARSET && has(SystemAnsiCharset())) return SystemAnsiCharset();
  return sets.front();
}

// The face's own average character width at an em of `emPixels`.
double NaturalAverageWidth(const TFontFace& face, double emPixels) {
  return face.AverageWidthUnits() * emPixels / face.Tables().unitsPerEm;
}

}  // namespace

TFontObject::TFontObject(const LOGFONTW& logFont) : logFont_(logFont) {
  // A name that fills the whole array loses its last character to the terminator.
  logFont_.lfFaceName[LF_FACESIZE - 1] = 0;
}

TFontObject::TRealised TFontObject::RealiseLogFont(const LOGFONTW& lf) {
  TRealised realised;
  const bool italic = lf.lfItalic != 0;
  TFaceMatch match = MatchFontFace(FaceNameOf(lf), lf.lfWeight, italic, lf.lfCharSet, lf.lfPitchAndFamily);
  realised.typeface = match.typeface;
  // Without a face the instance stays null, the metrics zero and the outline record empty; callers
  // of Instance() must expect null.
  if (!match.face) return realised;
  const TFontTables& tables = match.face->Tables();

  TFontInstanceParams params;
  params.emPixels = EmPixelsForHeight(tables, lf.lfHeight);
  // A positive height is passed on so that ascent and descent add up to it exactly. Zero means the
  // same 16 that EmPixelsForHeight assumes, and a negative height asks for an em size, so no cell
  // height is imposed.
  params.cellHeight = lf.lfHeight > 0 ? lf.lfHeight : (lf.lfHeight == 0 ? 16 : 0);
  if (lf.lfWidth != 0) {
    const double natural = NaturalAverageWidth(*match.face, params.emPixels);
    // A width of 12 against a natural average of 8 stretches by 1.5. The sign of lfWidth is
    // ignored, and a face with no measurable average keeps the default stretch.
    if (natural > 0) params.xScale = std::abs(static_cast<double>(lf.lfWidth)) / natural;
  }
  params.weight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
  params.italic = italic;
  params.simulateBold = match.simulateBold;
  params.simulateItalic = match.simulateItalic;
  params.codeReading = CodeReadingOf(FaceNameOf(lf), match.face.get());
  realised.instance = TFontInstance::Get(match.face, params);

  // Underline, strike-out and character set are not among the instance parameters, so they are set
  // on this font's own copies of the request and metrics.
  TMetricsRequest request = realised.instance->MetricsRequest();
  request.underline = lf.lfUnderline != 0;
  request.strikeOut = lf.lfStrikeOut != 0;
  request.charset = RealisedCharset(*match.face, lf.lfCharSet);
  TEXTMETRICW& tm = realised.metrics;
  tm = realised.instance->TextMetrics();
  tm.tmUnderlined = request.underline ? 255 : 0;
  tm.tmStruckOut = request.strikeOut ? 255 : 0;
  tm.tmCharSet = request.charset;
  // This has to follow the changes to tm, which is copied into the outline record; the request
  // supplies the matching underline and strike-out selection bits.
  realised.outline = BuildOutlineTextMetrics(tables, request, tm);
  return realised;
}

const TFontObject::TRealised& TFontObject::Realise() const {
  // Each thread keeps the fonts it realised: threads drawing side by side share no cache (nor
  // its lock), and a font object first used on a thread gets that thread's realisation.
  thread_local std::unordered_map<TLogFontKey, std::shared_ptr<const TRealised>, TLogFontKeyHash> realisedFonts;
  // Plenty for any document's fonts; past it the cache starts again rather than grow.
  constexpr std::size_t kMostRealisedFonts = 4096;
  const std::lock_guard<std::mutex> own(realising_);
  // Another thread may have finished between the unlocked check in Realised() and taking the lock;
  // realising again would replace a result whose references are already in use.
  if (const TRealised* done = realisedOnce_.load(std::memory_order_acquire)) return *done;
  const TLogFontKey key(logFont_);
  const auto found = realisedFonts.find(key);
  if (found != realisedFonts.end()) {
    realised_ = found->second;
  } else {
    // Clearing is harmless to existing fonts, since each holds its own shared_ptr to its
    // realisation.
    if (realisedFonts.size() >= kMostRealisedFonts) realisedFonts.clear();
    realised_ = realisedFonts.emplace(key, std::make_shared<const TRealised>(RealiseLogFont(logFont_))).first->second;
  }
  // Stored last, with release order, so a thread that reads the pointer without the lock sees a
  // complete TRealised.
  realisedOnce_.store(realised_.get(), std::memory_order_release);
  return *realised_;
}

HFONT CreateFontIndirectW(const LOGFONTW& logFont) { return RegisterGdiObject(std::make_shared<TFontObject>(logFont)); }

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, std::uint32_t italic,
                  std::uint32_t underline, std::uint32_t strikeOut, std::uint32_t charset, std::uint32_t outPrecision,
                  std::uint32_t clipPrecision, std::uint32_t quality, std::uint32_t pitchAndFamily, const char16_t* faceName) {
  LOGFONTW lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  // These casts keep only the low byte, so a flag of 0x100 would count as off.
  lf.lfItalic = static_cast<Byte>(italic);
  lf.lfUnderline = static_cast<Byte>(underline);
  lf.lfStrikeOut = static_cast<Byte>(strikeOut);
  lf.lfCharSet = static_cast<Byte>(charset);
  lf.lfOutPrecision = static_cast<Byte>(outPrecision);
  lf.lfClipPrecision = static_cast<Byte>(clipPrecision);
  lf.lfQuality = static_cast<Byte>(quality);
  lf.lfPitchAndFamily = static_cast<Byte>(pitchAndFamily);
  SetFaceName(lf, faceName);
  return CreateFontIndirectW(lf);
}

double LogFontWidthScale(const LOGFONTW& logFont) {
  if (logFont.lfWidth == 0) return 1;
  const TFontObject font(logFont);
  const TFontInstance* instance = font.Instance();
  return instance ? instance->XScale() : 1;
}

std::int32_t LogFontWidthForScale(const LOGFONTW& logFont, double scale) {
  // Written as a negation so that NaN is rejected along with zero and negative scales.
  if (!(scale > 0) || scale == 1) return 0;
  LOGFONTW natural = logFont;
  // The face must be measured unstretched, or the LOGFONT's own width would be counted twice.
  natural.lfWidth = 0;
  const TFontObject font(natural);
  const TFontInstance* instance = font.Instance();
  if (!instance) return 0;
  const double width = std::round(NaturalAverageWidth(instance->Face(), instance->EmPixels()) * scale);
  // At least 1, because a width of 0 would mean the natural width. Rounding makes the way back
  // approximate: 7.8125 * 1.5 gives 12, which LogFontWidthScale would read as about 1.54.
  return static_cast<std::int32_t>(std::clamp(width, 1.0, static_cast<double>(INT32_MAX)));
}

std::shared_ptr<TFontObject> FindFontObject(HFONT font) { return FindGdiObjectAs<TFontObject>(font, TGdiObjectKind::Font); }

int GetFontObjectW(HFONT font, int size, void* buffer) {
  std::shared_ptr<TFontObject> object = FindFontObject(font);
  if (!object) return 0;
  if (!buffer) return static_cast<int>(sizeof(LOGFONTW));
  // A negative size would become a huge count in the cast to size_t below.
  if (size <= 0) return 0;
  const int count = std::min(size, static_cast<int>(sizeof(LOGFONTW)));
  std::memcpy(buffer, &object->LogFont(), static_cast<std::size_t>(count));
  return count;
}

std::shared_ptr<TGdiObject> MakeStockFont(int index) {
  struct TStock {
    int index;
    const char16_t* face;
    int height;
    int weight;
    Byte charset;
    Byte pitch;
  };
  // Heights at 96 pixels per inch.
  static constexpr TStock kStock[] = {
      {OEM_FIXED_FONT, u"Courier New", -12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN},
      {ANSI_FIXED_FONT, u"Courier New", -13, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN},
      {ANSI_VAR_FONT, u"MS Sans Serif", -11, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},
      {SYSTEM_FONT, u"Tahoma", -13, FW_NORMAL, DEFAULT_CHARSET, VARIABLE_PITCH | FF_SWISS},
      {DEVICE_DEFAULT_FONT, u"Tahoma", -13, FW_NORMAL, DEFAULT_CHARSET, VARIABLE_PITCH | FF_SWISS},
      {SYSTEM_FIXED_FONT, u"Courier New", -13, FW_NORMAL, DEFAULT_CHARSET, FIXED_PITCH | FF_MODERN},
      {DEFAULT_GUI_FONT, u"MS Sans Serif", -11, FW_NORMAL, DEFAULT_CHARSET, VARIABLE_PITCH | FF_SWISS},
  };
  for (const TStock& s : kStock) {
    if (s.index != index) continue;
    LOGFONTW lf;
    lf.lfHeight = s.height;
    lf.lfWeight = s.weight;
    lf.lfCharSet = s.charset;
    lf.lfPitchAndFamily = s.pitch;
    SetFaceName(lf, s.face);
    // Each call makes a new object, but equal LOGFONTs realised on one thread still share one
    // cached realisation.
    return std::make_shared<TFontObject>(lf);
  }
  return nullptr;
}

}  // namespace platform
