// The setup dialogs of the metafile and bitmap engines, on the shared graphics dialog:
// - WMF and EMF: no page of their own (Quality & Scaling is not listed).
// - BMP and GIF: Quality & Scaling edits the engine's PixelFormat and Monochrome.
// - JPEG: as BMP, plus "Progressive Encoding" and "Quality:" (the whole number typed; the
//   engine keeps it within 1 .. 100, and no number is a conversion error that keeps the dialog
//   open).
// OK stores the engine's own settings first, then what the graphics dialog stores.
#pragma once

#include "export/formats/graphics/graphics_dlg.h"
#include "export/formats/graphics/metafile_engines.h"
#include "export/formats/graphics/raster_engines.h"

namespace ox {

// WMF and EMF: the shared dialog without the Quality & Scaling page.
class ToxMetafileEngineDlg : public ToxGraphicsDlg {
 public:
  using ToxGraphicsDlg::ToxGraphicsDlg;
  void FormCreate() override;
};

class ToxWMFEngineDlg : public ToxMetafileEngineDlg {
 public:
  explicit ToxWMFEngineDlg(platform::TComponent* AOwner = nullptr);
  void LoadCaptions() override;
};

class ToxEMFEngineDlg : public ToxMetafileEngineDlg {
 public:
  explicit ToxEMFEngineDlg(platform::TComponent* AOwner = nullptr);
  void LoadCaptions() override;
};

// The bitmap engines E (BMP, GIF, JPEG): the Quality & Scaling page listed, with E's
// PixelFormat and Monochrome.
template <typename E>
class ToxBitmapEngineDlg : public ToxGraphicsDlg {
 public:
  using ToxGraphicsDlg::ToxGraphicsDlg;
  void FormCreate() override {
    ToxGraphicsDlg::FormCreate();
    ListQualityScalingPage();
  }

 protected:
  E* BitmapEngine() const { return dynamic_cast<E*>(Engine()); }
  void FormShow() override {
    if (E* engine = BitmapEngine()) {
      SelectByData(*cbxPixelFormat, engine->PixelFormat());
      chkMonochrome->SetChecked(engine->Monochrome());
    }
    ToxGraphicsDlg::FormShow();
  }
  void OKClick() override {
    if (E* engine = BitmapEngine()) StoreEngineSettings(*engine);
    ToxGraphicsDlg::OKClick();
  }
  // What OK stores of the engine's own settings, before the graphics settings.
  virtual void StoreEngineSettings(E& engine) {
    engine.SetPixelFormat(static_cast<platform::TPixelFormat>(SelectedData(*cbxPixelFormat, engine.PixelFormat())));
    engine.SetMonochrome(chkMonochrome->Checked());
  }
};

class ToxBMPEngineDlg : public ToxBitmapEngineDlg<ToxBMPEngine> {
 public:
  explicit ToxBMPEngineDlg(platform::TComponent* AOwner = nullptr);
  void LoadCaptions() override;
};

class ToxGIFEngineDlg : public ToxBitmapEngineDlg<ToxGIFEngine> {
 public:
  explicit ToxGIFEngineDlg(platform::TComponent* AOwner = nullptr);
  void LoadCaptions() override;
};

class ToxJPEGEngineDlg : public ToxBitmapEngineDlg<ToxJPEGEngine> {
 public:
  explicit ToxJPEGEngineDlg(platform::TComponent* AOwner = nullptr);
  void LoadCaptions() override;

 protected:
  void FormShow() override;
  void StoreEngineSettings(ToxJPEGEngine& engine) override;

  platform::TCheckBox* chkProgressiveEncoding;
  platform::TLabel* lblQuality;
  platform::TEdit* edtQuality;
};

}  // namespace ox
