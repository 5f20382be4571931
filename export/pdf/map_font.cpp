#include "export/pdf/map_font.h"

#include <algorithm>
#include <cstdlib>

#include "export/core/support/screen_values.h"
#include "export/pdf/cff_subset.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/script/font_linking.h"

namespace ox {
namespace {


std::string Upper(const std::string& name) { return platform::UpperCase(name); }

bool SameText(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }

std::unique_ptr<platform::TFont> CopyOf(const platform::TFont& font) {
  auto copy = std::make_unique<platform::TFont>();
  copy->Assign(font);
  return copy;
}

}  // namespace

// Without a device context nothing is selected and dc() is null, so users test dc() before they
// measure.
TScreenFontContext::TScreenFontContext(platform::HFONT font) : dc_(platform::GetDC(0)) {
  if (dc_) old_ = platform::SelectObject(dc_, font);
}

TScreenFontContext::~TScreenFontContext() {
  if (!dc_) return;
  // The old font goes back before the release: GDI cannot delete a font that is still selected,
  // and FontOutlines deletes its font right after this object ends.
  platform::SelectObject(dc_, old_);
  platform::ReleaseDC(0, dc_);
}

bool IsSymbolFontName(const std::string& Name) {
  for (const char* symbol : {"Symbol", "Wingdings", "Wingdings 2", "Wingdings 3", "Webdings", "Marlett"})
    if (Name == symbol) return true;
  return false;
}

// The caller owns the new handle and must delete it. Font.Handle() serves only to measure "W" and
// stays with Font.
platform::HFONT CreateDataFont(platform::TFont& Font) {
  if (!IsSymbolFontName(Font.Name())) return platform::CreateFontIndirectW(Font.ToLogFont());
  platform::TSize w{};
  {
    TScreenFontContext screen(Font.Handle());
    if (screen.dc()) platform::GetTextExtentPoint32W(screen.dc(), u"W", 1, &w);
  }
  const platform::UnicodeString name = platform::UTF8ToUTF16(Font.Name());
  // Weight 400 and the zero flags leave bold and italic out for symbol fonts. If "W" could not be
  // measured, w.cx is 0 and GDI picks the width itself.
  return platform::CreateFontW(Font.Height(), w.cx, 0, 0, 400, 0, 0, 0, platform::SYMBOL_CHARSET,
                               platform::OUT_TT_ONLY_PRECIS, 0, 0, 0, name.c_str());
}

ToxOutlineKind SelectedFontOutlines(platform::HDC dc) {
  // Tag 0 asks for the whole font file; an error here means GDI has no file data for the font, as
  // with bitmap fonts.
  if (!dc || platform::GetFontData(dc, 0, 0, nullptr, 0) == platform::GDI_ERROR) return okNone;
  if (platform::GetFontData(dc, kTagGlyf, 0, nullptr, 0) != platform::GDI_ERROR) return okTrueType;
  // A null buffer makes GetFontData return just the table's size, which sizes the string for the
  // second call.
  const std::uint32_t size = platform::GetFontData(dc, kTagCff, 0, nullptr, 0);
  if (size == platform::GDI_ERROR || size == 0) return okNone;
  std::string cff(size, '\0');
  if (platform::GetFontData(dc, kTagCff, 0, cff.data(), size) != size) return okNone;
  // A CID-keyed program reaches its glyphs through CIDs of its own, not the glyph ids shaping gives.
  TCffFacts facts;
  std::string error;
  return ReadCffFacts(cff, facts, error) && !facts.cidKeyed ? okCFF : okNone;
}

// sysFontList_ must be filled first, because IsInstalled searches it. The names seeded here win
// over the later checks: a request for "Courier" gets "Courier New" even if Courier itself is
// installed.
ToxMapFont::ToxMapFont() {
  for (const UnicodeString& name : SystemFontList()) sysFontList_.push_back(platform::UTF16ToUTF8(name));
  if (IsInstalled("Courier New")) mappedFonts_[Upper("Courier")] = "Courier New";
  // MS Sans Serif is a bitmap font where it has no TrueType face; where it has one (Tahoma's
  // here), the PDF writes the face the page was drawn with.
  platform::TFont msSansSerif;
  msSansSerif.SetName("MS Sans Serif");
  // Without Arial no entry is made, and MS Sans Serif goes through the usual search in
  // MappedFontName.
  if (IsInstalled("Arial") && !(IsInstalled(msSansSerif.Name()) && HasEmbeddableOutlines(msSansSerif)))
    mappedFonts_[Upper(msSansSerif.Name())] = "Arial";
}

bool ToxMapFont::IsInstalled(const std::string& Name) const {
  return std::any_of(sysFontList_.begin(), sysFontList_.end(), [&](const std::string& n) { return SameText(n, Name); });
}

// Keeps the order of first use: a font used again does not move, so GetNextFontFromUsedList sees
// it at its old place.
void ToxMapFont::AddUsedFont(const std::string& Name) {
  if (std::find(allUsedFonts_.begin(), allUsedFonts_.end(), Name) == allUsedFonts_.end()) allUsedFonts_.push_back(Name);
}

// Renames AFont in place; its size and style stay. A run of items in "Courier" does the full
// look-up once, then takes "Courier New" straight from the two remembered names.
platform::TFont& ToxMapFont::GetTrueTypeFont(const UnicodeString& AText, platform::TFont& AFont) {
  if (AFont.Name() == lastAskedName_) {
    AFont.SetName(lastMappedName_);
    return AFont;
  }
  // The asked name is saved before SetName overwrites it; taken later, the shortcut would compare
  // against the mapped name.
  lastAskedName_ = AFont.Name();
  AFont.SetName(MappedFontName(AText, AFont));
  lastMappedName_ = AFont.Name();
  return AFont;
}

// AText and the style count only at the first look-up of a name; later calls get the stored
// answer. The reference points into mappedFonts_, where std::map keeps it valid as entries are
// added.
const std::string& ToxMapFont::MappedFontName(const UnicodeString& AText, platform::TFont& AFont) {
  const std::string key = Upper(AFont.Name());
  if (const auto it = mappedFonts_.find(key); it != mappedFonts_.end()) return it->second;
  if (IsInstalled(AFont.Name())) {
    if (HasEmbeddableOutlines(AFont)) return mappedFonts_[key] = AFont.Name();
    // Font linking would answer with the font itself, which covers the text's code pages: an
    // installed font without outlines to embed takes the TrueType face that stands in for it.
    const std::u16string standIn = platform::TrueTypeFamilyFor(platform::UTF8ToUTF16(AFont.Name()));
    if (!standIn.empty()) return mappedFonts_[key] = platform::UTF16ToUTF8(standIn);
  }
  return mappedFonts_[key] = GetMappedFont(AText, AFont)->Name();
}

ToxOutlineKind ToxMapFont::FontOutlines(platform::TFont& AFont) {
  // Style is part of the key because a bold or italic face can come from another font file; size
  // is not, since it does not change the kind of outlines.
  const std::string key = Upper(AFont.Name()) + "|" + std::to_string(AFont.Style().bits);
  if (const auto it = outlines_.find(key); it != outlines_.end()) return it->second;
  const platform::HFONT font = CreateDataFont(AFont);
  ToxOutlineKind answer = okNone;
  {
    TScreenFontContext screen(font);
    answer = SelectedFontOutlines(screen.dc());
  }
  // Comes after the inner block, whose end has deselected the font.
  platform::DeleteObject(font);
  outlines_[key] = answer;
  return answer;
}

// If the metrics cannot be read, the font's own size is returned, and remembered like a measured
// one.
Integer ToxMapFont::GetFontSize(platform::TFont& AFont) {
  auto& sizes = mappedFontSizes_[AFont.Name()];
  for (const auto& [input, size] : sizes)
    if (input == AFont.Size()) return size;
  Integer size = AFont.Size();
  {
    TScreenFontContext screen(AFont.Handle());
    if (screen.dc()) {
      const int mode = platform::GetMapMode(screen.dc());
      // MM_TEXT makes the metrics come in pixels, the unit of Height; the old mode is put back
      // before the context is released.
      platform::SetMapMode(screen.dc(), platform::MM_TEXT);
      platform::TEXTMETRICW tm{};
      if (platform::GetTextMetricsW(screen.dc(), &tm))
        size = static_cast<Integer>(
            platform::Round((std::abs(AFont.Height()) - tm.tmInternalLeading) * 72.0 / ScreenPixelsPerInch));
      platform::SetMapMode(screen.dc(), mode);
    }
  }
  sizes.emplace_back(AFont.Size(), size);
  return size;
}

std::unique_ptr<platform::TFont> ToxMapFont::CreateDefaultFont() {
  auto font = std::make_unique<platform::TFont>();
  font->SetName(platform::UTF16ToUTF8(platform::DefaultFontFamily()));
  return font;
}

// No value means the question could not be answered, for empty text too; a value of 0 means that
// the text belongs to no code page. GetMappedFont treats the two differently.
std::optional<std::uint32_t> ToxMapFont::TextCodePages(const UnicodeString& AText, platform::TFont& AFont) {
  TScreenFontContext screen(AFont.Handle());
  if (!screen.dc() || AText.empty()) return std::nullopt;
  std::uint32_t fontPages = 0;
  lastResult_ = platform::GetFontCodePages(screen.dc(), AFont.Handle(), &fontPages);
  if (platform::FAILED(lastResult_)) return std::nullopt;
  std::uint32_t textPages = 0;
  lastResult_ = platform::GetStrCodePages(AText.data(), static_cast<long>(AText.size()), fontPages, &textPages, nullptr);
  prevCodePages_ = textPages;
  if (platform::FAILED(lastResult_)) return std::nullopt;
  return textPages;
}

bool ToxMapFont::IsEastAsianFont(platform::TFont& AFont) {
  TScreenFontContext screen(AFont.Handle());
  std::uint32_t pages = 0;
  return screen.dc() && platform::SUCCEEDED(platform::GetFontCodePages(screen.dc(), AFont.Handle(), &pages)) &&
         (pages & platform::kEastAsianCodePages) != 0;
}

std::unique_ptr<platform::TFont> ToxMapFont::GetMappedFont(const UnicodeString& AText, platform::TFont& AFont) {
  std::unique_ptr<platform::TFont> result = CopyOf(AFont);
  // Arial is the answer for the early returns below; size and style come from AFont.
  result->SetName("Arial");
  const std::optional<std::uint32_t> pages = TextCodePages(AText, AFont);
  if (!pages) return result;
  const std::uint32_t textPages = *pages;
  if (textPages == 0) {
    result->SetName(CreateDefaultFont()->Name());
    return result;
  }
  // Font linking answers for the font and the text's script: the answer is the font's own.
  const std::pair<std::uint32_t, std::string> key{textPages, Upper(AFont.Name())};
  if (const auto it = hashCodePages_.find(key); it != hashCodePages_.end()) {
    result->SetName(it->second);
    return result;
  }
  TScreenFontContext screen(AFont.Handle());
  if (!screen.dc()) return result;
  platform::HFONT mapped = 0;
  // The answers found here are stored under the key; failures are not, so the next call asks
  // again.
  lastResult_ = platform::MapFont(screen.dc(), textPages, u' ', &mapped);
  if (platform::SUCCEEDED(lastResult_) && mapped) {
    platform::LOGFONTW logFont{};
    platform::GetObjectW(mapped, sizeof logFont, &logFont);
    // The search stops at LF_FACESIZE, so a face name that fills the array without a terminator is
    // still read within bounds.
    const platform::UnicodeString face(logFont.lfFaceName,
                                       std::find(logFont.lfFaceName, logFont.lfFaceName + platform::LF_FACESIZE, u'\0'));
    result->SetName(platform::UTF16ToUTF8(face));
    hashCodePages_[key] = result->Name();
    // A font from MapFont goes back to font linking through ReleaseFont, not DeleteObject; its
    // name has been copied by now.
    platform::ReleaseFont(mapped);
  } else {
    result->SetName(CreateDefaultFont()->Name());
  }
  return result;
}

// AUsedFontIndex counts back from the newest entry. With A, B, C used and index 0, the answer is C
// and the index becomes 1; if AFont is C already, it is B and the index becomes 2. Past the end
// the copy keeps AFont's name and the index stands still, so the caller must watch the index to
// end its loop.
std::unique_ptr<platform::TFont> ToxMapFont::GetNextFontFromUsedList(const platform::TFont& AFont,
                                                                     Integer& AUsedFontIndex) {
  auto font = std::make_unique<platform::TFont>();
  font->Assign(AFont);
  const auto count = static_cast<Integer>(allUsedFonts_.size());
  if (AUsedFontIndex < 0 || AUsedFontIndex >= count) return font;
  font->SetName(allUsedFonts_[static_cast<std::size_t>(count - 1 - AUsedFontIndex)]);
  ++AUsedFontIndex;
  if (font->Name() == AFont.Name() && AUsedFontIndex < count) {
    font->SetName(allUsedFonts_[static_cast<std::size_t>(count - 1 - AUsedFontIndex)]);
    ++AUsedFontIndex;
  }
  return font;
}

// AIndex is left just after the font returned. If only entry 1 of three qualifies, a walk from 0
// returns it with AIndex 2, the next call returns null with AIndex 3, and one more call returns a
// copy of AFont.
std::unique_ptr<platform::TFont> ToxMapFont::GetNextInstalledFont(const platform::TFont& AFont, Integer& AIndex) {
  const auto count = static_cast<Integer>(sysFontList_.size());
  if (AIndex < 0 || AIndex >= count) return CopyOf(AFont);
  auto font = CopyOf(AFont);
  while (AIndex < count) {
    const std::string& name = sysFontList_[static_cast<std::size_t>(AIndex)];
    const bool used = std::find(allUsedFonts_.begin(), allUsedFonts_.end(), name) != allUsedFonts_.end();
    if (!used) {
      font->SetName(name);
      // The name is set first because FontOutlines probes the font by its name and style.
      if (HasEmbeddableOutlines(*font)) break;
    }
    ++AIndex;
  }
  if (AIndex >= count) return nullptr;
  ++AIndex;
  return font;
}

bool ToxMapFont::IsLatinUnicodeRangePresent(platform::TFont& AFont) {
  if (const auto it = latinRange_.find(AFont.Name()); it != latinRange_.end()) return it->second;
  bool answer = false;
  {
    TScreenFontContext screen(AFont.Handle());
    platform::FONTSIGNATURE signature{};
    if (screen.dc()) {
      platform::GetTextCharsetInfo(screen.dc(), &signature, 0);
      // Bit 0 of the first Unicode range word stands for Basic Latin. The signature starts zeroed,
      // so a failed call counts as not covered.
      answer = (signature.fsUsb[0] & 1) != 0;
    }
  }
  latinRange_[AFont.Name()] = answer;
  return answer;
}

}  // namespace ox
