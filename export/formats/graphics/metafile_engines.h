// The engines that write each rendered page as one metafile file: a placeable Windows metafile
// (WMF engine, "wmf") or an enhanced metafile (EMF engine, "emf"). The page's own metafile is
// written as it is, or stretched into one of the scaled size when ScaleX or ScaleY is not 1.
#pragma once

#include "export/formats/graphics/graphics_engine.h"

namespace ox {

class ToxMetafileEngine : public ToxCustomGraphicsEngine {
 public:
  explicit ToxMetafileEngine(platform::TComponent* AOwner = nullptr);

  // The written form: enhanced when true, placeable Windows metafile when false.
  bool Enhanced() const { return enhanced_; }

 protected:
  void SetEnhanced(bool value) { enhanced_ = value; }
  void FinishPage() override;

 private:
  bool enhanced_ = true;
};

class ToxWMFEngine : public ToxMetafileEngine {
 public:
  explicit ToxWMFEngine(platform::TComponent* AOwner = nullptr);

 protected:
  // Shows the engine's own setup dialog (ToxWMFEngineDlg).
  platform::TModalResult ExecuteSetupDialog() override;
};

class ToxEMFEngine : public ToxMetafileEngine {
 public:
  explicit ToxEMFEngine(platform::TComponent* AOwner = nullptr);

 protected:
  // Shows the engine's own setup dialog (ToxEMFEngineDlg).
  platform::TModalResult ExecuteSetupDialog() override;
};

}  // namespace ox
