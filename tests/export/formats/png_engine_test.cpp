// The PNG engine's own encoder, byte by byte: header, optional pHYs and tRNS, the samples of
// every colour type, IDAT pieces, the six text chunks and their CRCs.
#include <algorithm>

#include "export/core/support/png_chunks.h"
#include "export/formats/graphics/png_engine.h"
#include "tests/export/core/png_chunk_reader.h"
#include "tests/export/formats/graphics_fixture.h"

namespace ox_test {
namespace {

// The PNG of one white page of width x height pixels written by an engine set up by `setup`.
std::string WhitePagePng(const std::function<void(ToxPNGEngine&)>& setup, double width = 1, double height = 1) {
  zt_test::TempDir folder;
  ToxPNGEngine engine;
  PrepareEngine(engine, width, height);
  engine.SetFileName(folder.File("page"));
  // Runs after the common preparation, so the case's settings win, and before BeginDoc, so they
  // are in place when the page is made.
  setup(engine);
  engine.BeginDoc();
  engine.EndDoc();
  // An ASSERT cannot be used in a function that returns a value. A failed run is noted here and
  // the caller goes on with whatever was written.
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  return ReadFile(folder.File("page1.png"));
}

// Keeps order and repeats, so that comparing the result checks the position and number of the
// chunks as well as their types.
std::vector<std::string> Types(const std::vector<TPngChunk>& chunks) {
  std::vector<std::string> types;
  for (const TPngChunk& c : chunks) types.push_back(c.type);
  return types;
}

// The text chunks are expected even when a case sets no document information.
const std::string kText6[] = {"zTXt", "zTXt", "zTXt", "zTXt", "zTXt", "zTXt"};

// Takes a copy of the leading types and adds the common ending: IHDR and IDAT become 2 + 6 + 1 = 9
// types.
std::vector<std::string> Layout(std::vector<std::string> head) {
  head.insert(head.end(), std::begin(kText6), std::end(kText6));
  head.push_back("IEND");
  return head;
}

// Takes ints so that values up to 255 can be written without narrowing errors. Appending one
// character at a time keeps zero bytes, at which a string literal would be cut off.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// A filled extra is compared with the second chunk, so a case that uses it must list pHYs or tRNS
// right after IHDR. An empty extra skips that check.
struct PngCase {
  const char* name;
  std::function<void(ToxPNGEngine&)> setup;
  std::vector<std::string> chunks;  // types in order
  std::string header;               // IHDR data
  std::string extra;                // pHYs or tRNS data, when the case has one
  std::string rows;                 // the inflated image data
};

TEST(PngEngine, BytesOfEverySetting) {
  const auto none = [](ToxPNGEngine&) {};
  // Width 1 and height 1 as four-byte numbers, high byte first, then depth 8 and colour type 2 for
  // RGB.
  const std::string ihdr1x1rgb = Bytes({0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0});
  // A row starts with a filter byte, 0 here, followed by its samples. One RGB pixel therefore
  // takes 1 + 3 = 4 bytes, and the doubled width 1 + 6 = 7.
  const PngCase cases[] = {
      {"a white RGB pixel", none, Layout({"IHDR", "IDAT"}), ihdr1x1rgb, "", Bytes({0, 255, 255, 255})},
      {"ScaleX 2 doubles the width and the row",
       [](ToxPNGEngine& e) { e.SetScaleX(2); },
       Layout({"IHDR", "IDAT"}),
       Bytes({0, 0, 0, 2, 0, 0, 0, 1, 8, 2, 0, 0, 0}),
       "",
       Bytes({0, 255, 255, 255, 255, 255, 255})},
      {"grey", [](ToxPNGEngine& e) { e.SetColorType(ctGrayscale); }, Layout({"IHDR", "IDAT"}),
       Bytes({0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0}), "", Bytes({0, 255})},
      {"grey with red transparent",
       [](ToxPNGEngine& e) {
         e.SetColorType(ctGrayscale);
         e.Transparency().SetEnabled(true);
         // The transparent colour is turned into grey as the mean of its channels: red gives 255 /
         // 3 = 85, or 0x55, stored in two bytes. A brightness-weighted grey would give another
         // value.
         e.Transparency().SetTransColor(platform::clRed);
       },
       Layout({"IHDR", "tRNS", "IDAT"}), Bytes({0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0}), Bytes({0x00, 0x55}),
       Bytes({0, 255})},
      {"RGB with red transparent",
       [](ToxPNGEngine& e) {
         e.Transparency().SetEnabled(true);
         // For RGB the colour is stored as three two-byte samples, so red is 0 255, 0 0, 0 0.
         e.Transparency().SetTransColor(platform::clRed);
       },
       Layout({"IHDR", "tRNS", "IDAT"}), ihdr1x1rgb, Bytes({0, 255, 0, 0, 0, 0}), Bytes({0, 255, 255, 255})},
      {"pixel dimensions in metres",
       [](ToxPNGEngine& e) {
         e.PixelDimensions().Enabled = true;
         e.PixelDimensions().XPixelsPerUnit = 3780;
         // Four different bytes show that the number is written high byte first. The other value,
         // 3780, is 0x0EC4, and the closing 1 stands for metres.
         e.PixelDimensions().YPixelsPerUnit = 0x01020304;
         e.PixelDimensions().UnitSpecifier = usMeter;
       },
       Layout({"IHDR", "pHYs", "IDAT"}), ihdr1x1rgb, Bytes({0, 0, 0x0E, 0xC4, 1, 2, 3, 4, 1}),
       Bytes({0, 255, 255, 255})},
      // Alpha: opaque unless transparency gives an alpha; no tRNS with an alpha channel.
      {"RGBA, opaque", [](ToxPNGEngine& e) { e.SetColorType(ctRGBA); }, Layout({"IHDR", "IDAT"}),
       Bytes({0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0}), "", Bytes({0, 255, 255, 255, 255})},
      {"RGBA, alpha 50 %",
       [](ToxPNGEngine& e) {
         e.SetColorType(ctRGBA);
         e.Transparency().SetEnabled(true);
         // 50 % of 255 is 127.5, cut to 127.
         e.Transparency().SetImageAlpha(50);
       },
       Layout({"IHDR", "IDAT"}), Bytes({0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0}), "", Bytes({0, 255, 255, 255, 127})},
      {"grey with alpha, opaque", [](ToxPNGEngine& e) { e.SetColorType(ctGrayAlpha); }, Layout({"IHDR", "IDAT"}),
       Bytes({0, 0, 0, 1, 0, 0, 0, 1, 8, 4, 0, 0, 0}), "", Bytes({0, 255, 255})},
      {"grey with alpha 0 %",
       [](ToxPNGEngine& e) {
         e.SetColorType(ctGrayAlpha);
         // No alpha is set, so the default of 0 applies and the pixel becomes fully transparent.
         // With transparency left off, as in the case before, the alpha is 255.
         e.Transparency().SetEnabled(true);
       },
       Layout({"IHDR", "IDAT"}), Bytes({0, 0, 0, 1, 0, 0, 0, 1, 8, 4, 0, 0, 0}), "", Bytes({0, 255, 0})},
  };
  for (const PngCase& c : cases) {
    const std::string png = WhitePagePng(c.setup);
    const std::vector<TPngChunk> chunks = ReadPngChunks(png);
    // Stops on a wrong layout because the lines below index the first two chunks.
    ASSERT_EQ(Types(chunks), c.chunks) << c.name;
    EXPECT_EQ(chunks[0].data, c.header) << c.name;
    if (!c.extra.empty()) {
      EXPECT_EQ(chunks[1].data, c.extra) << c.name;
    }
    EXPECT_EQ(PngImageRows(chunks), c.rows) << c.name;
    // The end: IEND with no data and the CRC AE 42 60 82.
    EXPECT_EQ(png.substr(png.size() - 12), Bytes({0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82})) << c.name;
  }
}

TEST(PngEngine, RowsHoldEveryPixelTopRowFirst) {
  zt_test::TempDir folder;
  ToxPNGEngine engine;
  PrepareEngine(engine, 3, 2);
  engine.SetFileName(folder.File("page"));
  engine.BeginDoc();
  engine.Pen().SetStyle(platform::psClear);
  engine.Brush().SetColor(platform::RGB(10, 20, 30));
  // The distinct values 10, 20 and 30 would reveal samples written in blue, green, red order. A
  // row takes 1 + 3 x 3 = 10 bytes, and the white row must come first although the painted one is
  // lower on the page.
  engine.Rectangle(1, 1, 4, 3, true);  // without a pen: the bottom row's last two pixels
  engine.EndDoc();
  const std::vector<TPngChunk> chunks = ReadPngChunks(ReadFile(folder.File("page1.png")));
  EXPECT_EQ(PngImageRows(chunks), Bytes({0, 255, 255, 255, 255, 255, 255, 255, 255, 255,  //
                                         0, 255, 255, 255, 10, 20, 30, 10, 20, 30}));
}

TEST(PngEngine, ImageDataIsCutIntoPiecesOf10240Bytes) {
  struct Case {
    std::size_t size;
    std::vector<std::string> chunks;
  };
  // Pieces are cut until one is shorter than 10240 bytes, and that one ends the data. An exact
  // multiple therefore gets an empty piece at the end, and empty data still gets one IDAT.
  const Case cases[] = {
      {0, {"IDAT 0"}},
      {10239, {"IDAT 10239"}},
      {10240, {"IDAT 10240", "IDAT 0"}},
      {20479, {"IDAT 10240", "IDAT 10239"}},
      {20480, {"IDAT 10240", "IDAT 10240", "IDAT 0"}},
  };
  for (const Case& c : cases) {
    ToxExtMemStream stream;
    WritePNGSignature(stream);
    // The filler is not deflated data. That does no harm, as only the chunk types and lengths are
    // compared.
    WritePNGDataChunks(stream, std::string(c.size, 'x'));
    const std::string png(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
    EXPECT_EQ(PngChunkList(ReadPngChunks(png)), c.chunks) << c.size;
  }
}

TEST(PngEngine, TextChunksCarryTheDocumentInformation) {
  const std::string png = WhitePagePng([](ToxPNGEngine& e) {
    e.DocInfo().SetTitle(u"Annual report");
    e.DocInfo().SetAuthor(u"J\u00F6rg");
    e.DocInfo().SetCreator(u"Exporter");
    e.DocInfo().SetSubject(u"Figures");
    // Keywords left empty: their chunk is still written.
  });
  std::vector<std::string> texts;
  for (const TPngChunk& c : ReadPngChunks(png)) {
    if (c.type != "zTXt") continue;
    const std::size_t zero = c.data.find('\0');
    // Without a zero byte the positions counted from it below would be meaningless.
    ASSERT_NE(zero, std::string::npos);
    ASSERT_EQ(c.data.at(zero + 1), '\0');  // deflate
    // Keyword, zero byte, method byte, then the deflated text. For "Title" the zero is at 5 and
    // the method at 6, so the text starts at 7, which is zero + 2.
    texts.push_back(c.data.substr(0, zero) + "=" + ToxFlateFilter().Decode(c.data.substr(zero + 2)));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Title=Annual report", "Author=J\xF6rg", "Software=Exporter",
                                             "Copyright=" + std::string(ToxPNGEngine::LegalNotice),
                                             "Description=Figures", "Comment="}));
}

TEST(PngEngine, TransparencySettings) {
  ToxPNGTransparency rgb(ctRGB);
  EXPECT_FALSE(rgb.Enabled());
  EXPECT_EQ(rgb.ImageAlpha(), 0);
  EXPECT_EQ(rgb.TransColor(), platform::clWhite);
  rgb.SetImageAlpha(50);
  // The percentage is kept as a byte and worked back from it: 50 % becomes 127, and 127 x 100 /
  // 255 = 49.8 is cut to 49. Reading the value and setting it again can therefore lower it.
  EXPECT_EQ(rgb.ImageAlpha(), 49);
  EXPECT_EQ(rgb.AlphaByte(), 127);
  rgb.SetImageAlpha(100);
  EXPECT_EQ(rgb.AlphaByte(), 255);
  rgb.SetImageAlpha(140);  // kept within 0 .. 100
  EXPECT_EQ(rgb.AlphaByte(), 255);
  rgb.SetEnabled(true);
  EXPECT_TRUE(rgb.Enabled());
  rgb.SetEnabled(false);
  EXPECT_FALSE(rgb.Enabled());
  // An object made for a colour type with alpha is always enabled.
  ToxPNGTransparency rgba(ctRGBA);
  rgba.SetEnabled(false);
  EXPECT_TRUE(rgba.Enabled());
  // The engine copies an assigned object into its own.
  ToxPNGEngine engine;
  rgb.SetTransColor(platform::clRed);
  engine.SetTransparency(rgba);
  EXPECT_TRUE(engine.Transparency().Enabled());
  // The settings are copied but not the colour type: the engine's object stays one for RGB
  // although the assigned one was made for RGBA.
  EXPECT_EQ(engine.Transparency().ColorType(), ctRGB);
}

// The index of each row of the image that is not all white, as a list.
std::vector<std::size_t> DarkRows(const std::string& png) {
  const std::vector<TPngChunk> chunks = ReadPngChunks(png);
  const std::string rows = PngImageRows(chunks);
  const std::uint32_t width = BigEndian32At(chunks.at(0).data, 0), height = BigEndian32At(chunks.at(0).data, 4);
  // Filter byte plus three bytes a pixel, so this holds only for 8-bit RGB images. A width of 250
  // gives 751.
  const std::size_t stride = 1 + 3 * std::size_t{width};
  std::vector<std::size_t> dark;
  EXPECT_EQ(rows.size(), stride * height);
  // The second condition keeps the search inside the data when there is less of it than the header
  // promises. In a row the search skips the filter byte, whose 0 would count as dark. If only
  // white follows, the result is npos, which is not below the row's end.
  for (std::size_t y = 0; y < height && (y + 1) * stride <= rows.size(); ++y)
    if (rows.find_first_not_of('\xFF', y * stride + 1) < (y + 1) * stride) dark.push_back(y);
  return dark;
}

// A page is encoded while the next one is drawn: each file, and each page in the user stream,
// still holds its own page, in page order.
TEST(PngEngine, PagesEncodedWhileTheNextIsDrawnStayInOrder) {
  const auto draw = [](ToxCustomDocumentEngine& engine) {
    // The lines lie at y = 20, 40, 60 and 80, so the first dark row tells which page an image
    // holds.
    RunPages(engine, 4, [&engine](Integer page) { engine.Line(10, 20 * page, 100, 20 * page); });
  };
  zt_test::TempDir folder;
  ToxPNGEngine toFiles;
  PrepareEngine(toFiles, 250, 120);
  toFiles.SetFileName(folder.File("page"));
  draw(toFiles);
  ASSERT_EQ(toFiles.EngineStatus(), esFinished);
  std::vector<std::size_t> firstDarkRows;
  for (int page = 1; page <= 4; ++page) {
    const std::vector<std::size_t> dark = DarkRows(ReadFile(folder.File("page" + std::to_string(page) + ".png")));
    // The first element is taken next, which an empty list does not have.
    ASSERT_FALSE(dark.empty()) << page;
    firstDarkRows.push_back(dark.front());
  }
  EXPECT_TRUE(std::is_sorted(firstDarkRows.begin(), firstDarkRows.end()));
  // Sorted order alone would also accept four equal rows, as when every file held the same page.
  EXPECT_LT(firstDarkRows.front(), firstDarkRows.back());

  ToxPNGEngine toStream;
  PrepareEngine(toStream, 250, 120);
  platform::TMemoryStream stream;
  toStream.Preferences().SetOutputToUserStream(true);
  toStream.SetUserStream(&stream);
  draw(toStream);
  ASSERT_EQ(toStream.EngineStatus(), esFinished);
  const std::string bytes(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
  std::size_t at = 0;
  for (int page = 1; page <= 4; ++page) {
    const std::size_t end = bytes.find("IEND", at);
    ASSERT_NE(end, std::string::npos) << page;
    // The images follow one another in the stream. One ends 8 bytes after the start of "IEND",
    // past four letters and a four-byte CRC, and the next begins there. Each must show the same
    // row as the file of that page.
    EXPECT_EQ(DarkRows(bytes.substr(at, end + 8 - at)).front(), firstDarkRows[page - 1]) << page;
    at = end + 8;
  }
  // Nothing may follow the fourth image.
  EXPECT_EQ(at, bytes.size());
}

TEST(PngEngine, APageWithoutPixelsFails) {
  zt_test::TempDir folder;
  ToxPNGEngine engine;
  PrepareEngine(engine);
  engine.SetFileName(folder.File("page"));
  // A page 250 pixels wide shrinks to a quarter of a pixel, which leaves no column to encode.
  engine.SetScaleX(0.001);
  engine.BeginDoc();
  // BeginDoc still succeeds. The error comes when the only page is finished and written, and it
  // leaves no file behind.
  EXPECT_THROW(engine.EndDoc(), EFileCreateError);
  EXPECT_EQ(engine.EngineStatus(), esError);
  EXPECT_TRUE(folder.Files().empty());
}

}  // namespace
}  // namespace ox_test
