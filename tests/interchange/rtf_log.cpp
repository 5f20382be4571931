/*
 * Connects an RTF reader to a list of text lines, so that a test can compare a whole read with a
 * few expected strings. The constructor assigns handlers to the reader, and each of them appends
 * its line to the log while Read runs, so the lines stand in the order of the events. The handlers
 * for text also print the reader's current properties through the Describe functions and pass the
 * text to AddText, which builds the plain text. The handlers hold a pointer to the log, so the log
 * has to stay at its address while it reads.
 */
#include "tests/interchange/rtf_log.h"

#include <sstream>

#include "platform/rtl/codepage.h"

namespace zt::testing {

namespace {

// The switch has no default case, so a compiler that checks enum switches can point out an
// enumerator without a name. A value outside the cases gives "?" rather than ending the test.
const char* PositionName(TZTRTFPosition p) {
  switch (p) {
    case rtf_ts_ContinuePara: return "cont";
    case rtf_ts_NewLine: return "line";
    case rtf_ts_NewPara: return "para";
  }
  return "?";
}

const char* TableName(TZTRTFTableEventKind k) {
  switch (k) {
    case ztf_tbl_TableStart: return "start";
    case ztf_tbl_TableEnd: return "end";
    case ztf_tbl_TableForcedEnd: return "forced-end";
    case ztf_tbl_RowEnd: return "row-end";
    case ztf_tbl_CellEnd: return "cell-end";
  }
  return "?";
}

const char* NoteName(TZTRTFNoteEventType t) {
  switch (t) {
    case rtf_ne_Character: return "character";
    case rtf_ne_Start: return "start";
    case rtf_ne_EndNote: return "endnote";
    case rtf_ne_End: return "end";
  }
  return "?";
}

// The two special values are tested first, as they stand for no real colour. Otherwise the lowest
// byte is red, so the value 0x0000FF prints as "#FF0000".
std::string Hex6(TColor c) {
  if (c == kRTFAutoColor) return "auto";
  if (c == kRTFNoColor) return "none";
  char buf[16];
  const auto v = static_cast<std::uint32_t>(c);
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
  return buf;
}

// Keeps an event on one line: a line feed in the text prints as \x0A. The loop variable is
// unsigned because bytes from 0x80 up would be negative as signed characters and would be taken
// for control characters. Quotes and backslashes pass unchanged.
std::string Escape(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20) {
      char buf[8];
      // The longest result is four characters and the terminating zero, which fits the eight
      // bytes.
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

}  // namespace

// Tests compare these names instead of the codes, so that a failed comparison prints a word and
// not a number.
const char* ErrorCodeName(TZTRTFErrorCode code) {
  switch (code) {
    case rtf_ec_OK: return "OK";
    case rtf_ec_StackUnderflow: return "StackUnderflow";
    case rtf_ec_StackOverflow: return "StackOverflow";
    case rtf_ec_UnmatchedBrace: return "UnmatchedBrace";
    case rtf_ec_InvalidHex: return "InvalidHex";
    case rtf_ec_BadTable: return "BadTable";
    case rtf_ec_Assertion: return "Assertion";
    case rtf_ec_EndOfFile: return "EndOfFile";
    case rtf_ec_FileOpenError: return "FileOpenError";
    case rtf_ec_Exception: return "Exception";
    case rtf_ec_InvalidPicture: return "InvalidPicture";
    case rtf_ec_Aborted: return "Aborted";
  }
  return "?";
}

// Every item starts with a space and is written only if it differs from the value compared here,
// so default properties give an empty string. The text handlers rely on that to leave out the
// separator. A bold run of size 10 gives " fs10 b".
std::string DescribeChar(const TZTRTFCharProperties& cp) {
  std::ostringstream out;
  if (cp.FFontIndex != 0) out << " f" << cp.FFontIndex;
  if (cp.FSize != 12) out << " fs" << cp.FSize;
  if (cp.FStyle.Contains(platform::fsBold)) out << " b";
  if (cp.FStyle.Contains(platform::fsItalic)) out << " i";
  if (cp.FStyle.Contains(platform::fsUnderline)) out << " ul" << static_cast<int>(cp.FUnderlineType);
  if (cp.FStyle.Contains(platform::fsStrikeOut)) out << " strike";
  if (cp.FStyleEx.Contains(rtf_fs_AllCaps)) out << " caps";
  // The text colour is compared with the automatic colour, but the background and underline
  // colours with no colour. An automatic background would therefore be printed, as "auto".
  if (cp.FColor != kRTFAutoColor) out << " cf" << Hex6(cp.FColor);
  if (cp.FBackColor != kRTFNoColor) out << " bg" << Hex6(cp.FBackColor);
  if (cp.FUnderlineColor != kRTFNoColor) out << " ulc" << Hex6(cp.FUnderlineColor);
  if (cp.FHidden) out << " hidden";
  if (cp.FSScriptType != rtf_ss_Normal) out << (cp.FSScriptType == rtf_ss_Subscript ? " sub" : " super");
  if (cp.FVShiftPt != 0) out << " vshift" << cp.FVShiftPt;
  if (cp.FCharScaleX != 100) out << " scale" << cp.FCharScaleX;
  if (cp.FCharSpacingTw != 0) out << " spacing" << cp.FCharSpacingTw;
  if (cp.FBiDiMode != rtf_bidi_Unspecified) out << (cp.FBiDiMode == rtf_bidi_LTR ? " ltr" : " rtl");
  if (cp.FLanguage != 0) out << " lang" << cp.FLanguage;
  // The default is -1, so a highlight of 0 is printed.
  if (cp.FHighlight != -1) out << " highlight" << cp.FHighlight;
  return out.str();
}

// Follows the same rule as DescribeChar: a leading space before each item, and an empty string for
// a paragraph with nothing but defaults.
std::string DescribePara(const TZTRTFParaProperties& pp) {
  std::ostringstream out;
  if (pp.FLeftIndentTw) out << " li" << pp.FLeftIndentTw;
  if (pp.FRightIndentTw) out << " ri" << pp.FRightIndentTw;
  if (pp.FFirstIndentTw) out << " fi" << pp.FFirstIndentTw;
  if (pp.FSpaceBeforeTw) out << " sb" << pp.FSpaceBeforeTw;
  if (pp.FSpaceAfterTw) out << " sa" << pp.FSpaceAfterTw;
  // The enum's value picks the letter, so the value 1 prints " qr". The letters have to keep the
  // order of the enum, and a further alignment needs a letter of its own.
  if (pp.FAlignment != rtf_al_Left) out << " q" << "lrcj"[pp.FAlignment];
  // The default is 240 as a multiple, and both parts have to match for the item to be left out. A
  // spacing of 360 as a multiple prints " sl360mult", while 240 that is no multiple still prints "
  // sl240".
  if (pp.FLineSpacing != 240 || !pp.FLineSpacingMulti) out << " sl" << pp.FLineSpacing << (pp.FLineSpacingMulti ? "mult" : "");
  if (pp.FOutlineLevel) out << " outline" << pp.FOutlineLevel;
  if (pp.FColor != kRTFNoColor) out << " bg" << Hex6(pp.FColor);
  if (pp.FInTable) out << " intbl" << pp.FNestingLevel;
  // Index 0 is a real list override, so the value for none is -1.
  if (pp.FListOverrideIndex != -1) out << " lo" << pp.FListOverrideIndex;
  if (pp.FListLevel != 0) out << " ilvl" << pp.FListLevel;
  if (pp.FKeepLinesTogether) out << " keep";
  if (pp.FKeepWithNext) out << " keepn";
  if (pp.FPageBreakBefore) out << " pagebb";
  if (pp.FMarkerTabTw != kRTFNoTab) out << " listtab" << pp.FMarkerTabTw;
  if (pp.HasTabs()) {
    out << " tabs[";
    for (std::size_t i = 0; i < pp.FTabs->size(); ++i) {
      const TZTRTFTab& t = (*pp.FTabs)[i];
      // The comma goes before each tab but the first, and the alignment's value picks the letter:
      // two tabs with alignments 0 and 1 give "720L,1440R".
      out << (i ? "," : "") << t.FPositionTW << "LRCD"[t.FAlign];
      if (t.FLeader != rtf_tl_None) out << "." << static_cast<int>(t.FLeader);
    }
    out << "]";
  }
  if (pp.FBorder) {
    for (int s = 0; s < 4; ++s) {
      // A side without a border gives null and is left out. The loop's number serves both as the
      // side and as the index of its letter, so the two orders have to agree.
      if (const TZTRTFBorderSide* side = pp.FBorder->FindSide(static_cast<TZTRTFSide>(s))) {
        out << " brdr" << "ltrb"[s] << "=" << static_cast<int>(side->FBorderType) << "/" << side->FWidthTw;
        if (side->FColor != kRTFNoColor) out << "/" << Hex6(side->FColor);
        if (side->FSpaceTw) out << "/sp" << side->FSpaceTw;
      }
    }
  }
  // The marker's properties are dereferenced only after this test.
  if (pp.HasMarker()) {
    const TZTRTFMarkerProperties& m = *pp.FMarkerProps;
    out << " pn(lvl" << m.FLevel << " type" << static_cast<int>(m.FListType) << " start" << m.FStart;
    if (!m.FTextBefore.empty()) out << " before\"" << Escape(m.FTextBefore) << "\"";
    if (!m.FTextAfter.empty()) out << " after\"" << Escape(m.FTextAfter) << "\"";
    if (m.FFontIndex != -1) out << " f" << m.FFontIndex;
    out << " fs" << m.FFontSize << ")";
  }
  return out.str();
}

// Differs from the other Describe functions in that the result is never empty: a row without cells
// gives "row cells[]".
std::string DescribeRow(const TZTRTFRowProperties& row) {
  std::ostringstream out;
  out << "row";
  if (row.FHeightTw) out << " h" << row.FHeightTw;
  if (row.FLeftTw) out << " left" << row.FLeftTw;
  if (row.FGapHTw) out << " gap" << row.FGapHTw;
  if (row.FBestWidth) out << " w" << row.FBestWidth;
  if (row.FHeading) out << " heading";
  if (row.ZentrovaSpecial) out << " zentrova";
  out << " cells[";
  for (Integer i = 0; i < row.CellCount(); ++i) {
    const TZTRTFCellProperties& c = row.Cells(i);
    // The right boundary is always written, so the cells can be counted in the log. What follows
    // up to the next comma belongs to the same cell, as in "cells[1000 w50,2000]".
    out << (i ? "," : "") << c.FRightBoundaryTw;
    if (c.FBestWidth) out << " w" << c.FBestWidth;
    if (c.FColor != kRTFNoColor) out << " bg" << Hex6(c.FColor);
    if (c.FVMerge != rtf_cm_None) out << " vm" << static_cast<int>(c.FVMerge);
    if (c.FHMerge != rtf_cm_None) out << " hm" << static_cast<int>(c.FHMerge);
    if (c.BestHeightTw) out << " h" << c.BestHeightTw;
  }
  out << "]";
  return out.str();
}

// The options are captured by value because the handlers outlive the parameter. An option that is
// off leaves its event unassigned, so the reader runs as it does in an application without that
// handler.
RTFLog::RTFLog(RTFLogOptions options) {
  reader_.OnNewText = [this, options](TZTRTFReader* r, const TZTAnsiString& text, TZTRTFPosition position) {
    std::string line = std::string("text \"") + Escape(text) + "\" " + PositionName(position);
    if (options.props) {
      // The properties are read from the reader's state during the event, as the state moves on
      // with the rest of the document.
      std::string props = DescribeChar(*r->RTFState().FCharProps) + DescribePara(r->RTFState().FParaProps);
      if (!props.empty()) line += " |" + props;
    }
    lines_.push_back(line);
    // The log line keeps the bytes as they came, while the plain text takes them as code page 1252
    // and holds UTF-8.
    AddText(platform::UTF16ToUTF8(platform::AnsiToWide(text, 1252)), position);
  };
  if (options.unicode) {
    reader_.OnNewUnicodeText = [this, options](TZTRTFReader* r, const TZTUnicodeString& text, TZTRTFPosition position) {
      const std::string utf8 = platform::UTF16ToUTF8(text);
      std::string line = "utext \"" + Escape(utf8) + "\" " + PositionName(position);
      if (options.props) {
        std::string props = DescribeChar(*r->RTFState().FCharProps) + DescribePara(r->RTFState().FParaProps);
        if (!props.empty()) line += " |" + props;
      }
      lines_.push_back(line);
      AddText(utf8, position);
    };
  }
  reader_.OnTable = [this](TZTRTFReader* r, TZTRTFTableEventKind kind, bool&) {
    std::string line = std::string("table ") + TableName(kind);
    // The row's properties are printed for the end of a row only, and may be absent even then.
    if (kind == ztf_tbl_RowEnd && r->RTFState().FindRowProps() != nullptr) {
      line += " " + DescribeRow(*r->RTFState().FindRowProps());
    }
    lines_.push_back(line);
  };
  if (options.markers) reader_.OnUpdateMarker = [this](TZTRTFReader*) { lines_.push_back("marker"); };
  reader_.OnEndParsing = [this](TZTRTFReader*) { lines_.push_back("end"); };
  reader_.OnWarning = [this](TZTRTFReader*, TZTRTFWarning warning, const std::string& message) {
    // The warning's value is the index, so the names must follow the enum's order, and a new
    // warning needs its name at the same place.
    static const char* const kNames[] = {"invalid-picture", "invalid-object", "invalid-hex", "invalid-bin-length",
                                         "too-deep", "beyond-budget"};
    lines_.push_back(std::string("warning ") + kNames[warning] + ": " + message);
  };
  reader_.OnRequiredPageBreak = [this](TZTRTFReader*) { lines_.push_back("page"); };
  reader_.OnBookmarkStart = [this](TZTRTFReader*, const std::u16string& name) {
    lines_.push_back("bookmark \"" + platform::UTF16ToUTF8(name) + "\"");
  };
  if (options.notes) {
    reader_.OnNote = [this](TZTRTFReader*, TZTRTFNoteEventType what, TZTRTFPosition position) {
      lines_.push_back(std::string("note ") + NoteName(what) + " " + PositionName(position));
    };
  }
  if (options.headers) {
    reader_.OnHeaderFooter = [this](TZTRTFReader*, TZTRTFHeaderFooterType type, bool starting, bool& supported) {
      lines_.push_back("hf " + std::to_string(type) + (starting ? " start" : " end"));
      // Answers that one type is not supported, so that tests see both answers.
      supported = type != rtf_hf_FooterF;
    };
  }
  if (options.pictures) {
    reader_.OnNewPicture = [this](TZTRTFReader*, TZTRTFPicture* picture, std::unique_ptr<platform::TGraphic>& graphic,
                                  TZTRTFPosition position, const std::string& fileName, bool& inserted) {
      std::ostringstream line;
      line << "picture";
      // There is no picture object for a picture file named by a field; such a line has the file
      // name instead of the type and sizes.
      if (picture) {
        line << " type" << picture->PicType() << " " << picture->PicW() << "x" << picture->PicH() << " goal"
             << picture->PicWGoalTw() << "x" << picture->PicHGoalTw() << " bytes" << picture->Data().Size();
        if (picture->SuggestedWidthTw != 0 || picture->SuggestedHeightTw != 0)
          line << " suggested" << picture->SuggestedWidthTw << "x" << picture->SuggestedHeightTw;
        if (picture->ShpPict()) line << " shp";
      }
      if (!fileName.empty()) line << " file=" << fileName;
      // Without a graphic, as for damaged data, the class name and pixel size are missing from the
      // line, which is how tests tell the two outcomes apart.
      if (graphic)
        line << " " << graphic->ClassName() << " " << graphic->Width() << "x" << graphic->Height();
      line << " " << PositionName(position);
      lines_.push_back(line.str());
      inserted = true;
    };
  }
  if (options.objects) {
    reader_.OnNewObject = [this](TZTRTFReader*, TZTRTFObject& object, TZTRTFPosition position, bool& inserted) {
      lines_.push_back("object type" + std::to_string(object.ObjType()) + " bytes" +
                       std::to_string(object.Data().Size()) + " " + PositionName(position));
      inserted = true;
    };
  }
}

// The stream has to live only for this call. Nothing here clears the log, so the lines of a second
// read follow those of the first.
TZTRTFErrorCode RTFLog::Read(const std::string& rtf) {
  platform::TStringStream stream(rtf);
  return reader_.ReadFromStream(stream);
}

// A flag, not the emptiness of the text, tells the first run, so an empty first run counts too.
// Runs "a" as para, "b" as cont and "c" as line give "ab", a newline and "c".
void RTFLog::AddText(const std::string& utf8, TZTRTFPosition position) {
  if (anyText_ && position != rtf_ts_ContinuePara) plain_ += "\n";
  plain_ += utf8;
  anyText_ = true;
}

}  // namespace zt::testing
