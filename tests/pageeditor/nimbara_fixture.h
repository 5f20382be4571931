// The fixture of the page-layout editor tests: an editor on a shown form far off the screen,
// its window made, with the headless back end pumping its messages; and a watcher that counts
// the messages each window receives.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pageeditor/nimbara_edit.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "tests/platform/ui_test_support.h"
#include "tests/support/source_paths.h"

namespace nmb::test {

class NimbaraTest : public platform::uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form = MakeForm(-3000, -3000, 1700, 1300);
    edit = std::make_unique<TNimbaraEdit>();
    edit->SetParent(form.get());
    SetSize(850, 700);
    edit->HandleNeeded();
    H().Pump();
  }
  void TearDown() override {
    edit.reset();
    form.reset();
    UiTest::TearDown();
  }
  // The control's size; its client area is 17 pixels smaller each way (the scroll-bar panels).
  void SetSize(platform::Integer width, platform::Integer height) { edit->SetBounds(0, 0, width, height); }
  // The whole client area repainted now at `zoom`; the back buffer.
  const platform::TBitmap& PaintAtZoom(float zoom) {
    edit->ViewProperty().SetZoomPercent(zoom);
    H().Pump();
    // The zoom moved the bars, which shows the scroll hint for a while: let it run out.
    while (edit->ScrollHintTicks() > 0) edit->ScrollHintTick();
    edit->UpdateRect(edit->GetClientRect());
    return *edit->BackBuffer();
  }
  static std::string SamplePath() { return zt::source_paths::SampleDocument(); }
  // `rtf` read into the main editor in place of what it held, laid out and paginated; false when
  // the reader refused it.
  bool LoadRtf(const std::string& rtf) {
    platform::TMemoryStream stream;
    stream.WriteBuffer(rtf.data(), static_cast<platform::Integer>(rtf.size()));
    stream.SetPosition(0);
    TZentrovaEdit& main = *edit->ZentrovaEdit();
    main.Clear();
    const bool read = main.LoadRTFFromStream(stream);
    main.Format();
    H().Pump();
    return read;
  }
  // Messages numbered `msg` that reach the editor's window while the queue is pumped.
  int PumpCounting(platform::UINT msg) {
    int count = 0;
    platform::SetMessageWatcher([&](platform::TControl* control, const platform::TMessage& m) {
      if (control == edit.get() && m.Msg == msg) ++count;
    });
    H().Pump();
    platform::SetMessageWatcher(nullptr);
    return count;
  }
  // The messages posted to the editor's window, pumped: "number wParam lParam".
  std::vector<std::string> PumpPosted(platform::UINT from, platform::UINT to) {
    std::vector<std::string> seen;
    platform::SetMessageWatcher([&](platform::TControl* control, const platform::TMessage& m) {
      if (control == edit.get() && m.Msg >= from && m.Msg <= to)
        seen.push_back(std::to_string(m.Msg) + " " + std::to_string(m.WParam) + " " + std::to_string(m.LParam));
    });
    H().Pump();
    platform::SetMessageWatcher(nullptr);
    return seen;
  }

  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<TNimbaraEdit> edit;
};

}  // namespace nmb::test
