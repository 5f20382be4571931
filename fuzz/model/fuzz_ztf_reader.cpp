// Runs the native-format reader over the input: as a whole-document load and as a paste into
// the middle of a document. The checkpoint count must match the chain, every chained
// checkpoint must belong to its item, no text style read marks its text as HTML or RTF code
// unless the reader's options allow it, and what was read must save and load again. Bullets
// find an image list (tag 1); controls may only be of the allowed classes (a test button and
// the platform's standard controls, lists, choices, pages and pictures among them): a
// registered class that is not allowed must never be created.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "foundation/graphics/zt_background.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/ztf/ztf_lines.h"
#include "model/doc_parameters.h"
#include "model/items/bullet_items.h"
#include "model/items/control_items.h"
#include "model/zt_data.h"
#include "model/zt_item_registry.h"
#include "model/ztf/ztf_layout_info.h"
#include "platform/classes/class_builder.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_list.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/string_list.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/std_image.h"
#include "platform/ui/std_lists.h"
#include "platform/ui/std_lists_color.h"
#include "platform/ui/std_lists_combo.h"
#include "platform/ui/std_pages.h"
#include "platform/ui/std_panels.h"

using namespace zt;

namespace {

// Traps in every build type, so a broken rule shows up as a crash.
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The control class documents may hold.
class TFuzzButton : public platform::TButton {
 public:
  static const platform::TClassInfo& StaticClassInfo() {
    // The parent named here is TComponent although the C++ base is TButton, so this class
    // information adds just Caption and Width to what TComponent describes.
    static const platform::TClassInfo info =
        platform::TClassBuilder<TFuzzButton>("TFuzzButton", &platform::TComponent::StaticClassInfo())
            .WideString("Caption", [](TFuzzButton& b) { return b.Caption(); },
                        [](TFuzzButton& b, const std::u16string& v) { b.SetCaption(v); })
            .Int("Width", [](TFuzzButton& b) { return b.Width(); },
                 [](TFuzzButton& b, platform::Integer v) { b.SetWidth(v); })
            .Build();
    return info;
  }
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// A stream class that documents must never create.
class TForbidden : public platform::TComponent {
 public:
  static inline int created = 0;
  // Counts every construction, even of an object that is destroyed again before the load returns.
  TForbidden() { ++created; }
  static const platform::TClassInfo& StaticClassInfo() {
    static const platform::TClassInfo info =
        platform::TClassBuilder<TForbidden>("TForbidden", &platform::TComponent::StaticClassInfo()).Build();
    return info;
  }
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Three 4 x 4 images, tag 1.
platform::TCustomImageList& FuzzImages() {
  // Built on the first call and kept for the life of the process, so all inputs and documents
  // share one list.
  static platform::TImageList* list = [] {
    auto* l = new platform::TImageList(4, 4);
    l->SetTag(1);
    // A strip 12 pixels wide cut into pieces of 4 gives images 0 to 2; a larger index in a record
    // is out of range.
    platform::TBitmap bmp(12, 4, platform::pf24bit);
    l->Add(&bmp, nullptr);
    return l;
  }();
  return *list;
}

class TDoc : public TCustomZTData {
 public:
  // Any tag other than 1 gets null, so bullets that name an unknown list are exercised too.
  platform::TCustomImageList* ZTFImageListNeeded(Integer tag) override { return tag == 1 ? &FuzzImages() : nullptr; }
  platform::TControl* GetParentControl() override { return &parent; }
  TZTFlags GetFlags() const override { return {}; }
  void SetFlags(TZTFlags) override {}
  TZTStyle* GetZTStyle() override { return style; }
  TZTFOptions GetZTFOptions() override { return options; }
  void SetZTFOptions(TZTFOptions v) override { options = v; }
  TZTFWarnings GetZTFWarnings() override { return warnings; }
  void SetZTFWarnings(TZTFWarnings v) override { warnings = v; }
  TZTDocParameters* GetDocParameters(bool allowCreate) override {
    // Created on demand: without allowCreate the answer stays null until some call has asked for
    // creation.
    if (!params && allowCreate) params = std::make_unique<TZTDocParameters>();
    return params.get();
  }
  platform::TStringList* GetDocProperties() override { return &props; }
  // Null while no extra document is listed. Only the first document in the test gets one, so the
  // paste target and the reloaded document answer null.
  platform::TStringList* GetExtraDocuments() override { return extra.Count() > 0 ? &extra : nullptr; }

  // Not owned; it points at a sheet that lives in the test function.
  TZTStyle* style = nullptr;
  TZTFOptions options;
  TZTFWarnings warnings;
  std::unique_ptr<TZTDocParameters> params;
  platform::TStringList props;
  platform::TStringList extra;
  platform::TWinControl parent;
};

// A registered item whose record is its name line and extra properties.
class TNamedItem : public TCustomZTItemInfo {
 public:
  explicit TNamedItem(platform::TPersistent* d) : TCustomZTItemInfo(d) {}
  const TZTItemClass& ItemClass() const override { return ZTItemClassOf<TNamedItem>("TNamedItem"); }
  bool ReadZTFLine(std::string_view s, platform::TPersistent* d, Integer readType, Integer lineNo, Integer lineCount,
                   TZTRawByteString& name, TZTFReadMode& mode, TZTFReadState& state, bool utf8,
                   bool& assUsed) override {
    if (lineNo == 0) {
      name.assign(s);
      return true;
    }
    return TCustomZTItemInfo::ReadZTFLine(s, d, readType, lineNo, lineCount, name, mode, state, utf8, assUsed);
  }
  void SaveZTF(platform::TStream& s, platform::TPersistent*, Integer, Integer paraNo, const TZTRawByteString& name,
               TZTMultiDrawItemPart*, bool force) const override {
    // The second header field is the number of lines that follow: one for the name plus one for
    // each extra property, so 3 for an item with two properties. It has to match what is written
    // below. A forced save writes -1 in place of the paragraph number.
    ZTFWriteLine(s, std::to_string(StyleNo) + " " + std::to_string(1 + GetZTFExtraPropertyCount()) + " " +
                        std::to_string(force ? -1 : paraNo) + " " + std::to_string(ZTFHeaderOptions(force)) +
                        " 0 " + MakeZTFQuotedString(Tag) + " ");
    // Line breaks in the name are encoded because the header counts the name as a single line.
    ZTFWriteLine(s, EncodeZTFLineBreaks(name));
    SaveZTFExtraProperties(s);
  }
};

void CheckCheckpoints(const TCustomZTData& d) {
  // A checkpoint not yet added to an item is part of CPCount but not of the chain, so it is
  // counted apart.
  Integer n = d.NotAddedCP() ? 1 : 0;
  for (TZTCPInfo* cp = d.FirstCP(); cp; cp = cp->Next) {
    // The links must agree both ways: the checkpoint names its item, and that item holds this very
    // checkpoint.
    Check(cp->ItemInfo != nullptr && cp->ItemInfo->Checkpoint.get() == cp);
    Check(cp->Next == nullptr || cp->Next->Prev == cp);
    ++n;
  }
  Check(n == d.CPCount());
}

// The sheets start without styles marked as code: any such mark came from the stream.
void CheckNoCodeStyles(TZTStyle& sheet) {
  for (Integer i = 0; i < sheet.TextStyles()->Count(); ++i) {
    const TZTTextOptions options = sheet.TextStyles()->Items(i)->Options();
    Check(!options.Contains(ztteoHTMLCode) && !options.Contains(ztteoRTFCode));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A static initializer, so the registrations run once, before the first input is read, and not
  // again for later ones.
  static const bool registered = [] {
    // Records with style number -1500 are read as TNamedItem.
    RegisterItemClass(-1500, ZTItemClassOf<TNamedItem>("TNamedItem"));
    const std::initializer_list<const platform::TClassInfo*> allowed = {
        &TFuzzButton::StaticClassInfo(),           &platform::TButton::StaticClassInfo(),
        &platform::TCheckBox::StaticClassInfo(),   &platform::TEdit::StaticClassInfo(),
        &platform::TLabel::StaticClassInfo(),      &platform::TPanel::StaticClassInfo(),
        &platform::TListBox::StaticClassInfo(),    &platform::TComboBox::StaticClassInfo(),
        &platform::TColorBox::StaticClassInfo(),   &platform::TRadioGroup::StaticClassInfo(),
        &platform::TPageControl::StaticClassInfo(), &platform::TTabSheet::StaticClassInfo(),
        &platform::TImage::StaticClassInfo()};
    platform::RegisterClasses(allowed);
    // TForbidden is known to the platform by name but left out of the list for
    // RegisterZTControlClasses below. Only that list keeps a document from creating it, which is
    // what the counter tests.
    platform::RegisterClasses({&TForbidden::StaticClassInfo()});
    RegisterZTControlClasses(allowed);
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  // Byte 0 picks the options and the document starts at byte 1. Bit 3 (value 8) matters only
  // later, when saving.
  const std::uint8_t flags = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  // Declared before the documents that point to it, so it is destroyed after them.
  TZTStyle sheet;
  TDoc doc, extra;
  doc.style = &sheet;
  extra.style = &sheet;
  doc.options = {ztfoLoadBack, ztfoLoadLayout, ztfoLoadDocProperties};
  if (flags & 1) doc.options.Include(ztfoConvUnknownStylesToZero);
  if (flags & 2) doc.options.Include(ztfoCanChangeUnits);
  if (flags & 4) doc.options.Include(ztfoUseStyleNames);
  if (flags & 16) doc.options.Include(ztfoIgnoreUnknownCtrls);
  if (flags & 32) doc.options.Include(ztfoConvLargeImageIdxToZero);
  const bool codeStyles = (flags & 64) != 0;
  if (codeStyles) doc.options.Include(ztfoLoadCodeStyles);
  // Gives the stream an extra document named "x" to load into; it shares the sheet with the main
  // one.
  doc.extra.Add("x", &extra);
  TZTBackground background(true);
  TZTLayoutInfo layout;
  platform::TColor color = platform::clNone;

  platform::TStringStream in(bytes);
  const bool loaded = doc.LoadZTFFromStream(in, color, &background, &layout);
  // Checked whether or not the load succeeded: a refused stream may leave a partly filled
  // document, and its chain must still be consistent.
  CheckCheckpoints(doc);
  CheckCheckpoints(extra);
  if (!codeStyles) CheckNoCodeStyles(sheet);

  // A paste of the same bytes into the middle, styles mapped.
  TDoc target;
  TZTStyle sheet2;
  target.style = &sheet2;
  // The same options as for the load, so the rule on code styles applies to the paste as well.
  target.options = doc.options;
  target.AddNLR("a", 0, 0);
  target.AddNLR("b", 0, 0);
  // Item 1 gets a checkpoint before the paste at index 1, so new checkpoints from the stream have
  // to be linked in around an existing one.
  target.AddCheckpointToItem(1, u"", false, u"b");
  platform::TStringStream paste(bytes);
  // The result is not looked at, since a refused paste is allowed; the checks after it must hold
  // either way.
  target.InsertZTFFromStream(paste, 1, color, nullptr, nullptr, false);
  CheckCheckpoints(target);
  // Items "a" and "b" were there before, so fewer than two would mean the paste removed some of
  // the target's own content.
  Check(target.ItemCount() >= 2);
  if (!codeStyles) CheckNoCodeStyles(sheet2);

  if (loaded) {
    // What was read saves, and the saved stream reads.
    doc.options.Include(ztfoSaveTextStyles);
    doc.options.Include(ztfoSaveParaStyles);
    // Chooses between the binary and the text form of the saved data.
    if (flags & 8) doc.options.Include(ztfoSaveBinary);
    doc.options.Include(ztfoSaveControlsBody);
    platform::TStringStream out;
    // Saving may decline, and then there is nothing to read back.
    if (doc.SaveZTFToStream(out, false, color, nullptr, nullptr, true)) {
      TDoc again;
      TZTStyle sheet3;
      // A fresh sheet, so the styles have to come from the saved stream and not from the first
      // load.
      again.style = &sheet3;
      again.options = doc.options;
      platform::TStringStream back(out.DataString());
      // Stricter than the first load: arbitrary input may be refused, but what the writer produced
      // must be accepted.
      Check(again.LoadZTFFromStream(back, color, nullptr, nullptr));
      CheckCheckpoints(again);
    }
  }
  // The counter is never reset, so this covers the load, the paste and the reload of this input
  // and of all earlier ones.
  Check(TForbidden::created == 0);
  return 0;
}
