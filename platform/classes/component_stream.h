// Contract (other code is written against these two functions):
//   WriteComponentToStream(stream, component)
//   ReadComponentFromStream(stream, instance, onError) -> std::unique_ptr<TComponent>
// Ownership: when `instance` is null the component the stream names is created and returned
// (the caller owns it); when `instance` is given the stream is read into it and nullptr is
// returned (the caller keeps owning `instance`). Components created for the stream's children
// are owned by the root component, as the framework does.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace platform {

class TComponent;
class TClassInfo;

// Writes `component` as a descendant of nothing (signature, the component, its child
// components) through a TWriter over a 4096-byte buffer.
void WriteComponentToStream(TStream& stream, TComponent& component);

// Whether WriteComponentToStream can write the component as what it is: it and every child
// component the stream would hold describe their own class. (One that does not would be
// written, and read back, as the class whose description it inherits.)
bool CanWriteComponent(TComponent& component);

// OnError: set `handled` to true to skip what caused the error (for instance an unknown
// property, whose value is then skipped); otherwise the reader raises EReadError.
using TReaderError = std::function<void(const std::string& message, bool& handled)>;

// Finds the class of a name the stream holds (nullptr: unknown). When given, it replaces the
// registry of stream classes: only the classes it answers are created, and an unknown child
// class goes to onError.
using TReaderClassLookup = std::function<const TClassInfo*(std::string_view name)>;

// Reads a component stream: into `instance` when it is not null (the stream's class must
// match), else creates the registered class the stream names (an unregistered name raises).
// Raises EReadError on malformed data; nothing half-built remains (a created component is
// freed).
std::unique_ptr<TComponent> ReadComponentFromStream(TStream& stream, TComponent* instance,
                                                    const TReaderError& onError = {},
                                                    const TReaderClassLookup& classLookup = {});

}  // namespace platform
