// Arbitrary bytes through the two readers of the export support: the big-endian stream, read
// value by value as the first bytes choose, and the UTF-16 line list. No read may leave the
// stream's bounds or invent bytes; every line must be free of line ends and the lines must
// give back the text they came from.
#include <cstddef>
#include <cstdint>
#include <string>

#include "export/core/support/ext_mem_stream.h"
#include "export/core/support/wide_strings.h"

using namespace ox;

namespace {

void ReadBigEndianValues(const std::uint8_t* data, std::size_t size) {
  ToxExtMemStream stream;
  stream.WriteBuffer(data, static_cast<Int64>(size));
  stream.SetPosition(0);
  // Each step takes its operation from the byte at a walking index, so the reads mix freely.
  for (std::size_t step = 0; step < size && step < 4096; ++step) {
    const Int64 before = stream.Position();
    const std::uint8_t op = data[step];
    switch (op % 8) {
      case 0: stream.ReadByte(); break;
      case 1: stream.ReadShort(); break;
      case 2: stream.ReadUShort(); break;
      case 3: stream.ReadLong(); break;
      case 4: stream.ReadULong(); break;
      case 5: {
        const std::string bytes = stream.ReadString(op - 128);
        if (static_cast<Int64>(bytes.size()) > stream.Size() - before) __builtin_trap();
        if (bytes != std::string(reinterpret_cast<const char*>(data) + before, bytes.size())) __builtin_trap();
        break;
      }
      case 6: stream.SkipBytes(static_cast<std::int8_t>(op) * 1000003LL); break;
      case 7: {
        Byte buffer[16] = {};
        const Int64 read = stream.ReadByteArray(buffer, op % 19, op % 23 - 3);
        if (read < 0 || read > 16) __builtin_trap();
        break;
      }
    }
    if (stream.Position() < 0 || stream.Position() > stream.Size()) __builtin_trap();
  }
}

void ReadLines(const std::uint8_t* data, std::size_t size) {
  platform::TMemoryStream stream;
  stream.WriteBuffer(data, static_cast<Int64>(size));
  stream.SetPosition(size > 0 ? data[0] % 3 : 0);
  const Int64 start = stream.Position();
  TWideStrings lines;
  lines.LoadFromStream(stream);
  std::u16string text;
  for (std::size_t i = static_cast<std::size_t>(start); i + 1 < size; i += 2)
    text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  std::u16string joined;
  for (const std::u16string& line : lines.Strings()) {
    if (line.find_first_of(u"\r\n") != std::u16string::npos) __builtin_trap();
    joined += line;
  }
  std::u16string withoutLineEnds;
  for (char16_t c : text)
    if (c != u'\r' && c != u'\n') withoutLineEnds += c;
  if (joined != withoutLineEnds) __builtin_trap();
  if (static_cast<std::size_t>(lines.Count()) > text.size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadBigEndianValues(data, size);
  ReadLines(data, size);
  return 0;
}
