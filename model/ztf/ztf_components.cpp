/*
 * Writes a component as a size-prefixed block or as hex, and reads it back from hex or raw bytes.
 * Both loaders first put the component's bytes into a memory stream and then share LoadControl,
 * which reads the component and gives it its parent.
 */
#include "model/ztf/ztf_components.h"

#include <exception>

#include "foundation/zt_memory_stream.h"
#include "foundation/ztf/ztf_blocks.h"
#include "foundation/ztf/ztf_hex.h"
#include "platform/classes/component.h"

namespace zt {
namespace {

bool LoadControl(TZTMemoryStream& data, std::unique_ptr<platform::TComponent>& control,
                 const platform::TReaderError& onError, const TZTFSetParent& setParent,
                 const platform::TReaderClassLookup& classLookup) {
  // The read has to begin at the first byte, wherever filling the stream left the position.
  data.SetPosition(0);
  try {
    std::unique_ptr<platform::TComponent> created =
        platform::ReadComponentFromStream(data, control.get(), onError, classLookup);
    if (!control) control = std::move(created);
  } catch (const std::exception&) {
    // The read may have stopped halfway, so a partly filled component is not handed back.
    control.reset();
    return false;
  }
  // Runs outside the try block: an exception from setParent reaches the caller, and control keeps
  // the loaded component.
  if (control && setParent) setParent(*control);
  return true;
}

}  // namespace

void ZTFSaveControlBinary(platform::TStream& stream, platform::TComponent& component) {
  ZTFWriteSizePrefixed(stream, [&component](platform::TStream& s) { platform::WriteComponentToStream(s, component); });
}

std::string ZTFSaveControlToHex(platform::TComponent& component) {
  TZTMemoryStream data;
  platform::WriteComponentToStream(data, component);
  return ZTFSaveStreamToHex(data);
}

bool ZTFLoadControlFromHex(std::string_view hex, std::unique_ptr<platform::TComponent>& control,
                           const platform::TReaderError& onError, const TZTFSetParent& setParent,
                           const platform::TReaderClassLookup& classLookup) {
  TZTMemoryStream data;
  // Decoding finishes before LoadControl can touch control, so bad hex does not cost the caller an
  // existing component.
  if (!ZTFHexToStream(hex, data)) return false;
  return LoadControl(data, control, onError, setParent, classLookup);
}

bool ZTFLoadControlFromString(std::string_view bytes, std::unique_ptr<platform::TComponent>& control,
                              const platform::TReaderError& onError, const TZTFSetParent& setParent,
                              const platform::TReaderClassLookup& classLookup) {
  std::unique_ptr<TZTMemoryStream> data = CreateMemoryStreamFromString(bytes);
  return LoadControl(*data, control, onError, setParent, classLookup);
}

}  // namespace zt
