// What a dialog asks its back end and what the back end answers: one request struct per kind
// of common dialog and for message boxes. A native back end shows the dialog from a request;
// the headless one hands it to the scripted responder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/graphics_objects.h"
#include "platform/ui/control_types.h"

namespace platform {

enum TOpenOption {
  ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate,
  ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt,
  ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames,
  ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent,
  ofForceShowHidden,
};
using TOpenOptions = TSmallSet<TOpenOption>;

enum TFontDialogOption {
  fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel,
  fdNoOEMFonts, fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp,
  fdWysiwyg, fdLimitSize, fdScalableOnly, fdApplyButton,
};
using TFontDialogOptions = TSmallSet<TFontDialogOption>;

enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = TSmallSet<TColorDialogOption>;

// One entry of a filter string: "Text files|*.txt" gives {"Text files", "*.txt"}.
struct TFileFilter {
  std::string description;
  std::string masks;  // ";"-separated, e.g. "*.bmp;*.dib"
};

// Splits "Text files|*.txt|All files|*.*" into pairs. A trailing description without a mask
// and pairs with an empty mask are left out.
std::vector<TFileFilter> ParseFileFilter(std::string_view filter);
// True when `fileName` (its last path component) matches one of the ";"-separated masks
// (`*` and `?` wildcards, ASCII letters compared without case).
bool MatchesFileMasks(std::string_view fileName, std::string_view masks);
// The ";"-separated masks of `masks`, trimmed, empty ones left out.
std::vector<std::string_view> SplitMasks(std::string_view masks);

// The extension a filter gives a saved name: its first mask's when that is "*.ext" without
// wildcards in ext ("txt" for "*.txt;*.text"); empty otherwise.
std::string FilterExtension(const TFileFilter& filter);
// `fileName` with its extension following filter `chosen` (from 0) of `filters`, as a save
// dialog's name follows the filter the user picks: an extension that a mask of any filter
// names (ignoring case) was the dialog's and gives way to the chosen filter's, once ("a.pdf"
// becomes "a.rtf", "a.rtf.pdf" becomes "a.rtf" for "*.rtf"). A name without an extension, with
// one no mask names or with the chosen filter's own stays as it is, and so does every name when
// the chosen filter gives no extension or is outside the list.
std::string NameFollowingFilter(std::string_view fileName, const std::vector<TFileFilter>& filters, std::size_t chosen);

enum class TFileDialogKind { Open, Save };

struct TFileDialogRequest {
  TFileDialogKind kind = TFileDialogKind::Open;
  std::u16string title;
  std::string initialDir;
  std::string fileName;    // proposed name
  std::string defaultExt;  // without the dot
  std::vector<TFileFilter> filters;
  Integer filterIndex = 1;  // 1-based into filters (1 when there are none)
  TOpenOptions options;
  // The answer: the chosen names (one unless ofAllowMultiSelect) and filter.
  std::vector<std::string> fileNames;
  // A back end whose dialog already confirmed overwriting and checked that the files exist
  // sets this; otherwise the dialog object does it with message boxes.
  bool validated = false;
};

struct TFontDialogRequest {
  std::u16string title;
  TFontDialogOptions options;
  Integer minFontSize = 0, maxFontSize = 0;  // with fdLimitSize
  TFont font;  // in: the current font; out: the chosen one
};

struct TColorDialogRequest {
  std::u16string title;
  TColorDialogOptions options;
  TColor color = clBlack;
  std::vector<TColor> customColors;  // at most 16
};

// Message box results (the same numbers as the modal results mrOk ... mrNo).
constexpr Integer IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

enum class TMessageIcon { None, Error, Question, Warning, Information };

struct TMessageBoxRequest {
  std::u16string text;
  std::u16string caption;
  TMessageIcon icon = TMessageIcon::None;
  // The buttons in display order, each given by the result it returns (IDOK, mrYesToAll, ...).
  std::vector<Integer> buttons;
  Integer defaultButton = 0;  // one of buttons
  // What closing the box (Escape, the close box) answers; 0 when it cannot be closed so.
  Integer cancelResult = 0;
};

}  // namespace platform
