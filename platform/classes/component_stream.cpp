/*
 * Writes a component tree to a stream and reads one back, each call through its own short-lived
 * writer or reader. CanWriteComponent walks the same kind of tree beforehand without touching a
 * stream.
 */
#include "platform/classes/component_stream.h"

#include "platform/classes/class_info.h"
#include "platform/classes/component.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"

namespace platform {

void WriteComponentToStream(TStream& stream, TComponent& component) {
  TWriter writer(stream, 4096);
  writer.WriteDescendent(component, nullptr);
  writer.FlushBuffer();
}

namespace {

bool CanWriteTree(TComponent& component, TComponent& root) {
  if (!HasOwnClassInfo(component)) return false;
  bool ok = true;
  // Once ok is false, later children are still visited but no longer descended into. A null child
  // does not count against the tree.
  component.GetChildren([&ok, &root](TComponent* child) { ok = ok && (!child || CanWriteTree(*child, root)); },
                        &root);
  return ok;
}

}  // namespace

bool CanWriteComponent(TComponent& component) { return CanWriteTree(component, component); }

std::unique_ptr<TComponent> ReadComponentFromStream(TStream& stream, TComponent* instance, const TReaderError& onError,
                                                    const TReaderClassLookup& classLookup) {
  TReader reader(stream, 4096);
  // Both hooks must be set before ReadRootComponent, which does the reading.
  reader.OnError = onError;
  reader.ClassLookup = classLookup;
  std::unique_ptr<TComponent> result = reader.ReadRootComponent(instance);
  reader.FlushBuffer();
  return result;
}

}  // namespace platform
