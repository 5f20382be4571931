/*
 * Writes a component tree as a binary stream of type codes, short strings and little-endian
 * numbers. WriteDescendent sets the root and the signature, then WriteComponent writes a header
 * and hands over to the component's WriteState. WriteData writes the properties and then the
 * children, which go through WriteComponent again. All bytes pass through one buffer, which must
 * be flushed before the stream is complete. Two more fields are shared: depth_ bounds the
 * recursion, and propPath_ holds the dotted prefix for properties of sub-objects.
 */
#include "platform/classes/writer.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <typeinfo>

#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/classes/extended_float.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace platform {

namespace {
constexpr int kMaxWriteDepth = 256;

// Counts one level for its scope. Components, property sets and collections share the counter, so
// a collection nested in another collection's item costs two levels: one for the collection and
// one for the item's properties.
struct DepthGuard {
  int& depth;
  explicit DepthGuard(int& d) : depth(d) {
    if (++depth > kMaxWriteDepth) {
      // The destructor doesn't run when a constructor throws, so the count is taken back here.
      --depth;
      throw EWriteError("Objects nested too deeply to be written");
    }
  }
  ~DepthGuard() { --depth; }
};
}  // namespace

TWriter::TWriter(TStream& stream, int bufferSize)
    : stream_(stream), buffer_(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 4096)) {}

// A failed write is swallowed here, since a destructor must not throw. Call FlushBuffer first
// where the failure has to be noticed.
TWriter::~TWriter() {
  try {
    FlushBuffer();
  } catch (...) {
  }
}

void TWriter::FlushBuffer() {
  if (used_ == 0) return;
  const std::size_t count = used_;
  // Cleared before the write so that, if the stream throws, the destructor doesn't send the same
  // bytes a second time. The buffered bytes are then given up.
  used_ = 0;
  stream_.WriteBuffer(buffer_.data(), static_cast<Int64>(count));
}

// Bytes still in the buffer count as written, so the result is where the next byte will end up.
Int64 TWriter::Position() { return stream_.Position() + static_cast<Int64>(used_); }

void TWriter::Write(const void* data, std::size_t count) {
  const Byte* p = static_cast<const Byte*>(data);
  while (count > 0) {
    // Flushes only when more data is waiting, so the buffer may stay exactly full on return. Its
    // size is at least 1, which guarantees progress.
    if (used_ == buffer_.size()) FlushBuffer();
    const std::size_t n = std::min(count, buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, p, n);
    used_ += n;
    p += n;
    count -= n;
  }
}

// Emits the lowest byte first: 0x1234 in 2 bytes is 34 12. Negative numbers arrive in two's
// complement, so -2 in one byte is FE. The local array limits bytes to 8.
void TWriter::WriteLittleEndian(std::uint64_t value, int bytes) {
  Byte b[8];
  for (int i = 0; i < bytes; ++i) b[i] = static_cast<Byte>(value >> (8 * i));
  Write(b, static_cast<std::size_t>(bytes));
}

void TWriter::WriteValue(TValueType value) {
  const Byte b = value;
  Write(&b, 1);
}

void TWriter::WriteStr(std::string_view value) {
  // The length is stored in a single byte, so 255 is the longest that fits.
  if (value.size() > 255) throw EWriteError("String too long for a short string: " + std::string(value.substr(0, 40)));
  const Byte length = static_cast<Byte>(value.size());
  Write(&length, 1);
  Write(value.data(), value.size());
}

void TWriter::WriteSignature() { Write(kFilerSignature, sizeof kFilerSignature); }

// Picks the smallest signed form that holds the value. 127 fits vaInt8, but 128 needs vaInt16,
// because the reader would take the byte 0x80 as -128. Values that end up as vaInt64 are refused
// by TReader::ReadInteger and need ReadInt64.
void TWriter::WriteInteger(Int64 value) {
  if (value >= -128 && value <= 127) {
    WriteValue(vaInt8);
    WriteLittleEndian(static_cast<std::uint64_t>(value), 1);
  } else if (value >= -32768 && value <= 32767) {
    WriteValue(vaInt16);
    WriteLittleEndian(static_cast<std::uint64_t>(value), 2);
  } else if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
    WriteValue(vaInt32);
    WriteLittleEndian(static_cast<std::uint64_t>(value), 4);
  } else {
    WriteValue(vaInt64);
    WriteLittleEndian(static_cast<std::uint64_t>(value), 8);
  }
}

// Lengths are stored in four bytes and read back as a signed number, so anything above 2^31 - 1
// would come back negative.
static void CheckLength(std::size_t n) {
  if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) throw EWriteError("Value too long to be written");
}

void TWriter::WriteString(std::string_view value) {
  if (value.size() <= 255) {
    WriteValue(vaString);
    WriteStr(value);
    return;
  }
  CheckLength(value.size());
  WriteValue(vaLString);
  WriteLittleEndian(value.size(), 4);
  Write(value.data(), value.size());
}

void TWriter::WriteWideString(std::u16string_view value) {
  // The limit is checked in bytes, but the count written below is in characters, which is what the
  // reader expects.
  CheckLength(value.size() * 2);
  WriteValue(vaWString);
  WriteLittleEndian(value.size(), 4);
  for (char16_t c : value) WriteLittleEndian(c, 2);
}

void TWriter::WriteUTF8String(std::string_view utf8) {
  CheckLength(utf8.size());
  WriteValue(vaUTF8String);
  WriteLittleEndian(utf8.size(), 4);
  Write(utf8.data(), utf8.size());
}

void TWriter::WriteFloat(long double value) {
  Byte bytes[kExtendedSize];
  EncodeExtended(value, bytes);
  WriteValue(vaExtended);
  Write(bytes, kExtendedSize);
}

void TWriter::WriteSingle(float value) {
  WriteValue(vaSingle);
  WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4);
}

void TWriter::WriteDouble(double value) {
  WriteValue(vaDouble);
  WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

// Takes the amount already multiplied by 10000, so 1.5 is passed as 15000.
void TWriter::WriteCurrency(Int64 scaled) {
  WriteValue(vaCurrency);
  WriteLittleEndian(static_cast<std::uint64_t>(scaled), 8);
}

void TWriter::WriteDate(double value) {
  WriteValue(vaDate);
  WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

void TWriter::WriteIdent(std::string_view ident) {
  // These three words have type codes of their own. The match ignores case, so "TRUE" is stored as
  // vaTrue and comes back from ReadIdent as "True".
  if (SameText(ident, "False")) WriteValue(vaFalse);
  else if (SameText(ident, "True")) WriteValue(vaTrue);
  else if (SameText(ident, "nil")) WriteValue(vaNil);
  else {
    WriteValue(vaIdent);
    WriteStr(ident);
  }
}

void TWriter::WriteBinary(const TStreamProc& writeData) {
  // The length precedes the data in the stream, so the data is collected in memory first. An empty
  // writeData yields a block of length 0.
  TMemoryStream data;
  if (writeData) writeData(data);
  const Int64 size = data.Size();
  CheckLength(static_cast<std::size_t>(size));
  WriteValue(vaBinary);
  WriteLittleEndian(static_cast<std::uint64_t>(size), 4);
  Write(data.Memory(), static_cast<std::size_t>(size));
}

void TWriter::WritePropName(std::string_view name) {
  // Within a sub-object the prefix is part of the name: "Font." and "Size" give "Font.Size". The
  // 255-byte limit applies to the whole path.
  std::string full = propPath_;
  full += name;
  WriteStr(full);
}

// ---- components ----

void TWriter::WriteDescendent(TComponent& root, TComponent* ancestor) {
  if (ancestor) throw EWriteError("Writing against an ancestor is not supported");
  root_ = &root;
  // References are named relative to this component; see ComponentReferenceName.
  lookupRoot_ = &root;
  WriteSignature();
  WriteComponent(root);
}

void TWriter::WriteComponent(TComponent& component) {
  DepthGuard guard(depth_);
  const TClassInfo& cls = component.ClassInfo();
  // Checked before anything is written, because the class name in the header comes from this class
  // information.
  if (!HasOwnClassInfo(component)) {
    throw EWriteError("Class " + std::string(typeid(component).name()) + " has no class information of its own");
  }
  // The flag may already be set by an outer call. Only the call that set it clears it, on the
  // normal path and on an exception alike.
  const bool wasWriting = component.ComponentState().Contains(csWriting);
  component.SetComponentState(csWriting, true);
  try {
    WriteStr(cls.Name());
    WriteStr(component.Name());
    component.WriteState(*this);
  } catch (...) {
    if (!wasWriting) component.SetComponentState(csWriting, false);
    throw;
  }
  if (!wasWriting) component.SetComponentState(csWriting, false);
}

// Writes two lists, properties and then children, each with its own end mark even when empty.
// TReader::SkipComponent walks them in the same order.
void TWriter::WriteData(TComponent& component) {
  WriteProperties(component);
  WriteListEnd();
  component.GetChildren([this](TComponent* child) { if (child) WriteComponent(*child); }, root_);
  WriteListEnd();
}

// Writes no end mark, because the properties of a sub-object belong to the list of the object
// around it. WriteData and WriteCollection close the list themselves.
void TWriter::WriteProperties(TObject& instance, const TClassInfo* cls) {
  DepthGuard guard(depth_);
  const TClassInfo* info = ClassInfoOf(instance, cls);
  if (!info) throw EWriteError("No class information for a sub-object");
  for (const TPropInfo* prop : info->AllProps()) WriteProperty(instance, *prop);
  if (auto* persistent = dynamic_cast<TPersistent*>(&instance)) persistent->DefineProperties(*this);
  else info->DefineProperties(instance, *this);
}

void TWriter::WriteCollection(TCollection& collection) {
  DepthGuard guard(depth_);
  WriteValue(vaCollection);
  const std::string savedPath = propPath_;
  // Names inside an item are relative to that item, so the prefix is put aside: under "Grid." an
  // item's property is still written as "Width". It is restored on an exception too.
  propPath_.clear();
  try {
    for (Integer i = 0; i < collection.Count(); ++i) {
      WriteListBegin();
      WriteProperties(*collection.Items(i));
      WriteListEnd();
    }
  } catch (...) {
    propPath_ = savedPath;
    throw;
  }
  propPath_ = savedPath;
  WriteListEnd();
}

// ---- properties ----

void TWriter::WriteProperty(TObject& instance, const TPropInfo& prop) {
  if (prop.kind == pkMethod) return;
  // A stored function that returns false suppresses the property before its value is read.
  if (prop.stored && !prop.stored(instance)) return;
  switch (prop.kind) {
    case pkInteger:
    case pkChar:
    case pkWideChar:
    case pkEnum:
    case pkBool:
    case pkSet:
    case pkInt64: {
      const Int64 value = prop.getOrd(instance);
      // Values equal to the default are left out, so a reader has to start from an object that
      // already holds the defaults.
      if (prop.hasDefault && value == prop.ordDefault) return;
      WritePropName(prop.name);
      WriteOrdinalValue(prop, value);
      return;
    }
    case pkFloat: {
      const long double value = prop.getFloat(instance);
      if (prop.hasDefault && value == prop.floatDefault) return;
      WritePropName(prop.name);
      WriteFloatValue(prop, value);
      return;
    }
    case pkString: {
      const std::string value = prop.getString(instance);
      // For strings the default can only be the empty string; hasDefault just says whether it may
      // be omitted.
      if (prop.hasDefault && value.empty()) return;
      WritePropName(prop.name);
      WriteString(value);
      return;
    }
    case pkWideString: {
      const std::u16string value = prop.getWideString(instance);
      if (prop.hasDefault && value.empty()) return;
      WritePropName(prop.name);
      WriteWideString(value);
      return;
    }
    case pkObject: {
      TObject* sub = prop.getObject(instance);
      if (!sub) return;
      const std::string savedPath = propPath_;
      // The sub-object gets no entry of its own, only the names of its properties carry it. Inside
      // "Title." a property Font extends the prefix to "Title.Font.".
      propPath_ += prop.name;
      propPath_ += '.';
      try {
        WriteProperties(*sub, prop.objectClass);
      } catch (...) {
        propPath_ = savedPath;
        throw;
      }
      propPath_ = savedPath;
      return;
    }
    case pkCollection: {
      auto* collection = dynamic_cast<TCollection*>(prop.getObject(instance));
      if (!collection) return;
      WritePropName(prop.name);
      WriteCollection(*collection);
      return;
    }
    case pkComponentRef: {
      auto* component = dynamic_cast<TComponent*>(prop.getObject(instance));
      if (!component) return;
      const std::string name = ComponentReferenceName(component);
      // A component without a usable name can't be referred to, so the property is left out.
      if (name.empty()) return;
      WritePropName(prop.name);
      WriteIdent(name);
      return;
    }
    case pkMethod:
      return;
  }
}

void TWriter::WriteOrdinalValue(const TPropInfo& prop, Int64 value) {
  switch (prop.kind) {
    case pkInteger: {
      std::string ident;
      // Values found in the map are written by name; all others fall through to a plain number.
      if (!prop.identMap.empty() && IntToIdent(static_cast<Integer>(value), ident, prop.identMap)) {
        WriteIdent(ident);
      } else if (prop.ordType == otULong) {
        // Ordinals are 32-bit in the stream: unsigned values above 2^31 - 1 go as negative.
        WriteInteger(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
      } else {
        WriteInteger(value);
      }
      return;
    }
    case pkChar:
      WriteChar(static_cast<char>(value));
      return;
    case pkWideChar:
      WriteWideChar(static_cast<char16_t>(value));
      return;
    case pkEnum:
      // Enum values are stored by name, so one outside the list can't be represented.
      if (value < 0 || static_cast<std::size_t>(value) >= prop.names.size()) {
        throw EWriteError("Value " + std::to_string(value) + " of " + prop.name + " has no name");
      }
      WriteIdent(prop.names[static_cast<std::size_t>(value)]);
      return;
    case pkBool:
      WriteBoolean(value != 0);
      return;
    case pkSet: {
      WriteValue(vaSet);
      const auto bits = static_cast<std::uint64_t>(value);
      // Bit i stands for names[i]: the value 5 writes names[0] and names[2]. Bits without a name
      // are dropped, and the bound of 64 keeps the shift defined.
      for (std::size_t i = 0; i < prop.names.size() && i < 64; ++i) {
        if ((bits >> i) & 1u) WriteStr(prop.names[i]);
      }
      // The empty string ends the set, as SkipSetBody expects.
      WriteStr("");
      return;
    }
    default:
      WriteInteger(value);
      return;
  }
}

void TWriter::WriteFloatValue(const TPropInfo& prop, long double value) {
  switch (prop.floatType) {
    case ftSingle: {
      constexpr long double kMax = std::numeric_limits<float>::max();
      float single;
      // NaN is handled first because it fails both comparisons below. Values beyond the float
      // range become infinities, since casting them directly would be undefined.
      if (std::isnan(value)) single = std::numeric_limits<float>::quiet_NaN();
      else if (value > kMax) single = std::numeric_limits<float>::infinity();
      else if (value < -kMax) single = -std::numeric_limits<float>::infinity();
      else single = static_cast<float>(value);
      WriteSingle(single);
      return;
    }
    case ftCurrency: {
      // Rounds to the nearest ten-thousandth: 1.23456 becomes 12346. NaN fails the range test
      // below and throws as well.
      const long double scaled = std::nearbyint(value * 10000.0L);
      // Currency holds +-922337203685477.5807.
      if (!(scaled >= -9223372036854775807.0L && scaled <= 9223372036854775807.0L)) {
        throw EWriteError("Value of " + prop.name + " is out of the currency range");
      }
      WriteCurrency(static_cast<Int64>(scaled));
      return;
    }
    case ftDate:
      WriteDate(static_cast<double>(value));
      return;
    case ftDouble:
    case ftExtended:
      WriteFloat(value);
      return;
  }
}

std::string TWriter::ComponentReferenceName(TComponent* component) const {
  // Components owned by the root go by their plain name. The root itself is "Owner", and a
  // component of another owner is written as "Owner name.Name", for example "Form2.Button1". When
  // either name is empty, the component's own name is returned, which may be empty.
  if (component->Owner() == lookupRoot_) return component->Name();
  if (component == lookupRoot_) return "Owner";
  if (component->Owner() && !component->Owner()->Name().empty() && !component->Name().empty()) {
    return component->Owner()->Name() + "." + component->Name();
  }
  return component->Name();
}

// ---- custom properties ----

void TWriter::DefineProperty(const std::string& name, const TReaderProc&, const TWriterProc& writeData, bool hasData) {
  if (!hasData || !writeData) return;
  WritePropName(name);
  writeData(*this);
}

void TWriter::DefineBinaryProperty(const std::string& name, const TStreamProc&, const TStreamProc& writeData,
                                   bool hasData) {
  if (!hasData || !writeData) return;
  WritePropName(name);
  WriteBinary(writeData);
}

}  // namespace platform
