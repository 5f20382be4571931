// The texts written for actions: an annotation's action dictionary and the action of a page's
// open or close event.
#include "export/pdf/pdf_actions.h"

#include "export/core/support/export_utils.h"
#include "export/core/support/screen_values.h"
#include "export/pdf/ex_pdf_engine.h"

namespace ox {

std::string DestinationTypeName(ToxDestinationType Type) {
  switch (Type) {
    case dtXYZ: return "/XYZ";
    case dtFit: return "/Fit";
    case dtFitH: return "/FitH";
    case dtFitV: return "/FitV";
    case dtFitR: return "/FitR";
  }
  // Reached only by a value outside the enumeration, such as a cast integer; the whole page is
  // then shown.
  return "/Fit";
}

std::string NamedActionName(ToxNamedActionType Action) {
  switch (Action) {
    case naNextPage: return " /NextPage";
    case naPrevPage: return " /PrevPage";
    case naFirstPage: return " /FirstPage";
    case naLastPage: return " /LastPage";
  }
  return " /NextPage";
}

std::string ActionTypeName(ToxAnnotActionType Type) {
  switch (Type) {
    case aaGoTo: return "/GoTo";
    case aaURI: return "/URI";
    case aaNamed: return "/Named";
    case aaGoToR: return "/GoToR";
    case aaLaunch: return "/Launch";
    case aaJavaScript: return "/JavaScript";
  }
  return "/GoTo";
}

namespace {

std::string NewWindowText(bool NewWindow) { return NewWindow ? " /NewWindow true" : " /NewWindow false"; }

// A remote destination names its page by number, counted from 0.
std::string RemotePageText(Integer PageNo) { return std::to_string(PageNo > 0 ? PageNo - 1 : 0); }

}  // namespace

// Encryption works on the raw bytes and the hex digits are made last, because a viewer decodes the
// hex string before it decrypts it. The other order would give unreadable text.
std::string ToxExPDFEngine::HexOfText(const UnicodeString& Text, Integer N) {
  return BinToHexStr(EncryptObjectString(PlainOrUnicodeTextBytes(Text), N, 0));
}

// Goes through UriBytes instead of the text encoding, since a PDF URI is a plain byte string and
// not a text string that may be UTF-16.
std::string ToxExPDFEngine::HexOfURI(const UnicodeString& URI, Integer N) {
  return BinToHexStr(EncryptObjectString(UriBytes(URI), N, 0));
}

// PageRef is written as it comes: an object reference for a page of this document, a page number
// for another one. PageNo serves the vertical conversion, which depends on the page. XFactor and
// YFactor affect dtFitR alone.
std::string ToxExPDFEngine::Destination(const std::string& PageRef, Integer PageNo, ToxDestinationType DestType,
                                        const ToxRect& Rect, Byte Zoom, double XFactor, double YFactor) const {
  const auto x = [&](double v, double factor) { return FormatNumber(PixelToPointX(v) * factor); };
  const auto y = [&](double v, double factor) { return FormatNumber(PixelToPointY(PageNo, v) * factor); };
  std::string params;
  switch (DestType) {
    // A zoom of 0 tells the viewer to keep its current magnification.
    case dtXYZ: params = x(Rect.Left, 1) + " " + y(Rect.Top, 1) + " " + std::to_string(Zoom); break;
    case dtFit: break;
    case dtFitH: params = y(Rect.Top, 1) + " "; break;
    case dtFitV: params = x(Rect.Left, 1) + " "; break;
    case dtFitR:
      // The PDF order is left, bottom, right, top, so Rect.Bottom comes before Rect.Top.
      params = x(Rect.Left, XFactor) + " " + y(Rect.Bottom, YFactor) + " " + x(Rect.Right, XFactor) + " " +
               y(Rect.Top, YFactor) + " ";
      break;
  }
  return "/D [" + PageRef + " " + DestinationTypeName(DestType) + " " + params + " ]";
}

// Returns a whole /A entry with a trailing blank, ready to stand among an annotation's other
// entries, or an empty string when there is nothing to write.
std::string ToxExPDFEngine::AnnotationActionText(ToxAnnotAction& Action, Integer N) {
  std::string text = "/Type /Action/S " + ActionTypeName(Action.SubType);
  if (auto* goTo = dynamic_cast<ToxGoToAction*>(&Action)) {
    // The converted rectangle is stored back into the action, which is why Action is not const. A
    // second call would convert pixels again, so the text of a go-to action is to be made once.
    goTo->Rect = UnitRectToPixels(goTo->Rect);
    const ToxPageInfo* page = PageInfo(goTo->PageNo);
    // A target page that does not exist drops the action as a whole, as there is no object to
    // refer to.
    if (!page) return {};
    const double P = ScreenPixelsPerInch;
    // With 96 screen pixels per inch and an input resolution of 192, the factor passed on is 96 /
    // 192 = 0.5.
    text += Destination(GetObjRef(page->ObjNo), goTo->PageNo, goTo->DestType, goTo->Rect, goTo->Zoom, P / InputXRes(),
                        P / InputYRes());
  } else if (const auto* uri = dynamic_cast<const ToxURIAction*>(&Action)) {
    text += " /URI <" + HexOfURI(uri->URI, N) + ">";
  } else if (const auto* named = dynamic_cast<const ToxNamedAction*>(&Action)) {
    text += "/N " + NamedActionName(named->Action);
  } else if (const auto* remote = dynamic_cast<const ToxGoToRAction*>(&Action)) {
    // Objects of another file cannot be referenced, so the page goes in as a number: PageNo 3 is
    // written as 2, and 0 or less as 0.
    text += "/F <" + HexOfText(remote->FileName, N) + ">" +
            Destination(RemotePageText(remote->PageNo), remote->PageNo, remote->DestType, remote->Rect, remote->Zoom,
                        1, 1) +
            NewWindowText(remote->NewWindow);
  } else if (const auto* launch = dynamic_cast<const ToxLaunchAction*>(&Action)) {
    text += "/F <" + HexOfText(launch->FileName, N) + ">" + NewWindowText(launch->NewWindow);
  } else if (const auto* script = dynamic_cast<const ToxJavaScriptAction*>(&Action)) {
    text += "/JS <" + HexOfText(script->Script, N) + ">";
  } else {
    return {};
  }
  return "/A << " + text + " >> ";
}

// The text begins with the action's type name, so the caller writes the key before it and the
// dictionary around it. The class alone selects the branch here; SubType is not read.
std::string ToxExPDFEngine::PageActionText(const ToxAnnotAction& Action, Integer N) {
  if (const auto* script = dynamic_cast<const ToxJavaScriptAction*>(&Action))
    return "/JavaScript /JS <" + HexOfText(script->Script, N) + ">";
  if (const auto* named = dynamic_cast<const ToxNamedAction*>(&Action)) return "/Named /N " + NamedActionName(named->Action);
  if (const auto* uri = dynamic_cast<const ToxURIAction*>(&Action)) return "/URI /URI <" + HexOfURI(uri->URI, N) + ">";
  if (const auto* launch = dynamic_cast<const ToxLaunchAction*>(&Action))
    return "/Launch /F <" + HexOfText(launch->FileName, N) + ">" + NewWindowText(launch->NewWindow);
  if (const auto* goTo = dynamic_cast<const ToxGoToAction*>(&Action)) {
    const ToxPageInfo* page = PageInfo(goTo->PageNo);
    if (!page) return {};
    // Rect is taken as screen pixels already, so it is not converted, the factors are 1 and the
    // action stays unchanged however often it is written.
    return "/GoTo " + Destination(GetObjRef(page->ObjNo), goTo->PageNo, goTo->DestType, goTo->Rect, goTo->Zoom, 1, 1);
  }
  if (const auto* remote = dynamic_cast<const ToxGoToRAction*>(&Action))
    return "/GoToR/F <" + HexOfText(remote->FileName, N) + ">" +
           Destination(RemotePageText(remote->PageNo), remote->PageNo, remote->DestType, remote->Rect, remote->Zoom, 1,
                       1) +
           NewWindowText(remote->NewWindow);
  // A plain ToxAnnotAction matches no branch and gives an empty string, which the caller has to
  // expect, as for a missing page.
  return {};
}

}  // namespace ox
