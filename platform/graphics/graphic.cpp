#include "platform/graphics/graphic.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, TGraphicClass, std::less<>> classes;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterGraphicClass(TGraphicClass graphicClass) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::string name = graphicClass.name;
  r.classes[name] = std::move(graphicClass);
}

const TGraphicClass* FindGraphicClass(std::string_view name) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.classes.find(name);
  return it == r.classes.end() ? nullptr : &it->second;
}

std::vector<std::string> RegisteredGraphicClassNames() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> names;
  for (const auto& [name, cls] : r.classes) names.push_back(name);
  return names;
}

}  // namespace platform
