// A page-layout editor whose main document starts as one line of text: the tests add items,
// lay the document out at a zoom and repaint the whole client area into the back buffer.
#pragma once

#include <string>

#include "tests/pageeditor/nimbara_fixture.h"

namespace nmb::test {

class SmallDocTest : public NimbaraTest {
 protected:
  explicit SmallDocTest(std::u16string firstLine) : firstLine_(std::move(firstLine)) {}
  void SetUp() override {
    NimbaraTest::SetUp();
    Main().Clear();
    Main().AddNL(firstLine_, 0, 0);
  }
  zt::TZentrovaEdit& Main() { return *edit->ZentrovaEdit(); }
  void Ready(float zoom = 100) {
    Main().Format();
    edit->Format();
    edit->ViewProperty().SetZoomPercent(zoom);
    H().Pump();
  }
  platform::TBitmap& PaintAll() {
    edit->UpdateRect(edit->GetClientRect());
    return *edit->BackBuffer();
  }

 private:
  std::u16string firstLine_;
};

}  // namespace nmb::test
