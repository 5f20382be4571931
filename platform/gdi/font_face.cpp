#include "platform/gdi/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <hb-ot.h>
#include <hb.h>

#include <map>

#include "platform/rtl/charset.h"

namespace platform {
namespace {

constexpr std::size_t kMaxFontFileSize = 256u << 20;

struct TFreeTypeLibrary {
  std::mutex mutex;  // FT_New_Face / FT_Done_Face on the shared library
  FT_Library library = nullptr;
  TFreeTypeLibrary() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
};

TFreeTypeLibrary& FreeType() {
  static TFreeTypeLibrary* lib = new TFreeTypeLibrary;  // kept for the process's life
  return *lib;
}

// Maps the font file and reads the tables of its face `index`.
bool MapFaceTables(const std::string& path, int index, TFontFileMap& file, TFontTables& tables) {
  return index >= 0 && file.Map(path, kMaxFontFileSize) && ParseFontTables(file.Bytes(), static_cast<std::uint32_t>(index), tables);
}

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

}  // namespace

std::shared_ptr<TFontFace> TFontFace::Open(const std::string& path, int index) {
  static std::mutex mutex;
  static auto* faces = new std::map<std::pair<std::string, int>, std::shared_ptr<TFontFace>>;
  std::lock_guard lock(mutex);
  auto key = std::make_pair(path, index);
  auto it = faces->find(key);
  if (it != faces->end()) return it->second;
  std::shared_ptr<TFontFace> face(new TFontFace);
  if (!face->Load(path, index)) face = nullptr;
  faces->emplace(key, face);
  return face;
}

bool TFontFace::ReadTables(const std::string& path, int index, TFontTables& out) {
  TFontFileMap file;  // unmapped on return: only the pages of the tables read were touched
  return MapFaceTables(path, index, file, out);
}

bool TFontFace::Load(const std::string& path, int index) {
  path_ = path;
  index_ = index;
  if (!MapFaceTables(path, index, file_, tables_)) return false;
  const std::span<const Byte> bytes = file_.Bytes();
  TFreeTypeLibrary& ft = FreeType();
  {
    std::lock_guard lock(ft.mutex);
    if (!ft.library || FT_New_Memory_Face(ft.library, bytes.data(), static_cast<FT_Long>(bytes.size()), index, &ftFace_) != 0) {
      ftFace_ = nullptr;
      return false;
    }
  }
  if (FT_Select_Charmap(ftFace_, FT_ENCODING_UNICODE) != 0) {
    if (FT_Select_Charmap(ftFace_, FT_ENCODING_MS_SYMBOL) != 0) return false;
    symbolCmap_ = true;
  }
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned int>(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned int>(index));
  hb_blob_destroy(blob);
  hbFont_ = hb_font_create(hbFace);
  hb_font_set_scale(hbFont_, tables_.unitsPerEm, tables_.unitsPerEm);
  hasLigatures_ = HasGsubFeature(hbFace, HB_TAG('l', 'i', 'g', 'a'));
  hb_face_destroy(hbFace);
  hb_font_make_immutable(hbFont_);

  const std::uint16_t sel = tables_.hasOS2 ? tables_.fsSelection : 0;
  bold_ = (sel & 0x20) != 0 || (tables_.macStyle & 1) != 0 || (tables_.hasOS2 && tables_.usWeightClass >= 600);
  italic_ = (sel & 0x201) != 0 || (tables_.macStyle & 2) != 0;
  charsets_ = CharsetsFromCodePageRange(tables_.ulCodePageRange[0]);
  if (charsets_.empty()) charsets_.push_back(symbolCmap_ ? SYMBOL_CHARSET : ANSI_CHARSET);
  averageWidthUnits_ = tables_.xAvgCharWidth;
  if (averageWidthUnits_ <= 0) {
    std::uint32_t x = GlyphIndex(U'x');
    averageWidthUnits_ = x ? AdvanceUnits(x) : tables_.unitsPerEm / 2;
  }
  return true;
}

TFontFace::~TFontFace() {
  if (hbFont_) hb_font_destroy(hbFont_);
  if (ftFace_) {
    std::lock_guard lock(FreeType().mutex);
    FT_Done_Face(ftFace_);
  }
}

std::uint32_t TFontFace::GlyphIndexLocked(char32_t c) const {
  std::uint32_t g = FT_Get_Char_Index(ftFace_, c);
  if (g != 0) return g;
  if (symbolCmap_ && c >= 0x20 && c <= 0xFF) return FT_Get_Char_Index(ftFace_, 0xF000 | c);
  if (!symbolCmap_ && IsSymbolCharset() && c >= 0xF020 && c <= 0xF0FF) return FT_Get_Char_Index(ftFace_, c & 0xFF);
  return 0;
}

char32_t TFontFace::CharmapCode(char32_t c) const {
  std::lock_guard lock(mutex_);
  if (FT_Get_Char_Index(ftFace_, c) != 0) return c;
  if (symbolCmap_ && c >= 0x20 && c <= 0xFF && FT_Get_Char_Index(ftFace_, 0xF000 | c) != 0) return 0xF000 | c;
  if (!symbolCmap_ && IsSymbolCharset() && c >= 0xF020 && c <= 0xF0FF && FT_Get_Char_Index(ftFace_, c & 0xFF) != 0) return c & 0xFF;
  return c;
}

std::uint32_t TFontFace::GlyphIndex(char32_t c) const {
  std::lock_guard lock(mutex_);
  return GlyphIndexLocked(c);
}

int TFontFace::AdvanceUnits(std::uint32_t glyph) const {
  std::lock_guard lock(mutex_);
  FT_Fixed advance = 0;
  if (FT_Get_Advance(ftFace_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP, &advance) != 0) return 0;
  return static_cast<int>(advance);
}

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
