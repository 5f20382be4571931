/*
 * Converts text between code page bytes and UTF-16, and answers questions about a code page
 * number. A call that converts first turns the numbers 0 to 3 into a concrete page, looks that up
 * in a constant sorted list and checks that its conversion can run; the kind stored in the entry
 * then selects the single-byte, ICU, Johab or UTF-8 routine. The shared state set here is one
 * atomic number, the system ANSI code page, which is filled from the locale on first use and read
 * again at each resolution of 0 or 3.
 */
#include "platform/rtl/codepage.h"

#include <array>
#include <atomic>

#include "platform/rtl/codepage_internal.h"
#include "platform/rtl/locale_code_page.h"

namespace platform {

namespace codepage_detail {

namespace {

// Single bytes that Windows' 932 table maps and ICU's ibm-943_P15A-2003 leaves undefined.
constexpr ExtraByte kExtras932[] = {
    {0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'},
};

// Windows' 437 has the micro sign where IBM's table has the Greek small mu.
constexpr ExtraByte kExtras437[] = {{0xE6, u'\u00B5'}};

// Windows' 1253 leaves 0xAA undefined; IBM's table has the feminine ordinal there.
constexpr ExtraByte kExtras1253[] = {{0xAA, u'?'}};

// Mac Japanese is Shift-JIS with single bytes of its own where Shift-JIS leaves bytes undefined.
constexpr ExtraByte kExtrasMacJapanese[] = {
    {0x80, u'\\'}, {0xA0, u'\u00A0'}, {0xFD, u'\u00A9'}, {0xFE, u'\u2122'}, {0xFF, u'\u2026'},
};

constexpr PageInfo Page(Cardinal cp, PageKind kind, const char* name, int maxCharSize) {
  return PageInfo{cp, kind, name, maxCharSize};
}

// Has no ICU converter name; the entry points at a table instead. Only the address is kept, so the
// table needs static storage, as a constexpr entry demands.
constexpr PageInfo BuiltInPage(Cardinal cp, const BuiltInTable& table) {
  return PageInfo{cp, PageKind::SingleByte, nullptr, 1, nullptr, 0, 0, &table};
}

using K = PageKind;

// Sorted by code page. The ICU names are the tables that match Windows' own. ICU's fallback
// mappings stay off everywhere: they are IBM's (fullwidth forms to ASCII, box drawing into the
// C1 range of ISO-8859-2, ...), not Windows' best-fit tables, so writing keeps to what the table
// maps both ways, which is also what uconv does by default.
constexpr auto kPageList = std::to_array<PageInfo>({
    PageInfo{437, K::SingleByte, "ibm-437_P100-1995", 1, kExtras437, std::size(kExtras437)},
    Page(850, K::SingleByte, "ibm-850_P100-1995", 1),
    Page(852, K::SingleByte, "ibm-852_P100-1995", 1),
    Page(866, K::SingleByte, "ibm-866_P100-1995", 1),
    Page(874, K::SingleByte, "windows-874-2000", 1),
    PageInfo{932, K::IcuMultiByte, "ibm-943_P15A-2003", 2, kExtras932, std::size(kExtras932)},
    Page(936, K::IcuMultiByte, "windows-936-2000", 2),
    Page(949, K::IcuMultiByte, "windows-949-2000", 2),
    Page(950, K::IcuMultiByte, "windows-950-2000", 2),
    Page(1250, K::SingleByte, "ibm-5346_P100-1998", 1),
    Page(1251, K::SingleByte, "ibm-5347_P100-1998", 1),
    Page(1252, K::SingleByte, "ibm-5348_P100-1997", 1),
    PageInfo{1253, K::SingleByte, "ibm-5349_P100-1998", 1, kExtras1253, std::size(kExtras1253)},
    Page(1254, K::SingleByte, "ibm-5350_P100-1998", 1),
    Page(1255, K::SingleByte, "ibm-9447_P100-2002", 1),
    Page(1256, K::SingleByte, "ibm-9448_X100-2005", 1),
    Page(1257, K::SingleByte, "ibm-9449_P100-2002", 1),
    Page(1258, K::SingleByte, "ibm-5354_P100-1998", 1),
    Page(1361, K::Johab, "JOHAB", 2),
    Page(10000, K::SingleByte, "macos-0_2-10.2", 1),
    // The Mac double-byte pages decode as the Windows pages they extend.
    PageInfo{10001, K::IcuMultiByte, "ibm-943_P15A-2003", 2, kExtrasMacJapanese, std::size(kExtrasMacJapanese)},
    Page(10002, K::IcuMultiByte, "windows-950-2000", 2),
    Page(10003, K::IcuMultiByte, "windows-949-2000", 2),
    BuiltInPage(10004, kMacArabicTable),
    BuiltInPage(10005, kMacHebrewTable),
    Page(10006, K::SingleByte, "macos-6_2-10.4", 1),
    Page(10007, K::SingleByte, "macos-7_3-10.2", 1),
    Page(10008, K::IcuMultiByte, "windows-936-2000", 2),
    BuiltInPage(10021, kMacThaiTable),
    Page(10029, K::SingleByte, "macos-29-10.2", 1),
    Page(10081, K::SingleByte, "macos-35-10.2", 1),
    Page(20127, K::SingleByte, "US-ASCII", 1),
    Page(20866, K::SingleByte, "ibm-878_P100-1996", 1),
    Page(28591, K::SingleByte, "ISO-8859-1", 1),
    Page(28592, K::SingleByte, "ibm-912_P100-1995", 1),
    Page(28593, K::SingleByte, "ibm-913_P100-2000", 1),
    Page(28594, K::SingleByte, "ibm-914_P100-1995", 1),
    Page(28595, K::SingleByte, "ibm-915_P100-1995", 1),
    Page(28596, K::SingleByte, "ibm-1089_P100-1995", 1),
    Page(28597, K::SingleByte, "ibm-9005_X110-2007", 1),
    Page(28598, K::SingleByte, "ibm-5012_P100-1999", 1),
    Page(28599, K::SingleByte, "ibm-920_P100-1995", 1),
    Page(28600, K::SingleByte, "iso-8859_10-1998", 1),
    Page(28601, K::SingleByte, "iso-8859_11-2001", 1),
    Page(28603, K::SingleByte, "ibm-921_P100-1995", 1),
    Page(28604, K::SingleByte, "iso-8859_14-1998", 1),
    Page(28605, K::SingleByte, "ibm-923_P100-1998", 1),
    Page(65001, K::Utf8, "UTF-8", 4),
});

// Stamps each entry with its own position, so 437 gets 0 and 850 gets 1. The ICU code uses that
// number to pick a thread's cached converter, so it must stay below PageCount().
constexpr auto kPages = [] {
  auto pages = kPageList;
  for (std::size_t i = 0; i < pages.size(); ++i) pages[i].index = i;
  return pages;
}();

}  // namespace

// Binary search for the first entry not below `codePage`, which works only while kPageList stays
// sorted. The numbers 0 to 3 have no entry, so callers resolve them first. The returned pointer
// stays valid for the whole run, and the converter cache relies on that when it stores it.
const PageInfo* FindPage(Cardinal codePage) {
  std::size_t lo = 0;
  std::size_t hi = kPages.size();
  while (lo < hi) {
    std::size_t mid = (lo + hi) / 2;
    if (kPages[mid].codePage < codePage) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  // For a number above 65001 `lo` ends at the array size, so the bound is tested before the read.
  // For 28602 `lo` lands on 28603 and the comparison turns it into null.
  return lo < kPages.size() && kPages[lo].codePage == codePage ? &kPages[lo] : nullptr;
}

// Sizes each thread's converter cache, one slot for each entry index.
std::size_t PageCount() { return kPages.size(); }

// Gives the length of the leading run that needs no table: 2 for the bytes 61 62 81 63 in hex. The
// cast matters where char is signed, since 0x81 would otherwise be negative and pass as ASCII.
std::size_t AsciiPrefixLength(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
  return i;
}

// The same count for UTF-16 code units; char16_t is unsigned, so no cast is needed.
std::size_t AsciiPrefixLength(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] < 0x80) ++i;
  return i;
}

}  // namespace codepage_detail

using namespace codepage_detail;

namespace {

// The page entry of `codePage` when its conversions can run here.
const PageInfo* UsablePage(Cardinal codePage) {
  // Resolving comes first because FindPage knows concrete numbers only.
  const PageInfo* page = FindPage(ResolveCodePage(codePage));
  if (page == nullptr) return nullptr;
  switch (page->kind) {
    case PageKind::SingleByte:
      return SingleByteTableFor(*page) != nullptr ? page : nullptr;
    case PageKind::IcuMultiByte:
      // This check opens the calling thread's converter on first use and keeps the outcome, a
      // failure included, so later checks on the same thread are cheap.
      return IcuPageAvailable(*page) ? page : nullptr;
    case PageKind::Johab:
      return JohabAvailable() ? page : nullptr;
    case PageKind::Utf8:
      return page;
  }
  return nullptr;
}

// Set from the user's locale when first asked, as Windows sets it from the system locale.
std::atomic<Cardinal>& SystemAnsiCodePage() {
  // A function-local static is initialised once even when several threads ask together. The locale
  // lookup must yield a concrete number here: 0 or 3 would resolve through GetACP and enter this
  // initialiser again.
  static std::atomic<Cardinal> codePage{[] {
    const Cardinal ofLocale = AnsiCodePageOfLocale(EnvironmentCharacterLocale());
    return UsablePage(ofLocale) != nullptr ? ofLocale : Cardinal{1252};
  }()};
  return codePage;
}

}  // namespace

// Relaxed order is enough because the number stands alone; no other data is published along with
// it.
Cardinal GetACP() { return SystemAnsiCodePage().load(std::memory_order_relaxed); }

void SetSystemAnsiCodePage(Cardinal codePage) {
  // The pseudo numbers need their own test, since UsablePage would resolve 0 to the current page
  // and accept it. With 0 stored, ResolveCodePage(0) would give 0, which no entry matches.
  if (codePage <= CP_THREAD_ACP || UsablePage(codePage) == nullptr) return;
  SystemAnsiCodePage().store(codePage, std::memory_order_relaxed);
}

Cardinal GetOEMCP() { return 437; }

std::string CodePageCharsetName(Cardinal codePage) {
  const Cardinal page = ResolveCodePage(codePage);
  // Rejects gaps inside the ranges below: 28602 would otherwise be named ISO-8859-12. Only the
  // list is consulted, so a page gets its name even when its converter cannot be opened.
  if (!FindPage(page)) return {};
  if (page >= 1250 && page <= 1258) return "windows-" + std::to_string(page);
  // The part number is the offset from 28590, so 28605 gives ISO-8859-15.
  if (page >= 28591 && page <= 28605) return "ISO-8859-" + std::to_string(page - 28590);
  switch (page) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 866: return "IBM866";
    case 874: return "windows-874";
    case 932: return "Windows-31J";
    case 936: return "GBK";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1361: return "JOHAB";
    case 10000: return "macintosh";
    case 10001: return "x-mac-japanese";
    case 10002: return "x-mac-chinesetrad";
    case 10003: return "x-mac-korean";
    case 10004: return "x-mac-arabic";
    case 10005: return "x-mac-hebrew";
    case 10006: return "x-mac-greek";
    case 10007: return "x-mac-cyrillic";
    case 10008: return "x-mac-chinesesimp";
    case 10021: return "x-mac-thai";
    case 10029: return "x-mac-ce";
    case 10081: return "x-mac-turkish";
    case 20127: return "US-ASCII";
    case 20866: return "KOI8-R";
    case 65001: return "UTF-8";
    // A page added to the list outside the two ranges above needs a case here, or its name is
    // empty.
    default: return {};
  }
}

// Other numbers pass through unchanged, known or not, so the result still needs a lookup. For 0
// and 3 it can differ between two calls if SetSystemAnsiCodePage runs in between.
Cardinal ResolveCodePage(Cardinal codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_THREAD_ACP:
      return GetACP();
    case CP_OEMCP:
      return GetOEMCP();
    case CP_MACCP:
      return 10000;
    default:
      return codePage;
  }
}

bool IsValidCodePage(Cardinal codePage) { return UsablePage(codePage) != nullptr; }

int CodePageMaxCharSize(Cardinal codePage) {
  const PageInfo* page = UsablePage(codePage);
  return page != nullptr ? page->maxCharSize : 0;
}

bool MultiByteToWide(Cardinal codePage, std::string_view bytes, UnicodeString& out) {
  out.clear();
  const PageInfo* page = UsablePage(codePage);
  if (page == nullptr) return false;
  switch (page->kind) {
    case PageKind::SingleByte:
      // The table can be dereferenced without a test because UsablePage returns a single-byte page
      // only when its table exists.
      DecodeSingleByte(*SingleByteTableFor(*page), bytes, out);
      break;
    case PageKind::IcuMultiByte:
      DecodeIcu(*page, bytes, out);
      break;
    case PageKind::Johab:
      DecodeJohab(bytes, out);
      break;
    case PageKind::Utf8:
      AppendUtf8AsUtf16(bytes, out);
      break;
  }
  return true;
}

bool WideToMultiByte(Cardinal codePage, std::u16string_view text, std::string& out, bool* usedDefault) {
  out.clear();
  // Set before the page lookup, so the caller's flag is defined on failure too.
  if (usedDefault != nullptr) *usedDefault = false;
  const PageInfo* page = UsablePage(codePage);
  if (page == nullptr) return false;
  // Collected in a local because `usedDefault` may be null.
  bool replaced = false;
  switch (page->kind) {
    case PageKind::SingleByte:
      replaced = EncodeSingleByte(*SingleByteTableFor(*page), text, out);
      break;
    case PageKind::IcuMultiByte:
      replaced = EncodeIcu(*page, text, out);
      break;
    case PageKind::Johab:
      replaced = EncodeJohab(text, out);
      break;
    case PageKind::Utf8:
      replaced = AppendUtf16AsUtf8(text, out);
      break;
  }
  if (usedDefault != nullptr) *usedDefault = replaced;
  return true;
}

UnicodeString AnsiToWide(std::string_view bytes, Cardinal codePage) {
  UnicodeString out;
  // The failed first call leaves `out` empty, so the retry starts afresh. If the system page
  // cannot run either, the result is empty.
  if (!MultiByteToWide(codePage, bytes, out)) MultiByteToWide(CP_ACP, bytes, out);
  return out;
}

std::string WideToAnsi(std::u16string_view text, Cardinal codePage) {
  std::string out;
  // Replaced characters go unreported here; a caller that must know about them uses
  // WideToMultiByte and its flag.
  if (!WideToMultiByte(codePage, text, out)) WideToMultiByte(CP_ACP, text, out);
  return out;
}

}  // namespace platform
