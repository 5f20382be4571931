/*
 * Turns a font file into a shared face by mapping it, parsing its tables, opening a FreeType face
 * on the mapped bytes and building a HarfBuzz font on the same bytes. The character map is chosen
 * between the last two steps, because it decides whether HarfBuzz must look characters up through
 * GlyphIndex. Style flags, character sets and average width are derived last, from the tables and
 * the finished lookup. One mutex guards the creation and release of FreeType faces on the shared
 * library, and a second one in each face guards its glyph queries.
 */
#include "platform/gdi/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_IDS_H
#include <hb-ot.h>
#include <hb.h>

#include <map>

#include "platform/rtl/charset.h"

namespace platform {
namespace {

// 256 MiB, which also fits the unsigned int and FT_Long lengths that Load casts the file size to.
constexpr std::size_t kMaxFontFileSize = 256u << 20;

struct TFreeTypeLibrary {
  std::mutex mutex;  // FT_New_Face / FT_Done_Face on the shared library
  FT_Library library = nullptr;
  TFreeTypeLibrary() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
};

// The static is initialised once even when threads race here. As it is never destroyed, a face
// released during process exit still finds the mutex its destructor locks.
TFreeTypeLibrary& FreeType() {
  static TFreeTypeLibrary* lib = new TFreeTypeLibrary;  // kept for the process's life
  return *lib;
}

// Maps the font file and reads the tables of its face `index`.
bool MapFaceTables(const std::string& path, int index, TFontFileMap& file, TFontTables& tables) {
  // The index is tested before the cast, which would turn -1 into 4294967295. Parsing runs only
  // once the mapping has succeeded.
  return index >= 0 && file.Map(path, kMaxFontFileSize) && ParseFontTables(file.Bytes(), static_cast<std::uint32_t>(index), tables);
}

// Reads the feature tags in pages of 64, with `count` giving the room on entry and the number
// written on return. With 70 tags the first call yields 64 and the second 6, after which start is
// 70 and the search ends. The test for a zero count keeps the loop from running forever if a call
// delivers nothing.
bool HasGsubFeature(hb_face_t* face, hb_tag_t wanted) {
  unsigned int start = 0;
  hb_tag_t tags[64];
  for (;;) {
    unsigned int count = 64;
    unsigned int total = hb_ot_layout_table_get_feature_tags(face, HB_OT_TAG_GSUB, start, &count, tags);
    for (unsigned int i = 0; i < count; ++i)
      if (tags[i] == wanted) return true;
    start += count;
    if (count == 0 || start >= total) return false;
  }
}

// Takes the first map with exactly this platform and encoding. If FreeType refuses that map, the
// result is false and no later map is tried.
bool SetCharmapOf(FT_Face face, FT_UShort platformId, FT_UShort encodingId) {
  for (FT_Int i = 0; i < face->num_charmaps; ++i) {
    FT_CharMap map = face->charmaps[i];
    if (map->platform_id == platformId && map->encoding_id == encodingId) return FT_Set_Charmap(face, map) == 0;
  }
  return false;
}

// HarfBuzz reads the face's characters through GlyphIndex where its own choice of character map
// would differ: at symbol codes, and at U+F0xx in a symbol face with a Unicode map.
hb_bool_t NominalGlyph(hb_font_t*, void* face, hb_codepoint_t unicode, hb_codepoint_t* glyph, void*) {
  *glyph = static_cast<const TFontFace*>(face)->GlyphIndex(unicode);
  // HarfBuzz takes a zero return as a missing character, which agrees with glyph 0 standing for
  // one in GlyphIndex.
  return *glyph != 0;
}

// One immutable callback table serves every face, since the face itself arrives as the font data
// given to hb_font_set_funcs. Only the character lookup is replaced; on a sub-font, callbacks left
// unset, such as advances, go to the parent font.
hb_font_funcs_t* SymbolCodeFontFuncs() {
  static hb_font_funcs_t* funcs = [] {
    hb_font_funcs_t* f = hb_font_funcs_create();
    hb_font_funcs_set_nominal_glyph_func(f, NominalGlyph, nullptr, nullptr);
    hb_font_funcs_make_immutable(f);
    return f;
  }();
  return funcs;
}

}  // namespace

// The lock is held across Load, so two threads asking for one face cannot both open it. The key is
// the path as spelled, so two spellings of one file give two faces.
std::shared_ptr<TFontFace> TFontFace::Open(const std::string& path, int index) {
  static std::mutex mutex;
  static auto* faces = new std::map<std::pair<std::string, int>, std::shared_ptr<TFontFace>>;
  std::lock_guard lock(mutex);
  auto key = std::make_pair(path, index);
  auto it = faces->find(key);
  if (it != faces->end()) return it->second;
  std::shared_ptr<TFontFace> face(new TFontFace);
  if (!face->Load(path, index)) face = nullptr;
  // A failed load is stored as null too, so later requests for an unusable file return at once
  // without reading it again.
  faces->emplace(key, face);
  return face;
}

bool TFontFace::ReadTables(const std::string& path, int index, TFontTables& out) {
  TFontFileMap file;  // unmapped on return: only the pages of the tables read were touched
  return MapFaceTables(path, index, file, out);
}

// May return false half-way; the destructor then releases whatever was built, as it tests each
// handle for null.
bool TFontFace::Load(const std::string& path, int index) {
  path_ = path;
  index_ = index;
  if (!MapFaceTables(path, index, file_, tables_)) return false;
  const std::span<const Byte> bytes = file_.Bytes();
  TFreeTypeLibrary& ft = FreeType();
  {
    std::lock_guard lock(ft.mutex);
    // FreeType reads the mapped bytes in place and makes no copy, so file_ must stay mapped as
    // long as ftFace_ exists.
    if (!ft.library || FT_New_Memory_Face(ft.library, bytes.data(), static_cast<FT_Long>(bytes.size()), index, &ftFace_) != 0) {
      ftFace_ = nullptr;
      return false;
    }
  }
  if (!SelectCharmap()) return false;
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned int>(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned int>(index));
  // The HarfBuzz face holds its own reference to the blob, so this drops only the local one.
  hb_blob_destroy(blob);
  hbFont_ = hb_font_create(hbFace);
  // With the scale equal to the em, shaping results are in design units: in a 2048-unit em, half
  // an em comes out as 1024.
  hb_font_set_scale(hbFont_, tables_.unitsPerEm, tables_.unitsPerEm);
  // The sub-font keeps a reference to its parent, so the local one can be dropped. It receives
  // `this` as a plain pointer, which holds because the destructor releases the font together with
  // the face.
  if (symbolCodes_ != TSymbolCodes::None || IsSymbolCharset()) {
    hb_font_t* parent = hbFont_;
    hbFont_ = hb_font_create_sub_font(parent);
    hb_font_destroy(parent);
    hb_font_set_funcs(hbFont_, SymbolCodeFontFuncs(), this, nullptr);
  }
  hasLigatures_ = HasGsubFeature(hbFace, HB_TAG('l', 'i', 'g', 'a'));
  hb_face_destroy(hbFace);
  hb_font_make_immutable(hbFont_);

  const std::uint16_t sel = tables_.hasOS2 ? tables_.fsSelection : 0;
  // Bit 5 of fsSelection or bit 0 of macStyle means bold, and a weight class of 600 or more is
  // enough without either. For italic, 0x201 joins the italic bit 0 and the oblique bit 9.
  bold_ = (sel & 0x20) != 0 || (tables_.macStyle & 1) != 0 || (tables_.hasOS2 && tables_.usWeightClass >= 600);
  italic_ = (sel & 0x201) != 0 || (tables_.macStyle & 2) != 0;
  charsets_ = CharsetsFromCodePageRange(tables_.ulCodePageRange[0]);
  // Leaves at least one entry in the list; TFontInstance takes the first without checking.
  if (charsets_.empty()) charsets_.push_back(IsSymbolCmap() ? SYMBOL_CHARSET : ANSI_CHARSET);
  averageWidthUnits_ = tables_.xAvgCharWidth;
  if (averageWidthUnits_ <= 0) {
    // GlyphIndex and AdvanceUnits each lock mutex_, so Load must not hold it here. Without an "x",
    // a 2048-unit em gives an average of 1024.
    std::uint32_t x = GlyphIndex(U'x');
    averageWidthUnits_ = x ? AdvanceUnits(x) : tables_.unitsPerEm / 2;
  }
  return true;
}

// The fonts go before the mapping they read: file_ is a member and is unmapped after this body
// ends. FT_Done_Face alters the shared library's list of faces, hence the library lock.
TFontFace::~TFontFace() {
  if (hbFont_) hb_font_destroy(hbFont_);
  if (ftFace_) {
    std::lock_guard lock(FreeType().mutex);
    FT_Done_Face(ftFace_);
  }
}

bool TFontFace::SelectCharmap() {
  // A face of the symbol character set alone is read at its symbol codes, as a Unicode map
  // beside them may be a recoding of them (fonts-wine's Symbol maps U+2022 to the glyph at the
  // Mac Roman code of the bullet, the infinity sign).
  if (tables_.IsSymbolCharsetOnly()) {
    if (FT_Select_Charmap(ftFace_, FT_ENCODING_MS_SYMBOL) == 0) {
      symbolCodes_ = TSymbolCodes::PrivateUse;
      return true;
    }
    if (SetCharmapOf(ftFace_, TT_PLATFORM_MACINTOSH, TT_MAC_ID_ROMAN)) {
      symbolCodes_ = TSymbolCodes::ByteCodes;
      return true;
    }
  }
  // Also reached by a symbol-only face that has neither of the maps above. Success here leaves
  // symbolCodes_ at None.
  if (FT_Select_Charmap(ftFace_, FT_ENCODING_UNICODE) == 0) return true;
  if (FT_Select_Charmap(ftFace_, FT_ENCODING_MS_SYMBOL) != 0) return false;
  symbolCodes_ = TSymbolCodes::PrivateUse;
  return true;
}

// The caller holds mutex_. Examples for the three cases: with ByteCodes, U+F0B7 is read at 0xB7
// and U+2022 gives 0; with PrivateUse, U+0041 is tried as it stands and then at U+F041; with None,
// U+F041 is retried at 0x41 only if the face has the symbol character set.
std::uint32_t TFontFace::GlyphIndexLocked(char32_t c) const {
  const bool symbolCode = (c >= 0x20 && c <= 0xFF) || (c >= 0xF020 && c <= 0xF0FF);
  switch (symbolCodes_) {
    case TSymbolCodes::ByteCodes:
      return symbolCode ? FT_Get_Char_Index(ftFace_, c & 0xFF) : 0;
    case TSymbolCodes::PrivateUse:
      if (std::uint32_t g = FT_Get_Char_Index(ftFace_, c)) return g;
      return symbolCode ? FT_Get_Char_Index(ftFace_, 0xF000 | (c & 0xFF)) : 0;
    case TSymbolCodes::None:
      if (std::uint32_t g = FT_Get_Char_Index(ftFace_, c)) return g;
      return IsSymbolCharset() && c >= 0xF020 && c <= 0xF0FF ? FT_Get_Char_Index(ftFace_, c & 0xFF) : 0;
  }
  return 0;
}

std::uint32_t TFontFace::GlyphIndex(char32_t c) const {
  std::lock_guard lock(mutex_);
  return GlyphIndexLocked(c);
}

int TFontFace::AdvanceUnits(std::uint32_t glyph) const {
  std::lock_guard lock(mutex_);
  FT_Fixed advance = 0;
  // FT_LOAD_NO_SCALE makes FreeType return whole font units instead of 16.16 fixed point, so the
  // plain cast below is right. A failed query counts as width 0.
  if (FT_Get_Advance(ftFace_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP, &advance) != 0) return 0;
  return static_cast<int>(advance);
}

// Calls GlyphIndexLocked because GlyphIndex would lock the non-recursive mutex_ a second time.
// Both arrays need room for `count` entries; a missing character gets glyph 0 and that glyph's
// advance.
void TFontFace::LookupBlock(char32_t first, int count, std::uint32_t* glyphs, int* advanceUnits) const {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) {
    glyphs[i] = GlyphIndexLocked(first + static_cast<char32_t>(i));
    FT_Fixed advance = 0;
    if (FT_Get_Advance(ftFace_, glyphs[i], FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP, &advance) != 0) advance = 0;
    advanceUnits[i] = static_cast<int>(advance);
  }
}

}  // namespace platform
