// The navigator of the HTML engines' per-page files: its size, links, block, style rules and
// the scripts (the navigator's and the page's own slow scrolling) with their script file.
#include "export/formats/html/html_navigator.h"

#include "export/core/support/doc_utils.h"
#include "export/core/support/export_utils.h"
#include "export/formats/html/html_engine.h"
#include "export/formats/html/html_markup.h"
#include "platform/graphics/picture.h"

namespace ox {

ToxHTMLNavigator::ToxHTMLNavigator() {
  linkFont_.SetName("Wingdings");
  linkFont_.SetSize(20);
  linkFont_.SetColor(0xFF0000);
}

// The settings are copied one by one, the font through Assign. A setting added to the class must
// be added here too, or the target keeps its old value.
ToxHTMLNavigator& ToxHTMLNavigator::operator=(const ToxHTMLNavigator& source) {
  if (this == &source) return *this;
  LinkBackColor = source.LinkBackColor;
  LinkHoverBackColor = source.LinkHoverBackColor;
  LinkHoverForeColor = source.LinkHoverForeColor;
  LinkImageTOC = source.LinkImageTOC;
  LinkImageFirst = source.LinkImageFirst;
  LinkImageLast = source.LinkImageLast;
  LinkImageNext = source.LinkImageNext;
  LinkImagePrev = source.LinkImagePrev;
  LinkTextTOC = source.LinkTextTOC;
  LinkTextFirst = source.LinkTextFirst;
  LinkTextLast = source.LinkTextLast;
  LinkTextNext = source.LinkTextNext;
  LinkTextPrev = source.LinkTextPrev;
  NavigatorOrientation = source.NavigatorOrientation;
  NavigatorPosition = source.NavigatorPosition;
  NavigatorType = source.NavigatorType;
  UseTextLinks = source.UseTextLinks;
  Enabled = source.Enabled;
  linkFont_.Assign(source.linkFont_);
  return *this;
}

namespace {

// The positions form a grid of three by three. Left column and top row have no test of their own:
// they are what remains when the others fail, and they add nothing to the offset.
bool IsCentreColumn(ToxHTMLNavigatorPosition p) { return p == npTopCenter || p == npCenter || p == npBottomCenter; }
bool IsRightColumn(ToxHTMLNavigatorPosition p) { return p == npTopRight || p == npCenterRight || p == npBottomRight; }
bool IsMiddleRow(ToxHTMLNavigatorPosition p) { return p == npCenterLeft || p == npCenter || p == npCenterRight; }
bool IsBottomRow(ToxHTMLNavigatorPosition p) { return p == npBottomLeft || p == npBottomCenter || p == npBottomRight; }

// The expression of one coordinate of the block: the scroll offset, moved by the window's size
// (Extent) less the block's (Size) for the far side, or by half of both for the centre.
UnicodeString PlaceExpression(const char16_t* Scroll, const char16_t* Extent, double Size, bool Centre, bool Far) {
  // For a Size of 90 and the scroll offset window.pageYOffset, Far gives "window.pageYOffset +
  // window.innerHeight - 90" and Centre gives "window.pageYOffset + (window.innerHeight / 2) -
  // 45". With neither flag the offset stands alone. The flags exclude each other, as no position
  // is both in the middle and on the far side.
  UnicodeString expression = Scroll;
  if (Centre) expression += u" + (" + UnicodeString(Extent) + u" / 2) - " + IntText(Size / 2);
  if (Far) expression += u" + " + UnicodeString(Extent) + u" - " + IntText(Size);
  return expression;
}

// The lines of a script, each but the last followed by CR LF.
UnicodeString Lines(std::initializer_list<UnicodeString> lines) {
  UnicodeString text;
  for (const UnicodeString& line : lines) {
    if (!text.empty()) text += u"\r\n";
    text += line;
  }
  return text;
}

}  // namespace

// The navigator links to the next and the last page, so a page that carries it depends on the
// names of later pages. PageCount is not asked, unlike in ShowsNavigator, so an enabled navigator
// rules this out for a document of one page too. An OnNeedImageFileName handler does the same.
bool ToxCustomHTMLEngine::CanRenderPagesAhead() {
  const bool linksLaterPages = !Preferences().SingleFile && Navigator.Enabled && !Preferences().ProcessAfterEachPage();
  return !linksLaterPages && !OnNeedImageFileName && ToxCustomPlainSheetEngine::CanRenderPagesAhead();
}

// With a single page there is nowhere to go, and with ProcessAfterEachPage the navigator is left
// out altogether.
bool ToxCustomHTMLEngine::ShowsNavigator() {
  return !Preferences().SingleFile && Navigator.Enabled && !Preferences().ProcessAfterEachPage() && PageCount() > 1;
}

// A navigator fixed to the screen is written hidden and appears when the script has placed it; one
// fixed to the page needs no script.
bool ToxCustomHTMLEngine::ScriptNeeded() {
  return Preferences().AutoScroll || (ShowsNavigator() && Navigator.NavigatorType == ntFixedToScreen);
}

// Must run before NavigatorStyleRules, NavigatorBlock and ScriptText, which read the font name and
// the sizes set here.
void ToxCustomHTMLEngine::MeasureNavigator() {
  navFontName_ = Navigator.UseTextLinks ? u"Arial" : u"Wingdings";
  navigatorWidth_ = navigatorHeight_ = 0;
  // Only a navigator that can be shown is measured: a picture that is missing stops a document
  // only when it would be linked.
  if (Preferences().SingleFile || !Navigator.Enabled) return;
  double width = 0, height = 0;
  if (Navigator.UseTextLinks) {
    platform::TSize size{};
    TextExtent(Navigator.LinkTextFirst + u" ", Navigator.LinkFont(), size);
    width = size.cx;
    height = size.cy;
  } else {
    platform::TPicture picture;
    picture.LoadFromFile(Navigator.LinkImageFirst);
    width = picture.Width() * 1.5;
    height = picture.Height() * 1.5;
  }
  // The block's size is estimated from the first link: 4.5 times its extent along the row or
  // column, once across. A link of 20 by 30 gives 90 by 30 horizontally and 20 by 135 vertically.
  const bool vertical = Navigator.NavigatorOrientation == noVertical;
  navigatorWidth_ = vertical ? width : width * 4.5;
  navigatorHeight_ = vertical ? height * 4.5 : height;
}

// Like FontToCSS, the text continues a "font: " and ends with a colour declaration, but it leaves
// out styles and decoration.
UnicodeString ToxCustomHTMLEngine::LinkFontCSS() const {
  const platform::TFont& font = Navigator.LinkFont();
  return IntText(font.Size()) + u"pt " + CssFontFamily(font) + u"; color: #" + Ascii(ColorToHex(font.Color()));
}

UnicodeString ToxCustomHTMLEngine::LinkRules(const char16_t* Selector) const {
  const platform::TFont& font = Navigator.LinkFont();
  // The end of the selector picks the colours, so a hover rule must be asked for with a selector
  // ending in "hover".
  const bool hover = UnicodeString(Selector).ends_with(u"hover");
  return UnicodeString(Selector) + u" {font: " + IntText(font.Size()) + u"pt " + CssFontFamily(font) +
         u"; text-decoration: none; color: #" +
         Ascii(ColorToHex(hover ? Navigator.LinkHoverForeColor : font.Color())) + u"; background-color: #" +
         Ascii(ColorToHex(hover ? Navigator.LinkHoverBackColor : Navigator.LinkBackColor)) + u"}";
}

// The colours and size here are fixed; the navigator's own go out through LinkRules. Each rule
// starts with CR LF, so the result can be appended straight to earlier rules.
UnicodeString ToxCustomHTMLEngine::NavigatorStyleRules() {
  if (Preferences().SingleFile || !Navigator.Enabled) return {};
  UnicodeString rules;
  for (const char16_t* state : {u"link", u"visited", u"hover"}) {
    const bool hover = UnicodeString(state) == u"hover";
    rules += u"\r\nSN:" + UnicodeString(state) + u" {font:18pt " + navFontName_ +
             u"; text-decoration:none; color:" + (hover ? u"#FFFFFF" : u"#0000FF") +
             (hover ? u";background-color:" : u"; background-color:") + (hover ? u"#0000FF" : u"#FFFFFF") + u"}";
  }
  return rules;
}

UnicodeString ToxCustomHTMLEngine::NavigatorLinks() {
  const Integer page = CurrentPage(), count = static_cast<Integer>(htmlFileNames_.size());
  const auto index = static_cast<std::size_t>(page - 1);
  // Pages count from 1 and the names from 0. A page outside the list falls back to FileName(),
  // which gives the relative references a folder to start from.
  const std::string self = index < htmlFileNames_.size() ? htmlFileNames_[index] : FileName();
  const auto href = [&](const std::string& target) {
    return u"href=\"" + EscapeMarkupAttribute(SideFileReference(target, self)) + u"\" ";
  };
  // The number is not checked, so htmlFileNames_ must already hold the names of the pages linked
  // to.
  const auto pageHref = [&](Integer n) { return href(htmlFileNames_[static_cast<std::size_t>(n - 1)]); };
  // Text and Image refer to strings owned by Navigator and must not outlive it; Href is built for
  // this page and held by value.
  struct Link {
    UnicodeString Href;
    const char16_t* Title;
    const UnicodeString& Text;
    const std::string& Image;
  };
  // A link that would lead nowhere keeps its text or picture but gets no href. On page 1 of 3,
  // First and Previous have none, Next leads to page 2 and Last to page 3.
  const Link links[] = {
      {page > 1 ? pageHref(1) : u"", u"First", Navigator.LinkTextFirst, Navigator.LinkImageFirst},
      {page > 1 ? pageHref(page - 1) : u"", u"Previous", Navigator.LinkTextPrev, Navigator.LinkImagePrev},
      {page < count ? pageHref(page + 1) : u"", u"Next", Navigator.LinkTextNext, Navigator.LinkImageNext},
      {page < count ? pageHref(count) : u"", u"Last", Navigator.LinkTextLast, Navigator.LinkImageLast},
  };
  const auto markup = [&](const Link& link) {
    if (Navigator.UseTextLinks)
      return u"<a " + link.Href + u"title=\"" + link.Title + u"\" class=\"A1\" style=\"text-decoration: none\">" +
             EscapeMarkupText(link.Text) + u"</a>";
    return u"<a " + link.Href + u"title=\"" + link.Title + u"\"><img src=\"" +
           EscapeMarkupAttribute(SideFileReference(link.Image, self)) + u"\" alt=\"" + link.Title + u"\"" +
           EmptyEnd() + u"</a>";
  };
  const UnicodeString separator = Navigator.NavigatorOrientation == noVertical ? LineBreak() : Space();
  UnicodeString out;
  // The separator follows at once because four more links come after this one; the loop below puts
  // separators between those four and none at the end.
  if (HasTOCPage())
    out += markup({href(TOCFileName()), u"Table Of Contents", Navigator.LinkTextTOC, Navigator.LinkImageTOC}) +
           separator;
  for (std::size_t i = 0; i < 4; ++i) out += (i ? separator : UnicodeString()) + markup(links[i]);
  return out;
}

UnicodeString ToxCustomHTMLEngine::NavigatorBlock() {
  const UnicodeString font = u"font: " + LinkFontCSS();
  if (Navigator.NavigatorType == ntFixedToScreen)
    // Hidden until the script has placed it. A div, not a span: it holds a block.
    return u"<div id=\"oxNavigator\" style=\"position: absolute; visibility: hidden\"><div style=\"" +
           positionAbsolute_ + font + u"\">" + NavigatorLinks() + u"</div>\r\n</div>\r\n";
  const ToxPageSettings* settings = CurrentPageSettings();
  const double width = settings ? settings->PixelWidth() : 0, height = settings ? settings->PixelHeight() : 0;
  const ToxHTMLNavigatorPosition position = Navigator.NavigatorPosition;
  // On a page 800 wide a block of 90 starts at 355 in the centre, 710 at the right and 0 at the
  // left. The top is found alike from the heights.
  const double left = IsCentreColumn(position)  ? (width - navigatorWidth_) / 2
                      : IsRightColumn(position) ? width - navigatorWidth_
                                                : 0;
  const double top = IsMiddleRow(position)   ? (height - navigatorHeight_) / 2
                     : IsBottomRow(position) ? height - navigatorHeight_
                                             : 0;
  return u"<div style=\"" + positionAbsolute_ + u"top: " + IntText(top) + u"px; left: " + IntText(left) + u"px; " +
         (Navigator.NavigatorOrientation == noVertical ? u"width: 1px; " : u"") + font + u"\">" + NavigatorLinks() +
         u"</div>\r\n";
}

// The script has up to three parts: the navigator's functions, the scrolling functions, and doAll,
// which starts whichever of them are present. The page has to call doAll once its content exists,
// since the navigator stays hidden until then.
UnicodeString ToxCustomHTMLEngine::ScriptText() {
  if (!ScriptNeeded()) return {};
  const ToxHTMLNavigatorPosition position = Navigator.NavigatorPosition;
  const bool centre = IsCentreColumn(position), right = IsRightColumn(position);
  const bool middle = IsMiddleRow(position), bottom = IsBottomRow(position);
  // The document.all branch sets pixelTop and pixelLeft, which take plain numbers; the other
  // branch sets top and left, which need the unit.
  const UnicodeString ieTop = u"\t\tdocument.all.oxNavigator.style.pixelTop = " +
                              PlaceExpression(u"document.body.scrollTop", u"document.body.clientHeight",
                                              navigatorHeight_, middle, bottom) +
                              u";";
  const UnicodeString ieLeft = u"\t\tdocument.all.oxNavigator.style.pixelLeft = " +
                               PlaceExpression(u"document.body.scrollLeft", u"document.body.clientWidth",
                                               navigatorWidth_, centre, right) +
                               u";";
  // Other browsers place the block at the same corner or centre of the window.
  const UnicodeString domTop =
      u"\t\tdocument.getElementById('oxNavigator').style.top = (" +
      PlaceExpression(u"window.pageYOffset", u"window.innerHeight", navigatorHeight_, middle, bottom) + u") + 'px';";
  const UnicodeString domLeft =
      u"\t\tdocument.getElementById('oxNavigator').style.left = (" +
      PlaceExpression(u"window.pageXOffset", u"window.innerWidth", navigatorWidth_, centre, right) + u") + 'px';";
  // AutoScroll alone also gets this far; the placing expressions built above are then not used.
  const bool navigator = ShowsNavigator() && Navigator.NavigatorType == ntFixedToScreen;
  UnicodeString script;
  // The document.all branch moves the block on scroll and resize events, the other one every 100
  // milliseconds. initNavigator places the block before making it visible, so it does not flash at
  // the wrong spot.
  if (navigator)
    script = Lines({u"function floatNavigator() {", u"\tif(document.all) {", ieTop, ieLeft, u"\t}",
                    u"\telse if(document.getElementById){", domTop, domLeft, u"\t}", u"}", u"if(document.all) {",
                    u"\twindow.onresize = SetResizeLeft;", u"\twindow.onscroll = floatNavigator;", u"}",
                    u"else setInterval ('floatNavigator()', 100);", u"function initNavigator() {",
                    u"\tif(document.all) {", ieTop, ieLeft,
                    u"\t\tdocument.all.oxNavigator.style.visibility = 'visible';", u"\t}",
                    u"\telse if(document.getElementById) {", domTop, domLeft,
                    u"\t\tdocument.getElementById('oxNavigator').style.visibility = 'visible';", u"\t}", u"}",
                    u"function SetResizeLeft() {", u"\tif(document.all) {", ieTop, ieLeft, u"\t}",
                    u"\telse if(document.getElementById) {", domTop, domLeft, u"\t}", u"}"});
  // Every 25 milliseconds the position is stored in curpos1 and curpos2 by turns, and the window
  // moves on by one pixel. Two equal readings in a row mean the end is reached, and scrolling
  // restarts at the top. The first tick reads 0 into curpos1; curpos2 starts at -1 so that this
  // does not look like the end.
  if (Preferences().AutoScroll)
    script += u"\r\n" +
              Lines({u"var speed = 1;", u"var currentpos = 0, alt = 1, curpos1 = 0, curpos2 = -1;",
                     u"function initialize() {", u"\tstartit();", u"}", u"function scrollwindow() {",
                     u"\tif(document.all) temp=document.body.scrollTop;", u"\telse temp=window.pageYOffset;",
                     u"\tif(alt==0) alt = 1;", u"\telse alt = 0;", u"\tif(alt==0) curpos1 = temp;",
                     u"\telse curpos2 = temp;", u"if(curpos1!=curpos2) {",
                     u"\t\tif (document.all) currentpos = document.body.scrollTop + speed;",
                     u"\t\telse currentpos = window.pageYOffset + speed;", u"\t\twindow.scroll(0, currentpos);",
                     u"\t}", u"else{", u"\t\tcurrentpos = 0;", u"\t\twindow.scroll(0, currentpos);", u"\t}", u"}",
                     u"function startit(){", u"\tsetInterval(\"scrollwindow()\", 25);", u"}"}) +
              u"\r\n";
  // doAll calls an initialiser only if its functions were written above; a call to a missing one
  // would stop the script with an error.
  return script + u"\r\nfunction doAll(){\r\n" + (navigator ? u"initNavigator();\r\n" : u"") +
         (Preferences().AutoScroll ? u"initialize();\r\n" : u"") + u"}";
}

void ToxCustomHTMLEngine::WriteScriptFile() {
  // For a FileName() of "out/report" the script goes to "out/report_JS.js". The name stays in
  // JSFileName, so later readers of that field see the file really used.
  if (JSFileName.empty()) JSFileName = FileName() + "_JS.js";
  // Failures while the text is built are caught as well as those of writing, and they all surface
  // as the one EFileCreateError without the original message.
  try {
    WriteTextFile(JSFileName, ScriptText());
  } catch (const std::exception&) {
    throw EFileCreateError("JavaScript File Creation Error");
  }
}

}  // namespace ox
