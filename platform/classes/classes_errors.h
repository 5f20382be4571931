// Exceptions of the component model and its streams.
#pragma once

#include "platform/rtl/exceptions.h"

namespace platform {

// A stream names a class that is not registered (also raised by FindClass).
class EClassNotFound : public EReadError {
 public:
  using EReadError::EReadError;
};

// A value a property cannot take ("Invalid property value"): a setter may raise it while a
// stream is read, and the reader hands it to OnError, which may skip the property.
class EInvalidPropertyValue : public EReadError {
 public:
  using EReadError::EReadError;
};

// Invalid component names, owners and the like.
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace platform
