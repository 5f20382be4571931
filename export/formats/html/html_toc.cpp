// The table of contents of the HTML engines: the anchors of the entries in the pages and the
// table-of-contents page with its nested lists of links.
#include "export/core/support/font_services.h"
#include "export/formats/html/html_engine.h"
#include "export/formats/html/html_markup.h"
#include "export/formats/svg/svg_markup.h"

namespace ox {

ToxTOCPageSettings& ToxTOCPageSettings::operator=(const ToxTOCPageSettings& source) {
  if (this == &source) return *this;
  Title = source.Title;
  TitleAlignment = source.TitleAlignment;
  itemFont_.Assign(source.itemFont_);
  titleFont_.Assign(source.titleFont_);
  return *this;
}

void ToxExHTMLEngine::StartDocument() {
  // The base class starts first; then the page index is emptied, so entries of an earlier document
  // leave no anchors in this one.
  ToxCustomHTMLEngine::StartDocument();
  entriesOfPage_.clear();
  entriesIndexed_ = 0;
}

// Sorts the entries added since the last call into lists by page, then appends the anchors of the
// current page to Body. Going on from entriesIndexed_ spares a walk through the whole table on
// every page.
void ToxExHTMLEngine::WriteTOCAnchors(UnicodeString& Body) {
  const std::vector<ToxTOCItem>& items = TOCItems();
  // A list shorter than what was indexed is a different list, so indexing starts again from
  // nothing.
  if (entriesIndexed_ > items.size()) entriesIndexed_ = 0, entriesOfPage_.clear();
  for (; entriesIndexed_ < items.size(); ++entriesIndexed_) {
    const Integer page = items[entriesIndexed_].PageNumber;
    if (page < 1) continue;  // a URL entry
    // Pages count from 1 and slots from 0: page 3 in an empty index makes three slots and its
    // entry goes into slot 2.
    if (entriesOfPage_.size() < static_cast<std::size_t>(page)) entriesOfPage_.resize(static_cast<std::size_t>(page));
    entriesOfPage_[static_cast<std::size_t>(page - 1)].push_back(entriesIndexed_);
  }
  const auto page = static_cast<std::size_t>(CurrentPage() - 1);
  // A page number of 0 wraps to a huge value in the unsigned conversion and leaves here too.
  if (page >= entriesOfPage_.size()) return;
  const double offset = GetPageTopOffset();
  for (const std::size_t i : entriesOfPage_[page]) {
    // The name is the entry's index in the list, so entry 7 is oxTOC7. WriteTOCPage builds its
    // links from the same index; the entries must keep their order until then.
    const UnicodeString top = IntText(offset + items[i].Y), name = u"oxTOC" + Ascii(std::to_string(i));
    // XHTML 1.1 names a target by id only, and its body holds blocks only.
    Body += IsXHTML() ? u"<div style=\"position: absolute; top: " + top + u"px;\"><a id=\"" + name + u"\">" + Space() +
                            u"</a></div>\r\n"
                      : u"<a style=\"position: absolute; top: " + top + u"px;\" name=\"" + name + u"\">" + Space() +
                            u"</a>\r\n";
  }
}

void ToxExHTMLEngine::WriteTOCPage() {
  const std::vector<ToxTOCItem>& items = TOCItems();
  const std::string tocFile = TOCFileName();
  const std::vector<std::string>& pages = HTMLFileNames();
  const bool references = FontNeedsUnicode(Font());
  // Begins with the quote that closes the href value in the link below.
  const UnicodeString itemFont = u"\" style=\"font: " + FontToCSS(TOCPageSettings.ItemFont()) + u"\">";
  const auto link = [&](std::size_t i) {
    const ToxTOCItem& item = items[i];
    UnicodeString target;
    if (!item.URL.empty()) {
      target = LinkTarget(platform::UTF8ToUTF16(item.URL));
    } else {
      // A single file holds all pages, so its name is the first. When no file exists for the page,
      // the link keeps only the part from "#" on.
      const std::size_t page = Preferences().SingleFile ? 0 : static_cast<std::size_t>(item.PageNumber - 1);
      if (page < pages.size()) target = SideFileReference(pages[page], tocFile);
      target += u"#oxTOC" + Ascii(std::to_string(i));
    }
    return u"<a href=\"" + EscapeMarkupAttribute(target) + itemFont +
           (references ? CharacterReferences(item.Title, 256) : EscapeMarkupText(item.Title)) + u"</a>";
  };
  // Children by entry, once: an entry's parent always comes before it.
  std::vector<std::vector<std::size_t>> children(items.size());
  // An entry whose parent is negative or does not come before it becomes a root, which rules out
  // cycles. Parents -1, 0, 0, 5 give roots 0 and 3, with 1 and 2 under entry 0.
  std::vector<std::size_t> roots;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Integer parent = items[i].ParentNode;
    (parent >= 0 && static_cast<std::size_t>(parent) < i ? children[static_cast<std::size_t>(parent)] : roots)
        .push_back(i);
  }
  const ToxHAlignment alignment = TOCPageSettings.TitleAlignment;
  UnicodeString page = DocumentStart(TOCPageSettings.Title) + MetaElement(u"Producer", u"Pelloric Ombrexa v3.0.4.286") +
                       u"</head>\r\n<body" + (IsXHTML() ? u"" : u" bgcolor=\"#FFFFFF\"") + u">\r\n" +
                       u"<h2 style=\"text-align: " + AlignmentName(alignment == haGeneral ? haLeft : alignment) +
                       u"; font: " + FontToCSS(TOCPageSettings.TitleFont()) + u"\">" +
                       EscapeMarkupText(TOCPageSettings.Title) + u"</h2>\r\n";
  // Nested lists, walked without recursion: a sub-list sits inside its parent's item.
  const UnicodeString open = u"<ul style=\"list-style-type: none\">\r\n";
  // One open list: its entries and the position of the next one to write. The stack of levels
  // stands for the path from the outermost list to the current one.
  struct Level {
    const std::vector<std::size_t>* Entries;
    std::size_t Next;
  };
  std::vector<Level> levels{{&roots, 0}};
  page += open;
  while (!levels.empty()) {
    Level& level = levels.back();
    // A finished sub-list also closes the item it sits in, which was left open; the outermost list
    // has no such item.
    if (level.Next == level.Entries->size()) {
      levels.pop_back();
      page += levels.empty() ? u"</ul>\r\n" : u"</ul>\r\n</li>\r\n";
      continue;
    }
    // Next moves on before the push below, because growing the stack can move its levels and leave
    // this reference dangling.
    const std::size_t i = (*level.Entries)[level.Next++];
    page += u"<li>" + link(i);
    if (children[i].empty()) {
      page += u"</li>\r\n";
    } else {
      page += u"\r\n" + open;
      levels.push_back({&children[i], 0});
    }
  }
  WriteTextFile(tocFile, page + u"</body>\r\n</html>\r\n");
}

}  // namespace ox
