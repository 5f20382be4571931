// The published properties of tables and cells, by name: what a component stream writes and
// reads, and what property changes by name reach.
#include "platform/classes/class_builder.h"
#include "platform/classes/ident_maps.h"
#include "tables/table_item.h"

namespace zt {

using platform::TClassBuilder;
using platform::TClassInfo;

namespace {

// Shared by BorderStyle and CellBorderStyle, so a change here reaches both. The list carries no
// values, so a name's position is what ties it to an enumerator: a new name must take the same
// place here as its enumerator has in the enum.
const std::vector<std::string> kBorderStyles = {"zttbRaised", "zttbLowered", "zttbColor", "zttbRaisedColor",
                                                "zttbLoweredColor"};
// Used by the BackgroundStyle of tables and of cells. Both lists are namespace-scope objects built
// at program start, so StaticClassInfo must not be called from another source file's static
// initialiser, where they might still be empty.
const std::vector<std::string> kBackgroundStyles = {"ztbsColor", "ztbsStretched", "ztbsTiled", "ztbsCentered"};

}  // namespace

// Describes the table as a chain in which Default, NoDefault and Stored qualify the property named
// just before them, so a new property must not come between a property and its qualifiers. The
// padding conditions exclude one another: horizontal 4 and vertical 4 store CellPadding alone, 4
// and 6 store the two separate values, 1 and 6 store CellVPadding alone, and 1 and 1 store
// nothing. A padding of 1 is therefore never written, and a reader gets it back only if a new
// table starts with 1.
const TClassInfo& TZTTableItemInfo::StaticClassInfo() {
  using T = TZTTableItemInfo;
  // A function-local static is built on the first call, and the language makes that happen once
  // even when threads call together. The casts on SetCellBorderColor and SetCellBorderLightColor
  // pick the overload that takes a TColor. VisibleBorders is stored unless all its flags are true.
  static const TClassInfo info =
      TClassBuilder<T>("TZTTableItemInfo", &platform::TPersistent::StaticClassInfo())
          .SetOf(
              "Options", [](T& t) { return t.Options().bits; },
              [](T& t, std::uint16_t v) {
                // SetOptions takes the options type, not a number, so the raw bits are wrapped
                // first. Using the setter keeps a change by name on the same path as one made in
                // code.
                TZTTableOptions o;
                // Thirteen option names need 13 bits, hence the 16-bit value. The default 31 is 1
                // + 2 + 4 + 8 + 16, the five lowest bits, which are zttoEditing to zttoColSelect
                // when counted in list order.
                o.bits = v;
                t.SetOptions(o);
              },
              {"zttoEditing", "zttoRowSizing", "zttoColSizing", "zttoRowSelect", "zttoColSelect", "zttoNoCellSelect",
               "zttoRTFSaveCellPixelBestWidth", "zttoRTFAllowAutofit", "zttoHideGridLines", "zttoOverlappingCorners",
               "zttoCellBelowBorders", "zttoIgnoreContentWidth", "zttoIgnoreContentHeight"})
          .Default(31)
          .SetOf(
              "PrintOptions", [](T& t) { return t.PrintOptions().bits; },
              [](T& t, std::uint8_t v) {
                TZTTablePrintOptions o;
                // Three names fit in 8 bits; a list of more than eight would need a wider type.
                // The default 3 is 1 + 2, the first two names in list order, which leaves
                // zttoWhiteBackground off.
                o.bits = v;
                t.SetPrintOptions(o);
              },
              {"zttoHalftoneBorders", "zttoRowsSplit", "zttoWhiteBackground"})
          .Default(3)
          .Int("BestWidth", &T::BestWidth, &T::SetBestWidth)
          .Default(0)
          .Int("Color", &T::Color, &T::SetColor, platform::ColorIdents())
          .Default(platform::clWindow)
          .Object("BackgroundImage", &T::GetBackgroundImage)
          .Stored(false)
          .Enum("BackgroundStyle", &T::GetBackgroundStyle, &T::SetBackgroundStyle, kBackgroundStyles)
          .Default(ztbsColor)
          .Int("HeadingRowCount", &T::HeadingRowCount, &T::SetHeadingRowCount)
          .Default(0)
          .WideString("TextRowSeparator", &T::TextRowSeparator, &T::SetTextRowSeparator)
          .NoDefault()
          .WideString("TextColSeparator", &T::TextColSeparator, &T::SetTextColSeparator)
          .NoDefault()
          .Int("BorderWidth", &T::BorderWidth, &T::SetBorderWidth)
          .Default(0)
          .Int("BorderColor", &T::BorderColor, &T::SetBorderColor, platform::ColorIdents())
          .Default(platform::clWindowText)
          .Int("BorderLightColor", &T::BorderLightColor, &T::SetBorderLightColor, platform::ColorIdents())
          .Default(platform::clBtnHighlight)
          .Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle, kBorderStyles)
          .Default(zttbRaised)
          .Int("BorderVSpacing", &T::BorderVSpacing, &T::SetBorderVSpacing)
          .Default(2)
          .Int("BorderHSpacing", &T::BorderHSpacing, &T::SetBorderHSpacing)
          .Default(2)
          .Object("VisibleBorders", &T::VisibleBorders)
          .Stored([](T& t) { return !t.VisibleBorders()->IsAllEqual(true); })
          .Int("CellBorderWidth", &T::CellBorderWidth, &T::SetCellBorderWidth)
          .Default(0)
          .Int("CellBorderColor", &T::CellBorderColor, static_cast<void (T::*)(platform::TColor)>(&T::SetCellBorderColor), platform::ColorIdents())
          .Default(platform::clWindowText)
          .Int("CellBorderLightColor", &T::CellBorderLightColor,
               static_cast<void (T::*)(platform::TColor)>(&T::SetCellBorderLightColor), platform::ColorIdents())
          .Default(platform::clBtnHighlight)
          // Equal paddings are written once, as CellPadding.
          .Int("CellHPadding", &T::CellHPadding, &T::SetCellHPadding)
          .Stored([](T& t) { return t.CellHPadding() != t.CellVPadding() && t.CellHPadding() != 1; })
          .Int("CellVPadding", &T::CellVPadding, &T::SetCellVPadding)
          .Stored([](T& t) { return t.CellVPadding() != t.CellHPadding() && t.CellVPadding() != 1; })
          .Int("CellPadding", &T::CellPadding, &T::SetCellPadding)
          .Stored([](T& t) { return t.CellHPadding() == t.CellVPadding() && t.CellHPadding() != 1; })
          .Enum("CellBorderStyle", &T::CellBorderStyle, &T::SetCellBorderStyle, kBorderStyles)
          .Default(zttbLowered)
          .Int("VRuleWidth", &T::VRuleWidth, &T::SetVRuleWidth)
          .Default(0)
          .Int("HRuleWidth", &T::HRuleWidth, &T::SetHRuleWidth)
          .Default(0)
          .Int("VRuleColor", &T::VRuleColor, &T::SetVRuleColor, platform::ColorIdents())
          .Default(platform::clWindowText)
          .Int("HRuleColor", &T::HRuleColor, &T::SetHRuleColor, platform::ColorIdents())
          .Default(platform::clWindowText)
          .Int("CellVSpacing", &T::CellVSpacing, &T::SetCellVSpacing)
          .Default(2)
          .Int("CellHSpacing", &T::CellHSpacing, &T::SetCellHSpacing)
          .Default(2)
          .Bool("VOutermostRule", &T::VOutermostRule, &T::SetVOutermostRule)
          .Default(0)
          .Bool("HOutermostRule", &T::HOutermostRule, &T::SetHOutermostRule)
          .Default(0)
          .Method("OnCellEditing")
          .Method("OnCellEndEdit")
          .Method("OnDrawBorder")
          .NoFactory()
          .Build();
  // The same object is returned on each call and lives until static objects are destroyed at exit,
  // so callers can keep the reference.
  return info;
}

// The three colours default to clNone here, where the table's colours default to real ones such as
// clWindow, so defaults cannot be copied from one chain to the other.
const TClassInfo& TZTTableCellData::StaticClassInfo() {
  using T = TZTTableCellData;
  // VAlign and Rotation have their names inline because no other property here uses them; their
  // order matters as in the shared lists. Object properties have a getter and no setter, so a
  // change goes into the object returned and does not replace it.
  static const TClassInfo info =
      TClassBuilder<T>("TZTTableCellData", &platform::TPersistent::StaticClassInfo())
          .Int("Color", &T::Color, &T::SetColor, platform::ColorIdents())
          .Default(platform::clNone)
          .Int("BorderColor", &T::BorderColor, &T::SetBorderColor, platform::ColorIdents())
          .Default(platform::clNone)
          .Int("BorderLightColor", &T::BorderLightColor, &T::SetBorderLightColor, platform::ColorIdents())
          .Default(platform::clNone)
          .Int("BestWidth", &T::BestWidth, &T::SetBestWidth)
          .Default(0)
          .Int("BestHeight", &T::BestHeight, &T::SetBestHeight)
          .Default(0)
          .Object("VisibleBorders", &T::VisibleBorders)
          .Stored([](T& t) { return !t.VisibleBorders()->IsAllEqual(true); })
          .Enum("VAlign", &T::VAlign, &T::SetVAlign, {"ztcTop", "ztcMiddle", "ztcBottom", "ztcVDefault"})
          .Default(ztcVDefault)
          .Object("BackgroundImage", &T::GetBackgroundImage)
          .Stored(false)
          .Enum("BackgroundStyle", &T::GetBackgroundStyle, &T::SetBackgroundStyle, kBackgroundStyles)
          .Default(ztbsColor)
          .WideString("BackgroundImageFileName", &T::BackgroundImageFileName, &T::SetBackgroundImageFileName)
          .WideString("Hint", &T::Hint, &T::SetHint)
          .Enum("Rotation", &T::Rotation, &T::SetRotation, {"ztrotNone", "ztrot90", "ztrot180", "ztrot270"})
          .Default(ztrotNone)
          .NoFactory()
          .Build();
  return info;
}

}  // namespace zt
