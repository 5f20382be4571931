// What picture items ask of the document around them. Every container answers it (forwarding
// to its root); a document without a viewer gives no pictures by name, no folder, no jumps and
// no animation.
#pragma once

#include <memory>
#include <string>

#include "model/zt_item.h"
#include "platform/graphics/graphic.h"

namespace zt {

class TZTGraphicItemInfo;

class IZTPictureHost {
 public:
  virtual ~IZTPictureHost() = default;
  // A picture for an item saved without its picture body; nullptr when there is none.
  // Name is the item's name, or the resolved file name when asked again by file name.
  virtual std::unique_ptr<platform::TGraphic> ZTFPictureNeeded(const std::u16string& Name, const TZTTag& Tag) = 0;
  // The folder of the file the document was opened from (UTF-8, no trailing separator
  // needed); empty when unknown.
  virtual std::string DocumentFolder() { return {}; }
  // May save the picture itself for HTML: sets Location and clears DoDefault.
  virtual void HTMLSaveImage(TZTGraphicItemInfo& Item, const std::string& Path, platform::TColor BackColor,
                             std::string& Location, bool& DoDefault) {}
  virtual void DoJump(Integer ID) {}
  virtual bool AllowAnimation() { return false; }
};

}  // namespace zt
