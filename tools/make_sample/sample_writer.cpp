/*
 * Builds a document from front to back: each call appends to the end of the document and returns
 * the writer, so that calls can be chained. A paragraph number of -1 continues the current
 * paragraph, and a style number starts a new one. The writer keeps only a reference to the
 * document, which must outlive it and have the sample's styles, since the numbers used here index
 * them.
 */
#include "tools/make_sample/sample_writer.h"

#include <string>

#include "model/items/label_items.h"
#include "model/items/list_marker_items.h"
#include "model/items/note_items.h"
#include "model/items/picture_items.h"
#include "model/items/seq_items.h"
#include "model/items/tab_items.h"

namespace zt::sample {

TSampleWriter& TSampleWriter::Para(Integer para, std::u16string_view text, Integer style) {
  // AddNL takes the text style before the paragraph style, the reverse of this method's order.
  doc_.AddNL(text, style, para);
  return *this;
}

TSampleWriter& TSampleWriter::Run(std::u16string_view text, Integer style) {
  doc_.AddNL(text, style, -1);
  return *this;
}

TSampleWriter& TSampleWriter::Heading(Integer level, std::u16string_view text, std::u16string_view checkpoint) {
  // The checkpoint goes in before the text, so that it belongs to the heading and not to what
  // follows.
  doc_.AddNamedCheckpointExTag(std::u16string(checkpoint), false, {});
  // Levels above 2 also get the second heading's style.
  const bool top = level <= 1;
  return Para(top ? psHeading1 : psHeading2, text, top ? tsHeading1 : tsHeading2);
}

TSampleWriter& TSampleWriter::Tab(Integer style) {
  auto tab = std::make_unique<TZTTabItemInfo>(&doc_);
  tab->TextStyleNo = style;
  tab->ParaNo = -1;
  doc_.AddItem(u"", std::move(tab));
  return *this;
}

namespace {

// Serves footnotes and endnotes, which differ only in the item type. The note's own document is
// filled before the note is moved into the main one, as the move empties the pointer. In it the
// reference opens a psNote paragraph, and the text joins it after a space.
template <typename TNote>
void AddNote(TCustomZTData& doc, std::u16string_view text) {
  auto note = TNote::CreateEx(&doc, tsSuperscript, 0, false);
  note->ParaNo = -1;
  TZTNoteData* body = note->Document();
  auto ref = TZTNoteReferenceItemInfo::CreateEx(body, tsSuperscript);
  ref->ParaNo = psNote;
  body->AddItem(u"", std::move(ref));
  body->AddNL(u" " + std::u16string(text), tsSmall, -1);
  doc.AddItem(u"", std::move(note));
}

}  // namespace

TSampleWriter& TSampleWriter::Note(bool endnote, std::u16string_view text) {
  if (endnote)
    AddNote<TZTEndnoteItemInfo>(doc_, text);
  else
    AddNote<TZTFootnoteItemInfo>(doc_, text);
  return *this;
}

TSampleWriter& TSampleWriter::Label(std::u16string_view text, Integer style, std::u16string_view hint) {
  auto label = TZTLabelItemInfo::CreateEx(&doc_, style, std::u16string(text));
  label->ParaNo = -1;
  label->Hint = std::u16string(hint);
  doc_.AddItem(u"", std::move(label));
  return *this;
}

TSampleWriter& TSampleWriter::ListItem(ListStyle list, Integer level, std::u16string_view text, bool reset,
                                       Integer startFrom) {
  // startFrom counts only together with reset; otherwise the marker carries on the list's
  // numbering.
  auto marker = std::make_unique<TZTMarkerItemInfo>(&doc_, list, level, reset ? startFrom : 0, reset);
  marker->ParaNo = psNormal;
  doc_.AddItem(u"", std::move(marker));
  // Takes the index of the marker just added, so it must come right after AddItem and before the
  // text.
  doc_.AddMarkerInList(doc_.ItemCount() - 1);
  return Run(text);
}

TSampleWriter& TSampleWriter::Break(platform::Byte width, TZTBreakStyle style, platform::TColor color) {
  auto rule = TZTBreakItemInfo::CreateEx(&doc_, width, style, color);
  rule->ParaNo = psNormal;
  doc_.AddItem(u"", std::move(rule));
  return *this;
}

TSampleWriter& TSampleWriter::Figure(std::unique_ptr<platform::TGraphic> picture, std::u16string_view alt,
                                     std::u16string_view caption) {
  auto item = std::make_unique<TZTGraphicItemInfo>(&doc_, std::move(picture), ztvaBaseline);
  item->ParaNo = psFigure;
  item->Alt = std::u16string(alt);
  doc_.AddItem(u"", std::move(item));
  Para(psCaption, u"Figure ", tsCaptionBold);
  // The number is an item of the "Figure" sequence and not fixed text, so no caller has to count
  // figures.
  auto number = TZTSeqItemInfo::CreateEx(&doc_, u"Figure", ztseqDecimal, tsCaptionBold, 0, false);
  number->ParaNo = -1;
  doc_.AddItem(u"", std::move(number));
  return Run(u". ", tsCaptionBold).Run(caption, tsCaption);
}

}  // namespace zt::sample
