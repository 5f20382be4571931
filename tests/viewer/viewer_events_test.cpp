// The viewer's events as its document fires them: each hook with and without a handler (one
// row each), hooks of nested documents reaching the viewer through the root, hyperlink reading
// and writing, and events deferred to the viewer's window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/items/picture_items.h"
#include "layout/rotated_coords.h"
#include "model/sub_documents.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "tests/viewer/nimbara_host_fake.h"
#include "tests/viewer/viewer_fixture.h"

namespace zt {
namespace {

using viewer_test::ViewerTest;
using Log = std::vector<std::string>;

// Handlers and hooks deal in UTF-16 while the logs and expected answers are plain strings, so text
// passes through here before it is compared.
std::string U8(const std::u16string& s) { return platform::UTF16ToUTF8(s); }

// The viewer starts with a window and two items: item 1 has a hint and item 0 has none, so a test
// picks the case by item number. Handlers capture log by reference; the base TearDown destroys the
// viewer before the fixture's members go, so log outlives them.
class ViewerEventsTest : public ViewerTest {
 protected:
  // The base SetUp has to run first because it creates the viewer that the rest of this method
  // works on.
  void SetUp() override {
    ViewerTest::SetUp();
    viewer->SetBounds(0, 0, 200, 100);
    // Deferred events travel as messages to the viewer's window, so the window must exist before a
    // test posts one.
    viewer->HandleNeeded();
    viewer->AddNL(u"first", 0, 0);
    viewer->AddNL(u"second", 0, 0);
    // The quotes in the hint are deliberate: the WriteHyperlink test checks how they are escaped
    // for HTML and for RTF.
    viewer->GetItem(1)->SetExtraStrProperty(ztespHint, u"Say \"hi\"");
  }
  Log log;
};

// One hook: what the document answers with a handler assigned and without one.
struct THookCase {
  // Used as the trace text of a failing row; it does not select what is called.
  const char* hook;
  std::function<void(TCustomZentrova&, Log&)> assign;  // handler that logs and answers
  // Flattens the hook's result, out parameters included, into one string so that hooks with
  // different signatures fit the same comparison.
  std::function<std::string(TZentrovaZTData&)> call;   // fires the hook, gives its answer
  // The loop checks the second value first, while no handler is assigned yet.
  std::string withHandler, without;
  // Compared as a whole, so an extra call of the handler fails the row just as a missing one does.
  Log logged;  // what the handler saw
};

// Every row runs twice on one new viewer, first bare and then with its handler, so the two answers
// differ through the handler alone.
TEST_F(ViewerEventsTest, HooksFireTheirEventsOnlyWhenAssigned) {
  const THookCase cases[] = {
      {"GetURL", [](auto& v, Log& l) { v.OnURLNeeded = [&l](auto*, Integer id, std::u16string& url) {
         l.push_back("url " + std::to_string(id)); url = u"https://x/" + platform::UTF8ToUTF16(std::to_string(id)); }; },
       [](auto& d) { return U8(d.GetURL(7)); }, "https://x/7", "", {"url 7"}},
      {"GetExtraRTFCode", [](auto& v, Log& l) { v.OnSaveRTFExtra = [&l](auto*, TZTRTFSaveArea a, platform::TObject*,
                                                                          Integer i1, Integer i2, bool s, std::u16string& c) {
         // Enumerations are logged as their numbers, and the flag adds " s" only when set: the
         // call with 2, 3 and false gives "rtf 5 2 3".
         l.push_back("rtf " + std::to_string(a) + " " + std::to_string(i1) + " " + std::to_string(i2) + (s ? " s" : "")); c = u"\\x"; }; },
       [](auto& d) { return U8(d.GetExtraRTFCode(zt_rtfs_CellProps, nullptr, 2, 3, false)); }, "\\x", "", {"rtf 5 2 3"}},
      {"GetExtraHTMLCode", [](auto& v, Log& l) { v.OnSaveHTMLExtra = [&l](auto*, TZTHTMLSaveArea a, bool css, std::u16string& c) {
         l.push_back("html " + std::to_string(a) + (css ? " css" : "")); c = u"<!-- -->"; }; },
       [](auto& d) { return U8(d.GetExtraHTMLCode(zt_thms_Body, true)); }, "<!-- -->", "", {"html 2 css"}},
      {"SaveComponentToFile", [](auto& v, Log& l) { v.OnSaveComponentToFile = [&l](auto*, const std::string& p,
                                                                                  platform::TPersistent*, TZTSaveFormat f,
                                                                                  std::u16string& out) {
         l.push_back("component " + p + " " + std::to_string(f)); out = u"<b>"; }; },
       [](auto& d) { return U8(d.SaveComponentToFile("dir", nullptr, ztsfHTML)); }, "<b>", "", {"component dir 1"}},
      {"SaveItemToFile did the work", [](auto& v, Log& l) { v.OnSaveItemToFile = [&l](auto*, const std::string&, TCustomZTData*,
                                                                                      Integer n, TZTSaveFormat, bool u,
                                                                                      TZTRawByteString& t, bool& def) {
         // Clearing def is how the handler says it has written the item itself; the hook then
         // returns true along with the handler's text.
         l.push_back("item " + std::to_string(n) + (u ? " unicode" : "")); t = "done"; def = false; }; },
       [](auto& d) { TZTRawByteString t; const bool r = d.SaveItemToFile("", &d, 1, ztsfRTF, true, t);
                     // Joins the result and the text. Without a handler the text stays empty,
                     // which leaves "false " with its trailing space.
                     return std::string(r ? "true " : "false ") + t; }, "true done", "false ", {"item 1 unicode"}},
      {"SaveItemToFile left it", [](auto& v, Log& l) { v.OnSaveItemToFile = [&l](auto*, const std::string&, TCustomZTData*,
                                                                                 Integer, TZTSaveFormat, bool, TZTRawByteString&,
                                                                                 bool& def) { l.push_back(def ? "default" : "?"); }; },
       [](auto& d) { TZTRawByteString t; return std::string(d.SaveItemToFile("", &d, 0, ztsfRTF, false, t) ? "true" : "false"); },
       "false", "false", {"default"}},
      {"GetItemHint", [](auto& v, Log& l) { v.OnItemHint = [&l](auto*, TCustomZTData*, Integer n, std::u16string& h) {
         // Item 1 has its own hint, so the handler receives that instead of the "upper" passed in,
         // and its appended "!" ends up in the answer.
         l.push_back("hint " + std::to_string(n) + " " + U8(h)); h += u"!"; }; },
       [](auto& d) { return U8(d.GetItemHint(&d, 1, u"upper")); }, "Say \"hi\"!", "Say \"hi\"", {"hint 1 Say \"hi\""}},
      {"GetItemHint without own hint", [](auto& v, Log& l) { v.OnItemHint = [&l](auto*, TCustomZTData*, Integer n, std::u16string&) {
         // Item 0 has no hint, so the text passed in by the caller survives, with or without a
         // handler.
         l.push_back("hint " + std::to_string(n)); }; },
       [](auto& d) { return U8(d.GetItemHint(&d, 0, u"upper")); }, "upper", "upper", {"hint 0"}},
      {"GetItemHint of the enclosing item", [](auto& v, Log& l) { v.OnItemHint = [&l](auto*, TCustomZTData*, Integer, std::u16string&) {
         // With item number -1 the handler is not asked at all, hence the empty expected log
         // although a handler is assigned.
         l.push_back("asked"); }; },
       [](auto& d) { return U8(d.GetItemHint(&d, -1, u"upper")); }, "upper", "upper", {}},
      {"HTMLSaveImage", [](auto& v, Log& l) { v.OnHTMLSaveImage = [&l](auto*, TCustomZTData*, Integer n, const std::string& p,
                                                                        platform::TColor c, std::string& loc, bool& def) {
         // The handler sees def as true even though the caller passed false, because the hook sets
         // it before asking. Setting it to false claims the image for the handler.
         l.push_back("image " + std::to_string(n) + " " + p + " " + std::to_string(c) + (def ? " default" : "")); loc = "a.png"; def = false; }; },
       [](auto& d) { std::string loc; bool def = false; d.HTMLSaveImage(&d, 1, "out", 255, loc, def);
                     // def starts as false so that " default" in the answer without a handler
                     // proves that the hook itself wrote it.
                     return loc + (def ? " default" : " own"); }, "a.png own", " default", {"image 1 out 255 default"}},
      {"IsAssignedOnProgress and DoProgress", [](auto& v, Log& l) { v.OnProgress = [&l](auto*, TZTLongOperation o, TZTProgressStage s,
                                                                                       platform::Byte p) {
         l.push_back("progress " + std::to_string(o) + " " + std::to_string(s) + " " + std::to_string(p)); }; },
       [](auto& d) { d.DoProgress(ztloLoading, ztpsRunning, 40); return std::string(d.IsAssignedOnProgress() ? "assigned" : "none"); },
       "assigned", "none", {"progress 0 1 40"}},
      {"DoCopy", [](auto& v, Log& l) { v.OnCopy = [&l](platform::TObject*) { l.push_back("copy"); }; },
       [](auto& d) { d.DoCopy(); return std::string(d.IsAssignedCopy() ? "assigned" : "none"); }, "assigned", "none", {"copy"}},
      {"DoZTMouseDown", [](auto& v, Log& l) { v.OnZTMouseDown = [&l](auto*, platform::TMouseButton b, platform::TShiftState, Integer n,
                                                                      Integer x, Integer y) {
         // The first number is the button and the second the item, so "down 1 1 4,5" is the right
         // button on item 1 at 4,5.
         l.push_back("down " + std::to_string(b) + " " + std::to_string(n) + " " + std::to_string(x) + "," + std::to_string(y)); }; },
       [](auto& d) { d.DoZTMouseDown(platform::mbRight, {}, 1, 4, 5); return std::string(d.IsAssignedZTMouseDown() ? "assigned" : "none"); },
       "assigned", "none", {"down 1 1 4,5"}},
      {"DoZTMouseUp", [](auto& v, Log& l) { v.OnZTMouseUp = [&l](auto*, platform::TMouseButton, platform::TShiftState, Integer n,
                                                                  Integer, Integer) { l.push_back("up " + std::to_string(n)); }; },
       [](auto& d) { d.DoZTMouseUp(platform::mbLeft, {}, 0, 1, 1); return std::string(d.IsAssignedZTMouseUp() ? "assigned" : "none"); },
       "assigned", "none", {"up 0"}},
      {"DoZTRightClick", [](auto& v, Log& l) { v.OnZTRightClick = [&l](auto*, const std::u16string& w, Integer s, Integer x, Integer y) {
         l.push_back("right " + U8(w) + " " + std::to_string(s) + " " + std::to_string(x) + "," + std::to_string(y)); }; },
       [](auto& d) { d.DoZTRightClick(u"word", 0, 3, 4); return std::string(d.IsAssignedZTRightClick() ? "assigned" : "none"); },
       "assigned", "none", {"right word 0 3,4"}},
      {"DoZTDblClick", [](auto& v, Log& l) { v.OnZTDblClick = [&l](auto*, const std::u16string& w, Integer s) {
         l.push_back("dbl " + U8(w) + " " + std::to_string(s)); }; },
       [](auto& d) { d.DoZTDblClick(u"word", 1); return std::string(d.IsAssignedZTDblClick() ? "assigned" : "none"); },
       "assigned", "none", {"dbl word 1"}},
      {"DoZTMouseMove", [](auto& v, Log& l) { v.OnZTMouseMove = [&l](auto*, Integer id) { l.push_back("hover " + std::to_string(id)); }; },
       [](auto& d) { d.DoZTMouseMove(-1); return std::string(); }, "", "", {"hover -1"}},
      {"DoGetItemCursor", [](auto& v, Log& l) { v.OnGetItemCursor = [&l](auto*, TCustomZTData*, Integer n, TCursor& c) {
         // The cursor is an in and out value: the caller's crDefault comes back unchanged unless
         // the handler replaces it.
         l.push_back("cursor " + std::to_string(n)); c = platform::crHandPoint; }; },
       [](auto& d) { TCursor c = platform::crDefault; d.DoGetItemCursor(&d, 1, c); return std::to_string(c); },
       std::to_string(platform::crHandPoint), std::to_string(platform::crDefault), {"cursor 1"}},
      // The sheet names the document to the handler, and only while it runs.
      {"ControlAction2", [](auto& v, Log& l) { v.OnControlAction = [&l, &v](auto*, TZTControlAction a, Integer n, platform::TControl*& c) {
         // Adds " styled" only if the style sheet points at this viewer's document at the moment
         // the handler runs. Setting c to null must reach the caller's variable.
         l.push_back("control " + std::to_string(a) + " " + std::to_string(n) + (c ? " ctrl" : "") +
                     (v.Style()->ZTData == v.ZTData ? " styled" : "")); c = nullptr; }; },
       [](auto& d) { platform::TControl* c = d.Zentrova(); d.ControlAction2(&d, ztcaDestroy, 1, c);
                     // Looks at the sheet again after the call. Neither expected answer contains "
                     // styled", so the link to the document must be gone by then.
                     return std::string(c ? "kept" : "cleared") + (d.GetZTStyle()->ZTData ? " styled" : ""); },
       "cleared", "kept", {"control 0 1 ctrl styled"}},
      {"ZTFControlNeeded", [](auto& v, Log& l) { v.OnZTFControlNeeded = [&l, &v](auto*, const std::u16string& n, const TZTTag& t,
                                                                                     platform::TControl*& c) {
         // The viewer serves as a convenient non-null control; the row checks only that some
         // control comes back.
         l.push_back("need control " + U8(n) + " " + U8(t)); c = &v; }; },
       [](auto& d) { return std::string(d.ZTFControlNeeded(u"Button1", u"tag") ? "control" : "none"); },
       "control", "none", {"need control Button1 tag"}},
      {"ZTFImageListNeeded", [](auto& v, Log& l) { v.OnZTFImageListNeeded = [&l](auto*, Integer tag, platform::TCustomImageList*&) {
         // The handler leaves the list unset, so the answer is "none" both times and only the log
         // shows that it was called.
         l.push_back("need list " + std::to_string(tag)); }; },
       [](auto& d) { return std::string(d.ZTFImageListNeeded(3) ? "list" : "none"); }, "none", "none", {"need list 3"}},
      {"ZTFPictureNeeded", [](auto& v, Log& l) { v.OnZTFPictureNeeded = [&l](auto*, const std::u16string& n, const TZTTag&,
                                                                              std::unique_ptr<platform::TGraphic>& g) {
         // Ownership of the new bitmap passes through the unique_ptr to the document and on to
         // whoever called the hook.
         l.push_back("need picture " + U8(n)); g = std::make_unique<platform::TBitmap>(2, 2); }; },
       [](auto& d) { return std::string(d.ZTFPictureNeeded(u"logo", u"") ? "picture" : "none"); }, "picture", "none",
       {"need picture logo"}},
  };
  for (const THookCase& c : cases) {
    SCOPED_TRACE(c.hook);
    // A viewer per row keeps one row's handlers out of the next. It gets no parent and no window,
    // which these hooks do not need because they call their handlers directly.
    auto fresh = std::make_unique<TZentrova>();
    fresh->SetStyle(&style);
    fresh->AddNL(u"first", 0, 0);
    fresh->AddNL(u"second", 0, 0);
    // Repeats the items of SetUp, since the rows run on this viewer and not on the fixture's.
    fresh->GetItem(1)->SetExtraStrProperty(ztespHint, u"Say \"hi\"");
    Log seen;
    // Must come before assign: the same viewer is used for both calls, and this one needs it
    // without a handler.
    EXPECT_EQ(c.call(*fresh->ZTData), c.without);
    EXPECT_TRUE(seen.empty());
    c.assign(*fresh, seen);
    EXPECT_EQ(c.call(*fresh->ZTData), c.withHandler);
    EXPECT_EQ(seen, c.logged);
  }
}

TEST_F(ViewerEventsTest, ImportPictureReportsAnUnusablePicture) {
  // Starts as true because a call without a handler has to leave it alone; a false here could not
  // be told from a reset.
  bool invalid = true;
  EXPECT_EQ(viewer->ZTData->ImportPicture(u"a.png", 10, 10, invalid), nullptr);
  EXPECT_TRUE(invalid);  // untouched without a handler
  viewer->OnImportPicture = [&](TCustomZentrova* v, const std::u16string& loc, Integer w, Integer h,
                                std::unique_ptr<platform::TGraphic>& g) {
    // " dirty" would appear if the flag left over from before were still set when the handler
    // starts.
    log.push_back(U8(loc) + " " + std::to_string(w) + "x" + std::to_string(h) + (v->CurPictureInvalid ? " dirty" : ""));
    g = std::make_unique<platform::TBitmap>(1, 1);
    // The handler has no parameter for a bad picture, so it reports one through the viewer's flag,
    // and ImportPicture passes that on in invalid.
    v->CurPictureInvalid = loc == u"bad.png";
  };
  viewer->CurPictureInvalid = true;  // left over: cleared before the handler runs
  // A picture marked invalid is still returned; the caller learns of its state from invalid alone.
  EXPECT_NE(viewer->ZTData->ImportPicture(u"bad.png", 3, 4, invalid), nullptr);
  EXPECT_TRUE(invalid);
  // The flag is reset once it has been handed over, so it does not leak into the next import.
  EXPECT_FALSE(viewer->CurPictureInvalid);
  EXPECT_NE(viewer->ZTData->ImportPicture(u"good.png", 5, 6, invalid), nullptr);
  // invalid was still true from the bad picture, so the call writes it in both directions once a
  // handler is assigned.
  EXPECT_FALSE(invalid);
  EXPECT_EQ(log, (Log{"bad.png 3x4", "good.png 5x6"}));
}

TEST_F(ViewerEventsTest, ReadHyperlinkTurnsBulletsAndPicturesIntoLinks) {
  struct TCase {
    Integer styleNo, expected;
  };
  // No handler is assigned yet, so this is the document's own mapping: a bullet becomes a hotspot,
  // a picture a hot picture, and the text styles 0 and 3 stay as they are.
  for (const TCase c : {TCase{ztsnBullet, ztsnHotspot}, TCase{ztsnPicture, ztsnHotPicture}, TCase{0, 0}, TCase{3, 3}}) {
    Integer styleNo = c.styleNo;
    TZTTag tag;
    std::u16string name;
    viewer->ZTData->ReadHyperlink(u"https://a", u"", ztlfRTF, styleNo, tag, name);
    EXPECT_EQ(styleNo, c.expected);
  }
  viewer->OnReadHyperlink = [&](TCustomZentrova*, const std::u16string& target, const std::u16string& extras,
                                TZTLoadFormat format, Integer& styleNo, TZTTag& tag, std::u16string& name) {
    // Logs the style number on entry, which shows whether the mapping ran before or after the
    // handler.
    log.push_back(U8(target) + " " + U8(extras) + " " + std::to_string(format) + " " + std::to_string(styleNo));
    tag = target;
    name = u"link";
  };
  Integer styleNo = ztsnBullet;
  TZTTag tag;
  std::u16string name;
  viewer->ZTData->ReadHyperlink(u"https://b", u"x", ztlfHTML, styleNo, tag, name);
  EXPECT_EQ(log, (Log{"https://b x 2 -4"}));  // the handler sees the hotspot
  // The tag and name were empty before the call; what the handler put in its reference parameters
  // is what the caller gets.
  EXPECT_EQ(tag, u"https://b");
  EXPECT_EQ(name, u"link");
}

// Without OnWriteHyperlink the target comes from OnURLNeeded and the extras from the item's hint,
// in a form that depends on the save format. With it, the handler has the last word on both.
TEST_F(ViewerEventsTest, WriteHyperlinkTakesHintAndTarget) {
  // Filled beforehand to show that the call replaces old contents even when it has nothing to put
  // there.
  std::u16string target = u"old", extras = u"old";
  viewer->ZTData->WriteHyperlink(4, viewer->ZTData, 1, ztsfHTML, target, extras);
  EXPECT_EQ(target, u"");  // no OnURLNeeded either
  // In HTML the hint becomes a title attribute, so its inner quotes are written as entities to
  // keep the attribute from ending early.
  EXPECT_EQ(extras, u"title=\"Say &quot;hi&quot;\"");
  viewer->OnURLNeeded = [](TCustomZentrova*, Integer id, std::u16string& url) { url = u"u" + platform::UTF8ToUTF16(std::to_string(id)); };
  viewer->ZTData->WriteHyperlink(4, viewer->ZTData, 1, ztsfRTF, target, extras);
  EXPECT_EQ(target, u"u4");
  // In RTF the hint follows a \o switch in double quotes, so the quotes inside it turn into single
  // ones.
  EXPECT_EQ(extras, u"\\o \"Say 'hi'\"");
  viewer->ZTData->WriteHyperlink(4, viewer->ZTData, 0, ztsfText, target, extras);
  EXPECT_EQ(extras, u"");  // item 0 has no hint
  viewer->OnWriteHyperlink = [&](TCustomZentrova*, Integer id, TCustomZTData*, Integer itemNo, TZTSaveFormat,
                                 std::u16string& t, std::u16string& e) {
    // Brackets make an empty target visible in the log. The hint arrives here already filled in,
    // and for text it is neither wrapped nor escaped.
    log.push_back(std::to_string(id) + " " + std::to_string(itemNo) + " [" + U8(t) + "] " + U8(e));
    // Only the target is replaced; OnURLNeeded is still assigned, yet the target logged just
    // before is empty.
    t = u"own";
  };
  viewer->ZTData->WriteHyperlink(5, viewer->ZTData, 1, ztsfText, target, extras);
  EXPECT_EQ(target, u"own");  // OnURLNeeded is not asked then
  EXPECT_EQ(log, (Log{"5 1 [] Say \"hi\""}));
}

// A note's document (no control of its own) reaches the viewer through its root.
TEST_F(ViewerEventsTest, NestedDocumentsReachTheViewer) {
  // The viewer's document is handed over as the note's link to its root. The note is local, so it
  // is gone before TearDown destroys the viewer.
  TZTSubData note(nullptr, viewer->ZTData);
  note.AddNL(u"note text", 0, 0);
  // Assigned although it must not fire: if the note did ask for an address, an extra "url" would
  // break the final log.
  viewer->OnURLNeeded = [&](TCustomZentrova*, Integer, std::u16string&) { log.push_back("url"); };
  viewer->OnReadHyperlink = [&](TCustomZentrova*, const std::u16string&, const std::u16string&, TZTLoadFormat,
                                Integer&, TZTTag&, std::u16string&) { log.push_back("read"); };
  viewer->OnImportPicture = [&](TCustomZentrova*, const std::u16string&, Integer, Integer,
                                std::unique_ptr<platform::TGraphic>&) { log.push_back("import"); };
  viewer->OnItemHint = [&](TCustomZentrova*, TCustomZTData* d, Integer, std::u16string& h) {
    // The handler gets the viewer as sender, so the document argument is what tells it that the
    // hint belongs to the note.
    log.push_back(d == &note ? "hint of the note" : "hint");
    h = u"h";
  };
  viewer->OnProgress = [&](TCustomZentrova*, TZTLongOperation, TZTProgressStage, platform::Byte) { log.push_back("progress"); };
  EXPECT_EQ(note.GetURL(1), u"");  // a note has no addresses of its own
  Integer styleNo = ztsnBullet;
  TZTTag tag;
  std::u16string name;
  note.ReadHyperlink(u"t", u"", ztlfRTF, styleNo, tag, name);
  EXPECT_EQ(styleNo, ztsnHotspot);
  bool invalid = false;
  // The handler supplies no picture and the result is ignored; what counts is the "import" entry
  // in the log.
  note.ImportPicture(u"p", 1, 1, invalid);
  EXPECT_EQ(note.GetItemHint(&note, 0, u""), u"h");
  EXPECT_TRUE(note.IsAssignedOnProgress());
  note.DoProgress(ztloLoading, ztpsStarting, 0);
  EXPECT_EQ(log, (Log{"read", "import", "hint of the note", "progress"}));
}

TEST_F(ViewerEventsTest, JumpsAreDeferredToTheViewersWindow) {
  viewer->OnJump = [&](TCustomZentrova* v, Integer id) {
    // The event names the viewer as its sender although the jump was started on the document.
    EXPECT_EQ(v, viewer.get());
    log.push_back("jump " + std::to_string(id));
  };
  EXPECT_TRUE(viewer->ZTData->IsAssignedJump());
  viewer->ZTData->DoJump(3);
  EXPECT_TRUE(log.empty());  // not while the current message is handled
  // Delivers the messages waiting for the window, which is when the handler runs.
  H().Pump();
  EXPECT_EQ(log, (Log{"jump 3"}));
  H().Pump();
  EXPECT_EQ(log, (Log{"jump 3"}));  // once
  // A hot picture executed in the document jumps through it, with the document's first number.
  viewer->SetFirstJumpNo(100);
  // The picture is never added to the document, so Execute is told which document to act on.
  auto picture = std::make_unique<TZTHotGraphicItemInfo>(viewer->ZTData, std::make_unique<platform::TBitmap>(4, 4),
                                                         ztvaBaseline);
  // The reported number is the first jump number plus this one: 100 + 2 gives the "jump 102"
  // expected below.
  picture->JumpID = 2;
  picture->Execute(viewer->ZTData);
  H().Pump();
  EXPECT_EQ(log, (Log{"jump 3", "jump 102"}));
}

// Posts one record of several kinds and pumps once. The log shows that they arrive in the order of
// posting and that each record's values reach the matching handler.
TEST_F(ViewerEventsTest, DeferredRecordsFireTheirEvents) {
  std::vector<std::string> seen;
  // The word and the number are joined without a space, so u"w" and 2 read "dbl w2".
  viewer->OnZTDblClick = [&](TCustomZentrova*, const std::u16string& w, Integer s) { seen.push_back("dbl " + U8(w) + std::to_string(s)); };
  viewer->OnZTMouseDown = [&](TCustomZentrova*, platform::TMouseButton, platform::TShiftState, Integer n, Integer x, Integer y) {
    seen.push_back("down " + std::to_string(n) + "@" + std::to_string(x) + "," + std::to_string(y));
  };
  viewer->OnZTMouseUp = [&](TCustomZentrova*, platform::TMouseButton, platform::TShiftState, Integer n, Integer, Integer) {
    seen.push_back("up " + std::to_string(n));
  };
  viewer->OnClick = [&](platform::TObject*) { seen.push_back("click"); };
  viewer->OnMouseMove = [&](platform::TObject*, platform::TShiftState, Integer x, Integer y) {
    seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  // The x coordinate is logged only for a null object, which is the case posted below: "drop nil
  // 9".
  viewer->OnDragDrop = [&](TCustomZentrova*, platform::TObject* o, Integer x, Integer) { seen.push_back(o ? "drop" : "drop nil " + std::to_string(x)); };
  viewer->OnEndDrag = [&](TCustomZentrova*, platform::TObject*, Integer, Integer y) { seen.push_back("end " + std::to_string(y)); };
  // The unique_ptr gives the record to the viewer, which keeps it until its message is handled or
  // the viewer goes.
  viewer->PostDeferredEvent(std::make_unique<TZTDblClickMessageData>(u"w", 2));
  // The arguments run x, y, then item, whereas the handler receives the item first: 5, 6, 1 is
  // logged as "down 1@5,6".
  viewer->PostDeferredEvent(std::make_unique<TZTMouseUpDownMessageData>(ztetZTMouseDown, 5, 6, 1, platform::TShiftState{}, platform::mbLeft));
  viewer->PostDeferredEvent(std::make_unique<TZTMouseUpDownMessageData>(ztetZTMouseUp, 5, 6, 1, platform::TShiftState{}, platform::mbLeft));
  viewer->PostDeferredEvent(std::make_unique<TZTClickMessageData>());
  viewer->PostDeferredEvent(std::make_unique<TZTMouseMoveMessageData>(ztetMouseMove, 7, 8, -1, platform::TShiftState{}));
  viewer->PostDeferredEvent(std::make_unique<TZTDNDMessageData>(ztetDragDrop, 9, 9, nullptr));
  viewer->PostDeferredEvent(std::make_unique<TZTDNDMessageData>(ztetEndDrag, 1, 2, nullptr));
  // The triple click has no entry in the expected log: eight records are posted and seven lines
  // come out.
  viewer->PostDeferredEvent(std::make_unique<TZTTripleClickMessageData>());
  EXPECT_TRUE(seen.empty());
  H().Pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"dbl w2", "down 1@5,6", "up 1", "click", "move 7,8", "drop nil 9", "end 2"}));
}

// Records whose message never arrives are freed with the viewer (the leak checker would see
// them otherwise); a viewer without a window posts nothing.
TEST_F(ViewerEventsTest, PendingRecordsGoWithTheViewer) {
  viewer->OnJump = [&](TCustomZentrova*, Integer) { log.push_back("jump"); };
  viewer->ZTData->DoJump(1);
  viewer->DestroyHandle();  // the message goes with the window
  // The new window must not receive the jump posted to the old one, so the pump that follows
  // leaves the log empty.
  viewer->HandleNeeded();
  H().Pump();
  EXPECT_TRUE(log.empty());
  // Posted anew so that a record is pending while its window still exists, this time at the moment
  // the viewer is destroyed.
  viewer->ZTData->DoJump(1);
  // TearDown resets the same pointer again, which does nothing on a null one.
  viewer.reset();
  H().Pump();
  EXPECT_TRUE(log.empty());
  // Has neither a parent nor a HandleNeeded call, so there is no window to post the jump to.
  TZentrova windowless;
  windowless.OnJump = [&](TCustomZentrova*, Integer) { log.push_back("jump"); };
  windowless.ZTData->DoJump(1);
  H().Pump();
  EXPECT_TRUE(log.empty());
}

// The handlers are never fired here; the test looks only at which of the source's events are set
// on the target afterwards.
TEST_F(ViewerEventsTest, AssignEventsCopiesTheApplicationsEvents) {
  TZentrova source;
  source.OnJump = [&](TCustomZentrova*, Integer) { log.push_back("jump"); };
  source.OnURLNeeded = [&](TCustomZentrova*, Integer, std::u16string&) { log.push_back("url"); };
  source.OnPaint = [&](TCustomZentrova*, platform::TCanvas*, bool) { log.push_back("paint"); };
  source.OnCheckpointVisible = [&](TCustomZentrova*, TCheckpointData) { log.push_back("cp"); };
  viewer->AssignEvents(source);
  EXPECT_TRUE(viewer->OnJump && viewer->OnURLNeeded && viewer->OnPaint);
  EXPECT_FALSE(viewer->OnCheckpointVisible);  // not among the copied events
}

TEST_F(ViewerEventsTest, DragStartFollowsTheThreshold) {
  TZentrovaZTData& d = *viewer->ZTData;
  EXPECT_TRUE(d.CanStartDragging());
  EXPECT_FALSE(d.IsDragging());
  // Sets the point from which the movement in the next checks is measured.
  d.SetClickCoords(100, 100);
  // Half the system's drag width, rounded up. With a width of 4 this is 2, so 101 is still a click
  // and 102 starts a drag.
  const Integer half = (platform::GetSystemMetrics(platform::SM_CXDRAG) + 1) / 2;
  EXPECT_FALSE(d.CanStartDragBecauseMouseMoved(100 + half - 1, 100));
  EXPECT_TRUE(d.CanStartDragBecauseMouseMoved(100 + half, 100));
  EXPECT_EQ(d.GetDragDropCaretInfo(), nullptr);
  // The flag is added to the existing options so that nothing else about the viewer changes
  // between the two CanStartDragging checks.
  viewer->SetOptions(viewer->Options() | ztoDisallowDrag);
  EXPECT_FALSE(d.CanStartDragging());
}

TEST_F(ViewerEventsTest, ResizeOfAPrintingViewerDoesNotFormat) {
  // Formatting first gives TextWidth a value from the 200 wide viewer, against which both resizes
  // are compared.
  viewer->Format();
  ASSERT_TRUE(viewer->ZTData->IsFormatted());
  const Integer width = viewer->ZTData->TextWidth;
  // While this flag is set the control may change size but the layout keeps its width.
  viewer->Flags.Include(ztflPrinting);
  viewer->SetBounds(0, 0, 120, 100);
  EXPECT_EQ(viewer->ZTData->TextWidth, width);
  viewer->Flags.Exclude(ztflPrinting);
  // 160 differs from both 200 and 120, so this is a real resize and the new text width cannot
  // match the old one by accident.
  viewer->SetBounds(0, 0, 160, 100);
  EXPECT_NE(viewer->ZTData->TextWidth, width);
}

// A background change made by the palette update itself is not handled again.
TEST_F(ViewerEventsTest, BackgroundChangesDuringAPaletteUpdateAreIgnored) {
  platform::TBitmap picture;
  picture.SetSize(8, 8);
  viewer->SetBackgroundBitmap(&picture);
  // Sets the mark by hand to stand for a palette update in progress, without needing a palette
  // display.
  viewer->ZTData->State.Include(ztstChangingBkPalette);
  viewer->SetBackgroundStyle(bsCentered);
  EXPECT_FALSE(viewer->FullRedraw());
  viewer->ZTData->State.Exclude(ztstChangingBkPalette);
  // The same call as before, now without the mark, requests the redraw, so the mark alone had held
  // it back.
  viewer->SetBackgroundStyle(bsCentered);
  EXPECT_TRUE(viewer->FullRedraw());
  EXPECT_FALSE(UpdatingBackgroundPalette(*viewer->ZTData));  // the update's mark is gone again
}

// A hint set by the document replaces the control's hint and shows at once; an empty one
// hides it.
TEST_F(ViewerEventsTest, ControlHintShowsAndHides) {
  viewer->SetShowHint(true);
  // Puts the cursor inside the 200 by 100 viewer, so that a hint for it can show at once.
  platform::SetCursorPos(viewer->ClientToScreen({10, 10}));
  viewer->ZTData->SetControlHint(u"first");
  EXPECT_EQ(viewer->Hint(), u"first");
  EXPECT_EQ(platform::Application().ActiveHint(), u"first");
  viewer->ZTData->SetControlHint(u"");
  EXPECT_EQ(platform::Application().ActiveHint(), u"");
  // A hosting page-layout editor shows hints itself.
  TCountingNimbaraHost nmb;
  // From here on the viewer finds a host through this handler and passes hints to it.
  viewer->OnGetNimbaraInterface = [&](IZTNimbaraInterface*& ifc) { ifc = &nmb; };
  viewer->ZTData->SetControlHint(u"second");
  EXPECT_EQ(nmb.hints, 1);
  // Stays empty because the hint went to the host's counter and not to the application.
  EXPECT_EQ(platform::Application().ActiveHint(), u"");
  // Clearing the document is reported to the host as well.
  viewer->Clear();
  EXPECT_EQ(nmb.clears, 1);
  // The host is a local object while the viewer lives until TearDown, so the handler must go
  // before the pointer it hands out becomes invalid.
  viewer->OnGetNimbaraInterface = nullptr;
}

}  // namespace
}  // namespace zt
