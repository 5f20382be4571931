// The preview of a setup dialog's background picture: a sizeable tool window, centred on the
// screen, showing the picture in a panel with a 5-pixel border in the window colour; the
// picture is centred and stretched to the panel's inside.
#pragma once

#include "platform/graphics/picture.h"
#include "platform/ui/forms.h"
#include "platform/ui/std_image.h"
#include "platform/ui/std_panels.h"

namespace ox {

class ToxImgPrvwDlg : public platform::TForm {
 public:
  static constexpr platform::Integer kBorder = 5;

  explicit ToxImgPrvwDlg(platform::TComponent* AOwner = nullptr);
  // Copies `picture` in and sizes the window to it plus the border on each side.
  void ShowPicture(const platform::TPicture& picture);
  platform::TImage& Image() { return *imgPreview; }

 private:
  platform::TPanel* pnlPreview;
  platform::TImage* imgPreview;
};

}  // namespace ox
