// Runs a byte-coded sequence of seeks, reads, writes and resizes on a memory stream and a
// string stream side by side; both must always hold the same bytes and position.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

using namespace platform;

namespace {

// Offsets stay small so that the streams stay small; negative ones are allowed.
Int64 SmallOffset(std::uint8_t a, std::uint8_t b) { return static_cast<Int64>((a << 8) | b) - 4096; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TMemoryStream memory;
  TStringStream text;
  char bufferA[512];
  char bufferB[512];
  for (std::size_t i = 0; i + 3 <= size; i += 3) {
    const std::uint8_t op = data[i] % 5;
    const Int64 offset = SmallOffset(data[i + 1], data[i + 2]);
    switch (op) {
      case 0: {
        Word origin = static_cast<Word>(data[i] / 5 % 4);
        if (memory.Seek(offset, origin) != text.Seek(offset, origin)) __builtin_trap();
        break;
      }
      case 1: {
        Int64 count = offset % 512;
        Int64 n = memory.Read(bufferA, count);
        if (n != text.Read(bufferB, count)) __builtin_trap();
        if (n > 0 && std::memcmp(bufferA, bufferB, static_cast<std::size_t>(n)) != 0) __builtin_trap();
        break;
      }
      case 2: {
        Int64 count = std::min<Int64>(static_cast<Int64>(size - i), offset < 0 ? -offset : offset);
        if (memory.Write(data + i, count) != text.Write(data + i, count)) __builtin_trap();
        break;
      }
      case 3: {
        Int64 newSize = offset < 0 ? -offset : offset;
        memory.SetSize(newSize);
        text.SetSize(newSize);
        break;
      }
      default: {
        bool failedA = false, failedB = false;
        try { memory.ReadBuffer(bufferA, 7); } catch (const EReadError&) { failedA = true; }
        try { text.ReadBuffer(bufferB, 7); } catch (const EReadError&) { failedB = true; }
        if (failedA != failedB) __builtin_trap();
        break;
      }
    }
    if (memory.Position() != text.Position() || memory.Size() != text.Size()) __builtin_trap();
  }
  const std::string& bytes = text.DataString();
  if (memory.Size() != static_cast<Int64>(bytes.size()) ||
      (!bytes.empty() && std::memcmp(memory.Memory(), bytes.data(), bytes.size()) != 0)) {
    __builtin_trap();
  }
  return 0;
}
