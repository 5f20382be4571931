// What a PDF viewer does when an annotation is clicked or a page opens or closes: go to a page
// of this or another document, open a web address or a file, run a named viewer command or a
// script. Actions are passive records that the application makes; the object it hands them to
// (an annotation or a page event action) owns them. The texts written for them are made by the
// extended engine (ex_pdf_engine.h), which knows the pages and the encryption.
//
// A launch action opens a file or a program on the reader's machine: only an application makes
// one, by creating a ToxLaunchAction; nothing that reads document text does.
#pragma once

#include <string>

#include "export/core/engine_types.h"

namespace ox {

enum ToxAnnotActionType { aaGoTo, aaURI, aaNamed, aaGoToR, aaLaunch, aaJavaScript };
enum ToxDestinationType { dtXYZ, dtFit, dtFitH, dtFitV, dtFitR };
enum ToxNamedActionType { naNextPage, naPrevPage, naFirstPage, naLastPage };

// "/XYZ", "/Fit", ...
std::string DestinationTypeName(ToxDestinationType Type);
// " /NextPage", ... (with the leading blank).
std::string NamedActionName(ToxNamedActionType Action);
// "/GoTo", "/URI", ...
std::string ActionTypeName(ToxAnnotActionType Type);

// The kind of action, and so the entries written, comes from the class; SubType names the
// action type of an annotation's action dictionary and belongs with the class of the same name.
class ToxAnnotAction {
 public:
  explicit ToxAnnotAction(ToxAnnotActionType ASubType = aaGoTo) : SubType(ASubType) {}
  virtual ~ToxAnnotAction() = default;

  ToxAnnotActionType SubType;
};

// Rect: screen pixels of the target page from its top-left corner (an annotation's go-to action
// holds it in the engine's measurement unit until it is written). Zoom is written as it stands.
class ToxGoToAction : public ToxAnnotAction {
 public:
  ToxGoToAction() : ToxAnnotAction(aaGoTo) {}
  Integer PageNo = 0;
  Byte Zoom = 0;
  ToxDestinationType DestType = dtXYZ;
  ToxRect Rect;
};

class ToxURIAction : public ToxAnnotAction {
 public:
  ToxURIAction() : ToxAnnotAction(aaURI) {}
  UnicodeString URI;
};

class ToxNamedAction : public ToxAnnotAction {
 public:
  ToxNamedAction() : ToxAnnotAction(aaNamed) {}
  ToxNamedActionType Action = naNextPage;
};

// PageNo is the 1-based page of the other document.
class ToxGoToRAction : public ToxAnnotAction {
 public:
  ToxGoToRAction() : ToxAnnotAction(aaGoToR) {}
  UnicodeString FileName;
  Integer PageNo = 0;
  ToxDestinationType DestType = dtXYZ;
  ToxRect Rect;
  Byte Zoom = 0;
  bool NewWindow = false;
};

class ToxLaunchAction : public ToxAnnotAction {
 public:
  ToxLaunchAction() : ToxAnnotAction(aaLaunch) {}
  UnicodeString FileName;
  bool NewWindow = false;
};

class ToxJavaScriptAction : public ToxAnnotAction {
 public:
  ToxJavaScriptAction() : ToxAnnotAction(aaJavaScript) {}
  UnicodeString Script;
};

}  // namespace ox
