/*
 * Copies checkpoint data and carries out the style-sheet side of removing unused styles. Each
 * style kind has one integer list that goes through two stages. Init fills it with flags, to which
 * MarkUsed adds; ConvertFlagsToShifts then turns the flags into shifts, frees the unused styles
 * and renumbers the references between styles. From then on NewStyleNo translates old numbers, so
 * the lists keep their original length after the styles are gone. Marking must be finished before
 * the conversion, because a late mark would overwrite a shift.
 */
#include "model/zt_checkpoints.h"

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_helpers.h"

namespace zt {

// The tag flag is ignored: the tag is a string here and is copied by CopyTag whatever the flag
// says.
void TZTCPInfo::Assign(const TZTCPInfo& Source, bool) {
  Name = Source.Name;
  RaiseEvent = Source.RaiseEvent;
  Tag = CopyTag(Source.Tag);
  Persistent = Source.Persistent;
}

std::unique_ptr<TZTCPInfo> TZTCPInfo::CreateCopy(bool TagsArePChars) const {
  auto copy = std::make_unique<TZTCPInfo>();
  copy->Assign(*this, TagsArePChars);
  return copy;
}

TZTDeleteUnusedStylesData::TZTDeleteUnusedStylesData(bool ATextStyles, bool AParaStyles, bool AListStyles)
    : FTextStyles(ATextStyles), FParaStyles(AParaStyles), FListStyles(AListStyles) {}

void TZTDeleteUnusedStylesData::MarkUsed(TZTIntegerList& list, Integer styleNo) {
  if (styleNo >= 0 && styleNo < list.Count()) list.SetItems(styleNo, 1);
}

// With styles 1 and 3 of five deleted, the list is 1, 0, 2, 0, 3: old style 4 becomes 4 + 1 - 3 =
// 2, and old style 3 gives -1.
Integer TZTDeleteUnusedStylesData::NewStyleNo(const TZTIntegerList& list, Integer r) {
  if (r < 0) return r;
  if (r >= list.Count() || list[r] == 0) return -1;  // beyond the list, or a deleted style
  return r + 1 - list[r];
}

namespace {

// A kind that is not cleaned gets 1 everywhere, which also reads as a shift of nothing: NewStyleNo
// then returns r + 1 - 1 = r.
void InitKind(TZTIntegerList& list, const TCustomZTInfos& styles, bool cleaned) {
  list.InitWith(cleaned ? 0 : 1, styles.Count());
  if (!cleaned) return;
  for (Integer i = 0; i < styles.Count(); ++i)
    if (styles.Info(i)->Standard()) list.SetItems(i, 1);
}

// Flags to shifts, then frees the unused styles from the last to the first.
void ShiftAndFree(TZTIntegerList& list, TCustomZTInfos& styles) {
  // c is 1 plus the number of unused styles passed so far, so a used entry stays nonzero and 0
  // keeps meaning deleted.
  Integer c = 1;
  for (Integer i = 0; i < list.Count(); ++i) {
    if (list[i] != 0)
      list.SetItems(i, c);
    else
      ++c;
  }
  // Going downwards keeps the lower indexes valid, as each deletion moves only the styles after
  // it.
  for (Integer i = list.Count() - 1; i >= 0; --i)
    if (list[i] == 0 && i < styles.Count()) styles.Delete(i);
}

}  // namespace

void TZTDeleteUnusedStylesData::Init(TZTStyle& ZTStyle) {
  if (FInitialized) return;
  FInitialized = true;
  InitKind(FUsedTextStyles, *ZTStyle.TextStyles(), FTextStyles);
  InitKind(FUsedParaStyles, *ZTStyle.ParaStyles(), FParaStyles);
  InitKind(FUsedListStyles, *ZTStyle.ListStyles(), FListStyles);
  if (FTextStyles) {
    // A negative number means there is nothing to mark, and MarkUsed ignores it.
    Integer u = ZTStyle.DefUnicodeStyle();
    if (u >= FUsedTextStyles.Count())
      ZTStyle.SetDefUnicodeStyle(-1);
    else
      MarkUsed(FUsedTextStyles, u);
  }
}

// The guard matters: a second pass would find the same zero entries and delete styles that have
// since moved into those places.
void TZTDeleteUnusedStylesData::ConvertFlagsToShifts(TZTStyle& ZTStyle) {
  if (FConvertedToShifts) return;
  FConvertedToShifts = true;
  if (FTextStyles) {
    TFontInfos& styles = *ZTStyle.TextStyles();
    ShiftAndFree(FUsedTextStyles, styles);
    for (Integer i = 0; i < styles.Count(); ++i) {
      TFontInfo* s = styles.Items(i);
      s->SetBaseStyleNo(NewStyleNo(FUsedTextStyles, s->BaseStyleNo()));
      s->SetNextStyleNo(NewStyleNo(FUsedTextStyles, s->NextStyleNo()));
    }
  }
  if (FParaStyles) {
    TParaInfos& styles = *ZTStyle.ParaStyles();
    ShiftAndFree(FUsedParaStyles, styles);
    for (Integer i = 0; i < styles.Count(); ++i) {
      TParaInfo* s = styles.Items(i);
      s->SetBaseStyleNo(NewStyleNo(FUsedParaStyles, s->BaseStyleNo()));
      s->SetNextParaNo(NewStyleNo(FUsedParaStyles, s->NextParaNo()));
    }
  }
  if (FTextStyles) {
    // Every surviving paragraph style, cleaned or not, points at text styles that moved.
    TParaInfos& styles = *ZTStyle.ParaStyles();
    // This runs after the paragraph styles were freed, so only the survivors are renumbered.
    for (Integer i = 0; i < styles.Count(); ++i) {
      TParaInfo* s = styles.Items(i);
      s->SetDefStyleNo(NewStyleNo(FUsedTextStyles, s->DefStyleNo()));
    }
  }
  if (FListStyles) {
    TZTListInfos& styles = *ZTStyle.ListStyles();
    ShiftAndFree(FUsedListStyles, styles);
    for (Integer i = 0; i < styles.Count(); ++i) {
      TCustomZTInfo* s = styles.Info(i);
      s->SetBaseStyleNo(NewStyleNo(FUsedListStyles, s->BaseStyleNo()));
    }
  }
}

}  // namespace zt
