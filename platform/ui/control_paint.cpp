// The paint pass: each window paints its marked area into its back buffer (background,
// its own content, then its graphic children).
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_dc.h"
#include "platform/ui/ui_backend.h"
#include "platform/ui/win_control.h"
#include "platform/ui/window_registry.h"

namespace platform {

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr);
}

void TWinControl::Update() {
  if (handle_ && Showing()) PaintHandler();
}

// Paints the marked area into the back buffer and then tells the backend which part is new. If a
// paint method throws, the DC is restored and the backend is not told.
void TWinControl::PaintHandler() {
  TRect update;
  // With redrawing switched off the marked area waits for it to come back on.
  if (!handle_ || redrawOff_ || !GetUpdateRect(handle_, &update)) return;
  // Marked as done before painting, so an area invalidated by a paint method stays marked for the
  // next pass.
  ValidateRect(handle_);
  TRect client = ClientRect();
  if (buffer_.Width() != client.right || buffer_.Height() != client.bottom) {
    buffer_.SetSize(client.right, client.bottom);
    // The new size leaves no old content to rely on, so the whole client area is painted.
    update = client;
  }
  if (client.right == 0 || client.bottom == 0) return;
  HDC dc = buffer_.Canvas()->Handle();
  int saved = SaveDC(dc);
  IntersectClipRect(dc, update.left, update.top, update.right, update.bottom);
  try {
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
    PaintWindow(dc);
    PaintControls(dc);
  } catch (...) {
    RestoreDC(dc, saved);
    throw;
  }
  RestoreDC(dc, saved);
  UiBackend().WindowPainted(handle_, update);
}

void TWinControl::PaintControls(HDC dc) {
  // List order is paint order, so later children cover earlier ones. Windowed children are skipped
  // because they paint into buffers of their own.
  for (TControl* c : controls_) {
    if (dynamic_cast<TWinControl*>(c) || !c->Visible()) continue;
    int saved = SaveDC(dc);
    // The child draws from (0, 0) in its own coordinates and cannot paint outside its bounds.
    OffsetViewportOrgEx(dc, c->Left(), c->Top(), nullptr);
    IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
    try {
      c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
    } catch (...) {
      RestoreDC(dc, saved);
      throw;
    }
    RestoreDC(dc, saved);
  }
}

void TWinControl::ScrollClient(Integer dx, Integer dy) {
  if (!handle_ || (dx == 0 && dy == 0)) return;
  Integer w = buffer_.Width(), h = buffer_.Height();
  if (w > 0 && h > 0 && buffer_.Surface().BitCount() == 32) {
    // Copied whole first, because source and destination overlap and writing in place would
    // overwrite rows still to be read.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (Integer y = 0; y < h; ++y)
      std::memcpy(&pixels[static_cast<std::size_t>(y) * w], buffer_.ScanLine(y), static_cast<std::size_t>(w) * 4);
    for (Integer y = 0; y < h; ++y) {
      // With dy = 10, row 10 takes old row 0; rows 0 to 9 have no source and are repainted as the
      // strip below.
      Integer sy = y - dy;
      if (sy < 0 || sy >= h) continue;
      auto* row = reinterpret_cast<std::uint32_t*>(buffer_.ScanLine(y));
      for (Integer x = 0; x < w; ++x) {
        Integer sx = x - dx;
        if (sx >= 0 && sx < w) row[x] = pixels[static_cast<std::size_t>(sy) * w + sx];
      }
    }
    buffer_.Modified();
  }
  TRect pending;
  // An area still waiting for paint was moved along with the stale pixels, so its mark must move
  // too.
  if (GetUpdateRect(handle_, &pending)) {
    ValidateRect(handle_);
    TRect moved{pending.left + dx, pending.top + dy, pending.right + dx, pending.bottom + dy};
    InvalidateRect(handle_, &moved);
  }
  TRect strip;
  if (dy > 0) strip = TRect{0, 0, w, dy};
  // With h = 100 and dy = -10, the uncovered strip is rows 90 to 99. A diagonal scroll marks one
  // strip for each axis.
  if (dy < 0) strip = TRect{0, h + dy, w, h};
  if (dy != 0) InvalidateRect(handle_, &strip);
  if (dx > 0) strip = TRect{0, 0, dx, h};
  if (dx < 0) strip = TRect{w + dx, 0, w, h};
  if (dx != 0) InvalidateRect(handle_, &strip);
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), canvas_(std::make_unique<TCanvas>()) {}
TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC dc) {
  // The canvas borrows the DC for this call only and must let go of it on both ways out.
  canvas_->SetHandle(dc);
  canvas_->Font().Assign(Font());
  canvas_->Brush().SetColor(Color());
  try {
    Paint();
  } catch (...) {
    canvas_->SetHandle(nullptr);
    throw;
  }
  canvas_->SetHandle(nullptr);
}

}  // namespace platform
