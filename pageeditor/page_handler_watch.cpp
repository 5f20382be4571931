/*
 * Links each thread's live watches through outer_ into a stack, of which BeforePageHandler calls
 * the top one.
 */
#include "pageeditor/page_handler_watch.h"

#include <utility>

namespace nmb {
namespace {

thread_local TNMBPageHandlerWatch* innermostWatch = nullptr;

}  // namespace

TNMBPageHandlerWatch::TNMBPageHandlerWatch(std::function<void()> BeforeHandler)
    : beforeHandler_(std::move(BeforeHandler)), outer_(innermostWatch) {
  innermostWatch = this;
}

// Watches must go in reverse order of creation, on their own thread, or innermostWatch is left
// dangling.
TNMBPageHandlerWatch::~TNMBPageHandlerWatch() { innermostWatch = outer_; }

void BeforePageHandler() {
  if (innermostWatch && innermostWatch->beforeHandler_) innermostWatch->beforeHandler_();
}

}  // namespace nmb
