// TColorBox: a combo box listing colours, each with a swatch and its name.
#pragma once

#include "platform/ui/std_lists_combo.h"

namespace platform {

enum TColorBoxStyleFlag {
  cbStandardColors,  // the 16 basic colours
  cbExtendedColors,  // money green, sky blue, cream, medium grey
  cbSystemColors,    // clBtnFace and the other system colours
  cbIncludeNone,     // clNone
  cbIncludeDefault,  // clDefault
  cbCustomColor,     // a first "Custom..." entry holding a colour of the user's choice
  cbPrettyNames,     // "Black" rather than "clBlack"
};
using TColorBoxStyle = TSmallSet<TColorBoxStyleFlag>;

// Asks the user for a colour when "Custom..." is chosen; `Color` starts as the custom
// entry's colour. False leaves the selection as it was.
using TGetCustomColorEvent = std::function<bool(TObject* Sender, TColor& Color)>;

class TColorBox : public TComboBox {
 public:
  explicit TColorBox(TComponent* owner = nullptr);
  // A stream keeps the style and the selected colour, not the list the style fills.
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TColorBoxStyle Style() const { return colorStyle_; }
  // Fills the list again, keeping the selected colour where it can.
  void SetStyle(TColorBoxStyle style);

  // The selected colour (clBlack when none). Setting a colour that is not listed selects
  // the custom entry holding it (with cbCustomColor) or nothing.
  TColor Selected() const;
  void SetSelected(TColor color);
  // The colour of the "Custom..." entry (clBlack without one); setting it keeps the selection.
  TColor CustomColor() const { return HasCustom() && ColorCount() > 0 ? Colors(0) : clBlack; }
  void SetCustomColor(TColor color);
  Integer ColorCount() const { return Items().Count(); }
  TColor Colors(Integer index) const { return static_cast<TColor>(Items().Data(index)); }
  const std::u16string& ColorNames(Integer index) const { return Items()[index]; }

  // What the swatches of clNone and clDefault show.
  TColor NoneColorColor() const { return noneColor_; }
  void SetNoneColorColor(TColor c) { noneColor_ = c; Invalidate(); }
  TColor DefaultColorColor() const { return defaultColor_; }
  void SetDefaultColorColor(TColor c) { defaultColor_ = c; Invalidate(); }

  TGetCustomColorEvent OnGetCustomColor;

  void DrawItem(TCanvas& canvas, Integer index, const TRect& rect, TOwnerDrawState state) override;

 protected:
  void UserSelect(Integer index) override;

 private:
  void PopulateList();
  bool HasCustom() const { return colorStyle_.Contains(cbCustomColor); }

  TColorBoxStyle colorStyle_{cbStandardColors, cbExtendedColors, cbPrettyNames};
  TColor noneColor_ = clBlack;
  TColor defaultColor_ = clWindow;
};

}  // namespace platform
