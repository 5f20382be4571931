// TZTDropSource: the data object and drop source of a drag that starts in a viewer. It offers
// the selection of its document, in this order and only in the formats it can really give:
// "Zentrova Format", "Rich Text Format", CF_TEXT and CF_UNICODETEXT (these three only while the
// document interchange's writers are installed), then the single selected picture in its clipboard form (CF_DIB for a bitmap,
// CF_ENHMETAFILE for a metafile). Each payload is made when asked for, from the selection as it
// is then; a selection that is gone offers nothing.
//
// StoreData keeps one payload before the editor deletes a moved selection; while it waits the
// object offers and answers that format alone, and the first GetData hands it out.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layout/formatted_data.h"
#include "platform/ui/drag_drop.h"

namespace zt {

class TZTBackground;

class TZTDropSource;
using TZTDropSourceClass = std::unique_ptr<TZTDropSource> (*)(TCustomZTFormattedData& data, platform::TColor color,
                                                             TZTBackground* background);

class TZTDropSource : public platform::TDataObject, public platform::TDropSource {
 public:
  // The document stays alive while the drag runs; color and background go into the native
  // format and RTF payloads.
  TZTDropSource(TCustomZTFormattedData& data, platform::TColor color, TZTBackground* background);

  std::vector<platform::TClipboardFormat> Formats() const override;
  std::optional<std::string> GetData(platform::TClipboardFormat format) const override;

  // Keeps the format's payload; false (nothing kept) when the format cannot be given.
  bool StoreData(platform::TClipboardFormat format);
  bool HasStoredData() const { return FMedium.has_value(); }

  // The payload of one format now; nothing for a format it does not offer.
  std::optional<std::string> GetFormatStream(platform::TClipboardFormat format) const;
  bool CanProvideFormat(platform::TClipboardFormat format) const;

  // The default class.
  static std::unique_ptr<TZTDropSource> Create(TCustomZTFormattedData& data, platform::TColor color,
                                               TZTBackground* background);

  // Counted references: the document that started the drag holds the first, a drop target
  // another while a drag is over it; the last Release frees the object.
  void AddRef() { ++FRefCount; }
  void Release();
  bool Shared() const { return FRefCount > 1; }
  // The document goes while a target still holds the object: the payloads of what it offers
  // now are kept and served from then on (with keepPayloads; else it offers nothing more).
  void DetachFromDocument(bool keepPayloads);
  // The document it came from is gone (or the drag it served is over).
  bool Detached() const { return !FData; }

 private:
  TCustomZTFormattedData* FData;
  std::vector<std::pair<platform::TClipboardFormat, std::string>> FKept;  // once detached
  int FRefCount = 1;
  platform::TColor FColor;
  TZTBackground* FBackground;
  platform::TClipboardFormat FMediumFormat = 0;
  mutable std::optional<std::string> FMedium;  // handed out by the first GetData of its format
};

}  // namespace zt
