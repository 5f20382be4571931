/*
 * Works on bit masks in the layout of fsCsb[0]: a font's declared pages, the pages shared by the
 * leading part of a text, and a new font for a set of pages. A text's mask is built one character
 * at a time by converting it to each code page and back, with the answers kept in one process-wide
 * table behind a mutex. The resulting mask can then go to MapFont, which narrows it to the
 * script's pages before it looks for a family.
 */
#include "platform/script/font_linking.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_text.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"

namespace platform {
namespace {

// The code page of each FONTSIGNATURE bit.
constexpr std::array<std::pair<std::uint32_t, Cardinal>, 15> kCodePages = {{
    {1u << 0, 1252}, {1u << 1, 1250}, {1u << 2, 1251}, {1u << 3, 1253}, {1u << 4, 1254},
    {1u << 5, 1255}, {1u << 6, 1256}, {1u << 7, 1257}, {1u << 8, 1258}, {1u << 16, 874},
    {1u << 17, 932}, {1u << 18, 936}, {1u << 19, 949}, {1u << 20, 950}, {1u << 21, 1361},
}};

std::uint32_t AllCodePages() {
  std::uint32_t all = 0;
  for (const auto& [bit, page] : kCodePages) all |= bit;
  return all;
}

// The code pages that hold the character (one UTF-16 unit or a pair), remembered.
std::uint32_t CharCodePages(std::u16string_view unit) {
  // ASCII returns with every bit set before the lock is taken, so plain text costs no conversion
  // and no table entry.
  if (unit.size() == 1 && unit[0] < 0x80) return AllCodePages();
  static std::mutex mutex;
  // Allocated once and never deleted, so it stays usable while other statics are being destroyed;
  // every access happens under the mutex.
  static auto* known = new std::unordered_map<std::u16string, std::uint32_t>;
  std::lock_guard lock(mutex);
  const std::u16string key(unit);
  auto it = known->find(key);
  if (it != known->end()) return it->second;
  std::uint32_t mask = 0;
  for (const auto& [bit, page] : kCodePages) {
    std::string bytes;
    bool usedDefault = false;
    if (!WideToMultiByte(page, unit, bytes, &usedDefault) || usedDefault) continue;
    // A best-fit mapping is no real coverage: the character must come back unchanged.
    UnicodeString back;
    if (MultiByteToWide(page, bytes, back) && back == key) mask |= bit;
  }
  // Past 65,536 entries new characters are still answered correctly, but are worked out anew on
  // each call.
  if (known->size() < 65536) known->emplace(key, mask);
  return mask;
}

}  // namespace

HRESULT GetFontCodePages(HDC dc, HFONT font, std::uint32_t* codePages) {
  if (!dc || !font || !codePages) return E_INVALIDARG;
  const HGDIOBJ old = SelectObject(dc, font);
  FONTSIGNATURE signature{};
  // Both questions must be asked while the font is still selected; the old font goes back before
  // the failure return, so dc is left as it was.
  const bool known = SelectedFontObject(dc) != nullptr;
  GetTextCharsetInfo(dc, &signature, 0);
  SelectObject(dc, old);
  if (!known) return E_FAIL;
  *codePages = signature.fsCsb[0];
  return S_OK;
}

HRESULT GetStrCodePages(const char16_t* text, long length, std::uint32_t priorityCodePages, std::uint32_t* codePages,
                        long* processed) {
  if (!text || length <= 0 || !codePages) return E_INVALIDARG;
  std::uint32_t common = 0;    // the pages every character taken has
  std::uint32_t preferred = 0;  // those of them among the priority pages
  long i = 0;
  while (i < length) {
    long units = 1;
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      units = 2;
    const std::uint32_t mask = CharCodePages(std::u16string_view(text + i, static_cast<std::size_t>(units)));
    // With priority 0b011 and a first mask of 0b110, common is 0b110 and preferred 0b010. A next
    // character of mask 0b100 then ends the part, though common still shares that bit, and the
    // result is 0b010.
    if (i == 0) {
      common = mask;
      preferred = mask & priorityCodePages;
      i += units;
      if (mask == 0) break;
      continue;
    }
    // Text that began in the priority pages goes on while they hold it.
    if (preferred != 0 ? (preferred & mask) == 0 : (common & mask) == 0) break;
    common &= mask;
    preferred &= mask;
    i += units;
  }
  *codePages = preferred != 0 ? preferred : common;
  if (processed) *processed = i;
  return S_OK;
}

HRESULT MapFont(HDC dc, std::uint32_t codePages, char16_t, HFONT* font) {
  if (!dc || !font) return E_INVALIDARG;
  *font = 0;
  const TFontObject* current = SelectedFontObject(dc);
  if (!current) return E_FAIL;
  LOGFONTW logFont = current->LogFont();
  const std::uint32_t script = ScriptCodePages(codePages);
  std::u16string family;
  const TFontInstance* instance = current->Instance();
  // All the script's pages must be covered, not just one; an empty mask passes this test and keeps
  // the current family.
  if (instance && (instance->Face().Tables().ulCodePageRange[0] & script) == script) {
    family = current->Typeface();
  } else {
    family = FamilyForCodePages(script, instance ? instance->Face().FamilyName() : std::u16string());
  }
  if (family.empty()) return E_FAIL;
  std::fill(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), u'\0');
  // Copying at most LF_FACESIZE - 1 units leaves the last zero of the fill as terminator.
  std::copy_n(family.begin(), std::min<std::size_t>(family.size(), LF_FACESIZE - 1), logFont.lfFaceName);
  logFont.lfCharSet = DEFAULT_CHARSET;
  *font = CreateFontIndirectW(logFont);
  return *font ? S_OK : E_FAIL;
}

HRESULT ReleaseFont(HFONT font) { return font && DeleteObject(font) ? S_OK : E_INVALIDARG; }

}  // namespace platform
