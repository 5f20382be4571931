// The root of every object with published properties: assignment and the stream hooks.
#pragma once

#include <string>

#include "platform/rtl/object.h"

namespace platform {

class TClassInfo;
class TFiler;

class TPersistent : public TObject {
 public:
  // Copies `source` into this object: asks source.AssignTo(*this); EConvertError
  // "Cannot assign a X to a Y" when neither side knows the other.
  virtual void Assign(const TPersistent& source);

  // The published properties of the object's class; every class with properties of its own
  // (or a class name of its own in a stream) overrides this.
  virtual const TClassInfo& ClassInfo() const;
  static const TClassInfo& StaticClassInfo();
  std::string ClassName() const;

  // Custom stream properties (TFiler::DefineProperty / DefineBinaryProperty).
  virtual void DefineProperties(TFiler& filer) {}

  // "Owner.Sub" style path for messages: the class name, after the owner's path.
  virtual std::string GetNamePath() const;

  // The object that owns this one in the streaming sense (nullptr when none).
  virtual TPersistent* GetOwner() const { return nullptr; }

 protected:
  virtual void AssignTo(TPersistent& dest) const;
  [[noreturn]] void AssignError(const TPersistent* source) const;
};

}  // namespace platform
