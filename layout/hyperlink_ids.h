// Hyperlink ids across a document tree, finding a hyperlink by id, and positions of hyperlinks
// and checkpoints in document coordinates. The id reported to the control is the document's
// FirstJumpNo + the item's JumpID.
#pragma once

#include "layout/formatted_data.h"

namespace zt {

inline constexpr const char* errMustBeFormatted = "Zentrova must be formatted for this operation";

// Numbers the hyperlinks of the drawing items in order, sub-documents of non-text items
// included, from startJumpNo; all pieces of one item share an id. startJumpNo grows by the
// number handed out (kept in nJmps). Nothing without a style sheet.
void BuildJumps(TCustomZTFormattedData& data, Integer& startJumpNo);

// The first hyperlink item of data whose JumpID is id - FirstJumpNo; -1 when none.
Integer GetJumpPointItemNo(TCustomZTFormattedData& data, Integer id);
// Top of that item's first drawing item; -1 when there is none.
Integer GetJumpPointY(TCustomZTFormattedData& data, Integer id);
// Searches data, then depth first the formatted sub-documents of its items; nullptr and -1
// when no document holds the id.
void GetJumpPointLocation(TCustomZTFormattedData& data, Integer id, TCustomZTFormattedData*& ztData,
                          Integer& itemNo);

// Left and Top of the first drawing item of the checkpoint's item; (0, DocumentHeight) for the
// pending end checkpoint. EZentrovaError for nullptr and for an item without drawing items.
void GetCheckpointXY(TCustomZTFormattedData& data, TCheckpointData checkpoint, Integer& X, Integer& Y);
Integer GetCheckpointYEx(TCustomZTFormattedData& data, TCheckpointData checkpoint);

// checkpoint itself or the nearest earlier one that raises events; nullptr when none.
TZTCPInfo* FindRaisingCheckpoint(TZTCPInfo* checkpoint);

}  // namespace zt
