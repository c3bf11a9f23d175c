/*
 * Runs the content check against a small folder on disk that is built anew for each test. A test
 * damages one part of that healthy folder, and a helper turns the thrown error into text to
 * compare, with an empty text for a pass.
 */
#include "app/ContentCheck.h"

#include <fstream>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override { Fill(); }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    /// A small healthy content folder, made afresh.
    void Fill() {
        // The running test's name is part of the path, so tests of this fixture running side by
        // side do not share a folder.
        _folder = std::filesystem::temp_directory_path() /
                  ("content-check-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run left behind, and the damage of the previous case when a test
        // calls this again.
        std::filesystem::remove_all(_folder);
        Write("sprites.xml", "<Sprites/>");
        Write("kit/button.xml", "<Node name=\"Button\">\n  <Image/>\n</Node>\n");
        Write("fonts/readme.txt", "not XML, and not read as XML");
        // The length is given because the literal holds zero bytes, at the first of which a plain
        // conversion would stop.
        Write("fonts/Lato.ttf", std::string("\x00\x01\x00\x00", 4) + "tables");
        Write("atlas/core.0.png", "\x89PNG\r\n\x1a\n and the rest");
        Write("core/countries.json", R"({"fr": "France"})");
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((_folder / name).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the check reads it.
        std::ofstream(_folder / name) << text;
    }
    std::string Failure() {
        try {
            CheckContent(_folder);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return {};
    }

    std::filesystem::path _folder;
};

TEST_F(ContentCheckTest, HealthyContentPasses) {
    EXPECT_EQ(Failure(), "");
}

TEST_F(ContentCheckTest, TheFirstDamagedFileIsNamedWithItsLine) {
    // Text is still open when Node closes on the third line, hence the line number expected below.
    Write("lobby/table.xml", "<Node>\n  <Text>\n</Node>\n");
    Write("zz/late.xml", "<Node");
    const auto failure = Failure();
    EXPECT_THAT(failure, ::testing::HasSubstr("lobby/table.xml cannot be read:"));
    EXPECT_THAT(failure, ::testing::HasSubstr("on line 3"));
}

TEST_F(ContentCheckTest, PicturesSoundsFontsAndJsonMustBeWhatTheirNamesSay) {
    struct Case {
        std::string file;
        std::string text;
        std::string failure;
    };
    for (const Case& c : std::vector<Case>{{"atlas/core.0.png", "garbage", "it is not a picture"},
                                           {"audio/tap.wav", "", "it is not a sound"},
                                           {"fonts/Lato.ttf", "<html>", "it is not a font"},
                                           {"core/countries.json", R"({"fr": )", "it is not JSON"}}) {
        // Without a fresh folder, the picture damaged in the first case would still be there in
        // the later ones.
        Fill();
        Write(c.file, c.text);
        EXPECT_THAT(Failure(), ::testing::EndsWith(c.file + " cannot be read: " + c.failure)) << c.file;
    }
}

TEST_F(ContentCheckTest, AMissingFolderAndAFileThatCannotBeOpenedFail) {
    // The link's target is never made, so the folder lists a picture that cannot be opened.
    std::filesystem::create_symlink(_folder / "gone.png", _folder / "kit/picture.png");
    EXPECT_THAT(Failure(), ::testing::HasSubstr("kit/picture.png cannot be read: No such file or directory"));
    std::filesystem::remove_all(_folder);
    EXPECT_THAT(Failure(), ::testing::EndsWith("is missing"));
}

} // namespace
} // namespace zuviva
