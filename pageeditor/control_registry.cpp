/*
 * Reroutes the messages of hosted controls through one shared list of entries. Registering saves a
 * control's WindowProc and installs a closure that leads to RegistryWndProc, which finds the entry
 * by window handle, calls the editor and then the saved procedure. Unregistering one control or
 * forgetting an editor reverses this.
 */
#include "pageeditor/control_registry.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "pageeditor/nimbara_edit.h"

namespace nmb {

using namespace platform;

namespace {

struct TRegistryEntry {
  TNimbaraEdit* editor;
  TWinControl* control;
  HWND handle;
  std::function<void(TMessage&)> previous;  // empty: the control's own WndProc
};

// Entries are held by pointer, so their addresses stay the same when the vector grows or closes a
// gap.
std::vector<std::unique_ptr<TRegistryEntry>>& Entries() {
  static std::vector<std::unique_ptr<TRegistryEntry>> entries;
  return entries;
}

TRegistryEntry* FindByHandle(HWND handle) {
  for (auto& e : Entries())
    if (e->handle == handle) return e.get();
  return nullptr;
}

auto FindByControl(const TWinControl* control) {
  return std::find_if(Entries().begin(), Entries().end(), [&](const auto& e) { return e->control == control; });
}

void PassOn(TWinControl* control, const std::function<void(TMessage&)>& previous, TMessage& m) {
  if (previous)
    previous(m);
  else
    control->WndProc(m);
}

// The registry's window procedure of `control`.
void RegistryWndProc(TWinControl* control, TMessage& m) {
  // The handle is read only if one is allocated, so that looking up a message does not itself
  // create a window.
  TRegistryEntry* entry = control->HandleAllocated() ? FindByHandle(control->Handle()) : nullptr;
  if (!entry) {
    // A window the registry does not know (its handle was made anew): the message still
    // reaches the control.
    if (auto it = FindByControl(control); it != Entries().end())
      PassOn(control, (*it)->previous, m);
    else
      control->WndProc(m);
    return;
  }
  // Copied before the editor is called, because its handler may unregister the control and destroy
  // the entry.
  const std::function<void(TMessage&)> previous = entry->previous;
  entry->editor->DoCtrlWndProc(control, m.Msg, m.WParam, m.LParam);
  PassOn(control, previous, m);
}

}  // namespace

bool RegisterHostedControl(TNimbaraEdit* editor, TWinControl* control) {
  if (!control) return false;
  // The window handle is the key for the duplicate check and for later message lookup, so it is
  // needed before the entry is made.
  const HWND handle = control->Handle();
  if (FindByHandle(handle)) return false;
  auto entry = std::make_unique<TRegistryEntry>(TRegistryEntry{editor, control, handle, control->WindowProc});
  control->WindowProc = [control](TMessage& m) { RegistryWndProc(control, m); };
  Entries().push_back(std::move(entry));
  return true;
}

bool UnregisterHostedControl(TWinControl* control) {
  auto it = FindByControl(control);
  if (it == Entries().end()) return false;
  // Must precede the erase, which destroys the saved procedure.
  control->WindowProc = (*it)->previous;
  Entries().erase(it);
  return true;
}

void ForgetHostedControls(TNimbaraEdit* editor) {
  auto& entries = Entries();
  for (auto it = entries.begin(); it != entries.end();) {
    if ((*it)->editor == editor) {
      (*it)->control->WindowProc = (*it)->previous;
      // Erasing invalidates the iterator, so the loop continues from the one returned.
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

bool HostedControlRegistered(const TControl* control) {
  return std::any_of(Entries().begin(), Entries().end(), [&](const auto& e) { return e->control == control; });
}

Integer HostedControlCount() { return static_cast<Integer>(Entries().size()); }

}  // namespace nmb
