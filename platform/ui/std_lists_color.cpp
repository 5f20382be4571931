/*
 * Fills a combo box from the colour identifier table, letting the style flags decide which entries
 * get in, and keeps each colour in its item's data. Selection, lookup and drawing read the colour
 * back from there, so the list is the one store of colours. A style change rebuilds the list and
 * then searches for the former colour again, since positions shift. With the custom entry on,
 * index 0 belongs to it and is treated apart when a colour is searched for, set or picked.
 */
#include "platform/ui/std_lists_color.h"

#include "platform/classes/ident_maps.h"
#include "platform/ui/std_draw.h"

namespace platform {
namespace {

// True when the top byte is all ones: 0xFF000005 passes, 0x00FF0000 does not.
bool IsSystemColor(Integer v) { return (static_cast<std::uint32_t>(v) & 0xFF000000u) == 0xFF000000u; }

std::u16string Widen(const char* s) {
  std::u16string out;
  for (; *s; ++s) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s)));
  return out;
}

}  // namespace

TColorBox::TColorBox(TComponent* owner) : TComboBox(owner) { PopulateList(); }

void TColorBox::SetStyle(TColorBoxStyle style) {
  if (style == colorStyle_) return;
  // Read before the refill, because clearing the items resets the index to -1. `had` tells a
  // selected black from the clBlack that stands for no selection.
  TColor keep = Selected();
  bool had = ItemIndex() >= 0;
  colorStyle_ = style;
  PopulateList();
  if (had) SetSelected(keep);
}

void TColorBox::PopulateList() {
  TControlItems& items = Items();
  items.Clear();
  bool pretty = colorStyle_.Contains(cbPrettyNames);
  auto add = [&](const TIdentMapEntry& e) {
    std::u16string name = Widen(e.name);
    // "clBlack" becomes "Black"; the size test keeps a bare "cl" from ending up empty.
    if (pretty && name.size() > 2 && name.compare(0, 2, u"cl") == 0) name.erase(0, 2);
    Integer i = items.Add(std::move(name));
    items.SetData(i, e.value);
  };
  if (HasCustom()) {
    Integer i = items.Add(u"Custom...");
    items.SetData(i, clBlack);
  }
  TIdentMap map = ColorIdents();
  for (std::size_t k = 0; k < map.size(); ++k) {
    const TIdentMapEntry& e = map[k];
    bool take = false;
    // clNone and clDefault come first so that their own flags decide. The k < 16 test goes by
    // table position, so reordering the table would move colours between the standard and extended
    // groups.
    if (e.value == clNone) take = colorStyle_.Contains(cbIncludeNone);
    else if (e.value == clDefault) take = colorStyle_.Contains(cbIncludeDefault);
    else if (IsSystemColor(e.value)) take = colorStyle_.Contains(cbSystemColors);
    else if (k < 16) take = colorStyle_.Contains(cbStandardColors);
    else take = colorStyle_.Contains(cbExtendedColors);
    if (take) add(e);
  }
}

TColor TColorBox::Selected() const { return ItemIndex() >= 0 ? Colors(ItemIndex()) : clBlack; }

void TColorBox::SetSelected(TColor color) {
  // Skips the custom entry, so a colour that is also listed by name selects the named item.
  Integer first = HasCustom() ? 1 : 0;
  for (Integer i = first; i < ColorCount(); ++i) {
    if (Colors(i) == color) {
      SetItemIndex(i);
      return;
    }
  }
  if (HasCustom() && ColorCount() > 0) {
    Items().SetData(0, color);
    SetItemIndex(0);
  } else {
    SetItemIndex(-1);
  }
}

void TColorBox::SetCustomColor(TColor color) {
  if (!HasCustom() || ColorCount() == 0 || Colors(0) == color) return;
  Items().SetData(0, color);
  if (ItemIndex() == 0) Invalidate();
}

void TColorBox::UserSelect(Integer index) {
  if (HasCustom() && index == 0) {
    TColor c = Colors(0);
    // The handler works on a copy; when it returns false the entry keeps its colour.
    if (!OnGetCustomColor || !OnGetCustomColor(this, c)) return;
    Items().SetData(0, c);
    // The base method ignores a choice of the item already selected, so the events are raised
    // here.
    if (ItemIndex() == 0) {  // a new custom colour is a change too
      Invalidate();
      Change();
      Select();
      return;
    }
  }
  TComboBox::UserSelect(index);
}

void TColorBox::DrawItem(TCanvas& canvas, Integer index, const TRect& rect, TOwnerDrawState state) {
  canvas.FillRect(rect);
  if (index < 0) return;
  TColor color = Colors(index);
  if (color == clNone) color = noneColor_;
  else if (color == clDefault) color = defaultColor_;
  // A row 16 high gives side 12: the swatch spans left + 2 to left + 14 and the text area starts
  // at left + 16. Rows of 4 or less get no swatch.
  Integer side = std::max(rect.Height() - 4, 0);
  TRect swatch{rect.left + 2, rect.top + 2, rect.left + 2 + side, rect.top + 2 + side};
  if (side > 0) {
    FillSolid(canvas, swatch, clBlack);
    FillSolid(canvas, TRect{swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1},
              state.Contains(odDisabled) ? clBtnFace : color);
  }
  TRect text{swatch.right + 2, rect.top, rect.right, rect.bottom};
  DrawListItemText(canvas, text, Items()[index], !state.Contains(odDisabled));
}

}  // namespace platform
