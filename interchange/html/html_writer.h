// The HTML writers of a document: the simple writer (formatting in old-style tags and
// attributes, relative to text style 0) and the CSS writer (HTML 4.01 Transitional or XHTML 1.1
// with style classes "ztts%d" and "ztps%d" or inline CSS). One TZTHTMLWriter serves one call: it
// writes the head, the items with paragraph, list, hyperlink and anchor markup, and the notes
// after the body; other items write themselves. Everything taken from the document (text,
// names, link targets, file locations) is escaped for where it stands; link targets with a
// script scheme are not written; text in a symbol font is the characters its codes show.
// Nested lists stay inside the list item that holds them, so XHTML output is valid against the
// XHTML 1.1 DTD.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/document_interchange.h"
#include "model/zt_model_hooks.h"
#include "platform/rtl/streams.h"

namespace zt {

class TCustomZTData;
class TCustomZTItemInfo;
class TZTStyle;
class TZTListLevel;
class TZTMarkerItemInfo;
class TParaInfo;
class TFontInfo;

// The paragraph tag switches: the simple writer writes "p" paragraphs when ZTHTMLSimpleUseP is
// set, else "div"; the CSS writer "div" when ZTHTMLCSSUseDiv is set, else "p". Both False.
extern bool ZTHTMLSimpleUseP;
extern bool ZTHTMLCSSUseDiv;

class TZTHTMLWriter {
 public:
  TZTHTMLWriter(TCustomZTData& Data, platform::TStream& Stream, const TZTHTMLSaveArgs& Args);
  ~TZTHTMLWriter();
  TZTHTMLWriter(const TZTHTMLWriter&) = delete;
  TZTHTMLWriter& operator=(const TZTHTMLWriter&) = delete;

  // False without a style sheet (nothing written) or when writing failed (what was written
  // stays in the stream).
  bool Write();

 private:
  bool Has(TZTSaveOptions o) const { return (args_.Options & o) != 0; }
  bool XHTML() const { return Has(ztsoXHTML); }
  void Out(const std::string& s);
  std::string Encode(std::u16string_view s) const;
  // Escaped for an attribute value in double quotes, then encoded.
  std::string AttrText(std::u16string_view s) const;
  std::string EmptyTagEnd() const;
  std::string CharsetName() const;
  void WriteExtra(TZTHTMLSaveArea area);
  void WriteParaCode(Integer itemNo, bool paraStart);
  const TFontInfo& TextStyle(Integer styleNo) const;
  const TParaInfo& ParaStyle(Integer paraNo) const;

  // ---- Shared pieces (html_writer.cpp).
  void WriteEnd();
  // The content of text item i (escaped unless its style is HTML code).
  std::string TextContent(Integer i, Integer styleNo);
  void WriteNonText(Integer i, const TCustomZTItemInfo& item);
  void WriteAnchor(const std::u16string& checkpointName);
  void WriteAnchorTag(const std::string& name);
  // The link open tag of item i with extra attributes, or empty when it is no link.
  std::string LinkOpenTag(Integer i, const std::string& attributes);
  std::string HintOpenTag(Integer i);
  void WriteNotes();
  // The location of the saved background picture; empty when there is none.
  std::string BackgroundLocation();
  std::string ClearAttr(const TCustomZTItemInfo& item) const;
  // Lists: the open levels of the current list, each with its list item open or not.
  void MoveToListLevel(const TZTMarkerItemInfo* marker, bool useCSS);
  void CloseList();
  // After the last item: the open list item, the paragraph code of the end, the open lists.
  void CloseListAtEnd();
  void CloseListItemIfOpen();

  // ---- The simple writer (html_simple_writer.cpp).
  void SimpleHead();
  void SimpleBody();
  void SimpleItem(Integer i);
  std::string SimpleParaAttrs(Integer i) const;
  // The style attribute of a page break before item i (written with ztsoForceNonTextCSS only).
  std::string SimplePageBreakAttr(Integer i) const;
  std::string SimpleParaOpenTag(Integer i);
  std::string SimpleParaCloseTag(Integer paraNo);
  std::string Style0OpenTags() const;
  std::string Style0CloseTags() const;

  // ---- The CSS writer (html_css_writer.cpp).
  void CSSHead();
  void CSSBody();
  void CSSItem(Integer i);
  std::string BodyCSS(bool inlineForm);
  std::string TextStyleAttr(Integer styleNo) const;
  // The paragraph's class and style attributes (listItem: without its left indents).
  std::string ParaAttr(Integer i, bool listItem) const;
  std::string PageBreakAndClearCSS(Integer i) const;
  // dir= of a paragraph with a direction, else empty.
  std::string DirAttr(const TParaInfo& para) const;
  void CloseCSSParagraph();
  bool Style0NeedsNoSpan() const;

  TCustomZTData& data_;
  platform::TStream& stream_;
  TZTHTMLSaveArgs args_;
  TZTStyle* style_;
  Integer ownImgSaveNo_ = 0;
  platform::TColor ownFileColor_ = 0;
  std::unique_ptr<TZTList> ownBullets_;
  std::string cpPrefix_;
  Integer anchorNo_ = 0;
  std::set<std::string> names_;  // anchor names written, kept unique

  // Body state.
  struct TOpenLevel {
    const TZTListLevel* level;
    bool itemOpen;
  };
  std::vector<TOpenLevel> openLevels_;
  const TZTMarkerItemInfo* listMarker_ = nullptr;  // the marker of the open list
  bool listItemDiv_ = false;  // the simple writer's alignment div around a list item
  bool paraOpen_ = false;
  Integer paraItem_ = -1;     // first item of the open paragraph
  std::string paraTag_;       // its tag
  bool alignDiv_ = false;     // the CSS writer's old-style alignment div inside a div paragraph
};

// The stream writer of the document container, and its file wrapper: the file is replaced only
// after a complete write, and pictures go to the file's folder.
bool WriteDocumentHTML(TCustomZTData& Data, platform::TStream& Stream, const TZTHTMLSaveArgs& Args);
bool SaveDocumentHTML(TCustomZTData& Data, const std::string& FileName, const TZTHTMLSaveArgs& Args);

}  // namespace zt
