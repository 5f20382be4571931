// Every engine's setup dialog, as Export Report opens it, has every shown control inside the
// area its parent leaves for controls: a group box's inside its etched frame and below its
// caption, any other parent's inside its client area. A control on or over a frame is how a
// too-small group box shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/forms.h"
#include "platform/ui/std_draw.h"
#include "platform/ui/std_pages.h"
#include "platform/ui/std_panels.h"
#include "tests/app/demo_form_fixture.h"

namespace demo {
namespace {

using platform::Integer;
using platform::TRect;

std::string Describe(const TRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Where the children of `parent` may lie, in its client coordinates: a group box's frame is 2
// pixels wide, its caption band one line of its font.
TRect RoomForControls(platform::TWinControl& parent) {
  const TRect client = parent.ClientRect();
  if (auto* group = dynamic_cast<platform::TGroupBox*>(&parent)) {
    const Integer caption = platform::MeasureCaption(group->Font(), u"Wg").cy;
    return TRect{client.left + 2, client.top + caption, client.right - 2, client.bottom - 2};
  }
  return client;
}

// One line for each control under `parent` that leaves its parent's room: every page of a
// page control (only the chosen one is shown) and every other control that is shown.
void CollectStrays(platform::TWinControl& parent, const std::string& path, std::vector<std::string>& strays) {
  const TRect room = RoomForControls(parent);
  for (Integer i = 0; i < parent.ControlCount(); ++i) {
    platform::TControl& c = *parent.Controls(i);
    if (!c.Visible() && !dynamic_cast<platform::TTabSheet*>(&c)) continue;
    const TRect b = c.BoundsRect();
    const std::string name = path + "/" + c.Name();
    if (b.left < room.left || b.top < room.top || b.right > room.right || b.bottom > room.bottom)
      strays.push_back(name + " at " + Describe(b) + " outside " + Describe(room));
    if (auto* win = dynamic_cast<platform::TWinControl*>(&c)) CollectStrays(*win, name, strays);
  }
}

using SetupDialogLayoutTest = DemoFormFixture;

TEST_F(SetupDialogLayoutTest, EveryDialogKeepsItsControlsInsideTheirFrames) {
  MakeForm(true);
  std::vector<std::string> strays;
  int dialogs = 0;
  for (int index = 1; index <= static_cast<int>(form->Engines().Filters().size()); ++index) {
    form->Engines().EngineOfFilter(index)->Preferences().SetShowSetupDialog(true);
    responder().ExpectSaveDialog().Answer(out.File("x"), index);
    responder().ExpectModalForm().Answer([&](platform::TCustomForm& dialog) {
      ++dialogs;
      // The form's own frame holds the client area, so the walk starts at its children.
      CollectStrays(dialog, dialog.Name(), strays);
      dialog.SetModalResult(platform::mrCancel);
    });
    platform::ClickNamedControl(*form, "Button2");
    H().Pump();
  }
  EXPECT_EQ(dialogs, static_cast<int>(form->Engines().Filters().size()));
  std::string all;
  for (const std::string& s : strays) all += s + "\n";
  EXPECT_EQ(all, "");
}

}  // namespace
}  // namespace demo
