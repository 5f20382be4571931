/*
 * Measures text and answers font queries for a device context. A query first resolves the font
 * selected into the context, with one shared system font as the fallback, and most queries also
 * need that font's realised instance before they read metrics or tables. The byte forms turn their
 * input into UTF-16 through the code page of the font's character set, run the same measuring code
 * as the wide forms, and map the results back from units to bytes.
 */
#include "platform/gdi/font_text.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/raster_text_layout.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"

namespace platform {
namespace {

// The first character is in the lowest byte, the reverse of MakeTableTag, so this is compared with
// the caller's value before any byte swap.
constexpr std::uint32_t kTagCollection = 0x66637474;  // 'ttcf' in memory order

// Built on the first call and held by the static pointer, so the reference stays valid for later
// callers.
const TFontObject& SystemFont() {
  static const std::shared_ptr<TFontObject> font = std::static_pointer_cast<TFontObject>(MakeStockFont(SYSTEM_FONT));
  return *font;
}

// `*object` is set even when the result is null. A non-null instance implies a non-null font, so
// callers need to test only the instance.
const TFontInstance* InstanceOf(HDC dc, const TFontObject** object = nullptr) {
  const TFontObject* font = SelectedFontObject(dc);
  if (object) *object = font;
  return font ? font->Instance() : nullptr;
}

bool Extent(HDC dc, const char16_t* text, int count, int maxExtent, int* fit, int* dx, TSize* size) {
  const TFontObject* font = nullptr;
  const TFontInstance* instance = InstanceOf(dc, &font);
  if (!instance || count < 0 || (count > 0 && !text)) return false;
  // As drawn: shaped where drawing shapes.
  const int width = MeasureTextAsDrawn(*instance, text, count, dc->CharExtra(), maxExtent, fit, dx);
  // The height comes from the font alone, so an empty string still reports the full line height.
  if (size) *size = TSize{width, font->TextMetrics().tmHeight};
  return true;
}

// Converts, measures through Extent, then maps back. For the bytes 'A', lead, trail the map is {0,
// 1, 1}; unit extents {10, 30} become byte extents {10, 30, 30}.
bool ExtentA(HDC dc, const char* bytes, int count, int maxExtent, int* fit, int* dx, TSize* size) {
  const TFontObject* font = SelectedFontObject(dc);
  if (!font || count < 0 || (count > 0 && !bytes)) return false;
  std::vector<int> unitOfByte;
  const std::u16string text = FontBytesToText(*font, bytes, count, dx || fit ? &unitOfByte : nullptr);
  const int units = static_cast<int>(text.size());
  std::vector<int> unitDx(dx || fit ? static_cast<std::size_t>(units) : 0);
  int unitFit = 0;
  if (!Extent(dc, text.data(), units, maxExtent, fit ? &unitFit : nullptr, dx || fit ? unitDx.data() : nullptr, size)) return false;
  // Every byte of a character carries the extent after the whole character.
  if (dx)
    for (int b = 0; b < count; ++b) dx[b] = unitDx[static_cast<std::size_t>(unitOfByte[static_cast<std::size_t>(b)])];
  // The map never decreases, so the scan stops at the first byte of the first unit that does not
  // fit. With the map {0, 1, 1}, one fitting unit gives 1 byte and two give 3; a double-byte
  // character is never split.
  if (fit) {
    int n = 0;
    while (n < count && unitOfByte[static_cast<std::size_t>(n)] < unitFit) ++n;
    *fit = n;
  }
  return true;
}

}  // namespace

// The pointer is borrowed: the context holds the font, so use it only while that font stays
// selected. The kind is checked first because the cast itself checks nothing.
const TFontObject* SelectedFontObject(HDC dc) {
  if (!dc) return nullptr;
  const std::shared_ptr<TGdiObject>& font = dc->CurrentFont();
  if (font && font->Kind() == TGdiObjectKind::Font) return static_cast<const TFontObject*>(font.get());
  return &SystemFont();
}

bool GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  const TFontObject* font = nullptr;
  if (!metrics || !InstanceOf(dc, &font)) return false;
  *metrics = font->TextMetrics();
  return true;
}

std::uint32_t GetOutlineTextMetricsW(HDC dc, std::uint32_t size, OUTLINETEXTMETRICW* metrics) {
  const TFontObject* font = nullptr;
  if (!InstanceOf(dc, &font)) return 0;
  const std::vector<Byte>& record = font->OutlineTextMetrics();
  if (!metrics) return static_cast<std::uint32_t>(record.size());
  const std::size_t count = std::min<std::size_t>(size, record.size());
  std::memcpy(metrics, record.data(), count);
  return static_cast<std::uint32_t>(count);
}

// MaxExtentUnlimited is the largest 32-bit int, so the cast keeps its value.
bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, TSize* size) {
  return Extent(dc, text, count, static_cast<int>(MaxExtentUnlimited), nullptr, nullptr, size);
}

bool GetTextExtentPoint32A(HDC dc, const char* text, int count, TSize* size) {
  return ExtentA(dc, text, count, static_cast<int>(MaxExtentUnlimited), nullptr, nullptr, size);
}

bool GetTextExtentExPointW(HDC dc, const char16_t* text, int count, int maxExtent, int* fit, int* dx, TSize* size) {
  return Extent(dc, text, count, maxExtent, fit, dx, size);
}

bool GetTextExtentExPointA(HDC dc, const char* text, int count, int maxExtent, int* fit, int* dx, TSize* size) {
  return ExtentA(dc, text, count, maxExtent, fit, dx, size);
}

std::uint32_t GetFontData(HDC dc, std::uint32_t table, std::uint32_t offset, void* buffer, std::uint32_t size) {
  const TFontInstance* instance = InstanceOf(dc);
  if (!instance) return GDI_ERROR;
  const TFontFace& face = instance->Face();
  std::span<const Byte> file = face.FileBytes();
  std::span<const Byte> data;
  // The clamp keeps subspan within the file, which it requires.
  if (table == 0) {
    data = file.subspan(std::min<std::size_t>(face.Tables().fontOffset, file.size()));
  } else if (table == kTagCollection) {
    if (!face.Tables().isCollection) return GDI_ERROR;
    data = file;
  } else {
    // Reverses the four bytes to match the stored records: 0x322F534F becomes 0x4F532F32, 'OS/2'.
    const std::uint32_t tag = ((table & 0xFF) << 24) | ((table & 0xFF00) << 8) | ((table >> 8) & 0xFF00) | (table >> 24);
    // Asked separately because an empty span from FontTableBytes could not tell a missing table
    // from one of zero length.
    if (!face.Tables().Find(tag)) return GDI_ERROR;
    data = FontTableBytes(file, face.Tables(), tag);
  }
  // An offset equal to the size is allowed and yields 0 bytes, not an error.
  if (offset > data.size()) return GDI_ERROR;
  data = data.subspan(offset);
  if (!buffer) return static_cast<std::uint32_t>(data.size());
  const std::size_t count = std::min<std::size_t>(size, data.size());
  if (count) std::memcpy(buffer, data.data(), count);
  return static_cast<std::uint32_t>(count);
}

int GetTextFace(HDC dc, int count, char16_t* name) {
  const TFontObject* font = SelectedFontObject(dc);
  if (!font) return 0;
  const std::u16string& face = font->Typeface();
  // Comes before the count check, so a size query works with any `count`.
  if (!name) return static_cast<int>(face.size()) + 1;
  if (count <= 0) return 0;
  // One unit is kept for the NUL: "Arial" with count 4 gives "Ari" and returns 4; count 1 writes
  // just the NUL and returns 1.
  const int copied = std::min(count - 1, static_cast<int>(face.size()));
  std::copy_n(face.data(), copied, name);
  name[copied] = 0;
  return copied + 1;
}

std::uint32_t GetFontLanguageInfo(HDC dc) {
  const TFontInstance* instance = InstanceOf(dc);
  if (!instance) return GDI_ERROR;
  const TFontFace& face = instance->Face();
  std::uint32_t info = face.HasLigatures() ? GCP_LIGATE : 0;
  // These bits stay 0 for a font without an OS/2 table, which then reports at most ligatures.
  const std::uint32_t pages = face.Tables().ulCodePageRange[0];
  if (pages & (1u << 5)) info |= GCP_REORDER | GCP_DIACRITIC;                   // Hebrew
  if (pages & (1u << 6)) info |= GCP_REORDER | GCP_DIACRITIC | GCP_GLYPHSHAPE;  // Arabic
  return info;
}

int GetTextCharsetInfo(HDC dc, FONTSIGNATURE* signature, std::uint32_t flags) {
  const TFontObject* font = nullptr;
  const TFontInstance* instance = InstanceOf(dc, &font);
  if (!instance) {
    // Cleared so that a caller who ignores the result does not read uninitialised fields.
    if (signature) *signature = FONTSIGNATURE{};
    return DEFAULT_CHARSET;
  }
  if (signature) {
    const TFontTables& t = instance->Face().Tables();
    for (int i = 0; i < 4; ++i) signature->fsUsb[i] = t.ulUnicodeRange[i];
    signature->fsCsb[0] = t.ulCodePageRange[0];
    signature->fsCsb[1] = t.ulCodePageRange[1];
  }
  return font->Charset();
}

int GetTextCharset(HDC dc) { return GetTextCharsetInfo(dc, nullptr, 0); }

std::uint32_t FontCodePage(const TFontObject& font) {
  const Byte charset = font.Charset();
  if (charset == SYMBOL_CHARSET) return 0;
  const Cardinal codePage = CharsetToCodePageTCI(charset);
  // 0 is reserved for symbol fonts, so a character set without a usable code page takes the ANSI
  // one instead.
  return codePage != 0 && IsValidCodePage(codePage) ? codePage : GetACP();
}

std::u16string FontBytesToText(const TFontObject& font, const char* bytes, int count, std::vector<int>* unitOfByte) {
  std::u16string text;
  if (unitOfByte) unitOfByte->clear();
  if (!bytes || count <= 0) return text;
  const std::uint32_t codePage = FontCodePage(font);
  const bool doubleByte = codePage != 0 && CodePageMaxCharSize(codePage) > 1;
  // Fast path for single-byte pages: the whole string at once, accepted only with exactly one unit
  // per byte, since the identity map below depends on it. Otherwise the loop converts piece by
  // piece.
  if (!doubleByte && codePage != 0 && MultiByteToWide(codePage, std::string_view(bytes, static_cast<std::size_t>(count)), text) &&
      text.size() == static_cast<std::size_t>(count)) {
    if (unitOfByte)
      for (int b = 0; b < count; ++b) unitOfByte->push_back(b);
    return text;
  }
  // Drops whatever a rejected fast path left behind.
  text.clear();
  for (int b = 0; b < count;) {
    const int unit = static_cast<int>(text.size());
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative
    // below.
    const Byte byte = static_cast<Byte>(bytes[b]);
    int used = 1;
    std::u16string piece;
    if (codePage == 0) {
      piece = std::u16string(1, static_cast<char16_t>(byte));
    } else {
      // A pair counts only if it gives one unit other than '?'. Otherwise the first byte is
      // converted alone and the second starts a new step. A lead byte at the very end has no
      // partner and is also converted alone.
      if (doubleByte && byte >= 0x80 && b + 1 < count) {
        std::u16string pair;
        if (MultiByteToWide(codePage, std::string_view(bytes + b, 2), pair) && pair.size() == 1 && pair[0] != u'?') {
          piece = pair;
          used = 2;
        }
      }
      if (used == 1 && !MultiByteToWide(codePage, std::string_view(bytes + b, 1), piece)) piece.assign(1, u'?');
      // Each step must add at least one unit, or the index recorded for its bytes could point past
      // the end of the text, and ExtentA uses it as a subscript.
      if (piece.empty()) piece.assign(1, u'?');
    }
    text += piece;
    // Both bytes of a pair get the same index: 'A', pair, 'B' gives {0, 1, 1, 2}.
    if (unitOfByte)
      for (int i = 0; i < used; ++i) unitOfByte->push_back(unit);
    b += used;
  }
  return text;
}

}  // namespace platform
