#include "engine/ImageDecoder.h"

#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A PNG file's bytes, made by the same writer the game's screenshots use.
std::string pngBytes(const platform::Image& image)
{
    const fs::path path = fs::temp_directory_path() / ("tobrin-decoder-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(platform::savePng(path.string(), image));
    std::string bytes;
    EXPECT_TRUE(platform::readWholeFile(path.string(), bytes));
    fs::remove(path);
    return bytes;
}

void paintRed(platform::Image& image)
{
    for (uint32_t& pixel : image.pixels)
        pixel = 0xFFFF0000;
}

TEST(ImageDecoderTest, EveryFileComesBackAsItsOwnPicturesWhoeverDecodedIt)
{
    // Twelve files behind one worker: the first are taken from the worker, the later ones
    // mostly decoded by the taker itself, and each ticket gets its own picture.
    cImageDecoder decoder(nullptr, 1);
    std::vector<uint64_t> tickets;
    for (int i = 1; i <= 12; ++i)
        tickets.push_back(decoder.submit(pngBytes(platform::Image(i, 2 * i, 0xFF000000u | uint32_t(i)))));
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        platform::Image image;
        ASSERT_TRUE(decoder.take(tickets[size_t(i - 1)], image));
        EXPECT_EQ(image.width, i);
        EXPECT_EQ(image.height, 2 * i);
        EXPECT_EQ(image.at(i - 1, 2 * i - 1), 0xFF000000u | uint32_t(i));
    }
    platform::Image spent;
    EXPECT_FALSE(decoder.take(tickets[0], spent)) << "a ticket is taken once";
}

TEST(ImageDecoderTest, TheFinishRunsOnTheDecodedPicturesAndBrokenBytesAreRefused)
{
    cImageDecoder decoder(&paintRed, 1);
    const uint64_t good = decoder.submit(pngBytes(platform::Image(3, 3, 0xFF00FF00)));
    const uint64_t broken = decoder.submit("not a picture");
    platform::Image image;
    ASSERT_TRUE(decoder.take(good, image));
    EXPECT_EQ(image.at(2, 2), 0xFFFF0000u);
    EXPECT_FALSE(decoder.take(broken, image));
    EXPECT_FALSE(decoder.take(999, image)) << "no such ticket";
}

TEST(ImageDecoderTest, ADecoderGoneWithFilesQueuedStopsItsWorkers)
{
    auto decoder = std::make_unique<cImageDecoder>(nullptr, 2);
    const std::string bytes = pngBytes(platform::Image(256, 256, 0xFF123456));
    for (int i = 0; i < 20; ++i)
        decoder->submit(bytes);
    decoder.reset();
    SUCCEED() << "joined without taking anything";
}

// The header is all a load reads before handing out an id and a size, so a file it lets
// through must be whole from signature to end chunk.
TEST(ImageDecoderTest, APngSizeIsReadOnlyFromAWholeFile)
{
    const std::string whole = pngBytes(platform::Image(100, 60, 0xFF000000));
    std::string longer = whole;
    longer[18] = 1; // the width is big-endian at bytes 16 to 19: 256 more
    std::string noEnd = whole.substr(0, whole.size() - 12);
    std::string badSignature = whole;
    badSignature[1] = 'Q';
    std::string zeroWide = whole;
    zeroWide[16] = zeroWide[17] = zeroWide[18] = zeroWide[19] = 0;
    std::string lyingLength = whole;
    lyingLength[33] = '\x7f'; // the first chunk after the header claims far more than is left
    const struct {
        const char* what;
        std::string bytes;
        bool read;
        int width;
        int height;
    } cases[] = {
        { "a whole file", whole, true, 100, 60 },
        { "another width in the header", longer, true, 256 + 100, 60 },
        { "cut to a third", whole.substr(0, whole.size() / 3), false, 0, 0 },
        { "without its end chunk", noEnd, false, 0, 0 },
        { "another signature", badSignature, false, 0, 0 },
        { "zero wide", zeroWide, false, 0, 0 },
        { "a chunk longer than the file", lyingLength, false, 0, 0 },
        { "empty", "", false, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int width = 0, height = 0;
        EXPECT_EQ(platform::readPngSize(c.bytes, width, height), c.read);
        if (c.read) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
}

} // namespace
