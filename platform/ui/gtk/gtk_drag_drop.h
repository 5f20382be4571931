// Drags between this program and other programs through GTK's drag and drop (XDND). Formats
// cross as MIME targets exactly as on the clipboard (gtk_clipboard.h).
//
// Drops: every form's drawing area is a GTK drop site. While a desktop drag is over it, the
// model's drop target of the window under the pointer (DropWindowAt) gets DragEnter, DragOver,
// DragLeave and Drop, with a data object whose formats are those the drag's targets bring in
// and whose bytes are asked from the drag's source when the target reads them (the answer is
// awaited in a nested loop, at most a few seconds). The effect the target answers becomes the
// drag's action; a move asks the source to delete what it gave.
//
// Drags: a drag of the model's loop that leaves every window of the program becomes a GTK drag
// offering the data object's formats, so other programs (and this one's windows again, through
// their drop sites) can take it; it ends when GTK's drag ends.
#pragma once

#include "platform/ui/gtk/gtk_backend.h"

namespace platform {

// Makes the window's drawing area a drop site (its handlers go with the window's others).
void ConnectDropSite(TGtkBackend::Window& w);
// The window's drawing area is going: a drag over it is forgotten (its target left).
void DropSiteGone(GtkWidget* area);

// Runs a GTK drag from the window's drawing area with the data; DRAGDROP_S_DROP with the
// effect the taker chose (within okEffects), or DRAGDROP_S_CANCEL with DROPEFFECT_NONE.
Integer RunDesktopDrag(TGtkBackend::Window& w, TDataObject& data, UINT okEffects, UINT& effect);

// The GDK actions of drop effects and back (a single effect: the first of move, copy, link).
GdkDragAction ActionsOfEffects(UINT effects);
UINT EffectsOfActions(GdkDragAction actions);

}  // namespace platform
