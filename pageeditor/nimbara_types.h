// Enumerations, private window messages and event types of the page-layout editor.
#pragma once

#include <functional>

#include "editor/zentrova_edit.h"
#include "platform/ui/controls.h"

namespace nmb {

using platform::Integer;
using platform::TCanvas;
using platform::TControl;
using platform::TObject;
using platform::TPoint;
using platform::TRect;

class TNimbaraEdit;

// Private window messages of the control (the numbers are fixed).
inline constexpr platform::UINT WM_NMBPAGEUPDOWN = 3005;      // PgUp / PgDn by a screen (wParam the key)
inline constexpr platform::UINT WM_NMBREDRAW = 3006;          // repaint the dirty rectangle of the back buffer
inline constexpr platform::UINT WM_NMBPRIORNEXTPAGE = 3007;   // Ctrl+PgUp / Ctrl+PgDn (wParam the key)
inline constexpr platform::UINT WM_NMBIMEPOSITION = zt::WM_NMBIMEPOSITION;  // 3008, sent by a hosted editor
inline constexpr platform::UINT WM_NMBREPAINTCONTROL = 3009;  // lParam: the control on a page to redraw
// Sent to controls on pages: the zoom (wParam, lParam: scale x 10000) and the canvas offset.
inline constexpr platform::UINT WM_NMBZOOM = 3022;
inline constexpr platform::UINT WM_NMBCANVASOFFSET = 3023;

// Window timers of the control: the caret blink and the auto-scroll while a drag is outside.
inline constexpr platform::WPARAM NMBCaretTimerID = 1;
inline constexpr platform::WPARAM NMBScrollTimerID = 2;
inline constexpr platform::UINT NMBScrollTimerInterval = 100;

enum TNMBHAlign { nmbhaLeft, nmbhaCenter, nmbhaRight };
// The editor StartEditing moves the edit to (any other value: the main editor).
enum TNMBZentrovaEditType { nmbzteMain, nmbzteHeader, nmbzteFooter };
enum TNMBVAlign { nmbvaUp, nmbvaDown };
enum TNMBViewMode { nmbvmEditMode, nmbvmPreviewMode };
enum TNMBWorkArea { nmbwaPageRect, nmbwaTextRect };
enum TNMBAlignPageH { nmbaphLeft, nmbaphCenter, nmbaphRight };
enum TNMBAlignPageV { nmbapvTop, nmbapvCenter };
enum TNMBFillType { nmbtfFlat, nmbtfGradientH, nmbtfGradientV };
enum TNMBPicturePosition { nmbtpNone, nmbtpTopLeft, nmbtpCenter, nmbtpTile, nmbtpStretch, nmbtpScale };
enum TNMBFixMarginsMode { nmbfmmNone, nmbfmmAutoCorrect };
enum TNMBMarginBound { nmbmbLeft, nmbmbTop, nmbmbRight, nmbmbBottom };
using TNMBMarginBounds = platform::TSmallSet<TNMBMarginBound>;

using zt::TPrinterOrientation;
using zt::TZTZoomMode;

// Event types (the first parameter is the sender).
using TNMBPageChange = std::function<void(TObject* Sender, Integer FromPageNo, Integer ToPageNo, Integer PageCount)>;
using TNMBMarginsChanged =
    std::function<void(TObject* Sender, Integer& NewLeft, Integer& NewTop, Integer& NewRight, Integer& NewBottom,
                       Integer OldLeft, Integer OldTop, Integer OldRight, Integer OldBottom)>;
using TNMBMessageControl = std::function<void(TObject* Sender, TControl* AControl, platform::TMessage& Message)>;
using TNMBCheckControl = std::function<void(TObject* Sender, TControl* AControl)>;
using TNMBChangeCurrentControlEvent = TNMBCheckControl;
using TNMBChangeActiveEditorEvent = std::function<void(TObject* Sender, zt::TZentrovaEdit* ActiveEditor)>;
using TNMBChangeViewModeEvent = std::function<void(TObject* Sender, TNMBViewMode Value)>;
using TNMBDataDrawHyperlinkEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, zt::TCustomZTData* ZTData, Integer PageNo, Integer ItemNo,
                       TRect RepaintRect, TRect R)>;
// Free page positions: a page's place, zoom and stacking order, changeable by the handler.
using TNMBGetPagePosEvent =
    std::function<void(TObject* Sender, Integer PageNo, Integer StartItemNo, Integer EndItemNo,
                       Integer OffsetInStartItem, Integer StartTableRow, Integer EndTableRow, TPoint& Position,
                       float& ZoomPercent, Integer& ZOrder)>;
// A page being painted: before (Prepaint) and after its content; PageRect at zoom 100.
using TNMBPaintPageEvent = std::function<void(TObject* Sender, Integer PageNo, TRect PageRect, TRect PaintRect,
                                              TCanvas* Canvas, bool Prepaint, bool Printing)>;
// A page-break mark of the continuous view (on a canvas zoomed to 100 %); replaces the mark.
using TNMBDrawPageBreakEvent =
    std::function<void(TObject* Sender, TCanvas* Canvas, Integer X1, Integer X2, Integer Y, bool IsSoftPageBreak)>;
// An embedded control onto a page; setting isPaint True means the handler painted it.
using TNMBPaintComponentEvent =
    std::function<void(TObject* Sender, TControl* Control, TCanvas* Canvas, TRect R, bool& isPaint)>;
using TNMBMouseEvent = std::function<void(TObject* Sender, platform::TMouseButton Button, platform::TShiftState Shift,
                                          Integer X, Integer Y, Integer PageNo)>;
using TNMBCheckpointVisibleEvent = std::function<void(TObject* Sender, zt::TCustomZTData* ZTData, Integer ItemNo)>;
// A saved selection: the document (a source document, not a cell editor's) and both ends.
struct TDataCaretPos {
  zt::TCustomZTData* ZTData = nullptr;
  Integer StartItemNo = -1, StartItemOffs = 0, EndItemNo = -1, EndItemOffs = 0;
};
using TNMBPaintEvent = std::function<void(TObject* Sender, TCanvas* Canvas, bool Prepaint, TRect PaintRect)>;

}  // namespace nmb
