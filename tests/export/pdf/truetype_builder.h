// Builds small TrueType font files for the tests of the font reader: any glyphs (simple ones
// with a recognisable body, composite ones naming their components), short or long loca, a
// format 4 character map, and the tables a subset keeps. Header only: the unit tests and the
// fuzz target's seed writer share it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ox_pdf_test {

class TrueTypeBuilder {
 public:
  // A simple glyph of one contour whose body is `bodyBytes` bytes long (0: an empty glyph).
  void AddSimpleGlyph(int bodyBytes) {
    std::string g;
    if (bodyBytes > 0) {
      U16(g, 1);  // one contour
      for (int i = 0; i < 4; ++i) U16(g, 0);
      for (int i = 0; i < bodyBytes; ++i) g.push_back(static_cast<char>(0x40 + glyphs_.size() % 32));
    }
    glyphs_.push_back(g);
  }
  // A composite glyph of the given components, each with byte offsets and, per component, the
  // scale record given by `flags` (0x08 one scale, 0x40 two, 0x80 a two-by-two matrix).
  void AddCompositeGlyph(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& components) {
    std::string g;
    U16(g, 0xFFFF);  // numberOfContours -1
    for (int i = 0; i < 4; ++i) U16(g, 0);
    for (std::size_t i = 0; i < components.size(); ++i) {
      const std::uint16_t flags = components[i].second | (i + 1 < components.size() ? 0x20 : 0);
      U16(g, flags);
      U16(g, components[i].first);
      if (flags & 0x01) {
        U16(g, 0);
        U16(g, 0);
      } else {
        U16(g, 0);
      }
      if (flags & 0x08) U16(g, 0x4000);
      if (flags & 0x40) {
        U16(g, 0x4000);
        U16(g, 0x4000);
      }
      if (flags & 0x80)
        for (int k = 0; k < 4; ++k) U16(g, 0x4000);
    }
    glyphs_.push_back(g);
  }
  void AddRawGlyph(std::string bytes) { glyphs_.push_back(std::move(bytes)); }
  void MapCharacter(std::uint16_t c, std::uint16_t glyph) { cmap_[c] = glyph; }
  void SetLongLoca(bool value) { longLoca_ = value; }
  // Glyphs from `count` on have no advance of their own in hmtx (they take the last one's).
  void SetLongMetricsCount(std::size_t count) { longMetrics_ = count; }
  // A name table with one PostScript name record (Windows, UTF-16BE).
  void SetPostScriptName(const std::u16string& name) { postScriptName_ = name; }

  std::size_t GlyphCount() const { return glyphs_.size(); }
  // The glyph's bytes as written into glyf.
  const std::string& Glyph(std::size_t g) const { return glyphs_[g]; }

  // The font file: tables in tag order, 4-byte aligned, with checksums and the head adjustment.
  std::string Build() const {
    std::vector<std::pair<std::string, std::string>> tables;
    std::string glyf, loca;
    for (std::size_t g = 0; g <= glyphs_.size(); ++g) {
      if (longLoca_) {
        U32(loca, static_cast<std::uint32_t>(glyf.size()));
      } else {
        U16(loca, static_cast<std::uint32_t>(glyf.size() / 2));
      }
      if (g == glyphs_.size()) break;
      glyf += glyphs_[g];
      while (glyf.size() % (longLoca_ ? 4 : 2)) glyf.push_back('\0');
    }
    std::string head;
    U32(head, 0x00010000);
    U32(head, 0x00010000);
    U32(head, 0);  // checkSumAdjustment
    U32(head, 0x5F0F3CF5);
    U16(head, 0);
    U16(head, 1000);  // unitsPerEm
    for (int i = 0; i < 16; ++i) head.push_back('\0');
    for (int i = 0; i < 4; ++i) U16(head, 0);
    U16(head, 0);
    U16(head, 8);
    U16(head, 2);
    U16(head, longLoca_ ? 1 : 0);
    U16(head, 0);
    std::string maxp;
    U32(maxp, 0x00010000);
    U16(maxp, static_cast<std::uint32_t>(glyphs_.size()));
    for (int i = 0; i < 13; ++i) U16(maxp, 0);
    std::string hhea;
    U32(hhea, 0x00010000);
    for (int i = 0; i < 15; ++i) U16(hhea, 0);
    const std::size_t longMetrics = std::min(longMetrics_, glyphs_.size());
    U16(hhea, static_cast<std::uint32_t>(longMetrics));
    std::string hmtx;  // glyph g: advance 500 + 10 g, left side bearing g + 1
    for (std::size_t g = 0; g < glyphs_.size(); ++g) {
      if (g < longMetrics) U16(hmtx, static_cast<std::uint32_t>(500 + 10 * g));
      U16(hmtx, static_cast<std::uint32_t>(g + 1));
    }
    tables.emplace_back("cmap", Cmap());
    tables.emplace_back("glyf", glyf);
    tables.emplace_back("head", head);
    tables.emplace_back("hhea", hhea);
    tables.emplace_back("hmtx", hmtx);
    tables.emplace_back("loca", loca);
    tables.emplace_back("maxp", maxp);
    tables.emplace_back("name", Name());
    tables.emplace_back("post", std::string(32, '\0'));
    return Assemble(tables);
  }

  static void U16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
  }
  static void U32(std::string& out, std::uint32_t v) {
    U16(out, v >> 16);
    U16(out, v & 0xFFFF);
  }
  static std::uint32_t Checksum(const std::string& bytes) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
      std::uint32_t word = 0;
      for (std::size_t k = 0; k < 4; ++k)
        word = word << 8 | (i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0u);
      sum += word;
    }
    return sum;
  }
  static std::string Assemble(const std::vector<std::pair<std::string, std::string>>& tables) {
    std::string out;
    const auto n = static_cast<std::uint32_t>(tables.size());
    std::uint32_t power = 1, log2 = 0;
    while (power * 2 <= n) {
      power *= 2;
      ++log2;
    }
    U32(out, 0x00010000);
    U16(out, n);
    U16(out, power * 16);
    U16(out, log2);
    U16(out, n * 16 - power * 16);
    std::size_t offset = 12 + 16 * tables.size();
    std::size_t headAt = 0;
    for (const auto& [tag, bytes] : tables) {
      out += tag;
      U32(out, Checksum(bytes));
      U32(out, static_cast<std::uint32_t>(offset));
      U32(out, static_cast<std::uint32_t>(bytes.size()));
      if (tag == "head") headAt = offset;
      offset += (bytes.size() + 3) / 4 * 4;
    }
    for (const auto& [tag, bytes] : tables) {
      out += bytes;
      while (out.size() % 4) out.push_back('\0');
    }
    if (headAt) {
      const std::uint32_t adjust = 0xB1B0AFBAu - Checksum(out);
      for (int k = 0; k < 4; ++k) out[headAt + 8 + k] = static_cast<char>(adjust >> (24 - 8 * k));
    }
    return out;
  }

 private:
  // One (3,1) format 4 subtable: one segment per mapped character (idDelta form) and the final
  // 0xFFFF segment.
  std::string Cmap() const {
    std::string sub;
    const auto segs = static_cast<std::uint32_t>(cmap_.size() + 1);
    U16(sub, 4);
    U16(sub, 16 + segs * 8);
    U16(sub, 0);
    U16(sub, segs * 2);
    U16(sub, 0);
    U16(sub, 0);
    U16(sub, 0);
    for (const auto& [c, g] : cmap_) U16(sub, c);
    U16(sub, 0xFFFF);
    U16(sub, 0);
    for (const auto& [c, g] : cmap_) U16(sub, c);
    U16(sub, 0xFFFF);
    for (const auto& [c, g] : cmap_) U16(sub, (g - c) & 0xFFFF);
    U16(sub, 1);
    for (std::uint32_t i = 0; i < segs; ++i) U16(sub, 0);
    std::string cmap;
    U16(cmap, 0);
    U16(cmap, 1);
    U16(cmap, 3);
    U16(cmap, 1);
    U32(cmap, 12);
    return cmap + sub;
  }

  std::string Name() const {
    std::string name;
    U16(name, 0);
    U16(name, postScriptName_.empty() ? 0 : 1);
    U16(name, postScriptName_.empty() ? 6 : 18);
    if (postScriptName_.empty()) return name;
    for (const std::uint32_t v : {3u, 1u, 0x409u, 6u, static_cast<std::uint32_t>(postScriptName_.size() * 2), 0u})
      U16(name, v);
    for (const char16_t c : postScriptName_) U16(name, c);
    return name;
  }

  std::u16string postScriptName_;
  std::vector<std::string> glyphs_;
  std::map<std::uint16_t, std::uint16_t> cmap_;
  bool longLoca_ = false;
  std::size_t longMetrics_ = 0xFFFF;
};

}  // namespace ox_pdf_test
