// The picture base class and the registry of picture classes by class name (documents store
// these names).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/object.h"

namespace platform {

class TGraphic : public TObject {
 public:
  virtual std::string ClassName() const = 0;
};

// A picture class: its name and how to make an empty instance.
struct TGraphicClass {
  std::string name;
  std::function<std::unique_ptr<TGraphic>()> create;
};

// Registers a picture class under its name (replacing an earlier one of that name).
void RegisterGraphicClass(TGraphicClass graphicClass);
// The class registered under `name` (exact match), or nullptr.
const TGraphicClass* FindGraphicClass(std::string_view name);
std::vector<std::string> RegisteredGraphicClassNames();

}  // namespace platform
