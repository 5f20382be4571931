// The framework's component: a named object that owns and frees other components, tells the
// components of its owner (and those that asked for it) when one goes, and takes part in
// component streams (children, Loaded).
//
// A component with an owner is freed by that owner; `delete` on it (or freeing the owner)
// is the way to free it, and it leaves its owner first. A component without an owner is held
// by a std::unique_ptr.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/classes/persistent.h"
#include "platform/rtl/types.h"

namespace platform {

class TComponent;
class TReader;
class TWriter;

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance,
};

struct TComponentState {
  unsigned bits = 0;
  bool Contains(TComponentStateFlag f) const { return (bits >> f) & 1u; }
  void Include(TComponentStateFlag f) { bits |= 1u << f; }
  void Exclude(TComponentStateFlag f) { bits &= ~(1u << f); }
  bool Empty() const { return bits == 0; }
};

using TGetChildProc = std::function<void(TComponent* child)>;

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner = nullptr);
  ~TComponent() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  const std::string& Name() const { return name_; }
  // EComponentError for a name that is not an identifier or that another component of the
  // same owner has (names compare without case).
  virtual void SetName(const std::string& name);
  Integer Tag() const { return tag_; }
  void SetTag(Integer tag) { tag_ = tag; }

  TComponent* Owner() const { return owner_; }
  Integer ComponentCount() const { return static_cast<Integer>(components_.size()); }
  // EListError for an index out of range.
  TComponent* Components(Integer index) const;
  Integer ComponentIndex() const;
  // An owned component by name (without case), or nullptr.
  TComponent* FindComponent(std::string_view name) const;

  // Takes `component` over from its current owner (if any) and tells this component's
  // components (opInsert).
  void InsertComponent(TComponent* component);
  // Gives up ownership without freeing; tells the components (opRemove) first.
  void RemoveComponent(TComponent* component);
  // Frees every owned component, the last one first.
  void DestroyComponents();
  // Marks this component and its owned components csDestroying.
  void Destroying();

  // `component` gets Notification(this, opRemove) when this component is freed (and the other
  // way round). Components of the same owner are told through the owner anyway.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  TComponentState ComponentState() const { return state_; }

  // Stream hooks.
  // The components written after this one's properties; none by default.
  virtual void GetChildren(const TGetChildProc& proc, TComponent* root) {}
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual bool HasParent() const { return false; }
  virtual void SetParentComponent(TComponent* parent) {}
  virtual void SetChildOrder(TComponent* child, Integer order) {}
  // Called once for every time the component was read, after the whole stream; clears
  // csLoading.
  virtual void Loaded();
  // Reads the properties and children (TReader::ReadData); WriteState writes them.
  virtual void ReadState(TReader& reader);
  virtual void WriteState(TWriter& writer);

  std::string GetNamePath() const override { return name_; }
  TPersistent* GetOwner() const override { return owner_; }

  // Used by the stream reader and writer.
  void SetComponentState(TComponentStateFlag flag, bool on);

  // Told about components inserted into or removed from the owner, and about components this
  // one asked FreeNotification of. Passes the news on to the owned components.
  virtual void Notification(TComponent* component, TOperation operation);

 protected:
  // Raises when `component` cannot be renamed from `current` to `next` within this owner.
  virtual void ValidateRename(TComponent* component, const std::string& current, const std::string& next);

 private:
  void Insert(TComponent* component);
  void Remove(TComponent* component);
  void RemoveNotification(TComponent* component);

  std::string name_;
  Integer tag_ = 0;
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  TComponentState state_;
};

bool IsValidIdent(std::string_view ident);

}  // namespace platform
