// Footnotes and endnotes in printing. Every note's text gets a printing document of its own,
// formatted for the width of the page's text area on the printer canvas: footnotes print at the
// bottom of the page that holds their reference, above them a short separator line; endnotes
// follow the main document's last line (below a short separator), going on over pages of their
// own, each of which begins with a full-width separator.
//
// What holds:
// - The printable viewer's lists own the note documents; pages and page lists only point to them.
// - A footnote document is placed whole (its height is its formatted height), and the documents
//   of the footnotes its text references (at any depth) go with it, right after it.
// - The endnotes in the texts of notes print among the endnotes, each where its mark stands.
// - Endnote page 0 is the main document's last page; a note that does not fit whole in the room
//   left on the page being filled starts on a page of its own and may go on over several pages.
// - A footnote referenced in an endnote's text prints at the bottom of the endnote page that
//   shows its reference (on the main document's last page below the main document's own
//   footnotes), and takes its room there as in the main document: a note shares a page only
//   with room for its footnotes, and a line of a note on pages of its own whose footnote does
//   not fit goes to the next page with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "viewer/rect_printable_data.h"

namespace zt {

class TCustomPrintableZT;
class TCustomZTNoteItemInfo;
class TZTEndnoteItemInfo;

// The printing document of one footnote's text.
class TZTFootnotePtblZTData : public TRectPtblZTData {
 public:
  TZTFootnotePtblZTData(TCustomZentrova* Viewer, TCustomPrintableZTData* ParentPrintData,
                        TZTFootnoteItemInfo* Footnote);

  // 1-based place among the footnotes of the page it prints on (0: not placed).
  Integer IndexOnPage = 0;
  TZTFootnoteItemInfo* const Footnote;
  // The printing document holding the footnote's reference, and the reference's drawing item.
  TCustomPrintableZTData* FootnoteItemZTData = nullptr;
  Integer FootnoteDItemNo = -1;
  // The documents of the footnotes its text references, each followed by those of its own: they
  // print after it, on its page. And the footnote whose text holds it so (itself when none).
  std::vector<TZTFootnotePtblZTData*> OwnFootnotes;
  const TZTFootnotePtblZTData* Holder = this;

  bool IsFootnoteDocument() override { return true; }
  // The footnote's number: the one on its page when numbers restart on every page.
  std::u16string GetNoteText() override;
  // Every note reference of the text gets the width of the number it prints.
  void AdjustFootnoteRefWidths();
};

// The printing document of one endnote's text, cut into pages of its own.
class TZTEndnotePtblZTData : public TRectPtblZTData {
 public:
  TZTEndnotePtblZTData(TCustomZentrova* Viewer, TCustomPrintableZTData* ParentPrintData, TZTEndnoteItemInfo* Endnote);

  TZTEndnoteItemInfo* const Endnote;
  // The note opens an endnote page (after the separator); else it follows the note before.
  bool StartsNewPage = false;
  // Top of its first page's text below the printable area's top margin (device pixels).
  Integer FirstPageTop = 0;

  std::u16string GetNoteText() override;
  Integer NotePageCount() const { return PageCount() > 0 ? PageCount() : 1; }
  // Height of page n of the note's text.
  Integer NotePageHeight(Integer PageNo);
  // The footnotes referenced on page n of the note's text (none for a page it does not have).
  const TZTFootnoteRefList& NotePageFootnotes(Integer PageNo);
};

// The footnote documents of a print job, ordered by footnote item for lookup.
class TZTFootnoteList {
 public:
  void Add(std::unique_ptr<TZTFootnotePtblZTData> doc) { items_.push_back(std::move(doc)); }
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  TZTFootnotePtblZTData* operator[](Integer index) const { return items_[static_cast<std::size_t>(index)].get(); }
  void SortByFootnotes();
  // The document of a footnote item (after SortByFootnotes); nullptr when none.
  TZTFootnotePtblZTData* FindByFootnote(const TZTFootnoteItemInfo* footnote) const;

 private:
  std::vector<std::unique_ptr<TZTFootnotePtblZTData>> items_;
};

// One endnote page: the first note document shown on it and that document's own page, and the
// footnotes the notes shown on it reference, in their order.
struct TZTEndnotePage {
  Integer FirstDoc = -1;  // -1: no note begins or goes on on the page
  Integer PageNo = 1;
  TZTFootnoteRefList Footnotes;
};

// The endnote documents of a print job and the pages they print on.
class TZTEndnoteList {
 public:
  explicit TZTEndnoteList(TCustomPrintableZT* Owner) : FOwner(Owner) {}
  void Add(std::unique_ptr<TZTEndnotePtblZTData> doc) { items_.push_back(std::move(doc)); }
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  TZTEndnotePtblZTData* operator[](Integer index) const { return items_[static_cast<std::size_t>(index)].get(); }
  // Entry 0 is the main document's last page.
  std::vector<TZTEndnotePage> Pages;

  // Cuts the notes into pages: FirstTop is where notes may begin on the main document's last
  // page and FirstBottom where they must end there (above that page's footnotes and their
  // separator when FirstHasFootnotes); later pages offer PageHeight, the separator
  // (SeparatorHeight) above their notes included. Every note is paginated once.
  void Paginate(Integer FirstTop, Integer FirstBottom, bool FirstHasFootnotes, Integer PageHeight,
                Integer SeparatorHeight);
  // Draws endnote page PageNo (0-based) of printed page RealPageNo, with its footnotes and,
  // unless the main document's footnotes on that page show one, their separator.
  void DrawPage(Integer RealPageNo, Integer PageNo, platform::TCanvas* Canvas, bool Preview, bool Correction);
  // Endnote pages FirstPage..LastPage (0-based) as one document in the native format: the note
  // texts printed there, in order, each reference to its note as the number it prints. False
  // when no page of them prints anything or the save fails.
  bool SavePagesAsZTF(platform::TStream& Stream, Integer FirstPage, Integer LastPage, platform::TColor Color,
                      TZTBackground* Background, TZTLayoutInfo* Layout);

 private:
  // A note document and the page of it printed on an endnote page.
  struct TNotePage {
    TZTEndnotePtblZTData* Doc;
    Integer PageNo;
  };
  // What endnote page PageNo prints, top to bottom.
  std::vector<TNotePage> NotesOnPage(Integer PageNo) const;
  // Places note document k's page n on the canvas.
  void PlaceNotePage(TZTEndnotePtblZTData& doc, Integer n);
  TCustomPrintableZT* FOwner;
  std::vector<std::unique_ptr<TZTEndnotePtblZTData>> items_;
};

// Formats a note's printing document on the print job's canvas for a text area Width wide; the
// document's Height becomes its content height.
void FormatNoteDocument(TRectPtblZTData& doc, Integer Width);

// A footnote's printing document joins a page's list, followed by those of the footnotes of its
// text; with ChangeHeight, Height loses their heights (and the separator's, SeparatorHeight, for
// the list's first footnote). Nothing when it is there already.
void AddFootnoteToPage(TZTFootnotePtblZTData& doc, TZTFootnoteRefList& List, Integer& Height, bool ChangeHeight,
                       Integer SeparatorHeight);
// The room a page's footnotes take: their heights and, when there are any, the separator's.
Integer FootnotesHeight(const TZTFootnoteRefList& List, Integer SeparatorHeight);
// The room a footnote's document takes on a page that does not hold it yet: with the footnotes of
// its text, and the separator for the page's first (PageHasFootnotes becomes True). Height loses
// it; nothing when List holds it.
void CountFootnoteOnPage(const TZTFootnotePtblZTData& doc, const TZTFootnoteRefList& List, Integer& Height,
                         bool& PageHasFootnotes, Integer SeparatorHeight);
// The reverse: the document leaves the list with those of the footnotes of its text, giving
// their room back (and the separator's when the list becomes empty). Nothing when it is not there.
void RemoveFootnoteFromPage(TZTFootnotePtblZTData& doc, TZTFootnoteRefList& List, Integer& Height,
                            bool ChangeHeight, Integer SeparatorHeight);

}  // namespace zt
