// The reader's groups: pushing and popping states, destination changes and what ends with a
// group.
#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "interchange/rtf/rtf_picture_load.h"
#include "interchange/rtf/rtf_reader.h"

namespace zt {

// The outgoing state is assigned to a slot of SaveList, while FRTFState itself goes on as the
// inner group's state. The inner group therefore starts with the outer destination and properties,
// and PopGroup undoes its changes by assigning the slot back. A group past the depth limit takes
// no slot and is handled by PushTooDeepGroup.
TZTRTFErrorCode TZTRTFReader::PushGroup() {
  if (SaveCount >= static_cast<std::size_t>(kRTFMaxGroupDepth)) return PushTooDeepGroup();
  // Bytes collected so far belong to the outer group, so they are flushed before its state is
  // saved.
  FlushCollectedBytes();
  // Slots above SaveCount stay allocated after their groups end and are used again. With SaveCount
  // 3 and four slots, the fourth is reused; a new one is made only when all are taken.
  if (SaveCount == SaveList.size()) SaveList.push_back(std::make_unique<TZTRTFReaderState>());
  TZTRTFReaderState& saved = *SaveList[SaveCount++];
  saved.Assign(*FRTFState);
  ++cGroup;
  StartGroupState();
  return rtf_ec_OK;
}

// Everything but ris is inherited from the outer group, the destination included. Only directly
// inside the style sheet does the destination change, because each group there is an entry of its
// own.
void TZTRTFReader::StartGroupState() {
  TZTRTFReaderState& state = *FRTFState;
  state.ris = risNorm;
  if (state.rds == rdsStyleSheet) {
    // A sheet already holding as many entries as it may keep skips the further ones.
    state.rds = FStyleSheet.Add() != nullptr ? rdsStyleSheetEntry : rdsSkip;
  }
}

// Closes the innermost group. Groups past the depth limit lie inside all the saved ones, so they
// are closed first. A closing brace without an open group gives rtf_ec_StackUnderflow.
TZTRTFErrorCode TZTRTFReader::PopGroup() {
  if (TooDeepGroups > 0) return PopTooDeepGroup();
  if (SaveCount == 0) return rtf_ec_StackUnderflow;
  // One saved state means the outermost group is closing, which is the end of the document. The
  // end handlers run while the inner state is still current.
  if (SaveCount == 1) {
    FireUpdateMarker();
    KeepFirstSectionPage();
    if (OnEndParsing) OnEndParsing(this);
  }
  TZTRTFReaderState& source = *SaveList[SaveCount - 1];
  const TZTRTFErrorCode ec = RestoreGroupState(source);
  // After an error the slot and both counters stay as they were, so the group still counts as
  // open.
  if (ec != rtf_ec_OK) return ec;
  // The slot stays in SaveList for the next group, so what it shares is released now and not when
  // the slot happens to be used again.
  source.ReleaseShared();
  --SaveCount;
  --cGroup;
  return rtf_ec_OK;
}

// The order matters: whatever needs the closing group's state runs before state.Assign(source),
// and whatever must last in the outer group is put in place after it. An error from flushing or
// from the end action leaves the outer state unrestored.
TZTRTFErrorCode TZTRTFReader::RestoreGroupState(TZTRTFReaderState& source) {
  FlushCollectedBytes();
  TZTRTFReaderState& state = *FRTFState;
  const TRTFrds closing = state.rds;
  // Only the entry's own group fills the entry. A group nested in an entry finds
  // rdsStyleSheetEntry outside as well and leaves the entry alone.
  if (closing == rdsStyleSheetEntry && source.rds == rdsStyleSheet && FStyleSheet.Last() != nullptr) {
    FStyleSheet.Last()->Assign(state);
  }
  TZTRTFErrorCode ec = rtf_ec_OK;
  if (closing == rdsNorm) ec = FlushPending(false, false);
  // The end action runs only where the destination really ends. A plain group inside a font table
  // has rdsFontTable on both sides, so its end does not finish the table.
  if (ec == rtf_ec_OK && closing != source.rds) ec = EndGroupAction(closing);
  if (ec != rtf_ec_OK) return ec;
  // The field group keeps its instruction, and whether the instruction put something in place
  // of the field's result.
  if (closing == rdsFldInst) {
    source.ShareFieldCodeOf(state);
    source.FFieldInserted = state.FFieldInserted;
  }
  // Groups nested in a header have the same FHFType as the group around them, so only the header's
  // own group gets here. StartHeaderFooter stored the body position that is put back after the end
  // is reported.
  if (state.FHFType != rtf_hf_MainText && source.FHFType != state.FHFType) {
    // A table that ends the header or footer ends with it; the body's rows start tables of their own.
    CloseAllTables(ztf_tbl_TableEnd, true);
    bool supported = false;
    if (OnHeaderFooter) {
      OnHeaderFooter(this, state.FHFType, false, supported);
      Position = HeaderFooterResumePosition;
    }
  }
  // A section level's marker defaults outlive their group (they are only ever given in one).
  std::optional<TZTRTFMarkerProperties> levelDefaults;
  // The defaults live in FSectProps, which the assignment below replaces. They are copied out here
  // and written into the outer group's section afterwards.
  if (closing == rdsPNSecLvl && source.rds != rdsPNSecLvl) {
    if (const TZTRTFMarkerProperties* defaults = state.FSectProps.FindDefMarker(FCurPNSecLvl)) levelDefaults = *defaults;
  }
  // Both flags have to be compared before the assignment overwrites the inner ones. A footnote in
  // a group of its own inside an endnote sets only the first; a single group holding both notes
  // sets both and ends two notes.
  const bool closingEndnoteFootnote = state.FInEndnoteFootnote && !source.FInEndnoteFootnote;
  const bool closingNote = state.FInNote && !source.FInNote;
  state.Assign(source);
  if (levelDefaults) state.FSectProps.DefMarker(FCurPNSecLvl)->AssignMarker(*levelDefaults, false);
  // A group may hold the start of an endnote and of its footnote; the footnote ends first.
  if (closingEndnoteFootnote) EndOpenNote();
  if (closingNote) EndOpenNote();
  // The marker goes to the paragraph properties of the group around the numbering group, so it is
  // assigned after that group's state is back. Groups nested in the numbering destination leave it
  // pending.
  if (closing == rdsPN && state.rds != rdsPN && FMarkerProps) {
    state.FParaProps.MarkerProps().AssignMarker(*FMarkerProps, false);
    FMarkerProps.reset();
  }
  return rtf_ec_OK;
}

// Ends the innermost open note, the reverse of StartFootnote. The note's own tables are closed
// while CurrentNestingLevel still counts them; then the level and position of the surrounding text
// return.
void TZTRTFReader::EndOpenNote() {
  if (FOpenNoteCount == 0) return;
  CloseAllTables(ztf_tbl_TableEnd, true);
  const TZTRTFOpenNote note = FOpenNotes[--FOpenNoteCount];
  // The tables open around the note are open again; paragraphs after it start or end tables
  // from that level, so every start reported has its end.
  CurrentNestingLevel = note.TableLevel;
  if (OnNote) OnNote(this, rtf_ne_End, Position);
  Position = note.ResumePosition;
}

// Finds the destination that the Unicode half of an upr pair stands in for, searching from the
// innermost group outwards. With a title group around an upr group, the saved rdsUpr is passed
// over and rdsTitle is returned. The groups beyond the depth limit are deeper than those in
// SaveList, so they come first.
TRTFrds TZTRTFReader::OuterNonUprDestination() const {
  for (std::size_t i = FTooDeepStateCount; i > 0; --i) {
    if (FTooDeepStates[i - 1].State->rds != rdsUpr) return FTooDeepStates[i - 1].State->rds;
  }
  for (std::size_t i = SaveCount; i > 0; --i) {
    if (SaveList[i - 1]->rds != rdsUpr) return SaveList[i - 1]->rds;
  }
  return rdsNorm;
}

// List words apply to what was added last: the last level of the last list. Callers test for null,
// which also covers a table without lists.
TZTRTFListLevel97* TZTRTFReader::CurrentListLevel() const {
  const TZTRTFList97* list = FListTable.Last();
  return list != nullptr ? list->Items(list->Count() - 1) : nullptr;
}

// Sets the destination of the current group only, since the saved state brings the old one back
// when the group ends. Several destinations count only inside their proper parent and are skipped
// elsewhere. Skipped groups stay skipped, and so do groups nested in them, because they inherit
// rdsSkip.
TZTRTFErrorCode TZTRTFReader::ChangeDest(Integer idx) {
  TZTRTFReaderState& state = *FRTFState;
  // Inside an upr pair everything is passed over until the ud group, which takes the destination
  // that was in force around the pair.
  if (state.rds == rdsUpr) {
    if (idx == idestUd) state.rds = OuterNonUprDestination();
    return rtf_ec_OK;
  }
  if (state.rds == rdsSkip) return rtf_ec_OK;
  TZTRTFErrorCode ec = rtf_ec_OK;
  switch (idx) {
    case idestShpPict:
      state.rds = rdsShpPict;
      break;
    case idestNonShpPict:
      // ReportPicture sets ShpPictInserted. The alternative picture is read only if the preferred
      // one was not inserted, otherwise the document would show both.
      state.rds = ShpPictInserted ? rdsSkip : rdsNorm;
      break;
    case idestPict:
      if (FPicture) {
        // A picture inside a picture is no picture: the inner group is passed over.
        Warn(rtf_warn_InvalidPicture, "A picture group inside a picture");
        state.rds = rdsSkip;
        break;
      }
      // Without a handler no record is made, but the destination still becomes rdsPict so that the
      // hex digits are not read as text. FShpPict is taken from the old destination and must be
      // set before that is replaced.
      if (OnNewPicture) {
        FPicture = std::make_unique<TZTRTFPicture>();
        FPicture->FShpPict = state.rds == rdsShpPict;
      }
      state.rds = rdsPict;
      PicHexStrt = true;
      break;
    case idestFontTable:
      FFontTable.Clear();
      FTmpString.clear();
      state.rds = rdsFontTable;
      break;
    case idestStyleSheet:
      FStyleSheet.Clear();
      state.rds = rdsStyleSheet;
      break;
    case idestColorTable:
      FColorTable.Clear();
      // SetLastChannel writes to the last colour, so one must exist before the first red, green or
      // blue word.
      FColorTable.Add();
      state.rds = rdsColorTable;
      break;
    case idestBkmkStart:
      ec = FlushPending(true, true);
      state.FBmkStartName.clear();
      FTmpString.clear();
      state.rds = rdsBmkStart;
      break;
    case idestInfo:
      state.rds = rdsInfo;
      break;
    case idestAuthor:
    case idestTitle:
    case idestDocComm:
      if (state.rds == rdsInfo) {
        state.rds = idx == idestAuthor ? rdsAuthor : idx == idestTitle ? rdsTitle : rdsDocComm;
        FTmpString.clear();
      } else {
        state.rds = rdsSkip;
      }
      break;
    case idestField:
      ec = FlushPending(true, true);
      state.rds = rdsField;
      break;
    case idestFldInst:
      // An instruction outside a field is never content.
      if (state.rds == rdsField) {
        state.SetFieldCode({});
        state.FFieldInserted = false;
        FTmpString.clear();
        state.rds = rdsFldInst;
      } else {
        state.rds = rdsSkip;
      }
      break;
    case idestFldRslt:
      // The flag was set in the instruction's group, handed to the field's group by
      // RestoreGroupState and inherited here. A result is skipped when the instruction already put
      // something in its place.
      state.rds = state.FFieldInserted ? rdsSkip : rdsNorm;
      state.FFieldInserted = false;
      break;
    case idestNestTableProps:
      state.rds = rdsNorm;
      // Zero switches on the counting of row definitions in ChangeRowProperty, which leaves a
      // negative count alone.
      state.FNestedRowDefinitions = 0;
      break;
    case idestHeader:
      return StartHeaderFooter(rtf_hf_Header);
    case idestFooter:
      return StartHeaderFooter(rtf_hf_Footer);
    case idestHeaderL:
      return StartHeaderFooter(rtf_hf_HeaderL);
    case idestFooterL:
      return StartHeaderFooter(rtf_hf_FooterL);
    case idestHeaderF:
      return StartHeaderFooter(rtf_hf_HeaderF);
    case idestFooterF:
      return StartHeaderFooter(rtf_hf_FooterF);
    case idestFootnote:
      return StartFootnote();
    case idestPN:
      state.rds = rdsPN;
      // The marker is collected apart from the paragraph and handed over when the numbering group
      // ends.
      FMarkerProps = std::make_unique<TZTRTFMarkerProperties>();
      break;
    case idestPNTextAfter:
    case idestPNTextBefore:
      state.rds = state.rds != rdsPN ? rdsSkip : idx == idestPNTextAfter ? rdsPNTextAfter : rdsPNTextBefore;
      break;
    case idestListTable:
      FListTable.Clear();
      state.rds = rdsListTable;
      break;
    case idestList:
      state.rds = state.rds == rdsListTable && FListTable.AddList() != nullptr ? rdsList : rdsSkip;
      break;
    case idestListName:
      if (state.rds == rdsList) state.rds = rdsListName;
      break;
    case idestListLevel:
      state.rds = state.rds == rdsList && FListTable.Last() != nullptr && FListTable.Last()->AddLevel() != nullptr
                      ? rdsListLevel
                      : rdsSkip;
      break;
    case idestLevelText:
    case idestLevelNumbers:
      if (state.rds == rdsListLevel) {
        state.rds = idx == idestLevelText ? rdsListLevelText : rdsListLevelNumbers;
        FTmpString.clear();
      } else {
        state.rds = rdsSkip;
      }
      break;
    case idestListOverrideTable:
      FListOverrideTable.Clear();
      state.rds = rdsLOTable;
      break;
    case idestListOverride:
      state.rds = state.rds == rdsLOTable && FListOverrideTable.AddOverride() != nullptr ? rdsLO : rdsSkip;
      break;
    case idestLfoLevel:
      state.rds = state.rds == rdsLO && FListOverrideTable.Last() != nullptr &&
                          FListOverrideTable.Last()->AddLevel() != nullptr
                      ? rdsLOLevel
                      : rdsSkip;
      break;
    case idestObject:
      if (OnNewObject) {
        state.rds = rdsObject;
        FObject = std::make_unique<TZTRTFObject>();
      } else {
        state.rds = rdsNorm;
      }
      break;
    case idestObjData:
      if (state.rds == rdsObject) {
        state.rds = rdsObjData;
        // ReportObject sets this when the data group ends, and the result group then reads it to
        // decide whether to skip. The data therefore has to come before the result.
        ObjectInserted = false;
        PicHexStrt = true;
      } else {
        state.rds = rdsSkip;
      }
      break;
    case idestResult:
      state.rds = ObjectInserted ? rdsSkip : rdsNorm;
      break;
    case idestUpr:
      state.rds = rdsUpr;
      break;
    case idestShape:
    case idestShapeInst:
    case idestShapeProp:
    case idestShapePropName:
    case idestShapePropValue:
    case idestShapeText:
    case idestShapeResult:
      return ChangeShapeDest(idx);
    default:
      state.rds = rdsSkip;
      break;
  }
  return ec;
}

// Only the first header or footer of each kind is read; FHFRead makes later ones skipped. Without
// a handler, or if the handler leaves supported false, the content is skipped too.
TZTRTFErrorCode TZTRTFReader::StartHeaderFooter(TZTRTFHeaderFooterType kind) {
  TZTRTFReaderState& state = *FRTFState;
  if (FHFRead[kind]) {
    state.rds = rdsSkip;
    return rtf_ec_OK;
  }
  FHFRead[kind] = true;
  state.FHFType = kind;
  bool supported = false;
  if (OnHeaderFooter) {
    // The body's pending text stays in the body, and the header starts a paragraph of its own.
    const TZTRTFErrorCode ec = FlushPending(false, true);
    if (ec != rtf_ec_OK) return ec;
    HeaderFooterResumePosition = Position;
    Position = rtf_ts_NewPara;
    OnHeaderFooter(this, kind, true, supported);
  }
  state.rds = supported ? rdsNorm : rdsSkip;
  return rtf_ec_OK;
}

// Opens a note and gives it a clean start outside any table. Notes in headers and footers, and
// notes beyond the room in FOpenNotes, are skipped. A nested note is accepted only if the outer
// one has already been marked as an endnote, which the ipropEndNote case of ChangeProperty does.
TZTRTFErrorCode TZTRTFReader::StartFootnote() {
  TZTRTFReaderState& state = *FRTFState;
  // In a note only an endnote's text may hold a note: its footnote.
  const bool endnoteFootnote = state.FInNote;
  if (endnoteFootnote && (state.FInEndnoteFootnote || FOpenNoteCount != 1 || !FOpenNotes[0].Endnote)) {
    state.rds = rdsSkip;
    return rtf_ec_OK;
  }
  if (!OnNote || state.FHFType != rtf_hf_MainText || FOpenNoteCount == FOpenNotes.size()) {
    state.rds = rdsSkip;
    return rtf_ec_OK;
  }
  TZTRTFErrorCode ec = FlushPending(false, true);
  if (ec != rtf_ec_OK) return ec;
  // Recorded after the flush, so Position already takes the text before the note into account.
  // EndOpenNote restores both the position and the table level.
  FOpenNotes[FOpenNoteCount++] = {Position, CurrentNestingLevel, false};
  OnNote(this, rtf_ne_Start, Position);
  state.rds = rdsNorm;
  state.FParaProps.FInTable = false;
  state.FParaProps.FNestingLevel = 0;
  state.FInNote = true;
  state.FInEndnoteFootnote = endnoteFootnote;
  CurrentNestingLevel = 0;
  return rtf_ec_OK;
}

// Runs while the closing group's state is still current, since the handlers below use its code
// page, bookmark name and properties.
TZTRTFErrorCode TZTRTFReader::EndGroupAction(TRTFrds closing) {
  TZTRTFReaderState& state = *FRTFState;
  switch (closing) {
    case rdsFontTable:
      // Each font word flushes the name before it, but no font word follows the last name, so that
      // one is flushed here.
      FlushFontName();
      FFontTable.FinishFontNames();
      break;
    case rdsPict:
      return ReportPicture();
    case rdsObject:
      FObject.reset();
      break;
    case rdsObjData:
      return ReportObject();
    case rdsFldInst:
      return InterpretFieldInstruction();
    case rdsField:
      return EndField();
    case rdsBmkStart:
      state.FBmkStartName += AnsiToUnicode(FTmpString, GetCurrentCodePage());
      FTmpString.clear();
      if (OnBookmarkStart) OnBookmarkStart(this, state.FBmkStartName);
      state.FBmkStartName.clear();
      break;
    case rdsAuthor:
    case rdsTitle:
    case rdsDocComm:
      FlushDocInfo(closing);
      break;
    case rdsListLevelText:
      // The first character gives the length of the text after it; an empty text has none.
      if (TZTRTFListLevel97* level = CurrentListLevel()) {
        if (!level->FText.empty()) {
          // A first character of 2 followed by three more gives min(4, 1 + 2) = 3, which drops the
          // trailing separator. The cast to Byte keeps lengths above 127 from turning negative.
          level->FText.resize(std::min<std::size_t>(level->FText.size(), 1 + static_cast<Byte>(level->FText[0])));
        }
        if (!level->FTextW.empty()) {
          level->FTextW.resize(std::min<std::size_t>(level->FTextW.size(), 1 + static_cast<std::size_t>(level->FTextW[0])));
        }
      }
      break;
    case rdsListLevelNumbers:
      if (TZTRTFListLevel97* level = CurrentListLevel(); level != nullptr && !level->FNumbers.empty()) {
        level->FNumbers.resize(std::min<std::size_t>(level->FNumbers.size(), 1 + static_cast<Byte>(level->FNumbers[0])));
      }
      break;
    default:
      break;
  }
  return rtf_ec_OK;
}

// Offers the finished object to the handler, with its data rewound to the start. An exception from
// the handler ends the read with rtf_ec_Aborted. The object itself is released later, when the
// surrounding object group ends.
TZTRTFErrorCode TZTRTFReader::ReportObject() {
  TZTRTFErrorCode ec = FlushPending(false, true);
  if (ec != rtf_ec_OK || !FObject) return ec;
  FRTFState->FParaProps.Finalize();
  FObject->FData.SetPosition(0);
  bool inserted = false;
  try {
    if (OnNewObject) OnNewObject(this, *FObject, Position, inserted);
  } catch (...) {
    return rtf_ec_Aborted;
  }
  ObjectInserted = inserted;
  Position = rtf_ts_ContinuePara;
  return rtf_ec_OK;
}

void TZTRTFReader::Warn(TZTRTFWarning warning, const std::string& message) {
  if (OnWarning) OnWarning(this, warning, message);
}

// The budget is created with the first graphic, from the PictureMemoryBudget set at that moment.
// Admit returns the reason for a refusal, or nothing if the graphic fits.
bool TZTRTFReader::AdmitPicture(const platform::TGraphic& graphic) {
  if (!FPictureBudget) FPictureBudget.emplace(PictureMemoryBudget);
  std::optional<std::string> refusal = FPictureBudget->Admit(graphic);
  if (!refusal) return true;
  FLastPictureError = std::move(*refusal);
  Warn(rtf_warn_PictureBeyondBudget, FLastPictureError);
  return false;
}

TZTRTFErrorCode TZTRTFReader::ReportPicture() {
  // A final unpaired nibble is dropped.
  PicHexStrt = true;
  TZTRTFErrorCode ec = FlushPending(false, true);
  if (ec != rtf_ec_OK) return ec;
  // Moving the record out empties FPicture on every path from here, so a later picture group is
  // not taken for a picture inside a picture.
  std::unique_ptr<TZTRTFPicture> picture = std::move(FPicture);
  // The field's INCLUDEPICTURE already gave the picture this one stands in for.
  if (FFieldPictureIncluded) return rtf_ec_OK;
  // No record: no handler takes pictures, or a group inside the picture ended in the picture's
  // destination and reported it already.
  if (!picture) return rtf_ec_OK;
  FLastPictureError.clear();
  std::unique_ptr<platform::TGraphic> graphic;
  try {
    graphic = LoadRTFPicture(*picture, PixelsPerInch, ExtractMetafileBitmaps);
  } catch (const std::exception& e) {
    // A damaged picture is offered without a graphic, at the size the record asks for, and the
    // read goes on: the import shows its invalid picture in the picture's place, or reads a
    // shppict's alternative.
    FLastPictureError = e.what();
    Warn(rtf_warn_InvalidPicture, FLastPictureError);
    graphic.reset();
    SetSuggestedSizeFromGoals(*picture);
  }
  // A picture over the budget takes the same way as a damaged one: no graphic, but a size from the
  // record so that its place can be kept.
  if (graphic && !AdmitPicture(*graphic)) {
    graphic.reset();
    SetSuggestedSizeFromGoals(*picture);
  }
  CheckTables(true);
  picture->FData.SetPosition(0);
  bool inserted = false;
  ec = OfferPicture(picture.get(), graphic, {}, inserted);
  if (ec != rtf_ec_OK) return ec;
  // Only a shppict picture may suppress its alternative, so other pictures leave the flag
  // untouched.
  if (picture->FShpPict) ShpPictInserted = inserted;
  if (!inserted) ec = OfferKeptPicture();
  FInvalidFieldPicture.reset();
  return ec;
}

}  // namespace zt
