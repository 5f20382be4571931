// Reads the binary component stream through a buffer (4096 bytes by default). Every length
// and count is checked against the bytes left in the stream and nesting is bounded, so bad
// data raises EReadError instead of reading past the end or recursing without limit.
// When the reader goes, the stream is left just after what was read.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/class_info.h"
#include "platform/classes/filer.h"
#include "platform/classes/value_types.h"

namespace platform {

class TCollection;
class TComponent;

class TReader : public TFiler {
 public:
  // OnError: set `handled` to skip what caused the error (an unknown property, a value that
  // does not fit its property, a child component of an unregistered class).
  using TReaderError = std::function<void(const std::string& message, bool& handled)>;

  explicit TReader(TStream& stream, int bufferSize = 4096);
  ~TReader() override;
  TReader(const TReader&) = delete;
  TReader& operator=(const TReader&) = delete;

  TReaderError OnError;
  // When set, the classes the stream names are found through it instead of the registry of
  // stream classes; nullptr means unknown: a child component of it is handed to OnError (and
  // skipped when handled), a root of it is not created.
  std::function<const TClassInfo*(std::string_view name)> ClassLookup;

  // Reads the signature and the root component into `root`, which must be of the class the
  // stream names; when root is null, creates the registered class and returns it (else
  // returns nullptr). References are resolved and Loaded called once everything is read. On
  // failure every component created by this call is freed.
  std::unique_ptr<TComponent> ReadRootComponent(TComponent* root);
  void ReadSignature();
  // One component entry. Into `component` when given (same class), else a new component of
  // the registered class, owned by Owner(); its parent component is Parent().
  TComponent* ReadComponent(TComponent* component);
  // Properties (to the end of list), then the children (to the end of list).
  void ReadData(TComponent& component);
  // One "name value" pair for `instance` (dotted names go through sub-objects).
  void ReadProperty(TObject& instance, const TClassInfo* cls = nullptr);
  // The items after a vaCollection value (already read) up to the end of list. The
  // collection's items are replaced.
  void ReadCollection(TCollection& collection);

  TComponent* Owner() const { return owner_; }
  void SetOwner(TComponent* owner) { owner_ = owner; }
  TComponent* Parent() const { return parent_; }
  void SetParent(TComponent* parent) { parent_ = parent; }
  void SetRoot(TComponent* root) { root_ = lookupRoot_ = root; }

  // Values.
  TValueType ReadValue();
  TValueType NextValue();
  bool EndOfList() { return NextValue() == vaNull; }
  void ReadListBegin() { CheckValue(vaList); }
  void ReadListEnd() { CheckValue(vaNull); }
  // vaInt8/16/32; Int64 also takes vaInt64.
  Integer ReadInteger();
  Int64 ReadInt64();
  bool ReadBoolean();
  char ReadChar();
  char16_t ReadWideChar();
  // Any string value; wide and UTF-8 text is converted to the system ANSI code page.
  std::string ReadString();
  // Any string value; 8-bit text is taken in the system ANSI code page.
  std::u16string ReadWideString();
  // Any float value or an integer.
  long double ReadFloat();
  float ReadSingle();
  double ReadDouble();
  // The amount times 10000.
  Int64 ReadCurrency();
  double ReadDate();
  // vaIdent, or vaFalse/vaTrue/vaNil as "False"/"True"/"nil".
  std::string ReadIdent();
  // The bytes of a vaBinary value.
  std::string ReadBinary();
  void SkipValue();

  // Raw pieces.
  void Read(void* data, std::size_t count);
  std::string ReadStr();  // one length byte and the bytes
  // Filer flags and child position of a component header (0 / -1 when there is no prefix).
  void ReadPrefix(Byte& flags, Integer& childPos);
  // Bytes left in the stream after what was read.
  Int64 Remaining() const { return size_ - position_; }
  // Puts the stream just after what was read.
  void FlushBuffer();

  void DefineProperty(const std::string& name, const TReaderProc& readData, const TWriterProc& writeData,
                      bool hasData) override;
  void DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc& writeData,
                            bool hasData) override;

  // Nesting bound shared by all readers of a thread (nested streams inside binary
  // properties count too).
  static constexpr int kMaxDepth = 256;

 private:
  struct Fixup {
    TObject* instance;
    const TPropInfo* prop;
    std::string name;
  };

  void CheckValue(TValueType expected);
  void FillBuffer();
  Byte ReadByte();
  std::uint64_t ReadLittleEndian(int bytes);
  std::size_t ReadLength(std::size_t unit);
  [[noreturn]] void Truncated();
  Int64 ReadIntegerValue(TValueType type);
  std::string ReadStringValue(TValueType type);
  std::u16string ReadWideStringValue(TValueType type);
  long double ReadFloatValue(TValueType type);
  void SkipSetBody();
  void SkipComponent(bool skipHeader);

  void ReadPropValue(TObject& instance, const TPropInfo& prop);
  void ReadOrdinalProp(TObject& instance, const TPropInfo& prop, TValueType type);
  void ReadSetProp(TObject& instance, const TPropInfo& prop);
  void ReadFloatProp(TObject& instance, const TPropInfo& prop, TValueType type);
  [[noreturn]] void InvalidValue(const TPropInfo& prop);
  bool HandleError(const std::string& message);
  void ResolveFixups();
  TComponent* FindReference(const std::string& name) const;

  TStream& stream_;
  std::vector<Byte> buffer_;
  std::size_t bufPos_ = 0;
  std::size_t bufEnd_ = 0;
  Int64 position_ = 0;  // stream offset of the next byte to read
  Int64 size_ = 0;

  TComponent* owner_ = nullptr;
  TComponent* parent_ = nullptr;
  std::string propName_;  // the custom property being looked for; cleared when found
  bool propHandled_ = false;
  std::vector<TComponent*> loaded_;
  std::vector<TComponent*> created_;
  std::vector<TComponent*> reading_;  // components whose data is being read, outermost first
  std::vector<Fixup> fixups_;
};

using TReaderError = TReader::TReaderError;

}  // namespace platform
