/*
 * Builds a form whose client-aligned panel holds an image, and copies a picture into it on
 * request. ShowPicture sizes the image and the form to the picture; from then on the panel's
 * resize handler refits the image.
 */
#include "export/core/dialogs/image_preview_dlg.h"

namespace ox {

ToxImgPrvwDlg::ToxImgPrvwDlg(platform::TComponent* AOwner) : platform::TForm(AOwner) {
  SetName("oxImgPrvwDlg");
  SetCaption(u"Preview");
  SetBorderStyle(platform::bsSizeToolWin);
  SetPosition(platform::poScreenCenter);
  pnlPreview = new platform::TPanel(this);
  pnlPreview->SetName("pnlPreview");
  pnlPreview->SetParent(this);
  pnlPreview->SetBevelOuter(platform::bvNone);
  pnlPreview->SetColor(platform::clWindow);
  pnlPreview->SetAlign(platform::alClient);
  imgPreview = new platform::TImage(this);
  imgPreview->SetName("imgPreview");
  imgPreview->SetParent(pnlPreview);
  imgPreview->SetCenter(true);
  imgPreview->SetStretch(true);
  // The border stays when the user resizes the window.
  pnlPreview->OnResize = [this](platform::TObject*) {
    // The border comes off twice because the image also starts one border in: a client width of
    // 210 leaves 200.
    imgPreview->SetBounds(kBorder, kBorder, pnlPreview->ClientWidth() - 2 * kBorder,
                          pnlPreview->ClientHeight() - 2 * kBorder);
  };
}

void ToxImgPrvwDlg::ShowPicture(const platform::TPicture& picture) {
  imgPreview->Picture().Assign(picture);
  imgPreview->SetBounds(kBorder, kBorder, picture.Width(), picture.Height());
  // A 200 by 100 picture gives a form of 210 by 110 at its present position.
  SetBounds(Left(), Top(), picture.Width() + 2 * kBorder, picture.Height() + 2 * kBorder);
}

}  // namespace ox
