// Parses arbitrary bytes as an INI file, reads every section and key, writes the file back
// and checks that the written bytes parse to the same sections, keys and values, and that
// writing them again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/ini_file.h"

using namespace platform;

namespace {

struct Snapshot {
  std::vector<UnicodeString> sections;
  std::vector<TIniValues> values;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(TMemIniFile& ini) {
  Snapshot s;
  s.sections = ini.ReadSections();
  for (const auto& section : s.sections) {
    s.values.push_back(ini.ReadSectionValues(section));
    if (!ini.SectionExists(section)) __builtin_trap();
    for (const auto& [key, value] : s.values.back()) {
      // Every listed key reads as its value (repeated keys were dropped, the first kept).
      if (ini.ReadString(section, key, u"\n") != value) __builtin_trap();
      (void)ini.ReadInteger(section, key, 0);
      (void)ini.ReadFloat(section, key, 0);
    }
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TMemIniFile ini("");
  ini.LoadFromBytes(bytes);
  const Snapshot first = Take(ini);
  const std::string written = ini.SaveToBytes();

  TMemIniFile again("");
  again.LoadFromBytes(written);
  if (!(Take(again) == first)) __builtin_trap();
  if (again.SaveToBytes() != written) __builtin_trap();

  // Changes through the interface keep every other key.
  if (!first.sections.empty() && !first.sections[0].empty() && !first.values[0].empty()) {
    const UnicodeString& section = first.sections[0];
    const UnicodeString& key = first.values[0][0].first;
    again.WriteString(section, key, u" changed \"value\" ");
    again.DeleteKey(section, key);
    TMemIniFile third("");
    third.LoadFromBytes(again.SaveToBytes());
    Snapshot expected = first;
    expected.values[0].erase(expected.values[0].begin());
    if (!(Take(third) == expected)) __builtin_trap();
  }
  return 0;
}
