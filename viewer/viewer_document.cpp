// The viewer's native-format loading and saving (the document reads and writes, the viewer
// adds its colour, layout and background; a loaded background counts as a changed picture) and
// its text search; loading a stream of any of the three kinds.
#include "viewer/viewer.h"

#include <algorithm>

#include "foundation/text/item_text.h"
#include "layout/text_search.h"

namespace zt {

// The current colour goes in as the starting value, and whatever color holds after the call is set
// on the viewer. Colour and background are refreshed even when loading fails, so a false result
// does not mean an unchanged viewer. Layout is applied only when the loader marked it as Loaded.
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

// Takes no layout from the stream (null is passed), so the viewer keeps its own while content is
// inserted at index. Colour and background still go through the document as in a full load.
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
  // The local pointer owns the layout snapshot and has to outlive the save call, which gets only a
  // raw pointer to it.
  std::unique_ptr<TZTLayoutInfo> layout = CreateLayoutInfo();
  return ZTData->SaveZTF(fileName, selectionOnly, Color(), Background.get(), layout.get(), true);
}

bool TCustomZentrova::SaveZTFToStream(platform::TStream& stream, bool selectionOnly) {
  std::unique_ptr<TZTLayoutInfo> layout = CreateLayoutInfo();
  return ZTData->SaveZTFToStream(stream, selectionOnly, Color(), Background.get(), layout.get(), true);
}

// Made on first use by the registered factory and kept from then on. With no factory registered
// the result is null, and the next call tries again.
IZTRTFReadProperties* TCustomZentrova::RTFReadProperties() {
  if (!FRTFReadProperties) {
    if (TZTRTFReadPropertiesClass make = GetRTFReadPropertiesClass()) FRTFReadProperties = make();
  }
  return FRTFReadProperties.get();
}

// Copies the settings and never keeps value itself. Null drops the viewer's own object, so the
// next RTFReadProperties call makes a fresh one; passing that own object changes nothing.
void TCustomZentrova::SetRTFReadProperties(const IZTRTFReadProperties* value) {
  if (!value) {
    FRTFReadProperties.reset();
    return;
  }
  if (IZTRTFReadProperties* own = RTFReadProperties(); own && own != value) own->AssignSettings(*value);
}

bool TCustomZentrova::LoadRTF(const std::string& fileName) {
  try {
    // Called only so that the properties object exists before reading starts; the result is not
    // needed here.
    RTFReadProperties();
    return ZTData->LoadRTF(fileName) == rtf_ec_OK;
  } catch (...) {
    // An exception counts as a failed load. Nothing is cleared here, so a caller that goes on to
    // another format has to call Clear first, as LoadFromStream does.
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

bool TCustomZentrova::LoadFromStream(platform::TStream& stream, TZTYesNoAuto isTextUnicode) {
  Clear();
  const platform::Int64 start = stream.Position();
  if (LoadZTFFromStream(stream)) return true;
  // Everything below reads from where the native-format test started, not from the stream's
  // beginning: the RTF test and the RTF load see the same bytes, and so does the text.
  stream.SetPosition(start);
  Clear();
  // Counts only the bytes from start on: size 100 with start 40 gives 60. A position past the end
  // gives 0 instead of a negative length.
  const platform::Int64 size = std::max<platform::Int64>(stream.Size() - start, 0);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (size > 0) stream.ReadBuffer(bytes.data(), size);
  // Needs at least one byte after the five-character signature. ReadBuffer has moved the position,
  // so it is set back before the RTF load.
  if (bytes.size() > 5 && bytes.compare(0, 5, "{\\rtf") == 0) {
    stream.SetPosition(start);
    if (LoadRTFFromStream(stream)) return true;
    Clear();
  }
  // A buffer of nothing but zero bytes is loaded as empty text.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; })) bytes.clear();
  // An explicit yes skips detection; in auto mode only a definite ztutUnicode answer counts, and
  // other answers load the bytes as ANSI.
  const bool unicode = isTextUnicode == ztynaYes || (isTextUnicode == ztynaAuto && TestStringUnicode(bytes) == ztutUnicode);
  if (unicode)
    ZTData->AddTextNLWRaw(bytes, 0, 0, 0, false);
  else
    ZTData->AddTextNLA(bytes, 0, 0, 0);
  return false;  // True only for a native-format or RTF document
}

namespace {
// Turns the option set into the positional flags of SearchTextR. raw must already be in the
// encoding that unicode announces, which the two callers below see to.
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
