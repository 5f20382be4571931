#include "platform/classes/component_stream.h"

#include "platform/classes/component.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"

namespace platform {

void WriteComponentToStream(TStream& stream, TComponent& component) {
  TWriter writer(stream, 4096);
  writer.WriteDescendent(component, nullptr);
  writer.FlushBuffer();
}

std::unique_ptr<TComponent> ReadComponentFromStream(TStream& stream, TComponent* instance, const TReaderError& onError,
                                                    const TReaderClassFilter& classFilter) {
  TReader reader(stream, 4096);
  reader.OnError = onError;
  reader.ClassFilter = classFilter;
  std::unique_ptr<TComponent> result = reader.ReadRootComponent(instance);
  reader.FlushBuffer();
  return result;
}

}  // namespace platform
