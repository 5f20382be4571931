// One paint for a command: while a TZTUpdatesHeld lives, the windows of an editor's document
// tree take what the command's steps invalidate without painting it (ztstUpdatesHeld on the
// absolute root, read by TCustomZentrova::Update). The outermost one, when it goes, updates the
// root editor's window and those of the cell editors open in it.
#pragma once

namespace zt {

class TCustomZentrovaEdit;

class TZTUpdatesHeld {
 public:
  explicit TZTUpdatesHeld(TCustomZentrovaEdit& editor);
  ~TZTUpdatesHeld();
  TZTUpdatesHeld(const TZTUpdatesHeld&) = delete;
  TZTUpdatesHeld& operator=(const TZTUpdatesHeld&) = delete;

 private:
  TCustomZentrovaEdit* root_ = nullptr;  // the root editor, when this one holds the updates
};

}  // namespace zt
