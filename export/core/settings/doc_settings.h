// A component that shares page settings, preferences, document information, background and
// measurement unit among engines. Linking an engine copies every shared setting into it; a
// later change of a shared setting reaches each linked engine that still carries the old value,
// so an engine given a value of its own keeps it.
#pragma once

#include <memory>
#include <vector>

#include "export/core/settings/page_settings.h"
#include "export/core/settings/preferences.h"
#include "export/core/support/base_component.h"
#include "platform/graphics/picture.h"

namespace ox {

class ToxCustomDocumentEngine;

class ToxDocSettings : public ToxBaseComponent {
 public:
  explicit ToxDocSettings(platform::TComponent* AOwner = nullptr);
  // Linked engines are told (they forget this component); they are not freed.
  ~ToxDocSettings() override;

  // Appends the engine and copies into it, through its own setters: BackgroundColor,
  // BackgroundImage, BackgroundImageDisplayType, DocInfo, Page, Preferences, MeasurementUnit.
  void AddEngine(ToxCustomDocumentEngine* engine);
  void RemoveEngine(ToxCustomDocumentEngine* engine);
  const std::vector<ToxCustomDocumentEngine*>& Engines() const { return engines_; }

  TColor BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(TColor value);
  platform::TPicture& BackgroundImage() { return backgroundImage_; }
  // Given to every linked engine, whatever it holds, then copied.
  void SetBackgroundImage(const platform::TPicture& value);
  ToxBackgroundDisplayType BackgroundImageDisplayType() const { return displayType_; }
  void SetBackgroundImageDisplayType(ToxBackgroundDisplayType value);
  ToxUnitType MeasurementUnit() const { return unit_; }
  // Linked engines on the old unit switch too; the shared Page then shows lengths in the unit.
  void SetMeasurementUnit(ToxUnitType value);

  ToxDocInfo& DocInfo() { return docInfo_; }
  ToxPageSettings& Page() { return page_; }
  ToxPreferences& Preferences() { return preferences_; }

 private:
  std::vector<ToxCustomDocumentEngine*> engines_;
  TColor backgroundColor_ = platform::clWhite;
  platform::TPicture backgroundImage_;
  ToxBackgroundDisplayType displayType_ = dtCenter;
  ToxUnitType unit_ = muPixels;
  ToxDocInfo docInfo_{this};
  ToxPageSettings page_{this};
  ToxPreferences preferences_{this};
};

}  // namespace ox
