// Feeds arbitrary bytes to the string list's text, comma-text and stream readers and checks
// that comma text written from the result reads back to the same entries.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/string_list.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool sorted = size > 0 && (data[0] & 1);

  TStringList list;
  list.SetSorted(sorted);
  list.SetDuplicates(size > 0 && (data[0] & 2) ? TDuplicates::dupError : TDuplicates::dupAccept);
  try {
    list.SetText(bytes);
    TStringStream stream{std::string(bytes)};
    list.LoadFromStream(stream);
  } catch (const EStringListError&) {
  }

  list.SetDuplicates(TDuplicates::dupAccept);
  list.SetCommaText(bytes);
  TStringList back;
  back.SetSorted(sorted);
  back.SetDuplicates(TDuplicates::dupAccept);
  back.SetCommaText(list.CommaText());
  if (back.Count() != list.Count()) __builtin_trap();
  for (Integer i = 0; i < list.Count(); ++i) {
    if (back[i] != list[i]) __builtin_trap();
    (void)list.Values(list.Names(i));
  }
  return 0;
}
