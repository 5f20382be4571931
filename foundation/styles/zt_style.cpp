/*
 * Implements a style sheet component that owns collections of text, paragraph and list styles and
 * style templates, together with a graphic interface and a placeholder picture. The constructor
 * settles the item classes, builds the collections with the sheet as their owner and fills in
 * default styles. Callers then refer to a text style by its index, and an unset hover colour in a
 * style falls back to the sheet's own. The placeholder picture is made on first request and
 * remembers whether it was changed, which decides whether it is streamed. The class description at
 * the end lists what a stream can hold, and template parent links are resolved once loading has
 * finished.
 */
#include "foundation/styles/zt_style.h"

#include "foundation/graphics/win_graphic_interface.h"
#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/style_templates.h"
#include "foundation/styles/text_styles.h"
#include "platform/classes/class_builder.h"
#include "platform/classes/ident_maps.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/ui/screen_cursors.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/picture_streaming.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"

namespace zt {

using platform::TClassBuilder;
using platform::TClassInfo;

// An empty class set selects the built-in item classes and the Windows graphic interface.
TZTStyle::TZTStyle(platform::TComponent* owner) : TZTStyle(owner, TZTStyleClasses{}) {}

// Takes the set by value so that its graphic interface can be moved into the sheet. A null class
// pointer means the standard class. The pointers must be settled before the collections are built
// from them, and the collections must exist before the two reset calls fill them.
TZTStyle::TZTStyle(platform::TComponent* owner, TZTStyleClasses classes) : TComponent(owner) {
  graphicInterface_ = std::move(classes.graphicInterface);
  CreateGraphicInterface();
  textStyleClass_ = classes.textStyleClass ? classes.textStyleClass : &TFontInfo::StaticClassInfo();
  paraStyleClass_ = classes.paraStyleClass ? classes.paraStyleClass : &TParaInfo::StaticClassInfo();
  listStyleClass_ = classes.listStyleClass ? classes.listStyleClass : &TZTListInfo::StaticClassInfo();
  textStyles_ = std::make_unique<TFontInfos>(GetTextStyleClass(), this);
  paraStyles_ = std::make_unique<TParaInfos>(GetParaStyleClass(), this);
  listStyles_ = std::make_unique<TZTListInfos>(this, GetListStyleClass());
  styleTemplates_ = std::make_unique<TZTStyleTemplateCollection>(this);
  ResetParaStyles();
  ResetTextStyles();
  // The pointers text styles name: over a hyperlink, in the left margin, over vertical text.
  platform::RegisterCursor(crJumpCursor, "ZT_JUMP_CURSOR");
  platform::RegisterCursor(106, "ZT_FLIPARROW_CURSOR");
  platform::RegisterCursor(107, "ZT_LAYINGIBEAM_CURSOR");
}

// Drops the collections in the reverse of their creation order. Doing it in the body means they go
// while this object is still a complete TZTStyle, so whatever they ask of their owner is still
// answered by it. The graphic interface is not reset here and outlives them.
TZTStyle::~TZTStyle() {
  styleTemplates_.reset();
  listStyles_.reset();
  paraStyles_.reset();
  textStyles_.reset();
  invalidPicture_.reset();
}

// Keeps an interface the caller supplied and makes the Windows one only when there is none, so a
// second call changes nothing.
void TZTStyle::CreateGraphicInterface() {
  if (!graphicInterface_) graphicInterface_ = std::make_unique<TZTWinGraphicInterface>();
}

// Copies the contents into the sheet's own collection; the pointer is not kept and the caller
// still owns it. Null is ignored rather than clearing the styles. The identity test matters
// because a collection's Assign empties the target first, which would destroy the source. The
// three setters below follow the same rules.
void TZTStyle::SetTextStyles(const TFontInfos* value) {
  if (value && value != textStyles_.get()) textStyles_->Assign(*value);
}

void TZTStyle::SetParaStyles(const TParaInfos* value) {
  if (value && value != paraStyles_.get()) paraStyles_->Assign(*value);
}

void TZTStyle::SetListStyles(const TZTListInfos* value) {
  if (value && value != listStyles_.get()) listStyles_->Assign(*value);
}

void TZTStyle::SetStyleTemplates(const TZTStyleTemplateCollection* value) {
  if (value && value != styleTemplates_.get()) styleTemplates_->Assign(*value);
}

// ---- Styles

void TZTStyle::ResetTextStyles() {
  struct Default {
    const char* name;
    platform::TFontStyles style;
    TColor color;
    bool jump;
  };
  // The position in this table becomes the style number, so the order matters: the two hyperlink
  // styles land at 4 and 5, the numbers the INI loader also treats as hyperlinks by default.
  // Colours are in blue-green-red order, so 0xFF0000 is pure blue and 0x000080 is dark red.
  static const Default defaults[] = {
      {"Normal text", {}, platform::clWindowText, false},
      {"Heading", {platform::fsBold}, 0xFF0000, false},
      {"Subheading", {platform::fsBold}, 0x800000, false},
      {"Keywords", {platform::fsItalic}, 0x000080, false},
      {"Jump 1", {platform::fsUnderline}, 0x008000, true},
      {"Jump 2", {platform::fsUnderline}, 0x008000, true},
  };
  textStyles_->BeginUpdate();
  // Without this the defaults would be appended after the existing styles instead of taking
  // numbers 0 to 5.
  textStyles_->Clear();
  for (const Default& d : defaults) {
    TFontInfo* style = textStyles_->Add();
    style->SetStyleName(d.name);
    style->SetStyle(d.style);
    style->SetColor(d.color);
    if (d.jump) {
      style->SetJump(true);
      // Each hyperlink style gets its own copy of the sheet's cursor as it stands at this moment.
      style->SetJumpCursor(jumpCursor_);
    }
  }
  textStyles_->EndUpdate();
}

// Leaves two styles: number 0 with the plain paragraph defaults and number 1 centered.
void TZTStyle::ResetParaStyles() {
  paraStyles_->BeginUpdate();
  paraStyles_->Clear();
  paraStyles_->Add();
  TParaInfo* centered = paraStyles_->Add();
  centered->SetStyleName("Centered");
  centered->SetAlignment(ztaCenter);
  paraStyles_->EndUpdate();
}

// The style is appended, so the result equals the former count: right after a reset, with styles 0
// to 5 present, it is 6.
Integer TZTStyle::AddTextStyle() { return textStyles_->Add()->Index(); }

// With six styles, 0 to 5 are accepted, while -1 and 6 raise EListError. The styles behind the
// deleted one move down, so the former style 4 becomes 3 when style 2 goes.
void TZTStyle::DeleteTextStyle(Integer index) {
  // Items() gives the shared error style for such an index; it belongs to the collection.
  if (index < 0 || index >= textStyles_->Count())
    throw platform::EListError(platform::Format("List index out of bounds (%d)", {index}));
  textStyles_->Delete(index);
}

// clNone in the style means "not set" and yields the sheet's colour, which may itself be clNone.
// An index outside the collection reads the error style.
TColor TZTStyle::GetHoverColor(Integer styleNo) const {
  TColor c = textStyles_->Items(styleNo)->HoverColor();
  return c == platform::clNone ? hoverColor_ : c;
}

// Tells whether the style looks different under the mouse. Setting the sheet's hover colour makes
// this true for each style, because GetHoverColor falls back to it. The background test compares
// the two colours rather than looking for clNone: a yellow BackColor with HoverBackColor clNone
// counts as a change, while clNone for both does not. The event runs last, on the computed answer.
bool TZTStyle::StyleHoverSensitive(Integer styleNo) {
  const TFontInfo* style = textStyles_->Items(styleNo);
  bool sensitive = GetHoverColor(styleNo) != platform::clNone || style->HoverBackColor() != style->BackColor() ||
                   style->HoverUnderlineColor() != platform::clNone || !style->HoverEffects().Empty();
  if (OnStyleHoverSensitive) OnStyleHoverSensitive(this, styleNo, sensitive);
  return sensitive;
}

// ---- Invalid picture

void TZTStyle::LoadDefaultInvalidPicture() {
  // A white square with a red frame and a red cross.
  platform::TBitmap bmp(16, 16, platform::pf24bit);
  platform::TCanvas* c = bmp.Canvas();
  c->Brush().SetColor(platform::clWhite);
  c->FillRect(platform::Rect(0, 0, 16, 16));
  c->Pen().SetColor(platform::clRed);
  // With a clear brush the rectangle draws only its frame and leaves the white interior alone.
  c->Brush().SetStyle(platform::bsClear);
  c->Rectangle(0, 0, 16, 16);
  // LineTo does not paint its end point, so this stroke covers (3,3) to (12,12) and the next one
  // (12,3) to (3,12). That makes the cross symmetric, although the coordinates look uneven.
  c->MoveTo(3, 3);
  c->LineTo(13, 13);
  c->MoveTo(12, 3);
  c->LineTo(2, 13);
  invalidPicture_->SetGraphic(&bmp);
}

// Creates the picture on first use. The pointer stays owned by the sheet and is invalid once
// SetInvalidPicture is given null.
platform::TPicture* TZTStyle::InvalidPicture() {
  if (!invalidPicture_) {
    invalidPicture_ = std::make_unique<platform::TPicture>();
    LoadDefaultInvalidPicture();
    invalidPictureCustom_ = false;
    // Hooked up only after the default has been drawn; earlier, drawing it would itself mark the
    // picture as custom and cause it to be streamed.
    invalidPicture_->OnChange = [this](platform::TPicture&) { invalidPictureCustom_ = true; };
  }
  return invalidPicture_.get();
}

// Null returns to the default, which is drawn again at the next request.
void TZTStyle::SetInvalidPicture(const platform::TPicture* value) {
  if (!value) {
    invalidPicture_.reset();
    invalidPictureCustom_ = false;
    return;
  }
  if (value == invalidPicture_.get()) return;
  // Going through InvalidPicture() ensures that the target exists and has its change handler
  // before the assignment, so the new image is recorded as custom.
  InvalidPicture()->Assign(*value);
}

// Tests the member directly, so asking does not create the picture; one never requested is not
// stored.
bool TZTStyle::IsInvalidPictureStored() const { return invalidPicture_ && invalidPictureCustom_; }

// ---- Component

void TZTStyle::Loaded() {
  TComponent::Loaded();
  ReportCutLinks(styleTemplates_->UpdateParentReferences());
}

// Raises the event once for each link that was cut, passing the template and the parent id it had
// named.
void TZTStyle::ReportCutLinks(const std::vector<TZTCutTemplateLink>& cut) {
  if (!OnStyleTemplateLinkCut) return;
  for (const TZTCutTemplateLink& link : cut) OnStyleTemplateLinkCut(this, link.styleTemplate, link.parentId);
}

// The null test covers the times when the list styles are not yet built or already destroyed.
void TZTStyle::Notification(platform::TComponent* component, platform::TOperation operation) {
  TComponent::Notification(component, operation);
  // No type test: while an image list is destroyed it is no longer one; the list styles only
  // compare the pointer.
  if (operation == platform::opRemove && listStyles_) listStyles_->RemoveImageListReferences(component);
}

// ---- Style names

int TZTStyle::TextStyleCount() const { return textStyles_->Count(); }

// Style names are held in UTF-8. An index outside the collection gives the error style's name, not
// an exception.
std::u16string TZTStyle::TextStyleName(int index) const {
  return platform::UTF8ToUTF16(textStyles_->Items(index)->StyleName());
}

int TZTStyle::ParaStyleCount() const { return paraStyles_->Count(); }

std::u16string TZTStyle::ParaStyleName(int index) const {
  return platform::UTF8ToUTF16(paraStyles_->Items(index)->StyleName());
}

// ---- Published properties

const TClassInfo& TZTStyle::StaticClassInfo() {
  using S = TZTStyle;
  // Built once, on the first call. Stored and Default qualify the property just before them. A
  // property equal to its Default is left out of the stream, so the default must match the value a
  // new sheet starts with: a DefTabWidth of 48 is not written, and a reader relies on the
  // constructor to supply it. Enum names must stay in the order of the enum's values, and since
  // names are what a stream holds, renaming a property or enum name breaks existing streams.
  static const TClassInfo info =
      TClassBuilder<S>("TZTStyle", &TComponent::StaticClassInfo())
          .Object("InvalidPicture", [](S& s) { return s.InvalidPicture(); }, &platform::PictureClassInfo())
          .Stored(&S::IsInvalidPictureStored)
          .Int("Color", &S::Color, &S::SetColor, platform::ColorIdents()).Default(platform::clWindow)
          .Int("HoverColor", &S::HoverColor, &S::SetHoverColor, platform::ColorIdents()).Default(platform::clNone)
          .Int("CurrentItemColor", &S::CurrentItemColor, &S::SetCurrentItemColor, platform::ColorIdents())
          .Default(platform::clNone)
          .Int("SelColor", &S::SelColor, &S::SetSelColor, platform::ColorIdents()).Default(platform::clHighlight)
          .Int("SelTextColor", &S::SelTextColor, &S::SetSelTextColor, platform::ColorIdents())
          .Default(platform::clHighlightText)
          .Int("InactiveSelColor", &S::InactiveSelColor, &S::SetInactiveSelColor, platform::ColorIdents())
          .Default(platform::clHighlight)
          .Int("InactiveSelTextColor", &S::InactiveSelTextColor, &S::SetInactiveSelTextColor, platform::ColorIdents())
          .Default(platform::clHighlightText)
          .Int("CheckpointColor", &S::CheckpointColor, &S::SetCheckpointColor, platform::ColorIdents())
          .Default(platform::clGreen)
          .Int("CheckpointEvColor", &S::CheckpointEvColor, &S::SetCheckpointEvColor, platform::ColorIdents())
          .Default(platform::clLime)
          .Int("JumpCursor", &S::JumpCursor, &S::SetJumpCursor, platform::CursorIdents()).Default(crJumpCursor)
          .Collection("TextStyles", [](S& s) { return s.textStyles_.get(); })
          .Collection("ParaStyles", [](S& s) { return s.paraStyles_.get(); })
          .Collection("ListStyles", [](S& s) { return s.listStyles_.get(); })
          .Bool("FullRedraw", &S::FullRedraw, &S::SetFullRedraw).Default(0)
          .Int("SpacesInTab", &S::SpacesInTab, &S::SetSpacesInTab).Default(0)
          .Int("DefTabWidth", &S::DefTabWidth, &S::SetDefTabWidth).Default(48)
          .Int("PageBreakColor", &S::PageBreakColor, &S::SetPageBreakColor, platform::ColorIdents())
          .Default(platform::clBtnShadow)
          .Int("SoftPageBreakColor", &S::SoftPageBreakColor, &S::SetSoftPageBreakColor, platform::ColorIdents())
          .Default(platform::clBtnFace)
          .Int("LiveSpellingColor", &S::LiveSpellingColor, &S::SetLiveSpellingColor, platform::ColorIdents())
          .Default(platform::clRed)
          .Method("OnApplyStyle")
          .Method("OnAfterApplyStyle")
          .Method("OnApplyStyleColor")
          .Method("OnDrawStyleText")
          .Method("OnStyleHoverSensitive")
          .Method("OnDrawTextBack")
          .Method("OnDrawCheckpoint")
          .Method("OnDrawPageBreak")
          .Method("OnDrawParaBack")
          .Int("FieldHighlightColor", &S::FieldHighlightColor, &S::SetFieldHighlightColor, platform::ColorIdents())
          .Default(platform::clBtnFace)
          .Int("DisabledFontColor", &S::DisabledFontColor, &S::SetDisabledFontColor, platform::ColorIdents())
          .Default(platform::clNone)
          .Enum("FieldHighlightType", &S::FieldHighlightType, &S::SetFieldHighlightType,
                {"ztfhNever", "ztfhCurrent", "ztfhAlways"})
          .Default(ztfhCurrent)
          .Enum("FootnoteNumbering", &S::FootnoteNumbering, &S::SetFootnoteNumbering,
                {"ztseqDecimal", "ztseqLowerAlpha", "ztseqUpperAlpha", "ztseqLowerRoman", "ztseqUpperRoman"})
          .Default(ztseqDecimal)
          .Enum("EndnoteNumbering", &S::EndnoteNumbering, &S::SetEndnoteNumbering,
                {"ztseqDecimal", "ztseqLowerAlpha", "ztseqUpperAlpha", "ztseqLowerRoman", "ztseqUpperRoman"})
          .Default(ztseqLowerRoman)
          .Bool("FootnotePageReset", &S::FootnotePageReset, &S::SetFootnotePageReset).Default(1)
          .Int("DefUnicodeStyle", &S::DefUnicodeStyle, &S::SetDefUnicodeStyle).Default(-1)
          .Int("DefCodePage", &S::DefCodePage, &S::SetDefCodePage).Default(0)
          .Bool("UseSound", &S::UseSound, &S::SetUseSound).Default(1)
          .Enum("SelectionMode", &S::SelectionMode, &S::SetSelectionMode, {"ztsmChar", "ztsmWord", "ztsmParagraph"})
          .Default(ztsmWord)
          .Enum("SelectionStyle", &S::SelectionStyle, &S::SetSelectionStyle, {"ztssItems", "ztssLines"})
          .Default(ztssItems)
          .Enum("TextBackgroundKind", &S::TextBackgroundKind, &S::SetTextBackgroundKind,
                {"zttbkSimple", "zttbkItems", "zttbkLines"})
          .Default(zttbkItems)
          .Int("LineSelectCursor", &S::LineSelectCursor, &S::SetLineSelectCursor, platform::CursorIdents())
          .Default(crFlipArrow)
          .Int("FloatingLineColor", &S::FloatingLineColor, &S::SetFloatingLineColor, platform::ColorIdents())
          .Default(0xBDA28A)
          .Int("SpecialCharactersColor", &S::SpecialCharactersColor, &S::SetSpecialCharactersColor,
               platform::ColorIdents())
          .Default(platform::clNone)
          .Enum("LineWrapMode", &S::LineWrapMode, &S::SetLineWrapMode,
                {"ztWrapAnywhere", "ztWrapSimple", "ztWrapNormal"})
          .Default(ztWrapNormal)
          .Collection("StyleTemplates", [](S& s) { return s.styleTemplates_.get(); })
          .Method("OnStyleTemplateLinkCut")
          .Enum("Units", &S::Units, &S::SetUnits, {"ztstuPixels", "ztstuTwips"})
          .Default(ztstuPixels)
          .Build();
  return info;
}

// Must run before a style sheet is read from a stream, because the reader finds classes by their
// registered names.
void RegisterStyleSheetClasses() {
  RegisterTextStyleClasses();
  RegisterParaStyleClasses();
  RegisterStyleTemplateClasses();
  platform::RegisterClass(TZTStyle::StaticClassInfo());
}

}  // namespace zt
