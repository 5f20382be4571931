// The exception family of the runtime layer.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Base of every exception the system raises on purpose; carries an English message.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  // The pointer leads into message_, so the text lives only as long as this exception object.
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

// The inherited constructors pass the message down to Exception, so a new class needs only a name
// and a base.
#define PLATFORM_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {                   \
   public:                                     \
    using Base::Base;                          \
  };

// A base must be declared above the classes that name it. Handlers follow the same tree: catching
// EStreamError also takes EReadError and EFOpenError, but not EConvertError.
PLATFORM_DECLARE_EXCEPTION(EConvertError, Exception)
PLATFORM_DECLARE_EXCEPTION(EListError, Exception)
PLATFORM_DECLARE_EXCEPTION(EStringListError, Exception)
PLATFORM_DECLARE_EXCEPTION(EOutOfMemory, Exception)
PLATFORM_DECLARE_EXCEPTION(EStreamError, Exception)
PLATFORM_DECLARE_EXCEPTION(EReadError, EStreamError)
PLATFORM_DECLARE_EXCEPTION(EWriteError, EStreamError)
PLATFORM_DECLARE_EXCEPTION(EFileStreamError, EStreamError)
PLATFORM_DECLARE_EXCEPTION(EFOpenError, EFileStreamError)
PLATFORM_DECLARE_EXCEPTION(EFCreateError, EFileStreamError)
PLATFORM_DECLARE_EXCEPTION(EInOutError, Exception)
PLATFORM_DECLARE_EXCEPTION(EClipboardException, Exception)
PLATFORM_DECLARE_EXCEPTION(EInvalidCast, Exception)

#undef PLATFORM_DECLARE_EXCEPTION

}  // namespace platform
