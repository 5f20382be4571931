// What the document model and the controls above it ask of the RTF import settings, which live
// in the interchange library: the result codes of an RTF read, the reads themselves, and the
// process-wide way to make a settings object (installed by the import at start-up).
#pragma once

#include <memory>
#include <string>

#include "model/document_interchange.h"
#include "platform/rtl/types.h"

namespace platform {
class TStream;
}

namespace zt {

class TCustomZTData;

// The result of an RTF read.
enum TZTRTFErrorCode {
  rtf_ec_OK, rtf_ec_StackUnderflow, rtf_ec_StackOverflow, rtf_ec_UnmatchedBrace, rtf_ec_InvalidHex,
  rtf_ec_BadTable, rtf_ec_Assertion, rtf_ec_EndOfFile, rtf_ec_FileOpenError, rtf_ec_Exception,
  rtf_ec_InvalidPicture, rtf_ec_Aborted
};

// The RTF import settings as the container and the controls use them.
class IZTRTFReadProperties {
 public:
  virtual ~IZTRTFReadProperties() = default;
  // Folder against which relative links of the RTF are resolved (empty: none).
  virtual void SetBasePath(const std::string& path) = 0;
  // Append the RTF to data; never raise.
  virtual TZTRTFErrorCode ReadFromFile(const std::string& fileName, TCustomZTData& data) = 0;
  virtual TZTRTFErrorCode ReadFromStream(platform::TStream& stream, TCustomZTData& data) = 0;
  // An editor's insertion at item `index`; afterwards `index` is the last item inserted into
  // data (-1 when none was). Exceptions pass to the caller.
  virtual TZTRTFErrorCode InsertFromStreamEd(platform::TStream& stream, TCustomZTData& data, platform::Integer& index) {
    index = -1;
    return rtf_ec_Assertion;
  }
  // What the last read left: its result, whether protected content refused its first item and
  // whether the document must be formatted again as a whole.
  virtual TZTRTFErrorCode ErrorCode() const { return rtf_ec_OK; }
  virtual void SetErrorCode(TZTRTFErrorCode code) {}
  virtual bool FailedBecauseOfProtect() const { return false; }
  virtual bool FullReformat() const { return false; }
  // Items an editor insertion put into the document after its first one.
  virtual platform::Integer NonFirstItemsAdded() const { return 0; }
  // Copies the options of another settings object (not its per-read state).
  virtual void AssignSettings(const IZTRTFReadProperties& source) {}
  // The header and footer documents the application gave the import (not owned).
  virtual TZTRTFHeaderFooters HeaderFooters() const { return {}; }
};

// Makes the settings object of a viewer; nullptr until the import installs its class.
using TZTRTFReadPropertiesClass = std::unique_ptr<IZTRTFReadProperties> (*)();
extern TZTRTFReadPropertiesClass ZTRTFReadPropertiesClass;

}  // namespace zt
