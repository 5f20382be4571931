// Appends paragraphs, runs and items to a document in the sample's styles.
#pragma once

#include <memory>
#include <string_view>

#include "model/items/break_items.h"
#include "model/zt_data.h"
#include "platform/graphics/graphic.h"
#include "tools/make_sample/sample_styles.h"

namespace zt::sample {

class TSampleWriter {
 public:
  explicit TSampleWriter(TCustomZTData& doc) : doc_(doc) {}

  // A new paragraph of style `para` that starts with text.
  TSampleWriter& Para(Integer para, std::u16string_view text, Integer style = tsNormal);
  // Text continuing the current paragraph.
  TSampleWriter& Run(std::u16string_view text, Integer style = tsNormal);
  // A heading (level 1 or 2) with a named checkpoint on it.
  TSampleWriter& Heading(Integer level, std::u16string_view text, std::u16string_view checkpoint);
  // A tab in the current paragraph; it takes its position and leader from the paragraph's stops.
  TSampleWriter& Tab(Integer style = tsNormal);
  TSampleWriter& Label(std::u16string_view text, Integer style, std::u16string_view hint);
  // A paragraph of a list: the marker, then text. reset restarts the counting at startFrom.
  TSampleWriter& ListItem(ListStyle list, Integer level, std::u16string_view text, bool reset = false,
                          Integer startFrom = 1);
  TSampleWriter& Break(platform::Byte width, TZTBreakStyle style, platform::TColor color);
  // A footnote (or an endnote) after the current text: its number in the text, and a note text
  // that starts with the number again.
  TSampleWriter& Note(bool endnote, std::u16string_view text);
  // A centred picture, then its caption "Figure n. caption" with n from the "Figure" sequence.
  TSampleWriter& Figure(std::unique_ptr<platform::TGraphic> picture, std::u16string_view alt,
                        std::u16string_view caption);

 private:
  TCustomZTData& doc_;
};

}  // namespace zt::sample
