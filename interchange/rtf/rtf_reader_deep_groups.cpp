// Groups nested deeper than the stack of saved states goes (kRTFMaxGroupDepth). Such a group is
// only counted; its end goes back to the state of the innermost enclosing group that has one
// kept: the deepest group on the stack, or a deeper group that changed its destination, or its
// properties before a group inside it began (up to kRTFMaxDeepStates of them). Its text is read
// in that state, so nothing deep is lost: at worst a deep group's formatting ends early. A group
// whose destination is skipped, or that changes its destination when no state can be kept for
// it, is passed over whole, and what it started ends with it.
#include <memory>

#include "interchange/rtf/rtf_reader.h"

namespace zt {

TZTRTFErrorCode TZTRTFReader::PushTooDeepGroup() {
  FlushCollectedBytes();
  if (TooDeepGroups == 0) {
    Warn(rtf_warn_GroupsTooDeep, "Groups nested too deep");
    TooDeepStateChanged = true;
  }
  if (TooDeepStateChanged) TooDeepStateChanged = !KeepTooDeepState(false);
  ++TooDeepGroups;
  const TRTFrds rds = FRTFState->rds;
  StartGroupState();
  if (FRTFState->rds != rds) TooDeepStateChanged = true;
  return rtf_ec_OK;
}

bool TZTRTFReader::KeepTooDeepState(bool destination) {
  if (FTooDeepStateCount > 0 && FTooDeepStates[FTooDeepStateCount - 1].Level == TooDeepGroups) {
    FTooDeepStates[FTooDeepStateCount - 1].State->Assign(*FRTFState);
    return true;
  }
  // The deepest kept group's state is always kept.
  const std::size_t room = destination || TooDeepGroups == 0 ? kRTFMaxDeepStates : kRTFMaxPlainDeepStates;
  if (FTooDeepStateCount >= room) return false;
  if (FTooDeepStateCount == FTooDeepStates.size()) {
    FTooDeepStates.push_back({0, std::make_unique<TZTRTFReaderState>()});
  }
  TZTRTFDeepState& kept = FTooDeepStates[FTooDeepStateCount++];
  kept.Level = TooDeepGroups;
  kept.State->Assign(*FRTFState);
  return true;
}

void TZTRTFReader::AfterWordTooDeep(const TZTRTFDestinationMark& before, bool changesState) {
  const TZTRTFReaderState& state = *FRTFState;
  if (state.DestinationMark() == before) {
    if (changesState) TooDeepStateChanged = true;
    return;
  }
  // A destination's groups go back to it; what is skipped is not read at all.
  if (state.rds == rdsSkip || !KeepTooDeepState(true)) {
    TooDeepPassOver = 1;
    TooDeepBinBytes = 0;
  }
  TooDeepStateChanged = false;
}

TZTRTFErrorCode TZTRTFReader::PopTooDeepGroup() {
  if (FTooDeepStates[FTooDeepStateCount - 1].Level == TooDeepGroups) {
    FTooDeepStates[--FTooDeepStateCount].State->ReleaseShared();
  }
  const TZTRTFErrorCode ec = RestoreGroupState(*FTooDeepStates[FTooDeepStateCount - 1].State);
  if (ec != rtf_ec_OK) return ec;
  TooDeepStateChanged = false;
  if (--TooDeepGroups == 0) FTooDeepStates[--FTooDeepStateCount].State->ReleaseShared();
  return rtf_ec_OK;
}

TZTRTFErrorCode TZTRTFReader::PassOverTooDeep(Byte ch) {
  if (TooDeepBinBytes > 0) {
    --TooDeepBinBytes;
  } else if (ch >= 0x80) {
    TakeTrailByte(ch);
  } else if (ch == '{') {
    ++TooDeepPassOver;
  } else if (ch == '}') {
    if (--TooDeepPassOver == 0) return PopTooDeepGroup();
  } else if (ch == '\\') {
    TZTAnsiString keyword;
    Integer param = 0;
    bool fParam = false;
    const TZTRTFErrorCode ec = ScanKeyword(keyword, param, fParam);
    if (ec != rtf_ec_OK) return ec;
    if (keyword == "bin" && param > 0 && param <= RemainingInput()) TooDeepBinBytes = param;
  }
  return rtf_ec_OK;
}

}  // namespace zt
