// Writes the binary component stream through a buffer (4096 bytes by default). Call
// FlushBuffer() when done; the destructor flushes too but cannot report a failure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/class_info.h"
#include "platform/classes/filer.h"
#include "platform/classes/value_types.h"

namespace platform {

class TCollection;
class TComponent;

class TWriter : public TFiler {
 public:
  explicit TWriter(TStream& stream, int bufferSize = 4096);
  ~TWriter() override;
  TWriter(const TWriter&) = delete;
  TWriter& operator=(const TWriter&) = delete;

  // Signature and `root` with its properties and children. No ancestor is supported: every
  // property is compared with its declared default.
  void WriteDescendent(TComponent& root, TComponent* ancestor = nullptr);
  void WriteRootComponent(TComponent& root) { WriteDescendent(root, nullptr); }
  void WriteSignature();
  // One component entry: header, properties, end of list, children, end of list.
  void WriteComponent(TComponent& component);
  // The properties of `component`, end of list, then its children and end of list.
  void WriteData(TComponent& component);
  // Published and custom properties of any object; `cls` is needed for objects that are not
  // TPersistent.
  void WriteProperties(TObject& instance, const TClassInfo* cls = nullptr);
  void WriteCollection(TCollection& collection);

  // Values.
  void WriteValue(TValueType value);
  void WriteListBegin() { WriteValue(vaList); }
  void WriteListEnd() { WriteValue(vaNull); }
  // The smallest of vaInt8, vaInt16, vaInt32, vaInt64 that holds the value.
  void WriteInteger(Int64 value);
  void WriteBoolean(bool value) { WriteValue(value ? vaTrue : vaFalse); }
  // vaString below 256 bytes, else vaLString.
  void WriteString(std::string_view value);
  void WriteWideString(std::u16string_view value);
  void WriteUTF8String(std::string_view utf8);
  void WriteChar(char value) { WriteString(std::string_view(&value, 1)); }
  void WriteWideChar(char16_t value) { WriteWideString(std::u16string_view(&value, 1)); }
  void WriteFloat(long double value);  // vaExtended
  void WriteSingle(float value);
  void WriteDouble(double value);
  // The amount times 10000.
  void WriteCurrency(Int64 scaled);
  void WriteDate(double value);
  // vaIdent; "False", "True" and "nil" are written as vaFalse, vaTrue and vaNil.
  void WriteIdent(std::string_view ident);
  // vaBinary with the bytes `writeData` puts into a memory stream.
  void WriteBinary(const TStreamProc& writeData);

  // Raw pieces.
  void Write(const void* data, std::size_t count);
  // A short string: one length byte and the bytes (EWriteError above 255 bytes).
  void WriteStr(std::string_view value);
  void WritePropName(std::string_view name);

  void FlushBuffer();
  // Position in the stream including what is still buffered.
  Int64 Position();

  void DefineProperty(const std::string& name, const TReaderProc& readData, const TWriterProc& writeData,
                      bool hasData) override;
  void DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc& writeData,
                            bool hasData) override;

 private:
  void WriteProperty(TObject& instance, const TPropInfo& prop);
  void WriteOrdinalValue(const TPropInfo& prop, Int64 value);
  void WriteFloatValue(const TPropInfo& prop, long double value);
  std::string ComponentReferenceName(TComponent* component) const;
  void WriteLittleEndian(std::uint64_t value, int bytes);

  TStream& stream_;
  std::vector<Byte> buffer_;
  std::size_t used_ = 0;
  std::string propPath_;
  int depth_ = 0;
};

}  // namespace platform
