// The reader's property records: copying, finalising, list levels, font look-up.
#include <gtest/gtest.h>

#include "interchange/rtf/rtf_doc_tables.h"
#include "interchange/rtf/rtf_list_props.h"
#include "interchange/rtf/rtf_para_props.h"
#include "interchange/rtf/rtf_row_props.h"
#include "interchange/rtf/rtf_state.h"

namespace zt {
namespace {

// The third argument is the pattern's share in units of 1/10000, and each channel is blended
// separately with the fraction dropped. A missing background counts as white, so a quarter of
// black gives 255 * 7500 / 10000 = 191.
TEST(RTFRecords, ShadingMixesPerChannel) {
  EXPECT_EQ(RTFShadedColor(kRTFNoColor, platform::clBlack, 2500), static_cast<TColor>(platform::RGB(191, 191, 191)));
  EXPECT_EQ(RTFShadedColor(platform::clRed, platform::clBlue, 5000), static_cast<TColor>(platform::RGB(127, 0, 127)));
  EXPECT_EQ(RTFShadedColor(platform::clWhite, platform::clBlack, 20000), platform::clBlack);  // at most all pattern
  // A negative share is held at zero and leaves the background as it was.
  EXPECT_EQ(RTFShadedColor(platform::clWhite, platform::clBlack, -5), platform::clWhite);
}

TEST(RTFRecords, ParagraphCopiesAreDeep) {
  TZTRTFParaProperties a;
  a.Border().Side(rtf_side_Top).FWidthTw = 20;
  a.MarkerProps().FLevel = 3;
  // The pending tab already sits in FTabs as its last entry, which is why the copy's tab can be
  // reached below as element 0 without AddPendingTab.
  a.PendingTab().FPositionTW = 720;
  EXPECT_FALSE(a.HasBorder());  // a side with no type is no border
  a.Border().Side(rtf_side_Top).FBorderType = rtf_brdr_Dot;
  EXPECT_TRUE(a.HasBorder());
  TZTRTFParaProperties b(a);
  b.Border().Side(rtf_side_Top).FWidthTw = 40;
  b.MarkerProps().FLevel = 4;
  (*b.FTabs)[0].FPositionTW = 1440;
  // Writing through the copy must not reach the source: border, marker and tabs are separate heap
  // records, so a copy of the pointers alone would fail here.
  EXPECT_EQ(a.FBorder->FindSide(rtf_side_Top)->FWidthTw, 20);
  EXPECT_EQ(a.FMarkerProps->FLevel, 3);
  EXPECT_EQ((*a.FTabs)[0].FPositionTW, 720);
  // A source without the records frees them.
  b.Assign(TZTRTFParaProperties());
  EXPECT_EQ(b.FBorder, nullptr);
  EXPECT_FALSE(b.HasMarker());
  EXPECT_FALSE(b.HasTabs());
}

TEST(RTFRecords, ParagraphResetKeepsTheTableLevelOnlyWhenAsked) {
  TZTRTFParaProperties p;
  p.FInTable = true;
  p.FNestingLevel = 3;
  p.FLeftIndentTw = 100;
  p.Reset();
  EXPECT_FALSE(p.FInTable);
  EXPECT_EQ(p.FNestingLevel, 1);
  p.FInTable = true;
  p.FNestingLevel = 3;
  // The flag works for one Reset only: that call spares FInTable and FNestingLevel, clears the
  // other properties such as the indent, and switches the flag off again.
  p.NoResetLev = true;
  p.Reset();
  EXPECT_TRUE(p.FInTable);
  EXPECT_EQ(p.FNestingLevel, 3);
  EXPECT_EQ(p.FLeftIndentTw, 0);
  EXPECT_FALSE(p.NoResetLev);
}

TEST(RTFRecords, TabStopsAreBounded) {
  TZTRTFParaProperties p;
  for (int i = 0; i < kRTFMaxTabStops + 50; ++i) {
    p.PendingTab().FPositionTW = i;
    p.AddPendingTab();
  }
  EXPECT_EQ(p.FTabs->size(), static_cast<std::size_t>(kRTFMaxTabStops));
  // The last entry is the tab still being read, so Finalize drops it and one fewer than the limit
  // remains.
  p.Finalize();
  EXPECT_EQ(p.FTabs->size(), static_cast<std::size_t>(kRTFMaxTabStops - 1));
}

TEST(RTFRecords, ListLevelsGrowFromTheLastOne) {
  TZTRTFList97 list;
  list.AddLevel()->FLeftIndentTw = 360;
  TZTRTFListLevel97* second = list.AddLevel();
  second->FLeftIndentTw = 1000;
  second->FIndentsUpdated = true;
  second->FListType = rtf_pn_LowerRoman;
  // Asking for index 4 of a two-level list adds the three levels between. Each is a copy of the
  // one before, indented 720 twips further: 1000, 1720, 2440, 3160. The list type is inherited but
  // FIndentsUpdated starts false again.
  TZTRTFListLevel97* fifth = list.GetLevel(4);
  ASSERT_NE(fifth, nullptr);
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list.Items(2)->FLeftIndentTw, 1720);
  EXPECT_EQ(list.Items(3)->FLeftIndentTw, 2440);
  EXPECT_EQ(fifth->FLeftIndentTw, 3160);
  EXPECT_EQ(fifth->FListType, rtf_pn_LowerRoman);
  EXPECT_FALSE(fifth->FIndentsUpdated);
  // Growing the list leaves existing levels where they are, so pointers taken earlier stay valid.
  EXPECT_EQ(list.GetLevel(1), second);
  // Levels that cannot exist are none, not an error.
  EXPECT_EQ(list.GetLevel(kRTFMaxListLevels), nullptr);
  EXPECT_EQ(list.GetLevel(-1), nullptr);
  // An empty list has no last level to copy, so even index 0 gives none.
  EXPECT_EQ(TZTRTFList97().GetLevel(0), nullptr);
  for (int i = 0; i < 10; ++i) list.AddLevel();
  EXPECT_EQ(list.Count(), kRTFMaxListLevels);
}

TEST(RTFRecords, FontIndexByNumber) {
  TZTRTFFontList fonts;
  fonts.Add(3);
  fonts.Add(0);
  fonts.Add(3);
  EXPECT_EQ(fonts.GetFontIndex(3, 0), 0);   // the first font with the number
  EXPECT_EQ(fonts.GetFontIndex(0, 0), 1);
  // The second argument is a font number, not an index: default number 0 was added second, hence
  // index 1.
  EXPECT_EQ(fonts.GetFontIndex(9, 0), 1);   // unknown: the default font
  EXPECT_EQ(fonts.GetFontIndex(9, 7), 0);   // no default font either: 0
  fonts.Clear();
  // The result is 0 even for an empty list, so it does not prove that a font exists at that index.
  EXPECT_EQ(fonts.GetFontIndex(3, 3), 0);
}

TEST(RTFRecords, FontNamesLoseTheirLanguageSuffix) {
  TZTRTFFontList fonts;
  struct Case {
    Byte charset;
    const char16_t* name;
    const char16_t* finished;
  };
  // A suffix goes only when it belongs to the font's own charset, so "Arial CE" keeps it under
  // charset 0. It must also follow a space and leave a name before it, so "ACE" and "Cyr" stay
  // whole.
  const Case cases[] = {{161, u"Arial Greek", u"Arial"}, {162, u"Arial TUR", u"Arial"},
                        {186, u"Arial Baltic", u"Arial"}, {204, u"Times Cyr", u"Times"},
                        {238, u"Arial CE", u"Arial"},     {0, u"Arial CE", u"Arial CE"},
                        {238, u"ACE", u"ACE"},            {204, u"Cyr", u"Cyr"}};
  for (const Case& c : cases) {
    TZTRTFFont* font = fonts.Add(0);
    font->Charset = c.charset;
    font->Name = c.name;
  }
  fonts.FinishFontNames();
  for (int i = 0; i < fonts.Count(); ++i) EXPECT_EQ(fonts.Items(i)->Name, cases[i].finished) << i;
}

TEST(RTFRecords, ColourEntriesStartAutomatic) {
  TZTRTFColorList colors;
  colors.SetLastChannel(0, 255);  // no entry: nothing
  colors.Add();
  // The first argument is the channel's bit shift, here green. Only the low byte of the value is
  // kept, so 0x180 becomes 0x80, and the channels not set read as zero.
  colors.SetLastChannel(8, 0x180);
  EXPECT_EQ(colors.Items(0), static_cast<TColor>(platform::RGB(0, 0x80, 0)));
  colors.DropLast();
  // The list is already empty here; dropping again does nothing.
  colors.DropLast();
  EXPECT_EQ(colors.Count(), 0);
}

TEST(RTFRecords, MarkersFollowTheTextExceptWhatTheyFix) {
  TZTRTFMarkerProperties marker;
  marker.FFontIndex = 4;
  marker.FFixedProperties.Include(rtfmp_FontIndex);
  marker.FFixedProperties.Include(rtfmp_Bold);
  TZTRTFCharProperties text;
  text.FFontIndex = 2;
  text.FSize = 20;
  text.FColor = platform::clRed;
  text.FStyle = {platform::fsBold, platform::fsItalic, platform::fsUnderline};
  marker.UpdateFrom(text);
  EXPECT_EQ(marker.FFontIndex, 4);
  EXPECT_EQ(marker.FFontSize, 20);
  EXPECT_EQ(marker.FColor, platform::clRed);
  // Bold is fixed and off in the marker, so the text's bold is not taken over. Underline is not
  // fixed, yet it is never passed on to the marker.
  EXPECT_FALSE(marker.FFontStyle.Contains(platform::fsBold));
  EXPECT_TRUE(marker.FFontStyle.Contains(platform::fsItalic));
  EXPECT_FALSE(marker.FFontStyle.Contains(platform::fsUnderline));

  TZTRTFMarkerProperties defaults;
  defaults.FListType = rtf_pn_UpperRoman;
  defaults.FStart = 5;
  defaults.FLevel = 2;
  defaults.FFontSize = 30;
  defaults.FColor = platform::clBlue;
  defaults.FFixedProperties.Include(rtfmp_Size);
  defaults.FTextAfter = ".";
  TZTRTFMarkerProperties taken;
  taken.FLevel = 7;
  // With true the marker keeps its own level and takes only those character properties the source
  // has fixed, here the size but not the colour. List type, start and surrounding text come over
  // either way.
  taken.AssignMarker(defaults, true);
  EXPECT_EQ(taken.FListType, rtf_pn_UpperRoman);
  EXPECT_EQ(taken.FStart, 5);
  EXPECT_EQ(taken.FLevel, 7);
  EXPECT_EQ(taken.FFontSize, 30);
  EXPECT_EQ(taken.FColor, kRTFAutoColor);
  EXPECT_EQ(taken.FTextAfter, ".");
  taken.AssignMarker(defaults, false);
  EXPECT_EQ(taken.FLevel, 2);
  EXPECT_EQ(taken.FColor, platform::clBlue);
}

TEST(RTFRecords, RowCellsFinishOnce) {
  TZTRTFRowProperties row;
  row.PendingCell()->Shading = 5000;
  row.PendingCell()->ForeColor = platform::clBlack;
  row.PendingCell()->FColor = platform::clWhite;
  row.AddPendingCell();
  const TZTRTFRowProperties copy = row;
  row.FinishCells();
  ASSERT_EQ(row.CellCount(), 1);
  EXPECT_EQ(row.Cells(0).FColor, static_cast<TColor>(platform::RGB(127, 127, 127)));
  // A second call must change nothing: blending again would darken 127 to 63, and dropping another
  // pending cell would lose the real one.
  row.FinishCells();
  ASSERT_EQ(row.CellCount(), 1);
  EXPECT_EQ(row.Cells(0).FColor, static_cast<TColor>(platform::RGB(127, 127, 127)));
  // The copy's cells are its own.
  ASSERT_EQ(copy.CellCount(), 2);
  // The copy was made before FinishCells, so it still has its pending cell and the unblended
  // colour.
  EXPECT_EQ(copy.Cells(0).FColor, platform::clWhite);
  for (int i = 0; i < kRTFMaxRowCells + 5; ++i) row.AddPendingCell();
  EXPECT_EQ(row.CellCount(), kRTFMaxRowCells);
}

TEST(RTFRecords, StateCopiesShareRowsUntilChanged) {
  TZTRTFReaderState a;
  a.RowProps().FHeightTw = 100;
  a.FBmkStartName = u"mark";
  a.SetFieldCode(u"HYPERLINK");
  TZTRTFReaderState b;
  b.Assign(a);
  // FindRowProps only looks, so both states still point to one record. RowProps gives access for
  // writing and first makes a private copy if the record is shared.
  EXPECT_EQ(b.FindRowProps(), a.FindRowProps());
  // The bookmark name belongs to the state that read it and is not carried over by Assign.
  EXPECT_TRUE(b.FBmkStartName.empty());
  EXPECT_EQ(b.FieldCode(), u"HYPERLINK");
  b.RowProps().FHeightTw = 200;
  b.AppendFieldCode(u" x");
  EXPECT_EQ(a.FindRowProps()->FHeightTw, 100);
  EXPECT_EQ(b.FindRowProps()->FHeightTw, 200);
  EXPECT_EQ(a.FieldCode(), u"HYPERLINK");
  EXPECT_EQ(b.FieldCode(), u"HYPERLINK x");
  // Text beyond the limit is cut off: the 11 characters already held plus a full-length string end
  // at exactly the limit.
  b.AppendFieldCode(std::u16string(kRTFMaxFieldCodeLength, u'a'));
  EXPECT_EQ(b.FieldCode().size(), kRTFMaxFieldCodeLength);
}

}  // namespace
}  // namespace zt
