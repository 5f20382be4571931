// The value forms of the style sheet's INI and registry format, shared by every style class:
// integers as signed decimal text, Booleans as "Yes"/"No" (anything but "YES" in any case reads
// as No), strings unchanged, long strings in numbered pieces, fonts as one comma-separated
// value. Key names come from a pattern holding one "%s" ("Font%s3" + "Size" = "FontSize3").
//
// Reading is bounded for outside files: counts never exceed what the section can describe,
// enumerated values outside their enumeration read as the default, and a long string stops at
// the first missing piece.
#pragma once

#include <string>

#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/types.h"

namespace platform {
class TCustomIniFile;
}  // namespace platform

namespace zt {

using platform::Integer;
using platform::TCustomIniFile;

// The pattern fs with its first "%s" replaced by key.
std::string IniKey(const std::string& fs, const std::string& key);

// Writes the value when it differs from the default (the forms without a default always write).
void IniWriteInteger(TCustomIniFile& ini, const std::string& Section, const std::string& Key, Integer Value,
                     Integer Default);
void IniWriteInteger(TCustomIniFile& ini, const std::string& Section, const std::string& Key, Integer Value);
void IniWriteBool(TCustomIniFile& ini, const std::string& Section, const std::string& Key, bool Value, bool Default);
void IniWriteString(TCustomIniFile& ini, const std::string& Section, const std::string& Key, const std::string& Value,
                    const std::string& Default);
void IniWriteString(TCustomIniFile& ini, const std::string& Section, const std::string& Key, const std::string& Value);

// A missing key or text that is no integer reads as the default.
Integer IniReadInteger(TCustomIniFile& ini, const std::string& Section, const std::string& Key, Integer Default);
// The same, and a value outside Min .. Max reads as the default too (enumerations, bytes).
Integer IniReadInteger(TCustomIniFile& ini, const std::string& Section, const std::string& Key, Integer Default,
                       Integer Min, Integer Max);
template <class E>
E IniReadEnum(TCustomIniFile& ini, const std::string& Section, const std::string& Key, E Default, E Last) {
  return static_cast<E>(IniReadInteger(ini, Section, Key, Default, 0, Last));
}
bool IniReadBool(TCustomIniFile& ini, const std::string& Section, const std::string& Key, bool Default);
// A present key with an empty value reads as empty.
std::string IniReadString(TCustomIniFile& ini, const std::string& Section, const std::string& Key,
                          const std::string& Default);
// The number of elements a count key announces, at least 0 and at most the number of keys of
// the section (every element writes at least one key), so a hostile count costs nothing.
Integer IniReadCount(TCustomIniFile& ini, const std::string& Section, const std::string& Key, Integer Default);

// Value in pieces of 500 characters under Key_0, Key_1, ...; nothing for an empty value.
void IniWriteLongString(TCustomIniFile& ini, const std::string& Section, const std::string& Key,
                        const std::string& Value);
// Key_0, Key_1, ... joined, up to the first missing or empty piece.
std::string IniReadLongString(TCustomIniFile& ini, const std::string& Section, const std::string& Key);

// "name,height,styles,pitch,colour,charset": styles as the letters B, I, U, S; the colour as its
// identifier ("clRed") or "$" and eight hexadecimal digits.
std::string FontToIniString(const platform::TFont& Font);
// Sets the font from up to six comma-separated fields; missing trailing fields leave their
// properties alone, further fields are ignored. EConvertError when the height, pitch or charset
// field is not a number; a pitch or charset out of range is refused the same way.
void IniStringToFont(const std::string& Value, platform::TFont& Font);
// "B", "I", "U", "S" for the styles present, in that order; the reverse ignores other letters.
std::string FontStyleToLetters(platform::TFontStyles Style);
platform::TFontStyles LettersToFontStyle(const std::string& Letters);

}  // namespace zt
