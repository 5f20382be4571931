// The holders of page items: a band (header, footer, watermark, stamp: it lives for the whole
// document) and a page (its own copy of the page settings, in pixels). Both keep every item but
// plain text items in DocumentItems, in the order made, and plain text items apart in
// TextItems when the engine sorts text. A list shares its items: an item lives while a list
// or a writer holds it (a table that runs over several pages is on each of them).
//
// Also the saved drawing state of an engine.
#pragma once

#include "export/core/items/page_items.h"
#include "export/core/settings/page_settings.h"

namespace ox {

class ToxCustomDocumentEngine;

class ToxBandItem {
 public:
  ToxBandItem() = default;
  ToxBandItem(const ToxBandItem&) = delete;
  ToxBandItem& operator=(const ToxBandItem&) = delete;
  virtual ~ToxBandItem() = default;

  // Gives back the lists' spare room once the band's items are all made (a page kept until the
  // document ends holds it that long); a later item grows them again.
  void ReleaseSpareRoom() {
    DocumentItems.shrink_to_fit();
    TextItems.shrink_to_fit();
  }

  ToxItemList DocumentItems;
  ToxTextItemList TextItems;
  double OffsetY = 0;  // where the next paragraph or table starts
};

class ToxPageItem : public ToxBandItem {
 public:
  explicit ToxPageItem(ToxCustomDocumentEngine* Parent) : Parent(Parent) {}

  ToxCustomDocumentEngine* Parent;
  ToxPageSettings Settings;  // factor 1: reads give screen pixels
};

// Copies of an engine's font, pen, brush, image settings, text formatting, table settings,
// page settings and text effects.
class ToxEngineState {
 public:
  platform::TFont Font;
  platform::TPen Pen;
  platform::TBrush Brush;
  ToxImageSettings ImageSettings;
  ToxTextFormatting TextFormatting;
  ToxTableSettings TableSettings;
  ToxPageSettings Page;
  ToxTextEffects TextEffects;
};

}  // namespace ox
