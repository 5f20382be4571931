/*
 * Runs RTF strings through the reader and turns the resulting documents and style sheets into
 * lines of text that tests compare with literals. Dump and PlainText walk a document item by item
 * and recurse into table cells and notes, with a depth count that bounds the recursion. The style
 * dumps print basic values always and other properties only when they differ from a plain style. A
 * second group of helpers makes one-colour pictures in memory and returns their encoded bytes.
 * Tests compare the lines literally, so a change of wording, order or spacing here breaks their
 * expectations.
 */
#include "tests/interchange/rtf_import_support.h"

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/text/item_text.h"
#include "model/items/list_marker_items.h"
#include "model/items/note_items.h"
#include "model/items/picture_items.h"
#include "model/items/seq_items.h"
#include "model/items/tab_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/gif_writer.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"

namespace zt::import_test {

namespace {

std::string Utf8(const std::u16string& s) { return platform::UTF16ToUTF8(s); }

// Item text is kept as bytes whose meaning depends on the item's options: Unicode text is unpacked
// and re-encoded as UTF-8, other text is returned byte for byte without a code page conversion.
std::string ItemText(const TCustomZTItemInfo& item) {
  return item.ItemOptions.IsUnicode() ? Utf8(RawToUnicode(item.ItemText)) : item.ItemText;
}

// Declared ahead because DumpTable and DumpInto call each other: a cell is itself a document and
// may hold further tables.
void DumpInto(TCustomZTData& doc, const std::string& indent, std::vector<std::string>& lines, int depth);

// Each flag brings its own leading space, so an item without flags adds nothing to its line.
// Hidden is a field of non-text items, hence the cast; for text it is a property of the text style
// and shows in DumpTextStyles.
std::string Flags(const TCustomZTItemInfo& item) {
  std::string s;
  if (item.SameAsPrev()) s += " +";
  if (item.BR()) s += " BR";
  if (item.PageBreakBefore()) s += " PB";
  if (const auto* nonText = dynamic_cast<const TZTNonTextItemInfo*>(&item); nonText && nonText->Hidden)
    s += " hidden";
  return s;
}

void DumpTable(TZTTableItemInfo& table, const std::string& indent, std::vector<std::string>& lines, int depth) {
  for (Integer r = 0; r < table.RowCount(); ++r) {
    lines.push_back(indent + "row " + std::to_string(r));
    for (Integer c = 0; c < table.ColCount(); ++c) {
      TZTTableCellData* cell = table.Rows().CellAt(r, c);
      // A slot without a cell of its own, such as one covered by a merged cell, is left out. The
      // number printed is the grid column, so after "cell 0 span 1x2" the next line of that row is
      // "cell 2".
      if (!cell) continue;
      std::string line = indent + "  cell " + std::to_string(c);
      // Rows come first, then columns: 1x2 is a cell joined with its right neighbour.
      if (cell->RowSpan() != 1 || cell->ColSpan() != 1)
        line += " span " + std::to_string(cell->RowSpan()) + "x" + std::to_string(cell->ColSpan());
      if (cell->BestWidth() != 0) line += " w" + std::to_string(cell->BestWidth());
      lines.push_back(line);
      DumpInto(*cell, indent + "    ", lines, depth + 1);
    }
  }
}

void DumpInto(TCustomZTData& doc, const std::string& indent, std::vector<std::string>& lines, int depth) {
  // The document itself has depth 0, and each cell or note adds one. Content deeper than 16 is
  // dropped without a mark in the output, so an expected line missing at such a depth need not
  // mean a failed import.
  if (depth > 16) return;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo& item = *doc.GetItem(i);
    std::string line = indent;
    // A style number of zero or more marks text and is an index into the text styles. Other items
    // are told apart by class below, where the first matching cast wins: a class derived from
    // another one tested here has to be tested before it.
    if (item.StyleNo >= 0) {
      line += "text s" + std::to_string(item.StyleNo) + " p" + std::to_string(item.ParaNo) + Flags(item) + " \"" +
              ItemText(item) + "\"";
    } else if (auto* tab = dynamic_cast<TZTTabItemInfo*>(&item)) {
      line += "tab s" + std::to_string(tab->TextStyleNo) + " p" + std::to_string(item.ParaNo) + Flags(item);
    } else if (auto* marker = dynamic_cast<TZTMarkerItemInfo*>(&item)) {
      line += "marker p" + std::to_string(item.ParaNo) + Flags(item) + " list" + std::to_string(marker->ListNo) + "." +
              std::to_string(marker->Level) + (marker->Reset ? " reset" + std::to_string(marker->StartFrom) : "") +
              " \"" + Utf8(marker->DisplayString) + "\"";
    } else if (auto* picture = dynamic_cast<TZTGraphicItemInfo*>(&item)) {
      // Both kinds of picture share a class, so only the style number separates them.
      line += (item.StyleNo == ztsnHotPicture ? "hotpicture p" : "picture p") + std::to_string(item.ParaNo) +
              Flags(item);
      // The graphic can be missing. Its class and own size are then left out, while the size set
      // on the item is still printed.
      if (platform::TGraphic* g = picture->Image())
        line += " " + g->ClassName() + " " + std::to_string(g->Width()) + "x" + std::to_string(g->Height());
      // One side set is enough to print both, so an item with only a width of 40 shows "size
      // 40x0".
      if (picture->ImageWidth > 0 || picture->ImageHeight > 0)
        line += " size " + std::to_string(picture->ImageWidth) + "x" + std::to_string(picture->ImageHeight);
    } else if (auto* table = dynamic_cast<TZTTableItemInfo*>(&item)) {
      line += "table p" + std::to_string(item.ParaNo) + Flags(item) + " " + std::to_string(table->RowCount()) + "x" +
              std::to_string(table->ColCount());
      if (table->BestWidth() != 0) line += " w" + std::to_string(table->BestWidth());
      // Tables leave the loop through the continue below and never reach the common endings, so
      // the checkpoint is printed here. The line is stored before DumpTable runs, which keeps the
      // table's heading above its rows.
      if (item.Checkpoint) line += " cp=" + Utf8(item.Checkpoint->Name);
      lines.push_back(line);
      DumpTable(*table, indent + "  ", lines, depth);
      continue;
    } else if (auto* note = dynamic_cast<TCustomZTNoteItemInfo*>(&item)) {
      line += (item.StyleNo == ztsnEndnote ? "endnote p" : "footnote p") + std::to_string(item.ParaNo) + Flags(item) +
              " s" + std::to_string(note->TextStyleNo());
      lines.push_back(line);
      // The note's text is a document of its own, printed two spaces further in, after the line of
      // the note itself.
      DumpInto(*note->Document(), indent + "  ", lines, depth + 1);
      continue;
    } else if (auto* ref = dynamic_cast<TZTNoteReferenceItemInfo*>(&item)) {
      line += "noteref s" + std::to_string(ref->TextStyleNo()) + " p" + std::to_string(item.ParaNo) + Flags(item);
    } else if (auto* seq = dynamic_cast<TZTSeqItemInfo*>(&item)) {
      line += "seq p" + std::to_string(item.ParaNo) + Flags(item) + " \"" + Utf8(seq->SeqName) + "\" type" +
              std::to_string(seq->NumberType()) + (seq->Reset ? " reset" + std::to_string(seq->StartFrom) : "") +
              " s" + std::to_string(seq->TextStyleNo());
    } else {
      line += std::string(item.ItemClass().name) + " p" + std::to_string(item.ParaNo) + Flags(item);
    }
    // Common endings for items that have not left through a continue. They come last, so the part
    // that depends on the kind of item always starts the line.
    if (!item.Tag.empty()) line += " tag=" + Utf8(item.Tag);
    if (!item.Hint.empty()) line += " hint=" + Utf8(item.Hint);
    if (item.Checkpoint) line += " cp=" + Utf8(item.Checkpoint->Name);
    lines.push_back(line);
  }
}

// Gives just the words and their layout: a new line between paragraphs and between table rows, |
// between cells, brackets around a note. A paragraph "a" followed by a row of x and y becomes "a",
// a new line, then "x|y". Pictures, tabs and list markers add no characters of their own.
void PlainInto(TCustomZTData& doc, std::string& out, int depth) {
  if (depth > 16) return;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo& item = *doc.GetItem(i);
    // The first item of a document starts no line. As cells and notes are walked with an index
    // from 0 again, their text follows directly after the | or the bracket.
    if (i > 0 && !item.SameAsPrev()) out += "\n";
    if (item.StyleNo >= 0) {
      out += ItemText(item);
    } else if (auto* table = dynamic_cast<TZTTableItemInfo*>(&item)) {
      for (Integer r = 0; r < table->RowCount(); ++r) {
        if (r > 0) out += "\n";
        // Column 0 may be a covered slot, so the separator depends on whether a cell was already
        // written in this row and not on the column number.
        bool first = true;
        for (Integer c = 0; c < table->ColCount(); ++c) {
          if (TZTTableCellData* cell = table->Rows().CellAt(r, c)) {
            if (!first) out += "|";
            first = false;
            PlainInto(*cell, out, depth + 1);
          }
        }
      }
    } else if (auto* note = dynamic_cast<TCustomZTNoteItemInfo*>(&item)) {
      out += "[";
      PlainInto(*note->Document(), out, depth + 1);
      out += "]";
    }
  }
}

}  // namespace

// Returns the reader's own result code and checks nothing, so callers have to test it before they
// trust the document. The settings are passed by reference because tests prepare modes, callbacks
// and a header in them.
TZTRTFErrorCode Import(TCustomZTData& doc, const std::string& rtf, TZTRTFReaderProperties& settings) {
  platform::TStringStream stream(rtf);
  return settings.ReadFromStream(stream, doc);
}

// Uses fresh settings in which both text and paragraph styles are added when none fits. Tests that
// need other options build their own settings and call Import.
TZTRTFErrorCode ImportAdding(TCustomZTData& doc, const std::string& rtf) {
  TZTRTFReaderProperties settings;
  settings.SetTextStyleMode(ztrsAddIfNeeded);
  settings.SetParaStyleMode(ztrsAddIfNeeded);
  return Import(doc, rtf, settings);
}

std::vector<std::string> Dump(TCustomZTData& doc) {
  std::vector<std::string> lines;
  DumpInto(doc, "", lines, 0);
  return lines;
}

std::string PlainText(TCustomZTData& doc) {
  std::string out;
  PlainInto(doc, out, 0);
  return out;
}

// Starts at a given index so that tests can skip the styles a sheet already had. A plain style is
// just number, font name and size, "6 Arial 10"; other properties follow in a fixed order, as in
// "7 arial 15 color255 charset204 vshift20".
std::vector<std::string> DumpTextStyles(const TZTStyle& style, Integer from) {
  std::vector<std::string> lines;
  for (Integer i = from; i < style.TextStyles()->Count(); ++i) {
    const TFontInfo& f = *style.TextStyles()->Items(i);
    std::string line = std::to_string(i) + " " + f.FontName() + " " + std::to_string(f.Size());
    if (f.Style().Contains(platform::fsBold)) line += " bold";
    if (f.Style().Contains(platform::fsItalic)) line += " italic";
    if (f.Style().Contains(platform::fsUnderline)) line += " underline";
    if (f.Style().Contains(platform::fsStrikeOut)) line += " strike";
    if (f.StyleEx().Contains(ztfsAllCaps)) line += " caps";
    if (f.Color() != platform::clWindowText) line += " color" + std::to_string(f.Color());
    if (f.BackColor() != platform::clNone) line += " back" + std::to_string(f.BackColor());
    // Character set 1 is the default one and is not printed. 0 is a real choice, the ANSI set, and
    // does appear.
    if (f.Charset() != 1) line += " charset" + std::to_string(f.Charset());
    if (f.VShift() != 0) line += " vshift" + std::to_string(f.VShift());
    if (f.SubSuperScriptType() != ztsssNormal) line += " script" + std::to_string(f.SubSuperScriptType());
    if (f.Jump()) line += " jump";
    if (!f.Unicode()) line += " ansi";
    if (f.Options().Contains(ztteoHidden)) line += " hidden";
    if (!f.Protection().Empty()) line += " protected";
    lines.push_back(line);
  }
  return lines;
}

// Alignment, indents, spacing and line spacing are always printed, zeros included. Line spacing is
// type and value: "ls0:100" is a plain paragraph, "ls3:20" an exact height of 20.
std::vector<std::string> DumpParaStyles(const TZTStyle& style, Integer from) {
  std::vector<std::string> lines;
  for (Integer i = from; i < style.ParaStyles()->Count(); ++i) {
    const TParaInfo& p = *style.ParaStyles()->Items(i);
    std::string line = std::to_string(i) + " align" + std::to_string(p.Alignment()) + " li" +
                       std::to_string(p.LeftIndent()) + " ri" + std::to_string(p.RightIndent()) + " fi" +
                       std::to_string(p.FirstIndent()) + " sb" + std::to_string(p.SpaceBefore()) + " sa" +
                       std::to_string(p.SpaceAfter()) + " ls" + std::to_string(p.LineSpacingType()) + ":" +
                       std::to_string(p.LineSpacing());
    if (p.OutlineLevel() != 0) line += " outline" + std::to_string(p.OutlineLevel());
    if (p.BiDiMode() == ztbdLeftToRight) line += " ltr";
    if (p.BiDiMode() == ztbdRightToLeft) line += " rtl";
    if (const TZTBorder& b = *p.Border(); b.Style() != ztbNone) {
      line += " border" + std::to_string(b.Style()) + ":" + std::to_string(b.Width()) + " ";
      const TZTBooleanRect& sides = *b.VisibleBorders();
      // The first pair is written out so that the list's type can be deduced; the bare braces
      // after it convert to that type. The order fixes the letters, so a full box reads "ltrb" and
      // lines at the left and top read "lt".
      for (const auto& [visible, letter] : {std::pair{sides.Left(), 'l'}, {sides.Top(), 't'}, {sides.Right(), 'r'},
                                            {sides.Bottom(), 'b'}})
        if (visible) line += letter;
      line += b.Color() == platform::clNone         ? " nocolour"
              : b.Color() == platform::clWindowText ? " auto"
                                                    : " colour" + std::to_string(b.Color());
    }
    if (p.Background()->Color() != platform::clNone) line += " back" + std::to_string(p.Background()->Color());
    // The leader follows the alignment without a separator: "tab288:1." is a stop at 288 with
    // alignment 1 and a dotted leader.
    for (Integer t = 0; t < p.Tabs()->Count(); ++t)
      line += " tab" + std::to_string(p.Tabs()->Items(t)->Position()) + ":" + std::to_string(p.Tabs()->Items(t)->Align()) +
              p.Tabs()->Items(t)->Leader();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> DumpListStyles(const TZTStyle& style, Integer from) {
  std::vector<std::string> lines;
  for (Integer i = from; i < style.ListStyles()->Count(); ++i) {
    const TZTListInfo& list = *style.ListStyles()->Items(i);
    std::string line = std::to_string(i) + ":";
    for (Integer l = 0; l < list.Levels().Count(); ++l) {
      const TZTListLevel& level = *list.Levels().Items(l);
      // Unicode bullets keep their text in a separate wide string, so the list type decides which
      // of the two is read. What follows the marker is printed only when it is a space or nothing.
      line += " [" + std::to_string(level.ListType()) + " \"" +
              (level.ListType() == ztlstUnicodeBullet ? Utf8(level.FormatStringW()) : level.FormatString()) + "\" li" +
              std::to_string(level.LeftIndent()) + " mi" + std::to_string(level.MarkerIndent()) + " fi" +
              std::to_string(level.FirstIndent()) + " start" + std::to_string(level.StartFrom()) +
              (level.MarkerFollow() == ztmfSpace ? " space" : level.MarkerFollow() == ztmfNothing ? " nothing" : "") + "]";
    }
    lines.push_back(line);
  }
  return lines;
}

namespace {

// Source of pixels for all the encoders below, so pictures of different formats made with the same
// arguments start from the same image.
platform::TPixelSurface Filled(int w, int h, std::uint32_t rgb) {
  platform::TPixelSurface surface(w, h, 24);
  surface.Fill(rgb);
  return surface;
}

std::unique_ptr<platform::TBitmap> FilledBitmap(int w, int h, std::uint32_t rgb) {
  auto bitmap = std::make_unique<platform::TBitmap>();
  bitmap->SetSurface(Filled(w, h, rgb));
  return bitmap;
}

// The graphic's class decides the format written. The returned string holds binary data and may
// contain zero bytes, so it must be handled by length and not as a C string.
std::string Saved(const platform::TGraphic& graphic) {
  platform::TStringStream out;
  graphic.SaveToStream(out);
  return out.DataString();
}

}  // namespace

std::string Png(int w, int h, std::uint32_t rgb) {
  platform::TPngImage png;
  png.SetSurface(Filled(w, h, rgb), false);
  return Saved(png);
}

std::string Jpeg(int w, int h, std::uint32_t rgb) {
  platform::TJPEGImage jpeg;
  // The temporary bitmap lives until the end of this statement, long enough for Assign to read it.
  jpeg.Assign(*FilledBitmap(w, h, rgb));
  return Saved(jpeg);
}

std::string Gif(int w, int h, std::uint32_t rgb) {
  platform::TStringStream out;
  platform::WriteGif(Filled(w, h, rgb), out);
  return out.DataString();
}

std::string BmpFile(int w, int h, std::uint32_t rgb) { return Saved(*FilledBitmap(w, h, rgb)); }

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The bytes are taken as unsigned: where char is signed, a byte such as 0x89 would be negative
  // and c >> 4 would index before the digits. Here it gives "89", high digit first, so the result
  // is twice as long as the input.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace zt::import_test
