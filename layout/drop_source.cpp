/*
 * Serves a dragged selection as clipboard payloads from one of three sources: a single stored
 * payload, the live document, or copies kept after detaching. Formats lists what the current
 * source offers, GetData checks a request against that list, and GetFormatStream makes or looks up
 * the bytes. A stored payload takes precedence until it is fetched. DetachFromDocument switches
 * from the document to the copies, so it has to collect them first.
 */
#include "layout/drop_source.h"

#include <exception>

#include "foundation/clipboard_formats.h"
#include "layout/selection_copy.h"
#include "layout/selection.h"
#include "model/document_interchange.h"
#include "platform/graphics/graphic.h"
#include "platform/ui/ui_clipboard.h"

namespace zt {
namespace {

// The clipboard form of the selected picture: its format (0 when none) and bytes.
platform::TClipboardFormat PictureForm(TCustomZTFormattedData& data, std::string* bytes) {
  const platform::TGraphic* graphic = GetSelectedImage(data);
  if (!graphic) return 0;
  platform::TClipboardFormat format = 0;
  std::string out;
  // A picture that cannot be converted counts as no picture, so the other formats are still
  // offered.
  try {
    if (!platform::GraphicClipboardForm(*graphic, format, out)) return 0;
  } catch (const std::exception&) {
    return 0;
  }
  // Callers that need only the format pass null for bytes.
  if (bytes) *bytes = std::move(out);
  return format;
}

// The clipboard form's format without making the bytes.
platform::TClipboardFormat PictureFormat(TCustomZTFormattedData& data) {
  const platform::TGraphic* graphic = GetSelectedImage(data);
  if (!graphic || graphic->Empty()) return 0;
  // A metafile is really converted here, so a failed conversion is not offered; other graphics are
  // taken as CF_DIB without that cost.
  if (graphic->ClassName() == "TMetafile") return PictureForm(data, nullptr);
  return platform::CF_DIB;
}

}  // namespace

std::unique_ptr<TZTDropSource> TZTDropSource::Create(TCustomZTFormattedData& data, platform::TColor color,
                                                     TZTBackground* background) {
  return std::make_unique<TZTDropSource>(data, color, background);
}

// The background is not owned, and it is used until DetachFromDocument clears the pointer.
TZTDropSource::TZTDropSource(TCustomZTFormattedData& data, platform::TColor color, TZTBackground* background)
    : FData(&data), FColor(color), FBackground(background) {}

void TZTDropSource::Release() {
  // The count starts at 1, so one AddRef needs two Release calls to free the object. Once
  // references are counted, no unique_ptr may own it as well.
  if (--FRefCount <= 0) delete this;
}

void TZTDropSource::DetachFromDocument(bool keepPayloads) {
  if (!FData) return;
  std::vector<std::pair<platform::TClipboardFormat, std::string>> kept;
  if (keepPayloads) {
    // Runs while FData is still set, since the list and the payloads are both read from the
    // document. A payload that throws is left out and the rest are kept.
    for (platform::TClipboardFormat f : Formats()) {
      try {
        if (std::optional<std::string> bytes = GetFormatStream(f)) kept.emplace_back(f, std::move(*bytes));
      } catch (const std::exception&) {
      }
    }
  }
  FData = nullptr;
  FBackground = nullptr;
  FKept = std::move(kept);
}

std::vector<platform::TClipboardFormat> TZTDropSource::Formats() const {
  if (FMedium) return {FMediumFormat};
  std::vector<platform::TClipboardFormat> formats;
  if (!FData) {
    for (const auto& kept : FKept) formats.push_back(kept.first);
    return formats;
  }
  // A selection deleted since the drag began leaves nothing to give.
  if (!SelectionExists(*FData, false, true)) return formats;
  formats.push_back(ClipboardFormatZTF());
  // RTF and plain text come from the writers of the document interchange.
  if (GetZTDocumentInterchange())
    formats.insert(formats.end(), {ClipboardFormatRTF(), platform::CF_TEXT, platform::CF_UNICODETEXT});
  if (platform::TClipboardFormat picture = PictureFormat(*FData)) formats.push_back(picture);
  return formats;
}

bool TZTDropSource::CanProvideFormat(platform::TClipboardFormat format) const {
  if (format == 0) return false;
  for (platform::TClipboardFormat f : Formats())
    if (f == format) return true;
  return false;
}

std::optional<std::string> TZTDropSource::GetFormatStream(platform::TClipboardFormat format) const {
  // Neither the stored payload nor the offered list is consulted here; GetData does both before
  // calling.
  if (!FData) {
    for (const auto& kept : FKept)
      if (kept.first == format) return kept.second;
    return std::nullopt;
  }
  TCustomZTFormattedData& data = *FData;
  if (format == ClipboardFormatZTF()) return ZTFClipboardPayload(data, FColor, FBackground);
  if (format == ClipboardFormatRTF()) return RTFClipboardPayload(data, FColor, FBackground);
  // Clipboard text is zero-terminated: one byte for CF_TEXT, a two-byte UTF-16 unit for
  // CF_UNICODETEXT.
  if (format == platform::CF_TEXT) return GetSelTextR(data, false) + std::string(1, '\0');
  if (format == platform::CF_UNICODETEXT) return GetSelTextR(data, true) + std::string(2, '\0');
  std::string bytes;
  // The picture has a single clipboard form; a request for another format fails the comparison.
  if (format != 0 && PictureForm(data, &bytes) == format) return bytes;
  return std::nullopt;
}

std::optional<std::string> TZTDropSource::GetData(platform::TClipboardFormat format) const {
  if (FMedium) {
    if (format != FMediumFormat) return std::nullopt;
    std::optional<std::string> kept = std::move(FMedium);
    // Moving out of an optional leaves it engaged, so without the reset HasStoredData would stay
    // true and the next call would hand out a moved-from string.
    FMedium.reset();
    return kept;
  }
  if (!CanProvideFormat(format)) return std::nullopt;
  return GetFormatStream(format);
}

bool TZTDropSource::StoreData(platform::TClipboardFormat format) {
  // Cleared first, or GetData would answer from the old payload instead of the source behind it.
  // When the new format cannot be given, the old payload is gone too.
  FMedium.reset();
  std::optional<std::string> payload = GetData(format);
  if (!payload) return false;
  FMedium = std::move(payload);
  FMediumFormat = format;
  return true;
}

}  // namespace zt
