// The one-line-per-item dump of a document that every editor test and the editor's fuzz target
// compare, and a style sheet whose graphics interface gives every character a fixed advance.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/graphics/win_graphic_interface.h"
#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "model/items/list_marker_items.h"
#include "model/items/marker_list.h"
#include "model/items/tab_items.h"
#include "model/zt_data.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/codepage.h"

namespace zt::edit_test {

inline std::string Utf8(const std::u16string& s) { return platform::UTF16ToUTF8(s); }

// ---- The dump.

// Text of an item: UTF-8 for Unicode items, the bytes as they are otherwise.
inline std::string ItemTextForDump(const TCustomZTItemInfo& item) {
  if (!item.ItemOptions.IsUnicode()) return item.ItemText;
  std::u16string units;
  for (std::size_t i = 0; i + 1 < item.ItemText.size(); i += 2)
    units += static_cast<char16_t>(static_cast<unsigned char>(item.ItemText[i]) |
                                   (static_cast<unsigned char>(item.ItemText[i + 1]) << 8));
  return Utf8(units);
}

inline std::string CheckpointForDump(const TZTCPInfo& cp) {
  return Utf8(cp.Name) + "/" + Utf8(cp.Tag) + (cp.RaiseEvent ? "/event" : "") + (cp.Persistent ? "/persistent" : "");
}

// One line per item: class, style, paragraph, flags, text, tag, checkpoint, extra and published
// properties, kind-specific fields; then the checkpoint chain and count, the pending checkpoint
// and the marker list of the document.
inline std::vector<std::string> Dump(TCustomZTData& doc) {
  std::vector<std::string> lines;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo& item = *doc.GetItem(i);
    std::string line = std::to_string(i) + " " + item.ItemClass().name + " s" + std::to_string(item.StyleNo) + " p" +
                       std::to_string(item.ParaNo);
    const std::pair<TZTItemOption, const char*> flags[] = {{ztioSameAsPrev, "+"},      {ztioBR, "BR"},
                                                            {ztioPageBreakBefore, "PB"}, {ztioClearLeft, "CL"},
                                                            {ztioClearRight, "CR"},      {ztioUnicode, "U"}};
    for (const auto& [option, name] : flags)
      if (item.ItemOptions.Contains(option)) line += std::string(" ") + name;
    if (item.StyleNo >= 0) line += " \"" + ItemTextForDump(item) + "\"";
    if (!item.Tag.empty()) line += " tag=" + Utf8(item.Tag);
    if (item.Checkpoint) line += " cp=" + CheckpointForDump(*item.Checkpoint);
    for (int p = ztepVShift; p <= ztepShared; ++p) {
      Integer value = 0;
      if (item.GetExtraIntProperty(static_cast<TZTExtraItemProperty>(p), value))
        line += std::string(" ") + ZTExtraItemPropertyNames[p] + "=" + std::to_string(value);
    }
    for (int p = ztespHint; p <= ztespImageFileName; ++p) {
      std::u16string value;
      if (item.GetExtraStrProperty(static_cast<TZTExtraItemStrProperty>(p), value) && !value.empty())
        line += std::string(" ") + ZTExtraItemStrPropertyNames[p] + "=" + Utf8(value);
    }
    for (const platform::TPropInfo* prop : item.ClassInfo().AllProps()) {
      if (prop->IsOrdinal() && prop->getOrd)
        line += " ." + prop->name + "=" + std::to_string(prop->getOrd(item));
      else if (prop->kind == platform::pkWideString && prop->getWideString)
        line += " ." + prop->name + "=" + Utf8(prop->getWideString(item));
    }
    if (item.GetAssociatedTextStyleNo() >= 0) line += " assoc=" + std::to_string(item.GetAssociatedTextStyleNo());
    if (auto* rect = dynamic_cast<TZTRectItemInfo*>(&item)) line += " valign=" + std::to_string(rect->VAlign);
    if (auto* marker = dynamic_cast<TZTMarkerItemInfo*>(&item))
      line += " list=" + std::to_string(marker->ListNo) + "." + std::to_string(marker->Level) +
              " counter=" + std::to_string(marker->Counter);
    lines.push_back(line);
  }
  std::string chain = "checkpoints:";
  // A chain longer than the items can hold runs in a circle: it is cut there.
  Integer links = 0;
  for (TZTCPInfo* cp = doc.FirstCP(); cp && links <= doc.ItemCount(); cp = cp->Next, ++links)
    chain += " " + std::to_string(doc.GetItemNo(cp->ItemInfo)) + ":" + CheckpointForDump(*cp);
  if (links > doc.ItemCount()) chain += " ...";
  chain += " count=" + std::to_string(doc.CPCount());
  if (doc.NotAddedCP()) chain += " pending=" + CheckpointForDump(*doc.NotAddedCP());
  lines.push_back(chain);
  if (TZTMarkerList* markers = doc.GetMarkers(false)) {
    std::string list = "markers:";
    for (Integer i = 0; i < markers->Count(); ++i) list += " " + std::to_string(doc.GetItemNo(markers->Items(i)));
    lines.push_back(list);
  }
  return lines;
}

// Whether the checkpoint chain holds every attached checkpoint once, in item order, linked both
// ways, each on the item that carries it, and the document's count takes in exactly these and the
// pending end checkpoint.
inline bool CheckpointChainIsSound(TCustomZTData& doc) {
  Integer carried = 0;
  for (Integer i = 0; i < doc.ItemCount(); ++i)
    if (doc.GetItem(i)->Checkpoint) ++carried;
  Integer linked = 0, lastItemNo = -1;
  TZTCPInfo* prev = nullptr;
  for (TZTCPInfo* cp = doc.FirstCP(); cp; prev = cp, cp = cp->Next) {
    if (++linked > carried || cp->Prev != prev || !cp->ItemInfo) return false;
    const Integer itemNo = doc.GetItemNo(cp->ItemInfo);
    if (itemNo <= lastItemNo || doc.GetItem(itemNo)->Checkpoint.get() != cp) return false;
    lastItemNo = itemNo;
  }
  return doc.LastCP() == prev && linked == carried && doc.CPCount() == carried + (doc.NotAddedCP() ? 1 : 0);
}

// The item lines of the dump.
inline std::vector<std::string> Items(TCustomZTData& doc) {
  std::vector<std::string> lines = Dump(doc);
  lines.resize(static_cast<std::size_t>(doc.ItemCount()));
  return lines;
}

// ---- A fixed-advance font.

// Every UTF-16 unit (every byte of 8-bit text) advances 10 pixels at 96 pixels per inch; combining
// marks and the zero-width characters take no room. Placement keeps the platform's visual order.
class TFixedAdvanceGI : public TZTWinGraphicInterface {
 public:
  static Integer Unit(TCanvas* canvas) {
    const Integer ppi = canvas ? canvas->Font().PixelsPerInch() : 96;
    return 10 * (ppi > 0 ? ppi : 96) / 96;
  }
  static bool Silent(char16_t c) {
    return c == 0x200B || c == 0x2060 || (c >= 0x0300 && c <= 0x036F) || (c >= 0xDC00 && c <= 0xDFFF);
  }
  void Extent(TCanvas* canvas, const char16_t* str, Integer length, Integer* pdx, TSize& size) {
    Integer x = 0;
    for (Integer i = 0; i < length; ++i) {
      if (!Silent(str[i])) x += Unit(canvas);
      if (pdx) pdx[i] = x;
    }
    TSize real{};
    TZTWinGraphicInterface::GetTextExtentPoint32_W(canvas, u"x", 1, real);
    size = TSize{x, real.cy};
  }
  void GetTextExtentPoint32_W(TCanvas* canvas, const char16_t* str, Integer length, TSize& size) override {
    Extent(canvas, str, length, nullptr, size);
  }
  void GetTextExtentPoint32_(TCanvas* canvas, const char16_t* str, Integer length, TSize& size) override {
    Extent(canvas, str, length, nullptr, size);
  }
  void GetTextExtentPoint32_A(TCanvas* canvas, const char* str, Integer length, TSize& size) override {
    std::u16string wide(str, str + length);
    Extent(canvas, wide.data(), length, nullptr, size);
  }
  void GetTextExtentExPoint_W(TCanvas* canvas, const char16_t* str, Integer length, Integer maxExtent, Integer* fit,
                              Integer* pdx, TSize& size) override {
    std::vector<Integer> dx(static_cast<std::size_t>(length) + 1);
    Extent(canvas, str, length, dx.data(), size);
    Integer n = 0;
    while (n < length && dx[static_cast<std::size_t>(n)] <= maxExtent) ++n;
    if (fit) *fit = n;
    if (pdx) std::copy(dx.begin(), dx.begin() + length, pdx);
  }
  void GetTextExtentExPoint_A(TCanvas* canvas, const char* str, Integer length, Integer maxExtent, Integer* fit,
                              Integer* pdx, TSize& size) override {
    std::u16string wide(str, str + length);
    GetTextExtentExPoint_W(canvas, wide.data(), length, maxExtent, fit, pdx, size);
  }
  Cardinal GetCharacterPlacement_W(TCanvas* canvas, const char16_t* str, Integer length,
                                   platform::GCP_RESULTSW& results, bool ligate) override {
    const Cardinal r = TZTWinGraphicInterface::GetCharacterPlacement_W(canvas, str, length, results, ligate);
    if (r == 0 || !results.lpDx || !results.lpOrder) return r;
    // Visual cells keep their order; each gets the fixed advance of its character.
    Integer width = 0;
    for (Integer i = 0; i < length; ++i) {
      const Integer a = Silent(str[i]) ? 0 : Unit(canvas);
      results.lpDx[results.lpOrder[i]] = a;
      width += a;
    }
    return (r & 0xFFFF0000u) | static_cast<Cardinal>(width & 0xFFFF);
  }
};

inline TZTStyleClasses FixedAdvanceClasses() {
  TZTStyleClasses classes;
  classes.graphicInterface = std::make_unique<TFixedAdvanceGI>();
  return classes;
}

// Text styles: 0 and 1 Unicode, 2 8-bit, 3 Unicode with ztprDoNotAutoSwitch; paragraph styles:
// 0 plain, 1 style-protected, 2 right to left; one list style of one numbered level.
class TFixedStyle : public TZTStyle {
 public:
  // classes: another graphic interface of fixed advances (one that counts its calls).
  explicit TFixedStyle(TZTStyleClasses classes = FixedAdvanceClasses()) : TZTStyle(nullptr, std::move(classes)) {
    TextStyles()->Clear();
    for (int i = 0; i < 4; ++i) {
      TFontInfo* font = TextStyles()->Add();
      font->SetUnicode(i != 2);
      font->SetSize(10);
    }
    TextStyles()->Items(3)->SetProtection(TZTProtectOptions{ztprDoNotAutoSwitch});
    ParaStyles()->Clear();
    ParaStyles()->Add();
    ParaStyles()->Add()->SetOptions(TZTParaOptions{ztpaoStyleProtect});
    ParaStyles()->Add()->SetBiDiMode(ztbdRightToLeft);
    TZTListInfo* list = ListStyles()->Add();
    TZTListLevel* level = list->Levels().Add();
    level->SetListType(ztlstDecimal);
    level->SetFormatString("%0:s.");
  }
};

}  // namespace zt::edit_test
