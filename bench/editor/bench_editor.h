// The editor benchmarks' setting: a style sheet of one Unicode Arial 10 text style (the installed
// Liberation face) and one paragraph style, and an editor control on it 622 pixels wide (a text
// width of 600 inside the margins and the border) in a shown headless window.
#pragma once

#include <memory>

#include "editor/zentrova_edit.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "platform/ui/forms.h"
#include "platform/ui/headless_backend.h"

namespace zt::bench {

inline void UseBenchStyles(TZTStyle& sheet) {
  sheet.TextStyles()->Clear();
  TFontInfo* font = sheet.TextStyles()->Add();
  font->SetFontName("Arial");
  font->SetSize(10);
  font->SetUnicode(true);
  sheet.ParaStyles()->Clear();
  sheet.ParaStyles()->Add();
}

class TBenchEditControl {
 public:
  TBenchEditControl() {
    platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
    UseBenchStyles(sheet);
    form = std::make_unique<platform::TForm>();
    form->SetBounds(0, 0, 700, 500);
    form->Show();
    edit = std::make_unique<TZentrovaEdit>();
    edit->SetStyle(&sheet);
    edit->SetParent(form.get());
    edit->SetBounds(0, 0, 622, 400);
    edit->HandleNeeded();
  }

  TZTStyle sheet;
  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<TZentrovaEdit> edit;
};

}  // namespace zt::bench
