// The busy cursor on a real X display: while the page-layout editor draws the pages of a print
// job (no event loop runs meanwhile), the X server already shows the "wait" cursor instead of
// the editor's I-beam ("text") over the editor, as a second connection to the server reads it
// (XFixes), and the I-beam comes back after the job.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/demo_form.h"
#include "pageeditor/nimbara_edit.h"
#include "platform/printing/printer.h"
#include "platform/ui/forms.h"
#include "tests/peer/gtk/gtk_demo_fixture.h"

// Last: Xlib's macros (KeyPress, None, ...) would clash with the names above. The file stays out
// of the program's unity batches for the same reason.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace platform {
namespace {

// The cursor the X server shows at the pointer, read over a connection of its own (so nothing
// this program still holds back in its own connection counts).
struct ShownCursor {
  int width = 0, height = 0, xhot = 0, yhot = 0;
  std::vector<unsigned long> pixels;
  std::string name;
  bool operator==(const ShownCursor& o) const {
    return width == o.width && height == o.height && xhot == o.xhot && yhot == o.yhot && pixels == o.pixels;
  }
};

std::optional<ShownCursor> ReadShownCursor() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  std::optional<ShownCursor> shown;
  int event = 0, error = 0;
  if (XFixesQueryExtension(display, &event, &error)) {
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
      shown = ShownCursor{image->width, image->height, image->xhot, image->yhot,
                          std::vector<unsigned long>(image->pixels, image->pixels + image->width * image->height),
                          image->name ? image->name : ""};
      XFree(image);
    }
  }
  XCloseDisplay(display);
  return shown;
}

class GtkBusyCursorPeer : public GtkDemoFormTest {
 protected:
  void SetUp() override {
    GtkDemoFormTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ShowDemo();
    Printer().SetSetup(TPrinterSetup{});
    Printer().SetInstalled(true);
    Printer().SetFileName(dir.File("job.pdf"));
    Printer().SendToSystem = false;
  }
  void TearDown() override {
    Printer().Abort();
    Printer().SetFileName({});
    Printer().SendToSystem = true;
    GtkDemoFormTest::TearDown();
  }
  peer::TempDir dir;
};

TEST_F(GtkBusyCursorPeer, TheWaitCursorShowsWhilePagesAreDrawnForPrinting) {
  nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
  ASSERT_TRUE(PumpUntil([&] { return edit.PageCount() >= 1 && edit.Showing(); }));
  const TPoint centre = edit.ClientToScreen(TPoint{edit.Width() / 2, edit.Height() / 2});
  // From beside the centre: a pointer an earlier test left on the centre would bring no motion.
  ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(centre.x - 40), std::to_string(centre.y - 40)}));
  ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(centre.x), std::to_string(centre.y)}));
  // The text's I-beam over the page, once the server shows it.
  std::optional<ShownCursor> before;
  ASSERT_TRUE(PumpUntil([&] {
    before = ReadShownCursor();
    return Screen().CurrentCursor() == crIBeam && before && before->name == "text";
  })) << "the server never showed the editor's I-beam: '" << (before ? before->name : "no XFixes") << "'";

  std::optional<ShownCursor> during;
  int pagesDrawn = 0;
  edit.OnPaintPage = [&](TObject*, Integer, TRect, TRect, TCanvas*, bool, bool printing) {
    if (printing && ++pagesDrawn == 1) during = ReadShownCursor();
  };
  edit.PrintAll();
  edit.OnPaintPage = nullptr;
  ASSERT_GE(pagesDrawn, 1);
  ASSERT_TRUE(during);
  EXPECT_FALSE(*during == *before) << "the cursor over the editor while its pages were drawn was still '"
                                   << during->name << "'";
  // The desktop's cursor theme names its pictures.
  EXPECT_EQ(during->name, "wait");
  EXPECT_TRUE(std::filesystem::exists(dir.File("job.pdf")));

  std::optional<ShownCursor> after;
  EXPECT_TRUE(PumpUntil([&] {
    after = ReadShownCursor();
    return after && *after == *before;
  })) << "the editor's cursor did not come back after the job: '" << before->name << "' " << before->width << "x"
        << before->height << " before, '" << (after ? after->name : "?") << "' " << (after ? after->width : 0) << "x"
        << (after ? after->height : 0) << " after, '" << during->name << "' while drawing";
}

}  // namespace
}  // namespace platform
