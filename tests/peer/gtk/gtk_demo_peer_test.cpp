// The demo's main form on a real X display: it opens with the sample, a screenshot shows the
// sample's first page (the page's white rectangle where the page-layout editor puts it, on the
// editor's own colour, with text on it), and the window's close box ends the application's
// loop and takes the window off the screen.
#include <filesystem>
#include <memory>
#include <string>

#include "app/demo_form.h"
#include "interchange/document_interchange.h"
#include "tests/peer/gtk/gtk_peer_support.h"

namespace platform {
namespace {

constexpr char kDemoTitle[] = "Pelloric Ombrexa - Nimbara Interface Demo";
constexpr TColor kEditorColor = 10070188;

class GtkDemoPeer : public GtkPeerTest {
 protected:
  void SetUp() override {
    GtkPeerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    zt::InstallDocumentInterchange();
    form = std::make_unique<demo::TForm1>(nullptr, (std::filesystem::path(ZT_SOURCE_DIR) / "app").string() + "/");
    Application().SetMainForm(form.get());
    form->Show();
  }
  void TearDown() override {
    if (form) Application().SetMainForm(nullptr);
    form.reset();
    GtkPeerTest::TearDown();
  }

  bool Visible() {
    return RunsWell(
        {peer::FindTool("xdotool"), "search", "--onlyvisible", "--name", std::string("^") + kDemoTitle + "$"});
  }

  std::unique_ptr<demo::TForm1> form;
};

TEST_F(GtkDemoPeer, TheSampleShowsAsPagesAndTheWindowCloses) {
  nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
  ASSERT_GE(edit.PageCount(), 2);
  // The first page's visible part in screen coordinates.
  TRect page = edit.GetPageClientRect(1);
  const TRect client = edit.ClientRect();
  page = TRect{std::max(page.left, client.left), std::max(page.top, client.top), std::min(page.right, client.right),
               std::min(page.bottom, client.bottom)};
  ASSERT_GT(page.Width(), 100);
  ASSERT_GT(page.Height(), 100);
  const TPoint origin = edit.ClientToScreen({0, 0});
  const TRect screenPage{origin.x + page.left, origin.y + page.top, origin.x + page.right, origin.y + page.bottom};

  Shot shot;
  ASSERT_TRUE(PumpUntil([&] {
    shot = TakeShot();
    return shot.valid && shot.At({screenPage.left + 2, screenPage.top + 2}) == clWhite;
  })) << "the page never showed";
  // Beside the page the editor's colour; on it text.
  EXPECT_EQ(shot.At({screenPage.left - 3, screenPage.top + 2}), kEditorColor);
  int ink = 0;
  for (Integer y = screenPage.top; y < screenPage.bottom; ++y)
    for (Integer x = screenPage.left; x < screenPage.right; ++x)
      if (shot.At({x, y}) != clWhite) ++ink;
  EXPECT_GT(ink, page.Width() * page.Height() / 100) << "too little drawn on the page";
  // The buttons' captions sit on the panel.
  EXPECT_EQ(form->Button1->Caption(), u"Load ZTF/RTF File...");

  ASSERT_TRUE(Visible());
  PostMessage(form->Handle(), WM_CLOSE);
  Application().Run();
  EXPECT_TRUE(Application().Terminated());
  Application().SetMainForm(nullptr);
  form.reset();
  EXPECT_TRUE(PumpUntil([&] { return !Visible(); })) << "the window stayed on the screen";
  Application().ResetTerminated();
}

}  // namespace
}  // namespace platform
