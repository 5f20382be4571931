// A safe Format: printf-like directives checked against typed arguments.
//
// Directives: "%" [index ":"] ["-"] [width] ["." precision] type, with the types
// d u x X (integers), e f g n (floats), s (strings), c (one character), p (pointer) and "%%".
// Width and precision may be "*", taking an integer argument. A directive whose type does not
// fit its argument, a missing argument or a malformed directive is a format error.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/rtl/types.h"

namespace platform {

class FormatArg {
 public:
  FormatArg(int v) : value_(static_cast<Int64>(v)) {}
  FormatArg(long v) : value_(static_cast<Int64>(v)) {}
  FormatArg(long long v) : value_(static_cast<Int64>(v)) {}
  FormatArg(unsigned v) : value_(static_cast<Int64>(v)) {}
  FormatArg(unsigned long v) : value_(static_cast<Int64>(v)) {}
  FormatArg(unsigned long long v) : value_(static_cast<Int64>(v)) {}
  FormatArg(double v) : value_(static_cast<Extended>(v)) {}
  FormatArg(long double v) : value_(v) {}
  FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  FormatArg(const std::string& v) : value_(v) {}
  FormatArg(const void* v) : value_(reinterpret_cast<std::uintptr_t>(v)) {}

  const std::variant<Int64, Extended, std::string, std::uintptr_t>& Value() const { return value_; }

 private:
  std::variant<Int64, Extended, std::string, std::uintptr_t> value_;
};

// The formatted text, or nothing when the format does not fit its arguments.
std::optional<std::string> TryFormat(std::string_view format, std::initializer_list<FormatArg> args);

// As TryFormat; a format error raises EConvertError
// "Format '%s' invalid or incompatible with argument".
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace platform
