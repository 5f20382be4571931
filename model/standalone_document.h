// A top-level document that owns its style sheet, document parameters and properties and
// answers the native-format settings a viewer would: for programs that build, load or save
// documents without a viewer (generators, converters, the demo's loader).
#pragma once

#include <memory>

#include "foundation/styles/zt_style.h"
#include "model/doc_parameters.h"
#include "model/zt_data.h"
#include "platform/rtl/string_list.h"

namespace zt {

// The native-format options of a new viewer: picture and control bodies, binary form,
// document properties saved and loaded.
inline constexpr TZTFOptions ZTViewerDefaultZTFOptions{ztfoSavePicturesBody, ztfoSaveControlsBody, ztfoSaveBinary,
                                                       ztfoSaveDocProperties, ztfoLoadDocProperties};

class TZTStandaloneDocument : public TCustomZTData {
 public:
  // The viewer's flags and options; a style sheet with the default styles.
  TZTStandaloneDocument();
  ~TZTStandaloneDocument() override;

  TZTStyle& Style() { return *style_; }
  // Created on first use.
  TZTDocParameters& DocParameters() { return *GetDocParameters(true); }
  platform::TStringList& DocProperties() { return docProperties_; }

  TZTFlags GetFlags() const override { return flags_; }
  void SetFlags(TZTFlags value) override { flags_ = value; }
  TZTStyle* GetZTStyle() override { return style_.get(); }
  TZTOptions GetOptions() override { return options_; }
  void SetOptions(TZTOptions value) override { options_ = value; }
  TZTFOptions GetZTFOptions() override { return ztfOptions_; }
  void SetZTFOptions(TZTFOptions value) override { ztfOptions_ = value; }
  TZTRTFOptions GetRTFOptions() override { return rtfOptions_; }
  void SetRTFOptions(TZTRTFOptions value) override { rtfOptions_ = value; }
  TZTFWarnings GetZTFWarnings() override { return ztfWarnings_; }
  void SetZTFWarnings(TZTFWarnings value) override { ztfWarnings_ = value; }
  TZTDocParameters* GetDocParameters(bool allowCreate) override;
  platform::TStringList* GetDocProperties() override { return &docProperties_; }

 private:
  std::unique_ptr<TZTStyle> style_;
  std::unique_ptr<TZTDocParameters> docParameters_;
  platform::TStringList docProperties_;
  TZTFlags flags_;
  TZTOptions options_ = 0x9FC25;
  TZTFOptions ztfOptions_ = ZTViewerDefaultZTFOptions;
  TZTRTFOptions rtfOptions_ = 0xE;
  TZTFWarnings ztfWarnings_;
};

}  // namespace zt
