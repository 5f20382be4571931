// Small routines used all over the rich-text family: locale-free number text, style
// similarity scores, tags, tab and text replacement, list numbering, percent decoding,
// URL and e-mail detection and relative paths.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/types.h"

namespace zt {

using platform::Extended;
using platform::Integer;
using platform::TColor;

// ---- Numbers as 8-bit text. The decimal separator is always a point, so the text can be
// written into documents and read back whatever the user's locale is.

// General format with 15 significant digits.
std::string ZTFloatToStr(Extended value);
// EConvertError "'%s' is not a valid floating point value" for text that is not a number.
Extended ZTStrToFloat(std::string_view s);
std::string ZTIntToStr(platform::Int64 value);
// Upper-case hexadecimal of the 32-bit value, zero-padded to `digits`; digits above 32 (or
// negative) count as 0.
std::string ZTIntToHex(Integer value, int digits);
Integer ZTStrToInt(std::string_view s);  // EConvertError for text that is not an integer
Integer ZTStrToIntDef(std::string_view s, Integer defaultValue);
// 1-based position of `sub` in `s`, 0 when absent. Both are read as zero-terminated texts:
// the search stops at the first zero byte of `s`, and only the part of `sub` before its first
// zero byte is searched for; a `sub` that begins with a zero byte finds the first zero byte
// of `s` (0 when `s` has none).
int ZTPos(std::string_view sub, std::string_view s);

// ---- Similarity scores used to match a style against existing ones (higher is closer).

// Round((1 - |a-b| / |a|) * weight), or Round((1 - |b|) * weight) when a is 0.
Integer GetIntSimilarity(Integer a, Integer b, Integer weight);
// Bonus for equal colours, less the further apart they are; 3 * weight + bonus for two
// clNone, 0 when only one is clNone.
Integer GetColorSimilarity(TColor color1, TColor color2, Integer weight, Integer bonus);
// A sum of scores clamped to the Integer range.
Integer ClampScore(platform::Int64 v);
// The font size used for subscript and superscript text of a font of `size`.
Integer GetSubSuperScriptFontSize(Integer size);

// ---- Item tags are strings.
std::u16string CopyTag(const std::u16string& tag);
bool AreTagsEqual(const std::u16string& tag1, const std::u16string& tag2);

// ---- Replacement.
std::string ReplaceTabsA(std::string_view s, int spacesCount);
// On raw UTF-16LE text; an odd trailing byte is kept as it is.
std::string ReplaceTabsRaw(std::string_view raw, int spacesCount);
// Replaces the first occurrence of `oldText` again and again until none is left (so
// occurrences formed by a replacement are replaced too). When `newText` contains `oldText`
// that would never end, and some other pairs make the text grow without bound: then every
// occurrence is replaced once, as by ReplaceAllForward.
void ReplaceAllA(std::string& s, std::string_view oldText, std::string_view newText);
void ReplaceAllW(std::u16string& s, std::u16string_view oldText, std::u16string_view newText);
// Replaces every occurrence scanning forward, continuing after each inserted text.
void ReplaceAllForwardA(std::string& s, std::string_view oldText, std::string_view newText);
void ReplaceAllForwardW(std::u16string& s, std::u16string_view oldText, std::u16string_view newText);

// Every character below 128 that is one of `charSet` becomes `newChar`.
void ReplaceCharsInSet(std::u16string& s, char16_t newChar, std::string_view charSet);
// Inserts `ch` before every byte that is one of `charSet`.
void InsertBeforeCharsInSet(std::string& s, char ch, std::string_view charSet);

// ---- Numbering.
std::u16string IntToRoman(Integer n);    // upper-case Roman numeral; "?" below 1
std::u16string IntToLetters(Integer n);  // A..Z, AA..; empty below 1
int IntSign(platform::Int64 n);

// s := str when s is empty, else s + sep + str when str is not empty.
void AppendWithSeparatorA(std::string& s, std::string_view str, std::string_view sep);
void AppendWithSeparatorW(std::u16string& s, std::u16string_view str, std::u16string_view sep);
void AppendWithSpaceA(std::string& s, std::string_view str);
void AppendWithSpaceW(std::u16string& s, std::u16string_view str);

std::string BackslashesToSlashes(std::string_view s);
// Every code point that is not a letter or a digit becomes "_".
std::u16string ReplaceNonAlphaNumeric(std::u16string_view s);

bool IsHexDigitW(char16_t ch);
// 0-15 for a hexadecimal digit, -1 for any other character.
int HexDigitValue(char16_t ch);
// "%" and two hexadecimal digits become the character of that code; CR and LF only when
// `allowLineBreaks`. Decoded characters are not decoded again.
std::u16string DecodePercentEscapes(std::u16string_view s, bool allowLineBreaks);

// ---- URLs, e-mail addresses and paths. File names are UTF-8.

// True when the lower-cased text starts with a known scheme or host prefix and is longer.
bool IsURL(std::u16string_view s);
bool IsURL(std::string_view s);
// True when the text holds "@" and its last "." lies after its first "@".
bool IsEmail(std::u16string_view s);
bool IsEmail(std::string_view s);
// The scheme with "://" and the host: the text cut before the first "/", "\" or "?" that
// follows the scheme.
std::u16string ExtractURLServer(std::u16string_view s);
std::string ExtractURLServer(std::string_view s);

// The drive ("C:") or the server and share of a network path ("\\server\share"), or for a
// URL its scheme and host.
std::string GetPathRoot(std::string_view fileName);
// The name without its root, up to and including its last ":", "/" or "\".
std::string GetPathDirectory(std::string_view fileName);
// `fileName` relative to the directory of `baseFileName`, with "/" separators; unchanged
// when it holds "?" or lies under another root.
std::string MakeRelativePath(std::string_view baseFileName, std::string_view fileName);

}  // namespace zt
