// Paragraph styles, their borders, backgrounds and tab stops in the style sheet's INI form.
#include <algorithm>
#include <array>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/style_ini.h"
#include "platform/classes/ini_file.h"
#include "platform/rtl/codepage.h"

namespace zt {

namespace {

// Reads and writes paragraph styles as flat keys in one INI section. TParaInfos loops over its
// styles, each style handles its own fields, and helper pairs handle the nested border,
// background, rectangles and tab stops. Nesting is carried by the key pattern fs: its %s slot
// takes either a property name or another piece with a slot of its own. Each save helper has a
// load partner that must use the same key names and defaults, because a missing key is read as the
// default. Loading overwrites the style it is called on.
constexpr std::array<std::pair<TZTParaOption, const char*>, 7> kParaOptionKeys = {
    {{ztpaoNoWrap, "NoWrap"},
     {ztpaoReadOnly, "ReadOnly"},
     {ztpaoStyleProtect, "StyleProtect"},
     {ztpaoDoNotWantReturns, "DoNotWantReturns"},
     {ztpaoKeepLinesTogether, "KeepLinesTogether"},
     {ztpaoKeepWithNext, "KeepWithNext"},
     // Not in the older form, which lost it.
     {ztpaoWidowOrphanControl, "WidowOrphanControl"}}};

// Far more tab stops than any paragraph uses; each one read may re-sort the list.
constexpr Integer kMaxTabStops = 256;

// Offsets default to 0 on both sides, so a rectangle without keys loads as all zeros rather than
// keeping its earlier values.
void SaveRect(const TZTRect& r, TCustomIniFile& ini, const std::string& Section, const std::string& fs) {
  IniWriteInteger(ini, Section, IniKey(fs, "Left"), r.Left(), 0);
  IniWriteInteger(ini, Section, IniKey(fs, "Right"), r.Right(), 0);
  IniWriteInteger(ini, Section, IniKey(fs, "Top"), r.Top(), 0);
  IniWriteInteger(ini, Section, IniKey(fs, "Bottom"), r.Bottom(), 0);
}

void LoadRect(TZTRect& r, TCustomIniFile& ini, const std::string& Section, const std::string& fs) {
  r.SetLeft(IniReadInteger(ini, Section, IniKey(fs, "Left"), 0));
  r.SetRight(IniReadInteger(ini, Section, IniKey(fs, "Right"), 0));
  r.SetTop(IniReadInteger(ini, Section, IniKey(fs, "Top"), 0));
  r.SetBottom(IniReadInteger(ini, Section, IniKey(fs, "Bottom"), 0));
}

// Sides default to true, unlike the numeric rectangles: a border with no Visible keys comes back
// with all four sides shown. Changing the default here without changing LoadSides would flip sides
// in sheets that lack the keys.
void SaveSides(const TZTBooleanRect& r, TCustomIniFile& ini, const std::string& Section, const std::string& fs) {
  IniWriteBool(ini, Section, IniKey(fs, "Left"), r.Left(), true);
  IniWriteBool(ini, Section, IniKey(fs, "Right"), r.Right(), true);
  IniWriteBool(ini, Section, IniKey(fs, "Top"), r.Top(), true);
  IniWriteBool(ini, Section, IniKey(fs, "Bottom"), r.Bottom(), true);
}

void LoadSides(TZTBooleanRect& r, TCustomIniFile& ini, const std::string& Section, const std::string& fs) {
  r.SetLeft(IniReadBool(ini, Section, IniKey(fs, "Left"), true));
  r.SetRight(IniReadBool(ini, Section, IniKey(fs, "Right"), true));
  r.SetTop(IniReadBool(ini, Section, IniKey(fs, "Top"), true));
  r.SetBottom(IniReadBool(ini, Section, IniKey(fs, "Bottom"), true));
}

// InternalWidth and Width default to 1 and Style to ztbNone, the same values LoadBorder falls back
// to.
void SaveBorder(const TZTBorder& b, TCustomIniFile& ini, const std::string& Section, const std::string& fs) {
  IniWriteInteger(ini, Section, IniKey(fs, "Width"), b.Width(), 1);
  IniWriteInteger(ini, Section, IniKey(fs, "Style"), b.Style(), ztbNone);
  IniWriteInteger(ini, Section, IniKey(fs, "Color"), b.Color(), platform::clWindowText);
  IniWriteInteger(ini, Section, IniKey(fs, "InternalWidth"), b.InternalWidth(), 1);
  // The inner %s survives the substitution and becomes the slot for SaveRect. With fs
  // "ParaBorder%s0" the pattern turns into "ParaBorderOffsets%s0", and the left offset is stored
  // as "ParaBorderOffsetsLeft0".
  SaveRect(*b.BorderOffsets(), ini, Section, IniKey(fs, "Offsets%s"));
  SaveSides(*b.VisibleBorders(), ini, Section, IniKey(fs, "Visible%s"));
}

void LoadBorder(TZTBorder& b, TCustomIniFile& ini, const std::string& Section, const std::string& fs) {
  b.SetWidth(IniReadInteger(ini, Section, IniKey(fs, "Width"), 1));
  // ztbNone is the fallback and ztbThickOutside the limit handed to the reader, so a style added
  // beyond that limit needs this argument changed too.
  b.SetStyle(IniReadEnum(ini, Section, IniKey(fs, "Style"), ztbNone, ztbThickOutside));
  b.SetColor(IniReadInteger(ini, Section, IniKey(fs, "Color"), platform::clWindowText));
  b.SetInternalWidth(IniReadInteger(ini, Section, IniKey(fs, "InternalWidth"), 1));
  LoadRect(*b.BorderOffsets(), ini, Section, IniKey(fs, "Offsets%s"));
  LoadSides(*b.VisibleBorders(), ini, Section, IniKey(fs, "Visible%s"));
}

void SaveBackground(const TZTBackgroundRect& b, TCustomIniFile& ini, const std::string& Section,
                    const std::string& fs) {
  // The default is clNone, not a real colour, so a paragraph without this key has no background
  // fill.
  IniWriteInteger(ini, Section, IniKey(fs, "Color"), b.Color(), platform::clNone);
  SaveRect(*b.BorderOffsets(), ini, Section, IniKey(fs, "Offsets%s"));
}

void LoadBackground(TZTBackgroundRect& b, TCustomIniFile& ini, const std::string& Section, const std::string& fs) {
  b.SetColor(IniReadInteger(ini, Section, IniKey(fs, "Color"), platform::clNone));
  LoadRect(*b.BorderOffsets(), ini, Section, IniKey(fs, "Offsets%s"));
}

// Stops are numbered from 0 in list order, and the count is stored apart so that the loader knows
// how many numbered groups to read.
void SaveTabs(const TZTTabInfos& tabs, TCustomIniFile& ini, const std::string& Section, const std::string& fs) {
  IniWriteInteger(ini, Section, IniKey(fs, "TabCount"), tabs.Count(), 0);
  // The paragraph's own slot is closed with an empty name before a second one is opened for the
  // tab. For paragraph 0, fs is "ParaTab%s0", base becomes "ParaTab0Tab%s", and the position of
  // stop 1 ends up under "ParaTab0TabPos1".
  const std::string base = IniKey(fs, "") + "Tab%s";
  for (Integer j = 0; j < tabs.Count(); ++j) {
    const std::string tfs = base + std::to_string(j);
    const TZTTabInfo& tab = *tabs.Items(j);
    IniWriteInteger(ini, Section, IniKey(tfs, "Pos"), tab.Position(), 0);
    IniWriteInteger(ini, Section, IniKey(tfs, "Align"), tab.Align(), zttaLeft);
    IniWriteString(ini, Section, IniKey(tfs, "Leader"), tab.Leader(), "");
  }
}

void LoadTabs(TZTTabInfos& tabs, TCustomIniFile& ini, const std::string& Section, const std::string& fs) {
  // Add appends to what is there, so without this the old stops would mix with the loaded ones.
  tabs.Clear();
  // A damaged count cannot cause a huge loop: 100000 is cut to 256, while zero or a negative
  // number skips the loop and leaves the list empty.
  const Integer count = std::min(IniReadInteger(ini, Section, IniKey(fs, "TabCount"), 0), kMaxTabStops);
  const std::string base = IniKey(fs, "") + "Tab%s";
  for (Integer j = 0; j < count; ++j) {
    const std::string tfs = base + std::to_string(j);
    TZTTabInfo* tab = tabs.Add();
    tab->SetAlign(IniReadEnum(ini, Section, IniKey(tfs, "Align"), zttaLeft, zttaCenter));
    tab->SetLeader(IniReadString(ini, Section, IniKey(tfs, "Leader"), ""));
    // Position is set after the other fields, and the index is looked up only after that, since
    // this call can move the stop within the list.
    tab->SetPosition(IniReadInteger(ini, Section, IniKey(tfs, "Pos"), 0));
    // Stops sharing a position keep the order they were saved in: the new one goes last of them.
    Integer last = tab->Index();
    while (last + 1 < tabs.Count() && tabs.Items(last + 1)->Position() == tab->Position()) ++last;
    // Suppose the positions are now 50, 100 (new), 100 (old). The scan moves last from 1 to 2, and
    // SetIndex(2) puts the new stop behind the old one, as in the file.
    if (last != tab->Index()) tab->SetIndex(last);
  }
}

}  // namespace

// The nested parts receive their own pattern made from fs, so the whole style stays in one section
// without key clashes between, say, the border's Color and the background's.
void TCustomZTParaInfo::SaveToINI(TCustomIniFile& ini, const std::string& Section, const std::string& fs) const {
  SaveCommonToINI(ini, Section, fs);
  auto key = [&](const char* k) { return IniKey(fs, k); };
  IniWriteInteger(ini, Section, key("SpaceBefore"), FSpaceBefore, 0);
  IniWriteInteger(ini, Section, key("SpaceAfter"), FSpaceAfter, 0);
  IniWriteInteger(ini, Section, key("LeftIndent"), FLeftIndent, 0);
  IniWriteInteger(ini, Section, key("RightIndent"), FRightIndent, 0);
  IniWriteInteger(ini, Section, key("FirstIndent"), FFirstIndent, 0);
  IniWriteInteger(ini, Section, key("LineSpacing"), FLineSpacing, 100);
  IniWriteInteger(ini, Section, key("LSType"), FLineSpacingType, ztlsPercent);
  IniWriteInteger(ini, Section, key("Alignment"), FAlignment, ztaLeft);
  IniWriteInteger(ini, Section, key("BiDiMode"), FBiDiMode, ztbdUnspecified);
  IniWriteInteger(ini, Section, key("OutlineLevel"), FOutlineLevel, 0);
  for (const auto& [bit, name] : kParaOptionKeys) IniWriteBool(ini, Section, key(name), FOptions.Contains(bit), false);
  SaveBorder(FBorder, ini, Section, key("Border%s"));
  SaveBackground(FBackground, ini, Section, key("Background%s"));
  SaveTabs(FTabs, ini, Section, key("Tab%s"));
}

// Every field is assigned, from the file or from its default, so nothing of the style's former
// paragraph settings remains.
void TCustomZTParaInfo::LoadFromINI(TCustomIniFile& ini, const std::string& Section, const std::string& fs) {
  LoadCommonFromINI(ini, Section, fs, "Paragraph Style");
  auto key = [&](const char* k) { return IniKey(fs, k); };
  auto readInt = [&](const char* k, Integer def) { return IniReadInteger(ini, Section, key(k), def); };
  // The two spacings go through their setters, as they do in Assign and in unit conversion; the
  // other lengths are stored directly.
  SetSpaceBefore(readInt("SpaceBefore", 0));
  SetSpaceAfter(readInt("SpaceAfter", 0));
  FLeftIndent = readInt("LeftIndent", 0);
  FRightIndent = readInt("RightIndent", 0);
  FFirstIndent = readInt("FirstIndent", 0);
  FLineSpacing = readInt("LineSpacing", 100);
  // Enum reads pass the default and then the highest enumerator. Extending one of these enums
  // means moving that limit as well.
  FLineSpacingType = IniReadEnum(ini, Section, key("LSType"), ztlsPercent, ztlsLineHeightExact);
  FAlignment = IniReadEnum(ini, Section, key("Alignment"), ztaLeft, ztaJustify);
  FBiDiMode = IniReadEnum(ini, Section, key("BiDiMode"), ztbdUnspecified, ztbdRightToLeft);
  FOutlineLevel = readInt("OutlineLevel", 0);
  // The loop below can only add options, so the set has to be emptied first for a missing or false
  // key to clear its option.
  FOptions = {};
  for (const auto& [bit, name] : kParaOptionKeys) {
    if (IniReadBool(ini, Section, key(name), false)) FOptions.Include(bit);
  }
  LoadBorder(FBorder, ini, Section, key("Border%s"));
  LoadBackground(FBackground, ini, Section, key("Background%s"));
  LoadTabs(FTabs, ini, Section, key("Tab%s"));
}

void TParaInfo::SaveToINI(TCustomIniFile& ini, const std::string& Section, const std::string& fs) const {
  TCustomZTParaInfo::SaveToINI(ini, Section, fs);
  IniWriteInteger(ini, Section, IniKey(fs, "NextParaNo"), FNextParaNo, -1);
  IniWriteInteger(ini, Section, IniKey(fs, "DefStyleNo"), FDefStyleNo, -1);
  // Hand-made changes (against the style's template), bit 0 the first property of each half.
  IniWriteInteger(ini, Section, IniKey(fs, "Modified1"), static_cast<Integer>(FModifiedProperties1.bits), 0);
  // The second set keeps its bits at their absolute property positions, so it is shifted down by
  // ztpiNoWrap to fit an Integer. The loader shifts it back by the same amount.
  IniWriteInteger(ini, Section, IniKey(fs, "Modified2"), static_cast<Integer>(FModifiedProperties2.bits >> ztpiNoWrap),
                  0);
}

void TParaInfo::LoadFromINI(TCustomIniFile& ini, const std::string& Section, const std::string& fs) {
  TCustomZTParaInfo::LoadFromINI(ini, Section, fs);
  FNextParaNo = IniReadInteger(ini, Section, IniKey(fs, "NextParaNo"), -1);
  FDefStyleNo = IniReadInteger(ini, Section, IniKey(fs, "DefStyleNo"), -1);
  // Going through an unsigned 32-bit type matters when bit 31 is set: the stored number is then
  // negative, and widening it directly to 64 bits would also set every bit above 31.
  const auto m1 = static_cast<std::uint32_t>(IniReadInteger(ini, Section, IniKey(fs, "Modified1"), 0));
  const auto m2 = static_cast<std::uint32_t>(IniReadInteger(ini, Section, IniKey(fs, "Modified2"), 0));
  SetModifiedProperties1(TZTParaInfoProperties::FromBits(m1));
  // The mask is widened before the shift, since shifting a 32-bit value would lose the upper
  // properties.
  SetModifiedProperties2(TZTParaInfoProperties::FromBits(std::uint64_t{m2} << ztpiNoWrap));
}

void TParaInfos::SaveToINI(TCustomIniFile& ini, const std::string& Section) const {
  // No default is passed here, because to the loader a missing count means two styles and not an
  // empty list.
  IniWriteInteger(ini, Section, "ParasCount", Count());
  // The index follows the slot, so the SpaceBefore of style 3 is stored as "ParaSpaceBefore3".
  // Index order must be kept, since NextParaNo refers to styles by index.
  for (Integer i = 0; i < Count(); ++i) Items(i)->SaveToINI(ini, Section, "Para%s" + std::to_string(i));
}

void TParaInfos::LoadFromINI(TCustomIniFile& ini, const std::string& Section) {
  constexpr Integer kDefaultCount = 2;
  Integer count = IniReadCount(ini, Section, "ParasCount", kDefaultCount);
  // When the key is absent the count is set to 2 whatever IniReadCount returned, which yields two
  // styles filled with defaults or with any Para keys present.
  if (!ini.ValueExists(platform::UTF8ToUTF16(Section), u"ParasCount")) count = kDefaultCount;
  // Clearing and refilling happen inside one update block, so the list is treated as changed once
  // and not for each style.
  BeginUpdate();
  Clear();
  for (Integer i = 0; i < count; ++i) Add()->LoadFromINI(ini, Section, "Para%s" + std::to_string(i));
  EndUpdate();
}

}  // namespace zt
