// A Thai paragraph (Thai is written without spaces between words, a space only between clauses)
// as an RTF file in code page 874, its text in one run or cut into runs of a few letters that
// take turns in two colours, cut wherever the count falls: inside words, between a letter and
// its vowel sign or tone mark. Lines must break between the same words either way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/rtl/codepage.h"

namespace zt_test {

// Some sixty words: ภาษา ไทย เป็น ภาษา ที่ เขียน ติด กัน โดย ไม่ เว้นวรรค ระหว่าง คำ, ผู้อ่าน จึง ต้อง
// แยก คำ เอง ..., โปรแกรม จัด หน้า เอกสาร ที่ ดี ต้อง ตัด บรรทัด ระหว่าง คำ เสมอ ...
inline constexpr std::u16string_view kThaiParagraph =
    u"ภาษาไทยเป็นภาษาที่เขียนติดกันโดยไม่เว้นวรรคระหว่างคำ "
    u"ผู้อ่านจึงต้องแยกคำเองจากความหมายของประโยค "
    u"โปรแกรมจัดหน้าเอกสารที่ดีต้องตัดบรรทัดระหว่างคำเสมอและไม่ควรตัดคำเดียวออกเป็นสองส่วน"
    u"เมื่อข้อความมีสีต่างกันทุกสามตัวอักษรก็ต้องตัดบรรทัดเหมือนเดิม";

// `text` (Thai letters and spaces) in Tahoma of halfPoints / 2 points with a right indent of
// rightIndent twips, in one run (runLength 0) or in runs of runLength letters coloured \cf1 and
// \cf2 by turns; every letter written as a \'xx escape of code page 874.
inline std::string ThaiRunsRtf(std::u16string_view text, std::size_t runLength, int halfPoints = 24,
                               int rightIndent = 7000) {
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg874{\\fonttbl{\\f0\\fnil\\fcharset222 Tahoma;}}"
      "{\\colortbl;\\red192\\green0\\blue0;\\red0\\green0\\blue192;}\\pard\\ri" +
      std::to_string(rightIndent) + "\\f0\\fs" + std::to_string(halfPoints) + ' ';
  const std::size_t step = runLength == 0 ? text.size() : runLength;
  rtf.reserve(rtf.size() + text.size() * 4 + text.size() / step * 8 + 8);
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t at = 0, run = 0; at < text.size(); at += step, ++run) {
    if (runLength > 0) rtf += run % 2 == 0 ? "{\\cf1 " : "{\\cf2 ";
    std::string bytes;
    platform::WideToMultiByte(874, text.substr(at, step), bytes);
    for (const char c : bytes) {
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x80) {
        rtf += c;
      } else {
        rtf += "\\'";
        rtf += kHex[b >> 4];
        rtf += kHex[b & 15];
      }
    }
    if (runLength > 0) rtf += '}';
  }
  rtf += "\\par}";
  return rtf;
}

}  // namespace zt_test
