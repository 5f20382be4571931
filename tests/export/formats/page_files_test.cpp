// The files of the page-image engines: their names, the user stream, what a page becomes at
// each scale and depth, and what a file that cannot be made leaves behind.
#include <string_view>

#include "export/formats/graphics/metafile_engines.h"
#include "export/formats/graphics/png_engine.h"
#include "export/formats/graphics/raster_engines.h"
#include "export/formats/graphics/tiff_engine.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/picture.h"
#include "platform/metafile/metafile.h"
#include "platform/ui/responder.h"
#include "tests/export/formats/graphics_fixture.h"

namespace ox_test {
namespace {

// Runs the page-image engines end to end and checks what they leave in a temporary folder or a
// memory stream. The first group loops over a table of these entries: an entry builds a new
// engine, PrepareEngine sets it up, the test names the output, and RunDocument draws a line on
// each page. The raster and metafile groups pick an engine themselves and set scale, depth or
// quality before the document begins, because the page is made from those settings. They then
// decode the written file and compare its size, header fields or pixels with numbers worked out
// from the page.
struct EngineKind {
  const char* extension;
  std::function<std::unique_ptr<ToxCustomGraphicsEngine>()> make;
  std::string magic;  // the first bytes of every file
};

// The return type is the common base, so that makers of different engines fit in one table. A call
// builds a new engine, so status and file names of one run cannot reach the next.
template <class T>
std::function<std::unique_ptr<ToxCustomGraphicsEngine>()> Maker() {
  return [] { return std::make_unique<T>(); };
}

// The engines that write one file per page.
std::vector<EngineKind> PerPageEngines() {
  // Signatures with zero bytes are built with an explicit length. From a plain literal the string
  // would stop at the first zero, leaving one byte of the EMF signature and three of the TIFF one
  // to compare.
  return {
      {"bmp", Maker<ToxBMPEngine>(), "BM"},
      {"jpg", Maker<ToxJPEGEngine>(), "\xFF\xD8\xFF"},
      {"png", Maker<ToxPNGEngine>(), "\x89PNG\r\n\x1A\n"},
      {"emf", Maker<ToxEMFEngine>(), std::string("\x01\0\0\0", 4)},
      {"wmf", Maker<ToxWMFEngine>(), "\xD7\xCD\xC6\x9A"},
      {"gif", Maker<ToxGIFEngine>(), "GIF87a"},
      {"tif",
       [] {
         auto tiff = std::make_unique<ToxTIFFEngine>();
         // Without this a TIFF engine can put the whole document in one file, and the tests below
         // look for out1.tif and out2.tif.
         tiff->SetMultiPage(false);
         return tiff;
       },
       std::string("II*\0", 4)},
  };
}

// Gives null for an extension that is not in the table. The caller dereferences the result at
// once, so it must ask for one that is listed.
std::unique_ptr<ToxCustomGraphicsEngine> PerPageEngine(std::string_view extension) {
  // Comparing a string_view with the pointer compares the characters, not the addresses. The
  // engine returned does not depend on the table, which ends with this loop.
  for (const EngineKind& kind : PerPageEngines())
    if (kind.extension == extension) return kind.make();
  return nullptr;
}

// A document of `pages` pages, each with a black line on it.
void RunDocument(ToxCustomDocumentEngine& engine, Integer pages) {
  // The line moves down with the page number, to y = 11 on page 1 and y = 12 on page 2, so no two
  // pages are the same.
  RunPages(engine, pages, [&engine](Integer page) { engine.Line(10, 10 + page, 100, 10 + page); });
}

TEST(PageFiles, EveryPageGetsItsNumberedFileInOrder) {
  for (const EngineKind& kind : PerPageEngines()) {
    zt_test::TempDir folder;
    auto engine = kind.make();
    PrepareEngine(*engine);
    engine->SetFileName(folder.File("out"));
    std::vector<std::string> files;
    // Attached before the run so that the first page is recorded too. The list shows the order in
    // which files were made, which a look at the folder afterwards could not.
    RecordOutputFiles(*engine, files);
    RunDocument(*engine, 2);
    // A failed EXPECT lets the loop go on, so one broken format does not hide the results of the
    // others. The extension in the message tells which one it was.
    EXPECT_EQ(engine->EngineStatus(), esFinished) << kind.extension;
    // The page number goes between the chosen name and the extension without padding: "out"
    // becomes out1.bmp and out2.bmp.
    const std::string one = folder.File(std::string("out1.") + kind.extension);
    const std::string two = folder.File(std::string("out2.") + kind.extension);
    EXPECT_EQ(files, (std::vector<std::string>{one, two})) << kind.extension;
    // A file shorter than the signature gives a shorter string here, even an empty one, and fails
    // the comparison instead of throwing.
    for (const std::string& file : {one, two}) EXPECT_EQ(ReadFile(file).substr(0, kind.magic.size()), kind.magic) << file;
  }
}

TEST(PageFiles, OnNeedFileNameRenamesEachPage) {
  for (const EngineKind& kind : PerPageEngines()) {
    zt_test::TempDir folder;
    auto engine = kind.make();
    PrepareEngine(*engine);
    engine->SetFileName(folder.File("out"));
    // Shows that the handler is called once a page, with page numbers counted from 1.
    std::vector<Integer> asked;
    // The name arrives by reference with the page number in it but not yet the extension. That is
    // why the added "-p" ends up before the dot, as in out1-p.bmp.
    engine->OnNeedFileName = [&](platform::TObject*, std::string& name, Integer page) {
      asked.push_back(page);
      name += "-p";
    };
    RunDocument(*engine, 2);
    EXPECT_EQ(asked, (std::vector<Integer>{1, 2})) << kind.extension;
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{std::string("out1-p.") + kind.extension,
                                                        std::string("out2-p.") + kind.extension}))
        << kind.extension;
  }
}

TEST(PageFiles, AFileThatCannotBeMadeEndsTheDocumentAndRemovesEarlierPages) {
  for (const EngineKind& kind : PerPageEngines()) {
    zt_test::TempDir folder;
    auto engine = kind.make();
    PrepareEngine(*engine);
    engine->SetFileName(folder.File("out"));
    // The second page goes to a folder that does not exist.
    engine->OnNeedFileName = [&](platform::TObject*, std::string& name, Integer page) {
      // Page 1 keeps its usual name and can be written, so there is an earlier file to remove when
      // page 2 fails. Page 3 is asked for so that the failure falls in the middle of the document.
      if (page == 2) name = folder.File("missing/out2");
    };
    // A try block is used instead of EXPECT_THROW because the message is checked as well. The line
    // after the run is reached only when nothing was thrown.
    try {
      RunDocument(*engine, 3);
      ADD_FAILURE() << kind.extension << ": no error";
    } catch (const EFileCreateError& e) {
      EXPECT_EQ(std::string(e.what()),
                "File could not be created!\r\n\r\nPossible cause: It could be in use by some other application");
    }
    EXPECT_EQ(engine->EngineStatus(), esError) << kind.extension;
    // Page 1's file must be gone along with the failed one, and the engine's own list must not go
    // on naming it.
    EXPECT_TRUE(folder.Files().empty()) << kind.extension;
    EXPECT_TRUE(engine->OutputFileNames().empty()) << kind.extension;
  }
}

TEST(PageFiles, TheUserStreamTakesEveryPageAndNoFileIsMade) {
  for (const EngineKind& kind : PerPageEngines()) {
    zt_test::TempDir folder;
    auto engine = kind.make();
    PrepareEngine(*engine);
    // A usable file name is set on purpose: the empty folder at the end then shows that the stream
    // took its place, not that a name was lacking.
    engine->SetFileName(folder.File("out"));
    platform::TMemoryStream stream;
    // Both settings are needed. The switch alone, with no stream given, makes the run throw, as
    // the next test shows.
    engine->Preferences().SetOutputToUserStream(true);
    engine->SetUserStream(&stream);
    RunDocument(*engine, 1);
    EXPECT_EQ(engine->EngineStatus(), esFinished) << kind.extension;
    // Built from pointer and size because image data holds zero bytes, at which a string made from
    // the pointer alone would end.
    const std::string bytes(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
    EXPECT_EQ(bytes.substr(0, kind.magic.size()), kind.magic) << kind.extension;
    EXPECT_TRUE(folder.Files().empty()) << kind.extension;
    EXPECT_TRUE(engine->OutputFileNames().empty()) << kind.extension;
  }
}

TEST(PageFiles, UserStreamOutputWithoutAStreamFails) {
  for (const EngineKind& kind : PerPageEngines()) {
    auto engine = kind.make();
    PrepareEngine(*engine);
    engine->Preferences().SetOutputToUserStream(true);
    // Neither a stream nor a file name is set. The missing stream is reported with the same
    // exception type as a file that cannot be created, and it leaves the engine in the error
    // state.
    EXPECT_THROW(RunDocument(*engine, 1), EFileCreateError) << kind.extension;
    EXPECT_EQ(engine->EngineStatus(), esError) << kind.extension;
  }
}

// ---- raster pages ----

struct BmpHeader {
  Integer width, height, bitCount;
};

// The offsets count from the start of the file: a 14-byte file header, then the info header with
// width at 4, height at 8 and depth at 14, hence 18, 22 and 28. Depth is a two-byte field, but the
// values tested, up to 24, fit in its low byte.
BmpHeader ReadBmpHeader(const std::string& file) {
  const std::string bytes = ReadFile(file);
  return {static_cast<Integer>(LittleEndian32(bytes, 18)), static_cast<Integer>(LittleEndian32(bytes, 22)),
          static_cast<Integer>(static_cast<std::uint8_t>(bytes.at(28)))};
}

TEST(RasterPages, ScaleAndDepthOfTheBitmap) {
  struct Case {
    double scaleX, scaleY;
    platform::TPixelFormat format;
    bool monochrome;
    BmpHeader expected;
  };
  // The page is 793.6992 by 1122.5184, which becomes 794 by 1123 whole pixels. At scale 2 the
  // width is 1588, twice 794; the unrounded product 1587.3984 taken to the nearest pixel would
  // give 1587 and fail.
  const Case cases[] = {
      {1, 1, platform::pf24bit, false, {794, 1123, 24}},
      {2, 2, platform::pf24bit, false, {1588, 2246, 24}},
      {0.5, 1, platform::pf24bit, false, {397, 1123, 24}},
      {1, 1, platform::pf8bit, false, {794, 1123, 8}},
      {1, 1, platform::pf24bit, true, {794, 1123, 1}},  // monochrome whatever the depth
  };
  for (const Case& c : cases) {
    zt_test::TempDir folder;
    ToxBMPEngine engine;
    PrepareEngine(engine, 793.6992, 1122.5184);
    engine.SetFileName(folder.File("scan"));
    engine.SetScaleX(c.scaleX);
    engine.SetScaleY(c.scaleY);
    engine.SetPixelFormat(c.format);
    engine.SetMonochrome(c.monochrome);
    RunDocument(engine, 1);
    const BmpHeader header = ReadBmpHeader(folder.File("scan1.bmp"));
    EXPECT_EQ(header.width, c.expected.width) << c.scaleX << " " << c.format << " " << c.monochrome;
    EXPECT_EQ(header.height, c.expected.height) << c.scaleX << " " << c.format << " " << c.monochrome;
    EXPECT_EQ(header.bitCount, c.expected.bitCount) << c.scaleX << " " << c.format << " " << c.monochrome;
  }
}

TEST(RasterPages, ScaledPagesStretchTheirContent) {
  zt_test::TempDir folder;
  ToxBMPEngine engine;
  PrepareEngine(engine);
  engine.SetFileName(folder.File("scan"));
  engine.SetScaleX(2);
  engine.SetScaleY(2);
  engine.BeginDoc();
  engine.Brush().SetColor(platform::clRed);
  engine.Pen().SetStyle(platform::psClear);
  // Scaled by 2 this covers about 100 to 120 across and 40 to 60 down. The two red samples lie
  // near opposite corners of that area. The white one, (55, 25), lies inside the unscaled
  // rectangle and would be red if only the bitmap had grown and not the drawing.
  engine.Rectangle(50, 20, 60, 30, true);
  engine.EndDoc();
  const auto page = LoadBitmap(folder.File("scan1.bmp"));
  EXPECT_EQ(page->GetPixel(101, 41), platform::clRed);
  EXPECT_EQ(page->GetPixel(117, 57), platform::clRed);
  EXPECT_EQ(page->GetPixel(55, 25), platform::clWhite);
}

// Pages are drawn on the room of the pages before them: each still holds only its own drawing,
// whatever covered the pages before.
TEST(RasterPages, EachPageHoldsOnlyItsOwnDrawing) {
  // Both formats are lossless, so colours can be compared exactly and pixels counted. JPEG would
  // blur the edges of the line.
  for (const char* extension : {"bmp", "png"}) {
    const std::unique_ptr<ToxCustomGraphicsEngine> engine = PerPageEngine(extension);
    zt_test::TempDir folder;
    PrepareEngine(*engine);
    engine->SetFileName(folder.File("scan"));
    RunPages(*engine, 4, [&engine](Integer page) {
      // Page 1 is covered in red, page 2 gets one line, and pages 3 and 4 stay empty. Anything
      // left over from an earlier page thus shows up as a wrong count.
      if (page == 1) {
        engine->Brush().SetColor(platform::clRed);
        engine->Pen().SetStyle(platform::psClear);
        engine->Rectangle(0, 0, 250, 120, true);
      } else if (page == 2) {
        // The pen was made clear on page 1, so it is set to solid again before drawing a line.
        engine->Pen().SetStyle(platform::psSolid);
        engine->Line(10, 60, 100, 60);
      }
    });
    for (int page = 1; page <= 4; ++page) {
      platform::TBitmap pixels;
      // Assigning to a bitmap gives both formats the same GetPixel access, whichever class the
      // loader returned.
      pixels.Assign(*platform::LoadGraphicFromFile(folder.File("scan" + std::to_string(page) + "." + extension)));
      // Stops the test on a wrong size, since the counts below are compared with 250 x 120 = 30000
      // pixels.
      ASSERT_EQ(pixels.Width(), 250) << extension << page;
      ASSERT_EQ(pixels.Height(), 120) << extension << page;
      int red = 0, white = 0;
      for (Integer y = 0; y < pixels.Height(); ++y)
        for (Integer x = 0; x < pixels.Width(); ++x) {
          const platform::TColor colour = pixels.GetPixel(x, y);
          // The comparison adds 1 when true and 0 when false.
          red += colour == platform::clRed;
          white += colour == platform::clWhite;
        }
      const int all = 250 * 120;
      EXPECT_EQ(red, page == 1 ? all : 0) << extension << page;
      if (page == 2) {
        // The line runs from x = 10 up to but not including 100, so 30000 - 90 = 29910 pixels stay
        // white.
        EXPECT_EQ(white, all - 90) << extension;  // the line's 90 pixels
      }
      if (page > 2) {
        EXPECT_EQ(white, all) << extension << page;
      }
    }
  }
}

TEST(RasterPages, JpegKeepsQualityAndProgressiveEncoding) {
  zt_test::TempDir folder;
  std::string files[2];
  for (int run = 0; run < 2; ++run) {
    ToxJPEGEngine engine;
    PrepareEngine(engine);
    engine.SetFileName(folder.File(run == 0 ? "best" : "small"));
    // Run 0 is quality 100 and baseline, run 1 quality 10 and progressive. Both files are kept for
    // the size comparison after the loop.
    engine.SetQuality(run == 0 ? 100 : 10);
    engine.SetProgressiveEncoding(run == 1);
    engine.BeginDoc();
    engine.Font().SetSize(20);
    engine.TextOut(10, 10, u"Quality");
    engine.EndDoc();
    const std::string file = folder.File(run == 0 ? "best1.jpg" : "small1.jpg");
    files[run] = ReadFile(file);
    platform::TJPEGImage jpeg;
    jpeg.LoadFromFile(file);
    EXPECT_EQ(jpeg.Width(), 250);
    EXPECT_EQ(jpeg.Height(), 120);
    // A progressive frame starts with SOF2, a baseline one with SOF0.
    EXPECT_EQ(files[run].find("\xFF\xC2") != std::string::npos, run == 1);
    // Each file must have its own marker and lack the other. In coded image data an FF byte is
    // followed by a zero or a restart marker, so neither pair turns up there by chance.
    EXPECT_EQ(files[run].find("\xFF\xC0") != std::string::npos, run == 0);
  }
  EXPECT_GT(files[0].size(), files[1].size());
  // Quality stays within 1 .. 100.
  ToxJPEGEngine engine;
  engine.SetQuality(0);
  EXPECT_EQ(engine.Quality(), 1);
  engine.SetQuality(250);
  EXPECT_EQ(engine.Quality(), 100);
}

TEST(RasterPages, MonochromeJpegPagesHaveOneGreyChannel) {
  for (bool monochrome : {false, true}) {
    zt_test::TempDir folder;
    ToxJPEGEngine engine;
    PrepareEngine(engine);
    engine.SetFileName(folder.File("page"));
    engine.SetMonochrome(monochrome);
    // The drawing is black on white in both runs, so the number of channels follows from the
    // setting and not from the colours on the page.
    RunDocument(engine, 1);
    platform::TJPEGImage jpeg;
    jpeg.LoadFromFile(folder.File("page1.jpg"));
    EXPECT_EQ(jpeg.Components(), monochrome ? 1 : 3);
  }
}

// A GIF page is the page's picture in one colour table: two colours when monochrome, the
// page's own few ones exactly, and no message on the way.
TEST(RasterPages, GifPagesHoldThePageInOneColourTable) {
  struct Case {
    bool monochrome;
    platform::TPixelFormat format;
    int tableSize;  // entries of the global colour table
  };
  // White, black and red on a 24-bit page; the 8-bit page keeps its 256-entry table.
  const Case cases[] = {{false, platform::pf24bit, 4}, {true, platform::pf24bit, 2}, {false, platform::pf8bit, 256}};
  // Table sizes are powers of two: three colours need 2 bits and so 4 entries, one of them spare,
  // while two colours fit in 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.monochrome) + " " + std::to_string(c.format));
    platform::TDialogResponder responder;  // any dialog shown fails the report below
    zt_test::TempDir folder;
    ToxGIFEngine engine;
    PrepareEngine(engine);
    engine.SetFileName(folder.File("scan"));
    engine.SetMonochrome(c.monochrome);
    engine.SetPixelFormat(c.format);
    RunPages(engine, 1, [&engine](Integer) {
      engine.Brush().SetColor(platform::clRed);
      engine.Pen().SetStyle(platform::psClear);
      engine.Rectangle(100, 40, 120, 60, true);
      engine.Pen().SetStyle(platform::psSolid);
      engine.Line(10, 10, 100, 10);
    });
    EXPECT_EQ(responder.Report(), "");
    EXPECT_EQ(engine.EngineStatus(), esFinished);
    const std::string bytes = ReadFile(folder.File("scan1.gif"));
    // The signature takes 6 bytes and the screen description 7. The reads below index into these
    // 13 bytes, so a shorter file has to stop the test here.
    ASSERT_GE(bytes.size(), 13u);
    EXPECT_EQ(bytes.substr(0, 6), "GIF87a");
    // Low byte first. The casts keep a byte above 127 positive: the width 250 is stored as FA 00,
    // and a signed FA would give a negative number.
    const auto word = [&bytes](std::size_t at) {
      return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
    };
    EXPECT_EQ(word(6), 250);  // the logical screen: the page
    EXPECT_EQ(word(8), 120);
    const auto packed = static_cast<unsigned char>(bytes[10]);
    EXPECT_TRUE(packed & 0x80);  // a global colour table of 2 ^ (size field + 1) entries
    // A size field of 0 gives 2 entries, 1 gives 4 and 7 gives 256.
    EXPECT_EQ(2 << (packed & 7), c.tableSize);
  }
  ToxGIFEngine engine;
  EXPECT_EQ(engine.FileExtension(), "gif");
  EXPECT_EQ(engine.FileDescription(), "Graphics Interchange Format");
}

// ---- metafile pages ----

TEST(MetafilePages, ScaledPagesAreStretchedAndUnscaledOnesCopied) {
  struct Case {
    double scaleX, scaleY;
    Integer width, height;
  };
  // Half of 1122.5184 is 561.2592 and half of 1123 is 561.5. The expected height of 562 fits the
  // page size taken in whole pixels before scaling.
  for (const Case& c : {Case{1, 1, 794, 1123}, Case{0.5, 1, 397, 1123}, Case{2, 0.5, 1588, 562}}) {
    zt_test::TempDir folder;
    ToxEMFEngine engine;
    PrepareEngine(engine, 793.6992, 1122.5184);
    engine.SetFileName(folder.File("page"));
    engine.SetScaleX(c.scaleX);
    engine.SetScaleY(c.scaleY);
    engine.BeginDoc();
    engine.Brush().SetColor(platform::clRed);
    engine.Rectangle(100, 100, 200, 200, true);
    engine.EndDoc();
    platform::TMetafile written;
    written.LoadFromFile(folder.File("page1.emf"));
    EXPECT_EQ(written.Width(), c.width) << c.scaleX;
    EXPECT_EQ(written.Height(), c.height) << c.scaleX;
    platform::TBitmap played(written.Width(), written.Height(), platform::pf24bit);
    played.Canvas()->Draw(0, 0, &written);
    // The middle of the rectangle, away from its outline. At scale 0.5 by 1 this is (75, 150),
    // inside the stretched span of 50 to 100 but left of where an unscaled rectangle would begin.
    EXPECT_EQ(played.GetPixel(static_cast<Integer>(150 * c.scaleX), static_cast<Integer>(150 * c.scaleY)),
              platform::clRed)
        << c.scaleX;
    // To the right of the rectangle, which ends at 200. At scale 0.5 by 1 this is (125, 150),
    // which an unscaled rectangle would have painted red.
    EXPECT_EQ(played.GetPixel(static_cast<Integer>(250 * c.scaleX), static_cast<Integer>(150 * c.scaleY)),
              platform::clWhite)
        << c.scaleX;
  }
}

TEST(MetafilePages, WmfPagesArePlaceableMetafilesThatPlayBack) {
  zt_test::TempDir folder;
  ToxWMFEngine engine;
  PrepareEngine(engine);
  engine.SetFileName(folder.File("page"));
  engine.BeginDoc();
  engine.Brush().SetColor(platform::clBlue);
  engine.Rectangle(20, 20, 60, 60, true);
  engine.EndDoc();
  platform::TMetafile written;
  written.LoadFromFile(folder.File("page1.wmf"));
  EXPECT_FALSE(written.Enhanced());
  platform::TBitmap played(written.Width(), written.Height(), platform::pf24bit);
  // Stretched to the page's own 250 by 120, so the samples below can use page coordinates whatever
  // size the metafile reports for itself.
  played.Canvas()->StretchDraw(platform::TRect{0, 0, 250, 120}, &written);
  EXPECT_EQ(played.GetPixel(40, 40), platform::clBlue);
  EXPECT_EQ(played.GetPixel(100, 40), platform::clWhite);
}

}  // namespace
}  // namespace ox_test
