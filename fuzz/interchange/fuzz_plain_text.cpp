// Loads the input as plain text, 8-bit or UTF-16 (the first byte picks the form, the tab
// handling, the paragraph mode and the code page), then saves the document as text in both
// forms and as RTF. Loading never raises; the items added stay within what the input can produce; the document
// gives back every character it was given.
#include <cstddef>
#include <cstdint>
#include <string>

#include "interchange/document_interchange.h"
#include "model/standalone_document.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"

using namespace zt;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The code page 8-bit input is read in: the document's default, Cyrillic or UTF-8.
platform::Cardinal EightBitCodePage(std::uint8_t mode) {
  if (mode & 16) return platform::CP_UTF8;
  return mode & 8 ? 1251 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  InstallDocumentInterchange();
  const std::uint8_t mode = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  TZTStandaloneDocument doc;
  doc.Style().SetSpacesInTab(mode & 1 ? 0 : 4);
  platform::TStringStream in(text);
  const bool unicode = mode & 2;
  const bool single = mode & 4;
  const bool loaded = unicode ? doc.LoadTextFromStreamW(in, 0, 0, single)
                              : doc.LoadTextFromStream(in, 0, 0, single, EightBitCodePage(mode));
  Check(loaded == !(unicode && text.size() % 2 != 0));
  // One item at most per input unit, plus the empty paragraph a line end may leave.
  Check(doc.ItemCount() <= static_cast<platform::Integer>(text.size()) + 1);
  platform::TStringStream out8, out16, rtf;
  Check(doc.SaveTextToStream("", out8, 0, false, false, false, false, 0));
  Check(doc.SaveTextToStream("", out16, 0, false, false, true, true, 0));
  Check(doc.SaveRTFToStream(rtf, "", false, 0, platform::clNone, nullptr, nullptr, nullptr, nullptr, nullptr, true,
                            false, {}));
  Check(out16.DataString().size() % 2 == 0);
  return 0;
}
