// The HTML and XHTML engines: every page item becomes an absolutely positioned element (text,
// paragraphs, lines and rectangles "div" elements with CSS positions in pixels, pictures side
// image files shown by "img" elements, tables "table" elements), so a page keeps the look of
// the source page. One file for all pages, stacked one below the other (SingleFile), or one
// file per page (FileName + page number + ".htm").
//
// What holds:
// - A page is written as a head (document type, title, meta data, style block), the body
//   markup of its items and the closing tags. HTML pages are HTML 4.01 Transitional in the
//   system's ANSI code page, which the head names; XHTML pages are XHTML 1.1 in UTF-8 (see
//   GetDocType and IsXHTML). Characters the encoding lacks are character references.
// - Nothing a document holds becomes markup: titles, meta values, texts, links and file names
//   are escaped (html_markup.h); pictures are referenced by names relative to the page.
// - Side files (pictures, rasterised shapes, the background picture, the style sheet file) are
//   output files of the document: a failed or abandoned document deletes them with its pages.
//   RelatedFileNames lists them for the last document.
// - Per-page files carry the navigator (html_navigator.h) and its script, which hold only
//   numbers and fixed text besides escaped captions and relative file references.
// - The table-of-contents page and its anchors come in through the virtual operations
//   WriteTOCAnchors and WriteTOCPage, which write nothing here (ToxExHTMLEngine writes them).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "export/core/engine/plain_sheet_engine.h"
#include "export/core/settings/image_settings.h"
#include "export/formats/html/html_image_settings.h"
#include "export/formats/html/html_navigator.h"
#include "platform/rtl/codepage.h"

namespace ox {

class ToxHTMLPreferences : public ToxPlainSheetPreferences {
 public:
  using ToxPlainSheetPreferences::ToxPlainSheetPreferences;
  void Assign(const ToxPreferences& source) override;

  // Positions and the engine's font come from the style block's DIV rule; other fonts become
  // style classes; allows the external style sheet.
  bool OptimizeForIE = true;
  // All pages in one file, one below the other.
  bool SingleFile = true;
  // The page scrolls itself slowly.
  bool AutoScroll = true;
  // In single-file mode a horizontal rule marks the end of every page.
  bool PageEndLines = true;
};

// Extra meta elements of the page head: entry i of Names pairs with entry i of Values.
struct ToxHTMLCustomMetaInfo {
  std::vector<UnicodeString> Names, Values;
};

// Asked once for every new side image, before it is written: FileName is the proposed name
// without extension; clearing CreateNewImage uses the named file as it is.
using ToxNeedImageFileNameEvent =
    std::function<void(platform::TObject* Sender, Integer ImageWidthPixels, Integer ImageHeightPixels,
                       ToxOutputImageFormat ImageFormat, std::string& FileName, bool& CreateNewImage)>;

class ToxCustomHTMLEngine : public ToxCustomPlainSheetEngine {
 public:
  // "HTML Engine does not support this image format"
  static const char* const UnsupportedImageFormatMessage;

  explicit ToxCustomHTMLEngine(platform::TComponent* AOwner = nullptr);
  ~ToxCustomHTMLEngine() override;

  ToxHTMLPreferences& Preferences() override {
    return static_cast<ToxHTMLPreferences&>(ToxCustomDocumentEngine::Preferences());
  }

  // The base NewPage, then the page's output name joins HTMLFileNames.
  void NewPage() override;
  // FileExtension, and "html" beside "htm" (as users type it).
  bool IsOwnExtension(const std::string& extension) const override;
  // Not when a page's navigator links to pages not yet opened, nor with OnNeedImageFileName.
  bool CanRenderPagesAhead() override;
  // BMP, JPEG, GIF and PNG.
  bool IsImageFormatSupported(ToxOutputImageFormat ImageFormat, std::string& ErrorMessage) override;
  // "HTML Setup" ("XHTML Setup" for the XHTML engine).
  platform::TModalResult ExecuteSetupDialog() override;

  // The output name of every page (in single-file mode every page has the first name).
  const std::vector<std::string>& HTMLFileNames() const { return htmlFileNames_; }
  // The side files of the last document.
  const std::vector<std::string>& RelatedFileNames() const { return attachmentList_; }

  ToxHTMLCustomMetaInfo CustomMetaInfo;
  ToxHTMLNavigator Navigator;
  // Write the style classes into a style sheet file (only with OptimizeForIE), named
  // CSSFileName, or FileName + "_CSS.css" when that is empty.
  bool OutputStylesToCSSFile = false;
  std::string CSSFileName;
  // Write the scripts into a script file, named JSFileName, or FileName + "_JS.js" when that
  // is empty.
  bool OutputScriptsToJSFile = false;
  std::string JSFileName;
  // Leave the page background colour out.
  bool TransparentBackground = true;
  ToxNeedImageFileNameEvent OnNeedImageFileName;

 protected:
  void StartDocument() override;
  void FinishDocument() override;
  void StartPage() override;
  void FinishPage() override;
  void RenderTextItem(ToxTextItem& Item) override;
  void RenderParagraphItem(ToxParagraphItem& Item) override;
  void RenderImageItem(ToxImageItem& Item) override;
  void RenderTableItem(ToxTableItem& Item) override;
  // Lines along an axis as bordered divs; the base rasterises the others.
  void RenderLine(platform::TPen& Pen, double X1, double Y1, double X2, double Y2) override;
  void RenderRectangle(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                       double Y2) override;
  // A side PNG (transparent where the base left the figure's surroundings) in a div.
  void RenderBitmap(platform::TBitmap& Bitmap, double X, double Y) override;

  // Hooks of the table of contents, run only when the document has entries: the anchors of
  // the current page's entries into its body, and the table-of-contents page; nothing here.
  virtual void WriteTOCAnchors(UnicodeString& Body) {}
  virtual void WriteTOCPage() {}
  // The name of the table-of-contents page, and whether the document gets one: it has entries
  // and its output goes to files (a user stream has no folder for side files).
  std::string TOCFileName() const { return FileName() + "_TOC.htm"; }
  bool HasTOCPage() { return !TOCItems().empty() && !Preferences().OutputToUserStream(); }
  // The document type line (with the XML declaration before it for XHTML).
  virtual UnicodeString GetDocType() const;
  // XHTML 1.1 in UTF-8 instead of HTML 4.01 in the ANSI code page.
  virtual bool IsXHTML() const { return false; }

  // Pixels to add to every top of the current page: the pages before it in single-file mode.
  double GetPageTopOffset();
  // The font part of an element's style attribute (see the source for the forms).
  UnicodeString GetFontStyle(const platform::TFont& Font);
  // FontToCSS, kept for the font last asked about: text items mostly follow one another in
  // one font.
  const UnicodeString& FontCSS(const platform::TFont& Font);
  // Appends markup to the current body.
  void Write(const UnicodeString& Markup) { body_ += Markup; }
  // The start of a document up to the end of its meta data: document type, html, head, title
  // (escaped) and the content-type metas.
  UnicodeString DocumentStart(const UnicodeString& Title) const;
  // "<meta name=... content=...>" with both values escaped.
  UnicodeString MetaElement(const UnicodeString& Name, const UnicodeString& Value) const;
  // A side text file of the document in the output encoding.
  void WriteTextFile(const std::string& Name, const UnicodeString& Text);

 protected:
  // XHTML pages are UTF-8, HTML pages the system's ANSI code page.
  platform::Cardinal OutputCodePage() const { return IsXHTML() ? platform::CP_UTF8 : platform::CP_ACP; }
  // "<br>" or "<br/>".
  const char16_t* LineBreak() const { return IsXHTML() ? u"<br/>" : u"<br>"; }
  // A space that is kept: XML parsers that read no DTD know no "&nbsp;".
  const char16_t* Space() const { return IsXHTML() ? u"&#160;" : u"&nbsp;"; }
  // ">" or " />" after the attributes of an element without content.
  const char16_t* EmptyEnd() const { return IsXHTML() ? u" />" : u">"; }

 private:
  UnicodeString EscapeText(std::u16string_view Text) const;
  // Cut: the word a line break cuts at the text's start or end.
  UnicodeString TextContent(const UnicodeString& Text, const platform::TFont& Font, const ToxWordCut* Cut = nullptr);
  UnicodeString GetImageMarkup(ToxImageItem& Item, bool InTable);
  const ToxHTMLImageSettings* SideImage(ToxImageItem& Item);
  UnicodeString TableCell(ToxTableItem& Item, Integer Row, Integer Column);
  // The rows of the table on the current page: first row (-1 for the title), count and the
  // table's top. A table item on several pages continues with the rows not written yet.
  void TableRowsOfPage(ToxTableItem& Item, Integer& First, Integer& Count, double& Top);
  UnicodeString BorderDeclaration(const platform::TPen& Pen) const;
  UnicodeString ClassOf(const UnicodeString& Declaration);
  UnicodeString BodyBackgroundCSS();
  // The style classes, then the navigator's ".A1" link rules when it is shown.
  UnicodeString GetCSSClasses(bool showsNavigator) const;
  UnicodeString PageHead();
  UnicodeString PageFooter();
  // Writes the page's or document's head, body and closing tags to the output.
  void WriteOutput(const std::string& Name);
  void WriteSideFile(const std::string& Name, platform::TStream& Data);
  void WriteStyleSheetFile();
  void ForgetDocument();

  // ---- navigator and scripts (html_navigator.cpp) ----
  // Whether per-page files show the navigator block (more than one page, pages held to EndDoc).
  bool ShowsNavigator();
  // Whether the page head carries the script and the body the onload handler.
  bool ScriptNeeded();
  // The size of the navigator block in pixels, from the first link's text or picture.
  void MeasureNavigator();
  // "20pt Wingdings; color: #0000FF": the link font's size, face and colour.
  UnicodeString LinkFontCSS() const;
  // The navigator's rules of the page head's style block.
  UnicodeString NavigatorStyleRules();
  // The link rules of the style sheet file and (".A1") of the style classes.
  UnicodeString LinkRules(const char16_t* Selector) const;
  UnicodeString NavigatorLinks();
  UnicodeString NavigatorBlock();
  // The script of the page head; empty when none is needed (then there is no script element
  // and no onload handler).
  UnicodeString ScriptText();
  void WriteScriptFile();

  std::vector<std::string> htmlFileNames_;
  std::vector<std::string> attachmentList_;
  UnicodeString positionAbsolute_;
  Integer imageCount_ = 1;
  std::vector<UnicodeString> cssClasses_;
  std::unordered_map<UnicodeString, std::size_t> cssClassIndex_;
  std::vector<std::vector<std::unique_ptr<ToxHTMLImageSettings>>> imgSettingList_;
  UnicodeString body_;
  bool backgroundWritten_ = false;
  // What FontToCSS reads of the font last asked about, and its answer.
  struct TFontCSS {
    std::string name;
    Integer size = 0;
    platform::TFontStyles style;
    platform::TColor color = 0;
    UnicodeString css;
  };
  std::optional<TFontCSS> lastFontCSS_;
  UnicodeString navFontName_;
  double navigatorWidth_ = 0, navigatorHeight_ = 0;
  // Per table on its way over pages (by item, forgotten after its last row): the rows written
  // so far.
  struct TableProgress {
    Integer RowsDone = 0;
  };
  std::unordered_map<const ToxTableItem*, TableProgress> tables_;
};

// How the table-of-contents page looks: its title, the title's alignment and font, and the
// font of the entries. A copy keeps its own fonts.
class ToxTOCPageSettings {
 public:
  ToxTOCPageSettings() = default;
  ToxTOCPageSettings(const ToxTOCPageSettings& source) { *this = source; }
  ToxTOCPageSettings& operator=(const ToxTOCPageSettings& source);

  platform::TFont& ItemFont() { return itemFont_; }
  const platform::TFont& ItemFont() const { return itemFont_; }
  void SetItemFont(const platform::TFont& Font) { itemFont_.Assign(Font); }
  platform::TFont& TitleFont() { return titleFont_; }
  const platform::TFont& TitleFont() const { return titleFont_; }
  void SetTitleFont(const platform::TFont& Font) { titleFont_.Assign(Font); }

  UnicodeString Title = u"Table Of Contents";
  ToxHAlignment TitleAlignment = haCenter;

 private:
  platform::TFont itemFont_, titleFont_;
};

// The HTML engine with a table of contents: every page gets an invisible anchor at the place of
// each of its entries ("oxTOC" + the entry's index), and the page FileName + "_TOC.htm" lists
// the entries as nested lists of links (entries with a URL link there and have no anchor).
// Pages written to a user stream get anchors but no table-of-contents page.
class ToxExHTMLEngine : public ToxCustomHTMLEngine {
 public:
  using ToxCustomHTMLEngine::ToxCustomHTMLEngine;

  ToxTOCPageSettings TOCPageSettings;

 protected:
  void StartDocument() override;
  void WriteTOCAnchors(UnicodeString& Body) override;
  void WriteTOCPage() override;

 private:
  // The entries of each page (index page - 1), built as entries come in.
  std::vector<std::vector<std::size_t>> entriesOfPage_;
  std::size_t entriesIndexed_ = 0;
};

class ToxHTMLEngine : public ToxExHTMLEngine {
 public:
  using ToxExHTMLEngine::ToxExHTMLEngine;
};

class ToxXHTMLEngine : public ToxHTMLEngine {
 public:
  explicit ToxXHTMLEngine(platform::TComponent* AOwner = nullptr);

 protected:
  UnicodeString GetDocType() const override;
  bool IsXHTML() const override { return true; }
};

}  // namespace ox
