/*
 * Measures a font on the screen, records what a document shows in it, and turns both into the font
 * program, widths, ToUnicode map and subset tag of its PDF objects. The constructor settles
 * metrics, outline type and name. After that, simple subset fonts register text through
 * AddUsedCharacters and CID fonts through AddUsedGlyphs, which CharactersShowing and
 * AddEveryMappedGlyph call too. Both ways mark glyph ids in usedGlyphs_, from which the subset and
 * its tag are made. The output methods reflect only what is registered so far, so they belong
 * after the last text.
 */
#include "export/pdf/pdf_font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "export/core/support/export_utils.h"
#include "export/core/support/font_services.h"
#include "export/core/support/screen_values.h"
#include "export/pdf/cff_subset.h"
#include "export/pdf/map_font.h"
#include "export/pdf/pdf_objects.h"
#include "export/pdf/truetype_subset.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_tables.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/unicode_props.h"

namespace ox {
namespace {

constexpr std::uint32_t kTagCollection = 0x66637474;  // 'ttcf' in memory order

Integer RoundInt(double x) { return static_cast<Integer>(platform::Round(x)); }

}  // namespace

std::string Hex4(std::uint32_t Value) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  // Takes the highest digit first and pads with zeros: 0x2A becomes 002A. Bits above the sixteenth
  // are dropped, so a character beyond U+FFFF must be split into surrogates before it comes here.
  for (int shift = 12; shift >= 0; shift -= 4) text += digits[(Value >> shift) & 0xF];
  return text;
}

platform::Byte ACPCharset() {
  // Needed where a font asks for DEFAULT_CHARSET: IsTrueTypeUsable compares against what a family
  // offers and needs a concrete number. Code page 1252 takes the default branch.
  switch (platform::GetACP()) {
    case 874: return 222;
    case 932: return 128;
    case 936: return 134;
    case 949: return 129;
    case 950: return 136;
    case 1250: return 238;
    case 1251: return 204;
    case 1253: return 161;
    case 1254: return 162;
    case 1255: return 177;
    case 1256: return 178;
    case 1257: return 186;
    case 1258: return 163;
    case 1361: return 130;
    default: return 0;
  }
}

std::string EscapeName(const std::string& Name) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (const char ch : Name) {
    // Without the cast a byte from 0x80 up could be negative, and c >> 4 would index outside
    // digits. The name "A B#" becomes A#20B#23.
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = c > 0x20 && c < 0x7F && std::string_view("()<>[]{}/%#").find(ch) == std::string_view::npos;
    if (plain) {
      text += ch;
    } else {
      text += '#';
      text += digits[c >> 4];
      text += digits[c & 0xF];
    }
  }
  return text;
}

ToxPDFFont::ToxPDFFont(const platform::TFont& AFont, Integer AFontObjRef, bool AIsCID, bool ASubset, bool ACharset) {
  font_.Assign(AFont);
  fontInfo_.FfiFontObjRef = AFontObjRef;
  const Integer size = std::abs(font_.Size());
  const Integer height = std::abs(font_.Height());
  // Rough values from integer division, so size 12 gives a strikeout of 0 and an underscore of 1.
  // They stand only where MeasureFont finds no outline metrics to replace them.
  fontInfo_.FfiStrikeoutSize = size / 20;
  fontInfo_.FfiStrikeoutPosition = height / 5;
  fontInfo_.FfiUnderscoreSize = size / 10;
  subset_ = ASubset;
  fontEncoding_ = AIsCID ? feCID : feWinAnsi;
  // Runs after subset_ is set, which it reads, and before the outline test below, since it decides
  // FfiType. It may also change the charset of font_.
  MeasureFont(ACharset);
  MakeBaseFontName();
  if (fontInfo_.HasEmbeddableOutlines() && !AIsCID && ASubset) {
    // A filled list is what switches AddUsedCharacters on; for other fonts it stays empty and that
    // method returns at once.
    includedCharCode_.assign(256, false);
    ReadCmap();
  }
}

bool ToxPDFFont::IsEqual(const platform::TFont& AFont) const {
  // Size, colour and charset are not compared, so texts that differ only in these can share one
  // font. The family class does count.
  return font_.Name() == AFont.Name() && font_.FamilyClass() == AFont.FamilyClass() && font_.Style().Contains(platform::fsBold) == AFont.Style().Contains(platform::fsBold) &&
         font_.Style().Contains(platform::fsItalic) == AFont.Style().Contains(platform::fsItalic);
}

bool ToxPDFFont::IsEqual(const platform::TFont& AFont, ToxFontEncoding AEncoding, bool AIsIdentityH) const {
  return IsEqual(AFont) && fontEncoding_ == AEncoding && isIdentityH_ == AIsIdentityH;
}

// Measures at 1000 points, so a width turned back into points is already in thousandths of an em.
// At 96 pixels per inch, a character 667 pixels wide is 500.25 points and is stored as 500.
void ToxPDFFont::MeasureFont(bool ACharset) {
  platform::TFont temp;
  temp.Assign(font_);
  temp.SetPixelsPerInch(ScreenPixelsPerInch);
  temp.SetSize(1000);
  platform::HDC screen = platform::GetDC(0);
  // Without a screen the defaults of ToxPDFFontInfo stay in force, among them character widths of
  // 0.
  if (!screen) return;
  const int oldMode = platform::GetMapMode(screen);
  // In this mode one logical unit is one pixel, which the conversions with PixelsToPoints rely on.
  platform::SetMapMode(screen, platform::MM_TEXT);
  const platform::HGDIOBJ oldFont = platform::SelectObject(screen, temp.Handle());
  platform::HFONT symbolFont = 0;
  if (font_.Name() == "Symbol") {
    platform::TSize w{};
    platform::GetTextExtentPoint32W(screen, u"W", 1, &w);
    // Symbol is selected again with its own charset, at the same height and with the width of W as
    // average width. The metrics below are then those of this second font.
    symbolFont = platform::CreateFontW(temp.Height(), w.cx, 0, 0, 400, 0, 0, 0, platform::SYMBOL_CHARSET,
                                       platform::OUT_TT_ONLY_PRECIS, 0, 0, 0, u"Symbol");
    platform::SelectObject(screen, symbolFont);
  }
  platform::TEXTMETRICW tm{};
  platform::GetTextMetricsW(screen, &tm);
  const platform::Byte pitch = tm.tmPitchAndFamily;

  ToxPDFFontInfo& info = fontInfo_;
  // The first guess comes from the pitch flags; if neither branch applies, the type keeps its
  // default ftTrueType. The outlines found below then have the last word: none at all forces
  // ftType1, and CFF outlines turn ftTrueType into ftCFF.
  if ((pitch & platform::TMPF_TRUETYPE) && IsTrueTypeUsable(ACharset)) {
    info.FfiType = ftTrueType;
  } else if ((pitch & platform::TMPF_FIXED_PITCH) && (pitch & platform::TMPF_VECTOR) && (pitch & platform::TMPF_DEVICE)) {
    info.FfiType = ftType1;
  }
  // Only TrueType outlines (/FontFile2) and name-keyed CFF ones (/FontFile3) can be embedded and
  // drawn through glyph ids.
  const ToxOutlineKind outlines = SelectedFontOutlines(screen);
  if (outlines == okNone) {
    info.FfiType = ftType1;
  } else if (outlines == okCFF && info.FfiType == ftTrueType) {
    info.FfiType = ftCFF;
  }
  // The GDI flag means the opposite of its name: when TMPF_FIXED_PITCH is set, the pitch is
  // variable.
  info.FfiIsFixedPitch = !(pitch & platform::TMPF_FIXED_PITCH);

  if (info.FfiIsFixedPitch && !subset_) {
    platform::TSize space{};
    platform::GetTextExtentPoint32W(screen, u" ", 1, &space);
    info.FfiMaxWidth = RoundInt(PixelsToPoints(space.cx));
  }
  for (char16_t c = 32; c <= 255; ++c) {
    platform::TSize size{};
    platform::GetTextExtentPoint32W(screen, &c, 1, &size);
    // The index is the code less 32, so the width of A (65) lies at 33. ToxPDFFontInfo::Width
    // undoes the same offset.
    info.FfiWidths[c - 32] = RoundInt(PixelsToPoints(size.cx));
  }

  // Builds the /Flags value of the font descriptor. The values 4 and 32 exclude each other, and
  // the charset tests add exactly one of them. An upright font of variable pitch with neither
  // family bit and no symbol charset gets 32, its italic 96.
  Integer flags = 0;
  if (!(pitch & platform::TMPF_FIXED_PITCH)) flags += 1;
  if (pitch & 0x10) flags += 2;
  if (tm.tmCharSet == platform::SYMBOL_CHARSET) flags += 4;
  if (pitch & 0x40) flags += 8;
  if (tm.tmCharSet != platform::SYMBOL_CHARSET) flags += 32;
  if (tm.tmItalic) flags += 64;
  info.FfiFlags = flags;

  const double P = ScreenPixelsPerInch;
  info.FfiAscent = tm.tmAscent / P * 72;
  // GDI gives the descent as a positive distance, while a PDF descriptor wants it below the
  // baseline and so negative.
  info.FfiDescent = -std::abs(tm.tmDescent) / P * 72;
  info.FfiCapHeight = tm.tmAscent / P * 72;
  info.FfiAvgWidth = tm.tmAveCharWidth / ScreenPixelsPerInch * 72;
  if (!info.FfiIsFixedPitch) info.FfiMaxWidth = tm.tmMaxCharWidth / ScreenPixelsPerInch * 72;
  info.FfiFontBBox.Top = RoundInt(info.FfiAscent);
  info.FfiFontBBox.Right = info.FfiMaxWidth;
  info.FfiFontBBox.Bottom = RoundInt(info.FfiDescent);

  if (info.HasEmbeddableOutlines()) {
    platform::OUTLINETEXTMETRICW otm{};
    // These values are measured at 1000 points and scaled to the font's real size: 73 points at
    // size 12 become 0.876. The italic angle arrives in tenths of a degree. If the call fails, the
    // constructor's estimates remain.
    if (platform::GetOutlineTextMetricsW(screen, sizeof otm, &otm) != 0) {
      const double size = font_.Size();
      info.FfiItalicAngle = otm.otmItalicAngle / 10;
      info.FfiStemV = 78;
      info.FfiStrikeoutSize = size * (otm.otmsStrikeoutSize / P * 72) / 1000;
      info.FfiStrikeoutPosition = size * (otm.otmsStrikeoutPosition / P * 72) / 1000;
      info.FfiUnderscoreSize = size * (otm.otmsUnderscoreSize / P * 72) / 1000;
      info.FfiUnderscorePosition = size * (otm.otmsUnderscorePosition / P * 72) / 1000;
    }
  }
  platform::SetMapMode(screen, oldMode);
  // The old font must be back in the context before the symbol font is deleted, because a GDI font
  // may not be deleted while it is selected.
  platform::SelectObject(screen, oldFont);
  if (symbolFont) platform::DeleteObject(symbolFont);
  platform::ReleaseDC(0, screen);
}

// Usable means that the system hands out the font's data and, if ACharset is set, that the
// installed family offers the wanted charset.
bool ToxPDFFont::IsTrueTypeUsable(bool ACharset) {
  const platform::HFONT data = CreateDataFont(font_);
  bool readable = false;
  {
    TScreenFontContext screen(data);
    // With no buffer the call only reports the size, so nothing is copied. The block ends the life
    // of the context before the font it uses is deleted.
    readable = screen.dc() && platform::GetFontData(screen.dc(), 0, 0, nullptr, 0) != platform::GDI_ERROR;
  }
  platform::DeleteObject(data);
  if (!readable) return false;
  if (!ACharset) return true;
  platform::Byte wanted = font_.Charset();
  if (wanted == platform::DEFAULT_CHARSET) wanted = ACPCharset();
  std::vector<platform::Byte> offered;
  GetFontCharsets(platform::UTF8ToUTF16(font_.Name()), offered);
  // A family with a single charset, as symbol fonts often have, is accepted for an unspecific
  // request. The charset is written into font_, so LookUpFace later searches with it too.
  if (font_.Charset() == platform::DEFAULT_CHARSET && offered.size() == 1) {
    font_.SetCharset(offered[0]);
    return true;
  }
  return std::find(offered.begin(), offered.end(), wanted) != offered.end();
}

// Drops the spaces and appends the style: Times New Roman in bold italic becomes
// TimesNewRoman,BoldItalic. Symbol never gets a style suffix.
void ToxPDFFont::MakeBaseFontName() {
  std::string name;
  for (const char c : font_.Name())
    if (c != ' ') name += c;
  if (font_.Name() != "Symbol") {
    const bool bold = font_.Style().Contains(platform::fsBold), italic = font_.Style().Contains(platform::fsItalic);
    if (bold || italic) name += ",";
    if (bold) name += "Bold";
    if (italic) name += "Italic";
  }
  baseFont_ = name;
}

bool ToxPDFFont::ReadFontData(std::string& Data, std::uint32_t& Offset) {
  Data.clear();
  Offset = 0;
  if (!fontInfo_.HasEmbeddableOutlines()) return false;
  const platform::HFONT data = CreateDataFont(font_);
  bool ok = false;
  {
    TScreenFontContext screen(data);
    platform::HDC dc = screen.dc();
    // The system answers the collection tag with an error for a font that is a file of its own, so
    // this query tells the two cases apart. Neither query copies data yet.
    const std::uint32_t collection = dc ? platform::GetFontData(dc, kTagCollection, 0, nullptr, 0) : platform::GDI_ERROR;
    const std::uint32_t own = dc ? platform::GetFontData(dc, 0, 0, nullptr, 0) : platform::GDI_ERROR;
    if (collection == platform::GDI_ERROR) {
      if (own != platform::GDI_ERROR && own > 0) {
        Data.resize(own);
        ok = platform::GetFontData(dc, 0, 0, Data.data(), own) == own;
      }
    } else if (collection > 0) {
      // The whole collection is read, not just the member, because the table offsets of a member
      // count from the start of the collection file.
      Data.resize(collection);
      ok = platform::GetFontData(dc, kTagCollection, 0, Data.data(), collection) == collection;
      // The member's data run from its table directory to the end of the collection.
      const std::uint32_t member = own != platform::GDI_ERROR && own <= collection ? collection - own : 0;
      std::string error;
      const std::optional<std::uint32_t> found =
          ok ? FindCollectionMember(Data, member, platform::UTF8ToUTF16(font_.Name()), error) : std::nullopt;
      ok = found.has_value();
      if (ok) Offset = *found;
    }
  }
  platform::DeleteObject(data);
  // A partial read must not reach a caller that looks at Data alone.
  if (!ok) Data.clear();
  return ok;
}

void ToxPDFFont::ReadCmap() {
  std::string data;
  std::uint32_t offset = 0;
  // Any failure just leaves charToGlyph_ empty. AddUsedCharacters then marks no glyphs, and
  // CharactersShowing gives glyph 0 for each character.
  if (!ReadFontData(data, offset)) return;
  TTrueTypeCmap cmap;
  std::string error;
  if (!ReadTrueTypeCmap(data, offset, cmap, error)) return;
  for (const auto& [code, glyph] : cmap) charToGlyph_.emplace(code, glyph);
}

void ToxPDFFont::AddUsedCharacters(const UnicodeString& AText) {
  if (!subset_ || includedCharCode_.empty()) return;
  for (const char16_t c : AText) {
    if (c == u' ' || c >= includedCharCode_.size() || includedCharCode_[c]) continue;
    // Marked even if the character map lacks the character, so the lookup is not repeated at each
    // further use.
    includedCharCode_[c] = true;
    const auto it = charToGlyph_.find(c);
    if (it == charToGlyph_.end()) continue;
    // The list is indexed by glyph id and grows only as far as needed: glyph 36 asks for 37 slots.
    if (usedGlyphs_.size() <= it->second) usedGlyphs_.resize(std::size_t{it->second} + 1, false);
    usedGlyphs_[it->second] = true;
  }
}

void ToxPDFFont::AddUsedGlyphs(const ToxGlyphInfoList& AGlyphList, const std::vector<UnicodeString>& AGlyphText) {
  for (std::size_t i = 0; i < AGlyphList.size(); ++i) {
    const std::uint16_t id = AGlyphList[i].ID();
    if (cidIndex_.count(id)) continue;
    // cid_, texts_ and widths_ are parallel lists and cidIndex_ holds the common position, so a
    // new glyph must enter all of them together. The index is taken before the push, when the size
    // is the position the glyph is about to get.
    cidIndex_.emplace(id, cid_.size());
    cid_.push_back(id);
    // A list of texts shorter than the list of glyphs is allowed. The remaining glyphs get an
    // empty text, and GetCMap leaves them out.
    texts_.push_back(i < AGlyphText.size() ? AGlyphText[i] : UnicodeString());
    widths_.push_back(OwnGlyphWidth(id, AGlyphList[i].AdvWidth()));
    if (usedGlyphs_.size() <= id) usedGlyphs_.resize(std::size_t{id} + 1, false);
    usedGlyphs_[id] = true;
  }
}

void ToxPDFFont::ReadCmapOnce() {
  if (cmapRead_) return;
  // Set before reading, so that a font whose map cannot be read is not tried again for every text.
  cmapRead_ = true;
  if (charToGlyph_.empty()) ReadCmap();
}

std::string ToxPDFFont::CharactersShowing(const UnicodeString& AText) {
  ReadCmapOnce();
  std::string hex;
  ToxGlyphInfoList glyphs;
  std::vector<UnicodeString> texts;
  for (std::size_t i = 0; i < AText.size(); ++i) {
    std::size_t units = 1;
    std::uint32_t code = AText[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < AText.size() && AText[i + 1] >= 0xDC00 && AText[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair into one character: D83D DE00 gives 10000 + F400 + 200 = 1F600, all
      // hexadecimal. A surrogate without its partner does not pass the test above and is looked up
      // as it stands.
      code = 0x10000 + ((code - 0xD800) << 10) + (AText[i + 1] - 0xDC00);
      units = 2;
    }
    const auto it = charToGlyph_.find(code);
    const std::uint16_t glyph = it == charToGlyph_.end() ? 0 : it->second;
    glyphs.emplace_back(glyph, 0, ToxABC{}, static_cast<Integer>(i), font_.Name());
    texts.push_back(AText.substr(i, units));
    hex += Hex4(glyph);
    // The loop itself adds one, so only the second half of a pair is skipped here.
    i += units - 1;
  }
  // Registration is part of showing: a glyph that appears in the string but not in the lists would
  // have no /W width, no text and no place in the subset.
  AddUsedGlyphs(glyphs, texts);
  return "<" + hex + "> Tj";
}

void ToxPDFFont::AddEveryMappedGlyph() {
  ReadCmapOnce();
  std::vector<std::pair<std::uint32_t, std::uint16_t>> mapped(charToGlyph_.begin(), charToGlyph_.end());
  // Lowest character first: a glyph that several characters reach stands for the first of them.
  std::sort(mapped.begin(), mapped.end());
  ToxGlyphInfoList glyphs;
  std::vector<UnicodeString> texts;
  for (const auto& [code, glyph] : mapped) {
    // Glyph 0 stands for missing characters and gets no text here. Glyphs already registered keep
    // the text of their first use; AddUsedGlyphs drops repeats within this list, which is why the
    // sorted order decides.
    if (glyph == 0 || cidIndex_.count(glyph)) continue;
    glyphs.emplace_back(glyph, 0, ToxABC{}, 0, font_.Name());
    // The reverse of the joining in CharactersShowing: 1F600 less 10000 is F600, whose upper bits
    // give D83D and whose lower ten give DE00.
    texts.push_back(code > 0xFFFF ? UnicodeString{static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)),
                                                  static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF))}
                                  : UnicodeString(1, static_cast<char16_t>(code)));
  }
  AddUsedGlyphs(glyphs, texts);
}

void ToxPDFFont::LookUpFace() {
  if (faceLooked_) return;
  // Set before the search, so a search without a result is not repeated; face_ then stays empty
  // and OwnGlyphWidth uses its fallback.
  faceLooked_ = true;
  std::string name = font_.Name();
  // A leading @ marks the variant for vertical writing, which is the same face under the name
  // without it.
  if (name.starts_with('@')) name.erase(0, 1);
  const bool bold = font_.Style().Contains(platform::fsBold), italic = font_.Style().Contains(platform::fsItalic);
  const platform::TFaceMatch match =
      platform::MatchFontFace(platform::UTF8ToUTF16(name), bold ? 700 : 400, italic, font_.Charset(),
                              font_.FamilyClass());
  face_ = match.face;
  simulateBold_ = match.simulateBold;
  simulateItalic_ = match.simulateItalic;
}

bool ToxPDFFont::SimulatesBold() {
  // The flag is false until the face has been looked up, so reading the field directly could give
  // a wrong answer.
  LookUpFace();
  return simulateBold_;
}

bool ToxPDFFont::SimulatesItalic() {
  LookUpFace();
  return simulateItalic_;
}

Integer ToxPDFFont::OwnGlyphWidth(std::uint16_t Glyph, Integer Placed) {
  LookUpFace();
  const int unitsPerEm = face_ ? face_->Tables().unitsPerEm : 0;
  if (unitsPerEm <= 0) return RoundInt(PixelsToPoints(Placed));
  // Scales font units to thousandths of an em: an advance of 1139 at 2048 units per em is 556.15
  // and becomes 556.
  return RoundInt(face_->AdvanceUnits(Glyph) * 1000.0 / unitsPerEm);
}

std::string ToxPDFFont::PlacedGlyphsShowing(const ToxGlyphInfoList& Glyphs, std::size_t First, std::size_t End) const {
  std::string hex, array;
  // End is limited first and First against the result, so a range outside the list becomes empty
  // instead of reading past it.
  End = std::min(End, Glyphs.size());
  First = std::min(First, End);
  for (std::size_t k = First; k < End; ++k) {
    const ToxGlyphInfo& g = Glyphs[k];
    hex += Hex4(g.ID());
    array += "<" + Hex4(g.ID()) + ">";
    // Placed advances are whole pixels of the analysis font and /W widths whole units: a
    // difference within those two roundings is not kerning.
    const double shift = GlyphWidth(g.ID()) - PixelsToPoints(g.AdvWidth());
    if (std::abs(shift) > PixelsToPoints(0.5) + 0.5) array += std::to_string(std::lround(shift));
  }
  // Without any shift each glyph takes 4 characters in hex and 6 in array, so the lengths differ
  // by exactly 2 per glyph. Two glyphs give 8 and 12. Any number added makes array longer and
  // selects the TJ form.
  return array.size() == hex.size() + 2 * (End - First) ? "<" + hex + "> Tj" : "[" + array + "] TJ";
}

const UnicodeString& ToxPDFFont::GlyphText(std::uint16_t Glyph) const {
  // The result is a reference, so the empty text must outlive the call. A reference to a
  // registered text holds only until AddUsedGlyphs next adds a glyph, as texts_ may then move.
  static const UnicodeString none;
  const auto it = cidIndex_.find(Glyph);
  return it == cidIndex_.end() ? none : texts_[it->second];
}

Integer ToxPDFFont::GlyphWidth(std::uint16_t Glyph) const {
  const auto it = cidIndex_.find(Glyph);
  return it == cidIndex_.end() ? 0 : widths_[it->second];
}

std::vector<std::uint16_t> ToxPDFFont::UsedGlyphs() const {
  std::vector<std::uint16_t> used;
  for (std::size_t g = 0; g < usedGlyphs_.size(); ++g)
    if (usedGlyphs_[g]) used.push_back(static_cast<std::uint16_t>(g));
  return used;
}

std::string ToxPDFFont::GetFontFile2() {
  std::string data;
  std::uint32_t offset = 0;
  if (!ReadFontData(data, offset)) return {};
  // An offset of 0 means the data are already a font file of their own; a collection member has to
  // be rebuilt as one first.
  if (offset == 0) return data;
  std::string member, error;
  return ExtractTrueTypeFont(data, offset, member, error) ? member : std::string();
}

std::string ToxPDFFont::GetFontFile2Subset(bool* IsSubset) {
  if (IsSubset) *IsSubset = false;
  std::string data;
  std::uint32_t offset = 0;
  if (!ReadFontData(data, offset)) return {};
  // The whole program is prepared even when a subset is wanted, as the measure for its size and as
  // the fallback.
  std::string whole, error;
  if (offset == 0) {
    whole = data;
  } else if (!ExtractTrueTypeFont(data, offset, whole, error)) {
    return {};
  }
  std::string subset;
  std::string_view cff;
  // The cff view points into data, which must stay unchanged until the subset is made. For CFF the
  // result is the bare CFF program, while the fallback is a complete font file, so the caller
  // needs IsSubset to label the stream correctly.
  const bool made = fontInfo_.FfiType == ftCFF
                        ? ReadFontTable(data, offset, platform::MakeTableTag('C', 'F', 'F', ' '), cff, error) &&
                              SubsetCffFont(cff, UsedGlyphs(), subset, error)
                        : SubsetTrueTypeFont(data, offset, UsedGlyphs(), subset, error);
  if (made && !subset.empty() && subset.size() < whole.size()) {
    if (IsSubset) *IsSubset = true;
    return subset;
  }
  return whole;
}

std::string ToxPDFFont::GetCMap() const {
  if (cid_.empty()) return {};
  std::vector<std::size_t> mapped;
  // Keeps the positions of glyphs with text, so that the counts written per block match their
  // entries. With 230 such glyphs the blocks hold 100, 100 and 30.
  for (std::size_t k = 0; k < cid_.size(); ++k)
    if (!texts_[k].empty()) mapped.push_back(k);
  std::string text =
      "/CIDInit /ProcSet findresource begin\r\n12 dict begin\r\nbegincmap\r\n/CIDSystemInfo\r\n<</Registry(Adobe)/"
      "Ordering(UCS)/Supplement 0>> def\r\n/CMapName /Adobe-Identity-UCS def\r\n/CMapType 2 def\r\n1 "
      "begincodespacerange\r\n<0000><FFFF>\r\nendcodespacerange\r\n";
  // At most 100 entries per block, as CMap readers expect.
  for (std::size_t first = 0; first < mapped.size(); first += 100) {
    const std::size_t last = std::min(mapped.size(), first + 100);
    text += std::to_string(last - first) + " beginbfchar\r\n";
    for (std::size_t m = first; m < last; ++m) {
      const std::size_t k = mapped[m];
      text += "<" + Hex4(cid_[k]) + "><";
      // Readers take at most kMaxGlyphTextUnits; a surrogate pair is kept whole or left out.
      const UnicodeString& glyphText = texts_[k];
      // The test on units below also guards the access to glyphText[units], the first unit that no
      // longer fits. If the cut falls between D83D and DE00, the D83D goes as well.
      std::size_t units = std::min(glyphText.size(), kMaxGlyphTextUnits);
      if (units < glyphText.size() && platform::IsHighSurrogate(glyphText[units - 1]) &&
          platform::IsLowSurrogate(glyphText[units]))
        --units;
      for (std::size_t u = 0; u < units; ++u) text += Hex4(glyphText[u]);
      text += ">\r\n";
    }
    text += "endbfchar\r\n";
  }
  return text + "endcmap\r\nCMapName currentdict /CMap defineresource pop\r\nend end";
}

std::string ToxPDFFont::GetWidthsArray() const {
  // An empty result means no /W entries at all, so the width of a fixed-pitch font has to come
  // from elsewhere in its objects.
  if (fontInfo_.FfiIsFixedPitch) return {};
  std::string text;
  for (std::size_t k = 0; k < cid_.size(); ++k) text += std::to_string(cid_[k]) + "[" + std::to_string(widths_[k]) + "]";
  return text;
}

std::string ToxPDFFont::SubsetTag(Integer FontIndex) const {
  // FNV-1a over the name, the index and the kept glyphs.
  std::uint64_t hash = 1469598103934665603ull;
  // Only the low byte of the argument counts, which is why the index is fed in four steps and each
  // glyph id in two.
  auto mix = [&hash](std::uint64_t byte) {
    hash ^= byte & 0xFF;
    hash *= 1099511628211ull;
  };
  for (const char c : baseFont_) mix(static_cast<unsigned char>(c));
  for (int shift = 0; shift < 32; shift += 8) mix(static_cast<std::uint32_t>(FontIndex) >> shift);
  // The tag depends on the glyphs registered so far and changes with a new one, so ask for it once
  // the text is complete and use the same result wherever the name appears.
  for (const std::uint16_t g : UsedGlyphs()) {
    mix(g);
    mix(g >> 8);
  }
  std::string tag;
  for (int i = 0; i < 6; ++i) {
    // Takes base-26 digits from the low end: a hash of 53 would give B (1), then C (2), then four
    // times A.
    tag += static_cast<char>('A' + hash % 26);
    hash /= 26;
  }
  return tag;
}

}  // namespace ox
