/*
 * Builds the ownership tree of components and keeps names unique within an owner. InsertComponent
 * and RemoveComponent change owners and send Notification down the owner's tree, while
 * FreeNotification links components that do not share an owner. Destruction marks the subtree,
 * tells the linked components, frees the children and finally leaves the owner, so the links must
 * stay two-way for no dead pointer to remain.
 */
#include "platform/classes/component.h"

#include <algorithm>

#include "platform/classes/class_builder.h"
#include "platform/classes/classes_errors.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/rtl/sysutils.h"

namespace platform {

// Accepts plain ASCII letters, digits and underscores, with no digit first: Edit1 passes, 1Edit
// and an empty string do not.
bool IsValidIdent(std::string_view ident) {
  if (ident.empty()) return false;
  auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!alpha(ident[0])) return false;
  return std::all_of(ident.begin() + 1, ident.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

const TClassInfo& TComponent::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TComponent>("TComponent", &TPersistent::StaticClassInfo())
          .String("Name", &TComponent::Name, &TComponent::SetName).Stored(false)
          .Int("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0)
          .Build();
  return info;
}

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  // Those that asked to be told; each link is two-way.
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    // The other side's entry goes before it is told, so neither list still holds this link when
    // its handler runs.
    std::erase(other->freeNotifies_, this);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
  if (name == name_) return;
  if (!name.empty() && !IsValidIdent(name)) {
    throw EComponentError("Component name \"" + name + "\" is not a valid identifier");
  }
  if (owner_) owner_->ValidateRename(this, name_, name);
  else ValidateRename(nullptr, name_, name);
  name_ = name;
}

void TComponent::ValidateRename(TComponent* component, const std::string& current, const std::string& next) {
  // A change of case alone, such as button1 to Button1, passes here because the names compare
  // equal.
  if (!component || next.empty() || SameText(current, next)) return;
  TComponent* found = FindComponent(next);
  if (found && found != component) throw EComponentError("A component named " + next + " already exists");
}

TComponent* TComponent::Components(Integer index) const {
  if (index < 0 || index >= ComponentCount()) ListIndexError(index);
  return components_[static_cast<std::size_t>(index)];
}

Integer TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  auto it = std::find(owner_->components_.begin(), owner_->components_.end(), this);
  return it == owner_->components_.end() ? -1 : static_cast<Integer>(it - owner_->components_.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_) {
    if (SameText(c->name_, name)) return c;
  }
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component == this) throw EComponentError("Invalid component to insert");
  // Walks up from this component; taking in one of its own owners would close the chain into a
  // loop.
  for (TComponent* o = this; o; o = o->owner_) {
    if (o == component) throw EComponentError("A component cannot own its owner");
  }
  // Checked before the old owner lets go, so a name clash throws with ownership unchanged. A
  // component already owned here finds itself, passes, and moves to the end of the list.
  ValidateRename(component, "", component->name_);
  if (component->owner_) component->owner_->RemoveComponent(component);
  Insert(component);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (!component || component->owner_ != this) return;
  // Sent before removal, so the component itself, still in the list, hears of it as well as its
  // siblings.
  Notification(component, opRemove);
  Remove(component);
}

void TComponent::Insert(TComponent* component) {
  components_.push_back(component);
  component->owner_ = this;
}

void TComponent::Remove(TComponent* component) {
  std::erase(components_, component);
  component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* c = components_.back();
    // Detaching first clears owner_, so the child's destructor does not call RemoveComponent on
    // this component.
    Remove(c);
    delete c;
  }
}

void TComponent::Destroying() {
  // Already marked means the subtree was walked before, for instance when the owner's destruction
  // reached it first.
  if (state_.Contains(csDestroying)) return;
  state_.Include(csDestroying);
  for (TComponent* c : components_) c->Destroying();
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  // Components with the same owner get no link, since the owner's Notification reaches them; the
  // flag below is set either way.
  if (!owner_ || component->owner_ != owner_) {
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
      freeNotifies_.push_back(component);
      component->freeNotifies_.push_back(this);
      component->state_.Include(csFreeNotification);
    }
  }
  state_.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  RemoveNotification(component);
  if (component) component->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* component) {
  std::erase(freeNotifies_, component);
  // The flag stays while other links remain.
  if (freeNotifies_.empty()) state_.Exclude(csFreeNotification);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // Drops the link from both sides before passing the news on; when none exists this changes no
  // list.
  if (operation == opRemove && component) RemoveFreeNotification(component);
  // By index: a handler may change the list.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->Notification(component, operation);
}

void TComponent::Loaded() { state_.Exclude(csLoading); }

void TComponent::ReadState(TReader& reader) { reader.ReadData(*this); }

void TComponent::WriteState(TWriter& writer) { writer.WriteData(*this); }

void TComponent::SetComponentState(TComponentStateFlag flag, bool on) {
  if (on) state_.Include(flag);
  else state_.Exclude(flag);
}

}  // namespace platform
