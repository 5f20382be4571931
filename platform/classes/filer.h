// What TReader and TWriter share: the custom-property hooks that DefineProperties calls.
#pragma once

#include <functional>
#include <string>

#include "platform/rtl/streams.h"

namespace platform {

class TComponent;
class TReader;
class TWriter;

class TFiler {
 public:
  using TReaderProc = std::function<void(TReader& reader)>;
  using TWriterProc = std::function<void(TWriter& writer)>;
  using TStreamProc = std::function<void(TStream& stream)>;

  virtual ~TFiler() = default;

  // A property whose value the callbacks read and write with the filer's value operations
  // (one value: an integer, a string, a list ...). Written only when hasData.
  virtual void DefineProperty(const std::string& name, const TReaderProc& readData, const TWriterProc& writeData,
                              bool hasData) = 0;
  // A property holding raw bytes (vaBinary): the writer gives a memory stream to fill, the
  // reader one positioned at the start of the bytes. Written only when hasData.
  virtual void DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                                    const TStreamProc& writeData, bool hasData) = 0;

  // The component at the top of the stream, and the one names of references are relative to.
  TComponent* Root() const { return root_; }
  TComponent* LookupRoot() const { return lookupRoot_; }

 protected:
  TComponent* root_ = nullptr;
  TComponent* lookupRoot_ = nullptr;
};

}  // namespace platform
