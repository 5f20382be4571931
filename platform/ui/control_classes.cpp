// The stream classes of the standard controls: what a component stream keeps of a control (a
// control embedded in a document is saved this way) and sets again when it reads one back.
// Visibility, parent and Tag belong to whoever places the control and are not kept; the
// colour and the font are kept only when the control does not take its parent's. Properties are read in the
// order they are listed, so what a property depends on comes before it (the items before the
// selected item, a colour box's style before its colour).
#include <string>
#include <vector>

#include "platform/classes/class_builder.h"
#include "platform/classes/classes_errors.h"
#include "platform/classes/filer.h"
#include "platform/classes/ident_maps.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/graphics/picture_streaming.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/std_image.h"
#include "platform/ui/std_lists.h"
#include "platform/ui/std_lists_color.h"
#include "platform/ui/std_lists_combo.h"
#include "platform/ui/std_memo.h"
#include "platform/ui/std_pages.h"
#include "platform/ui/std_panels.h"

namespace platform {
namespace {

// A function, not a namespace-scope vector: class descriptions may be built while the statics of
// other files are initialised (a test's table of classes), before this file's would be.
std::vector<std::string> AlignmentNames() { return {"taLeftJustify", "taRightJustify", "taCenter"}; }

// Strings (a list control's items, a memo's lines) as the framework streams a string list:
// "Strings", a list of strings, written when there is one.
template <class Strings>
const TClassInfo& StringsClassInfo(const char* name) {
  // There is one description for each Strings type, built on the first call. A later call with
  // another name would still get the first one, so a type must keep to one name. Both callbacks
  // hold a reference to the strings, so they may run just while that object lives.
  static const TClassInfo info = TClassBuilder<Strings>(name, nullptr)
                                     .Define([](Strings& strings, TFiler& filer) {
                                       filer.DefineProperty(
                                           "Strings",
                                           [&strings](TReader& reader) {
                                             // The strings are gathered first and handed over in
                                             // one call, so a reader that throws halfway leaves
                                             // the old ones in place.
                                             std::vector<std::u16string> read;
                                             reader.ReadListBegin();
                                             while (!reader.EndOfList()) read.push_back(reader.ReadWideString());
                                             reader.ReadListEnd();
                                             strings.SetStrings(read);
                                           },
                                           [&strings](TWriter& writer) {
                                             // The list carries no count: "a" and "b" go out as
                                             // list begin, a, b, list end, and the reader goes on
                                             // until it meets the end. With no strings nothing is
                                             // written, and reading then leaves the object as its
                                             // constructor made it.
                                             writer.WriteListBegin();
                                             for (Integer i = 0; i < strings.Count(); ++i) writer.WriteWideString(strings[i]);
                                             writer.WriteListEnd();
                                           },
                                           strings.Count() > 0);
                                     })
                                     .Build();
  return info;
}

// Shared by the list box, the combo box and the radio group. The result is a function-local
// static, so its address stays valid for their descriptions to point at.
const TClassInfo& ControlItemsClassInfo() { return StringsClassInfo<TControlItems>("TControlItems"); }

// A font as the framework streams one: written as "Font.Name" ... under its control.
const TClassInfo& FontClassInfo() {
  // Each Default must be the value a new TFont starts with: a property at its default is left out
  // of the stream, and reading then leaves what the constructor set. A Charset of 1, for instance,
  // is not written, so a new font must hold 1 already.
  static const TClassInfo info =
      TClassBuilder<TFont>("TFont", nullptr)
          .Int(
              "Charset", [](TFont& f) { return static_cast<Integer>(f.Charset()); },
              [](TFont& f, Integer v) { f.SetCharset(static_cast<Byte>(v)); }, CharsetIdents())
          .Default(1)
          .Int("Color", &TFont::Color, &TFont::SetColor, ColorIdents())
          .Default(clWindowText)
          .Int("Height", &TFont::Height, &TFont::SetHeight)
          // Written even when empty: an empty name is a name, and left out it would read back as
          // a new font's. A font holds its name as UTF-8, so a name of unpaired surrogates is
          // refused rather than read as another name.
          .WideString(
              "Name", [](TFont& f) { return UTF8ToUTF16(f.Name()); },
              [](TFont& f, const std::u16string& v) {
                // The check comes before SetName, so a refused name leaves the font with the one
                // it had.
                std::string name;
                bool replaced = false;
                WideToMultiByte(CP_UTF8, v, name, &replaced);
                if (replaced) throw EInvalidPropertyValue("A font name cannot hold unpaired UTF-16 surrogates");
                f.SetName(name);
              })
          .NoDefault()
          .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, {"fpDefault", "fpVariable", "fpFixed"})
          .Default(fpDefault)
          .SetOf(
              "Style", [](TFont& f) { return static_cast<unsigned>(f.Style().bits); },
              [](TFont& f, unsigned bits) {
                // The set travels as a number with one bit for each name, in the order of the
                // names below: bold and underline together are 1 + 4 = 5. A style added to the set
                // needs its name at the matching place in that list.
                TFontStyles style;
                style.bits = static_cast<Byte>(bits);
                f.SetStyle(style);
              },
              {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})
          .Default(0)
          .Build();
  return info;
}

// Items needs no setter: the pointer leads to the control's own object, whose strings are replaced
// in place. The helper adds to the builder it is given, so a caller may chain ItemIndex after it
// or drop the result.
template <class T>
TClassBuilder<T>& WithItems(TClassBuilder<T>& b) {
  return b.Object("Items", [](T& c) { return &c.Items(); }, &ControlItemsClassInfo());
}

// For the two controls with a drop-down list, TComboBox and TColorBox; T must offer both
// properties. TListBox lists its ItemHeight by itself, so a changed default height has to be
// changed there too.
template <class T>
TClassBuilder<T>& WithListRows(TClassBuilder<T>& b) {
  return b.Int("ItemHeight", &T::ItemHeight, &T::SetItemHeight).Default(16)
      .Int("DropDownCount", &T::DropDownCount, &T::SetDropDownCount).Default(8);
}

// Caption is added class by class and not in TControl, so TEdit can stream its Text, and TMemo its
// Lines, without a Caption beside them.
template <class T>
TClassBuilder<T>& WithCaption(TClassBuilder<T>& b) {
  return b.WideString("Caption", &T::Caption, &T::SetCaption);
}

// ParentColor is not a property of its own here, unlike ParentFont. A stream without Color
// therefore leaves that flag as the new control has it.
template <class T>
TClassBuilder<T>& WithOwnColor(TClassBuilder<T>& b) {
  return b.Int("Color", &T::Color, &T::SetColor).Stored([](T& c) { return !c.ParentColor(); });
}

}  // namespace

// The controls below reach this description through their base and add their own properties to it.
// Building it asks for TComponent's first, so a base is complete before what rests on it,
// whichever class is used first.
const TClassInfo& TControl::StaticClassInfo() {
  // A flag and the value it guards work as a pair. A control with its parent's font writes neither
  // Font nor ParentFont, the flag being at its default of 1; one with a font of its own writes
  // Font and then ParentFont as false. ShowHint has no such partner in the list: it is left out
  // while the control follows its parent.
  static const TClassInfo info = TClassBuilder<TControl>("TControl", &TComponent::StaticClassInfo())
                                     .Int("Left", &TControl::Left, &TControl::SetLeft)
                                     .Int("Top", &TControl::Top, &TControl::SetTop)
                                     .Int("Width", &TControl::Width, &TControl::SetWidth)
                                     .Int("Height", &TControl::Height, &TControl::SetHeight)
                                     .Enum("Align", &TControl::Align, &TControl::SetAlign,
                                           {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient",
                                            "alCustom"})
                                     .Default(alNone)
                                     .Int("Cursor", &TControl::Cursor, &TControl::SetCursor, CursorIdents())
                                     .Default(crDefault)
                                     .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled)
                                     .Default(1)
                                     // A font of its own (read before ParentFont, which it clears).
                                     .Object("Font", [](TControl& c) { return &c.Font(); }, &FontClassInfo())
                                     .Stored([](TControl& c) { return !c.ParentFont(); })
                                     .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
                                     .Default(1)
                                     .WideString("Hint", &TControl::Hint, &TControl::SetHint)
                                     .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
                                     .Stored([](TControl& c) { return !c.ParentShowHint(); })
                                     .Build();
  return info;
}

// Ctl3D and ParentCtl3D pair up as Font and ParentFont do. A TabOrder read from a stream cannot be
// final while siblings are still to come: place 3 means nothing when one child is there.
// TWinControl::ReadState therefore calls PlaceChildrenInTabOrderAsked once the reading is over.
const TClassInfo& TWinControl::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TWinControl>("TWinControl", &TControl::StaticClassInfo())
                                     // Its own look (read before ParentCtl3D, which it clears).
                                     .Bool("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D)
                                     .Stored([](TWinControl& c) { return !c.ParentCtl3D(); })
                                     .Bool("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D)
                                     .Default(1)
                                     .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
                                     // Its place in its parent's tab order (taken when it is parented).
                                     .Int("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
                                     .Default(-1)
                                     .Build();
  return info;
}

const TClassInfo& TButton::StaticClassInfo() {
  static const TClassInfo info = [] {
    // The builder needs a name because WithCaption takes it by non-const reference, which a
    // temporary cannot bind to. The lambda keeps these statements inside the one-time
    // initialisation of the static; the classes below that use such helpers follow the same
    // pattern.
    TClassBuilder<TButton> b("TButton", &TWinControl::StaticClassInfo());
    // A plain button, neither default nor cancel and with a ModalResult of 0, adds just its
    // caption to what TWinControl writes.
    WithCaption(b)
        .Bool("Default", &TButton::Default, &TButton::SetDefault)
        .Default(0)
        .Bool("Cancel", &TButton::Cancel, &TButton::SetCancel)
        .Default(0)
        .Int("ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
        .Default(0);
    return b.Build();
  }();
  return info;
}

// State carries all three values, so no separate checked flag is streamed. AllowGrayed stands
// before it, so a box that is read as cbGrayed has been allowed its third state by then.
const TClassInfo& TCheckBox::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TCheckBox> b("TCheckBox", &TWinControl::StaticClassInfo());
    WithCaption(b)
        .Bool("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed)
        .Default(0)
        .Enum("State", &TCheckBox::State, &TCheckBox::SetState, {"cbUnchecked", "cbChecked", "cbGrayed"})
        .Default(cbUnchecked);
    return b.Build();
  }();
  return info;
}

// In a group of three with the second button checked, that one alone writes Checked. Reading the
// others back makes no SetChecked(false) call that could disturb the choice.
const TClassInfo& TRadioButton::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TRadioButton> b("TRadioButton", &TWinControl::StaticClassInfo());
    WithCaption(b).Bool("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(0);
    return b.Build();
  }();
  return info;
}

// Text is set before MaxLength is read, while the limit is still that of a new control. With a
// stored text of 12 characters and a MaxLength of 10, SetText gets its 12 characters with no limit
// of 10 in force; changing the order would change that.
const TClassInfo& TEdit::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TEdit> b("TEdit", &TWinControl::StaticClassInfo());
    WithOwnColor(b)
        .WideString("Text", &TEdit::Text, &TEdit::SetText)
        .Int("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength)
        .Default(0)
        .Bool("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly)
        .Default(0)
        .WideChar("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar)
        .Default(0)
        .Bool("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect)
        .Default(1)
        .Bool("HideSelection", &TEdit::HideSelection, &TEdit::SetHideSelection)
        .Default(1)
        .Enum("BorderStyle", &TEdit::BorderStyle, &TEdit::SetBorderStyle,
              {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"})
        .Default(bsSingle);
    return b.Build();
  }();
  return info;
}

// The base is TControl and not TWinControl, so a label streams no TabStop, TabOrder or Ctl3D.
const TClassInfo& TLabel::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TLabel> b("TLabel", &TControl::StaticClassInfo());
    // The inner helper runs first, so Caption is listed before Color; the properties chained after
    // them follow both.
    WithOwnColor(WithCaption(b))
        .Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, AlignmentNames())
        .Default(taLeftJustify)
        .Enum("Layout", &TLabel::Layout, &TLabel::SetLayout, {"tlTop", "tlCenter", "tlBottom"})
        .Default(tlTop)
        .Bool("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap)
        .Default(0)
        .Bool("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
        .Default(0)
        .Bool("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar)
        .Default(1)
        // Last: a label that sizes itself does so for the caption and layout read before.
        .Bool("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
        .Default(1);
    return b.Build();
  }();
  return info;
}

// The names for Alignment are those of the label, but the default is taCenter: a centred caption
// is left out here, while a label leaves out a left-justified one. AutoSize stands last, so the
// caption and the bevels have been read when it is set.
const TClassInfo& TPanel::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TPanel> b("TPanel", &TWinControl::StaticClassInfo());
    WithOwnColor(WithCaption(b))
        .Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, {"bvNone", "bvLowered", "bvRaised"})
        .Default(bvRaised)
        .Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, {"bvNone", "bvLowered", "bvRaised"})
        .Default(bvNone)
        .Int("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth)
        .Default(1)
        .Enum("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, AlignmentNames())
        .Default(taCenter)
        .Bool("AutoSize", &TPanel::AutoSize, &TPanel::SetAutoSize)
        .Default(false);
    return b.Build();
  }();
  return info;
}

// TRadioGroup builds on this description and gets its Caption and Color from here, so a change to
// these two reaches radio groups as well.
const TClassInfo& TGroupBox::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TGroupBox> b("TGroupBox", &TWinControl::StaticClassInfo());
    WithOwnColor(WithCaption(b));
    return b.Build();
  }();
  return info;
}

// ItemIndex holds a single item, which is not enough for a list with MultiSelect on. The full
// selection is streamed apart from these properties, by DefineProperties below, which counts on
// MultiSelect, Items and ItemIndex having been read.
const TClassInfo& TListBox::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TListBox> b("TListBox", &TWinControl::StaticClassInfo());
    WithOwnColor(b)
        .Enum("Style", &TListBox::Style, &TListBox::SetStyle, {"lbStandard", "lbOwnerDrawFixed"})
        .Default(lbStandard)
        .Int("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight)
        .Default(16)
        .Bool("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect)
        .Default(0);
    WithItems(b)
        .Int("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex)
        .Default(-1)
        // After the item index, which scrolls its item into view.
        .Int("TopIndex", &TListBox::TopIndex, &TListBox::SetTopIndex)
        .Default(0);
    return b.Build();
  }();
  return info;
}

// Serves both directions: the first callback reads, the second writes, and the last argument tells
// whether there is something to write. The base class adds its own entries first.
void TListBox::DefineProperties(TFiler& filer) {
  TCustomControl::DefineProperties(filer);
  // The indices of the selected items; read after ItemIndex, which selects its item too.
  filer.DefineProperty(
      "Selection",
      [this](TReader& reader) {
        // Flags start as false, so an item missing from the list ends up unselected, even the one
        // that ItemIndex has just selected. With five items, ItemIndex 2 and a stored list of 0
        // and 3, the flags become 1, 0, 0, 1, 0, and the last loop clears item 2 again.
        std::vector<bool> selected(static_cast<std::size_t>(items_.Count()), false);
        reader.ReadListBegin();
        while (!reader.EndOfList()) {
          const Integer index = reader.ReadInteger();
          // An index out of range is read and passed over, so the reader stays in step: with five
          // items, -1 and 5 change nothing. A repeated index sets the same flag twice.
          if (index >= 0 && index < items_.Count()) selected[static_cast<std::size_t>(index)] = true;
        }
        reader.ReadListEnd();
        // The selection is touched after the list has been read to its end, so a reader that
        // throws on the way leaves it as it was.
        for (Integer i = 0; i < items_.Count(); ++i) SetSelected(i, selected[static_cast<std::size_t>(i)]);
      },
      [this](TWriter& writer) {
        // The list may be empty and still be needed. With item 2 current but nothing selected,
        // reading ItemIndex would select item 2, and the empty list takes that back; this is why a
        // current item alone is enough for the entry to be written. With no current item and no
        // selection, a new list is already right and nothing is written.
        writer.WriteListBegin();
        for (Integer i = 0; i < items_.Count(); ++i)
          if (Selected(i)) writer.WriteInteger(i);
        writer.WriteListEnd();
      },
      multiSelect_ && (itemIndex_ >= 0 || SelCount() > 0));
}

// An ItemIndex of -1, no choice, is left out, while 0 is written, so a box with its first item
// chosen is told apart from one without a choice.
const TClassInfo& TComboBox::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TComboBox> b("TComboBox", &TWinControl::StaticClassInfo());
    WithOwnColor(b)
        .Enum("Style", &TComboBox::Style, &TComboBox::SetStyle, {"csDropDownList", "csOwnerDrawFixed"})
        .Default(csDropDownList);
    WithListRows(b);
    WithItems(b).Int("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex).Default(-1);
    return b.Build();
  }();
  return info;
}

// Items are not streamed for a colour box: the choice is kept as a colour, in Selected, and not as
// an index. Color is a different thing, the control's own colour, which is left out while
// ParentColor is on.
const TClassInfo& TColorBox::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TColorBox> b("TColorBox", &TWinControl::StaticClassInfo());
    WithOwnColor(b)
        .SetOf(
            "Style", [](TColorBox& c) { return c.Style().bits; },
            [](TColorBox& c, unsigned bits) {
              // The names below stand for the bits from the lowest up, so the default of standard
              // colours, extended colours and pretty names is 1 + 2 + 64 = 67. A name put in the
              // middle would shift the meaning of those after it.
              TColorBoxStyle style;
              style.bits = bits;
              c.SetStyle(style);
            },
            {"cbStandardColors", "cbExtendedColors", "cbSystemColors", "cbIncludeNone", "cbIncludeDefault",
             "cbCustomColor", "cbPrettyNames"})
        .Default(TColorBoxStyle{cbStandardColors, cbExtendedColors, cbPrettyNames}.bits);
    // CustomColor is listed before Selected, so the custom entry has its colour by the time the
    // choice is set. Without cbCustomColor in the style it is left out; Style has been read by
    // then too.
    WithListRows(b)
        .Int("NoneColorColor", &TColorBox::NoneColorColor, &TColorBox::SetNoneColorColor)
        .Default(clBlack)
        .Int("DefaultColorColor", &TColorBox::DefaultColorColor, &TColorBox::SetDefaultColorColor)
        .Default(clWindow)
        // The colour of the "Custom..." entry, chosen or not.
        .Int("CustomColor", &TColorBox::CustomColor, &TColorBox::SetCustomColor)
        .Stored([](TColorBox& c) { return c.Style().Contains(cbCustomColor); })
        // Kept whenever a colour is chosen (black, the default answer of no choice, too).
        .Int("Selected", &TColorBox::Selected, &TColorBox::SetSelected)
        .Stored([](TColorBox& c) { return c.ItemIndex() >= 0; });
    return b.Build();
  }();
  return info;
}

// The base is TGroupBox, which brings Caption and Color, so just the columns and the choice are
// added. Items are in place before ItemIndex is set, and -1, no button chosen, is not written.
const TClassInfo& TRadioGroup::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TRadioGroup> b("TRadioGroup", &TGroupBox::StaticClassInfo());
    b.Int("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns).Default(1);
    WithItems(b).Int("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex).Default(-1);
    return b.Build();
  }();
  return info;
}

// TabVisible is at its default of 1 for a shown tab, so just a sheet with a hidden tab writes it.
const TClassInfo& TTabSheet::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TTabSheet> b("TTabSheet", &TWinControl::StaticClassInfo());
    WithCaption(b).Bool("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(1);
    return b.Build();
  }();
  return info;
}

// No helper is needed here, so the whole chain can run on a temporary builder. A TabHeight or
// TabWidth of 0 is left out; ActivePageIndex is given no default.
const TClassInfo& TPageControl::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TPageControl>("TPageControl", &TWinControl::StaticClassInfo())
                                     .Int("TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight)
                                     .Default(0)
                                     .Int("TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth)
                                     .Default(0)
                                     .Int("ActivePageIndex", &TPageControl::ActivePageIndex,
                                          &TPageControl::SetActivePageIndex)
                                     .Build();
  return info;
}

// Picture is filled in place through a pointer, as Items is, with a description that comes from
// the picture streaming code. The flags after it default to off, so an image that uses none of
// them adds just its picture to what TControl writes.
const TClassInfo& TImage::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TImage>("TImage", &TControl::StaticClassInfo())
                                     .Object("Picture", [](TImage& i) { return &i.Picture(); }, &PictureClassInfo())
                                     .Bool("Stretch", &TImage::Stretch, &TImage::SetStretch)
                                     .Default(0)
                                     .Bool("Center", &TImage::Center, &TImage::SetCenter)
                                     .Default(0)
                                     .Bool("Proportional", &TImage::Proportional, &TImage::SetProportional)
                                     .Default(0)
                                     .Bool("Transparent", &TImage::Transparent, &TImage::SetTransparent)
                                     .Default(0)
                                     // Last: an image that sizes itself does so for the picture read before.
                                     .Bool("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize)
                                     .Default(0)
                                     .Build();
  return info;
}

// Lines stands last, the reverse of TEdit: the text arrives when Alignment, MaxLength, WordWrap
// and ScrollBars have been read. Its description is a separate one from that of the list controls,
// made for TMemoLines and named "TStrings", though both write the same "Strings" list.
const TClassInfo& TMemo::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TMemo> b("TMemo", &TWinControl::StaticClassInfo());
    WithOwnColor(b)
        .Enum("Alignment", &TMemo::Alignment, &TMemo::SetAlignment, AlignmentNames())
        .Default(taLeftJustify)
        .Enum("BorderStyle", &TMemo::BorderStyle, &TMemo::SetBorderStyle,
              {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"})
        .Default(bsSingle)
        .Int("MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength)
        .Default(0)
        .Bool("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly)
        .Default(0)
        .Enum("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars, {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"})
        .Default(ssNone)
        .Bool("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap)
        .Default(1)
        .Bool("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns)
        .Default(1)
        .Bool("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs)
        .Default(0)
        .Bool("HideSelection", &TMemo::HideSelection, &TMemo::SetHideSelection)
        .Default(1)
        .Object("Lines", [](TMemo& m) { return &m.Lines(); }, &StringsClassInfo<TMemoLines>("TStrings"));
    return b.Build();
  }();
  return info;
}

}  // namespace platform
