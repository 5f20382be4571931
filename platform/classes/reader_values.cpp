// TReader: the buffer, value decoding and skipping.
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/classes/extended_float.h"
#include "platform/classes/reader.h"
#include "platform/classes/reader_depth.h"
#include "platform/classes/value_types.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"

namespace platform {

TReader::TReader(TStream& stream, int bufferSize)
    : stream_(stream), buffer_(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 4096)) {
  // position_ is the logical read position, and stream_ normally stands ahead of it because the
  // buffer reads in advance.
  position_ = stream.Position();
  // The end is measured once here, and a stream standing beyond its own size gets size_ equal to
  // position_, so size_ starts no lower than position_. Bytes appended to the stream later don't
  // move this limit.
  size_ = std::max<Int64>(stream.Size(), position_);
}

// Flushing hands the stream back at the logical position. The exception is swallowed because a
// destructor that throws would end the program.
TReader::~TReader() {
  try {
    FlushBuffer();
  } catch (...) {
  }
}

// Seeks back over bytes that were buffered but not consumed. If 4096 bytes were fetched and 10
// used, the stream returns to just after the tenth. Emptying the buffer makes the next read fetch
// again.
void TReader::FlushBuffer() {
  stream_.SetPosition(position_);
  bufPos_ = bufEnd_ = 0;
}

void TReader::Truncated() { throw EReadError("Stream read error"); }

// Overwrites the buffer from its start, so callers come here only once bufPos_ has reached
// bufEnd_. A short read is accepted, because Read loops until it has enough.
void TReader::FillBuffer() {
  const Int64 want = std::min<Int64>(static_cast<Int64>(buffer_.size()), Remaining());
  if (want <= 0) Truncated();
  // The seek can't be dropped: SkipValue advances position_ without touching the stream.
  stream_.SetPosition(position_);
  const Int64 got = stream_.Read(buffer_.data(), want);
  if (got <= 0) Truncated();
  bufPos_ = 0;
  bufEnd_ = static_cast<std::size_t>(got);
}

void TReader::Read(void* data, std::size_t count) {
  // Checked before the first copy, so a request past the end consumes nothing. The second test
  // catches counts that turn negative in the cast to Int64 and would pass the first.
  if (static_cast<Int64>(count) > Remaining() || count > static_cast<std::size_t>(std::numeric_limits<Int64>::max())) {
    Truncated();
  }
  Byte* out = static_cast<Byte*>(data);
  while (count > 0) {
    if (bufPos_ == bufEnd_) FillBuffer();
    const std::size_t n = std::min(count, bufEnd_ - bufPos_);
    std::memcpy(out, buffer_.data() + bufPos_, n);
    bufPos_ += n;
    position_ += static_cast<Int64>(n);
    out += n;
    count -= n;
  }
}

Byte TReader::ReadByte() {
  Byte b;
  Read(&b, 1);
  return b;
}

// The first byte is the lowest: 34 12 (hex) gives 0x1234. The local array limits bytes to 8.
std::uint64_t TReader::ReadLittleEndian(int bytes) {
  Byte b[8];
  Read(b, static_cast<std::size_t>(bytes));
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(b[i]) << (8 * i);
  return v;
}

// A 4-byte count of `unit`-byte elements, checked against the bytes left.
std::size_t TReader::ReadLength(std::size_t unit) {
  const auto count = static_cast<std::int32_t>(ReadLittleEndian(4));
  if (count < 0) throw EReadError("Invalid length in stream");
  // Callers allocate from this count, so a corrupt length must fail here and not as a huge
  // allocation. The product can't overflow: count is below 2^31 and callers pass 1 or 2 as unit.
  if (static_cast<Int64>(count) * static_cast<Int64>(unit) > Remaining()) Truncated();
  return static_cast<std::size_t>(count);
}

TValueType TReader::ReadValue() { return static_cast<TValueType>(ReadByte()); }

// Peeks at the next type byte without moving bufPos_ or position_. At the end of the data
// FillBuffer throws.
TValueType TReader::NextValue() {
  if (bufPos_ == bufEnd_) FillBuffer();
  return static_cast<TValueType>(buffer_[bufPos_]);
}

void TReader::CheckValue(TValueType expected) {
  if (ReadValue() != expected) throw EReadError("Invalid stream format");
}

std::string TReader::ReadStr() {
  const Byte length = ReadByte();
  std::string s(length, '\0');
  Read(s.data(), length);
  return s;
}

void TReader::ReadSignature() {
  char signature[4];
  Read(signature, sizeof signature);
  if (std::memcmp(signature, kFilerSignature, sizeof signature) != 0) throw EReadError("Invalid stream format");
}

void TReader::ReadPrefix(Byte& flags, Integer& childPos) {
  flags = 0;
  childPos = -1;
  // Without a prefix the next byte is the length of the class name, so it is only peeked at and
  // left for ReadStr. Lengths below 240 can't be mistaken for a prefix.
  if ((NextValue() & kFilerPrefixMask) != kFilerPrefixMask) return;
  // The low four bits are the flags: 0xF2 gives 2, which is ffChildPos, so an integer follows.
  flags = ReadByte() & 0x0F;
  if (flags & ffChildPos) childPos = ReadInteger();
}

// ---- typed values ----

Int64 TReader::ReadIntegerValue(TValueType type) {
  switch (type) {
    case vaInt8: return static_cast<std::int8_t>(ReadLittleEndian(1));
    case vaInt16: return static_cast<std::int16_t>(ReadLittleEndian(2));
    case vaInt32: return static_cast<std::int32_t>(ReadLittleEndian(4));
    case vaInt64: return static_cast<Int64>(ReadLittleEndian(8));
    default: throw EReadError("Invalid property value");
  }
}

Integer TReader::ReadInteger() {
  const TValueType t = ReadValue();
  // A 64-bit value is refused by its type code, even when the number would fit, so the cast below
  // never cuts off bits.
  if (t == vaInt64) throw EReadError("Invalid property value");
  return static_cast<Integer>(ReadIntegerValue(t));
}

Int64 TReader::ReadInt64() { return ReadIntegerValue(ReadValue()); }

bool TReader::ReadBoolean() {
  const TValueType t = ReadValue();
  if (t != vaTrue && t != vaFalse) throw EReadError("Invalid property value");
  return t == vaTrue;
}

// Short and long strings return their bytes unchanged, while the UTF-8 and wide forms are
// converted to the ANSI code page. This method and ReadWideStringValue call each other, but for
// different type codes, so the calls can't loop.
std::string TReader::ReadStringValue(TValueType type) {
  switch (type) {
    case vaString:
      return ReadStr();
    case vaLString: {
      std::string s(ReadLength(1), '\0');
      Read(s.data(), s.size());
      return s;
    }
    case vaUTF8String: {
      std::string s(ReadLength(1), '\0');
      Read(s.data(), s.size());
      return WideToAnsi(UTF8ToUTF16(s));
    }
    case vaWString:
      return WideToAnsi(ReadWideStringValue(type));
    default:
      throw EReadError("Invalid property value");
  }
}

std::u16string TReader::ReadWideStringValue(TValueType type) {
  switch (type) {
    case vaWString: {
      std::u16string s(ReadLength(2), u'\0');
      for (char16_t& c : s) c = static_cast<char16_t>(ReadLittleEndian(2));
      return s;
    }
    case vaUTF8String: {
      std::string s(ReadLength(1), '\0');
      Read(s.data(), s.size());
      return UTF8ToUTF16(s);
    }
    case vaString:
    case vaLString:
      return AnsiToWide(ReadStringValue(type));
    default:
      throw EReadError("Invalid property value");
  }
}

std::string TReader::ReadString() { return ReadStringValue(ReadValue()); }
std::u16string TReader::ReadWideString() { return ReadWideStringValue(ReadValue()); }

char TReader::ReadChar() {
  const std::string s = ReadString();
  // The length is tested after conversion, so a wide character that becomes two ANSI bytes is
  // refused, as is an empty string.
  if (s.size() != 1) throw EReadError("Invalid property value");
  return s[0];
}

char16_t TReader::ReadWideChar() {
  const std::u16string s = ReadWideString();
  if (s.size() != 1) throw EReadError("Invalid property value");
  return s[0];
}

long double TReader::ReadFloatValue(TValueType type) {
  switch (type) {
    case vaExtended: {
      Byte bytes[kExtendedSize];
      Read(bytes, kExtendedSize);
      return DecodeExtended(bytes);
    }
    case vaDouble:
    case vaDate:
      return std::bit_cast<double>(ReadLittleEndian(8));
    case vaSingle:
      return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian(4)));
    case vaCurrency:
      // Currency is stored as an integer count of ten-thousandths: 12345 becomes 1.2345.
      return static_cast<long double>(static_cast<Int64>(ReadLittleEndian(8))) / 10000.0L;
    default:
      // A number stored in one of the integer forms is accepted wherever a float is expected.
      if (IsIntegerType(type)) return static_cast<long double>(ReadIntegerValue(type));
      throw EReadError("Invalid property value");
  }
}

long double TReader::ReadFloat() { return ReadFloatValue(ReadValue()); }
float TReader::ReadSingle() {
  const TValueType t = ReadValue();
  // Taking the bits directly lets NaN and infinities through. In the other encodings the range
  // test below rejects both, since NaN fails every comparison.
  if (t == vaSingle) return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian(4)));
  const long double v = ReadFloatValue(t);
  if (!(v >= -std::numeric_limits<float>::max() && v <= std::numeric_limits<float>::max())) {
    throw EReadError("Invalid property value");
  }
  return static_cast<float>(v);
}
double TReader::ReadDouble() {
  const long double v = ReadFloat();
  // Only finite values beyond the range of double are errors; infinities and NaN pass to the cast.
  if (std::isfinite(v) && (v > std::numeric_limits<double>::max() || v < -std::numeric_limits<double>::max())) {
    throw EReadError("Invalid property value");
  }
  return static_cast<double>(v);
}
Int64 TReader::ReadCurrency() {
  const TValueType t = ReadValue();
  // A stored currency is already scaled, so it is returned exactly, without passing through
  // floating point.
  if (t == vaCurrency) return static_cast<Int64>(ReadLittleEndian(8));
  // Other numbers are scaled and rounded: 1.5 becomes 15000. The range test must come before the
  // cast, which is undefined for NaN and for values that don't fit.
  const long double scaled = std::nearbyint(ReadFloatValue(t) * 10000.0L);
  if (!(scaled >= -9223372036854775807.0L && scaled <= 9223372036854775807.0L)) throw EReadError("Invalid property value");
  return static_cast<Int64>(scaled);
}
double TReader::ReadDate() {
  const TValueType t = ReadValue();
  if (t == vaDate || t == vaDouble) return std::bit_cast<double>(ReadLittleEndian(8));
  throw EReadError("Invalid property value");
}

// False, True and nil have type codes of their own and carry no text, so their spelling is
// supplied here.
std::string TReader::ReadIdent() {
  switch (ReadValue()) {
    case vaIdent: return ReadStr();
    case vaFalse: return "False";
    case vaTrue: return "True";
    case vaNil: return "nil";
    default: throw EReadError("Invalid property value");
  }
}

std::string TReader::ReadBinary() {
  CheckValue(vaBinary);
  std::string data(ReadLength(1), '\0');
  Read(data.data(), data.size());
  return data;
}

// ---- skipping ----

void TReader::SkipSetBody() {
  while (!ReadStr().empty()) {
  }
}

void TReader::SkipValue() {
  // Lists and collections recurse, so corrupt data could exhaust the stack. The counter is per
  // thread and shared with SkipComponent.
  ReaderDepth depth;
  const TValueType t = ReadValue();
  auto skip = [this](Int64 n) {
    if (n > Remaining()) Truncated();
    const auto inBuffer = static_cast<Int64>(bufEnd_ - bufPos_);
    if (n <= inBuffer) {
      bufPos_ += static_cast<std::size_t>(n);
    } else {
      // When the target lies beyond the buffer, its contents are dropped and only position_ moves;
      // the next FillBuffer seeks there.
      bufPos_ = bufEnd_ = 0;
    }
    position_ += n;
  };
  switch (t) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
      return;
    case vaList:
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      return;
    case vaInt8: skip(1); return;
    case vaInt16: skip(2); return;
    case vaInt32:
    case vaSingle: skip(4); return;
    case vaInt64:
    case vaDouble:
    case vaDate:
    case vaCurrency: skip(8); return;
    case vaExtended: skip(kExtendedSize); return;
    case vaString:
    case vaIdent: skip(ReadByte()); return;
    case vaBinary:
    case vaLString:
    case vaUTF8String: skip(static_cast<Int64>(ReadLength(1))); return;
    // The stored count is in 16-bit units, so 5 characters skip 10 bytes.
    case vaWString: skip(static_cast<Int64>(ReadLength(2)) * 2); return;
    case vaSet: SkipSetBody(); return;
    case vaCollection:
      while (!EndOfList()) {
        // An item may start with an integer, which is peeked at and skipped; then come its name
        // and value pairs as a list.
        if (IsIntegerType(NextValue())) SkipValue();
        ReadListBegin();
        while (!EndOfList()) {
          ReadStr();
          SkipValue();
        }
        ReadListEnd();
      }
      ReadListEnd();
      return;
  }
  // Every declared type code returns above, so only unknown bytes get here.
  throw EReadError("Invalid stream format");
}

// Pass false when the caller has already consumed the prefix and the two names. What follows is
// two lists, first the properties and then the children, and each child brings its own header.
void TReader::SkipComponent(bool skipHeader) {
  ReaderDepth depth;
  if (skipHeader) {
    Byte flags;
    Integer childPos;
    ReadPrefix(flags, childPos);
    ReadStr();
    ReadStr();
  }
  while (!EndOfList()) {
    ReadStr();
    SkipValue();
  }
  ReadListEnd();
  while (!EndOfList()) SkipComponent(true);
  ReadListEnd();
}

}  // namespace platform
