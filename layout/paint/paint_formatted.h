// Painting a formatted document onto a canvas: one paint call's working state and its steps
// (paragraph backgrounds and borders, text backgrounds, page breaks, checkpoints, text runs
// with selection and hover, non-text items, line-end marks). TCustomZTFormattedData::PaintTo
// drives it; the steps live in paint_formatted*.cpp.
#pragma once

#include <optional>
#include <string>

#include "foundation/styles/zt_style.h"
#include "layout/formatted_data.h"
#include "platform/metafile/word_cut_note.h"

namespace zt {

class TZTFormattedPainter {
 public:
  TZTFormattedPainter(TCustomZTFormattedData& data, TCanvas* canvas, const TRect& clipRect, bool strictTop,
                      bool strictBottom, bool inplaceOnMainCanvas, bool printMode, Integer extraXOffs,
                      Integer extraYOffs, Integer minItemNo, Integer maxItemNo);

  void Paint();
  // Restricts the walk to a page of a printed document (see TZTPrintRange).
  void SetPrintRange(const TCustomZTFormattedData::TZTPrintRange& range);
  // Restricts paragraph areas to a page of a paginated view (see TZTPageSlice).
  void SetPageSlice(const TCustomZTFormattedData::TZTPageSlice& slice);

 private:
  struct TLine {
    Integer Top = 0, Bottom = 0;
  };
  // One text piece of a drawing item.
  struct TPiece {
    Integer Left = 0, Width = 0;
    bool Selected = false, StartsDrawItem = false, EndsDrawItem = false;
    bool Part = false;  // the selected characters drawn over a partly selected drawing item
    Integer FirstChar = 1;  // 1-based position of the piece's first character in the drawing item
    std::string Text;
  };

  TZTDrawLineInfo* D(Integer i) const { return data_.DrawItems[i]; }
  // The shown paragraph style of drawing item i. Kept while the walk stays in one paragraph:
  // looking it up walks back to the paragraph's start, for every run of a paragraph of many.
  Integer ParaNoOf(Integer i) const;
  bool ItemInRange(Integer itemNo) const { return itemNo >= minItemNo_ && itemNo <= maxItemNo_; }
  // The last drawing item to walk: a page's own last one, so that painting a page does not walk
  // the rest of the document (its item range may run to the end to show page-break marks).
  Integer LastToWalk() const;
  bool Rotated() const { return rotated_; }
  bool InHoverRange(Integer i) const;
  // Vertical extent of the line starting at drawing item i.
  TLine LineExtent(Integer lineStart) const;
  Integer LineStartOf(Integer i) const;

  // Paint steps.
  void ApplyStrictTop();
  void PaintParaBackgrounds();
  // The sides of a paragraph's area that a page cuts off (page slices only).
  struct TCutSides {
    bool Top = false, Bottom = false;
  };
  void PaintParaBack(Integer firstDI, Integer lastDI, const TRect& box, TCutSides cut);
  // Moves the cut sides of a paragraph's background (back) and of the rectangle its border is
  // drawn around (frame) onto the page's edge.
  void PlaceCutSides(const TParaInfo& para, TCutSides cut, TRect& back, TRect& frame) const;
  // The vertical extent drawing item i gives its paragraph's area.
  TLine AreaExtent(Integer i) const;
  void ParaAreaSides(const TParaInfo& para, Integer& left, Integer& right) const;
  void PaintFloatingAbove();
  void PaintTextBackgrounds();
  void PaintSoftPageBreaks();
  void PaintItems();
  void PaintPageBreakAndCheckpoint(Integer i, TCustomZTItemInfo* item);
  void PaintEndCheckpoint();

  // Non-text items.
  TZTItemDrawStates NonTextState(Integer i, TCustomZTItemInfo* item) const;
  void PaintNonText(Integer i, bool mainWalk);

  // Text runs (paint_formatted_text.cpp).
  void PaintText(Integer i);
  void PaintPiece(Integer i, Integer styleNo, const TPiece& piece, bool hover);
  // The word painters (misspelling marks) of a text drawing item, under their words.
  void PaintWordMarks(Integer i);
  void PaintLineEndMark(Integer i);
  void PaintParaAttributeMarks(Integer i, Integer x, Integer y, Integer cx, Integer cy);
  std::string PieceText(Integer i, Integer styleNo) const;

  // Words that soft line breaks cut (paint_word_cuts.cpp): the note a recording gets before the
  // text of piece i when the break before it cuts its start (wcsStart), or after its text when
  // the break after it cuts its end (wcsEnd); nothing where no word is cut.
  void NoteWordCut(Integer i, platform::TWordCutNote::TSide side);
  // A soft line break right after text piece i cuts a word: a text piece goes on right after
  // its last character (no space left out between them) and neither side is blank.
  bool WordGoesOnAfter(Integer i) const;
  // Piece i + 1 starts right after the last character of piece i, in its item or the next one.
  bool PiecesJoin(Integer i) const;
  // The characters of a piece as drawn; none for a symbol face's codes.
  std::optional<std::u16string> DrawnText(Integer i) const;
  // A word's note characters from piece i on, forwards or backwards, within the piece or
  // across the pieces that go on with the word; not whole when another character (or the
  // longest part a note holds) stopped it before the word's end.
  struct TWordPart {
    std::string Chars;
    bool Whole = true;
  };
  TWordPart WordPart(Integer i, bool forwards, bool across) const;

  TCustomZTFormattedData& data_;
  TCanvas* canvas_;
  TCanvas* formatCanvas_;
  TZTStyle* style_;
  TZTGraphicInterface* gi_;
  TRect clip_;     // as given (canvas coordinates)
  TRect docClip_;  // in document coordinates
  bool strictTop_, strictBottom_, inplace_, print_;
  Integer extraX_, extraY_, minItemNo_, maxItemNo_;
  Integer xOffs_ = 0, yOffs_ = 0;
  Integer selStartNo_ = -1, selEndNo_ = -1, selStartOffs_ = 0, selEndOffs_ = 0;
  bool selectionExists_ = false;
  bool completelySelected_ = false;
  bool useClip_ = false;
  bool rotated_ = false;
  bool focused_ = false;
  bool showSpecial_ = false;
  Integer first_ = 0, last_ = -1;
  Integer lastStyle_ = -1;
  mutable Integer paraMemoDI_ = -1, paraMemoNo_ = 0;  // ParaNoOf's last drawing item and answer
  TZTTextDrawStates textState_;
  TZTItemDrawStates itemState_;
  TLine line_;  // the current line, for the line selection style
  // Set for a page of a printed document.
  const TCustomZTFormattedData::TZTPrintRange* printRange_ = nullptr;
  // Set for a page of a paginated view.
  const TCustomZTFormattedData::TZTPageSlice* pageSlice_ = nullptr;
  // The printer's resolution and margins (device pixels) for a printed page.
  TZTScreenAndDevice printSad_;
  // The part a non-text drawing item prints (-1: the whole item).
  Integer PrintedPart(Integer i) const;
  void PrintNonText(Integer i, TCustomZTItemInfo* item, Integer x, Integer y);
  void PrintNonTextThroughBitmap(Integer i, TCustomZTItemInfo* item, Integer x, Integer y);
};

}  // namespace zt
