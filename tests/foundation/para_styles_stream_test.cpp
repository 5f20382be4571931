// Paragraph style collections in the binary component stream.
#include <gtest/gtest.h>

#include <string>

#include "foundation/styles/para_styles.h"
#include "platform/classes/component_stream.h"
#include "platform/rtl/streams.h"
#include "tests/foundation/para_style_test_support.h"

namespace zt {
namespace {

using para_test::TParaStyleHolder;

// Hands the stream back as a string so that tests can compare and edit it. The size is passed
// explicitly because the data contains zero bytes, at which a plain C string would end.
std::string Write(TParaStyleHolder& holder) {
  platform::TMemoryStream stream;
  platform::WriteComponentToStream(stream, holder);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

void Read(const std::string& bytes, TParaStyleHolder& holder) {
  platform::TMemoryStream stream;
  stream.Write(bytes.data(), static_cast<platform::Int64>(bytes.size()));
  // Writing leaves the position behind the last byte, so without this step the reader would start
  // at the end and find no data.
  stream.SetPosition(0);
  platform::ReadComponentFromStream(stream, &holder);
}

// A short string: length byte and bytes.
std::string S(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }

class ParaStyleStreams : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so within one process both registrations are repeated
  // and have to tolerate that.
  void SetUp() override {
    platform::RegisterClass(TParaStyleHolder::StaticClassInfo());
    RegisterParaStyleClasses();
  }
};

// Pins the format itself, not just a round trip. Properties that still have their default, such as
// Border.InternalWidth, are absent from the bytes. The order is the one in which the class writes
// its properties, not that of the setter calls: Border.Color comes before Border.Style although it
// is set after it.
TEST_F(ParaStyleStreams, HandCheckedBytesOfAStyleWithBorderAndTabs) {
  TParaStyleHolder holder;
  TParaInfo& s = *holder.paraStyles.Add();
  s.SetStyleName("Body");
  s.Border()->SetStyle(ztbDouble);
  s.Border()->SetColor(platform::clRed);
  s.Border()->SetWidth(2);
  s.Border()->VisibleBorders()->SetTop(false);
  s.Border()->BorderOffsets()->SetLeft(3);
  s.SetOptions({ztpaoKeepWithNext});
  TZTTabInfo* tab = s.Tabs()->Add();
  tab->SetPosition(1440);
  // The first stop ends at 1440 and this one at 720, yet 720 is expected first in the stream,
  // because the collection keeps its stops sorted by position. The pointer must survive that move:
  // alignment and leader are set through it afterwards.
  tab = s.Tabs()->Add();
  tab->SetPosition(720);
  tab->SetAlign(zttaRight);
  tab->SetLeader(".");
  s.SetModifiedProperties2({ztpiTabs});

  // Numbers are stored low byte first behind a tag for their width: 2 fits one byte, while 720 is
  // 0x02D0 and becomes D0 02, and 1440 is 0x05A0 and becomes A0 05.
  const std::string expected =
      "TPF0" + S("TParaStyleHolder") + S("") +
      S("ParaStyles") + "\x0E" +                                   // vaCollection
      "\x01" +                                                      // vaList: the style
      S("StyleName") + "\x06" + S("Body") +                         // vaString
      S("Border.Color") + "\x07" + S("clRed") +                     // vaIdent
      S("Border.Style") + "\x07" + S("ztbDouble") +                 //
      S("Border.Width") + "\x02\x02" +                              // vaInt8 2
      S("Border.VisibleBorders.Top") + "\x08" +                     // vaFalse
      S("Border.BorderOffsets.Left") + "\x02\x03" +                 //
      S("Options") + "\x0B" + S("ztpaoKeepWithNext") + S("") +      // vaSet
      S("Tabs") + "\x0E" +                                          //
      "\x01" + S("Position") + std::string("\x03\xD0\x02", 3) +     // vaInt16 720
      S("Leader") + "\x06" + S(".") + S("Align") + "\x07" + S("zttaRight") + std::string(1, '\0') +
      "\x01" + S("Position") + std::string("\x03\xA0\x05", 3) + std::string(1, '\0') +  // 1440
      std::string(1, '\0') +                                        // end of tabs
      S("ModifiedProperties2") + "\x0B" + S("ztpiTabs") + S("") +  //
      std::string(1, '\0') +                                        // end of the style
      std::string(1, '\0') +                                        // end of the collection
      std::string(2, '\0');                                         // end of properties, no children
  const std::string bytes = Write(holder);
  EXPECT_EQ(bytes, expected);

  TParaStyleHolder back;
  // The target starts with two styles and the stream holds one, so a count of 1 afterwards proves
  // that reading replaces the old items instead of appending.
  back.paraStyles.Add();
  back.paraStyles.Add();
  Read(bytes, back);
  ASSERT_EQ(back.paraStyles.Count(), 1);
  EXPECT_TRUE(back.paraStyles.Items(0)->IsSimpleEqual(s, false, false));
  // Needs its own check, since IsSimpleEqual leaves names out unless ZTCompareStyleNames is set.
  EXPECT_EQ(back.paraStyles.Items(0)->StyleName(), "Body");
  EXPECT_EQ(back.paraStyles.Items(0)->Tabs()->Items(0)->Position(), 720);
}

// The values sit around the limits of the stored forms: 127 is the largest signed byte, -129 is
// one below the smallest, and 40000 and -70000 do not fit in 16 bits. A name of 300 characters is
// too long for a single length byte, which ends at 255.
TEST_F(ParaStyleStreams, CollectionsRoundTripByteForByte) {
  TParaStyleHolder holder;
  holder.paraStyles.Add();  // all defaults
  TParaInfo& s = *holder.paraStyles.Add();
  s.SetStyleName(std::string(300, 'n'));  // a long string
  s.SetBaseStyleNo(0);
  s.SetStandard(false);
  s.SetStyleTemplateId(12);
  s.SetFirstIndent(-20);
  s.SetLeftIndent(40000);
  s.SetRightIndent(-70000);
  s.SetSpaceBefore(5);
  s.SetSpaceAfter(127);
  s.SetLineSpacing(-129);
  s.SetLineSpacingType(ztlsLineHeightAtLeast);
  s.SetAlignment(ztaJustify);
  s.Border()->SetStyle(ztbThickOutside);
  s.Border()->SetColor(0x123456);
  // The default is 1, so 0 has to be written; if it were skipped, the reader would come back with
  // 1.
  s.Border()->SetInternalWidth(0);
  s.Border()->VisibleBorders()->SetValues(false, true, false, false);
  s.Border()->BorderOffsets()->SetAll(-1);
  s.Background()->SetColor(platform::clBtnFace);
  s.Background()->BorderOffsets()->SetBottom(9);
  s.SetOptions({ztpaoNoWrap, ztpaoReadOnly, ztpaoWidowOrphanControl});
  s.SetBiDiMode(ztbdRightToLeft);
  s.SetOutlineLevel(3);
  for (Integer p : {300, -10, 0}) s.Tabs()->Add()->SetPosition(p);
  // Indexes follow the sorted order -10, 0, 300, so the leader goes to the stop at 0 and the
  // centring below to the stop at 300.
  s.Tabs()->Items(1)->SetLeader("\xC2\xB7");
  s.Tabs()->Items(2)->SetAlign(zttaCenter);
  s.SetNextParaNo(0);
  s.SetDefStyleNo(4);
  s.SetModifiedProperties1({ztpiFirstIndent, ztpiBorder_Vis_Bottom});
  s.SetModifiedProperties2({ztpiNoWrap, ztpiOutlineLevel});

  const std::string bytes = Write(holder);
  TParaStyleHolder back;
  Read(bytes, back);
  ASSERT_EQ(back.paraStyles.Count(), 2);
  for (Integer i = 0; i < 2; ++i) {
    const TParaInfo& a = *holder.paraStyles.Items(i);
    const TParaInfo& b = *back.paraStyles.Items(i);
    EXPECT_TRUE(b.IsSimpleEqual(a, false, false)) << i;
    EXPECT_EQ(b.StyleName(), a.StyleName());
    EXPECT_EQ(b.BaseStyleNo(), a.BaseStyleNo());
    EXPECT_EQ(b.Standard(), a.Standard());
  }
  // A second write also covers the details that the comparisons above do not look at, such as the
  // order of the items and the form of the numbers.
  EXPECT_EQ(Write(back), bytes);
}

TEST_F(ParaStyleStreams, DefaultStylesWriteOnlyTheirNameAndTabs) {
  TParaStyleHolder holder;
  holder.paraStyles.Add();
  // Name and tabs are written even when they are at their defaults. The five zeros close the empty
  // tab list, the style, the collection, the property list and the list of children.
  const std::string expected = "TPF0" + S("TParaStyleHolder") + S("") + S("ParaStyles") + "\x0E" + "\x01" +
                               S("StyleName") + "\x06" + S("Paragraph Style") + S("Tabs") + "\x0E" +
                               std::string(5, '\0');
  EXPECT_EQ(Write(holder), expected);
}

TEST_F(ParaStyleStreams, ATabStopWithoutPositionIsReadInOrder) {
  const std::string z(1, '\0');
  // Built with a count because the literal "\0" would convert to an empty string and the end marks
  // would vanish from the data.
  const std::string bytes = "TPF0" + S("TParaStyleHolder") + S("") + S("ParaStyles") + "\x0E" + "\x01" +
                            S("Tabs") + "\x0E" +                                            //
                            "\x01" + S("Position") + std::string("\x03\xD0\x02", 3) + z +  // 720
                            "\x01" + S("Align") + "\x07" + S("zttaCenter") + z +           // at 0
                            z + z + z + z + z;
  TParaStyleHolder holder;
  Read(bytes, holder);
  const TZTTabInfos& tabs = *holder.paraStyles.Items(0)->Tabs();
  ASSERT_EQ(tabs.Count(), 2);
  // The stop without a position was second in the stream but keeps the default 0, so it has to end
  // up before 720. Find relies on that order.
  EXPECT_EQ(tabs[0]->Position(), 0);
  EXPECT_EQ(tabs[0]->Align(), zttaCenter);
  EXPECT_EQ(tabs[1]->Position(), 720);
  EXPECT_EQ(tabs.Find(720), 1);
}

TEST_F(ParaStyleStreams, UnknownElementNamesAreRefused) {
  TParaStyleHolder holder;
  holder.paraStyles.Add()->SetModifiedProperties2({ztpiTabs});
  std::string bytes = Write(holder);
  // ztpiTabs belongs to the second set only.
  const std::string second = S("ModifiedProperties2");
  // Both names have the same length, so the length byte and the data that follows remain valid and
  // the set element is the one thing the reader can object to.
  bytes.replace(bytes.find(second), second.size(), S("ModifiedProperties1"));
  TParaStyleHolder back;
  EXPECT_THROW(Read(bytes, back), platform::EReadError);
}

}  // namespace
}  // namespace zt
