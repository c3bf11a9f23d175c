/*
 * Opens bundles from zips built in memory, checking that their files can be listed and read and
 * that unfit archives are refused with a BundleError.
 */
#include "engine/assets/Bundle.h"

#include <gmock/gmock.h>
#include <zip.h>

namespace engine {
namespace {

/// A zip in memory with the given files.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& files) {
    zip_error_t error;
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Closing the archive gives up its reference to the source; this extra one keeps the written
    // bytes readable until the free below.
    zip_source_keep(source);
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : files) {
        // The final 0 means the buffer is neither copied nor freed by the archive, so `files` must
        // live until zip_close, which reads it.
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_file_add(archive, name.c_str(), data, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
    zip_source_open(source);
    zip_source_seek(source, 0, SEEK_END);
    const auto size = zip_source_tell(source);
    zip_source_seek(source, 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    zip_source_read(source, bytes.data(), size);
    zip_source_close(source);
    zip_source_free(source);
    return bytes;
}

TEST(BundleTest, ReadsEveryFileInMemory) {
    const auto bundle = Bundle::Open("skin_3", Zip({{"sprites.xml", "<Sprites/>"}, {"atlas/a.png", "png"}}));
    EXPECT_EQ(bundle->Read("sprites.xml"), "<Sprites/>");
    EXPECT_FALSE(bundle->Read("missing"));
    // Listed by name, not in the order they were added.
    EXPECT_THAT(bundle->Files(), testing::ElementsAre("atlas/a.png", "sprites.xml"));
}

TEST(BundleTest, RefusesWhatIsNoZipTooLargeOrLeadsOutside) {
    EXPECT_THROW(Bundle::Open("garbage", "PK not really"), BundleError);
    EXPECT_THROW(Bundle::Open("escape", Zip({{"../x.png", "x"}})), BundleError);
    // 2000 equal letters pack into far fewer than 1000 bytes, so the limit must be on the unpacked
    // size.
    EXPECT_THROW(Bundle::Open("big", Zip({{"a", std::string(2000, 'a')}}), {.maxFileSize = 1000}), BundleError);
    EXPECT_THROW(Bundle::Open("many", Zip({{"a", "1"}, {"b", "2"}}), {.maxFiles = 1}), BundleError);
}

} // namespace
} // namespace engine
