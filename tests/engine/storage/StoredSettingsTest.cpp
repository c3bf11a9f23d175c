/*
 * Checks that settings written by one StoredSettings are read back from the file by a new one, and
 * that a damaged file is neither read nor lost. The data folder is installed as a service before a
 * StoredSettings is made, since the constructor is given no path.
 */
#include "engine/storage/StoredSettings.h"

#include <sys/stat.h>

#include <gmock/gmock.h>

#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

class StoredSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        auto folder = std::make_shared<DataFolder>();
        folder->SetPath(_root.Path() / "data");
        Services::Install(folder);
    }
    void TearDown() override { Services::Clear(); }

    std::filesystem::path File() const { return _root.Path() / "data" / "settings.json"; }

    TemporaryFolder _root;
};

TEST_F(StoredSettingsTest, KeepsEachTypeAcrossRunsInAFileOnlyItsOwnerReads) {
    {
        StoredSettings settings;
        settings.SetString("orvantabg_DeviceId", "3f2c");
        settings.SetInt("music", 0);
        settings.SetFloat("volume", 1.0f);
        settings.SaveIfChanged();
        EXPECT_FALSE(settings.HasChanges());
    }
    StoredSettings again;
    EXPECT_EQ(again.GetString("orvantabg_DeviceId"), "3f2c");
    // The fallback of 5 shows that a stored 0 counts as present.
    EXPECT_EQ(again.GetInt("music", 5), 0);
    EXPECT_EQ(again.GetFloat("volume"), 1.0f);
    EXPECT_EQ(again.GetInt("volume", -1), -1) << "a float is not read as an integer";

    struct stat status{};
    ASSERT_EQ(stat(File().c_str(), &status), 0);
    // 0077 masks the permission bits of the group and of others, so none of them may be set.
    EXPECT_EQ(status.st_mode & 0077, 0u);
}

TEST_F(StoredSettingsTest, SetsADamagedFileAsideAndStartsEmpty) {
    // The JSON breaks off after a key, so it cannot be parsed.
    WriteFileAtomically(File(), "{\"strings\":{\"a\":");
    StoredSettings settings;
    EXPECT_FALSE(settings.HasKey("a"));
    settings.SetString("b", "kept");
    settings.Save();

    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(File().parent_path()))
        files += entry.is_regular_file();
    // A count of one would mean that the damaged file had been overwritten.
    EXPECT_EQ(files, 2) << "the damaged file stays beside the new one";
    EXPECT_EQ(StoredSettings().GetString("b"), "kept");
}

} // namespace
} // namespace engine
