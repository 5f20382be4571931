// The application's handlers that the editor runs while it draws a page (OnPaintPage,
// OnDrawHyperlink, OnPaintComponent) may call into what the page is drawn for: an export engine
// above all, which may meanwhile be busy with an earlier page on another thread. Whoever keeps
// it busy so watches the thread that draws: the editor tells the watch of each such handler
// before it runs it, and the watch has that other work finished first.
//
// What holds:
// - A watch hears of the handlers run on the thread that set it up, while it lives; one set up
//   inside another's life (an export started from a handler) is heard alone until it goes.
// - What the watch's call throws leaves the drawing as the handler's own exception would.
#pragma once

#include <functional>

namespace nmb {

class TNMBPageHandlerWatch {
 public:
  explicit TNMBPageHandlerWatch(std::function<void()> BeforeHandler);
  ~TNMBPageHandlerWatch();
  TNMBPageHandlerWatch(const TNMBPageHandlerWatch&) = delete;
  TNMBPageHandlerWatch& operator=(const TNMBPageHandlerWatch&) = delete;

 private:
  friend void BeforePageHandler();

  std::function<void()> beforeHandler_;
  TNMBPageHandlerWatch* outer_;
};

// The editor calls it right before it runs one of the application's handlers while drawing.
void BeforePageHandler();

}  // namespace nmb
