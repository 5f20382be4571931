/*
 * Copying runs from target to source and back: Assign on the target calls AssignTo on the source,
 * and the base AssignTo ends in AssignError on the target, which throws. Overriding either side
 * makes a pair of classes assignable. Paths are built by climbing GetOwner.
 */
#include "platform/classes/persistent.h"

#include "platform/classes/class_builder.h"
#include "platform/rtl/exceptions.h"

namespace platform {

const TClassInfo& TPersistent::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TPersistent>("TPersistent", nullptr).Build();
  return info;
}

const TClassInfo& TPersistent::ClassInfo() const { return StaticClassInfo(); }

std::string TPersistent::ClassName() const { return ClassInfo().Name(); }

void TPersistent::Assign(const TPersistent& source) { source.AssignTo(*this); }

void TPersistent::AssignTo(TPersistent& dest) const { dest.AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
  const std::string from = source ? source->ClassName() : "nil";
  throw EConvertError("Cannot assign a " + from + " to a " + ClassName());
}

std::string TPersistent::GetNamePath() const {
  std::string result = ClassName();
  if (TPersistent* owner = GetOwner()) {
    const std::string ownerPath = owner->GetNamePath();
    // An owner with an empty path adds no leading dot.
    if (!ownerPath.empty()) result = ownerPath + "." + result;
  }
  return result;
}

}  // namespace platform
