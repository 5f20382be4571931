// Copy and paste between editors through the real desktop clipboard: what one editor copies
// (text, RTF, a picture) other programs read as MIME types, another editor pastes it, and what
// other programs put there (RTF, a BMP picture, a file list) is pasted into an editor.
#include <memory>
#include <optional>
#include <string>

#include "editor/zentrova_edit.h"
#include "foundation/styles/zt_style.h"
#include "interchange/document_interchange.h"
#include "layout/selection.h"
#include "model/items/picture_items.h"
#include "platform/clipboard/clipboard_payloads.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/dib_codec.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/forms.h"
#include "platform/ui/ui_clipboard.h"
#include "tests/peer/gtk/gtk_peer_support.h"

namespace platform {
namespace {

using zt::TZentrovaEdit;

class GtkPastePeer : public GtkPeerTest {
 protected:
  void SetUp() override {
    GtkPeerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    zt::InstallDocumentInterchange();
    form = std::make_unique<TForm>();
    form->SetBounds(20, 20, 700, 300);
    source = MakeEditor(0);
    target = MakeEditor(350);
    form->Show();
    Pump(100);
  }
  void TearDown() override {
    source.reset();
    target.reset();
    form.reset();
    GtkPeerTest::TearDown();
  }
  std::unique_ptr<TZentrovaEdit> MakeEditor(Integer left) {
    auto e = std::make_unique<TZentrovaEdit>();
    e->SetStyle(&style);
    e->SetParent(form.get());
    e->SetBounds(left, 0, 330, 280);
    e->HandleNeeded();
    e->Clear();
    e->Format();
    return e;
  }
  static std::optional<std::string> Xclip(const std::string& t) {
    return RunWhilePumping({peer::FindTool("xclip"), "-selection", "clipboard", "-o", "-t", t});
  }
  // Gives the clipboard to xclip with `bytes` as `mime` and waits until this program sees it.
  bool XclipOffers(const std::string& mime, const std::string& bytes, TClipboardFormat format) {
    if (!RunsWell({peer::FindTool("xclip"), "-selection", "clipboard", "-i", "-t", mime}, bytes)) return false;
    // Until this program has noticed xclip took the clipboard (its own copy held the native format).
    const TClipboardFormat native = RegisterClipboardFormat("Zentrova Format");
    return PumpUntil([&] { return Clipboard().HasFormat(format) && !Clipboard().HasFormat(native); });
  }
  std::string Text(TZentrovaEdit& e) {
    std::string out;
    for (Integer i = 0; i < e.ItemCount(); ++i)
      if (e.GetItemStyle(i) >= 0) out += UTF16ToUTF8(e.GetItemTextW(i));
    return out;
  }
  Integer Pictures(TZentrovaEdit& e) {
    Integer n = 0;
    for (Integer i = 0; i < e.ItemCount(); ++i) n += e.GetItemStyle(i) == zt::ztsnPicture;
    return n;
  }

  zt::TZTStyle style;
  std::unique_ptr<TForm> form;
  std::unique_ptr<TZentrovaEdit> source, target;
};

TEST_F(GtkPastePeer, WhatOneEditorCopiesOthersReadAndAnotherEditorPastes) {
  source->InsertText(u"Copied t\u00e9xt");
  zt::SetSelectionBounds(*source->ZTData, 0, 1, 0, 13);
  source->Copy();
  std::optional<std::string> targets = Xclip("TARGETS");
  ASSERT_TRUE(targets);
  for (const char* mime : {"UTF8_STRING", "text/rtf", "application/x-zentrova"})
    EXPECT_NE(targets->find(std::string(mime) + "\n"), std::string::npos) << mime << " missing from " << *targets;
  EXPECT_EQ(Xclip("UTF8_STRING"), "Copied t\u00e9xt");
  std::optional<std::string> rtf = Xclip("text/rtf");
  ASSERT_TRUE(rtf);
  EXPECT_EQ(rtf->rfind("{\\rtf1", 0), 0u);
  target->Paste();
  EXPECT_EQ(Text(*target), "Copied t\u00e9xt");

  // A picture selected alone crosses as PNG and BMP.
  target->Clear();
  target->Format();
  auto picture = std::make_unique<zt::TZTGraphicItemInfo>(source->ZTData, std::make_unique<TBitmap>(6, 4), zt::ztvaBaseline);
  picture->ParaNo = 0;
  source->AddItem(u"", std::move(picture));
  source->Format();
  zt::SetSelectionBounds(*source->ZTData, 1, 0, 1, 1);
  source->Copy();
  for (const char* mime : {"image/png", "image/bmp"}) {
    std::optional<std::string> bytes = Xclip(mime);
    ASSERT_TRUE(bytes) << mime;
    peer::TempDir dir;
    peer::WriteWholeFile(dir.File("clip"), *bytes);
    EXPECT_EQ(peer::RunTool({peer::FindTool("identify"), "-format", "%wx%h", dir.File("clip")}).output, "6x4") << mime;
  }
  target->Paste();
  EXPECT_EQ(Pictures(*target), 1);
}

TEST_F(GtkPastePeer, WhatOtherProgramsPutThereIsPasted) {
  ASSERT_TRUE(XclipOffers("text/rtf", "{\\rtf1 from {\\b xclip}}", RegisterClipboardFormat("Rich Text Format")));
  target->Paste();
  EXPECT_EQ(Text(*target), "from xclip");

  TPixelSurface surface(3, 2, 24);
  ASSERT_TRUE(XclipOffers("image/bmp", EncodeBmp(surface), CF_DIB));
  target->Paste();
  EXPECT_EQ(Pictures(*target), 1);

  peer::TempDir dir;
  TBitmap(5, 5).SaveToFile(dir.File("a picture.bmp"));
  peer::WriteWholeFile(dir.File("notes.txt"), "not a picture");
  ASSERT_TRUE(XclipOffers("text/uri-list", UriListOfFileNames({dir.File("a picture.bmp"), dir.File("notes.txt")}),
                          CF_HDROP));
  target->Paste();
  EXPECT_EQ(Pictures(*target), 2);
}

TEST_F(GtkPastePeer, LinksAndHtmlCrossAsTheBrowsersTargets) {
  const TClipboardFormat url = RegisterClipboardFormat("UniformResourceLocator");
  const TClipboardFormat descriptor = RegisterClipboardFormat("FileGroupDescriptorW");
  const TClipboardFormat html = RegisterClipboardFormat("HTML Format");
  // A link another program copied: its URL, and its title as a shortcut's name.
  ASSERT_TRUE(XclipOffers("_NETSCAPE_URL", "https://example.org/x\nExample", url));
  EXPECT_EQ(Clipboard().GetData(url), std::string("https://example.org/x\0", 22));
  std::optional<std::string> shortcut = Clipboard().GetData(descriptor);
  ASSERT_TRUE(shortcut);
  EXPECT_EQ(ReadFileDescriptorName(*shortcut), u"Example.url");

  ASSERT_TRUE(XclipOffers("text/html", "<i>in</i>", html));
  EXPECT_EQ(Clipboard().GetData(html), "<i>in</i>");
  // HTML put on the clipboard here crosses as text/html.
  Clipboard().SetData(html, "<b>out</b>");
  EXPECT_EQ(Xclip("text/html"), "<b>out</b>");
}

}  // namespace
}  // namespace platform
