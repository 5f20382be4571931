// Embedded components in the native format: the platform's binary component stream of the
// component (its child components included), as a size-prefixed block or as hex.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/classes/component_stream.h"
#include "platform/rtl/streams.h"

namespace platform {
class TComponent;
}

namespace zt {

// Gives a loaded component its parent window when it is a control; the layer that knows
// controls supplies it.
using TZTFSetParent = std::function<void(platform::TComponent&)>;

void ZTFSaveControlBinary(platform::TStream& stream, platform::TComponent& component);
std::string ZTFSaveControlToHex(platform::TComponent& component);

// Reads the component stream into `control`, or, when `control` is empty, into a new
// component of the registered class the stream names. `onError` handles reader errors (such
// as unknown properties); `classLookup` (when set) finds the classes of the stream's child
// components in place of the registry of stream classes. Bad hex gives False with `control` untouched; a failed read gives False
// with `control` empty (a given component is freed). After a successful read `setParent` is
// called with the component.
bool ZTFLoadControlFromHex(std::string_view hex, std::unique_ptr<platform::TComponent>& control,
                           const platform::TReaderError& onError, const TZTFSetParent& setParent = {},
                           const platform::TReaderClassLookup& classLookup = {});
// The same from the raw bytes of the component stream.
bool ZTFLoadControlFromString(std::string_view bytes, std::unique_ptr<platform::TComponent>& control,
                              const platform::TReaderError& onError, const TZTFSetParent& setParent = {},
                              const platform::TReaderClassLookup& classLookup = {});

}  // namespace zt
