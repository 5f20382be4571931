// The pack's component base (of every engine, the shared settings and the export interface)
// and the exception classes of picture handling.
#pragma once

#include <string>

#include "platform/classes/component.h"
#include "platform/rtl/exceptions.h"

namespace ox {

// About and Version are published for the designer only: they ignore what is assigned and
// always read as empty strings.
class ToxBaseComponent : public platform::TComponent {
 public:
  using platform::TComponent::TComponent;
  std::string About() const { return {}; }
  void SetAbout(const std::string&) {}
  std::string Version() const { return {}; }
  void SetVersion(const std::string&) {}
};

class EImageExceptions : public platform::Exception {
 public:
  using platform::Exception::Exception;
};

// "Invalid Image Format": an engine refused an output image format.
class ExInvalidImageFormat : public EImageExceptions {
 public:
  ExInvalidImageFormat() : EImageExceptions("Invalid Image Format") {}
};

// "Unsupported Background Display Type " (with the trailing blank).
class ExUnsupportedBackgroundDisplayType : public EImageExceptions {
 public:
  ExUnsupportedBackgroundDisplayType() : EImageExceptions("Unsupported Background Display Type ") {}
};

}  // namespace ox
