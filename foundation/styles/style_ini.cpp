/*
 * Converts style values to INI text and back on top of the string and integer calls of
 * TCustomIniFile. Section names, keys and text are UTF-8 here and become UTF-16 at the file's
 * interface. The writers can leave out a value equal to its default, and the readers put the
 * default back, so both sides have to name the same one. Long strings are spread over numbered
 * keys, and a font is packed into one string whose field order FontToIniString and IniStringToFont
 * share.
 */
#include "foundation/styles/style_ini.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/classes/ident_maps.h"
#include "platform/classes/ini_file.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace zt {

using platform::UTF16ToUTF8;
using platform::UTF8ToUTF16;

namespace {

// Counted in bytes of UTF-8, before the conversion to UTF-16.
constexpr std::size_t kLongStringPiece = 500;

}  // namespace

std::string IniKey(const std::string& fs, const std::string& key) {
  std::string result = fs;
  const std::size_t at = result.find("%s");
  // A pattern without "%s" comes back unchanged, so different properties written through it would
  // share one key.
  if (at != std::string::npos) result.replace(at, 2, key);
  return result;
}

void IniWriteInteger(TCustomIniFile& ini, const std::string& Section, const std::string& Key, Integer Value,
                     Integer Default) {
  // An omitted key is restored only by the default given when reading. If the two defaults differ,
  // a value equal to this one loads as something else.
  if (Value != Default) IniWriteInteger(ini, Section, Key, Value);
}

void IniWriteInteger(TCustomIniFile& ini, const std::string& Section, const std::string& Key, Integer Value) {
  ini.WriteString(UTF8ToUTF16(Section), UTF8ToUTF16(Key), UTF8ToUTF16(std::to_string(Value)));
}

void IniWriteBool(TCustomIniFile& ini, const std::string& Section, const std::string& Key, bool Value, bool Default) {
  if (Value != Default) ini.WriteString(UTF8ToUTF16(Section), UTF8ToUTF16(Key), Value ? u"Yes" : u"No");
}

void IniWriteString(TCustomIniFile& ini, const std::string& Section, const std::string& Key, const std::string& Value,
                    const std::string& Default) {
  if (Value != Default) IniWriteString(ini, Section, Key, Value);
}

void IniWriteString(TCustomIniFile& ini, const std::string& Section, const std::string& Key,
                    const std::string& Value) {
  ini.WriteString(UTF8ToUTF16(Section), UTF8ToUTF16(Key), UTF8ToUTF16(Value));
}

Integer IniReadInteger(TCustomIniFile& ini, const std::string& Section, const std::string& Key, Integer Default) {
  return ini.ReadInteger(UTF8ToUTF16(Section), UTF8ToUTF16(Key), Default);
}

Integer IniReadInteger(TCustomIniFile& ini, const std::string& Section, const std::string& Key, Integer Default,
                       Integer Min, Integer Max) {
  const Integer v = IniReadInteger(ini, Section, Key, Default);
  // Out of range is replaced, not clamped: with the range 0 .. 3 and default 0, a stored 7 reads
  // as 0, not 3.
  return v < Min || v > Max ? Default : v;
}

bool IniReadBool(TCustomIniFile& ini, const std::string& Section, const std::string& Key, bool Default) {
  // The default is passed as text, so a missing key runs through the same comparison as a stored
  // value.
  const std::u16string text =
      ini.ReadString(UTF8ToUTF16(Section), UTF8ToUTF16(Key), Default ? u"Yes" : u"No");
  return platform::UpperCase(UTF16ToUTF8(text)) == "YES";
}

std::string IniReadString(TCustomIniFile& ini, const std::string& Section, const std::string& Key,
                          const std::string& Default) {
  return UTF16ToUTF8(ini.ReadString(UTF8ToUTF16(Section), UTF8ToUTF16(Key), UTF8ToUTF16(Default)));
}

Integer IniReadCount(TCustomIniFile& ini, const std::string& Section, const std::string& Key, Integer Default) {
  const Integer count = IniReadInteger(ini, Section, Key, Default);
  // A zero or negative count returns before the section's keys are listed.
  if (count <= 0) return 0;
  const auto keys = static_cast<Integer>(ini.ReadSection(UTF8ToUTF16(Section)).size());
  // A count of 1000 in a section of 12 keys gives 12. The limit covers all keys of the section, so
  // it is an upper bound and not the exact number of elements.
  return count < keys ? count : keys;
}

void IniWriteLongString(TCustomIniFile& ini, const std::string& Section, const std::string& Key,
                        const std::string& Value) {
  std::size_t pos = 0;
  for (int n = 0; pos < Value.size(); ++n) {
    // 1200 ASCII bytes give pieces of 500, 500 and 200. With a two-byte character at offsets 499
    // and 500 the first piece shrinks to 499 bytes and the next starts at that character. The loop
    // below stops at a length of 1, so pos advances even through malformed text.
    std::size_t len = std::min(kLongStringPiece, Value.size() - pos);
    // A piece never ends inside a UTF-8 sequence (each piece is converted on its own).
    while (len > 1 && pos + len < Value.size() && (static_cast<unsigned char>(Value[pos + len]) & 0xC0) == 0x80)
      --len;
    IniWriteString(ini, Section, Key + "_" + std::to_string(n), Value.substr(pos, len));
    pos += len;
  }
}

std::string IniReadLongString(TCustomIniFile& ini, const std::string& Section, const std::string& Key) {
  std::string result;
  for (int n = 0;; ++n) {
    const std::string piece = IniReadString(ini, Section, Key + "_" + std::to_string(n), "");
    // IniWriteLongString writes no empty piece, so an empty one marks the end. Pieces after a gap
    // in the numbering are not read.
    if (piece.empty()) return result;
    result += piece;
  }
}

std::string FontStyleToLetters(platform::TFontStyles Style) {
  std::string letters;
  if (Style.Contains(platform::fsBold)) letters += 'B';
  if (Style.Contains(platform::fsItalic)) letters += 'I';
  if (Style.Contains(platform::fsUnderline)) letters += 'U';
  if (Style.Contains(platform::fsStrikeOut)) letters += 'S';
  return letters;
}

platform::TFontStyles LettersToFontStyle(const std::string& Letters) {
  platform::TFontStyles style;
  // Repeated letters have no further effect, and both cases are accepted although
  // FontStyleToLetters writes capitals.
  for (char c : Letters) {
    switch (c) {
      case 'B': case 'b': style.Include(platform::fsBold); break;
      case 'I': case 'i': style.Include(platform::fsItalic); break;
      case 'U': case 'u': style.Include(platform::fsUnderline); break;
      case 'S': case 's': style.Include(platform::fsStrikeOut); break;
      default: break;
    }
  }
  return style;
}

std::string FontToIniString(const platform::TFont& Font) {
  std::string color;
  // A colour without an identifier is written as unsigned hexadecimal, so values with the top bit
  // set also fit the eight digits.
  if (!platform::IntToIdent(static_cast<Integer>(Font.Color()), color, platform::ColorIdents()))
    color = "$" + platform::IntToHex(static_cast<platform::Cardinal>(Font.Color()), 8);
  return Font.Name() + "," + std::to_string(Font.Height()) + "," + FontStyleToLetters(Font.Style()) + "," +
         std::to_string(static_cast<int>(Font.Pitch())) + "," + color + "," + std::to_string(Font.Charset());
}

void IniStringToFont(const std::string& Value, platform::TFont& Font) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // "Arial,-13,B" gives three fields. An empty Value still gives one empty field, so SetName is
  // then called with an empty name.
  while (fields.size() < 6) {
    const std::size_t comma = Value.find(',', start);
    fields.push_back(Value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Throws for text that is no number as well as for a number out of range. Fields are applied in
  // order, so those before the failing one are already set in the font.
  auto number = [](const std::string& field, Integer min, Integer max) {
    const Integer v = platform::StrToInt(platform::Trim(field));
    if (v < min || v > max) throw platform::EConvertError("'" + field + "' is not a valid value here");
    return v;
  };
  if (fields.size() > 0) Font.SetName(fields[0]);
  if (fields.size() > 1) Font.SetHeight(number(fields[1], -1000000, 1000000));
  if (fields.size() > 2) Font.SetStyle(LettersToFontStyle(fields[2]));
  if (fields.size() > 3) Font.SetPitch(static_cast<platform::TFontPitch>(number(fields[3], 0, platform::fpFixed)));
  if (fields.size() > 4) {
    Integer color = 0;
    const std::string c = platform::Trim(fields[4]);
    if (!platform::IdentToInt(c, color, platform::ColorIdents())) {
      // Parsed as 64 bits because colours with the top bit set exceed a signed 32-bit integer when
      // written in hexadecimal.
      const std::optional<platform::Int64> v = platform::TryStrToInt64(c);
      if (!v || *v < INT32_MIN || *v > static_cast<platform::Int64>(UINT32_MAX))
        throw platform::EConvertError("'" + c + "' is not a valid colour");
      // Going through the unsigned type keeps the bit pattern: "$FF000008" is 4278190088 and
      // becomes -16777208, the same colour that the text "-16777208" gives.
      color = static_cast<Integer>(static_cast<std::uint32_t>(*v));
    }
    Font.SetColor(static_cast<platform::TColor>(color));
  }
  if (fields.size() > 5) Font.SetCharset(static_cast<platform::Byte>(number(fields[5], 0, 255)));
}

}  // namespace zt
