// Components: ownership, names, removal notifications and free notifications.
#include "platform/classes/component.h"

#include <gtest/gtest.h>

#include "platform/classes/classes_errors.h"
#include "platform/rtl/exceptions.h"

namespace platform {
namespace {

// Records what it is told and counts live instances.
class TProbe : public TComponent {
 public:
  // The log is optional; without it the probe still counts itself and clears its peer.
  explicit TProbe(TComponent* owner = nullptr, std::vector<std::string>* log = nullptr) : TComponent(owner), log_(log) {
    ++live;
  }
  ~TProbe() override { --live; }
  // The base call comes first and passes the news on to owned components, so their entries stand
  // in the log before this one. The peer is cleared last.
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (log_) log_->push_back(Name() + (operation == opInsert ? " +" : " -") + component->Name());
    // Without this the pointer would outlive the component it refers to.
    if (operation == opRemove && component == peer) peer = nullptr;
  }
  TComponent* peer = nullptr;
  static inline int live = 0;

 private:
  // Borrowed. Tests declare the log before the probes so that it is destroyed after them.
  std::vector<std::string>* log_;
};

TEST(Component, OwnerFreesWhatItOwnsLastFirst) {
  // The counter is shared by all tests, so it starts afresh here.
  TProbe::live = 0;
  {
    auto owner = std::make_unique<TProbe>();
    auto* a = new TProbe(owner.get());
    new TProbe(a);  // grandchild
    new TProbe(owner.get());
    // The grandchild belongs to its own owner and is not counted, though it makes the fourth live
    // instance.
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(a->ComponentIndex(), 0);
    EXPECT_EQ(TProbe::live, 4);
  }
  EXPECT_EQ(TProbe::live, 0);
}

TEST(Component, FreeingAnOwnedComponentTellsTheOthers) {
  std::vector<std::string> log;
  TProbe owner(nullptr, &log);
  owner.SetName("Owner");
  auto* a = new TProbe(&owner, &log);
  a->SetName("A");
  auto* b = new TProbe(&owner, &log);
  b->SetName("B");
  b->peer = a;
  // Drops what the set-up has logged, leaving only the effects of the deletion.
  log.clear();
  delete a;
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(b->peer, nullptr);
  // The owner passes the news to its components before its own handler ends (A, already
  // going, has only the base handler left).
  EXPECT_EQ(log, (std::vector<std::string>{"B -A", "Owner -A"}));
}

TEST(Component, InsertMovesOwnershipAndRemoveGivesItUp) {
  std::vector<std::string> log;
  TProbe first(nullptr, &log), second(nullptr, &log);
  first.SetName("First");
  second.SetName("Second");
  auto* c = new TProbe(&first, &log);
  c->SetName("C");
  log.clear();
  second.InsertComponent(c);
  EXPECT_EQ(c->Owner(), &second);
  EXPECT_EQ(first.ComponentCount(), 0);
  // The move is a full removal followed by an insertion. The component hears of both itself, as it
  // is among the owner's components at each notification.
  EXPECT_EQ(log, (std::vector<std::string>{"C -C", "First -C", "C +C", "Second +C"}));
  second.RemoveComponent(c);
  EXPECT_EQ(c->Owner(), nullptr);
  // After the removal no owner is left to free it.
  delete c;
  EXPECT_EQ(second.ComponentCount(), 0);
}

TEST(Component, FreeNotificationAcrossOwners) {
  std::vector<std::string> log;
  TProbe a(nullptr, &log);
  a.SetName("A");
  auto b = std::make_unique<TProbe>(nullptr, &log);
  b->SetName("B");
  a.peer = b.get();
  // The two have no common owner, so this registration is the only way for A to learn that B is
  // going.
  b->FreeNotification(&a);
  EXPECT_TRUE(b->ComponentState().Contains(csFreeNotification));
  b.reset();
  EXPECT_EQ(a.peer, nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"A -B"});
  // Freeing the other side first drops the link: nothing dangles.
  auto c = std::make_unique<TProbe>(nullptr, &log);
  c->SetName("C");
  {
    // Dies before C, which must then forget it; the later reset logs nothing.
    TProbe d(nullptr, &log);
    d.SetName("D");
    c->FreeNotification(&d);
  }
  log.clear();
  c.reset();
  EXPECT_TRUE(log.empty());
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner) {
  TComponent owner;
  auto* a = new TComponent(&owner);
  a->SetName("Button1");
  auto* b = new TComponent(&owner);
  // Uniqueness ignores case, so this collides with Button1.
  EXPECT_THROW(b->SetName("button1"), EComponentError);
  EXPECT_THROW(b->SetName("1Button"), EComponentError);
  EXPECT_THROW(b->SetName("Has Space"), EComponentError);
  b->SetName("_Button2");
  EXPECT_EQ(owner.FindComponent("BUTTON1"), a);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  a->SetName("BUTTON1");  // only the case changes
  EXPECT_EQ(a->Name(), "BUTTON1");
  TComponent other;
  auto* clash = new TComponent(&other);
  clash->SetName("_Button2");
  EXPECT_THROW(owner.InsertComponent(clash), EComponentError);
  // A refused insertion leaves the component with its previous owner, which still frees it.
  EXPECT_EQ(clash->Owner(), &other);
  EXPECT_THROW(a->InsertComponent(&owner), EComponentError);  // a cycle
  // Two components are owned, so the valid indexes are 0 and 1.
  EXPECT_THROW(owner.Components(2), EListError);
}

TEST(Component, DestroyingMarksOwnedComponents) {
  TComponent owner;
  auto* a = new TComponent(&owner);
  // Only sets the state, passing it down to owned components; nothing is freed until the owner
  // leaves scope.
  owner.Destroying();
  EXPECT_TRUE(a->ComponentState().Contains(csDestroying));
}

}  // namespace
}  // namespace platform
