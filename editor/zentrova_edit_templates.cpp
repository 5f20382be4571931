// Style templates applied by the editor control: the paragraphs of the selection take a
// paragraph template, its text a text template, or both at once as one undo group. Each style
// that a template changes becomes a copy of it with the template applied; an equal style of the
// sheet is reused, else the copy joins the sheet (not Standard, so that deleting unused styles
// may drop it again). A template number below 0 clears the template formatting instead.
#include "editor/zentrova_edit.h"
#include "foundation/styles/style_templates.h"
#include "foundation/styles/zt_style.h"
#include "layout/selection.h"

namespace zt {
namespace {

using TZTStyleConversionProc = TZTEditZTData::TZTStyleConversionProc;

// The paragraph template's conversion: a style-protected paragraph style stays.
TZTStyleConversionProc ParaTemplateConversion(TZTStyle& sheet) {
  return [&sheet](Integer StyleNo, Integer, Integer TemplateNo, bool, Integer& NewStyleNo, bool) {
    NewStyleNo = StyleNo;
    TParaInfos& paras = *sheet.ParaStyles();
    const TParaInfo& old = *paras.Items(StyleNo);
    if (old.Options().Contains(ztpaoStyleProtect)) return;
    TParaInfo copy;
    copy.Assign(old);
    const TZTStyleTemplateCollection& templates = *sheet.StyleTemplates();
    if (TemplateNo < 0) templates.ClearParaFormat(copy);
    else templates.Items(TemplateNo)->ApplyToParaStyle(copy, true);
    NewStyleNo = paras.FindSuchStyle(StyleNo, copy, ZTAllParaInfoProperties);
    if (NewStyleNo >= 0) return;
    TParaInfo* added = paras.Add();
    added->Assign(copy);
    added->SetStandard(false);
    NewStyleNo = paras.Count() - 1;
  };
}

// The text template's conversion, for text in paragraphs of style ParaStyleNo: a
// style-protected text style stays. Applied to whole paragraphs, the template leaves the
// properties changed by hand alone; applied to a selection, it overrides them.
TZTStyleConversionProc TextTemplateConversion(TZTStyle& sheet) {
  return [&sheet](Integer StyleNo, Integer ParaStyleNo, Integer TemplateNo, bool, Integer& NewStyleNo,
                  bool ToWholeParagraphs) {
    NewStyleNo = StyleNo;
    TFontInfos& fonts = *sheet.TextStyles();
    const TFontInfo& old = *fonts.Items(StyleNo);
    if (old.Protection().Contains(ztprStyleProtect)) return;
    TFontInfo copy;
    copy.Assign(old);
    const TParaInfo* para = sheet.ParaStyles()->Items(ParaStyleNo);
    const TZTStyleTemplateCollection& templates = *sheet.StyleTemplates();
    if (TemplateNo < 0) templates.ClearTextFormat(copy, para);
    else templates.Items(TemplateNo)->ApplyToTextStyle(copy, para, !ToWholeParagraphs);
    NewStyleNo = fonts.FindSuchStyle(StyleNo, copy, ZTAllFontInfoProperties);
    if (NewStyleNo >= 0) return;
    TFontInfo* added = fonts.Add();
    added->Assign(copy);
    added->SetStandard(false);
    NewStyleNo = fonts.Count() - 1;
  };
}

// Removes the installed conversion and an undo group left empty, also when the work throws.
class TZTTemplateRun {
 public:
  TZTTemplateRun(TZTEditZTData& data, bool groupMode) : data_(data), groupMode_(groupMode) {
    if (groupMode_) data_.SetUndoGroupMode(true);
  }
  ~TZTTemplateRun() {
    data_.FCurStyleConversion = nullptr;
    if (groupMode_) data_.SetUndoGroupMode(false);
    data_.UndoList->PopIfEmpty();
  }
  TZTTemplateRun(const TZTTemplateRun&) = delete;
  TZTTemplateRun& operator=(const TZTTemplateRun&) = delete;

 private:
  TZTEditZTData& data_;
  bool groupMode_;
};

}  // namespace

bool TCustomZentrovaEdit::IsStyleTemplateNo(Integer TemplateNo) const {
  TZTStyle* sheet = Style();
  return sheet && sheet->StyleTemplates() && TemplateNo < sheet->StyleTemplates()->Count();
}

void TCustomZentrovaEdit::ApplyParaStyleTemplate(Integer TemplateNo, bool Recursive) {
  TCustomZentrovaEdit* top = TopLevelEditor();
  if (top != this) {
    top->ApplyParaStyleTemplate(TemplateNo, Recursive);
    return;
  }
  if (!IsStyleTemplateNo(TemplateNo) || !BeforeChange(false)) return;
  TZTEditZTData& data = EditData();
  data.BeginUndoSequence(ztutPara, true);
  TZTTemplateRun run(data, false);
  data.FCurStyleConversion = ParaTemplateConversion(*Style());
  data.ApplyParaStyle(TemplateNo, ztscParaStyleTemplate, Recursive);
}

void TCustomZentrovaEdit::ApplyTextStyleTemplate(Integer TemplateNo, bool ToWholeParagraphs, bool Recursive) {
  TCustomZentrovaEdit* top = TopLevelEditor();
  if (top != this) {
    top->ApplyTextStyleTemplate(TemplateNo, ToWholeParagraphs, Recursive);
    return;
  }
  if (!IsStyleTemplateNo(TemplateNo) || !BeforeChange(false)) return;
  TZTEditZTData& data = EditData();
  data.BeginUndoSequence(ztutPara, true);
  TZTTemplateRun run(data, false);
  data.FCurStyleConversion = TextTemplateConversion(*Style());
  data.ApplyStyleConversion_(TemplateNo, ztscTextStyleTemplate, ToWholeParagraphs, Recursive);
}

void TCustomZentrovaEdit::ApplyStyleTemplate(Integer TemplateNo, bool Recursive) {
  TCustomZentrovaEdit* top = TopLevelEditor();
  if (top != this) {
    top->ApplyStyleTemplate(TemplateNo, Recursive);
    return;
  }
  if (!IsStyleTemplateNo(TemplateNo)) return;
  TZTEditZTData& data = EditData();
  bool wholeParas = true;
  if (zt::SelectionExists(data, false, false)) {
    Integer s = 0, so = 0, e = 0, eo = 0;
    data.GetSelectionBoundsEx(s, so, e, eo, true);
    wholeParas = data.GetFirstParaItem(s) != data.GetFirstParaItem(e);
  }
  if (!BeforeChange(false)) return;
  data.BeginUndoSequence(wholeParas ? ztutPara : ztutStyleNo, true);
  TZTTemplateRun run(data, true);
  if (wholeParas) {
    data.FCurStyleConversion = ParaTemplateConversion(*Style());
    data.ApplyParaStyle(TemplateNo, ztscParaStyleTemplate, Recursive);
  }
  data.FCurStyleConversion = TextTemplateConversion(*Style());
  data.ApplyStyleConversion_(TemplateNo, ztscTextStyleTemplate, wholeParas, Recursive);
}

}  // namespace zt
