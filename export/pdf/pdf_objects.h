// The pieces every PDF object is made of: object numbers and their byte offsets (the
// cross-reference table), object headers and references, numbers with four decimals and the
// bytes of text strings.
//
// What holds: numbers are handed out once, counting up from the fixed objects 1 to 5, and never
// reused; the first offset recorded for a number is the one the table lists; every number up to
// the last one handed out gets a 20-byte line in the table.
#pragma once

#include <string>
#include <vector>

#include "export/core/engine_types.h"

namespace ox {

// The fixed objects of every document.
constexpr Integer kCatalogObjNo = 1, kPagesObjNo = 2, kInfoObjNo = 3, kProcSetObjNo = 4, kResourcesObjNo = 5;

// "N 0 R" and "N 0 obj".
std::string GetObjRef(Integer N);
std::string GetObjHeader(Integer N);
// Four digits after a point, no thousands separator, whatever the locale ("0.7500", "-3.2500").
std::string FormatNumber(double X);
// FormatNumber's text appended to Out, without a string of its own for the usual numbers.
void AppendNumber(std::string& Out, double X);
// The bytes of a PDF text string: FE FF, then each UTF-16 unit high byte first.
std::string TextStringBytes(const UnicodeString& Text);
// The bytes of a PDF text string that keeps plain text plain: one byte a character when every
// character reads the same in PDFDocEncoding (ASCII, tab and line ends, and the Latin-1
// characters from U+00A1 but the soft hyphen), otherwise TextStringBytes.
std::string PlainOrUnicodeTextBytes(const UnicodeString& Text);
// A URI as 7-bit bytes: UTF-8 with every byte outside the printable ASCII range, and the
// characters that are not allowed in a URI, percent-encoded.
std::string UriBytes(const UnicodeString& Uri);

class ToxPDFXRefTable {
 public:
  // A new document: no offsets, the next number handed out is 6.
  void Reset();
  // Adds one to the last number handed out and returns it.
  Integer GetNextObjNo();
  Integer LastObjNo() const { return lastObjNo_; }
  // Records where object N starts; a later offset for the same number is ignored.
  void AddXRefEntry(Int64 Offset, Integer N);
  bool HasEntry(Integer N) const;
  // "xref" CR LF "0 " count CR LF, the head of the free list, then one 20-byte line per number
  // from 1 to LastObjNo: ten-digit offset " 00000 n" CR LF (a number without an offset would be
  // listed free, "0000000000 65535 f", rather than pointing at byte 0).
  std::string XRefSection() const;

 private:
  Integer lastObjNo_ = kResourcesObjNo;
  std::vector<Int64> offsets_;  // by number; -1 until recorded
};

}  // namespace ox
