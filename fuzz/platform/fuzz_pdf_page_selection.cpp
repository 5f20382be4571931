// Chooses pages of arbitrary bytes taken as a print job's PDF: the first byte picks the pages (its
// bits, pages 1 to 8). Nothing may be read outside the bytes; what is accepted is written as a
// file that reads again, and choosing its first page from it works too.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/printing/pdf_page_selection.h"
#include "platform/printing/printer.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::set<int> pages;
  for (int bit = 0; bit < 8; ++bit)
    if (data[0] & (1 << bit)) pages.insert(bit + 1);
  const std::string_view pdf(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string chosen;
  try {
    SelectPdfPages(pdf, pages, [&](std::string_view bytes) { chosen.append(bytes); });
  } catch (const EPrinter&) {
    return 0;
  }
  std::string again;
  try {
    SelectPdfPages(chosen, {1}, [&](std::string_view bytes) { again.append(bytes); });
  } catch (const EPrinter&) {
    __builtin_trap();
  }
  return 0;
}
