// Reads arbitrary bytes as a skin manager in the component stream (skins, fonts, pictures and
// schemes whose indexes come from the bytes), then looks everything up and paints a horizontal
// and a vertical scroll bar with every scheme the skin holds (and one past it), in each state.
// What was read is written back; reading that again and writing it once more gives the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "pageeditor/nmb_scroll_bar.h"
#include "pageeditor/nmb_skin.h"
#include "platform/classes/class_info.h"
#include "platform/classes/component_stream.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/forms.h"
#include "platform/ui/headless_backend.h"
#include "tests/platform/component_stream_bytes.h"

using namespace platform;
using namespace nmb;

namespace {

// Lives as long as the process (the window layer's own statics go first at exit).
TForm* gForm = nullptr;
TNMBScrollBar* gBars[2] = {};

std::string Write(TComponent& component) {
  TMemoryStream out;
  WriteComponentToStream(out, component);
  return classes_test::StreamBytes(out);
}

void PaintWith(TNMBSkinManager& skins) {
  TNMBSkin* skin = skins.GetCurrentSkin();
  for (TNMBScrollBar* bar : gBars) {
    const bool horizontal = bar->Kind() == sbHorizontal;
    const Integer schemes = skin ? skin->ScrollBarSchemes(horizontal).Count() : 0;
    bar->SetSkinManager(&skins);
    for (Integer scheme = 0; scheme <= std::min<Integer>(schemes, 8); ++scheme) {
      bar->SetSkinSchemeIndex(scheme);
      TBitmap shot;
      shot.SetSize(bar->Width(), bar->Height());
      bar->PaintTo(shot.Canvas()->Handle(), 0, 0);
      bar->MouseMove({}, bar->ThumbOffs() + 2, 2);
      bar->PaintTo(shot.Canvas()->Handle(), 0, 0);
      bar->SetEnabled(false);
      bar->PaintTo(shot.Canvas()->Handle(), 0, 0);
      bar->SetEnabled(true);
    }
    bar->SetSkinManager(nullptr);
  }
}

void LookEverythingUp(TNMBSkinManager& skins) {
  for (Integer i = -1; i <= 3; ++i) {
    for (Integer d = -1; d <= 3; ++d) {
      skins.GetFont(i, d);
      skins.GetSkinElement(i, d);
      skins.GetBox(i, d);
      skins.GetTab(i, true, d);
      skins.GetTab(i, false, d);
    }
    skins.GetScrollVar(i, true);
    skins.GetScrollVar(i, false);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUiBackend(std::make_unique<THeadlessBackend>());
  RegisterClass(TNMBSkinManager::StaticClassInfo());
  gForm = new TForm;
  gForm->SetBounds(0, 0, 300, 200);
  gForm->Show();
  for (int i = 0; i < 2; ++i) {
    gBars[i] = new TNMBScrollBar(gForm);
    gBars[i]->SetKind(i == 0 ? sbHorizontal : sbVertical);
    gBars[i]->SetParent(gForm);
    gBars[i]->SetBounds(i * 40, 0, i == 0 ? 150 : 16, i == 0 ? 16 : 150);
    gBars[i]->SetMax(100);
    gBars[i]->SetPageSize(20);
    gBars[i]->HandleNeeded();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TNMBSkinManager skins;
  try {
    TStringStream in(bytes);
    ReadComponentFromStream(in, &skins, [](const std::string&, bool& handled) { handled = true; });
  } catch (const Exception&) {
    // Refused: bad stream data, a picture that does not decode, a name that is no identifier.
    return 0;
  }
  // The index from the stream, and every skin in turn.
  LookEverythingUp(skins);
  PaintWith(skins);
  for (Integer s = 0; s < std::min<Integer>(skins.Skins().Count(), 4); ++s) {
    skins.SetSkinIndex(s);
    LookEverythingUp(skins);
    PaintWith(skins);
  }
  const std::string first = Write(skins);
  TNMBSkinManager again;
  TStringStream in(first);
  ReadComponentFromStream(in, &again);
  if (Write(again) != first) __builtin_trap();
  return 0;
}
