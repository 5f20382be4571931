/*
 * Answers questions about a class from its hand-built description and keeps the list of
 * descriptions that can be looked up by name. Each description points to its parent, and
 * inheritance tests, merged properties and custom definers follow that chain. The registry holds
 * plain pointers behind one mutex, so a registered description must stay alive until it is
 * unregistered.
 */
#include "platform/classes/class_info.h"

#include <algorithm>
#include <mutex>

#include "platform/classes/classes_errors.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/sysutils.h"

namespace platform {

// Compares descriptions by address, not by name; a class counts as inheriting from itself.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  for (const TClassInfo* c = this; c; c = c->parent_) {
    if (c == &other) return true;
  }
  return false;
}

// Copies the parent's finished list, so the parent must be finished first. The pointers lead into
// props_, which must not grow afterwards. With parent A, B and own b, C the result is A, b, C.
void TClassInfo::Finish() {
  all_.clear();
  if (parent_) all_ = parent_->all_;
  for (const TPropInfo& p : props_) {
    auto same = std::find_if(all_.begin(), all_.end(), [&](const TPropInfo* q) { return SameText(q->name, p.name); });
    if (same != all_.end()) *same = &p;
    else all_.push_back(&p);
  }
}

const TPropInfo* TClassInfo::FindProp(std::string_view name) const {
  for (const TPropInfo* p : all_) {
    if (SameText(p->name, name)) return p;
  }
  return nullptr;
}

std::unique_ptr<TPersistent> TClassInfo::Create() const {
  if (!factory_) throw EComponentError("Cannot create an instance of " + name_);
  return factory_();
}

void TClassInfo::DefineProperties(TObject& instance, TFiler& filer) const {
  if (parent_) parent_->DefineProperties(instance, filer);
  if (definer_) definer_(instance, filer);
}

const TClassInfo* ClassInfoOf(TObject& object, const TClassInfo* declared) {
  if (auto* persistent = dynamic_cast<TPersistent*>(&object)) return &persistent->ClassInfo();
  return declared;
}

// typeid gives the object's real class, so the two differ when a derived class does not override
// ClassInfo().
bool HasOwnClassInfo(const TPersistent& object) { return object.ClassInfo().Type() == std::type_index(typeid(object)); }

namespace {

struct TClassRegistry {
  std::mutex mutex;
  std::vector<const TClassInfo*> classes;
};

TClassRegistry& TheClassRegistry() {
  static TClassRegistry registry;
  return registry;
}

// The caller must hold r.mutex.
const TClassInfo* FindLocked(TClassRegistry& r, std::string_view name) {
  for (const TClassInfo* c : r.classes) {
    if (SameText(c->Name(), name)) return c;
  }
  return nullptr;
}

}  // namespace

void RegisterClass(const TClassInfo& cls) {
  TClassRegistry& r = TheClassRegistry();
  std::lock_guard lock(r.mutex);
  if (const TClassInfo* existing = FindLocked(r, cls.Name())) {
    if (existing == &cls) return;
    throw EComponentError("A class named " + cls.Name() + " already exists");
  }
  r.classes.push_back(&cls);
}

void RegisterClasses(std::initializer_list<const TClassInfo*> classes) {
  // Each class is locked and added separately, so a name clash leaves the earlier ones registered.
  for (const TClassInfo* c : classes) RegisterClass(*c);
}

void UnRegisterClass(const TClassInfo& cls) {
  TClassRegistry& r = TheClassRegistry();
  std::lock_guard lock(r.mutex);
  std::erase(r.classes, &cls);
}

const TClassInfo* GetClass(std::string_view name) {
  TClassRegistry& r = TheClassRegistry();
  std::lock_guard lock(r.mutex);
  return FindLocked(r, name);
}

const TClassInfo& FindClass(std::string_view name) {
  if (const TClassInfo* c = GetClass(name)) return *c;
  throw EClassNotFound("Class " + std::string(name) + " not found");
}

}  // namespace platform
