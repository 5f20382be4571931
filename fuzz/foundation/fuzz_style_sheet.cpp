// Reads arbitrary bytes as a component stream into a style sheet (its properties, the text,
// paragraph and list styles and the invalid picture). What was read is written; reading that
// back must succeed, and once read back the sheet writes the same bytes every time.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/styles/zt_style.h"
#include "platform/classes/component_stream.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

using namespace platform;

namespace {

std::string Write(zt::TZTStyle& sheet) {
  TMemoryStream out;
  WriteComponentToStream(out, sheet);
  std::string bytes(static_cast<std::size_t>(out.Size()), '\0');
  out.SetPosition(0);
  out.ReadBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  return bytes;
}

void Read(const std::string& bytes, zt::TZTStyle& sheet, const TReaderError& onError = {}) {
  TMemoryStream in;
  in.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  in.SetPosition(0);
  ReadComponentFromStream(in, &sheet, onError);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool handle = data[0] & 1;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  TReaderError onError = [handle](const std::string&, bool& handled) { handled = handle; };
  zt::TZTStyle sheet;
  try {
    Read(bytes, sheet, onError);
  } catch (const Exception&) {
    Write(sheet);  // refused input; what was read so far stays usable
    return 0;
  }
  const std::string first = Write(sheet);
  zt::TZTStyle second;
  Read(first, second);
  const std::string settled = Write(second);
  zt::TZTStyle third;
  Read(settled, third);
  if (Write(third) != settled) __builtin_trap();
  return 0;
}
