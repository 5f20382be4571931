// Formatting of an editor document: the caret kept across a pass, an editable document never
// empty and never without a visible paragraph, reformatting around one item, the hyperlink hit
// list that exists only while links must be clickable, and the sticking question.
#include "editor/edit_control_link.h"
#include "editor/edit_data.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/draw_item_lookup.h"
#include "layout/hyperlink_ids.h"
#include "layout/partial_format.h"
#include "layout/selection.h"
#include "model/zt_item_registry.h"
#include "viewer/viewer.h"

namespace zt {
namespace {

// The first text style that is not hidden; -1 when every one is.
Integer FirstShownTextStyle(TZTStyle& style) {
  for (Integer i = 0; i < style.TextStyles()->Count(); ++i)
    if (!style.TextStyles()->Items(i)->Options().Contains(ztteoHidden)) return i;
  return -1;
}

}  // namespace

// Gives a document without items one empty text item in the current paragraph and text styles, so
// that the caret has somewhere to stand. Without a style sheet it does nothing. Format_ calls this
// first on each pass it does not skip.
void TZTEditZTData::PrepareForEdit() {
  if (ItemCount() > 0 || !GetZTStyle()) return;
  TZTRawByteString none;
  std::unique_ptr<TCustomZTItemInfo> item = CreateTextItem({}, FCurParaStyleNo, FCurTextStyleNo, false, false);
  AddItemR(none, std::move(item));
  // This re-enters Format_, which calls PrepareForEdit again. The recursion ends there because
  // ItemCount() is now 1, so the item has to be added before this call.
  Format_(false, true, false, 0, GetFormatCanvas(), false, false, false, false, false);
  if (DrawItems.Count() > 0) {
    CaretDrawItemNo = 0;
    OnChangeCaretLine(-1);
  }
}

// Runs the inherited layout and then puts the caret back in place. Only a pass at depth 0 with a
// style sheet touches the caret, the selection or the resizer; a deeper pass just lays out its own
// items.
void TZTEditZTData::Format_(bool onlyResized, bool forceFormat, bool noScroll, Integer depth,
                            platform::TCanvas* canvas, bool onlyTail, bool noCaching, bool reformatting,
                            bool callOnFormat, bool absRotation) {
  if (State.Contains(ztstSkipFormatting)) return;
  PrepareForEdit();
  // AlreadyFormatted works once: the next call uses it up and returns without layout, caret work
  // or clearing ztstEditorUnformatted.
  if (AlreadyFormatted) {
    AlreadyFormatted = false;
    return;
  }
  const bool outer = depth == 0 && GetZTStyle();
  Integer caretItem = -1, caretOffs = 0;
  // The pass can rebuild the drawing items, so the caret is remembered as an item number and an
  // offset in it. This is done only for tail and resize passes; after another pass the caret
  // starts again at the top. The range test on CaretOffs comes before the offset is read.
  if (outer && (onlyTail || onlyResized) && CaretDrawItemNo >= 0 && CaretOffs >= 0 && CaretOffs < CharEnds.Count()) {
    caretItem = GetCurItemNo();
    caretOffs = GetOffsetInCurItem();
  }
  TZentrovaZTData::Format_(onlyResized, forceFormat, noScroll, depth, canvas, onlyTail, noCaching, reformatting,
                           callOnFormat, absRotation);
  TZTStyle* style = GetZTStyle();
  if (outer && DrawItems.Count() == 0 && ItemCount() > 0 && GetFirstShownItemNo() < 0) {
    // Only hidden items: an empty visible paragraph makes room for the caret.
    const Integer textStyle = FirstShownTextStyle(*style);
    // When each text style is hidden, nothing is added and the document stays without drawing
    // items, which the caret code below allows for.
    if (textStyle >= 0) {
      TZTRawByteString none;
      AddItemR(none, CreateTextItem({}, 0, textStyle, false, false));
      // The inherited pass is called directly, as a full forced one, so the caret steps of this
      // method still run just once.
      TZentrovaZTData::Format_(false, true, noScroll, depth, canvas, false, noCaching, false, false, absRotation);
    }
  }
  if (outer) {
    if (caretItem >= 0 && caretItem < ItemCount() && DrawItems.Count() > 0) {
      PutCaretAt(caretItem, caretOffs);
    } else {
      // A pass over the whole document drops the selection, while tail and resize passes leave it
      // alone.
      if (!onlyTail && !onlyResized) Deselect(nullptr, false);
      if (DrawItems.Count() > 0) {
        CaretDrawItemNo = 0;
        Integer offs = GetOffsBeforeDrawItem(0);
        MoveCaretOffListMarker(false, offs);
        // An offset of 1 gives -1 here, the same value PrepareForEdit passes for its new empty
        // text item.
        OnChangeCaretLine(offs - 2);
      } else {
        // With nothing to stand on, the caret gets -1 and an empty CharEnds. Range tests against
        // CharEnds.Count() then fail, which is how OnEnterPress_ comes to return false.
        CaretDrawItemNo = -1;
        CharEnds.Clear();
      }
    }
    CreateResizer();
    // The ztstEditorUnformatted flag is read here and cleared only at the end of the method, so
    // the first pass after it was set still passes false.
    ChangeCaret(false, false, !State.Contains(ztstEditorUnformatted), false);
    if (callOnFormat) DoAfterFormatAndCaretPositioning(false);
  }
  if (depth == 0) State.Exclude(ztstEditorUnformatted);
}

void TZTEditZTData::DoAfterFullFormat() {
  TZentrovaZTData::DoAfterFullFormat();
  if (IZTEditorControl* control = EditorControl()) control->RestartCustomCaretTimer();
}

// Takes the selection bounds before any layout and hands them on. A caller that already holds
// bounds of its own calls ReformatEx directly.
void TZTEditZTData::Reformat(bool FullFormat, bool ForceFormat, bool NoScroll, Integer ItemNo, bool UpdateView) {
  Integer startNo = -1, endNo = -1, startOffs = 0, endOffs = 0;
  StoreSelBounds(*this, startNo, endNo, startOffs, endOffs, false);
  ReformatEx(FullFormat, ForceFormat, NoScroll, ItemNo, UpdateView, startNo, startOffs, endNo, endOffs);
}

void TZTEditZTData::ReformatEx(bool FullFormat, bool ForceFormat, bool NoScroll, Integer ItemNo, bool UpdateView,
                               Integer SelStartNo, Integer SelStartOffs, Integer SelEndNo, Integer SelEndOffs) {
  // The caret is held as an item and offset, like the selection bounds, because drawing item
  // numbers may change in the layout below.
  const Integer caretItem = GetCurItemNo();
  const Integer caretOffs = GetOffsetInCurItem();
  const Integer oldDocumentWidth = DocumentWidth, oldTextWidth = TextWidth;
  if (FullFormat) {
    // The pass runs as a resize with callOnFormat false, so DoAfterFormatAndCaretPositioning is
    // left to the single call at the end of this method.
    Format_(true, ForceFormat, NoScroll, 0, GetFormatCanvas(), false, false, false, false, false);
    Invalidate();
  }
  // A full pass for resizing lays nothing out when the widths stay (a table that was as wide as
  // the window shrinking): the item's paragraphs are laid out all the same.
  const bool laidOut = FullFormat && (ForceFormat || DocumentWidth != oldDocumentWidth || TextWidth != oldTextWidth);
  if (!laidOut && ItemNo >= 0 && ItemNo < ItemCount()) {
    // The caret's drawing item when it shows this item: with a cell selection the caret's item
    // is the selected table while the caret's drawing item is where the caret last stood.
    Integer d = ItemNo == caretItem && CaretDrawItemNo >= 0 && CaretDrawItemNo < DrawItems.Count() &&
                        DrawItems[CaretDrawItemNo]->ItemNo == ItemNo
                    ? CaretDrawItemNo
                    : -1;
    if (d < 0) Item2FirstDrawItem(*this, ItemNo, d);
    // A d that is still -1 means the item has no drawing item, and then there is no paragraph to
    // lay out.
    if (d >= 0) FormatParas(*this, d, d, 0);
  }
  if (caretItem >= 0 && caretItem < ItemCount() && DrawItems.Count() > 0) PutCaretAt(caretItem, caretOffs);
  // Bounds that are negative or past the last item are not restored.
  if (SelStartNo >= 0 && SelEndNo >= 0 && SelStartNo < ItemCount() && SelEndNo < ItemCount())
    RestoreSelBounds(*this, SelStartNo, SelEndNo, SelStartOffs, SelEndOffs);
  ChangeCaret(false, UpdateView, UpdateView, false);
  DoAfterFormatAndCaretPositioning(true);
}

// An item number out of range is ignored, so callers need not check it after an edit.
// OnEnterPress_ passes offset 0, which makes the argument of ClearWordPainters -1.
void TZTEditZTData::LaterSetBackLiveSpellingTo(Integer ItemNo, Integer Offs, bool ClearPainters) {
  if (ItemNo < 0 || ItemNo >= ItemCount()) return;
  if (ClearPainters) GetItem(ItemNo)->ClearWordPainters(Offs - 1);
  Zentrova()->LaterSetBackLiveSpellingTo(this, ItemNo, Offs);
}

void TZTEditZTData::BeforeSelectionChange() {
  TZentrovaZTData::BeforeSelectionChange();
  const Integer itemNo = GetCurItemNo();
  // The caret's item is checked only while a word thread exists, and before the selection moves
  // on.
  if (itemNo >= 0 && Zentrova()->WordEnumThread()) Zentrova()->LiveSpellingCheckCurrentItem(this, itemNo);
}

// ---- Hyperlinks.

Integer TZTEditZTData::BuildJumpsInfo(bool IgnoreReadOnly) {
  IZTEditorControl* control = EditorControl();
  // A read-only document is left as it is unless the caller overrides this or the control reports
  // NoReadOnlyJumps.
  if (!IgnoreReadOnly && IsReadOnly() && !(control && control->NoReadOnlyJumps())) return 0;
  // While an item holds the mouse capture, neither this method nor ClearJumpsInfo changes the hit
  // list.
  if (FCaptureMouseItem) return 0;
  Integer count = 0;
  BuildJumps(*this, count);
  TCustomZTData* root = GetRootData();
  TZTFlags flags = root->GetFlags();
  // The flag is kept on the root document, whichever document was asked. ClearJumpsInfo reads it
  // there to tell whether a list exists.
  flags.Include(ztflUseJumps);
  root->SetFlags(flags);
  root->State.Include(ztstJumpsJustBuilt);
  State.Exclude(ztstDrawHover);
  Invalidate();
  return count;
}

void TZTEditZTData::ClearJumpsInfo() {
  IZTEditorControl* control = EditorControl();
  if (IsReadOnly() && !(control && control->NoReadOnlyJumps())) return;
  TCustomZTData* root = GetRootData();
  // Without the flag there is nothing to clear, so a second call in a row does nothing.
  if (FCaptureMouseItem || !root->GetFlags().Contains(ztflUseJumps)) return;
  ClearJumps(false);
  nJmps = 0;
  TZTFlags flags = root->GetFlags();
  flags.Exclude(ztflUseJumps);
  root->SetFlags(flags);
  State.Exclude(ztstDrawHover);
  ChangeCaret(false, false, false, true);
  Invalidate();
}

namespace {

// Numbers the hyperlinks of a root editor document for the length of a save.
class TJumpsForSaving {
 public:
  // A nested document does nothing here or in the destructor. Numbering starts at 0 in each
  // BuildJumpsInfo call, so building or clearing from inside a table cell would disturb the list
  // its root is using. Passing true numbers the links of a read-only document too.
  explicit TJumpsForSaving(TZTEditZTData& data) : data_(data), root_(data.GetFlags().Contains(ztflRoot)) {
    if (root_) data_.BuildJumpsInfo(true);
  }
  ~TJumpsForSaving() {
    if (root_) data_.ClearJumpsInfo();
  }
  // A copy would clear the list at its own end, while the first object still needs it.
  TJumpsForSaving(const TJumpsForSaving&) = delete;
  TJumpsForSaving& operator=(const TJumpsForSaving&) = delete;

 private:
  TZTEditZTData& data_;
  bool root_;
};

}  // namespace

bool TZTEditZTData::SaveHTMLToStream(platform::TStream& Stream, const std::string& Path, const std::u16string& Title,
                                     const std::string& ImagesPrefix, TZTSaveOptions Options, platform::TColor Color,
                                     Integer& imgSaveNo, Integer LeftMargin, Integer TopMargin, Integer RightMargin,
                                     Integer BottomMargin, TZTBackground* Background, TZTList* Bullets) {
  // The guard must come before the inherited save and live until it returns, because the links are
  // numbered for that time. Its destructor also runs when the save throws.
  TJumpsForSaving jumps(*this);
  return TZentrovaZTData::SaveHTMLToStream(Stream, Path, Title, ImagesPrefix, Options, Color, imgSaveNo, LeftMargin,
                                           TopMargin, RightMargin, BottomMargin, Background, Bullets);
}

bool TZTEditZTData::SaveHTMLToStreamEx(platform::TStream& Stream, const std::string& Path,
                                       const std::u16string& Title, const std::string& ImagesPrefix,
                                       const std::u16string& ExtraStyles, const std::u16string& ExternalCSS,
                                       const std::u16string& CPPrefix, TZTSaveOptions Options, platform::TColor Color,
                                       platform::TColor& CurrentFileColor, Integer& imgSaveNo, Integer LeftMargin,
                                       Integer TopMargin, Integer RightMargin, Integer BottomMargin,
                                       TZTBackground* Background, TZTList* Bullets) {
  // The same guard is needed here, since this method calls the inherited writer directly and does
  // not pass through SaveHTMLToStream.
  TJumpsForSaving jumps(*this);
  return TZentrovaZTData::SaveHTMLToStreamEx(Stream, Path, Title, ImagesPrefix, ExtraStyles, ExternalCSS, CPPrefix,
                                             Options, Color, CurrentFileColor, imgSaveNo, LeftMargin, TopMargin,
                                             RightMargin, BottomMargin, Background, Bullets);
}

// Tells whether firstItemNo and the item after it must stay together. OnEnterPress_ passes K for
// the boundary after item K and K - 1 for the one before it.
bool TZTEditZTData::IsSticking(Integer firstItemNo, bool noSound) {
  // The inherited test is kept silent so that one beep at most sounds, after the control has been
  // asked. The control is asked only when the answer is no, so it can add a sticking pair but not
  // release one.
  bool sticking = TZentrovaZTData::IsSticking(firstItemNo, true);
  if (!sticking)
    if (IZTEditorControl* control = EditorControl()) control->CheckStickingItems(this, firstItemNo, sticking);
  if (sticking && !noSound) Beep();
  return sticking;
}

}  // namespace zt
