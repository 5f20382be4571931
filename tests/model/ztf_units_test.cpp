// Item sizes across style sheets of other units: a document saved in twips and read into a
// pixel style sheet (and the other way) gets every length of every item kind converted, its
// notes' texts included; converting a whole document converts its notes' texts too.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

#include "foundation/device_units.h"
#include "foundation/styles/list_styles.h"
#include "model/items/break_items.h"
#include "model/items/label_items.h"
#include "model/items/list_marker_items.h"
#include "model/items/note_items.h"
#include "model/items/picture_items.h"
#include "model/items/seq_items.h"
#include "model/standalone_document.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "tests/model/standalone_test_support.h"

namespace zt {
namespace {

// One line per item with a length: its kind and lengths, a note's text indented below it.
void DumpItems(TCustomZTData& doc, const std::string& indent, std::ostringstream& out) {
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo* item = doc.GetItem(i);
    std::string spacing;
    if (auto* rect = dynamic_cast<TZTRectItemInfo*>(item)) spacing = " spacing " + std::to_string(rect->Spacing);
    if (auto* br = dynamic_cast<TZTBreakItemInfo*>(item)) {
      out << indent << "break " << br->LineWidth << "\n";
    } else if (auto* pic = dynamic_cast<TZTGraphicItemInfo*>(item)) {
      out << indent << (dynamic_cast<TZTHotGraphicItemInfo*>(pic) ? "hot picture " : "picture ") << pic->ImageWidth
          << "x" << pic->ImageHeight << spacing << " vshift " << pic->VShift << "\n";
    } else if (auto* note = dynamic_cast<TCustomZTNoteItemInfo*>(item)) {
      out << indent << "footnote " << note->MinWidth() << spacing << "\n";
      DumpItems(*note->Document(), indent + "  ", out);
    } else if (auto* ref = dynamic_cast<TZTNoteReferenceItemInfo*>(item)) {
      out << indent << "note reference " << ref->MinWidth() << spacing << "\n";
    } else if (auto* seq = dynamic_cast<TZTSeqItemInfo*>(item)) {
      out << indent << "sequence " << seq->MinWidth() << spacing << "\n";
    } else if (auto* label = dynamic_cast<TZTLabelItemInfo*>(item)) {
      out << indent << "label " << label->MinWidth() << spacing << "\n";
    } else if (dynamic_cast<TZTMarkerItemInfo*>(item)) {
      out << indent << "marker" << spacing << "\n";
    }
  }
}

std::string Dump(TCustomZTData& doc) {
  std::ostringstream out;
  DumpItems(doc, "", out);
  return out.str();
}

// A document of the given units with one list style.
std::unique_ptr<TZTStandaloneDocument> NewDocument(TZTStyleUnits units) {
  auto doc = std::make_unique<TZTStandaloneDocument>();
  doc->Style().SetUnits(units);
  doc->Style().ListStyles()->Add()->Levels().Add()->SetFormatString("%0:s.");
  return doc;
}

template <class T>
T* Add(TCustomZTData& doc, std::unique_ptr<T> item, Integer spacing) {
  T* raw = item.get();
  if constexpr (std::is_base_of_v<TZTRectItemInfo, T>) raw->Spacing = spacing;
  if (raw->ParaNo < 0) raw->ParaNo = 0;
  doc.AddItem(u"", std::move(item));
  return raw;
}

// Every item kind with a length (tabs save none), each length `scale` times a small pixel value (15: twips at
// 96 pixels per inch, 1: pixels).
void Fill(TCustomZTData& doc, Integer scale) {
  doc.AddNL(u"Text", 0, 0);
  auto rule = TZTBreakItemInfo::CreateEx(&doc, 1, ztbsLine, platform::clNone);
  rule->LineWidth = 2 * scale;
  Add(doc, std::move(rule), 0);
  auto picture = std::make_unique<TZTGraphicItemInfo>(&doc, std::make_unique<platform::TBitmap>(4, 3), ztvaBaseline);
  picture->ImageWidth = 96 * scale;
  picture->ImageHeight = 48 * scale;
  picture->VShiftAbs = true;
  picture->VShift = 5 * scale;
  Add(doc, std::move(picture), 1 * scale);
  auto hot = std::make_unique<TZTHotGraphicItemInfo>(&doc, std::make_unique<platform::TBitmap>(4, 3), ztvaBaseline);
  hot->ImageWidth = 192 * scale;
  hot->VShift = 50;  // per cent: no length
  Add(doc, std::move(hot), 2 * scale);
  auto marker = std::make_unique<TZTMarkerItemInfo>(&doc, 0, 0, 0, false);
  Add(doc, std::move(marker), 4 * scale);
  doc.AddNL(u"item", 0, -1);
  auto label = TZTLabelItemInfo::CreateEx(&doc, 0, u"Label");
  label->SetMinWidth(100 * scale);
  Add(doc, std::move(label), 1 * scale);
  auto seq = TZTSeqItemInfo::CreateEx(&doc, u"Figure", ztseqDecimal, 0, 1, false);
  seq->SetMinWidth(50 * scale);
  Add(doc, std::move(seq), 1 * scale);
  auto note = TZTFootnoteItemInfo::CreateEx(&doc, 0, 1, false);
  note->SetMinWidth(20 * scale);
  TZTNoteData& text = *note->Document();
  auto ref = TZTNoteReferenceItemInfo::CreateEx(&text, 0);
  ref->SetMinWidth(10 * scale);
  Add(text, std::move(ref), 1 * scale);
  auto inner = std::make_unique<TZTGraphicItemInfo>(&text, std::make_unique<platform::TBitmap>(2, 2), ztvaBaseline);
  inner->ImageWidth = 48 * scale;
  Add(text, std::move(inner), 1 * scale);
  auto innerRule = TZTBreakItemInfo::CreateEx(&text, 1, ztbsLine, platform::clNone);
  innerRule->LineWidth = 3 * scale;
  Add(text, std::move(innerRule), 0);
  Add(doc, std::move(note), 2 * scale);
}

// Sizes at `scale` (see Fill) as Dump writes them.
std::string Expected(Integer s) {
  auto n = [s](Integer v) { return std::to_string(v * s); };
  return "break " + n(2) + "\n" +                                                 //
         "picture " + n(96) + "x" + n(48) + " spacing " + n(1) + " vshift " + n(5) + "\n" +  //
         "hot picture " + n(192) + "x0 spacing " + n(2) + " vshift 50\n" +          //
         "marker spacing " + n(4) + "\n" +                                          //
         "label " + n(100) + " spacing " + n(1) + "\n" +                            //
         "sequence " + n(50) + " spacing " + n(1) + "\n" +                          //
         "footnote " + n(20) + " spacing " + n(2) + "\n" +                          //
         "  note reference " + n(10) + " spacing " + n(1) + "\n" +                  //
         "  picture " + n(48) + "x0 spacing " + n(1) + " vshift 0\n" +              //
         "  break " + n(3) + "\n";
}

using standalone_test::Load;
using standalone_test::Save;

class ZTFUnits : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetScreenPixelsPerInch(), 96);
    RegisterListMarkerItemClass();  // other suites may have left a stand-in
  }
  // The text or the binary form.
  void SetForm(TZTStandaloneDocument& doc) {
    TZTFOptions options = doc.GetZTFOptions();
    options.Set(ztfoSaveBinary, GetParam());
    doc.SetZTFOptions(options);
  }
};

// Twips into pixels, and the pixel document converted back to twips and read into pixels
// again: every length converted, and reported.
TEST_P(ZTFUnits, TwipsIntoPixelsAndBack) {
  auto twips = NewDocument(ztstuTwips);
  SetForm(*twips);
  Fill(*twips, 15);
  ASSERT_EQ(Dump(*twips), Expected(15));

  auto pixels = NewDocument(ztstuPixels);
  SetForm(*pixels);
  ASSERT_TRUE(Load(*pixels, Save(*twips)));
  EXPECT_TRUE(pixels->GetZTFWarnings().Contains(ztfwConvUnits));
  EXPECT_EQ(pixels->Style().Units(), ztstuPixels);
  EXPECT_EQ(Dump(*pixels), Expected(1));

  pixels->ConvertToDifferentUnits(ztstuTwips, &pixels->Style(), true);
  pixels->Style().ConvertToDifferentUnits(ztstuTwips);
  EXPECT_EQ(Dump(*pixels), Expected(15));
  auto again = NewDocument(ztstuPixels);
  ASSERT_TRUE(Load(*again, Save(*pixels)));
  EXPECT_TRUE(again->GetZTFWarnings().Contains(ztfwConvUnits));
  EXPECT_EQ(Dump(*again), Expected(1));
}

// Streams in the style sheet's own units keep their lengths and warn of nothing.
TEST_P(ZTFUnits, SameUnitsKeepTheLengths) {
  for (TZTStyleUnits units : {ztstuPixels, ztstuTwips}) {
    const Integer scale = units == ztstuTwips ? 15 : 1;
    auto source = NewDocument(units);
    SetForm(*source);
    Fill(*source, scale);
    auto target = NewDocument(units);
    ASSERT_TRUE(Load(*target, Save(*source)));
    EXPECT_FALSE(target->GetZTFWarnings().Contains(ztfwConvUnits));
    EXPECT_EQ(Dump(*target), Expected(scale));
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ZTFUnits, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Binary" : "Text"; });

// A whole document changing units converts the items of its notes' texts as well; without
// ConvertItems nothing changes.
TEST(ZTFUnitsDocument, ConvertingADocumentConvertsItsNotes) {
  RegisterListMarkerItemClass();
  auto doc = NewDocument(ztstuPixels);
  Fill(*doc, 1);
  doc->ConvertToDifferentUnits(ztstuTwips, &doc->Style(), false);
  EXPECT_EQ(Dump(*doc), Expected(1));
  doc->ConvertToDifferentUnits(ztstuTwips, &doc->Style(), true);
  EXPECT_EQ(Dump(*doc), Expected(15));
}

}  // namespace
}  // namespace zt
