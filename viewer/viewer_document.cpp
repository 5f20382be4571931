// The viewer's native-format loading and saving (the document reads and writes, the viewer
// adds its colour, layout and background; a loaded background counts as a changed picture) and
// its text search.
#include "viewer/viewer.h"

#include "foundation/text/item_text.h"
#include "layout/text_search.h"

namespace zt {

bool TCustomZentrova::LoadZTF(const std::string& fileName) {
  platform::TColor color = Color();
  TZTLayoutInfo layout;
  const bool ok = ZTData->LoadZTF(fileName, color, Background.get(), &layout);
  if (layout.Loaded) ApplyLayoutInfo(layout);
  SetColor(color);
  DoOnBackBitmapChange();
  return ok;
}

bool TCustomZentrova::LoadZTFFromStream(platform::TStream& stream) {
  platform::TColor color = Color();
  TZTLayoutInfo layout;
  const bool ok = ZTData->LoadZTFFromStream(stream, color, Background.get(), &layout);
  if (layout.Loaded) ApplyLayoutInfo(layout);
  SetColor(color);
  DoOnBackBitmapChange();
  return ok;
}

bool TCustomZentrova::InsertZTFFromStream(platform::TStream& stream, Integer index) {
  platform::TColor color = Color();
  const bool ok = ZTData->InsertZTFFromStream(stream, index, color, Background.get(), nullptr, false);
  SetColor(color);
  DoOnBackBitmapChange();
  return ok;
}

bool TCustomZentrova::AppendZTFFromStream(platform::TStream& stream, Integer paraNo) {
  platform::TColor color = Color();
  const bool ok = ZTData->AppendZTFFromStream(stream, paraNo, color, Background.get());
  SetColor(color);
  DoOnBackBitmapChange();
  return ok;
}

bool TCustomZentrova::SaveZTF(const std::string& fileName, bool selectionOnly) {
  std::unique_ptr<TZTLayoutInfo> layout = CreateLayoutInfo();
  return ZTData->SaveZTF(fileName, selectionOnly, Color(), Background.get(), layout.get(), true);
}

bool TCustomZentrova::SaveZTFToStream(platform::TStream& stream, bool selectionOnly) {
  std::unique_ptr<TZTLayoutInfo> layout = CreateLayoutInfo();
  return ZTData->SaveZTFToStream(stream, selectionOnly, Color(), Background.get(), layout.get(), true);
}

IZTRTFReadProperties* TCustomZentrova::RTFReadProperties() {
  if (!FRTFReadProperties) {
    if (TZTRTFReadPropertiesClass make = GetRTFReadPropertiesClass()) FRTFReadProperties = make();
  }
  return FRTFReadProperties.get();
}

void TCustomZentrova::SetRTFReadProperties(const IZTRTFReadProperties* value) {
  if (!value) {
    FRTFReadProperties.reset();
    return;
  }
  if (IZTRTFReadProperties* own = RTFReadProperties(); own && own != value) own->AssignSettings(*value);
}

bool TCustomZentrova::LoadRTF(const std::string& fileName) {
  try {
    RTFReadProperties();
    return ZTData->LoadRTF(fileName) == rtf_ec_OK;
  } catch (...) {
    return false;
  }
}

bool TCustomZentrova::LoadRTFFromStream(platform::TStream& stream) {
  try {
    RTFReadProperties();
    return ZTData->LoadRTFFromStream(stream) == rtf_ec_OK;
  } catch (...) {
    return false;
  }
}

namespace {
bool Search(TCustomZentrova& viewer, const std::string& raw, bool unicode, TZTSearchOptions o) {
  return SearchTextR(*viewer.ZTData, o.Contains(ztsroDown), o.Contains(ztsroMatchCase), o.Contains(ztsroWholeWord),
                     o.Contains(ztsroFromStart), unicode, o.Contains(ztsroMultiItem), o.Contains(ztsroSmartStart),
                     raw);
}
}  // namespace

bool TCustomZentrova::SearchTextA(const std::string& s, TZTSearchOptions options) {
  return Search(*this, s, false, options);
}

bool TCustomZentrova::SearchTextW(const std::u16string& s, TZTSearchOptions options) {
  return Search(*this, UnicodeToRaw(s), true, options);
}

}  // namespace zt
