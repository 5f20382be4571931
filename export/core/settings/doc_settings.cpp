/*
 * Keeps one set of document defaults and passes it to the engines registered with it. An engine
 * receives the stored values when it joins; later the colour, display type and unit setters skip
 * engines whose value has departed from the shared one. The engines are not owned: destruction
 * detaches them.
 */
#include "export/core/settings/doc_settings.h"

#include <algorithm>

#include "export/core/engine/document_engine.h"
#include "export/core/support/doc_utils.h"

namespace ox {

ToxDocSettings::ToxDocSettings(platform::TComponent* AOwner) : ToxBaseComponent(AOwner) {}

ToxDocSettings::~ToxDocSettings() {
  // Copied: each engine removes itself from the list while it forgets this component.
  const std::vector<ToxCustomDocumentEngine*> engines = engines_;
  for (ToxCustomDocumentEngine* engine : engines) engine->SetSettings(nullptr);
}

void ToxDocSettings::AddEngine(ToxCustomDocumentEngine* engine) {
  engines_.push_back(engine);
  engine->SetBackgroundColor(backgroundColor_);
  engine->SetBackgroundImage(backgroundImage_);
  engine->SetBackgroundImageDisplayType(displayType_);
  engine->SetDocInfo(docInfo_);
  engine->SetPage(page_);
  engine->SetPreferences(preferences_);
  engine->SetMeasurementUnit(unit_);
}

void ToxDocSettings::RemoveEngine(ToxCustomDocumentEngine* engine) {
  // Takes out repeated entries too; an engine that is not listed changes nothing.
  engines_.erase(std::remove(engines_.begin(), engines_.end(), engine), engines_.end());
}

void ToxDocSettings::SetBackgroundColor(TColor value) {
  // Engines are compared with the old default, so the field is updated after the loop. With white
  // shared, one engine on white and one on red, setting blue changes the first and leaves the red
  // one alone.
  for (ToxCustomDocumentEngine* engine : engines_)
    if (engine->BackgroundColor() == backgroundColor_) engine->SetBackgroundColor(value);
  backgroundColor_ = value;
}

void ToxDocSettings::SetBackgroundImage(const platform::TPicture& value) {
  for (ToxCustomDocumentEngine* engine : engines_) engine->SetBackgroundImage(value);
  backgroundImage_.Assign(value);
}

void ToxDocSettings::SetBackgroundImageDisplayType(ToxBackgroundDisplayType value) {
  for (ToxCustomDocumentEngine* engine : engines_)
    if (engine->BackgroundImageDisplayType() == displayType_) engine->SetBackgroundImageDisplayType(value);
  displayType_ = value;
}

void ToxDocSettings::SetMeasurementUnit(ToxUnitType value) {
  for (ToxCustomDocumentEngine* engine : engines_)
    if (engine->MeasurementUnit() == unit_) engine->SetMeasurementUnit(value);
  unit_ = value;
  page_.SetNativeFactor(GetConversionFactor(value));
}

}  // namespace ox
