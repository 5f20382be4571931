// The pictures stored once per document (StoreImage and the metafile processor) and referred
// to by index from image items. The entries own their pictures; an entry may be empty (a slot
// reserved for a picture that comes later, or a freed one), so indexes never shift except
// when the last entry is removed.
//
// Also the pattern bitmaps of brushes that items copied from metafiles: brushes do not own
// their pattern, so the resources keep each one until the document ends.
#pragma once

#include <memory>
#include <vector>

#include "export/core/engine_types.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"

namespace ox {

class ToxImageResources {
 public:
  Integer Count() const { return static_cast<Integer>(entries_.size()); }
  // A new entry; `resource`: the picture is to live for the whole document even when the
  // pictures of each page are freed after it (FreeGraphics).
  Integer AddGraphic(std::unique_ptr<platform::TGraphic> graphic, bool resource = false);
  // A new empty entry (a reserved slot).
  Integer AddEmpty() { return AddGraphic(nullptr); }
  // Replaces the picture of an existing entry; nothing outside the list.
  void SetGraphic(Integer index, std::unique_ptr<platform::TGraphic> graphic);
  // Removes the last entry (nothing for an empty list).
  void RemoveLast();
  // The picture at `index`; null outside the list and for an empty entry.
  platform::TGraphic* Graphic(Integer index) const;
  // Frees every stored picture but those added as resources; the entries stay, empty.
  void FreeGraphics();
  // Keeps a brush pattern until the resources go; the bitmap to point brushes at.
  platform::TBitmap* KeepPattern(std::unique_ptr<platform::TBitmap> pattern);

 private:
  struct Entry {
    std::unique_ptr<platform::TGraphic> graphic;
    bool resource = false;
  };
  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<platform::TBitmap>> patterns_;
};

}  // namespace ox
