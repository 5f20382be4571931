/*
 * Maps cursor numbers to resource names in a function-local static, built on first use, so
 * registering works even during static initialization of other code.
 */
#include "platform/ui/screen_cursors.h"

#include <map>

namespace platform {
namespace {

std::map<TCursor, std::string>& Registered() {
  static std::map<TCursor, std::string> cursors;
  return cursors;
}

}  // namespace

void RegisterCursor(TCursor id, std::string resourceName) { Registered()[id] = std::move(resourceName); }

std::string CursorResource(TCursor id) {
  auto it = Registered().find(id);
  return it == Registered().end() ? std::string() : it->second;
}

}  // namespace platform
