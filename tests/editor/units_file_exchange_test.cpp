// Native files passed between editors whose style sheets measure in different units: every
// length arrives at its size in the reader's units, whichever units the writer had.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "editor/zentrova_edit.h"
#include "foundation/device_units.h"
#include "foundation/styles/zt_style.h"
#include "model/items/break_items.h"
#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"

namespace zt {
namespace {

// An editor on a style sheet of its own units holding a rule of 2 pixels and a picture shown at
// 96 x 48 pixels, both given in those units.
struct UnitsEditor {
  explicit UnitsEditor(TZTStyleUnits units) {
    style.SetUnits(units);
    edit.SetStyle(&style);
  }
  void Fill() {
    const Integer scale = style.Units() == ztstuTwips ? 15 : 1;
    edit.AddNL(u"Text", 0, 0);
    edit.AddBreakEx(2 * scale, ztbsLine, platform::clNone);
    edit.AddPictureEx("p", std::make_unique<platform::TBitmap>(4, 3), 0, ztvaBaseline);
    auto* picture = static_cast<TZTGraphicItemInfo*>(edit.GetItem(edit.ItemCount() - 1));
    picture->ImageWidth = 96 * scale;
    picture->ImageHeight = 48 * scale;
  }
  // "rule W, picture WxH" in the editor's units.
  std::string Lengths() {
    std::string out;
    for (Integer i = 0; i < edit.ItemCount(); ++i) {
      if (auto* rule = dynamic_cast<TZTBreakItemInfo*>(edit.GetItem(i))) out += "rule " + std::to_string(rule->LineWidth);
      if (auto* pic = dynamic_cast<TZTGraphicItemInfo*>(edit.GetItem(i)))
        out += ", picture " + std::to_string(pic->ImageWidth) + "x" + std::to_string(pic->ImageHeight);
    }
    return out;
  }
  TZTStyle style;  // outlives the editor
  TZentrovaEdit edit;
};

struct ExchangeCase {
  const char* name;
  TZTStyleUnits writer;
  TZTStyleUnits reader;
  bool binary;
  const char* expected;  // in the reader's units
  bool converted;
};

void PrintTo(const ExchangeCase& c, std::ostream* out) { *out << c.name; }

class UnitsFileExchange : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(UnitsFileExchange, LengthsKeepTheirSize) {
  ASSERT_EQ(GetScreenPixelsPerInch(), 96);
  const ExchangeCase& c = GetParam();
  UnitsEditor writer(c.writer);
  TZTFOptions options = writer.edit.ZTFOptions();
  options.Set(ztfoSaveBinary, c.binary);
  writer.edit.SetZTFOptions(options);
  writer.Fill();
  const std::string path = ::testing::TempDir() + std::string("units_") + c.name + ".ztf";
  ASSERT_TRUE(writer.edit.SaveZTF(path, false));

  UnitsEditor reader(c.reader);
  ASSERT_TRUE(reader.edit.LoadZTF(path));
  std::remove(path.c_str());
  EXPECT_EQ(reader.Lengths(), c.expected);
  EXPECT_EQ(reader.edit.ZTFWarnings().Contains(ztfwConvUnits), c.converted);
  EXPECT_EQ(reader.style.Units(), c.reader);
}

INSTANTIATE_TEST_SUITE_P(
    Editors, UnitsFileExchange,
    ::testing::Values(ExchangeCase{"PixelsToTwips", ztstuPixels, ztstuTwips, false, "rule 30, picture 1440x720", true},
                      ExchangeCase{"PixelsToTwipsBinary", ztstuPixels, ztstuTwips, true, "rule 30, picture 1440x720",
                                   true},
                      ExchangeCase{"TwipsToPixels", ztstuTwips, ztstuPixels, false, "rule 2, picture 96x48", true},
                      ExchangeCase{"PixelsToPixels", ztstuPixels, ztstuPixels, true, "rule 2, picture 96x48", false},
                      ExchangeCase{"TwipsToTwips", ztstuTwips, ztstuTwips, true, "rule 30, picture 1440x720", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that names no units (as pixel files were written before) is read in the reader's
// units, unconverted.
TEST(UnitsFileExchangeOldFiles, FileWithoutUnitsRecordReadsInTheReadersUnits) {
  UnitsEditor writer(ztstuPixels);
  TZTFOptions options = writer.edit.ZTFOptions();
  options.Set(ztfoSaveBinary, false);
  writer.edit.SetZTFOptions(options);
  writer.Fill();
  platform::TStringStream saved;
  ASSERT_TRUE(writer.edit.SaveZTFToStream(saved, false));
  std::string bytes = saved.DataString();
  const std::string unitsRecord = "-9 1 0 0 0 0 9\r\n0\r\n";
  const auto at = bytes.find(unitsRecord);
  ASSERT_NE(at, std::string::npos) << bytes.substr(0, 80);
  bytes.erase(at, unitsRecord.size());

  for (TZTStyleUnits units : {ztstuPixels, ztstuTwips}) {
    UnitsEditor reader(units);
    platform::TStringStream old(bytes);
    ASSERT_TRUE(reader.edit.LoadZTFFromStream(old));
    EXPECT_EQ(reader.Lengths(), "rule 2, picture 96x48");
    EXPECT_FALSE(reader.edit.ZTFWarnings().Contains(ztfwConvUnits));
  }
}

}  // namespace
}  // namespace zt
