/*
 * Tells lead and trail bytes of the double-byte code pages apart by fixed ranges, without
 * converting anything. Each query reduces the page number to one of five layouts, or to None, and
 * the layout selects the ranges to test.
 */
#include "platform/rtl/codepage.h"

namespace platform {
namespace {

// The Windows tables that a double-byte page's lead and trail bytes follow.
enum class DoubleByteLayout { None, ShiftJis, Gbk, Uhc, Big5, Johab };

// Resolves 0 to 3 first, so the answer for CP_ACP follows the current system page. UTF-8 counts as
// None although its characters can take several bytes.
DoubleByteLayout LayoutOf(Cardinal codePage) {
  switch (ResolveCodePage(codePage)) {
    case 932:
    case 10001: return DoubleByteLayout::ShiftJis;
    case 936:
    case 10008: return DoubleByteLayout::Gbk;
    case 949:
    case 10003: return DoubleByteLayout::Uhc;
    case 950:
    case 10002: return DoubleByteLayout::Big5;
    case 1361: return DoubleByteLayout::Johab;
    default: return DoubleByteLayout::None;
  }
}

// Both ends are included.
bool Within(Byte b, Byte first, Byte last) { return b >= first && b <= last; }

// Johab's Hangul lead bytes take other trail bytes than its symbol and hanja lead bytes.
bool IsJohabHangulLead(Byte b) { return Within(b, 0x84, 0xD3); }

}  // namespace

bool IsDoubleByteCodePage(Cardinal codePage) { return LayoutOf(codePage) != DoubleByteLayout::None; }

bool IsLeadByte(Cardinal codePage, Byte b) {
  switch (LayoutOf(codePage)) {
    // The gap from 0xA0 to 0xDF holds single bytes, so 0xB1 is no lead byte in 932.
    case DoubleByteLayout::ShiftJis: return Within(b, 0x81, 0x9F) || Within(b, 0xE0, 0xFC);
    case DoubleByteLayout::Gbk:
    case DoubleByteLayout::Uhc:
    case DoubleByteLayout::Big5: return Within(b, 0x81, 0xFE);
    case DoubleByteLayout::Johab: return IsJohabHangulLead(b) || Within(b, 0xD8, 0xDE) || Within(b, 0xE0, 0xF9);
    case DoubleByteLayout::None: return false;
  }
  return false;
}

// Checks ranges only, so a pair can pass and still have no character assigned.
bool IsDoubleBytePair(Cardinal codePage, Byte lead, Byte trail) {
  if (!IsLeadByte(codePage, lead)) return false;
  switch (LayoutOf(codePage)) {
    case DoubleByteLayout::ShiftJis: return Within(trail, 0x40, 0x7E) || Within(trail, 0x80, 0xFC);
    case DoubleByteLayout::Gbk: return Within(trail, 0x40, 0x7E) || Within(trail, 0x80, 0xFE);
    case DoubleByteLayout::Uhc: return Within(trail, 0x41, 0x5A) || Within(trail, 0x61, 0x7A) || Within(trail, 0x81, 0xFE);
    case DoubleByteLayout::Big5: return Within(trail, 0x40, 0x7E) || Within(trail, 0xA1, 0xFE);
    case DoubleByteLayout::Johab:
      // The lead decides the trail range: 0x31 is accepted after 0xD9 but not after 0x88.
      if (IsJohabHangulLead(lead)) return Within(trail, 0x41, 0x7E) || Within(trail, 0x81, 0xFE);
      return Within(trail, 0x31, 0x7E) || Within(trail, 0x91, 0xFE);
    case DoubleByteLayout::None: return false;
  }
  return false;
}

}  // namespace platform
