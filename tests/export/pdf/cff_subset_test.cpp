// The CFF reader behind the embedding of PostScript-outline fonts, on programs built byte by
// byte: a subset keeps every glyph slot, the charstrings asked for (and glyph 0) byte for byte,
// "endchar" in the others, and the names, charset, encoding, subroutines and private values as
// they were, at offsets of its own; malformed programs give an error naming the place instead
// of a read outside the data; CID-keyed programs are not subset.
#include "export/pdf/cff_subset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ox_pdf_test {
namespace {

using ox::ReadCffFacts;
using ox::SubsetCffFont;
using ox::TCffFacts;

void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::string Index(const std::vector<std::string>& objects) {
  std::string out;
  Put(out, static_cast<std::uint32_t>(objects.size()), 2);
  if (objects.empty()) return out;
  out.push_back(2);  // offset size
  std::uint32_t offset = 1;
  Put(out, offset, 2);
  for (const std::string& o : objects) Put(out, offset += static_cast<std::uint32_t>(o.size()), 2);
  for (const std::string& o : objects) out += o;
  return out;
}

// A five-byte integer operand.
std::string Int(std::int32_t v) {
  std::string out(1, static_cast<char>(29));
  Put(out, static_cast<std::uint32_t>(v), 4);
  return out;
}

// A name-keyed program of `glyphs` glyphs (glyph g's charstring is "CS" and g's letter, then
// endchar), with its own glyph names, a custom encoding, a global and a local subroutine, and a
// private dictionary with a real number in it. `ros` makes it CID-keyed.
std::string SampleCff(int glyphs, bool ros = false) {
  const std::string header("\x01\x00\x04\x04", 4);
  const std::string names = Index({"Sample"});
  std::vector<std::string> strings, charStrings;
  for (int g = 1; g < glyphs; ++g) strings.push_back("glyph" + std::to_string(g));
  for (int g = 0; g < glyphs; ++g) charStrings.push_back(std::string("CS") + static_cast<char>('A' + g % 26) + "\x0e");
  const std::string stringIndex = Index(strings), globalSubrs = Index({std::string("\x8b\x0b", 2)});
  std::string charset(1, '\0');
  for (int g = 1; g < glyphs; ++g) Put(charset, 391 + static_cast<std::uint32_t>(g - 1), 2);
  const std::string encoding("\x00\x02\x01\x02", 4);  // format 0: codes 1 and 2
  const std::string charStringIndex = Index(charStrings);
  const std::string subrs = Index({std::string("\x8c\x8c\x0b", 3)});
  // defaultWidthX 500 (a real), nominalWidthX 0, then Subrs right after the dictionary.
  const std::string privateStart = std::string("\x1e\x50\x0f", 3) + "\x14" + "\x8b\x15";
  const std::string privateDict = privateStart + Int(static_cast<std::int32_t>(privateStart.size() + 6)) + "\x13";
  auto top = [&](std::int32_t charsetAt, std::int32_t encodingAt, std::int32_t charStringsAt, std::int32_t privateAt) {
    std::string d;
    if (ros) d += Int(391) + Int(392) + Int(0) + std::string("\x0c\x1e", 2);
    d += Int(charsetAt) + "\x0f" + Int(encodingAt) + "\x10" + Int(charStringsAt) + "\x11";
    d += Int(static_cast<std::int32_t>(privateDict.size())) + Int(privateAt) + "\x12";
    return d;
  };
  const auto before = static_cast<std::int32_t>(header.size() + names.size() + Index({top(0, 0, 0, 0)}).size() +
                                                stringIndex.size() + globalSubrs.size());
  const std::int32_t encodingAt = before + static_cast<std::int32_t>(charset.size());
  const std::int32_t charStringsAt = encodingAt + static_cast<std::int32_t>(encoding.size());
  const std::int32_t privateAt = charStringsAt + static_cast<std::int32_t>(charStringIndex.size());
  return header + names + Index({top(before, encodingAt, charStringsAt, privateAt)}) + stringIndex + globalSubrs +
         charset + encoding + charStringIndex + privateDict + subrs;
}

// A program read back: the objects of its INDEXes and the operands of its top and private
// dictionaries (five-byte and one-byte integers only, as the samples and subsets write them).
struct ReadBack {
  std::vector<std::string> names, strings, globalSubrs, charStrings, subrs;
  std::string charset, encoding, privateDict;
};

std::uint32_t Get(const std::string& s, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(s.at(at + static_cast<std::size_t>(i)));
  return v;
}

std::vector<std::string> ReadIndex(const std::string& s, std::size_t& at) {
  const std::uint32_t count = Get(s, at, 2);
  at += 2;
  std::vector<std::string> objects;
  if (count == 0) return objects;
  const int offSize = static_cast<int>(Get(s, at, 1));
  const std::size_t offsets = at + 1, base = offsets + (count + 1) * static_cast<std::size_t>(offSize) - 1;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t a = Get(s, offsets + i * static_cast<std::size_t>(offSize), offSize);
    const std::uint32_t b = Get(s, offsets + (i + 1) * static_cast<std::size_t>(offSize), offSize);
    objects.push_back(s.substr(base + a, b - a));
  }
  at = base + Get(s, offsets + count * static_cast<std::size_t>(offSize), offSize);
  return objects;
}

// Operator -> its integer operands.
std::map<int, std::vector<std::int32_t>> ReadDict(const std::string& d) {
  std::map<int, std::vector<std::int32_t>> entries;
  std::vector<std::int32_t> operands;
  for (std::size_t at = 0; at < d.size();) {
    const auto b = static_cast<unsigned char>(d[at]);
    if (b == 29) {
      operands.push_back(static_cast<std::int32_t>(Get(d, at + 1, 4)));
      at += 5;
    } else if (b >= 32 && b <= 246) {
      operands.push_back(b - 139);
      ++at;
    } else if (b == 30) {
      while ((static_cast<unsigned char>(d[++at]) & 0x0F) != 0x0F) {
      }
      operands.push_back(0);
      ++at;
    } else {
      const int op = b == 12 ? 0x0C00 | static_cast<unsigned char>(d[at + 1]) : b;
      at += b == 12 ? 2 : 1;
      entries[op] = operands;
      operands.clear();
    }
  }
  return entries;
}

ReadBack Read(const std::string& cff) {
  ReadBack r;
  std::size_t at = static_cast<unsigned char>(cff.at(2));
  r.names = ReadIndex(cff, at);
  const std::vector<std::string> tops = ReadIndex(cff, at);
  r.strings = ReadIndex(cff, at);
  r.globalSubrs = ReadIndex(cff, at);
  const auto top = ReadDict(tops.at(0));
  std::size_t charStringsAt = static_cast<std::size_t>(top.at(17).at(0));
  r.charStrings = ReadIndex(cff, charStringsAt);
  const std::size_t charsetAt = static_cast<std::size_t>(top.at(15).at(0));
  r.charset = cff.substr(charsetAt, 1 + 2 * (r.charStrings.size() - 1));
  const std::size_t encodingAt = static_cast<std::size_t>(top.at(16).at(0));
  r.encoding = cff.substr(encodingAt, 2 + static_cast<unsigned char>(cff.at(encodingAt + 1)));
  const auto privateSize = static_cast<std::size_t>(top.at(18).at(0)), privateAt = static_cast<std::size_t>(top.at(18).at(1));
  r.privateDict = cff.substr(privateAt, privateSize);
  std::size_t subrsAt = privateAt + static_cast<std::size_t>(ReadDict(r.privateDict).at(19).at(0));
  r.subrs = ReadIndex(cff, subrsAt);
  return r;
}

TEST(CffSubset, KeepsTheUsedCharstringsInEverySlotAndEverythingElseAsItWas) {
  const std::string source = SampleCff(12);
  TCffFacts facts;
  std::string error;
  ASSERT_TRUE(ReadCffFacts(source, facts, error)) << error;
  EXPECT_EQ(facts.glyphCount, 12u);
  EXPECT_FALSE(facts.cidKeyed);

  std::string subset;
  // Ids past the glyph count are ignored; glyph 0 is kept unasked.
  ASSERT_TRUE(SubsetCffFont(source, {3, 7, 7, 40}, subset, error)) << error;
  ASSERT_TRUE(ReadCffFacts(subset, facts, error)) << error;
  EXPECT_EQ(facts.glyphCount, 12u);
  const ReadBack before = Read(source), after = Read(subset);
  ASSERT_EQ(after.charStrings.size(), 12u);
  for (std::size_t g = 0; g < 12; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(after.charStrings[g], g == 0 || g == 3 || g == 7 ? before.charStrings[g] : std::string("\x0e"));
  }
  EXPECT_EQ(after.names, before.names);
  EXPECT_EQ(after.strings, before.strings);
  EXPECT_EQ(after.globalSubrs, before.globalSubrs);
  EXPECT_EQ(after.subrs, before.subrs);
  EXPECT_EQ(after.charset, before.charset);
  EXPECT_EQ(after.encoding, before.encoding);
  // The private values come over, the real number byte for byte; only the Subrs offset is new.
  EXPECT_EQ(after.privateDict.substr(0, 5), before.privateDict.substr(0, 5));
  EXPECT_LT(subset.size(), source.size());

  // A subset of a subset is the same program.
  std::string again;
  ASSERT_TRUE(SubsetCffFont(subset, {3, 7}, again, error)) << error;
  EXPECT_EQ(again, subset);
}

TEST(CffSubset, ACidKeyedProgramIsReadButNotSubset) {
  const std::string source = SampleCff(4, true);
  TCffFacts facts;
  std::string error, subset;
  ASSERT_TRUE(ReadCffFacts(source, facts, error)) << error;
  EXPECT_TRUE(facts.cidKeyed);
  EXPECT_FALSE(SubsetCffFont(source, {1}, subset, error));
  EXPECT_EQ(error, "the program is CID-keyed");
}

// Replaces the bytes at `at` of the sample.
std::string Patched(std::size_t at, const std::string& bytes) {
  std::string cff = SampleCff(4);
  cff.replace(at, bytes.size(), bytes);
  return cff;
}

TEST(CffSubset, MalformedProgramsNameThePlaceInsteadOfReadingOutside) {
  const std::string sample = SampleCff(4);
  // The top dictionary's index: after the 4-byte header and the name index of "Sample" (13 bytes).
  const std::size_t topIndex = 4 + 13, topDict = topIndex + 7;
  struct Case {
    const char* what;
    std::string cff;
    const char* error;
  };
  const Case cases[] = {
      {"header cut short", sample.substr(0, 3), "header: 3 bytes are too few"},
      {"no version 1", Patched(0, "\x02"), "header: version 2 with header size 4"},
      {"a name index cut short", sample.substr(0, 9), "Name INDEX at offset 4: the 2 offsets lie outside the program"},
      {"an offset size of 5", Patched(6, "\x05"), "Name INDEX at offset 4: offset size 5"},
      {"a first offset not 1", Patched(7, std::string("\x00\x02", 2)), "Name INDEX at offset 4: offset 0 (2) is not 1"},
      {"an offset past the end", Patched(9, "\x7f\xff"), "Name INDEX at offset 4: offset 1 (32767) points past the program"},
      {"an operand past the dictionary", Patched(topDict + 28, std::string("\x1c", 1)),
       "Top DICT at offset 24: the operand at offset 52 runs past the dictionary"},
      {"a reserved byte", Patched(topDict, std::string("\xff", 1)),
       "Top DICT at offset 24: byte 255 at offset 24 is no operand or operator"},
      {"a charset outside", Patched(topDict + 1, std::string("\x00\x00\x7f\xff", 4)),
       "charset at offset 32767: its format lies outside the program"},
      {"a private dictionary outside", Patched(topDict + 19, std::string("\x00\x00\x7f\xff", 4)),
       "Top DICT: the Private DICT lies outside the program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error, subset;
    TCffFacts facts;
    EXPECT_FALSE(ReadCffFacts(c.cff, facts, error) && SubsetCffFont(c.cff, {1, 2}, subset, error));
    EXPECT_EQ(error, c.error);
  }
}

// A program whose top dictionary is `dict`, with no strings and no global subroutines.
std::string WithTopDict(const std::string& dict) {
  return std::string("\x01\x00\x04\x04", 4) + Index({"Sample"}) + Index({dict}) + Index({}) + Index({});
}

TEST(CffSubset, MalformedTopDictionariesNameWhatIsWrong) {
  const struct {
    const char* what;
    std::string dict;
    const char* error;
  } cases[] = {
      {"49 operands", std::string(49, '\x8b') + "\x11", "Top DICT at offset 24: more than 48 operands before offset 72"},
      {"operands at the end", "\x8b\x8b", "Top DICT at offset 24: operands without an operator at its end"},
      {"a real number without its end", "\x1e\x12", "Top DICT at offset 24: the real number at offset 24 runs past the dictionary"},
      {"an escape at the end", "\x0c", "Top DICT at offset 24: an escaped operator at offset 24 runs past the dictionary"},
      {"no CharStrings", "\x8b\x0f", "Top DICT at offset 24: no CharStrings offset"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCffFacts facts;
    std::string error;
    EXPECT_FALSE(ReadCffFacts(WithTopDict(c.dict), facts, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace ox_pdf_test
